// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/field_layout_tab.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/words.h"
#include "results/design_session.h"
#include "ui/design_tab_parts.h"
#include "ui/field_plan_view.h"
#include "ui/input_boxes.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace quarnel;

namespace {

// Fills a combo box in the order of the word list, so that item k is words[k]; chosen and choose
// rely on this and never look at the item's text.
template <typename Value, std::size_t N>
QComboBox* makeChoice(const QString& objectName, const std::array<Word<Value>, N>& words)
{
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    for (const Word<Value>& word : words)
        box->addItem(qt(word.name));
    return box;
}

// A combo box without a selection has index -1, which the clamp turns into 0: of three words, -1
// gives the first and 2 the last.
template <typename Value, std::size_t N>
Value chosen(const QComboBox* box, const std::array<Word<Value>, N>& words)
{
    return words[std::size_t(std::clamp(box->currentIndex(), 0, int(N) - 1))].value;
}

// A value that is not in the list leaves the selection as it is.
template <typename Value, std::size_t N>
void choose(QComboBox* box, const std::array<Word<Value>, N>& words, Value value)
{
    for (std::size_t k = 0; k < N; ++k)
        if (words[k].value == value)
            box->setCurrentIndex(int(k));
}

void addChoice(QGridLayout* grid, int row, const QString& labelName, const QString& caption, QComboBox* box)
{
    QLabel* label = makeLabel(labelName, caption);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
}

// A read-only result row that starts blank and grey, as showText leaves a result without a value.
// The label's name is the box's with its three-letter prefix replaced: "txtLayoutMain" gives
// "lblLayoutMain". An empty `metric` means the caption is the same in both systems; otherwise the
// label carries both captions.
QLineEdit* addResult(QGridLayout* grid, int row, std::string_view us, std::string_view metric,
                     const QString& name)
{
    QLineEdit* box = makeBox(name, QString());
    box->setReadOnly(true);
    setButtonFaceBackground(box);
    QLabel* label = metric.empty() ? makeLabel(QStringLiteral("lbl") + name.mid(3), qt(us))
                                   : makeUnitLabel(QStringLiteral("lbl") + name.mid(3), us, metric);
    addRow(grid, row, label, box);
    return box;
}

QTableWidget* makeGrid(const QString& objectName)
{
    auto* grid = new QTableWidget;
    grid->setObjectName(objectName);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Keeps the grid's size hint independent of its contents, so a long bill scrolls inside its
    // page instead of stretching the tab.
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    grid->setMinimumHeight(grid->fontMetrics().height() * 8);
    return grid;
}

} // namespace

