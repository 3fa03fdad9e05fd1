/*
 * Checks the integer rounding helpers and the conversions between trace positions and distances
 * built on them. A position becomes a distance through the speed of light and the group index,
 * which is stored times 100000, and the result is then scaled to the chosen unit and rounded.
 * Distances along a fibre add up sections with their own group index, read through small fakes of
 * the section and marker interfaces. Failures show up as -1, 0 or a flag depending on the
 * function, so the tables fix which one applies.
 */
#include "platform/values/ValueConversions.h"

#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace lumidoc::values {
namespace {

constexpr int32_t kGroupIndex = 150000; // 1.5

TEST(ValueConversionsTest, RoundingHalfAwayFromZero)
{
    struct Case {
        int32_t value, k, result;
    };
    // The last digit is always dropped; k chooses how much is added first. With k = 4 it is 5, so
    // 125 becomes 130 and then 13. With k = 0 it is 50000, so 123456 becomes 173456 and then
    // 17345. A k outside the range adds nothing.
    for (const Case& c : {Case{-123, 4, -12}, Case{123, 4, 12}, Case{125, 4, 13}, Case{-125, 4, -13},
                          Case{0, 4, 0}, Case{123456, 0, 17345}, Case{123, 9, 12}, Case{123, -1, 12}}) {
        EXPECT_EQ(RoundToDigits(c.value, c.k), c.result) << c.value << "/" << c.k;
    }
    // Here k = 0 adds 50, k = 1 adds 5 and a larger k leaves the value as it is. The addition
    // follows the sign, and 0 stays 0.
    for (const Case& c : {Case{12, 0, 62}, Case{-12, 0, -62}, Case{0, 2, 0}, Case{7, 1, 12}, Case{7, 5, 7}}) {
        EXPECT_EQ(AddRoundingHalf(c.value, c.k), c.result) << c.value << "/" << c.k;
    }
    struct Milli {
        double x;
        int32_t k, result;
    };
    for (const Milli& c : {Milli{1.0625, 2, 1063}, Milli{-1.0625, 2, -1063}, Milli{1.5, 0, 1550}, Milli{0, 2, 0}}) {
        EXPECT_EQ(ToMilliRounded(c.x, c.k), c.result) << c.x << "/" << c.k;
    }
    // The second argument is divided by the first: 3 / 2 = 1.5 gives 1500, plus 50.
    EXPECT_EQ(RatioToMilliRounded(2, 3, 0), 1550);
}

TEST(ValueConversionsTest, DistancesAndPositions)
{
    // 1000 * 299792458 / 1.5. The span is the first position minus the second, so swapping them
    // turns the sign.
    EXPECT_NEAR(PositionSpanToDistance(1000, 0, kGroupIndex, 0), 199861638666.66666, 1e-3);
    EXPECT_NEAR(PositionSpanToDistance(0, 1000, kGroupIndex, 1), -199861638666.66666 * 0.621371192, 1e-2);
    EXPECT_EQ(PositionSpanToDistanceRounded(1000, 0, kGroupIndex, 0, 4), 200); // 1998 rounded
    EXPECT_EQ(PositionToDistanceRounded(1000, kGroupIndex, 0, 4), 200);
    // One distance unit is about 5.0035 positions at index 1.5. Rounded to tens that is 10, and
    // the second argument is added: 110. For 100 units, 500.35 becomes 500 and then 600.
    EXPECT_EQ(DistanceToPosition(1, 100, kGroupIndex, 0), 110);
    EXPECT_EQ(DistanceToPosition(100, 100, kGroupIndex, 0), 600);
    EXPECT_EQ(DistanceToPosition(100 * 0.621371192, 100, kGroupIndex, 1), 600);

    // A group index of 0 or less (a corrupt file) or an unknown unit.
    for (int32_t groupIndex : {0, -1}) {
        EXPECT_EQ(PositionSpanToDistance(1000, 0, groupIndex, 0), -1) << groupIndex;
        EXPECT_EQ(PositionSpanToDistanceRounded(1000, 0, groupIndex, 0, 4), -1) << groupIndex;
        EXPECT_EQ(PositionToDistanceRounded(1000, groupIndex, 0, 4), -1) << groupIndex;
        EXPECT_EQ(DistanceToPosition(1, 100, groupIndex, 0), -1) << groupIndex;
    }
    for (int32_t unit : {-1, 6}) {
        EXPECT_EQ(PositionSpanToDistance(1000, 0, kGroupIndex, unit), -1) << unit;
        EXPECT_EQ(DistanceToPosition(1, 100, kGroupIndex, unit), -1) << unit;
    }
}

TEST(ValueConversionsTest, ValuePerDistance)
{
    struct Case {
        int32_t index, step, value, groupIndex;
        int32_t result, ok;
    };
    // The position is index * step, here 10000, or a distance of about 1998.616; 1000 / 1998.616
    // has the digits 0.50034614. Position 0 has to be rejected, as it would divide by zero.
    const Case cases[] = {
        {10, 1000, 1000, kGroupIndex, 50034614, 1},
        {0, 1000, 1000, kGroupIndex, -1, 0}, // distance 0
        {10, 1000, 1000, 0, -1, 0},
        {10, 1000, static_cast<int32_t>(kNoFixedPointValue), kGroupIndex, -1, 0},
        {-1, 1000, 1000, kGroupIndex, -1, 0},
        {10, 0, 1000, kGroupIndex, -1, 0},
        {256000, 1000, 1000, kGroupIndex, -1, 0},
    };
    for (const Case& c : cases) {
        int32_t ok = 7;
        EXPECT_EQ(ValuePerDistanceRounded(c.index, c.step, c.value, c.groupIndex, 0, 2, &ok), c.result) << c.index;
        EXPECT_EQ(ok, c.ok) << c.index;
    }
}

class FakeMarker3 final : public IAnalysisMarkerSet {
public:
    int32_t marker3 = -1;
    bool IsMarkerSet(int32_t marker) const override { return marker == 3 && marker3 >= 0; }
    int32_t GetMarkerIndex(int32_t marker) const override { return marker == 3 ? marker3 : -1; }
};

// Serves sections from plain members that a test can change between calls. The count is
// independent of the vector and of the argument; asking for a section outside the vector throws
// and so fails the test.
class FakeSections final : public IFiberSectionList {
public:
    struct Section {
        int32_t groupIndex, length;
    };
    int32_t count = 0;
    bool markersInUse = false;
    FakeMarker3 markers;
    int32_t start = 0;
    std::vector<Section> sections;

