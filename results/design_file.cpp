// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/design_file.h"

#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/file_reading.h"
#include "common/utf8.h"
#include "drainage/input_table.h"
#include "drainage/words.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace quarnel {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Nesting deeper than any design file has is refused before it costs memory.
constexpr int MaxNesting = 16;

// Looks a mode up in the same word tables that wordAt reads with, so a word written here can be
// read back. A value with no entry in the table, such as an enum cast from a stray number, raises
// DesignFileError instead of putting an empty word in the file.
template <typename Value, std::size_t N>
std::string wordOf(const std::array<Word<Value>, N>& words, Value value)
{
    if (const Word<Value>* entry = wordEntry(words, value))
        return std::string(entry->word);
    throw DesignFileError("a design holds a mode with no word");
}

// The table of inputs decides which names count. Both designFileText and readDesignText ask here,
// so saving and opening accept the same box names.
bool isDesignBox(std::string_view name)
{
    return findInput(name) != nullptr;
}

std::string inQuotes(std::string_view text)
{
    return std::string("\"").append(text) + "\"";
}

// A JSON value as a message shows it.
std::string shown(const json& value)
{
    // The replace handler matters because the default one throws on bytes that are not UTF-8, and
    // that exception would take the place of the refusal being worded. Indent -1 keeps the value
    // on one line.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    // A dump of 41 bytes is cut to 37 plus three dots, 40 in all; one of exactly 40 bytes stays
    // whole.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

// Being [[noreturn]], a call to this can end a function that returns a value, as in wordAt and
// readSoil, with no dummy return after it.
[[noreturn]] void refuse(const std::string& message)
{
    throw DesignFileError(message);
}

// Called before a text goes into the JSON. The strict dump at the end of designFileText would also
// stop on bad bytes, but with the JSON library's own exception, which does not say which text is
// at fault and is no DesignFileError.
void requireUtf8(std::string_view text, const std::string& what)
{
    if (!isValidUtf8(text))
        refuse(what + " is not UTF-8 text; the design cannot be saved.");
}

// The members of `object`, refusing any name outside `allowed`.
void onlyKeys(const json& object, std::initializer_list<std::string_view> allowed, const std::string& where)
{
    // The callers have checked that `object` is a JSON object; on a list, items() would give the
    // positions "0", "1" and so on as keys.
    for (const auto& [key, value] : object.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            refuse(where + " holds an unknown key " + inQuotes(key) + ".");
}

// `required` governs only an absent key: an optional one then reads as an empty text. A key that
// is present must hold a string either way, so null or 5 is refused even for an optional text.
std::string textAt(const json& object, const char* key, const std::string& caption, bool required)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required)
            refuse(caption + " is missing.");
        return {};
    }
    if (!found->is_string())
        refuse(caption + " holds " + shown(*found) + ", not a text in quotes.");
    return found->get<std::string>();
}

// Returns `absent` when the key is not there. A key that is there gets no such leniency: a value
// that is not a string and a string that is not in `words` both fall through to the same refusal,
// which lists the accepted words.
template <typename Value, std::size_t N>
Value wordAt(const json& object, const char* key, const std::array<Word<Value>, N>& words,
             const std::string& caption, Value absent)
{
    const auto found = object.find(key);
    if (found == object.end())
        return absent;
    if (found->is_string())
        if (const auto value = valueOfWord(words, found->get<std::string>()))
            return *value;
    refuse(caption + " is " + shown(*found) + ", not " + wordList(words) + ".");
}