// The order of the steps matters. The input boxes come first, because the field, pipes and cost
// frames take their rows from them; buildResults makes the pages to which buildPrices adds its
// own; and the connections need all the controls made before. Afterwards an edit reaches the
// session and ends in designChanged, which marks the results as current or not, while only
// Calculate or Return in a box lays the field out anew.
FieldLayoutTab::FieldLayoutTab(DesignSession& session, QWidget* parent)
    : DesignTab(parent), m_session(session)
{
    setObjectName(QStringLiteral("layoutTab"));
    useBlueTexts(this);
    m_boxes = new InputBoxes(session, InputTab::Layout, this);
    buildFieldFrame();
    buildPipesFrame();
    m_costFrame = makeFrame(QStringLiteral("fraLayoutCost"), tr("Bill and Cost (blank: none)"));
    m_boxes->addRows(new QGridLayout(m_costFrame), Placement::LayoutCost);
    m_calculateButton = makeButton(QStringLiteral("cmdLayoutCalculate"), QStringLiteral("Calculate"));
    buildResults();
    buildPrices();

    m_billButton = makeButton(QStringLiteral("cmdBillExport"), tr("Save Bill of Materials..."));
    m_reportButton = makeButton(QStringLiteral("cmdLayoutReport"), tr("Save Report..."));

    // Groups, each whole at the start size: the field with its result, the pipes and the
    // cost's terms, and the result's pages (the plan, the reaches, the bill, the prices).
    // Calculate and the files stay in sight under them.
    m_groups = new QTabWidget;
    m_groups->setObjectName(QStringLiteral("tabLayoutGroups"));
    auto* fieldPage = new QWidget;
    fieldPage->setObjectName(QStringLiteral("pagLayoutField"));
    auto* field = new QGridLayout(fieldPage);
    field->addWidget(m_fieldFrame, 0, 0);
    // The result frame spans two rows beside the field frame. The second row takes the spare
    // height, so the shorter field frame is not pulled apart to match it.
    field->addWidget(m_resultFrame, 0, 1, 2, 1);
    // buildResults put this label and the check text into the result frame. Adding them here moves
    // them out of that frame's layout, so that their long, wrapped texts get the width of both
    // columns.
    field->addWidget(m_mainSizes, 2, 0, 1, 2);
    field->addWidget(m_check, 3, 0, 1, 2);
    field->setRowStretch(1, 1);
    field->setColumnStretch(0, 1);
    field->setColumnStretch(1, 1);
    auto* pipesPage = new QWidget;
    pipesPage->setObjectName(QStringLiteral("pagLayoutPipes"));
    auto* pipes = new QGridLayout(pipesPage);
    pipes->addWidget(m_pipesFrame, 0, 0);
    pipes->addWidget(m_costFrame, 0, 1);
    pipes->setRowStretch(1, 1);
    pipes->setColumnStretch(0, 1);
    pipes->setColumnStretch(1, 1);
    // Each group scrolls on its own where a large font or scale leaves it too little room.
    m_groups->addTab(scrollableGroup(fieldPage), tr("Field"));
    m_groups->addTab(scrollableGroup(pipesPage), tr("Pipes and Cost"));
    m_groups->addTab(m_pages, tr("Plan and Bill"));
    // A refusal names a box that may lie on another group: that group is shown first.
    m_boxes->setRevealer([this](QWidget* box) {
        // Pages are searched by ancestry because a box lies several widgets deep, inside a frame
        // within a scroll area. A box on none of the pages leaves the shown group alone.
        for (int page = 0; page < m_groups->count(); ++page)
            if (m_groups->widget(page)->isAncestorOf(box))
                m_groups->setCurrentIndex(page);
    });
    auto* layout = new QVBoxLayout(this);
    // The groups take all the spare height; the buttons stand outside them and stay in view
    // whichever group is open.
    layout->addWidget(m_groups, 1);
    auto* buttons =
        buttonRow({m_calculateButton, m_billButton, m_reportButton, m_importPrices, m_exportPrices});
    layout->addLayout(buttons);

    connect(m_calculateButton, &QPushButton::clicked, this, &FieldLayoutTab::calculate);
    connect(m_boxes, &InputBoxes::returnPressed, this, &FieldLayoutTab::calculate);
    connect(m_boxes, &InputBoxes::edited, this, [this](const std::string& name, const QString& text) {
        // A box left with nothing but spaces counts as not typed.
        m_session.setPipeBoxTyped(name, !text.trimmed().isEmpty());
    });
    // One handler serves the four combo boxes and two check boxes: it reads all six controls again
    // rather than the one that changed, so a new choice must also be added to choices() to reach
    // the session.
    const auto chose = [this] {
        m_session.setLayoutChoices(choices());
        emit designChanged();
    };
    for (QComboBox* box : {m_pattern, m_material, m_smallestSize, m_texture})
        connect(box, &QComboBox::currentIndexChanged, this, chose);
    for (QCheckBox* box : {m_protected, m_sediment})
        connect(box, &QAbstractButton::toggled, this, chose);
    // The boxes' signal is passed on as the tab's own. The next connection makes each
    // designChanged refresh the state of the results, so the slots that emit it need not do so
    // themselves.
    connect(m_boxes, &InputBoxes::textChanged, this, &FieldLayoutTab::designChanged);
    connect(this, &DesignTab::designChanged, this, &FieldLayoutTab::showResultsCurrent);
    connect(m_prices, &QTableWidget::itemChanged, this, &FieldLayoutTab::priceEdited);
    connect(m_importPrices, &QPushButton::clicked, this, &FieldLayoutTab::importPrices);
    connect(m_exportPrices, &QPushButton::clicked, this, &FieldLayoutTab::exportPrices);
    connect(m_billButton, &QPushButton::clicked, this, &FieldLayoutTab::exportBill);
    connect(m_reportButton, &QPushButton::clicked, this, &FieldLayoutTab::reportRequested);
    // itemChanged is already connected by now; showPrices keeps its own filling of the grid from
    // being taken for edits.
    showPrices();
    describe(m_session.units());
    showResultsCurrent();
}

