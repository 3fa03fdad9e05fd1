#pragma once
// The Valid gram of the Schedule area (24), the timed measurement: the date
// and time fields are clamped into the calendar, switching the schedule on
// fixes its start and end, and the remaining storage tells for how many days
// the selected medium holds the measurements.

#include "params/areas/ScheduleBaseGram.h"

#include <cstddef>
#include <cstdint>

class CScheduleValidGram : public CScheduleBaseGram {
public:
    using CScheduleBaseGram::CScheduleBaseGram;

    // The days of a month (1 to 12) in a year: February has 29 in a leap
    // year; 31 for a month outside 1 to 12.
    static int32_t DaysInMonth(int32_t year, int32_t month);

    // ---- Clamped setters: the value is clamped, then stored ----
    int32_t SetStartYear(int32_t value) override;   // 2014 to 2030
    int32_t SetStartMonth(int32_t value) override;  // 1 to 12
    int32_t SetStartDay(int32_t value) override;    // 1 to the month's length
    int32_t SetStartHour(int32_t value) override;   // 0 to 23
    int32_t SetStartMinute(int32_t value) override; // 0 to 59
    int32_t SetStartSecond(int32_t value) override; // 0 to 59
    int32_t SetEndYear(int32_t value) override;     // 2014 to 2031
    int32_t SetEndMonth(int32_t value) override;
    int32_t SetEndDay(int32_t value) override;
    int32_t SetEndHour(int32_t value) override;
    int32_t SetEndMinute(int32_t value) override;
    int32_t SetEndSecond(int32_t value) override;
    int32_t SetIntervalMinutes(int32_t value) override; // 1 to 60
    int32_t SetDurationDays(int32_t value) override;    // 1 to 120
    // The stored day, at most the length of the stored month.
    int32_t GetStartDay() override;
    int32_t GetEndDay() override;

    // ---- Remaining storage (function 15) ----
    // Days for which the free space of the medium of the first file accessor
    // (File function 37) holds the measurements.
    int32_t GetStorageDays() override;
    // "%d Days".
    int32_t GetStorageDaysText(char* buffer, size_t size) override;

    // ---- Schedule state ----
    // The schedule timer's seconds to the next measurement: 0 while the
    // schedule is off or a measurement is due, never negative.
    int32_t GetScheduleRemain() override;
    // 1 while the schedule is on and an averaged measurement runs.
    uint16_t GetScheduleMeasuring() override;
    // Status bit 52; when on, the start (the set start, or the next whole
    // minute) and the end (start plus the days) are set; the Menu area's
    // remote flag follows the value and 1 switches the auto data save on.
    int32_t SetScheduleState(uint16_t value) override;
    // Status bit 52.
    uint16_t GetScheduleState() override;

    // ---- Traces ----
    // The stored wavelength of a slot when the Acquisition area's wavelength
    // list holds it among its first four entries, else the list's first entry.
    uint16_t GetTraceWavelength(uint16_t index) override;
    // The base step, then the whole block from the factory defaults.
    int32_t RestoreScheduleDefaults() override;
    // The base step, then, with a trace view, the view's cursor point as the
    // reference of trace 2, 3, 4 (type 1, 2, 3) or 1 (any other type).
    int32_t StoreTraceReference(uint16_t type) override;
    int32_t SetTraceReference1(int32_t value) override;
    int32_t GetTraceReference1() override;
    int32_t SetTraceReference2(int32_t value) override;
    int32_t GetTraceReference2() override;
    int32_t SetTraceReference3(int32_t value) override;
    int32_t GetTraceReference3() override;
    int32_t SetTraceReference4(int32_t value) override;
    int32_t GetTraceReference4() override;

protected:
    // The free bytes of the medium selected for the first file accessor; 0
    // without a File gram or for a medium outside the media table.
    virtual uint64_t GetMediumFreeBytes();

private:
    // The start (from) or end date and time set from calendar seconds.
    void SetDateTimeFields(int64_t seconds, bool end);
};

// Registers the Schedule Valid gram for the Valid kind and every kind without
// a Schedule gram of its own, and the factory-defaults gram for the Rom kind.
void RegisterScheduleValidGram();
