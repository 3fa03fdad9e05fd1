#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

std::array<uint8_t, 48> BytesOf(const GramFunctionRequest& request)
{
    std::array<uint8_t, 48> bytes{};
    std::memcpy(bytes.data(), &request, bytes.size());
    return bytes;
}

uint32_t WordAt(const std::array<uint8_t, 48>& bytes, size_t offset)
{
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// Each field lands at its byte offset, least significant byte first, exactly
// as every mailbox and every sender sees the 48 bytes.
TEST(GramFunctionRequestTest, FieldsLandAtTheirOffsets)
{
    GramFunctionRequest request{};
    request.origin = 0x80000000u;
    request.requester = 0x01020304u;
    request.valueType = 8;
    request.operation = 1;
    request.area = -1;
    request.keyWord = 0x11121314u;
    request.function = 0xFFFF0042u;
    request.index = 0x00010005u;
    request.reserved1 = 0x21222324u;
    request.reserved2 = 0x31323334u;
    request.SetValue32(0x41424344u);

    const auto bytes = BytesOf(request);
    const struct {
        size_t offset;
        uint32_t word;
    } expected[] = {
        {0, 0x80000000u}, {4, 0x01020304u},  {8, 8u},           {12, 1u},
        {16, 0xFFFFFFFFu}, {20, 0x11121314u}, {24, 0xFFFF0042u}, {28, 0x00010005u},
        {32, 0x21222324u}, {36, 0x31323334u}, {40, 0x41424344u},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(WordAt(bytes, e.offset), e.word) << "offset " << e.offset;
    }
    EXPECT_EQ(bytes[40], 0x44); // little-endian value field

    // Dispatchers compare the low 16 bits only.
    EXPECT_EQ(request.Function16(), 0x42);
    EXPECT_EQ(request.Index16(), 5);
    request.operation = 0x00010001u;
    EXPECT_EQ(request.Operation16(), 1);
}

TEST(GramFunctionRequestTest, NarrowValuesKeepTheRestOfTheField)
{
    GramFunctionRequest request{};
    std::memset(request.value, 0x77, sizeof request.value);

    request.SetValue16(0x1234);
    auto bytes = BytesOf(request);
    EXPECT_EQ(bytes[40], 0x34);
    EXPECT_EQ(bytes[41], 0x12);
    for (size_t i = 42; i < 48; ++i) {
        EXPECT_EQ(bytes[i], 0x77) << i;
    }
    EXPECT_EQ(request.GetValue16(), 0x1234);

    request.SetValue32(0xA1B2C3D4u);
    bytes = BytesOf(request);
    for (size_t i = 44; i < 48; ++i) {
        EXPECT_EQ(bytes[i], 0x77) << i;
    }
    EXPECT_EQ(request.GetValue32(), 0xA1B2C3D4u);
    EXPECT_EQ(request.GetValue16(), 0xC3D4);
}

// A pointer to a caller's buffer survives a trip through the 48 bytes in full,
// also when the buffer lies above 4 GiB.
TEST(GramFunctionRequestTest, PointerTravelsInAllEightBytes)
{
    char buffer[16] = "text";
    GramFunctionRequest request{};
    request.SetValuePointer(buffer);

    std::array<uint8_t, 48> mailbox = BytesOf(request);
    GramFunctionRequest received;
    std::memcpy(&received, mailbox.data(), mailbox.size());
    EXPECT_EQ(received.GetValuePointer(), buffer);

    const auto high = reinterpret_cast<const void*>(uintptr_t{0x00007FFF12345678u});
    request.SetValuePointer(high);
    EXPECT_EQ(request.GetValuePointer(), high);
    EXPECT_EQ(request.GetValue32(), 0x12345678u);
    EXPECT_EQ(request.value[4], 0xFF);
}

TEST(GramAreaIdTest, BackupNamesInRegistrationOrder)
{
    const char* const names[] = {
        "AcqGram", "AnalysisGram", "PowerMonitorGram", "MultFiberGram", "MenuGram",
        "DisplayGram", "LabelGram", "MiscGram", "FileGram", "PrinGram", "NetworkGram",
        "NotifyGram", "OpmNotifyGram", "LighSourceGram", "CalibrateOTDRGram",
        "CalibrateOPMGram", "SystemGram", "PowerMeterGram", "MultiLossTestGram",
        "FiberScopeGram", "ScheduleGram",
    };
    ASSERT_EQ(std::size(kSettingsBackupOrder), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) {
        const GramAreaInfo& info = GetGramAreaInfo(kSettingsBackupOrder[i]);
        ASSERT_NE(info.backupName, nullptr) << i;
        EXPECT_STREQ(info.backupName, names[i]);
    }
    EXPECT_EQ(GetGramAreaInfo(kAreaSelfTest).backupName, nullptr);
    EXPECT_EQ(GetGramAreaInfo(kAreaRerouting).backupName, nullptr);
}

TEST(GramAreaIdTest, BlockSizesAndUnknownFunctionResults)
{
    struct Case {
        int32_t area;
        int32_t blockSize;
        int32_t unknownFunction;
    };
    const Case cases[] = {
        {kAreaFile, 1240, 1},   {kAreaMisc, 0, 0},        {kAreaNetwork, 612, 1},
        {kAreaSelfTest, 2, 1},  {kAreaNotify, 0, 1},      {kAreaOpticalPowerMeterNotify, 0, 1},
        {kAreaAcquisition, 84, 0}, {kAreaCalibrateOTDR, 2504, 0}, {kAreaMenu, 60, 1},
        {kAreaMultiFiberLossTest, 6, -1}, {kAreaSchedule, 176, 0},
        {0, 0, 0}, {15, 0, 0}, {25, 0, 0}, {-5, 0, 0}, {26, 0, 0},
    };
    for (const Case& c : cases) {
        const GramAreaInfo& info = GetGramAreaInfo(c.area);
        EXPECT_EQ(info.blockSize, c.blockSize) << c.area;
        EXPECT_EQ(info.unknownFunctionResult, c.unknownFunction) << c.area;
    }
    EXPECT_EQ(GetGramAreaInfo(26).name, nullptr);
    EXPECT_STREQ(GetGramAreaInfo(kAreaLightSource).name, "LightSource");
}

} // namespace
