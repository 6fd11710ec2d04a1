// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/report_parts.h"

#include "drainage/design_texts.h"
#include "results/report_content.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "drainage/inputs.h"

namespace quarnel::reportparts {

namespace {

// A text with a zero before a bare point, and without a leading blank.
std::string documentNumber(std::string text)
{
    // The blank has to go first, because both tests below look at the start of the text: " .5"
    // becomes ".5" and then "0.5".
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    // Searching backwards from position 0 can match only at the start, so a point further on, as
    // in "1.5", is left alone.
    if (text.rfind(".", 0) == 0)
        return "0" + text;
    // substr(1) drops the minus and keeps the point, so "-.5" becomes "-0.5".
    if (text.rfind("-.", 0) == 0)
        return "-0" + text.substr(1);
    return text;
}

// Removes leading blanks; a title of blanks alone becomes empty, which soilSection takes as no
// title.
std::string shownTitle(const std::string& title)
{
    const auto first = title.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : title.substr(first);
}

std::string porosity(double drainPor)
{
    return porosityText(drainPor);
}

// Three cases, tested in this order: a soil of the user's own, no series chosen (index 0), and a
// catalogue series. `userSoil` comes first and so decides whatever the index holds.
ReportSection soilSection(const ReportSoil& soil, UnitSystem units)
{
    ReportSection section;
    section.heading = "Soil";
    if (soil.userSoil) {
        section.paragraphs.push_back(soil.name);
        section.paragraphs.push_back(
            "One of the user's own soils (My Soils), with the values the user gave:");
        // Here an empty group gets no row, whereas a catalogue series below has its group row in
        // any case.
        if (!soil.group.empty())
            section.rows.push_back({"Drainage group", soil.group, ""});
        // As a catalogue soil's values are written; a value no box can store, as the library
        // holds it (in US units).
        const auto value = [](float stored, const std::string& text, const std::string& written,
                              const char* unit) { return stored > 0 ? written : withUnit(text, unit); };
        // The written text already carries its unit and is in the report's units. The library text
        // is bare and in US units, hence the fixed "ft/day" whatever `units` is. A stored value of
        // 0 or less selects the library text.
        section.rows.push_back(
            {"Hydraulic conductivity K",
             value(soil.hydCon, soil.boxes.steadyHydCon, conductivityText(soil.hydCon, units), "ft/day"),
             ""});
        // The porosity has no unit; withUnit leaves a text unchanged when given an empty one.
        section.rows.push_back(
            {"Drainable porosity f",
             value(soil.drainPor, soil.boxes.transientDrainPor, porosity(soil.drainPor), ""), ""});
        section.rows.push_back(
            {"Depth to the impermeable layer",
             value(soil.impDepth, soil.boxes.steadyImpDepth, lengthText(soil.impDepth, units), "ft"), ""});
        if (!soil.note.empty())
            section.rows.push_back({"Note", soil.note, ""});
        return section;
    }
    if (soil.index == 0) {
        const std::string title = shownTitle(soil.title);
        // Both titles are compared without their leading blanks, so that the placeholder for "no
        // soil" is recognised and not printed as if it were a soil's name.
        if (!title.empty() && title != shownTitle(std::string(NoSoilTitle)))
            section.paragraphs.push_back(title);
        section.paragraphs.push_back(
            "No soil series of the catalogue was chosen: " + std::string(TypedByUser) + ".");
        return section;
    }
    // The values below come from the soil's own fields, not from the boxes, so they stay the
    // catalogue's even where the user has typed over them.
    section.paragraphs.push_back(shownTitle(soil.title));
    section.paragraphs.push_back("Catalogue values of the series:");
    section.rows = {{"Drainage group", soil.group, ""},
                    {"Hydraulic conductivity K", conductivityText(soil.hydCon, units), ""},
                    {"Drainable porosity f", porosity(soil.drainPor), ""},
                    {"Depth to the impermeable layer", lengthText(soil.impDepth, units), ""}};
    return section;
}

// Shared by the one-layer, two-layer and transient methods. The standard radius is given as its
// fraction with the rounded value in brackets; another radius is given as its value with its
// source in brackets, as in "0.250 ft (typed by the user)".
std::string equivalentDepthWords(UnitSystem units, const DrainRadiusValue& radius)
{
    const std::string r =
        radius.choice == RadiusChoice::Standard
            ? std::string("2/30 ft (") + (units == UnitSystem::Metric ? "0.0203 m" : "0.0667 ft") + ")"
            : radiusText(radius.radius, units) + " (" + radiusSource(radius, units) + ")";
    return "de is Hooghoudt's equivalent depth: the depth that stands in for the depth d from the drains "
           "down "
           "to the impermeable layer, so that purely horizontal flow meets the resistance of the real flow "
           "converging on the drains. It is computed for d, the spacing L and the effective drain radius r "
           "= " +
           r + " with the closed form and the series of van der Molen and Wesseling.";
}

// The starting spacing of 100 ft and the 1 ft step are literal text, repeated in iterationNote. If
// the iteration changes, both must be changed with it. The metric text keeps the feet because the
// iteration itself runs in feet.
std::string iterationWords(UnitSystem units)
{
    if (units == UnitSystem::Metric)
        return "The spacing is found by iteration: from L = 100 ft (30.48 m), de and L are computed in turn "
               "until a step changes L by 1 ft (0.3048 m) or less. The spacing is shown in metres to one "
               "decimal.";
    return "The spacing is found by iteration: from L = 100 ft, de and L are computed in turn until a step "
           "changes L by 1 ft or less. The spacing is shown in whole feet.";
}

// Added as the last paragraph of a method in metric reports only, since US inputs need no
// conversion.
const char* const ConversionWords =
    "The program calculates in US units: each metric input is converted (1 ft = 0.3048 m, 1 in = 25.4 mm) "
    "and stored as the US input would be, and the results are converted back.";

// The shapes differ only inside the logarithm. With m = m0 the elliptic argument is 1 and its
// logarithm 0, while the parabolic one leaves ln 1.16 ≈ 0.148.
std::string transientEquation(WaterTableShape shape)
{
    return shape == WaterTableShape::Elliptic ? "L² = 10·K·de·t / (f·ln(m0·(2·de + m) / (m·(2·de + m0))))"
                                              : "L² = 10·K·de·t / (f·ln(1.16·m0 / m))";
}

// Hooghoudt's equation for two layers meeting at drain level: the flow above the drains
// through the layer above them, the flow below through the equivalent depth of the layer below.
std::vector<std::string> twoLayerMethod(SteadyMode mode, UnitSystem units, const MethodProfile& profile)
{
    // The units are woven into the sentences piece by piece, so a symbol added to the equation
    // needs both its metric and its US wording.
    const bool metric = units == UnitSystem::Metric;
    std::vector<std::string> words{
        "Hooghoudt's steady-state equation for a soil of two layers that meet at drain level, with the "
        "equivalent depth of the layer below the drains: L² = (8·Kb·de·m + 4·Kt·m²) / q (Hooghoudt 1940; "
        "Ritzema 1994). The water flowing below the drains meets the conductivity Kb, the water above "
        "them Kt; with Kb = Kt it is the equation of one layer, L² = 4·K·m·(2·de + m) / q.",
        std::string("L is the drain spacing (") + (metric ? "m" : "ft") +
            "), Kt the hydraulic conductivity of the layer above the drains and Kb that of the layer below "
            "them (" +
            (metric ? "m/day" : "ft/day") + "), q the drainage coefficient (" +
            (metric ? "m/day: the mm/day entered divided by 1,000"
                    : "ft/day: the in/day entered divided by 12") +
            "), m the height of the mid-drain water table above the drains (drain depth − depth to the water "
            "table, " +
            (metric ? "m" : "ft") + ").",
        equivalentDepthWords(units, profile.radius)};
    // Any mode other than Spacing has the spacing given, so the equation is shown solved for q in
    // place of the iteration.
    if (mode == SteadyMode::Spacing)
        words.push_back(iterationWords(units));
    else
        words.push_back(
            std::string("The drainage coefficient follows from the given spacing: q = (8·Kb·de·m + "
                        "4·Kt·m²) / L², shown in ") +
            (metric ? "mm/day (m/day × 1,000)." : "in/day (ft/day × 12)."));
    if (metric)
        words.push_back(ConversionWords);
    return words;
}

} // namespace

// Writes a number as it stands, without converting it; numberIn is the counterpart for a US value
// to be shown in other units.
std::string number(float value)
{
    return documentNumber(NumberText(value));
}

// The value is held in US units and converted on the way to text; the unit itself is not added.
std::string numberIn(float usValue, Quantity quantity, UnitSystem units)
{
    return documentNumber(NumberTextIn(usValue, quantity, units));
}

std::string withUnit(const std::string& value, std::string_view unit)
{
    // The value's leading blanks are copied first and daysText supplies the number with its word,
    // so the text keeps its indent.
    if (unit == "days") // one day, not "1 days"
        return value.substr(0, value.find_first_not_of(' ')) + daysText(value);
    // An empty unit must not leave a trailing blank, as it would after a porosity.
    return unit.empty() ? value : value + " " + std::string(unit);
}

// Strips every leading blank but, unlike documentNumber, adds no zero before a bare point.
std::string shown(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string unitOf(Quantity quantity, UnitSystem units)
{
    return std::string(unitLabel(quantity, units));
}

// Reads the box and rewrites its number in the style asked for. The number stays in the box's own
// units: `units` chooses the label and converts nothing.
std::string boxValue(const std::string& text, std::string_view caption, Quantity quantity, UnitSystem units,
                     Written written)
{
    const std::string_view unit = unitLabel(quantity, units);
    try {
        const float value = readBox(text, caption);
        switch (written) {
        case Written::Depth:
            return withUnit(depthText(value), unit);
        case Written::Significant:
            return withUnit(significantText(value), unit);
        case Written::Porosity:
            return withUnit(porosityText(value), unit);
        // AsShown leaves the switch for the plain number below, without fixed decimals or a set
        // count of digits.
        case Written::AsShown:
            break;
        }
        return withUnit(number(value), unit);
    } catch (const CalculationError&) {
        // A text that cannot be read as a number is reported as it stands with its unit, so one
        // bad box does not stop the report.
        return withUnit(text, unit);
    }
}

// `box` selects which of the soil's box texts to compare with. The comparison is of text, not
// value, so "3.0" typed over a catalogue "3" counts as typed by the user.
std::string sourceOf(const ReportSoil& soil, const std::string& boxText, std::string SoilBoxTexts::*box)
{
    if (soil.index != 0 && boxText == soil.boxes.*box)
        return "catalogue: " + soil.name;
    // Reached by a soil of the user's own whose index is 0; with any other index the line above
    // would already have named the catalogue.
    if (soil.userSoil && boxText == soil.boxes.*box)
        return "My Soils: " + soil.name;
    return TypedByUser;
}

std::string shapeName(WaterTableShape shape)
{
    return shape == WaterTableShape::Elliptic ? "elliptic" : "parabolic";
}

// Starts a report with the parts that do not depend on the calculation. Warnings, assumptions,
// references and disclaimer stay empty until addBasis sets them.
ReportContent baseReport(const ReportSoil& soil, const ReportStamp& stamp, UnitSystem units)
{
    ReportContent report;
    report.units = units;
    report.title = "Subsurface Drainage Design Report";
    report.date = stamp.date;
    report.sections.push_back(soilSection(soil, units));
    report.footer = "Quarnel " + stamp.version + " · " + stamp.date;
    return report;
}

// The paragraphs build on one another: the equation, its symbols, the equivalent depth, then how
// the unknown is found, and for metric the conversion.
std::vector<std::string> steadyMethod(SteadyMode mode, UnitSystem units, const MethodProfile& profile)
{
    const bool metric = units == UnitSystem::Metric;
    // Two layers have their own equation and symbols, so that text replaces the whole list and is
    // not added to it.
    if (profile.twoLayers)
        return twoLayerMethod(mode, units, profile);
    std::vector<std::string> words{
        "Hooghoudt's steady-state equation with the equivalent depth: L² = 4·K·m·(2·de + m) / q.",
        metric
            ? "L is the drain spacing (m), K the hydraulic conductivity (m/day), q the drainage coefficient "
              "(m/day: the mm/day entered divided by 1,000), m the height of the mid-drain water table "
              "above the drains (drain depth − depth to the water table, m)."
            : "L is the drain spacing (ft), K the hydraulic conductivity (ft/day), q the drainage "
              "coefficient "
              "(ft/day: the in/day entered divided by 12), m the height of the mid-drain water table above "
              "the drains (drain depth − depth to the water table, ft).",
        equivalentDepthWords(units, profile.radius)};
    // When the spacing is sought it appears on both sides, since de depends on L, and so iteration
    // is needed. With L given, q follows directly.
    if (mode == SteadyMode::Spacing)
        words.push_back(iterationWords(units));
    else
        words.push_back(
            std::string("The drainage coefficient follows from the given spacing: q = 4·K·m·(2·de + "
                        "m) / L², shown in ") +
            (metric ? "mm/day (m/day × 1,000)." : "in/day (ft/day × 12)."));
    if (metric)
        words.push_back(ConversionWords);
    return words;
}

// Takes only the radius from `profile`; its `twoLayers` has no effect here, in line with
// designAssumptions, which describes a transient soil as homogeneous.
std::vector<std::string> transientMethod(WaterTableShape shape, bool iterated, UnitSystem units,
                                         const MethodProfile& profile)
{
    const bool metric = units == UnitSystem::Metric;
    const char* const unit = metric ? "m" : "ft";
    std::vector<std::string> words{
        "The falling water table between drains with the equivalent depth, for an " + shapeName(shape) +
            " water-table shape: " + transientEquation(shape) + ", with the constant factor 10.",
        std::string(
            "t is the drawdown time (days), f the drainable porosity, K the hydraulic conductivity (") +
            (metric ? "m/day" : "ft/day") +
            "), m0 and m the initial and final heights of the mid-drain water table above the drains (" +
            unit + "), L the drain spacing (" + unit + ").",
        equivalentDepthWords(units, profile.radius)};
    // `iterated` means the spacing was sought. Otherwise the time is given by reference to "the
    // logarithm above", so this paragraph must come after the one with the equation.
    if (iterated)
        words.push_back(iterationWords(units));
    else
        words.push_back(
            "The time follows from the given spacing: t = L²·f / (10·K·de) times the logarithm above.");
    if (metric)
        words.push_back(ConversionWords);
    return words;
}

// Takes its arguments by value and moves them on, so a caller that passes temporaries pays for no
// copy of the rows.
ReportSummary summaryOf(ReportRow result, std::vector<ReportRow> rows)
{
    ReportSummary summary;
    summary.heading = "Summary";
    summary.result = std::move(result);
    summary.rows = std::move(rows);
    return summary;
}

std::string perAreaUnit(UnitSystem units)
{
    return units == UnitSystem::Metric ? "m/ha" : "ft/acre";
}

// Expects the spacing as the report shows it, in `units`, so that the length per area agrees with
// the spacing printed beside it.
std::string tilePerArea(double shownSpacing, UnitSystem units)
{
    return tileLengthText(shownSpacing, units) + " " + perAreaUnit(units);
}

// The steps arrive as finished text; `note` goes in the row's third field and is meant for wording
// such as iterationNote gives.
ReportSection calculationAppendix(const std::string& steps, const std::string& note)
{
    ReportSection section;
    section.heading = "Appendix: the calculation";
    section.paragraphs.push_back("The steps the program took to reach the result, for checking it by hand.");
    section.rows = {{"Iteration steps", steps, note}};
    return section;
}

// The short form of iterationWords for a table row; the two must state the same start and stopping
// step.
std::string iterationNote(UnitSystem units)
{
    return units == UnitSystem::Metric
               ? "from L = 100 ft (30.48 m) until a step changes L by 1 ft (0.3048 m) or less"
               : "from L = 100 ft until a step changes L by 1 ft or less";
}

// Overwrites these four fields, so warnings added to the report earlier would be lost. The
// warnings are passed in because they depend on the spacing and drain depth, which DesignBasis
// does not hold.
void addBasis(ReportContent& report, const DesignBasis& basis, std::vector<std::string> warnings)
{
    report.warnings = std::move(warnings);
    report.assumptions = designAssumptions(basis);
    report.references = designReferences(basis.transient);
    report.disclaimer = ReportDisclaimer;
}

// The spacing a design is laid out at, in its units: the result as shown, or the spacing it
// was given as its box shows it.
double shownSpacing(bool spacingMode, const std::string& resultText, float spacing, UnitSystem units)
{
    // A result text is already in `units` and is read back as it stands; a given spacing is held
    // in feet and goes through shownValue. The argument for the other mode is ignored.
    return spacingMode ? ReadNumber(resultText) : shownValue(spacing, Quantity::Length, units);
}

// Chooses its source by the same rule as shownSpacing, so that the text printed and the number
// calculated with describe the same spacing.
std::string shownSpacingText(bool spacingMode, const std::string& resultText, float spacing, UnitSystem units)
{
    if (!spacingMode)
        return numberIn(spacing, Quantity::Length, units);
    // The result is already formatted, so it loses its leading blanks and is otherwise kept; a
    // blank result gives an empty text.
    const auto first = resultText.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : resultText.substr(first);
}

} // namespace quarnel::reportparts