// Turns the "soil" value into one of the three states of DesignSoil: nothing, a catalogue choice
// or a user soil. Both kinds of soil are checked against `catalogue` before they are returned, so
// an opened design does not carry a choice the catalogue lacks.
DesignSoil readSoil(const json& soil, const SoilCatalogue& catalogue)
{
    // Null is what designFileText writes for a design without a soil.
    if (soil.is_null())
        return std::monostate{};
    if (!soil.is_object())
        refuse("The soil is " + shown(soil) + ", neither null nor a soil.");
    // Read ahead of onlyKeys, because the source decides which other keys are allowed: "hydCon" is
    // fine in a user soil and unknown in a catalogue soil.
    const std::string source = textAt(soil, "source", "The soil's \"source\"", true);
    if (source == "catalogue") {
        onlyKeys(soil, {"source", "name", "number"}, "The catalogue soil");
        CatalogueSoilChoice choice;
        choice.name = textAt(soil, "name", "The catalogue soil's \"name\"", true);
        const auto number = soil.find("number");
        if (number == soil.end())
            refuse("The catalogue soil's \"number\" is missing.");
        // The type is tested first, as get on a string or a list would throw the library's own
        // error. A number written 12.0 is stored as floating point and is refused here too, not
        // rounded.
        if (!number->is_number_integer() || number->get<std::int64_t>() < -32768 ||
            number->get<std::int64_t>() > 32767)
            refuse("The catalogue soil's \"number\" is " + shown(*number) + ", not a soil number.");
        choice.number = number->get<int>();
        // The index is needed only as a yes or no, 0 meaning no match. The design keeps the name
        // and number, so it does not depend on the soil's place in the catalogue.
        if (findCatalogueSoil(catalogue, choice) != 0)
            return choice;
        refuse("The catalogue has no soil " + inQuotes(choice.name) + " numbered " +
               std::to_string(choice.number) + ".");
    }
    if (source == "user") {
        // The optional texts are "group", "note" and "hydConBelow"; designFileText leaves out the
        // last one when it is empty, so many files lack it.
        onlyKeys(soil, {"source", "name", "group", "hydCon", "drainPor", "impDepth", "note", "hydConBelow"},
                 "The user soil");
        UserSoil own;
        own.name = textAt(soil, "name", "The user soil's \"name\"", true);
        own.group = textAt(soil, "group", "The user soil's \"group\"", false);
        own.hydCon = textAt(soil, "hydCon", "The user soil's \"hydCon\"", true);
        own.drainPor = textAt(soil, "drainPor", "The user soil's \"drainPor\"", true);
        own.impDepth = textAt(soil, "impDepth", "The user soil's \"impDepth\"", true);
        own.note = textAt(soil, "note", "The user soil's \"note\"", false);
        own.hydConBelow = textAt(soil, "hydConBelow", "The user soil's \"hydConBelow\"", false);
        // The numbers of the soil are still texts at this point, and this call judges them. The
        // message carries just the first problem found.
        const std::vector<SoilProblem> problems = userSoilProblems(own, catalogue);
        if (!problems.empty())
            refuse("The user soil is refused: " + problems.front().text());
        return own;
    }
    refuse("The soil's \"source\" is " + inQuotes(source) + ", not catalogue or user.");
}

// Refuses text that stops being JSON at byte `at`, naming its line and column.
[[noreturn]] void notJsonAt(std::string_view text, std::size_t at)
{
    // Lines and columns count from 1, columns in bytes. For the text "{", line feed, space, "x"
    // and `at` 3, one line feed comes before, so the line is 2; it stands at byte 1, so the column
    // is 3 - 2 + 1 = 2. `at` may equal the size of the text but not exceed it, or substr would
    // throw.
    const std::string_view before = text.substr(0, at);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    refuse("The file is not a design file: it is not JSON text (line " + std::to_string(line) + ", column " +
           std::to_string(column) + ").");
}

// Parses JSON text, refusing a key repeated in one object and nesting beyond MaxNesting.
json parseStrictly(std::string_view text)
{
    // A stack with one set of key names for each object that is open at the moment. The JSON
    // library accepts a repeated key silently, so the repeats have to be caught while parsing; in
    // the finished value they can no longer be seen.
    std::vector<std::set<std::string>> keys;
    // Runs during parsing, so a refusal thrown here stops the parser before it builds the rest.
    // DesignFileError is not one of the library's exceptions and passes through both handlers
    // below unchanged.
    const json::parser_callback_t check = [&keys](int depth, json::parse_event_t event, json& parsed) {
        if (depth > MaxNesting)
            refuse("The file nests its values deeper than a design file does.");
        switch (event) {
        case json::parse_event_t::object_start:
            keys.emplace_back();
            break;
        case json::parse_event_t::object_end:
            keys.pop_back();
            break;
        case json::parse_event_t::key:
            if (!keys.back().insert(parsed.get<std::string>()).second)
                refuse("The file holds the key " + inQuotes(parsed.get<std::string>()) +
                       " twice in one place.");
            break;
        default:
            break;
        }
        // True keeps the value; false would drop it from the result without an error.
        return true;
    };
    // The parser takes a NUL byte for the end of the text and would leave what follows unread;
    // JSON has none anywhere, not even in a string.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        notJsonAt(text, nul);
    try {
        return json::parse(text.begin(), text.end(), check);
    } catch (const json::parse_error& error) {
        // The library counts bytes from 1 and notJsonAt from 0, hence the subtraction. The test
        // for 0 prevents an unsigned wrap-around, and the minimum keeps the place within the text
        // when the error is at its end.
        notJsonAt(text, std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size()));
    } catch (const json::out_of_range&) {
        // Reached by a number such as 1e999, which is well-formed JSON but more than a double can
        // hold.
        refuse("The file is not a design file: it holds a number too large to read.");
    }
}

