#include "support/platform/drivers/DriverTestSupport.h"

#include "platform/drivers/EepromInformationBlock.h"
#include "platform/drivers/InstrumentDrivers.h"
#include "platform/drivers/PowerManagerDriver.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using lumidoc::drivers::test::Block;
using lumidoc::drivers::test::Control;
using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::TempFolder;
using lumidoc::drivers::test::WithFreshHome;

// The instrument drivers load their files from the user folder at
// registration, so every test registers them in a process of its own.
class InstrumentDriversTest : public KernelTest {};

int32_t EepromWord(int32_t index)
{
    const int32_t handle = OsOpenDevice("EEPROM", "r");
    uint8_t bytes[2] = {};
    OsSeekDevice(handle, index * 2);
    EXPECT_EQ(OsReadDevice(handle, bytes, 2), 2);
    OsCloseDevice(handle);
    return bytes[0] << 8 | bytes[1];
}

int32_t SetEepromWord(int32_t index, uint16_t value)
{
    const int32_t handle = OsOpenDevice("EEPROM", "w");
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    OsSeekDevice(handle, index * 2);
    const int32_t result = OsWriteDevice(handle, bytes, 2);
    OsCloseDevice(handle);
    return result;
}

int32_t EepromControl(int32_t code)
{
    return Control("EEPROM", code, nullptr, "w");
}

int32_t Opm(int32_t command, Block& block)
{
    return Control("OPM_DRV", command, block);
}

// A start-count-buffer block.
Block Transfer(int32_t start, int32_t count, uint16_t* values)
{
    Block block{start, count};
    block.SetAddress(2, values);
    return block;
}

TEST_F(InstrumentDriversTest, RegistersFuncOpmAndEepromInThatOrder)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        EXPECT_EQ(OsFindDevice("FUNC_DRV"), kOsErrDeviceNotFound);
        EXPECT_EQ(InitInstrumentDrivers(), 0);
        const int32_t func = OsFindDevice("FUNC_DRV");
        EXPECT_GT(func, 0);
        EXPECT_EQ(OsFindDevice("OPM_DRV"), func - 1);
        EXPECT_EQ(OsFindDevice("EEPROM"), func - 2);
        EXPECT_NE(OsGetInterruptData(kFuncInterruptEntry), nullptr);
    }));
}

TEST_F(InstrumentDriversTest, FreshEepromReadsErasedWordsAndCommitsWithItsChecksum)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([](const TempFolder& home) {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        EXPECT_EQ(EepromWord(0), 65535);
        EXPECT_EQ(EepromControl(18), -1);
        EXPECT_FALSE(std::filesystem::exists(home.Host("EEPROM.INI")));

        EXPECT_EQ(EepromControl(17), 0);
        const std::string text = ReadHostFile(home.Host("EEPROM.INI"));
        EXPECT_EQ(text.rfind("[EEPROM]\r\nADDRESS0=65535\r\n", 0), 0u) << text;
        // 999 words of 65535, carries dropped.
        EXPECT_NE(text.find("\r\nADDRESS999=64537\r\n"), std::string::npos);
        EXPECT_EQ(EepromControl(18), 0);
        EXPECT_EQ(EepromControl(99), 0);
    }));
}

TEST_F(InstrumentDriversTest, EveryCalibrationWordRoundTripsThroughTheFile)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([](const TempFolder& home) {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        for (const int32_t index : {0, 254, 255, 442, 998}) {
            EXPECT_EQ(SetEepromWord(index, static_cast<uint16_t>(1000 + index)), 2);
        }
        EXPECT_EQ(EepromControl(18), -1);
        ASSERT_EQ(EepromControl(17), 0);
        EXPECT_EQ(EepromControl(18), 0);
        EXPECT_EQ(EepromWord(255), 1255);

        CEepromInformationBlock reread(kEepromInstance);
        reread.SetFilePath(home.Path("EEPROM.INI").c_str());
        ASSERT_TRUE(reread.Load());
        for (const int32_t index : {0, 254, 255, 442, 998}) {
            EXPECT_EQ(reread.ReadWord(index), 1000 + index);
        }
        // A changed data word no longer matches the stored sum.
        EXPECT_EQ(SetEepromWord(300, 1), 2);
        EXPECT_EQ(EepromControl(18), -1);
    }));
}

TEST_F(InstrumentDriversTest, EepromTransfersOutsideTheImageAndEraseOnlyTouchTheirWords)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        EXPECT_EQ(SetEepromWord(1000, 7), -1); // not stored: not reported as done
        EXPECT_EQ(EepromWord(1000), 0);
        EXPECT_EQ(SetEepromWord(999, 7), 2);
        const int32_t handle = OsOpenDevice("EEPROM", "w");
        uint8_t bytes[3] = {};
        EXPECT_EQ(OsReadDevice(handle, bytes, 3), -1);
        EXPECT_EQ(OsWriteDevice(handle, bytes, 1), -1);
        EXPECT_EQ(OsWriteDevice(handle, nullptr, 2), -1);
        OsCloseDevice(handle);

        EXPECT_EQ(SetEepromWord(10, 5), 2);
        EXPECT_EQ(SetEepromWord(256, 5), 2);
        EXPECT_EQ(EepromControl(16), 2);
        EXPECT_EQ(EepromWord(10), 65535);
        EXPECT_EQ(EepromWord(256), 5);
        EXPECT_EQ(EepromWord(999), 7);
    }));
}

