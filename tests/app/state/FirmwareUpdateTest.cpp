/*
 * Runs whole firmware updates on encrypted archives built in a temporary user folder and checks
 * what each one leaves behind. The fixture packs an archive, passes it to the update and records
 * what the callbacks report. The tests then compare the result code and phases with the state of
 * the settings backup, the user folder and the flash. Refused archives must leave the backup in
 * place and no extracted folder. The helper tests at the end call line matching, progress
 * reporting and folder removal directly.
 */
#include "app/state/FirmwareUpdate.h"

#include "support/app/state/StateTestSupport.h"
#include "support/app/state/UpdatePackageSupport.h"
#include "app/state/SystemFileContainer.h"
#include "platform/drivers/FlashRomDriver.h"
#include "platform/kernel/Kernel.h"
#include "platform/util/KeyFile.h"
#include "platform/util/ZipArchive.h"
#include "platform/util/ZipExtractor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace lumidoc::app::test {
namespace {

namespace fs = std::filesystem;

// One progress callback. flash is true when the callback came without a folder and member name,
// which is how the flash write is told apart from the extraction.
struct Progress {
    bool flash;
    int32_t percent;
};

// The recording fields only grow: Run appends to them and does not clear them, so a test that runs
// several updates has to clear the ones it compares.
class FirmwareUpdateTest : public UserFolderTest {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no update runs without the
        // kernel.
        ASSERT_EQ(OsInitKernel(), 0);
        // Stands for the user's settings. Whether it still exists after a run shows if the update
        // got as far as deleting the backup.
        WriteHostFile(home_.Host("BACKUP/backup.bin"), "settings");
    }

    // Writes the archive into the user folder's USB folder; its instrument path.
    std::string WriteArchive(const std::vector<Member>& members,
                             const std::string& password = util::GetUpdateArchivePassword()) const
    {
        WriteHostFile(home_.Host("USB/KM5510.QVX"), EncryptedArchive(members, password));
        return home_.Path("USB\\KM5510.QVX");
    }
    // The order matters, as tests change members by index: 0 is the description and 1 the program
    // image.
    std::vector<Member> Members(const std::string& description, size_t bodySize = 300000) const
    {
        return {{"KM5510/update.ini", description},
                {"KM5510/KM5510_MAIN.MIF", ProgramImage(bodySize)},
                {"KM5510/a.bin", "first listed file"}};
    }

    int32_t Run(const std::string& archive, const char* model = "KM5510")
    {
        return RunFirmwareUpdate(
            archive.c_str(), [this](int32_t phase) { phases_.push_back(phase); },
            [this](const char* folder, const char* name) { location_ = std::string(folder) + "|" + name; },
            [this](const char* folder, const char* member, int32_t percent, int32_t total) {
                EXPECT_EQ(total, 100);
                // The two names come as a pair, both set for an extracted member or both null for
                // the flash write; one without the other is an error.
                EXPECT_EQ(folder == nullptr, member == nullptr);
                progress_.push_back({folder == nullptr, percent});
            },
            [this](const char* version) { versions_.push_back(version); }, model);
    }

    // What the user folder holds besides the archive's folder.
    std::set<std::string> UserFolderEntries() const
    {
        // Only top-level names are collected, so BACKUP is listed even when backup.bin inside it
        // is gone. BackupExists covers that file separately.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(home_.Host())) {
            if (entry.path().filename() != "USB") {
                names.insert(entry.path().filename().string());
            }
        }
        return names;
    }
    bool BackupExists() const { return fs::exists(home_.Host("BACKUP/backup.bin")); }

    // Reads through the device driver, not through the update's own code. The checks are EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    static std::string ReadFlash(int32_t offset, int32_t length)
    {
        std::string bytes(static_cast<size_t>(length), '\0');
        const int32_t handle = OsOpenDevice("FLASHROM", "r");
        EXPECT_GT(handle, 0);
        EXPECT_EQ(OsSeekDevice(handle, offset), 0);
        EXPECT_EQ(OsReadDevice(handle, bytes.data(), length), length);
        OsCloseDevice(handle);
        return bytes;
    }

    std::vector<int32_t> phases_;
    std::string location_;
    std::vector<std::string> versions_;
    std::vector<Progress> progress_;
};

