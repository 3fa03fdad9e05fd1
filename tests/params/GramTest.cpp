#include "support/params/FakeGrams.h"

#include "analysis/record/OtdrFactory.h"
#include "params/AbstractFunctionGram.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/GramContainers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

namespace lumidoc::test {
namespace {

class GramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<FakeAcquisitionGram>);
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<FakeAnalysisGram>);
        RegisterGramKind(kAreaDisplay, GramKind::Valid, &MakeGram<FakeDisplayGram>);
    }
    void TearDown() override { ClearGramKinds(); }

    static FakeAcquisitionGram* Acquisition(const CGram& gram)
    {
        return static_cast<FakeAcquisitionGram*>(gram.GetAreaGram(kAreaAcquisition));
    }
};

constexpr GramSlotFill kAcqAndAnalysis[] = {
    {kAreaAcquisition, GramKind::Valid},
    {kAreaAnalysis, GramKind::Valid},
};

TEST_F(GramTest, DispatchPicksTheAreaSlot)
{
    TestContainer gram(kAcqAndAnalysis);
    FakeAcquisitionGram* acquisition = Acquisition(gram);
    ASSERT_NE(acquisition, nullptr);
    acquisition->result = 933;

    struct Case {
        int32_t area;
        int32_t result;
        bool reachesGram;
    };
    const Case cases[] = {
        {kAreaNone, 0, false},       // no area
        {26, 1, false},              // beyond the slots
        {-5, 1, false},              // every other negative area
        {0x7FFFFFFF, 1, false},
        {kAreaDisplay, 0, false},    // empty slot
        {kAreaAcquisition, 933, true},
    };
    for (const Case& c : cases) {
        GramFunctionRequest request{};
        request.area = c.area;
        request.operation = kOperationSet;
        request.function = 3;
        const GramFunctionRequest before = request;
        const int dispatchesBefore = acquisition->dispatches;

        EXPECT_EQ(gram.Dispatch(&request), c.result) << c.area;
        EXPECT_EQ(acquisition->dispatches - dispatchesBefore, c.reachesGram ? 1 : 0) << c.area;
        EXPECT_EQ(std::memcmp(&request, &before, sizeof request) == 0, !c.reachesGram) << c.area;
    }
}

TEST_F(GramTest, DispatchRefusesAMissingRequest)
{
    TestContainer gram(kAcqAndAnalysis);
    EXPECT_EQ(gram.Dispatch(nullptr), kGramUnknownArea);
    EXPECT_EQ(Acquisition(gram)->dispatches, 0);
}

TEST_F(GramTest, CopyAreaDataFromCopiesOnlySharedAreas)
{
    constexpr GramSlotFill sourceSlots[] = {
        {kAreaAcquisition, GramKind::Valid},
        {kAreaAnalysis, GramKind::Valid},
    };
    constexpr GramSlotFill targetSlots[] = {
        {kAreaAcquisition, GramKind::Valid},
        {kAreaDisplay, GramKind::Valid},
    };
    TestContainer source(sourceSlots);
    TestContainer target(targetSlots);
    std::memset(Acquisition(source)->Block().b, 0xAA, 84);
    auto* sourceAnalysis = static_cast<FakeAnalysisGram*>(source.GetAreaGram(kAreaAnalysis));
    std::memset(sourceAnalysis->Block().b, 0xBB, 508);
    auto* targetDisplay = static_cast<FakeDisplayGram*>(target.GetAreaGram(kAreaDisplay));
    std::memset(targetDisplay->Block().b, 0x11, 36);

    target.CopyAreaDataFrom(nullptr);
    EXPECT_EQ(Acquisition(target)->Block().b[0], 0);

    target.CopyAreaDataFrom(&source);
    const Bytes<84> expectedAcq = [] { Bytes<84> b; std::memset(b.b, 0xAA, 84); return b; }();
    EXPECT_EQ(std::memcmp(Acquisition(target)->Block().b, expectedAcq.b, 84), 0);
    EXPECT_EQ(target.GetAreaGram(kAreaAnalysis), nullptr); // not created by the copy
    EXPECT_EQ(targetDisplay->Block().b[35], 0x11);         // not in the source: untouched
    EXPECT_EQ(sourceAnalysis->Block().b[0], 0xBB);
}

