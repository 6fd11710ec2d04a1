// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's current designs, as every window and the command line read them: the working
// variables, the document root, the chosen soil, the last steady and transient designs
// with their inputs, the last sweep, and the last pipe sizing and cost. Plain C++: the
// windows hold one, the command line one per design.
#pragma once

#include "drainage/steady.h"
#include "drainage/sweeps.h"
#include "drainage/transient.h"
#include "drainage/water_table.h"
#include "drainage/working_variables.h"
#include "results/design_file.h"
#include "results/pipe_report.h"
#include "results/report_content.h"
#include "results/sweep_result.h"
#include "soils/catalogue.h"
#include "soils/selection.h"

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
struct PipeCostDesign {
    PipeDesign pipe;
    std::optional<CostDesign> cost;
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
    // The catalogue is filled once for all sessions; the document root starts empty.
    DesignSession();

    const SoilCatalogue& catalogue() const { return *m_catalogue; }
    WorkingVariables& variables() { return m_variables; }
    const WorkingVariables& variables() const { return m_variables; }

    // The units the windows' boxes are in: choosing a soil fills its boxes in them. A switch
    // converts the chosen soil's texts as it converts the boxes (convertBoxText; the porosity,
    // a fraction in both, stays as it is), so that a box that still holds the soil's value is
    // still known as the soil's.
    UnitSystem units() const { return m_units; }
    void setUnits(UnitSystem units);

    // DataPath: the root every document address begins with.
    const std::string& dataPath() const { return m_dataPath; }
    void setDataPath(std::string path) { m_dataPath = std::move(path); }

    // What a double-click on a tree node chooses (nullopt for a node with children, which
    // changes nothing). The soil is looked up once, here; the title and the report follow it.
    std::optional<SoilSelection> chooseSoil(SoilTree tree, std::string_view nodeKey,
                                            std::string_view nodeText, int childCount);
    // As if the leaf of catalogue soil `index` had been chosen in the alphabetic tree.
    SoilSelection chooseCatalogueSoil(int index);
    // One of the user's soils: its name becomes the title and SeriesName, the report says
    // it is the user's soil with its values. Returns what it writes into the five soil boxes,
    // in the session's units (the library's US values converted as a switch converts them).
    SoilBoxTexts chooseUserSoil(const UserSoil& soil);
    // Back to no soil, as at the start.
    void chooseNoSoil();
    // The chosen soil as a design file names it: none, a catalogue soil (a node whose name
    // the catalogue lacks is none) or the user's soil.
    const DesignSoil& designSoil() const { return m_designSoil; }
    // Chooses the soil a design file names, as choosing it in its tree would. Throws
    // DesignFileError for a catalogue soil the catalogue does not have.
    void chooseDesignSoil(const DesignSoil& soil);

    // The soil title (txtSerNo) and SeriesName, the name of the soil last chosen.
    const std::string& soilTitle() const { return m_soilTitle; }
    const std::string& seriesName() const { return m_seriesName; }
    // The chosen soil as a report states it.
    const ReportSoil& soil() const { return m_soil; }

    // The Calculate buttons: the result of the design, recorded as the last of its tab
    // when it shows one (Range mode shows none). Throw CalculationError as the engine does,
    // and then record nothing.
    SteadyResult calculateSteady(SteadyMode mode, const SteadyBoxes& boxes);
    TransientResult calculateTransient(TransientMode mode, WaterTableShape shape,
                                       const TransientBoxes& boxes);

    // The range sweeps: computed whole and recorded as the last sweep.
    std::shared_ptr<const SweepRecord> sweepSteady(const SteadyRangeBoxes& boxes);
    std::shared_ptr<const SweepRecord> sweepTransient(WaterTableShape shape,
                                                      const TransientRangeBoxes& boxes);

    // The notes the reports print in their header.
    const DesignNotes& notes() const { return m_notes; }
    void setNotes(DesignNotes notes) { m_notes = std::move(notes); }

    // The reports of the last steady and transient designs (none before the first), and of
    // a sweep, with the notes as they stand.
    std::optional<ReportContent> lastSteadyReport(const ReportStamp& stamp) const;
    std::optional<ReportContent> lastTransientReport(const ReportStamp& stamp) const;
    ReportContent sweepReportOf(const SweepRecord& sweep, const ReportStamp& stamp) const;

    // The pipe tab's Calculate: the pipe sizing and, where cost boxes are given, the cost,
    // both calculated before either is recorded. Without cost boxes the last cost is
    // dropped, so that it never describes another design than the last pipe. Throws
    // CalculationError as the engine does, and then records nothing.
    PipeCostDesign calculatePipeAndCost(const PipeBoxes& pipe, const std::optional<CostBoxes>& cost);
    // Each alone, recorded as the last of its kind; throw and record nothing likewise.
    PipeDesign calculatePipe(const PipeBoxes& boxes);
    CostDesign calculateCost(const CostBoxes& boxes);

    const std::optional<SteadyRecord>& lastSteady() const { return m_lastSteady; }
    const std::optional<TransientRecord>& lastTransient() const { return m_lastTransient; }
    std::shared_ptr<const SweepRecord> lastSweep() const { return m_lastSweep; }
    const std::optional<PipeRecord>& lastPipe() const { return m_lastPipe; }
    const std::optional<CostRecord>& lastCost() const { return m_lastCost; }

  private:
    void chose(const SoilSelection& selection);

    // Never changed once filled, so that a session is cheap to make, one per design of a batch.
    const SoilCatalogue* m_catalogue;
    WorkingVariables m_variables;
    UnitSystem m_units = UnitSystem::Us;
    std::string m_dataPath;
    std::string m_soilTitle{NoSoilTitle};
    std::string m_seriesName;
    ReportSoil m_soil;
    DesignSoil m_designSoil;
    DesignNotes m_notes;
    std::optional<SteadyRecord> m_lastSteady;
    std::optional<TransientRecord> m_lastTransient;
    std::shared_ptr<const SweepRecord> m_lastSweep;
    std::optional<PipeRecord> m_lastPipe;
    std::optional<CostRecord> m_lastCost;
};

} // namespace quarnel
