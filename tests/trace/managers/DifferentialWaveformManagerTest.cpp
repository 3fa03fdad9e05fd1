#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"

#include "support/trace/ManagerSlot.h"

#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using managertest::MakeSlot;
using managertest::ManagerSlot;

constexpr int32_t kZero = IDifferentialWaveformManager::kZeroDifference;

// The differential manager linked as the application record links it: the
// normal manager's master (slot 0), sides 0 and 1 and the difference viewer.
class DifferentialWaveformManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        normal.SetViewer(0, &master->viewer);
        normal.SetMasterIndex(0, true);
        differential.Initialise();
        differential.SetNormalManager(&normal);
        ASSERT_EQ(differential.SetSideViewer(0, &side0->viewer), 0);
        ASSERT_EQ(differential.SetSideViewer(1, &side1->viewer), 1);
        EXPECT_EQ(differential.SetSideViewer(2, &side1->viewer), -1);
        differential.SetDifferenceViewer(&difference->viewer);
    }

    // Level i of a trace: a slope, so that no two points are alike.
    static void Fill(CWaveform& trace, int32_t start, int32_t count)
    {
        trace.SetDataPointCount(count);
        tracetest::DrawFibre(trace, start, 3, {});
    }

    int32_t Compute()
    {
        int32_t result = -1;
        const bool done = differential.ComputeDifference(result);
        EXPECT_EQ(done, result == 0);
        return result;
    }

    int32_t DifferenceAt(int32_t i) const { return difference->trace->GetDataPoint(i); }

    std::unique_ptr<ManagerSlot> master = MakeSlot();
    std::unique_ptr<ManagerSlot> side0 = MakeSlot();
    std::unique_ptr<ManagerSlot> side1 = MakeSlot();
    std::unique_ptr<ManagerSlot> difference = MakeSlot();
    CNormalWaveformManager normal;
    CDifferentialWaveformManager differential;
};

TEST_F(DifferentialWaveformManagerTest, DifferenceOfTheOverlap)
{
    // Equal interval and offset, different lengths: side 0 (current) has
    // 3000 points, side 1 2000 points 1.5 dB higher.
    Fill(*side0->trace, 30000, 3000);
    Fill(*side1->trace, 31500, 2000);
    ASSERT_EQ(Compute(), 0);
    const CWaveform& result = *difference->trace;
    EXPECT_EQ(result.GetDataPointCount(), 2000);
    EXPECT_EQ(DifferenceAt(0), kZero + 1500);
    EXPECT_EQ(DifferenceAt(1999), kZero + 1500);
    EXPECT_EQ(differential.GetDifferenceViewer(), &difference->viewer);

    // Side 1 as the reference: the sign turns.
    ASSERT_TRUE(differential.SelectViewer(1));
    ASSERT_EQ(Compute(), 0);
    EXPECT_EQ(DifferenceAt(10), kZero - 1500);

    // The difference trace takes the measurement values of the current side
    // and the values of a computed trace.
    EXPECT_EQ(result.GetPulseWidth(), side1->trace->GetPulseWidth());
    EXPECT_EQ(result.GetLevelLimit(), 70001);
    EXPECT_EQ(result.GetAverageCount(), 0);
}

TEST_F(DifferentialWaveformManagerTest, EqualPointsGiveZeroDecibelsAndMissingPointsAreClipped)
{
    // Levels about 30 dB: a missing point (65535) lies beyond either limit.
    Fill(*side0->trace, 30000, 100);
    Fill(*side1->trace, 30000, 100);
    side0->trace->SetDataPoint(5, 65535);
    side1->trace->SetDataPoint(6, 65535);
    side0->trace->SetDataPoint(7, 40000);
    side1->trace->SetDataPoint(7, 1000);
    side0->trace->SetDataPoint(8, 1000);
    side1->trace->SetDataPoint(8, 40000);
    ASSERT_EQ(Compute(), 0);
    EXPECT_EQ(DifferenceAt(4), kZero) << "35000 stands for 0 dB";
    EXPECT_EQ(DifferenceAt(5), 0) << "a missing current point";
    EXPECT_EQ(DifferenceAt(6), 65534) << "a missing other point";
    EXPECT_EQ(DifferenceAt(7), 0) << "-35 dB and below";
    EXPECT_EQ(DifferenceAt(8), 65534) << "30.534 dB and above";
}

