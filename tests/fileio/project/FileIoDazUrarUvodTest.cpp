// The rerouting project container: its layout, the folder files it embeds
// and puts back, the reader's bounds, and saving over an older container.

#include "support/fileio/project/ReroutingTestSupport.h"

#include "fileio/io/FileCacheInterface.h"
#include "fileio/io/FileInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using DazBlock = mpjtest::MpjBlock;
using rrtest::ReroutingFolder;

// Saves rerouting projects to a container, loads them back and checks both the bytes and the
// objects. Saving goes through a work buffer and a cached file, embedding the settings file and
// the SOR file of each measured phase from the project folder; loading takes the same path
// backwards and recreates those files. Layout tests walk the container's blocks and check names,
// revisions, sizes and offsets. The reader's limits are tried on images changed in memory and read
// with no folder, so nothing is extracted. A test must put the settings file and the needed SOR
// files into the folder before it saves.
std::vector<DazBlock> WalkDazBlocks(const std::vector<uint8_t>& bytes)
{
    return mpjtest::WalkBlocks(bytes);
}

std::vector<std::string> DazBlockNames(const std::vector<uint8_t>& bytes)
{
    return mpjtest::BlockNames(bytes);
}

// Large enough to hold the small files of most tests at once; the byte-for-byte test passes 4096
// instead to force transfer in pieces.
constexpr int32_t kDazTestCapacity = 65536;

// Reset gives the records their starting values, among them fibre number 1 in the first record,
// which is why tests that set no number use "1_b.SOR" and "1_a.SOR".
std::unique_ptr<CReroutingProject> MakeReroutingProject()
{
    auto project = std::make_unique<CReroutingProject>();
    project->Reset();
    return project;
}

// Marks phase of fibre record i measured, with an overview of two levels.
void MeasurePhase(CReroutingProject& project, int32_t i, int32_t phase)
{
    CReroutingFiberDataParams& fiber = *project.GetSettings()->GetFiberData(i);
    fiber.GetWave(phase)->SetMeasured(1);
    fiber.GetWave(phase)->SetValuePair(1000u + static_cast<uint32_t>(i), 7);
    // The second level does not fit in sixteen bits unsigned and is held as 65535.
    const int32_t levels[] = {1200, -1};
    fiber.GetOverview(phase)->SetCount(2);
    fiber.GetOverview(phase)->SetLevels(levels, 2);
}

class DazContainerTest : public ::testing::Test {
protected:
    int32_t Write(const CReroutingProject& project, int32_t capacity = kDazTestCapacity)
    {
        return WriteWith(project, folder.Folder().c_str(), capacity);
    }
    // Takes the folder separately so that a test can save without one. The buffer is declared
    // before the objects that use it and therefore outlives them.
    int32_t WriteWith(const CReroutingProject& project, const char* projectFolder, int32_t capacity)
    {
        std::vector<uint8_t> buffer(static_cast<size_t>(capacity));
        CFileCacheInterface file;
        CFileIoDazUrarUvod io;
        io.Attach(buffer.data(), capacity, &file, projectFolder, nullptr);
        // Starts as a failure, so a call that never sets the result cannot pass for a success; the
        // return value must agree with the result being 0.
        int32_t result = -1;
        const bool done = io.WriteProject(project, folder.Container().c_str(), result);
    EXPECT_EQ(done, result == 0);
        return result;
    }
    // Uses the plain file interface where the save uses the cached one, and extracts the embedded
    // files into the project folder.
    int32_t Read(CReroutingProject& project, int32_t capacity = kDazTestCapacity)
    {
        std::vector<uint8_t> buffer(static_cast<size_t>(capacity));
        CFileInterface file;
        CFileIoDazUrarUvod io;
        io.Attach(buffer.data(), capacity, &file, folder.Folder().c_str(), nullptr);
        int32_t result = -1;
        const bool done = io.ReadProject(project, folder.Container().c_str(), result);
    EXPECT_EQ(done, result == 0);
        return result;
    }
    std::vector<uint8_t> Container() const { return rrtest::ReadHostFile(folder.ContainerHost()); }

    ReroutingFolder folder;
    // Its 300 bytes are the body size expected of the CommonSetupFileParams block.
    const std::vector<uint8_t> settingsFile = rrtest::Pattern(300, 3);
};