// Shared by needsDesignFileVersion2 and designFileText. If they used different tests, a chosen
// texture could end up in a version 1 file, where it would not be written.
bool pipeTextureChosen(const PipeChoices& pipe)
{
    return pipe.texture != SoilTexture::NotGiven || pipe.protectedDrain;
}

// Checks the whole table before building anything. The CalculationError it may throw is turned
// into a DesignFileError by designFileText.
ordered_json pricesJson(const PriceTable& prices)
{
    checkPriceTable(prices);
    ordered_json list = ordered_json::array();
    for (const auto& [key, price] : prices) {
        ordered_json entry;
        entry["kind"] = std::string(billItemWord(key.item));
        // Written as a whole number, 4 and not 4.0; readPrices takes either form.
        entry["size"] = static_cast<int>(key.size);
        entry["price"] = price;
        list.push_back(std::move(entry));
    }
    return list;
}

// The prices of a file: each a kind's word, a standard size in inches and a price in US units
// (per ft of pipe, each for a fitting), no item twice.
PriceTable readPrices(const json& prices)
{
    if (!prices.is_array())
        refuse("The \"prices\" are " + shown(prices) + ", not a list of prices.");
    PriceTable table;
    for (const json& entry : prices) {
        if (!entry.is_object())
            refuse("A price is " + shown(entry) + ", not a kind, a size and a price.");
        onlyKeys(entry, {"kind", "size", "price"}, "A price");
        const std::string kind = textAt(entry, "kind", "A price's \"kind\"", true);
        const std::optional<BillItem> item = parseBillItem(kind);
        // The inner function builds the list of known kinds, separated by commas, and runs only
        // when a kind is refused.
        if (!item)
            refuse("A price's \"kind\" is " + inQuotes(kind) + ", not one of " + [] {
                std::string words;
                for (BillItem each : BillItems)
                    words += (words.empty() ? "" : ", ") + std::string(billItemWord(each));
                return words;
            }() + ".");
        const auto size = entry.find("size");
        const auto price = entry.find("price");
        if (size == entry.end() || price == entry.end())
            refuse("A price of " + kind + " has no \"size\" or no \"price\".");
        // Whole and fractional numbers both pass, while a number in quotes does not: prices are
        // numbers in the file, unlike the texts of the boxes.
        if (!size->is_number() || !price->is_number())
            refuse("A price of " + kind + " holds " + shown(*size) + " and " + shown(*price) +
                   ", not a size and a price in numbers.");
        const double inches = size->get<double>();
        const double value = price->get<double>();
        // The key holds the size as a double, so 4 and 4.0 name the same item and count as a
        // repeat.
        const PriceKey key{*item, inches};
        // A second price for one item is refused, so that neither silently wins over the other.
        if (table.count(key))
            refuse("The file prices " + kind + " " + shown(*size) + " in twice.");
        // Adding 0.0 turns a price of -0.0 into plain 0.0 and leaves every other value as it is,
        // so a later save does not write a minus sign.
        table.emplace(key, value + 0.0);
    }
    // The values themselves are judged once the list is complete, by the same check pricesJson
    // makes before writing, so prices accepted here also pass it on saving.
    try {
        checkPriceTable(table);
    } catch (const CalculationError& error) {
        refuse(std::string("A price is refused: ") + error.what());
    }
    return table;
}

} // namespace

