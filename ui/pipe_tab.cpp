// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pipe_tab.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/words.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "ui/capacity_chart_view.h"
#include "ui/design_tab_parts.h"
#include "ui/input_boxes.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace quarnel;

namespace {

// Builds the drain pipe and cost tab, passes its choices to the DesignSession and shows what the
// session calculates. A changed choice reaches the session first and then raises designChanged(),
// which has showResultsCurrent() compare the shown results with the inputs. calculate() runs the
// session and hands the design to showPipe(), showCost() and showChart(). Designs are held in US
// units and converted when shown, so showUnits() needs no new calculation. The combo boxes store
// no values: an index is a position in Materials or TextureWords, so filling, reading and setting
// them must use the same order.
constexpr PipeMaterial Materials[] = {PipeMaterial::Corrugated, PipeMaterial::Smooth, PipeMaterial::Tile};

// A row's caption: one for both systems, or one in each.
struct RowCaption {
    // An empty `metric` means that the caption holds in both systems, as for "Simple payback
    // (years)". The views do not own their text, so they are given string literals.
    std::string_view us;
    std::string_view metric = {};
};

// Only a caption with a text for each system becomes a unit label; the others are plain labels
// whose text stays when the units change.
QLabel* makeRowLabel(const QString& objectName, RowCaption caption)
{
    if (caption.metric.empty())
        return makeLabel(objectName, qt(caption.us));
    return makeUnitLabel(objectName, caption.us, caption.metric);
}

// Makes a read-only box with its label in one grid row. The button-face background stands for "no
// result yet"; showPipe() and showCost() change it when they fill the box.
QLineEdit* addResult(QGridLayout* grid, int row, RowCaption caption, const QString& name)
{
    QLineEdit* box = makeBox(name, QString());
    box->setReadOnly(true);
    markResult(box, true);
    setButtonFaceBackground(box);
    // The label takes the box's name with its first three letters exchanged: "txtFlow" gives
    // "lblFlow". The names passed in therefore need a prefix of three letters.
    addRow(grid, row, makeRowLabel(QStringLiteral("lbl") + name.mid(3), caption), box);
    return box;
}

// A standard size as a check of it names it: "4 in", or "4 in (102 mm)" in metric.
QString sizeName(double inches, UnitSystem units)
{
    return qt(units == UnitSystem::Metric ? pipeSizeText(inches, units) : inputText(inches) + " in");
}

} // namespace

