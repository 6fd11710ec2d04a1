// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every design tab is to the main window: a view of the session's design with its own
// boxes, which shows the design again after the session changed it, relabels itself for a
// switch of units, and says when the user changed the design or a calculation was recorded.
#pragma once

#include "common/units.h"

#include <QLayout>
#include <QList>
#include <QString>
#include <QWidget>

#include <algorithm>

class DesignTab : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

    // The caption of the tab's page.
    virtual QString caption() const = 0;
    // Shows every box as the session's design holds it now; with `withModes` (a design put
    // in whole) its modes and choices too, the boxes then looking as choosing them leaves them.
    virtual void showDesign(bool withModes = false) = 0;
    // Shows the captions, tooltips and the results shown in `units`; the session's design is
    // in them already.
    virtual void showUnits(quarnel::UnitSystem units) = 0;
    // The tab's stops, in order.
    virtual QList<QWidget*> tabOrder() const = 0;

    // A page of wrapped captions is as tall as its width makes it, not as its narrowest
    // captions (or a caption's single line) would: a scroll area around it then scrolls
    // exactly when the page, laid out at the width it has, does not fit.
    QSize minimumSizeHint() const override
    {
        QSize least = QWidget::minimumSizeHint();
        if (layout() && layout()->hasHeightForWidth())
            least.setHeight(heightForWidth(std::max(this->width(), least.width())));
        return least;
    }

  signals:
    // A box's text, a mode or a choice changed.
    void designChanged();
    // A calculation was made and recorded in the session.
    void calculated();
};