// Reads bytes held in memory, extracting nothing (no folder); the result code.
int32_t ReadDazImage(const std::vector<uint8_t>& bytes, CReroutingProject& project, bool* warning = nullptr,
                     int32_t capacity = kDazTestCapacity)
{
    // Shared by all calls, since the truncation and flip loops call this once or more for every
    // byte of an image. The capacity is capped at the buffer's real size of 262144 bytes.
    static std::vector<uint8_t> buffer(1 << 18);
    sortest::CMemoryFile file(bytes);
    file.EnableSeek();
    CFileIoDazUrarUvod io;
    io.Attach(buffer.data(), std::min(capacity, 1 << 18), &file, "", nullptr);
    int32_t result = -1;
    const bool done = io.ReadProject(project, "C:\\R.RPJ", result);
    EXPECT_EQ(done, result == 0);
    // The file must be closed after a failed read too; many callers expect an error code here.
    EXPECT_FALSE(file.IsOpen());
    if (warning != nullptr) {
        *warning = io.HasFormatWarning();
    }
    return result;
}

TEST_F(DazContainerTest, AnUnmeasuredProjectHasOnlyItsRecords)
{
    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
    auto project = MakeReroutingProject();
    // The text sits at offset 9 of the settings body: "a-c" and its terminator take 4 bytes, and 2
    // more follow, which gives the 15 bytes expected below.
    project->GetSettings()->SetCoreRange("a-c");
    ASSERT_EQ(Write(*project), 0);
    const std::vector<uint8_t> image = Container();
    const std::vector<DazBlock> blocks = WalkDazBlocks(image);
    // Both phases have a WaveDataPts block even when unmeasured, while OverviewDataPts and
    // ResultData are absent because no phase was measured.
    const std::vector<std::string> expected = {
        "QuentaraDazUrarUvodApp", "DazUrarUvodParams", "CommonSetupParams", "CommonSetupFileParams",
        "CommonViewParams",       "JudgementParams",   "FiberDataParams",   "WaveDataPts",
        "WaveDataPts",            "ResultParams"};
    ASSERT_EQ(DazBlockNames(image), expected);
    // One pair for each name above, in the same order. The name check is an ASSERT, so the loop
    // cannot run past this table.
    const std::pair<uint16_t, int32_t> revisionAndSize[] = {{100, 0}, {0, 15}, {100, 0}, {100, 300}, {100, 72},
                                                            {100, 31}, {100, 9}, {100, 5},   {100, 5},  {100, 0}};
    for (size_t n = 0; n < blocks.size(); ++n) {
        EXPECT_EQ(blocks[n].revision, revisionAndSize[n].first) << blocks[n].name;
        EXPECT_EQ(blocks[n].bodySize, revisionAndSize[n].second) << blocks[n].name;
    }
    // The signature block has a second 16-bit revision between its own revision and its size, two
    // bytes more than the other block headers.
    EXPECT_EQ(mpjtest::GetU16(image, blocks[0].sizeOffset - 2), 100); // the reader's revision
    EXPECT_TRUE(std::equal(settingsFile.begin(), settingsFile.end(), image.begin() + blocks[3].bodyStart));
}

TEST_F(DazContainerTest, TheCommonViewHoldsViewSettingTwoBeforeOne)
{
    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
    auto project = MakeReroutingProject();
    CReroutingCommonViewParams& view = *project->GetSettings()->GetCommonSetup()->GetViewParams();
    view.SetViewSetting1(1);
    view.SetViewSetting2(2);
    view.SetViewSetting3(3);
    // The arguments are value, column and row. Columns run from 0 to 9 and rows from 0 to 2, so
    // the two calls below are refused.
    view.SetColumn(9, 9, 2);
    EXPECT_FALSE(view.SetColumn(1, 10, 0));
    EXPECT_FALSE(view.SetColumn(1, 0, 3));
    ASSERT_EQ(Write(*project), 0);
    const std::vector<uint8_t> image = Container();
    // Block 4 is CommonViewParams, following the signature, the settings, the common setup and its
    // settings file.
    const DazBlock viewBlock = WalkDazBlocks(image)[4];
    // The column table starts at offset 6 with 16-bit cells, ten to a row: row 2, column 9 is cell
    // 29, or byte 58. The table's 60 bytes end at 66, where the view settings begin.
    EXPECT_EQ(mpjtest::GetU16(image, viewBlock.bodyStart + 6 + 58), 9);
    EXPECT_EQ(mpjtest::GetU16(image, viewBlock.bodyStart + 66), 2);
    EXPECT_EQ(mpjtest::GetU16(image, viewBlock.bodyStart + 68), 1);
    EXPECT_EQ(mpjtest::GetU16(image, viewBlock.bodyStart + 70), 3);
    auto read = MakeReroutingProject();
    ASSERT_EQ(Read(*read), 0);
    const CReroutingCommonViewParams& back = *read->GetSettings()->GetCommonSetup()->GetViewParams();
    // The offsets checked above fix the order in the file; reading back shows that the reader
    // undoes the same order. A round trip alone would miss a swap made on both sides.
    EXPECT_EQ(back.GetViewSetting1(), 1);
    EXPECT_EQ(back.GetViewSetting2(), 2);
    EXPECT_EQ(back.GetColumn(9, 2), 9);
}

