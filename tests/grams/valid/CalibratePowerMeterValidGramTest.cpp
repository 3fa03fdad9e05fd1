// The CalibratePowerMeter Valid gram: limits, and the module memory read
// through the PC "OPM_DRV" driver, which serves SUBSYSTEM.INI of a fresh
// user folder. The driver's words are process-wide, so those tests run in a
// fresh process.

#include "support/params/FakeGrams.h"
#include "support/platform/drivers/DriverTestSupport.h"

#include "grams/valid/CalibratePowerMeterValidGram.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "platform/drivers/EepromInformationBlock.h"
#include "platform/drivers/InstrumentDrivers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

using lumidoc::drivers::test::WithFreshHome;

// Records the limited values an acting kind would store.
class RecordingCalibratePowerMeterGram : public CCalibratePowerMeterValidGram {
public:
    using CCalibratePowerMeterValidGram::CCalibratePowerMeterValidGram;
    // Both lists keep the values in call order, so a test can compare a whole series of writes at
    // once.
    std::vector<int32_t> tableB;
    std::vector<int32_t> word2;

protected:
    // Returns 0 as success without storing anything, so the power meter data stays unchanged and
    // the recorded value is the result to check.
    int32_t StoreTableBValue(uint16_t, int32_t value, uint16_t) override
    {
        tableB.push_back(value);
        return 0;
    }
    int32_t StoreDetectorCalibrationWord2(uint16_t, int32_t value) override
    {
        word2.push_back(value);
        return 0;
    }
};

// Members are destroyed in reverse order, so the gram goes before the data and the container that
// it works with. The constructor body runs after all members are initialised, so data already
// exists when its plain pointer is handed to the container.
struct OpmWorld {
    OpmWorld()
    {
        container.SetPowerMeterManager(data.get());
        gram = std::make_unique<RecordingCalibratePowerMeterGram>(&container);
    }
    TestContainer container{std::span<const GramSlotFill>()};
    std::unique_ptr<CPowerMeterData> data = std::make_unique<CPowerMeterData>();
    std::unique_ptr<RecordingCalibratePowerMeterGram> gram;
};

// Writes little-endian text bytes into the words from the word address.
void WriteOpmText(int32_t address, size_t byteOffset, const char* text, size_t bytes)
{
    std::vector<uint8_t> field(bytes, 0);
    // A short text brings its terminator and the rest of the field stays zero. A text that fills
    // the field is cut to its size and has no terminator.
    std::memcpy(field.data(), text, std::min(bytes, std::strlen(text) + 1));
    for (size_t i = 0; i < bytes; ++i) {
        const int32_t word = address + static_cast<int32_t>((byteOffset + i) / 2);
        int32_t value = ReadSubsystemWord(word);
        // Each word holds two bytes, the even one in the low half. The other half is read first
        // and kept, because neighbouring fields can share a word: "SE" becomes 0x4553.
        value = (byteOffset + i) % 2 == 0 ? (value & 0xFF00) | field[i] : (value & 0x00FF) | (field[i] << 8);
        WriteSubsystemWord(value, word);
    }
}

void WriteIdentification(const char* model, uint16_t option)
{
    // Clears the whole block of 15 words first, so nothing from an earlier call remains.
    for (int32_t i = 0; i < 15; ++i) {
        WriteSubsystemWord(0, 0x7000 + i);
    }
    // The byte offsets place the model in words 0 to 4, the connector text in words 5 to 7 and the
    // serial text in words 8 to 13, which leaves word 14 for the option.
    WriteOpmText(0x7000, 0, model, 10);
    WriteOpmText(0x7000, 10, "FC", 6);
    WriteOpmText(0x7000, 16, "SER123", 12);
    WriteSubsystemWord(option, 0x7000 + 14);
}

