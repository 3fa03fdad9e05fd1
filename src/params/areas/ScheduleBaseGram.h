#pragma once
// The Schedule area: the schedule measurement, which repeats an OTDR
// measurement every few minutes for a number of days and shows the values of
// up to four traces as trend graphs. The 176-byte block holds the start and
// end date, interval, duration, start mode, the traces' wavelengths, items and
// references and further values; the kinds give the behaviour of the commands.

#include "params/AreaGram.h"
#include "params/areas/ScheduleFunction.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr int32_t kScheduleTraceCount = 4;
inline constexpr int32_t kScheduleValueFirst = 20; // ScheduleValue20 ...
inline constexpr int32_t kScheduleValueLast = 38;  // ... to ScheduleValue38
inline constexpr int32_t kScheduleNoReference = -1;

struct ScheduleBlock {
    int32_t StartYear;
    int32_t StartMonth;  // 1 to 12
    int32_t StartDay;
    int32_t StartHour;
    int32_t StartMinute;
    int32_t StartSecond;
    int32_t EndYear;
    int32_t EndMonth;
    int32_t EndDay;
    int32_t EndHour;
    int32_t EndMinute;
    int32_t EndSecond;
    int32_t IntervalMinutes; // time between two measurements
    int32_t DurationDays;
    uint16_t StartTimeSet;   // 0 start at once, 1 at the start date and time
    uint16_t ScheduleWord58;
    int32_t ScheduleValue[kScheduleValueLast - kScheduleValueFirst + 1]; // functions 20 to 38
    uint16_t ScheduleWord136;
    uint16_t ScheduleWord138;
    uint16_t ScheduleWord140;
    uint16_t OverviewTrace;  // 0 to 3: the trace the trend overview shows
    uint16_t TraceWavelength[kScheduleTraceCount]; // wavelength codes 1 to 9
    uint16_t TraceItem[kScheduleTraceCount];       // 0 trace not used
    int32_t TraceReference[kScheduleTraceCount];   // -1 none
};
static_assert(std::is_standard_layout_v<ScheduleBlock>);
static_assert(sizeof(ScheduleBlock) == 176);
static_assert(offsetof(ScheduleBlock, StartYear) == 0);
static_assert(offsetof(ScheduleBlock, StartMonth) == 4);
static_assert(offsetof(ScheduleBlock, StartDay) == 8);
static_assert(offsetof(ScheduleBlock, StartHour) == 12);
static_assert(offsetof(ScheduleBlock, StartMinute) == 16);
static_assert(offsetof(ScheduleBlock, StartSecond) == 20);
static_assert(offsetof(ScheduleBlock, EndYear) == 24);
static_assert(offsetof(ScheduleBlock, EndMonth) == 28);
static_assert(offsetof(ScheduleBlock, EndDay) == 32);
static_assert(offsetof(ScheduleBlock, EndHour) == 36);
static_assert(offsetof(ScheduleBlock, EndMinute) == 40);
static_assert(offsetof(ScheduleBlock, EndSecond) == 44);
static_assert(offsetof(ScheduleBlock, IntervalMinutes) == 48);
static_assert(offsetof(ScheduleBlock, DurationDays) == 52);
static_assert(offsetof(ScheduleBlock, StartTimeSet) == 56);
static_assert(offsetof(ScheduleBlock, ScheduleWord58) == 58);
static_assert(offsetof(ScheduleBlock, ScheduleValue) == 60);
static_assert(offsetof(ScheduleBlock, ScheduleWord136) == 136);
static_assert(offsetof(ScheduleBlock, ScheduleWord138) == 138);
static_assert(offsetof(ScheduleBlock, ScheduleWord140) == 140);
static_assert(offsetof(ScheduleBlock, OverviewTrace) == 142);
static_assert(offsetof(ScheduleBlock, TraceWavelength) == 144);
static_assert(offsetof(ScheduleBlock, TraceItem) == 152);
static_assert(offsetof(ScheduleBlock, TraceReference) == 160);

class CScheduleBaseGram : public CAreaBlockGram<kAreaSchedule, ScheduleBlock> {
public:
    // Size of the caller's buffer that the storage-days text fills.
    static constexpr size_t kTextSize = 32;

    explicit CScheduleBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Loads the factory block, then runs RunSlot7Default.
    void SetDefaults() override;
    void LoadFactoryDefaults();
    // Function ids 0 to 59; ids beyond give 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // The start date and time as a calendar time, read as local time (mktime).
    int64_t GetStartTime() const;
    // Days for which freeBytes hold the measurements: the bytes one cycle
    // writes are tracesPerCycle x (2 x pointsPerTrace + 8000); the cycles that
    // fit, times the interval in seconds, over 86400. 0 when a cycle writes
    // nothing or the interval is not positive; at most INT32_MAX.
    int32_t StorageDaysFor(uint64_t freeBytes, uint32_t pointsPerTrace,
                           uint32_t tracesPerCycle) const;

