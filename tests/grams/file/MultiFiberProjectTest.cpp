#include "support/grams/file/FileGramWorld.h"

#include "fileio/sor/SorVer2.h"
#include "grams/file/MultiFiberFileGram.h"
#include "grams/file/ProjectPaths.h"
#include "grams/file/ProjectTraceSlots.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <array>

namespace filegramtest {
namespace {

int setupEnds = 0;

class MultiFiberProjectTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        setupEnds = 0;
        SetProjectSetupEndHook([] { ++setupEnds; });
        Project().SetRootPath("");
        Project().SetFolder(folder_->Path("dst").c_str());
        Project().SetProjectName("X");
        Project().SetProjectFileName("X.MPJ");
    }
    void TearDown() override
    {
        SetProjectSetupEndHook(nullptr);
        FileGramWorld::TearDown();
    }
    CMulticoreFiberProjectDataBase& Project() { return *Container().GetMulticoreProjectDataBase(); }
    CMultiFiberFileGram& MultiFiber() { return *dynamic_cast<CMultiFiberFileGram*>(Container().GetMultiFiberGram()); }
    bool HasTrace(int32_t n)
    {
        IWaveform* trace = Container().GetWaveformAt(n);
        return trace != nullptr && trace->HasData();
    }
    std::string ProjectPath(const std::string& name) const { return folder_->Path("dst") + "\\" + name; }
};

#define SKIP_WITHOUT_SAMPLES(call)                                                                                     \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }

TEST_F(MultiFiberProjectTest, TheFileKindHasItsOwnMultiFiberGram)
{
    EXPECT_NE(dynamic_cast<CMultiFiberFileGram*>(Container().GetMultiFiberGram()), nullptr);
}

TEST_F(MultiFiberProjectTest, AllTracesKeepSlotZeroAndEmptyTheOthers)
{
    SKIP_WITHOUT_SAMPLES(AddSample("A.SOR"));
    for (int32_t n = 0; n < 4; ++n) {
        ASSERT_EQ(File().LoadTraceIntoSlot(folder_->Path("src/A.SOR").c_str(), n), 0) << n;
    }
    Container().GetNormalWaveformManager()->SetMasterIndex(2, true);
    EXPECT_TRUE(LoadProjectTracesIntoSlots(4, Container(), GetFileTaskSorFile()));
    EXPECT_EQ(Container().GetNormalWaveformManager()->GetMasterIndex(), 0);
    EXPECT_TRUE(HasTrace(0));
    for (int32_t n = 1; n < 4; ++n) {
        EXPECT_FALSE(HasTrace(n)) << n;
    }
}

