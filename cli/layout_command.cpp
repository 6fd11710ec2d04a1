// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/layout_command.h"

#include "cli/design_options.h"
#include "cli/input_options.h"
#include "cli/json.h"
#include "cli/units_option.h"
#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/file_reading.h"
#include "drainage/price_file.h"
#include "drainage/words.h"
#include "results/design_session.h"

#include <charconv>
#include <cmath>
#include <map>

namespace quarnel::cli {

namespace {

// Turns the options of one call into a field layout and gives it back as a summary or JSON, with a
// bill and a report as files on request. layoutCommand settles the units first, since prices and
// sizes are read in them, then checks the output names, has callPrices merge the price file with
// the --price options, and passes the table to computeLayout, which fills a Design and lets a
// DesignSession calculate it. The one LayoutDesign that results feeds each output, so they agree.
// Files are returned as contents in Output; nothing is written here.
constexpr Quantity Length = Quantity::Length;

// The first entry of a table is the default, so reordering a table changes what a call without the
// option means. The default stands in only for an absent option: a word that is given but not in
// the table throws, with the list of those that are.
template <typename Value, std::size_t N>
Value wordOption(const Arguments& arguments, const std::string& option,
                 const std::array<Word<Value>, N>& words, const char* what)
{
    const auto given = arguments.value(option);
    if (!given)
        return words.front().value;
    if (const auto value = valueOfWord(words, *given))
        return *value;
    throw UsageError(std::string("the ") + what + " is " + wordList(words) + ", not \"" + *given + "\"");
}

void required(const Arguments& arguments, const char* option)
{
    if (!arguments.value(option))
        throw UsageError(std::string("layout needs ") + option);
}

// A plain decimal, the whole text; nullopt otherwise.
std::optional<double> plainNumber(std::string_view text)
{
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared to refuse
    // "4in" or "4,5". It also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Built from BillItems, so the message in parsePrice follows that list when a kind is added.
std::string kinds()
{
    std::string text;
    for (BillItem item : BillItems)
        text += (text.empty() ? "" : ", ") + std::string(billItemWord(item));
    return text;
}

// One --price: the items it prices, by the form it has (false: SIZE=PRICE, true: KIND:SIZE=PRICE).
struct PriceGiven {
    // Three keys for SIZE=PRICE (lateral, main and outlet pipe), one for KIND:SIZE=PRICE; all have
    // the same size, in inches.
    std::vector<PriceKey> keys;
    double price = 0; // US units
    bool ofOneKind = false;
};

// Splits at the first '=', then the left part at its first ':'. In US units "main:8=3.50" gives
// the single key main pipe, 8 in, the price 3.5 and ofOneKind true; "8=3.50" gives three keys and
// false. A wrong form or kind is a UsageError, while a well-formed value that is refused, such as
// a size that is not standard, is a CalculationError, which main ends with status 1 instead of 2.
PriceGiven parsePrice(const std::string& text, UnitSystem units)
{
    const std::string form =
        "--price takes SIZE=PRICE or KIND:SIZE=PRICE (e.g. 4=0.90 or main:8=3.50), not \"" + text + "\"";
    const auto equals = text.find('=');
    if (equals == std::string::npos)
        throw UsageError(form);
    std::string item = text.substr(0, equals);
    // A second '=' stays in this part, where plainNumber refuses it.
    const std::string priceText = text.substr(equals + 1);
    PriceGiven given;
    // Without a kind the price covers the three pipes only; tees, reducers and end caps can be
    // priced just by naming them.
    std::vector<BillItem> items{BillItem::LateralPipe, BillItem::MainPipe, BillItem::OutletPipe};
    if (const auto colon = item.find(':'); colon != std::string::npos) {
        const std::string kind = item.substr(0, colon);
        const auto parsed = parseBillItem(kind);
        if (!parsed)
            throw UsageError("the kind in --price " + text + " is " + kinds() + ", not \"" + kind + "\"");
        items = {*parsed};
        given.ofOneKind = true;
        item = item.substr(colon + 1);
    }
    const auto sizeValue = plainNumber(item);
    const auto priceValue = plainNumber(priceText);
    if (!sizeValue || !priceValue)
        throw UsageError(form);
    // The size in inches, 0 where it is no standard size (a plain double: GCC 12 takes an
    // optional here for one that may be read unset).
    double sizeIn = 0;
    // A metric size is given in millimetres and looked up as the standard size it stands for, so
    // 102 becomes 4. A US size must equal a table entry exactly. Either way the key holds inches,
    // and prices given in both unit systems share the same keys.
    if (units == UnitSystem::Metric)
        sizeIn = standardSizeOfMillimetres(*sizeValue).value_or(0.0);
    else if (std::find(StandardPipeSizes.begin(), StandardPipeSizes.end(), *sizeValue) !=
             StandardPipeSizes.end())
        sizeIn = *sizeValue;
    if (sizeIn <= 0)
        throw CalculationError("--price " + text + ": the size " + item +
                               (units == UnitSystem::Metric ? " mm" : " in") +
                               " is not a standard size: choose one of " +
                               [units] {
                                   std::string sizes;
                                   for (double s : StandardPipeSizes)
                                       sizes += (sizes.empty() ? "" : ", ") + pipeSizeText(s, units);
                                   return sizes;
                               }() +
                               ".");
    // Every item of one --price is priced per length alike, or each (a fitting): one price in US units.
    // + 0.0 makes a price of -0 a plain 0.
    given.price =
        (pricedPerLength(items.front()) ? toUs(Quantity::PricePerLength, units, *priceValue) : *priceValue) +
        0.0;
    // The price is checked in a table of its own, so that a refusal can be caught here and put
    // under the --price that caused it. In the merged table nothing would tell which option, or
    // the price file, it came from.
    PriceTable alone;
    for (BillItem each : items) {
        alone[{each, sizeIn}] = given.price;
        given.keys.push_back({each, sizeIn});
    }
    try {
        checkPriceTable(alone, units);
    } catch (const CalculationError& error) {
        throw CalculationError("--price " + text + ": " + error.what());
    }
    return given;
}

// Needed because JsonObject has no add for bool: a bool passed to add would be promoted to int and
// written as 1 or 0.
std::string jsonBool(bool value)
{
    return value ? "true" : "false";
}

// A missing value is written as null instead of being left out, so the key is there in each result
// and a script can tell "no price" from a price of 0.
std::string jsonOptional(const std::optional<double>& value, Quantity quantity, UnitSystem units)
{
    return value ? jsonIn(*value, quantity, units) : std::string("null");
}

// Names the unit in the key itself: "cost" becomes "costPerAcre" or "costPerHectare". Pass the
// same units to jsonIn for the value, or the key and the number disagree.
std::string perArea(const char* key, UnitSystem units)
{
    return std::string(key) + (units == UnitSystem::Metric ? "PerHectare" : "PerAcre");
}

// A number that is the same in both: a share, a count, money.
constexpr Quantity Same = Quantity::Porosity;

// Shared by the laterals and the reaches of the main, so both have these keys in the same order. n
// and the share go in without conversion, as they have no unit.
void addPipe(JsonObject& json, const LayoutPipe& p, UnitSystem u)
{
    json.addRaw("area", jsonIn(p.area, Quantity::Area, u))
        .addRaw("flow", jsonIn(p.flow, Quantity::Flow, u))
        .addRaw("size", jsonIn(p.size, Quantity::PipeDiameter, u))
        .add("n", p.n)
        .addRaw("capacity", jsonIn(p.capacity, Quantity::Flow, u))
        .addRaw("velocity", jsonIn(p.velocity, Quantity::Velocity, u))
        .add("share", p.share);
}

} // namespace

// The options shared with other commands come from inputOptions; those added here are the ones
// this file reads itself. --price is here because it takes a value; that it may be repeated is
// said separately, where layoutCommand builds its Arguments.
std::set<std::string> layoutValueOptions()
{
    std::set<std::string> options = inputOptions(UseLayout);
    options.insert({"--pattern", "--material", "--smallest-size", "--texture", "--prices", "--bill",
                    "--report", UnitsOption, PriceOption});
    return options;
}

std::set<std::string> layoutFlags()
{
    return {"--protected", "--sediment", "--json"};
}

// Prices are laid in two layers: the rows of the file first, then what the --price options come
// to, written over them. An item that no option names keeps its price from the file, and one that
// neither names has no entry.
PriceTable callPrices(const Arguments& arguments, UnitSystem units)
{
    PriceTable prices;
    if (const auto file = fileOption(arguments, "--prices")) {
        std::string text;
        try {
            text = readWholeFile(*file, MaxPriceFileBytes);
        } catch (const FileError& error) {
            const std::string message = "the price file " + *file + " cannot be read: " + error.reason();
            // Thrown again with the file's name in the message, while the bare reason is passed on
            // beside it for those who ask for reason().
            throw FileError(message, error.reason());
        }
        try {
            prices = readPriceFile(text, units);
        } catch (const PriceFileError& error) {
            throw CalculationError(*file + ": " + error.what());
        }
    }
    // Each form once an item; the form of one kind over the one of all pipes of a size.
    std::map<PriceKey, std::pair<bool, double>> given;
    std::set<std::pair<PriceKey, bool>> seen;
    for (const std::string& text : arguments.values(PriceOption)) {
        const PriceGiven price = parsePrice(text, units);
        for (const PriceKey& key : price.keys) {
            // The form is part of what must be unique: 8=2 and main:8=3.50 may stand together, but
            // 8=2 and 8.0=3 are the same key in the same form and throw.
            if (!seen.insert({key, price.ofOneKind}).second)
                throw UsageError("--price " + text + " prices " + std::string(billItemName(key.item)) + " " +
                                 pipeSizeText(key.size, units) + " again");
            const auto found = given.find(key);
            // A price for one kind replaces what is there; a price for all pipes only fills a gap.
            // The order of the options therefore does not matter: main:8=3.50 with 8=2, either way
            // round, leaves the main at 3.50 and the lateral and outlet pipe at 2.
            if (found == given.end() || price.ofOneKind)
                given[key] = {price.ofOneKind, price.price};
        }
    }
    // Only now do the options touch the file's prices. Writing them inside the loop would mix up
    // the two rules, since an option of either form beats the file.
    for (const auto& [key, price] : given)
        prices[key] = price.second;
    return prices;
}

// `prices` is a table as callPrices builds it, for the same units. A session is made for each
// call, so no layout carries over anything from the one before.
LayoutDesign computeLayout(const Arguments& arguments, UnitSystem units, const PriceTable& prices)
{
    for (const char* option : {"--width", "--length", "--spacing", "--dc", "--lateral-grade", "--main-grade"})
        required(arguments, option);
    // Both or neither: the test compares only whether each was given, so one without the other
    // throws whichever it is.
    if (arguments.value("--interest").has_value() != arguments.value("--years").has_value())
        throw UsageError("give --interest and --years together");
    Design design = callDesign(arguments, UseLayout, {}, std::nullopt, units);
    // A reference into the design, so the choices set through it are part of what putDesign
    // receives below. The prices, too, have to be in place before that call.
    LayoutChoices& c = design.layout;
    c.pattern = wordOption(arguments, "--pattern", PatternWords, "pattern");
    c.material = wordOption(arguments, "--material", MaterialWords, "material");
    c.smallestSize = wordOption(arguments, "--smallest-size", SmallestSizeWords, "smallest size");
    c.texture = wordOption(arguments, "--texture", TextureWords, "texture");
    c.protectedDrains = arguments.flag("--protected");
    c.sediment = arguments.flag("--sediment");
    design.prices = prices;
    DesignSession session;
    session.setUnits(units);
    session.putDesign(design);
    return session.calculateLayout();
}

// The units are read from the design itself, not passed in, so the numbers are printed in the
// units the layout was calculated for. Members appear in the order they are added here.
std::string layoutJson(const LayoutDesign& design)
{
    const UnitSystem u = design.inputs.field.units;
    const FieldLayout& f = design.layout;
    JsonObject json;
    // Written for metric only: a result in US units has no "units" key, and a script should take
    // its absence to mean US.
    if (u == UnitSystem::Metric)
        json.add("units", unitSystemName(u));
    JsonObject laterals;
    laterals.add("count", f.laterals.count).addRaw("length", jsonIn(f.laterals.length, Length, u));
    addPipe(laterals, f.laterals, u);
    laterals.addRaw("totalLength", jsonIn(f.laterals.totalLength, Length, u));
    json.addRaw("laterals", laterals.text());

    std::vector<std::string> bySize;
    for (const MainLength& m : f.mainBySize) {
        JsonObject size;
        size.addRaw("size", jsonIn(m.size, Quantity::PipeDiameter, u))
            .addRaw("length", jsonIn(m.length, Length, u));
        bySize.push_back(size.text());
    }
    JsonObject main;
    main.addRaw("length", jsonIn(f.mainLength, Length, u)).addRaw("bySize", jsonArray(bySize));
    json.addRaw("main", main.text());

    std::vector<std::string> reaches;
    for (const MainReach& r : f.reaches) {
        JsonObject reach;
        // The reach that ends at the outlet has no lateral at its lower end, so toLateral is empty
        // there and "to" is null.
        reach.add("from", r.fromLateral)
            .addRaw("to", r.toLateral ? jsonNumber(std::int64_t(*r.toLateral)) : std::string("null"))
            .addRaw("length", jsonIn(r.length, Length, u));
        addPipe(reach, r, u);
        reaches.push_back(reach.text());
    }
    json.addRaw("reaches", jsonArray(reaches));

    std::vector<std::string> bill;
    for (const PricedLine& p : design.priced.lines) {
        const BillLine& l = p.line;
        // Decides three members that must agree: pipe has a quantity converted as a length, a
        // length unit and a price per length, while a fitting has a plain count, "each" and a
        // price that needs no conversion.
        const bool perLength = pricedPerLength(l.item);
        JsonObject line;
        line.add("kind", billItemWord(l.item))
            .addRaw("size", jsonIn(l.size, Quantity::PipeDiameter, u))
            .addRaw("branch", l.branchSize > 0 ? jsonIn(l.branchSize, Quantity::PipeDiameter, u) : "null")
            .addRaw("quantity", perLength ? jsonIn(l.quantity, Length, u) : jsonNumber(l.quantity))
            .add("unit", perLength ? unitLabel(Length, u) : std::string_view("each"))
            .addRaw("price", jsonOptional(p.price, perLength ? Quantity::PricePerLength : Same, u))
            .addRaw("cost", jsonOptional(p.cost, Same, u));
        bill.push_back(line.text());
    }
    json.addRaw("bill", jsonArray(bill));
    const LayoutCost& c = design.cost;
    // "total" is the sum of the priced bill, and "complete" tells whether that sum lacks a line
    // without a price. "cost" further down comes from the layout's cost, a separate figure; do not
    // swap them.
    json.add("total", design.priced.total)
        .addRaw("complete", jsonBool(design.priced.complete))
        .addRaw("fieldArea", jsonIn(c.fieldArea, Quantity::Area, u))
        .add("cost", c.total)
        .addRaw(perArea("cost", u), jsonIn(c.costPerAcre, Quantity::PricePerArea, u))
        .addRaw("crf", jsonOptional(c.crf, Same, u))
        .addRaw(perArea("annualCost", u), jsonOptional(c.annualCostPerAcre, Quantity::PricePerArea, u))
        .addRaw("simplePayback", jsonOptional(c.simplePayback, Same, u));
    std::vector<std::string> warnings;
    // jsonArray does not escape its elements, so each warning is made a JSON string here.
    for (const LayoutWarning& w : f.warnings)
        warnings.push_back(jsonString(w.text));
    json.addRaw("warnings", jsonArray(warnings));
    return json.text();
}

// What can be refused from the arguments alone comes first, then the price file is read, then the
// layout calculated. Any of these steps may throw, and as the files are only collected in the
// Output, a call that fails has written nothing.
Output layoutCommand(const std::vector<std::string>& args)
{
    // The last argument names the options that may be given more than once; callPrices reads them
    // with values() instead of value().
    const Arguments arguments(args, layoutValueOptions(), layoutFlags(), {PriceOption});
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument \"" + arguments.positional().front() + "\"");
    const UnitSystem units = callUnits(arguments);
    const auto bill = fileOption(arguments, "--bill");
    // Done before any file is read: a bill or report written under the name of the price file
    // would replace the prices it was made from.
    refuseOutputsOverInputs({{"--bill", bill}, {"--report", arguments.value("--report")}},
                            {{"--prices", arguments.value("--prices")}});
    const auto report = reportOption(arguments);
    // Both names are shown because sameFile compares files, and one file can be reached by two
    // spellings.
    if (bill && report && sameFile(*bill, *report))
        throw UsageError("--bill and --report name the same file (\"" + *bill + "\" and \"" + *report +
                         "\")");
    // computeLayout checks these again for callers that come to it directly. Here the check comes
    // before callPrices, so a missing option is reported ahead of any trouble with the price file.
    for (const char* option : {"--width", "--length", "--spacing", "--dc", "--lateral-grade", "--main-grade"})
        required(arguments, option);
    const PriceTable prices = callPrices(arguments, units);
    const LayoutDesign design = computeLayout(arguments, units, prices);
    Output output;
    if (bill)
        output.files.emplace_back(*bill, billFileText(design.priced, units));
    if (report)
        output.files.push_back(reportFile(*report, layoutReport(design, {}, currentReportStamp())));
    // The JSON text has no line end of its own, so one is added; the summary is passed on as it
    // comes.
    output.text = arguments.flag("--json") ? layoutJson(design) + "\n" : layoutSummary(design);
    return output;
}

// The words for pattern, material and texture come from the tables wordOption searches, so those
// lists follow a change by themselves. The descriptions and the defaults ("unless given") are
// plain text: when the first entry of a table changes, or an option or JSON key is added, they
// have to be changed here by hand.
std::string layoutHelp()
{
    return "usage: quarnel-cli layout --width T --length T [--pattern " + wordList(PatternWords, "|", "|") +
           "] --spacing T --dc T\n"
           "                          --lateral-grade T --main-grade T [--material " +
           wordList(MaterialWords, "|", "|") +
           "] [--n T]\n"
           "                          [--smallest-size T] [--texture " +
           wordList(TextureWords, "|", "|") +
           "]\n"
           "                          [--protected] [--sediment] [--outlet-length T] [--other-cost T]\n"
           "                          [--interest T --years T] [--return T] [--price SIZE=PRICE ...]\n"
           "                          [--prices FILE.csv] [--bill FILE.csv] [--report FILE.pdf]\n"
           "                          [--units us|metric] [--json]\n"
           "\n"
           "A rectangular field's drains as the Field Layout tab lays them out: laterals at the spacing,\n"
           "the first half a spacing from the upper edge, as many as the whole number nearest width /\n"
           "spacing (an exact half rounded down), joined to one main; each lateral and each reach of\n"
           "the main sized by Manning's equation for a pipe flowing full (as quarnel-cli pipe sizes a\n"
           "pipe), no reach smaller than the one above it; the bill of materials, priced, and the cost.\n"
           "Units in brackets are those of --units metric.\n" +
           inputHelp(
               UseLayout,
               {{"--pattern P",
                 "edge: the main along one edge, laterals the field's length long, the outlet\n"
                 "at the lower corner (unless given); middle: the main through the middle,\n"
                 "laterals half the length on both sides, the outlet at the middle of the\n"
                 "lower edge"},
                {"--material M", "the pipe, as for quarnel-cli pipe; corrugated unless given"},
                {"--smallest-size T",
                 "the smallest pipe for laterals and main, 4 (unless given) or 3 in [102 or\n"
                 "76 mm]"},
                {"--texture X", "the soil around the drains: sand (or sandy loam, highest velocity 3.5\n"
                                "ft/s), silt (or silt loam, 5.0), silty-clay-loam (6.0), clay (or clay\n"
                                "loam, 7.0), gravel (coarse sand or gravel, 9.0); a faster pipe is a\n"
                                "warning. none (unless given): no highest velocity"},
                {"--protected", "the drains have an envelope or filter: no highest velocity"},
                {"--sediment", "fine sand or silt can enter the drains: the lowest full-flow velocity is\n"
                               "1.4 ft/s [0.427 m/s] instead of 0.5 ft/s [0.152 m/s]"},
                {"--price SIZE=PRICE",
                 "the installed price per ft [per m] of the lateral, main and outlet pipe\n"
                 "of a size (in [mm]), e.g. --price 4=0.90; KIND:SIZE=PRICE prices one\n"
                 "kind: lateral, main or outlet per ft [per m], tee (by the main's\n"
                 "size where it joins), reducer (by its larger size) or end-cap each,\n"
                 "e.g. --price main:8=3.50 --price tee:8=12.50; it wins over\n"
                 "SIZE=PRICE. Repeat it for each price; an item without a price is\n"
                 "listed without a cost and the total is incomplete"},
                {"--prices FILE", "read the prices from a CSV file, heading kind,size,price (the kinds\n"
                                  "above; sizes and pipe prices in mm and per m with --units metric);\n"
                                  "--price overrides its rows"}}) +
           "  --bill FILE    also write the priced bill of materials as CSV (CR LF line ends): kind,\n"
           "                 size, branch, quantity, unit, price, cost, and a last row total, \"total\n"
           "                 (incomplete)\" when a line has no price\n"
           "  --report FILE  also write the layout's report as a PDF (US Letter): the inputs, the plan,\n"
           "                 the reaches, the bill and the cost; with --bill, both files are written\n"
           "                 or neither\n"
           "  --units us|metric  the units of every value given and printed (us unless given); in\n"
           "                 metric sizes are named \"4 in (102 mm)\"\n"
           "  --json         print laterals (count, length, area, flow, size, n, capacity, velocity,\n"
           "                 share of the capacity, totalLength), main (length, bySize), reaches (from,\n"
           "                 to: the lateral rows, null for the outlet; length, area, flow, size, n,\n"
           "                 capacity, velocity, share), bill (kind, size, branch, quantity, unit,\n"
           "                 price, cost; null without a price), total, complete, fieldArea, cost,\n"
           "                 costPerAcre, crf, annualCostPerAcre, simplePayback and warnings; in metric\n"
           "                 units first, per hectare\n";
}

} // namespace quarnel::cli
