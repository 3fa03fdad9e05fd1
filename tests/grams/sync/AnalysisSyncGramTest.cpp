// The Analysis Sync gram: the cursor distance kept inside the trace, the
// auto search refused during a measurement, the multi-fibre update word after
// marker and event edits, and the distance unit and total-loss modes handed
// to the configuration.

#include "support/grams/sync/ValidGramWorld.h"
#include "support/grams/sync/FakeSyncSystemManager.h"

#include "grams/sync/AnalysisSyncGram.h"
#include "grams/sync/MultiFiberSyncGram.h"
#include "grams/system/SyncSystemManager.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumidoc::test {
namespace {

// Sends set and get requests to the Analysis area and checks the answer codes together with their
// effects elsewhere. Two sync grams are registered over the valid world's kinds, because edits in
// the Analysis area mark the update word of the multi-fibre gram. A fake system manager records
// the configuration values that the requests pass on.
class AnalysisSyncGramTest : public ValidGramWorld {
protected:
    void SetUp() override
    {
        ValidGramWorld::SetUp();
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<CAnalysisSyncGram>);
        RegisterGramKind(kAreaMultiFiber, GramKind::Valid, &MakeGram<CMultiFiberSyncGram>);
        // The base class built its container before the two kinds were registered, so it has to be
        // built anew to hold them.
        RebuildContainer(kValidWorldAreas);
        SetSyncSystemManager(&manager_);
    }
    void TearDown() override
    {
        // The pointer is shared while manager_ dies with the fixture, so it is taken back first.
        SetSyncSystemManager(nullptr);
        CInstrumentStatus& status = GetInstrumentStatus();
        status.SetRealtimeRunning(false);
        status.SetAveragingRunning(false);
        status.SetWarmUpRunning(false);
        ValidGramWorld::TearDown();
    }
    CMultiFiberSyncGram& MultiFiber() { return *static_cast<CMultiFiberSyncGram*>(gram_->GetMultiFiberGram()); }

    FakeSyncSystemManager manager_;
};

TEST_F(AnalysisSyncGramTest, CursorDistanceOutsideTheTraceIsRefusedAndNotStored)
{
    ASSERT_TRUE(Trace().SetWavelength(1310));
    Trace().SetGroupIndex(146800);
    // Confirms that the group index set on the trace is the one the requests see before any
    // distance is judged by it.
    ASSERT_EQ(GetThrough(kAreaAcquisition, 40), 146800u);
    const uint32_t before = GetThrough(kAreaAnalysis, 3);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 3, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())), 933);
    // As an unsigned value -1 becomes 4294967295; both ends of the signed range have to be
    // refused.
    EXPECT_EQ(SetThrough(kAreaAnalysis, 3, static_cast<uint32_t>(-1)), 933);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 3, 500000), 0); // inside the trace
    // Even the accepted 500000 leaves the value read back as it was.
    EXPECT_EQ(GetThrough(kAreaAnalysis, 3), before);
}

TEST_F(AnalysisSyncGramTest, AutoSearchIsRefusedDuringAMeasurement)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // Walks through the three setters by member pointer, so one kind of measurement runs at a time
    // and each must refuse the search by itself.
    for (void (CInstrumentStatus::*running)(bool) :
         {&CInstrumentStatus::SetRealtimeRunning, &CInstrumentStatus::SetAveragingRunning,
          &CInstrumentStatus::SetWarmUpRunning}) {
        (status.*running)(true);
        EXPECT_EQ(SetThrough(kAreaAnalysis, 18, 0), 501);
        (status.*running)(false);
    }
    EXPECT_EQ(SetThrough(kAreaAnalysis, 18, 0), 0);
}

TEST_F(AnalysisSyncGramTest, MarkerAndEventEditsSetTheUpdateWord)
{
    for (uint16_t function : {12, 16, 20, 21, 23}) {
        // Cleared in each turn, so that an earlier edit cannot pass for the one under test. The
        // request's own answer is not looked at.
        MultiFiber().SetUpdateFlag(0);
        SetThrough(kAreaAnalysis, function, 0);
        EXPECT_EQ(MultiFiber().GetUpdateFlag(), 1) << function;
    }
}

TEST_F(AnalysisSyncGramTest, UnitAndLossModesReachTheConfiguration)
{
    EXPECT_EQ(SetThrough(kAreaAnalysis, 78, 2), 0);
    EXPECT_EQ(manager_.config[SyncConfigKey::DistanceUnit], 2);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 163, 1), 0);
    EXPECT_EQ(manager_.config[SyncConfigKey::TotalLossMode], 1);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 164, 1), 0);
    EXPECT_EQ(manager_.config[SyncConfigKey::TotalReturnLossMode], 1);
}

} // namespace
} // namespace lumidoc::test