// A calibration block: type 3, words 0x1234 and -5, table B of range r
// 100 + r, A 200 + r, C -r, D 10 * m; a correction count; checksum + offset.
void WriteCalibration(uint16_t count, int32_t checksumOffset)
{
    // Three leading words and 15 ranges of 7 words put the count at word 108. Two words stay zero,
    // the 150 pairs fill words 111 to 410, and the last word, 511, holds the checksum.
    std::array<uint16_t, 512> w{};
    size_t at = 0;
    w[at++] = 3;
    w[at++] = 0x1234;
    w[at++] = static_cast<uint16_t>(-5);
    for (uint16_t r = 0; r < 15; ++r) {
        w[at++] = static_cast<uint16_t>(100 + r);
        w[at++] = static_cast<uint16_t>(200 + r);
        // Negative values are stored as 16-bit two's complement, so -3 becomes 0xFFFD and the
        // reader must extend the sign.
        w[at++] = static_cast<uint16_t>(-r);
        for (uint16_t m = 0; m < 4; ++m) {
            w[at++] = static_cast<uint16_t>(10 * m);
        }
    }
    w[at++] = count;
    at += 2;
    for (uint16_t i = 0; i < 150; ++i) {
        w[at++] = static_cast<uint16_t>(1200 + i);
        w[at++] = static_cast<uint16_t>(-i);
    }
    uint16_t sum = 0;
    for (size_t i = 0; i < 511; ++i) {
        // Adds up single bytes, not words, over everything before the checksum word. The cast
        // keeps the sum at 16 bits, so it wraps at 65536.
        sum = static_cast<uint16_t>(sum + (w[i] & 0xFF) + (w[i] >> 8));
    }
    w[511] = static_cast<uint16_t>(sum + checksumOffset);
    for (int32_t i = 0; i < 512; ++i) {
        WriteSubsystemWord(w[i], 0x6000 + i);
    }
}

TEST(CalibratePowerMeterValidGramTest, LimitsPassTheLimitedValueOn)
{
    OpmWorld world;
    auto& g = *world.gram;
    EXPECT_EQ(g.SetZeroDa(0, 5000), 0);
    EXPECT_EQ(g.SetZeroDa(0, -3), 0);
    EXPECT_EQ(g.tableB, (std::vector<int32_t>{4095, 0}));
    g.SetAbsValueAt(1, -150000);
    EXPECT_EQ(g.word2, (std::vector<int32_t>{-99999}));
    const uint16_t range = world.data->GetDetectorRange(0);
    // Puts values beyond the limits directly into the data, so the two getters below must limit
    // them on reading: 150000 reads as 99999 and -7 as 0. The setters order their arguments
    // differently: table C takes the range before the value, table A after it.
    ASSERT_TRUE(world.data->SetCalibrationTableC(0, range, 150000));
    EXPECT_EQ(g.GetStep(0), 99999);
    ASSERT_TRUE(world.data->SetCalibrationTableA(0, -7, range));
    EXPECT_EQ(g.GetZeroAd(0), 0);
    EXPECT_EQ(g.SetLambdaAt(0, 1310, 200000), 0);
    // This setter is not recorded by the test gram, so the limited value is checked in the power
    // meter data itself.
    EXPECT_EQ(world.data->GetWavelengthCorrection(0, 1310), 99999);
}

TEST(CalibratePowerMeterValidGramTest, WithoutTheDriverEveryBlockIsShort)
{
    // A fresh process matters here because the drivers must not have been started by an earlier
    // test.
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        OpmWorld world;
        EXPECT_EQ(world.gram->ReadModuleMemory(), CCalibratePowerMeterValidGram::kModuleShortRead);
    }));
}

TEST(CalibratePowerMeterValidGramTest, AFreshModuleMemoryFailsItsChecksum)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        OpmWorld world;
        // The old name must disappear although the read ends with a checksum error, which shows
        // that the identification is taken over before that error is returned.
        world.data->SetModuleModel(0, "OLD");
        EXPECT_EQ(world.gram->ReadModuleMemory(), CCalibratePowerMeterValidGram::kModuleChecksumWrong);
        char model[16] = "x";
        world.data->GetModuleModel(0, model, sizeof model);
        EXPECT_STREQ(model, ""); // ten bytes without a terminator
        EXPECT_EQ(world.data->GetModuleOptionFlag(), 0);
        EXPECT_EQ(world.data->GetCalibrationWordB(), 65535);
    }));
}

