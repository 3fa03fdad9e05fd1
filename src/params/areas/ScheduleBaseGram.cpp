/*
 * Holds the settings of a repeated measurement in one data block and answers numbered function
 * requests that read, write or run them. A request enters at Dispatch, which turns its number into
 * a pair of member functions by table, by range or by switch, and a request helper then calls
 * them. The calls go through virtual methods, so a derived gram changes behaviour by overriding a
 * method while the numbering stays here. Nearly all state is in the block; the view mode is a
 * separate member that loading the factory block does not touch. The calendar and storage
 * calculations read the same block and change nothing.
 */
#include "params/areas/ScheduleBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "platform/os/Os.h"

#include <iterator>
#include <limits>

using namespace gram_rows;

namespace {

// The values are matched to ScheduleBlock by position alone, so a field added or moved there must
// be added or moved here too. The two zeros before the inner list are StartTimeSet and
// ScheduleWord58; the 19 entries in the list belong to functions 20 to 38.
constexpr ScheduleBlock kScheduleFactoryDefaults = {
    2014, 10, 1, 0, 0, 0,     // start 2014-10-01 00:00:00
    2014, 11, 30, 23, 59, 59, // end 2014-11-30 23:59:59
    1,                        // interval, minutes
    1,                        // duration, days
    0,                        // start at once
    0,
    {20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000,
     20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000, 20000},
    0, 0, 0,
    0,                        // overview shows trace 1
    {3, 3, 3, 3},             // 1310 nm
    {3, 4, 0, 0},
    {kScheduleNoReference, kScheduleNoReference, kScheduleNoReference, kScheduleNoReference},
};

// Bytes one trace of a cycle writes besides two per data point.
constexpr uint64_t kTraceOverheadBytes = 8000;
constexpr uint64_t kSecondsPerDay = 86400;

// Index 0, 1, 2 pick traces 1, 2, 3; any other index trace 4.
size_t TraceSlot(uint16_t index)
{
    // Index 2 gives slot 2, while 3, 4 or 65535 all give slot 3, so the result can subscript a
    // four-entry array without a further check. The index is unsigned, so no lower bound is
    // needed.
    return index < kScheduleTraceCount ? index : kScheduleTraceCount - 1;
}

} // namespace

// The cast is unchecked: whatever is registered under kAreaSchedule has to derive from
// CScheduleBaseGram, or callers would use the object as the wrong type.
CScheduleBaseGram* CGram::GetScheduleGram() const
{
    return static_cast<CScheduleBaseGram*>(GetAreaGram(kAreaSchedule));
}

void RegisterScheduleBaseGram()
{
    RegisterGramForEveryKind(kAreaSchedule, &MakeGram<CScheduleBaseGram>);
}

// The block is loaded first so that an override of RunSlot7Default starts from factory values and
// its changes last. In the other order the load would overwrite them.
void CScheduleBaseGram::SetDefaults()
{
    LoadFactoryDefaults();
    RunSlot7Default();
}

// Assigns the whole block at once, so the trace references go back to kScheduleNoReference along
// with the dates. ScheduleViewMode keeps its value.
void CScheduleBaseGram::LoadFactoryDefaults() { Data() = kScheduleFactoryDefaults; }

int64_t CScheduleBaseGram::GetStartTime() const
{
    const ScheduleBlock& b = Data();
    lumidoc::os::BrokenDownTime local{};
    // The block counts years from 0 and months from 1, the broken-down time counts years from 1900
    // and months from 0. The factory start of 2014-10 becomes year 114, month 9.
    local.year = b.StartYear - 1900;
    local.month = b.StartMonth - 1;
    local.day = b.StartDay;
    local.hour = b.StartHour;
    local.minute = b.StartMinute;
    local.second = b.StartSecond;
    return lumidoc::os::FromLocalTime(local);
}

