// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/report_notes.h"

#include "common/numbers.h"
#include "common/units.h"

#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

// The spacing as the window shows it, without its leading blank ("15", "19.5"; "5.8").
std::string spacingText(double spacing, UnitSystem units)
{
    // US text passes through a float because NumberText writes Singles. It puts a blank before a
    // positive number, which would double the space in "The spacing, 15 ft".
    if (units == UnitSystem::Metric)
        return DecimalText(spacing, 1);
    const std::string text = NumberText(static_cast<float>(spacing));
    // Needs at least one character that is not a blank: on an all-blank text the search gives npos
    // and substr throws.
    return text.substr(text.find_first_not_of(' '));
}

// The limits of the warnings in `units`, as the warnings state them.
struct Limits {
    // The numbers are what the tests compare and the texts are what the sentences print, so a
    // limit changed in one must be changed in the other.
    double narrow, shallow, near;
    const char* narrowText;
    const char* shallowText;
    const char* nearText;
    // Metric depths are decimals read back in double: 1.35 − 1.2 must count as 0.15.
    double slack;
};

// The limits are chosen per unit system, not converted: 20 ft would be 6.1 m, but a metric design
// is tested against 6 m. A value must therefore be in the same units as the limits it is compared
// with.
Limits limitsIn(UnitSystem units)
{
    // Filled by position, so the order must follow the members of Limits. The slack of 1e-9 m is
    // far below the 0.01 m that depths are written to, so it absorbs binary error without
    // admitting a deeper layer.
    if (units == UnitSystem::Metric)
        return {NarrowSpacingMetres, ShallowDrainsMetres, NearLayerMetres, "6 m", "0.75 m", "0.15 m", 1e-9};
    return {NarrowSpacing, ShallowDrains, NearLayer, "20 ft", "2.5 ft", "0.5 ft", 0};
}

// A depth in `units` as the warnings write it: "2.25 ft", "0.70 m".
std::string depthIn(double value, UnitSystem units)
{
    // Expects a value already in `units` and only adds the label; a length held in feet goes
    // through lengthText, which converts first.
    return depthText(value) + " " + std::string(unitLabel(Quantity::Length, units));
}

// Builds the opening of a range warning, as in "3 of the 12 designs"; the caller supplies the verb
// that follows.
std::string count(std::size_t n, std::size_t of, const char* what)
{
    return std::to_string(n) + " of the " + std::to_string(of) + " " + what;
}

// The three advice texts are shared by designWarnings and rangeWarnings. They follow a colon and
// get their full stop from the caller, and "them" in the next two means the drains, so the
// sentence before must name those.
const char* const SurfaceDrainageAdvice = "consider surface drainage, or check the conductivity";
const char* const CoverAdvice = "check that the cover above them is enough for field traffic";
const char* const LayerAdvice = "the flow to them is nearly horizontal and the spacing depends strongly on "
                                "the layer's depth: check that depth in the field";

} // namespace

// Does no conversion in spite of the parameter's name: depthIn also passes metres through here.
std::string depthText(double feet)
{
    return FixedText(feet, 2);
}

// Converts before rounding, so 4 ft becomes 1.2192 m and then "1.22 m".
std::string lengthText(double feet, UnitSystem units)
{
    return depthIn(fromUs(Quantity::Length, units, feet), units);
}

// Converts first and then cuts to three digits: 3 ft/day is 0.9144 m/day, written "0.914 m/day".
std::string conductivityText(double feetPerDay, UnitSystem units)
{
    return significantText(fromUs(Quantity::Conductivity, units, feetPerDay)) + " " +
           std::string(unitLabel(Quantity::Conductivity, units));
}

// In metric the value goes out to the box's text and is read back, so a depth typed as 1.2 m
// returns as 1.2 and not as the long decimal its stored Single converts to. Limits are then tested
// on the number the user sees.
double shownValue(float usValue, Quantity quantity, UnitSystem units)
{
    if (units == UnitSystem::Us)
        return usValue;
    return ReadNumber(NumberTextIn(usValue, quantity, units));
}