// Lays out the rows of the Layout placement in their order, with the pattern choice put in after
// the field's length. The choice is made only when that row comes by, so the placement must
// contain "txtFieldLength": the constructor connects m_pattern and tabOrder lists it.
void FieldLayoutTab::buildFieldFrame()
{
    m_fieldFrame = makeFrame(QStringLiteral("fraField"), tr("Field"));
    auto* grid = new QGridLayout(m_fieldFrame);
    int row = 0;
    for (const InputRow* input : m_boxes->rows(Placement::Layout)) {
        // This box belongs beside the pipe material; buildPipesFrame lays it out. A widget can
        // stand in one layout only.
        if (input->name == "txtLayoutRoughness")
            continue;
        addRow(grid, row++, qobject_cast<QLabel*>(m_boxes->caption(input->name)), m_boxes->box(input->name));
        // The pattern stands under the field's two sides.
        if (input->name == "txtFieldLength") {
            m_pattern = makeChoice(QStringLiteral("cboPattern"), PatternWords);
            addChoice(grid, row++, QStringLiteral("lblPattern"), tr("Main"), m_pattern);
        }
    }
}

// Pipe material, its roughness and the other choices on the pipes, with the row number counted up
// as they are added, so a control can be inserted without renumbering those below.
void FieldLayoutTab::buildPipesFrame()
{
    m_pipesFrame = makeFrame(QStringLiteral("fraLayoutPipes"), tr("Pipes"));
    auto* grid = new QGridLayout(m_pipesFrame);
    int row = 0;
    m_material = new QComboBox;
    m_material->setObjectName(QStringLiteral("cboLayoutMaterial"));
    // Filled here instead of by makeChoice to give each name a capital. The items must still
    // follow the order of MaterialWords, because choices() reads the material by index. The names
    // must not be empty, as their first letter is replaced.
    for (const auto& word : MaterialWords) {
        QString name = qt(word.name);
        name[0] = name[0].toUpper();
        m_material->addItem(name);
    }
    addChoice(grid, row++, QStringLiteral("lblLayoutMaterial"), tr("Pipe material"), m_material);
    addRow(grid, row++, qobject_cast<QLabel*>(m_boxes->caption("txtLayoutRoughness")),
           m_boxes->box("txtLayoutRoughness"));
    m_smallestSize = makeChoice(QStringLiteral("cboSmallestSize"), SmallestSizeWords);
    addChoice(grid, row++, QStringLiteral("lblSmallestSize"), tr("Smallest pipe size"), m_smallestSize);
    m_texture = makeChoice(QStringLiteral("cboTexture"), TextureWords);
    addChoice(grid, row++, QStringLiteral("lblTexture"), tr("Soil texture"), m_texture);
    m_protected = new QCheckBox(tr("Envelope or filter around the drains"));
    m_protected->setObjectName(QStringLiteral("chkProtected"));
    grid->addWidget(m_protected, row++, 0, 1, 2);
    m_sediment = new QCheckBox(tr("Fine sand or silt can enter the drains"));
    m_sediment->setObjectName(QStringLiteral("chkLayoutSediment"));
    grid->addWidget(m_sediment, row, 0, 1, 2);
}

