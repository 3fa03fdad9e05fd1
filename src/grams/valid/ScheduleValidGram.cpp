/*
 * Keeps the schedule settings in range, estimates how many days of results the medium can hold,
 * and passes a change of the schedule state on to other areas. The date and time setters clamp
 * their value before the base class stores it, and the limit of a day depends on the year and
 * month already stored. Switching the schedule on marks the instrument status, works out the start
 * and end dates, and then informs the Menu and Acquisition grams. Storage estimates and trace
 * wavelengths draw on the owner's File and Acquisition grams.
 */
#include "grams/valid/ScheduleValidGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/valid/RomContainer.h"
#include "grams/valid/ScheduleRomGram.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ScheduleTimerHolder.h"
#include "platform/values/ValueTextBuilder.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace os = lumidoc::os;

namespace {

constexpr int32_t kScheduleFirstYear = 2014;
constexpr int32_t kScheduleLastStartYear = 2030;
// One year beyond the last start year, so a run of the longest duration, 120 days, that starts
// late in 2030 still has its end year in range.
constexpr int32_t kScheduleLastEndYear = 2031;
constexpr int32_t kScheduleSecondsPerDay = 86400;
constexpr int32_t kScheduleMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr uint16_t kScheduleEmptyListEntry = 0xFFFF;
constexpr uint16_t kScheduleMultiWavelengthSetting = 3;
constexpr int32_t kScheduleListEntries = 4;
// The start-time mode of a set start date and time (function 14).
constexpr uint16_t kScheduleAtSetStart = 1;

bool IsLeapYear(int32_t year)
{
    // Century years count only when divisible by 400: 2000 and 2024 are leap years, 2100 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

void RegisterScheduleValidGram()
{
    RegisterGramForKinds(kAreaSchedule, {GramKind::Valid, GramKind::Seq}, &MakeGram<CScheduleValidGram>);
    RegisterGramKind(kAreaSchedule, GramKind::Rom, &MakeGram<CScheduleRomGram>);
}

int32_t CScheduleValidGram::DaysInMonth(int32_t year, int32_t month)
{
    // A month outside 1 to 12 would index past the table; it counts as 31 days, which still gives
    // the day setters a valid upper limit.
    if (month < 1 || month > static_cast<int32_t>(std::size(kScheduleMonthDays))) {
        return kScheduleMonthDays[0];
    }
    return month == 2 && IsLeapYear(year) ? 29 : kScheduleMonthDays[month - 1];
}

// ---- Clamped setters ----

int32_t CScheduleValidGram::SetStartYear(int32_t value)
{
    return CScheduleBaseGram::SetStartYear(std::clamp(value, kScheduleFirstYear, kScheduleLastStartYear));
}

int32_t CScheduleValidGram::SetStartMonth(int32_t value)
{
    return CScheduleBaseGram::SetStartMonth(std::clamp(value, 1, 12));
}

int32_t CScheduleValidGram::SetStartDay(int32_t value)
{
    // The limit comes from the stored year and month, so set those first: with February 2023
    // stored, a day of 31 becomes 28.
    return CScheduleBaseGram::SetStartDay(std::clamp(value, 1, DaysInMonth(GetStartYear(), GetStartMonth())));
}

int32_t CScheduleValidGram::SetStartHour(int32_t value)
{
    return CScheduleBaseGram::SetStartHour(std::clamp(value, 0, 23));
}

int32_t CScheduleValidGram::SetStartMinute(int32_t value)
{
    return CScheduleBaseGram::SetStartMinute(std::clamp(value, 0, 59));
}

int32_t CScheduleValidGram::SetStartSecond(int32_t value)
{
    return CScheduleBaseGram::SetStartSecond(std::clamp(value, 0, 59));
}

int32_t CScheduleValidGram::SetEndYear(int32_t value)
{
    return CScheduleBaseGram::SetEndYear(std::clamp(value, kScheduleFirstYear, kScheduleLastEndYear));
}

int32_t CScheduleValidGram::SetEndMonth(int32_t value)
{
    return CScheduleBaseGram::SetEndMonth(std::clamp(value, 1, 12));
}

int32_t CScheduleValidGram::SetEndDay(int32_t value)
{
    return CScheduleBaseGram::SetEndDay(std::clamp(value, 1, DaysInMonth(GetEndYear(), GetEndMonth())));
}

int32_t CScheduleValidGram::SetEndHour(int32_t value)
{
    return CScheduleBaseGram::SetEndHour(std::clamp(value, 0, 23));
}

int32_t CScheduleValidGram::SetEndMinute(int32_t value)
{
    return CScheduleBaseGram::SetEndMinute(std::clamp(value, 0, 59));
}

int32_t CScheduleValidGram::SetEndSecond(int32_t value)
{
    return CScheduleBaseGram::SetEndSecond(std::clamp(value, 0, 59));
}

int32_t CScheduleValidGram::SetIntervalMinutes(int32_t value)
{
    return CScheduleBaseGram::SetIntervalMinutes(std::clamp(value, 1, 60));
}

int32_t CScheduleValidGram::SetDurationDays(int32_t value)
{
    return CScheduleBaseGram::SetDurationDays(std::clamp(value, 1, 120));
}

int32_t CScheduleValidGram::GetStartDay()
{
    // The year and month setters here do not adjust the day, so it is limited again on reading: a
    // 31 stored for January reads 30 once the month is April.
    return std::min(CScheduleBaseGram::GetStartDay(), DaysInMonth(GetStartYear(), GetStartMonth()));
}

int32_t CScheduleValidGram::GetEndDay()
{
    return std::min(CScheduleBaseGram::GetEndDay(), DaysInMonth(GetEndYear(), GetEndMonth()));
}

// ---- Remaining storage ----

uint64_t CScheduleValidGram::GetMediumFreeBytes()
{
    CFileBaseGram* file = GetOwner() != nullptr ? GetOwner()->GetFileGram() : nullptr;
    if (file == nullptr) {
        return 0;
    }
    const int32_t drive = file->GetDrive();
    // A drive number at or beyond the smaller of the two counts reads as no free space instead of
    // indexing the table.
    if (drive >= std::min(GetMediaCount(), kInstrumentMediaCount)) {
        return 0;
    }
    const MediaEntry& medium = GetMediaTable()[drive];
    return medium.rootPath[0] != '\0' ? GetFirstFileAccessor()->GetFreeSpace(medium.rootPath) : 0;
}

int32_t CScheduleValidGram::GetStorageDays()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    uint32_t points = 0;
    uint32_t files = 1;
    if (acquisition != nullptr) {
        // A negative point count would become a huge number when made unsigned, so it is raised to
        // 0 first.
        points = static_cast<uint32_t>(std::max(acquisition->GetFunction31(), 0));
        if (acquisition->GetSetting() == kScheduleMultiWavelengthSetting ||
            acquisition->GetAllWavelengthsRequest() == 1) {
            // The count of files starts at 1, which covers entry 0, so the loop begins at entry 1.
            // With entries 1 and 2 in use and 0xFFFF in entry 3, the result is 3 files.
            for (uint16_t entry = 1; entry < kScheduleListEntries; ++entry) {
                files += acquisition->GetWavelengthListEntry(entry) != kScheduleEmptyListEntry ? 1 : 0;
            }
        }
    }
    // Without an Acquisition gram the estimate is made for 0 points and one file.
    return StorageDaysFor(GetMediumFreeBytes(), points, files);
}

int32_t CScheduleValidGram::GetStorageDaysText(char* buffer, size_t size)
{
    lumidoc::values::ValueTextBuilder(buffer, size).AppendInt(GetStorageDays()).Append(" Days");
    return 0;
}

// ---- Schedule state ----

int32_t CScheduleValidGram::GetScheduleRemain()
{
    // No schedule has no next measurement; one that is due measures now.
    if (GetScheduleState() == 0) {
        return 0;
    }
    const int64_t remaining = GetScheduleTimeRemaining();
    // Limited before the cast, so a time too long for int32_t reads as its maximum instead of
    // wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, std::numeric_limits<int32_t>::max()));
}

uint16_t CScheduleValidGram::GetScheduleMeasuring()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    // A schedule that is on while no averaging runs reads 0.
    return status.IsScheduleMeasurement() && status.IsAveragingRunning() ? 1 : 0;
}

