// Screen pictures of every kind, the information pictures of File 1, the
// save into the day's folder (File 3), the router's picture, archive and
// trace-CSV types, and the multi-fibre project archive.

#include "support/grams/sync/FakeSyncSystemManager.h"
#include "support/grams/file/FileGramWorld.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ZipListing.h"
#include "trace/model/SystemInformation.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace filegramtest {
namespace {

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::WriteHostFile;

// An 8-bit BMP of the screen: 14 bytes of file header, 40 of information header and 256 palette
// entries of 4 bytes make 1078, then one byte per pixel. Rows of 800 bytes are a multiple of 4 and
// need no padding, so the file has 481078 bytes.
constexpr size_t kBmpFileBytes = 1078 + 800 * 600;

// Goes from the highest byte down, shifting the value by 8 bits each time: 36 04 00 00 (hex)
// becomes 0x0436, which is 1078. The caller makes sure that the bytes exist and that width is at
// most 4.
uint32_t LittleEndianAt(const std::string& bytes, size_t at, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        // The cast to an unsigned byte keeps a char above 0x7F from spreading its sign over the
        // upper bits.
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// The size test comes first and ends the check for an empty or short file, so the header reads
// stay inside the string. The offsets hold the start of the pixels (10), width (18), height (22)
// and bits per pixel (28).
bool IsScreenBmp(const std::string& bytes)
{
    return bytes.size() == kBmpFileBytes && bytes.compare(0, 2, "BM") == 0 && LittleEndianAt(bytes, 10, 4) == 1078 &&
           LittleEndianAt(bytes, 18, 4) == 800 && LittleEndianAt(bytes, 22, 4) == 600 &&
           LittleEndianAt(bytes, 28, 2) == 8;
}

// 15 December 2026, 10:20:30 UTC.
int64_t FixedPictureClock() { return 1797330030; }

// Gives the picture tests a fixed model, version, time zone and clock. These are set process-wide,
// so TearDown has to undo each of them.
class FileScreenPictureTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        File().SetFunction23(5); // a plain save: the stored type holds
        File().SetSaveItem(0, 2); // names by the ID number
        lumidoc::util::MakeDirectoryTree(lumidoc::util::GetDataFolder());
        lumidoc::util::HostPathOf(lumidoc::util::GetDataFolder(), dataHost_);
        system_.texts[SyncSystemText::Model] = "KM5510";
        system_.versionTexts[SyncVersionText::Firmware] = "1.02";
        SetSyncSystemManager(&system_);
        // With zone and clock fixed, names made from the time can be written out in the tests,
        // such as 26_12_15 for a day's folder.
        lumidoc::os::SetTimeZone("UTC");
        lumidoc::os::SetWallClockSource(&FixedPictureClock);
    }
    void TearDown() override
    {
        // The manager points to a member of this fixture and has to be withdrawn before the
        // fixture is destroyed.
        SetSyncSystemManager(nullptr);
        lumidoc::os::SetWallClockSource(nullptr);
        lumidoc::os::SetTimeZone(nullptr);
        FileGramWorld::TearDown();
    }
    void SetType(uint16_t type) { File().SetOtdrFileType(type); }
    // The medium of the File area: one entry whose root is the folder.
    void SetMediumRoot(const std::string& relative)
    {
        // Entry 0 is overwritten and the count set to 1, so no other medium can be chosen.
        SetMediaEntry(GetMediaTable()[0], "Internal Memory", folder_->Path(relative).c_str(), kMediumLocal);
        SetMediaCount(1);
    }
    // The order of the names is not defined, so callers use the count or a folder with one entry.
    // The folder has to exist, or the iterator throws.
    std::vector<std::string> NamesIn(const std::string& hostFolder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(hostFolder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::string dataHost_;
    lumidoc::test::FakeSyncSystemManager system_;
};

TEST_F(FileScreenPictureTest, EveryKindOfScreenPicture)
{
    // The kind number picks the format: 6 is BMP, 7 PNG and 8 JPEG. The extension in the path only
    // names the file.
    ASSERT_EQ(File().SaveScreenPicture(6, DestinationPath("S.BMP").c_str()), 0);
    EXPECT_TRUE(IsScreenBmp(ReadHostFile(DestinationHost("S.BMP"))));

    ASSERT_EQ(File().SaveScreenPicture(7, DestinationPath("S.PNG").c_str()), 0);
    EXPECT_EQ(ReadHostFile(DestinationHost("S.PNG")).substr(0, 4), "\x89PNG");

    ASSERT_EQ(File().SaveScreenPicture(8, DestinationPath("S.JPG").c_str()), 0);
    const std::string jpeg = ReadHostFile(DestinationHost("S.JPG"));
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    // The JPEG also carries the maker and the model as text; KM5510 is what the fake system
    // manager answers.
    EXPECT_NE(jpeg.find(kSorMakerCompanyName), std::string::npos);
    EXPECT_NE(jpeg.find("KM5510"), std::string::npos);

    // Kind 9 returns 0 although no file is written, so a result of 0 alone does not prove that a
    // picture exists.
    EXPECT_EQ(File().SaveScreenPicture(9, DestinationPath("S.GIF").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("S.GIF")));
}

TEST_F(FileScreenPictureTest, FailedPictureLeavesTheOldFileWhole)
{
    WriteHostFile(DestinationHost("OLD.BMP"), "old picture");
    {
        // 4096 bytes are far below the 481078 of a BMP, so the write starts and then fails. The
        // braces end the limit before the results are checked.
        lumidoc::util::test::FileSizeLimit limit(4096);
        EXPECT_EQ(File().SaveScreenPicture(6, DestinationPath("OLD.BMP").c_str()), 704);
        EXPECT_EQ(File().SaveScreenPicture(6, DestinationPath("NEW.BMP").c_str()), 704);
    }
    EXPECT_EQ(ReadHostFile(DestinationHost("OLD.BMP")), "old picture");
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("NEW.BMP")));
    // Only OLD.BMP is left: the failed saves leave no partial or temporary file behind.
    EXPECT_EQ(lumidoc::util::test::CountEntries(folder_->Host("dst")), 1u);
}