// Makes the result boxes, blank until the first showLayout, and the pages of plan, reaches and
// bill. The pages get their place in the tab from the constructor, after buildPrices has added the
// fourth one.
void FieldLayoutTab::buildResults()
{
    m_resultFrame = makeFrame(QStringLiteral("fraLayoutResults"), tr("Layout and Cost"));
    auto* grid = new QGridLayout(m_resultFrame);
    m_laterals = addResult(grid, 0, "Laterals", {}, QStringLiteral("txtLayoutLaterals"));
    m_lateralSize = addResult(grid, 1, "Lateral size", {}, QStringLiteral("txtLayoutLateralSize"));
    m_main = addResult(grid, 2, "Main", {}, QStringLiteral("txtLayoutMain"));
    m_mainSizes = makeLabel(QStringLiteral("lblLayoutMainSizes"), QString());
    m_mainSizes->setWordWrap(true);
    grid->addWidget(m_mainSizes, 3, 0, 1, 2);
    m_billTotal = addResult(grid, 4, "Bill of materials ($)", {}, QStringLiteral("txtBillTotal"));
    m_cost = addResult(grid, 5, "Cost in all ($)", {}, QStringLiteral("txtLayoutCost"));
    // Given in both systems, because the unit is part of the caption; showLayout converts the
    // number to match.
    m_costPerArea =
        addResult(grid, 6, "Cost per acre ($)", "Cost per ha ($)", QStringLiteral("txtLayoutCostPerAcre"));
    m_crf = addResult(grid, 7, "Capital recovery factor", {}, QStringLiteral("txtLayoutCrf"));
    m_annualCost = addResult(grid, 8, "Cost per acre a year ($)", "Cost per ha a year ($)",
                             QStringLiteral("txtLayoutAnnualCost"));
    m_payback = addResult(grid, 9, "Simple payback (years)", {}, QStringLiteral("txtLayoutPayback"));
    m_check = makeLabel(QStringLiteral("lblLayoutCheck"), QString());
    m_check->setWordWrap(true);
    m_check->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_check, 10, 0, 1, 2);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("tabLayoutResults"));
    m_plan = new FieldPlanView;
    m_plan->setObjectName(QStringLiteral("picFieldPlan"));
    m_reaches = makeGrid(QStringLiteral("grdReaches"));
    m_reaches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bill = makeGrid(QStringLiteral("grdBill"));
    m_bill->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pages->addTab(m_plan, tr("Plan"));
    m_pages->addTab(m_reaches, tr("Laterals and Main"));
    m_pages->addTab(m_bill, tr("Bill of Materials"));
}

QString FieldLayoutTab::caption() const
{
    return QStringLiteral("Field Layout");
}

// Walks the Layout rows just as buildFieldFrame does, with the same box left out and the pattern
// after the field's length, so that Tab follows what is seen. A change to one walk must be made in
// the other. Calculate comes between the pipes' controls and the cost's terms. Of the result pages
// only the tab bar is listed here.
QList<QWidget*> FieldLayoutTab::tabOrder() const
{
    QList<QWidget*> stops;
    for (const InputRow* row : m_boxes->rows(Placement::Layout)) {
        if (row->name == "txtLayoutRoughness")
            continue;
        stops.append(m_boxes->box(row->name));
        if (row->name == "txtFieldLength")
            stops.append(m_pattern);
    }
    stops += QList<QWidget*>{m_material,       m_boxes->box("txtLayoutRoughness"),
                             m_smallestSize,   m_texture,
                             m_protected,      m_sediment,
                             m_calculateButton};
    stops += m_boxes->tabStops(Placement::LayoutCost);
    stops += QList<QWidget*>{m_laterals,    m_lateralSize,  m_main,         m_billTotal,   m_cost,
                             m_costPerArea, m_crf,          m_annualCost,   m_payback,     m_pages->tabBar(),
                             m_billButton,  m_reportButton, m_importPrices, m_exportPrices};
    return stops;
}

// Runs whenever the tab comes into view, so changes made to the steady design meanwhile are picked
// up before the user works here.
void FieldLayoutTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followSteadyDesign();
}

void FieldLayoutTab::followSteadyDesign()
{
    // The boxes are written again only when the session answers that there is something new to
    // show.
    if (m_session.followSteadyDesign(InputTab::Layout))
        m_boxes->showDesign();
}

LayoutChoices FieldLayoutTab::choices() const
{
    LayoutChoices c;
    c.pattern = chosen(m_pattern, PatternWords);
    c.material = chosen(m_material, MaterialWords);
    c.smallestSize = chosen(m_smallestSize, SmallestSizeWords);
    c.texture = chosen(m_texture, TextureWords);
    c.protectedDrains = m_protected->isChecked();
    c.sediment = m_sediment->isChecked();
    return c;
}

