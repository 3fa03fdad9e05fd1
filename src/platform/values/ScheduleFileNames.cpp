/*
 * Builds the path and name texts of the schedule files in buffers that the caller owns. The three
 * public functions differ only in format string and arguments, and each goes through one helper
 * that either delivers the whole text or fails.
 */
#include "platform/values/ScheduleFileNames.h"

#include <cstdarg>
#include <cstdio>

namespace lumidoc::values {

namespace {

__attribute__((format(printf, 3, 4))) bool FormatWhole(char* buffer, size_t size, const char* format, ...)
{
    if (buffer == nullptr || size == 0) {
        return false;
    }
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    // vsnprintf returns the full length without the terminator, so a result equal to size has
    // already lost a character. Emptying the buffer keeps a cut path from being used as a real
    // one.
    if (written < 0 || static_cast<size_t>(written) >= size) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

} // namespace

bool FormatScheduleFolder(char* buffer, size_t size, const char* root)
{
    return FormatWhole(buffer, size, "%s/%s", root != nullptr ? root : "", kScheduleFolderName);
}

bool FormatScheduleHourFolder(char* buffer, size_t size, const char* scheduleFolder, int32_t year, int32_t month,
                              int32_t day, int32_t hour)
{
    return FormatWhole(buffer, size, "%s/%04d/%02d/%02d/%02d", scheduleFolder != nullptr ? scheduleFolder : "",
                       year, month, day, hour);
}

bool FormatScheduleTraceName(char* buffer, size_t size, int32_t nm, int32_t minute, const char* extension)
{
    return FormatWhole(buffer, size, "%d_%02d.%s", nm, minute, extension != nullptr ? extension : "");
}

} // namespace lumidoc::values
