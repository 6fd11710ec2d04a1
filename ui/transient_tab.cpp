// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/transient_tab.h"

#include "common/calculation_error.h"
#include "drainage/captions.h"
#include "drainage/water_table.h"
#include "results/design_session.h"
#include "ui/design_picture.h"
#include "ui/design_tab_parts.h"
#include "ui/drain_radius_frame.h"
#include "ui/input_boxes.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace quarnel;

// Puts the transient drainage design on a tab and keeps it in step with the session, which holds
// the design and does the calculating. Changes in the input boxes, the options and the drain
// radius frame raise designChanged, which leads to showResultsCurrent muting results that no
// longer match. A Calculate button or Return asks the session for a single design or a sweep; the
// finished one is shown from the session and announced by calculated or swept, while a
// CalculationError is passed to the boxes as a refusal. The constructor describes the widgets
// last, since describe needs the buttons and frames to exist.
TransientTab::TransientTab(DesignSession& session, QWidget* parent) : DesignTab(parent), m_session(session)
{
    setObjectName(QStringLiteral("transientTab"));
    useBlueTexts(this);
    m_boxes = new InputBoxes(session, InputTab::Transient, this);
    auto* layout = new QGridLayout(this);

    m_modeFrame = makeFrame(QStringLiteral("frmCal"));
    m_timeOption = makeOption(QStringLiteral("optTime"), QStringLiteral("Time"));
    m_spacingOption = makeOption(QStringLiteral("optSpacing"), QStringLiteral("Spacing"));
    m_rangeOption = makeOption(QStringLiteral("optRange"), QStringLiteral("Range"));
    // Checked before the connections below exist, so neither the session's mode nor designChanged
    // is touched while the tab is built. The range frame starts hidden to match.
    m_spacingOption->setChecked(true);
    auto* modes = new QVBoxLayout(m_modeFrame);
    for (OptionButton* option : {m_timeOption, m_spacingOption, m_rangeOption})
        modes->addWidget(option);

    m_shapeFrame = makeFrame(QStringLiteral("fraShape"));
    m_ellipticOption = new QRadioButton(QStringLiteral("Elliptic"));
    m_ellipticOption->setObjectName(QStringLiteral("optElliptic"));
    m_parabolicOption = new QRadioButton(QStringLiteral("Parabolic"));
    m_parabolicOption->setObjectName(QStringLiteral("optParabolic"));
    m_ellipticOption->setChecked(true);
    // The layouts make each frame the parent of its own options, so modes and shapes form two
    // separate groups in which one option excludes the others.
    auto* shapes = new QVBoxLayout(m_shapeFrame);
    shapes->addWidget(m_ellipticOption);
    shapes->addWidget(m_parabolicOption);
    m_shapeFrame->hide();

    m_helpButton = makeButton(QStringLiteral("Command1"), QStringLiteral("What is Transient Drainage?"));

    m_soilFrame = makeFrame(QStringLiteral("fraTransient"));
    m_boxes->addRows(new QGridLayout(m_soilFrame), Placement::Soil);

    buildSingleFrame();
    buildRangeFrame();
    m_radiusFrame = new DrainRadiusFrame(session, *m_boxes, InputTab::Transient);

    m_picture = new DesignPicture(QStringLiteral("picTransientWaterTable"),
                                  tr("Calculate draws the falling water table of the design here."));
    m_waterTableButton = makeButton(QStringLiteral("cmdTWaterTable"), QStringLiteral("Water Table..."));
    m_reportButton = makeButton(QStringLiteral("cmdTReport"), QStringLiteral("Save Report..."));
    m_printButton = makeButton(QStringLiteral("cmdTPrintReport"), QStringLiteral("Print Report..."));

    // Two columns of forms, each at its own height: the modes, the soil and the drain on the
    // left, the design (or the range, in its place, the taller of the two) on the right; then
    // the last design's falling water table in the room that is left.
    auto* left = new QVBoxLayout;
    left->addWidget(m_modeFrame);
    left->addWidget(m_shapeFrame);
    left->addWidget(m_soilFrame);
    left->addWidget(m_radiusFrame);
    left->addStretch(1);
    auto* designs = new QGridLayout;
    designs->setContentsMargins(0, 0, 0, 0);
    designs->addWidget(m_singleFrame, 0, 0);
    designs->addWidget(m_rangeFrame, 0, 0);
    auto* right = new QVBoxLayout;
    right->addLayout(designs);
    right->addStretch(1);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addWidget(m_picture, 1, 0, 1, 2);
    // The help beside the design's other buttons, under the picture.
    layout->addLayout(buttonRow({m_helpButton, m_waterTableButton, m_reportButton, m_printButton}), 2, 0, 1,
                      2, Qt::AlignTop);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    for (const TransientMode mode : {TransientMode::Time, TransientMode::Spacing, TransientMode::Range}) {
        OptionButton* option = optionOf(mode);
        connect(option, &OptionButton::gotFocus, this, [this, mode] { prepareMode(mode); });
        // The frame follows the checked option whatever checked it: a click in a window that
        // has not got the focus back runs no focus handler, and the program may check an option.
        connect(option, &QAbstractButton::toggled, this, [this, mode](bool checked) {
            // Moving from one option to another toggles both; only the one coming on may set the
            // mode.
            if (!checked)
                return;
            showRangeFrame(m_rangeFrame, m_singleFrame, mode == TransientMode::Range);
            m_session.setTransientMode(mode);
        });
        // Connected after the handler above, and Qt runs slots in the order of connection, so the
        // session already has the new mode when designChanged goes out for the option that was
        // checked.
        connect(option, &QRadioButton::toggled, this, &TransientTab::designChanged);
    }
    // One connection serves both shapes, since checking Elliptic unchecks Parabolic and so toggles
    // it with false.
    connect(m_parabolicOption, &QRadioButton::toggled, this, [this](bool parabolic) {
        m_session.setShape(parabolic ? WaterTableShape::Parabolic : WaterTableShape::Elliptic);
    });
    for (QRadioButton* option : {m_ellipticOption, m_parabolicOption})
        connect(option, &QRadioButton::toggled, this, &TransientTab::designChanged);
    connect(m_calculateButton, &QPushButton::clicked, this, &TransientTab::calculate);
    connect(m_calculateRangeButton, &QPushButton::clicked, this, &TransientTab::calculateCheckedMode);
    connect(m_helpButton, &QPushButton::clicked, this, &TransientTab::helpRequested);
    connect(m_waterTableButton, &QPushButton::clicked, this, &TransientTab::waterTableRequested);
    connect(m_reportButton, &QPushButton::clicked, this, &TransientTab::reportRequested);
    connect(m_printButton, &QPushButton::clicked, this, &TransientTab::printRequested);
    // Return in a box runs the Calculate of the checked option, which is the one shown.
    connect(m_boxes, &InputBoxes::returnPressed, this, &TransientTab::calculateCheckedMode);
    connect(m_boxes, &InputBoxes::textChanged, this, &TransientTab::designChanged);
    connect(m_radiusFrame, &DrainRadiusFrame::choiceChanged, this, &TransientTab::designChanged);
    connect(this, &DesignTab::designChanged, this, &TransientTab::showResultsCurrent);
    describe(m_session.units());
}

