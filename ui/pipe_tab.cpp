// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pipe_tab.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/start_values.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "ui/capacity_chart_view.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quarnel;

namespace {

std::string textOf(const QLineEdit* box)
{
    return box->text().toStdString();
}

// A blank box is an input not given.
std::optional<std::string> givenText(const QLineEdit* box)
{
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    return textOf(box);
}

constexpr PipeMaterial Materials[] = {PipeMaterial::Corrugated, PipeMaterial::Smooth, PipeMaterial::Tile};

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
    describeInputs();
    describeResults();
}

QLineEdit* PipeTab::addInput(QGridLayout* grid, int row, const QString& label, const QString& name,
                             const QString& text)
{
    QLineEdit* box = makeBox(name, text);
    addRow(grid, row, makeLabel(QStringLiteral("lbl") + name.mid(3), label), box);
    return box;
}

QLineEdit* PipeTab::addResult(QGridLayout* grid, int row, const QString& label, const QString& name)
{
    QLineEdit* box = makeBox(name, QString());
    box->setReadOnly(true);
    setButtonFaceBackground(box);
    addRow(grid, row, makeLabel(QStringLiteral("lbl") + name.mid(3), label), box);
    return box;
}

void PipeTab::buildPipeFrame()
{
    const PipeBoxes start = pipeStartValues();
    fraPipe = makeFrame(QStringLiteral("fraPipe"), tr("Pipe"));
    auto* grid = new QGridLayout(fraPipe);
    txtPipeDCoeff = addInput(grid, 0, tr("Drainage coefficient (in/day)"), QStringLiteral("txtPipeDCoeff"),
                             qt(start.dCoeff));
    txtPipeSpacing =
        addInput(grid, 1, tr("Drain spacing (ft)"), QStringLiteral("txtPipeSpacing"), qt(start.spacing));

    // The area draining to the pipe is given, or the lateral's length and the spacing give it.
    optAreaGiven = makeOption(QStringLiteral("optAreaGiven"), tr("Area (acres)"));
    txtPipeArea = makeBox(QStringLiteral("txtPipeArea"), qt(start.area));
    optAreaFromLength = makeOption(QStringLiteral("optAreaFromLength"), tr("Lateral length (ft)"));
    txtLateralLength = makeBox(QStringLiteral("txtLateralLength"), qt(start.lateralLength));
    optAreaGiven->setChecked(true);
    grid->addWidget(optAreaGiven, 2, 0);
    grid->addWidget(txtPipeArea, 2, 1);
    grid->addWidget(optAreaFromLength, 3, 0);
    grid->addWidget(txtLateralLength, 3, 1);

    txtGrade = addInput(grid, 4, tr("Grade (%)"), QStringLiteral("txtGrade"), qt(start.grade));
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
    txtRoughness =
        addInput(grid, 6, tr("Manning's n (blank: the material's)"), QStringLiteral("txtRoughness"));
    txtPipeSize =
        addInput(grid, 7, tr("Pipe size to check (in; blank: choose)"), QStringLiteral("txtPipeSize"));
    chkSediment = new QCheckBox(tr("Fine sand or silt can enter the drains"));
    chkSediment->setObjectName(QStringLiteral("chkSediment"));
    grid->addWidget(chkSediment, 8, 0, 1, 2);
}

void PipeTab::buildCostFrame()
{
    fraCost = makeFrame(QStringLiteral("fraCost"), tr("Cost (blank: none)"));
    auto* grid = new QGridLayout(fraCost);
    txtLateralCost = addInput(grid, 0, tr("Laterals installed ($/ft)"), QStringLiteral("txtLateralCost"));
    txtMainLength = addInput(grid, 1, tr("Main length (ft)"), QStringLiteral("txtMainLength"));
    txtMainCost = addInput(grid, 2, tr("Main installed ($/ft)"), QStringLiteral("txtMainCost"));
    txtOtherCost = addInput(grid, 3, tr("Other costs ($/acre)"), QStringLiteral("txtOtherCost"));
    txtInterest = addInput(grid, 4, tr("Interest rate (%/year)"), QStringLiteral("txtInterest"));
    txtYears = addInput(grid, 5, tr("Life (years)"), QStringLiteral("txtYears"));
    txtReturn = addInput(grid, 6, tr("Return ($/acre/year)"), QStringLiteral("txtReturn"));
}

