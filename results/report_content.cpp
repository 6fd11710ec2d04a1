// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/report_content.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "drainage/inputs.h"
#include "results/report_notes.h"
#include "soils/selection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

namespace quarnel {

namespace {

// NumberText without its leading blank, and with a zero before a bare point (".5" reads
// oddly in a document).
std::string number(float value)
{
    std::string text = NumberText(value);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    if (text.rfind(".", 0) == 0)
        text.insert(0, "0");
    else if (text.rfind("-.", 0) == 0)
        text.insert(1, "0");
    return text;
}

std::string withUnit(const std::string& value, const char* unit)
{
    return *unit ? value + " " + unit : value;
}

// Values as an engineer writes them: depths to 0.01 ft, conductivity and porosity to three
// significant digits.
std::string depth(double feet)
{
    return depthText(feet) + " ft";
}

std::string conductivity(double hydCon)
{
    return significantText(hydCon) + " ft/day";
}

std::string porosity(double drainPor)
{
    return significantText(drainPor);
}

// The value a box's text reads as, written by `format` (as the program shows it by
// default); the text itself where it cannot be stored.
std::string boxValue(const std::string& text, const char* caption, const char* unit,
                     std::string (*format)(double) = nullptr)
{
    try {
        const float value = readBox(text, caption);
        return format ? format(value) : withUnit(number(value), unit);
    } catch (const CalculationError&) {
        return withUnit(text, unit);
    }
}

std::string fixed(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("-");
}

std::string sourceOf(const ReportSoil& soil, const std::string& boxText, std::string SoilBoxTexts::*box)
{
    if (soil.index != 0 && boxText == soil.boxes.*box)
        return "catalogue: " + soil.name;
    if (soil.userSoil && boxText == soil.boxes.*box)
        return "My Soils: " + soil.name;
    return TypedByUser;
}

std::string shownTitle(const std::string& title)
{
    const auto first = title.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : title.substr(first);
}

ReportSection soilSection(const ReportSoil& soil)
{
    ReportSection section;
    section.heading = "Soil";
    if (soil.userSoil) {
        section.paragraphs.push_back(soil.name);
        section.paragraphs.push_back(
            "One of the user's own soils (My Soils), with the values the user gave:");
        if (!soil.group.empty())
            section.rows.push_back({"Drainage group", soil.group, ""});
        // As a catalogue soil's values are written; a value no box can store, as typed.
        const auto value = [](float stored, const std::string& text, std::string (*written)(double),
                              const char* unit) {
            return stored > 0 ? written(stored) : withUnit(text, unit);
        };
        section.rows.push_back({"Hydraulic conductivity K",
                                value(soil.hydCon, soil.boxes.steadyHydCon, conductivity, "ft/day"), ""});
        section.rows.push_back(
            {"Drainable porosity f", value(soil.drainPor, soil.boxes.transientDrainPor, porosity, ""), ""});
        section.rows.push_back({"Depth to the impermeable layer",
                                value(soil.impDepth, soil.boxes.steadyImpDepth, depth, "ft"), ""});
        if (!soil.note.empty())
            section.rows.push_back({"Note", soil.note, ""});
        return section;
    }
    if (soil.index == 0) {
        const std::string title = shownTitle(soil.title);
        if (!title.empty() && title != shownTitle(std::string(NoSoilTitle)))
            section.paragraphs.push_back(title);
        section.paragraphs.push_back(
            "No soil series of the catalogue was chosen: " + std::string(TypedByUser) + ".");
        return section;
    }
    section.paragraphs.push_back(shownTitle(soil.title));
    section.paragraphs.push_back("Catalogue values of the series:");
    section.rows = {{"Drainage group", soil.group, ""},
                    {"Hydraulic conductivity K", conductivity(soil.hydCon), ""},
                    {"Drainable porosity f", porosity(soil.drainPor), ""},
                    {"Depth to the impermeable layer", depth(soil.impDepth), ""}};
    return section;
}

const char* const EquivalentDepthWords = "de is Hooghoudt's equivalent depth: the depth that stands in for "
                                         "the depth d from the drains down to the "
                                         "impermeable layer, so that purely horizontal flow meets the "
                                         "resistance of the real flow converging on the "
                                         "drains. It is computed for d, the spacing L and the effective "
                                         "drain radius r = 2/30 ft (0.0667 ft) with the "
                                         "closed form and the series of van der Molen and Wesseling.";

const char* const IterationWords = "The spacing is found by iteration: from L = 100 ft, de and L are "
                                   "computed in turn until a step changes L by "
                                   "1 ft or less. The spacing is shown in whole feet.";

std::vector<std::string> steadyMethod(SteadyMode mode)
{
    std::vector<std::string> words{
        "Hooghoudt's steady-state equation with the equivalent depth: L² = 4·K·m·(2·de + m) / q.",
        "L is the drain spacing (ft), K the hydraulic conductivity (ft/day), q the drainage coefficient "
        "(ft/day: "
        "the in/day entered divided by 12), m the height of the mid-drain water table above the drains "
        "(drain "
        "depth − depth to the water table, ft).",
        EquivalentDepthWords};
    if (mode == SteadyMode::Spacing)
        words.push_back(IterationWords);
    else
        words.push_back("The drainage coefficient follows from the given spacing: q = 4·K·m·(2·de + m) / L², "
                        "shown in in/day (ft/day × 12).");
    return words;
}

std::string transientEquation(WaterTableShape shape)
{
    return shape == WaterTableShape::Elliptic ? "L² = 10·K·de·t / (f·ln(m0·(2·de + m) / (m·(2·de + m0))))"
                                              : "L² = 10·K·de·t / (f·ln(1.16·m0 / m))";
}

std::string shapeName(WaterTableShape shape)
{
    return shape == WaterTableShape::Elliptic ? "elliptic" : "parabolic";
}

std::vector<std::string> transientMethod(WaterTableShape shape, bool iterated)
{
    std::vector<std::string> words{
        "The falling water table between drains with the equivalent depth, for an " + shapeName(shape) +
            " water-table shape: " + transientEquation(shape) + ", with the constant factor 10.",
        "t is the drawdown time (days), f the drainable porosity, K the hydraulic conductivity (ft/day), m0 "
        "and m "
        "the initial and final heights of the mid-drain water table above the drains (ft), L the drain "
        "spacing (ft).",
        EquivalentDepthWords};
    if (iterated)
        words.push_back(IterationWords);
    else
        words.push_back(
            "The time follows from the given spacing: t = L²·f / (10·K·de) times the logarithm above.");
    return words;
}

ReportSection tileSection(double shownSpacing)
{
    ReportSection section;
    section.heading = "Tile length";
    section.paragraphs.push_back(
        "An acre is 43,560 square feet: parallel drains L feet apart need 43,560 / L feet "
        "of drain per acre.");
    section.rows.push_back(
        {"Drain per acre", tileLengthText(shownSpacing) + " ft",
         "43,560 / L with L = " + number(float(shownSpacing)) + " ft, the spacing as shown"});
    return section;
}

// The spacing a design is laid out at: the result as shown, or the spacing it was given.
double shownSpacing(bool spacingMode, const std::string& resultText, float spacing)
{
    return spacingMode ? ReadNumber(resultText) : double(spacing);
}

// The parts that state the design's basis: its warnings, assumptions and references.
void addBasis(ReportContent& report, const DesignBasis& basis, std::vector<std::string> warnings)
{
    report.warnings = std::move(warnings);
    report.assumptions = designAssumptions(basis);
    report.references = designReferences(basis.transient);
    report.disclaimer = ReportDisclaimer;
}

// The same calculation with the conductivity's box text replaced, as the user would retype it.
template <typename Run>
ReportRow sensitivityRow(const std::string& label, double hydCon, const char* unit, Run&& run)
{
    const float stored = static_cast<float>(hydCon);
    ReportRow row;
    if (!std::isfinite(stored)) {
        row.label = label;
        row.value = "cannot be computed";
        return row;
    }
    const std::string text = NumberText(stored);
    row.label = label + ", K = " + conductivity(stored);
    try {
        row.value = withUnit(run(text), unit);
    } catch (const CalculationError& error) {
        row.value = "cannot be computed";
        row.note = error.what();
    }
    return row;
}

template <typename Run>
ReportSection sensitivitySection(float hydCon, const std::string& shown, const char* quantity,
                                 const char* unit, Run&& run)
{
    ReportSection section;
    section.heading = "Weight of the conductivity";
    section.paragraphs.push_back(std::string("Soil conductivity is an estimate: the ") + quantity +
                                 " for half and for twice the conductivity show how much it matters.");
    section.rows.push_back(sensitivityRow("Half the conductivity", double(hydCon) / 2.0, unit, run));
    section.rows.push_back({"As designed, K = " + conductivity(hydCon), withUnit(shown, unit), ""});
    section.rows.push_back(sensitivityRow("Twice the conductivity", double(hydCon) * 2.0, unit, run));
    return section;
}

ReportContent baseReport(const ReportSoil& soil, const ReportStamp& stamp)
{
    ReportContent report;
    report.title = "Subsurface Drainage Design Report";
    report.date = stamp.date;
    report.sections.push_back(soilSection(soil));
    report.footer = "Quarnel " + stamp.version + " · " + stamp.date;
    return report;
}

// The result of a spacing iteration: the spacing as shown and before rounding.
template <typename Result> ReportSection spacingResult(const Result& result, const WorkingVariables& w)
{
    ReportSection section;
    section.heading = "Result";
    section.rows = {{"Required spacing, as shown", withUnit(result.text, "ft"), ""},
                    {"Spacing L", depth(w.Spacing), "before rounding"},
                    {"Equivalent depth de", depth(w.EqDepth), ""},
                    {"Iteration steps", std::to_string(result.steps), ""}};
    return section;
}

// A result that follows from the spacing without iterating (a coefficient or a time).
template <typename Result>
ReportSection directResult(const std::string& quantity, const char* unit, const std::string& what,
                           const Result& result, const WorkingVariables& w)
{
    ReportSection section;
    section.heading = "Result";
    section.rows = {{quantity + ", as shown", withUnit(result.text, unit), ""},
                    {"Equivalent depth de", depth(w.EqDepth), ""},
                    {"Iteration steps", "none", what + " follows from the spacing directly"}};
    return section;
}

} // namespace

ReportSoil reportSoil(const SoilCatalogue& catalogue, int index, std::string title)
{
    ReportSoil soil;
    soil.title = std::move(title);
    if (index < 1 || index > SoilCount)
        return soil;
    const auto i = std::size_t(index);
    const SoilSelection selection = selectSoilByIndex(catalogue, index, "");
    soil.index = index;
    soil.name = catalogue.SoilName[i];
    soil.group = catalogue.SoilGroup[i];
    soil.number = IntText(catalogue.SoilNumber[i]);
    soil.hydCon = catalogue.SoilHydCon[i];
    soil.drainPor = catalogue.SoilDrainPor[i];
    soil.impDepth = catalogue.SoilImpDepth[i];
    soil.boxes = selection.boxes;
    return soil;
}

ReportStamp currentReportStamp()
{
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    ReportStamp stamp;
    stamp.date = std::string(months[local.tm_mon]) + " " + std::to_string(local.tm_mday) + ", " +
                 std::to_string(local.tm_year + 1900);
    stamp.version = QUARNEL_VERSION;
    return stamp;
}

std::string tileLengthText(double spacing)
{
    return fixed(43560.0 / spacing, 1);
}

ReportContent steadyReport(const ReportSoil& soil, const SteadyDesign& design, const ReportStamp& stamp)
{
    const WorkingVariables& w = design.variables;
    const SteadyBoxes& boxes = design.boxes;
    const bool spacingMode = design.mode == SteadyMode::Spacing;
    ReportContent report = baseReport(soil, stamp);
    report.subtitle = spacingMode ? "Steady-state design: the drain spacing a drainage coefficient requires"
                                  : "Steady-state design: the drainage coefficient a drain spacing removes";

    ReportSection inputs;
    inputs.heading = "Inputs";
    inputs.rows = {{"Drain depth", depth(w.DrainDepth), "below the surface"},
                   {"Depth to the impermeable layer", depth(w.ImpDepth),
                    sourceOf(soil, boxes.impDepth, &SoilBoxTexts::steadyImpDepth)},
                   {"Depth to the mid-drain water table", depth(w.MidDepth), "below the surface"},
                   {"Hydraulic conductivity K", conductivity(w.HydCon),
                    sourceOf(soil, boxes.hydCon, &SoilBoxTexts::steadyHydCon)}};
    if (spacingMode)
        inputs.rows.push_back({"Drainage coefficient q",
                               boxValue(boxes.dCoeff, "Drainage Coefficient (in/day)", "in/day"),
                               number(w.DCoeff) + " ft/day"});
    else
        inputs.rows.push_back({"Drain spacing L", withUnit(number(w.Spacing), "ft"), ""});
    inputs.rows.push_back(
        {"Water table above the drains m", depth(w.WtHeight), "drain depth − depth to the water table"});
    inputs.rows.push_back(
        {"Drains to the impermeable layer d", depth(w.DrainToImp), "depth to the layer − drain depth"});
    report.sections.push_back(std::move(inputs));

    report.sections.push_back(
        spacingMode ? spacingResult(design.result, w)
                    : directResult("Drainage coefficient", "in/day", "the coefficient", design.result, w));
    report.pictureAfter = report.sections.size();
    const double spacing = shownSpacing(spacingMode, design.result.text, w.Spacing);
    report.sections.push_back(tileSection(spacing));
    addBasis(report, DesignBasis{false, WaterTableShape::Elliptic, w.ImpDepth},
             designWarnings(spacing, w.DrainDepth, w.ImpDepth));

    report.sections.push_back(sensitivitySection(
        w.HydCon, design.result.text, spacingMode ? "required spacings" : "drainage coefficients removed",
        spacingMode ? "ft" : "in/day", [&](const std::string& hydCon) {
            WorkingVariables again = w;
            SteadyBoxes changed = boxes;
            changed.hydCon = hydCon;
            return steadyCalculate(again, design.mode, changed).text;
        }));

    ReportSection method;
    method.heading = "Method";
    method.paragraphs = steadyMethod(design.mode);
    report.sections.push_back(std::move(method));

    report.pictureHeading = "Water table between two drains";
    try {
        report.profile = steadyProfile(design);
        report.pictureCaption =
            "Height of the water table above the drains across one spacing, y(x) = −de + "
            "√(de² + q·x·(L − x)/K), with L = " +
            depth(w.Spacing) + ", de = " + depth(w.EqDepth) +
            ", q = " + number(float(report.profile->dCoeff)) + " ft/day and K = " + conductivity(w.HydCon) +
            "; midway between the drains it stands m = " + depth(w.WtHeight) + " above them.";
    } catch (const CalculationError& error) {
        report.pictureCaption = error.what();
    }
    return report;
}

ReportContent transientReport(const ReportSoil& soil, const TransientDesign& design, const ReportStamp& stamp)
{
    const WorkingVariables& w = design.variables;
    const TransientBoxes& boxes = design.boxes;
    const bool spacingMode = design.mode == TransientMode::Spacing;
    ReportContent report = baseReport(soil, stamp);
    report.subtitle = "Transient design, " + shapeName(design.shape) + " water table: " +
                      (spacingMode ? "the drain spacing that lowers the water table in a given time"
                                   : "the time a drain spacing needs to lower the water table");

    ReportSection inputs;
    inputs.heading = "Inputs";
    inputs.rows = {{"Drain depth", depth(w.TDrainDepth), "below the surface"},
                   {"Depth to the impermeable layer", depth(w.TImpDepth),
                    sourceOf(soil, boxes.impDepth, &SoilBoxTexts::transientImpDepth)},
                   {"Initial depth to the mid-drain water table", depth(w.TIMidDepth), "below the surface"},
                   {"Final depth to the mid-drain water table", depth(w.TFMidDepth), "below the surface"},
                   {"Hydraulic conductivity K", conductivity(w.HydCon),
                    sourceOf(soil, boxes.hydCon, &SoilBoxTexts::transientHydCon)},
                   {"Drainable porosity f", porosity(w.DrainPor),
                    sourceOf(soil, boxes.drainPor, &SoilBoxTexts::transientDrainPor)}};
    if (spacingMode)
        inputs.rows.push_back({"Drawdown time t", withUnit(number(w.DrainTime), "days"), ""});
    else
        inputs.rows.push_back({"Drain spacing L", withUnit(number(w.Spacing), "ft"), ""});
    inputs.rows.push_back(
        {"Initial height above the drains m0", depth(w.WtHeight0), "drain depth − initial depth"});
    inputs.rows.push_back(
        {"Final height above the drains m", depth(w.WtHeight), "drain depth − final depth"});
    inputs.rows.push_back(
        {"Drains to the impermeable layer d", depth(w.DrainToImp), "depth to the layer − drain depth"});
    report.sections.push_back(std::move(inputs));

    report.sections.push_back(spacingMode ? spacingResult(design.result, w)
                                          : directResult("Time", "days", "the time", design.result, w));
    report.pictureAfter = report.sections.size();
    const double spacing = shownSpacing(spacingMode, design.result.text, w.Spacing);
    report.sections.push_back(tileSection(spacing));
    addBasis(report, DesignBasis{true, design.shape, w.TImpDepth},
             designWarnings(spacing, w.TDrainDepth, w.TImpDepth));

    report.sections.push_back(
        sensitivitySection(w.HydCon, design.result.text, spacingMode ? "required spacings" : "times needed",
                           spacingMode ? "ft" : "days", [&](const std::string& hydCon) {
                               WorkingVariables again = w;
                               TransientBoxes changed = boxes;
                               changed.hydCon = hydCon;
                               return transientCalculate(again, design.mode, design.shape, changed).text;
                           }));

    ReportSection method;
    method.heading = "Method";
    method.paragraphs = transientMethod(design.shape, spacingMode);
    report.sections.push_back(std::move(method));

    report.pictureHeading = "Falling water table midway between the drains";
    try {
        report.drawdown = transientDrawdown(design);
        std::string caption = "Height of the mid-drain water table above the drains over the drawdown time, ";
        if (design.shape == WaterTableShape::Elliptic)
            caption += "m(t) = 2·de·m0 / (A·(2·de + m0) − m0)";
        else
            caption += "m(t) = 1.16·m0 / A, drawn from the time at which it has fallen to m0 (" +
                       number(float(report.drawdown->startTime)) + " days)";
        caption += " with A = exp(10·K·de·t / (f·L²)): from m0 = " + depth(w.WtHeight0) +
                   " to m = " + depth(w.WtHeight) + " in t = " + number(w.DrainTime) + " days.";
        report.pictureCaption = caption;
    } catch (const CalculationError& error) {
        report.pictureCaption = error.what();
    }
    return report;
}

ReportContent sweepReport(const ReportSoil& soil, const SweepDesign& design, const SweepResult& sweep,
                          const ReportStamp& stamp)
{
    const std::vector<SweepPoint>& points = sweep.points;
    const GridTexts& grid = sweep.grid;
    ReportContent report = baseReport(soil, stamp);
    ReportSection inputs;
    inputs.heading = "Inputs";
    ReportSection method;
    method.heading = "Method";
    if (design.kind == SweepKind::Steady) {
        const SteadyRangeBoxes& b = design.steadyBoxes;
        report.subtitle =
            "Steady-state designs: the drain spacing for a range of drainage coefficients and drain depths";
        inputs.rows = {{"Depth to the impermeable layer",
                        boxValue(b.impDepth, "Depth to Impermeable layer (ft)", "ft", depth),
                        sourceOf(soil, b.impDepth, &SoilBoxTexts::steadyImpDepth)},
                       {"Depth to the steady-state water table",
                        boxValue(b.midDepth, "Depth to steady state water table (ft)", "ft", depth),
                        "below the surface"},
                       {"Hydraulic conductivity K",
                        boxValue(b.hydCon, "Hydraulic Conductivity (ft/day)", "ft/day", conductivity),
                        sourceOf(soil, b.hydCon, &SoilBoxTexts::steadyHydCon)},
                       {"Drainage coefficients from", boxValue(b.from, "From", "in/day"), ""},
                       {"Drainage coefficients to", boxValue(b.to, "To", "in/day"), ""},
                       {"Drainage coefficients in steps of", boxValue(b.step, "Step", "in/day"), ""}};
        method.paragraphs = steadyMethod(SteadyMode::Spacing);
        report.chartSeries = seriesTitle(design.kind);
    } else {
        const TransientRangeBoxes& b = design.transientBoxes;
        report.subtitle = "Transient designs, " + shapeName(design.shape) +
                          " water table: the drain spacing for a range of drawdown times and drain depths";
        inputs.rows = {{"Depth to the impermeable layer",
                        boxValue(b.impDepth, "Depth to Impermeable layer (ft)", "ft", depth),
                        sourceOf(soil, b.impDepth, &SoilBoxTexts::transientImpDepth)},
                       {"Initial depth to the mid-drain water table",
                        boxValue(b.startDepth, "Starting", "ft", depth), "below the surface"},
                       {"Final depth to the mid-drain water table",
                        boxValue(b.endDepth, "Ending", "ft", depth), "below the surface"},
                       {"Hydraulic conductivity K",
                        boxValue(b.hydCon, "Hydraulic Conductivity (ft/day)", "ft/day", conductivity),
                        sourceOf(soil, b.hydCon, &SoilBoxTexts::transientHydCon)},
                       {"Drainable porosity f", boxValue(b.drainPor, "Drainable Porosity", "", porosity),
                        sourceOf(soil, b.drainPor, &SoilBoxTexts::transientDrainPor)},
                       {"Drawdown times from", boxValue(b.from, "From", "days"), ""},
                       {"Drawdown times to", boxValue(b.to, "To", "days"), ""},
                       {"Drawdown times in steps of", boxValue(b.step, "Step", "days"), ""}};
        method.paragraphs = transientMethod(design.shape, true);
        report.chartSeries = seriesTitle(design.kind);
    }
    if (!points.empty()) {
        const auto [shallow, deep] =
            std::minmax_element(points.begin(), points.end(),
                                [](const SweepPoint& a, const SweepPoint& b) { return a.depth < b.depth; });
        inputs.rows.push_back({"Drain depths from", depth(shallow->depth), ""});
        inputs.rows.push_back({"Drain depths to", depth(deep->depth), "in steps of 0.25 ft"});
    }
    method.paragraphs.push_back(
        "Every value of the range is designed so for every drain depth. The table shows the "
        "spacings rounded up to the next whole foot, as the results window does, and the tile "
        "length 43,560 / L feet of drain per acre for the spacing as shown.");
    report.sections.push_back(std::move(inputs));
    report.sections.push_back(std::move(method));
    report.pictureAfter = report.sections.size();

    report.pictureHeading = "Spacing against drain depth";
    report.pictureCaption =
        "One curve per " +
        std::string(design.kind == SweepKind::Transient ? "drawdown time" : "drainage coefficient") +
        " of the range.";
    report.chart = sweep.curves;

    report.tableHeading = "Designs of the range";
    if (grid.rows() > 0) {
        for (int c = 0; c < grid.columns; ++c)
            report.table.headings.push_back(grid.at(0, c));
        report.table.headings.push_back("Tile(ft/acre)");
    }
    std::vector<RangeDesign> designs;
    for (int r = 1; r < grid.rows(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < grid.columns; ++c)
            row.push_back(grid.at(r, c));
        const std::size_t point = std::size_t(r) - 1;
        // The spacing the grid shows (its third column); a design without one stays blank.
        const double shown =
            point < points.size() && points[point].spacing > 0.0f ? ReadNumber(grid.at(r, 2)) : 0.0;
        row.push_back(shown > 0 ? tileLengthText(shown) : std::string());
        if (point < points.size())
            designs.push_back({shown, points[point].depth});
        report.table.rows.push_back(std::move(row));
    }
    const std::string& impDepth =
        design.kind == SweepKind::Steady ? design.steadyBoxes.impDepth : design.transientBoxes.impDepth;
    double layer = 0;
    try {
        layer = readBox(impDepth, "Depth to Impermeable layer (ft)");
    } catch (const CalculationError&) {
        layer = 0;
    }
    addBasis(report, DesignBasis{design.kind == SweepKind::Transient, design.shape, layer},
             rangeWarnings(designs, layer));
    return report;
}

} // namespace quarnel
