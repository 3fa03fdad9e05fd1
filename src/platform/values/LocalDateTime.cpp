/*
 * Turns a wall-clock time into a std::tm by copying the fields of the platform's local time.
 * Fields not copied, such as the weekday and the daylight-saving flag, stay zero.
 */
#include "platform/values/LocalDateTime.h"

#include "platform/os/Os.h"

namespace lumidoc::values {

bool ToLocalDateTime(int64_t secondsSince1970, std::tm& dateTime)
{
    const lumidoc::os::BrokenDownTime local = lumidoc::os::LocalTime(secondsSince1970);
    // A day below 1 marks a failed conversion; dateTime is then left untouched.
    if (local.day < 1) {
        return false;
    }
    dateTime = std::tm{};
    dateTime.tm_year = local.year;
    dateTime.tm_mon = local.month;
    dateTime.tm_mday = local.day;
    dateTime.tm_hour = local.hour;
    dateTime.tm_min = local.minute;
    dateTime.tm_sec = local.second;
    return true;
}

} // namespace lumidoc::values
