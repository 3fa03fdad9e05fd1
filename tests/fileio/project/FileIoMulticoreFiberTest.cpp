// The multicore project file: layout, revisions, the reader's dispatch and
// skip rule, its bounds, and saving over an existing project.

#include "support/fileio/project/MpjTestSupport.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/FileInterface.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using mpjtest::BlockNames;
using mpjtest::ComposeImage;
using mpjtest::MpjBlock;
using mpjtest::ReadImage;
using mpjtest::WalkBlocks;

std::unique_ptr<CMulticoreFiberProject> MakeProject()
{
    return std::make_unique<CMulticoreFiberProject>();
}

std::vector<uint8_t> SmallImage()
{
    auto project = MakeProject();
    mpjtest::FillSmallProject(*project);
    return ComposeImage(*project);
}

// The image with one more block of the name and body inserted before block n.
std::vector<uint8_t> InsertBlock(const std::vector<uint8_t>& image, size_t n, const std::string& name,
                                 std::vector<uint8_t> body = {})
{
    const std::vector<MpjBlock> blocks = WalkBlocks(image);
    std::vector<uint8_t> block(name.begin(), name.end());
    block.push_back(0);
    block.push_back(104);
    block.push_back(0);
    block.resize(block.size() + 4);
    mpjtest::PutI32(block, block.size() - 4, static_cast<int32_t>(body.size()));
    block.insert(block.end(), body.begin(), body.end());
    std::vector<uint8_t> result = image;
    const size_t at = n < blocks.size() ? blocks[n].start : image.size();
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
    return result;
}

// The copy of the block image of block n with the given name.
std::vector<uint8_t> CopyBlock(const std::vector<uint8_t>& image, const std::string& name, int32_t n = 0)
{
    for (const MpjBlock& block : WalkBlocks(image)) {
        if (block.name == name && n-- == 0) {
            return {image.begin() + static_cast<std::ptrdiff_t>(block.start),
                    image.begin() + static_cast<std::ptrdiff_t>(block.bodyStart + static_cast<size_t>(block.bodySize))};
        }
    }
    return {};
}

size_t IndexOf(const std::vector<uint8_t>& image, const std::string& name, int32_t n = 0)
{
    const std::vector<MpjBlock> blocks = WalkBlocks(image);
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].name == name && n-- == 0) {
            return i;
        }
    }
    return blocks.size();
}

TEST(FileIoMulticoreFiberTest, TheLargestProjectFitsTheBufferAndReadsBackUnchanged)
{
    auto project = MakeProject();
    mpjtest::FillLargestProject(*project);
    const std::vector<uint8_t> image = ComposeImage(*project);
    EXPECT_EQ(image.size(), 1404776u);
    EXPECT_LT(image.size(), static_cast<size_t>(CFileIoMulticoreFiber::kWorkBufferSize));

    auto read = MakeProject();
    bool warning = true;
    ASSERT_EQ(ReadImage(image, *read, &warning), 0);
    // Every body was read to its end and no further.
    EXPECT_FALSE(warning);
    EXPECT_EQ(ComposeImage(*read), image);
    const CMulticoreFiberFiberDataParams& last = *read->GetProjectParams()->GetFiberData(99);
    EXPECT_EQ(last.GetFiberNumber(), 100);
    EXPECT_EQ(last.GetTrace(3)->GetOverviewDataPts()->GetValues()[249], 99000 + 750 + 249);
    EXPECT_EQ(last.GetProbeStatus()->GetOverview()->GetBytes()[6911], static_cast<uint8_t>(6911 + 99));
    EXPECT_EQ(std::string(read->GetSystemParams()->GetOptionText()), std::string(99, 'x'));
}