// Answers from the instrument status, not from the word the base setter stores.
uint16_t CScheduleValidGram::GetScheduleState() { return GetInstrumentStatus().IsScheduleMeasurement() ? 1 : 0; }

void CScheduleValidGram::SetDateTimeFields(int64_t seconds, bool end)
{
    const os::BrokenDownTime t = os::LocalTime(seconds);
    // The broken-down time counts years from 1900 and months from 0, so 124 and 0 become 2024 and
    // January as 1.
    const int32_t fields[] = {t.year + 1900, t.month + 1, t.day, t.hour, t.minute, t.second};
    using Set = int32_t (CScheduleBaseGram::*)(int32_t);
    // Year and month stand before the day in both tables, the order SetStartDay and SetEndDay
    // need: a day of 31 set while February still stood would be cut to 28 or 29.
    static constexpr Set kStartSets[] = {&CScheduleBaseGram::SetStartYear, &CScheduleBaseGram::SetStartMonth,
                                         &CScheduleBaseGram::SetStartDay, &CScheduleBaseGram::SetStartHour,
                                         &CScheduleBaseGram::SetStartMinute, &CScheduleBaseGram::SetStartSecond};
    static constexpr Set kEndSets[] = {&CScheduleBaseGram::SetEndYear, &CScheduleBaseGram::SetEndMonth,
                                       &CScheduleBaseGram::SetEndDay, &CScheduleBaseGram::SetEndHour,
                                       &CScheduleBaseGram::SetEndMinute, &CScheduleBaseGram::SetEndSecond};
    const Set* sets = end ? kEndSets : kStartSets;
    for (size_t n = 0; n < std::size(fields); ++n) {
        (this->*sets[n])(fields[n]);
    }
}

