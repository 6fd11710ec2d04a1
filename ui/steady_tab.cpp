// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/steady_tab.h"

#include "common/calculation_error.h"
#include "drainage/water_table.h"
#include "results/design_session.h"
#include "ui/design_picture.h"
#include "ui/design_tab_parts.h"
#include "ui/drain_radius_frame.h"
#include "ui/input_boxes.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quarnel;

// Lays out the steady-state design form and runs its calculations through the session. The three
// options choose the mode: checking one stores it in the session and shows either the single
// design's frame or the range's. Calculate has the session compute, then fills the boxes, picture
// and intensity from what the session holds and emits calculated; a range goes out through swept
// instead. Edits arrive as designChanged, which marks again whether the shown results are still
// current. The boxes come first in the constructor because the frames take their rows from them,
// and describe comes last because it sets texts on widgets built before it.
SteadyTab::SteadyTab(DesignSession& session, QWidget* parent) : DesignTab(parent), m_session(session)
{
    setObjectName(QStringLiteral("steadyTab"));
    useBlueTexts(this);
    m_boxes = new InputBoxes(session, InputTab::Steady, this);
    auto* layout = new QGridLayout(this);

    m_modeFrame = makeFrame(QStringLiteral("Frame1"));
    m_coefficientOption = makeOption(QStringLiteral("optDC"), QStringLiteral("Drainage Coefficient"));
    m_spacingOption = makeOption(QStringLiteral("optSSpacing"), QStringLiteral("Spacing"));
    m_rangeOption = makeOption(QStringLiteral("optSRange"), QStringLiteral("Range"));
    // Checked before the signals are connected, so building the tab neither writes a mode into the
    // session nor emits designChanged.
    m_spacingOption->setChecked(true);
    auto* modes = new QVBoxLayout(m_modeFrame);
    for (OptionButton* option : {m_coefficientOption, m_spacingOption, m_rangeOption})
        modes->addWidget(option);

    m_helpButton = makeButton(QStringLiteral("Command2"), QStringLiteral("What is Steady State Drainage?"));

    m_soilFrame = makeFrame(QStringLiteral("fraSteady"));
    m_boxes->addRows(new QGridLayout(m_soilFrame), Placement::Soil);

    buildSingleFrame();
    buildRangeFrame();
    buildLayersFrame();
    m_radiusFrame = new DrainRadiusFrame(session, *m_boxes, InputTab::Steady);

    m_picture = new DesignPicture(QStringLiteral("picSteadyWaterTable"),
                                  tr("Calculate draws the water table of the design here."));
    m_waterTableButton = makeButton(QStringLiteral("cmdWaterTable"), QStringLiteral("Water Table..."));
    m_reportButton = makeButton(QStringLiteral("cmdReport"), QStringLiteral("Save Report..."));
    m_printButton = makeButton(QStringLiteral("cmdPrintReport"), QStringLiteral("Print Report..."));

    // Two columns of forms, each at its own height: the modes, the soil and its profile on the
    // left, the design (or the range, in its place) and the drain on the right; then the last
    // design's water table in the room that is left.
    auto* left = new QVBoxLayout;
    left->addWidget(m_modeFrame);
    left->addWidget(m_soilFrame);
    left->addWidget(m_layersFrame);
    left->addStretch(1);
    auto* designs = new QGridLayout;
    designs->setContentsMargins(0, 0, 0, 0);
    // Both frames go into cell 0, 0, so the range takes the place of the single design and the
    // drain frame below does not move.
    designs->addWidget(m_singleFrame, 0, 0);
    designs->addWidget(m_rangeFrame, 0, 0);
    auto* right = new QVBoxLayout;
    right->addLayout(designs);
    right->addWidget(m_radiusFrame);
    right->addStretch(1);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addWidget(m_picture, 1, 0, 1, 2);
    // The help beside the design's other buttons, under the picture.
    layout->addLayout(buttonRow({m_helpButton, m_waterTableButton, m_reportButton, m_printButton}), 2, 0, 1,
                      2, Qt::AlignTop);
    // Only the picture's row stretches, so spare height goes to the picture and the forms keep
    // their own.
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    for (const SteadyMode mode : {SteadyMode::DrainageCoefficient, SteadyMode::Spacing, SteadyMode::Range}) {
        OptionButton* option = optionOf(mode);
        connect(option, &OptionButton::gotFocus, this, [this, mode] { prepareMode(mode); });
        // The frame follows the checked option whatever checked it: a click in a window that
        // has not got the focus back runs no focus handler, and the program may check an option.
        connect(option, &QAbstractButton::toggled, this, [this, mode](bool checked) {
            // A change of option fires toggled twice, once for the option losing the check and
            // once for the one gaining it. Only the latter may set the frame and the mode.
            if (!checked)
                return;
            showRangeFrame(m_rangeFrame, m_singleFrame, mode == SteadyMode::Range);
            m_session.setSteadyMode(mode);
        });
        // Qt runs slots in the order they were connected, so for the option just checked the
        // session already holds the new mode when designChanged goes out.
        connect(option, &OptionButton::toggled, this, &SteadyTab::designChanged);
    }
    connect(m_calculateButton, &QPushButton::clicked, this, &SteadyTab::calculate);
    // The range's button also goes through the checked option, so a button and the Return key take
    // the same path.
    connect(m_calculateRangeButton, &QPushButton::clicked, this, &SteadyTab::calculateCheckedMode);
    connect(m_helpButton, &QPushButton::clicked, this, &SteadyTab::helpRequested);
    connect(m_boxes->captionButton("txtDCoeff"), &QPushButton::clicked, this, &SteadyTab::guideRequested);
    connect(m_waterTableButton, &QPushButton::clicked, this, &SteadyTab::waterTableRequested);
    connect(m_reportButton, &QPushButton::clicked, this, &SteadyTab::reportRequested);
    connect(m_printButton, &QPushButton::clicked, this, &SteadyTab::printRequested);
    // Return in a box runs the Calculate of the checked option, which is the one shown.
    connect(m_boxes, &InputBoxes::returnPressed, this, &SteadyTab::calculateCheckedMode);
    connect(m_boxes, &InputBoxes::textChanged, this, &SteadyTab::designChanged);
    connect(m_twoLayers, &QCheckBox::toggled, this, [this](bool twoLayers) {
        showLayers(twoLayers);
        // setProfile takes the whole profile, so the present one is copied and only twoLayers
        // changed; the other choices survive the toggle.
        ProfileChoices profile = m_session.design().profile;
        profile.twoLayers = twoLayers;
        m_session.setProfile(profile);
        emit designChanged();
    });
    connect(m_radiusFrame, &DrainRadiusFrame::choiceChanged, this, &SteadyTab::designChanged);
    // Every source of designChanged ends up here, so a new input only has to emit that signal.
    // Being connected in the constructor, this slot runs before those that outside listeners
    // connect later.
    connect(this, &DesignTab::designChanged, this, &SteadyTab::showResultsCurrent);
    describe(m_session.units());
}