TEST_F(DazContainerTest, SorFilesAreNamedByFibreCoreAndPhase)
{
    struct Case {
        int32_t cores;
        int32_t phase;
        const char* name;
    };
    // With cores in use the name is fibre, core and phase; without them the core index 3 is left
    // out though it is set. Phase 1 is written as "a" and phase 0 as "b".
    for (const Case& c : {Case{1, 1, "12_3_a.SOR"}, Case{0, 0, "12_b.SOR"}}) {
        folder.Empty();
        folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
        const std::vector<uint8_t> sor = rrtest::Pattern(5000, static_cast<uint8_t>(c.phase + 1));
        folder.Put(c.name, sor);
        auto project = MakeReroutingProject();
        project->GetSettings()->SetCoresInUse(c.cores);
        project->GetSettings()->GetFiberData(0)->SetFiberNumber(12);
        project->GetSettings()->GetFiberData(0)->SetCoreIndex(3);
        MeasurePhase(*project, 0, c.phase);
        ASSERT_EQ(Write(*project), 0) << c.name;
        const std::vector<uint8_t> image = Container();
        const std::vector<DazBlock> blocks = WalkDazBlocks(image);
        ASSERT_EQ(blocks.back().name, "ResultData");
        ASSERT_EQ(blocks.back().bodySize, 5000);
        EXPECT_TRUE(std::equal(sor.begin(), sor.end(), image.begin() + blocks.back().bodyStart));

        // The folder is emptied so that files found after the read can only have come from the
        // container.
        folder.Empty();
        auto read = MakeReroutingProject();
        ASSERT_EQ(Read(*read), 0) << c.name;
        EXPECT_EQ(folder.Get(c.name), sor) << c.name;
        EXPECT_EQ(folder.Get(CFileIoDazUrarUvod::kSettingsFileName), settingsFile);
    }
}

TEST_F(DazContainerTest, AContainerReadBackRecreatesEveryFileByteForByte)
{
    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, rrtest::Pattern(9000, 1));
    auto project = MakeReroutingProject();
    CReroutingDazUrarUvodParams& settings = *project->GetSettings();
    // The record count decides how many fibre records are stored; the fibre count is a separate
    // setting.
    settings.SetFiberRecordCount(3);
    settings.SetFiberCount(3);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (int32_t i = 0; i < 3; ++i) {
        settings.GetFiberData(i)->SetFiberNumber(i + 1);
        for (int32_t phase = 0; phase < 2; ++phase) {
            // The second fibre has only phase 1, so 3 fibres with 2 phases less this one give the
            // 5 files counted below.
            if (i == 1 && phase == 0) {
                continue;
            }
            MeasurePhase(*project, i, phase);
            const std::string name = std::to_string(i + 1) + (phase == 0 ? "_b.SOR" : "_a.SOR");
            // Files larger than the work buffer pass in pieces, an empty one too.
            files.emplace_back(name, rrtest::Pattern(i == 2 && phase == 1 ? 0 : 3000 + 2500 * static_cast<size_t>(i),
                                                     static_cast<uint8_t>(i * 2 + phase)));
            folder.Put(name, files.back().second);
        }
    }
    // A buffer of 4096 bytes makes the 9000-byte settings file and the larger SOR files take
    // several passes.
    ASSERT_EQ(Write(*project, 4096), 0);
    // The two entries are the container and the project folder; the files inside the folder are
    // not part of the count.
    EXPECT_EQ(folder.FilesInHome(), 2u); // no temporary file left
    const std::vector<std::string> names = DazBlockNames(Container());
    EXPECT_EQ(std::count(names.begin(), names.end(), "ResultData"), 5);
    EXPECT_EQ(std::count(names.begin(), names.end(), "OverviewDataPts"), 5);

    folder.Empty();
    auto read = MakeReroutingProject();
    ASSERT_EQ(Read(*read, 4096), 0);
    EXPECT_EQ(folder.Get(CFileIoDazUrarUvod::kSettingsFileName), rrtest::Pattern(9000, 1));
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(folder.Get(name), bytes) << name;
    }
    EXPECT_EQ(read->GetSettings()->GetFiberRecordCount(), 3);
    EXPECT_EQ(read->GetSettings()->GetFiberData(2)->GetWave(1)->GetFirstValue(), 1002u);
    // MeasurePhase set this to 7, but the second value does not survive the round trip, unlike the
    // first, which is 1000 + 2.
    EXPECT_EQ(read->GetSettings()->GetFiberData(2)->GetWave(1)->GetSecondValue(), 0u);
    EXPECT_EQ(read->GetSettings()->GetFiberData(1)->GetWave(0)->GetMeasured(), 0);
}