// The order matters: the input boxes come first, as the build functions fetch boxes and captions
// from them, and the connections come after the frames, whose widgets they need.
PipeTab::PipeTab(DesignSession& session, QWidget* parent) : DesignTab(parent), m_session(session)
{
    setObjectName(QStringLiteral("pipeTab"));
    useBlueTexts(this);
    m_boxes = new InputBoxes(session, InputTab::Pipe, this);
    buildPipeFrame();
    buildCostFrame();
    buildResultFrames();
    m_calculateButton = makeButton(QStringLiteral("cmdPipeCalculate"), QStringLiteral("Calculate"));
    m_chart = new CapacityChartView;
    m_chart->setObjectName(QStringLiteral("picCapacityChart"));

    // Groups, each whole at the start size: the pipe with its results, its capacity chart with
    // room to read it, and the cost with its quantities. One Calculate under them does both.
    m_groups = new QTabWidget;
    m_groups->setObjectName(QStringLiteral("tabPipeGroups"));
    auto* pipePage = new QWidget;
    pipePage->setObjectName(QStringLiteral("pagPipe"));
    auto* pipe = new QGridLayout(pipePage);
    pipe->addWidget(m_pipeFrame, 0, 0);
    pipe->addWidget(m_pipeResults, 0, 1);
    // Row 1 is empty and takes the spare height, so that the frames stay at the top at their own
    // height.
    pipe->setRowStretch(1, 1);
    // The room beyond the inputs' own goes to the results, whose captions would wrap first.
    auto* chartPage = new QWidget;
    chartPage->setObjectName(QStringLiteral("pagCapacityChart"));
    auto* chart = new QVBoxLayout(chartPage);
    chart->addWidget(m_chart);
    pipe->setColumnStretch(1, 1);
    auto* costPage = new QWidget;
    costPage->setObjectName(QStringLiteral("pagCost"));
    auto* cost = new QGridLayout(costPage);
    cost->addWidget(m_costFrame, 0, 0);
    cost->addWidget(m_costResults, 0, 1);
    cost->setRowStretch(1, 1);
    cost->setColumnStretch(0, 1);
    cost->setColumnStretch(1, 1);
    // Each group scrolls on its own where a large font or scale leaves it too little room.
    m_groups->addTab(scrollableGroup(pipePage), tr("Pipe"));
    m_groups->addTab(chartPage, tr("Capacity Chart"));
    m_groups->addTab(scrollableGroup(costPage), tr("Cost"));
    // A refusal names a box that may lie on the other group: that group is shown first.
    m_boxes->setRevealer([this](QWidget* box) {
        // A box lies several levels below its group's page, so the search asks for an ancestor and
        // not for the direct parent. If no page holds the box, the shown group stays.
        for (int page = 0; page < m_groups->count(); ++page)
            if (m_groups->widget(page)->isAncestorOf(box))
                m_groups->setCurrentIndex(page);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groups, 1);
    layout->addWidget(m_calculateButton, 0, Qt::AlignHCenter);

    connect(m_calculateButton, &QPushButton::clicked, this, &PipeTab::calculate);
    connect(m_boxes, &InputBoxes::returnPressed, this, &PipeTab::calculate);
    // Only the user's own typing keeps a box from following the steady design.
    connect(m_boxes, &InputBoxes::edited, this, [this](const std::string& name, const QString& text) {
        // A box that is blanked, or holds only spaces, counts as not typed, so clearing it lets it
        // follow the steady design again.
        m_session.setPipeBoxTyped(name, !text.trimmed().isEmpty());
    });
    // One option's signal serves for both, because the tab relies on the two excluding each other:
    // choosing the length switches the area option off, which is a toggle as well.
    connect(m_boxes->captionButton("txtPipeArea"), &QAbstractButton::toggled, this, &PipeTab::chooseAreaMode);
    // The area option was checked while the frame was built, before this connection existed, so
    // the boxes are set to match by hand once.
    chooseAreaMode();
    // Sends the whole set of choices whichever one changed. Qt runs slots in the order of their
    // connection, so these come before the ones to designChanged(): the session must hold the new
    // choice when showResultsCurrent() asks it whether the results still match.
    const auto chose = [this] { m_session.setPipeChoices(choices()); };
    connect(m_boxes->captionButton("txtPipeArea"), &QAbstractButton::toggled, this, chose);
    connect(m_material, &QComboBox::currentIndexChanged, this, chose);
    connect(m_sediment, &QAbstractButton::toggled, this, chose);
    connect(m_texture, &QComboBox::currentIndexChanged, this, chose);
    connect(m_protected, &QAbstractButton::toggled, this, chose);
    connect(m_boxes, &InputBoxes::textChanged, this, &PipeTab::designChanged);
    connect(this, &DesignTab::designChanged, this, &PipeTab::showResultsCurrent);
    connect(m_boxes->captionButton("txtPipeArea"), &QAbstractButton::toggled, this, &PipeTab::designChanged);
    connect(m_material, &QComboBox::currentIndexChanged, this, &PipeTab::designChanged);
    connect(m_sediment, &QAbstractButton::toggled, this, &PipeTab::designChanged);
    connect(m_texture, &QComboBox::currentIndexChanged, this, &PipeTab::designChanged);
    connect(m_protected, &QAbstractButton::toggled, this, &PipeTab::designChanged);
    describeInputs(m_session.units());
    describeResults(m_session.units());
}

// Lays out the input rows in the order InputBoxes gives them and puts the tab's own widgets
// between and after them. `row` is the next free grid row throughout, so an insertion moves what
// follows.
void PipeTab::buildPipeFrame()
{
    m_pipeFrame = makeFrame(QStringLiteral("fraPipe"), tr("Pipe"));
    auto* grid = new QGridLayout(m_pipeFrame);
    // The area draining to the pipe is given, or the lateral's length and the spacing give it:
    // each is chosen by the option that names it.
    m_boxes->captionButton("txtPipeArea")->setChecked(true);
    int row = 0;
    for (const InputRow* input : m_boxes->rows(Placement::Pipe)) {
        // A caption is either a label, which addRow() takes, or an option button, which is placed
        // in the grid directly.
        if (auto* label = qobject_cast<QLabel*>(m_boxes->caption(input->name)))
            addRow(grid, row, label, m_boxes->box(input->name));
        else {
            grid->addWidget(m_boxes->caption(input->name), row, 0);
            grid->addWidget(m_boxes->box(input->name), row, 1);
        }
        ++row;
        // The material, which gives Manning's n, stands beside the grade and the n.
        if (input->name == "txtGrade") {
            // The material takes a row of its own: with the grade in row 3 it stands in row 4, and
            // the next input goes to row 5.
            m_materialLabel = makeLabel(QStringLiteral("lblMaterial"), tr("Pipe material"));
            m_material = new QComboBox;
            m_material->setObjectName(QStringLiteral("cboMaterial"));
            for (PipeMaterial material : Materials) {
                QString name = qt(materialName(material));
                // Capitalises the first letter for the list, which needs a name that is not empty.
                name[0] = name[0].toUpper();
                m_material->addItem(name);
            }
            m_materialLabel->setBuddy(m_material);
            grid->addWidget(m_materialLabel, row, 0);
            grid->addWidget(m_material, row, 1);
            ++row;
        }
    }
    m_sediment = new QCheckBox(tr("Fine sand or silt can enter the drains"));
    m_sediment->setObjectName(QStringLiteral("chkSediment"));
    grid->addWidget(m_sediment, row++, 0, 1, 2);
    // The soil around the pipe, for the highest velocity it may run at.
    m_textureLabel = makeLabel(QStringLiteral("lblPipeTexture"), tr("Soil texture"));
    m_texture = new QComboBox;
    m_texture->setObjectName(QStringLiteral("cboPipeTexture"));
    // Added in the order of TextureWords, since choices() and showDesign() use the index to find
    // the texture.
    for (const auto& word : TextureWords)
        m_texture->addItem(qt(word.name));
    m_textureLabel->setBuddy(m_texture);
    grid->addWidget(m_textureLabel, row, 0);
    grid->addWidget(m_texture, row++, 1);
    m_protected = new QCheckBox(tr("Envelope or filter around the drain"));
    m_protected->setObjectName(QStringLiteral("chkPipeProtected"));
    grid->addWidget(m_protected, row, 0, 1, 2);
}

void PipeTab::buildCostFrame()
{
    m_costFrame = makeFrame(QStringLiteral("fraCost"), tr("Cost (blank: none)"));
    m_boxes->addRows(new QGridLayout(m_costFrame), Placement::Cost);
}

// The row numbers are written out, so a result put in between means renumbering those below it,
// with the check label at the end. A new box also has to be added to the lists in tabOrder() and
// showResultsCurrent().
void PipeTab::buildResultFrames()
{
    m_pipeResults = makeFrame(QStringLiteral("fraPipeResults"), tr("Pipe Size"));
    auto* pipe = new QGridLayout(m_pipeResults);
    m_flow = addResult(pipe, 0, {"Design flow (ft³/s)", "Design flow (L/s)"}, QStringLiteral("txtFlow"));
    m_flowPerMinute =
        addResult(pipe, 1, {"Design flow (gpm)", "Design flow (L/min)"}, QStringLiteral("txtFlowGpm"));
    m_diameter = addResult(pipe, 2, {"Required inside diameter (in)", "Required inside diameter (mm)"},
                           QStringLiteral("txtDiameter"));
    // The metric caption names no unit because the text brings its own, such as "4 in (102 mm)".
    m_chosenSize = addResult(pipe, 3, {"Pipe size (in)", "Pipe size"}, QStringLiteral("txtChosenSize"));
    m_sizeN = addResult(pipe, 4, {"Manning's n of the size"}, QStringLiteral("txtPipeN"));
    m_capacity = addResult(pipe, 5, {"Capacity flowing full (ft³/s)", "Capacity flowing full (L/s)"},
                           QStringLiteral("txtCapacity"));
    m_velocity = addResult(pipe, 6, {"Full-flow velocity (ft/s)", "Full-flow velocity (m/s)"},
                           QStringLiteral("txtVelocity"));
    m_drainedArea = addResult(pipe, 7, {"Area the pipe drains (acres)", "Area the pipe drains (ha)"},
                              QStringLiteral("txtDrainedArea"));
    m_share = addResult(pipe, 8, {"Share of the capacity used (%)"}, QStringLiteral("txtPipeShare"));
    m_check = makeLabel(QStringLiteral("lblPipeCheck"), QString());
    m_check->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pipe->addWidget(m_check, 9, 0, 1, 2);

    m_costResults = makeFrame(QStringLiteral("fraCostResults"), tr("Quantities and Cost"));
    auto* cost = new QGridLayout(m_costResults);
    m_lateralsPerArea = addResult(cost, 0, {"Laterals per acre (ft)", "Laterals per ha (m)"},
                                  QStringLiteral("txtLateralsPerAcre"));
    m_lateralsTotal = addResult(cost, 1, {"Laterals in all (ft)", "Laterals in all (m)"},
                                QStringLiteral("txtLateralsTotal"));
    m_totalCost = addResult(cost, 2, {"Cost in all ($)"}, QStringLiteral("txtTotalCost"));
    m_costPerArea =
        addResult(cost, 3, {"Cost per acre ($)", "Cost per ha ($)"}, QStringLiteral("txtCostPerAcre"));
    m_crf = addResult(cost, 4, {"Capital recovery factor"}, QStringLiteral("txtCrf"));
    m_annualCost = addResult(cost, 5, {"Cost per acre a year ($)", "Cost per ha a year ($)"},
                             QStringLiteral("txtAnnualCost"));
    m_payback = addResult(cost, 6, {"Simple payback (years)"}, QStringLiteral("txtPayback"));
    m_costCheck = makeLabel(QStringLiteral("lblCostCheck"), QString());
    m_costCheck->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cost->addWidget(m_costCheck, 7, 0, 1, 2);
}

QString PipeTab::caption() const
{
    return QStringLiteral("Drain Pipes and Cost");
}

// Gathers option rows until a row of another kind comes, then puts out the options, their boxes
// and that row's box. Rows A and B with options, followed by C, give option A, option B, box A,
// box B, box C. An option row therefore needs a row of another kind somewhere after it, as only
// that one puts the gathered options out.
QList<QWidget*> PipeTab::tabOrder() const
{
    // The two options that choose the area's source come before their boxes.
    QList<QWidget*> pipe;
    QList<QWidget*> options;
    for (const InputRow* row : m_boxes->rows(Placement::Pipe)) {
        if (row->captionKind == CaptionKind::Option) {
            options.append(m_boxes->caption(row->name));
            continue;
        }
        if (!options.isEmpty()) {
            pipe += options;
            // The gathered list holds only the captions, so each one's row is searched for again
            // to find its box.
            for (const QWidget* option : std::as_const(options))
                for (const InputRow* optioned : m_boxes->rows(Placement::Pipe))
                    if (m_boxes->caption(optioned->name) == option)
                        pipe.append(m_boxes->box(optioned->name));
            options.clear();
        }
        pipe.append(m_boxes->box(row->name));
        // Keeps the stops in step with the frame, where the material stands right below the grade.
        if (row->name == "txtGrade")
            pipe.append(m_material);
    }
    return pipe + QList<QWidget*>{m_sediment, m_texture, m_protected, m_calculateButton} +
           m_boxes->tabStops(Placement::Cost) +
           QList<QWidget*>{m_flow,          m_flowPerMinute, m_diameter,    m_chosenSize, m_sizeN,
                           m_capacity,      m_velocity,      m_drainedArea, m_share,      m_lateralsPerArea,
                           m_lateralsTotal, m_totalCost,     m_costPerArea, m_crf,        m_annualCost,
                           m_payback};
}

// The steady design may have changed while this tab was hidden, so the boxes catch up whenever it
// is shown.
void PipeTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followSteadyDesign();
}