void PipeTab::buildResultFrames()
{
    fraPipeResults = makeFrame(QStringLiteral("fraPipeResults"), tr("Pipe Size"));
    auto* pipe = new QGridLayout(fraPipeResults);
    txtFlow = addResult(pipe, 0, tr("Design flow (ft³/s)"), QStringLiteral("txtFlow"));
    txtFlowGpm = addResult(pipe, 1, tr("Design flow (gpm)"), QStringLiteral("txtFlowGpm"));
    txtDiameter = addResult(pipe, 2, tr("Required inside diameter (in)"), QStringLiteral("txtDiameter"));
    txtChosenSize = addResult(pipe, 3, tr("Pipe size (in)"), QStringLiteral("txtChosenSize"));
    txtPipeN = addResult(pipe, 4, tr("Manning's n of the size"), QStringLiteral("txtPipeN"));
    txtCapacity = addResult(pipe, 5, tr("Capacity flowing full (ft³/s)"), QStringLiteral("txtCapacity"));
    txtVelocity = addResult(pipe, 6, tr("Full-flow velocity (ft/s)"), QStringLiteral("txtVelocity"));
    txtDrainedArea = addResult(pipe, 7, tr("Area the pipe drains (acres)"), QStringLiteral("txtDrainedArea"));
    lblPipeCheck = makeLabel(QStringLiteral("lblPipeCheck"), QString());
    lblPipeCheck->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pipe->addWidget(lblPipeCheck, 8, 0, 1, 2);

    fraCostResults = makeFrame(QStringLiteral("fraCostResults"), tr("Quantities and Cost"));
    auto* cost = new QGridLayout(fraCostResults);
    txtLateralsPerAcre =
        addResult(cost, 0, tr("Laterals per acre (ft)"), QStringLiteral("txtLateralsPerAcre"));
    txtLateralsTotal = addResult(cost, 1, tr("Laterals in all (ft)"), QStringLiteral("txtLateralsTotal"));
    txtTotalCost = addResult(cost, 2, tr("Cost in all ($)"), QStringLiteral("txtTotalCost"));
    txtCostPerAcre = addResult(cost, 3, tr("Cost per acre ($)"), QStringLiteral("txtCostPerAcre"));
    txtCrf = addResult(cost, 4, tr("Capital recovery factor"), QStringLiteral("txtCrf"));
    txtAnnualCost = addResult(cost, 5, tr("Cost per acre a year ($)"), QStringLiteral("txtAnnualCost"));
    txtPayback = addResult(cost, 6, tr("Simple payback (years)"), QStringLiteral("txtPayback"));
}

