// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/input_table.h"

#include "common/numbers.h"
#include "drainage/pipe_sizing.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace quarnel {

namespace {

using Q = Quantity;
using P = Placement;
constexpr CaptionKind Button = CaptionKind::Button;
constexpr CaptionKind Option = CaptionKind::Option;
constexpr CaptionKind Label = CaptionKind::Label;

constexpr std::string_view Conductivity = "the hydraulic conductivity";
constexpr std::string_view NoWaterMoves = "or no water moves through the soil to the drains";

// The drain's effective radius, on either design tab; the boxes a choice does not use are
// neither shown nor read.
constexpr std::string_view RadiusHelp =
    "effective drain radius, {unit}, in place of the standard 2/30 ft\n[0.0203 m]";
constexpr UnitText RadiusTooltip = {
    "Effective radius r of the drains, {unit}, where it is known: a bare corrugated pipe's can be well "
    "below its outside radius. For a square trench of gravel b wide, the circle of the same perimeter has "
    "r = 2·b/π"};
constexpr std::string_view RadiusWhat = "the effective drain radius";
constexpr std::string_view RadiusReason = "as every drain has a size";
constexpr std::string_view DrainSizeHelp =
    "nominal size of the drain, {unit}: the effective radius is half of it,\nplus --envelope-thickness "
    "(give either --radius or --drain-size)";
constexpr UnitText DrainSizeTooltip = {
    "Nominal size of the drain pipe, {unit}: the effective radius is half of it, the pipe's outside "
    "radius, plus the thickness of its gravel envelope"};
constexpr std::string_view DrainSizeWhat = "the drain size";
constexpr std::string_view DrainSizeReason = "as it is the pipe's nominal diameter";
constexpr std::string_view EnvelopeHelp =
    "thickness of the drain's gravel envelope, {unit}, start value {start}";
constexpr UnitText EnvelopeTooltip = {
    "Thickness of the gravel envelope around the pipe, {unit}, added to the pipe's outside radius; 0 for a "
    "pipe laid without one"};
constexpr std::string_view EnvelopeWhat = "the thickness of the envelope";
constexpr std::string_view EnvelopeReason = "0 stands for a drain without one";

// The rows, in the order of a design file: the steady tab's boxes, the transient tab's,
// those of Drain Pipes and Cost, then those of Field Layout.
constexpr std::array<InputRow, 57> Rows{{
    // Steady State Drainage.
    {.name = "txtDrainDepth",
     .captionName = "lblDrainDepth",
     .caption = {"Drain Depth (ft)", "Drain Depth (m)"},
     .quantity = Q::Length,
     .start = "4",
     .option = "--drain-depth",
     .batchColumn = "drain-depth",
     .help = "drain depth, {unit}, start value {start}",
     .tooltip = {"Depth of the drains below the ground surface, {unit}"},
     .uses = UseSteady,
     .limit = InputLimit::Depth},
    {.name = "txtImpDepth",
     .captionName = "lblImpermeable",
     .caption = {"Depth to Impermeable layer (ft)", "Depth to Impermeable layer (m)"},
     .quantity = Q::Length,
     .start = "6",
     .option = "--imp-depth",
     .batchColumn = "imp-depth",
     .help = "depth to the impermeable layer, {unit}, start value {start}",
     .tooltip = {"Depth from the ground surface down to the impermeable layer, {unit}"},
     .uses = UseSteady | UseSteadyRange,
     .placement = P::Soil,
     .soil = SoilValue::ImpDepth,
     .limit = InputLimit::Depth},
    {.name = "txtMidDepth",
     .captionName = "lblMidplane",
     .caption = {"Depth to mid-drain  water table (ft)", "Depth to mid-drain  water table (m)"},
     .quantity = Q::Length,
     .start = "1",
     .option = "--mid-depth",
     .batchColumn = "mid-depth",
     .help = "depth to the mid-drain water table, {unit}, start value {start}",
     .tooltip = {"Depth below the surface at which the water table is to stand midway between the drains, "
                 "{unit}"},
     .uses = UseSteady,
     .limit = InputLimit::Depth},
    {.name = "txtHydCon",
     .captionName = "lblHYdCon",
     .caption = {"Hydraulic Conductivity (ft/day)", "Hydraulic Conductivity (m/day)"},
     .quantity = Q::Conductivity,
     .start = "3",
     .option = "--k",
     .batchColumn = "k",
     .help = "hydraulic conductivity, {unit}, start value {start}",
     .tooltip = {"Saturated hydraulic conductivity K of the soil, {unit}"},
     .uses = UseSteady | UseSteadyRange,
     .placement = P::Soil,
     .soil = SoilValue::HydCon,
     .limit = InputLimit::Positive,
     .what = Conductivity,
     .reason = NoWaterMoves},
    {.name = "txtDCoeff",
     .captionName = "Command3",
     .captionKind = Button,
     .caption = {"Drainage Coefficient (in/day)", "Drainage Coefficient (mm/day)"},
     .quantity = Q::DrainageCoefficient,
     .start = "0.375",
     .option = "--dc",
     .batchColumn = "dc",
     .help = "drainage coefficient, {unit}: prints the required spacing, ft\n(whole feet) [m, to 0.1 m]",
     .tooltip = {"Drainage coefficient q, the water the drains remove, {unit}: an input in Spacing mode, the "
                 "result in Drainage Coefficient mode. The button beside it shows recommended values"},
     .uses = UseSteady,
     .limit = InputLimit::Positive,
     .what = "the drainage coefficient",
     .reason = "the depth of water the drains are to remove in a day",
     .swaps = true},
    {.name = "txtSpacing",
     .captionName = "lblSpacing",
     .caption = {"Required Spacing (ft)", "Required Spacing (m)"},
     .quantity = Q::Length,
     .start = "80",
     .option = "--spacing",
     .batchColumn = "spacing",
     .help = "drain spacing, {unit}: prints the drainage coefficient it removes, in/day\n[mm/day]",
     .tooltip =
         {"Drain spacing L, {unit}: the result in Spacing mode, an input in Drainage Coefficient mode"},
     .uses = UseSteady,
     .placement = P::Result,
     .limit = InputLimit::Positive,
     .what = "the drain spacing",
     .swaps = true},
    {.name = "txtMidDepth2",
     .captionName = "Label9",
     .caption = {"Depth to steady state  water table (ft)", "Depth to steady state  water table (m)"},
     .quantity = Q::Length,
     .start = "1",
     .option = "--mid-depth",
     .tooltip =
         {"Depth below the surface of the steady mid-drain water table for the range, {unit}; the drain "
          "depths start {step} {unit} below it"},
     .uses = UseSteadyRange,
     .placement = P::Range,
     .limit = InputLimit::Depth},
    {.name = "txtDCLow",
     .captionName = "Label10",
     .caption = {"From"},
     .named = {"Drainage Coefficient (in/day) From", "Drainage Coefficient (mm/day) From"},
     .quantity = Q::DrainageCoefficient,
     .start = "0.25",
     .option = "--from",
     .tooltip = {"First drainage coefficient of the range, {unit}"},
     .uses = UseSteadyRange,
     .placement = P::Series},
    {.name = "txtDCHigh",
     .captionName = "Label11",
     .caption = {"To"},
     .named = {"Drainage Coefficient (in/day) To", "Drainage Coefficient (mm/day) To"},
     .quantity = Q::DrainageCoefficient,
     .start = "0.75",
     .option = "--to",
     .tooltip = {"Last drainage coefficient of the range, {unit}"},
     .uses = UseSteadyRange,
     .placement = P::Series},
    {.name = "txtDCInc",
     .captionName = "Label12",
     .caption = {"Step"},
     .named = {"Drainage Coefficient (in/day) Step", "Drainage Coefficient (mm/day) Step"},
     .quantity = Q::DrainageCoefficient,
     .start = "0.125",
     .option = "--step",
     .tooltip = {"Step between the drainage coefficients of the range, {unit} (negative to count down)"},
     .uses = UseSteadyRange,
     .placement = P::Series},

    {.name = "txtKBelow",
     .captionName = "lblKBelow",
     .caption = {"Hydraulic Conductivity below the drains (ft/day)",
                 "Hydraulic Conductivity below the drains (m/day)"},
     .quantity = Q::Conductivity,
     .start = "3",
     .option = "--k-below",
     .batchColumn = "k-below",
     .help =
         "hydraulic conductivity below the drains, {unit}: a profile of two\nlayers meeting at drain level, "
         "--k the one above (steady state only)",
     .tooltip = {"Saturated hydraulic conductivity Kb of the layer from the drains down to the impermeable "
                 "layer, {unit}, with Two layers checked; the conductivity above is then the layer above the "
                 "drains"},
     .uses = UseSteady | UseSteadyRange,
     .placement = P::Profile,
     .soil = SoilValue::HydConBelow,
     .limit = InputLimit::Positive,
     .what = "the hydraulic conductivity below the drains",
     .reason = "or no water moves through the layer below them",
     .fileVersion = 2},
    {.name = "txtRadius",
     .captionName = "lblRadius",
     .caption = {"Effective radius (ft)", "Effective radius (m)"},
     .quantity = Q::Length,
     .start = "0.0667",
     .option = "--radius",
     .batchColumn = "radius",
     .help = RadiusHelp,
     .tooltip = RadiusTooltip,
     .uses = UseSteady | UseSteadyRange,
     .placement = P::Drain,
     .limit = InputLimit::Positive,
     .what = RadiusWhat,
     .reason = RadiusReason,
     .fileVersion = 2},
    {.name = "txtDrainSize",
     .captionName = "lblDrainSize",
     .caption = {"Drain size (in)", "Drain size (mm)"},
     .quantity = Q::PipeDiameter,
     .start = "4",
     .option = "--drain-size",
     .batchColumn = "drain-size",
     .help = DrainSizeHelp,
     .tooltip = DrainSizeTooltip,
     .uses = UseSteady | UseSteadyRange,
     .placement = P::Drain,
     .limit = InputLimit::Positive,
     .what = DrainSizeWhat,
     .reason = DrainSizeReason,
     .fileVersion = 2},
    {.name = "txtEnvelope",
     .captionName = "lblEnvelope",
     .caption = {"Envelope thickness (in)", "Envelope thickness (mm)"},
     .quantity = Q::PipeDiameter,
     .start = "0",
     .option = "--envelope-thickness",
     .batchColumn = "envelope-thickness",
     .help = EnvelopeHelp,
     .tooltip = EnvelopeTooltip,
     .uses = UseSteady | UseSteadyRange,
     .placement = P::Drain,
     .limit = InputLimit::NotNegative,
     .what = EnvelopeWhat,
     .reason = EnvelopeReason,
     .fileVersion = 2},

    // Transient Drainage.
    {.name = "txtTDrainDepth",
     .captionName = "Label6",
     .caption = {"Drain Depth (ft)", "Drain Depth (m)"},
     .quantity = Q::Length,
     .start = "4",
     .option = "--drain-depth",
     .batchColumn = "drain-depth",
     .help = "drain depth, {unit}, start value {start}",
     .tooltip = {"Depth of the drains below the ground surface, {unit}"},
     .tab = InputTab::Transient,
     .uses = UseTransient,
     .limit = InputLimit::Depth},
    {.name = "txtTImpDepth",
     .captionName = "Label5",
     .caption = {"Depth to Impermeable layer (ft)", "Depth to Impermeable layer (m)"},
     .quantity = Q::Length,
     .start = "6",
     .option = "--imp-depth",
     .batchColumn = "imp-depth",
     .help = "depth to the impermeable layer, {unit}, start value {start}",
     .tooltip = {"Depth from the ground surface down to the impermeable layer, {unit}"},
     .tab = InputTab::Transient,
     .uses = UseTransient | UseTransientRange,
     .placement = P::Soil,
     .soil = SoilValue::ImpDepth,
     .limit = InputLimit::Depth},
    {.name = "txtTIMidDepth",
     .captionName = "Label4",
     .caption = {"Initial Depth to mid-drain  water table (ft)",
                 "Initial Depth to mid-drain  water table (m)"},
     .quantity = Q::Length,
     .start = "1",
     .option = "--initial-depth",
     .batchColumn = "initial-depth",
     .help = "initial depth to the mid-drain water table, {unit}, start value {start}",
     .tooltip = {"Depth below the surface of the mid-drain water table when drainage starts, {unit}"},
     .tab = InputTab::Transient,
     .uses = UseTransient,
     .limit = InputLimit::Depth},
    {.name = "txtTFMidDepth",
     .captionName = "Label7",
     .caption = {"Final depth to mid-drain water table (ft)", "Final depth to mid-drain water table (m)"},
     .quantity = Q::Length,
     .start = "2",
     .option = "--final-depth",
     .batchColumn = "final-depth",
     .help = "final depth to the mid-drain water table, {unit}, start value {start}",
     .tooltip = {"Depth below the surface the mid-drain water table must fall to, {unit}"},
     .tab = InputTab::Transient,
     .uses = UseTransient,
     .limit = InputLimit::Depth},
    {.name = "txtTHydCon",
     .captionName = "Label3",
     .caption = {"Hydraulic Conductivity (ft/day)", "Hydraulic Conductivity (m/day)"},
     .quantity = Q::Conductivity,
     .start = "3",
     .option = "--k",
     .batchColumn = "k",
     .help = "hydraulic conductivity, {unit}, start value {start}",
     .tooltip = {"Saturated hydraulic conductivity K of the soil, {unit}"},
     .tab = InputTab::Transient,
     .uses = UseTransient | UseTransientRange,
     .placement = P::Soil,
     .soil = SoilValue::HydCon,
     .limit = InputLimit::Positive,
     .what = Conductivity,
     .reason = NoWaterMoves},
    {.name = "txtTDrainPor",
     .captionName = "lblDrainP",
     .caption = {"Drainable Porosity"},
     .quantity = Q::Porosity,
     .start = "0.03",
     .option = "--porosity",
     .batchColumn = "porosity",
     .help = "drainable porosity, start value {start}",
     .tooltip = {"Drainable porosity f of the soil, the fraction of its volume that drains (0.03 is 3 %)"},
     .tab = InputTab::Transient,
     .uses = UseTransient | UseTransientRange,
     .placement = P::Soil,
     .soil = SoilValue::DrainPor,
     .limit = InputLimit::Porosity},
    {.name = "txtTime",
     .captionName = "Label2",
     .caption = {"Time (day)"},
     .quantity = Q::Time,
     .start = "1",
     .option = "--time",
     .batchColumn = "time",
     .help = "drawdown time, {unit}: prints the required spacing, ft (whole feet)\n[m, to 0.1 m]",
     .tooltip = {"Time for the water table to fall from the initial to the final depth, days: an input in "
                 "Spacing mode, the result in Time mode"},
     .tab = InputTab::Transient,
     .uses = UseTransient,
     .limit = InputLimit::Positive,
     .what = "the time",
     .reason = "the days the water table takes to fall",
     .swaps = true},
    {.name = "txtTSpacing",
     .captionName = "Label1",
     .caption = {"Required Spacing (ft)", "Required Spacing (m)"},
     .quantity = Q::Length,
     .start = "80",
     .option = "--spacing",
     .batchColumn = "spacing",
     .help = "drain spacing, {unit}: prints the time it needs, days",
     .tooltip = {"Drain spacing L, {unit}: the result in Spacing mode, an input in Time mode"},
     .tab = InputTab::Transient,
     .uses = UseTransient,
     .placement = P::Result,
     .limit = InputLimit::Positive,
     .what = "the drain spacing",
     .swaps = true},
    {.name = "txtDStart",
     .captionName = "Label15",
     .caption = {"Starting"},
     .named = {"Starting depth to mid-drain water table (ft)", "Starting depth to mid-drain water table (m)"},
     .quantity = Q::Length,
     .start = "1",
     .option = "--initial-depth",
     .tooltip = {"Depth below the surface of the mid-drain water table when drainage starts, {unit}"},
     .tab = InputTab::Transient,
     .uses = UseTransientRange,
     .placement = P::Range,
     .limit = InputLimit::Depth},
    {.name = "txtDEnd",
     .captionName = "Label16",
     .caption = {"Ending"},
     .named = {"Ending depth to mid-drain water table (ft)", "Ending depth to mid-drain water table (m)"},
     .quantity = Q::Length,
     .start = "2",
     .option = "--final-depth",
     .tooltip = {"Depth below the surface the mid-drain water table must fall to, {unit}; the drain depths "
                 "start {step} {unit} below it"},
     .tab = InputTab::Transient,
     .uses = UseTransientRange,
     .placement = P::Range,
     .limit = InputLimit::Depth},
    {.name = "txtStartTime",
     .captionName = "Label14",
     .caption = {"From"},
     .named = {"Time for Drawdown (days) From"},
     .quantity = Q::Time,
     .start = "1",
     .option = "--from",
     .tooltip = {"First drawdown time of the range, days"},
     .tab = InputTab::Transient,
     .uses = UseTransientRange,
     .placement = P::Series},
    {.name = "txtEndTime",
     .captionName = "Label13",
     .caption = {"To"},
     .named = {"Time for Drawdown (days) To"},
     .quantity = Q::Time,
     .start = "2",
     .option = "--to",
     .tooltip = {"Last drawdown time of the range, days"},
     .tab = InputTab::Transient,
     .uses = UseTransientRange,
     .placement = P::Series},
    {.name = "txtIncTime",
     .captionName = "Label8",
     .caption = {"Step"},
     .named = {"Time for Drawdown (days) Step"},
     .quantity = Q::Time,
     .start = "0.25",
     .option = "--step",
     .tooltip = {"Step between the drawdown times of the range, days (negative to count down)"},
     .tab = InputTab::Transient,
     .uses = UseTransientRange,
     .placement = P::Series},

    {.name = "txtTRadius",
     .captionName = "lblTRadius",
     .caption = {"Effective radius (ft)", "Effective radius (m)"},
     .quantity = Q::Length,
     .start = "0.0667",
     .option = "--radius",
     .batchColumn = "radius",
     .help = RadiusHelp,
     .tooltip = RadiusTooltip,
     .tab = InputTab::Transient,
     .uses = UseTransient | UseTransientRange,
     .placement = P::Drain,
     .limit = InputLimit::Positive,
     .what = RadiusWhat,
     .reason = RadiusReason,
     .fileVersion = 2},
    {.name = "txtTDrainSize",
     .captionName = "lblTDrainSize",
     .caption = {"Drain size (in)", "Drain size (mm)"},
     .quantity = Q::PipeDiameter,
     .start = "4",
     .option = "--drain-size",
     .batchColumn = "drain-size",
     .help = DrainSizeHelp,
     .tooltip = DrainSizeTooltip,
     .tab = InputTab::Transient,
     .uses = UseTransient | UseTransientRange,
     .placement = P::Drain,
     .limit = InputLimit::Positive,
     .what = DrainSizeWhat,
     .reason = DrainSizeReason,
     .fileVersion = 2},
    {.name = "txtTEnvelope",
     .captionName = "lblTEnvelope",
     .caption = {"Envelope thickness (in)", "Envelope thickness (mm)"},
     .quantity = Q::PipeDiameter,
     .start = "0",
     .option = "--envelope-thickness",
     .batchColumn = "envelope-thickness",
     .help = EnvelopeHelp,
     .tooltip = EnvelopeTooltip,
     .tab = InputTab::Transient,
     .uses = UseTransient | UseTransientRange,
     .placement = P::Drain,
     .limit = InputLimit::NotNegative,
     .what = EnvelopeWhat,
     .reason = EnvelopeReason,
     .fileVersion = 2},

    // Drain Pipes and Cost.
    {.name = "txtPipeDCoeff",
     .captionName = "lblPipeDCoeff",
     .caption = {"Drainage coefficient (in/day)", "Drainage coefficient (mm/day)"},
     .quantity = Q::DrainageCoefficient,
     .start = "0.375",
     .option = "--dc",
     .help = "drainage coefficient, {unit}",
     .tooltip =
         {"Drainage coefficient q, the water the drains remove, {unit}; taken from the last steady-state "
          "design until you type here"},
     .tab = InputTab::Pipe,
     .uses = UsePipe,
     .placement = P::Pipe},
    {.name = "txtPipeSpacing",
     .captionName = "lblPipeSpacing",
     .caption = {"Drain spacing (ft)", "Drain spacing (m)"},
     .quantity = Q::Length,
     .start = "80",
     .option = "--spacing",
     .help = "drain spacing, {unit}",
     .tooltip = {"Spacing of the laterals, {unit}: with the lateral length it gives the area, and the cost "
                 "counts {areaOfUnit} / spacing {lengths} of laterals per {perArea}; taken from the last "
                 "steady-state design until you type here"},
     .tab = InputTab::Pipe,
     .uses = UsePipe | UseCost,
     .placement = P::Pipe},
    {.name = "txtPipeArea",
     .captionName = "optAreaGiven",
     .captionKind = Option,
     .caption = {"Area (acres)", "Area (ha)"},
     .quantity = Q::Area,
     .start = "20",
     .option = "--area",
     .help = "area draining to the pipe, {unit}",
     .tooltip =
         {"Area draining to the pipe, {unit}; the cost is for this area. With the lateral length chosen "
          "it shows the area the length and spacing drain"},
     .tab = InputTab::Pipe,
     .uses = UsePipe,
     .placement = P::Pipe},
    {.name = "txtLateralLength",
     .captionName = "optAreaFromLength",
     .captionKind = Option,
     .caption = {"Lateral length (ft)", "Lateral length (m)"},
     .quantity = Q::Length,
     .start = "1320",
     .option = "--length",
     .help = "lateral length, {unit}, with --spacing: the area is length × spacing / 43,560\n[/ 10,000]",
     .tooltip = {"Length of the lateral, {unit}: the area it drains is length × spacing / {areaOfUnit}"},
     .tab = InputTab::Pipe,
     .uses = UsePipe,
     .placement = P::Pipe},
    {.name = "txtGrade",
     .captionName = "lblGrade",
     .caption = {"Grade (%)"},
     .quantity = Q::Number,
     .start = "0.2",
     .option = "--grade",
     .help = "grade of the pipe (%)",
     .tooltip = {"Grade of the pipe, percent: 0.1 is a fall of 0.1 {length} per 100 {length}"},
     .tab = InputTab::Pipe,
     .uses = UsePipe,
     .placement = P::Pipe},
    {.name = "txtRoughness",
     .captionName = "lblRoughness",
     .caption = {"Manning's n (blank: the material's)"},
     .named = {"Manning's n"},
     .quantity = Q::Number,
     .option = "--n",
     .help = "Manning's n for every size, in place of the material's",
     .tooltip = {"Manning's n of the pipe, in place of the material's; leave blank to use the material's n"},
     .tab = InputTab::Pipe,
     .uses = UsePipe,
     .placement = P::Pipe,
     .optional = true},
    {.name = "txtPipeSize",
     .captionName = "lblPipeSize",
     .caption = {"Pipe size to check (in; blank: choose)", "Pipe size to check (mm; blank: choose)"},
     .named = {"Pipe size (in)", "Pipe size (mm)"},
     .quantity = Q::PipeDiameter,
     .option = "--size",
     .help = "check this standard size, in [its inside diameter in mm, exact or whole:\n101.6 or 102 for 4 "
             "in], instead of choosing one",
     .tooltip =
         {"A standard size (3, 4, 5, 6, 8, 10, 12, 15, 18, 24, 30 or 36 in) to check; leave blank to "
          "choose the smallest size that carries the flow",
          "The inside diameter of a standard size to check, mm ({sizes}; exact, as 101.6, also); leave "
          "blank to choose the smallest size that carries the flow"},
     .tab = InputTab::Pipe,
     .uses = UsePipe,
     .placement = P::Pipe,
     .optional = true},
    {.name = "txtFieldArea",
     .captionName = "lblFieldArea",
     .caption = {"Field area (acres)", "Field area (ha)"},
     .quantity = Q::Area,
     .option = "--area",
     .help = "area of the field, {unit}",
     .tooltip =
         {"Area of the whole field the drains are laid in, {unit}: the cost is spread over it (the area "
          "draining to the pipe may be a single lateral's strip)"},
     .tab = InputTab::Pipe,
     .uses = UseCost,
     .placement = P::Cost,
     .limit = InputLimit::Positive,
     .what = "the field's area",
     .fileVersion = 2},
    {.name = "txtLateralCost",
     .captionName = "lblLateralCost",
     .caption = {"Laterals installed ($/ft)", "Laterals installed ($/m)"},
     .named = {"Lateral price (per ft)", "Lateral price (per m)"},
     .quantity = Q::PricePerLength,
     .option = "--lateral-cost",
     .help = "price of the laterals per ft [per m], installed",
     .tooltip = {"Price of the laterals per {perLength} installed; fill in any cost box to have the cost "
                 "calculated"},
     .tab = InputTab::Pipe,
     .uses = UseCost,
     .placement = P::Cost,
     .optional = true},
    {.name = "txtMainLength",
     .captionName = "lblMainLength",
     .caption = {"Main length (ft)", "Main length (m)"},
     .quantity = Q::Length,
     .option = "--main-length",
     .help = "length of the main, {unit}, with --main-cost, its price per ft [per m]\ninstalled",
     .tooltip = {"Length of the main, {unit}, with its price per {perLength}; blank for none"},
     .tab = InputTab::Pipe,
     .uses = UseCost,
     .placement = P::Cost,
     .optional = true},
    {.name = "txtMainCost",
     .captionName = "lblMainCost",
     .caption = {"Main installed ($/ft)", "Main installed ($/m)"},
     .named = {"Main price (per ft)", "Main price (per m)"},
     .quantity = Q::PricePerLength,
     .option = "--main-cost",
     .tooltip = {"Price of the main per {perLength} installed, with its length; blank for none"},
     .tab = InputTab::Pipe,
     .uses = UseCost,
     .placement = P::Cost,
     .optional = true},
    {.name = "txtOtherCost",
     .captionName = "lblOtherCost",
     .caption = {"Other costs ($/acre)", "Other costs ($/ha)"},
     .named = {"Other costs (per acre)", "Other costs (per ha)"},
     .quantity = Q::PricePerArea,
     .option = "--other-cost",
     .help = "other costs per acre [per ha]",
     .tooltip = {"Other costs per {perArea} (outlets, surveying, ...); blank for none"},
     .tab = InputTab::Pipe,
     .uses = UseCost,
     .placement = P::Cost,
     .optional = true},
    {.name = "txtInterest",
     .captionName = "lblInterest",
     .caption = {"Interest rate (%/year)"},
     .named = {"Interest rate (%)"},
     .quantity = Q::Number,
     .option = "--interest",
     .help = "interest rate (% a year; 0 spreads the cost evenly), with --years,\nthe life of the system (1 "
             "year or more)",
     .tooltip = {"Interest rate, percent a year, with the life: gives the cost per {perArea} a year; 0 is "
                 "allowed"},
     .tab = InputTab::Pipe,
     .uses = UseCost,
     .placement = P::Cost,
     .optional = true},
    {.name = "txtYears",
     .captionName = "lblYears",
     .caption = {"Life (years)"},
     .quantity = Q::Number,
     .option = "--years",
     .tooltip = {"Life of the system in years (1 or more), with the interest rate"},
     .tab = InputTab::Pipe,
     .uses = UseCost,
     .placement = P::Cost,
     .optional = true},
    {.name = "txtReturn",
     .captionName = "lblReturn",
     .caption = {"Return ($/acre/year)", "Return ($/ha/year)"},
     .named = {"Return (per acre a year)", "Return (per ha a year)"},
     .quantity = Q::PricePerArea,
     .option = "--return",
     .help = "return per acre [per ha] a year: gives the simple payback (years)",
     .tooltip = {"Return the drainage brings, per {perArea} a year: gives the simple payback"},
     .tab = InputTab::Pipe,
     .uses = UseCost,
     .placement = P::Cost,
     .optional = true},
    // Field Layout.
    {.name = "txtFieldWidth",
     .captionName = "lblFieldWidth",
     .caption = {"Field width (ft)", "Field width (m)"},
     .quantity = Q::Length,
     .start = "1320",
     .option = "--width",
     .batchColumn = "width",
     .help = "width of the field along the main, {unit}",
     .tooltip = {"Width of the field along the main, {unit}: the laterals cross it at the drain spacing, the "
                 "first half a spacing from the upper edge, as many as the whole number nearest width / "
                 "spacing"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::Layout,
     .fileVersion = 2},
    {.name = "txtFieldLength",
     .captionName = "lblFieldLength",
     .caption = {"Field length (ft)", "Field length (m)"},
     .quantity = Q::Length,
     .start = "1320",
     .option = "--length",
     .batchColumn = "length",
     .help = "length of the field along the laterals, {unit}",
     .tooltip = {"Length of the field along the laterals, {unit}: each lateral is this long with the main "
                 "along an edge, half of it with the main through the middle"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::Layout,
     .fileVersion = 2},
    {.name = "txtLateralGrade",
     .captionName = "lblLateralGrade",
     .caption = {"Lateral grade (%)"},
     .quantity = Q::Number,
     .start = "0.1",
     .option = "--lateral-grade",
     .batchColumn = "lateral-grade",
     .help = "grade of the laterals (%)",
     .tooltip = {"Grade of the laterals, percent: 0.1 is a fall of 0.1 {length} per 100 {length}"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::Layout,
     .fileVersion = 2},
    {.name = "txtMainGrade",
     .captionName = "lblMainGrade",
     .caption = {"Main grade (%)"},
     .quantity = Q::Number,
     .start = "0.1",
     .option = "--main-grade",
     .batchColumn = "main-grade",
     .help = "grade of the main (%)",
     .tooltip = {"Grade of the main, percent, towards the outlet"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::Layout,
     .fileVersion = 2},
    {.name = "txtLayoutDCoeff",
     .captionName = "lblLayoutDCoeff",
     .caption = {"Drainage coefficient (in/day)", "Drainage coefficient (mm/day)"},
     .quantity = Q::DrainageCoefficient,
     .start = "0.375",
     .option = "--dc",
     .help = "drainage coefficient, {unit}",
     .tooltip =
         {"Drainage coefficient q, the water the drains remove, {unit}: every pipe carries q over the area "
          "above it; taken from the last steady-state design until you type here"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::Layout,
     .fileVersion = 2},
    {.name = "txtLayoutSpacing",
     .captionName = "lblLayoutSpacing",
     .caption = {"Drain spacing (ft)", "Drain spacing (m)"},
     .quantity = Q::Length,
     .start = "80",
     .option = "--spacing",
     .help = "drain spacing, {unit}",
     .tooltip = {"Spacing of the laterals, {unit}; taken from the last steady-state design until you type "
                 "here"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::Layout,
     .fileVersion = 2},
    {.name = "txtLayoutRoughness",
     .captionName = "lblLayoutRoughness",
     .caption = {"Manning's n (blank: the material's)"},
     .named = {"Manning's n"},
     .quantity = Q::Number,
     .option = "--n",
     .help = "Manning's n for every size, in place of the material's",
     .tooltip = {"Manning's n of every pipe, in place of the material's; leave blank to use the material's n "
                 "of each size"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::Layout,
     .optional = true,
     .fileVersion = 2},
    {.name = "txtOutletLength",
     .captionName = "lblOutletLength",
     .caption = {"Outlet pipe length (ft)", "Outlet pipe length (m)"},
     .quantity = Q::Length,
     .start = "20",
     .option = "--outlet-length",
     .help = "outlet pipe, {unit}, of the main's last size and not perforated, from\nthe field's edge to the "
             "ditch; start value {start}, 0 for none",
     .tooltip = {"Length of the outlet pipe, {unit}: the main's last size, not perforated, from the field's "
                 "edge to the ditch or the existing drain; 0 for none"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::LayoutCost,
     .fileVersion = 2},
    {.name = "txtLayoutOtherCost",
     .captionName = "lblLayoutOtherCost",
     .caption = {"Other costs ($/acre)", "Other costs ($/ha)"},
     .named = {"Other costs (per acre)", "Other costs (per ha)"},
     .quantity = Q::PricePerArea,
     .option = "--other-cost",
     .help = "other costs per acre [per ha] of the field (surveying, the outlet's\nstructure, ...)",
     .tooltip = {"Other costs per {perArea} of the field (surveying, the outlet's structure, ...), added to "
                 "the bill; blank for none"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::LayoutCost,
     .optional = true,
     .fileVersion = 2},
    {.name = "txtLayoutInterest",
     .captionName = "lblLayoutInterest",
     .caption = {"Interest rate (%/year)"},
     .named = {"Interest rate (%)"},
     .quantity = Q::Number,
     .option = "--interest",
     .help = "interest rate (% a year; 0 spreads the cost evenly), with --years,\nthe life of the system (1 "
             "year or more)",
     .tooltip = {"Interest rate, percent a year, with the life: gives the cost per {perArea} a year; 0 is "
                 "allowed"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::LayoutCost,
     .optional = true,
     .fileVersion = 2},
    {.name = "txtLayoutYears",
     .captionName = "lblLayoutYears",
     .caption = {"Life (years)"},
     .quantity = Q::Number,
     .option = "--years",
     .tooltip = {"Life of the system in years (1 or more), with the interest rate"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::LayoutCost,
     .optional = true,
     .fileVersion = 2},
    {.name = "txtLayoutReturn",
     .captionName = "lblLayoutReturn",
     .caption = {"Return ($/acre/year)", "Return ($/ha/year)"},
     .named = {"Return (per acre a year)", "Return (per ha a year)"},
     .quantity = Q::PricePerArea,
     .option = "--return",
     .help = "return per acre [per ha] a year: gives the simple payback (years)",
     .tooltip = {"Return the drainage brings, per {perArea} a year: gives the simple payback"},
     .tab = InputTab::Layout,
     .uses = UseLayout,
     .placement = P::LayoutCost,
     .optional = true,
     .fileVersion = 2},
}};

// The caption with its runs of blanks made single, as a sentence names it.
std::string singleBlanks(std::string_view caption)
{
    std::string text;
    for (char c : caption)
        if (c != ' ' || text.empty() || text.back() != ' ')
            text += c;
    return text;
}

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// The standard sizes as a metric size box takes them: their inside diameters to the mm.
std::string standardMillimetres()
{
    std::string sizes;
    for (std::size_t k = 0; k < StandardPipeSizes.size(); ++k) {
        if (k > 0)
            sizes += k + 1 == StandardPipeSizes.size() ? " or " : ", ";
        sizes += std::to_string(std::lround(StandardPipeSizes[k] * MillimetresPerInch));
    }
    return sizes;
}

} // namespace

std::span<const InputRow> inputTable()
{
    return Rows;
}

const InputRow* findInput(std::string_view name)
{
    // Looked up for every box of every design (a batch makes thousands a second): by hash.
    static const std::unordered_map<std::string_view, const InputRow*> byName = [] {
        std::unordered_map<std::string_view, const InputRow*> rows;
        for (const InputRow& row : Rows)
            rows.emplace(row.name, &row);
        return rows;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const InputRow& input(std::string_view name)
{
    if (const InputRow* row = findInput(name))
        return *row;
    throw std::logic_error("no input named " + std::string(name));
}

std::string namedIn(const InputRow& row, UnitSystem units)
{
    return row.named.us.empty() ? singleBlanks(row.caption.in(units)) : std::string(row.named.in(units));
}

std::string tooltipIn(const InputRow& row, UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    std::string text(row.tooltip.in(units));
    replaceAll(text, "{unit}", unitLabel(row.quantity, units));
    replaceAll(text, "{length}", unitLabel(Quantity::Length, units));
    // The drain depths of a sweep lie 0.25 ft, or 0.1 m, apart.
    replaceAll(text, "{step}", metric ? "0.1" : "0.25");
    replaceAll(text, "{perLength}", metric ? "metre" : "foot");
    replaceAll(text, "{perArea}", metric ? "ha" : "acre");
    replaceAll(text, "{lengths}", metric ? "metres" : "feet");
    // The square feet of an acre, or the square metres of a hectare.
    replaceAll(text, "{areaOfUnit}", metric ? "10,000" : "43,560");
    replaceAll(text, "{sizes}", standardMillimetres());
    if (row.soil == SoilValue::HydConBelow)
        text += "; filled in when you choose one of My Soils that has one";
    else if (row.soil != SoilValue::None)
        text += "; filled in when you choose a soil";
    return text;
}

std::string startIn(const InputRow& row, UnitSystem units)
{
    return convertBoxText(row.start, row.quantity, UnitSystem::Us, units);
}

} // namespace quarnel