// Example: 1,000,000,000 free bytes, 20,000 points and 2 traces give 2 x (40,000 + 8,000) = 96,000
// bytes a cycle, so 10,416 whole cycles fit. At an interval of 1 minute they last 624,960 seconds,
// which is 7 whole days.
int32_t CScheduleBaseGram::StorageDaysFor(uint64_t freeBytes, uint32_t pointsPerTrace,
                                          uint32_t tracesPerCycle) const
{
    // Both operands are widened before they are multiplied; in 32 bits, twice the point count
    // would already wrap from 2^31 points on.
    const uint64_t bytesPerCycle =
        uint64_t{tracesPerCycle} * (2 * uint64_t{pointsPerTrace} + kTraceOverheadBytes);
    // Kept signed so that the test below can catch a negative interval, which would turn into a
    // huge number once converted to unsigned. Zero has to be caught as well, because the overflow
    // check divides by the interval in seconds.
    const int32_t interval = Data().IntervalMinutes;
    // No trace measured per cycle: nothing is written, so no days to count.
    if (bytesPerCycle == 0 || interval <= 0) {
        return 0;
    }
    // Integer division drops a last cycle that would fit only in part.
    const uint64_t cycles = freeBytes / bytesPerCycle;
    const uint64_t intervalSeconds = uint64_t(interval) * 60;
    constexpr auto kMaxDays = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // Tests by division whether the product below would exceed 64 bits, since the product itself
    // would wrap unnoticed. A product that large means more than 2 x 10^14 days, far above the
    // int32_t limit, so returning the maximum agrees with the clamp at the end.
    if (cycles > std::numeric_limits<uint64_t>::max() / intervalSeconds) {
        return static_cast<int32_t>(kMaxDays);
    }
    // Multiplying comes before dividing to keep the fraction: 3 cycles of 43,200 seconds give
    // 129,600 / 86,400 = 1 day, whereas 43,200 / 86,400 taken first would be 0.
    const uint64_t days = cycles * intervalSeconds / kSecondsPerDay;
    return static_cast<int32_t>(days < kMaxDays ? days : kMaxDays);
}

// Accepts functions 42 to 44 only, because the number less 42 subscripts the table unchecked; the
// case labels in Dispatch ensure this.
int32_t CScheduleBaseGram::DispatchView(GramFunctionRequest& request)
{
    using ViewRun = uint16_t (CScheduleBaseGram::*)();
    static constexpr ViewRun kViewRuns[] = {&CScheduleBaseGram::RunFunction42,
                                            &CScheduleBaseGram::RunFunction43,
                                            &CScheduleBaseGram::RunFunction44};
    const uint16_t function = request.Function16();
    if (IsSetOrRun(request)) {
        const uint16_t value = (this->*kViewRuns[function - 42])();
        // The request receives the run's own result even for function 44, where the return value
        // is that of SetOverviewTrace instead. With the base bodies, running 44 therefore sets
        // view mode 2 and puts the overview back to trace 1, index 0.
        request.SetValue16(value);
        // Function 44 flows into function 45: the run's result becomes the
        // overview trace.
        return function == 44 ? SetOverviewTrace(value) : value;
    }
    // A get of function 44 reads the overview trace as function 45 does;
    // 42 and 43 only run.
    if (function == 44) {
        request.SetValue16(GetOverviewTrace());
    }
    // A get of 42 or 43 also ends here, with the request's value left as it came.
    return kGramDone;
}

