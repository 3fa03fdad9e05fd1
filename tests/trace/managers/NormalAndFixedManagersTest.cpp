#include "trace/managers/FixedWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"

#include "support/trace/ManagerSlot.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using managertest::MakeSlot;
using managertest::ManagerSlot;

// The first normal manager as the application record links it: four slot
// viewers and an extra viewer.
class NormalWaveformManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t n = 0; n < 4; ++n) {
            slots[n] = MakeSlot();
            ASSERT_EQ(manager.SetViewer(n, &Viewer(n)), n);
        }
        extra = MakeSlot();
        manager.SetExtraViewer(&extra->viewer);
    }

    CNormalWaveformViewer& Viewer(int32_t n) { return slots[static_cast<size_t>(n)]->viewer; }

    std::array<std::unique_ptr<ManagerSlot>, 4> slots;
    std::unique_ptr<ManagerSlot> extra;
    CNormalWaveformManager manager;
};

TEST_F(NormalWaveformManagerTest, TheOtherSlotViewersFollowTheMaster)
{
    for (int32_t n = 0; n < 4; ++n) {
        Viewer(n).SetRecomputeNeeded(0);
    }
    extra->viewer.SetRecomputeNeeded(0);
    manager.SetMasterIndex(2, true);

    EXPECT_EQ(manager.GetMasterIndex(), 2);
    EXPECT_EQ(manager.GetMasterViewer(0), &Viewer(2));
    EXPECT_TRUE(Viewer(2).IsMaster());
    EXPECT_EQ(Viewer(2).GetMasterViewer(), nullptr);
    EXPECT_TRUE(Viewer(2).IsRecomputeNeeded());
    EXPECT_EQ(Viewer(2).GetZoomStep(), 0) << "the zoom is kept";
    for (int32_t n : {0, 1, 3}) {
        EXPECT_FALSE(Viewer(n).IsMaster()) << n;
        EXPECT_EQ(Viewer(n).GetMasterViewer(), &Viewer(2)) << n;
        EXPECT_TRUE(Viewer(n).IsRecomputeNeeded()) << n;
    }
    EXPECT_EQ(extra->viewer.GetMasterViewer(), nullptr) << "the extra viewer is not a slot";
    EXPECT_FALSE(extra->viewer.IsRecomputeNeeded());

    // Without keepZoom the new master shows its whole trace.
    manager.SetMasterIndex(1, false);
    EXPECT_EQ(manager.GetMasterIndex(), 1);
    EXPECT_GT(Viewer(1).GetZoomStep(), 0);
    EXPECT_EQ(Viewer(2).GetMasterViewer(), &Viewer(1));

    manager.SetMasterIndex(-1, false);
    EXPECT_EQ(manager.GetMasterIndex(), 1);
}

TEST_F(NormalWaveformManagerTest, ViewersByNumberAndTheExtraViewer)
{
    // No master yet: the extra viewer only as the fallback.
    EXPECT_EQ(manager.GetMasterIndex(), -1);
    EXPECT_EQ(manager.GetMasterViewer(1), &extra->viewer);
    EXPECT_EQ(manager.GetMasterViewer(0), nullptr);

    manager.SetMasterIndex(7, true);
    EXPECT_EQ(manager.GetMasterIndex(), 4);
    EXPECT_EQ(manager.GetMasterViewer(0), &extra->viewer);
    EXPECT_EQ(Viewer(3).GetMasterViewer(), &extra->viewer);

    EXPECT_EQ(manager.GetViewer(-3), &Viewer(0));
    EXPECT_EQ(manager.GetViewer(3), &Viewer(3));
    EXPECT_EQ(manager.GetViewer(4), &extra->viewer);
    EXPECT_EQ(manager.GetViewer(9), &extra->viewer);
    EXPECT_EQ(manager.SetViewer(4, &Viewer(0)), -1);
    EXPECT_EQ(manager.SetViewer(-1, &Viewer(0)), -1);

    // A slot without a viewer is never the master. Only the slot viewers
    // follow a new master: the extra viewer keeps its own master flag.
    manager.SetMasterIndex(0, true);
    EXPECT_EQ(manager.GetMasterIndex(), 0);
    manager.SetViewer(0, nullptr);
    EXPECT_EQ(manager.GetMasterIndex(), 4);
    extra->viewer.SetMaster(0);
    EXPECT_EQ(manager.GetMasterIndex(), -1);
    manager.SetMasterIndex(0, true);
    EXPECT_EQ(manager.GetMasterIndex(), -1) << "no viewer to make the master";
}