TEST_F(MultiFiberProjectTest, ASavedProjectHasItsCsvBesideItAndASecondSaveReplacesBoth)
{
    ASSERT_EQ(File().SaveMultiFiberProject(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(DestinationHost("X.MPJ")));
    EXPECT_TRUE(std::filesystem::is_regular_file(DestinationHost("X.csv")));
    std::filesystem::last_write_time(DestinationHost("X.MPJ"), std::filesystem::file_time_type{});
    ASSERT_EQ(File().SaveMultiFiberProject(), 0);
    EXPECT_NE(std::filesystem::last_write_time(DestinationHost("X.MPJ")), std::filesystem::file_time_type{});
    EXPECT_TRUE(std::filesystem::is_regular_file(DestinationHost("X.csv")));
    char text[CMultiFiberBaseGram::kProjectFolderSize] = {};
    MultiFiber().GetFunction47(text, sizeof text);
    EXPECT_STREQ(text, "X.MPJ");
}

TEST_F(MultiFiberProjectTest, OpeningAProjectMakesItsMissingTraceFolder)
{
    ASSERT_EQ(File().SaveMultiFiberProject(), 0);
    std::filesystem::remove_all(DestinationHost("X"));
    EXPECT_EQ(File().LoadMultiFiberProject(ProjectPath("X.MPJ").c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(DestinationHost("X")));
    EXPECT_STREQ(Project().GetProjectFileName(), "X.MPJ");
    EXPECT_EQ(File().LoadMultiFiberProject(ProjectPath("NONE.MPJ").c_str()), 614);
}

// An opened project takes the root of the medium whose root folder is the
// longest start of its path and the folder below it; MultiFiber 29 answers
// that medium, and the project writer's path is the opened file again.
TEST_F(MultiFiberProjectTest, AnOpenedProjectTakesTheRootOfItsMedium)
{
    ASSERT_EQ(File().SaveMultiFiberProject(), 0);
    const std::string outer = folder_->Path();
    const std::string inner = folder_->Path("dst");
    struct Case {
        std::string sdCard;
        std::string usbMemory1;
        std::string root;
        std::string folder;
        uint16_t medium;
    };
    const Case cases[] = {
        {outer, inner, inner, "/", 2},     // the longer root
        {outer, "Z:\\", outer, "\\dst", 1}, // the folder between root and file
        {"Z:\\", "Y:\\", "", inner, 0},      // under no medium: the whole folder
    };
    for (const Case& c : cases) {
        lumidoc::util::SetSdCardRoot(c.sdCard.c_str());
        lumidoc::util::SetUsbMemory1Root(c.usbMemory1.c_str());
        ASSERT_EQ(File().LoadMultiFiberProject(ProjectPath("X.MPJ").c_str()), 0) << c.root;
        EXPECT_EQ(std::string(Project().GetRootPath()), c.root);
        EXPECT_EQ(std::string(Project().GetFolder()), c.folder) << c.root;
        EXPECT_EQ(MultiFiber().GetFunction29(), c.medium) << c.root;
        char path[kProjectPathSize];
        ASSERT_TRUE(BuildProjectFilePath(Project().GetRootPath(), Project().GetFolder(),
                                         Project().GetProjectFileName(), path));
        EXPECT_EQ(std::string(path), ProjectPath("X.MPJ")) << c.root;
    }
}

// The project file's path as MultiFiber 45, 46 and 47 name it.
std::string AreaProjectPath(CMultiFiberBaseGram& area)
{
    std::array<char, CMultiFiberBaseGram::kProjectFolderSize> drive{};
    std::array<char, CMultiFiberBaseGram::kProjectFolderSize> folder{};
    std::array<char, CMultiFiberBaseGram::kProjectFolderSize> name{};
    area.GetFunction45(drive.data(), drive.size());
    area.GetFunction46(folder.data(), folder.size());
    area.GetFunction47(name.data(), name.size());
    char path[kProjectPathSize];
    return BuildProjectFilePath(drive.data(), folder.data(), name.data(), path) ? std::string(path) : std::string();
}

// Save, load and the File 52 copy (which the end notice of a load runs
// too) name the project's file alike in MultiFiber 45, 46 and 47, however
// deep on the PC it lies, under a medium root longer than 45 holds or under
// no medium: MultiFiber 44 opens it from them, and the next save writes that
// file again.
TEST_F(MultiFiberProjectTest, TheProjectTextsNameADeepProjectAlikeAndOpenItAgain)
{
    const std::string deep = "dst/a folder deeper than thirty bytes/and one more";
    std::filesystem::create_directories(folder_->Host(deep));
    const std::string path = folder_->Path(deep) + "\\X.MPJ";
    const std::string host = folder_->Host(deep + "/X.MPJ");
    const std::string medium = folder_->Path("dst/a folder deeper than thirty bytes");
    ASSERT_GT(medium.size(), sizeof(MultiFiberBlock::MultiFiberText45));
    for (const std::string& sdCard : {medium, std::string("Z:\\")}) {
        SCOPED_TRACE(sdCard);
        lumidoc::util::SetSdCardRoot(sdCard.c_str());
        ASSERT_EQ(File().LoadMultiFiberProject(path.c_str()), 614) << "nothing there yet";
        Project().SetRootPath("");
        Project().SetFolder(folder_->Path(deep).c_str());
        Project().SetProjectFileName("X.MPJ");
        ASSERT_EQ(File().SaveMultiFiberProject(), 0);
        ASSERT_TRUE(std::filesystem::is_regular_file(host));
        EXPECT_EQ(AreaProjectPath(MultiFiber()), path) << "after the save";
        MultiFiber().SetFunction46("");
        ASSERT_EQ(File().LoadMultiFiberProject(path.c_str()), 0);
        EXPECT_EQ(AreaProjectPath(MultiFiber()), path) << "after the load";
        MultiFiber().SetFunction46("");
        ASSERT_EQ(File().CopyProjectNamesToMultiFiber(), 0);
        EXPECT_EQ(AreaProjectPath(MultiFiber()), path) << "after the File 52 copy";

        // Another project is open; MultiFiber 44 opens the named one again.
        Project().Initialise("");
        ASSERT_EQ(MultiFiber().RunFunction(MultiFiberFunction::OpenNamedProject), 0);
        EXPECT_STREQ(Project().GetProjectFileName(), "X.MPJ");
        std::filesystem::last_write_time(host, std::filesystem::file_time_type{});
        ASSERT_EQ(File().SaveMultiFiberProject(), 0);
        EXPECT_NE(std::filesystem::last_write_time(host), std::filesystem::file_time_type{}) << "saved in place";
        std::filesystem::remove(host);
    }
}

// A project whose folder is longer than the project record keeps is not
// opened (645): a cut folder would name another place to save it to.
TEST_F(MultiFiberProjectTest, AProjectDeeperThanTheRecordKeepsIsNotOpened)
{
    ASSERT_EQ(File().SaveMultiFiberProject(), 0);
    std::string deep = "dst";
    while (folder_->Path(deep).size() < CMulticoreFiberProjectDataBase::kPathSize) {
        deep += "/" + std::string(60, 'd');
    }
    std::filesystem::create_directories(folder_->Host(deep));
    std::filesystem::copy_file(DestinationHost("X.MPJ"), folder_->Host(deep + "/Y.MPJ"));
    const std::string path = folder_->Path(deep) + "\\Y.MPJ";
    EXPECT_EQ(File().LoadMultiFiberProject(path.c_str()), 645);
    EXPECT_STREQ(Project().GetProjectFileName(), "X.MPJ") << "the open project stays";
}

TEST_F(MultiFiberProjectTest, APackedProjectBesideAnExistingOneGives717AndWritesNothing)
{
    std::ofstream(DestinationHost("P.zip")) << "not read";
    GetFirstFileAccessor()->ListDirectory(folder_->Path("dst").c_str());
    std::ofstream(DestinationHost("P.mpj")) << "old";
    EXPECT_EQ(File().OpenPackedMultiFiberProject(DestinationPath("P.zip").c_str()), 717);
    std::filesystem::remove(DestinationHost("P.mpj"));
    std::filesystem::create_directories(DestinationHost("P"));
    EXPECT_EQ(File().OpenPackedMultiFiberProject(DestinationPath("P.zip").c_str()), 717);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_->Host("dst"))) {
        ++entries;
    }
    EXPECT_EQ(entries, 2U); // P.zip and the folder P: no private folder left
}

