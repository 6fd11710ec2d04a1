// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pipe_tab.h"

#include "common/calculation_error.h"
#include "drainage/captions.h"
#include "drainage/design_texts.h"
#include "drainage/start_values.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "ui/capacity_chart_view.h"
#include "ui/design_tab_parts.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quarnel;

namespace {

// A blank box is an input not given.
std::optional<std::string> givenText(const QLineEdit* box)
{
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    return textOf(box);
}

constexpr PipeMaterial Materials[] = {PipeMaterial::Corrugated, PipeMaterial::Smooth, PipeMaterial::Tile};

using caption::MetricCaptions;
using caption::UsCaptions;

// A row's caption: one for both systems, or one in each.
struct RowCaption {
    std::string_view us;
    std::string_view metric = {};
};

QLabel* makeRowLabel(const QString& objectName, RowCaption caption)
{
    if (caption.metric.empty())
        return makeLabel(objectName, qt(caption.us));
    return makeUnitLabel(objectName, caption.us, caption.metric);
}

QLineEdit* addInput(QGridLayout* grid, int row, RowCaption caption, const QString& name,
                    const QString& text = {})
{
    QLineEdit* box = makeBox(name, text);
    addRow(grid, row, makeRowLabel(QStringLiteral("lbl") + name.mid(3), caption), box);
    return box;
}

QLineEdit* addResult(QGridLayout* grid, int row, RowCaption caption, const QString& name)
{
    QLineEdit* box = makeBox(name, QString());
    box->setReadOnly(true);
    setButtonFaceBackground(box);
    addRow(grid, row, makeRowLabel(QStringLiteral("lbl") + name.mid(3), caption), box);
    return box;
}

// A standard size as a check of it names it: "4 in", or "4 in (102 mm)" in metric.
QString sizeName(double inches, UnitSystem units)
{
    return qt(units == UnitSystem::Metric ? pipeSizeText(inches, units) : inputText(inches) + " in");
}

} // namespace

PipeTab::PipeTab(DesignSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("pipeTab"));
    useBlueTexts(this);
    buildPipeFrame();
    buildCostFrame();
    buildResultFrames();
    cmdPipeCalculate = makeButton(QStringLiteral("cmdPipeCalculate"), QStringLiteral("Calculate"));
    picCapacityChart = new CapacityChartView;
    picCapacityChart->setObjectName(QStringLiteral("picCapacityChart"));

    auto* layout = new QGridLayout(this);
    // Calculate stays in sight under the pipe's inputs; the cost follows, then the chart.
    layout->addWidget(fraPipe, 0, 0);
    layout->addWidget(cmdPipeCalculate, 1, 0, Qt::AlignHCenter);
    layout->addWidget(fraCost, 2, 0);
    layout->addWidget(fraPipeResults, 0, 1, 2, 1);
    layout->addWidget(fraCostResults, 2, 1);
    layout->addWidget(picCapacityChart, 3, 0, 1, 2);
    layout->setRowStretch(3, 1);

    connect(cmdPipeCalculate, &QPushButton::clicked, this, &PipeTab::calculate);
    for (QLineEdit* box :
         {txtPipeDCoeff, txtPipeSpacing, txtPipeArea, txtLateralLength, txtGrade, txtRoughness, txtPipeSize,
          txtLateralCost, txtMainLength, txtMainCost, txtOtherCost, txtInterest, txtYears, txtReturn})
        connect(box, &QLineEdit::returnPressed, this, &PipeTab::calculate);
    // Only the user's own typing keeps a box from following the steady design.
    connect(txtPipeDCoeff, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_dCoeffTyped = !text.trimmed().isEmpty(); });
    connect(txtPipeSpacing, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_spacingTyped = !text.trimmed().isEmpty(); });
    connect(optAreaGiven, &QAbstractButton::toggled, this, &PipeTab::chooseAreaMode);
    chooseAreaMode();
    for (QLineEdit* box : designBoxes())
        connect(box, &QLineEdit::textChanged, this, &PipeTab::designChanged);
    connect(optAreaGiven, &QAbstractButton::toggled, this, &PipeTab::designChanged);
    connect(cboMaterial, &QComboBox::currentIndexChanged, this, &PipeTab::designChanged);
    connect(chkSediment, &QAbstractButton::toggled, this, &PipeTab::designChanged);
    describeInputs(m_session.units());
    describeResults(m_session.units());
}