TEST_F(FileScreenPictureTest, InformationPicturesReplaceTheirName)
{
    // Picture 5 is not one of the information pictures: the result is 1 and the data folder stays
    // empty.
    EXPECT_EQ(Run(1, 5), 1);
    EXPECT_TRUE(NamesIn(dataHost_).empty());

    WriteHostFile(dataHost_ + "/SystemInfo.BMP", "old");
    // This picture has a fixed name, so it replaces the old file. The battery picture below
    // carries the time to the second and would get a new name one second later.
    ASSERT_EQ(Run(1, 0), 0);
    EXPECT_TRUE(IsScreenBmp(ReadHostFile(dataHost_ + "/SystemInfo.BMP")));

    // Twice in one second: the second battery picture replaces the first.
    ASSERT_EQ(Run(1, 3), 0);
    ASSERT_EQ(Run(1, 3), 0);
    EXPECT_TRUE(IsScreenBmp(ReadHostFile(dataHost_ + "/BatteryInfo_2026_12_15_10_20_30.BMP")));
    // One system picture and one battery picture, after three saves.
    EXPECT_EQ(NamesIn(dataHost_).size(), 2u);
}

TEST_F(FileScreenPictureTest, DayFolderSaveAndTheScheduleException)
{
    SetMediumRoot("root");
    // The medium's root has to exist beforehand; the save makes only the day's folder in it.
    std::filesystem::create_directories(folder_->Host("root"));
    SetType(6);
    ASSERT_EQ(Run(3), 0);
    const std::vector<std::string> days = NamesIn(folder_->Host("root"));
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0], "26_12_15");
    const std::vector<std::string> saved = NamesIn(folder_->Host("root/" + days[0]));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(IsScreenBmp(ReadHostFile(folder_->Host("root/" + days[0] + "/" + saved[0]))));

    // The schedule measurement saves in the current folder, no day's folder.
    ListSource();
    // Menu function 14 switches the day's folder off, so the picture goes to the folder listed
    // just before, and root still holds its single day.
    Container().GetMenuGram()->SetMenuFunction(14);
    ASSERT_EQ(Run(3), 0);
    EXPECT_EQ(NamesIn(folder_->Host("src")).size(), 1u);
    EXPECT_EQ(NamesIn(folder_->Host("root")).size(), 1u);

    // Without the drive's root the day's folder cannot be made.
    Container().GetMenuGram()->SetMenuFunction(1);
    // The folder gone is never created: the save reports 646 and does not make the missing root
    // itself.
    SetMediumRoot("gone");
    EXPECT_EQ(Run(3), 646);
    EXPECT_FALSE(std::filesystem::exists(folder_->Host("gone")));
}

TEST_F(FileScreenPictureTest, DayFolderSaveTurnsOtherTypesIntoTraces)
{
    SetMediumRoot("src");
    // Type 12 is replaced by 1 in the stored setting, while 4 is kept. Only the type is checked
    // here, not the result of the save.
    SetType(12);
    Run(3);
    EXPECT_EQ(File().GetFileType(), 1);
    SetType(4);
    Run(3);
    EXPECT_EQ(File().GetFileType(), 4);
}

TEST_F(FileScreenPictureTest, RouterWritesPicturesAndRefusesAnEmptyTraceCsv)
{
    SetType(6);
    // A bare file name is taken relative to the current folder, which is why the picture is looked
    // for in src.
    ASSERT_EQ(File().SaveFileByType("P.BMP"), 0);
    EXPECT_TRUE(IsScreenBmp(ReadHostFile(SourceHost("P.BMP"))));

    // No trace is loaded, and each CSV type has its own code for that: 705 for type 4 and 706 for
    // type 5. Neither leaves an empty file.
    SetType(4);
    EXPECT_EQ(File().SaveFileByType("T.CSV"), 705);
    EXPECT_FALSE(std::filesystem::exists(SourceHost("T.CSV")));
    SetType(5);
    EXPECT_EQ(File().SaveFileByType("E.CSV"), 706);
    EXPECT_FALSE(std::filesystem::exists(SourceHost("E.CSV")));
}