TEST(FileIoMulticoreFiberTest, EveryBodySizeIsTheSizeOfItsFields)
{
    auto project = MakeProject();
    mpjtest::FillSmallProject(*project);
    CMulticoreFiberProjectParams& settings = *project->GetProjectParams();
    settings.SetCoreRange("a-c");
    settings.GetFiberData(0)->GetLabel()->SetText(2, "maker");
    const std::vector<uint8_t> image = ComposeImage(*project);
    const std::vector<MpjBlock> blocks = WalkBlocks(image);
    ASSERT_EQ(blocks.back().bodyStart + static_cast<size_t>(blocks.back().bodySize), image.size());
    const auto sizeOf = [&](const std::string& name) { return blocks[IndexOf(image, name)].bodySize; };
    EXPECT_EQ(blocks[0].bodySize, 0);
    EXPECT_EQ(sizeOf("SystemParams"), 23 + 6);                      // model name only
    EXPECT_EQ(sizeOf("ProjectParams"), 16 + 5 + 13 + 3);           // revision 100
    EXPECT_EQ(sizeOf("FiberGroupParams"), 2);
    EXPECT_EQ(sizeOf("GroupItemParams"), 2);
    EXPECT_EQ(sizeOf("FiberDataParams"), 13);
    EXPECT_EQ(sizeOf("TraceParams"), 0);
    EXPECT_EQ(sizeOf("TraceStatus"), 8 + 14);
    EXPECT_EQ(sizeOf("AcqParams"), 38 + 7 + 4 + 7 + 7 + 4 + 4);
    EXPECT_EQ(sizeOf("AnalysisParams"), 43 + 3);
    EXPECT_EQ(sizeOf("EventParams"), 16 + 3 + 9 + 8 + 4);
    EXPECT_EQ(sizeOf("ViewParams"), 17);
    EXPECT_EQ(sizeOf("OverviewDataPts"), 4 + 4 * 3);
    EXPECT_EQ(sizeOf("PowerMeterDataPts"), 24);
    EXPECT_EQ(sizeOf("FiberInspecProbeStatus"), 7 + 14);
    EXPECT_EQ(sizeOf("FiberInspecProbeOverview"), 4 + 4);
    EXPECT_EQ(sizeOf("LabelDataParams"), 11 + 5 + 5 + 2);
}

TEST(FileIoMulticoreFiberTest, RevisionsFollowTheProjectFlags)
{
    struct Case {
        int32_t flagE;
        uint16_t groupSize;
        bool fixedMaximum;
        uint16_t root;
        uint16_t project;
    };
    const Case cases[] = {
        {0, 8, false, 100, 100},
        {0, 10, false, 101, 101},
        {1, 10, false, 102, 104},
        {0, 8, true, 104, 100},
    };
    for (const Case& c : cases) {
        auto project = MakeProject();
        CMulticoreFiberProjectParams& settings = *project->GetProjectParams();
        settings.SetFlagE(c.flagE);
        settings.SetGroupSize(c.groupSize);
        settings.GetFiberData(0)->GetTrace(0)->GetEventParams()->SetFixedMaximum(c.fixedMaximum);
        const std::vector<uint8_t> image = ComposeImage(*project);
        const std::vector<MpjBlock> blocks = WalkBlocks(image);
        EXPECT_EQ(blocks[0].revision, c.root);
        EXPECT_EQ(mpjtest::GetU16(image, blocks[0].sizeOffset - 2), c.root); // the required revision
        EXPECT_EQ(blocks[2].revision, c.project);

        auto read = MakeProject();
        ASSERT_EQ(ReadImage(image, *read), 0);
        EXPECT_EQ(read->GetProjectParams()->GetGroupSize(), c.groupSize);
        EXPECT_EQ(read->GetProjectParams()->GetFlagE(), c.flagE);
    }
}

