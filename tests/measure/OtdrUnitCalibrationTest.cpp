// The calibration block's EEPROM image, through the PC "EEPROM" driver
// (EEPROM.INI in a fresh user folder). The driver's words are process-wide,
// so every test runs in a fresh process.

#include "measure/OtdrCalibrationBlock.h"
#include "measure/OtdrUnitCapabilities.h"

#include "support/platform/drivers/DriverTestSupport.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/InstrumentDrivers.h"

#include "WavelengthCodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

using lumidoc::drivers::test::WithFreshHome;
using lumidoc::util::test::TempFolder;

using namespace measure_test;

// Ignores the return value: if nothing is written the result is 0, which is not an accepted unit
// type and so fails any comparison with a real one.
uint16_t TypeOf(const COtdrUnitSpec& unit)
{
    uint16_t type = 0;
    unit.GetUnitType(&type);
    return type;
}

// Writes the words and commits them with their checksum.
void Craft(std::initializer_list<std::pair<int32_t, int32_t>> words)
{
    // ASSERT leaves this helper but not the calling test, which then goes on with a partly written
    // image; the failure itself is still recorded.
    for (const auto& [address, value] : words) {
        ASSERT_EQ(EepromWriteWord(address, value), 1) << address;
    }
    // Must follow the last word, since a checksum stored earlier would not match the words written
    // after it. Tests that write words directly also finish with Craft for this reason.
    ASSERT_EQ(EepromStoreChecksum(), 1);
}

// Sets every byte of the block, padding included. A nonzero fill shows whether a load wrote a
// field or left it alone; a zero fill makes two blocks comparable byte by byte.
std::unique_ptr<OtdrCalibrationBlock> FilledBlock(uint8_t byte)
{
    auto block = std::make_unique<OtdrCalibrationBlock>();
    std::memset(block.get(), byte, sizeof *block);
    return block;
}

TEST(OtdrUnitCalibrationTest, AFreshEepromIsRefusedAndNotCreated)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([](const TempFolder& home) {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        COtdrUnitSpec unit;
        auto block = FilledBlock(0x5A);
        EXPECT_FALSE(unit.LoadCalibrationFromEeprom(block.get()));
        EXPECT_EQ(TypeOf(unit), 1);
        // The two bytes of the field still hold the 0x5A fill, so the refused load did not write
        // the unit type into the block.
        EXPECT_EQ(block->moduleType, 0x5A5A);
        EXPECT_FALSE(std::filesystem::exists(home.Host("EEPROM.INI")));
    }));
}

TEST(OtdrUnitCalibrationTest, AnUnknownUnitTypeIsRefused)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        COtdrUnitSpec unit;
        // Type 5 instead of the initial type 1, so that the last check can tell an untouched type
        // from a reset one.
        ASSERT_TRUE(unit.SetUnitType(5));
        // Word 2 holds the unit type, and 14 is one above the highest known type, 13. The checksum
        // is valid, so the type alone causes the refusal.
        Craft({{2, 14}});
        auto block = FilledBlock(0);
        EXPECT_FALSE(unit.LoadCalibrationFromEeprom(block.get()));
        EXPECT_EQ(TypeOf(unit), 5);
    }));
}

