#pragma once
// The eleven report sections as the two report setup dialogs list them: a
// label with the item-number icon at x 20-280 and, at x 280-380, a check line
// on its File function ("On"/"Off"); line 3 ("Fiber Surface Image") is a
// list of each dialog's own. Lines are 25 pixels high and 33 apart from the
// dialog's first line. Marker Information and Overview follow the Trace
// section (File function 72).

#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/framework/ScreenLineRecords.h"

#include <array>
#include <cstddef>
#include <utility>

inline constexpr int32_t kReportSectionLines = 11;
inline constexpr int32_t kReportSectionChecks = 10;
inline constexpr int32_t kReportSectionSurfaceLine = 3;
inline constexpr int32_t kReportSectionPitch = 33;
inline constexpr int32_t kReportSectionHeight = 25;
inline constexpr GramFunctionKey kReportSectionTraceKey{kAreaFile, FileFunction::ReportTrace, 0, 0};

// Label ids of lines 1 to 11.
inline constexpr uint32_t kReportSectionLabels[kReportSectionLines] = {
    lumidoc::message_ids::kMsgJobInformationRow,
    lumidoc::message_ids::kMsgLinkSummaryRow,
    lumidoc::message_ids::kMsgFiberSurfaceImageRow,
    lumidoc::message_ids::kMsgMapRow,
    lumidoc::message_ids::kMsgTraceRow,
    lumidoc::message_ids::kMsgMarkerInformationRow,
    lumidoc::message_ids::kMsgMeasureConditionsRow,
    lumidoc::message_ids::kMsgOverviewRow,
    lumidoc::message_ids::kMsgEventSearchConditionsRow,
    lumidoc::message_ids::kMsgPassFailJudgementConditionsRow,
    lumidoc::message_ids::kMsgEventListRow};

struct ReportSectionCheckRow {
    int32_t line;
    int32_t function;
    bool followsTrace;
};
// The check lines in focus order.
inline constexpr ReportSectionCheckRow kReportSectionCheckRows[kReportSectionChecks] = {
    {1, FileFunction::ReportJobInformation, false},
    {2, FileFunction::ReportLinkSummary, false},
    {4, FileFunction::ReportMap, false},
    {5, FileFunction::ReportTrace, false},
    {6, FileFunction::ReportMarkerInformation, true},
    {7, FileFunction::ReportMeasureCondition, false},
    {8, FileFunction::ReportOverview, true},
    {9, FileFunction::ReportEventCondition, false},
    {10, FileFunction::ReportJudgement, false},
    {11, FileFunction::ReportEventList, false},
};

constexpr int16_t ReportSectionTop(int32_t firstTop, int32_t line)
{
    return static_cast<int16_t>(firstTop + kReportSectionPitch * (line - 1));
}

template <int32_t FirstTop, size_t... Line>
constexpr std::array<StaticTextDescriptor, kReportSectionLines> MakeReportSectionLabels(std::index_sequence<Line...>)
{
    return {ScreenText(20, ReportSectionTop(FirstTop, Line + 1), 280,
                       static_cast<int16_t>(ReportSectionTop(FirstTop, Line + 1) + kReportSectionHeight),
                       kReportSectionLabels[Line])...};
}
template <int32_t FirstTop>
constexpr std::array<StaticTextDescriptor, kReportSectionLines> MakeReportSectionLabels()
{
    return MakeReportSectionLabels<FirstTop>(std::make_index_sequence<kReportSectionLines>());
}

template <int32_t FirstTop, size_t... Row>
constexpr std::array<CheckButtonDescriptor, kReportSectionChecks> MakeReportSectionChecks(std::index_sequence<Row...>)
{
    return {ScreenLineCheck(280, ReportSectionTop(FirstTop, kReportSectionCheckRows[Row].line), 380,
                            ReportSectionTop(FirstTop, kReportSectionCheckRows[Row].line) + kReportSectionHeight,
                            {kAreaFile, kReportSectionCheckRows[Row].function, 0, 0},
                            kReportSectionCheckRows[Row].followsTrace ? &kReportSectionTraceKey : nullptr)...};
}
template <int32_t FirstTop>
constexpr std::array<CheckButtonDescriptor, kReportSectionChecks> MakeReportSectionChecks()
{
    return MakeReportSectionChecks<FirstTop>(std::make_index_sequence<kReportSectionChecks>());
}

// The value field of line 3 over its list's one-view table.
constexpr PopUpDescriptor ReportSectionSurfaceField(int32_t firstTop, TView* const* views)
{
    return ScreenLinePopUp(280, ReportSectionTop(firstTop, kReportSectionSurfaceLine), 380,
                           ReportSectionTop(firstTop, kReportSectionSurfaceLine) + kReportSectionHeight, views);
}
