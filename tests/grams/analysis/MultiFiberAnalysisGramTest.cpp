/*
 * Exercises the multi-fibre handlers against a real project and trace record. A test sets counts
 * on the project and a selection on the trace viewer, sends a function number through Dispatch or
 * calls the handler directly, then reads the project, the selection or the global group flags
 * back. Project and viewer must be linked before a selection is made, which the fixture's set-up
 * does. Two parts stand apart: a guard that swaps the media folders for one test, and a thumbnail
 * test that needs no fixture.
 */
#include "AnalysisGramWorld.h"

#include "grams/analysis/MultiFiberAnalysisGram.h"
#include "platform/util/DirectoryTable.h"
#include "platform/values/StorageMedia.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/view/NormalWaveformViewer.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace analysisgramtest {
namespace {

class MultiFiberAnalysisGramTest : public AnalysisGramTest {
protected:
    // The kind is registered before BuildContainer because the static_cast below relies on the
    // container holding a CMultiFiberAnalysisGram.
    void SetUp() override
    {
        AnalysisGramTest::SetUp();
        RegisterGramKind(kAreaMultiFiber, GramKind::Analysis, &MakeGram<CMultiFiberAnalysisGram>);
        BuildContainer();
        multiFiber = static_cast<CMultiFiberAnalysisGram*>(gram->GetMultiFiberGram());
        project = record.Get()->GetMulticoreProject();
        trace = record.Get()->GetMulticoreTraceSlot();
        // Links the viewer, where fibre and core are selected, to the project, where the counts
        // are set, so that both work on the same entries.
        trace->SetProjectDataBase(project);
        project->Initialise("");
        // The two flags are globals and outlive a test. A flag left at 1 would make the next
        // test's first step clear it instead of moving the selection.
        MultiFiberPreviousGroupFlag.store(0);
        MultiFiberNextGroupFlag.store(0);
    }
    void TearDown() override
    {
        MultiFiberPreviousGroupFlag.store(0);
        MultiFiberNextGroupFlag.store(0);
        AnalysisGramTest::TearDown();
    }
    // A failing ASSERT leaves this helper but not the test that called it, so the test goes on
    // with the old selection.
    void Select(int32_t fiber, int32_t core = 0)
    {
        ASSERT_TRUE(trace->SetSelectedFiber(fiber));
        ASSERT_TRUE(trace->SetSelectedCore(core));
    }
    int32_t Step(uint16_t function, int32_t step) { return Dispatch(kAreaMultiFiber, function, step); }
    // Sends a text as a pointer in the request instead of a number. The text has to live until
    // Dispatch returns; a temporary's c_str() in the call does, since it lasts to the end of the
    // full expression.
    int32_t DispatchText(uint16_t function, const char* text)
    {
        GramFunctionRequest request{};
        request.operation = kOperationSet;
        request.area = kAreaMultiFiber;
        request.function = function;
        request.SetValuePointer(text);
        return gram->Dispatch(&request);
    }