// Unit type 8 lists 1310, 1490, 1550 and 1625 nm: the words of position 1
// belong to 1490 nm (code 4).
TEST(OtdrUnitCalibrationTest, PositionsLandAtTheirWavelengthCodes)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        COtdrUnitSpec unit;
        // Words 0 and 1 are the high and low half of the time. Negative values are given as 16-bit
        // patterns: 0xFFF6 is -10, 0xFF00 is -256, 0xFFFE is -2 and 0xFE27 is -473. Texts carry
        // two characters a word, the first in the low byte, and end at a zero word.
        Craft({{0, 0x1234}, {1, 0x5678}, {2, 8},
               {72, 4000}, {73, 4100}, {103, 1700}, {139, 0xFFF6}, {186, 0xFF00},
               {289 + 6 * 16 + 1, 2222}, {39, 650}, {52, 2}, {413, 7}, {426, 0xFFFE},
               {57, 5}, {58, 128}, {59, 127}, {60, 0xFFFF},
               {227, 0xFE27}, {3, 'A' | 'B' << 8}, {4, 0}, {391, 'K' | 'M' << 8}, {392, 0}});
        auto block = FilledBlock(0);
        ASSERT_TRUE(unit.LoadCalibrationFromEeprom(block.get()));
        EXPECT_EQ(TypeOf(unit), 8);
        EXPECT_EQ(block->moduleType, 8);
        EXPECT_EQ(block->calibrationTime, 0x12345678);
        EXPECT_EQ(block->referenceDistance[k1310], 4000);
        EXPECT_EQ(block->referenceDistance[k1490], 4100);
        EXPECT_EQ(block->laserPulse[0][k1490], 1700);
        EXPECT_EQ(block->laserTempHigh[k1490], -10);
        EXPECT_EQ(block->reference1[k1490], -256);
        EXPECT_EQ(block->gateBias[15][k1490], 2222);
        EXPECT_EQ(block->laserCw[k1490], 650);
        EXPECT_EQ(block->olsRange[k1490], 2);
        EXPECT_EQ(block->function180[k1490], 7);
        EXPECT_EQ(block->noiseSlope[k1490], -2);
        // These codes are not in the list of unit type 8. Code 1 matters most: a load that used
        // position 1 directly as the index would put the 1490 nm values there.
        for (int32_t code : {0, 1, 2, 7, 8, 9}) {
            EXPECT_EQ(block->laserPulse[0][code], 0) << code;
            EXPECT_EQ(block->referenceDistance[code], 0) << code;
            EXPECT_EQ(block->gateBias[15][code], 0) << code;
            EXPECT_EQ(block->noiseSlope[code], 0) << code;
        }
        // Laser delays of 128 or more load as 0.
        EXPECT_EQ(std::vector<int32_t>(block->laserDelay, block->laserDelay + 4),
                  (std::vector<int32_t>{5, 0, 127, 0}));
        // Power-monitor position 1 is 1490 nm too; its offset keeps its sign.
        EXPECT_EQ(block->opmLambda[k1490], -473);
        // None of the crafted words supplies these two values, yet the loaded block has them.
        EXPECT_EQ(block->offsetSwitch, 1);
        EXPECT_EQ(block->offsetData1, 2048);
        EXPECT_STREQ(block->partNames[0], "AB");
        EXPECT_STREQ(block->modelName, "KM");
        EXPECT_EQ(block->reference2[k1490], 0);
        EXPECT_EQ(block->laserChop[k1310], 0);
    }));
}

TEST(OtdrUnitCalibrationTest, UnitType9LoadsWithoutPowerMonitorOffsets)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        COtdrUnitSpec unit;
        // Word 227 gave 1490 nm its power-monitor offset on unit type 8. Here the same words are
        // filled but must not show up in the block.
        Craft({{2, 9}, {226, 100}, {227, 200}});
        auto block = FilledBlock(0x11);
        ASSERT_TRUE(unit.LoadCalibrationFromEeprom(block.get()));
        EXPECT_EQ(TypeOf(unit), 9);
        // The block was filled with 0x11, so zeros prove that the load clears the offsets instead
        // of skipping them.
        for (int32_t offset : block->opmLambda) {
            EXPECT_EQ(offset, 0);
        }
    }));
}