// Finds the power of ten of the leading digit, derives the number of decimals from it, and
// corrects for values that rounding carries into the next power.
std::string significantText(double value)
{
    // Infinity and NaN have to leave here, and zero just below, because the logarithm would
    // otherwise give a result that cannot be converted to int.
    if (!std::isfinite(value))
        return "-";
    if (value == 0)
        return "0.00";
    // floor, not truncation, keeps values under 1 right: log10 of 0.03 is about -1.52, which must
    // become -2, not -1.
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    // 12.5 has exponent 1 and gets 1 decimal; 0.03 has exponent -2 and gets 4, giving "0.0300";
    // 1234 has exponent 3 and gets -1, meaning it is rounded to tens.
    int decimals = 2 - exponent;
    // A value that rounds up into the next power of ten (9.996 to 10.0) keeps three digits.
    const double rounded = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // For 9.996 the exponent is 0 and two decimals round it to 10.00, which reaches 10, so one
    // decimal is dropped. The rounded value serves this test alone; the text is made from the
    // original value, so nothing is rounded twice.
    if (std::fabs(rounded) >= std::pow(10.0, exponent + 1))
        --decimals;
    if (decimals >= 0)
        return FixedText(value, decimals);
    // Large values are rounded to a whole unit: 1234 with decimals -1 has unit 10 and becomes
    // 1230. 999.6 arrives here too, since it rounds up to 1000 and its decimals drop from 0 to -1.
    const double unit = std::pow(10.0, -decimals);
    return FixedText(std::round(value / unit) * unit, 0);
}

// The switch lies at 0.0095 and not at 0.01 because three decimals already round 0.0096 to
// "0.010". Below it, 0.005 is written "0.00500". Zero keeps three decimals and a value that is not
// finite becomes "-".
std::string porosityText(double value)
{
    if (std::isfinite(value) && std::fabs(value) < 0.0095 && value != 0)
        return significantText(value);
    return std::isfinite(value) ? FixedText(value, 3) : std::string("-");
}

// Groups the first run of digits and leaves whatever stands before or after it, such as a sign or
// the decimals, as it was. A text without digits comes back unchanged.
std::string groupedDigits(std::string text)
{
    const std::size_t first = text.find_first_of("0123456789");
    if (first == std::string::npos)
        return text;
    // The search gives npos when the digits run to the end of the text; min turns that into the
    // text's length.
    const std::size_t end = std::min(text.find_first_not_of("0123456789", first), text.size());
    // Works from right to left so that an insertion does not shift the places still to come. For
    // "1234567" commas go in at 4 and then at 1, giving "1,234,567"; three digits or fewer get
    // none.
    for (std::size_t at = end; at > first + 3; at -= 3)
        text.insert(at - 3, 1, ',');
    return text;
}

std::string radiusText(float feet, UnitSystem units)
{
    return significantText(fromUs(Quantity::Length, units, feet)) + " " +
           std::string(unitLabel(Quantity::Length, units));
}

// Returns a phrase without a capital or full stop, since designAssumptions and the method texts
// set it inside their own sentences.
std::string radiusSource(const DrainRadiusValue& radius, UnitSystem units)
{
    switch (radius.choice) {
    // The standard radius leaves the switch for the return at the end, which also gives the
    // function a result for a value outside the enumerators.
    case RadiusChoice::Standard:
        break;
    case RadiusChoice::Typed:
        return "typed by the user";
    case RadiusChoice::FromDrain: {
        // Drain size and envelope are held in inches, unlike the radius itself, so they convert as
        // pipe diameters and not as lengths.
        const auto size = [units](float inches) {
            return significantText(fromUs(Quantity::PipeDiameter, units, inches)) + " " +
                   std::string(unitLabel(Quantity::PipeDiameter, units));
        };
        // The envelope is named only when it has a thickness; the size is halved in words, not in
        // the number, so a 4 in drain is printed with its full size.
        return "half the " + size(radius.drainSize) + " drain" +
               (radius.envelope > 0.0f ? " plus its " + size(radius.envelope) + " envelope" : "");
    }
    }
    return "the standard 2/30 ft";
}

// Compares in centimetres with a tolerance, because a depth kept as a rounded decimal would miss
// an exact test. A typed 4.99 ft is 152.095 cm, 0.095 away, and so does not match.
bool isSurveyDescriptionDepth(double impDepth)
{
    // Within half a millimetre of 152 cm: the catalogue's 4.986876 ft, not a typed 4.99.
    return std::fabs(impDepth * 30.48 - 152.0) < 0.05;
}

