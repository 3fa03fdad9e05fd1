/*
 * Tests the block of acquisition settings in its two layouts, 54 bytes for issue 1 and 92 for
 * issue 2. Blocks built field by field go through Read and are checked by the getters; in the
 * other direction, Write output is checked at fixed offsets and read back. Further tests cover the
 * distance units, which are normalised when stored, and index limits of the window coordinates.
 * Initialize supplies the defaults that the tests rely on for fields nobody set.
 */
#include "fileio/sor/SorFxdParams.h"

#include "support/fileio/SorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sortest::Bytes;
using sortest::I32At;
using sortest::TextAt;
using sortest::U16At;

// An FxdParams block with the units and the pulse-width count given.
Bytes MakeBlock(bool issue2, const char* units, uint16_t pulseWidthCount)
{
    // Field order is the layout itself, so a line moved here shifts what follows. Issue 2 adds 38
    // bytes: 10 for the name, 4 for the offset distance, 2 for the averaging time, 4 for the range
    // distance, 2 for the trace type and 16 for the window coordinates. Just one set of
    // pulse-width values is written, whatever count is announced.
    Bytes bytes;
    if (issue2) {
        bytes.Text("FxdParams");
    }
    bytes.I32(1700000000).Raw(units).U16(15500).I32(-100);
    if (issue2) {
        bytes.I32(-7);
    }
    bytes.U16(pulseWidthCount).U16(100).I32(5000000).I32(30000).I32(146800).U16(810).I32(4096);
    if (issue2) {
        bytes.U16(60);
    }
    bytes.I32(3000000);
    if (issue2) {
        bytes.I32(600);
    }
    bytes.I32(11).U16(60000).U16(999).U16(5).U16(250).U16(4500).U16(3500);
    if (issue2) {
        bytes.Raw("BC").I32(1).I32(2).I32(3).I32(4);
    }
    return bytes;
}

TEST(SorFxdParamsTest, ReadsBothIssues)
{
    for (bool issue2 : {true, false}) {
        SCOPED_TRACE(issue2);
        const Bytes bytes = MakeBlock(issue2, "mi", 1);
        EXPECT_EQ(bytes.Size(), issue2 ? 92 : 54);
        CSorFixedParametersBlock block;
        // Issue 1 has no bytes for some fields. The values expected for them below, such as 400
        // for the range distance and 65535 for the last window coordinate, are those of a freshly
        // initialised block.
        block.Initialize();
        CByteReader in(bytes.Get());
        ASSERT_TRUE(block.Read(in, issue2, bytes.Size()));
        EXPECT_EQ(block.GetDateTimeStamp(), 1700000000u);
        EXPECT_STREQ(block.GetUnitsOfDistance(), "mi");
        EXPECT_EQ(block.GetActualWavelength(), 15500);
        EXPECT_EQ(block.GetAcquisitionOffset(), -100);
        EXPECT_EQ(block.GetAcquisitionOffsetDistance(), issue2 ? -7 : 0);
        EXPECT_EQ(block.GetPulseWidthCount(), 1);
        EXPECT_EQ(block.GetPulseWidth(), 100);
        EXPECT_EQ(block.GetDataSpacing(), 5000000);
        EXPECT_EQ(block.GetDataPointCount(), 30000);
        EXPECT_EQ(block.GetGroupIndex(), 146800);
        EXPECT_EQ(block.GetBackscatterCoefficient(), 810);
        EXPECT_EQ(block.GetAverageCount(), 4096);
        EXPECT_EQ(block.GetAveragingTime(), issue2 ? 60 : 0);
        EXPECT_EQ(block.GetAcquisitionRange(), 3000000);
        EXPECT_EQ(block.GetAcquisitionRangeDistance(), issue2 ? 600 : 400);
        EXPECT_EQ(block.GetFrontPanelOffset(), 11);
        // Above 32767, so a signed 16-bit read would turn it negative.
        EXPECT_EQ(block.GetNoiseFloorLevel(), 60000);
        EXPECT_EQ(block.GetNoiseFloorScaleFactor(), 999);
        EXPECT_EQ(block.GetPowerOffsetFirstPoint(), 5);
        EXPECT_EQ(block.GetLossThreshold(), 250);
        EXPECT_EQ(block.GetReflectanceThreshold(), 4500);
        EXPECT_EQ(block.GetEndOfFiberThreshold(), 3500);
        EXPECT_STREQ(block.GetTraceType(), issue2 ? "BC" : "ST");
        EXPECT_EQ(block.GetWindowCoordinate(3), issue2 ? 4 : 65535);
    }
}

TEST(SorFxdParamsTest, RefusesAnythingButOnePulseWidth)
{
    for (uint16_t count : {0, 2, 3}) {
        const Bytes bytes = MakeBlock(true, "km", count);
        CSorFixedParametersBlock block;
        block.Initialize();
        CByteReader in(bytes.Get());
        EXPECT_FALSE(block.Read(in, true, bytes.Size())) << count;
    }
    const Bytes bytes = MakeBlock(true, "km", 1);
    CSorFixedParametersBlock block;
    CByteReader in(bytes.Get());
    // The reader holds the full 92 bytes, so the refusal comes from the declared size of 90 and
    // not from running out of data.
    EXPECT_FALSE(block.Read(in, true, bytes.Size() - 2));
}

