// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures of a design for the water-table window and the PDF report alike: the steady
// water table between two drains and the falling water table.
#pragma once

#include "common/units.h"
#include "drainage/water_table.h"

#include <QRectF>
#include <QString>

class QPainter;

// Sizes (lines, fonts, margins) follow the rectangle, so the picture looks alike on a
// screen and on paper. The data are in US units; the picture is drawn in `units`, its depths,
// heights and spacing, scales and titles in ft or m (the same picture, to the same scale).
// A small picture on a screen may keep its labels at `leastFontPixels` at least, so that they
// stay legible where following the rectangle would shrink them below that.
void paintSteadyProfile(QPainter& painter, const QRectF& area, const quarnel::SteadyProfile& profile,
                        quarnel::UnitSystem units = quarnel::UnitSystem::Us, int leastFontPixels = 0);
void paintDrawdown(QPainter& painter, const QRectF& area, const quarnel::Drawdown& drawdown,
                   quarnel::UnitSystem units = quarnel::UnitSystem::Us, int leastFontPixels = 0);