TEST_F(FirmwareUpdateTest, SuccessfulUpdateWritesTheImageAndLeavesNoBackupAndNoFolder)
{
    // Must have the same size as the default body in Members, since the flash is later compared
    // with this separately built image.
    const std::string image = ProgramImage(300000);
    const std::string archive = WriteArchive(Members(Description("KM5510", kOneCheckedItem)));
    ASSERT_EQ(Run(archive), 0);

    EXPECT_EQ(phases_, (std::vector<int32_t>{1, 6, 3, 2}));
    EXPECT_EQ(location_, home_.Path("USB\\") + "|KM5510.QVX");
    EXPECT_EQ(versions_, std::vector<std::string>{"2.00"});
    // Has to be fatal: front() and back() on an empty vector are undefined.
    ASSERT_FALSE(progress_.empty());
    EXPECT_FALSE(progress_.front().flash);
    EXPECT_TRUE(progress_.back().flash);
    EXPECT_EQ(progress_.back().percent, 100);
    // Both stages share one scale: extraction reports 0 to 20, the flash write 20 to 100. The last
    // value carries over between them, so an extraction ending at 20 may be followed by a flash
    // report of 20, but not of 19.
    int32_t last = 0;
    bool flashSeen = false;
    for (const Progress& p : progress_) {
        flashSeen = flashSeen || p.flash;
        EXPECT_EQ(p.flash, flashSeen); // extraction first, then the flash write
        EXPECT_GE(p.percent, p.flash ? 20 : 0);
        EXPECT_LE(p.percent, p.flash ? 100 : 20);
        EXPECT_GE(p.percent, last);
        last = p.percent;
    }

    // The container header lies directly before the program image offset, so reading starts one
    // header earlier and covers header and body together.
    const std::string flash = ReadFlash(kFlashProgramImageOffset - kContainerHeaderSize,
                                        static_cast<int32_t>(image.size()));
    EXPECT_EQ(flash, image);
    EXPECT_EQ(VerifyContainer({reinterpret_cast<const uint8_t*>(flash.data()), flash.size()}, nullptr), 0);
    EXPECT_FALSE(BackupExists());
    // The extracted folder is gone, while the BACKUP folder itself stays although its file was
    // deleted.
    EXPECT_EQ(UserFolderEntries(), std::set<std::string>{"BACKUP"});
}

TEST_F(FirmwareUpdateTest, ArchiveWithoutDescriptionExtractsNothing)
{
    // The only description sits at the archive's root instead of inside a folder, and does not
    // count as one.
    const std::string archive =
        WriteArchive({{"update.ini", Description("KM5510", kOneCheckedItem)}, {"KM5510/a.bin", "x"}});
    EXPECT_EQ(Run(archive), kUpdateMissing);
    EXPECT_EQ(phases_, std::vector<int32_t>{1});
    EXPECT_TRUE(progress_.empty());
    EXPECT_EQ(UserFolderEntries(), std::set<std::string>{"BACKUP"});
    // Called directly, as Run would supply callbacks: a null or absent archive must give the same
    // result with every callback left out.
    EXPECT_EQ(RunFirmwareUpdate(nullptr, nullptr, nullptr, nullptr, nullptr, "KM5510"), kUpdateMissing);
    EXPECT_EQ(RunFirmwareUpdate(home_.Path("USB\\NONE.QVX").c_str(), nullptr, nullptr, nullptr, nullptr, nullptr),
              kUpdateMissing);
}

TEST_F(FirmwareUpdateTest, OtherModelStopsAfterTheDescriptionAndKeepsTheSettingsFolder)
{
    // A description in a folder named like the settings folder.
    WriteHostFile(home_.Host("BACKUP/keep.txt"), "kept");
    std::vector<Member> members = Members(Description("KM5500", kOneCheckedItem));
    // The description's folder now has the name of the settings folder, so clearing away the
    // extracted folder by name would take the user's settings with it.
    members[0].name = "BACKUP/update.ini";
    EXPECT_EQ(Run(WriteArchive(members)), kUpdateWrongModel);
    EXPECT_EQ(phases_, std::vector<int32_t>{1});
    EXPECT_TRUE(versions_.empty());
    EXPECT_TRUE(progress_.empty()); // the whole archive was never extracted
    EXPECT_EQ(ReadHostFile(home_.Host("BACKUP/keep.txt")), "kept");
    EXPECT_TRUE(BackupExists());
    EXPECT_EQ(UserFolderEntries(), std::set<std::string>{"BACKUP"});
}

