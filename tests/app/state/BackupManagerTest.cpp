#include "app/state/BackupManager.h"

#include "support/app/state/StateTestSupport.h"
#include "app/state/MeasureDataBackup.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

namespace lumidoc::app::test {
namespace {

namespace fs = std::filesystem;

uint32_t LittleWord(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    return value;
}

void PutLittleWord(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

uint32_t ZlibCrc(const std::string& bytes, size_t offset, size_t length)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + offset), static_cast<uInt>(length)));
}

// Three plain blocks of 10, 20 and 7 bytes.
struct Blocks {
    std::array<uint8_t, 10> a{};
    std::array<uint8_t, 20> b{};
    std::array<uint8_t, 7> c{};

    void Fill(uint8_t seed)
    {
        FillBlock(a.data(), a.size(), seed);
        FillBlock(b.data(), b.size(), static_cast<uint8_t>(seed + 1));
        FillBlock(c.data(), c.size(), static_cast<uint8_t>(seed + 2));
    }
    static void FillBlock(uint8_t* block, size_t size, uint8_t seed)
    {
        for (size_t i = 0; i < size; ++i) {
            block[i] = static_cast<uint8_t>(seed + i * 3);
        }
    }
    bool operator==(const Blocks&) const = default;
};

class BackupManagerTest : public UserFolderTest {
protected:
    static constexpr size_t kFileSize = 68 + (16 + 10) + (16 + 20) + (16 + 7);

    BackupManagerTest() { PointAtBackup(manager_, blocks_); }

    // Points a manager at the user folder's BACKUP folder, version "1.07".
    void PointAtBackup(CBackupManager& manager, Blocks& blocks, const char* version = "1.07") const
    {
        EXPECT_EQ(manager.SetFolder(home_.Path().c_str()), 0);
        EXPECT_EQ(manager.SetSubfolder("BACKUP"), 0);
        EXPECT_EQ(manager.SetHeaderText1(version), 0);
        EXPECT_EQ(manager.SetHeaderText2("2024/01/02 10:00:00"), 0);
        EXPECT_EQ(manager.RegisterBlock(blocks.a.data(), blocks.a.size()), 0);
        EXPECT_EQ(manager.RegisterBlock(blocks.b.data(), blocks.b.size()), 0);
        EXPECT_EQ(manager.RegisterBlock(blocks.c.data(), blocks.c.size()), 0);
    }
    std::string MainPath() const { return home_.Path("BACKUP\\backup.bin"); }
    std::string Main() const { return ReadHostFile(home_.Host("BACKUP/backup.bin")); }
    void WriteMain(const std::string& bytes) const { WriteHostFile(home_.Host("BACKUP/backup.bin"), bytes); }
    bool MainExists() const { return fs::exists(home_.Host("BACKUP/backup.bin")); }
    bool FallbackExists() const { return fs::exists(home_.Host("BACKUP/backupBackup.bin")); }

    // Saves the blocks filled from the seed and returns the file.
    std::string SavedWith(uint8_t seed)
    {
        blocks_.Fill(seed);
        EXPECT_EQ(manager_.Save(), 0);
        return Main();
    }

    Blocks blocks_;
    CBackupManager manager_;
};

TEST_F(BackupManagerTest, FileLayoutByteByByte)
{
    const std::string file = SavedWith(5);
    ASSERT_EQ(file.size(), kFileSize);
    EXPECT_EQ(file.substr(0, 4), std::string("\0\0\0\x44", 4));
    EXPECT_EQ(file.substr(4, 8), std::string("BACKUP\0\0", 8));
    EXPECT_EQ(file.substr(12, 28), "1.07" + std::string(24, '\0'));
    EXPECT_EQ(file.substr(40, 28), "2024/01/02 10:00:00" + std::string(9, '\0'));
    size_t offset = 68;
    for (const auto& [data, length] : {std::pair<const uint8_t*, size_t>{blocks_.a.data(), blocks_.a.size()},
                                       {blocks_.b.data(), blocks_.b.size()},
                                       {blocks_.c.data(), blocks_.c.size()}}) {
        EXPECT_EQ(file.substr(offset, 4), "BACK");
        EXPECT_EQ(LittleWord(file, offset + 4), 0u);
        EXPECT_EQ(LittleWord(file, offset + 8), length);
        EXPECT_EQ(LittleWord(file, offset + 12), ZlibCrc(file, offset + 16, length));
        EXPECT_EQ(std::memcmp(file.data() + offset + 16, data, length), 0);
        offset += 16 + length;
    }
    EXPECT_EQ(ModeOf("BACKUP/backup.bin"), 0600u);
}