TEST_F(DazContainerTest, OverviewLevelsAreHeldAsTheirLowSixteenBits)
{
    CReroutingFiberOverviewDataPts overview;
    const int32_t levels[] = {1200, -1};
    ASSERT_TRUE(overview.SetCount(2));
    ASSERT_TRUE(overview.SetLevels(levels, 2));
    EXPECT_EQ(overview.GetValues()[0], 1200);
    EXPECT_EQ(overview.GetValues()[1], 65535);
    // An overview holds at most 250 levels, so 251 is refused as a count and the last valid index
    // is 249.
    EXPECT_FALSE(overview.SetCount(251));
    EXPECT_FALSE(overview.SetLevels(levels, 251));
    EXPECT_FALSE(overview.SetValue(250, 1));

    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
    folder.Put("1_b.SOR", rrtest::Pattern(10, 1));
    folder.Put("1_a.SOR", rrtest::Pattern(10, 2));
    auto project = MakeReroutingProject();
    MeasurePhase(*project, 0, 0);
    MeasurePhase(*project, 0, 1);
    // The phase stays measured with no levels, which shows that its overview block is still
    // written, holding only the count.
    project->GetSettings()->GetFiberData(0)->GetOverview(1)->SetCount(0);
    ASSERT_EQ(Write(*project), 0);
    const std::vector<uint8_t> image = Container();
    std::vector<DazBlock> overviews;
    for (const DazBlock& block : WalkDazBlocks(image)) {
        if (block.name == "OverviewDataPts") {
            overviews.push_back(block);
        }
    }
    ASSERT_EQ(overviews.size(), 2u);
    // A 4-byte count and two 4-byte levels. The file gives each level 32 bits although only its
    // low sixteen are kept, so -1 is stored as 65535 and not as a negative number.
    EXPECT_EQ(overviews[0].bodySize, 12);
    EXPECT_EQ(mpjtest::GetI32(image, overviews[0].bodyStart + 4), 1200);
    EXPECT_EQ(mpjtest::GetI32(image, overviews[0].bodyStart + 8), 65535);
    EXPECT_EQ(overviews[1].bodySize, 4);
    auto read = MakeReroutingProject();
    ASSERT_EQ(ReadDazImage(image, *read), 0);
    const CReroutingFiberOverviewDataPts& back = *read->GetSettings()->GetFiberData(0)->GetOverview(0);
    EXPECT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetValues()[0], 1200);
    EXPECT_EQ(back.GetValues()[1], 65535);
}

// A folder given by a subclass, so that paths longer than any attached
// folder can be tried.
class CLongFolderDaz : public CFileIoDazUrarUvod {
public:
    explicit CLongFolderDaz(std::string folder) : folder_(std::move(folder)) {}
    // Path building goes through this method, so the folder returned here takes the place of the
    // one given to Attach.
    const char* GetFolder() const override { return folder_.c_str(); }

private:
    std::string folder_;
};

