// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reports of a steady and of a transient design: their sections, from the inputs to the
// appendix, and the sections that say how much the conductivity, the layers and the radius
// matter.

#include "results/report_content.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "drainage/design_texts.h"
#include "drainage/input_table.h"
#include "results/report_notes.h"
#include "results/report_parts.h"
#include "soils/selection.h"

#include <cmath>
#include <ctime>

namespace quarnel {

using namespace reportparts;

namespace {

// `shownText` the spacing as shown (without a leading blank).
ReportSection tileSection(const DesignLayout& layout, const std::string& shownText, UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    const std::string unit = unitOf(Quantity::Length, units);
    ReportSection section;
    section.heading = "Tile length";
    section.paragraphs.push_back(
        metric
            ? "A hectare is 10,000 square metres: parallel drains L metres apart need 10,000 / L metres of "
              "drain per hectare."
            : "An acre is 43,560 square feet: parallel drains L feet apart need 43,560 / L feet of drain per "
              "acre.");
    // The division is quoted with the spacing as printed so that a reader can redo it: 43,560 / 50
    // gives 871.2 ft per acre. `layout.tileLength` has no separators yet and gets them here. It is
    // not converted, so the layout must have been made in the same `units`.
    section.rows.push_back({metric ? "Drain per hectare" : "Drain per acre",
                            groupedDigits(layout.tileLength) + " " + unit,
                            std::string(metric ? "10,000" : "43,560") + " / L with L = " + shownText + " " +
                                unit + ", the spacing as shown"});
    return section;
}

// The same calculation with the conductivity's box text replaced, as the user would retype it.
template <typename Run>
ReportRow sensitivityRow(const std::string& label, double hydCon, const std::string& unit, UnitSystem units,
                         Run&& run)
{
    // The scaled value is narrowed to float, the type the design keeps its conductivity in. Twice
    // a conductivity near the top of float's range is no longer finite; such a row says so and
    // returns before a text is made of it or the calculation is run.
    const float stored = static_cast<float>(hydCon);
    ReportRow row;
    if (!std::isfinite(stored)) {
        row.label = label;
        row.value = "cannot be computed";
        return row;
    }
    // `run` takes a box text and not a number, so the changed conductivity passes through the same
    // formatting and reading as a typed one, in the user's units. The label is set before the try,
    // so a row that fails still names the conductivity that was tried.
    const std::string text = NumberTextIn(stored, Quantity::Conductivity, units);
    row.label = label + ", K = " + conductivityText(stored, units);
    try {
        row.value = withUnit(shown(run(text)), unit);
    } catch (const CalculationError& error) {
        // A conductivity the calculation refuses costs this one row its value; the reason goes
        // into the note and the section's other rows are still made.
        row.value = "cannot be computed";
        row.note = error.what();
    }
    return row;
}

// `run` is called for two rows, so it is handed on as a plain lvalue and not forwarded. The
// parameter `shown` hides the function of that name, which is why the middle row writes
// reportparts::shown. That middle row reuses the design's own text instead of calculating again.
template <typename Run>
ReportSection sensitivitySection(float hydCon, const std::string& shown, const char* quantity,
                                 const std::string& unit, UnitSystem units, Run&& run)
{
    ReportSection section;
    section.heading = "How much the conductivity matters";
    section.paragraphs.push_back(std::string("Soil conductivity is an estimate: the ") + quantity +
                                 " for half and for twice the conductivity show how much it matters.");
    section.rows.push_back(sensitivityRow("Half the conductivity", double(hydCon) / 2.0, unit, units, run));
    section.rows.push_back({"As designed, K = " + conductivityText(hydCon, units),
                            withUnit(reportparts::shown(shown), unit), ""});
    section.rows.push_back(sensitivityRow("Twice the conductivity", double(hydCon) * 2.0, unit, units, run));
    return section;
}

// The result of a spacing iteration: the spacing as shown and before rounding.
template <typename Result>
ReportSection spacingResult(const Result& result, const DesignValues& w, UnitSystem units)
{
    // The two spacings can differ: the first is the result's text as shown, the second the value
    // it was rounded from. The callers append rows to this section after pushing it into the
    // report.
    ReportSection section;
    section.heading = "Result";
    section.rows = {
        {"Required spacing, as shown", withUnit(shown(result.text), unitOf(Quantity::Length, units)), ""},
        {"Spacing L", lengthText(w.Spacing, units), "before rounding"},
        {"Equivalent depth de", lengthText(w.EqDepth, units), ""}};
    return section;
}

// A result that follows from the spacing without iterating (a coefficient or a time).
template <typename Result>
ReportSection directResult(const std::string& quantity, const std::string& unit, const Result& result,
                           const DesignValues& w, UnitSystem units)
{
    // There is no separate row before rounding here, unlike for an iterated spacing. `unit`
    // belongs to the result alone; the equivalent depth is a length and takes its unit from
    // `units`.
    ReportSection section;
    section.heading = "Result";
    section.rows = {{quantity + ", as shown", withUnit(shown(result.text), unit), ""},
                    {"Equivalent depth de", lengthText(w.EqDepth, units), ""}};
    return section;
}

// `iterated` is the caller's spacing mode. The step count is printed for an iteration; otherwise
// `what` names the quantity that came straight from the spacing. Both kinds of result must have a
// `steps` member, since the template is compiled with both branches.
template <typename Result>
ReportSection appendixOf(const Result& result, bool iterated, const std::string& what, UnitSystem units)
{
    return iterated ? calculationAppendix(std::to_string(result.steps), iterationNote(units))
                    : calculationAppendix("none", what + " follows from the spacing directly");
}

// The soil profile of a two-layer design as a small table: each layer with its depths and
// conductivity, and the impermeable layer under them.
ReportSection profileSection(const ReportSoil& soil, const SteadyBoxes& boxes, const DesignValues& w,
                             UnitSystem units)
{
    // This gives the bare number, so that a range carries its unit once, as in "0 to 4 ft". The
    // stored depths are feet and are converted before they are formatted.
    const auto depth = [units](float feet) { return depthText(fromUs(Quantity::Length, units, feet)); };
    const std::string unit = unitOf(Quantity::Length, units);
    ReportSection section;
    section.heading = "Soil profile";
    section.paragraphs.push_back("Two layers that meet at drain level, on an impermeable layer:");
    // The drain depth ends the first row and begins the second, so the layers meet without a gap.
    // Each conductivity is paired with its own box text and its own member of the soil's texts;
    // mixing the two up would give a layer the other one's source.
    section.rows = {
        {"Above the drains, " + depth(0) + " to " + depth(w.DrainDepth) + " " + unit,
         "Kt = " + conductivityText(w.HydCon, units),
         sourceOf(soil, boxes.hydCon, &SoilBoxTexts::steadyHydCon)},
        {"Below the drains, " + depth(w.DrainDepth) + " to " + depth(w.ImpDepth) + " " + unit,
         "Kb = " + conductivityText(w.HydConBelow, units),
         sourceOf(soil, boxes.hydConBelow, &SoilBoxTexts::steadyHydConBelow)},
        {"Impermeable layer", "from " + lengthText(w.ImpDepth, units), "no water passes through it"}};
    return section;
}

// The radius a design took, as a row of its inputs; none for the standard radius, which the
// assumptions state.
void addRadiusRow(std::vector<ReportRow>& rows, const DrainRadiusValue& radius, UnitSystem units)
{
    if (radius.choice != RadiusChoice::Standard)
        rows.push_back(
            {"Effective drain radius r", radiusText(radius.radius, units), radiusSource(radius, units)});
}

// How much the radius given moves the result from the one the standard radius gives: the two
// results and the change, said to matter little under 1 %.
ReportSection radiusSection(const std::string& shown, double designed, const std::string& standardShown,
                            double standard, const DrainRadiusValue& radius, const char* quantity,
                            const std::string& unit, UnitSystem units)
{
    // The result texts may begin with blanks, which would show inside the sentence below. Blanks
    // are cut at the front only, and a text of nothing but blanks becomes empty.
    const auto trimmed = [](const std::string& text) {
        const auto first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first);
    };
    ReportSection section;
    section.heading = "How much the drain radius matters";
    // The change is relative to the standard result and has no sign: 51 against 50 and 49 against
    // 50 both give 2.0 %. It is taken from the numbers passed in and not from the shown texts, so
    // two texts that look alike can still differ here. The two numbers must share a unit, which
    // then cancels out.
    const double change = std::fabs(designed - standard) / standard * 100.0;
    std::string words = std::string("With the standard radius of 2/30 ft the ") + quantity + " is " +
                        withUnit(trimmed(standardShown), unit) + ": the radius given changes it by ";
    // The comparison uses the unrounded percentage: 0.99 is reported as "under 1 %", while exactly
    // 1 is written out as "1.0 %".
    if (change < 1.0)
        words += "under 1 %, so here it matters little.";
    else
        words += FixedText(change, 1) + " %.";
    section.paragraphs.push_back(words);
    section.rows = {
        {"Standard radius, r = 2/30 ft", withUnit(trimmed(standardShown), unit), ""},
        {"As designed, r = " + radiusText(radius.radius, units), withUnit(trimmed(shown), unit), ""}};
    return section;
}

// The same calculation with the conductivities' box texts halved or doubled together, as
// the user would retype them: the two layers keep their ratio.
template <typename Run>
ReportSection twoLayerSensitivitySection(float above, float below, const std::string& shown,
                                         const char* quantity, const std::string& unit, UnitSystem units,
                                         Run&& run)
{
    ReportSection section;
    section.heading = "How much the conductivity matters";
    section.paragraphs.push_back(std::string("Soil conductivity is an estimate: the ") + quantity +
                                 " for half and for twice both conductivities show how much it matters.");
    const auto both = [&](float kt, float kb) {
        return "Kt = " + conductivityText(kt, units) + ", Kb = " + conductivityText(kb, units);
    };
    const auto row = [&](const char* label, double factor) {
        // The product is formed in double and then narrowed, and the one factor serves both
        // layers. With Kt = 2 and Kb = 1, the factor 0.5 gives 1 and 0.5, still two to one.
        const float kt = static_cast<float>(double(above) * factor);
        const float kb = static_cast<float>(double(below) * factor);
        ReportRow result;
        // The label is complete before the try, so a row that cannot be computed still shows which
        // pair was tried.
        result.label = std::string(label) + ", " + both(kt, kb);
        try {
            result.value = withUnit(reportparts::shown(run(NumberTextIn(kt, Quantity::Conductivity, units),
                                                           NumberTextIn(kb, Quantity::Conductivity, units))),
                                    unit);
        } catch (const CalculationError& error) {
            result.value = "cannot be computed";
            result.note = error.what();
        }
        return result;
    };
    section.rows.push_back(row("Half the conductivities", 0.5));
    // The middle row is the design's own result text and is not calculated again, so it agrees
    // with the Result section to the last digit.
    section.rows.push_back(
        {"As designed, " + both(above, below), withUnit(reportparts::shown(shown), unit), ""});
    section.rows.push_back(row("Twice the conductivities", 2.0));
    return section;
}

} // namespace

