// The execution gate's gets through the application's services while the
// synchronisation task dispatches sets on the same master settings: every
// get runs through the container's dispatch, so the two threads meet only
// under its lock (the ThreadSanitizer build reports any raw read).

#include "support/platform/kernel/KernelTestSupport.h"

#include "app/startup/RemoteControlWiring.h"
#include "app/tasks/TaskOfSync.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "remote/tree/CommunicateCommandExecutors.h"
#include "remote/tree/RemoteRequestGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr int kGateRaceRounds = 2000;
constexpr uint32_t kGateRaceFunction = 25; // averaging type

GramFunctionRequest GateRaceRequest(uint32_t operation, uint16_t value)
{
    GramFunctionRequest request{};
    request.origin = kOriginRemote;
    request.valueType = 8;
    request.operation = operation;
    request.area = kAreaAcquisition;
    request.function = kGateRaceFunction;
    request.SetValue16(value);
    return request;
}

void RunGateGetsWhileTheSynchronisationTaskDispatches()
{
    CGramOfSync& master = GetSyncTask().EnsureContainer();
    InstallRemoteInstrumentServices();
    // No remote-mode entry: the gate's only traffic is its gets.
    SetRemoteEnable(0);
    GramFunctionRequest first = GateRaceRequest(1, 0);
    master.Dispatch(&first);
    GramFunctionRequest second = GateRaceRequest(1, 1);
    master.Dispatch(&second);
    GramFunctionRequest read = GateRaceRequest(0, 0);
    master.Dispatch(&read);
    const uint16_t secondValue = read.GetValue16();
    master.Dispatch(&first);
    master.Dispatch(&read);
    const uint16_t firstValue = read.GetValue16();

    std::atomic<bool> stop{false};
    std::thread syncTask([&] {
        for (int round = 0; !stop.load(); ++round) {
            GramFunctionRequest set = GateRaceRequest(1, round % 2 == 0 ? 1 : 0);
            master.Dispatch(&set);
        }
    });
    int unexpected = 0;
    for (int round = 0; round < kGateRaceRounds; ++round) {
        GramFunctionRequest get = GateRaceRequest(0, 0);
        if (RemoteRequestGate(&get, sizeof get) != 0 ||
            (get.GetValue16() != firstValue && get.GetValue16() != secondValue)) {
            ++unexpected;
        }
    }
    stop = true;
    syncTask.join();
    EXPECT_EQ(unexpected, 0);
}

TEST(RemoteGateSyncSettingsTest, GateGetsWhileTheSynchronisationTaskDispatches)
{
    EXPECT_IN_FRESH_PROCESS(RunGateGetsWhileTheSynchronisationTaskDispatches());
}

} // namespace
