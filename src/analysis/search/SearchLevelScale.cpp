#include "analysis/search/SearchLevelScale.h"

#include <algorithm>

namespace search_level_scale {

namespace {

constexpr size_t kTailShare = 20; // the last twentieth of the points
constexpr size_t kLeastTailPoints = 100;
constexpr size_t kStartFrom = 100; // the backscatter: past the first hundredth
constexpr size_t kStartTo = 33;    // up to the first thirty-third
constexpr int32_t kDecibel = 1000;

// The value at the share (0 to 1) of the sorted values; values is reordered.
int32_t Quantile(std::vector<uint16_t>& values, double share)
{
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The noise past the fibre's end: the levels of the last twentieth of the
// points (level 0 being no value); empty when too few to measure.
std::vector<uint16_t> Tail(std::span<const uint16_t> levels)
{
    std::vector<uint16_t> tail;
    const size_t count = levels.size();
    if (count / kTailShare < kLeastTailPoints) {
        return tail;
    }
    tail.reserve(count / kTailShare + 1);
    for (size_t i = count - count / kTailShare; i < count; ++i) {
        if (levels[i] != 0) {
            tail.push_back(levels[i]);
        }
    }
    if (tail.size() < kLeastTailPoints) {
        tail.clear();
    }
    return tail;
}

// The backscatter near the start: the median past the first hundredth.
int32_t StartLevel(std::span<const uint16_t> levels)
{
    const size_t count = levels.size();
    std::vector<uint16_t> start(levels.begin() + static_cast<std::ptrdiff_t>(count / kStartFrom),
                                levels.begin() + static_cast<std::ptrdiff_t>(count / kStartTo));
    return start.empty() ? 0 : Quantile(start, 0.5);
}

} // namespace

int32_t MeasureLevelShift(std::span<const uint16_t> levels)
{
    std::vector<uint16_t> tail = Tail(levels);
    if (tail.empty() || Quantile(tail, 0.1) <= kHighestInstrumentNoiseEdge) {
        return 0;
    }
    const int32_t noise = Quantile(tail, 0.5);
    const int32_t shift = std::min(noise - kInstrumentNoiseFloor, StartLevel(levels) - kLowestShiftedBackscatter);
    return std::max((shift + kDecibel / 2) / kDecibel * kDecibel, 0);
}

bool ShowsBackscatter(std::span<const uint16_t> levels)
{
    std::vector<uint16_t> tail = Tail(levels);
    if (tail.empty()) {
        return true;
    }
    const int32_t noise = Quantile(tail, 0.5);
    return noise > kHighestInstrumentNoiseEdge || StartLevel(levels) - noise >= kLeastBackscatterAboveNoise;
}

void ShiftLevels(std::span<const uint16_t> levels, int32_t shift, std::vector<uint16_t>& out)
{
    out.resize(levels.size());
    std::transform(levels.begin(), levels.end(), out.begin(),
                   [shift](uint16_t level) { return static_cast<uint16_t>(std::max(level - shift, 0)); });
}

} // namespace search_level_scale
