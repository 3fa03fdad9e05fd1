// The execution gate with fake instrument services, test mailboxes and a
// thread that serves "Comm2SyncQ" as the synchronisation task does.

#include "FakeInstrumentServices.h"

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/CommToSyncEvent.h"
#include "remote/tree/CommunicateCommandExecutors.h"
#include "remote/tree/RemoteRequestGate.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using remote_tree_test::FakeInstrumentServices;

constexpr int32_t kGateTestReadMs = 5000;

struct GateTestObjects {
    // Made first: the first registered object initialises the kernel.
    int32_t finished = GetCommToSyncEventId();
    int32_t syncQueue = OsCreateQueueByName("GateTestSyncQ", sizeof(GramFunctionRequest), 1);
    int32_t syncEvent = OsCreateEventFlags("GateTestSyncEv");
    int32_t menuQueue = OsCreateQueueByName("GateTestMenuQ", 48, 1);
    int32_t menuEvent = OsCreateEventFlags("GateTestMenuEv");
};

const GateTestObjects& TestObjects()
{
    static const GateTestObjects objects;
    return objects;
}

GramFunctionRequest RemoteRequest(int32_t area, uint32_t function, uint32_t operation, uint16_t value = 0)
{
    GramFunctionRequest request{};
    request.origin = kOriginRemote;
    request.valueType = 8;
    request.operation = operation;
    request.area = area;
    request.function = function;
    request.SetValue16(value);
    return request;
}

class RemoteRequestGateTest : public ::testing::Test {
protected:
    RemoteRequestGateTest()
    {
        services.comm2SyncQueue = TestObjects().syncQueue;
        services.syncTaskEvent = TestObjects().syncEvent;
        services.menuQueue = TestObjects().menuQueue;
        services.menuTaskEvent = TestObjects().menuEvent;
        services.settings[{kAreaMenu, 1}] = 1; // already in remote mode
        services.settings[{kAreaMenu, 21}] = 1;
    }
    ~RemoteRequestGateTest() override
    {
        StopSyncTask();
        for (const uint32_t bit : {0u, 1u, 14u, 17u}) {
            GetInstrumentStatus().ClearBit(bit);
        }
        SetRemoteEnable(1);
        SetRemoteWaitLimit(0);
    }

    // Takes each posted set as the synchronisation task does (the request
    // bit first: the poster raises it only after the message is in), applies
    // it and reports it done.
    void StartSyncTask()
    {
        syncTask_ = std::thread([this] {
            while (!stop_) {
                GramFunctionRequest request{};
                int32_t length = 0;
                uint32_t flags = 0;
                if (OsWaitEventFlags(TestObjects().syncEvent, 0x100, kOsEventWaitAny, &flags, 100) != kOsOk ||
                    OsReceiveQueue(TestObjects().syncQueue, &request, sizeof request, 100, &length, nullptr) != kOsOk) {
                    continue;
                }
                OsClearEventFlags(TestObjects().syncEvent, ~0x100u);
                services.DispatchOnSyncSettings(request);
                {
                    std::lock_guard hold(services.lock);
                    posted.push_back(request);
                }
                OsSetEventFlags(GetCommToSyncEventId(), kCommToSyncFinished);
            }
        });
    }
    void StopSyncTask()
    {
        stop_ = true;
        if (syncTask_.joinable()) {
            syncTask_.join();
        }
    }
    std::vector<std::tuple<int32_t, uint32_t, uint16_t>> Posted()
    {
        std::lock_guard hold(services.lock);
        std::vector<std::tuple<int32_t, uint32_t, uint16_t>> list;
        for (const GramFunctionRequest& request : posted) {
            list.emplace_back(request.area, request.function, request.GetValue16());
        }
        return list;
    }
    int Gate(GramFunctionRequest request) { return RemoteRequestGate(&request, sizeof request); }

    FakeInstrumentServices services;
    std::vector<GramFunctionRequest> posted;

private:
    std::atomic<bool> stop_{false};
    std::thread syncTask_;
};

TEST_F(RemoteRequestGateTest, SetsReachTheSynchronisationTaskAndGetsAreAnsweredAtOnce)
{
    StartSyncTask();
    ASSERT_EQ(Gate(RemoteRequest(kAreaAcquisition, 10, 1, 5)), 0);
    // The gate returned only after the completion bit: the set is there.
    ASSERT_EQ(Posted().size(), 1u);
    {
        std::lock_guard hold(services.lock);
        EXPECT_EQ(posted[0].origin, kOriginRemote | 0x1);
    }
    GramFunctionRequest get = RemoteRequest(kAreaAcquisition, 10, 0);
    EXPECT_EQ(RemoteRequestGate(&get, sizeof get), 0);
    EXPECT_EQ(get.GetValue16(), 5);
    EXPECT_EQ(Posted().size(), 1u);

    // Area 999 executes nothing.
    EXPECT_EQ(Gate(RemoteRequest(999, 0, 1, 1)), 0);
    EXPECT_EQ(Posted().size(), 1u);
}