// The boxes are written again only when the session answers that the steady design brought
// something new; otherwise their texts are left alone.
void PipeTab::followSteadyDesign()
{
    if (m_session.followSteadyDesign())
        m_boxes->showDesign();
}

// Changes the captions and descriptions first, then writes the last results again from the
// session's designs, converted anew. A filled flow box is the sign that results are on show; while
// it is empty, none are brought up.
void PipeTab::showUnits(UnitSystem units)
{
    showUnitCaptions(this, units);
    describeInputs(units);
    describeResults(units);
    // The results shown are the last calculation's: shown again in the new units.
    if (!m_flow->text().isEmpty() && m_session.lastPipe()) {
        showPipe(m_session.lastPipe()->design);
        const auto& cost = m_session.lastCost();
        // A calculation may have given a pipe without a cost; showCost() then blanks its boxes.
        showCost(cost ? std::optional(cost->design) : std::nullopt);
        showChart(m_session.lastPipe()->design);
    }
    showResultsCurrent();
}

// Without `withModes` only the input boxes are written and the options, lists and check boxes stay
// as they are. Both ways end by marking whether the shown results belong to the design.
void PipeTab::showDesign(bool withModes)
{
    m_boxes->showDesign();
    if (!withModes) {
        showResultsCurrent();
        return;
    }
    const PipeChoices& chosen = m_session.design().pipe;
    m_boxes->captionButton(chosen.areaFromLength ? "txtLateralLength" : "txtPipeArea")->setChecked(true);
    // The material is turned back into its position in Materials, the reverse of what choices()
    // does. A value that matches no entry leaves the list's selection as it is.
    for (int index = 0; index < int(std::size(Materials)); ++index)
        if (Materials[index] == chosen.material)
            m_material->setCurrentIndex(index);
    m_sediment->setChecked(chosen.sediment);
    for (std::size_t index = 0; index < TextureWords.size(); ++index)
        if (TextureWords[index].value == chosen.texture)
            m_texture->setCurrentIndex(int(index));
    m_protected->setChecked(chosen.protectedDrain);
    showResultsCurrent();
}

