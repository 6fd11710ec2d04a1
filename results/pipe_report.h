// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pipe sizing and the cost give in words: one line each for the command line and the
// window, and the report's "Drain pipes and cost" section.
#pragma once

#include "drainage/drainage_cost.h"
#include "drainage/pipe_sizing.h"
#include "results/report_types.h"

#include <optional>
#include <string>

namespace quarnel {

struct PipeDesign {
    PipeInputs inputs;
    PipeSizing sizing;
};

struct CostDesign {
    CostInputs inputs;
    CostResult result;
};

// "12 in corrugated plastic pipe carries 0.84 ft³/s (377 gpm) on a 0.1 % grade: ...", with a
// warning at its end when the pipe runs slower than the minimum velocity.
std::string pipeLine(const PipeDesign& design);
// "21,780 ft of laterals (544.5 ft per acre) cost $25,222.00, $630.55 per acre ...".
std::string costLine(const CostDesign& design);

// The section "Drain pipes and cost": the inputs and results of whichever of the two was calculated.
ReportSection pipeCostSection(const std::optional<PipeDesign>& pipe, const std::optional<CostDesign>& cost);

// The capacity chart of a pipe design. Throws CalculationError as capacityChart does.
CapacityFigure capacityFigure(const PipeDesign& design);

// The summary's rows of the two: the pipe's size and the cost in all and per area.
void addPipeCostSummary(ReportSummary& summary, const std::optional<PipeDesign>& pipe,
                        const std::optional<CostDesign>& cost);

// Appends the section, and the capacity chart of a pipe design, to a design's report, and
// the summary's rows where it has a summary; a report stays as it was when neither was
// calculated.
void addPipeCost(ReportContent& report, const std::optional<PipeDesign>& pipe,
                 const std::optional<CostDesign>& cost);

} // namespace quarnel