TEST_F(GramTest, BlocklessAreaIgnoresCopies)
{
    class Blockless : public CAreaGram {
    public:
        using CAreaGram::CAreaGram;
        void SetDefaults() override {}
    };
    Blockless gram(nullptr);
    const uint8_t source[4] = {1, 2, 3, 4};
    gram.CopyDataFrom(source);
    EXPECT_EQ(gram.GetDataBlock(), nullptr);
    EXPECT_EQ(gram.GetDataSize(), 0);
}

TEST_F(GramTest, ResetAllAreasAndOwnership)
{
    TestContainer gram(kAcqAndAnalysis);
    gram.ResetAllAreas();
    EXPECT_EQ(Acquisition(gram)->defaults, 1);
    EXPECT_EQ(static_cast<FakeAnalysisGram*>(gram.GetAreaGram(kAreaAnalysis))->defaults, 1);
    EXPECT_EQ(Acquisition(gram)->GetOwner(), &gram);
    EXPECT_EQ(Acquisition(gram)->GetDataSize(), 84);
    EXPECT_EQ(gram.GetAreaGram(-1), nullptr);
    EXPECT_EQ(gram.GetAreaGram(26), nullptr);
}

TEST_F(GramTest, UnregisteredKindLeavesSlotEmpty)
{
    EXPECT_FALSE(RegisterGramKind(26, GramKind::Valid, &MakeGram<FakeAcquisitionGram>));
    EXPECT_FALSE(RegisterGramKind(-1, GramKind::Valid, &MakeGram<FakeAcquisitionGram>));
    constexpr GramSlotFill slots[] = {{kAreaAcquisition, GramKind::Sync}};
    TestContainer gram(slots);
    EXPECT_EQ(gram.GetAreaGram(kAreaAcquisition), nullptr);
    GramFunctionRequest request{};
    request.area = kAreaAcquisition;
    EXPECT_EQ(gram.Dispatch(&request), 0);
}

// Distinct addresses for the objects the container only hands on.
template <typename T>
T* BoundObjectTag(int n)
{
    static int storage[4];
    return reinterpret_cast<T*>(&storage[n]);
}

TEST_F(GramTest, BindsApplicationObjects)
{
    auto record = std::make_unique<COtdrFactory>(); // large: on the heap
    SetGlobalAutoSearch(BoundObjectTag<CAutoSearch>(0));
    TestContainer gram({});
    gram.BindApplicationObjects(record.get());
    gram.SetOtdrUnitSpec(BoundObjectTag<COtdrUnitSpec>(1));
    gram.SetPowerMonitorManager(BoundObjectTag<CPowerMonitorData>(2));
    gram.SetPowerMeterManager(BoundObjectTag<CPowerMeterData>(3));
    SetGlobalAutoSearch(nullptr);

    EXPECT_EQ(gram.GetAutoSearch(), BoundObjectTag<CAutoSearch>(0));
    EXPECT_EQ(gram.GetNormalWaveformManager(), record->GetNormalManager());
    EXPECT_EQ(gram.GetTwoWaveformMergeManager(), record->GetMergeManager());
    EXPECT_EQ(gram.GetDifferentialWaveformManager(), record->GetDifferentialManager());
    EXPECT_EQ(gram.GetFixedWaveformManager(), record->GetFixedManager());
    EXPECT_EQ(gram.GetMulticoreProjectDataBase(), record->GetMulticoreProject());
    EXPECT_EQ(gram.GetMulticoreTraceRecord(), record->GetMulticoreTraceSlot());
    EXPECT_EQ(gram.GetReroutingDataManager(), record->GetReroutingManager());
    EXPECT_EQ(gram.GetReroutingTraceRecord(), record->GetReroutingTraceSlot());
    EXPECT_EQ(gram.GetSecondWaveformManager(), record->GetSecondNormalManager());
    EXPECT_NE(gram.GetSecondWaveformManager(), gram.GetNormalWaveformManager());
    EXPECT_EQ(gram.GetOtdrUnitSpec(), BoundObjectTag<COtdrUnitSpec>(1));
    EXPECT_EQ(gram.GetPowerMonitorManager(), BoundObjectTag<CPowerMonitorData>(2));
    EXPECT_EQ(gram.GetPowerMeterManager(), BoundObjectTag<CPowerMeterData>(3));
    EXPECT_EQ(gram.GetKindContext(), nullptr);
}