    int32_t CountSectionsUpTo(int32_t) const override { return count; }
    bool AreMarkersInUse() const override { return markersInUse; }
    const IAnalysisMarkerSet* GetAnalysisMarkers() const override { return &markers; }
    int32_t GetFirstSectionStart() const override { return start; }
    int32_t GetSectionGroupIndex(int32_t section) const override { return sections.at(section).groupIndex; }
    int32_t GetSectionLength(int32_t section) const override { return sections.at(section).length; }
};

TEST(ValueConversionsTest, DistanceAlongSections)
{
    // Offset 0, step 1000; the first section starts at sample 10.
    FakeSections list;
    list.count = 2;
    list.start = 10;
    // The ten samples before the first section count too, at 1.5: 1998.6 + 7994.5 + 12236.4 =
    // 22229.5, rounded to 22230.
    list.sections = {{150000, 40}, {147000, 999}};

    // From 10: 40 samples at 1.5, the remaining 60 at 1.47.
    EXPECT_EQ(MarkerRelativeDistance(110, &list, kGroupIndex, 0, 1000, 0, 4), 22230);
    // In unit 1 the sum is 13812.8. A k of 3 adds 50 instead of 5 before the last digit is
    // dropped, hence 13817.
    EXPECT_EQ(MarkerRelativeDistance(110, &list, kGroupIndex, 0, 1000, 1, 3), 13817);
    // At or before the section start: the plain distance of the index.
    EXPECT_EQ(MarkerRelativeDistance(5, &list, kGroupIndex, 0, 1000, 0, 4),
              PositionSpanToDistanceRounded(5000, 0, kGroupIndex, 0, 4));
    // Markers in use: marker 3 is the origin; an index before it gives a
    // negative distance.
    list.markersInUse = true;
    list.markers.marker3 = 20;
    // Ten samples before the origin are -1998.6, and the rounding moves away from zero.
    EXPECT_EQ(MarkerRelativeDistance(10, &list, kGroupIndex, 0, 1000, 0, 4), -1999);

    // A section with a group index of 0 and a zero group index.
    list.markersInUse = false;
    list.sections[0].groupIndex = 0;
    EXPECT_EQ(MarkerRelativeDistance(110, &list, kGroupIndex, 0, 1000, 0, 4), -1);
    list.sections[0].groupIndex = 150000;
    EXPECT_EQ(MarkerRelativeDistance(110, &list, 0, 0, 1000, 0, 4), -1);

    // A negative section count or a missing list gives 0, whereas the unusable group indexes above
    // gave -1.
    list.count = -1;
    EXPECT_EQ(MarkerRelativeDistance(110, &list, kGroupIndex, 0, 1000, 0, 4), 0);
    EXPECT_EQ(MarkerRelativeDistance(110, nullptr, kGroupIndex, 0, 1000, 0, 4), 0);
}

class FakeReference final : public IDistanceReferenceList {
public:
    bool inUse = true;
    int32_t eventIndex = 5;
    bool IsInUse() const override { return inUse; }
    int32_t GetCurrentEventIndex() const override { return eventIndex; }
};

TEST(ValueConversionsTest, DistanceReferencePosition)
{
    FakeReference list;
    // Offset plus index times step: 100 + 5 * 10.
    EXPECT_EQ(GetDistanceReferencePosition(&list, 100, 10), 150);
    list.eventIndex = -1; // no current event marker
    EXPECT_EQ(GetDistanceReferencePosition(&list, 100, 10), 0);
    // The sample count is the first index behind the trace.
    list.eventIndex = GetTraceSampleCount(); // invalid position
    EXPECT_EQ(GetDistanceReferencePosition(&list, 100, 10), 0);
    list.eventIndex = 5;
    list.inUse = false;
    EXPECT_EQ(GetDistanceReferencePosition(&list, 100, 10), 0);
    // A missing list is told apart from a list without a usable reference, which gives 0.
    EXPECT_EQ(GetDistanceReferencePosition(nullptr, 100, 10), -1);
}

} // namespace
} // namespace lumidoc::values