TEST_F(NormalWaveformManagerTest, ReplaceMasterViewer)
{
    manager.SetMasterIndex(1, true);
    auto replacement = MakeSlot();
    EXPECT_EQ(manager.ReplaceMasterViewer(nullptr), nullptr);
    EXPECT_EQ(manager.ReplaceMasterViewer(&replacement->viewer), &Viewer(1));
    EXPECT_EQ(manager.GetViewer(1), &replacement->viewer);
    EXPECT_EQ(manager.GetMasterIndex(), 1);
    EXPECT_TRUE(replacement->viewer.IsMaster());
    EXPECT_GT(replacement->viewer.GetZoomStep(), 0) << "shown whole";
    EXPECT_FALSE(Viewer(1).IsMaster());
    EXPECT_EQ(Viewer(1).GetMasterViewer(), &replacement->viewer);
    EXPECT_EQ(Viewer(3).GetMasterViewer(), &replacement->viewer);

    // The extra viewer as master has no slot to replace.
    manager.SetMasterIndex(4, true);
    EXPECT_EQ(manager.ReplaceMasterViewer(&Viewer(1)), nullptr);
    EXPECT_EQ(manager.GetViewer(1), &replacement->viewer);
}

// The fixed manager linked as the application record links it, over the
// normal manager of the fixture above.
class FixedWaveformManagerTest : public NormalWaveformManagerTest {
protected:
    void SetUp() override
    {
        NormalWaveformManagerTest::SetUp();
        fixed.SetFixedViewer(0, nullptr);
        fixed.Initialise();
        fixed.SetNormalManager(&manager);
        for (int32_t n = 0; n < 4; ++n) {
            fixedSlots[n] = MakeSlot();
            ASSERT_EQ(fixed.SetFixedViewer(n, &Fixed(n)), n);
        }
        manager.SetMasterIndex(0, true);
    }

    CNormalWaveformViewer& Fixed(int32_t n) { return fixedSlots[static_cast<size_t>(n)]->viewer; }

    std::array<std::unique_ptr<ManagerSlot>, 4> fixedSlots;
    CFixedWaveformManager fixed;
};

TEST_F(FixedWaveformManagerTest, FixedViewersFollowTheNormalMaster)
{
    EXPECT_EQ(fixed.GetFixedViewer(7), &Fixed(0));
    EXPECT_EQ(fixed.GetFixedViewer(-1), &Fixed(0));
    EXPECT_EQ(fixed.GetFixedViewer(2), &Fixed(2));
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(Fixed(n).GetMasterViewer(), &Viewer(0)) << n;
    }

    // A new master of the normal manager is taken up on the next request.
    manager.SetMasterIndex(3, true);
    for (int32_t n = 0; n < 4; ++n) {
        Fixed(n).SetRecomputeNeeded(0);
    }
    EXPECT_EQ(fixed.GetFixedViewer(1), &Fixed(1));
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(Fixed(n).GetMasterViewer(), &Viewer(3)) << n;
        EXPECT_TRUE(Fixed(n).IsRecomputeNeeded()) << n;
    }

    // No master viewer at all in the normal manager: fixed viewer 0.
    Viewer(3).SetMaster(0);
    manager.SetExtraViewer(nullptr);
    EXPECT_EQ(fixed.GetFixedViewer(2), &Fixed(0));
    // Nor without a normal manager or a viewer at the number.
    CFixedWaveformManager unlinked;
    unlinked.SetFixedViewer(0, &Fixed(0));
    unlinked.SetFixedViewer(1, &Fixed(1));
    EXPECT_EQ(unlinked.GetFixedViewer(1), &Fixed(0));
    manager.SetMasterIndex(0, true);
    fixed.SetFixedViewer(3, nullptr);
    EXPECT_EQ(fixed.GetFixedViewer(3), &Fixed(0));
}

