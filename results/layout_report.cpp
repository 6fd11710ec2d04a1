// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/layout_report.h"

#include "drainage/design_texts.h"
#include "drainage/input_table.h"
#include "drainage/words.h"
#include "results/report_notes.h"
#include "results/report_parts.h"

namespace quarnel {

namespace {

// Turns field layout inputs into a finished design and then into words, tables and report
// sections. designLayout runs the chain of layout, bill, priced bill and cost, and the
// LayoutDesign it returns is what the text functions read. The figures in a design stay in US
// units (feet, dollars per foot, dollars per acre) and are converted only as a text is made, so
// one design can be worded in either unit system. The small text helpers feed the tables and rows,
// drainageSystem gathers those into the report section, and addDrainageSystem puts that section
// with its warnings into a report. layoutReport builds a whole report around the same section.
constexpr Quantity Length = Quantity::Length;
constexpr Quantity Area = Quantity::Area;
constexpr Quantity Flow = Quantity::Flow;
constexpr Quantity Velocity = Quantity::Velocity;

// The sign goes before the dollar mark and moneyText gets the magnitude, so -12.5 begins with "-$"
// and not "$-".
std::string dollars(double value)
{
    return std::string(value < 0 ? "-$" : "$") + moneyText(value < 0 ? -value : value);
}

// A length without its unit, to 0.1 of the unit, a whole number without its ".0".
std::string lengthNumber(double feet, UnitSystem units)
{
    std::string text = groupedText(fromUs(Length, units, feet), 1);
    // The size test keeps size() - 2 from wrapping round on a short text and leaves at least one
    // character before the suffix. "22,440.0" becomes "22,440", while "1,281.5" does not end in
    // ".0" and stays as it is.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text;
}

std::string unit(Quantity quantity, UnitSystem units)
{
    return std::string(unitLabel(quantity, units));
}

// Takes a fraction, not a percentage: 0.853 gives "85.3 %".
std::string percentText(double share)
{
    return groupedText(share * 100, 1) + " %";
}

std::string perArea(UnitSystem units)
{
    return units == UnitSystem::Metric ? "per ha" : "per acre";
}

// A roughness that was given takes the place of the material's name, so the text shows the n that
// was entered.
std::string materialText(const FieldLayoutInputs& in)
{
    return in.roughness ? "pipe with n " + inputText(*in.roughness)
                        : std::string(materialName(in.material)) + " pipe";
}

// Only exactly 1 takes the singular, so zero reads "0 reducers". Callers pass whole phrases, verb
// included, where the verb changes with the number: "1 line has no price", "2 lines have no
// price".
std::string count(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Copies the view into a string so that it can stand in a table cell or be joined to other text.
std::string word(std::string_view text)
{
    return std::string(text);
}

// Finds the first outlet pipe line of the bill. The text brings its own "; " so that layoutSummary
// can append it straight to the fittings; a bill with no such line gives an empty text and leaves
// no stray separator.
std::string outletText(const BillOfMaterials& bill, UnitSystem units)
{
    for (const BillLine& line : bill.lines)
        if (line.item == BillItem::OutletPipe)
            return "; outlet pipe " + pipeSizeText(line.size, units) + " " +
                   layoutLengthText(line.quantity, units);
    return "";
}

} // namespace

// Each step reads the result of the one before, so the order is fixed: the bill needs the layout,
// the prices need the bill, and the cost needs the priced bill and the field's area. The inputs
// are kept in the design because the texts made later read the grades, spacing, units and cost
// terms from them. An exception from a step passes to the caller, who then gets no half-made
// design.
LayoutDesign designLayout(const LayoutInputs& inputs, const PriceTable& prices)
{
    LayoutDesign design;
    design.inputs = inputs;
    design.layout = layOutField(inputs.field);
    design.bill = billOfMaterials(design.layout, inputs.bill);
    design.priced = priceBill(design.bill, prices, inputs.field.units);
    design.cost = layoutCost(design.priced, design.layout.fieldArea, inputs.cost);
    return design;
}

bool hasCost(const LayoutDesign& design)
{
    const PricedBill& p = design.priced;
    // One priced line is enough: with 6 lines, 5 unpriced gives 5 < 6 and a cost, while 6 unpriced
    // gives none. An empty bill compares 0 < 0 and has none either. The other costs count by being
    // given, not by their amount, so an entered 0 still makes a cost.
    return p.unpriced < static_cast<int>(p.lines.size()) || design.inputs.cost.otherCostPerAcre;
}

// Reads the boxes' texts into inputs first, so a CalculationError can come from the reading as
// well as from the design.
LayoutDesign designLayout(const LayoutBoxes& boxes, const PriceTable& prices)
{
    return designLayout(readLayoutBoxes(boxes), prices);
}

std::string layoutLengthText(double feet, UnitSystem units)
{
    return lengthNumber(feet, units) + " " + unit(Length, units);
}

// A fitting's price is per piece and needs no conversion. A price per length is held per foot and
// grows when given per metre: 0.90 / 0.3048 = 2.95.
std::string billPriceText(BillItem item, double usPrice, UnitSystem units)
{
    if (!pricedPerLength(item))
        return dollars(usPrice) + " each";
    return dollars(fromUs(Quantity::PricePerLength, units, usPrice)) + " per " + unit(Length, units);
}

std::string billSizeText(const BillLine& line, UnitSystem units)
{
    // A branch size above zero marks a fitting that joins two sizes; otherwise the line has one
    // size to show.
    const std::string size = pipeSizeText(line.size, units);
    return line.branchSize > 0 ? size + " × " + pipeSizeText(line.branchSize, units) : size;
}

std::string billQuantityText(const BillLine& line, UnitSystem units)
{
    // The same test as in billPriceText, so a quantity in feet or metres stands beside a price per
    // foot or metre, and a plain count beside a price each.
    if (pricedPerLength(line.item))
        return layoutLengthText(line.quantity, units);
    return groupedText(line.quantity, 0);
}

std::string reachFromText(const MainReach& reach, LayoutPattern pattern)
{
    return (pattern == LayoutPattern::Middle ? "pair " : "lateral ") + std::to_string(reach.fromLateral);
}

std::string reachToText(const MainReach& reach, LayoutPattern pattern)
{
    // A reach without a lower lateral is the one that runs to the outlet, so this test must come
    // before toLateral is dereferenced below.
    if (!reach.toLateral)
        return "outlet";
    return (pattern == LayoutPattern::Middle ? "pair " : "lateral ") + std::to_string(*reach.toLateral);
}

std::string mainSizesText(const FieldLayout& layout, UnitSystem units)
{
    std::string text;
    // The separator goes before each size but the first, so the list has no trailing comma and an
    // empty main gives an empty text.
    for (const MainLength& m : layout.mainBySize)
        text += (text.empty() ? "" : ", ") + pipeSizeText(m.size, units) + " " +
                layoutLengthText(m.length, units);
    return text;
}

// The laterals share one row, since they are alike, and the reaches of the main follow in their
// stored order. Each row is made of four cells of its own and six from pipeCells, which must add
// up to the ten headings; a new column has to be added to the headings and to both kinds of row,
// or to pipeCells.
ReportTable reachTable(const LayoutDesign& design, UnitSystem u)
{
    const FieldLayout& f = design.layout;
    ReportTable table;
    table.headings = {"Pipe",
                      "From",
                      "To",
                      "Length (" + unit(Length, u) + ")",
                      "Area (" + unit(Area, u) + ")",
                      "Flow (" + unit(Flow, u) + ")",
                      "Size",
                      "Capacity (" + unit(Flow, u) + ")",
                      "Velocity (" + unit(Velocity, u) + ")",
                      "Share"};
    // Appends the cells that laterals and reaches have in common, in the order of the headings
    // from Area to Share. It must run after the first four cells are in the row, because it only
    // adds to the end.
    const auto pipeCells = [u](std::vector<std::string>& row, const LayoutPipe& p) {
        row.push_back(significantText(fromUs(Area, u, p.area), 3));
        row.push_back(significantText(fromUs(Flow, u, p.flow), 4));
        row.push_back(pipeSizeText(p.size, u));
        row.push_back(significantText(fromUs(Flow, u, p.capacity), 4));
        row.push_back(significantText(fromUs(Velocity, u, p.velocity), 3));
        row.push_back(percentText(p.share));
    };
    // The laterals' figures are for one lateral, with the number of them in the label. Water runs
    // from the far end to the main, which gives the From and To cells.
    std::vector<std::string> laterals{"Each lateral (" + std::to_string(f.laterals.count) + ")", "far end",
                                      "main", lengthNumber(f.laterals.length, u)};
    pipeCells(laterals, f.laterals);
    table.rows.push_back(std::move(laterals));
    for (std::size_t k = 0; k < f.reaches.size(); ++k) {
        const MainReach& r = f.reaches[k];
        std::vector<std::string> row{"Main reach " + std::to_string(k + 1), reachFromText(r, f.pattern),
                                     reachToText(r, f.pattern), lengthNumber(r.length, u)};
        pipeCells(row, r);
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The total is given even when prices are missing; it is then the sum of what could be priced, and
// the text says how many lines it lacks.
std::string billTotalText(const PricedBill& bill)
{
    if (bill.complete)
        return "Total " + dollars(bill.total);
    return "Total " + dollars(bill.total) +
           ", incomplete: " + count(bill.unpriced, "line has no price", "lines have no price");
}

ReportTable billTable(const LayoutDesign& design, UnitSystem u)
{
    ReportTable table;
    table.headings = {"Item", "Size", "Quantity", "Price", "Cost"};
    for (const PricedLine& p : design.priced.lines) {
        const BillLine& l = p.line;
        // Price and cost are tested separately because each is dereferenced on its own. A line
        // without them keeps its item, size and quantity, so the bill still lists what is needed.
        table.rows.push_back({word(billItemName(l.item)), billSizeText(l, u), billQuantityText(l, u),
                              p.price ? billPriceText(l.item, *p.price, u) : "no price",
                              p.cost ? dollars(*p.cost) : "—"});
    }
    const PricedBill& b = design.priced;
    // The total row has five cells like the others. Its price cell is free, so it carries the
    // number of unpriced lines, or stays empty when the bill is complete.
    table.rows.push_back(
        {b.complete ? "Total" : "Total (incomplete)", "", "",
         b.complete ? "" : count(b.unpriced, "line without a price", "lines without a price"),
         dollars(b.total)});
    return table;
}

// Amounts are worked out per acre and converted only to be shown. Rows for optional terms appear
// only when their values exist; the area, the cost in all and the cost per area are there in each
// case.
std::vector<ReportRow> layoutCostRows(const LayoutDesign& design, UnitSystem u)
{
    const LayoutCost& c = design.cost;
    const CostTerms& t = design.inputs.cost;
    const bool metric = u == UnitSystem::Metric;
    const std::string incomplete = c.complete ? "" : "incomplete: the lines without a price are left out";
    std::vector<ReportRow> rows;
    rows.push_back({"Field area", resultWithUnit(c.fieldArea, Area, u), "width × length"});
    // The rate per acre is multiplied by the area before any conversion: 50 dollars an acre on 40
    // acres gives 2,000 in both unit systems, and only the note's rate changes to dollars per
    // hectare.
    if (t.otherCostPerAcre)
        rows.push_back({"Other costs", dollars(*t.otherCostPerAcre * c.fieldArea),
                        dollars(fromUs(Quantity::PricePerArea, u, *t.otherCostPerAcre)) + " " + perArea(u)});
    rows.push_back({c.complete ? "Cost in all" : "Cost in all (incomplete)", dollars(c.total),
                    c.complete ? "the bill and the other costs" : incomplete});
    rows.push_back({metric ? "Cost per hectare" : "Cost per acre",
                    dollars(fromUs(Quantity::PricePerArea, u, c.costPerAcre)), incomplete});
    // Interest and years are tested too because the note dereferences them. The factor has no area
    // in it, so it multiplies a cost per hectare just as it does a cost per acre.
    if (c.crf && c.annualCostPerAcre && t.interest && t.years) {
        rows.push_back({"Capital recovery factor", resultText(*c.crf, 4),
                        inputText(*t.interest) + " % over " + inputText(*t.years) + " years"});
        rows.push_back({metric ? "Cost per hectare a year" : "Cost per acre a year",
                        dollars(fromUs(Quantity::PricePerArea, u, *c.annualCostPerAcre)),
                        metric ? "cost per hectare × factor" : "cost per acre × factor"});
    }
    // The note quotes the return, so both the payback and the return must be present.
    if (c.simplePayback && t.returnPerAcre)
        rows.push_back({"Simple payback", resultText(*c.simplePayback) + " years",
                        "for a return of " + dollars(fromUs(Quantity::PricePerArea, u, *t.returnPerAcre)) +
                            " " + perArea(u) + " a year"});
    return rows;
}

// Builds the text line by line, each part ending in its own newline: laterals, main, fittings,
// cost, then the warnings. Units come from the field inputs and not from a parameter, unlike the
// tables.
std::string layoutSummary(const LayoutDesign& design)
{
    const FieldLayoutInputs& in = design.inputs.field;
    const UnitSystem u = in.units;
    const FieldLayout& f = design.layout;
    const LayoutLaterals& l = f.laterals;
    const BillOfMaterials& b = design.bill;
    const LayoutCost& c = design.cost;
    std::string text = count(l.count, "lateral", "laterals") + " of " + layoutLengthText(l.length, u) + ", " +
                       pipeSizeText(l.size, u) + " " + materialText(in) + " on a " +
                       inputText(in.lateralGrade) + " % grade: " + layoutLengthText(l.totalLength, u) +
                       ", each draining " + resultWithUnit(l.area, Area, u) + " (" +
                       resultWithUnit(l.flow, Flow, u, 4) + ", " + percentText(l.share) +
                       " of its capacity)\n";
    text += "main of " + layoutLengthText(f.mainLength, u) +
            (f.pattern == LayoutPattern::Middle ? " through the middle" : " along the edge") + " on a " +
            inputText(in.mainGrade) + " % grade: " + mainSizesText(f, u) + "\n";
    text += "fittings: " + count(b.tees, "tee or wye", "tees or wyes") + ", " +
            count(b.reducers, "reducer", "reducers") + ", " + count(b.endCaps, "end cap", "end caps") +
            outletText(b, u) + "\n";
    const PricedBill& p = design.priced;
    // With nothing priced and no other costs the total would read as a real cost of zero, so a
    // sentence takes its place.
    if (!hasCost(design)) {
        text += "cost: no line of the bill has a price\n";
    } else {
        text +=
            "cost: " + dollars(c.total) + " in all" +
            (c.complete
                 ? std::string()
                 : " (incomplete: " + count(p.unpriced, "line has no price", "lines have no price") + ")") +
            ", " + dollars(fromUs(Quantity::PricePerArea, u, c.costPerAcre)) + " " + perArea(u) +
            " of the field's " + resultWithUnit(c.fieldArea, Area, u);
        // Only the factor and the yearly cost are shown here, so interest and years need no test
        // as they do in layoutCostRows.
        if (c.crf && c.annualCostPerAcre)
            text += ", " + dollars(fromUs(Quantity::PricePerArea, u, *c.annualCostPerAcre)) + " " +
                    perArea(u) + " a year (capital recovery factor " + resultText(*c.crf, 4) + ")";
        if (c.simplePayback)
            text += ", simple payback " + resultText(*c.simplePayback) + " years";
        text += "\n";
    }
    for (const LayoutWarning& w : f.warnings)
        text += "warning: " + w.text + "\n";
    return text;
}

// The dimensions are copied in feet, unconverted; plan.units only tells the drawing which system
// to label in. Code that fills or reads a plan must keep to feet.
LayoutPlan layoutPlan(const LayoutDesign& design, UnitSystem units)
{
    const FieldLayoutInputs& in = design.inputs.field;
    LayoutPlan plan;
    plan.units = units;
    plan.pattern = design.layout.pattern;
    plan.width = in.width;
    plan.length = in.length;
    plan.spacing = in.spacing;
    // Rows and not the count of laterals: with the main through the middle, two laterals join it
    // at each row.
    plan.rows = design.layout.laterals.rows;
    plan.lateralSize = design.layout.laterals.size;
    // A reach is cut down to what a drawing needs, its two stations along the main and its size.
    for (const MainReach& r : design.layout.reaches)
        plan.reaches.push_back({r.stationFrom, r.stationTo, r.size});
    return plan;
}

// Gathers the section from the other functions here, with the same design and units passed to
// each, so the rows, plan, tables and costs agree with one another.
ReportLayout drainageSystem(const LayoutDesign& design, UnitSystem u)
{
    const FieldLayoutInputs& in = design.inputs.field;
    const FieldLayout& f = design.layout;
    const bool middle = f.pattern == LayoutPattern::Middle;
    ReportLayout s;
    s.heading = "Drainage system";
    // This prose is fixed and only the pattern and the smallest size vary, so it has to be kept in
    // step with the rules layOutField follows. By its wording, a field 1,320 ft wide with drains
    // 80 ft apart has W/S = 16.5, which rounds down to 16 rows, the first 40 ft from the upper
    // edge.
    s.paragraphs.push_back(
        std::string(
            "Parallel laterals at the drain spacing S, the first S/2 from the field's upper edge, as many "
            "rows as the whole number nearest W/S (an exact half rounded down), ") +
        (middle
             ? "half the field's length long on both sides of a main through the middle, two joining it at "
               "each row; the outlet is at the middle of the lower edge. "
             : "the field's length long, joining a main along one edge; the outlet is at the lower "
               "corner. ") +
        "Each lateral is sized for its own strip (length × S) and each reach of the main for the laterals "
        "above "
        "its lower end, by Manning's equation for a pipe flowing full with the drainage coefficient, the "
        "smallest "
        "standard size from " +
        pipeSizeText(in.smallestSize, u) + " up; no reach is smaller than the one above it.");
    // States how the bill counts its fittings, again as fixed text: a change to the counting in
    // billOfMaterials needs a change here.
    s.paragraphs.push_back(
        "The bill counts a tee or wye where each lateral joins the main (priced by the main's size there), a "
        "reducer at each change of the main's size, an end cap on each lateral and on the main's upper end, "
        "and "
        "the outlet pipe of the main's last size; pipe is priced per " +
        unit(Length, u) + " installed, fittings each.");
    // Each row is a label, a value and a note, which may be empty. The pattern's name is read
    // straight from its PatternWords entry, so a new pattern must have an entry there.
    s.rows = {
        {"Field", layoutLengthText(in.width, u) + " × " + layoutLengthText(in.length, u),
         "width along the main × length along the laterals"},
        {"Main", word(wordEntry(PatternWords, f.pattern)->name), ""},
        {"Drain spacing S", inputWithUnit(in.spacing, Length, u), ""},
        {"Drainage coefficient q", inputWithUnit(in.dCoeff, Quantity::DrainageCoefficient, u), ""},
        {"Grades", inputText(in.lateralGrade) + " % laterals, " + inputText(in.mainGrade) + " % main", ""},
        {"Pipe", materialText(in), "smallest size " + pipeSizeText(in.smallestSize, u)},
        {"Laterals",
         count(f.laterals.count, "lateral", "laterals") + " of " + layoutLengthText(f.laterals.length, u),
         layoutLengthText(f.laterals.totalLength, u) + " of " + pipeSizeText(f.laterals.size, u)},
        {"Main", layoutLengthText(f.mainLength, u), mainSizesText(f, u)}};
    // No row appears when no texture was given. Protected drains have no limit to quote, so
    // maxVelocity is asked only for unprotected ones; its result is dereferenced directly, so a
    // texture added to the list needs a velocity there.
    if (in.texture != SoilTexture::NotGiven)
        s.rows.push_back({"Soil texture", word(soilTextureName(in.texture)),
                          in.protectedDrains
                              ? "drains with an envelope or filter: no highest velocity"
                              : "highest velocity " + resultWithUnit(*maxVelocity(in.texture), Velocity, u)});
    s.plan = layoutPlan(design, u);
    s.planCaption = "Plan of the field, " + layoutLengthText(in.width, u) + " wide along the main and " +
                    layoutLengthText(in.length, u) + " long (" + resultWithUnit(f.fieldArea, Area, u) +
                    "): " + count(f.laterals.count, "lateral", "laterals") + " " +
                    inputWithUnit(in.spacing, Length, u) + " apart, the main " +
                    (middle ? "through the middle" : "along the edge") +
                    " coloured by its size, the outlet marked" +
                    (middle ? " at the middle of the lower edge." : " at the lower corner.");
    s.tables.push_back({"Laterals and the main, reach by reach", reachTable(design, u)});
    s.tables.push_back({"Bill of materials", billTable(design, u)});
    s.costRows = layoutCostRows(design, u);
    return s;
}

// The section replaces any layout the report holds, while warnings are added to those already
// there, so a second call would repeat them. report.units must be set first. The layout's warnings
// go in as they were worded when the design was made, so the design's input units should match the
// report's: DesignSession::addLayoutFor sets them before designing, and layoutReport takes the
// report's units from the inputs.
void addDrainageSystem(ReportContent& report, const LayoutDesign& design)
{
    report.layout = drainageSystem(design, report.units);
    for (const LayoutWarning& w : design.layout.warnings)
        report.warnings.push_back(w.text);
    // The missing prices are repeated among the report's warnings, so that a reader who sees only
    // the total learns that it is partial.
    if (!design.priced.complete)
        report.warnings.push_back("The bill of materials is incomplete: " +
                                  count(design.priced.unpriced, "line has no price", "lines have no price") +
                                  ", and the cost leaves them out.");
}

// The headline figure depends on hasCost: the cost in all if there is one, else the length of
// pipe. The pipe appears once in either case, as the headline or as an ordinary row.
ReportSummary layoutReportSummary(const LayoutDesign& design, UnitSystem u)
{
    const FieldLayoutInputs& in = design.inputs.field;
    const FieldLayout& f = design.layout;
    const LayoutCost& c = design.cost;
    const PricedBill& p = design.priced;
    // Adds up laterals, main and outlet pipe in feet and converts the sum once, so no rounding of
    // the parts enters the total.
    const std::string pipeInAll =
        layoutLengthText(design.bill.lateralFeet + design.bill.mainFeet + design.bill.outletFeet, u);
    std::string mainSizes;
    // Shows the range from the first size to the last, such as "4 in to 8 in", which relies on
    // mainBySize running from the smallest to the largest. A single size stands alone, and an
    // empty list must not reach front().
    if (!f.mainBySize.empty()) {
        mainSizes = pipeSizeText(f.mainBySize.front().size, u);
        if (f.mainBySize.size() > 1)
            mainSizes += " to " + pipeSizeText(f.mainBySize.back().size, u);
    }
    std::vector<ReportRow> rows{
        {"Field",
         layoutLengthText(in.width, u) + " × " + layoutLengthText(in.length, u) + ", " +
             resultWithUnit(f.fieldArea, Area, u),
         ""},
        {"Drain spacing", inputWithUnit(in.spacing, Length, u), ""},
        {"Drainage coefficient", inputWithUnit(in.dCoeff, Quantity::DrainageCoefficient, u), ""},
        {"Laterals",
         count(f.laterals.count, "lateral", "laterals") + " of " + layoutLengthText(f.laterals.length, u) +
             ", " + pipeSizeText(f.laterals.size, u),
         ""},
        {"Main", layoutLengthText(f.mainLength, u) + (mainSizes.empty() ? "" : ", " + mainSizes), ""}};
    // Returns before the cost rows are added, so a design without prices shows no cost per acre of
    // zero.
    if (!hasCost(design))
        return reportparts::summaryOf({"Pipe in all", pipeInAll, "no line of the bill has a price"},
                                      std::move(rows));
    rows.push_back({"Pipe in all", pipeInAll, ""});
    rows.push_back({u == UnitSystem::Metric ? "Cost per hectare" : "Cost per acre",
                    dollars(fromUs(Quantity::PricePerArea, u, c.costPerAcre)), ""});
    return reportparts::summaryOf(
        {c.complete ? "Cost in all" : "Cost in all (incomplete)", dollars(c.total),
         c.complete ? "" : count(p.unpriced, "line has no price", "lines have no price")},
        std::move(rows));
}

// Takes its units from the design's own inputs, and sets them before the summary and the section
// are made, since both are worded in report.units.
ReportContent layoutReport(const LayoutDesign& design, const DesignNotes& notes, const ReportStamp& stamp)
{
    ReportContent report;
    report.units = design.inputs.field.units;
    report.title = "Subsurface Drainage Design Report";
    report.subtitle =
        "Field layout: the laterals, the main reach by reach, the bill of materials and its cost";
    report.date = stamp.date;
    report.notes = notes;
    report.footer = "Quarnel " + stamp.version + " · " + stamp.date;
    report.disclaimer = ReportDisclaimer;
    report.summary = layoutReportSummary(design, report.units);
    addDrainageSystem(report, design);
    // Must follow addDrainageSystem, which is what gives the report a layout to set this on.
    report.layout->planFirst = true;
    return report;
}

} // namespace quarnel
