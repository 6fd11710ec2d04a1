// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's current designs, as every window and the command line read them: the design
// the boxes show (one plain value, which the windows are views of), the document root, the
// chosen soil, the last steady and transient designs with their inputs, the last sweep, and
// the last pipe sizing and cost. Plain C++: the windows hold one, the command line one per
// design.
#pragma once

#include "drainage/input_table.h"
#include "drainage/steady.h"
#include "drainage/sweeps.h"
#include "drainage/transient.h"
#include "drainage/water_table.h"
#include "results/design_file.h"
#include "results/design_model.h"
#include "results/layout_report.h"
#include "results/pipe_report.h"
#include "results/report_content.h"
#include "results/sweep_result.h"
#include "soils/catalogue.h"
#include "soils/selection.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quarnel {

// A design as it was calculated, with the soil it was made for.
struct SteadyRecord {
    SteadyDesign design;
    ReportSoil soil;
};
struct TransientRecord {
    TransientDesign design;
    ReportSoil soil;
};
struct SweepRecord {
    SweepDesign design;
    SweepResult result;
    ReportSoil soil;
};
// A pipe sizing and a cost as calculated: the boxes as typed, the numbers read and the results.
struct PipeRecord {
    PipeBoxes boxes;
    PipeDesign design;
};
struct CostRecord {
    CostBoxes boxes;
    CostDesign design;
};
// A field layout as calculated: the boxes as typed, the prices and the layout.
struct LayoutRecord {
    LayoutBoxes boxes;
    PriceTable prices;
    LayoutDesign design;
};
struct PipeCostDesign {
    PipeDesign pipe;
    std::optional<CostDesign> cost;
    // Why a cost asked for was not calculated (no field area); empty otherwise.
    std::string costNote = {};
};

// The drainage coefficient and the spacing as the steady tab shows them after `design`: the
// typed coefficient and the spacing found, or the typed spacing and the coefficient found,
// without the blank a shown number leads with.
struct ShownCoefficientAndSpacing {
    std::string dCoeff;
    std::string spacing;
};
ShownCoefficientAndSpacing shownCoefficientAndSpacing(const SteadyDesign& design);

class DesignSession {
  public:
    // The catalogue is filled once for all sessions; the document root starts empty, and the
    // design as the window starts (in US units).
    DesignSession();

    const SoilCatalogue& catalogue() const { return *m_catalogue; }

    // The design the boxes show: every box's text, the modes, the units, the soil and the
    // notes. The calls below change it; the windows show it again after them.
    const Design& design() const { return m_design; }
    // What the user typed into a box, or chose.
    void setBoxText(std::string_view name, std::string text);
    void setSteadyMode(SteadyMode mode);
    void setTransientMode(TransientMode mode);
    void setShape(WaterTableShape shape);
    void setPipeChoices(const PipeChoices& choices);
    // The steady tab's two layers and the tabs' drain radius.
    void setProfile(const ProfileChoices& profile);
    // The Field Layout tab's choices, and the prices of its bill (US units).
    void setLayoutChoices(const LayoutChoices& choices);
    void setPrices(const PriceTable& prices);

    // Whether the results a tab shows were calculated from its inputs as they stand: false
    // once an input they depend on, its mode or a choice has changed since its last
    // Calculate (a soil chosen writes inputs too). A new or opened design, and a switch of
    // units, leave them current.
    enum class ResultsOf { Steady, Transient, Pipe, Layout };
    bool resultsCurrent(ResultsOf tab) const { return !m_outOfDate[std::size_t(tab)]; }
    // The box a design tab's Calculate writes in its mode ("txtSpacing", "txtTime"); empty
    // in Range mode and for the pipe and layout tabs, whose results are their own.
    std::string_view resultBox(ResultsOf tab) const;
    // A new design: every box at its start text in the session's units, the start modes,
    // no soil; the notes are kept.
    void startNewDesign();
    // Puts a design in: its units first (the texts it does not name converted to them), its
    // soil chosen (its values not written over the boxes), the texts it holds, its modes and
    // notes. A box that a design file of an older version lacks (the boxes of two layers and
    // of the drain radius) takes its start text. Throws DesignFileError for a catalogue soil the catalogue
    // does not have, and then changes nothing.
    void putDesign(const Design& design);