    // Borrowed from the container and the record in SetUp; the fixture does not delete them.
    CMultiFiberAnalysisGram* multiFiber = nullptr;
    CMulticoreFiberProjectDataBase* project = nullptr;
    CMulticoreWaveformViewer* trace = nullptr;
};

TEST_F(MultiFiberAnalysisGramTest, PositionStepsWrapInsideTheProject)
{
    // The highest core index 3 means four cores, 0 to 3. One step back from fibre 1 core 0
    // therefore lands on the very last position, fibre 10 core 3, and one step on returns to the
    // first.
    ASSERT_TRUE(project->SetMaxCoreIndex(3));
    ASSERT_TRUE(project->SetFiberCount(10));
    Select(1, 0);
    EXPECT_EQ(Step(1, -1), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 10);
    EXPECT_EQ(trace->GetSelectedCore(), 3);
    EXPECT_EQ(Step(1, 1), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 1);
    EXPECT_EQ(trace->GetSelectedCore(), 0);

    // With a single core a step moves by whole fibres: 96 + 5 = 101, which wraps past 96 to fibre
    // 5.
    ASSERT_TRUE(project->SetMaxCoreIndex(0));
    ASSERT_TRUE(project->SetFiberCount(96));
    Select(96);
    EXPECT_EQ(Step(1, 5), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 5);
}

TEST_F(MultiFiberAnalysisGramTest, GroupStepsStayInTheirGroupWithoutASuffix)
{
    // Groups of ten make fibres 1 to 10 the first group. Function 3 turns inside it, from 10 on to
    // 1 and from 1 back to 10, while function 2 moves by a whole group, from 10 to 20.
    ASSERT_TRUE(project->SetGroupSize(10));
    ASSERT_TRUE(project->SetFiberCount(100));
    ASSERT_EQ(multiFiber->GetFunction5(), 10);
    Select(10);
    EXPECT_EQ(Step(3, 1), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 1);
    EXPECT_EQ(Step(3, -1), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 10);
    EXPECT_EQ(Step(2, 1), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 20);
}

// 20000 and 30000 only set a group flag; while one is set function 2 does
// nothing, and a step the other way only clears it.
TEST_F(MultiFiberAnalysisGramTest, GroupFlagsHoldThePosition)
{
    ASSERT_TRUE(project->SetGroupSize(10));
    ASSERT_TRUE(project->SetFiberCount(100));
    Select(15);
    // Function 0 normally takes a position; 30000 and 20000 lie outside the fibre range and raise
    // the next and the previous group flag instead.
    EXPECT_EQ(Dispatch(kAreaMultiFiber, 0, 30000), 0);
    EXPECT_EQ(MultiFiberNextGroupFlag.load(), 1);
    EXPECT_EQ(trace->GetSelectedFiber(), 15);
    EXPECT_EQ(Step(2, 1), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 15);
    // A step back against the pending next group uses up the flag, so the selection is still 15
    // and not 14.
    EXPECT_EQ(Step(3, -1), 0);
    EXPECT_EQ(MultiFiberNextGroupFlag.load(), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 15);
    EXPECT_EQ(Dispatch(kAreaMultiFiber, 0, 20000), 0);
    EXPECT_EQ(MultiFiberPreviousGroupFlag.load(), 1);
    // An ordinary position, unlike a step, both clears the flag and moves the selection.
    EXPECT_EQ(Dispatch(kAreaMultiFiber, 0, 12), 0);
    EXPECT_EQ(MultiFiberPreviousGroupFlag.load(), 0);
    EXPECT_EQ(trace->GetSelectedFiber(), 12);
}

TEST_F(MultiFiberAnalysisGramTest, CountsAndFirstFibreAreKeptInRange)
{
    // Four cores per fibre leave room for 100 / 4 = 25 fibres, so a request for 30 is cut to 25.
    ASSERT_TRUE(project->SetMaxCoreIndex(3));
    multiFiber->SetFunction31(30);
    EXPECT_EQ(project->GetFiberCount(), 25);
    ASSERT_TRUE(project->SetMaxCoreIndex(0));
    ASSERT_TRUE(project->SetGroupSize(10));
    // With one core the count is rounded up to whole groups of ten: 95 becomes 100 and 1 becomes
    // 10.
    multiFiber->SetFunction31(95);
    EXPECT_EQ(project->GetFiberCount(), 100);
    multiFiber->SetFunction31(1);
    EXPECT_EQ(project->GetFiberCount(), 10);
    // The call answers 0 although 9900 is stored for 9950, so a result of 0 does not mean that the
    // number was taken as given.
    EXPECT_EQ(multiFiber->SetFunction30(9950), 0);
    EXPECT_EQ(project->GetFirstFiberNumber(), 9900);
}

// Units of 8 cores: a count rounded up to whole units stays within the
// project's 100 fibres, else it is taken down to the whole units below it,
// so that the project keeps whole units (a saved project opens with them).
TEST_F(MultiFiberAnalysisGramTest, AFibreCountOfUnitsOfEightStaysWithinTheProject)
{
    ASSERT_TRUE(project->SetGroupSize(8));
    // 90 needs 12 units, which is 96. Both 97 and 100 would need 13 units, 104 in all, which is
    // over 100, so they fall back to 12 units.
    multiFiber->SetFunction31(90);
    EXPECT_EQ(project->GetFiberCount(), 96);
    for (const int32_t count : {97, 100}) {
        multiFiber->SetFunction31(count);
        EXPECT_EQ(project->GetFiberCount(), 96) << count;
    }
    // 100 is itself a whole number of tens, so here the full project size can be reached.
    ASSERT_TRUE(project->SetGroupSize(10));
    multiFiber->SetFunction31(100);
    EXPECT_EQ(project->GetFiberCount(), 100);
}

// A fibre-count change gives every entry the first entry's settings, unless
// the project holds settings per fibre (its settings-differ flag) or is being
// prepared (MultiFiber 34).
TEST_F(MultiFiberAnalysisGramTest, PropagationWaitsForTheHoldAndThePreparationFlags)
{
    // Two different thresholds, so that the fifth entry's value afterwards tells whether it was
    // overwritten.
    constexpr int32_t kFirstSplice = 500;
    constexpr int32_t kOwnSplice = 900;
    struct Case {
        uint8_t settingsDiffer;
        uint16_t preparing;
        bool propagated;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "differ " << int{c.settingsDiffer} << " preparing " << c.preparing);
        // Each case starts from a fresh project, and the entry references are fetched after that,
        // so no threshold copied in an earlier case is read.
        project->Initialise("");
        ASSERT_TRUE(project->SetFiberCount(10));
        CMulticoreFiberAnalysisParameter& first = *project->GetFiberEntry(1, 0)->GetTrace(0)->GetAnalysisParameter();
        CMulticoreFiberAnalysisParameter& fifth = *project->GetFiberEntry(5, 0)->GetTrace(0)->GetAnalysisParameter();
        ASSERT_TRUE(first.SetSpliceLossThreshold(kFirstSplice));
        ASSERT_TRUE(fifth.SetSpliceLossThreshold(kOwnSplice));
        ASSERT_TRUE(project->SetSettingsDiffer(c.settingsDiffer));
        multiFiber->SetFunction34(c.preparing);
        // The project already has ten fibres: setting the same count again is enough to start the
        // propagation.
        multiFiber->SetFunction31(10);
        EXPECT_EQ(fifth.GetSpliceLossThreshold(), c.propagated ? kFirstSplice : kOwnSplice);
    }
    // The last case leaves the preparation value at 1, so it is put back.
    multiFiber->SetFunction34(0);
}