void PipeTab::buildPipeFrame()
{
    const PipeBoxes start = pipeStartValues();
    fraPipe = makeFrame(QStringLiteral("fraPipe"), tr("Pipe"));
    auto* grid = new QGridLayout(fraPipe);
    txtPipeDCoeff = addInput(grid, 0, {UsCaptions.PipeDCoeff, MetricCaptions.PipeDCoeff},
                             QStringLiteral("txtPipeDCoeff"), qt(start.dCoeff));
    txtPipeSpacing = addInput(grid, 1, {UsCaptions.DrainSpacing, MetricCaptions.DrainSpacing},
                              QStringLiteral("txtPipeSpacing"), qt(start.spacing));

    // The area draining to the pipe is given, or the lateral's length and the spacing give it.
    optAreaGiven = makeOption(QStringLiteral("optAreaGiven"), qt(UsCaptions.Area));
    setUnitCaption(optAreaGiven, UsCaptions.Area, MetricCaptions.Area);
    txtPipeArea = makeBox(QStringLiteral("txtPipeArea"), qt(start.area));
    optAreaFromLength = makeOption(QStringLiteral("optAreaFromLength"), qt(UsCaptions.LateralLength));
    setUnitCaption(optAreaFromLength, UsCaptions.LateralLength, MetricCaptions.LateralLength);
    txtLateralLength = makeBox(QStringLiteral("txtLateralLength"), qt(start.lateralLength));
    optAreaGiven->setChecked(true);
    grid->addWidget(optAreaGiven, 2, 0);
    grid->addWidget(txtPipeArea, 2, 1);
    grid->addWidget(optAreaFromLength, 3, 0);
    grid->addWidget(txtLateralLength, 3, 1);

    txtGrade = addInput(grid, 4, {caption::Grade}, QStringLiteral("txtGrade"), qt(start.grade));
    lblMaterial = makeLabel(QStringLiteral("lblMaterial"), tr("Pipe material"));
    cboMaterial = new QComboBox;
    cboMaterial->setObjectName(QStringLiteral("cboMaterial"));
    for (PipeMaterial material : Materials) {
        QString name = qt(materialName(material));
        name[0] = name[0].toUpper();
        cboMaterial->addItem(name);
    }
    lblMaterial->setBuddy(cboMaterial);
    grid->addWidget(lblMaterial, 5, 0);
    grid->addWidget(cboMaterial, 5, 1);
    txtRoughness = addInput(grid, 6, {caption::Roughness}, QStringLiteral("txtRoughness"));
    txtPipeSize = addInput(
        grid, 7, {"Pipe size to check (in; blank: choose)", "Pipe size to check (mm; blank: choose)"},
        QStringLiteral("txtPipeSize"));
    chkSediment = new QCheckBox(tr("Fine sand or silt can enter the drains"));
    chkSediment->setObjectName(QStringLiteral("chkSediment"));
    grid->addWidget(chkSediment, 8, 0, 1, 2);
}

void PipeTab::buildCostFrame()
{
    fraCost = makeFrame(QStringLiteral("fraCost"), tr("Cost (blank: none)"));
    auto* grid = new QGridLayout(fraCost);
    txtLateralCost = addInput(grid, 0, {"Laterals installed ($/ft)", "Laterals installed ($/m)"},
                              QStringLiteral("txtLateralCost"));
    txtMainLength = addInput(grid, 1, {UsCaptions.MainLength, MetricCaptions.MainLength},
                             QStringLiteral("txtMainLength"));
    txtMainCost =
        addInput(grid, 2, {"Main installed ($/ft)", "Main installed ($/m)"}, QStringLiteral("txtMainCost"));
    txtOtherCost =
        addInput(grid, 3, {"Other costs ($/acre)", "Other costs ($/ha)"}, QStringLiteral("txtOtherCost"));
    txtInterest = addInput(grid, 4, {caption::Interest}, QStringLiteral("txtInterest"));
    txtYears = addInput(grid, 5, {caption::Life}, QStringLiteral("txtYears"));
    txtReturn =
        addInput(grid, 6, {"Return ($/acre/year)", "Return ($/ha/year)"}, QStringLiteral("txtReturn"));
}