TEST_F(DazContainerTest, AnSorPathBeyondFiveHundredTwelveBytesLeavesThePhaseOut)
{
    // A folder of 502 characters: its settings file fits, 12_3_a.SOR does not.
    std::string longFolder = folder.Folder();
    // The same nested folders are built twice, as the path the project code sees and as the host
    // path; the last character is dropped because each part is added with its own separator.
    std::string host = folder.Host("");
    host.pop_back();
    while (longFolder.size() < 502) {
        const size_t left = 502 - longFolder.size();
        // Each pass adds a separator and a part. Up to 150 left, the part fills the rest exactly;
        // above that, 101 characters are used and at least 50 remain, so the last part is neither
        // empty nor too long for a file name. With 200 left, the parts are 100 and 98.
        const size_t part = left > 150 ? 100 : left - 1;
        const std::string name(part, 'd');
        longFolder += "\\" + name;
        host += "/" + name;
        std::filesystem::create_directory(host);
    }
    ASSERT_EQ(longFolder.size(), 502u);
    rrtest::WriteHostFile(host + "/" + CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
    auto project = MakeReroutingProject();
    project->GetSettings()->SetCoresInUse(1);
    project->GetSettings()->GetFiberData(0)->SetFiberNumber(12);
    project->GetSettings()->GetFiberData(0)->SetCoreIndex(3);
    MeasurePhase(*project, 0, 1);

    std::vector<uint8_t> buffer(kDazTestCapacity);
    CFileCacheInterface file;
    CLongFolderDaz io(longFolder);
    io.Attach(buffer.data(), kDazTestCapacity, &file, folder.Folder().c_str(), nullptr);
    char path[kProjectPathCapacity];
    // The path would be 502 + 1 + 10 = 513 characters before its terminator, so no path is given.
    EXPECT_FALSE(io.GetSorFilePath(*project->GetSettings(), *project->GetSettings()->GetFiberData(0), 1, path));
    int32_t result = -1;
    // A path that is too long does not fail the save, whereas a missing SOR file does.
    ASSERT_TRUE(io.WriteProject(*project, folder.Container().c_str(), result));
    const std::vector<std::string> names = DazBlockNames(Container());
    // ResultParams comes last because no ResultData follows it; the overview of the phase is
    // stored all the same.
    EXPECT_EQ(names.back(), "ResultParams");
    EXPECT_EQ(std::count(names.begin(), names.end(), "OverviewDataPts"), 1);
}

TEST_F(DazContainerTest, WithoutAFolderTheSaveFailsAndALoadExtractsNothing)
{
    auto project = MakeReroutingProject();
    EXPECT_NE(WriteWith(*project, "", kDazTestCapacity), 0);
    // Only the project folder itself is there: the failed save left neither a container nor a
    // temporary file.
    EXPECT_EQ(folder.FilesInHome(), 1u);

    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
    folder.Put("1_b.SOR", rrtest::Pattern(100, 1));
    MeasurePhase(*project, 0, 0);
    ASSERT_EQ(Write(*project), 0);
    folder.Empty();
    std::vector<uint8_t> buffer(kDazTestCapacity);
    CFileInterface file;
    CFileIoDazUrarUvod io;
    io.Attach(buffer.data(), kDazTestCapacity, &file, "", nullptr);
    int32_t result = -1;
    // The empty folder is no error when loading: the records are read and the embedded files are
    // passed over.
    EXPECT_TRUE(io.ReadProject(*project, folder.Container().c_str(), result));
    EXPECT_FALSE(folder.Has(CFileIoDazUrarUvod::kSettingsFileName));
    EXPECT_FALSE(folder.Has("1_b.SOR"));
}

TEST_F(DazContainerTest, AFailedSaveKeepsTheOlderContainer)
{
    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
    folder.Put("1_b.SOR", rrtest::Pattern(100, 1));
    auto project = MakeReroutingProject();
    MeasurePhase(*project, 0, 0);
    ASSERT_EQ(Write(*project), 0);
    const std::vector<uint8_t> older = Container();

    // A second save over it: no 605.
    ASSERT_EQ(Write(*project), 0);
    // Saving an unchanged project gives the same bytes, so the container holds nothing that varies
    // from save to save.
    EXPECT_EQ(Container(), older);

    // The SOR file of a measured phase is missing: the save fails, the
    // older container stays and nothing is left beside it.
    MeasurePhase(*project, 0, 1);
    EXPECT_NE(Write(*project), 0);
    EXPECT_EQ(Container(), older);
    EXPECT_EQ(folder.FilesInHome(), 2u);
}

TEST_F(DazContainerTest, ExtractionReplacesAPlantedLinkAndKeepsOldFilesOnFailure)
{
    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
    const std::vector<uint8_t> sor = rrtest::Pattern(4000, 9);
    folder.Put("1_b.SOR", sor);
    auto project = MakeReroutingProject();
    MeasurePhase(*project, 0, 0);
    ASSERT_EQ(Write(*project), 0);
    std::vector<uint8_t> image = Container();

    // A link planted under the measurement's name is replaced, never followed.
    folder.Empty();
    const std::string outside = folder.home.Host("outside.txt");
    rrtest::WriteHostFile(outside, {1, 2, 3});
    std::filesystem::create_symlink(outside, folder.Host("1_b.SOR"));
    auto read = MakeReroutingProject();
    ASSERT_EQ(Read(*read), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Host("1_b.SOR")));
    EXPECT_EQ(folder.Get("1_b.SOR"), sor);
    EXPECT_EQ(rrtest::ReadHostFile(outside), (std::vector<uint8_t>{1, 2, 3}));

    // A container cut inside the SOR body fails and leaves the old file.
    folder.Put("1_b.SOR", {4, 5});
    // The SOR body of 4000 bytes is the last block, so dropping 10 bytes from the end cuts into
    // it.
    image.resize(image.size() - 10);
    rrtest::WriteHostFile(folder.ContainerHost(), image);
    // The error comes after part of the body could be read, so the old file survives only if
    // extraction replaces it at the end.
    EXPECT_EQ(Read(*read), kFileErrorFormat);
    EXPECT_EQ(folder.Get("1_b.SOR"), (std::vector<uint8_t>{4, 5}));
}

