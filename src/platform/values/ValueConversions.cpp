/*
 * Converts between trace positions, distances in a chosen unit and fixed-point values. Spans
 * become distances through one helper that uses the speed of light and the group index; the
 * rounded forms scale its result and round once at the end. Values in thousandths get half a unit
 * of the wanted decimal added, chosen by k. Most failures come back as -1, and where that could be
 * a real result a separate flag tells them apart.
 */
#include "platform/values/ValueConversions.h"

#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"

#include <cmath>

namespace lumidoc::values {
namespace {

constexpr int32_t kMilliAdders[] = {500, 50, 5};
constexpr int32_t kDigitAdders[] = {50000, 5000, 500, 50, 5};
constexpr double kDistanceScale = 1e8;
constexpr double kValuePerDistanceScale = 1e14;

template <size_t N>
int64_t Adder(const int32_t (&adders)[N], int32_t k)
{
    // Any k outside the table, a negative one included, takes the last and smallest adder.
    return adders[k >= 0 && k < static_cast<int32_t>(N) ? k : static_cast<int32_t>(N) - 1];
}

int64_t SignOf(int64_t value)
{
    return value < 0 ? -1 : 1;
}

// The distance of a span of positions in the unit; false for a group index of
// 0 or less or an unknown unit.
bool SpanDistance(double span, int32_t groupIndex, int32_t unit, double* distance)
{
    const DistanceUnit* du = FindDistanceUnit(unit);
    if (groupIndex <= 0 || du == nullptr) {
        return false;
    }
    *distance = GetSpeedOfLight() * span / (groupIndex / 1e5) * du->factorPerKm;
    return true;
}

int32_t RoundedDistance(double distance, int32_t k)
{
    return RoundToDigits(TruncateToInt32(distance / kDistanceScale), k);
}

} // namespace

int32_t DistanceToPosition(double distance, int32_t origin, int32_t groupIndex, int32_t unit)
{
    const DistanceUnit* du = FindDistanceUnit(unit);
    if (groupIndex <= 0 || du == nullptr) {
        return -1;
    }
    const double lightPerIndex = GetSpeedOfLight() / static_cast<double>(groupIndex);
    // Adding 0.5 before the cut rounds a positive quotient to the nearest step: 12.6 becomes 13.
    // Each step is ten positions, so the result is then origin + 130.
    const int64_t steps = TruncateToInt32((distance / du->factorPerKm * 1000) / lightPerIndex + 0.5);
    return static_cast<int32_t>(origin + steps * 10);
}

double PositionSpanToDistance(int32_t p1, int32_t p2, int32_t groupIndex, int32_t unit)
{
    double distance = 0;
    // The subtraction is done in double, so far-apart positions cannot overflow. A p1 below p2
    // gives a negative distance.
    return SpanDistance(static_cast<double>(p1) - p2, groupIndex, unit, &distance) ? distance : -1;
}

int32_t PositionSpanToDistanceRounded(int32_t p1, int32_t p2, int32_t groupIndex, int32_t unit, int32_t k)
{
    double distance = 0;
    if (!SpanDistance(static_cast<double>(p1) - p2, groupIndex, unit, &distance)) {
        return -1;
    }
    return RoundedDistance(distance, k);
}

int32_t PositionToDistanceRounded(int32_t position, int32_t groupIndex, int32_t unit, int32_t k)
{
    return PositionSpanToDistanceRounded(position, 0, groupIndex, unit, k);
}

int32_t ValuePerDistanceRounded(int32_t index, int32_t step, int32_t value, int32_t groupIndex, int32_t unit,
                                int32_t k, int32_t* ok)
{
    *ok = 0;
    const int32_t position = SampleIndexToPosition(0, step, index);
    double distance = 0;
    // The zero test guards the division below. The value is compared as unsigned because the
    // marker for a missing value is an unsigned constant.
    if (position == -1 || !SpanDistance(position, groupIndex, unit, &distance) || distance == 0 ||
        static_cast<uint32_t>(value) == kNoFixedPointValue) {
        return -1;
    }
    *ok = 1;
    return ToMilliRounded(value / (distance / kValuePerDistanceScale), k);
}

int32_t MarkerRelativeDistance(int32_t index, const IFiberSectionList* list, int32_t groupIndex, int32_t offset,
                               int32_t step, int32_t unit, int32_t k)
{
    if (list == nullptr) {
        return 0;
    }
    const int32_t count = list->CountSectionsUpTo(index);
    if (count < 1) {
        return 0;
    }
    const int32_t indexPosition = SampleIndexToPosition(offset, step, index);
    int32_t origin = 0;
    int32_t originPosition = 0;
    if (list->AreMarkersInUse()) {
        const IAnalysisMarkerSet* markers = list->GetAnalysisMarkers();
        origin = markers != nullptr ? markers->GetMarkerIndex(3) : -1;
        // At or before marker 3 no sections are summed: one span with the caller's group index
        // gives a distance of zero or less when positions grow with the index.
        if (origin >= index) {
            return PositionSpanToDistanceRounded(indexPosition, SampleIndexToPosition(offset, step, origin),
                                                 groupIndex, unit, k);
        }
    } else {
        origin = list->GetFirstSectionStart();
        if (origin >= index) {
            return PositionSpanToDistanceRounded(indexPosition, 0, groupIndex, unit, k);
        }
        originPosition = SampleIndexToPosition(offset, step, origin);
        if (originPosition == -1) {
            originPosition = 0;
        }
    }

    double total = 0;
    // In marker mode the span is 0 and the total starts at zero, but the call still rejects a bad
    // group index or unit. Otherwise the total starts with the distance up to the first section.
    if (!SpanDistance(originPosition, groupIndex, unit, &total)) {
        return -1;
    }
    int64_t rest = static_cast<int64_t>(index) - origin;
    if (rest > 0) {
        // Every section but the last counts whole, with its own group index;
        // the last section takes the samples that remain.
        for (int32_t section = 0; section < count; ++section) {
            const bool last = section == count - 1;
            // With origin 20, index 150, two sections and a first length of 100, rest is 130: the
            // first section takes 100 samples and the last takes 30.
            const int64_t samples = last ? rest : list->GetSectionLength(section);
            double part = 0;
            if (!SpanDistance(static_cast<double>(step) * samples, list->GetSectionGroupIndex(section), unit,
                              &part)) {
                return -1;
            }
            total += part;
            rest -= samples;
        }
    }
    // The parts are summed unrounded and rounded once, so rounding errors do not add up over the
    // sections.
    return RoundedDistance(total, k);
}

int32_t GetDistanceReferencePosition(const IDistanceReferenceList* list, int32_t offset, int32_t step)
{
    if (list == nullptr) {
        return -1;
    }
    if (!list->IsInUse()) {
        return 0;
    }
    const int32_t position = SampleIndexToPosition(offset, step, list->GetCurrentEventIndex());
    // A position that cannot be worked out counts as 0, so -1 is left to mean that there is no
    // list.
    return position == -1 ? 0 : position;
}

int32_t AddRoundingHalf(int32_t value, int32_t k)
{
    // Works in tenths of the value so that the smallest adder fits: 1250 with k = 0 gives 1300,
    // while with k = 2 the half is cut off again and 1250 stays. The sign makes -1250 give -1300.
    return static_cast<int32_t>((10 * static_cast<int64_t>(value) + SignOf(value) * Adder(kMilliAdders, k)) / 10);
}

int32_t ToMilliRounded(double x, int32_t k)
{
    // Keeps one digit more than the result. For x = 1.5 and k = 0, 15000 + 500 over 10 gives 1550:
    // the half is added but the lower digits are not cleared, so the value is rounded only once it
    // is cut to one decimal.
    const double scaled = std::trunc(x * 10000);
    const double sign = scaled < 0 ? -1 : 1;
    return TruncateToInt32((scaled + sign * static_cast<double>(Adder(kMilliAdders, k))) / 10);
}

int32_t RatioToMilliRounded(double a, double b, int32_t k)
{
    return ToMilliRounded(b / a, k);
}

int32_t RoundToDigits(int32_t value, int32_t k)
{
    // Drops one digit after adding the half: 123456 gives 12346 with k = 4 and 12350 with k = 3.
    // The adder is 64-bit, so the sum cannot overflow near the int32_t limits.
    return static_cast<int32_t>((value + SignOf(value) * Adder(kDigitAdders, k)) / 10);
}

} // namespace lumidoc::values