// Adds the assumptions in reading order: soil, drains and radius, recharge, for a falling water
// table the equation's factor, and last the remark on a survey depth.
std::vector<std::string> designAssumptions(const DesignBasis& basis)
{
    std::vector<std::string> items;
    // Two layers count only in a steady design; with `transient` set the homogeneous text is used
    // whatever `twoLayers` says. The porosity f is named only there, as the steady equation has
    // none.
    if (basis.twoLayers && !basis.transient)
        items.push_back(
            "The soil has two layers that meet at drain level: one hydraulic conductivity Kt holds "
            "from the surface down to the drains, another, Kb, from the drains down to the "
            "impermeable layer, and no water passes through the layer.");
    else
        items.push_back(
            basis.transient
                ? "The soil is homogeneous down to the impermeable layer: one hydraulic conductivity K "
                  "and one drainable porosity f hold from the surface to the layer, and no water "
                  "passes through the layer."
                : "The soil is homogeneous down to the impermeable layer: one hydraulic conductivity K "
                  "holds from the surface to the layer, and no water passes through the layer.");
    // Ends in "r = " so that the case chosen below can complete the sentence with the radius.
    const std::string drains = "The drains are parallel, equally spaced and at one depth, with the effective "
                               "drain radius r = ";
    switch (basis.radius.choice) {
    // Written as the fraction with fixed equivalents instead of through radiusText: 2/30 ft is
    // 0.0667 ft, or 0.0203 m.
    case RadiusChoice::Standard:
        items.push_back(drains +
                        (basis.units == UnitSystem::Metric ? "2/30 ft (0.0203 m, 20 mm)"
                                                           : "2/30 ft (0.0667 ft, 0.8 in)") +
                        " in the equivalent depth.");
        break;
    case RadiusChoice::Typed:
        items.push_back(drains + radiusText(basis.radius.radius, basis.units) +
                        ", typed by the user, in the equivalent depth in place of the standard 2/30 ft.");
        break;
    case RadiusChoice::FromDrain:
        // The radius printed is the stored one; radiusSource describes the sizes it came from and
        // does not recompute it.
        items.push_back(
            drains + radiusText(basis.radius.radius, basis.units) +
            " in the equivalent depth: the pipe's outside radius, " +
            radiusSource(basis.radius, basis.units) +
            ". This holds for a drain that the water enters freely all round, as through a gravel "
            "envelope (a square trench of gravel b wide counts as the circle of the same "
            "perimeter, r = 2·b/π, typed as the radius); a "
            "bare corrugated pipe's effective radius can be well below its outside radius, "
            "because of the resistance the water meets entering it.");
        break;
    }
    if (!basis.transient) {
        items.push_back("Recharge is steady and equals the drainage coefficient q: as much water reaches the "
                        "water table as the drains remove, so it stands still at the design height.");
    } else {
        items.push_back("No recharge reaches the water table during the drawdown: from the initial height m0 "
                        "it falls by drainage alone.");
        // In these equations L² is proportional to the factor and t inversely so. Going from 9 to
        // 10 thus widens the spacing by the root, √(10/9) ≈ 1.054, but shortens the time by the
        // full ratio, 9/10.
        if (basis.shape == WaterTableShape::Elliptic)
            items.push_back(
                "The elliptic equation has the factor 10 where van Schilfgaarde's equation for a falling "
                "water table has 9 (and the Glover–Dumm equation π² ≈ 9.87): for the same time the spacing "
                "here is √(10/9) ≈ 1.054 times van Schilfgaarde's, about 5 % wider, and for the same "
                "spacing the time is 9/10 of his, 10 % shorter.");
        else
            items.push_back(
                "The parabolic equation is the Glover–Dumm equation with the factor 10 in place of its "
                "π² ≈ 9.87: for the same time the spacing here is √(10/π²) ≈ 1.007 times Glover–Dumm's, "
                "under 1 % wider, and √(10/9) ≈ 1.054 times (about 5 %) wider than with van "
                "Schilfgaarde's factor 9.");
    }
    // Applies to steady and transient designs alike. The depth is printed from fixed text, which
    // suits because the test admits only values that round to 1.52 m or 4.99 ft.
    if (isSurveyDescriptionDepth(basis.impDepth))
        items.push_back(std::string("The depth to the impermeable layer, ") +
                        (basis.units == UnitSystem::Metric ? "1.52 m" : "4.99 ft (152 cm)") +
                        ", is the catalogue's depth for this soil: the depth to which the soil survey "
                        "describes the soil, not a measured barrier. Where the real barrier lies deeper "
                        "the drains may be spaced wider; check it with a boring.");
    return items;
}

// The three tests are independent, so a design can get none, some or all of the warnings. The
// arguments must already be in `units`, since nothing is converted here.
std::vector<std::string> designWarnings(double spacing, double drainDepth, double impDepth, UnitSystem units)
{
    const Limits limits = limitsIn(units);
    const std::string unit(unitLabel(Quantity::Length, units));
    std::vector<std::string> items;
    // A spacing of 0 means that none is shown and gives no warning. The test is strict: exactly 20
    // ft passes.
    if (spacing > 0 && spacing < limits.narrow)
        items.push_back("The spacing, " + spacingText(spacing, units) + " " + unit + ", is under " +
                        limits.narrowText + ": " + SurfaceDrainageAdvice + ".");
    if (drainDepth < limits.shallow)
        items.push_back("The drains lie " + depthIn(drainDepth, units) + " deep, less than " +
                        limits.shallowText + ": " + CoverAdvice + ".");
    // Height of the drains above the layer. Unlike the other two limits this one is inclusive, so
    // drains exactly 0.5 ft above the layer are warned of.
    const double above = impDepth - drainDepth;
    if (above <= limits.near + limits.slack) {
        // Below 0.005 the height would be printed as "0.00", so words replace it; a negative
        // height takes the same branch.
        const std::string where = above < 0.005 ? std::string("at the level of the impermeable layer")
                                                : depthIn(above, units) + " above the impermeable layer";
        items.push_back("The drains lie " + where + ", within " + limits.nearText + " of it: " + LayerAdvice +
                        ".");
    }
    return items;
}