// ---- The reader's bounds, on containers held in memory ----

class DazImageTest : public DazContainerTest {
protected:
    // A written container with two fibres, one phase each measured.
    std::vector<uint8_t> SmallImage()
    {
        folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
        folder.Put("1_b.SOR", rrtest::Pattern(40, 1));
        folder.Put("2_a.SOR", rrtest::Pattern(30, 2));
        auto project = MakeReroutingProject();
        project->GetSettings()->SetFiberRecordCount(2);
        project->GetSettings()->GetFiberData(1)->SetFiberNumber(2);
        MeasurePhase(*project, 0, 0);
        MeasurePhase(*project, 1, 1);
        EXPECT_EQ(Write(*project), 0);
        return Container();
    }
    // The image with the bytes inserted before block n.
    static std::vector<uint8_t> InsertBefore(const std::vector<uint8_t>& image, size_t n,
                                             const std::vector<uint8_t>& bytes)
    {
        const std::vector<DazBlock> blocks = WalkDazBlocks(image);
        // A header is the name, its terminator, a 2-byte revision and a 4-byte size, hence 7 bytes
        // besides the name. The signature's header is two bytes longer, so n must be at least 1;
        // an n past the last block appends.
        const size_t at = n < blocks.size() ? blocks[n].bodyStart - blocks[n].name.size() - 7 : image.size();
        std::vector<uint8_t> result(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(at));
        result.insert(result.end(), bytes.begin(), bytes.end());
        result.insert(result.end(), image.begin() + static_cast<std::ptrdiff_t>(at), image.end());
        return result;
    }
    // Builds a block with revision 100, its numbers stored low byte first: a body of 9 bytes has
    // the size bytes 9, 0, 0, 0. The body is not checked, so wrong contents can be made as well.
    static std::vector<uint8_t> Block(const std::string& name, const std::vector<uint8_t>& body)
    {
        std::vector<uint8_t> bytes(name.begin(), name.end());
        bytes.push_back(0);
        bytes.insert(bytes.end(), {100, 0});
        const uint32_t size = static_cast<uint32_t>(body.size());
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(size >> (8 * i)));
        }
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    }
};

TEST_F(DazImageTest, ASmallContainerReadsBackWithoutWarning)
{
    auto read = MakeReroutingProject();
    // Starts as true, so the check below passes only if the reader reported no warning.
    bool warning = true;
    ASSERT_EQ(ReadDazImage(SmallImage(), *read, &warning), 0);
    EXPECT_FALSE(warning);
    EXPECT_EQ(read->GetSettings()->GetFiberData(1)->GetFiberNumber(), 2);
    EXPECT_EQ(read->GetSettings()->GetFiberData(1)->GetWave(1)->GetMeasured(), 1);
}

// The callback receives only two numbers and no context, so it records into this shared list,
// which must be cleared before each run.
std::vector<std::pair<int32_t, int32_t>> dazProgressCalls;

void RecordDazProgress(int32_t done, int32_t total)
{
    dazProgressCalls.emplace_back(done, total);
}