void FieldLayoutTab::showChoices()
{
    const LayoutChoices& c = m_session.design().layout;
    choose(m_pattern, PatternWords, c.pattern);
    choose(m_material, MaterialWords, c.material);
    choose(m_smallestSize, SmallestSizeWords, c.smallestSize);
    choose(m_texture, TextureWords, c.texture);
    m_protected->setChecked(c.protectedDrains);
    m_sediment->setChecked(c.sediment);
}

// Without `withModes` the choices and the price grid are left alone, and just the input boxes and
// the state of the results are brought up to date.
void FieldLayoutTab::showDesign(bool withModes)
{
    m_boxes->showDesign();
    if (withModes) {
        showChoices();
        showPrices();
    }
    showResultsCurrent();
}

// The session must already be in `units`, because showPrices and showLayout ask it for the units
// instead of taking them from here.
void FieldLayoutTab::showUnits(UnitSystem units)
{
    showUnitCaptions(this, units);
    describe(units);
    showPrices();
    // The results shown are the last calculation's, shown again in the new units.
    if (m_shown) {
        // Taken from the layout shown and not from the present design, and priced with
        // m_shownPrices: boxes or prices edited since the calculation must not slip into its
        // results merely because the units changed. It is a copy, so m_shown stays whole until
        // showLayout replaces it.
        LayoutInputs inputs = m_shown->inputs;
        // The field, the bill and the cost each carry units of their own; all three must agree or
        // the texts of one layout would mix the systems.
        inputs.field.units = inputs.bill.units = inputs.cost.units = units;
        try {
            showLayout(designLayout(inputs, m_shownPrices));
        } catch (const CalculationError&) {
            // The same values laid out before cannot be refused now.
        }
    }
    showResultsCurrent();
}

// Lays out the session's design and shows it. The prices are kept with the result for showUnits,
// which needs those of this calculation and not later ones. `calculated` is emitted last, when the
// tab already shows the new layout.
void FieldLayoutTab::calculate()
{
    LayoutDesign design;
    try {
        design = m_session.calculateLayout();
    } catch (const CalculationError& error) {
        // The refusal brings forward the group holding the box it names, through the revealer set
        // in the constructor. The layout shown before stays, along with m_shown.
        m_boxes->refuse(this, error.what());
        return;
    }
    m_boxes->showDesign();
    m_shownPrices = m_session.design().prices;
    showLayout(design);
    showResultsCurrent();
    emit calculated();
}

// Marks the results according to whether the session still holds them to be current; nothing is
// calculated or cleared. The price grid is missing from the list because it is input, not a
// result.
void FieldLayoutTab::showResultsCurrent()
{
    const bool current = m_session.resultsCurrent(DesignSession::ResultsOf::Layout);
    for (QWidget* result : std::initializer_list<QWidget*>{
             m_laterals, m_lateralSize, m_main, m_mainSizes, m_billTotal, m_cost, m_costPerArea, m_crf,
             m_annualCost, m_payback, m_check, m_reaches, m_bill})
        showResultCurrent(result, current);
    showResultCurrent(m_plan, current);
    // The drawing has a fading of its own, with the opposite sense: faded when not current.
    m_plan->setFaded(!current);
}