// Applies the same tests as designWarnings but tallies them, giving at most one sentence per
// limit. A change to a test must be made in both functions.
std::vector<std::string> rangeWarnings(const std::vector<RangeDesign>& designs, double impDepth,
                                       UnitSystem units)
{
    const Limits limits = limitsIn(units);
    std::size_t narrow = 0;
    std::size_t shallow = 0;
    std::size_t near = 0;
    for (const RangeDesign& design : designs) {
        // Each comparison adds 0 or 1. A design without a spacing is left out of this tally but
        // can still count as shallow or near the layer, and one design can count in several.
        narrow += design.spacing > 0 && design.spacing < limits.narrow;
        shallow += design.drainDepth < limits.shallow;
        near += impDepth - design.drainDepth <= limits.near + limits.slack;
    }
    // The total includes designs without a spacing. With no designs at all the tallies stay 0 and
    // no warning is written.
    const std::size_t all = designs.size();
    std::vector<std::string> items;
    if (narrow > 0)
        items.push_back(count(narrow, all, "designs") + " of the range have spacings under " +
                        limits.narrowText + ": " + SurfaceDrainageAdvice + ".");
    if (shallow > 0)
        items.push_back(count(shallow, all, "designs") + " have drains less than " + limits.shallowText +
                        " deep: for those, " + CoverAdvice + ".");
    // The layer's depth can be given in the sentence because it is one value for the whole range,
    // while the drain depths vary.
    if (near > 0)
        items.push_back(count(near, all, "designs") + " have drains within " + limits.nearText +
                        " of the impermeable layer at " + depthIn(impDepth, units) + ": " + LayerAdvice +
                        ".");
    return items;
}

std::vector<std::string> designReferences(bool transient)
{
    std::vector<std::string> items{
        "Hooghoudt, S. B. (1940). Bijdragen tot de kennis van eenige natuurkundige grootheden van den grond, "
        "7. Verslagen van Landbouwkundige Onderzoekingen 46: 515–707. The steady-state equation and the "
        "equivalent depth.",
        "van der Molen, W. H., and J. Wesseling (1991). A solution in closed form and a series solution to "
        "replace the tables for the thickness of the equivalent layer in Hooghoudt's drain spacing formula. "
        "Agricultural Water Management 19: 1–16. The equivalent depth as computed here."};
    // A falling water table still uses the equivalent depth, so its sources are added to the two
    // above and do not replace them.
    if (transient) {
        items.push_back(
            "Dumm, L. D. (1954). Drain-spacing formula. Agricultural Engineering 35: 726–730. The "
            "Glover–Dumm equation for a falling water table.");
        items.push_back("van Schilfgaarde, J. (1963). Design of tile drainage for falling water tables. "
                        "Journal of the Irrigation and Drainage Division, ASCE 89 (IR2): 1–11.");
    }
    items.push_back(
        "Ritzema, H. P. (editor) (1994). Drainage Principles and Applications. ILRI Publication 16, "
        "second edition. International Institute for Land Reclamation and Improvement, Wageningen.");
    return items;
}

// A const pointer at namespace scope is local to its source file by default; the extern
// declaration in the included header is what lets other files link to it.
const char* const ReportDisclaimer =
    "A design aid: the result holds only for the inputs and assumptions stated here, and a qualified "
    "engineer must check it against the field before drains are laid.";

// Rows with an empty value stay in the list, because they are printed as lines to fill in by hand.
std::vector<ReportRow> headerRows(const DesignNotes& notes, const std::string& date)
{
    std::vector<ReportRow> rows{{"Field or site", notes.field, ""},
                                {"Landowner", "", ""},
                                {"Designer", notes.designer, ""},
                                {"Date", date, ""}};
    // An empty note is left out altogether, or it would become one more line to fill in.
    if (!notes.note.empty())
        rows.push_back({"Note", notes.note, ""});
    return rows;
}

// The approver's name is left empty for signing by hand; the designer's may be empty too and is
// passed on as it is.
std::vector<ApprovalLine> approvalLines(const DesignNotes& notes)
{
    return {{"Designed by", notes.designer}, {"Checked and approved by", ""}};
}

} // namespace quarnel