TEST(SorFxdParamsTest, NormalisesUnitsOfDistanceAlsoWhenRead)
{
    struct Case {
        const char* given;
        const char* stored;
    };
    // Metres and feet are stored as their kilo units. Other codes, even the unknown "xy", pass
    // unchanged and are not refused.
    const Case cases[] = {{"mt", "km"}, {"ft", "kf"}, {"km", "km"}, {"kf", "kf"}, {"mi", "mi"}, {"xy", "xy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CSorFixedParametersBlock block;
        block.Initialize();
        EXPECT_TRUE(block.SetUnitsOfDistance(c.given));
        EXPECT_STREQ(block.GetUnitsOfDistance(), c.stored);

        const Bytes bytes = MakeBlock(true, c.given, 1);
        CByteReader in(bytes.Get());
        ASSERT_TRUE(block.Read(in, true, bytes.Size()));
        EXPECT_STREQ(block.GetUnitsOfDistance(), c.stored);
    }
    CSorFixedParametersBlock block;
    // Longer text is cut to the two characters the field has in the file.
    block.SetUnitsOfDistance("yards");
    EXPECT_STREQ(block.GetUnitsOfDistance(), "ya");
}

TEST(SorFxdParamsTest, UnitsOfDistanceConvertBothWays)
{
    // The position in this array is the index being tested, so the order matters. "mt" and "ft"
    // keep their own indexes here, although SetUnitsOfDistance replaces them.
    const char* units[] = {"km", "mt", "ft", "kf", "mi"};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(CSorFixedParametersBlock::UnitsOfDistanceToIndex(units[i]), i);
        EXPECT_STREQ(CSorFixedParametersBlock::IndexToUnitsOfDistance(i), units[i]);
    }
    // Unknown text gives 0, the index of "km", so a caller cannot tell the two apart. Indexes out
    // of range likewise fall back to "km".
    EXPECT_EQ(CSorFixedParametersBlock::UnitsOfDistanceToIndex("yd"), 0);
    EXPECT_STREQ(CSorFixedParametersBlock::IndexToUnitsOfDistance(5), "km");
    EXPECT_STREQ(CSorFixedParametersBlock::IndexToUnitsOfDistance(-1), "km");
}

TEST(SorFxdParamsTest, WritesNinetyTwoBytesAtTheStandardOffsets)
{
    CSorFixedParametersBlock block;
    block.Initialize();
    // Four different bytes, so a wrong byte order cannot go unnoticed.
    block.SetDateTimeStamp(0x01020304);
    block.SetUnitsOfDistance("mi");
    block.SetAcquisitionOffsetDistance(-3);
    block.SetDataSpacing(123456);
    block.SetAveragingTime(77);
    block.SetEndOfFiberThreshold(2999);
    block.SetTraceType("RF");
    block.SetWindowCoordinate(1, -5);
    const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) { block.Write(out); });
    ASSERT_EQ(image.size(), 92u);
    EXPECT_EQ(block.GetWrittenSize(), 92);

    struct Field {
        size_t offset;
        int32_t width; // 2 or 4
        int64_t value;
    };
    // Together with the three text fields checked below, these offsets cover the 92 bytes without
    // a gap: the name fills 0 to 9, the units 14 and 15, the trace type 74 and 75. Values not set
    // above are the defaults, so changing a default in Initialize breaks this table as well.
    const Field fields[] = {
        {10, 4, 0x01020304}, {16, 2, 13100}, {18, 4, 0},     {22, 4, -3},      {26, 2, 1},
        {28, 2, 5000},       {30, 4, 123456}, {34, 4, 20000}, {38, 4, 148000}, {42, 2, 800},
        {44, 4, 0},          {48, 2, 77},    {50, 4, 2000000}, {54, 4, 400},   {58, 4, 0},
        {62, 2, 65535},      {64, 2, 1000},  {66, 2, 0},     {68, 2, 200},     {70, 2, 4000},
        {72, 2, 2999},       {76, 4, 0},     {80, 4, -5},    {84, 4, 0},       {88, 4, 65535},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(f.width == 2 ? U16At(image, f.offset) : I32At(image, f.offset), f.value);
    }
    EXPECT_EQ(TextAt(image, 0, 10), std::string("FxdParams\0", 10));
    EXPECT_EQ(TextAt(image, 14, 2), "mi");
    EXPECT_EQ(TextAt(image, 74, 2), "RF");

    CSorFixedParametersBlock copy;
    copy.Initialize();
    CByteReader in(image);
    ASSERT_TRUE(copy.Read(in, true, 92));
    EXPECT_EQ(copy.GetDataSpacing(), 123456);
    // A negative coordinate has to survive the trip as a signed 4-byte value.
    EXPECT_EQ(copy.GetWindowCoordinate(1), -5);
}

TEST(SorFxdParamsTest, WindowCoordinatesHaveFourEntries)
{
    CSorFixedParametersBlock block;
    block.Initialize();
    const int32_t defaults[] = {0, 15535, 0, 65535};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(block.GetWindowCoordinate(i), defaults[i]);
    }
    EXPECT_FALSE(block.SetWindowCoordinate(4, 1));
    EXPECT_FALSE(block.SetWindowCoordinate(-1, 1));
    // An index out of range reads as 0, which is also the default of entries 0 and 2, so the
    // result does not reveal a bad index; SetWindowCoordinate does, by returning false.
    EXPECT_EQ(block.GetWindowCoordinate(4), 0);
    EXPECT_EQ(block.GetWindowCoordinate(-1), 0);
}

} // namespace