// Asks the session once and marks the pipe and cost results alike, since one calculation makes
// both. The texts stay in place when an input changes; only their marking does.
void PipeTab::showResultsCurrent()
{
    const bool current = m_session.resultsCurrent(DesignSession::ResultsOf::Pipe);
    for (QWidget* result : std::initializer_list<QWidget*>{
             m_flow, m_flowPerMinute, m_diameter, m_chosenSize, m_sizeN, m_capacity, m_velocity,
             m_drainedArea, m_share, m_check, m_lateralsPerArea, m_lateralsTotal, m_totalCost, m_costPerArea,
             m_crf, m_annualCost, m_payback, m_costCheck})
        showResultCurrent(result, current);
    // The area the length and spacing drain is the pipe's result while it is chosen.
    showResultCurrent(m_boxes->box("txtPipeArea"), current || !m_session.design().pipe.areaFromLength);
}

// Reads the choices straight from the widgets, so it can be used only after the frames are built.
PipeChoices PipeTab::choices() const
{
    PipeChoices chosen;
    chosen.areaFromLength = m_boxes->captionButton("txtLateralLength")->isChecked();
    // A combo box without a selection has index -1, which counts here as the first entry,
    // Corrugated.
    chosen.material = Materials[std::max(0, m_material->currentIndex())];
    chosen.sediment = m_sediment->isChecked();
    // Limits the index to the table at both ends: -1 becomes 0, and with 10 entries an index of 12
    // would become 9. This needs a table with at least one entry.
    chosen.texture =
        TextureWords[std::size_t(std::clamp(m_texture->currentIndex(), 0, int(TextureWords.size()) - 1))]
            .value;
    chosen.protectedDrain = m_protected->isChecked();
    return chosen;
}