TEST_F(RemoteRequestGateTest, InstrumentStateRefusesRequests)
{
    StartSyncTask();
    GetInstrumentStatus().SetBit(17);
    EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, 10, 1)), 221);
    EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, 10, 0)), 221);
    GetInstrumentStatus().ClearBit(17);

    // The Detail setting: the conditions are the controller's.
    services.settings[{kAreaAcquisition, AcquisitionFunction::MeasurementSetting}] = 3;
    GetInstrumentStatus().SetBit(0); // real-time measurement
    const std::vector<std::tuple<int32_t, uint32_t, int>> cases = {
        {kAreaAcquisition, 24, 211}, {kAreaAcquisition, 20, 0}, {kAreaAnalysis, 18, 210},
        {kAreaAnalysis, 70, 0},      {kAreaDisplay, 5, 0},      {kAreaPowerMonitor, 12, 210},
        {kAreaFile, 1, 210},
    };
    for (const auto& [area, function, result] : cases) {
        EXPECT_EQ(Gate(RemoteRequest(area, function, 1)), result) << area << "/" << function;
    }
    // Gets always pass.
    EXPECT_EQ(Gate(RemoteRequest(kAreaFile, 1, 0)), 0);
    GetInstrumentStatus().ClearBit(0);

    GetInstrumentStatus().SetBit(14); // warm-up
    EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, 61, 1)), 0);
    EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, 60, 1)), 923);
    EXPECT_EQ(Gate(RemoteRequest(kAreaMenu, 3, 1)), 923);
    GetInstrumentStatus().ClearBit(14);

    services.settings[{kAreaAnalysis, 56}] = 1;
    EXPECT_EQ(Gate(RemoteRequest(kAreaDisplay, 5, 1)), 210);
}

// The Simple setting chooses its measurement conditions itself: only its own
// values are taken; the Detail setting takes any.
TEST_F(RemoteRequestGateTest, TheSimpleSettingTakesOnlyItsOwnConditions)
{
    StartSyncTask();
    const struct {
        uint32_t function;
        uint16_t own;
        uint16_t other;
    } conditions[] = {
        {AcquisitionFunction::DistanceRange, 1, 20},  {AcquisitionFunction::PulseWidth, 1, 10},
        {AcquisitionFunction::Attenuation, 1, 5000},  {AcquisitionFunction::AverageMode, 2, 1},
        {AcquisitionFunction::AverageType, 2, 1},     {AcquisitionFunction::AverageIndex, 1, 12},
        {AcquisitionFunction::AverageTime, 1, 3},     {AcquisitionFunction::AutoEventSearch, 1, 0},
        {AcquisitionFunction::PlugCheck, 0, 1},
    };
    for (const uint16_t setting : {0, 3}) {
        services.settings[{kAreaAcquisition, AcquisitionFunction::MeasurementSetting}] = setting;
        for (const auto& c : conditions) {
            EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, c.function, 1, c.own)), 0) << c.function;
            EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, c.function, 1, c.other)), setting == 0 ? 221 : 0)
                << "setting " << setting << ", function " << c.function;
        }
    }
    // Other settings and gets pass in the Simple setting.
    services.settings[{kAreaAcquisition, AcquisitionFunction::MeasurementSetting}] = 0;
    EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, AcquisitionFunction::AutoDataSave, 1, 1)), 0);
    EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, AcquisitionFunction::DistanceRange, 0)), 0);
}

TEST_F(RemoteRequestGateTest, RemoteModeIsEnteredBeforeTheFirstRequestWhileEnabled)
{
    StartSyncTask();
    services.settings[{kAreaMenu, 1}] = 0;
    SetRemoteEnable(0);
    EXPECT_EQ(Gate(RemoteRequest(kAreaDisplay, 5, 0)), 0);
    EXPECT_TRUE(Posted().empty());

    SetRemoteEnable(1);
    EXPECT_EQ(Gate(RemoteRequest(kAreaDisplay, 5, 0)), 0);
    EXPECT_EQ(Posted(), (std::vector<std::tuple<int32_t, uint32_t, uint16_t>>{{kAreaAcquisition, 47, 0},
                                                                              {kAreaMenu, 1, 1}}));
}

TEST_F(RemoteRequestGateTest, FunctionSwitchIsPreparedOrRefusedByTheCurrentFunction)
{
    StartSyncTask();
    // OTDR to 3: the switch, then the request itself.
    EXPECT_EQ(Gate(RemoteRequest(kAreaMenu, 21, 1, 3)), 0);
    EXPECT_EQ(Posted(), (std::vector<std::tuple<int32_t, uint32_t, uint16_t>>{{kAreaMenu, 21, 3}, {kAreaMenu, 21, 3}}));

    services.settings[{kAreaMenu, 21}] = 1;
    GetInstrumentStatus().SetBit(1); // averaging
    EXPECT_EQ(Gate(RemoteRequest(kAreaMenu, 21, 1, 3)), 221);
    GetInstrumentStatus().ClearBit(1);
    services.settings[{kAreaMenu, 21}] = 7;
    EXPECT_EQ(Gate(RemoteRequest(kAreaMenu, 21, 1, 3)), 420);
    EXPECT_EQ(Gate(RemoteRequest(kAreaDisplay, 5, 0)), 420);

    // Back to OTDR with an analysis pending: it is cleared first.
    services.settings[{kAreaMenu, 21}] = 4;
    services.settings[{kAreaAnalysis, 56}] = 3;
    EXPECT_EQ(Gate(RemoteRequest(kAreaMenu, 21, 1, 1)), 0);
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 5u);
    EXPECT_EQ(posted[2], std::make_tuple(int32_t{kAreaAnalysis}, 56u, uint16_t{0}));
    EXPECT_EQ(posted[3], std::make_tuple(int32_t{kAreaMenu}, 21u, uint16_t{1}));
}

