// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/drain_radius_frame.h"

#include "results/design_session.h"
#include "ui/input_boxes.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace quarnel;

namespace {

// Pages of one height whichever is shown: the tallest page's, not the height the shown page
// would take for the width.
class SameHeightPages : public QStackedWidget {
  public:
    bool hasHeightForWidth() const override { return false; }
};

// The transient tab's controls carry a T after their prefix, as its boxes do.
QString named(const char* prefix, InputTab tab, const char* rest)
{
    return QString::fromLatin1(prefix) + (tab == InputTab::Transient ? QStringLiteral("T") : QString()) +
           QString::fromLatin1(rest);
}

RadiusChoice& choiceIn(ProfileChoices& profile, InputTab tab)
{
    return tab == InputTab::Transient ? profile.transientRadius : profile.steadyRadius;
}

} // namespace

DrainRadiusFrame::DrainRadiusFrame(DesignSession& session, InputBoxes& boxes, InputTab tab, QWidget* parent)
    : QGroupBox(parent), m_session(session), m_boxes(boxes), m_tab(tab)
{
    setObjectName(named("fra", tab, "Radius"));
    setTitle(tr("Effective drain radius"));
    m_standard = makeOption(named("opt", tab, "RadiusStandard"), QStringLiteral("Standard, 2/30 ft"));
    setUnitCaption(m_standard, "Standard, 2/30 ft", "Standard, 2/30 ft (0.0203 m)");
    m_typed = makeOption(named("opt", tab, "RadiusTyped"), tr("Typed"));
    m_fromDrain = makeOption(named("opt", tab, "RadiusFromDrain"), tr("From the drain"));
    m_standard->setChecked(true);

    // The standard radius on a row of its own (its metric caption is the longest), the two
    // others under it, so the frame fits a form's column.
    auto* options = new QGridLayout;
    options->addWidget(m_standard, 0, 0, 1, 2);
    options->addWidget(m_typed, 1, 0);
    options->addWidget(m_fromDrain, 1, 1);
    options->setColumnStretch(2, 1);

    // The boxes of each choice on a page of their own, so that the frame keeps one height.
    m_pages = new SameHeightPages;
    m_pages->addWidget(new QWidget);
    const RadiusBoxNames names = radiusBoxNames(tab);
    const auto page = [&](std::initializer_list<std::string_view> rows) {
        auto* widget = new QWidget;
        auto* grid = new QGridLayout(widget);
        grid->setContentsMargins(0, 0, 0, 0);
        // A label and box on a row each, so the frame is no wider than a form's column.
        int row = 0;
        for (std::string_view name : rows) {
            auto* label = qobject_cast<QLabel*>(m_boxes.caption(name));
            label->setBuddy(m_boxes.box(name));
            grid->addWidget(label, row, 0);
            grid->addWidget(m_boxes.box(name), row++, 1);
        }
        grid->setColumnStretch(0, 1);
        m_pages->addWidget(widget);
    };
    page({names.radius});
    page({names.drainSize, names.envelope});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(m_pages);

    for (const RadiusChoice choice : {RadiusChoice::Standard, RadiusChoice::Typed, RadiusChoice::FromDrain})
        connect(optionOf(choice), &QAbstractButton::toggled, this, [this, choice](bool checked) {
            if (!checked)
                return;
            showBoxesOf(choice);
            ProfileChoices profile = m_session.design().profile;
            choiceIn(profile, m_tab) = choice;
            m_session.setProfile(profile);
            emit choiceChanged();
        });
    showBoxesOf(RadiusChoice::Standard);
}

void DrainRadiusFrame::showDesign()
{
    ProfileChoices profile = m_session.design().profile;
    const RadiusChoice choice = choiceIn(profile, m_tab);
    optionOf(choice)->setChecked(true);
    showBoxesOf(choice);
}

void DrainRadiusFrame::describe(UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    m_standard->setAccessibleName(tr("Standard drain radius, 2/30 ft"));
    m_standard->setToolTip(metric
                               ? tr("The effective drain radius every design took before: 2/30 ft, 0.0203 m")
                               : tr("The effective drain radius every design took before: 2/30 ft, 0.8 in"));
    m_typed->setAccessibleName(tr("Drain radius typed"));
    m_typed->setToolTip(
        tr("Type the effective radius where it is known, as for a bare corrugated pipe, whose "
           "effective radius can be well below its outside radius"));
    m_fromDrain->setAccessibleName(tr("Drain radius from the drain's size and envelope"));
    m_fromDrain->setToolTip(tr("The effective radius is half the drain's nominal size, the pipe's outside "
                               "radius, plus the thickness of its gravel envelope"));
}

QList<QWidget*> DrainRadiusFrame::tabStops() const
{
    return QList<QWidget*>{m_standard, m_typed, m_fromDrain} + m_boxes.tabStops(Placement::Drain);
}

OptionButton* DrainRadiusFrame::optionOf(RadiusChoice choice) const
{
    switch (choice) {
    case RadiusChoice::Standard:
        break;
    case RadiusChoice::Typed:
        return m_typed;
    case RadiusChoice::FromDrain:
        return m_fromDrain;
    }
    return m_standard;
}

void DrainRadiusFrame::showBoxesOf(RadiusChoice choice)
{
    m_pages->setCurrentIndex(choice == RadiusChoice::Typed ? 1 : choice == RadiusChoice::FromDrain ? 2 : 0);
}