TEST_F(InstrumentDriversTest, ChecksumStoreReportsAFileThatCannotBeWritten)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([](const TempFolder& home) {
        std::filesystem::create_directory(home.Host("EEPROM.INI"));
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        EXPECT_EQ(EepromWord(3), 65535);
        EXPECT_EQ(EepromControl(17), -1);
    }));
}

TEST_F(InstrumentDriversTest, OpmBankRequestsAreCheckedAndMoveWholeChunks)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([](const TempFolder& home) {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        std::vector<uint16_t> values(513, 1);

        Block lastWords = Transfer(500, 12, values.data());
        EXPECT_EQ(Opm('>', lastWords), 12);
        EXPECT_EQ(values[0], 65535);
        EXPECT_EQ(values[11], 65535);
        EXPECT_EQ(values[12], 1);

        struct Case {
            int32_t command;
            int32_t start;
            int32_t count;
        };
        for (const Case c : {Case{'>', 500, 13}, Case{'=', 0, 513}, Case{'C', -1, 2},
                             Case{'B', 0, 0}, Case{'E', 1, 1}, Case{'D', 0, 2}, Case{'C', 512, 1}}) {
            SCOPED_TRACE(c.command);
            Block block = Transfer(c.start, c.count, values.data());
            EXPECT_EQ(Opm(c.command, block), -1);
        }
        Block noBuffer{0, 1};
        EXPECT_EQ(Opm('C', noBuffer), -1);

        for (size_t i = 0; i < 512; ++i) {
            values[i] = static_cast<uint16_t>(i * 3);
        }
        Block write = Transfer(0, 512, values.data());
        EXPECT_EQ(Opm('=', write), 512);
        std::vector<uint16_t> back(512, 0);
        Block read = Transfer(0, 512, back.data());
        EXPECT_EQ(Opm('>', read), 512);
        EXPECT_EQ(std::vector<uint16_t>(values.begin(), values.begin() + 512), back);

        uint16_t single = 4321;
        Block word = Transfer(0, 1, &single);
        EXPECT_EQ(Opm('D', word), 1);
        EXPECT_EQ(ReadSubsystemWord(0x8000), 4321);
        EXPECT_EQ(ReadSubsystemWord(0x7000), 65535);
        EXPECT_EQ(ReadSubsystemWord(0x6000 + 511), 511 * 3);

        Block save{0};
        EXPECT_EQ(Opm('<', save), 0);
        const std::string text = ReadHostFile(home.Host("SUBSYSTEM.INI"));
        EXPECT_EQ(text.rfind("[SUBSYSTEM]\r\n", 0), 0u);
        EXPECT_NE(text.find("\r\nADDRESS24587=33\r\n"), std::string::npos); // 0x6000 + 11
        EXPECT_NE(text.find("\r\nADDRESS32768=4321\r\n"), std::string::npos);
    }));
}

TEST_F(InstrumentDriversTest, OpmCommandsAnswerAsTheirTableSays)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        EXPECT_EQ(OsOpenDevice("OPM_DRV", ""), kOsErrDeviceNotFound);
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        struct Case {
            int32_t command;
            int32_t word;
            int32_t result;
        };
        const Case cases[] = {
            {'0', 0, 0},  {'2', 9, 0},   {'4', 9, 0},  {'5', 21, 0}, {'5', 22, -1},
            {'5', -1, -1}, {'6', 1, 0},  {'6', 22, 0}, {'6', 0, -1}, {'6', 23, -1},
            {'9', 0, 0},  {'?', 0, 0},   {'@', 0, 0},  {'A', 0, 0},  {'F', 0, 0},
            {'H', 0, 0},  {'/', 0, -1},  {'I', 0, -1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.command);
            Block block{c.word};
            EXPECT_EQ(Opm(c.command, block), c.result);
        }
        int32_t loaded = -1;
        Block flag;
        flag.SetAddress(0, &loaded);
        EXPECT_EQ(Opm('G', flag), 0);
        EXPECT_EQ(loaded, 1);
    }));
}

TEST_F(InstrumentDriversTest, FuncDriverReadsThePowerManagerRecord)
{
    EXPECT_IN_FRESH_PROCESS(WithFreshHome([] {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        PowerManagerRecord* record = GetPowerManagerRecord();
        StoreRecordField(record->internalTemperature, 25.12345);
        StoreRecordField(record->stateCode, 3);
        StoreRecordField(record->stateValue, 4);
        StoreRecordField(record->hardwareVersion, 0x0102);
        ReleasePowerManagerRecord();
        struct Case {
            int32_t code;
            int32_t result;
            int32_t word;
        };
        const Case cases[] = {
            {65, 0, 251234}, {66, 0, 3}, {67, 0, 4}, {68, 0, 0x0102}, {48, 0, -9},
            {52, 0, -9},     {53, -1, -9}, {64, -1, -9}, {47, -1, -9}, {69, -1, -9},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            Block block{-9};
            EXPECT_EQ(Control("FUNC_DRV", c.code, block, "r"), c.result);
            EXPECT_EQ(block.Get(0), c.word);
        }
    }));
}

} // namespace