TEST(FileIoMulticoreFiberTest, AnOldProjectBlockHasNeitherGroupSizeNorFlagE)
{
    auto project = MakeProject();
    project->GetProjectParams()->SetProjectName("Old");
    const std::vector<uint8_t> image = ComposeImage(*project);
    const MpjBlock block = WalkBlocks(image)[2];
    ASSERT_EQ(block.name, "ProjectParams");
    EXPECT_EQ(block.bodySize, 16 + 3 + 13 + 0);

    auto read = MakeProject();
    read->GetProjectParams()->SetGroupSize(3);
    read->GetProjectParams()->SetFlagE(1);
    ASSERT_EQ(ReadImage(image, *read), 0);
    EXPECT_EQ(read->GetProjectParams()->GetGroupSize(), 8);
    EXPECT_EQ(read->GetProjectParams()->GetFlagE(), 0);
}

TEST(FileIoMulticoreFiberTest, AnOldEventBlockGetsTheDefaultsOfItsMissingFields)
{
    auto project = MakeProject();
    CMacroEventParams& event = *project->GetProjectParams()->GetFiberData(0)->GetTrace(0)->GetEventParams();
    event.SetRevision(100);
    event.SetPassSplice(1234);
    event.SetSearchSplitter(1);
    event.SetPassSplitter(2);
    event.SetPassSection(3);
    event.SetPassTotal(4);
    event.SetPassReflective(5);
    const std::vector<uint8_t> image = ComposeImage(*project);
    EXPECT_EQ(WalkBlocks(image)[IndexOf(image, "EventParams")].bodySize, 16 + 3);

    auto read = MakeProject();
    bool warning = true;
    ASSERT_EQ(ReadImage(image, *read, &warning), 0);
    EXPECT_FALSE(warning);
    const CMacroEventParams& loaded = *read->GetProjectParams()->GetFiberData(0)->GetTrace(0)->GetEventParams();
    EXPECT_EQ(loaded.GetRevision(), 100);
    EXPECT_EQ(loaded.GetSearchSplitter(), 3000);
    EXPECT_EQ(loaded.GetFixedMaximum(), 0);
    EXPECT_EQ(loaded.GetPassSplitter(), 20000);
    EXPECT_EQ(loaded.GetPassSection(), 1000);
    EXPECT_EQ(loaded.GetPassTotal(), 10000);
    EXPECT_EQ(loaded.GetPassReflective(), 1234);
}

TEST(FileIoMulticoreFiberTest, OptionalBlocksAreWrittenOnlyWithTheirData)
{
    auto project = MakeProject();
    CMulticoreFiberFiberDataParams& fiber = *project->GetProjectParams()->GetFiberData(0);
    fiber.GetTrace(0)->GetTraceStatus()->SetMeasured(1); // measured, but no overview values
    fiber.GetLabel()->SetText(3, "operator only");
    fiber.SetInspection(1);                              // a picture of no bytes
    std::vector<std::string> names = BlockNames(ComposeImage(*project));
    const std::vector<std::string> expected = {
        "QuentaraMulticoreFiberApp", "SystemParams", "ProjectParams", "FiberGroupParams",
        "GroupItemParams", "GroupItemParams", "GroupItemParams", "GroupItemParams", "GroupItemParams",
        "GroupItemParams", "GroupItemParams", "GroupItemParams", "GroupItemParams", "FiberDataParams",
        "TraceParams", "TraceStatus", "AcqParams", "AnalysisParams", "EventParams", "ViewParams",
        "FiberInspecProbeStatus",
    };
    EXPECT_EQ(names, expected);

    fiber.GetTrace(0)->GetOverviewDataPts()->SetCount(1);
    fiber.GetLabel()->SetText(1, "used");
    names = BlockNames(ComposeImage(*project));
    EXPECT_NE(std::find(names.begin(), names.end(), "OverviewDataPts"), names.end());
    EXPECT_EQ(names.back(), "LabelDataParams");
}