// Texts that fill every byte the EEPROM gives them still end in a terminator.
TEST(OtdrUnitCalibrationTest, FullTextsAreTerminated)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        // 32 words are 64 bytes, which is 16 for each of the four texts. The sixteenth character
        // has to give way to the terminator, so 15 remain.
        for (int32_t address = 3; address <= 34; ++address) {
            ASSERT_EQ(EepromWriteWord(address, 'X' | 'Y' << 8), 1);
        }
        // Five words for the model name, five for the serial number and two for the connector: 10,
        // 10 and 4 characters, all of which are kept.
        for (int32_t address : {391, 392, 393, 394, 395, 399, 400, 401, 402, 403, 407, 408}) {
            ASSERT_EQ(EepromWriteWord(address, 'Z' | 'Z' << 8), 1);
        }
        // Comes after the loops so that the checksum also covers the text words.
        Craft({{2, 1}});
        COtdrUnitSpec unit;
        // The fill is the letter A, not zero, so a terminator can come only from the load.
        auto block = FilledBlock(0x41);
        ASSERT_TRUE(unit.LoadCalibrationFromEeprom(block.get()));
        for (const char* text : {block->partNames[0], block->partNames[1], block->partSerialNumbers[0],
                                 block->partSerialNumbers[1]}) {
            EXPECT_EQ(std::strlen(text), 15u);
        }
        EXPECT_STREQ(block->modelName, "ZZZZZZZZZZ");
        EXPECT_STREQ(block->serialNumber, "ZZZZZZZZZZ");
        EXPECT_STREQ(block->connector, "ZZZZ");
    }));
}

// A block whose saved fields all differ, for unit type 8 (four wavelengths,
// five power-monitor wavelengths).
std::unique_ptr<OtdrCalibrationBlock> DistinctBlock()
{
    auto block = FilledBlock(0);
    OtdrCalibrationBlock& b = *block;
    int32_t next = 100;
    // Both lambdas advance the same counter, giving 107, 114, 121 and so on. No two generated
    // fields share a magnitude, so a swapped pair shows up as a difference.
    const auto value = [&next] { return next += 7; };
    // Negative values check that the sign survives the 16-bit words.
    const auto signedValue = [&next] { return -(next += 7); };
    b.moduleType = 8;
    // Exactly 15 characters, the longest text that fits 16 bytes with its terminator.
    std::strcpy(b.partNames[0], "BIDI-MODULE-001");
    std::strcpy(b.partNames[1], "B2");
    std::strcpy(b.partSerialNumbers[0], "SN0001");
    std::strcpy(b.partSerialNumbers[1], "SN0002");
    b.partVersions[0] = value();
    b.partVersions[1] = value();
    b.hardwareVersion = value();
    // The same values that a load yields when no word was crafted for them, so these two fields
    // agree after the round trip.
    b.offsetSwitch = 1;
    b.offsetData1 = 2048;
    b.offsetData2 = value();
    b.offsetData3 = value();
    for (auto& apd : b.apdTables) {
        apd[0] = value();
        apd[1] = value();
    }
    // Just the wavelengths of unit type 8. The image stores by position in the unit's list, so a
    // value at another code would have no place and would be missing after the load.
    for (uint16_t code : {k1310, k1490, k1550, k1625}) {
        b.referenceDistance[code] = value();
        for (auto& drive : b.laserPulse) {
            drive[code] = value();
        }
        b.laserTempHigh[code] = signedValue();
        b.laserTempLow[code] = signedValue();
        b.plug[code] = value();
        b.reference1[code] = signedValue();
        b.laserCw[code] = value();
        b.laserTempCwA[code] = signedValue();
        b.laserTempCwB[code] = signedValue();
        b.ddf2[code] = value();
        b.ddf5[code] = value();
        b.ddf10[code] = value();
        b.ddf20[code] = value();
        b.olsRange[code] = static_cast<uint16_t>(value());
        for (auto& bias : b.gateBias) {
            bias[code] = signedValue();
        }
        b.function180[code] = value();
        b.function179[code] = value();
        b.noiseSlope[code] = signedValue();
        b.noiseUpper[code] = signedValue();
        b.noiseMargin[code] = signedValue();
    }
    b.laserDelay[0] = 0;
    b.laserDelay[1] = 10;
    b.laserDelay[2] = 8;
    // The largest delay that loads unchanged; 128 would come back as 0.
    b.laserDelay[3] = 127;
    b.opmAbsValue0 = signedValue();
    for (int32_t i = 0; i < 7; ++i) {
        b.opmZeroDa[i] = value();
        b.opmZeroAd[i] = value();
        b.opmStep[i] = signedValue();
    }
    // The codes of the five power-monitor wavelengths, one more than the four that the unit
    // measures with.
    for (int32_t code = 3; code <= 7; ++code) {
        b.opmLambda[code] = signedValue();
    }
    b.opmApdDa[0] = value();
    b.opmApdDa[1] = value();
    b.laserBias = 4095;
    b.laserBias2 = signedValue();
    b.offsetLimitTop = signedValue();
    b.offsetLimitSecond = signedValue();
    b.offsetLimitThird = signedValue();
    std::strcpy(b.modelName, "KM5513K");
    std::strcpy(b.serialNumber, "1234567890");
    std::strcpy(b.connector, "FCPC");
    b.optionPc = static_cast<uint16_t>(value());
    b.optionSls = static_cast<uint16_t>(value());
    b.opmAbsValue1 = signedValue();
    b.noiseState = static_cast<uint16_t>(value());
    return block;
}