TEST_F(MultiFiberAnalysisGramTest, ProjectNamesAreCutAndCheckedAsFileNames)
{
    // The name shown is cut to 19 characters, while the file name keeps all 25 and gains the
    // extension.
    const std::string name(25, 'N');
    EXPECT_EQ(DispatchText(28, name.c_str()), 0);
    EXPECT_EQ(std::string(project->GetProjectName()), std::string(19, 'N'));
    EXPECT_EQ(std::string(project->GetProjectFileName()), name + ".MPJ");
    // Path separators, a drive colon, the parent folder and a control character are each refused
    // with 1, and the file name stored before stays.
    for (const char* unsafe : {"A/B", "A\\B", "C:X", "..", "A\x01"}) {
        EXPECT_EQ(DispatchText(28, unsafe), 1) << unsafe;
        EXPECT_EQ(std::string(project->GetProjectFileName()), name + ".MPJ") << unsafe;
    }
    // Nothing but letters, so the length alone is the ground for refusal: with the extension the
    // file name would have 257 characters.
    EXPECT_EQ(DispatchText(28, std::string(253, 'L').c_str()), 1);
}

// The four project media on folders of their own, restored afterwards.
class ProjectMediaRoots {
public:
    // Each old path is copied into a string before its entry is overwritten, so the destructor can
    // put it back.
    ProjectMediaRoots()
    {
        for (size_t n = 0; n < kEntries.size(); ++n) {
            saved_[n] = lumidoc::util::GetDirectoryPath(kEntries[n]);
            lumidoc::util::SetDirectoryPath(kEntries[n], kRoots[n]);
        }
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests find the old folders.
    ~ProjectMediaRoots()
    {
        for (size_t n = 0; n < kEntries.size(); ++n) {
            lumidoc::util::SetDirectoryPath(kEntries[n], saved_[n].c_str());
        }
    }
    // A copy would restore the folders a second time, possibly while the first guard is still in
    // use.
    ProjectMediaRoots(const ProjectMediaRoots&) = delete;
    ProjectMediaRoots& operator=(const ProjectMediaRoots&) = delete;

private:
    using Entry = lumidoc::util::DirectoryEntry;
    // kEntries, kRoots and saved_ run in parallel: the same index means the same medium in all
    // three, so a change of order must be made in both tables.
    static constexpr std::array<Entry, 4> kEntries = {Entry::DataFolder, Entry::SdCardRoot, Entry::UsbMemory1Root,
                                                      Entry::UsbMemory2Root};
    static constexpr std::array<const char*, 4> kRoots = {"C:\\INTERNAL\\DATA", "D:\\", "E:\\", "F:\\"};
    std::array<std::string, 4> saved_;
};

// MultiFiber 29 set stores the medium's root and folder; its get gives the
// medium back from the stored root.
TEST_F(MultiFiberAnalysisGramTest, TheMediumRoundTripsThroughTheRoot)
{
    const ProjectMediaRoots roots;
    // Internal memory comes last on purpose: the refused medium 4 below must leave its root in
    // place, which the check after it relies on.
    for (const int32_t medium : {1, 2, 3, 0}) {
        ASSERT_EQ(Dispatch(kAreaMultiFiber, 29, medium), 0) << medium;
        EXPECT_STREQ(project->GetRootPath(), lumidoc::values::GetProjectMediumRoot(medium)) << medium;
        // The project folder is used on internal memory alone; on the other three media the folder
        // is empty.
        EXPECT_STREQ(project->GetFolder(), medium == 0 ? "/MPJ" : "") << medium;
        EXPECT_EQ(multiFiber->GetFunction29(), medium) << medium;
    }
    EXPECT_NE(Dispatch(kAreaMultiFiber, 29, 4), 0) << "no such medium";
    EXPECT_STREQ(project->GetRootPath(), "C:\\INTERNAL\\DATA");
    // A root under no medium reads as internal memory.
    ASSERT_TRUE(project->SetRootPath("G:\\"));
    EXPECT_EQ(multiFiber->GetFunction29(), 0);
}

TEST_F(MultiFiberAnalysisGramTest, PowerMeterRecordsAreClearedOneOrAll)
{
    Select(1);
    CMulticoreFiber* entry = project->GetFiberEntry(1, 0);
    ASSERT_NE(entry, nullptr);
    for (int32_t n = 0; n < 3; ++n) {
        entry->GetPowerMeterData(n)->SetDataFlag(1);
    }
    // Clears the middle record, so that an index wrong by one in either direction would show in
    // its neighbours.
    EXPECT_EQ(Dispatch(kAreaMultiFiber, 52, 1), 0);
    EXPECT_EQ(entry->GetPowerMeterData(0)->GetDataFlag(), 1);
    EXPECT_EQ(entry->GetPowerMeterData(1)->GetDataFlag(), 0);
    EXPECT_EQ(entry->GetPowerMeterData(2)->GetDataFlag(), 1);
    // 7 is no record index, and such a value clears all three records.
    EXPECT_EQ(Dispatch(kAreaMultiFiber, 52, 7), 0);
    for (int32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(entry->GetPowerMeterData(n)->GetDataFlag(), 0) << n;
    }
}

TEST_F(MultiFiberAnalysisGramTest, EntryFunctionsWithoutAnEntryAnswer1)
{
    // Fibre numbers start at 1, so the selection 0 is accepted but leads to no entry.
    ASSERT_TRUE(trace->SetSelectedFiber(0));
    EXPECT_EQ(Dispatch(kAreaMultiFiber, 8, 0), 1);
    EXPECT_EQ(Dispatch(kAreaMultiFiber, 50, 1), 1);
}

TEST(MultiFiberThumbnail, AProbeImageIsSampledEvery6Point67Pixels)
{
    constexpr int32_t kWidth = 640;
    constexpr int32_t kHeight = 480;
    std::vector<uint8_t> image(static_cast<size_t>(kWidth * kHeight));
    for (size_t i = 0; i < image.size(); ++i) {
        // Neighbouring columns differ by 7 and neighbouring rows by 129 (640 x 7 + 1, modulo 256),
        // so a sample taken one column or one row off gives another byte.
        image[i] = static_cast<uint8_t>(i * 7 + i / 640);
    }
    std::vector<uint8_t> thumbnail(96 * 72);
    ASSERT_TRUE(CMultiFiberAnalysisGram::SampleThumbnail(image.data(), kWidth, kHeight, thumbnail.data()));
    for (int32_t y : {0, 1, 35, 71}) {
        for (int32_t x : {0, 1, 50, 95}) {
            // The position is cut, not rounded: column 95 is 633.33 and reads 633, row 71 is
            // 473.33 and reads 473. Both stay inside the image.
            const auto column = static_cast<int32_t>(x * (640.0 / 96));
            const auto row = static_cast<int32_t>(y * (480.0 / 72));
            EXPECT_EQ(thumbnail[static_cast<size_t>(y * 96 + x)], image[static_cast<size_t>(column + row * kWidth)])
                << x << "," << y;
        }
    }
    // Without an image or with no width there is nothing to sample, and the answer is false.
    EXPECT_FALSE(CMultiFiberAnalysisGram::SampleThumbnail(nullptr, kWidth, kHeight, thumbnail.data()));
    EXPECT_FALSE(CMultiFiberAnalysisGram::SampleThumbnail(image.data(), 0, kHeight, thumbnail.data()));
}

TEST_F(MultiFiberAnalysisGramTest, APresentedTraceTakesTheProjectsOptionBytes)
{
    Select(1);
    // The defaults turned round: plug check on, automatic search and the
    // fibre-in-use alarm off.
    project->SetPlugCheckOn(1);
    project->SetAutoSearchOn(0);
    project->SetFiberInUseAlarmOn(0);
    // A reference to the manager's own slot, so the parameters read below are those the call has
    // put there.
    CNormalWaveformViewer& slot = *gram->GetNormalWaveformManager()->GetViewer(0);
    slot.Clear(); // an empty slot takes the stored trace
    multiFiber->PresentProjectTrace(0);
    const CAcquisitionParameter& shown = *slot.GetAcquisitionParameter();
    EXPECT_EQ(shown.GetFlagD(), 1);
    EXPECT_EQ(shown.GetFlagE(), 0);
    EXPECT_EQ(shown.GetFlagG(), 0);
}

} // namespace
} // namespace analysisgramtest