// The area box is an input, or shows what the length and spacing drain.
void PipeTab::chooseAreaMode()
{
    const bool given = m_boxes->captionButton("txtPipeArea")->isChecked();
    QLineEdit* area = m_boxes->box("txtPipeArea");
    QLineEdit* length = m_boxes->box("txtLateralLength");
    // Exactly one of the two boxes takes input at a time. The colours below follow the same
    // choice: the box that can be typed in has the window background, the other the button face.
    area->setEnabled(given);
    length->setEnabled(!given);
    // The area is the result of the length and spacing while they are chosen.
    markResult(area, !given);
    if (given)
        setWindowBackground(area);
    else
        setButtonFaceBackground(area);
    if (given)
        setButtonFaceBackground(length);
    else
        setWindowBackground(length);
}

// Runs from the button and from Enter in an input box. A refused calculation leaves the earlier
// results on show and emits nothing; calculated() comes last, when the boxes and the chart already
// hold the new design.
void PipeTab::calculate()
{
    PipeCostDesign design;
    try {
        design = m_session.calculatePipeAndCost();
    } catch (const CalculationError& error) {
        // The message goes to the input boxes, which may bring the group of the box concerned to
        // the front through the revealer set in the constructor.
        m_boxes->refuse(this, error.what());
        return;
    }
    // While the length and spacing are chosen, the area box shows a result, so the input boxes
    // have to be written again after a calculation too.
    m_boxes->showDesign();
    showPipe(design.pipe);
    // Called even when the design has no cost, so that the amounts of an earlier calculation are
    // blanked and do not stand beside the new pipe.
    showCost(design.cost);
    m_costCheck->setText(qt(design.costNote));
    showChart(design.pipe);
    showResultsCurrent();
    // The results' texts may take more lines: the groups, whose height a scroll area takes
    // from their shown page, are measured again.
    m_groups->updateGeometry();
    updateGeometry();
    emit calculated();
}

