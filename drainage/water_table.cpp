// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/water_table.h"

#include "common/calculation_error.h"
#include "drainage/inputs.h"

#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

// Tests both coordinates because overflow or 0/0 in the height formulas gives infinity or NaN
// rather than an exception. Both curve builders call it once their points are filled, so such a
// curve ends in a CalculationError carrying the caller's message.
void requireFinite(const std::vector<WaterTablePoint>& points, const char* message)
{
    for (const WaterTablePoint& point : points)
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            throw CalculationError(message);
}

} // namespace

// The larger root of y² + 2·de·y = q·x·(L − x)/K. With de 3, q 0.08, K 2 and L 40, midway at x =
// 20 the radicand is 9 + 16 = 25, so the height is 2 ft. K must not be 0; steadyProfile refuses
// that before calling.
double profileHeight(double x, double spacing, double eqDepth, double dCoeff, double hydCon)
{
    const double radicand = eqDepth * eqDepth + dCoeff * x * (spacing - x) / hydCon;
    // Between the drains the radicand runs from de² to (de + m)², neither negative; only
    // rounding can take it a hair below 0 where de + m is 0.
    return -eqDepth + std::sqrt(std::max(radicand, 0.0));
}

double twoLayerProfileHeight(double x, double spacing, double eqDepth, double dCoeff, double hydConAbove,
                             double hydConBelow)
{
    const double below = hydConBelow * eqDepth;
    // Here Kt multiplies the flow term and divides only at the end; with Kt equal to Kb the result
    // is that of profileHeight.
    const double radicand = below * below + hydConAbove * dCoeff * x * (spacing - x);
    // With the radicand as first argument, std::max passes a NaN through instead of turning it
    // into 0, so requireFinite still sees it.
    return (-below + std::sqrt(std::max(radicand, 0.0))) / hydConAbove;
}

SteadyProfile steadyProfile(const SteadyDesign& design, int intervals)
{
    const DesignValues& w = design.result.values;
    // Both height formulas divide by this conductivity, and at a drain x·(L − x) is 0 as well,
    // which would give 0/0.
    if (w.HydCon == 0.0f)
        throw CalculationError(
            "The hydraulic conductivity is 0: no water flows to the drains, so there is no "
            "water table to draw.");
    SteadyProfile profile;
    profile.spacing = w.Spacing;
    profile.eqDepth = w.EqDepth;
    // The coefficient found is drawn as its text shows it, in/day, back in ft/day.
    profile.dCoeff = design.mode == SteadyMode::DrainageCoefficient
                         ? double(design.result.coefficientInPerDay) / 12.0
                         : double(w.DCoeffFtPerDay);
    profile.hydCon = w.HydCon;
    profile.twoLayers = w.twoLayers();
    profile.hydConBelow = w.twoLayers() ? double(w.HydConBelow) : 0.0;
    profile.midHeight = w.WtHeight;
    profile.drainDepth = w.DrainDepth;
    profile.midDepth = w.MidDepth;
    profile.impDepth = w.ImpDepth;
    // At least two intervals, so the division by n is defined, the reserved size cannot come from
    // a negative count, and a point lies midway.
    const int n = std::max(intervals, 2);
    profile.points.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // The last x is the spacing itself, not a rounded quotient, so L − x is exactly 0 at the
        // second drain.
        const double x = i == n ? profile.spacing : profile.spacing * i / n;
        profile.points.push_back(
            {x, profile.twoLayers
                    ? twoLayerProfileHeight(x, profile.spacing, profile.eqDepth, profile.dCoeff,
                                            profile.hydCon, profile.hydConBelow)
                    : profileHeight(x, profile.spacing, profile.eqDepth, profile.dCoeff, profile.hydCon)});
    }
    requireFinite(profile.points, "The water table of this design cannot be drawn: check the soil values.");
    return profile;
}

double drawdownHeight(WaterTableShape shape, double t, double initialHeight, double eqDepth, double hydCon,
                      double drainPor, double spacing)
{
    // With K 2, de 5, f 0.1 and L 100 the exponent is 0.1·t, so A is about 2.718 after 10 days.
    // From m0 = 4 the elliptic height is then about 1.17 ft and the parabolic one 1.71 ft.
    const double A = std::exp(10.0 * hydCon * eqDepth * t / (drainPor * spacing * spacing));
    if (shape == WaterTableShape::Parabolic)
        return 1.16 * initialHeight / A;
    // At t = 0, A is 1 and this gives m0 back; the parabolic form gives 1.16·m0 there, hence its
    // later start.
    return 2.0 * eqDepth * initialHeight / (A * (2.0 * eqDepth + initialHeight) - initialHeight);
}

double drawdownStart(WaterTableShape shape, double eqDepth, double hydCon, double drainPor, double spacing)
{
    if (shape == WaterTableShape::Elliptic)
        return 0.0;
    // Solves A = 1.16 for t: about 1.48 days with K 2, de 5, f 0.1 and L 100.
    return drainPor * spacing * spacing * std::log(1.16) / (10.0 * hydCon * eqDepth);
}

Drawdown transientDrawdown(const TransientDesign& design, int intervals)
{
    const DesignValues& w = design.result.values;
    if (w.DrainPor == 0.0f)
        throw CalculationError(
            "The drainable porosity is 0: the water table would fall at once, so there is no "
            "drawdown to draw.");
    // A design the equations accept has K, de and L other than 0; the elliptic curve has a
    // pole between a start above and an end below the drains (or the reverse).
    if (design.shape == WaterTableShape::Elliptic && !(double(w.WtHeight0) / double(w.WtHeight) > 0.0))
        throw CalculationError("The water table would have to cross the drains' level, from " +
                               valueText(w.WtHeight0) + " ft to " + valueText(w.WtHeight) +
                               " ft above them: the falling water table cannot be drawn. Check the drain "
                               "depth and the depths to the water table.");
    Drawdown drawdown;
    drawdown.shape = design.shape;
    drawdown.time = w.DrainTime;
    drawdown.initialHeight = w.WtHeight0;
    drawdown.finalHeight = w.WtHeight;
    drawdown.eqDepth = w.EqDepth;
    drawdown.hydCon = w.HydCon;
    drawdown.drainPor = w.DrainPor;
    drawdown.spacing = w.Spacing;
    drawdown.drainDepth = w.TDrainDepth;
    drawdown.initialDepth = w.TIMidDepth;
    drawdown.finalDepth = w.TFMidDepth;
    // Reads the fields copied just above, and must itself be set before the loop, which spaces the
    // times from it.
    drawdown.startTime =
        drawdownStart(design.shape, drawdown.eqDepth, drawdown.hydCon, drawdown.drainPor, drawdown.spacing);
    const int n = std::max(intervals, 2);
    drawdown.points.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double t =
            i == n ? drawdown.time : drawdown.startTime + (drawdown.time - drawdown.startTime) * i / n;
        drawdown.points.push_back(
            {t, drawdownHeight(design.shape, t, drawdown.initialHeight, drawdown.eqDepth, drawdown.hydCon,
                               drawdown.drainPor, drawdown.spacing)});
    }
    requireFinite(drawdown.points,
                  "The falling water table of this design cannot be drawn: check the soil values.");
    return drawdown;
}

} // namespace quarnel