TEST_F(DifferentialWaveformManagerTest, ResultCodes)
{
    struct Case {
        const char* name;
        void (*prepare)(ManagerSlot& side0, ManagerSlot& side1, CDifferentialWaveformManager& manager);
        int32_t result;
        bool checked = true; // the links were there, so the difference viewer was initialised
    };
    const Case cases[] = {
        {"no data in the other side", [](ManagerSlot& s0, ManagerSlot&, CDifferentialWaveformManager&) {
             Fill(*s0.trace, 30000, 100);
         }, 2},
        {"no data in the current side", [](ManagerSlot&, ManagerSlot& s1, CDifferentialWaveformManager&) {
             Fill(*s1.trace, 30000, 100);
         }, 2},
        {"intervals differ", [](ManagerSlot& s0, ManagerSlot& s1, CDifferentialWaveformManager&) {
             Fill(*s0.trace, 30000, 100);
             Fill(*s1.trace, 30000, 100);
             s1.trace->SetSamplingInterval(1000);
         }, 3},
        {"offsets differ", [](ManagerSlot& s0, ManagerSlot& s1, CDifferentialWaveformManager&) {
             Fill(*s0.trace, 30000, 100);
             Fill(*s1.trace, 30000, 100);
             s1.trace->SetAcquisitionOffset(20000);
         }, 5},
        // Side 0 spans -150 .. 9 intervals from its reference; side 1 starts
        // at its offset of 20 intervals.
        {"spans apart", [](ManagerSlot& s0, ManagerSlot& s1, CDifferentialWaveformManager&) {
             Fill(*s0.trace, 30000, 160);
             Fill(*s1.trace, 30000, 100);
             s0.trace->SetAcquisitionOffset(40000);
             s1.trace->SetAcquisitionOffset(40000);
             s0.PlaceEvents({150, 155});
             s0.SetReference(150);
         }, 5},
        {"no side 1 viewer", [](ManagerSlot& s0, ManagerSlot& s1, CDifferentialWaveformManager& m) {
             Fill(*s0.trace, 30000, 100);
             Fill(*s1.trace, 30000, 100);
             m.SetSideViewer(1, nullptr);
         }, 1, false},
        {"no side 1 trace", [](ManagerSlot& s0, ManagerSlot& s1, CDifferentialWaveformManager&) {
             Fill(*s0.trace, 30000, 100);
             s1.viewer.SetWaveform(nullptr);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s0 = MakeSlot();
        auto s1 = MakeSlot();
        differential.SetSideViewer(0, &s0->viewer);
        differential.SetSideViewer(1, &s1->viewer);
        c.prepare(*s0, *s1, differential);
        // The difference viewer is initialised before the traces are checked.
        Fill(*difference->trace, 30000, 100);
        EXPECT_EQ(Compute(), c.result);
        EXPECT_EQ(difference->trace->HasData(), !c.checked);
        EXPECT_EQ(differential.GetDifferenceViewer(), nullptr);
    }
}

TEST_F(DifferentialWaveformManagerTest, TracesAreAlignedByTheirReferenceEvents)
{
    // The same fibre: side 0 (current) with its reference at 100, side 1
    // with its reference at 50 and 1 dB higher. Side 0 starts earlier, so
    // it is read from point 50 and side 1 gives the axis.
    Fill(*side0->trace, 40000, 1000);
    side1->trace->SetDataPointCount(800);
    for (int32_t k = 0; k < 800; ++k) {
        side1->trace->SetDataPoint(k, static_cast<uint16_t>(tracetest::FibreLevel(k + 50, 41000, 3, {})));
    }
    side0->PlaceEvents({100, 400});
    side0->SetReference(100);
    side1->PlaceEvents({50, 350});
    side1->SetReference(50);

    ASSERT_EQ(Compute(), 0);
    EXPECT_EQ(difference->trace->GetDataPointCount(), 800) << "side 1 ends first";
    for (int32_t i : {0, 1, 400, 799}) {
        EXPECT_EQ(DifferenceAt(i), kZero + 1000) << i;
    }
    EXPECT_EQ(difference->viewer.ReferencePosition(), 50) << "side 1's reference";
}

TEST_F(DifferentialWaveformManagerTest, TheOffsetOfTheTracesIsKept)
{
    Fill(*side0->trace, 30000, 2000);
    Fill(*side1->trace, 30000, 2000);
    side0->trace->SetAcquisitionOffset(4000);
    side1->trace->SetAcquisitionOffset(4000);
    ASSERT_EQ(Compute(), 0);
    EXPECT_EQ(difference->trace->GetAcquisitionOffset(), 4000);
    EXPECT_EQ(difference->trace->GetDataPointCount(), 2000);
}

TEST_F(DifferentialWaveformManagerTest, RolesOfTheSidesAndTheDifference)
{
    Fill(*side0->trace, 30000, 2000);
    Fill(*side1->trace, 30000, 2000);
    EXPECT_FALSE(differential.SelectViewer(2)) << "no difference yet";
    EXPECT_TRUE(differential.SelectViewer(0)) << "already current";
    EXPECT_FALSE(differential.SelectViewer(3));

    ASSERT_EQ(Compute(), 0);
    ASSERT_TRUE(differential.SelectViewer(2));
    EXPECT_EQ(differential.GetCurrentIndex(), 2);
    EXPECT_EQ(differential.GetCurrentViewer(), &difference->viewer);
    EXPECT_TRUE(difference->viewer.IsMaster());
    EXPECT_GT(difference->viewer.GetZoomStep(), 0);
    EXPECT_EQ(side0->viewer.GetMasterViewer(), &difference->viewer);
    EXPECT_EQ(side1->viewer.GetMasterViewer(), &difference->viewer);

    // The pending refresh gives the master role back to side 0, once.
    differential.CompletePendingRefresh();
    EXPECT_EQ(differential.GetCurrentIndex(), 0);
    EXPECT_TRUE(side0->viewer.IsMaster());
    EXPECT_FALSE(difference->viewer.IsMaster());
    EXPECT_EQ(difference->viewer.GetMasterViewer(), &side0->viewer);
    EXPECT_EQ(differential.GetDifferenceViewer(), nullptr);
    ASSERT_TRUE(differential.SelectViewer(1));
    differential.CompletePendingRefresh();
    EXPECT_EQ(differential.GetCurrentIndex(), 1);

    // Side 1 current: side 0 and the difference follow it.
    EXPECT_TRUE(side1->viewer.IsMaster());
    EXPECT_EQ(side0->viewer.GetMasterViewer(), &side1->viewer);
    EXPECT_EQ(differential.GetViewer(2), &difference->viewer);
    EXPECT_EQ(differential.GetViewer(5), &side0->viewer);

    // Taking the current trace copies the normal manager's master into side 1.
    Fill(*master->trace, 42000, 1500);
    ASSERT_TRUE(differential.TakeCurrentTrace());
    EXPECT_EQ(side1->trace->GetDataPointCount(), 1500);
    EXPECT_EQ(side1->trace->GetDataPoint(0), 42000);
    EXPECT_TRUE(side1->viewer.IsMaster());

    differential.Initialise();
    EXPECT_EQ(differential.GetCurrentIndex(), -1) << "Initialise unlinks side 0";
    EXPECT_FALSE(differential.SelectViewer(1));
}

} // namespace
