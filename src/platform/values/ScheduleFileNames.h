#pragma once
// Where a schedule measurement keeps its files: the folder "Schedule" of the
// medium's root holds the CSV of each run ("YYYYMMDDhhmm.CSV", the run's
// start) and one hour folder "YYYY/MM/DD/hh" per measurement hour, each
// holding one trace file "<nm>_<mm>" per wavelength and measurement minute.
// The trace saves, the CSV reader and the schedule screen's trace loader all
// name these files here.

#include <cstddef>
#include <cstdint>

namespace lumidoc::values {

inline constexpr const char* kScheduleFolderName = "Schedule";

// "%s/Schedule" of the root; false (and an empty text) when it does not fit.
bool FormatScheduleFolder(char* buffer, size_t size, const char* root);

// "%s/%04d/%02d/%02d/%02d" of the schedule folder and the local year, month
// (1-12), day and hour; false (and an empty text) when it does not fit.
bool FormatScheduleHourFolder(char* buffer, size_t size, const char* scheduleFolder, int32_t year, int32_t month,
                              int32_t day, int32_t hour);

// "%d_%02d.%s" of the wavelength in nm, the measurement's minute and the
// extension; false (and an empty text) when it does not fit.
bool FormatScheduleTraceName(char* buffer, size_t size, int32_t nm, int32_t minute, const char* extension);

} // namespace lumidoc::values