TEST_F(MultiFiberProjectTest, APackedProjectOpensFromItsOwnMembersOnly)
{
    Project().SetRootPath(folder_->Path().c_str());
    Project().SetFolder("/dst");
    ASSERT_EQ(File().SaveMultiFiberProject(), 0);
    GetFirstFileAccessor()->ListDirectory(folder_->Path("dst").c_str());
    File().SetFunction23(0);
    Container().GetMenuGram()->SetMenuFunction(7);
    ASSERT_EQ(File().PackProjectArchive(DestinationPath("X.MPZ").c_str()), 0);
    std::filesystem::remove(DestinationHost("X.MPJ"));
    std::filesystem::remove(DestinationHost("X.csv"));
    std::filesystem::remove_all(DestinationHost("X"));
    EXPECT_EQ(File().OpenPackedMultiFiberProject(DestinationPath("X.MPZ").c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(DestinationHost("X.MPJ")));
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_->Host("dst"))) {
        EXPECT_NE(entry.path().filename().string().rfind(".mpz", 0), 0U) << entry.path();
        ++entries;
    }
    EXPECT_LE(entries, 4U);
}

TEST_F(MultiFiberProjectTest, AReroutingTraceOfAnEmptyTraceIsRefused)
{
    EXPECT_EQ(File().SaveReroutingTraceChecked(), 999);
}

class ProjectEntryTest : public MultiFiberProjectTest {
protected:
    void SetUp() override
    {
        MultiFiberProjectTest::SetUp();
        Project().SetFirstFiberNumber(1);
        Project().SetFiberCount(4);
        Project().SetWavelengthCount(2);
        Container().GetMulticoreTraceRecord()->SetSelectedFiber(1);
        Container().GetMulticoreTraceRecord()->SetSelectedCore(0);
        std::filesystem::create_directories(DestinationHost("X"));
        CMulticoreFiber& entry = *Project().GetFiberEntry(1, 0);
        for (int32_t n = 0; n < 2; ++n) {
            entry.GetTrace(n)->SetFileName(n == 0 ? "T0.SOR" : "T1.SOR");
            entry.GetTrace(n)->SetDataFlag(1);
        }
    }
};