int32_t CScheduleValidGram::SetScheduleState(uint16_t value)
{
    // The status goes first, because GetScheduleState below reads it to decide whether the start
    // and end are worked out.
    GetInstrumentStatus().SetScheduleMeasurement(value != 0);
    const int32_t stored = CScheduleBaseGram::SetScheduleState(value);
    if (stored != 0) {
        return stored;
    }
    if (GetScheduleState() == 1) {
        // A start of -1 means that no set start applies; a negative result of GetStartTime is
        // treated in the same way.
        int64_t start = GetStartTimeSet() == kScheduleAtSetStart ? GetStartTime() : -1;
        if (start < 0) {
            // Takes the next full minute: 125 seconds give (2 + 1) * 60 = 180, and a time already
            // on the minute, such as 120, also moves on to 180.
            start = (os::WallClockSeconds() / 60 + 1) * 60;
        }
        SetDateTimeFields(start, false);
        // The end is counted from the same start, so a duration of 2 days lies 172800 seconds
        // later.
        SetDateTimeFields(start + int64_t{GetDurationDays()} * kScheduleSecondsPerDay, true);
    }
    CGram* owner = GetOwner();
    if (CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr) {
        menu->SetRemoteMode(value);
    }
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    // Auto save is only switched on here. Ending the schedule does not switch it off again,
    // whereas the menu's remote mode above follows the value both ways.
    if (value == 1 && acquisition != nullptr) {
        acquisition->SetAutoDataSave(1);
    }
    return stored;
}

// ---- Traces ----

uint16_t CScheduleValidGram::GetTraceWavelength(uint16_t index)
{
    const uint16_t stored = CScheduleBaseGram::GetTraceWavelength(index);
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    if (acquisition == nullptr) {
        return stored;
    }
    // The stored wavelength is answered only while it is still among the four list entries;
    // otherwise the first entry stands in, and the stored word is not changed.
    for (uint16_t entry = 0; entry < kScheduleListEntries; ++entry) {
        if (acquisition->GetWavelengthListEntry(entry) == stored) {
            return stored;
        }
    }
    return acquisition->GetWavelengthListEntry(0);
}

int32_t CScheduleValidGram::RestoreScheduleDefaults()
{
    const int32_t result = CScheduleBaseGram::RestoreScheduleDefaults();
    if (result != 0) {
        return result;
    }
    CGram* rom = GetRomContainer();
    if (CScheduleBaseGram* factory = rom != nullptr ? rom->GetScheduleGram() : nullptr) {
        // The ROM gram's block replaces what the base restore left. Without an announced container
        // or its Schedule gram, the base result stands.
        CopyDataFrom(factory->GetDataBlock());
    }
    return 0;
}

int32_t CScheduleValidGram::StoreTraceReference(uint16_t type)
{
    const int32_t result = CScheduleBaseGram::StoreTraceReference(type);
    if (result != 0) {
        return result;
    }
    const IWaveformViewer* viewer = GetOwner() != nullptr ? GetOwner()->GetCurrentWaveformViewer() : nullptr;
    // With no current trace there is no cursor to read, so the references keep their values and
    // the call still succeeds.
    if (viewer == nullptr) {
        return 0;
    }
    const int32_t point = viewer->GetCursorPoint();
    // Types 1 to 3 go to references 2 to 4; other types, 0 included, go to reference 1.
    switch (type) {
    case 1: return SetTraceReference2(point);
    case 2: return SetTraceReference3(point);
    case 3: return SetTraceReference4(point);
    default: return SetTraceReference1(point);
    }
}

// References 1 to 4 sit at array indexes 0 to 3 and are stored as given, with no range limit.
int32_t CScheduleValidGram::SetTraceReference1(int32_t value) { Data().TraceReference[0] = value; return 0; }
int32_t CScheduleValidGram::GetTraceReference1() { return Data().TraceReference[0]; }
int32_t CScheduleValidGram::SetTraceReference2(int32_t value) { Data().TraceReference[1] = value; return 0; }
int32_t CScheduleValidGram::GetTraceReference2() { return Data().TraceReference[1]; }
int32_t CScheduleValidGram::SetTraceReference3(int32_t value) { Data().TraceReference[2] = value; return 0; }
int32_t CScheduleValidGram::GetTraceReference3() { return Data().TraceReference[2]; }
int32_t CScheduleValidGram::SetTraceReference4(int32_t value) { Data().TraceReference[3] = value; return 0; }
int32_t CScheduleValidGram::GetTraceReference4() { return Data().TraceReference[3]; }