TEST(CalibratePowerMeterValidGramTest, AWrittenModuleMemoryIsLoaded)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        // The order of these writes is free, but all of them must come before ReadModuleMemory,
        // which copies the words into the data.
        WriteIdentification("KM6610", 1);
        WriteCalibration(200, 0);
        // The two texts share the block at 0x7100: the first takes bytes 0 to 9, the second starts
        // at byte 32, which is word 16.
        WriteOpmText(0x7000 + 256, 0, "V1.23", 10);
        WriteOpmText(0x7000 + 256, 32, "SECOND", 12);
        WriteSubsystemWord(321, 0x8000);
        OpmWorld world;
        EXPECT_EQ(world.gram->ReadModuleMemory(), 0);

        char text[16] = {};
        world.data->GetModuleModel(0, text, sizeof text);
        EXPECT_STREQ(text, "KM6610");
        world.data->GetModuleIdText(0, text, sizeof text);
        EXPECT_STREQ(text, "SER123");
        world.data->GetModuleShortIdText(0, text, sizeof text);
        EXPECT_STREQ(text, "FC");
        world.data->GetModuleText(text, sizeof text);
        EXPECT_STREQ(text, "V1.23");
        EXPECT_EQ(world.data->GetModuleOptionFlag(), 1);
        EXPECT_EQ(world.gram->GetDetectorType(0), 3);
        EXPECT_EQ(world.gram->IsDetectorInstalled(), 1);
        EXPECT_EQ(world.data->GetDetectorCalibrationWord(0), 0x1234);
        EXPECT_EQ(world.data->GetDetectorCalibrationWord2(0), -5);
        // The expected numbers follow from the pattern in WriteCalibration: range 14 gives 100 +
        // 14 in table B, range 2 gives 200 + 2 in table A, and entry 3 of table D gives 10 * 3.
        EXPECT_EQ(world.data->GetCalibrationTableBAt(0, 14), 114);
        EXPECT_EQ(world.data->GetCalibrationTableAAt(0, 2), 202);
        EXPECT_EQ(world.data->GetCalibrationTableCAt(0, 3), -3);
        EXPECT_EQ(world.data->GetCalibrationTableDAt(0, 1, 3), 30);
        int32_t n = 0;
        int32_t x[WavelengthCorrectionTable::kCapacity];
        int32_t y[WavelengthCorrectionTable::kCapacity];
        ASSERT_TRUE(world.data->GetCorrectionTable(0, n, x, y));
        // The block announced 200 corrections, but the table ends up with the 150 pairs that the
        // block has room for.
        EXPECT_EQ(n, 150);
        EXPECT_EQ(world.data->GetCalibrationWordB(), 321);
        // The detector table is shared and not part of OpmWorld, so the type 3 that was loaded is
        // set back to 0.
        GetPowerMeterDetectorTable().SetDetectorType(0, 0);
    }));
}

// A blank module's erased text block (bytes 0xFF) gives no texts; a text
// ends at its first erased byte.
TEST(CalibratePowerMeterValidGramTest, ErasedModuleTextsReadAsNoText)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        WriteIdentification("KM6610", 1);
        WriteCalibration(200, 0);
        const std::string erased(12, '\xFF');
        // All ten bytes of the first text are 0xFF, with no terminator in the field. The second
        // text has two real characters followed by 0xFF, so it must end after "V2".
        WriteOpmText(0x7000 + 256, 0, erased.c_str(), 10);
        WriteOpmText(0x7000 + 256, 32, (std::string("V2") + erased).c_str(), 12);
        OpmWorld world;
        EXPECT_EQ(world.gram->ReadModuleMemory(), 0);
        // Starts with a visible character, so the empty result must have been written by the call.
        char text[16] = "x";
        world.data->GetModuleText(text, sizeof text);
        EXPECT_STREQ(text, "");
        world.data->GetModuleText2(text, sizeof text);
        EXPECT_STREQ(text, "V2");
        GetPowerMeterDetectorTable().SetDetectorType(0, 0);
    }));
}

TEST(CalibratePowerMeterValidGramTest, AChecksumOffByOneLeavesTheTables)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        WriteIdentification("KM4410", 1);
        WriteCalibration(10, 1);
        OpmWorld world;
        // Taken before the read, because the failed load must leave the table as it was and not
        // clear it.
        const int32_t before = world.data->GetCalibrationTableBAt(0, 0);
        EXPECT_EQ(world.gram->ReadModuleMemory(), CCalibratePowerMeterValidGram::kModuleChecksumWrong);
        EXPECT_EQ(world.data->GetCalibrationTableBAt(0, 0), before);
        EXPECT_EQ(world.data->GetModuleOptionFlag(), 0); // KM4410 never has the option
    }));
}

} // namespace
} // namespace lumidoc::test
