/*
 * Turns status modes, notice kinds, battery minutes and averaging counts into the texts of the
 * status bar. The lookups return null for a value without a text, while the formatters write into
 * the caller's buffer, cut to its size. The averaging text and the progress bar share one percent
 * calculation, whose -1 makes the text fall back to a power of two or a clock.
 */
#include "screens/display/StatusTexts.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr const char* kStatusModeTexts[] = {
    "Now Searching",   "Now saving data", "Loading the file", "Deleting file",  "Copying the file", "Printing now",
    "Formatting disk", "Copying folder",  "Deleting folder",  "Now Zeroing",    "Logging",          "PING",
};
constexpr int32_t kFirstTextStatusMode = 2;
constexpr int32_t kStatusBatteryLowMinutes = 19;
constexpr int32_t kStatusBatteryLongMinutes = 900;
constexpr int64_t kStatusBatteryHoldSeconds = 55;
constexpr int32_t kStatusHourSeconds = 3600;

} // namespace

const char* GetStatusModeText(int32_t mode)
{
    const int32_t index = mode - kFirstTextStatusMode;
    return index >= 0 && index < static_cast<int32_t>(std::size(kStatusModeTexts)) ? kStatusModeTexts[index]
                                                                                    : nullptr;
}

const char* GetNoticeKindText(int32_t kind)
{
    switch (kind) {
    case 1:
        return "RealTime";
    case 2:
        return "Average";
    case 3:
        return "Connection Check";
    case 4:
        return "Auto Ranging";
    case 6:
        return "ActiveLine Check";
    default:
        return nullptr;
    }
}

void FormatBatteryTime(int32_t minutes, char* text, size_t size)
{
    if (minutes <= kStatusBatteryLowMinutes) {
        std::snprintf(text, size, "****");
    } else if (minutes <= kStatusBatteryLongMinutes) {
        std::snprintf(text, size, "%2uh%02um", static_cast<unsigned>(minutes / 60), static_cast<unsigned>(minutes % 60));
    } else {
        std::snprintf(text, size, ">15h");
    }
}

bool BatteryTimeText::Update(int64_t nowSeconds, int32_t minutes)
{
    // set_ lets the first call through whatever the clock reads. After a replacement at second
    // 100, second 155 still keeps the text and second 156 replaces it.
    if (set_ && nowSeconds - lastUpdate_ <= kStatusBatteryHoldSeconds) {
        return false;
    }
    FormatBatteryTime(minutes, text_, sizeof text_);
    lastUpdate_ = nowSeconds;
    set_ = true;
    return true;
}

int32_t GetAveragingPercent(int32_t target, int32_t progress)
{
    if (target < 1) {
        return -1;
    }
    if (progress <= 0) {
        return 0;
    }
    // The 0.001 lifts quotients that land just below a whole number: 29 of 100 computes as
    // 28.999999999999996 and would otherwise truncate to 28.
    const int64_t percent = static_cast<int64_t>(static_cast<double>(progress) / target * 100.0 + 0.001);
    // A target of 1 has no partial progress to show, so it gives -1 as soon as progress is above
    // 0.
    if (target == 1 || percent > 100) {
        return -1;
    }
    return percent < 1 ? 1 : static_cast<int32_t>(percent);
}

void FormatAveragingProgress(bool byCount, int32_t target, int32_t progress, char* text, size_t size)
{
    const int32_t percent = GetAveragingPercent(target, progress);
    if (percent == 0) {
        std::snprintf(text, size, "Average ");
    } else if (percent > 0) {
        std::snprintf(text, size, "Average %d%%", percent);
    } else if (byCount) {
        // Progress 1000 stops at n = 9, because 512 fits and 1024 does not.
        int32_t n = 0;
        while (n < 30 && (int64_t{1} << (n + 1)) <= progress) {
            ++n;
        }
        std::snprintf(text, size, "Average 2^%d", n);
    } else if (progress < kStatusHourSeconds) {
        const int32_t seconds = progress < 0 ? 0 : progress;
        std::snprintf(text, size, "Average %02d:%02d", seconds / 60, seconds % 60);
    } else {
        std::snprintf(text, size, "Average >%02d:%02d", 60, 0);
    }
}