TEST(FileIoMulticoreFiberTest, ABlockBeforeWhatItNeedsIsSkippedWithAWarning)
{
    const std::vector<uint8_t> image = SmallImage();
    // A group item before the group record, with a body of its own.
    const std::vector<uint8_t> early = InsertBlock(image, 3, "GroupItemParams", {1, 'A', 0});
    auto project = MakeProject();
    bool warning = false;
    EXPECT_EQ(ReadImage(early, *project, &warning), 0);
    EXPECT_TRUE(warning);
    EXPECT_EQ(project->GetProjectParams()->GetFiberGroups()->GetItem(1)->GetFlag(), 0);
    EXPECT_EQ(project->GetProjectParams()->GetFiberData(2)->GetFiberNumber(), 3);

    // An unknown block anywhere is skipped the same way.
    const std::vector<uint8_t> unknown = InsertBlock(image, IndexOf(image, "LabelDataParams"), "Future", {9, 9, 9});
    EXPECT_EQ(ReadImage(unknown, *project, &warning), 0);
    EXPECT_TRUE(warning);
    EXPECT_STREQ(project->GetProjectParams()->GetFiberData(0)->GetLabel()->GetText(1), "label");

    EXPECT_EQ(ReadImage(image, *project, &warning), 0);
    EXPECT_FALSE(warning);
}

TEST(FileIoMulticoreFiberTest, ALongerBodyOfANewerWriterIsSkippedBySize)
{
    const std::vector<uint8_t> image = SmallImage();
    std::vector<uint8_t> longer = image;
    const MpjBlock view = WalkBlocks(image)[IndexOf(image, "ViewParams")];
    const size_t end = view.bodyStart + static_cast<size_t>(view.bodySize);
    longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(end), {7, 7, 7, 7, 7});
    mpjtest::PutI32(longer, view.sizeOffset, view.bodySize + 5);

    auto project = MakeProject();
    bool warning = false;
    ASSERT_EQ(ReadImage(longer, *project, &warning), 0);
    EXPECT_TRUE(warning);
    // What follows was read in its place.
    EXPECT_EQ(ComposeImage(*project), image);
}

TEST(FileIoMulticoreFiberTest, TooManyRecordsFailTheLoad)
{
    const std::vector<uint8_t> image = SmallImage();
    auto project = MakeProject();
    // A tenth group item.
    const std::vector<uint8_t> item = CopyBlock(image, "GroupItemParams");
    std::vector<uint8_t> tenth = image;
    const size_t afterItems = WalkBlocks(image)[IndexOf(image, "FiberDataParams")].start;
    tenth.insert(tenth.begin() + static_cast<std::ptrdiff_t>(afterItems), item.begin(), item.end());
    EXPECT_EQ(ReadImage(tenth, *project), kFileErrorFormat);

    // A fifth trace within one fibre.
    std::vector<uint8_t> traces = image;
    const std::vector<uint8_t> trace = CopyBlock(image, "TraceParams");
    const size_t firstTrace = WalkBlocks(image)[IndexOf(image, "TraceParams")].start;
    for (int32_t i = 0; i < 3; ++i) {
        traces.insert(traces.begin() + static_cast<std::ptrdiff_t>(firstTrace), trace.begin(), trace.end());
    }
    EXPECT_EQ(ReadImage(traces, *project), kFileErrorFormat);
    traces.erase(traces.begin() + static_cast<std::ptrdiff_t>(firstTrace),
                 traces.begin() + static_cast<std::ptrdiff_t>(firstTrace + trace.size()));
    EXPECT_EQ(ReadImage(traces, *project), 0); // four are fine

    // A fourth power-meter reading and a 101st fibre.
    std::vector<uint8_t> readings = image;
    const std::vector<uint8_t> reading = CopyBlock(image, "PowerMeterDataPts");
    const size_t firstReading = WalkBlocks(image)[IndexOf(image, "PowerMeterDataPts")].start;
    for (int32_t i = 0; i < 3; ++i) {
        readings.insert(readings.begin() + static_cast<std::ptrdiff_t>(firstReading), reading.begin(), reading.end());
    }
    EXPECT_EQ(ReadImage(readings, *project), kFileErrorFormat);

    std::vector<uint8_t> fibers = image;
    const std::vector<uint8_t> fiber = CopyBlock(image, "FiberDataParams");
    for (int32_t i = 3; i < 101; ++i) {
        fibers.insert(fibers.end(), fiber.begin(), fiber.end());
    }
    EXPECT_EQ(ReadImage(fibers, *project), kFileErrorFormat);
    fibers.resize(fibers.size() - fiber.size());
    EXPECT_EQ(ReadImage(fibers, *project), 0);
}

