#pragma once
// The texts of the status bar: status messages by status mode, notice names
// by notice kind, the remaining battery time and the averaging progress.

#include <cstddef>
#include <cstdint>

// The message of status modes 2-13; null for the others.
const char* GetStatusModeText(int32_t mode);
// The notice name of kinds 1, 2, 3, 4 and 6; null for the others (they show
// the averaging progress).
const char* GetNoticeKindText(int32_t kind);
// Remaining battery minutes: 19 or less "****", up to 900 "%2uh%02um",
// above ">15h".
void FormatBatteryTime(int32_t minutes, char* text, size_t size);

// The remaining battery time text, replaced only when more than 55 seconds
// passed since its last replacement.
class BatteryTimeText {
public:
    // True when the text was replaced.
    bool Update(int64_t nowSeconds, int32_t minutes);
    const char* GetText() const { return text_; }

private:
    char text_[16]{};
    int64_t lastUpdate_ = 0;
    bool set_ = false;
};

// "Average " and the progress: by count the percent of the target count or,
// past the target, "2^n" with the largest 2^n not above the count ("2^0"
// below 1); by time the percent or, past the target, the elapsed minutes and
// seconds (">60:00" from an hour). A target below 1 counts as past it.
void FormatAveragingProgress(bool byCount, int32_t target, int32_t progress, char* text, size_t size);
// The percent shown by the progress bar: 0 for no progress, else at least 1;
// -1 past the target or for a target below 1.
int32_t GetAveragingPercent(int32_t target, int32_t progress);