TEST_F(DazImageTest, ProgressCountsTheEmbeddedFiles)
{
    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, settingsFile);
    folder.Put("1_b.SOR", rrtest::Pattern(40, 1));
    folder.Put("1_a.SOR", rrtest::Pattern(30, 2));
    auto project = MakeReroutingProject();
    MeasurePhase(*project, 0, 0);
    MeasurePhase(*project, 0, 1);
    std::vector<uint8_t> buffer(kDazTestCapacity);
    int32_t result = -1;
    dazProgressCalls.clear();
    {
        CFileCacheInterface file;
        CFileIoDazUrarUvod io;
        io.Attach(buffer.data(), kDazTestCapacity, &file, folder.Folder().c_str(), &RecordDazProgress);
        ASSERT_TRUE(io.WriteProject(*project, folder.Container().c_str(), result));
    }
    // The total is 2 for the two SOR files; the embedded settings file is not counted. The writer
    // knows the total from its first call.
    const std::vector<std::pair<int32_t, int32_t>> written = {{0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(dazProgressCalls, written);

    dazProgressCalls.clear();
    sortest::CMemoryFile file(Container());
    file.EnableSeek();
    CFileIoDazUrarUvod io;
    io.Attach(buffer.data(), kDazTestCapacity, &file, "", &RecordDazProgress);
    ASSERT_TRUE(io.ReadProject(*project, "C:\\R.RPJ", result));
    // The reader's total grows from 1 to 2 while nothing is done yet, then the files are counted.
    // They count even though the empty folder means that none is extracted.
    const std::vector<std::pair<int32_t, int32_t>> read = {{0, 1}, {0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(dazProgressCalls, read);
}

TEST_F(DazImageTest, AReaderRevisionAboveOneHundredIsRefused)
{
    std::vector<uint8_t> image = SmallImage();
    // Past the name come its terminator and the 2-byte revision, so offset 3 is the low byte of
    // the reader's revision.
    image[std::strlen(CFileIoDazUrarUvod::kSignature) + 3] = 101;
    auto read = MakeReroutingProject();
    EXPECT_EQ(ReadDazImage(image, *read), kFileErrorUnsupported);
}

TEST_F(DazImageTest, UnknownAndEarlyBlocksAreSkippedWithAWarning)
{
    const std::vector<uint8_t> image = SmallImage();
    auto read = MakeReroutingProject();
    bool warning = false;
    // The three-byte body is skipped by its size, so the blocks after it are still found and the
    // read succeeds.
    ASSERT_EQ(ReadDazImage(InsertBefore(image, 1, Block("Unknown", {1, 2, 3})), *read, &warning), 0);
    EXPECT_TRUE(warning);
    // A fibre record before the settings, a wave before any fibre.
    ASSERT_EQ(ReadDazImage(InsertBefore(image, 1, Block("FiberDataParams", std::vector<uint8_t>(9))), *read,
                           &warning),
              0);
    EXPECT_TRUE(warning);
    // Position 4 lies after the settings but before the first fibre record, which is block 6.
    ASSERT_EQ(ReadDazImage(InsertBefore(image, 4, Block("WaveDataPts", std::vector<uint8_t>(5))), *read, &warning),
              0);
    EXPECT_TRUE(warning);
}

TEST_F(DazImageTest, MalformedContainersGiveTheFormatError)
{
    const std::vector<uint8_t> image = SmallImage();
    const std::vector<DazBlock> blocks = WalkDazBlocks(image);
    auto read = MakeReroutingProject();
    // A third phase in the first fibre (block 10 is the second fibre).
    EXPECT_EQ(ReadDazImage(InsertBefore(image, 10, Block("WaveDataPts", std::vector<uint8_t>(5))), *read),
              kFileErrorFormat);
    // A text without terminator in its body: the settings' empty core range
    // becomes "a" and runs into the last field.
    std::vector<uint8_t> unterminated = image;
    // Offset 9 held the terminator of the empty core range, which was the whole text.
    unterminated[blocks[1].bodyStart + 9] = 'a';
    EXPECT_EQ(ReadDazImage(unterminated, *read), kFileErrorFormat);
    // A body size past the data, a negative one, and a body shorter than its fields.
    for (const int32_t size : {1 << 30, -1, 3}) {
        std::vector<uint8_t> bad = image;
        for (int i = 0; i < 4; ++i) {
            // The size field is the last 4 bytes of the header, directly before the body, low byte
            // first.
            bad[blocks[6].bodyStart - 4 + static_cast<size_t>(i)] =
                static_cast<uint8_t>(static_cast<uint32_t>(size) >> (8 * i));
        }
        EXPECT_EQ(ReadDazImage(bad, *read), kFileErrorFormat) << size;
    }
    // An overview count beyond 250.
    size_t overview = 0;
    for (const DazBlock& block : blocks) {
        // Keeps the start of the first overview: once set it is no longer 0, and later blocks
        // leave it alone.
        overview = block.name == "OverviewDataPts" && overview == 0 ? block.bodyStart : overview;
    }
    std::vector<uint8_t> bad = image;
    // The count was 2, so changing its low byte alone makes it 251, one above the limit.
    bad[overview] = 251;
    EXPECT_EQ(ReadDazImage(bad, *read), kFileErrorFormat);
    // An embedded file that is not "ResultData".
    bad = image;
    // The last two blocks are the SOR files. "ResultData" has 10 letters and the rest of the
    // header 7 bytes, so 17 before the body is the first letter of the name.
    bad[blocks[blocks.size() - 2].bodyStart - 17] = 'X';
    EXPECT_EQ(ReadDazImage(bad, *read), kFileErrorFormat);
}

TEST_F(DazImageTest, AtMostTenThousandBlocksBeforeTheResults)
{
    const std::vector<uint8_t> image = SmallImage();
    std::vector<uint8_t> many;
    // An empty block named "U" takes 8 bytes, so ten thousand of them take 80000, more than the
    // usual 65536-byte buffer; both reads below therefore ask for the larger one.
    const std::vector<uint8_t> unknown = Block("U", {});
    for (int32_t n = 0; n < CFileIoDazUrarUvod::kMaxBlocks; ++n) {
        many.insert(many.end(), unknown.begin(), unknown.end());
    }
    auto read = MakeReroutingProject();
    EXPECT_EQ(ReadDazImage(InsertBefore(image, 1, many), *read, nullptr, 1 << 18), kFileErrorFormat);
    // Twenty fewer leave room under the limit for the container's own 17 blocks. The cut falls on
    // a block boundary because it is a multiple of the block's size.
    const auto fewer = static_cast<std::ptrdiff_t>((CFileIoDazUrarUvod::kMaxBlocks - 20) * unknown.size());
    EXPECT_EQ(ReadDazImage(InsertBefore(image, 1, std::vector<uint8_t>(many.begin(), many.begin() + fewer)), *read,
                           nullptr, 1 << 18),
              0);
}

TEST_F(DazImageTest, TruncatedAndFlippedContainersNeverReadPastTheData)
{
    const std::vector<uint8_t> image = SmallImage();
    auto read = MakeReroutingProject();
    // A flipped byte may fall in embedded data and do no harm, so 0 is allowed there; the
    // truncation loop rules it out separately.
    const std::set<int32_t> allowed = {0, kFileErrorFormat, kFileErrorRead, kFileErrorUnsupported};
    // Each shorter length is tried, from an empty image to one lacking only its last byte, and all
    // of them must fail because the final SOR body is then incomplete.
    for (size_t size = 0; size < image.size(); ++size) {
        const int32_t result =
            ReadDazImage(std::vector<uint8_t>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size)), *read);
        EXPECT_TRUE(result != 0 && allowed.count(result) != 0) << "size " << size << " gave " << result;
    }
    for (size_t at = 0; at < image.size(); ++at) {
        std::vector<uint8_t> flipped = image;
        // The mask inverts four bits of the byte, so names, revisions, sizes, counts and file
        // contents are each damaged in turn.
        flipped[at] ^= 0xA5;
        const int32_t result = ReadDazImage(flipped, *read);
        EXPECT_TRUE(allowed.count(result) != 0) << "byte " << at << " gave " << result;
    }
}

TEST(DazRecordTest, ResetsAndRanges)
{
    auto project = MakeReroutingProject();
    CReroutingDazUrarUvodParams& settings = *project->GetSettings();
    EXPECT_EQ(settings.GetRevision(), 0);
    EXPECT_STREQ(settings.GetNameBuffer(), "DazUrarUvodParams");
    settings.SetProjectSetting(2);
    EXPECT_FALSE(settings.SetWavelengthCount(5));
    EXPECT_FALSE(settings.SetFirstFiberNumber(10000));
    EXPECT_FALSE(settings.SetFiberCount(101));
    // There is at least one fibre record, and the record indexes end at 99.
    EXPECT_FALSE(settings.SetFiberRecordCount(0));
    EXPECT_EQ(settings.GetFiberData(100), nullptr);
    EXPECT_FALSE(settings.GetFiberData(0)->SetCoreIndex(11));
    // A phase out of range gives the first phase's record and not null, unlike a fibre index out
    // of range, so a caller cannot detect the mistake from the pointer.
    EXPECT_EQ(settings.GetFiberData(0)->GetWave(4), settings.GetFiberData(0)->GetWave(0));
    // The index picks the last letter of the range: 8 is "a-i" and 9 is "a-j", the last one; 10
    // gives an empty text and not null.
    EXPECT_STREQ(settings.GetCoreRangeText(9), "a-j");
    EXPECT_STREQ(settings.GetCoreRangeText(10), "");
    EXPECT_EQ(settings.GetCoreRangeIndex("a-i"), 8);
    settings.SetCoreRange("a-j");
    settings.GetFiberData(0)->SetFiberValue(5);
    // The values set above come before this second Reset, which separates the fields it clears,
    // such as the core range, from those it leaves alone.
    project->Reset();
    EXPECT_EQ(settings.GetProjectSetting(), 2); // not reset
    EXPECT_EQ(settings.GetFiberData(0)->GetFiberValue(), 5); // not reset
    EXPECT_STREQ(settings.GetCoreRange(), "");
    // Reset fills an overview to its last place, index 249, with 65535, the same value that a
    // level of -1 is held as.
    EXPECT_EQ(settings.GetFiberData(0)->GetOverview(0)->GetValues()[249], 65535);
    EXPECT_STREQ(settings.GetCommonSetup()->GetSettingsFileBlockName(), "CommonSetupFileParams");
    EXPECT_EQ(settings.GetResultParams()->GetResultData()->GetRevision(), 0);
    EXPECT_EQ(settings.GetCommonSetup()->GetJudgementParams()->GetLimit(5), -1);
    EXPECT_FALSE(settings.GetCommonSetup()->GetJudgementParams()->SetLimit(6, 1));
}

} // namespace