TEST(OtdrUnitCalibrationTest, SaveThenLoadReturnsEverySavedFieldWithTheSaveTime)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([](const TempFolder& home) {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        COtdrUnitSpec unit;
        ASSERT_TRUE(unit.SetUnitType(8));
        const auto saved = DistinctBlock();
        saved->calibrationTime = 42; // not saved: the save stamps its own time
        // The two clock readings bracket the save, so the stamped time can be checked without
        // knowing it exactly.
        const int64_t before = std::time(nullptr);
        ASSERT_TRUE(unit.SaveCalibrationToEeprom(saved.get()));
        const int64_t after = std::time(nullptr);
        EXPECT_TRUE(std::filesystem::exists(home.Host("EEPROM.INI")));
        EXPECT_EQ(EepromReadWord(255), saved->laserPulse[9][k1490]); // pulse drive 10, position 1

        // Moves the type away from 8, so that the 8 after the load must come from the EEPROM and
        // not from the earlier call.
        ASSERT_TRUE(unit.SetUnitType(1));
        auto loaded = FilledBlock(0);
        ASSERT_TRUE(unit.LoadCalibrationFromEeprom(loaded.get()));
        EXPECT_EQ(TypeOf(unit), 8);
        EXPECT_GE(loaded->calibrationTime, before);
        EXPECT_LE(loaded->calibrationTime, after);
        // The time is the one field that is meant to differ; copying it over lets all remaining
        // bytes be compared.
        loaded->calibrationTime = saved->calibrationTime;
        const auto* a = reinterpret_cast<const uint8_t*>(saved.get());
        const auto* b = reinterpret_cast<const uint8_t*>(loaded.get());
        // Padding is compared too, which works because both blocks began as zeroed memory. A
        // failure names the byte offset, to be matched with the field layout.
        for (size_t i = 0; i < sizeof(OtdrCalibrationBlock); ++i) {
            EXPECT_EQ(a[i], b[i]) << "byte " << i;
        }
    }));
}

TEST(OtdrUnitCalibrationTest, SaveFailsWhenEepromIniCannotBeWritten)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([](const TempFolder& home) {
        // A directory in the file's place cannot be opened for writing, and the entry inside keeps
        // it from being removed as an empty directory.
        std::filesystem::create_directory(home.Host("EEPROM.INI"));
        std::filesystem::create_directory(home.Host("EEPROM.INI/keep"));
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        COtdrUnitSpec unit;
        const auto block = DistinctBlock();
        EXPECT_FALSE(unit.SaveCalibrationToEeprom(block.get()));
    }));
}

} // namespace