// Names for the controls whose caption is not a label, and tooltips saying what each input means.
void PipeTab::describeInputs()
{
    txtPipeArea->setAccessibleName(optAreaGiven->text());
    txtLateralLength->setAccessibleName(optAreaFromLength->text());
    optAreaGiven->setAccessibleName(tr("Area given"));
    optAreaFromLength->setAccessibleName(tr("Area from the lateral length and the spacing"));
    cboMaterial->setAccessibleName(lblMaterial->text());
    cmdPipeCalculate->setAccessibleName(tr("Calculate pipe and cost"));

    const QString fromSteady = tr("; taken from the last steady-state design until you type here");
    txtPipeDCoeff->setToolTip(tr("Drainage coefficient q, the water the drains remove, in/day") + fromSteady);
    txtPipeSpacing->setToolTip(
        tr("Spacing of the laterals, ft: with the lateral length it gives the area, and the cost counts "
           "43,560 / spacing feet of laterals per acre") +
        fromSteady);
    optAreaGiven->setToolTip(tr("The area draining to the pipe is typed in acres"));
    optAreaFromLength->setToolTip(tr("The area draining to a lateral is its length times the spacing"));
    txtPipeArea->setToolTip(
        tr("Area draining to the pipe, acres; the cost is for this area. With the lateral "
           "length chosen it shows the area the length and spacing drain"));
    txtLateralLength->setToolTip(
        tr("Length of the lateral, ft: the area it drains is length × spacing / 43,560"));
    txtGrade->setToolTip(tr("Grade of the pipe, percent: 0.1 is a fall of 0.1 ft per 100 ft"));
    cboMaterial->setToolTip(
        tr("Pipe material: it gives Manning's n (corrugated plastic 0.015 up to 8 in, "
           "0.017 for 10 and 12 in, 0.020 above; smooth-wall plastic 0.011; tile 0.013)"));
    txtRoughness->setToolTip(tr("Manning's n of the pipe, in place of the material's; leave blank to use the "
                                "material's n"));
    txtPipeSize->setToolTip(tr("A standard size (3, 4, 5, 6, 8, 10, 12, 15, 18, 24, 30 or 36 in) to check; "
                               "leave blank to choose the smallest size that carries the flow"));
    chkSediment->setToolTip(tr("Where fine sand or silt can enter the drains the pipe must run at 1.4 ft/s "
                               "or more flowing full, else at 0.5 ft/s"));
    txtLateralCost->setToolTip(tr("Price of the laterals per foot installed; fill in any cost box to have "
                                  "the cost calculated"));
    txtMainLength->setToolTip(tr("Length of the main, ft, with its price per foot; blank for none"));
    txtMainCost->setToolTip(tr("Price of the main per foot installed, with its length; blank for none"));
    txtOtherCost->setToolTip(tr("Other costs per acre (outlets, surveying, ...); blank for none"));
    txtInterest->setToolTip(tr("Interest rate, percent a year, with the life: gives the cost per acre a "
                               "year; 0 is allowed"));
    txtYears->setToolTip(tr("Life of the system in years (1 or more), with the interest rate"));
    txtReturn->setToolTip(tr("Return the drainage brings, per acre a year: gives the simple payback"));
    cmdPipeCalculate->setToolTip(tr("Size the pipe and, where a cost box is filled in, calculate the cost"));
}

void PipeTab::describeResults()
{
    const std::pair<QLineEdit*, QString> tips[] = {
        {txtFlow, tr("Design flow Q = q × A × 43,560 / 12 / 86,400, ft³/s")},
        {txtFlowGpm, tr("The design flow in US gallons per minute")},
        {txtDiameter, tr("Inside diameter that carries the design flow exactly, with the n of the size")},
        {txtChosenSize, tr("The smallest standard size that carries the flow, or the size checked")},
        {txtPipeN, tr("Manning's n the size was calculated with")},
        {txtCapacity, tr("Flow the size carries flowing full on the grade, ft³/s")},
        {txtVelocity, tr("Velocity of the size flowing full, ft/s")},
        {txtDrainedArea, tr("Acres the size drains at the drainage coefficient")},
        {txtLateralsPerAcre, tr("Feet of laterals per acre: 43,560 / spacing")},
        {txtLateralsTotal, tr("Feet of laterals over the area")},
        {txtTotalCost, tr("Laterals, main and other costs together")},
        {txtCostPerAcre, tr("The cost in all divided by the area")},
        {txtCrf, tr("Capital recovery factor i(1+i)^n / ((1+i)^n − 1) of the interest rate and life")},
        {txtAnnualCost, tr("Cost per acre times the capital recovery factor")},
        {txtPayback, tr("Years for the return per acre to pay the cost per acre")},
    };
    for (const auto& [box, tip] : tips)
        box->setToolTip(tip);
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
    if (!m_dCoeffTyped)
        txtPipeDCoeff->setText(qt(shown.dCoeff));
    if (!m_spacingTyped)
        txtPipeSpacing->setText(qt(shown.spacing));
}

QList<QLineEdit*> PipeTab::designBoxes() const
{
    return {txtPipeDCoeff, txtPipeSpacing, txtPipeArea,    txtLateralLength, txtGrade,
            txtRoughness,  txtPipeSize,    txtLateralCost, txtMainLength,    txtMainCost,
            txtOtherCost,  txtInterest,    txtYears,       txtReturn};
}

void PipeTab::addDesignTexts(Design& design) const
{
    for (const QLineEdit* box : designBoxes())
        design.boxes[box->objectName().toStdString()] = textOf(box);
    design.pipe.areaFromLength = optAreaFromLength->isChecked();
    design.pipe.material = Materials[std::max(0, cboMaterial->currentIndex())];
    design.pipe.sediment = chkSediment->isChecked();
}