void SteadyTab::buildLayersFrame()
{
    m_layersFrame = makeFrame(QStringLiteral("fraLayers"), tr("Soil profile"));
    m_twoLayers = new QCheckBox(tr("Two layers"));
    m_twoLayers->setObjectName(QStringLiteral("chkTwoLayers"));
    // The check box and the conductivity below on one row, so the frame is one line high.
    auto* grid = new QGridLayout(m_layersFrame);
    grid->addWidget(m_twoLayers, 0, 0);
    // Column 0 holds the check box. Each profile row then takes two columns, so the first has its
    // caption in 1 and its box in 2, and a second row would use 3 and 4.
    int column = 1;
    for (const InputRow* row : m_boxes->rows(Placement::Profile)) {
        // Only a QLabel can have a buddy; a caption that is a button is left as it is.
        if (auto* label = qobject_cast<QLabel*>(m_boxes->caption(row->name)))
            label->setBuddy(m_boxes->box(row->name));
        grid->addWidget(m_boxes->caption(row->name), 0, column++);
        grid->addWidget(m_boxes->box(row->name), 0, column++);
    }
    grid->setColumnStretch(1, 1);
    // The frame keeps the room of its box while one layer hides it.
    for (const InputRow* row : m_boxes->rows(Placement::Profile))
        keepRoomWhenHidden({m_boxes->box(row->name), m_boxes->caption(row->name)});
    // Matches the check box, which starts unchecked. Setting it to false later would emit no
    // toggled signal, so the hidden state has to be made here.
    showLayers(false);
}