// The request must not be null, as it is dereferenced without a test. The three ranges are handled
// before the switch, which takes the remaining single numbers.
int32_t CScheduleBaseGram::Dispatch(GramFunctionRequest* request)
{
    using G = CScheduleBaseGram;
    struct Value32Row {
        int32_t (G::*set)(int32_t);
        int32_t (G::*get)();
    };
    // The row position is the function number: row 0 is the start year, row 12 the interval, row
    // 13 the duration. Inserting or reordering rows would renumber the functions for callers.
    static constexpr Value32Row kValue32Rows[] = {
        {&G::SetStartYear, &G::GetStartYear}, {&G::SetStartMonth, &G::GetStartMonth},
        {&G::SetStartDay, &G::GetStartDay},   {&G::SetStartHour, &G::GetStartHour},
        {&G::SetStartMinute, &G::GetStartMinute}, {&G::SetStartSecond, &G::GetStartSecond},
        {&G::SetEndYear, &G::GetEndYear},     {&G::SetEndMonth, &G::GetEndMonth},
        {&G::SetEndDay, &G::GetEndDay},       {&G::SetEndHour, &G::GetEndHour},
        {&G::SetEndMinute, &G::GetEndMinute}, {&G::SetEndSecond, &G::GetEndSecond},
        {&G::SetIntervalMinutes, &G::GetIntervalMinutes},
        {&G::SetDurationDays, &G::GetDurationDays},
    };
    using TraceSet = int32_t (G::*)(uint16_t);
    static constexpr TraceSet kWavelengthSets[kScheduleTraceCount] = {
        &G::SetTraceWavelength1, &G::SetTraceWavelength2, &G::SetTraceWavelength3,
        &G::SetTraceWavelength4};
    static constexpr TraceSet kItemSets[kScheduleTraceCount] = {
        &G::SetTraceItem1, &G::SetTraceItem2, &G::SetTraceItem3, &G::SetTraceItem4};

    GramFunctionRequest& r = *request;
    const uint16_t function = r.Function16();
    if (function < std::size(kValue32Rows)) { // functions 0 to 13
        return SetGet32(r, *this, kValue32Rows[function].set, kValue32Rows[function].get);
    }
    if (function >= kScheduleValueFirst && function <= kScheduleValueLast) {
        // The lambdas capture the number by value and pass it on, because one method pair serves
        // all 19 values. SetScheduleValue and GetScheduleValue turn it into an array position
        // themselves.
        const int32_t n = function;
        return SetGet32(
            r, *this, [n](G& gram, uint32_t value) { return gram.SetScheduleValue(n, int32_t(value)); },
            [n](G& gram) { return gram.GetScheduleValue(n); });
    }
    if (function >= 46 && function <= 53) {
        // Two runs of four share this formula: 46 to 49 are the wavelengths and 50 to 53 the items
        // of traces 1 to 4. Function 51 gives 5 % 4 = 1 and is not a wavelength, so it sets
        // through SetTraceItem2.
        const auto trace = static_cast<uint16_t>((function - 46) % kScheduleTraceCount);
        const bool wavelength = function <= 49;
        return SetGet16(r, *this, wavelength ? kWavelengthSets[trace] : kItemSets[trace],
                        [wavelength, trace](G& gram) {
                            // A wavelength is read through the virtual getter, an item straight
                            // from the block, so overriding GetTraceItem does not alter what
                            // functions 50 to 53 read.
                            return wavelength ? gram.GetTraceWavelength(trace)
                                              : gram.Data().TraceItem[trace];
                        });
    }
    switch (function) {
    case 14: return SetGet16(r, *this, &G::SetStartTimeSet, &G::GetStartTimeSet);
    case 15: return GetText(r, *this, &G::GetStorageDaysText, kTextSize);
    case 16: return Get32(r, *this, &G::GetScheduleRemain);
    case 17: return Get16(r, *this, &G::GetScheduleMeasuring);
    case 18: return SetGet16(r, *this, &G::SetScheduleState, &G::GetScheduleState);
    case 19: return SetGet16(r, *this, &G::SetFunction19, &G::GetFunction19);
    case 39: return SetGet16(r, *this, &G::SetFunction39, &G::GetFunction39);
    case 40: return SetGet16(r, *this, &G::SetFunction40, &G::GetFunction40);
    case 41: return SetGet16(r, *this, &G::SetFunction41, &G::GetFunction41);
    case 42:
    case 43:
    case 44: return DispatchView(r);
    case 45: return SetGet16(r, *this, &G::SetOverviewTrace, &G::GetOverviewTrace);
    case 54: return SetGet32(r, *this, &G::SetOverviewVerticalZoom, &G::GetFunction54);
    case 55: return SetGet32(r, *this, &G::SetOverviewHorizontalZoom, &G::GetFunction55);
    case 56: return SetGet32(r, *this, &G::MoveOverviewCursor, &G::GetFunction56);
    case 57: return Run(r, *this, &G::RestoreScheduleDefaults);
    case 58: return Set16(r, *this, &G::StoreTraceReference);
    case 59: return Run(r, *this, &G::ClearTraceReferences);
    // Numbers from 60 up arrive here, since 0 to 59 are all taken above. The result comes from the
    // area's own entry, not from a constant in this class.
    default: return GetGramAreaInfo(kAreaSchedule).unknownFunctionResult;
    }
}

