// The Rerouting Valid gram over the application record's rerouting data
// manager and trace record: the derived fibre, core and group values, the
// list-column tables with their end mark, the current index, the judgement
// state and the phase handed to the Analysis area.

#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"
#include "support/grams/sync/AreaRequestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "grams/valid/ReroutingRomGram.h"
#include "grams/valid/ReroutingValidGram.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "trace/rerouting/ReroutingDataManager.h"
#include "trace/rerouting/ReroutingWaveformViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lumidoc::test {
namespace {

// What the Rerouting gram hands on, recorded before its own body runs.
class RecordingReroutingGram : public CReroutingValidGram {
public:
    using CReroutingValidGram::CReroutingValidGram;
    // The gram's own rules call these setters on itself, so the lists hold values it derives as
    // well as values a test sends. Each override then passes the value on, which leaves the
    // behaviour unchanged.
    int32_t SetFunction0(int32_t value) override
    {
        function0.push_back(value);
        return CReroutingValidGram::SetFunction0(value);
    }
    int32_t SetFunction1(int32_t value) override
    {
        function1.push_back(value);
        return CReroutingValidGram::SetFunction1(value);
    }
    int32_t SetFunction17(uint16_t value) override
    {
        function17.push_back(value);
        return CReroutingValidGram::SetFunction17(value);
    }
    int32_t SetFunction29(uint16_t value) override
    {
        function29.push_back(value);
        return CReroutingValidGram::SetFunction29(value);
    }
    std::vector<int32_t> function0;
    std::vector<int32_t> function1;
    std::vector<uint16_t> function17;
    std::vector<uint16_t> function29;
};

// Unlike the recording gram, this one does not call its base: the calls are noted and answered
// with 0, so the tests see just what the Rerouting gram sends.
class ReroutingAnalysisSpy : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;
    int32_t SetFunction55(uint16_t value) override
    {
        traceNumbers.push_back(value);
        return 0;
    }
    int32_t DeleteFreeMarker() override
    {
        ++freeMarkerDeletes;
        return 0;
    }
    std::vector<uint16_t> traceNumbers;
    int freeMarkerDeletes = 0;
};

class ReroutingAcquisitionSpy : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    int32_t StopRealtime() override
    {
        ++stops;
        return 0;
    }
    int stops = 0;
};

class ReroutingMenuSpy : public CMenuBaseGram {
public:
    using CMenuBaseGram::CMenuBaseGram;
    uint16_t GetMarkerMode() override { return markerMode; }
    // Static because the container creates the object itself; a test can change the mode without
    // reaching into it. The value outlives the test, so TearDown sets it back to 0.
    static inline uint16_t markerMode = 0;
};

constexpr GramSlotFill kReroutingTestAreas[] = {
    {kAreaRerouting, GramKind::Valid}, {kAreaAnalysis, GramKind::Valid}, {kAreaDisplay, GramKind::Valid},
    {kAreaAcquisition, GramKind::Valid}, {kAreaMenu, GramKind::Valid},
};

class ReroutingValidGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterGramKind(kAreaRerouting, GramKind::Valid, &MakeGram<RecordingReroutingGram>);
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<ReroutingAnalysisSpy>);
        RegisterGramKind(kAreaDisplay, GramKind::Valid, &MakeGram<lumidoc::test::ScaleCountingDisplayGram>);
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<ReroutingAcquisitionSpy>);
        RegisterGramKind(kAreaMenu, GramKind::Valid, &MakeGram<ReroutingMenuSpy>);
        manager_.Initialise();
        // The trace record and the manager both come from the application record but are joined
        // here, before the container is bound to that record.
        record_->GetReroutingTraceSlot()->SetDataManager(&manager_);
        gram_ = std::make_unique<TestContainer>(kReroutingTestAreas);
        gram_->BindApplicationObjects(record_.get());
    }
    void TearDown() override
    {
        gram_.reset();
        ReroutingMenuSpy::markerMode = 0;
        ClearGramKinds();
    }

    RecordingReroutingGram& Rerouting() { return *static_cast<RecordingReroutingGram*>(gram_->GetReroutingGram()); }
    ReroutingAnalysisSpy& Analysis() { return *static_cast<ReroutingAnalysisSpy*>(gram_->GetAnalysisGram()); }
    CReroutingWaveformViewer& TraceRecord() { return *record_->GetReroutingTraceSlot(); }

    int32_t Set(uint16_t function, uint32_t value, uint32_t index = 255)
    {
        return SetOn(*gram_, kAreaRerouting, function, value, index);
    }
    uint32_t Get(uint16_t function, uint32_t index = 255) { return GetOn(*gram_, kAreaRerouting, function, index); }
    // The block words of functions 5 and 7.
    uint16_t Stored5() { return Rerouting().CReroutingBaseGram::GetFunction5(); }
    uint16_t Stored7() { return Rerouting().CReroutingBaseGram::GetFunction7(); }

    std::unique_ptr<COtdrFactory> record_ = std::make_unique<COtdrFactory>();
    // This reference points to an object obtained from record_, so it must be declared after
    // record_ and is valid only as long as that lives.
    CReroutingDataManager& manager_ = *record_->GetReroutingManager();
    std::unique_ptr<TestContainer> gram_;
};

