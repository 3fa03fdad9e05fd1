/*
 * Wraps the Valid schedule handlers so that the schedule-measurement screen follows them. Handlers
 * that touch the plotted data go through RunOnSchedule, which applies a step to the schedule root
 * and then redraws the root on show; the others just ask for a redraw. Two macros generate the
 * uniform setters. Functions 42 to 44 choose view 0, 1 or 2 by way of SetScheduleViewMode, so the
 * loading of stored traces has a single place, and then add their own repaint or redraw.
 */
#include "grams/display/ScheduleDisplayGram.h"

#include "grams/display/DisplayKindGrams.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

namespace {

constexpr uint16_t kScheduleGramResultView = 1;
constexpr uint16_t kScheduleGramItemView = 2;
constexpr int32_t kScheduleGramScreen = 14;

void ResetScheduleSeries(CScheduleMeasurementRootContainer& root) { root.ResetSeries(); }

} // namespace

// Runs next, the Valid handler, through RunDisplayRefresh with a screen step built around step.
// The step receives the schedule root by reference, so callers need no null check of their own.
template <typename Next, typename Step>
int32_t CScheduleDisplayGram::RunOnSchedule(Next next, Step step)
{
    return RunDisplayRefresh(GetDisplayContext(), next, [step](CDisplayManager& manager) {
        // Without a schedule root the step is dropped, but the redraw below still runs, because
        // the root on show may be a different one.
        if (CScheduleMeasurementRootContainer* root = manager.GetScheduleMeasurementRoot()) {
            step(*root);
        }
        // The redraw follows the step so that it draws the series, zoom or cursor the step has
        // just changed.
        RedrawCurrentRoot(manager);
    });
}

// For settings that define the time axis: a new start, end, interval or duration makes the plotted
// series out of date, so they are reset before the redraw. The Type argument is there because
// SetStartTimeSet takes uint16_t where the others take int32_t.
#define LUMIDOC_SCHEDULE_TIMING(Slot, Type)                                                                    \
    int32_t CScheduleDisplayGram::Slot(Type value)                                                             \
    {                                                                                                          \
        return RunOnSchedule([&] { return CScheduleValidGram::Slot(value); }, &ResetScheduleSeries);          \
    }
// For settings that leave the series alone. Params and Args bring their own parentheses, which
// lets one macro serve no, one or two arguments.
#define LUMIDOC_SCHEDULE_REDRAW(Slot, Params, Args)                                                            \
    int32_t CScheduleDisplayGram::Slot Params                                                                  \
    {                                                                                                          \
        return RunDisplayRedraw(GetDisplayContext(), [&] { return CScheduleValidGram::Slot Args; });         \
    }
LUMIDOC_SCHEDULE_TIMING(SetStartYear, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetStartMonth, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetStartDay, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetStartHour, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetStartMinute, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetStartSecond, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetEndYear, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetEndMonth, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetEndDay, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetEndHour, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetEndMinute, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetEndSecond, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetIntervalMinutes, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetDurationDays, int32_t)
LUMIDOC_SCHEDULE_TIMING(SetStartTimeSet, uint16_t)
LUMIDOC_SCHEDULE_REDRAW(SetFunction19, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetScheduleValue, (int32_t n, int32_t value), (n, value))
LUMIDOC_SCHEDULE_REDRAW(SetFunction39, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetFunction40, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetFunction41, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetTraceWavelength1, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetTraceWavelength2, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetTraceWavelength3, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetTraceWavelength4, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetTraceItem1, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetTraceItem2, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetTraceItem3, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(SetTraceItem4, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(StoreTraceReference, (uint16_t value), (value))
LUMIDOC_SCHEDULE_REDRAW(ClearTraceReferences, (), ())
#undef LUMIDOC_SCHEDULE_TIMING
#undef LUMIDOC_SCHEDULE_REDRAW

int32_t CScheduleDisplayGram::SetScheduleViewMode(uint16_t value)
{
    return RunOnSchedule([&] { return CScheduleValidGram::SetScheduleViewMode(value); },
                         [value](CScheduleMeasurementRootContainer& root) {
                             // Values other than 1 load nothing, so switching to view 0 or 2
                             // leaves the traces in the root as they are and just redraws.
                             if (value == kScheduleGramResultView) {
                                 root.LoadResultTraces();
                             }
                         });
}

uint16_t CScheduleDisplayGram::RunFunction42()
{
    // The view is changed before the repaint so that the schedule screen is drawn for view 0. The
    // result of the setter is dropped; 42, 43 and 44 all return 0.
    SetScheduleViewMode(0);
    if (CDisplayManager* manager = GetDisplayContext()) {
        manager->RepaintScreen(kScheduleGramScreen);
    }
    return 0;
}

uint16_t CScheduleDisplayGram::RunFunction43()
{
    SetScheduleViewMode(kScheduleGramResultView);
    // The callable returning 0 takes the place of a Valid handler: the view has been set above,
    // and this call is there for the redraw alone.
    RunDisplayRedraw(GetDisplayContext(), [] { return 0; });
    return 0;
}

uint16_t CScheduleDisplayGram::RunFunction44()
{
    SetScheduleViewMode(kScheduleGramItemView);
    if (CDisplayManager* manager = GetDisplayContext()) {
        // Runs after the view word is set and before the last redraw, so that the redraw shows
        // whatever the reset has changed.
        ResetScheduleScreenIfIdle(*manager);
    }
    RunDisplayRedraw(GetDisplayContext(), [] { return 0; });
    return 0;
}

int32_t CScheduleDisplayGram::SetOverviewTrace(uint16_t value)
{
    // The view is read before the Valid handler runs and captured by value, so the zoom decision
    // uses the view the request found. With view 2 the zoom is kept; with 0 or 1 it goes back to
    // level 0.
    const bool keepZoom = GetScheduleViewMode() == kScheduleGramItemView;
    return RunOnSchedule([&] { return CScheduleValidGram::SetOverviewTrace(value); },
                         [keepZoom](CScheduleMeasurementRootContainer& root) {
                             if (!keepZoom) {
                                 root.ZoomLevelRange(0);
                             }
                         });
}

int32_t CScheduleDisplayGram::SetOverviewVerticalZoom(int32_t value)
{
    // The value given to the Valid handler is also the one the root zooms by. The horizontal zoom
    // and the cursor move below work the same way, each with its own root method.
    return RunOnSchedule([&] { return CScheduleValidGram::SetOverviewVerticalZoom(value); },
                         [value](CScheduleMeasurementRootContainer& root) { root.ZoomLevelRange(value); });
}

int32_t CScheduleDisplayGram::SetOverviewHorizontalZoom(int32_t value)
{
    return RunOnSchedule([&] { return CScheduleValidGram::SetOverviewHorizontalZoom(value); },
                         [value](CScheduleMeasurementRootContainer& root) { root.ZoomTimeSpan(value); });
}

int32_t CScheduleDisplayGram::MoveOverviewCursor(int32_t value)
{
    return RunOnSchedule([&] { return CScheduleValidGram::MoveOverviewCursor(value); },
                         [value](CScheduleMeasurementRootContainer& root) { root.MoveCursor(value); });
}