void TransientTab::buildSingleFrame()
{
    m_singleFrame = makeFrame(QStringLiteral("Frame9"));
    auto* single = new QGridLayout(m_singleFrame);
    // addRows returns the row to go on from. If it gives 3, Calculate takes row 3, the result rows
    // start at 4, and the outflow label goes on the row after them.
    const int next = m_boxes->addRows(single, Placement::Design);
    m_calculateButton = makeButton(QStringLiteral("cmdTCal"), QStringLiteral("Calculate"));
    single->addWidget(m_calculateButton, next, 0, 1, 2, Qt::AlignHCenter);
    const int after = m_boxes->addRows(single, Placement::Result, next + 1);
    m_outflow = makeLabel(QStringLiteral("lblOutflow"), QString());
    m_outflow->setToolTip(tr("The water the drains take out: on average the drainable porosity times the "
                             "fall of the water table over the time; at the start and at the end Hooghoudt's "
                             "steady flux with the water table at its initial and final height"));
    single->addWidget(m_outflow, after, 0, 1, 2);
}

void TransientTab::buildRangeFrame()
{
    m_rangeFrame = makeFrame(QStringLiteral("Frame5"));
    auto* range = new QVBoxLayout(m_rangeFrame);
    m_depthsFrame = makeFrame(QStringLiteral("Frame7"), qt(caption::RangeDepths.us));
    setUnitCaption(m_depthsFrame, caption::RangeDepths.us, caption::RangeDepths.metric);
    m_boxes->addRows(new QGridLayout(m_depthsFrame), Placement::Range);
    m_seriesFrame = makeFrame(QStringLiteral("Frame6"), qt(caption::DrawdownTimes));
    m_boxes->addRows(new QGridLayout(m_seriesFrame), Placement::Series);
    m_calculateRangeButton = makeButton(QStringLiteral("cmdTRangeCalculate"), QStringLiteral("Calculate"));
    range->addWidget(m_depthsFrame);
    range->addWidget(m_seriesFrame);
    range->addWidget(m_calculateRangeButton, 0, Qt::AlignHCenter);
    m_rangeFrame->setAutoFillBackground(true);
    // Both frames hold their room while hidden, so switching between a single design and a range
    // does not make the forms jump.
    keepRoomWhenHidden({m_rangeFrame, m_singleFrame});
    m_rangeFrame->hide();
}