TEST(FileIoMulticoreFiberTest, AtMostTenThousandBlocksFollowTheRoot)
{
    const std::vector<uint8_t> image = SmallImage();
    const size_t blocks = WalkBlocks(image).size() - 1;
    // Unknown blocks of an empty name: 7 bytes each, skipped one by one.
    const std::vector<uint8_t> empty = {0, 104, 0, 0, 0, 0, 0};
    std::vector<uint8_t> full = image;
    for (size_t i = blocks; i < static_cast<size_t>(CFileIoMulticoreFiber::kMaxBlocks); ++i) {
        full.insert(full.end(), empty.begin(), empty.end());
    }
    auto project = MakeProject();
    bool warning = false;
    EXPECT_EQ(ReadImage(full, *project, &warning), 0);
    EXPECT_TRUE(warning);
    full.insert(full.end(), empty.begin(), empty.end());
    EXPECT_EQ(ReadImage(full, *project), kFileErrorFormat);
}

TEST(FileIoMulticoreFiberTest, TheFileMustBeSmallerThanTheBufferAndSignedAndNotTooNew)
{
    const std::vector<uint8_t> image = SmallImage();
    auto project = MakeProject();
    const auto capacity = static_cast<int32_t>(image.size());
    EXPECT_EQ(ReadImage(image, *project, nullptr, capacity), kFileErrorFormat);
    EXPECT_EQ(ReadImage(image, *project, nullptr, capacity + 1), 0);

    std::vector<uint8_t> unsigned_ = image;
    unsigned_[0] = 'X';
    EXPECT_EQ(ReadImage(unsigned_, *project), kFileErrorFormat);

    std::vector<uint8_t> newer = image;
    const MpjBlock root = WalkBlocks(image)[0];
    newer[root.sizeOffset - 2] = 105;
    EXPECT_EQ(ReadImage(newer, *project), kFileErrorFormat);
    newer[root.sizeOffset - 2] = 104;
    EXPECT_EQ(ReadImage(newer, *project), 0);

    EXPECT_EQ(ReadImage({}, *project), kFileErrorRead);
}

TEST(FileIoMulticoreFiberTest, ReadingStaysInsideEachBlock)
{
    const std::vector<uint8_t> image = SmallImage();
    const MpjBlock status = WalkBlocks(image)[IndexOf(image, "TraceStatus")];
    auto project = MakeProject();

    // A body size that ends inside the file name: the text has no terminator
    // in its block.
    std::vector<uint8_t> cut = image;
    mpjtest::PutI32(cut, status.sizeOffset, 3);
    EXPECT_EQ(ReadImage(cut, *project), kFileErrorFormat);

    std::vector<uint8_t> negative = image;
    mpjtest::PutI32(negative, status.sizeOffset, -1);
    EXPECT_EQ(ReadImage(negative, *project), kFileErrorFormat);

    std::vector<uint8_t> beyond = image;
    mpjtest::PutI32(beyond, status.sizeOffset, static_cast<int32_t>(image.size()));
    EXPECT_EQ(ReadImage(beyond, *project), kFileErrorFormat);

    // An overview count whose values run past the body.
    const MpjBlock overview = WalkBlocks(image)[IndexOf(image, "OverviewDataPts")];
    std::vector<uint8_t> counted = image;
    mpjtest::PutI32(counted, overview.bodyStart, 4);
    EXPECT_EQ(ReadImage(counted, *project), kFileErrorFormat);
    mpjtest::PutI32(counted, overview.bodyStart, -2);
    EXPECT_EQ(ReadImage(counted, *project), kFileErrorFormat);
}

