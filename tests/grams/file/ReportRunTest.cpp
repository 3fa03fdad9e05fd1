/*
 * Drives the file container's report runs on sample traces copied into a source folder, with a
 * composer whose recorded calls the tests read. A test copies and lists its files, marks entries
 * or sets the cursor, then starts function 66 and checks the composer's calls, the run's answer
 * and FileAreaResult. Order matters: the listing is read after the files exist and before names
 * are marked. The later tests use the same container for the self-test, the clearing of folders
 * and the reset, with fake services where the request needs them.
 */
#include "support/grams/file/FileGramWorld.h"

#include "platform/status/InstrumentStatus.h"
#include "platform/util/FileUtil.h"

namespace filegramtest {
namespace {

class ReportRunTest : public FileGramWorld {
protected:
    // Relabelled copies of trace-a named A001.SOR ...; false when the samples are absent.
    bool AddSamples(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            if (!AddSample(name)) {
                return false;
            }
        }
        // Listed once, after the last copy; a file written later, such as A2.SOR in the
        // failed-pair test, needs another ListSource call.
        ListSource();
        return true;
    }
};

// A macro because GTEST_SKIP returns from the function it is expanded in, which has to be the test
// body. The commas of a braced name list do not split the argument, since the parentheses of
// AddSamples(...) enclose them.
#define SKIP_WITHOUT_SAMPLES(call)                                                                                     \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }

TEST_F(ReportRunTest, TwoTracesPerPagePairsTheMarkedEntries)
{
    SKIP_WITHOUT_SAMPLES(AddSamples({"A1.SOR", "A2.SOR", "A3.SOR", "A4.SOR", "A5.SOR"}));
    RecordingComposer& composer = InstallRecordingComposer();
    // With function 78 at 1 the marked entries go two to a report file named after the first of
    // the pair: A1 and A2 into A1.PDF, A3 and A4 into A3.PDF.
    File().SetFunction78(1);
    for (const char* name : {"A1.SOR", "A2.SOR", "A3.SOR", "A4.SOR", "A5.SOR"}) {
        Mark(name);
    }
    EXPECT_EQ(Run(66), 0);
    ASSERT_EQ(composer.calls.size(), 6U);
    // Positions 1 and 2 are the halves of a pair. A5 has no partner, so a sixth call with position
    // 3, again for A5.PDF, closes its pair.
    const int32_t positions[] = {1, 2, 1, 2, 1, 3};
    // Flag 1 comes with the first entry and 2 with the last marked one; the closing call carries
    // 3.
    const int32_t flags[] = {1, 0, 0, 0, 2, 3};
    const char* paths[] = {"A1.PDF", "A1.PDF", "A3.PDF", "A3.PDF", "A5.PDF", "A5.PDF"};
    for (size_t i = 0; i < composer.calls.size(); ++i) {
        EXPECT_EQ(composer.calls[i].position, positions[i]) << i;
        EXPECT_EQ(composer.calls[i].flags, flags[i]) << i;
        EXPECT_EQ(composer.calls[i].reportPath, DestinationPath(paths[i])) << i;
    }
    EXPECT_EQ(composer.calls[5].picturePath, "");
    // A run that succeeds takes the marks off.
    EXPECT_EQ(GetFirstFileAccessor()->GetMarkedCount(), 0);
    EXPECT_TRUE(GetInstrumentStatus().IsFileOperationPending());
    EXPECT_EQ(File().GetOverwriteFlag(), 0);
}

TEST_F(ReportRunTest, AFailedSecondOfAPairStillClosesThePair)
{
    SKIP_WITHOUT_SAMPLES(AddSamples({"A1.SOR", "A3.SOR"}));
    ASSERT_TRUE(WriteSample("trace-a.SOR", SourceHost("A2.SOR"), nullptr)); // not the maker's file
    ListSource();
    RecordingComposer& composer = InstallRecordingComposer();
    File().SetFunction78(1);
    for (const char* name : {"A1.SOR", "A2.SOR", "A3.SOR"}) {
        Mark(name);
    }
    // A2 is refused before it reaches the composer, and the run ends there: A1 at position 1 and
    // the closing call at position 3 are the two calls, and A3 gets none. The closing call still
    // names A1.PDF, while the answer stays 703.
    EXPECT_EQ(Run(66), 703);
    EXPECT_EQ(FileAreaResult.load(), 703);
    ASSERT_EQ(composer.calls.size(), 2U);
    EXPECT_EQ(composer.calls[0].position, 1);
    EXPECT_EQ(composer.calls[1].position, 3);
    EXPECT_EQ(composer.calls[1].flags, 3);
    EXPECT_EQ(composer.calls[1].reportPath, DestinationPath("A1.PDF"));
}

// Each cause of a failed report keeps its message as the run's result: a
// refused name, a full disk, a read-only medium; a failure without a
// message is a write failure.
TEST_F(ReportRunTest, AFailedReportKeepsItsCause)
{
    SKIP_WITHOUT_SAMPLES(AddSamples({"A1.SOR"}));
    RecordingComposer& composer = InstallRecordingComposer();
    // First the composer's answer, then the run's: the positive codes pass through unchanged, and
    // -1 becomes 704.
    const std::pair<int32_t, int32_t> causes[] = {{608, 608}, {620, 620}, {629, 629}, {704, 704}, {-1, 704}};
    for (const auto& [answer, expected] : causes) {
        composer.result = answer;
        Mark("A1.SOR");
        EXPECT_EQ(Run(66), expected) << answer;
        EXPECT_EQ(FileAreaResult.load(), expected) << answer;
    }
}

TEST_F(ReportRunTest, NewestFirstByDateDescending)
{
    SKIP_WITHOUT_SAMPLES(AddSamples({"OLD.SOR", "MID.SOR", "NEW.SOR"}));
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(SourceHost("OLD.SOR"), now - std::chrono::hours(48));
    std::filesystem::last_write_time(SourceHost("MID.SOR"), now - std::chrono::hours(24));
    std::filesystem::last_write_time(SourceHost("NEW.SOR"), now);
    // AddSamples has listed the folder already, so the changed times need a second listing.
    ListSource();
    RecordingComposer& composer = InstallRecordingComposer();
    File().SetFunction79(1);
    File().SetFunction82(1);
    // The marking order is neither the date order nor the name order, so NEW, MID, OLD has to come
    // from sorting by time.
    for (const char* name : {"MID.SOR", "OLD.SOR", "NEW.SOR"}) {
        Mark(name);
    }
    EXPECT_EQ(Run(66), 0);
    ASSERT_EQ(composer.calls.size(), 3U);
    EXPECT_EQ(composer.calls[0].reportPath, DestinationPath("NEW.PDF"));
    EXPECT_EQ(composer.calls[1].reportPath, DestinationPath("MID.PDF"));
    EXPECT_EQ(composer.calls[2].reportPath, DestinationPath("OLD.PDF"));
    EXPECT_EQ(composer.calls[0].flags, 1);
    EXPECT_EQ(composer.calls[2].flags, 2);
}

TEST_F(ReportRunTest, NothingMarkedReportsTheCursorsEntry)
{
    SKIP_WITHOUT_SAMPLES(AddSamples({"A1.SOR", "B2.SOR"}));
    RecordingComposer& composer = InstallRecordingComposer();
    GetFileDialogCursor().SetCursor(EntryOf("B2.SOR"));
    EXPECT_EQ(Run(66), 0);
    ASSERT_EQ(composer.calls.size(), 1U);
    EXPECT_EQ(composer.calls[0].reportPath, DestinationPath("B2.PDF"));
    // A single report outside a pair has position 0; flags 3 joins the first entry's 1 and the
    // last entry's 2.
    EXPECT_EQ(composer.calls[0].position, 0);
    EXPECT_EQ(composer.calls[0].flags, 3);
}

TEST_F(ReportRunTest, MakerTestLooksAtTheFirstThirtyCharacters)
{
    // The maker's name ends after character 30.
    SKIP_WITHOUT_SAMPLES(AddSample("LATE.SOR", "trace-a.SOR", "XXXXXXXXXXXXXXXXXXXXXXXQUENTARA"));
    // The name in lower case, at the start and with text after it, passes: the comparison ignores
    // case and what follows the name.
    ASSERT_TRUE(AddSample("LOWER.SOR", "trace-a.SOR", "quentara photonic"));
    ListSource();
    RecordingComposer& composer = InstallRecordingComposer();
    GetFileDialogCursor().SetCursor(EntryOf("LATE.SOR"));
    EXPECT_EQ(Run(66), 703);
    EXPECT_EQ(FileAreaResult.load(), 703);
    GetFileDialogCursor().SetCursor(EntryOf("LOWER.SOR"));
    EXPECT_EQ(Run(66), 0);
    // One call for two runs: the refused LATE.SOR did not reach the composer.
    EXPECT_EQ(composer.calls.size(), 1U);
}

TEST_F(ReportRunTest, MoreEntriesThanTheListHoldsAreRefusedBeforeAnyReport)
{
    SKIP_WITHOUT_SAMPLES(AddSamples({"A1.SOR", "A2.SOR"}));
    RecordingComposer& composer = InstallRecordingComposer();
    Mark("A1.SOR");
    Mark("A2.SOR");
    // The listing holds 560 entries, all of which may be marked.
    TFileAccessorSettings& settings = *GetFirstFileAccessor()->GetSettings();
    // The count is set directly, since only two files exist. kReportListSize is refused with 648
    // and the marks stay; kMaxReportEntries is let through, and the run then composes the two
    // entries really marked, not as many as the count claims.
    settings.markedCount = CFileFileGram::kReportListSize;
    EXPECT_EQ(Run(66), 648);
    EXPECT_EQ(FileAreaResult.load(), 648);
    EXPECT_TRUE(composer.calls.empty());
    EXPECT_EQ(GetFirstFileAccessor()->GetMarkedCount(), CFileFileGram::kReportListSize);
    settings.markedCount = CFileFileGram::kMaxReportEntries;
    EXPECT_EQ(Run(66), 0);
    EXPECT_EQ(composer.calls.size(), 2U);
}

TEST_F(ReportRunTest, CompanionPictureSearch)
{
    SKIP_WITHOUT_SAMPLES(AddSamples({"Route_1310nm.SOR"}));
    std::ofstream(SourceHost("Route.BMP")) << "BM";
    ListSource();
    File().SetFunction23(0);
    File().SetReportFiber(2);
    char picture[CFileFileGram::kPathBufferSize];
    const std::string report = DestinationPath("Route_1310nm.PDF");
    // No picture has the full stem Route_1310nm yet, so the search falls back to the part before
    // the underscore. It looks in the source folder, although the report path lies in the
    // destination folder.
    ASSERT_TRUE(File().FindCompanionPicture(picture, sizeof picture, report.c_str()));
    EXPECT_EQ(std::string(picture), folder_->Path("src") + "/Route.BMP");
    std::ofstream(SourceHost("Route_1310nm.JPG")) << "x";
    // With both pictures present the full stem wins over the shorter one. The one-byte file shows
    // that the search does not need valid picture contents.
    ASSERT_TRUE(File().FindCompanionPicture(picture, sizeof picture, report.c_str()));
    EXPECT_EQ(std::string(picture), folder_->Path("src") + "/Route_1310nm.JPG");
    File().SetReportFiber(1);
    // Fibre 1 finds nothing though both pictures are still there, and the path left in the buffer
    // by the search before is emptied.
    EXPECT_FALSE(File().FindCompanionPicture(picture, sizeof picture, report.c_str()));
    EXPECT_STREQ(picture, "");
}

TEST_F(ReportRunTest, EmptyAreasAnswerZeroAndOnlyRunsSetTheResultWord)
{
    for (int32_t area : {2, 4, 23}) {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationSet;
        request.area = area;
        request.function = 1;
        EXPECT_EQ(gram_->Dispatch(&request), 0) << area;
    }
    // 77 is a marker: a get and a set of function 78 must leave it as it is, so the result of the
    // last run stays readable.
    FileAreaResult.store(77);
    GramFunctionRequest get{};
    get.origin = kOriginLocal;
    get.operation = kOperationGet;
    get.area = kAreaFile;
    get.function = 78;
    EXPECT_EQ(gram_->Dispatch(&get), 0);
    EXPECT_EQ(Run(78, 1), 0);
    EXPECT_EQ(FileAreaResult.load(), 77);
    EXPECT_EQ(Run(250), 1);
    // Setting the menu function through this container always answers 0.
    GramFunctionRequest menu{};
    menu.origin = kOriginLocal;
    menu.operation = kOperationSet;
    menu.area = kAreaMenu;
    menu.function = 21;
    menu.SetValue32(60000);
    EXPECT_EQ(gram_->Dispatch(&menu), 0);
}

// Stands in for the self-test and the settings backup; selfTest is the result to hand back, and
// backups counts the calls.
class FakeFileTaskServices : public IFileTaskServices {
public:
    int32_t RunSelfTest() override
    {
        // Read during the call, because the running flag has to be up while the self-test runs;
        // the test checks afterwards that it is down again.
        sawBit34 = GetInstrumentStatus().IsSelfTestRunning();
        return selfTest;
    }
    int32_t WriteSettingsBackup() override
    {
        ++backups;
        return 0;
    }
    int32_t selfTest = 0;
    bool sawBit34 = false;
    int32_t backups = 0;
};

TEST_F(ReportRunTest, SelfTestAnswersItsMessage)
{
    FakeFileTaskServices services;
    SetFileTaskServices(&services);
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.operation = kOperationSet;
    request.area = kAreaSelfTest;
    request.function = 0;
    // Result 0 becomes message 18; the result 3 below becomes 821.
    EXPECT_EQ(gram_->Dispatch(&request), 18);
    EXPECT_TRUE(services.sawBit34);
    EXPECT_FALSE(GetInstrumentStatus().IsSelfTestRunning());
    services.selfTest = 3;
    EXPECT_EQ(gram_->Dispatch(&request), 821);
}

TEST_F(ReportRunTest, AllInitLeavesEmptyDataAndImageFolders)
{
    FakeFileTaskServices services;
    SetFileTaskServices(&services);
    std::string data;
    std::string image;
    std::string root;
    ASSERT_TRUE(lumidoc::util::HostPathOf(lumidoc::util::GetDataFolder(), data));
    ASSERT_TRUE(lumidoc::util::HostPathOf(lumidoc::util::GetImageFolder(), image));
    ASSERT_TRUE(lumidoc::util::HostPathOf(lumidoc::util::GetInternalDriveRoot(), root));
    // A subfolder and a file in the data folder and another file at the root, so the clearing has
    // to reach more than one level.
    std::filesystem::create_directories(data + "/SUB");
    std::ofstream(data + "/A.SOR") << "x";
    std::ofstream(root + "/OTHER.TXT") << "x";
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.operation = kOperationSet;
    request.area = kAreaMisc;
    request.function = 1;
    EXPECT_EQ(gram_->Dispatch(&request), 19);
    // is_empty throws for a missing path, so these two lines also require that the folders
    // themselves are there afterwards.
    EXPECT_TRUE(std::filesystem::is_empty(data));
    EXPECT_TRUE(std::filesystem::is_empty(image));
    EXPECT_FALSE(std::filesystem::exists(root + "/OTHER.TXT"));
    EXPECT_EQ(services.backups, 1);
    EXPECT_TRUE(std::filesystem::exists(folder_->Host("src")));
}

TEST_F(ReportRunTest, ResetRefusesAnInternalDriveOutsideTheUserFolder)
{
    // The root is shared by the whole process, so it is copied here and put back below. EXPECT_EQ
    // does not leave the test on a failure, so the restoring line is still reached.
    const std::string kept = lumidoc::util::GetInternalDriveRoot();
    for (const std::string& root : {std::string("C:\\"), folder_->Path("src")}) {
        lumidoc::util::SetInternalDriveRoot(root.c_str());
        // Both roots are refused with 612, and the source folder still exists at the end.
        EXPECT_EQ(Run(20), 612) << root;
    }
    lumidoc::util::SetInternalDriveRoot(kept.c_str());
    EXPECT_TRUE(std::filesystem::exists(folder_->Host("src")));
}

} // namespace
} // namespace filegramtest