QString TransientTab::caption() const
{
    return QStringLiteral("Transient Drainage");
}

// Names and tooltips of the boxes and buttons in the units of the boxes.
void TransientTab::describe(UnitSystem units)
{
    m_boxes->describe(units);
    m_waterTableButton->setToolTip(
        tr("Show how the mid-drain water table falls for the last transient calculation"));
    m_waterTableButton->setAccessibleName(tr("Water table of the last transient design"));
    m_reportButton->setToolTip(
        tr("Save a PDF report of the last transient calculation: the soil, the inputs, "
           "the method, the result, the tile length and the falling water table"));
    m_reportButton->setAccessibleName(tr("Save report of the last transient design"));
    m_printButton->setToolTip(
        tr("Print the report of the last transient calculation: the pages Save Report writes"));
    m_printButton->setAccessibleName(tr("Print report of the last transient design"));
    m_radiusFrame->describe(units);
}

// The outflow and the picture carry units in themselves, so they are made again from the session's
// last calculation, but only where one is already on show.
void TransientTab::showUnits(UnitSystem units)
{
    showUnitCaptions(this, units);
    describe(units);
    if (!m_outflow->text().isEmpty())
        showOutflow();
    if (m_picture->hasPicture())
        showPicture();
    showResultsCurrent();
}

// With no last calculation the hint stands in. A drawdown that cannot be computed puts its message
// where the picture would be instead of passing the error on, so callers such as showUnits and
// calculate finish their remaining steps.
void TransientTab::showPicture()
{
    const auto& last = m_session.lastTransient();
    if (!last) {
        m_picture->showHint();
        return;
    }
    try {
        m_picture->showDrawdown(transientDrawdown(last->design), m_session.units());
    } catch (const CalculationError& error) {
        m_picture->showText(QString::fromUtf8(error.what()));
    }
}

void TransientTab::showOutflow()
{
    const auto& last = m_session.lastTransient();
    m_outflow->setText(last ? qt(outflowText(transientOutflow(last->design.result.values), m_session.units()))
                            : QString());
}

// Lists the boxes of the single design and of the range together, whichever frame is seen. The two
// shape options are left out, as their frame stays hidden.
QList<QWidget*> TransientTab::tabOrder() const
{
    return QList<QWidget*>{m_timeOption, m_spacingOption, m_rangeOption} +
           m_boxes->tabStops(Placement::Soil) + m_boxes->tabStops(Placement::Design) +
           m_boxes->tabStops(Placement::Result) + QList<QWidget*>{m_calculateButton} +
           m_boxes->tabStops(Placement::Range) + m_boxes->tabStops(Placement::Series) +
           QList<QWidget*>{m_calculateRangeButton, m_helpButton} + m_radiusFrame->tabStops() +
           QList<QWidget*>{m_waterTableButton, m_reportButton, m_printButton};
}