TEST_F(FileScreenPictureTest, TraceWithPictureSavesThePictureOnlyAfterTheTrace)
{
    if (!AddSample("A1.SOR")) {
        GTEST_SKIP() << "public sample SOR files absent";
    }
    ListSource();
    ASSERT_EQ(File().LoadTraceFile((folder_->Path("src") + "/A1.SOR").c_str(), "A1.SOR", 1), 0);
    CSystemInformation& identity = *Container().GetCurrentWaveformViewer()->GetSystemInformation();
    identity.SetSupplierName(kSorMakerCompanyName);
    // With this mainframe name the trace save is refused with 708. The trace comes first, so the
    // picture is not written either.
    identity.SetMainframeId("OTHER");
    SetType(20);
    EXPECT_EQ(File().SaveFileByType("T1.SOR"), 708);
    EXPECT_FALSE(std::filesystem::exists(SourceHost("T1.SOR")));
    EXPECT_FALSE(std::filesystem::exists(SourceHost("T1.JPG")));

    identity.SetMainframeId(kSorMakerModelName);
    // With the accepted name, type 19 writes the trace and then a BMP beside it under the same
    // base name.
    SetType(19);
    ASSERT_EQ(File().SaveFileByType("T1.SOR"), 0);
    EXPECT_TRUE(std::filesystem::exists(SourceHost("T1.SOR")));
    EXPECT_TRUE(IsScreenBmp(ReadHostFile(SourceHost("T1.BMP"))));
}

// Adds a project P1 in the folder MPJ, with its project file on disk, to the picture fixture.
class FileProjectArchiveTest : public FileScreenPictureTest {
protected:
    void SetUp() override
    {
        FileScreenPictureTest::SetUp();
        project_ = record_->GetMulticoreProject();
        project_->Initialise(folder_->Path().c_str());
        project_->SetFolder("MPJ");
        project_->SetProjectName("P1");
        WriteHostFile(folder_->Host("MPJ/P1.MPJ"), "project");
    }
    // Returns the entry names, each ended by a line break. The listing gives the whole sequence
    // twice, so an archive with one file yields its name two times.
    std::string Members(const std::string& archive) const
    {
        char names[1024] = {};
        lumidoc::util::ZipListEntryNames(DestinationPath(archive).c_str(), names, sizeof names);
        return names;
    }
    CMulticoreFiberTrace* FirstTrace() { return project_->GetFiberEntry(project_->GetFirstFiberNumber(), 0)->GetTrace(0); }

    // Belongs to record_; the fixture only borrows it.
    CMulticoreFiberProjectDataBase* project_ = nullptr;
};

TEST_F(FileProjectArchiveTest, ProjectWithoutMeasuredItemsPacksItsFileAndCsv)
{
    ASSERT_EQ(File().PackProjectArchive(DestinationPath("A.MPZ").c_str()), 0);
    EXPECT_EQ(Members("A.MPZ"), "P1.MPJ\nP1.MPJ\n");
    // The CSV is optional: it is packed once it exists, and its absence in the first archive was
    // no error.
    WriteHostFile(folder_->Host("MPJ/P1.csv"), "csv");
    ASSERT_EQ(File().PackProjectArchive(DestinationPath("B.MPZ").c_str()), 0);
    EXPECT_EQ(Members("B.MPZ"), "P1.MPJ\nP1.csv\nP1.MPJ\nP1.csv\n");
}

TEST_F(FileProjectArchiveTest, MeasuredFilesMustExist)
{
    // A file name together with data flag 1 marks the trace as measured, and from then on its file
    // is required. Without it the result is 731 and no archive is left.
    FirstTrace()->SetFileName("F1.SOR");
    FirstTrace()->SetDataFlag(1);
    EXPECT_EQ(File().PackProjectArchive(DestinationPath("A.MPZ").c_str()), 731);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("A.MPZ")));

    // Measured files lie in a subfolder named after the project, and the archive keeps that
    // relative path.
    WriteHostFile(folder_->Host("MPJ/P1/F1.SOR"), "trace");
    ASSERT_EQ(File().PackProjectArchive(DestinationPath("A.MPZ").c_str()), 0);
    EXPECT_EQ(Members("A.MPZ"), "P1.MPJ\nP1/F1.SOR\nP1.MPJ\nP1/F1.SOR\n");

    // The router packs type 17 the same way.
    SetType(17);
    ASSERT_EQ(File().SaveFileByType(DestinationPath("R.MPZ").c_str()), 0);
    EXPECT_EQ(Members("R.MPZ"), Members("A.MPZ"));
}

TEST_F(FileProjectArchiveTest, EntriesBeyondTheProjectTableAreMissing)
{
    ASSERT_TRUE(project_->SetMaxCoreIndex(1)); // 96 fibres of 2 cores: more than 100 entries
    // 96 fibres of 2 cores give 192 entries. Those past the table's end count as missing, so
    // packing stops with -1 and no archive.
    EXPECT_EQ(File().PackProjectArchive(DestinationPath("A.MPZ").c_str()), -1);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("A.MPZ")));
}

} // namespace
} // namespace filegramtest
