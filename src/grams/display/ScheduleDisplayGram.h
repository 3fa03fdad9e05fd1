#pragma once
// The display kind's Schedule gram: the schedule-measurement screen follows
// the timing (its series resized and cleared), the view (schedule screen,
// stored result traces, display items) and the zoom and cursor requests.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/ScheduleValidGram.h"

#include <cstdint>

class CScheduleDisplayGram : public CDisplayKindGram<CScheduleValidGram> {
public:
    explicit CScheduleDisplayGram(CGram* owner) : CDisplayKindGram<CScheduleValidGram>(owner) {}

    // The timing (0 to 14): the series reset, then a redraw.
    int32_t SetStartYear(int32_t value) override;
    int32_t SetStartMonth(int32_t value) override;
    int32_t SetStartDay(int32_t value) override;
    int32_t SetStartHour(int32_t value) override;
    int32_t SetStartMinute(int32_t value) override;
    int32_t SetStartSecond(int32_t value) override;
    int32_t SetEndYear(int32_t value) override;
    int32_t SetEndMonth(int32_t value) override;
    int32_t SetEndDay(int32_t value) override;
    int32_t SetEndHour(int32_t value) override;
    int32_t SetEndMinute(int32_t value) override;
    int32_t SetEndSecond(int32_t value) override;
    int32_t SetIntervalMinutes(int32_t value) override;
    int32_t SetDurationDays(int32_t value) override;
    int32_t SetStartTimeSet(uint16_t value) override;
    // Other settings (19 to 41, 46 to 53, 58, 59): a redraw.
    int32_t SetFunction19(uint16_t value) override;
    int32_t SetScheduleValue(int32_t n, int32_t value) override;
    int32_t SetFunction39(uint16_t value) override;
    int32_t SetFunction40(uint16_t value) override;
    int32_t SetFunction41(uint16_t value) override;
    int32_t SetTraceWavelength1(uint16_t value) override;
    int32_t SetTraceWavelength2(uint16_t value) override;
    int32_t SetTraceWavelength3(uint16_t value) override;
    int32_t SetTraceWavelength4(uint16_t value) override;
    int32_t SetTraceItem1(uint16_t value) override;
    int32_t SetTraceItem2(uint16_t value) override;
    int32_t SetTraceItem3(uint16_t value) override;
    int32_t SetTraceItem4(uint16_t value) override;
    int32_t StoreTraceReference(uint16_t value) override;
    int32_t ClearTraceReferences() override;
    // The view word's one set operation: 1 loads the stored result traces;
    // then a redraw.
    int32_t SetScheduleViewMode(uint16_t value) override;
    uint16_t RunFunction42() override; // view 0, the schedule screen repainted
    uint16_t RunFunction43() override; // view 1
    uint16_t RunFunction44() override; // view 2
    // 45: the level zoom is reset unless the display-item view is shown.
    int32_t SetOverviewTrace(uint16_t value) override;
    int32_t SetOverviewVerticalZoom(int32_t value) override;   // 54
    int32_t SetOverviewHorizontalZoom(int32_t value) override; // 55
    int32_t MoveOverviewCursor(int32_t value) override;        // 56

private:
    template <typename Next, typename Step>
    int32_t RunOnSchedule(Next next, Step step);
};