// Changes visibility only: the text of a hidden box stays in it and is there again when two layers
// are chosen.
void SteadyTab::showLayers(bool twoLayers)
{
    for (const InputRow* row : m_boxes->rows(Placement::Profile)) {
        m_boxes->box(row->name)->setVisible(twoLayers);
        m_boxes->caption(row->name)->setVisible(twoLayers);
    }
}

void SteadyTab::buildSingleFrame()
{
    m_singleFrame = makeFrame(QStringLiteral("Frame8"));
    auto* single = new QGridLayout(m_singleFrame);
    // addRows gives the next free grid row. The button takes that row, so the result rows start at
    // next + 1 and the intensity label follows them.
    const int next = m_boxes->addRows(single, Placement::Design);
    m_calculateButton = makeButton(QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"));
    single->addWidget(m_calculateButton, next, 0, 1, 2, Qt::AlignHCenter);
    const int after = m_boxes->addRows(single, Placement::Result, next + 1);
    m_intensity = makeLabel(QStringLiteral("lblIntensity"), QString());
    m_intensity->setWordWrap(true);
    m_intensity->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    single->addWidget(m_intensity, after, 0, 1, 2);
}

void SteadyTab::buildRangeFrame()
{
    m_rangeFrame = makeFrame(QStringLiteral("Frame3"));
    auto* range = new QGridLayout(m_rangeFrame);
    const int next = m_boxes->addRows(range, Placement::Range);
    // The frame of the coefficients is titled as their box is captioned.
    const UnitText& coefficients = input("txtDCoeff").caption;
    m_seriesFrame = makeFrame(QStringLiteral("Frame4"), qt(coefficients.us));
    // Registers both captions, because the title was set from the US text alone and must change
    // when the units are switched.
    setUnitCaption(m_seriesFrame, coefficients.us, coefficients.metric);
    m_boxes->addRows(new QGridLayout(m_seriesFrame), Placement::Series);
    range->addWidget(m_seriesFrame, next, 0, 1, 2);
    m_calculateRangeButton = makeButton(QStringLiteral("cmdCalculateRange"), QStringLiteral("Calculate"));
    range->addWidget(m_calculateRangeButton, next + 1, 0, 1, 2, Qt::AlignHCenter);
    // The frame shares its cell with the single design's frame, so it paints its own background to
    // cover what lies beneath.
    m_rangeFrame->setAutoFillBackground(true);
    // Whichever frame is hidden still counts in the layout, so switching modes does not resize the
    // cell. The range starts hidden because Spacing starts checked.
    keepRoomWhenHidden({m_rangeFrame, m_singleFrame});
    m_rangeFrame->hide();
}

QString SteadyTab::caption() const
{
    return QStringLiteral("Steady State Drainage");
}

// Names and tooltips of the boxes and buttons in the units of the boxes.
void SteadyTab::describe(UnitSystem units)
{
    m_boxes->describe(units);
    // The button beside it is the coefficient box's caption; the button itself opens the guide.
    QAbstractButton* guide = m_boxes->captionButton("txtDCoeff");
    // Built from the button's present text, so describe has to run again after a caption changes.
    guide->setAccessibleName(guide->text() + tr(" guide"));
    guide->setToolTip(tr("Recommended drainage coefficients by degree of surface drainage, crop and soil"));
    m_waterTableButton->setToolTip(
        tr("Show the water table between two drains for the last steady-state calculation"));
    m_waterTableButton->setAccessibleName(tr("Water table of the last steady-state design"));
    m_reportButton->setToolTip(tr("Save a PDF report of the last steady-state calculation: the soil, the "
                                  "inputs, the method, the result, the tile length and the water table"));
    m_reportButton->setAccessibleName(tr("Save report of the last steady-state design"));
    m_printButton->setToolTip(
        tr("Print the report of the last steady-state calculation: the pages Save Report writes"));
    m_printButton->setAccessibleName(tr("Print report of the last steady-state design"));
    m_twoLayers->setToolTip(tr("A soil of two layers that meet at drain level: the hydraulic conductivity "
                               "above is that of the layer above the drains, the box below this option "
                               "gives the layer below them down to the impermeable layer (steady state "
                               "designs only)"));
    m_intensity->setToolTip(
        tr("Drainage intensity: what the spacing removes with the water table at the surface "
           "midway between the drains (Hooghoudt's equation with the same equivalent depth), "
           "beside the drainage coefficient of the design"));
    m_radiusFrame->describe(units);
}

void SteadyTab::showUnits(UnitSystem units)
{
    // The captions change before describe runs, since describe makes the guide button's accessible
    // name from its caption.
    showUnitCaptions(this, units);
    describe(units);
    // Only a picture or intensity already on show is redone in the new units. Without these checks
    // a units switch could bring back the last calculated design beside one that was put in whole.
    if (m_picture->hasPicture())
        showPicture();
    if (!m_intensity->text().isEmpty())
        showIntensity(units);
    showResultsCurrent();
}

void SteadyTab::showPicture()
{
    const auto& last = m_session.lastSteady();
    if (!last) {
        m_picture->showHint();
        return;
    }
    // A design can have a result and still give no profile. The error's text then stands in place
    // of the drawing, and the calculated result is left alone.
    try {
        m_picture->showSteady(steadyProfile(last->design), m_session.units());
    } catch (const CalculationError& error) {
        m_picture->showText(QString::fromUtf8(error.what()));
    }
}

void SteadyTab::showIntensity(UnitSystem units)
{
    const auto& last = m_session.lastSteady();
    // Empty both when there is no steady design and when steadyIntensity gives none. The label is
    // then cleared, which showUnits takes to mean that nothing is shown.
    const auto intensity = last ? steadyIntensity(last->design) : std::nullopt;
    m_intensity->setText(intensity ? tr("Drainage intensity %1").arg(qt(intensityText(*intensity, units)))
                                   : QString());
}

QList<QWidget*> SteadyTab::tabOrder() const
{
    // The order is set by hand and differs from the layout: the result stops come before
    // Calculate, though their rows lie below it. Stops of both frames are listed, as Qt passes
    // over hidden widgets when tabbing.
    return QList<QWidget*>{m_coefficientOption, m_spacingOption, m_rangeOption} +
           m_boxes->tabStops(Placement::Soil) + m_boxes->tabStops(Placement::Design) +
           m_boxes->tabStops(Placement::Result) + QList<QWidget*>{m_calculateButton} +
           m_boxes->tabStops(Placement::Range) + m_boxes->tabStops(Placement::Series) +
           QList<QWidget*>{m_calculateRangeButton, m_helpButton, m_twoLayers} +
           m_boxes->tabStops(Placement::Profile) + m_radiusFrame->tabStops() +
           QList<QWidget*>{m_waterTableButton, m_reportButton, m_printButton};
}

void SteadyTab::showDesign(bool withModes)
{
    m_boxes->showDesign();
    // The profile follows the design whatever changed it: a file, or a soil with two layers.
    m_twoLayers->setChecked(m_session.design().profile.twoLayers);
    m_radiusFrame->showDesign();
    // Without withModes the checked option and the picture stay as they are, and only the boxes,
    // profile and drain are read again.
    if (withModes) {
        const SteadyMode mode = m_session.design().steadyMode;
        optionOf(mode)->setChecked(true);
        // Called directly because checking an option that is already checked emits nothing, and
        // the toggled handler does not set up the two mode boxes in any case.
        prepareMode(mode);
        // A design put in whole was not calculated here: no picture of another design beside it.
        m_picture->showHint();
    }
    showResultsCurrent();
}

void SteadyTab::showResultsCurrent()
{
    const std::string_view result = m_session.resultBox(DesignSession::ResultsOf::Steady);
    const bool current = m_session.resultsCurrent(DesignSession::ResultsOf::Steady);
    for (const char* name : {"txtSpacing", "txtDCoeff"})
        showResultCurrent(m_boxes->box(name), current || result != name);
    m_picture->setCurrent(current);
    showResultCurrent(m_intensity, current);
}

OptionButton* SteadyTab::optionOf(SteadyMode mode) const
{
    switch (mode) {
    case SteadyMode::DrainageCoefficient:
        return m_coefficientOption;
    case SteadyMode::Spacing:
        // Spacing leaves the switch for the shared return, which makes it the default option as
        // well.
        break;
    case SteadyMode::Range:
        return m_rangeOption;
    }
    return m_spacingOption;
}

SteadyMode SteadyTab::checkedMode() const
{
    // Range is what remains when neither of the other two is checked, so it is also the answer if
    // no option is.
    return m_spacingOption->isChecked()       ? SteadyMode::Spacing
           : m_coefficientOption->isChecked() ? SteadyMode::DrainageCoefficient
                                              : SteadyMode::Range;
}

void SteadyTab::prepareMode(SteadyMode mode)
{
    QLineEdit* spacing = m_boxes->box("txtSpacing");
    QLineEdit* coefficient = m_boxes->box("txtDCoeff");
    // The first box passed is the one the mode calculates, the second the one typed in. Range
    // matches neither branch and leaves both boxes as the last single mode set them.
    if (mode == SteadyMode::Spacing)
        showModeBoxes(spacing, coefficient);
    else if (mode == SteadyMode::DrainageCoefficient)
        showModeBoxes(coefficient, spacing);
    // The checked option's frame: a press gives an option the focus before it is checked
    // (and a press dragged off checks nothing); the check then shows its own frame.
    showRangeFrame(m_rangeFrame, m_singleFrame, m_rangeOption->isChecked());
}

void SteadyTab::calculateCheckedMode()
{
    if (m_rangeOption->isChecked())
        calculateRange();
    else
        calculate();
}

void SteadyTab::calculate()
{
    const SteadyMode mode = checkedMode();
    // calculateSteady takes no mode, so the checked one is stored first; otherwise the session
    // could solve for the other box.
    m_session.setSteadyMode(mode);
    try {
        m_session.calculateSteady();
    } catch (const CalculationError& error) {
        // A refused calculation returns before anything is redrawn and without emitting
        // calculated, so the earlier picture and intensity stay on show.
        m_boxes->refuse(this, error.what());
        return;
    }
    // A range has no single result box to fill, so the display steps and the signal are skipped.
    if (mode == SteadyMode::Range)
        return;
    QLineEdit* result = m_boxes->box(mode == SteadyMode::Spacing ? "txtSpacing" : "txtDCoeff");
    // The boxes are refilled from the session first, because the next line reads the result's text
    // out of its box.
    m_boxes->showDesign();
    showResult(result, result->text());
    showPicture();
    showIntensity(m_session.units());
    showResultsCurrent();
    // Emitted last, so listeners find both the session and this tab already showing the new
    // result.
    emit calculated();
}

void SteadyTab::calculateRange()
{
    std::shared_ptr<const SweepRecord> sweep;
    try {
        sweep = m_session.sweepSteady();
    } catch (const CalculationError& error) {
        m_boxes->refuse(this, error.what());
        return;
    }
    // Emitted outside the try, so only an error from sweepSteady itself is shown as a refusal. The
    // tab displays nothing of the sweep and hands the record on to its listeners.
    emit swept(std::move(sweep));
}