TEST_F(BackupManagerTest, SaveAndRestoreRoundTrip)
{
    SavedWith(5);
    const Blocks saved = blocks_;
    blocks_.Fill(90);
    EXPECT_EQ(manager_.Restore(), 0);
    EXPECT_EQ(blocks_, saved);
    EXPECT_TRUE(MainExists());

    // A second save replaces the file through the kept image.
    blocks_.Fill(40);
    EXPECT_EQ(manager_.Save(), 0);
    const Blocks second = blocks_;
    blocks_.Fill(0);
    EXPECT_EQ(manager_.RestoreFrom(MainPath().c_str()), 0);
    EXPECT_EQ(blocks_, second);
    EXPECT_EQ(&GetBackupManager(), &GetBackupManager());
}

TEST_F(BackupManagerTest, NoFileGivesMissingAndChangesNothing)
{
    blocks_.Fill(7);
    const Blocks before = blocks_;
    EXPECT_EQ(manager_.RestoreFrom(MainPath().c_str()), kBackupFileMissing);
    EXPECT_EQ(manager_.Restore(), kBackupFileMissing);
    EXPECT_EQ(blocks_, before);
    EXPECT_FALSE(fs::exists(home_.Host("BACKUP")));
}

TEST_F(BackupManagerTest, FileOfAnotherSizeIsRefusedAndDeleted)
{
    const std::string file = SavedWith(5);
    blocks_.Fill(60);
    const Blocks before = blocks_;
    WriteMain(file.substr(0, file.size() - 1));
    EXPECT_EQ(manager_.RestoreFrom(MainPath().c_str()), kBackupRefused);
    EXPECT_EQ(manager_.Restore(), kBackupFileMissing);
    EXPECT_FALSE(MainExists());
    EXPECT_EQ(blocks_, before);
}

TEST_F(BackupManagerTest, BadThirdRecordChangesNoBlockAndTheFallbackIsTried)
{
    const std::string good = SavedWith(5);
    const Blocks fallbackValues = blocks_;
    fs::copy_file(home_.Host("BACKUP/backup.bin"), home_.Host("BACKUP/backupBackup.bin"));
    std::string bad = SavedWith(20);
    bad[68 + 26 + 36 + 16 + 3] ^= 0x40; // a data byte of the third record
    WriteMain(bad);

    blocks_.Fill(99);
    const Blocks before = blocks_;
    EXPECT_EQ(manager_.RestoreFrom(MainPath().c_str()), kBackupRefused);
    EXPECT_EQ(blocks_, before); // not even the first two blocks

    EXPECT_EQ(manager_.Restore(), 0);
    EXPECT_EQ(blocks_, fallbackValues);
    EXPECT_FALSE(MainExists());
    EXPECT_TRUE(FallbackExists());

    // A refused fallback is deleted too.
    WriteHostFile(home_.Host("BACKUP/backupBackup.bin"), bad);
    EXPECT_EQ(manager_.Restore(), kBackupRefused);
    EXPECT_FALSE(FallbackExists());
    EXPECT_EQ(blocks_, fallbackValues);
}

TEST_F(BackupManagerTest, RecordsOfOtherLengthsAreRefusedEvenWhenTheTotalMatches)
{
    std::string file = SavedWith(5);
    // Records of 12 and 18 bytes where 10 and 20 are registered.
    std::string shifted = file.substr(0, 68);
    const std::string dataA = file.substr(68 + 16, 10) + "xy";
    const std::string dataB = file.substr(68 + 26 + 16, 18);
    for (const std::string& data : {dataA, dataB}) {
        std::string header = "BACK" + std::string(12, '\0');
        PutLittleWord(header, 8, static_cast<uint32_t>(data.size()));
        PutLittleWord(header, 12, ZlibCrc(data, 0, data.size()));
        shifted += header + data;
    }
    shifted += file.substr(68 + 26 + 36);
    ASSERT_EQ(shifted.size(), file.size());
    WriteMain(shifted);
    blocks_.Fill(77);
    const Blocks before = blocks_;
    EXPECT_EQ(manager_.RestoreFrom(MainPath().c_str()), kBackupRefused);
    EXPECT_EQ(blocks_, before);
}