// A chart that cannot be drawn is cleared, so that the previous pipe's curve does not stay beside
// the new results. This failure is not reported, as the pipe itself is valid without its chart.
void PipeTab::showChart(const PipeDesign& design)
{
    try {
        CapacityFigure figure = capacityFigure(design);
        // Its values are held in US units, drawn in the boxes' units.
        figure.units = m_session.units();
        m_chart->setFigure(figure);
    } catch (const CalculationError&) {
        // Areas beyond what can be drawn: the pipe stands without its chart.
        m_chart->clear();
    }
}

// Writes the result boxes and then composes the check text sentence by sentence: capacity, the n
// of the required diameter, lowest velocity, highest velocity. Nothing is calculated here beyond
// unit conversion and the percentage, so it can be called again for the same design when the units
// change.
void PipeTab::showPipe(const PipeDesign& design)
{
    const UnitSystem units = m_session.units();
    const auto result = [units](double value, Quantity quantity) {
        return qt(resultText(value, quantity, units));
    };
    const PipeSizing& s = design.sizing;
    m_flow->setText(result(s.flow, Quantity::Flow));
    m_flowPerMinute->setText(result(s.gpm, Quantity::FlowPerMinute));
    m_diameter->setText(result(s.diameter, Quantity::PipeDiameter));
    // The nominal size is a standard size in inches in both systems: US units show the bare
    // number, as the caption has the unit, and metric shows the size with its own units.
    m_chosenSize->setText(units == UnitSystem::Metric ? qt(pipeSizeText(s.size, units))
                                                      : qt(inputText(s.size)));
    m_sizeN->setText(qt(inputText(s.n)));
    m_capacity->setText(result(s.capacity, Quantity::Flow));
    m_velocity->setText(result(s.velocity, Quantity::Velocity));
    m_drainedArea->setText(result(s.maxArea, Quantity::Area));
    // The share is held as a fraction: 0.873 is shown as 87.3 under a caption in percent.
    m_share->setText(qt(groupedText(s.share * 100, 1)));
    // Takes back the button-face background that addResult() gave the boxes while they were empty.
    for (QLineEdit* box : {m_flow, m_flowPerMinute, m_diameter, m_chosenSize, m_sizeN, m_capacity, m_velocity,
                           m_drainedArea, m_share})
        setWindowBackground(box);

    const QString size = sizeName(s.size, units);
    // A size the user gave may or may not carry the flow. With the size left blank the program
    // chose it, so that case needs no look at `carries`.
    QString check = design.inputs.size
                        ? (s.carries ? tr("The %1 pipe carries the flow.").arg(size)
                                     : tr("The %1 pipe does not carry the flow: blank the size to "
                                          "have the smallest one that does chosen.")
                                           .arg(size))
                        : tr("The %1 pipe is the smallest standard size that carries the flow.").arg(size);
    // Explains a required diameter that does not fit the n shown. If the given pipe has n 0.015
    // and the larger one that would carry the flow has 0.017, the diameter was found with 0.017;
    // with equal values the sentence is left out.
    if (!s.carries && s.diameterN != s.n)
        check += tr(" The required diameter is found with n %1, that of the size that would carry it.")
                     .arg(qt(inputText(s.diameterN)));
    // The velocity is judged whether or not the pipe carries the flow, so one text can hold a
    // failed capacity and a velocity warning together.
    const QString minimum = qt(resultWithUnit(s.minVelocity, Quantity::Velocity, units));
    if (s.velocityOk)
        check += tr(" Its full-flow velocity is at least the minimum of %1.").arg(minimum);
    else
        check += tr(" Warning: its full-flow velocity %1 is below the minimum of %2, so silt may "
                    "settle in it.")
                     .arg(qt(resultWithUnit(s.velocity, Quantity::Velocity, units)), minimum);
    // The highest velocity only where a texture is chosen for a drain without an envelope.
    if (s.maxVelocity) {
        const QString highest = qt(resultWithUnit(*s.maxVelocity, Quantity::Velocity, units));
        const QString soil = qt(soilTextureName(design.inputs.texture));
        // Two outcomes for the same limit: the warning quotes the pipe's own velocity beside it,
        // while the good case names only the limit.
        if (s.velocityTooHigh)
            check +=
                tr(" Warning: its full-flow velocity %1 is above the %2 that %3 allows a drain without an "
                   "envelope or filter.")
                    .arg(qt(resultWithUnit(s.velocity, Quantity::Velocity, units)), highest, soil);
        else
            check += tr(" It runs within the %1 that %2 allows a drain without an envelope or filter.")
                         .arg(highest, soil);
    }
    m_check->setText(check);
    // The palette is copied from the label, so that only the text colour changes. Blue needs three
    // things at once: enough capacity, at least the minimum velocity, and no excess over the
    // highest. A pipe that carries the flow but runs too fast is therefore shown in red.
    QPalette palette = m_check->palette();
    palette.setColor(QPalette::WindowText,
                     s.carries && s.velocityOk && !s.velocityTooHigh ? QColor(Qt::blue) : QColor(170, 0, 0));
    m_check->setPalette(palette);
}