    // The units the boxes are in: choosing a soil fills its boxes in them. A switch converts
    // every box of the design (a box whose unit is the same in both stays as it is) and the
    // chosen soil's texts as it converts the boxes, so that a box that still holds the soil's
    // value is still known as the soil's. Switched there and back, a box not edited in between
    // shows again the very text it held; a result still shown is shown again from the value its
    // calculation produced, in the new units' form.
    UnitSystem units() const { return m_design.units; }
    void setUnits(UnitSystem units);

    // DataPath: the root every document address begins with.
    const std::string& dataPath() const { return m_dataPath; }
    void setDataPath(std::string path) { m_dataPath = std::move(path); }

    // What a double-click on a tree node chooses (nullopt for a node with children, which
    // changes nothing). The soil is looked up once, here; the title, the report and the
    // soil boxes of the design follow it.
    std::optional<SoilSelection> chooseSoil(SoilTree tree, std::string_view nodeKey,
                                            std::string_view nodeText, int childCount);
    // As if the leaf of catalogue soil `index` had been chosen in the alphabetic tree.
    SoilSelection chooseCatalogueSoil(int index);
    // One of the user's soils: its name becomes the title and SeriesName, the report says
    // it is the user's soil with its values. Returns what it writes into the five soil boxes,
    // in the session's units (the library's US values converted as a switch converts them),
    // and for a soil with a conductivity below the drains into txtKBelow, choosing two layers.
    SoilBoxTexts chooseUserSoil(const UserSoil& soil);
    // Back to no soil, as at the start; the boxes keep their texts.
    void chooseNoSoil();
    // The chosen soil as a design file names it: none, a catalogue soil (a node whose name
    // the catalogue lacks is none) or the user's soil.
    const DesignSoil& designSoil() const { return m_design.soil; }
    // Chooses the soil a design file names, as choosing it in its tree would, without
    // writing its values into the boxes. Throws DesignFileError for a catalogue soil the
    // catalogue does not have.
    void chooseDesignSoil(const DesignSoil& soil);

    // The soil title (txtSerNo) and SeriesName, the name of the soil last chosen.
    const std::string& soilTitle() const { return m_soilTitle; }
    const std::string& seriesName() const { return m_seriesName; }
    // The chosen soil as a report states it.
    const ReportSoil& soil() const { return m_soil; }

    // The Calculate buttons, on the design's boxes and modes: the result of the design,
    // written into its result box and recorded as the last of its tab when it shows one
    // (Range mode shows none). Throw CalculationError as the engine does, and then change
    // and record nothing.
    SteadyResult calculateSteady();
    TransientResult calculateTransient();
    // The same on boxes given, recorded likewise; the design's boxes are not touched.
    SteadyResult calculateSteady(SteadyMode mode, const SteadyBoxes& boxes);
    TransientResult calculateTransient(TransientMode mode, WaterTableShape shape,
                                       const TransientBoxes& boxes);

    // The range sweeps, on the design's range boxes: computed whole and recorded as the last
    // sweep. A transient sweep leaves in txtTime and txtTSpacing the texts its last point
    // handed to and got from the spacing calculation.
    std::shared_ptr<const SweepRecord> sweepSteady();
    std::shared_ptr<const SweepRecord> sweepTransient();
    // The same on boxes given; the design's boxes are not touched.
    std::shared_ptr<const SweepRecord> sweepSteady(const SteadyRangeBoxes& boxes);
    std::shared_ptr<const SweepRecord> sweepTransient(WaterTableShape shape,
                                                      const TransientRangeBoxes& boxes);

    // The notes the reports print in their header, kept in the design.
    DesignNotes notes() const { return {m_design.field, m_design.designer, m_design.note}; }
    void setNotes(const DesignNotes& notes);

    // The reports of the last steady and transient designs (none before the first), and of
    // a sweep, with the notes as they stand. A design's report ends with the drain pipes and
    // cost where they were calculated, recalculated for that design's own spacing and written
    // in the report's units; a transient report warns when the pipes are sized for a
    // coefficient below the design's average outflow.
    std::optional<ReportContent> lastSteadyReport(const ReportStamp& stamp) const;
    std::optional<ReportContent> lastTransientReport(const ReportStamp& stamp) const;
    ReportContent sweepReportOf(const SweepRecord& sweep, const ReportStamp& stamp) const;

