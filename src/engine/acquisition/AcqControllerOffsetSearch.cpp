// CAcqController: the offset search. It steers one offset converter until a
// reading lands in a window around 1024, keeping the lowest converter level
// seen while the reading was above the window and the highest seen while it
// was below, and interpolates between the two once both sides were seen.

#include "engine/acquisition/AcqController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kOffsetWindowLow = 1014;
constexpr int32_t kOffsetWindowHigh = 1034;
constexpr int32_t kOffsetD18WindowLow = 974;
constexpr int32_t kOffsetD18WindowHigh = 1074;
constexpr int32_t kOffsetSearchMaxSteps = 10;
constexpr int32_t kOffsetRepeatPenalty = 5;
// Below this slope the D18 search jumps to the end of the converter's range.
constexpr double kOffsetFlatSlope = 0.00024;

// The shadow of converter 0, 1 or 2 (D18, D20, D22); false for any other.
bool OffsetConverterShadow(int32_t converter, AcqShadow* shadow)
{
    constexpr AcqShadow kShadows[] = {AcqShadow::D18, AcqShadow::D20, AcqShadow::D22};
    if (converter < 0 || converter > 2) {
        return false;
    }
    *shadow = kShadows[converter];
    return true;
}

} // namespace

void CAcqController::ResetOffsetSearch()
{
    search_.aboveSeen = 0;
    search_.belowSeen = 0;
    search_.lowestLevel = kMaxLevel;
    search_.highestLevel = 0;
    search_.steps = 0;
}

int32_t CAcqController::OffsetSampleResult(int32_t reading, int32_t low, int32_t high, const int32_t* level,
                                           bool tiesReplace)
{
    if (reading >= low && reading <= high) {
        settingsChanged_ = 0;
        search_.steps = 0;
        return 1;
    }
    if (++search_.steps >= kOffsetSearchMaxSteps) {
        return 2;
    }
    if (reading < low) {
        search_.belowSeen = 1;
        if (level != nullptr && (*level > search_.highestLevel || (tiesReplace && *level == search_.highestLevel))) {
            search_.highestLevel = *level;
            search_.readingAtHighest = reading;
        }
    } else {
        search_.aboveSeen = 1;
        if (level != nullptr && *level < search_.lowestLevel) {
            search_.lowestLevel = *level;
            search_.readingAtLowest = reading;
        }
    }
    return 0;
}

int32_t CAcqController::AddOffsetSample(int32_t reading, int32_t converter)
{
    AcqShadow shadow = AcqShadow::D18;
    const bool known = OffsetConverterShadow(converter, &shadow);
    const int32_t level = Shadow(shadow);
    return OffsetSampleResult(reading, kOffsetWindowLow, kOffsetWindowHigh, known ? &level : nullptr, false);
}

int32_t CAcqController::AddOffsetSampleD18(int32_t reading)
{
    search_.lastReading = reading;
    if (calibration_.offsetSwitch == 0) {
        return 1;
    }
    const int32_t level = Shadow(AcqShadow::D18);
    return OffsetSampleResult(reading, kOffsetD18WindowLow, kOffsetD18WindowHigh, &level, true);
}

int32_t CAcqController::InterpolatedOffsetLevel() const
{
    const int64_t low = search_.lowestLevel;
    const int64_t high = search_.highestLevel;
    const int64_t readingSpan = int64_t{search_.readingAtHighest} - search_.readingAtLowest;
    // Both readings lie outside the window on opposite sides, so they differ;
    // a sample of a converter without a level can leave them equal.
    if (readingSpan == 0) {
        return static_cast<int32_t>((high + low) / 2);
    }
    const int64_t numerator = (int64_t{kOffsetTarget} - search_.readingAtLowest) * (high - low) * 10 + readingSpan * 5;
    return static_cast<int16_t>(low + numerator / (readingSpan * 10));
}

int32_t CAcqController::FinishOffsetStep(int32_t level, AcqShadow shadow)
{
    const int32_t clamped = std::clamp(level, 0, kMaxLevel);
    if (clamped == Shadow(shadow)) {
        search_.steps += kOffsetRepeatPenalty;
    }
    return clamped;
}

bool CAcqController::StepOffsetSearch(int32_t converter)
{
    const bool bothSides = search_.aboveSeen != 0 && search_.belowSeen != 0;
    const int32_t next = bothSides ? InterpolatedOffsetLevel() : (search_.highestLevel + search_.lowestLevel) / 2;
    AcqShadow shadow = AcqShadow::D18;
    if (OffsetConverterShadow(converter, &shadow)) {
        const int32_t level = FinishOffsetStep(next, shadow);
        const bool written = converter == 0 ? SetOffset1(level) : converter == 1 ? SetOffset2(level) : SetOffset3(level);
        if (!written) {
            return false;
        }
    }
    BusyWait(200);
    return true;
}

bool CAcqController::StepOffsetSearchD18()
{
    const int32_t current = Shadow(AcqShadow::D18);
    int64_t next = 0;
    if (search_.aboveSeen != 0 && search_.belowSeen != 0) {
        next = InterpolatedOffsetLevel();
    } else {
        const double slope = search_.slope;
        int64_t step = search_.lastReading <= kOffsetTarget ? -kMaxLevel : kMaxLevel;
        if (slope > kOffsetFlatSlope) {
            // Larger steps than the converter's range all end at one of its ends.
            step = static_cast<int64_t>(
                std::clamp(std::trunc((search_.lastReading - kOffsetTarget) / slope), -1.0e9, 1.0e9));
        }
        next = step > 0 && step > current ? 0 : current - step;
    }
    const int32_t level = FinishOffsetStep(static_cast<int32_t>(std::clamp<int64_t>(next, 0, kMaxLevel)),
                                           AcqShadow::D18);
    if (!SetOffset1(level)) {
        return false;
    }
    BusyWait(50);
    return true;
}