// Base bodies: read or store the block's fields as given; the kinds keep the
// ranges and give the commands their effect.
int32_t CScheduleBaseGram::RunSlot7Default() { return 0; }
// Each date part is stored alone and unchecked, so the block can hold an impossible date between
// two calls, for example day 31 while the month is still 11. GetStartTime passes on whatever is
// there at that moment.
int32_t CScheduleBaseGram::SetStartYear(int32_t value) { Data().StartYear = value; return 0; }
int32_t CScheduleBaseGram::GetStartYear() { return Data().StartYear; }
int32_t CScheduleBaseGram::SetStartMonth(int32_t value) { Data().StartMonth = value; return 0; }
int32_t CScheduleBaseGram::GetStartMonth() { return Data().StartMonth; }
int32_t CScheduleBaseGram::SetStartDay(int32_t value) { Data().StartDay = value; return 0; }
int32_t CScheduleBaseGram::GetStartDay() { return Data().StartDay; }
int32_t CScheduleBaseGram::SetStartHour(int32_t value) { Data().StartHour = value; return 0; }
int32_t CScheduleBaseGram::GetStartHour() { return Data().StartHour; }
int32_t CScheduleBaseGram::SetStartMinute(int32_t value) { Data().StartMinute = value; return 0; }
int32_t CScheduleBaseGram::GetStartMinute() { return Data().StartMinute; }
int32_t CScheduleBaseGram::SetStartSecond(int32_t value) { Data().StartSecond = value; return 0; }
int32_t CScheduleBaseGram::GetStartSecond() { return Data().StartSecond; }
int32_t CScheduleBaseGram::SetEndYear(int32_t value) { Data().EndYear = value; return 0; }
int32_t CScheduleBaseGram::GetEndYear() { return Data().EndYear; }
int32_t CScheduleBaseGram::SetEndMonth(int32_t value) { Data().EndMonth = value; return 0; }
int32_t CScheduleBaseGram::GetEndMonth() { return Data().EndMonth; }
int32_t CScheduleBaseGram::SetEndDay(int32_t value) { Data().EndDay = value; return 0; }
int32_t CScheduleBaseGram::GetEndDay() { return Data().EndDay; }
int32_t CScheduleBaseGram::SetEndHour(int32_t value) { Data().EndHour = value; return 0; }
int32_t CScheduleBaseGram::GetEndHour() { return Data().EndHour; }
int32_t CScheduleBaseGram::SetEndMinute(int32_t value) { Data().EndMinute = value; return 0; }
int32_t CScheduleBaseGram::GetEndMinute() { return Data().EndMinute; }
int32_t CScheduleBaseGram::SetEndSecond(int32_t value) { Data().EndSecond = value; return 0; }
int32_t CScheduleBaseGram::GetEndSecond() { return Data().EndSecond; }
// Zero and negative intervals are stored too; StorageDaysFor then answers 0.
int32_t CScheduleBaseGram::SetIntervalMinutes(int32_t value) { Data().IntervalMinutes = value; return 0; }
int32_t CScheduleBaseGram::GetIntervalMinutes() { return Data().IntervalMinutes; }
int32_t CScheduleBaseGram::SetDurationDays(int32_t value) { Data().DurationDays = value; return 0; }
int32_t CScheduleBaseGram::GetDurationDays() { return Data().DurationDays; }
int32_t CScheduleBaseGram::SetStartTimeSet(uint16_t value) { Data().StartTimeSet = value; return 0; }
uint16_t CScheduleBaseGram::GetStartTimeSet() { return Data().StartTimeSet; }
// The base does not call StorageDaysFor here, because free space, points and trace count are
// arguments it does not hold. An override has to supply them.
int32_t CScheduleBaseGram::GetStorageDays() { return 0; }
int32_t CScheduleBaseGram::GetStorageDaysText(char*, size_t) { return 0; }
int32_t CScheduleBaseGram::GetScheduleRemain() { return 0; }
uint16_t CScheduleBaseGram::GetScheduleMeasuring() { return 0; }
// The state is dropped, and GetScheduleState reads 0 whatever was set before.
int32_t CScheduleBaseGram::SetScheduleState(uint16_t) { return 0; }
uint16_t CScheduleBaseGram::GetScheduleState() { return 0; }
int32_t CScheduleBaseGram::SetFunction19(uint16_t value) { Data().ScheduleWord58 = value; return 0; }
uint16_t CScheduleBaseGram::GetFunction19() { return Data().ScheduleWord58; }

int32_t CScheduleBaseGram::SetScheduleValue(int32_t n, int32_t value)
{
    if (n >= kScheduleValueFirst && n <= kScheduleValueLast) {
        // Function 20 lands in element 0 and function 38 in element 18, the last one. A number
        // outside the range also returns 0, so the caller cannot tell from the result that nothing
        // was stored.
        Data().ScheduleValue[n - kScheduleValueFirst] = value;
    }
    return 0;
}

int32_t CScheduleBaseGram::GetScheduleValue(int32_t n)
{
    if (n < kScheduleValueFirst || n > kScheduleValueLast) {
        return 0;
    }
    return Data().ScheduleValue[n - kScheduleValueFirst];
}