// A fibre count is limited to 100 divided by the number of cores. The highest core index 0 stands
// for ten cores, giving 10 fibres; index 4 means five cores, giving 20.
TEST_F(ReroutingValidGramTest, FibreCountIsLimitedByTheCores)
{
    ASSERT_TRUE(manager_.SetMaxCoreIndex(0));
    EXPECT_EQ(Get(6), 10u);
    EXPECT_EQ(Set(5, 50), 0);
    EXPECT_EQ(Stored5(), 10); // 100 / 10
    EXPECT_EQ(Stored7(), 10);

    ASSERT_TRUE(manager_.SetMaxCoreIndex(4));
    EXPECT_EQ(Get(6), 5u);
    // A count of 0 is raised to 1, so the stored count stays at least one.
    Set(5, 0);
    EXPECT_EQ(Stored5(), 1);
    Set(5, 30);
    EXPECT_EQ(Stored5(), 20); // 100 / 5
    // Function 7 has a limit of its own: 15 is lowered to 10 although function 5 accepts up to 20
    // with the same cores.
    Set(7, 15);
    EXPECT_EQ(Stored7(), 10);
}

TEST_F(ReroutingValidGramTest, FibreTotalSetsTheFibreCountAndTheFirstFibre)
{
    ASSERT_TRUE(manager_.SetMaxCoreIndex(0));
    ASSERT_TRUE(manager_.SetFirstFiberNumber(31));
    // Besides the count, setting the total hands the manager's first fibre number, 31, to function
    // 0 and 0 to function 1.
    EXPECT_EQ(Set(28, 25), 0);
    EXPECT_EQ(Stored5(), 3); // 25 / 10 rounded up
    EXPECT_EQ(Rerouting().function0, (std::vector<int32_t>{31}));
    EXPECT_EQ(Rerouting().function1, (std::vector<int32_t>{0}));

    // With cores the count stays; a stored 29 runs the rule again.
    ASSERT_TRUE(manager_.SetMaxCoreIndex(2));
    // The second entry in function0 shows that the rule ran again, while the count of 3 was not
    // worked out anew from the total.
    EXPECT_EQ(Set(29, 2), 0);
    EXPECT_EQ(Stored5(), 3);
    EXPECT_EQ(Rerouting().function0.size(), 2u);
}

// In project setting 2 the group size less one becomes the highest core index, so 4 gives 3. In
// setting 0 the size sent is ignored, the index is 0 and function 40 reads 10.
TEST_F(ReroutingValidGramTest, GroupSizeSetsTheHighestCore)
{
    ASSERT_TRUE(manager_.SetProjectSetting(2));
    EXPECT_EQ(Set(40, 4), 0);
    EXPECT_EQ(Rerouting().function29.back(), 3);
    EXPECT_EQ(Get(40), 4u);
    // 11 is beyond the largest group, and the core index falls back to 0 instead of becoming 10.
    Set(40, 11);
    EXPECT_EQ(Rerouting().function29.back(), 0);

    ASSERT_TRUE(manager_.SetProjectSetting(0));
    Set(40, 4);
    EXPECT_EQ(Rerouting().function29.back(), 0);
    EXPECT_EQ(Get(40), 10u);
    Set(46, 1);
    EXPECT_EQ(Rerouting().function29.back(), 0);
}

// Setting 0 treats the manager's 40 as single entries in groups of ten, so there are 4 fibres.
// Setting 2 treats it as fibres with a group of 5 each, so there are 40 × 5 = 200 entries.
TEST_F(ReroutingValidGramTest, FibresAndEntriesByMode)
{
    ASSERT_TRUE(manager_.SetFiberCount(40));
    ASSERT_TRUE(manager_.SetProjectSetting(0));
    EXPECT_EQ(Get(41), 4u); // 40 / 10
    EXPECT_EQ(Get(47), 40u);
    ASSERT_TRUE(manager_.SetProjectSetting(2));
    Set(40, 5);
    EXPECT_EQ(Get(41), 40u);
    EXPECT_EQ(Get(47), 200u);
}