// The mode decides which quantity is an input and which the result, and with that the units,
// headings and words used throughout. Sections are pushed in the order they are read. The summary,
// the appendix and the picture have their own fields in the report, so they can be filled at the
// point where their values are known.
ReportContent steadyReport(const ReportSoil& soil, const SteadyDesign& design, const ReportStamp& stamp)
{
    const DesignValues& w = design.result.values;
    const SteadyBoxes& boxes = design.boxes;
    const UnitSystem u = boxes.units;
    const bool spacingMode = design.mode == SteadyMode::Spacing;
    const std::string length = unitOf(Quantity::Length, u);
    const std::string coefficient = unitOf(Quantity::DrainageCoefficient, u);
    ReportContent report = baseReport(soil, stamp, u);
    report.subtitle = spacingMode ? "Steady-state design: the drain spacing a drainage coefficient requires"
                                  : "Steady-state design: the drainage coefficient a drain spacing removes";

    // The radius is read from the boxes once and then serves the input row, the assumptions, the
    // comparison with the standard radius and the method text, so these cannot disagree.
    const DrainRadiusValue radius = readDrainRadius(boxes.radius, InputTab::Steady, u);
    ReportSection inputs;
    inputs.heading = "Inputs";
    // The conductivity row has to stay last in this list, because the two-layer case below
    // relabels whichever row is at the back.
    inputs.rows = {{"Drain depth", lengthText(w.DrainDepth, u), "below the surface"},
                   {"Depth to the impermeable layer", lengthText(w.ImpDepth, u),
                    sourceOf(soil, boxes.impDepth, &SoilBoxTexts::steadyImpDepth)},
                   {"Depth to the mid-drain water table", lengthText(w.MidDepth, u), "below the surface"},
                   {"Hydraulic conductivity K", conductivityText(w.HydCon, u),
                    sourceOf(soil, boxes.hydCon, &SoilBoxTexts::steadyHydCon)}};
    // With two layers the row just added holds the conductivity above the drains, so it is renamed
    // and the one below follows it. With one layer the row keeps its plain label K.
    if (w.twoLayers()) {
        inputs.rows.back().label = "Hydraulic conductivity above the drains Kt";
        inputs.rows.push_back({"Hydraulic conductivity below the drains Kb",
                               conductivityText(w.HydConBelow, u),
                               sourceOf(soil, boxes.hydConBelow, &SoilBoxTexts::steadyHydConBelow)});
    }
    // The coefficient the iteration takes, in ft/day (m/day).
    if (spacingMode)
        inputs.rows.push_back(
            {"Drainage coefficient q",
             boxValue(boxes.dCoeff, input("txtDCoeff").caption.in(u), Quantity::DrainageCoefficient, u),
             numberIn(w.DCoeffFtPerDay, Quantity::Conductivity, u) + " " +
                 unitOf(Quantity::Conductivity, u)});
    else
        inputs.rows.push_back(
            {"Drain spacing L", withUnit(numberIn(w.Spacing, Quantity::Length, u), length), ""});
    // The height comes from the design's values and the note tells how it follows: drains 4 ft
    // deep with the water table 1 ft deep midway give m = 3 ft.
    inputs.rows.push_back({"Water table above the drains m", lengthText(w.WtHeight, u),
                           "drain depth − depth to the water table"});
    inputs.rows.push_back({"Drains to the impermeable layer d", lengthText(w.DrainToImp, u),
                           "depth to the layer − drain depth"});
    addRadiusRow(inputs.rows, radius, u);
    report.sections.push_back(std::move(inputs));
    if (w.twoLayers())
        report.sections.push_back(profileSection(soil, boxes, w, u));

    // The result section must be the last one pushed when the intensity row is added, since that
    // row goes to sections.back().
    report.sections.push_back(spacingMode
                                  ? spacingResult(design.result, w, u)
                                  : directResult("Drainage coefficient", coefficient, design.result, w, u));
    // The row is left out when there is no intensity. When the intensity has no ratio, the row
    // stays and its note ends without the comparison with q.
    if (const auto intensity = steadyIntensity(design))
        report.sections.back().rows.push_back(
            {"Drainage intensity",
             withUnit(significantText(fromUs(Quantity::DrainageCoefficient, u, intensity->intensity), 3),
                      unitOf(Quantity::DrainageCoefficient, u)),
             "the outflow of this spacing with the water table at the surface midway" +
                 (intensity->ratio ? ", " + significantText(*intensity->ratio, 3) + " times q"
                                   : std::string())});
    report.appendix.push_back(appendixOf(design.result, spacingMode, "the coefficient", u));
    // The picture stands on page 1, under the summary.
    report.pictureAfter = 0;
    const double spacing = shownSpacing(spacingMode, design.result.text, w.Spacing, u);
    // The summary lists what was given beside the result. In spacing mode the coefficient follows
    // the drain depth; otherwise the spacing is put in front of it. The quantity found is not
    // repeated here, as it is the summary's main row.
    std::vector<ReportRow> glance{{"Drain depth", lengthText(w.DrainDepth, u), ""}};
    if (spacingMode)
        glance.push_back(
            {"Drainage coefficient",
             boxValue(boxes.dCoeff, input("txtDCoeff").caption.in(u), Quantity::DrainageCoefficient, u), ""});
    else
        glance.insert(glance.begin(),
                      {"Drain spacing", withUnit(numberIn(w.Spacing, Quantity::Length, u), length), ""});
    glance.push_back({"Tile length", tilePerArea(spacing, u), ""});
    report.summary = summaryOf(
        spacingMode ? ReportRow{"Required spacing", withUnit(shown(design.result.text), length), ""}
                    : ReportRow{"Drainage coefficient", withUnit(shown(design.result.text), coefficient), ""},
        std::move(glance));
    // The layout is not const because its warnings are moved out into the assumptions below. The
    // tile section is built from it before that.
    DesignLayout layout = designLayout(design);
    report.sections.push_back(
        tileSection(layout, shownSpacingText(spacingMode, design.result.text, w.Spacing, u), u));
    DesignBasis basis{false, WaterTableShape::Elliptic, w.ImpDepth, u};
    basis.twoLayers = w.twoLayers();
    basis.radius = radius;
    addBasis(report, basis, std::move(layout.warnings));

    // These plurals are set into the sentence "the … for half and for twice the conductivity show
    // how much it matters", so they have to fit its verb.
    const char* const results = spacingMode ? "required spacings" : "drainage coefficients removed";
    const std::string& resultUnit = spacingMode ? length : coefficient;
    if (w.twoLayers())
        report.sections.push_back(
            twoLayerSensitivitySection(w.HydCon, w.HydConBelow, design.result.text, results, resultUnit, u,
                                       [&](const std::string& above, const std::string& below) {
                                           // The boxes are copied for each run, so the design
                                           // stays as it was and the other inputs keep their
                                           // texts. The whole calculation is repeated in the same
                                           // mode, and its text is rounded in the same way as the
                                           // result it stands beside.
                                           SteadyBoxes changed = boxes;
                                           changed.hydCon = above;
                                           changed.hydConBelow = below;
                                           return steadyCalculate(design.mode, changed).text;
                                       }));
    else
        report.sections.push_back(sensitivitySection(w.HydCon, design.result.text, results, resultUnit, u,
                                                     [&](const std::string& hydCon) {
                                                         // One layer has a single conductivity to change; the
                                                         // box for the lower layer is copied as it is.
                                                         SteadyBoxes changed = boxes;
                                                         changed.hydCon = hydCon;
                                                         return steadyCalculate(design.mode, changed).text;
                                                     }));
    if (radius.choice != RadiusChoice::Standard) {
        SteadyBoxes standard = boxes;
        // Empty radius boxes select the standard radius; the remaining boxes stay as the user
        // filled them, so the difference between the two results comes from the radius alone.
        standard.radius = RadiusBoxes{};
        try {
            // The percentage is worked out from spacings before rounding, or from coefficients in
            // inches per day. Their unit may differ from the one shown, which does no harm because
            // the change is a ratio; the texts passed beside them are in the design's units.
            const SteadyResult other = steadyCalculate(design.mode, standard);
            report.sections.push_back(
                spacingMode ? radiusSection(design.result.text, w.Spacing, other.text, other.values.Spacing,
                                            radius, "required spacing", length, u)
                            : radiusSection(design.result.text, design.result.coefficientInPerDay, other.text,
                                            other.coefficientInPerDay, radius, "drainage coefficient removed",
                                            coefficient, u));
        } catch (const CalculationError&) {
            // The standard radius cannot design this field: nothing to compare with.
        }
    }

    ReportSection method;
    method.heading = "Method";
    // The method text is given the layers and the radius as well as the mode, the same facts the
    // assumptions above were built from.
    method.paragraphs = steadyMethod(design.mode, u, MethodProfile{w.twoLayers(), radius});
    report.sections.push_back(std::move(method));

    // The heading is set before the try, so it stands over the error text too if the profile
    // cannot be calculated.
    report.pictureHeading = "Water table between two drains";
    try {
        // The profile has to be stored first, since the next statement reads its coefficient. q is
        // written in the unit of the conductivity because the formula divides q·x·(L − x) by K,
        // and the quotient must be a length squared to be added to de².
        report.profile = steadyProfile(design);
        const std::string q = "q = " + numberIn(float(report.profile->dCoeff), Quantity::Conductivity, u) +
                              " " + unitOf(Quantity::Conductivity, u);
        // Both formulas give y = 0 at the drains and m midway. For one layer with de = 4, K = 2, q
        // = 0.02 and L = 60, the term at x = 30 is 0.02·30·30/2 = 9, so y = −4 + √(16 + 9) = 1.
        // The two-layer formula becomes the same one when Kt equals Kb, as every term can then be
        // divided by K.
        if (w.twoLayers())
            report.pictureCaption =
                "Height of the water table above the drains across one spacing, y(x) = (−Kb·de + "
                "√((Kb·de)² + Kt·q·x·(L − x))) / Kt, with L = " +
                lengthText(w.Spacing, u) + ", de = " + lengthText(w.EqDepth, u) + ", " + q +
                ", Kt = " + conductivityText(w.HydCon, u) +
                " above the drains and Kb = " + conductivityText(w.HydConBelow, u) +
                " below them; midway between the drains it stands m = " + lengthText(w.WtHeight, u) +
                " above them.";
        else
            report.pictureCaption =
                "Height of the water table above the drains across one spacing, y(x) = −de + "
                "√(de² + q·x·(L − x)/K), with L = " +
                lengthText(w.Spacing, u) + ", de = " + lengthText(w.EqDepth, u) + ", " + q +
                " and K = " + conductivityText(w.HydCon, u) +
                "; midway between the drains it stands m = " + lengthText(w.WtHeight, u) + " above them.";
    } catch (const CalculationError& error) {
        // A profile that cannot be calculated does not cost the user the report: the message takes
        // the caption's place and the sections already built remain.
        report.pictureCaption = error.what();
    }
    return report;
}