TEST_F(BackupManagerTest, FirstTextMustBeginWithTheRunningVersion)
{
    struct Case {
        const char* written;
        const char* running;
        int32_t result;
    };
    const Case cases[] = {{"1.07", "1.08", kBackupRefused}, {"1.07x", "1.07", 0}, {"1.07", "1.07", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " under " + c.running);
        Blocks writerBlocks;
        CBackupManager writer;
        PointAtBackup(writer, writerBlocks, c.written);
        writerBlocks.Fill(3);
        ASSERT_EQ(writer.Save(), 0);

        Blocks readerBlocks;
        CBackupManager reader;
        PointAtBackup(reader, readerBlocks, c.running);
        EXPECT_EQ(reader.RestoreFrom(MainPath().c_str()), c.result);
        EXPECT_EQ(readerBlocks == writerBlocks, c.result == 0);
    }
}

TEST_F(BackupManagerTest, NothingRegisteredWritesNoFile)
{
    CBackupManager empty;
    empty.SetFolder(home_.Path().c_str());
    empty.SetSubfolder("BACKUP");
    EXPECT_EQ(empty.Save(), kBackupNoBlock);
    EXPECT_FALSE(MainExists());
    EXPECT_EQ(empty.RegisterBlock(nullptr, 4), kBackupNoBlock);
    uint8_t byte = 0;
    EXPECT_EQ(empty.RegisterBlock(&byte, 0), kBackupNoBlock);
    EXPECT_EQ(empty.RegisterObject(nullptr), kBackupNoBlock);
    EXPECT_EQ(empty.Save(), kBackupNoBlock);
}

TEST_F(BackupManagerTest, FailedWriteKeepsTheOldFile)
{
    const std::string old = SavedWith(5);
    blocks_.Fill(50);
    {
        const FileSizeLimit limit(kFileSize - 1);
        EXPECT_EQ(manager_.Save(), kBackupShortWrite);
    }
    EXPECT_EQ(Main(), old);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(home_.Host("BACKUP")), fs::directory_iterator()), 1);

    EXPECT_EQ(manager_.WriteTo(home_.Path("missing\\backup.bin").c_str()), kBackupOpenFailed);
}

TEST_F(BackupManagerTest, DeleteRemovesTheFile)
{
    SavedWith(5);
    EXPECT_EQ(manager_.Delete(), 0);
    EXPECT_FALSE(MainExists());
    EXPECT_EQ(manager_.Delete(), 0);
}

TEST_F(BackupManagerTest, TooLongNamesAreRefused)
{
    const std::string tooLong(256, 'n');
    EXPECT_EQ(manager_.SetFolder(tooLong.c_str()), kBackupTextTooLong);
    EXPECT_EQ(manager_.SetSubfolder(tooLong.c_str()), kBackupTextTooLong);
    EXPECT_EQ(manager_.SetFileNames("a.bin", tooLong.c_str()), kBackupTextTooLong);
    SavedWith(5);
    EXPECT_TRUE(MainExists());
    EXPECT_EQ(manager_.SetFileNames("other.bin", "otherBackup.bin"), 0);
    EXPECT_EQ(manager_.Save(), 0);
    EXPECT_TRUE(fs::exists(home_.Host("BACKUP/other.bin")));
}