TEST_F(RemoteRequestGateTest, KeyRequestsBecomeAKeyPressAndItsRelease)
{
    GramFunctionRequest key{};
    key.SetValue16(0x0402);
    std::thread gate([&] { EXPECT_EQ(RemoteRequestGate(&key, sizeof key), 0); });
    std::vector<std::array<uint32_t, 3>> messages;
    for (int i = 0; i < 2; ++i) {
        // As the menu task: the request bit rises once the message is in,
        // and clearing it after the take lets the next one go in.
        uint32_t flags = 0;
        ASSERT_EQ(OsWaitEventFlags(TestObjects().menuEvent, 0x1, kOsEventWaitAny, &flags, kGateTestReadMs), kOsOk);
        std::array<uint8_t, 48> message{};
        int32_t length = 0;
        ASSERT_EQ(OsReceiveQueue(TestObjects().menuQueue, message.data(), 48, kGateTestReadMs, &length, nullptr),
                  kOsOk);
        OsClearEventFlags(TestObjects().menuEvent, ~0x1u);
        std::array<uint32_t, 3> words{};
        std::memcpy(words.data(), message.data(), sizeof words);
        messages.push_back(words);
    }
    gate.join();
    EXPECT_EQ(messages, (std::vector<std::array<uint32_t, 3>>{{0x80000001u, 2, 10}, {0x80000000u, 253, 0}}));
}

TEST_F(RemoteRequestGateTest, ASetWithoutCompletionEndsAtTheWaitLimit)
{
    SetRemoteWaitLimit(200);
    // A completion left over from earlier does not release the set.
    OsSetEventFlags(GetCommToSyncEventId(), kCommToSyncFinished);
    EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, 10, 1, 5)), 200);
    GramFunctionRequest stale{};
    int32_t length = 0;
    EXPECT_EQ(OsReceiveQueue(TestObjects().syncQueue, &stale, sizeof stale, kGateTestReadMs, &length, nullptr), kOsOk);
    OsClearEventFlags(TestObjects().syncEvent, ~0x100u);
}

// A set's text is read by the tasks that run it, maybe after the gate
// stopped waiting and its caller went on: the posted text is the gate's copy,
// never the caller's buffer.
TEST_F(RemoteRequestGateTest, APostedTextOutlivesTheCallersBuffer)
{
    SetRemoteWaitLimit(200);
    std::array<char, 128> text{};
    std::strcpy(text.data(), "SAMPLE.SOR");
    GramFunctionRequest request = RemoteRequest(kAreaAcquisition, 10, 1);
    request.valueType = 512;
    request.SetValuePointer(text.data());
    EXPECT_EQ(Gate(request), 200);
    text.fill('X');
    GramFunctionRequest stale{};
    int32_t length = 0;
    ASSERT_EQ(OsReceiveQueue(TestObjects().syncQueue, &stale, sizeof stale, kGateTestReadMs, &length, nullptr), kOsOk);
    OsClearEventFlags(TestObjects().syncEvent, ~0x100u);
    EXPECT_NE(stale.GetValuePointer(), text.data());
    EXPECT_STREQ(static_cast<const char*>(stale.GetValuePointer()), "SAMPLE.SOR");
}

TEST_F(RemoteRequestGateTest, ReceiversThatTakeNothingEndTheRequestAtTheWaitLimit)
{
    SetRemoteWaitLimit(200);
    // The synchronisation task still has a request bit up from a message it
    // never took: the next set is not posted and ends with 200.
    OsSetEventFlags(TestObjects().syncEvent, 0x100);
    EXPECT_EQ(Gate(RemoteRequest(kAreaAcquisition, 10, 1, 5)), 200);
    OsClearEventFlags(TestObjects().syncEvent, ~0x100u);

    // The same for the menu task and a key request.
    OsSetEventFlags(TestObjects().menuEvent, 0x1);
    GramFunctionRequest key{};
    key.SetValue16(0x0002);
    EXPECT_EQ(RemoteRequestGate(&key, sizeof key), 200);
    OsClearEventFlags(TestObjects().menuEvent, ~0x1u);
    int32_t length = 0;
    std::array<uint8_t, 48> message{};
    EXPECT_NE(OsReceiveQueue(TestObjects().menuQueue, message.data(), 48, 0, &length, nullptr), kOsOk)
        << "nothing was posted";
}

} // namespace