TEST_F(ProjectEntryTest, DeletingAnEntryWhoseFirstTraceIsMissingDeletesNothing)
{
    std::ofstream(DestinationHost("X/T1.SOR")) << "trace";
    EXPECT_EQ(MultiFiber().RunFunctionWithValue(38, 1), 614);
    EXPECT_TRUE(std::filesystem::exists(DestinationHost("X/T1.SOR")));
}

TEST_F(ProjectEntryTest, AReloadStopsAtTheFirstFailingTrace)
{
    std::ofstream(DestinationHost("X/T0.SOR")) << "not a trace";
    const int32_t result = MultiFiber().RunFunction(15);
    EXPECT_NE(result, 0);
    EXPECT_NE(result, 614);
    std::filesystem::remove(DestinationHost("X/T0.SOR"));
    EXPECT_EQ(MultiFiber().RunFunction(15), 614);
}

TEST_F(ProjectEntryTest, AnEntryTraceOfAnotherMakerIsRefusedWithoutAFile)
{
    SKIP_WITHOUT_SAMPLES(AddSample("F.SOR", "trace-a.SOR", "OTHER MAKER"));
    File().SetFunction23(0);
    ASSERT_EQ(File().LoadTraceIntoSlot(folder_->Path("src/F.SOR").c_str(), 0), 0);
    Container().GetNormalWaveformManager()->SetMasterIndex(0, true);
    EXPECT_EQ(File().SaveEntryTrace(0), 708);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("X/T0.SOR")));
}

TEST_F(ProjectEntryTest, ARemovedTraceFolderMakesTheFolderAgain)
{
    std::filesystem::remove_all(DestinationHost("X"));
    EXPECT_EQ(MultiFiber().CreateProjectTraceFolder(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(DestinationHost("X")));
}

TEST_F(ProjectEntryTest, AFolderThatCannotBeMadeIsTold)
{
    Project().SetFolder(folder_->Path("dst\\blocker").c_str());
    std::ofstream(DestinationHost("blocker")) << "a file where a folder belongs";
    EXPECT_NE(MultiFiber().CreateProjectTraceFolder(), 0);
}

TEST_F(MultiFiberProjectTest, GroupSetUpMakesOneProjectPerBlockAndOpensTheFirst)
{
    // Overall fibres 97 to 106 in blocks of 100 touch two blocks; a project
    // of groups of ten holds 90 fibres per group project.
    Project().SetFirstFiberNumber(97);
    Project().SetGroupSize(10);
    Project().SetFiberCount(90);
    MultiFiber().CMultiFiberBaseGram::SetFiberCount(10);
    MultiFiber().CMultiFiberBaseGram::SetCurrentFiber(97);
    MultiFiber().CMultiFiberBaseGram::SetFunction56(1);
    ASSERT_EQ(MultiFiber().GetGroupCount(), 2);

    EXPECT_EQ(MultiFiber().RunFunction(23), 0);
    EXPECT_EQ(setupEnds, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(DestinationHost("X/X_97_186.MPJ")));
    EXPECT_TRUE(std::filesystem::is_regular_file(DestinationHost("X/X_187_276.MPJ")));
    EXPECT_TRUE(std::filesystem::is_directory(DestinationHost("X/X_97_186")));
    EXPECT_STREQ(Project().GetProjectFileName(), "X_97_186.MPJ");
    ASSERT_EQ(Project().GetFirstFiberNumber(), 97);
    for (const int32_t fiber : {97, 106}) {
        EXPECT_EQ(Project().GetFiberEntry(fiber, 0)->GetMeasured(), 0) << fiber;
    }
    for (const int32_t fiber : {107, 150, 186}) {
        EXPECT_EQ(Project().GetFiberEntry(fiber, 0)->GetMeasured(), 1) << fiber;
    }
}

TEST_F(MultiFiberProjectTest, TheSetUpFlagIsClearedOnARefusal)
{
    Project().SetFolder(std::string(300, 'f').c_str());
    Project().SetRootPath(std::string(250, 'r').c_str());
    EXPECT_EQ(MultiFiber().RunFunction(23), 645);
    EXPECT_EQ(setupEnds, 1);
}

} // namespace
} // namespace filegramtest