void PipeTab::setDesignTexts(const Design& design)
{
    for (QLineEdit* box : designBoxes())
        if (const auto found = design.boxes.find(box->objectName().toStdString());
            found != design.boxes.end())
            box->setText(qt(found->second));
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
    boxes.area = pipe.areaFromLength ? inputText(readPipeBoxes(pipe).area) : pipe.area;
    boxes.lateralCost = textOf(txtLateralCost);
    boxes.mainLength = givenText(txtMainLength);
    boxes.mainCost = givenText(txtMainCost);
    boxes.otherCost = givenText(txtOtherCost);
    boxes.interest = givenText(txtInterest);
    boxes.years = givenText(txtYears);
    boxes.returnPerAcre = givenText(txtReturn);
    return boxes;
}

void PipeTab::calculate()
{
    PipeCostDesign design;
    try {
        const PipeBoxes pipe = pipeBoxes();
        design = m_session.calculatePipeAndCost(pipe, costBoxes(pipe));
    } catch (const CalculationError& error) {
        QMessageBox::warning(this, tr("Cannot Calculate"), QString::fromStdString(error.what()));
        return;
    }
    showPipe(design.pipe);
    showCost(design.cost);
    try {
        picCapacityChart->setFigure(capacityFigure(design.pipe));
    } catch (const CalculationError&) {
        // Areas beyond what can be drawn: the pipe stands without its chart.
        picCapacityChart->clear();
    }
    emit calculated();
}

void PipeTab::showPipe(const PipeDesign& design)
{
    const PipeSizing& s = design.sizing;
    if (design.inputs.lateralLength)
        txtPipeArea->setText(qt(resultText(design.inputs.area)));
    txtFlow->setText(qt(resultText(s.flow)));
    txtFlowGpm->setText(qt(resultText(s.gpm)));
    txtDiameter->setText(qt(resultText(s.diameter)));
    txtChosenSize->setText(qt(inputText(s.size)));
    txtPipeN->setText(qt(inputText(s.n)));
    txtCapacity->setText(qt(resultText(s.capacity)));
    txtVelocity->setText(qt(resultText(s.velocity)));
    txtDrainedArea->setText(qt(resultText(s.maxArea)));
    for (QLineEdit* box : {txtFlow, txtFlowGpm, txtDiameter, txtChosenSize, txtPipeN, txtCapacity,
                           txtVelocity, txtDrainedArea})
        setWindowBackground(box);

    const QString size = qt(inputText(s.size)) + tr(" in");
    QString check = design.inputs.size
                        ? (s.carries ? tr("The %1 pipe carries the flow.").arg(size)
                                     : tr("The %1 pipe does not carry the flow: blank the size to "
                                          "have the smallest one that does chosen.")
                                           .arg(size))
                        : tr("The %1 pipe is the smallest standard size that carries the flow.").arg(size);
    const QString minimum = qt(resultText(s.minVelocity));
    if (s.velocityOk)
        check += tr(" Its full-flow velocity is at least the minimum of %1 ft/s.").arg(minimum);
    else
        check += tr(" Warning: its full-flow velocity %1 ft/s is below the minimum of %2 ft/s, so silt may "
                    "settle in it.")
                     .arg(qt(resultText(s.velocity)), minimum);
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
    const auto money = [](double value) { return moneyText(value); };
    const std::optional<CostResult> r = design ? std::optional(design->result) : std::nullopt;
    const auto field = [&](double CostResult::*member) {
        return r ? std::optional<double>((*r).*member) : std::nullopt;
    };
    show(txtLateralsPerAcre, field(&CostResult::lateralLengthPerAcre),
         [](double v) { return groupedText(v, 1); });
    show(txtLateralsTotal, field(&CostResult::lateralLength), [](double v) { return groupedText(v, 0); });
    show(txtTotalCost, field(&CostResult::cost), money);
    show(txtCostPerAcre, field(&CostResult::costPerAcre), money);
    show(txtCrf, r ? r->crf : std::nullopt, [](double v) { return resultText(v, 4); });
    show(txtAnnualCost, r ? r->annualCostPerAcre : std::nullopt, money);
    show(txtPayback, r ? r->simplePayback : std::nullopt, [](double v) { return resultText(v); });
}