TEST_F(FirmwareUpdateTest, ListedFilesAreChecked)
{
    WriteHostFile(home_.Host("USB/outside.bin"), "beside the archive");
    struct Case {
        const char* what;
        std::string items;
        int32_t result;
    };
    // An item with check1=0 counts as not listed, so Num=1 with that item ends like Num=0. A
    // checked item whose source or save name cannot be found is an error of its own.
    const Case cases[] = {
        {"only check 0", "[TargetNum]\r\nNum=1\r\n[CheckData]\r\ncheck1=0\r\n[SourceName]\r\nFileName1=a.bin\r\n"
                         "[SaveName]\r\nFileName1=A\r\n",
         kUpdateNothingListed},
        {"no items", "[TargetNum]\r\nNum=0\r\n", kUpdateNothingListed},
        {"second name missing", "[TargetNum]\r\nNum=1\r\n[CheckData]\r\ncheck1=1\r\n"
                                "[SourceName]\r\nFileName1=a.bin,b.bin\r\n[SaveName]\r\nFileName1=A\r\n",
         kUpdateMissing},
        {"save name missing", "[TargetNum]\r\nNum=1\r\n[CheckData]\r\ncheck1=1\r\n[SourceName]\r\nFileName1=a.bin\r\n",
         kUpdateMissing},
        {"name leaving the folder", "[TargetNum]\r\nNum=1\r\n[CheckData]\r\ncheck1=1\r\n"
                                    "[SourceName]\r\nFileName1=../../USB/outside.bin\r\n[SaveName]\r\nFileName1=A\r\n",
         kUpdateMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        phases_.clear();
        EXPECT_EQ(Run(WriteArchive(Members(Description("KM5510", c.items)))), c.result);
        // The successful run's phases without the closing 2: the listed files are checked late,
        // yet before the backup is deleted.
        EXPECT_EQ(phases_, (std::vector<int32_t>{1, 6, 3}));
        EXPECT_TRUE(BackupExists());
        EXPECT_EQ(UserFolderEntries(), std::set<std::string>{"BACKUP"});
    }
}

TEST_F(FirmwareUpdateTest, ArchivesThatCannotBeTakenAreRefused)
{
    std::vector<Member> longListing = Members(Description("KM5510", kOneCheckedItem));
    for (int i = 0; i < 20; ++i) {
        longListing.push_back({"KM5510/filler-" + std::to_string(i) + std::string(40, 'f'), "f"});
    }
    std::vector<Member> longName = Members(Description("KM5510", kOneCheckedItem));
    longName[0].name = "KM5510/" + std::string(245, 'n') + ".ini"; // 256 characters
    std::vector<Member> climbing = Members(Description("KM5510", kOneCheckedItem));
    climbing[0].name = "../update.ini";
    struct Case {
        const char* what;
        std::string archive;
        int32_t result;
        std::vector<int32_t> phases;
    };
    const std::string password = util::GetUpdateArchivePassword();
    // The first three cases stop in phase 1. The last one has a body two bytes longer than the
    // space from the program image offset to the end of the flash, so it fails only at the erase.
    const Case cases[] = {
        {"listing above 2048 bytes", EncryptedArchive(longListing, password), kUpdateMissing, {1}},
        {"member name of 256 characters", EncryptedArchive(longName, password), kUpdateMissing, {1}},
        {"member leaving the folder", EncryptedArchive(climbing, password), util::kZipErrUnsafeName, {1}},
        {"image too large for the program area",
         EncryptedArchive(
             Members(Description("KM5510", kOneCheckedItem), kFlashImageBytes - kFlashProgramImageOffset + 2),
             password),
         kFlashEraseFailed,
         {1, 6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        phases_.clear();
        progress_.clear();
        WriteHostFile(home_.Host("USB/KM5510.QVX"), c.archive);
        EXPECT_EQ(Run(home_.Path("USB\\KM5510.QVX")), c.result);
        EXPECT_EQ(phases_, c.phases);
        // Extraction progress is allowed, since the oversized image is unpacked first; a flash
        // report would mean that writing had begun.
        EXPECT_TRUE(std::none_of(progress_.begin(), progress_.end(), [](const Progress& p) { return p.flash; }));
        EXPECT_TRUE(BackupExists());
        EXPECT_EQ(UserFolderEntries(), std::set<std::string>{"BACKUP"});
    }
}

TEST_F(FirmwareUpdateTest, ArchiveOfAnotherPasswordIsRefused)
{
    const int32_t result = Run(WriteArchive(Members(Description("KM5510", kOneCheckedItem)), "not the password"));
    // Decrypting with the wrong password yields garbage, which either breaks the inflate stream or
    // unpacks to data with the wrong CRC. Both count as refusal.
    EXPECT_TRUE(result == util::kZipErrCrc || result == util::kZipErrInflate) << result;
    EXPECT_EQ(phases_, std::vector<int32_t>{1});
    EXPECT_TRUE(BackupExists());
    EXPECT_EQ(UserFolderEntries(), std::set<std::string>{"BACKUP"});
}

TEST_F(FirmwareUpdateTest, DamagedImageIsRefusedBeforeTheBackupIsDeleted)
{
    std::vector<Member> members = Members(Description("KM5510", kOneCheckedItem));
    // Flips one bit in the image's body, behind the header, so the archive itself stays valid and
    // only the container's CRC fails.
    members[1].data[kContainerHeaderSize + 10] ^= 0x01;
    EXPECT_EQ(Run(WriteArchive(members)), kContainerCrcMismatch);
    EXPECT_TRUE(BackupExists());
    EXPECT_EQ(UserFolderEntries(), std::set<std::string>{"BACKUP"});
}

TEST(FirmwareUpdateHelpersTest, FindMatchingLineStopsAtTheFirstMatch)
{
    // Room for 15 characters and the terminator. The 21-character match below therefore gives -1
    // instead of a shortened name, while the one of exactly 15 is accepted.
    char line[16];
    EXPECT_EQ(FindMatchingLine(line, sizeof line, "a.ini\nK/u.ini\nK/v.ini\n", "*/*.ini"), 1);
    EXPECT_STREQ(line, "K/u.ini");
    EXPECT_EQ(FindMatchingLine(line, sizeof line, "a.ini\nb.txt\n", "*/*.ini"), 0);
    EXPECT_EQ(FindMatchingLine(line, sizeof line, "", "*"), 0);
    // The last line counts even without a line break after it.
    EXPECT_EQ(FindMatchingLine(line, sizeof line, "K/last.ini", "*/*.ini"), 1);
    EXPECT_STREQ(line, "K/last.ini");
    // A line that does not fit the destination is refused.
    EXPECT_EQ(FindMatchingLine(line, sizeof line, "x\nK/0123456789abcde.ini\n", "*/*.ini"), -1);
    EXPECT_EQ(FindMatchingLine(line, sizeof line, "K/012345678.ini\n", "*/*.ini"), 1); // 15 characters
}

TEST(FirmwareUpdateHelpersTest, KeptProgressFunctionEndsWithTheUpdate)
{
    std::vector<int32_t> percents;
    // Outside an update no progress function is kept.
    ReportFlashProgress(1, 2);
    ReportExtractionProgress("f", "m", 1, 2);
    EXPECT_TRUE(percents.empty());

    const util::test::TempFolder home;
    util::SetUserFolder(home.Path().c_str());
    // Holds no description, so the update ends before extraction and reports no progress itself.
    WriteHostFile(home.Host("a.zip"), EncryptedArchive({{"x.bin", "x"}}, util::GetUpdateArchivePassword()));
    // An update that ends early still clears the kept function.
    RunFirmwareUpdate(home.Path("a.zip").c_str(), nullptr, nullptr,
                      [&percents](const char*, const char*, int32_t percent, int32_t) { percents.push_back(percent); },
                      nullptr, nullptr);
    util::SetUserFolder(nullptr);
    // The callback holds a reference to percents; if it were still kept, this call would add an
    // entry.
    ReportFlashProgress(1, 2);
    EXPECT_TRUE(percents.empty());
}

TEST(FirmwareUpdateHelpersTest, RemoveExtractedFolderRemovesOnlyPlainNamedFolders)
{
    const util::test::TempFolder home;
    WriteHostFile(home.Host("work/sub/f.txt"), "f");
    WriteHostFile(home.Host("file.txt"), "f");
    EXPECT_EQ(RemoveExtractedFolder("work", home.Path().c_str()), 0);
    EXPECT_FALSE(fs::exists(home.Host("work")));
    EXPECT_EQ(RemoveExtractedFolder("missing", home.Path().c_str()), 0);
    // The name has to match exactly: "file" does not reach file.txt, and a folder that is not
    // there counts as success.
    EXPECT_EQ(RemoveExtractedFolder("file", home.Path().c_str()), 0);
    EXPECT_TRUE(fs::exists(home.Host("file.txt")));
    // Created again because the first call removed it; the refused calls below need a folder that
    // could be lost, as "..\work" leads from sub back to it.
    WriteHostFile(home.Host("work/g.txt"), "g");
    EXPECT_EQ(RemoveExtractedFolder("..\\work", home.Path("sub").c_str()), kUpdateDeleteFailed);
    EXPECT_EQ(RemoveExtractedFolder(nullptr, home.Path().c_str()), kUpdateDeleteFailed);
    EXPECT_TRUE(fs::exists(home.Host("work/g.txt")));
}

} // namespace
} // namespace lumidoc::app::test