// A sync-kind gram whose dispatch rewrites its whole block with one byte value
// (after checking that the block it found was whole), and re-enters the
// container for function 2.
class PatternGram : public FakeAcquisitionGram {
public:
    using FakeAcquisitionGram::FakeAcquisitionGram;
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        if (request->Function16() == 2) {
            GramFunctionRequest inner = *request;
            inner.function = 1;
            return GetOwner()->Dispatch(&inner);
        }
        uint8_t* bytes = Block().b;
        for (size_t i = 1; i < 84; ++i) {
            if (bytes[i] != bytes[0]) {
                ++tornBlocks;
            }
        }
        const uint8_t v = static_cast<uint8_t>(request->GetValue16());
        for (size_t i = 0; i < 84; ++i) {
            reinterpret_cast<volatile uint8_t*>(bytes)[i] = v;
        }
        return 0;
    }
    std::atomic<int> tornBlocks{0};
};

TEST_F(GramTest, MasterContainerReentersItsGuard)
{
    RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<PatternGram>);
    CGramOfSync sync;
    GramFunctionRequest request{};
    request.area = kAreaAcquisition;
    request.function = 2;
    request.SetValue16(7);
    EXPECT_EQ(sync.Dispatch(&request), 0);
    EXPECT_EQ(Acquisition(sync)->Block().b[83], 7);
    sync.CopyAreaDataFrom(&sync);
}

// A word read straight from another task's container holds the container's
// locks, as its own dispatches do.
TEST_F(GramTest, AreaWordReadsHoldTheContainersLocks)
{
    RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<LockProbeGram>);
    CGramOfSync sync;
    auto* probe = static_cast<LockProbeGram*>(Acquisition(sync));
    EXPECT_EQ(ReadAreaWord(sync, kAreaAcquisition, 1), 0xBEEF);
    EXPECT_TRUE(probe->heldDuringDispatch);
}

// Dispatches on the master container and block copies out of it and into it
// run on three threads; every block any side sees must be whole.
TEST_F(GramTest, MasterContainerGuardsDispatchAndCopies)
{
    RegisterGramKind(kAreaAcquisition, GramKind::Sync, &MakeGram<PatternGram>);
    CGramOfSync sync;
    constexpr GramSlotFill slots[] = {{kAreaAcquisition, GramKind::Valid}};
    TestContainer reader(slots);
    TestContainer writer(slots);
    std::memset(Acquisition(writer)->Block().b, 0x5A, 84);

    constexpr int kRounds = 20000;
    std::atomic<int> tornCopies{0};
    std::thread dispatcher([&] {
        GramFunctionRequest request{};
        request.area = kAreaAcquisition;
        request.function = 1;
        for (int i = 0; i < kRounds; ++i) {
            request.SetValue16(static_cast<uint16_t>(i % 200));
            sync.Dispatch(&request);
        }
    });
    std::thread copierOut([&] {
        for (int i = 0; i < kRounds; ++i) {
            reader.CopyAreaDataFrom(&sync);
            const uint8_t* b = Acquisition(reader)->Block().b;
            if (std::memcmp(b, b + 1, 83) != 0) {
                tornCopies.fetch_add(1);
            }
        }
    });
    std::thread copierIn([&] {
        for (int i = 0; i < kRounds; ++i) {
            sync.CopyAreaDataFrom(&writer);
        }
    });
    dispatcher.join();
    copierOut.join();
    copierIn.join();
    EXPECT_EQ(tornCopies.load(), 0);
    EXPECT_EQ(static_cast<PatternGram*>(Acquisition(sync))->tornBlocks.load(), 0);
}

} // namespace
} // namespace lumidoc::test