// The order of sections follows the steady report, but with one conductivity and so without a soil
// profile. Here the other quantity beside the spacing is a time, and the water table's shape
// enters each recalculation as well as the method and the caption.
ReportContent transientReport(const ReportSoil& soil, const TransientDesign& design, const ReportStamp& stamp)
{
    const DesignValues& w = design.result.values;
    const TransientBoxes& boxes = design.boxes;
    const UnitSystem u = boxes.units;
    const bool spacingMode = design.mode == TransientMode::Spacing;
    const std::string length = unitOf(Quantity::Length, u);
    ReportContent report = baseReport(soil, stamp, u);
    report.subtitle = "Transient design, " + shapeName(design.shape) + " water table: " +
                      (spacingMode ? "the drain spacing that lowers the water table in a given time"
                                   : "the time a drain spacing needs to lower the water table");

    const DrainRadiusValue radius = readDrainRadius(boxes.radius, InputTab::Transient, u);
    ReportSection inputs;
    inputs.heading = "Inputs";
    // The depths come from the transient fields, whose names begin with T, while conductivity,
    // porosity and spacing have no such prefix. The source of each soil value is looked up through
    // the transient members of the soil's texts, not the steady ones.
    inputs.rows = {
        {"Drain depth", lengthText(w.TDrainDepth, u), "below the surface"},
        {"Depth to the impermeable layer", lengthText(w.TImpDepth, u),
         sourceOf(soil, boxes.impDepth, &SoilBoxTexts::transientImpDepth)},
        {"Initial depth to the mid-drain water table", lengthText(w.TIMidDepth, u), "below the surface"},
        {"Final depth to the mid-drain water table", lengthText(w.TFMidDepth, u), "below the surface"},
        {"Hydraulic conductivity K", conductivityText(w.HydCon, u),
         sourceOf(soil, boxes.hydCon, &SoilBoxTexts::transientHydCon)},
        {"Drainable porosity f", porosityText(w.DrainPor),
         sourceOf(soil, boxes.drainPor, &SoilBoxTexts::transientDrainPor)}};
    // The time is in days in both unit systems, so it is neither converted nor given a unit that
    // depends on `u`.
    if (spacingMode)
        inputs.rows.push_back({"Drawdown time t", withUnit(number(w.DrainTime), "days"), ""});
    else
        inputs.rows.push_back(
            {"Drain spacing L", withUnit(numberIn(w.Spacing, Quantity::Length, u), length), ""});
    // Heights are measured up from the drains and depths down from the surface, so the initial
    // height is the larger: drains at 4 ft with depths of 1 ft and then 2 ft give m0 = 3 ft and m
    // = 2 ft.
    inputs.rows.push_back(
        {"Initial height above the drains m0", lengthText(w.WtHeight0, u), "drain depth − initial depth"});
    inputs.rows.push_back(
        {"Final height above the drains m", lengthText(w.WtHeight, u), "drain depth − final depth"});
    inputs.rows.push_back({"Drains to the impermeable layer d", lengthText(w.DrainToImp, u),
                           "depth to the layer − drain depth"});
    addRadiusRow(inputs.rows, radius, u);
    report.sections.push_back(std::move(inputs));

    // The three outflow rows below are added to sections.back(), so no other section may be pushed
    // between this one and them.
    report.sections.push_back(spacingMode ? spacingResult(design.result, w, u)
                                          : directResult("Time", "days", design.result, w, u));
    report.appendix.push_back(appendixOf(design.result, spacingMode, "the time", u));
    const TransientOutflow outflow = transientOutflow(w);
    // The outflows arrive in inches per day; this writes them in the design's units with the
    // matching label, for the result rows and for the summary.
    const auto rate = [u](double inPerDay) {
        return outflowRateText(inPerDay, u) + " " + std::string(unitLabel(Quantity::DrainageCoefficient, u));
    };
    // With f = 0.05, a fall from 3 ft to 2 ft in 2 days drains 0.05·(3 − 2)/2 = 0.025 ft/day,
    // which is 0.3 in/day.
    report.sections.back().rows.push_back(
        {"Outflow on average", rate(outflow.average), "f·(m0 − m)/t, the water the drawdown removes"});
    // The start and the end use one formula at two heights. For K = 2 ft/day, de = 4 ft and L = 60
    // ft, m0 = 3 ft gives 4·2·3·(8 + 3)/3600 = 0.073 ft/day, and m = 2 ft gives 4·2·2·(8 + 2)/3600
    // = 0.044 ft/day: the outflow drops as the water table falls.
    report.sections.back().rows.push_back(
        {"Outflow at the start", rate(outflow.start), "4·K·m0·(2·de + m0)/L², with the water table at m0"});
    report.sections.back().rows.push_back(
        {"Outflow at the end", rate(outflow.end), "4·K·m·(2·de + m)/L², with the water table at m"});
    // The picture stands on page 1, under the summary.
    report.pictureAfter = 0;
    const double spacing = shownSpacing(spacingMode, design.result.text, w.Spacing, u);
    // The unit is written once, after the second depth, as in "1 to 2 ft deep". The time is added
    // in spacing mode, where it was given; otherwise it is the result and already the summary's
    // main row.
    const std::string drawdown = depthText(fromUs(Quantity::Length, u, w.TIMidDepth)) + " to " +
                                 lengthText(w.TFMidDepth, u) + " deep" +
                                 (spacingMode ? " in " + daysText(number(w.DrainTime)) : std::string());
    std::vector<ReportRow> glance{{"Drain depth", lengthText(w.TDrainDepth, u), ""},
                                  {"Drawdown", drawdown, ""},
                                  {"Outflow on average", rate(outflow.average), ""},
                                  {"Tile length", tilePerArea(spacing, u), ""}};
    // A spacing that was given goes to the front of the list; one that was found is the summary's
    // main row instead.
    if (!spacingMode)
        glance.insert(glance.begin(),
                      {"Drain spacing", withUnit(numberIn(w.Spacing, Quantity::Length, u), length), ""});
    report.summary =
        summaryOf(spacingMode ? ReportRow{"Required spacing", withUnit(shown(design.result.text), length), ""}
                              : ReportRow{"Time", withUnit(shown(design.result.text), "days"), ""},
                  std::move(glance));
    DesignLayout layout = designLayout(design);
    report.sections.push_back(
        tileSection(layout, shownSpacingText(spacingMode, design.result.text, w.Spacing, u), u));
    // The leading flag is true here and false in the steady report, and the shape is the one the
    // design was calculated with.
    DesignBasis basis{true, design.shape, w.TImpDepth, u};
    basis.radius = radius;
    addBasis(report, basis, std::move(layout.warnings));

    report.sections.push_back(
        sensitivitySection(w.HydCon, design.result.text, spacingMode ? "required spacings" : "times needed",
                           spacingMode ? length : std::string("days"), u, [&](const std::string& hydCon) {
                               // A copy of the boxes is changed, and mode and shape are passed on
                               // as designed, so that the conductivity is the one thing that
                               // differs between the rows.
                               TransientBoxes changed = boxes;
                               changed.hydCon = hydCon;
                               return transientCalculate(design.mode, design.shape, changed).text;
                           }));
    if (radius.choice != RadiusChoice::Standard) {
        TransientBoxes standard = boxes;
        standard.radius = RadiusBoxes{};
        try {
            // Like is compared with like: spacings before rounding in one mode, drawdown times in
            // days in the other. If this calculation throws, nothing has been pushed yet, so the
            // section is missing as a whole and never half filled.
            const TransientResult other = transientCalculate(design.mode, design.shape, standard);
            report.sections.push_back(
                spacingMode ? radiusSection(design.result.text, w.Spacing, other.text, other.values.Spacing,
                                            radius, "required spacing", length, u)
                            : radiusSection(design.result.text, w.DrainTime, other.text,
                                            other.values.DrainTime, radius, "time needed", "days", u));
        } catch (const CalculationError&) {
            // The standard radius cannot design this field: nothing to compare with.
        }
    }

    ReportSection method;
    method.heading = "Method";
    method.paragraphs = transientMethod(design.shape, spacingMode, u, MethodProfile{false, radius});
    report.sections.push_back(std::move(method));

    report.pictureHeading = "Falling water table midway between the drains";
    try {
        // The drawdown is stored before the caption is built, because the caption for the other
        // shape reads its start time.
        report.drawdown = transientDrawdown(design);
        std::string caption = "Height of the mid-drain water table above the drains over the drawdown time, ";
        // At t = 0, A is 1 and the elliptic formula gives 2·de·m0/(2·de) = m0, so its curve begins
        // at the initial height. The other formula would begin at 1.16·m0, above the initial water
        // table; it comes down to m0 when A reaches 1.16, and that is the time the caption names
        // as the start of the drawing.
        if (design.shape == WaterTableShape::Elliptic)
            caption += "m(t) = 2·de·m0 / (A·(2·de + m0) − m0)";
        else
            caption += "m(t) = 1.16·m0 / A, drawn from the time at which it has fallen to m0 (" +
                       daysText(number(float(report.drawdown->startTime))) + ")";
        // The exponent has no dimension, since K·de·t and f·L² are both lengths squared, so the
        // formula reads the same in feet and in metres. For the elliptic shape with de = 4, m0 = 3
        // and m = 2, the end is reached at A = 15/11: 2·4·3/(15 − 3) = 2.
        caption += " with A = exp(10·K·de·t / (f·L²)): from m0 = " + lengthText(w.WtHeight0, u) +
                   " to m = " + lengthText(w.WtHeight, u) + " in t = " + daysText(number(w.DrainTime)) + ".";
        report.pictureCaption = caption;
    } catch (const CalculationError& error) {
        // The message replaces the caption, and the report is still returned with its other parts.
        report.pictureCaption = error.what();
    }
    return report;
}

} // namespace quarnel
