#pragma once
// Synthetic OTDR traces for the event-search tests: a fibre falling at a
// fixed slope, with dead zones, reflections, loss steps, a noise floor and
// seeded noise. Levels are thousandths of a dB, cut to 0 .. 65535.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace analysistest {

class SyntheticTrace {
public:
    // A fibre from startLevel falling by slope per point.
    SyntheticTrace(int32_t count, double startLevel, double slope) : levels_(static_cast<size_t>(count))
    {
        for (int32_t i = 0; i < count; ++i) {
            levels_[static_cast<size_t>(i)] = startLevel + slope * i;
        }
    }

    // No signal on points first .. last.
    SyntheticTrace& Zero(int32_t first, int32_t last)
    {
        for (int32_t i = first; i <= last; ++i) {
            At(i) = 0;
        }
        return *this;
    }
    // A reflection starting at at: a rise of height over rise points, then
    // a fall back to the fibre over fall points.
    SyntheticTrace& Reflection(int32_t at, double height, int32_t rise, int32_t fall)
    {
        for (int32_t k = 0; k < rise; ++k) {
            At(at + k) += height * (k + 1) / rise;
        }
        for (int32_t k = 0; k < fall; ++k) {
            At(at + rise + k) += height * (fall - k - 1) / fall;
        }
        return *this;
    }
    // A reflection with a rounded top: a rise of height over rise points
    // bending over near the peak, then an exponential fall back to the
    // fibre over fall points.
    SyntheticTrace& RoundReflection(int32_t at, double height, int32_t rise, int32_t fall)
    {
        constexpr double kQuarterTurn = 1.5707963267948966;
        for (int32_t k = 0; k < rise; ++k) {
            At(at + k) += height * std::sin(kQuarterTurn * (k + 1) / rise);
        }
        for (int32_t k = 0; k < fall; ++k) {
            At(at + rise + k) += height * std::exp(-4.0 * (k + 1) / fall);
        }
        return *this;
    }
    // The level drops by loss from at on.
    SyntheticTrace& Step(int32_t at, double loss)
    {
        for (size_t i = static_cast<size_t>(std::max(at, 0)); i < levels_.size(); ++i) {
            levels_[i] -= loss;
        }
        return *this;
    }
    // The level falls by loss over the width points from at on, as a step
    // seen through a pulse of that width does.
    SyntheticTrace& SpreadStep(int32_t at, double loss, int32_t width)
    {
        for (size_t i = static_cast<size_t>(std::max(at, 0)); i < levels_.size(); ++i) {
            levels_[i] -= loss * std::min<double>(static_cast<double>(i) - at + 1, width) / width;
        }
        return *this;
    }
    // A flat level on first .. last.
    SyntheticTrace& Level(int32_t first, int32_t last, double level)
    {
        for (int32_t i = first; i <= last; ++i) {
            At(i) = level;
        }
        return *this;
    }
    // Gaussian noise of the deviation on every point that has signal.
    SyntheticTrace& Noise(double deviation, uint32_t seed)
    {
        std::mt19937 random(seed);
        std::normal_distribution<double> noise(0, deviation);
        for (double& level : levels_) {
            if (level != 0) {
                level += noise(random);
            }
        }
        return *this;
    }

    std::vector<uint16_t> Points() const
    {
        std::vector<uint16_t> points(levels_.size());
        std::transform(levels_.begin(), levels_.end(), points.begin(),
                       [](double level) { return static_cast<uint16_t>(std::clamp(std::lround(level), 0L, 65535L)); });
        return points;
    }

private:
    double& At(int32_t i) { return levels_.at(static_cast<size_t>(i)); }

    std::vector<double> levels_;
};

// 12,000 points at 1.2 per point: launch, a 4 dB reflection with a 0.5 dB
// loss at 2000, losses of 1.0 dB at 4000 and 0.6 dB at 6000, a 2.5 dB
// reflection with a 0.8 dB loss at 8000 and the end reflection at 10000.
inline std::vector<uint16_t> FiveEventFiber()
{
    return SyntheticTrace(12000, 32000, -1.2)
        .RoundReflection(0, 12000, 4, 60)
        .RoundReflection(2000, 4000, 4, 30)
        .Step(2000, 500)
        .Step(4000, 1000)
        .Step(6000, 600)
        .RoundReflection(8000, 2500, 4, 30)
        .Step(8000, 800)
        .RoundReflection(10000, 8000, 4, 40)
        .Level(10040, 11999, 2000)
        .Noise(15, 72)
        .Points();
}

} // namespace analysistest
