#include "app/peripheral/RotaryAcceleration.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kRotaryPauseZeros = 3;
constexpr int32_t kRotaryDirectionWindow = 5;
constexpr int32_t kRotarySumLimit = 60;

// The lowest sum of each factor, factor 1 from 0 up.
constexpr int32_t kRotaryFactorThresholds[] = {0, 15, 24, 33, 41, 50, 57};

int32_t RotaryFactorForSum(int32_t sum)
{
    int32_t factor = 0;
    for (int32_t threshold : kRotaryFactorThresholds) {
        if (sum >= threshold) {
            ++factor;
        }
    }
    return factor;
}

} // namespace

void RotaryHistory::Push(int32_t reading)
{
    end = (end + 1) % kSize;
    readings[static_cast<size_t>(end)] = reading;
    if (HeldCount() > kMaxHeld) {
        start = (start + 1) % kSize;
    }
}

void RotaryHistory::Clear()
{
    readings.fill(0);
    start = 0;
    end = 0;
}

int32_t ComputeRotaryAcceleration(RotaryHistory& history)
{
    const int32_t newest = history.HeldCount() > 0 ? history.Held(0) : 0;

    // A pause: walking from the second-newest reading back, count that one
    // when it is zero and every zero that follows another zero.
    int32_t zeros = 0;
    bool previousZero = false;
    for (int32_t n = 1; n < history.HeldCount(); ++n) {
        const bool zero = history.Held(n) == 0;
        if (zero && (n == 1 || previousZero)) {
            ++zeros;
        }
        previousZero = zero;
        if (zeros >= kRotaryPauseZeros) {
            history.Clear();
            break;
        }
    }

    // A change of direction while the turn has only begun.
    const int32_t held = history.HeldCount();
    if (held < kRotaryDirectionWindow) {
        bool clockwise = false;
        bool counterClockwise = false;
        for (int32_t n = 0; n < held; ++n) {
            clockwise = clockwise || history.Held(n) > 0;
            counterClockwise = counterClockwise || history.Held(n) < 0;
        }
        if (clockwise && counterClockwise) {
            history.Clear();
        }
    }

    int32_t sum = 0;
    for (int32_t i = history.start; i != history.end; i = (i + 1) % RotaryHistory::kSize) {
        sum += std::abs(history.readings[static_cast<size_t>(i)]);
    }
    history.lastFactor = RotaryFactorForSum(std::min(sum, kRotarySumLimit));
    return history.lastFactor * newest;
}