void PipeTab::buildResultFrames()
{
    fraPipeResults = makeFrame(QStringLiteral("fraPipeResults"), tr("Pipe Size"));
    auto* pipe = new QGridLayout(fraPipeResults);
    txtFlow = addResult(pipe, 0, {"Design flow (ft³/s)", "Design flow (L/s)"}, QStringLiteral("txtFlow"));
    txtFlowGpm =
        addResult(pipe, 1, {"Design flow (gpm)", "Design flow (L/min)"}, QStringLiteral("txtFlowGpm"));
    txtDiameter = addResult(pipe, 2, {"Required inside diameter (in)", "Required inside diameter (mm)"},
                            QStringLiteral("txtDiameter"));
    txtChosenSize = addResult(pipe, 3, {"Pipe size (in)", "Pipe size"}, QStringLiteral("txtChosenSize"));
    txtPipeN = addResult(pipe, 4, {"Manning's n of the size"}, QStringLiteral("txtPipeN"));
    txtCapacity = addResult(pipe, 5, {"Capacity flowing full (ft³/s)", "Capacity flowing full (L/s)"},
                            QStringLiteral("txtCapacity"));
    txtVelocity = addResult(pipe, 6, {"Full-flow velocity (ft/s)", "Full-flow velocity (m/s)"},
                            QStringLiteral("txtVelocity"));
    txtDrainedArea = addResult(pipe, 7, {"Area the pipe drains (acres)", "Area the pipe drains (ha)"},
                               QStringLiteral("txtDrainedArea"));
    lblPipeCheck = makeLabel(QStringLiteral("lblPipeCheck"), QString());
    lblPipeCheck->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pipe->addWidget(lblPipeCheck, 8, 0, 1, 2);

    fraCostResults = makeFrame(QStringLiteral("fraCostResults"), tr("Quantities and Cost"));
    auto* cost = new QGridLayout(fraCostResults);
    txtLateralsPerAcre = addResult(cost, 0, {"Laterals per acre (ft)", "Laterals per ha (m)"},
                                   QStringLiteral("txtLateralsPerAcre"));
    txtLateralsTotal = addResult(cost, 1, {"Laterals in all (ft)", "Laterals in all (m)"},
                                 QStringLiteral("txtLateralsTotal"));
    txtTotalCost = addResult(cost, 2, {"Cost in all ($)"}, QStringLiteral("txtTotalCost"));
    txtCostPerAcre =
        addResult(cost, 3, {"Cost per acre ($)", "Cost per ha ($)"}, QStringLiteral("txtCostPerAcre"));
    txtCrf = addResult(cost, 4, {"Capital recovery factor"}, QStringLiteral("txtCrf"));
    txtAnnualCost = addResult(cost, 5, {"Cost per acre a year ($)", "Cost per ha a year ($)"},
                              QStringLiteral("txtAnnualCost"));
    txtPayback = addResult(cost, 6, {"Simple payback (years)"}, QStringLiteral("txtPayback"));
}

QList<QWidget*> PipeTab::tabOrder() const
{
    return {txtPipeDCoeff,    txtPipeSpacing,   optAreaGiven,       optAreaFromLength, txtPipeArea,
            txtLateralLength, txtGrade,         cboMaterial,        txtRoughness,      txtPipeSize,
            chkSediment,      cmdPipeCalculate, txtLateralCost,     txtMainLength,     txtMainCost,
            txtOtherCost,     txtInterest,      txtYears,           txtReturn,         txtFlow,
            txtFlowGpm,       txtDiameter,      txtChosenSize,      txtPipeN,          txtCapacity,
            txtVelocity,      txtDrainedArea,   txtLateralsPerAcre, txtLateralsTotal,  txtTotalCost,
            txtCostPerAcre,   txtCrf,           txtAnnualCost,      txtPayback};
}

void PipeTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followSteadyDesign();
}

void PipeTab::followSteadyDesign()
{
    const auto& last = m_session.lastSteady();
    if (!last)
        return;
    const ShownCoefficientAndSpacing shown = shownCoefficientAndSpacing(last->design);
    // A design made before a switch of units is given in the boxes' units now.
    const UnitSystem from = last->design.boxes.units;
    const UnitSystem to = m_session.units();
    if (!m_dCoeffTyped)
        txtPipeDCoeff->setText(qt(convertBoxText(shown.dCoeff, Quantity::DrainageCoefficient, from, to)));
    if (!m_spacingTyped)
        txtPipeSpacing->setText(qt(convertBoxText(shown.spacing, Quantity::Length, from, to)));
}