// Without a design each cost box is blanked and gets the button-face background, the same look as
// before the first calculation. The note below the boxes is not touched here: calculate() sets it.
void PipeTab::showCost(const std::optional<CostDesign>& design)
{
    const auto show = [](QLineEdit* box, const std::optional<double>& value, const auto& text) {
        // The converter is called only when there is a value, so the functions passed below need
        // not deal with a missing one.
        box->setText(value ? qt(text(*value)) : QString());
        if (value)
            setWindowBackground(box);
        else
            setButtonFaceBackground(box);
    };
    const UnitSystem units = m_session.units();
    const auto money = [](double value) { return moneyText(value); };
    // Prices per area are held per acre, and a hectare is about 2.47 acres: $100 per acre is shown
    // as about $247 per ha in metric.
    const auto moneyPerArea = [units](double value) {
        return moneyText(fromUs(Quantity::PricePerArea, units, value));
    };
    const std::optional<CostResult> r = design ? std::optional(design->result) : std::nullopt;
    // Wraps a plain number of the result as an optional one, so that a missing cost and a missing
    // value take the same path through `show`.
    const auto field = [&](double CostResult::*member) {
        return r ? std::optional<double>((*r).*member) : std::nullopt;
    };
    // Both the length and the area change unit here: 1000 ft per acre is shown as about 753.2 m
    // per ha.
    show(m_lateralsPerArea, field(&CostResult::lateralLengthPerAcre),
         [units](double v) { return groupedText(fromUs(Quantity::LengthPerArea, units, v), 1); });
    show(m_lateralsTotal, field(&CostResult::lateralLength),
         [units](double v) { return groupedText(fromUs(Quantity::Length, units, v), 0); });
    show(m_totalCost, field(&CostResult::cost), money);
    show(m_costPerArea, field(&CostResult::costPerAcre), moneyPerArea);
    // This value and the two below are optional in the result itself and are passed on without
    // `field`. One of them can be missing from a cost that has the others, and then its box alone
    // stays blank.
    show(m_crf, r ? r->crf : std::nullopt, [](double v) { return resultText(v, 4); });
    show(m_annualCost, r ? r->annualCostPerAcre : std::nullopt, moneyPerArea);
    show(m_payback, r ? r->simplePayback : std::nullopt, [](double v) { return resultText(v); });
}