void TransientTab::showDesign(bool withModes)
{
    m_boxes->showDesign();
    m_radiusFrame->showDesign();
    if (withModes) {
        (m_session.design().shape == WaterTableShape::Parabolic ? m_parabolicOption : m_ellipticOption)
            ->setChecked(true);
        // Copied before the option is checked, because the check writes the mode back to the
        // session through the toggled handler.
        const TransientMode mode = m_session.design().transientMode;
        optionOf(mode)->setChecked(true);
        // Called outright because setChecked on an option already checked emits nothing, and the
        // toggled handler sets the frame but not which box is the output.
        prepareMode(mode);
        // A design put in whole was not calculated here: no picture of another design beside it.
        m_picture->showHint();
    }
    showResultsCurrent();
}

void TransientTab::showResultsCurrent()
{
    // Names the box holding the last result, so only that one is muted when the inputs have moved
    // on. With result txtTime and current false, txtTSpacing gets true and txtTime gets false;
    // with current true both get true. The outflow and the picture follow current directly.
    const std::string_view result = m_session.resultBox(DesignSession::ResultsOf::Transient);
    const bool current = m_session.resultsCurrent(DesignSession::ResultsOf::Transient);
    for (const char* name : {"txtTSpacing", "txtTime"})
        showResultCurrent(m_boxes->box(name), current || result != name);
    showResultCurrent(m_outflow, current);
    m_picture->setCurrent(current);
}

// Spacing leaves the switch for the last line, which also catches a value outside the enumeration,
// so an option is returned for whatever mode comes in.
OptionButton* TransientTab::optionOf(TransientMode mode) const
{
    switch (mode) {
    case TransientMode::Time:
        return m_timeOption;
    case TransientMode::Spacing:
        break;
    case TransientMode::Range:
        return m_rangeOption;
    }
    return m_spacingOption;
}

TransientMode TransientTab::checkedMode() const
{
    return m_spacingOption->isChecked() ? TransientMode::Spacing
           : m_timeOption->isChecked()  ? TransientMode::Time
                                        : TransientMode::Range;
}

// The mode given is that of the option with the focus, which need not be the checked one. The box
// of the quantity to be solved for goes first to showModeBoxes: spacing in Spacing, time in Time.
// Range has no output box of its own and leaves both as they were.
void TransientTab::prepareMode(TransientMode mode)
{
    QLineEdit* spacing = m_boxes->box("txtTSpacing");
    QLineEdit* time = m_boxes->box("txtTime");
    if (mode == TransientMode::Spacing)
        showModeBoxes(spacing, time);
    else if (mode == TransientMode::Time)
        showModeBoxes(time, spacing);
    // The checked option's frame: a press gives an option the focus before it is checked
    // (and a press dragged off checks nothing); the check then shows its own frame.
    showRangeFrame(m_rangeFrame, m_singleFrame, m_rangeOption->isChecked());
}

void TransientTab::calculateCheckedMode()
{
    if (m_rangeOption->isChecked())
        calculateRange();
    else
        calculate();
}

void TransientTab::calculate()
{
    const TransientMode mode = checkedMode();
    m_session.setTransientMode(mode);
    try {
        m_session.calculateTransient();
    } catch (const CalculationError& error) {
        // A refusal ends here, with the earlier outflow and picture left as they were and
        // calculated not emitted.
        m_boxes->refuse(this, error.what());
        return;
    }
    // Range has neither spacing nor time as its single result, so nothing is shown or emitted.
    if (mode == TransientMode::Range)
        return;
    QLineEdit* result = m_boxes->box(mode == TransientMode::Spacing ? "txtTSpacing" : "txtTime");
    // The order counts: showDesign first writes the session's values to the boxes, and the next
    // line takes the result's text from its box. calculated goes out last, when outflow, picture
    // and muting already match the new design.
    m_boxes->showDesign();
    showResult(result, result->text());
    showOutflow();
    showPicture();
    showResultsCurrent();
    emit calculated();
}

void TransientTab::calculateRange()
{
    // Declared outside the try so that it outlives it. A sweep that throws returns before swept,
    // so receivers get only sweeps computed whole.
    std::shared_ptr<const SweepRecord> sweep;
    try {
        sweep = m_session.sweepTransient();
    } catch (const CalculationError& error) {
        m_boxes->refuse(this, error.what());
        return;
    }
    // What calSpacing leaves in the boxes at the sweep's last point.
    m_boxes->showDesign();
    QLineEdit* spacing = m_boxes->box("txtTSpacing");
    showResult(spacing, spacing->text());
    emit swept(std::move(sweep));
}