    // The pipe tab's Calculate, on the design's pipe boxes and choices: the pipe sizing and,
    // where a cost box is filled in, the cost, both calculated before either is recorded.
    // Without cost boxes the last cost is dropped, so that it never describes another design
    // than the last pipe. An area from the lateral's length is written into the area box.
    // Throws CalculationError as the engine does, and then records nothing.
    PipeCostDesign calculatePipeAndCost();
    PipeCostDesign calculatePipeAndCost(const PipeBoxes& pipe, const std::optional<CostBoxes>& cost);
    // Each alone, recorded as the last of its kind; throw and record nothing likewise.
    PipeDesign calculatePipe(const PipeBoxes& boxes);
    CostDesign calculateCost(const CostBoxes& boxes);

    // The Field Layout tab's Calculate, on the design's layout boxes, choices and prices:
    // recorded as the last layout. Throws CalculationError as the engine does, and then
    // records nothing.
    LayoutDesign calculateLayout();
    LayoutDesign calculateLayout(const LayoutBoxes& boxes, const PriceTable& prices);
    // The report of the last layout alone, with the notes; none before the first.
    std::optional<ReportContent> lastLayoutReport(const ReportStamp& stamp) const;

    // The pipe tab's and the layout tab's coefficient and spacing follow the last steady
    // design until the user types in them: typing a text marks a box as typed (emptying it,
    // as following again).
    void setPipeBoxTyped(std::string_view name, bool typed);
    // Writes the last steady design's coefficient and spacing, in the session's units, into
    // the boxes of `tab` (the pipe's or the layout's) not typed in. True when a box changed.
    // The layout's follow only when its tab asks, so that a design whose layout was never
    // looked at uses nothing of version 2 of the design file.
    bool followSteadyDesign(InputTab tab = InputTab::Pipe);

    const std::optional<SteadyRecord>& lastSteady() const { return m_lastSteady; }
    const std::optional<TransientRecord>& lastTransient() const { return m_lastTransient; }
    std::shared_ptr<const SweepRecord> lastSweep() const { return m_lastSweep; }
    const std::optional<PipeRecord>& lastPipe() const { return m_lastPipe; }
    const std::optional<CostRecord>& lastCost() const { return m_lastCost; }
    const std::optional<LayoutRecord>& lastLayout() const { return m_lastLayout; }

  private:
    void chose(const SoilSelection& selection);
    // A box's text changed: the results that read it are out of date.
    void inputChanged(std::string_view name);
    void outOfDate(ResultsOf tab) { m_outOfDate[std::size_t(tab)] = true; }
    void current(ResultsOf tab) { m_outOfDate[std::size_t(tab)] = false; }
    void writeSoilBoxes(const SoilBoxTexts& boxes);
    // A calculation's result written into a box, with the way it shows its value in any units.
    void writeResult(std::string_view name, std::string text, std::function<std::string(UnitSystem)> show);
    // The last pipe and cost recalculated for a design's shown spacing (a text in
    // `spacingUnits`), appended to its report.
    void addPipesFor(ReportContent& report, const std::string& spacing, UnitSystem spacingUnits,
                     std::optional<double> averageOutflow) const;
    // The last layout laid out again at a design's shown spacing, appended to its report.
    void addLayoutFor(ReportContent& report, const std::string& spacing, UnitSystem spacingUnits) const;

    // A box's text before a switch of units and what the switch made of it: switched back
    // unedited, the box shows what was typed again.
    struct SwitchedText {
        UnitSystem units = UnitSystem::Us;
        std::string typed;
        std::string converted;
    };
    // A result a calculation wrote: while the box still shows it, a switch shows the
    // calculation's value in the new units rather than converting the rounded text.
    struct ShownResult {
        std::string text;
        std::function<std::string(UnitSystem)> show;
    };

    // Never changed once filled, so that a session is cheap to make, one per design of a batch.
    const SoilCatalogue* m_catalogue;
    Design m_design;
    std::string m_dataPath;
    std::string m_soilTitle{NoSoilTitle};
    std::string m_seriesName;
    ReportSoil m_soil;
    std::map<std::string, SwitchedText, std::less<>> m_switched;
    std::map<std::string, ShownResult, std::less<>> m_results;
    std::array<bool, 4> m_outOfDate{};
    bool m_pipeDCoeffTyped = false;
    bool m_pipeSpacingTyped = false;
    bool m_layoutDCoeffTyped = false;
    bool m_layoutSpacingTyped = false;
    std::optional<SteadyRecord> m_lastSteady;
    std::optional<TransientRecord> m_lastTransient;
    std::shared_ptr<const SweepRecord> m_lastSweep;
    std::optional<PipeRecord> m_lastPipe;
    std::optional<CostRecord> m_lastCost;
    std::optional<LayoutRecord> m_lastLayout;
};

} // namespace quarnel