// Anything version 1 has no place for must be found here, because designFileText drops later boxes
// and modes from a version 1 file without a message. A new choice that is added to the file but
// not to this test would be lost on saving.
bool needsDesignFileVersion2(const Design& design)
{
    if (!(design.profile == ProfileChoices{}) || !(design.layout == LayoutChoices{}) ||
        !design.prices.empty() || pipeTextureChosen(design.pipe))
        return true;
    // The choice of a user soil alone does not need version 2; a filled-in conductivity below the
    // drains does.
    if (const auto* own = std::get_if<UserSoil>(&design.soil); own && !own->hydConBelow.empty())
        return true;
    // A later box counts only when its text differs from the start text in the design's own units.
    // One that is absent or still at its start can be left out, as Design::text gives that same
    // start text for a missing box.
    for (const InputRow& row : inputTable()) {
        const auto found = design.boxes.find(row.name);
        if (row.fileVersion >= 2 && found != design.boxes.end() &&
            found->second != startIn(row, design.units))
            return true;
    }
    return false;
}

std::string designFileText(const Design& design)
{
    // Settled first, because it decides below which modes, boxes and prices are written.
    const int version = needsDesignFileVersion2(design) ? 2 : 1;
    // An ordered_json keeps keys in the order they are added, where plain json sorts them. The
    // order of the assignments below is therefore the order in the file, and moving one changes
    // the bytes of every saved design.
    ordered_json file;
    file["format"] = DesignFileFormat;
    file["version"] = version;
    file["units"] = wordOf(UnitWords, design.units);
    file["modes"] = {{"steady", wordOf(SteadyModeWords, design.steadyMode)},
                     {"transient", wordOf(TransientModeWords, design.transientMode)},
                     {"shape", wordOf(ShapeWords, design.shape)},
                     {"pipeArea", wordOf(PipeAreaWords, design.pipe.areaFromLength)},
                     {"material", wordOf(MaterialWords, design.pipe.material)},
                     {"sediment", wordOf(YesNoWords, design.pipe.sediment)}};
    if (version >= 2) {
        // These three go into every version 2 file, even at their defaults and even if only a
        // price called for version 2.
        file["modes"]["layers"] = wordOf(LayerWords, design.profile.twoLayers);
        file["modes"]["radius"] = wordOf(RadiusWords, design.profile.steadyRadius);
        file["modes"]["transientRadius"] = wordOf(RadiusWords, design.profile.transientRadius);
        // The layout's and the pipe's texture only where chosen, so that a file of the profile
        // alone keeps its bytes.
        if (pipeTextureChosen(design.pipe)) {
            file["modes"]["pipeTexture"] = wordOf(TextureWords, design.pipe.texture);
            file["modes"]["pipeProtected"] = wordOf(YesNoWords, design.pipe.protectedDrain);
        }
        // One choice away from its default is enough to write all six, so the layout's modes are
        // either complete or wholly absent.
        if (!(design.layout == LayoutChoices{})) {
            const LayoutChoices& layout = design.layout;
            file["modes"]["pattern"] = wordOf(PatternWords, layout.pattern);
            file["modes"]["layoutMaterial"] = wordOf(MaterialWords, layout.material);
            file["modes"]["smallestSize"] = wordOf(SmallestSizeWords, layout.smallestSize);
            file["modes"]["texture"] = wordOf(TextureWords, layout.texture);
            file["modes"]["protected"] = wordOf(YesNoWords, layout.protectedDrains);
            file["modes"]["layoutSediment"] = wordOf(YesNoWords, layout.sediment);
        }
    }
    // Has to come before the boxes are written: the loop below walks the table of inputs, so a
    // name outside the table would be skipped there and its text lost without a word.
    for (const auto& [name, text] : design.boxes)
        if (!isDesignBox(name))
            refuse("The box " + inQuotes(name) + " is not a box of a design file.");
    ordered_json boxes = ordered_json::object();
    // Walking the table and not design.boxes gives the boxes a fixed order. A later box skipped
    // for a version 1 file is at its start text, or the version would be 2.
    for (const InputRow& row : inputTable()) {
        const auto found = design.boxes.find(row.name);
        if (found == design.boxes.end() || row.fileVersion > version)
            continue;
        requireUtf8(found->second, "The text of " + std::string(row.name));
        boxes[std::string(row.name)] = found->second;
    }
    file["boxes"] = std::move(boxes);
    // Prices that are not empty already make the version 2, so none are dropped by the version
    // test.
    if (version >= 2 && !design.prices.empty()) {
        try {
            file["prices"] = pricesJson(design.prices);
        } catch (const CalculationError& error) {
            refuse(std::string("The design cannot be saved: ") + error.what());
        }
    }
    if (const auto* choice = std::get_if<CatalogueSoilChoice>(&design.soil)) {
        requireUtf8(choice->name, "The soil's name");
        file["soil"] = {{"source", "catalogue"}, {"name", choice->name}, {"number", choice->number}};
    } else if (const auto* own = std::get_if<UserSoil>(&design.soil)) {
        for (const std::string* text : {&own->name, &own->group, &own->hydCon, &own->drainPor, &own->impDepth,
                                        &own->note, &own->hydConBelow})
            requireUtf8(*text, "A text of the soil " + inQuotes(own->name));
        file["soil"] = {{"source", "user"},      {"name", own->name},         {"group", own->group},
                        {"hydCon", own->hydCon}, {"drainPor", own->drainPor}, {"impDepth", own->impDepth},
                        {"note", own->note}};
        // The same condition makes needsDesignFileVersion2 answer true, so this key does not
        // appear in a version 1 file.
        if (!own->hydConBelow.empty())
            file["soil"]["hydConBelow"] = own->hydConBelow;
    } else {
        file["soil"] = nullptr;
    }
    requireUtf8(design.field, "The field");
    requireUtf8(design.designer, "The designer");
    requireUtf8(design.note, "The note");
    file["field"] = design.field;
    file["designer"] = design.designer;
    file["note"] = design.note;
    return file.dump(2, ' ', false, ordered_json::error_handler_t::strict) + "\n";
}