TEST_F(ReroutingValidGramTest, EndMarkFillsTheRestOfTheTable)
{
    // The value 11 is the end mark. Writing it at entry 3 also writes it to entries 4 to 7, in the
    // manager itself and not just in what the gram reads back.
    EXPECT_EQ(Set(52, 11, 3), 0);
    for (int32_t index = 3; index <= 7; ++index) {
        EXPECT_EQ(manager_.GetListColumn(index, 1), 11) << index;
        EXPECT_EQ(Get(52, static_cast<uint32_t>(index)), 11u) << index;
    }
    EXPECT_EQ(manager_.GetListColumn(2, 1), 6); // left alone
    EXPECT_EQ(manager_.GetListColumn(3, 0), 3); // other tables too
}

TEST_F(ReroutingValidGramTest, EntriesAfterTheEndMarkReadTheEndMark)
{
    // The value comes first here, then the entry and the table. Writing to the manager directly
    // puts the mark in entry 2 without filling the rest, so entry 6 still holds 6 and it is the
    // gram's read that turns it into 11.
    ASSERT_TRUE(manager_.SetListColumn(11, 2, 0));
    EXPECT_EQ(manager_.GetListColumn(6, 0), 6);
    EXPECT_EQ(Get(51, 6), 11u);
    EXPECT_EQ(Get(51, 1), 1u);
    EXPECT_EQ(Get(53, 4), 4u);
}

TEST_F(ReroutingValidGramTest, TableIndexBeyondSevenIsRefused)
{
    for (uint16_t function : {51, 52, 53}) {
        // A read beyond entry 7 answers with the end mark, so a caller walking the table stops
        // there. A write to such an entry returns 1.
        EXPECT_EQ(Get(function, 8), 11u) << function;
        EXPECT_EQ(Get(function, 255), 11u) << function;
        EXPECT_EQ(Set(function, 3, 8), 1) << function;
    }
    EXPECT_EQ(manager_.GetListColumn(8, 0), 0);
    EXPECT_EQ(manager_.GetListColumn(8, 1), 0);
    EXPECT_EQ(manager_.GetListColumn(8, 2), 0);
}

TEST_F(ReroutingValidGramTest, CurrentIndexIsCorrectedAndStored)
{
    ASSERT_TRUE(manager_.SetProjectSetting(2));
    ASSERT_TRUE(manager_.SetMaxCoreIndex(4));
    ASSERT_TRUE(manager_.SetViewSetting3(9));
    // Reading has a side effect: 9 is beyond the five cores, so it becomes 5 and the corrected
    // value is written back to the manager.
    EXPECT_EQ(Get(36), 5u);
    EXPECT_EQ(manager_.GetViewSetting3(), 5);

    ASSERT_TRUE(manager_.SetProjectSetting(0));
    EXPECT_EQ(Get(36), 0u);
    // 255 is exempt from the correction and comes back as it is, even in setting 0, where the 5
    // before it became 0.
    ASSERT_TRUE(manager_.SetViewSetting3(255));
    EXPECT_EQ(Get(36), 255u);
}

TEST_F(ReroutingValidGramTest, JudgementStateFollowsTheMarkerMode)
{
    EXPECT_EQ(Get(21), 0u); // judgement off
    manager_.SetJudgementOn(1);
    ASSERT_TRUE(manager_.SetJudgementMode(0));
    EXPECT_EQ(Get(21), 1u);
    ASSERT_TRUE(manager_.SetJudgementMode(1));
    // The marker mode overrules the stored judgement mode, and the read stores the result: 1
    // becomes 2, then goes back to 1 when the marker mode is 0. With judgement on, the state is
    // that mode plus one.
    ReroutingMenuSpy::markerMode = 1;
    EXPECT_EQ(Get(21), 3u);
    EXPECT_EQ(manager_.GetJudgementMode(), 2);
    ReroutingMenuSpy::markerMode = 0;
    EXPECT_EQ(Get(21), 2u);
    EXPECT_EQ(manager_.GetJudgementMode(), 1);
}

TEST_F(ReroutingValidGramTest, EntryJudgementOfTheShownFibre)
{
    ASSERT_TRUE(TraceRecord().SetSelectedFiber(2));
    ASSERT_TRUE(TraceRecord().SetSelectedCore(1));
    EXPECT_EQ(Get(0), 2u);
    EXPECT_EQ(Get(1), 1u);
    EXPECT_EQ(Get(12), 0u);
    // A reference into the manager, so the changes below act on the same entry the gram looks up
    // through the selected fibre 2 and core 1.
    CReroutingFiberParameter& entry = *manager_.GetFiberEntry(2, 1);
    entry.SetFiberFlag(1);
    EXPECT_EQ(Get(12), 1u);
    // A measured phase raises the result from 1 to 2; the flag alone gives 1.
    entry.GetPhase(1)->SetMeasured(true);
    EXPECT_EQ(Get(12), 2u);
    ASSERT_TRUE(TraceRecord().SetSelectedFiber(0)); // every fibre: no entry
    EXPECT_EQ(Get(12), 0u);
}