TEST_F(FixedWaveformManagerTest, FixedModeCopiesTheTraces)
{
    // Slot 1 holds a measured trace; the master, slot 0, a reference event.
    CWaveform& source = *slots[1]->trace;
    tracetest::DrawFibre(source, 40000, 2, {{1000, 500}});
    source.SetDateTime(1700000000);
    source.SetWavelength(1550);
    source.SetPulseWidth(500);
    source.SetBackscatterCoefficient(-48000);
    source.SetGroupIndex(146500);
    source.SetFiberType(1);
    source.SetAcquisitionOffset(4000);
    source.SetAverageCount(1024);
    source.SetAveragingTime(30);
    source.SetLevelLimit(55000);
    source.SetAnalysisLevel(2000);
    source.SetAcquisitionMode(1);
    tracetest::DrawFibre(*slots[0]->trace, 40000, 2, {{300, 200}, {1000, 500}});
    slots[0]->PlaceEvents({300, 1000});
    slots[0]->SetReference(300);
    Fixed(3).SetMaster(1);

    ASSERT_TRUE(fixed.SetFixedMode(true));
    EXPECT_TRUE(fixed.IsFixedMode());
    const CWaveform& copy = *fixedSlots[1]->trace;
    ASSERT_TRUE(copy.HasData());
    struct Value {
        const char* name;
        int64_t copied;
        int64_t expected;
    };
    const Value values[] = {
        {"date and time", copy.GetDateTime(), 1700000000},
        {"wavelength", copy.GetWavelength(), 1550},
        {"range", copy.GetAcquisitionRange(), source.GetAcquisitionRange()},
        {"pulse width", copy.GetPulseWidth(), 500},
        {"backscatter", copy.GetBackscatterCoefficient(), -48000},
        {"group index", copy.GetGroupIndex(), 146500},
        {"fibre type", copy.GetFiberType(), 1},
        {"interval", copy.GetSamplingInterval(), 2000},
        // The count goes in first: with the default count of 25,000 the
        // offset would not fit the range.
        {"offset", copy.GetAcquisitionOffset(), 4000},
        {"average count", copy.GetAverageCount(), 1024},
        {"averaging time", copy.GetAveragingTime(), 30},
        {"level limit", copy.GetLevelLimit(), 55000},
        {"analysis level", copy.GetAnalysisLevel(), 2000},
        {"acquisition mode", copy.GetAcquisitionMode(), 1},
        {"count", copy.GetDataPointCount(), 3000},
    };
    for (const Value& v : values) {
        EXPECT_EQ(v.copied, v.expected) << v.name;
    }
    for (int32_t i = 0; i < 3000; ++i) {
        ASSERT_EQ(copy.GetDataPoint(i), source.GetDataPoint(i)) << i;
    }
    // Each fixed viewer follows the master and takes its reference point.
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_FALSE(Fixed(n).IsMaster()) << n;
        EXPECT_EQ(Fixed(n).GetMasterViewer(), &Viewer(0)) << n;
        EXPECT_EQ(Fixed(n).ReferencePosition(), 300) << n;
    }
    EXPECT_FALSE(fixedSlots[2]->trace->HasData()) << "slot 2 holds no data to copy";

    // Off: the fixed viewers are emptied again.
    ASSERT_TRUE(fixed.SetFixedMode(false));
    EXPECT_FALSE(fixed.IsFixedMode());
    EXPECT_FALSE(copy.HasData());
    EXPECT_EQ(Fixed(1).ReferencePosition(), -1);

    EXPECT_FALSE(fixed.LoadFixedTrace(4));
    CFixedWaveformManager unlinked;
    EXPECT_FALSE(unlinked.SetFixedMode(true));
}

} // namespace
