/*
 * Synthesizes two repeatable sets of trace and response samples by adding pulses, noise and, for
 * the traces, a decaying backscatter to a fixed baseline. The first call of either recording
 * getter computes both sets, and the getters then return views into that static storage. The
 * amplifier reading stands apart: it is plain arithmetic on its arguments and keeps no state.
 */
#include "engine/acquisition/AcqSimulatedRecordings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Positions in trace samples.
constexpr int32_t kSimSpliceAt = 30000;
constexpr int32_t kSimConnectorAt = 55000;
constexpr int32_t kSimFiberEndAt = 84000;
// The end's reflection has died away into the noise 200 samples on.
static_assert(kSimulatedNoiseFloorFirst >= kSimFiberEndAt + 200 && kSimulatedNoiseFloorFirst < kSimulatedTraceWords);
constexpr double kSimBackscatterStart = 16.0e6;
constexpr double kSimDecayToEnd = 3.2; // e-folds of the backscatter from the front to the end
// The losses multiply: just before the fiber end the backscatter is about 16.0e6 * exp(-3.2) *
// 0.93 * 0.85, or 516000.
constexpr double kSimSpliceTransmission = 0.93;
constexpr double kSimConnectorTransmission = 0.85;
constexpr int32_t kSimNoiseAmplitude = 3000;
constexpr int32_t kSimClockPulseAt = 20;
constexpr double kSimClockPulseHeight = 9.0e6;

struct SimReflection {
    int32_t position;
    double height;
};

constexpr SimReflection kSimReflections[] = {
    {0, 20.0e6},
    {kSimConnectorAt, 6.0e6},
    {kSimFiberEndAt, 14.0e6},
};

// A small xorshift generator: the same sequence on every platform.
class SimNoise {
public:
    // The seed must not be zero, because the shifts and XORs in Draw would then return zero for
    // ever.
    explicit SimNoise(uint32_t seed) : state_(seed) {}

    // Roughly bell-shaped noise within +-amplitude: the mean of two uniform draws.
    int32_t Next(int32_t amplitude)
    {
        // For amplitude 3000 the span is 6001, so the remainder runs from 0 to 6000 and each draw
        // from -3000 to 3000.
        const int32_t span = 2 * amplitude + 1;
        const int32_t a = static_cast<int32_t>(Draw() % static_cast<uint32_t>(span)) - amplitude;
        const int32_t b = static_cast<int32_t>(Draw() % static_cast<uint32_t>(span)) - amplitude;
        return (a + b) / 2;
    }

private:
    uint32_t Draw()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    uint32_t state_;
};

// A reflection: a four-sample rise, then the receiver's exponential recovery.
double SimPulse(int32_t distance, double height)
{
    if (distance < 0) {
        return 0.0;
    }
    if (distance < 4) {
        // Distances 0 to 3 give a quarter, half, three quarters and all of the height.
        return height * (distance + 1) / 4.0;
    }
    // Measured from the peak at distance 3, so the decay joins the rise without a jump: distance 4
    // gives about 82 percent of the height and distance 8 about 37 percent.
    return height * std::exp(-(distance - 3) / 5.0);
}

double SimBackscatter(int32_t i)
{
    if (i >= kSimFiberEndAt) {
        return 0.0;
    }
    double level = kSimBackscatterStart * std::exp(-kSimDecayToEnd * i / kSimFiberEndAt);
    // Each loss applies from its position onwards, so samples past the connector carry both
    // factors.
    if (i >= kSimSpliceAt) {
        level *= kSimSpliceTransmission;
    }
    if (i >= kSimConnectorAt) {
        level *= kSimConnectorTransmission;
    }
    return level;
}

int32_t SimSample(double signal, SimNoise& noise)
{
    const double value = kSimulatedBaseline + signal + noise.Next(kSimNoiseAmplitude);
    // Only the top is limited, which flattens strong peaks at the ceiling. The signal is not
    // negative, so the lowest possible value is the baseline less the noise amplitude.
    return static_cast<int32_t>(std::min(value, static_cast<double>(kSimulatedPeakCeiling)));
}

struct SimRecordings {
    SimRecordings()
    {
        constexpr uint32_t kSeeds[2][2] = {{0x2545F491u, 0x9E3779B9u}, {0x6C8E9CF5u, 0x3C6EF372u}};
        for (size_t r = 0; r < 2; ++r) {
            // Every recording has a generator and seed of its own, so changing the length of one
            // leaves the noise in the others as it was.
            SimNoise traceNoise(kSeeds[r][0]);
            for (int32_t i = 0; i < kSimulatedTraceWords; ++i) {
                double signal = SimBackscatter(i);
                for (const SimReflection& reflection : kSimReflections) {
                    // Reflections still ahead of sample i have a negative distance and add
                    // nothing, so no range test is needed here.
                    signal += SimPulse(i - reflection.position, reflection.height);
                }
                traces[r][static_cast<size_t>(i)] = SimSample(signal, traceNoise);
            }
            SimNoise responseNoise(kSeeds[r][1]);
            for (int32_t i = 0; i < kSimulatedResponseWords; ++i) {
                responses[r][static_cast<size_t>(i)] =
                    SimSample(SimPulse(i - kSimClockPulseAt, kSimClockPulseHeight), responseNoise);
            }
        }
    }

    std::array<std::array<int32_t, kSimulatedTraceWords>, 2> traces{};
    std::array<std::array<int32_t, kSimulatedResponseWords>, 2> responses{};
};

// Built in place on first use, so no thread's stack holds the recordings.
const SimRecordings& TheSimRecordings()
{
    // Initialization of a local static is thread-safe: callers arriving during the first build
    // wait until it is complete.
    static const SimRecordings recordings;
    return recordings;
}

} // namespace

std::span<const int32_t, kSimulatedTraceWords> GetSimulatedTrace(bool second)
{
    return TheSimRecordings().traces[second ? 1 : 0];
}

std::span<const int32_t, kSimulatedResponseWords> GetSimulatedResponse(bool second)
{
    return TheSimRecordings().responses[second ? 1 : 0];
}

int32_t GetSimulatedAmpReading(int32_t offset2, int32_t offset3, bool secondStage, int32_t drift)
{
    // Each offset moves the reading by half its distance from its null value. With no drift,
    // offset3 100 above its null gives the middle reading plus 50; a second stage with offset2 40
    // below its null brings that to plus 30. The sums are 64-bit, so extreme arguments reach the
    // clamp without overflowing.
    int64_t reading = int64_t{kSimulatedAmpMidReading} + drift + (int64_t{offset3} - kSimulatedAmpNull3) / 2;
    if (secondStage) {
        reading += (int64_t{offset2} - kSimulatedAmpNull2) / 2;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(reading, 0, kSimulatedAmpFullScale));
}