// Sets all the texts that help the user, again on each change of units, since many of them contain
// a number or a unit's name. A tip with a unit in it has to be set here to follow the change.
void FieldLayoutTab::describe(UnitSystem units)
{
    m_boxes->describe(units);
    const bool metric = units == UnitSystem::Metric;
    m_pattern->setAccessibleName(tr("Main"));
    m_pattern->setToolTip(
        tr("Main along one edge: laterals the field's length long, the outlet at the lower "
           "corner. Main through the middle: laterals half the length on both sides, joining "
           "it in pairs, the outlet at the middle of the lower edge"));
    m_material->setAccessibleName(tr("Pipe material"));
    m_material->setToolTip(tr("Pipe material of laterals and main: it gives Manning's n of each size"));
    m_smallestSize->setAccessibleName(tr("Smallest pipe size"));
    m_smallestSize->setToolTip(tr("The smallest size for laterals and main: 4 in unless you choose 3 in, as "
                                  "many guides set"));
    m_texture->setAccessibleName(tr("Soil texture"));
    // The five velocities are written out here, in US units: 3.5 ft/s reads as about 1.07 m/s in
    // metric. The tip on sediment below takes its two limits from named constants instead, so a
    // change of the soils' limits has to be made in this text as well.
    m_texture->setToolTip(
        tr("The soil around the drains sets how fast a drain without an envelope or filter may run flowing "
           "full: sand or sandy loam %1, silt or silt loam %2, silty clay loam %3, clay or clay loam %4, "
           "coarse sand or gravel %5")
            .arg(qt(resultWithUnit(3.5, Quantity::Velocity, units)),
                 qt(resultWithUnit(5.0, Quantity::Velocity, units)),
                 qt(resultWithUnit(6.0, Quantity::Velocity, units)),
                 qt(resultWithUnit(7.0, Quantity::Velocity, units)),
                 qt(resultWithUnit(9.0, Quantity::Velocity, units))));
    m_protected->setToolTip(
        tr("The drains have an envelope or filter: the soil's highest velocity does not apply"));
    m_sediment->setToolTip(
        tr("Where fine sand or silt can enter the drains every pipe must run at %1 or more "
           "flowing full, else at %2")
            .arg(qt(resultWithUnit(MinVelocityWithSediment, Quantity::Velocity, units)),
                 qt(resultWithUnit(MinVelocity, Quantity::Velocity, units))));
    m_calculateButton->setAccessibleName(tr("Calculate the field layout"));
    m_calculateButton->setToolTip(
        tr("Lay the field out, size each lateral and reach of the main, and price the "
           "bill of materials"));
    // Tips of the result boxes, set in one loop below. For the recovery factor, 5 percent interest
    // over 20 years gives 0.05 × 2.6533 / 1.6533, about 0.0802, so a cost of $1000 per acre comes
    // to about $80 per acre a year. In the payback tip a single arg() fills both places marked %1.
    const std::pair<QLineEdit*, QString> tips[] = {
        {m_laterals, tr("How many laterals, and the length of each")},
        {m_lateralSize, tr("The size every lateral takes, its share of the capacity and its velocity")},
        {m_main, tr("Length of the main from the first lateral to the outlet, %1")
                     .arg(qt(unitLabel(Quantity::Length, units)))},
        {m_billTotal, tr("The priced lines of the bill of materials together")},
        {m_cost, tr("The bill and the other costs together")},
        {m_costPerArea, tr("The cost in all over the field's area, width × length")},
        {m_crf, tr("Capital recovery factor i(1+i)^n / ((1+i)^n − 1) of the interest rate and life")},
        {m_annualCost,
         tr("Cost per %1 times the capital recovery factor").arg(metric ? tr("ha") : tr("acre"))},
        {m_payback,
         tr("Years for the return per %1 to pay the cost per %1").arg(metric ? tr("ha") : tr("acre"))},
    };
    for (const auto& [box, tip] : tips)
        box->setToolTip(tip);
    m_reaches->setToolTip(
        tr("Each lateral, then the main reach by reach from its upper end to the outlet: "
           "the area above, the design flow, the size, its capacity, velocity and the share "
           "of the capacity the flow uses"));
    m_bill->setToolTip(
        tr("Pipe by size and kind, the fittings, their prices and costs; a line without a price "
           "has no cost and makes the total incomplete"));
    // The price unit named here must agree with the column headings that showPrices writes, which
    // is why showUnits calls both.
    m_prices->setToolTip(tr("Installed prices: pipe per %1, fittings each; leave a cell blank for no price. "
                            "Your last prices are kept for new designs")
                             .arg(qt(unitLabel(Quantity::Length, units))));
    m_billButton->setToolTip(tr("Save the bill of materials of the last layout as CSV for a spreadsheet"));
    m_reportButton->setToolTip(tr("Save a PDF report of the last layout: the inputs, the plan, the reaches, "
                                  "the bill and the cost"));
    m_importPrices->setToolTip(tr("Read the prices from a CSV file with the heading kind,size,price"));
    m_exportPrices->setToolTip(tr("Save the prices as a CSV file that Import Prices... reads"));
}