TEST_F(ReroutingValidGramTest, ShownPhaseReachesTheAnalysisArea)
{
    EXPECT_EQ(Set(23, 1), 0);
    EXPECT_EQ(Rerouting().function17, (std::vector<uint16_t>{1}));
    EXPECT_EQ(Analysis().traceNumbers, (std::vector<uint16_t>{1}));
    Set(38, 0);
    EXPECT_EQ(Analysis().traceNumbers.back(), 0);

    // The selected phase is set on the trace record, because functions 18 and 19 take the number
    // they hand on from there.
    TraceRecord().SetSelectedPhase(1);
    EXPECT_EQ(Get(23), 1u);
    EXPECT_EQ(Set(18, 1), 0);
    EXPECT_EQ(Analysis().traceNumbers.back(), 1);
    EXPECT_EQ(Analysis().freeMarkerDeletes, 1);
    EXPECT_EQ(static_cast<lumidoc::test::ScaleCountingDisplayGram*>(gram_->GetDisplayGram())->scaleInits, 1);
    TraceRecord().SetSelectedPhase(0);
    // The value sent is 1 but the Analysis area receives 0, the selected phase, so the argument is
    // not what is passed on.
    Set(19, 1);
    EXPECT_EQ(Analysis().traceNumbers.back(), 0);
    // Clearing function 18 must not delete the free marker again, so the count stays at 1.
    Set(18, 0);
    EXPECT_EQ(Analysis().freeMarkerDeletes, 1);

    Set(14, 0);
    EXPECT_EQ(static_cast<ReroutingAcquisitionSpy*>(gram_->GetAcquisitionGram())->stops, 1);
}

TEST_F(ReroutingValidGramTest, ChangedThresholdsOfTheTraceInUse)
{
    manager_.SetJudgementOn(1);
    manager_.SaveJudgementSnapshot();
    // Without a trace in use nothing is copied.
    EXPECT_EQ(Get(25), 0u);
    // The limit is changed after the snapshot was saved, and function 25 reports the difference
    // between the two.
    manager_.SetJudgementLimit(2, 500);
    EXPECT_EQ(Get(25), 1u);
}

TEST_F(ReroutingValidGramTest, SynchronisingTakesTheManagerValues)
{
    ASSERT_TRUE(manager_.SetFirstFiberNumber(5));
    ASSERT_TRUE(manager_.SetFiberCount(3));
    ASSERT_TRUE(manager_.SetMaxCoreIndex(4));
    ASSERT_TRUE(manager_.SetProjectSetting(2));
    // The first entries in the lists are the manager's values as handed on by this call; front()
    // is used because reading function 40 later may add to them.
    EXPECT_EQ(Rerouting().SyncFromManager(), 0);
    EXPECT_EQ(Rerouting().function0.front(), 5);
    EXPECT_EQ(Rerouting().function29.front(), 4);
    EXPECT_EQ(Rerouting().CReroutingBaseGram::GetFunction40(), 0); // the base reads nothing
    // Five is the highest core index 4 plus one. The last fibre number below is worked out in a
    // similar way: first fibre 5 and 3 fibres give 5 + 3 - 1 = 7.
    EXPECT_EQ(Get(40), 5u);
    EXPECT_EQ(Rerouting().function29.back(), 4);
    EXPECT_EQ(Rerouting().GetPhaseTraceCount(), 1);
    EXPECT_EQ(Rerouting().GetLastFiberNumber(), 7);
}

TEST_F(ReroutingValidGramTest, RomGramHoldsTheFactoryBlock)
{
    CGramOfRom rom;
    // The cast to the Valid class is checked here, and the ASSERT stops the test on null before
    // the gram is used below.
    auto* gram = dynamic_cast<CReroutingValidGram*>(rom.GetAreaGram(kAreaRerouting));
    ASSERT_NE(gram, nullptr);
    BlockImage image(28);
    // The first number of each pair is a byte offset into the 28-byte block. The whole block is
    // compared, so a change to a default or to the layout must be made here as well.
    image.Word(0, 10).Word(2, 10).Word(4, 10).Word(6, 10).Dword(16, 10).Dword(20, 10).Word(24, 1);
    EXPECT_EQ(BlockBytes(*gram), image.Bytes());
}

} // namespace
} // namespace lumidoc::test
