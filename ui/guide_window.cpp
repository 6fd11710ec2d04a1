// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/guide_window.h"

#include "drainage/coefficient_guide.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Builds a window that turns a degree of surface drainage and a crop into two recommended ranges,
// one for mineral and one for organic soil. Picking a degree or clicking a crop runs dcDisplay,
// which tries the pair on the guide and, if it is known, stores it in m_shown. showRanges looks
// the stored pair up and writes the texts. setUnits ends in the same showRanges, so a change of
// units redraws the last accepted pair, whatever the combo holds by then.
QLineEdit* makeRangeBox(const QString& objectName)
{
    auto* box = new QLineEdit;
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    return box;
}

// Plain option buttons: the crops take the focus as any button does.
QRadioButton* makeCropOption(const QString& objectName, const QString& caption)
{
    auto* option = new QRadioButton(caption);
    option->setObjectName(objectName);
    return option;
}

} // namespace

namespace {

const char* const UsCaption = "Drainage coefficient (inches of water per day)";
const char* const MetricCaption = "Drainage coefficient (mm of water per day)";

} // namespace

GuideWindow::GuideWindow(quarnel::UnitSystem units) : QWidget(nullptr, Qt::Window), m_units(units)
{
    setObjectName(QStringLiteral("frmDrainC"));
    setWindowTitle(QStringLiteral("Drainage Coefficients for Subsurface Drains"));
    // Closing the window unloads it; the next use builds it afresh.
    setAttribute(Qt::WA_DeleteOnClose);

    m_cropFrame = new QGroupBox(QStringLiteral("Degree of surface drainage"));
    m_cropFrame->setObjectName(QStringLiteral("Frame1"));
    optField = makeCropOption(QStringLiteral("optField"), QStringLiteral("Field crops"));
    optTruck = makeCropOption(QStringLiteral("optTruck"), QStringLiteral("Truck crops"));
    // One crop is checked from the start, because dcDisplay reads an unchecked optField as truck
    // crops.
    optField->setChecked(true);
    comDegDrain = new QComboBox;
    comDegDrain->setObjectName(QStringLiteral("comDegDrain"));
    comDegDrain->setEditable(true);
    // A typed text stays what was typed: it is neither added to the list nor completed
    // or matched ignoring case, since only an exact entry names a degree.
    comDegDrain->setInsertPolicy(QComboBox::NoInsert);
    comDegDrain->setCompleter(nullptr);
    auto* crops = new QHBoxLayout;
    crops->addWidget(optField);
    crops->addWidget(optTruck);
    auto* left = new QVBoxLayout(m_cropFrame);
    left->addLayout(crops);
    left->addWidget(comDegDrain);
    left->addStretch(1);

    m_rangesFrame = new QGroupBox;
    m_rangesFrame->setObjectName(QStringLiteral("Frame2"));
    m_mineralLabel = makeUnitLabel(QStringLiteral("Label1"), UsCaption, MetricCaption);
    m_mineralLabel->setWordWrap(false);
    m_mineralLabel->setObjectName(QStringLiteral("Label1"));
    m_mineralLabel->setAlignment(Qt::AlignCenter);
    Line1 = new QFrame;
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    m_organicLabel = new QLabel(QStringLiteral("Mineral soil") + QString(21, QLatin1Char(' ')) +
                                QStringLiteral("Organic soil"));
    m_organicLabel->setObjectName(QStringLiteral("Label2"));
    // One label heads both boxes, its two names parted by a run of 21 spaces. Shown as rich text
    // that run would collapse to a single space.
    m_organicLabel->setTextFormat(Qt::PlainText);
    m_organicLabel->setAlignment(Qt::AlignCenter);
    txtMineral = makeRangeBox(QStringLiteral("txtMineral"));
    txtOrganic = makeRangeBox(QStringLiteral("txtOrganic"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(txtMineral);
    boxes->addWidget(txtOrganic);
    // Under each box its range in the units the boxes do not give.
    lblMineralOther = new QLabel;
    lblMineralOther->setObjectName(QStringLiteral("lblMineralOther"));
    lblOrganicOther = new QLabel;
    lblOrganicOther->setObjectName(QStringLiteral("lblOrganicOther"));
    auto* others = new QHBoxLayout;
    for (QLabel* other : {lblMineralOther, lblOrganicOther}) {
        other->setAlignment(Qt::AlignCenter);
        others->addWidget(other, 1);
    }
    auto* right = new QVBoxLayout(m_rangesFrame);
    right->addWidget(m_mineralLabel);
    right->addWidget(Line1);
    right->addWidget(m_organicLabel);
    right->addLayout(boxes);
    right->addLayout(others);

    cmdExit = new QPushButton(QStringLiteral("Exit"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    // The frames and the button are made without a parent; adding them to the window's own layout
    // gives them one, so they are deleted with the window.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_cropFrame, 0, 0);
    grid->addWidget(m_rangesFrame, 0, 1);
    grid->addWidget(cmdExit, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    useBlueTexts(this);

    // activated and clicked come from the user's actions, not from setCurrentIndex, setEditText or
    // setChecked, so filling the combo in Load raises no warning although the connections already
    // exist. A typed text is looked up as well when a crop is clicked, since dcDisplay reads the
    // edit field.
    connect(comDegDrain, &QComboBox::activated, this, &GuideWindow::dcDisplay);
    connect(optField, &QRadioButton::clicked, this, &GuideWindow::dcDisplay);
    connect(optTruck, &QRadioButton::clicked, this, &GuideWindow::dcDisplay);
    connect(cmdExit, &QPushButton::clicked, this, &GuideWindow::exitRequested);

    // Named for assistive technology by what labels them on screen.
    comDegDrain->setAccessibleName(m_cropFrame->title());
    txtMineral->setAccessibleName(QStringLiteral("Mineral soil"));
    txtOrganic->setAccessibleName(QStringLiteral("Organic soil"));
    closeOnEscape(this);

    resize(465, 156);
    Load();
    // m_units already holds this value, but the call is still needed: it sets the captions and,
    // with m_shown empty, puts the other unit in brackets under the boxes.
    setUnits(units);
}

QString GuideWindow::initialDegreeText()
{
    // The quotation marks are part of the text on screen. Load both shows this string and measures
    // it, so a new wording also changes the combo's minimum width.
    return QStringLiteral("\"Degree of surface drainage\"");
}

void GuideWindow::Load()
{
    for (std::string_view degree : quarnel::DegreeNames)
        comDegDrain->addItem(qt(degree));
    // Adding the first entry made it current; the edit field shows the invitation instead.
    comDegDrain->setCurrentIndex(-1);
    // Has to follow setCurrentIndex(-1), which empties the edit field and would wipe the
    // invitation.
    comDegDrain->setEditText(initialDegreeText());
    // Wide enough for the invitation whole, the box's frame and arrow around it.
    QStyleOptionComboBox option;
    option.initFrom(comDegDrain);
    option.editable = true;
    const QFontMetrics metrics = comDegDrain->fontMetrics();
    // Eight pixels are added to the text's own width. Only the width of the styled size is used
    // below; the height just completes the size the style is asked about.
    const QSize text(metrics.horizontalAdvance(initialDegreeText()) + 8, metrics.height());
    comDegDrain->setMinimumWidth(
        comDegDrain->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, comDegDrain).width());
}

// Looks the pair up before storing anything. After a warning m_shown still holds the earlier pair,
// so the boxes and a later setUnits agree on what is shown.
void GuideWindow::dcDisplay()
{
    // A named local, because the view passed to guideRanges points into its bytes and must not
    // outlive them.
    const QByteArray degree = comDegDrain->currentText().toUtf8();
    const auto crop = optField->isChecked() ? quarnel::Crop::Field : quarnel::Crop::Truck;
    const auto ranges =
        quarnel::guideRanges(std::string_view(degree.constData(), std::size_t(degree.size())), crop);
    if (!ranges) {
        QMessageBox::warning(this, QStringLiteral("Warning"), qt(quarnel::GuideWarning));
        return;
    }
    // The text is copied into a std::string, as m_shown lives on after the local bytes are gone.
    m_shown = std::pair{std::string(degree.constData(), std::size_t(degree.size())), crop};
    showRanges();
}

void GuideWindow::setUnits(quarnel::UnitSystem units)
{
    m_units = units;
    showUnitCaptions(this, units);
    showRanges();
}

void GuideWindow::showRanges()
{
    using quarnel::UnitSystem;
    const bool metric = m_units == UnitSystem::Metric;
    const UnitSystem other = metric ? UnitSystem::Us : UnitSystem::Metric;
    const QString otherUnit = qt(quarnel::unitLabel(quarnel::Quantity::DrainageCoefficient, other));
    // Only the pair is stored, so the ranges are looked up anew on each call and converted from
    // the guide's own text, not from a text already converted for the boxes.
    const auto ranges = m_shown ? quarnel::guideRanges(m_shown->first, m_shown->second) : std::nullopt;
    if (!ranges) {
        // Until a degree is shown, the unit the line under the boxes will give.
        for (QLabel* label : {lblMineralOther, lblOrganicOther})
            label->setText(QLatin1Char('(') + otherUnit + QLatin1Char(')'));
        // The boxes and their tooltips are left untouched here.
        return;
    }
    // The guide's range is used unchanged for US units and passed through metricRange for metric
    // ones. With Metric in m_units the box gets the converted text and the line under it the
    // guide's own text with the US unit; with Us the two change places.
    const auto inUnits = [](std::string_view range, UnitSystem units) {
        return qt(units == UnitSystem::Metric ? quarnel::metricRange(range) : range);
    };
    // The first entry spells out std::tuple to give the list its element type; the braces of the
    // second convert to it, so both entries must keep the same three types.
    for (auto [box, label, range] : {std::tuple{txtMineral, lblMineralOther, ranges->mineral},
                                     {txtOrganic, lblOrganicOther, ranges->organic}}) {
        box->setText(inUnits(range, m_units));
        label->setText(inUnits(range, other) + QLatin1Char(' ') + otherUnit);
        box->setToolTip(qt(quarnel::rangeInBothUnits(range, m_units)));
    }
}
