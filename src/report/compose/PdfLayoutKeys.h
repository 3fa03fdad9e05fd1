#pragma once
// The layout keys by which the report composer and its section writers find
// the components of a page (keys 3, 5, 9 and 11 carry no component), and the
// kinds of page layout.

#include <cstdint>

namespace PdfLayoutKey {

inline constexpr int32_t kPageHeader = 0;        // CPdf10gPageHeader with the logo
inline constexpr int32_t kPageFooter = 1;        // CPdf10gPageFooter
inline constexpr int32_t kReportTitle = 2;       // "Link Report"
inline constexpr int32_t kTraceCaption = 4;      // trace section texts 4, 6, 7, 8, 10
inline constexpr int32_t kLevelScale = 6;
inline constexpr int32_t kLeftDistance = 7;
inline constexpr int32_t kDistancePerDivision = 8;
inline constexpr int32_t kRightDistance = 10;
inline constexpr int32_t kMeasureConditions = 12; // 7 x 2 panel
inline constexpr int32_t kMeasureConditionsTitle = 13;
inline constexpr int32_t kLinkSummary = 14; // 7 x 2 panel
inline constexpr int32_t kLinkSummaryTitle = 15;
inline constexpr int32_t kJobInformationTitle = 16;
inline constexpr int32_t kJobInformation = 17; // 8 x 4 panel
inline constexpr int32_t kEventTable = 18;     // 50 x 9 panel
inline constexpr int32_t kTraceGraph = 19;
inline constexpr int32_t kOverviewGraph = 20;
inline constexpr int32_t kFiberImageTitle = 21;
inline constexpr int32_t kFiberImage = 22; // 118 x 90 points
inline constexpr int32_t kFiberImageFrame = 23;
inline constexpr int32_t kPassFailTitle = 24;
inline constexpr int32_t kPassFail = 25; // 6 x 2 panel
inline constexpr int32_t kEventSearchTitle = 26;
inline constexpr int32_t kEventSearch = 27;       // 6 x 2 panel
inline constexpr int32_t kInspectionResults = 28; // 7 x 2 panel
inline constexpr int32_t kEventMap = 29;
inline constexpr int32_t kMarkerInformation = 30;

// Keys 0 to 30.
inline constexpr int32_t kCount = 31;

} // namespace PdfLayoutKey

namespace PdfLayoutKind {

inline constexpr int32_t kFull = 0;
inline constexpr int32_t kEventList = 1;
inline constexpr int32_t kFixedSummary = 2;

} // namespace PdfLayoutKind