TEST_F(BackupManagerTest, MeasurementObjectsRestoreEqualValuesIntoFreshObjects)
{
    CPowerMeterData meter;
    for (uint16_t detector = 0; detector < 2; ++detector) {
        for (uint16_t range = 0; range < 15; ++range) {
            for (uint16_t modulation = 0; modulation < 4; ++modulation) {
                meter.SetCalibrationTableD(detector, range, modulation, (detector * 15 + range) * 11 - 300 + modulation);
            }
        }
    }
    meter.SetCalibrationTableA(0, -17, 4);
    meter.SetDetectorCalibrationWord2(1, 9);
    meter.SetCalibrationWordB(123);
    meter.SetCalibrationTime(5, 1);
    meter.SetModuleShortIdText(1, "OPM2");
    meter.SetModuleText("V1.23");
    ASSERT_TRUE(meter.SetCorrectionPoint(1, 1310, 40));
    ASSERT_TRUE(meter.SetCorrectionPoint(1, 1550, 80));
    ASSERT_TRUE(meter.SetCorrectionPoint(0, 850, -5));
    CPowerMonitorData monitor;
    monitor.SetCalibrationCoefficient(17000, 3);
    monitor.SetCalibrationDac(1000, 6);
    monitor.SetRange(4);

    CPowerMeterDataBackup meterBackup(meter);
    CPowerMonitorDataBackup monitorBackup(monitor);
    EXPECT_EQ(manager_.RegisterObject(&meterBackup), 0);
    EXPECT_EQ(manager_.RegisterObject(&monitorBackup), 0);
    blocks_.Fill(1);
    ASSERT_EQ(manager_.Save(), 0);
    EXPECT_EQ(Main().size(), kFileSize + 16 + sizeof(PowerMeterDataRecord) + 16 + sizeof(PowerMonitorDataRecord));

    Blocks freshBlocks;
    CPowerMeterData freshMeter;
    CPowerMonitorData freshMonitor;
    CPowerMeterDataBackup freshMeterBackup(freshMeter);
    CPowerMonitorDataBackup freshMonitorBackup(freshMonitor);
    CBackupManager reader;
    PointAtBackup(reader, freshBlocks);
    reader.RegisterObject(&freshMeterBackup);
    reader.RegisterObject(&freshMonitorBackup);
    ASSERT_EQ(reader.Restore(), 0);

    EXPECT_EQ(freshBlocks, blocks_);
    for (uint16_t detector = 0; detector < 2; ++detector) {
        EXPECT_EQ(freshMeter.GetDetectorCalibrationWord2(detector), meter.GetDetectorCalibrationWord2(detector));
        for (uint16_t step = 0; step < 15; ++step) {
            EXPECT_EQ(freshMeter.GetCalibrationTableAAt(detector, step), meter.GetCalibrationTableAAt(detector, step));
            for (uint16_t modulation = 0; modulation < 4; ++modulation) {
                EXPECT_EQ(freshMeter.GetCalibrationTableDAt(detector, step, modulation),
                          meter.GetCalibrationTableDAt(detector, step, modulation));
            }
        }
        for (int32_t wavelength : {800, 850, 1310, 1400, 1550, 1700}) {
            EXPECT_EQ(freshMeter.GetWavelengthCorrection(detector, wavelength),
                      meter.GetWavelengthCorrection(detector, wavelength));
        }
    }
    EXPECT_EQ(freshMeter.GetWavelengthCorrection(1, 1430), 60);
    EXPECT_EQ(freshMeter.GetCalibrationWordB(), 123);
    EXPECT_EQ(freshMeter.GetCalibrationTime(), (int64_t{1} << 32) + 5);
    char text[40];
    freshMeter.GetModuleShortIdText(1, text, sizeof text);
    EXPECT_STREQ(text, "OPM2");
    freshMeter.GetModuleText(text, sizeof text);
    EXPECT_STREQ(text, "V1.23");
    for (uint16_t index = 0; index < 7; ++index) {
        EXPECT_EQ(freshMonitor.GetCalibrationCoefficient(index), monitor.GetCalibrationCoefficient(index));
        EXPECT_EQ(freshMonitor.GetCalibrationDac(index), monitor.GetCalibrationDac(index));
    }
    EXPECT_EQ(freshMonitor.GetRange(), 4);
}

TEST_F(BackupManagerTest, ObjectRecordsTheObjectCannotHoldAreRefused)
{
    CPowerMeterData meter;
    CPowerMeterDataBackup backup(meter);
    ASSERT_EQ(manager_.RegisterObject(&backup), 0);
    ASSERT_EQ(manager_.Save(), 0);
    std::string file = Main();
    const size_t record = kFileSize + 16; // the power meter's data
    const size_t firstTable = record + offsetof(PowerMeterDataRecord, corrections);
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const Case cases[] = {
        {"151 points", firstTable, 151},
        {"no points", firstTable, 0},
        {"wavelengths not rising", firstTable + 4, 1700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = file;
        PutLittleWord(bad, firstTable, 2); // points at 1310 and 1700 nm
        PutLittleWord(bad, firstTable + 4, 1310);
        PutLittleWord(bad, c.offset, c.value);
        PutLittleWord(bad, record - 4, ZlibCrc(bad, record, sizeof(PowerMeterDataRecord)));
        WriteMain(bad);
        ASSERT_TRUE(meter.SetCorrectionPoint(0, 1310, 9));
        blocks_.Fill(70);
        const Blocks before = blocks_;
        EXPECT_EQ(manager_.RestoreFrom(MainPath().c_str()), kBackupRefused);
        EXPECT_EQ(blocks_, before);
        EXPECT_EQ(meter.GetWavelengthCorrection(0, 1310), 9);
    }
}

} // namespace
} // namespace lumidoc::app::test
