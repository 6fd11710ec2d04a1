// What a design report says of the design's basis and limits, for a reviewer: values written
// as an engineer writes them, the assumptions, the warnings of an unusual design, the
// references, the disclaimer, and the header with its signature and approval block.
#pragma once

#include "results/report_content.h"

#include <string>
#include <vector>

namespace quarnel {

// A depth or height to 0.01 ft, without its unit: "4.00", "0.25".
std::string depthText(double feet);
// Three significant digits: "3.00", "0.0300", "12.5", "1230".
std::string significantText(double value);

// The depth to the impermeable layer the catalogue gives a soil whose survey description
// ends at 152 cm (4.99 ft) without naming a barrier.
inline constexpr double SurveyDescriptionDepth = 152.0 / 30.48;
bool isSurveyDescriptionDepth(double impDepth);

// What the assumptions and warnings of one design depend on. Depths in ft below the surface.
struct DesignBasis {
    bool transient = false;
    WaterTableShape shape = WaterTableShape::Elliptic;
    double impDepth = 0;
};

std::vector<std::string> designAssumptions(const DesignBasis& basis);

// Warnings below these limits (a drain depth within NearLayer ft above the layer).
inline constexpr double NarrowSpacing = 20.0;
inline constexpr double ShallowDrains = 2.5;
inline constexpr double NearLayer = 0.5;

// The warnings of one design: `spacing` the spacing as shown, in ft.
std::vector<std::string> designWarnings(double spacing, double drainDepth, double impDepth);

// The warnings of a range: how many of its designs fall under each limit.
struct RangeDesign {
    double spacing = 0; // as shown, ft; 0 where the grid shows none
    double drainDepth = 0;
};
std::vector<std::string> rangeWarnings(const std::vector<RangeDesign>& designs, double impDepth);

std::vector<std::string> designReferences(bool transient);

extern const char* const ReportDisclaimer;

// The header's rows: the field or site, the landowner (a line to fill in), the designer and
// the date; a value left empty is a line to fill in.
std::vector<ReportRow> headerRows(const DesignNotes& notes, const std::string& date);
// The signature and approval block: who signs, each on a line with a signature and a date.
std::vector<std::string> approvalRoles();

} // namespace quarnel