int32_t CScheduleBaseGram::SetFunction39(uint16_t value) { Data().ScheduleWord136 = value; return 0; }
uint16_t CScheduleBaseGram::GetFunction39() { return Data().ScheduleWord136; }
int32_t CScheduleBaseGram::SetFunction40(uint16_t value) { Data().ScheduleWord138 = value; return 0; }
uint16_t CScheduleBaseGram::GetFunction40() { return Data().ScheduleWord138; }
int32_t CScheduleBaseGram::SetFunction41(uint16_t value) { Data().ScheduleWord140 = value; return 0; }
uint16_t CScheduleBaseGram::GetFunction41() { return Data().ScheduleWord140; }
uint16_t CScheduleBaseGram::RunFunction42() { ScheduleViewMode = 0; return 0; }
uint16_t CScheduleBaseGram::RunFunction43() { ScheduleViewMode = 1; return 0; }
// The 0 returned here doubles as a trace index: DispatchView hands it to SetOverviewTrace. An
// override that returns 2 would make the overview show trace 3.
uint16_t CScheduleBaseGram::RunFunction44() { ScheduleViewMode = 2; return 0; }
int32_t CScheduleBaseGram::SetOverviewTrace(uint16_t value) { Data().OverviewTrace = value; return 0; }
uint16_t CScheduleBaseGram::GetOverviewTrace() { return Data().OverviewTrace; }
uint16_t CScheduleBaseGram::GetTraceWavelength(uint16_t index) { return Data().TraceWavelength[TraceSlot(index)]; }
int32_t CScheduleBaseGram::SetTraceWavelength1(uint16_t value) { Data().TraceWavelength[0] = value; return 0; }
int32_t CScheduleBaseGram::SetTraceWavelength2(uint16_t value) { Data().TraceWavelength[1] = value; return 0; }
int32_t CScheduleBaseGram::SetTraceWavelength3(uint16_t value) { Data().TraceWavelength[2] = value; return 0; }
int32_t CScheduleBaseGram::SetTraceWavelength4(uint16_t value) { Data().TraceWavelength[3] = value; return 0; }
uint16_t CScheduleBaseGram::GetTraceItem(uint16_t index) { return Data().TraceItem[TraceSlot(index)]; }
int32_t CScheduleBaseGram::SetTraceItem1(uint16_t value) { Data().TraceItem[0] = value; return 0; }
int32_t CScheduleBaseGram::SetTraceItem2(uint16_t value) { Data().TraceItem[1] = value; return 0; }
int32_t CScheduleBaseGram::SetTraceItem3(uint16_t value) { Data().TraceItem[2] = value; return 0; }
int32_t CScheduleBaseGram::SetTraceItem4(uint16_t value) { Data().TraceItem[3] = value; return 0; }
// Writes the same member as functions 42 to 44 but leaves OverviewTrace alone, unlike a dispatched
// run of 44.
int32_t CScheduleBaseGram::SetScheduleViewMode(uint16_t value) { ScheduleViewMode = value; return 0; }
uint16_t CScheduleBaseGram::GetScheduleViewMode() { return ScheduleViewMode; }
int32_t CScheduleBaseGram::SetOverviewVerticalZoom(int32_t) { return 0; }
int32_t CScheduleBaseGram::GetFunction54() { return 0; }
int32_t CScheduleBaseGram::SetOverviewHorizontalZoom(int32_t) { return 0; }
int32_t CScheduleBaseGram::GetFunction55() { return 0; }
int32_t CScheduleBaseGram::MoveOverviewCursor(int32_t) { return 0; }
int32_t CScheduleBaseGram::GetFunction56() { return 0; }
int32_t CScheduleBaseGram::RestoreScheduleDefaults() { return 0; }
// The numbered reference setters and StoreTraceReference leave the block's TraceReference array
// unchanged in the base; GetTraceReference is the method that reads it.
int32_t CScheduleBaseGram::SetTraceReference1(int32_t) { return 0; }
int32_t CScheduleBaseGram::GetTraceReference1() { return 0; }
int32_t CScheduleBaseGram::SetTraceReference2(int32_t) { return 0; }
int32_t CScheduleBaseGram::GetTraceReference2() { return 0; }
int32_t CScheduleBaseGram::SetTraceReference3(int32_t) { return 0; }
int32_t CScheduleBaseGram::GetTraceReference3() { return 0; }
int32_t CScheduleBaseGram::SetTraceReference4(int32_t) { return 0; }
int32_t CScheduleBaseGram::GetTraceReference4() { return 0; }
int32_t CScheduleBaseGram::StoreTraceReference(uint16_t) { return 0; }

int32_t CScheduleBaseGram::GetTraceReference(uint16_t index)
{
    // Index 1, 2, 3 read references 2, 3, 4; any other index reference 1.
    const size_t slot = index >= 1 && index <= 3 ? index : 0;
    // An index out of range falls back to the first entry here, whereas TraceSlot falls back to
    // the last: index 4 reads reference 1 but wavelength 4.
    return Data().TraceReference[slot];
}

int32_t CScheduleBaseGram::ClearTraceReferences()
{
    // The loop variable is a reference so that the block itself is written; a copy would leave it
    // unchanged. Afterwards the references equal those of the factory block.
    for (int32_t& reference : Data().TraceReference) {
        reference = kScheduleNoReference;
    }
    return 0;
}