    virtual int32_t RunSlot7Default();
    virtual int32_t SetStartYear(int32_t value);
    virtual int32_t GetStartYear();
    virtual int32_t SetStartMonth(int32_t value);
    virtual int32_t GetStartMonth();
    virtual int32_t SetStartDay(int32_t value);
    virtual int32_t GetStartDay();
    virtual int32_t SetStartHour(int32_t value);
    virtual int32_t GetStartHour();
    virtual int32_t SetStartMinute(int32_t value);
    virtual int32_t GetStartMinute();
    virtual int32_t SetStartSecond(int32_t value);
    virtual int32_t GetStartSecond();
    virtual int32_t SetEndYear(int32_t value);
    virtual int32_t GetEndYear();
    virtual int32_t SetEndMonth(int32_t value);
    virtual int32_t GetEndMonth();
    virtual int32_t SetEndDay(int32_t value);
    virtual int32_t GetEndDay();
    virtual int32_t SetEndHour(int32_t value);
    virtual int32_t GetEndHour();
    virtual int32_t SetEndMinute(int32_t value);
    virtual int32_t GetEndMinute();
    virtual int32_t SetEndSecond(int32_t value);
    virtual int32_t GetEndSecond();
    virtual int32_t SetIntervalMinutes(int32_t value);
    virtual int32_t GetIntervalMinutes();
    virtual int32_t SetDurationDays(int32_t value);
    virtual int32_t GetDurationDays();
    virtual int32_t SetStartTimeSet(uint16_t value);
    virtual uint16_t GetStartTimeSet();
    virtual int32_t GetStorageDays();
    virtual int32_t GetStorageDaysText(char* buffer, size_t size);
    virtual int32_t GetScheduleRemain();
    virtual uint16_t GetScheduleMeasuring();
    virtual int32_t SetScheduleState(uint16_t value);
    virtual uint16_t GetScheduleState();
    virtual int32_t SetFunction19(uint16_t value);
    virtual uint16_t GetFunction19();
    // ScheduleValueN of functions 20 to 38 (n is the function id); another n
    // stores nothing and reads 0.
    virtual int32_t SetScheduleValue(int32_t n, int32_t value);
    virtual int32_t GetScheduleValue(int32_t n);
    virtual int32_t SetFunction39(uint16_t value);
    virtual uint16_t GetFunction39();
    virtual int32_t SetFunction40(uint16_t value);
    virtual uint16_t GetFunction40();
    virtual int32_t SetFunction41(uint16_t value);
    virtual uint16_t GetFunction41();
    // Functions 42 to 44 select the schedule screen's view 0, 1 and 2.
    virtual uint16_t RunFunction42();
    virtual uint16_t RunFunction43();
    virtual uint16_t RunFunction44();
    virtual int32_t SetOverviewTrace(uint16_t value);
    virtual uint16_t GetOverviewTrace();
    // Index 0, 1, 2 read traces 1, 2, 3; any other index trace 4.
    virtual uint16_t GetTraceWavelength(uint16_t index);
    virtual int32_t SetTraceWavelength1(uint16_t value);
    virtual int32_t SetTraceWavelength2(uint16_t value);
    virtual int32_t SetTraceWavelength3(uint16_t value);
    virtual int32_t SetTraceWavelength4(uint16_t value);
    // Index 0, 1, 2 read traces 1, 2, 3; any other index trace 4.
    virtual uint16_t GetTraceItem(uint16_t index);
    virtual int32_t SetTraceItem1(uint16_t value);
    virtual int32_t SetTraceItem2(uint16_t value);
    virtual int32_t SetTraceItem3(uint16_t value);
    virtual int32_t SetTraceItem4(uint16_t value);
    virtual int32_t SetScheduleViewMode(uint16_t value);
    virtual uint16_t GetScheduleViewMode();
    virtual int32_t SetOverviewVerticalZoom(int32_t value);
    virtual int32_t GetFunction54();
    virtual int32_t SetOverviewHorizontalZoom(int32_t value);
    virtual int32_t GetFunction55();
    virtual int32_t MoveOverviewCursor(int32_t value);
    virtual int32_t GetFunction56();
    virtual int32_t RestoreScheduleDefaults();
    virtual int32_t SetTraceReference1(int32_t value);
    virtual int32_t GetTraceReference1();
    virtual int32_t SetTraceReference2(int32_t value);
    virtual int32_t GetTraceReference2();
    virtual int32_t SetTraceReference3(int32_t value);
    virtual int32_t GetTraceReference3();
    virtual int32_t SetTraceReference4(int32_t value);
    virtual int32_t GetTraceReference4();
    virtual int32_t StoreTraceReference(uint16_t value);
    // Index 1, 2, 3 read references 2, 3, 4; any other index reference 1.
    virtual int32_t GetTraceReference(uint16_t index);
    // Sets all four references to -1.
    virtual int32_t ClearTraceReferences();

private:
    // Functions 42 to 44.
    int32_t DispatchView(GramFunctionRequest& request);

    uint16_t ScheduleViewMode = 0;
};

// Registers CScheduleBaseGram for every gram kind of the Schedule area, until
// the kind grams exist.
void RegisterScheduleBaseGram();
