#include "platform/values/ColumnReduction.h"

namespace lumidoc::values {
namespace {

// A picked sample: its index and level (-1 and -1 for none).
struct Pick {
    int32_t index = -1;
    int32_t value = -1;
};

Pick SampleAt(const uint16_t* samples, int32_t index)
{
    return Pick{index, samples[index]};
}

// The first largest and first smallest sample above the threshold in
// [first, last]; none when the range is empty or nothing is above it.
void FindExtremes(const uint16_t* samples, int32_t threshold, int32_t first, int32_t last, Pick* largest,
                  Pick* smallest)
{
    *largest = Pick{};
    *smallest = Pick{};
    for (int32_t i = first; i <= last; ++i) {
        const int32_t level = samples[i];
        if (level <= threshold) {
            continue;
        }
        if (largest->index < 0 || level > largest->value) {
            *largest = Pick{i, level};
        }
        if (smallest->index < 0 || level < smallest->value) {
            *smallest = Pick{i, level};
        }
    }
}

// A neighbour's extreme beyond the first or last column is -1.
int32_t Neighbour(const int32_t* values, int32_t i, int32_t count)
{
    return i >= 0 && i < count ? values[i] : -1;
}

template <typename Value>
int32_t BuildSegments(const uint16_t* samples, const int32_t* starts, const int32_t* maxIndex,
                      const int32_t* maxValue, const int32_t* minIndex, const int32_t* minValue,
                      int32_t* indexOut, Value* valueOut, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        Pick pick;
        if (maxValue[i] < 0 || minValue[i] < 0) {
            if (starts[i] >= 0 && starts[i + 1] >= 0) {
                pick = SampleAt(samples, starts[i]);
            }
        } else if (maxValue[i] >= Neighbour(maxValue, i - 1, count) &&
                   maxValue[i] >= Neighbour(maxValue, i + 1, count)) {
            pick = SampleAt(samples, maxIndex[i]);
        } else {
            // A missing neighbour (-1) is passed over on one side at a time.
            const int32_t least = minValue[i];
            const int32_t left = Neighbour(minValue, i - 1, count);
            const int32_t right = Neighbour(minValue, i + 1, count);
            const bool lowest = (left >= least && right >= least) || (left == -1 && right >= least) ||
                                (left >= least && right == -1);
            pick = SampleAt(samples, lowest ? minIndex[i] : starts[i]);
        }
        indexOut[i] = pick.index;
        valueOut[i] = static_cast<Value>(pick.value);
    }
    return count;
}

} // namespace

bool ReduceTraceToColumns(const uint16_t* samples, int32_t threshold, const int32_t* starts, int32_t* indexOut,
                          int32_t* valueOut, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const int32_t first = starts[i];
        const int32_t last = starts[i + 1] - 1;
        Pick pick;
        if (first >= 0 && last >= 0) {
            Pick largest;
            Pick smallest;
            FindExtremes(samples, threshold, first, last, &largest, &smallest);
            pick = largest.index >= 0 ? largest : SampleAt(samples, first);
        }
        indexOut[i] = pick.index;
        valueOut[i] = pick.value;
    }
    return true;
}

void FindSectionMinMax(const uint16_t* samples, int32_t threshold, const int32_t* starts, int32_t* maxIndex,
                       int32_t* maxValue, int32_t* minIndex, int32_t* minValue, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        Pick largest;
        Pick smallest;
        const int32_t first = starts[i];
        const int32_t last = starts[i + 1] - 1;
        if (first >= 0 && last >= 0) {
            FindExtremes(samples, threshold, first, last, &largest, &smallest);
        }
        maxIndex[i] = largest.index;
        maxValue[i] = largest.value;
        minIndex[i] = smallest.index;
        minValue[i] = smallest.value;
    }
}

int32_t BuildColumnSegments(const uint16_t* samples, const int32_t* starts, const int32_t* maxIndex,
                            const int32_t* maxValue, const int32_t* minIndex, const int32_t* minValue,
                            int32_t* indexOut, int32_t* valueOut, int32_t count)
{
    return BuildSegments(samples, starts, maxIndex, maxValue, minIndex, minValue, indexOut, valueOut, count);
}

int32_t BuildColumnSegmentsShort(const uint16_t* samples, const int32_t* starts, const int32_t* maxIndex,
                                 const int32_t* maxValue, const int32_t* minIndex, const int32_t* minValue,
                                 int32_t* indexOut, uint16_t* valueOut, int32_t count)
{
    return BuildSegments(samples, starts, maxIndex, maxValue, minIndex, minValue, indexOut, valueOut, count);
}

} // namespace lumidoc::values