// Tests run from the broad to the narrow: JSON at all, then the format, the version, the top-level
// keys and last the values. The first failure throws, so the caller gets either a complete design
// or none.
Design readDesignText(std::string_view text, const SoilCatalogue& catalogue)
{
    const json file = parseStrictly(text);
    // `file` is const, and operator[] on a const value must not be given a missing key. Hence the
    // contains test here and ahead of each later use of file[...].
    if (!file.is_object() || !file.contains("format"))
        refuse("The file is not a Quarnel design: it has no \"format\".");
    const json& format = file["format"];
    if (!format.is_string() || format.get<std::string>() != DesignFileFormat)
        refuse("The file is not a Quarnel design: its \"format\" is " + shown(format) + ", not " +
               inQuotes(DesignFileFormat) + ".");
    if (!file.contains("version"))
        refuse("The design file has no \"version\".");
    const json& version = file["version"];
    // A number of the next version or above, however it is written ("2", "2.0", "1e23", or
    // beyond 64 bits), is one a newer program wrote; a fraction below that (1.5 for version 1)
    // is no version at all.
    const bool newer = version.is_number_unsigned() ? version.get<std::uint64_t>() > DesignFileVersion
                       : version.is_number_float()  ? version.get<double>() >= DesignFileVersion + 1.0
                                                    : false;
    if (newer)
        refuse("The design was made by a newer Quarnel (file version " + shown(version) +
               "; this Quarnel reads " + "version " + std::to_string(DesignFileVersion) +
               " and older). Open it with a newer Quarnel.");
    // What is left to refuse here is 0, a negative number, 2.0, 2.5 or something that is no
    // number. The type test comes first so that get is not called on a text.
    if (!version.is_number_integer() || version.get<std::int64_t>() < 1)
        refuse("The design file's \"version\" is " + shown(version) + ", not a version number.");

    // Comes after the version test on purpose: a newer file may well hold keys unknown here, and
    // the user should be told that it is newer, not that a key is wrong.
    onlyKeys(file,
             {"format", "version", "units", "modes", "boxes", "prices", "soil", "field", "designer", "note"},
             "The design file");
    // Starts from a plain Design and not from newDesign(), so a box the file leaves out stays
    // absent. Design::text then answers with an empty text for a version 1 box and the start text
    // for a later one.
    Design design;
    // A file without units is taken as US. The box texts are stored as they stand, with no
    // conversion, so this value alone says what their numbers mean.
    design.units = wordAt(file, "units", UnitWords, "The \"units\"", DesignUnits::Us);
    if (file.contains("modes")) {
        const json& modes = file["modes"];
        if (!modes.is_object())
            refuse("The \"modes\" are " + shown(modes) + ", not the design's modes.");
        onlyKeys(modes,
                 {"steady", "transient", "shape", "pipeArea", "material", "sediment", "layers", "radius",
                  "transientRadius", "pipeTexture", "pipeProtected", "pattern", "layoutMaterial",
                  "smallestSize", "texture", "protected", "layoutSediment"},
                 "The \"modes\"");
        // Here and in the calls that follow, the current member is passed as the value for an
        // absent key, so a version 1 file, which lacks the later modes, keeps their defaults.
        design.steadyMode = wordAt(modes, "steady", SteadyModeWords, "The steady mode", design.steadyMode);
        design.transientMode =
            wordAt(modes, "transient", TransientModeWords, "The transient mode", design.transientMode);
        design.shape = wordAt(modes, "shape", ShapeWords, "The water table shape", design.shape);
        design.pipe.areaFromLength =
            wordAt(modes, "pipeArea", PipeAreaWords, "The pipe's area", design.pipe.areaFromLength);
        design.pipe.material =
            wordAt(modes, "material", MaterialWords, "The pipe material", design.pipe.material);
        design.pipe.sediment =
            wordAt(modes, "sediment", YesNoWords, "The sediment check", design.pipe.sediment);
        ProfileChoices& profile = design.profile;
        profile.twoLayers = wordAt(modes, "layers", LayerWords, "The soil profile", profile.twoLayers);
        profile.steadyRadius =
            wordAt(modes, "radius", RadiusWords, "The steady tab's drain radius", profile.steadyRadius);
        profile.transientRadius = wordAt(modes, "transientRadius", RadiusWords,
                                         "The transient tab's drain radius", profile.transientRadius);
        design.pipe.texture =
            wordAt(modes, "pipeTexture", TextureWords, "The pipe's soil texture", design.pipe.texture);
        design.pipe.protectedDrain = wordAt(modes, "pipeProtected", YesNoWords,
                                            "The pipe's envelope or filter", design.pipe.protectedDrain);
        LayoutChoices& layout = design.layout;
        layout.pattern = wordAt(modes, "pattern", PatternWords, "The layout's pattern", layout.pattern);
        layout.material =
            wordAt(modes, "layoutMaterial", MaterialWords, "The layout's pipe material", layout.material);
        layout.smallestSize = wordAt(modes, "smallestSize", SmallestSizeWords,
                                     "The layout's smallest pipe size", layout.smallestSize);
        layout.texture = wordAt(modes, "texture", TextureWords, "The layout's soil texture", layout.texture);
        layout.protectedDrains =
            wordAt(modes, "protected", YesNoWords, "The layout's envelope or filter", layout.protectedDrains);
        layout.sediment =
            wordAt(modes, "layoutSediment", YesNoWords, "The layout's sediment check", layout.sediment);
    }
    if (file.contains("boxes")) {
        const json& boxes = file["boxes"];
        if (!boxes.is_object())
            refuse("The \"boxes\" are " + shown(boxes) + ", not the texts of the boxes.");
        for (const auto& [name, value] : boxes.items()) {
            if (!isDesignBox(name))
                refuse("The file names an unknown box " + inQuotes(name) + ".");
            if (!value.is_string())
                refuse("The box " + name + " holds " + shown(value) + ", not a text in quotes.");
            // The text is not read as a number here, so even an empty or unreadable one opens
            // exactly as it was typed.
            design.boxes.emplace(name, value.get<std::string>());
        }
    }
    if (file.contains("prices"))
        design.prices = readPrices(file["prices"]);
    // A missing "soil" leaves the default in place; null goes through readSoil and gives a design
    // with no soil.
    if (file.contains("soil"))
        design.soil = readSoil(file["soil"], catalogue);
    design.field = textAt(file, "field", "The \"field\"", false);
    design.designer = textAt(file, "designer", "The \"designer\"", false);
    design.note = textAt(file, "note", "The \"note\"", false);
    return design;
}

Design openDesignFile(const std::string& path, const SoilCatalogue& catalogue)
{
    std::string text;
    try {
        // The size limit is handed to the reader, so that it applies before any parsing starts.
        text = readWholeFile(path, MaxDesignFileBytes);
    } catch (const FileError& error) {
        refuse("Cannot open the design " + inQuotes(path) + ": " + error.reason() + ".");
    }
    try {
        return readDesignText(text, catalogue);
    } catch (const DesignFileError& error) {
        // Puts the path in front of the reason readDesignText gave. The refusal for an unreadable
        // file above is thrown outside this try block, so the path is not added twice.
        refuse("Cannot open the design " + inQuotes(path) + ". " + error.what());
    }
}

void saveDesignFile(const std::string& path, const Design& design)
{
    // The text is complete before the writing function is entered, so a design that is refused
    // leaves an existing file at `path` untouched.
    writeFileAtomically(path, designFileText(design));
}

} // namespace quarnel