TEST(FileIoMulticoreFiberTest, TruncatedAndFlippedFilesNeverReadPastTheData)
{
    const std::vector<uint8_t> image = SmallImage();
    std::set<size_t> boundaries;
    for (const MpjBlock& block : WalkBlocks(image)) {
        boundaries.insert(block.start);
    }
    auto project = MakeProject();
    for (size_t length = 0; length < image.size(); ++length) {
        const std::vector<uint8_t> truncated(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
        const int32_t result = ReadImage(truncated, *project);
        if (length == 0) {
            EXPECT_EQ(result, kFileErrorRead);
        } else if (boundaries.count(length) == 0) {
            EXPECT_EQ(result, kFileErrorFormat) << "length " << length;
        }
    }
    for (size_t at = 0; at < image.size(); ++at) {
        std::vector<uint8_t> flipped = image;
        flipped[at] ^= 0xA5;
        const int32_t result = ReadImage(flipped, *project);
        EXPECT_TRUE(result == 0 || result == kFileErrorFormat) << "byte " << at << " gave " << result;
    }
}

class MulticoreProjectSaveTest : public ::testing::Test {
protected:
    int32_t Write(const CMulticoreFiberProject& project, const std::string& name, int32_t capacity)
    {
        CFileInterface file;
        CFileIoMulticoreFiber io;
        io.Attach(buffer.data(), capacity, &file);
        int32_t result = -1;
        const bool written = io.WriteProject(project, folder.Path(name).c_str(), result);
        EXPECT_EQ(written, result == 0);
        return result;
    }
    int32_t Read(CMulticoreFiberProject& project, const std::string& name)
    {
        CFileInterface file;
        CFileIoMulticoreFiber io;
        io.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &file);
        int32_t result = -1;
        io.ReadProject(project, folder.Path(name).c_str(), result);
        return result;
    }
    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Host()),
                                                 std::filesystem::directory_iterator()));
    }

    lumidoc::util::test::TempFolder folder;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(CFileIoMulticoreFiber::kWorkBufferSize);
};

TEST_F(MulticoreProjectSaveTest, ASaveReplacesTheOldProjectOnlyWhenComplete)
{
    auto project = MakeProject();
    mpjtest::FillLargestProject(*project);
    ASSERT_EQ(Write(*project, "P.MPJ", CFileIoMulticoreFiber::kWorkBufferSize), 0);
    const auto largest = std::filesystem::file_size(folder.Host("P.MPJ"));
    EXPECT_EQ(largest, 1404776u);

    // A new save over it: no 605, no file left beside it.
    auto small = MakeProject();
    mpjtest::FillSmallProject(*small);
    ASSERT_EQ(Write(*small, "P.MPJ", CFileIoMulticoreFiber::kWorkBufferSize), 0);
    EXPECT_EQ(FilesInFolder(), 1u);
    auto read = MakeProject();
    ASSERT_EQ(Read(*read, "P.MPJ"), 0);
    EXPECT_STREQ(read->GetProjectParams()->GetProjectName(), "Small");

    // A project too large for the buffer is refused and the old file stays.
    EXPECT_EQ(Write(*project, "P.MPJ", 1376256), kFileErrorFormat);
    EXPECT_EQ(FilesInFolder(), 1u);
    ASSERT_EQ(Read(*read, "P.MPJ"), 0);
    EXPECT_STREQ(read->GetProjectParams()->GetProjectName(), "Small");
}

TEST_F(MulticoreProjectSaveTest, AFailedOpenGivesItsCode)
{
    auto project = MakeProject();
    EXPECT_EQ(Write(*project, "MISSING\\P.MPJ", CFileIoMulticoreFiber::kWorkBufferSize), kFileErrorInvalidPath);
    EXPECT_EQ(Read(*project, "NONE.MPJ"), kFileErrorInvalidPath);
}

} // namespace