void PipeTab::switchUnits(UnitSystem from, UnitSystem to)
{
    convertBoxTexts(designBoxes(), from, to);
    showUnitCaptions(this, to);
    describeInputs(to);
    describeResults(to);
    // The results shown are the last calculation's: shown again in the new units.
    if (!txtFlow->text().isEmpty() && m_session.lastPipe()) {
        showPipe(m_session.lastPipe()->design);
        const auto& cost = m_session.lastCost();
        showCost(cost ? std::optional(cost->design) : std::nullopt);
        showChart(m_session.lastPipe()->design);
    }
}

QList<QLineEdit*> PipeTab::designBoxes() const
{
    return {txtPipeDCoeff, txtPipeSpacing, txtPipeArea,    txtLateralLength, txtGrade,
            txtRoughness,  txtPipeSize,    txtLateralCost, txtMainLength,    txtMainCost,
            txtOtherCost,  txtInterest,    txtYears,       txtReturn};
}

void PipeTab::addDesignTexts(Design& design) const
{
    addBoxTexts(design, designBoxes());
    design.pipe.areaFromLength = optAreaFromLength->isChecked();
    design.pipe.material = Materials[std::max(0, cboMaterial->currentIndex())];
    design.pipe.sediment = chkSediment->isChecked();
}

void PipeTab::setDesignTexts(const Design& design)
{
    setBoxTexts(design, designBoxes());
    m_dCoeffTyped = !txtPipeDCoeff->text().trimmed().isEmpty();
    m_spacingTyped = !txtPipeSpacing->text().trimmed().isEmpty();
    (design.pipe.areaFromLength ? optAreaFromLength : optAreaGiven)->setChecked(true);
    for (int index = 0; index < int(std::size(Materials)); ++index)
        if (Materials[index] == design.pipe.material)
            cboMaterial->setCurrentIndex(index);
    chkSediment->setChecked(design.pipe.sediment);
}

// The area box is an input, or shows what the length and spacing drain.
void PipeTab::chooseAreaMode()
{
    const bool given = optAreaGiven->isChecked();
    txtPipeArea->setEnabled(given);
    txtLateralLength->setEnabled(!given);
    if (given)
        setWindowBackground(txtPipeArea);
    else
        setButtonFaceBackground(txtPipeArea);
    if (given)
        setButtonFaceBackground(txtLateralLength);
    else
        setWindowBackground(txtLateralLength);
}

PipeBoxes PipeTab::pipeBoxes() const
{
    PipeBoxes boxes;
    boxes.dCoeff = textOf(txtPipeDCoeff);
    boxes.area = textOf(txtPipeArea);
    boxes.lateralLength = textOf(txtLateralLength);
    boxes.spacing = textOf(txtPipeSpacing);
    boxes.areaFromLength = optAreaFromLength->isChecked();
    boxes.grade = textOf(txtGrade);
    boxes.material = Materials[std::max(0, cboMaterial->currentIndex())];
    boxes.roughness = givenText(txtRoughness);
    boxes.size = givenText(txtPipeSize);
    boxes.sediment = chkSediment->isChecked();
    boxes.units = m_session.units();
    return boxes;
}

// None when every cost box is blank. The cost is for the area draining to the pipe, which
// the lateral's length and the spacing give when so chosen (reading them may refuse).
std::optional<CostBoxes> PipeTab::costBoxes(const PipeBoxes& pipe) const
{
    bool any = false;
    for (const QLineEdit* box :
         {txtLateralCost, txtMainLength, txtMainCost, txtOtherCost, txtInterest, txtYears, txtReturn})
        any = any || givenText(box);
    if (!any)
        return std::nullopt;
    CostBoxes boxes;
    boxes.spacing = pipe.spacing;
    boxes.area =
        pipe.areaFromLength ? inputText(readPipeBoxes(pipe).area, Quantity::Area, pipe.units) : pipe.area;
    boxes.lateralCost = textOf(txtLateralCost);
    boxes.mainLength = givenText(txtMainLength);
    boxes.mainCost = givenText(txtMainCost);
    boxes.otherCost = givenText(txtOtherCost);
    boxes.interest = givenText(txtInterest);
    boxes.years = givenText(txtYears);
    boxes.returnPerAcre = givenText(txtReturn);
    boxes.units = pipe.units;
    return boxes;
}

void PipeTab::calculate()
{
    PipeCostDesign design;
    try {
        const PipeBoxes pipe = pipeBoxes();
        design = m_session.calculatePipeAndCost(pipe, costBoxes(pipe));
    } catch (const CalculationError& error) {
        showRefusal(this, error.what());
        return;
    }
    showPipe(design.pipe);
    showCost(design.cost);
    showChart(design.pipe);
    emit calculated();
}

