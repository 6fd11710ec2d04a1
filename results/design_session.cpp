// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/design_session.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/input_table.h"

namespace quarnel {

namespace {

// An empty text counts as blank too, since the search then finds no character: "" and " \t" are
// blank, " 0" is not.
bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// Strips spaces alone, not tabs, and leaves the end as it is: "  12.5 " becomes "12.5 ", and a
// text of nothing but spaces becomes empty.
std::string withoutLeadingBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Records nothing itself, so a report can try a sizing at another spacing without replacing the
// last one. The numbers read are returned beside the result because callers need them: the area
// for its box, the coefficient for the outflow warning.
PipeDesign designPipe(const PipeBoxes& boxes)
{
    const PipeInputs inputs = readPipeBoxes(boxes);
    return {inputs, sizePipe(inputs)};
}

// The cost's counterpart of designPipe: it reads, calculates and leaves the recording to the
// caller.
CostDesign designCost(const CostBoxes& boxes)
{
    const CostInputs inputs = readCostBoxes(boxes);
    return {inputs, drainageCost(inputs)};
}

// A switch of units converts the soil's box texts as it converts the boxes; the porosity,
// a fraction in both systems, stays as it is.
void convertSoilBoxes(SoilBoxTexts& boxes, UnitSystem from, UnitSystem to)
{
    // Rewrites the text in place. Each text needs the same quantity as the box it fills, or the
    // two would differ after a switch.
    const auto convert = [&](std::string& text, Quantity quantity) {
        text = convertBoxText(text, quantity, from, to);
    };
    convert(boxes.transientImpDepth, Quantity::Length);
    convert(boxes.transientHydCon, Quantity::Conductivity);
    convert(boxes.steadyImpDepth, Quantity::Length);
    convert(boxes.steadyHydCon, Quantity::Conductivity);
    convert(boxes.steadyHydConBelow, Quantity::Conductivity);
}

const SoilCatalogue& builtInCatalogue()
{
    // A function's static is built on the first call and lives until the program ends, so the
    // pointer each session keeps stays valid. C++ also makes that first call build it once when
    // several threads arrive together.
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

} // namespace

// Whatever is not Spacing mode is read as a coefficient found. That holds for the designs the
// session records, because a Range calculation is not recorded.
ShownCoefficientAndSpacing shownCoefficientAndSpacing(const SteadyDesign& design)
{
    // With a typed coefficient of "0.5" and a result of " 80", Spacing mode gives {"0.5", "80"}.
    // In the other mode the result takes the first place and the typed spacing the second.
    const bool spacingFound = design.mode == SteadyMode::Spacing;
    return {withoutLeadingBlanks(spacingFound ? design.boxes.dCoeff : design.result.text),
            withoutLeadingBlanks(spacingFound ? design.result.text : design.boxes.spacing)};
}

DesignSession::DesignSession() : m_catalogue(&builtInCatalogue()), m_design(newDesign())
{
    // Index 0 stands for no catalogue soil. The title already holds NoSoilTitle here, from its
    // member initializer.
    m_soil = reportSoil(*m_catalogue, 0, m_soilTitle);
}

// The texts remembered for a switch of units are not cleared here: setUnits compares them with the
// box and ignores those that no longer match. Nor does this mark a pipe or layout box as typed;
// setPipeBoxTyped does that.
void DesignSession::setBoxText(std::string_view name, std::string text)
{
    // A box of version 2 that the design holds none of shows its start text: emptying it is a change.
    const std::string before = m_design.text(name);
    // This makes an entry when the design holds none, so the text shown before has to be read
    // first.
    std::string& box = m_design.boxes[std::string(name)];
    box = std::move(text);
    // Typing the same text again leaves the results current.
    if (box != before)
        inputChanged(name);
}

// One box can serve several calculations, so each use is tested on its own and one change can put
// several tabs out of date. A name the table lacks affects none.
void DesignSession::inputChanged(std::string_view name)
{
    const InputRow* row = findInput(name);
    if (!row)
        return;
    // A tab's own result box, typed in, is no input of the result it shows.
    if ((row->uses & UseSteady) && name != resultBox(ResultsOf::Steady))
        outOfDate(ResultsOf::Steady);
    // In Time mode, for instance, "txtTime" is the answer and typing in it changes nothing here,
    // while in Spacing mode the same box is an input.
    if ((row->uses & UseTransient) && name != resultBox(ResultsOf::Transient))
        outOfDate(ResultsOf::Transient);
    // Pipes and cost share one Calculate and so one flag. While the area comes from the lateral's
    // length, its box shows a derived value and is no input.
    if ((row->uses & (UsePipe | UseCost)) && !(name == "txtPipeArea" && m_design.pipe.areaFromLength))
        outOfDate(ResultsOf::Pipe);
    if (row->uses & UseLayout)
        outOfDate(ResultsOf::Layout);
}

// Depends on the mode as it stands now, so the same box can be a result in one mode and an input
// in another. The names here must match those the calculate methods pass to writeResult.
std::string_view DesignSession::resultBox(ResultsOf tab) const
{
    switch (tab) {
    case ResultsOf::Steady:
        return m_design.steadyMode == SteadyMode::Spacing               ? "txtSpacing"
               : m_design.steadyMode == SteadyMode::DrainageCoefficient ? "txtDCoeff"
                                                                        : "";
    case ResultsOf::Transient:
        return m_design.transientMode == TransientMode::Spacing ? "txtTSpacing"
               : m_design.transientMode == TransientMode::Time  ? "txtTime"
                                                                : "";
    case ResultsOf::Pipe:
    case ResultsOf::Layout:
        break;
    }
    // No box has an empty name, so in Range mode inputChanged treats each box the tab uses as an
    // input.
    return "";
}

void DesignSession::setSteadyMode(SteadyMode mode)
{
    // Compared before the new mode is stored; choosing the mode already set keeps the results
    // current.
    if (mode != m_design.steadyMode)
        outOfDate(ResultsOf::Steady);
    m_design.steadyMode = mode;
}

void DesignSession::setTransientMode(TransientMode mode)
{
    if (mode != m_design.transientMode)
        outOfDate(ResultsOf::Transient);
    m_design.transientMode = mode;
}

void DesignSession::setShape(WaterTableShape shape)
{
    // The shape enters the transient calculation alone, so the steady results stay current.
    if (shape != m_design.shape)
        outOfDate(ResultsOf::Transient);
    m_design.shape = shape;
}

void DesignSession::setProfile(const ProfileChoices& profile)
{
    const ProfileChoices& was = m_design.profile;
    // The two layers and the steady radius concern the steady tab, the transient radius the
    // transient one: changing one radius leaves the other tab's results current.
    if (profile.twoLayers != was.twoLayers || profile.steadyRadius != was.steadyRadius)
        outOfDate(ResultsOf::Steady);
    if (profile.transientRadius != was.transientRadius)
        outOfDate(ResultsOf::Transient);
    m_design.profile = profile;
}

void DesignSession::setPipeChoices(const PipeChoices& choices)
{
    if (!(choices == m_design.pipe))
        outOfDate(ResultsOf::Pipe);
    m_design.pipe = choices;
}

void DesignSession::startNewDesign()
{
    // The blank design is made in the session's present units, so the setUnits call inside
    // putDesign finds nothing to convert.
    putDesign(newDesign(units()));
}

// The order matters: units, then soil, then texts, then the choices. The out-of-date flags are
// cleared last, because choosing the soil may set some of them on the way.
void DesignSession::putDesign(const Design& design)
{
    // Must come before the texts are copied: they are already in the design's units and would
    // otherwise be converted a second time.
    setUnits(design.units);
    chooseDesignSoil(design.soil);
    // What was remembered about a box's former text goes with it. Otherwise a later switch could
    // bring back a text or a result of the previous design if the new text happened to match.
    for (const auto& [name, text] : design.boxes) {
        m_design.boxes[name] = text;
        m_switched.erase(name);
        m_results.erase(name);
    }
    // Without an entry, text() answers with the start text, so a box of the previous design does
    // not linger in one opened from an older file.
    for (const InputRow& row : inputTable())
        if (row.fileVersion > 1 && !design.boxes.count(row.name))
            m_design.boxes.erase(std::string(row.name));
    m_design.profile = design.profile;
    m_design.steadyMode = design.steadyMode;
    m_design.transientMode = design.transientMode;
    m_design.shape = design.shape;
    m_design.pipe = design.pipe;
    m_design.layout = design.layout;
    m_design.prices = design.prices;
    setNotes({design.field, design.designer, design.note});
    // The coefficient and spacing a design gives stay as given: they no longer follow the
    // steady design. The layout's do where the design holds none (a file of version 1).
    m_pipeDCoeffTyped = !isBlank(m_design.text("txtPipeDCoeff"));
    m_pipeSpacingTyped = !isBlank(m_design.text("txtPipeSpacing"));
    // The count is needed because text() gives a start text for a box the design lacks, which
    // would otherwise look like one that was typed.
    m_layoutDCoeffTyped = design.boxes.count("txtLayoutDCoeff") && !isBlank(m_design.text("txtLayoutDCoeff"));
    m_layoutSpacingTyped =
        design.boxes.count("txtLayoutSpacing") && !isBlank(m_design.text("txtLayoutSpacing"));
    // The results a design holds are shown as it holds them.
    m_outOfDate = {};
}

void DesignSession::setNotes(const DesignNotes& notes)
{
    m_design.field = notes.field;
    m_design.designer = notes.designer;
    m_design.note = notes.note;
}

std::optional<SoilSelection> DesignSession::chooseSoil(SoilTree tree, std::string_view nodeKey,
                                                       std::string_view nodeText, int childCount)
{
    // With no selection the title, the soil and the boxes are all left alone.
    auto selection = selectSoil(*m_catalogue, tree, nodeKey, nodeText, childCount, m_dataPath, units());
    if (selection) {
        chose(*selection);
        writeSoilBoxes(selection->boxes);
    }
    return selection;
}

SoilSelection DesignSession::chooseCatalogueSoil(int index)
{
    SoilSelection selection = selectSoilByIndex(*m_catalogue, index, m_dataPath, units());
    chose(selection);
    writeSoilBoxes(selection.boxes);
    return selection;
}

// Sets the title, the name, the report's soil and the design's soil together so that they agree.
// The boxes are a separate step, writeSoilBoxes.
void DesignSession::chose(const SoilSelection& selection)
{
    m_soilTitle = selection.title;
    m_seriesName = selection.name;
    m_soil = reportSoil(*m_catalogue, selection.index, selection.title);
    // Kept with the soil so that setUnits can convert them along with the design's boxes.
    m_soil.boxes = selection.boxes;
    // The design stores the name and number rather than the index; findCatalogueSoil turns them
    // back into an index when the design is opened.
    if (selection.index != 0)
        m_design.soil = CatalogueSoilChoice{m_catalogue->SoilName[std::size_t(selection.index)],
                                            m_catalogue->SoilNumber[std::size_t(selection.index)]};
    else
        m_design.soil = std::monostate{};
}

// Goes through the table of inputs rather than a fixed list of boxes: each row says which soil
// value it takes, and its tab decides between the steady and the transient text.
void DesignSession::writeSoilBoxes(const SoilBoxTexts& boxes)
{
    // A node whose name the catalogue lacks writes nothing.
    if (boxes == SoilBoxTexts{})
        return;
    for (const InputRow& row : inputTable()) {
        // Stays null for a row the soil has no value for, and the box is then left as it is.
        const std::string* text = nullptr;
        switch (row.soil) {
        case SoilValue::ImpDepth:
            text = row.tab == InputTab::Steady ? &boxes.steadyImpDepth : &boxes.transientImpDepth;
            break;
        case SoilValue::HydCon:
            text = row.tab == InputTab::Steady ? &boxes.steadyHydCon : &boxes.transientHydCon;
            break;
        case SoilValue::DrainPor:
            text = &boxes.transientDrainPor;
            break;
        case SoilValue::HydConBelow:
            // A soil of one layer leaves the box and the profile as they are.
            if (!boxes.steadyHydConBelow.empty()) {
                text = &boxes.steadyHydConBelow;
                m_design.profile.twoLayers = true;
            }
            break;
        case SoilValue::None:
            break;
        }
        // A box that already shows the soil's value is not rewritten, so choosing the same soil
        // again does not put the results out of date.
        if (text && m_design.text(row.name) != *text) {
            m_design.boxes[std::string(row.name)] = *text;
            inputChanged(row.name);
        }
    }
}

// Each box takes one of three ways: a result still shown is written afresh from its value, a text
// unedited since the last switch gets its old wording back, and the rest are converted. The units
// change last, since the conversions need the old ones.
void DesignSession::setUnits(UnitSystem to)
{
    const UnitSystem from = units();
    if (to == from)
        return;
    convertSoilBoxes(m_soil.boxes, from, to);
    for (auto& [name, text] : m_design.boxes) {
        if (const auto result = m_results.find(name); result != m_results.end()) {
            // Equal texts mean the user has not typed over the result. Showing the stored value
            // anew avoids adding rounding at each switch.
            if (result->second.text == text) {
                text = result->second.text = result->second.show(to);
                m_switched.erase(name);
                continue;
            }
            // The box was typed over, so the stored value no longer belongs to it and the text is
            // handled as typed.
            m_results.erase(result);
        }
        // Both tests are needed: the remembered text must be in the units now asked for, and the
        // box must still hold what the switch made of it. If "100" became "30.48" and was then
        // edited to "30", the "30" is converted instead.
        if (const auto switched = m_switched.find(name); switched != m_switched.end() &&
                                                         switched->second.units == to &&
                                                         switched->second.converted == text) {
            text = switched->second.typed;
            m_switched.erase(switched);
            continue;
        }
        std::string converted = convertedBoxText(name, text, from, to);
        // Nothing to undo later, as for a box without a unit.
        if (converted == text) {
            m_switched.erase(name);
            continue;
        }
        // Holds the text from before this switch together with its units, which is what the test
        // above looks for on the way back.
        m_switched[name] = {from, text, converted};
        text = std::move(converted);
    }
    m_design.units = to;
}

// Bypasses setBoxText so that writing an answer does not mark results as out of date. `show` must
// carry its own copy of the value, because it is called at later switches, long after the
// calculation has returned.
void DesignSession::writeResult(std::string_view name, std::string text,
                                std::function<std::string(UnitSystem)> show)
{
    // The calculation's own writing leaves its results current.
    m_design.boxes[std::string(name)] = text;
    // The text from before an earlier switch belongs to what the box held before this result.
    m_switched.erase(std::string(name));
    m_results[std::string(name)] = {std::move(text), std::move(show)};
}

SoilBoxTexts DesignSession::chooseUserSoil(const UserSoil& soil)
{
    m_soilTitle = soil.name;
    m_seriesName = soil.name;
    // The report's soil brings its box texts already in the session's units, ready to be written.
    m_soil = reportSoil(soil, units());
    m_design.soil = soil;
    writeSoilBoxes(m_soil.boxes);
    return m_soil.boxes;
}

// The recorded designs keep their own copy of the soil they were made for, so their reports do not
// change.
void DesignSession::chooseNoSoil()
{
    m_soilTitle = NoSoilTitle;
    m_seriesName.clear();
    m_soil = reportSoil(*m_catalogue, 0, m_soilTitle);
    m_design.soil = std::monostate{};
}

// Lets the ordinary choosing write its values and then puts the saved boxes and profile back, so
// that the title, report and design soil are set in one place for both uses.
void DesignSession::chooseDesignSoil(const DesignSoil& soil)
{
    // The boxes and the profile keep what the design gives them, whatever the soil would write.
    const auto boxes = m_design.boxes;
    const ProfileChoices profile = m_design.profile;
    if (const auto* choice = std::get_if<CatalogueSoilChoice>(&soil)) {
        const int index = findCatalogueSoil(*m_catalogue, *choice);
        // Index 0 means not found. Throwing here, before any choosing, leaves the present soil in
        // place.
        if (index == 0)
            throw DesignFileError("The catalogue has no soil \"" + choice->name + "\" numbered " +
                                  std::to_string(choice->number) + ".");
        chooseCatalogueSoil(index);
    } else if (const auto* own = std::get_if<UserSoil>(&soil)) {
        chooseUserSoil(*own);
    } else {
        chooseNoSoil();
    }
    m_design.boxes = boxes;
    m_design.profile = profile;
}

// The inner call calculates and records. If it throws, the lines after it do not run, so the flag
// and the result box stay as they were.
SteadyResult DesignSession::calculateSteady()
{
    const SteadyMode mode = m_design.steadyMode;
    SteadyResult result = calculateSteady(mode, steadyBoxes(m_design));
    // Range mode gives no single design, so it cannot make the tab's results current; its results
    // come from sweepSteady.
    if (mode != SteadyMode::Range)
        current(ResultsOf::Steady);
    // The number found is captured, not its text, so that a switch of units formats it from full
    // precision.
    if (mode == SteadyMode::Spacing)
        writeResult("txtSpacing", result.text, [spacing = result.values.Spacing](UnitSystem u) {
            return spacingResultText(spacing, u);
        });
    else if (mode == SteadyMode::DrainageCoefficient)
        writeResult("txtDCoeff", result.text, [found = result.coefficientInPerDay](UnitSystem u) {
            return coefficientResultText(found, u);
        });
    return result;
}

TransientResult DesignSession::calculateTransient()
{
    const TransientMode mode = m_design.transientMode;
    TransientResult result = calculateTransient(mode, m_design.shape, transientBoxes(m_design));
    if (mode != TransientMode::Range)
        current(ResultsOf::Transient);
    if (mode == TransientMode::Spacing)
        writeResult("txtTSpacing", result.text, [spacing = result.values.Spacing](UnitSystem u) {
            return spacingResultText(spacing, u);
        });
    else if (mode == TransientMode::Time)
        writeResult("txtTime", result.text, [text = result.text](UnitSystem) { return text; });
    return result;
}

SteadyResult DesignSession::calculateSteady(SteadyMode mode, const SteadyBoxes& boxes)
{
    SteadyResult result = steadyCalculate(mode, boxes);
    // The soil is copied into the record. A soil chosen afterwards changes the session but not the
    // report of this design.
    if (mode != SteadyMode::Range)
        m_lastSteady = SteadyRecord{SteadyDesign{boxes, mode, result}, m_soil};
    return result;
}

TransientResult DesignSession::calculateTransient(TransientMode mode, WaterTableShape shape,
                                                  const TransientBoxes& boxes)
{
    TransientResult result = transientCalculate(mode, shape, boxes);
    if (mode != TransientMode::Range)
        m_lastTransient = TransientRecord{TransientDesign{boxes, mode, shape, result}, m_soil};
    return result;
}

// Steady and transient sweeps share the one last-sweep slot, so each replaces the other.
std::shared_ptr<const SweepRecord> DesignSession::sweepSteady()
{
    return sweepSteady(steadyRangeBoxes(m_design));
}

std::shared_ptr<const SweepRecord> DesignSession::sweepTransient()
{
    auto record = sweepTransient(m_design.shape, transientRangeBoxes(m_design));
    // What calSpacing leaves in the boxes at the sweep's last point.
    writeResult("txtTime", record->result.timeText,
                [text = record->result.timeText](UnitSystem) { return text; });
    writeResult("txtTSpacing", record->result.spacingText,
                [spacing = record->result.points.back().spacing](UnitSystem u) {
                    return spacingResultText(spacing, u);
                });
    return record;
}

std::shared_ptr<const SweepRecord> DesignSession::sweepSteady(const SteadyRangeBoxes& boxes)
{
    // Filled completely before it is stored, so a sweep that throws leaves the last one in place.
    // It is then shared as const: a window holding an older sweep keeps it when a new one is made.
    auto record = std::make_shared<SweepRecord>();
    record->design.kind = SweepKind::Steady;
    record->design.steadyBoxes = boxes;
    record->result = steadySweep(boxes);
    record->soil = m_soil;
    m_lastSweep = record;
    return record;
}

std::shared_ptr<const SweepRecord> DesignSession::sweepTransient(WaterTableShape shape,
                                                                 const TransientRangeBoxes& boxes)
{
    auto record = std::make_shared<SweepRecord>();
    // Tells a reader of the record which of the two sets of boxes was filled.
    record->design.kind = SweepKind::Transient;
    record->design.transientBoxes = boxes;
    record->design.shape = shape;
    record->result = transientSweep(shape, boxes);
    record->soil = m_soil;
    m_lastSweep = record;
    return record;
}

std::optional<ReportContent> DesignSession::lastSteadyReport(const ReportStamp& stamp) const
{
    if (!m_lastSteady)
        return std::nullopt;
    // Built from the recorded design, not from the boxes as they now stand, so editing after
    // Calculate does not alter the report. The notes, by contrast, are the current ones.
    ReportContent report = steadyReport(m_lastSteady->soil, m_lastSteady->design, stamp);
    report.notes = notes();
    const SteadyDesign& design = m_lastSteady->design;
    const std::string spacing = shownCoefficientAndSpacing(design).spacing;
    // The spacing goes with the units it was calculated in, which may differ from the session's
    // after a switch. No outflow is passed, so a steady report never gets the outflow warning.
    addPipesFor(report, spacing, design.boxes.units, std::nullopt);
    addLayoutFor(report, spacing, design.boxes.units);
    return report;
}

std::optional<ReportContent> DesignSession::lastTransientReport(const ReportStamp& stamp) const
{
    if (!m_lastTransient)
        return std::nullopt;
    ReportContent report = transientReport(m_lastTransient->soil, m_lastTransient->design, stamp);
    report.notes = notes();
    const TransientDesign& design = m_lastTransient->design;
    // In Spacing mode the spacing is the answer; in Time mode it was an input and is taken from
    // the recorded boxes.
    const std::string spacing = withoutLeadingBlanks(
        design.mode == TransientMode::Spacing ? design.result.text : design.boxes.spacing);
    addPipesFor(report, spacing, design.boxes.units, transientOutflow(design.result.values).average);
    addLayoutFor(report, spacing, design.boxes.units);
    return report;
}

ReportContent DesignSession::sweepReportOf(const SweepRecord& sweep, const ReportStamp& stamp) const
{
    ReportContent report = sweepReport(sweep.soil, sweep.design, sweep.result, stamp);
    report.notes = notes();
    return report;
}

// Works on copies and records nothing, so a report can be made repeatedly without changing what
// the pipe tab last calculated.
void DesignSession::addPipesFor(ReportContent& report, const std::string& spacing, UnitSystem spacingUnits,
                                std::optional<double> averageOutflow) const
{
    std::optional<PipeDesign> pipe;
    std::optional<CostDesign> cost;
    try {
        if (m_lastPipe) {
            PipeBoxes boxes = m_lastPipe->boxes;
            // The recorded boxes keep their own units, so the design's spacing is converted into
            // those before the sizing reads it.
            boxes.spacing = convertBoxText(spacing, Quantity::Length, spacingUnits, boxes.units);
            pipe = designPipe(boxes);
            // Set after the sizing, so it affects how the report writes the numbers and not the
            // numbers themselves.
            pipe->inputs.units = report.units;
        }
        if (m_lastCost) {
            CostBoxes boxes = m_lastCost->boxes;
            boxes.spacing = convertBoxText(spacing, Quantity::Length, spacingUnits, boxes.units);
            cost = designCost(boxes);
            cost->inputs.units = report.units;
        }
    } catch (const CalculationError&) {
        // The design's spacing is beyond what the pipe tab's inputs can be sized with: the
        // report goes without the section rather than show another design's pipes.
        return;
    }
    addPipeCost(report, pipe, cost);
    // Equal rates give no warning. Pipes sized for 0.25 in/day with an average outflow of 0.30 do.
    if (pipe && averageOutflow && pipe->inputs.dCoeff < *averageOutflow) {
        const auto rate = [&](double inPerDay) {
            return resultWithUnit(inPerDay, Quantity::DrainageCoefficient, report.units);
        };
        report.warnings.push_back("The drain pipes are sized for " + rate(pipe->inputs.dCoeff) +
                                  ", less than the average outflow of this design, " + rate(*averageOutflow) +
                                  ": size them for at least the outflow.");
    }
}

// Gathers the boxes and leaves calculating and recording to the overload below. If that throws,
// the tab is not marked current.
PipeCostDesign DesignSession::calculatePipeAndCost()
{
    const PipeBoxes pipe = pipeBoxes(m_design);
    std::optional<CostBoxes> cost;
    std::string note;
    if (anyCostGiven(m_design.texts())) {
        // The cost stays unset here and the note says why. The pipes are still sized, and the last
        // cost is dropped as if none had been asked for.
        if (isBlank(m_design.text("txtFieldArea")))
            note = "The cost is spread over the field's own area: fill in \"" +
                   std::string(input("txtFieldArea").caption.in(units())) + "\" to have it calculated.";
        else
            cost = costBoxesOf(m_design.texts(), pipe);
    }
    PipeCostDesign design = calculatePipeAndCost(pipe, cost);
    design.costNote = note;
    current(ResultsOf::Pipe);
    // The area was then worked out from the length rather than typed, so its box is filled like
    // any other result and follows a switch of units.
    if (design.pipe.inputs.lateralLength)
        writeResult(
            "txtPipeArea", resultText(design.pipe.inputs.area, Quantity::Area, units()),
            [area = design.pipe.inputs.area](UnitSystem u) { return resultText(area, Quantity::Area, u); });
    return design;
}

PipeCostDesign DesignSession::calculatePipeAndCost(const PipeBoxes& pipe,
                                                   const std::optional<CostBoxes>& cost)
{
    // Both calculations come before the first record is replaced: a cost that throws leaves the
    // last pipe in place too.
    PipeCostDesign design{designPipe(pipe), std::nullopt, {}};
    if (cost)
        design.cost = designCost(*cost);
    m_lastPipe = PipeRecord{pipe, design.pipe};
    if (cost)
        m_lastCost = CostRecord{*cost, *design.cost};
    else
        m_lastCost.reset();
    return design;
}

// Unlike calculatePipeAndCost, leaves the last cost as it is.
PipeDesign DesignSession::calculatePipe(const PipeBoxes& boxes)
{
    PipeDesign design = designPipe(boxes);
    m_lastPipe = PipeRecord{boxes, design};
    return design;
}

CostDesign DesignSession::calculateCost(const CostBoxes& boxes)
{
    CostDesign design = designCost(boxes);
    m_lastCost = CostRecord{boxes, design};
    return design;
}

// Names other than these four are ignored, so it can be called for any box.
void DesignSession::setPipeBoxTyped(std::string_view name, bool typed)
{
    if (name == "txtPipeDCoeff")
        m_pipeDCoeffTyped = typed;
    else if (name == "txtPipeSpacing")
        m_pipeSpacingTyped = typed;
    else if (name == "txtLayoutDCoeff")
        m_layoutDCoeffTyped = typed;
    else if (name == "txtLayoutSpacing")
        m_layoutSpacingTyped = typed;
}

// Does nothing until a steady design has been calculated. It uses the recorded design, so a
// coefficient typed since then is not passed on before the next Calculate.
bool DesignSession::followSteadyDesign(InputTab tab)
{
    if (!m_lastSteady)
        return false;
    const ShownCoefficientAndSpacing shown = shownCoefficientAndSpacing(m_lastSteady->design);
    // A design made before a switch of units is given in the boxes' units now.
    const UnitSystem from = m_lastSteady->design.boxes.units;
    const UnitSystem to = units();
    bool changed = false;
    const auto follow = [&](const char* name, const std::string& text, Quantity quantity) {
        const std::string converted = convertBoxText(text, quantity, from, to);
        // Comparing first keeps the results current when nothing differs. When something does,
        // setBoxText marks the results that use the box out of date but leaves the typed flag
        // unset, so the box goes on following.
        if (m_design.text(name) != converted) {
            setBoxText(name, converted);
            changed = true;
        }
    };
    const bool layout = tab == InputTab::Layout;
    // The coefficient and the spacing follow separately: typing one still lets the other be filled
    // in.
    if (!(layout ? m_layoutDCoeffTyped : m_pipeDCoeffTyped))
        follow(layout ? "txtLayoutDCoeff" : "txtPipeDCoeff", shown.dCoeff, Quantity::DrainageCoefficient);
    if (!(layout ? m_layoutSpacingTyped : m_pipeSpacingTyped))
        follow(layout ? "txtLayoutSpacing" : "txtPipeSpacing", shown.spacing, Quantity::Length);
    return changed;
}

} // namespace quarnel