void PipeTab::showChart(const PipeDesign& design)
{
    try {
        CapacityFigure figure = capacityFigure(design);
        // Its values are held in US units, drawn in the boxes' units.
        figure.units = m_session.units();
        picCapacityChart->setFigure(figure);
    } catch (const CalculationError&) {
        // Areas beyond what can be drawn: the pipe stands without its chart.
        picCapacityChart->clear();
    }
}

void PipeTab::showPipe(const PipeDesign& design)
{
    const UnitSystem units = m_session.units();
    const auto result = [units](double value, Quantity quantity) {
        return qt(resultText(value, quantity, units));
    };
    const PipeSizing& s = design.sizing;
    if (design.inputs.lateralLength)
        txtPipeArea->setText(result(design.inputs.area, Quantity::Area));
    txtFlow->setText(result(s.flow, Quantity::Flow));
    txtFlowGpm->setText(result(s.gpm, Quantity::FlowPerMinute));
    txtDiameter->setText(result(s.diameter, Quantity::PipeDiameter));
    txtChosenSize->setText(units == UnitSystem::Metric ? qt(pipeSizeText(s.size, units))
                                                       : qt(inputText(s.size)));
    txtPipeN->setText(qt(inputText(s.n)));
    txtCapacity->setText(result(s.capacity, Quantity::Flow));
    txtVelocity->setText(result(s.velocity, Quantity::Velocity));
    txtDrainedArea->setText(result(s.maxArea, Quantity::Area));
    for (QLineEdit* box : {txtFlow, txtFlowGpm, txtDiameter, txtChosenSize, txtPipeN, txtCapacity,
                           txtVelocity, txtDrainedArea})
        setWindowBackground(box);

    const QString size = sizeName(s.size, units);
    QString check = design.inputs.size
                        ? (s.carries ? tr("The %1 pipe carries the flow.").arg(size)
                                     : tr("The %1 pipe does not carry the flow: blank the size to "
                                          "have the smallest one that does chosen.")
                                           .arg(size))
                        : tr("The %1 pipe is the smallest standard size that carries the flow.").arg(size);
    const QString minimum = qt(resultWithUnit(s.minVelocity, Quantity::Velocity, units));
    if (s.velocityOk)
        check += tr(" Its full-flow velocity is at least the minimum of %1.").arg(minimum);
    else
        check += tr(" Warning: its full-flow velocity %1 is below the minimum of %2, so silt may "
                    "settle in it.")
                     .arg(qt(resultWithUnit(s.velocity, Quantity::Velocity, units)), minimum);
    lblPipeCheck->setText(check);
    QPalette palette = lblPipeCheck->palette();
    palette.setColor(QPalette::WindowText, s.carries && s.velocityOk ? QColor(Qt::blue) : QColor(170, 0, 0));
    lblPipeCheck->setPalette(palette);
}

void PipeTab::showCost(const std::optional<CostDesign>& design)
{
    const auto show = [](QLineEdit* box, const std::optional<double>& value, const auto& text) {
        box->setText(value ? qt(text(*value)) : QString());
        if (value)
            setWindowBackground(box);
        else
            setButtonFaceBackground(box);
    };
    const UnitSystem units = m_session.units();
    const auto money = [](double value) { return moneyText(value); };
    const auto moneyPerArea = [units](double value) {
        return moneyText(fromUs(Quantity::PricePerArea, units, value));
    };
    const std::optional<CostResult> r = design ? std::optional(design->result) : std::nullopt;
    const auto field = [&](double CostResult::*member) {
        return r ? std::optional<double>((*r).*member) : std::nullopt;
    };
    show(txtLateralsPerAcre, field(&CostResult::lateralLengthPerAcre),
         [units](double v) { return groupedText(fromUs(Quantity::LengthPerArea, units, v), 1); });
    show(txtLateralsTotal, field(&CostResult::lateralLength),
         [units](double v) { return groupedText(fromUs(Quantity::Length, units, v), 0); });
    show(txtTotalCost, field(&CostResult::cost), money);
    show(txtCostPerAcre, field(&CostResult::costPerAcre), moneyPerArea);
    show(txtCrf, r ? r->crf : std::nullopt, [](double v) { return resultText(v, 4); });
    show(txtAnnualCost, r ? r->annualCostPerAcre : std::nullopt, moneyPerArea);
    show(txtPayback, r ? r->simplePayback : std::nullopt, [](double v) { return resultText(v); });
}
