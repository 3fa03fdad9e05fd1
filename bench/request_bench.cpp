// Round trip of one settings request as the tasks exchange them: a
// GramFunctionRequest posted with PostTaskMessage through a registered mailbox,
// dispatched on the synchronisation container by the receiving task and
// answered with a completion bit.
#include "params/AreaGram.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "params/GramKindRegistry.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/TaskMessaging.h"

#include <benchmark/benchmark.h>

namespace {

// Each direction has its own event group, so these bits share no word with kAnswerBit; the request
// and stop bits do share syncTaskEvent and must stay distinct.
constexpr uint32_t kRequestBit = 0x1000;
constexpr uint32_t kStopBit = 0x2;
constexpr uint32_t kAnswerBit = 0x1;

struct MenuBlock {
    uint8_t bytes[60];
};

// Stores a 16-bit value at the function's offset, as a base gram's set does.
class BenchMenuGram : public CAreaBlockGram<kAreaMenu, MenuBlock> {
public:
    using CAreaBlockGram::CAreaBlockGram;
    void SetDefaults() override {}
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        // The remainder is at most 29, so the offset is at most 58 and the two-byte copy ends
        // within the 60 bytes. A Function16() of 21 gives offset 42 and fills bytes 42 and 43.
        uint16_t offset = static_cast<uint16_t>(request->Function16() % 30 * 2);
        uint16_t value = request->GetValue16();
        std::memcpy(Data().bytes + offset, &value, sizeof value);
        return 0;
    }
};

cQueue menuToSync(GetOsFactory(), -1);
cEvent syncTaskEvent;
cEvent syncToMenuEvent;
CGramOfSync* syncGram = nullptr;

int32_t SyncLoop(int32_t)
{
    GramFunctionRequest request{};
    for (;;) {
        uint32_t flags = 0;
        // This wait does not clear what it saw, so the request bit stays set until ClearFlags
        // below. Stop is tested first and wins when both bits are set.
        syncTaskEvent.WaitFlags(kRequestBit | kStopBit, kOsEventWaitAny, &flags, -1);
        if ((flags & kStopBit) != 0) {
            return 0;
        }
        menuToSync.Receive(&request, sizeof request, -1, nullptr, nullptr);
        // Clearing comes before the answer: the benchmark posts again only once answered, so this
        // cannot wipe the bit of the next request.
        syncTaskEvent.ClearFlags(~kRequestBit);
        syncGram->Dispatch(&request);
        syncToMenuEvent.SetFlags(kAnswerBit);
    }
}

void BM_RequestRoundTrip(benchmark::State& state)
{
    // The static initialiser runs once, although the benchmark function is entered for each
    // repetition. The task is created last because SyncLoop uses the events, the queue and
    // syncGram as soon as it runs.
    static bool ready = [] {
        RegisterGramKind(kAreaMenu, GramKind::Sync, &MakeGram<BenchMenuGram>);
        syncGram = new CGramOfSync;
        int32_t id = 0;
        CreateRegisteredQueue(&id, &menuToSync, "Menu2SyncQ", 48, 1);
        CreateRegisteredEvent(&id, &syncTaskEvent, "SyncTaskEv");
        CreateRegisteredEvent(&id, &syncToMenuEvent, "Sync2MenuEv");
        OsCreateTaskByName("SyncTask", SyncLoop, 0, 9, 0, 0);
        return true;
    }();
    (void)ready;

    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.operation = kOperationSet;
    request.area = kAreaMenu;
    request.function = 21;
    request.SetValue16(1);
    for (auto _ : state) {
        PostTaskMessage(menuToSync.GetKernelId(), &request, sizeof request,
                        syncTaskEvent.GetKernelId(), kRequestBit, -1);
        uint32_t flags = 0;
        // The clear option consumes the answer; a bit left set would end the next iteration's wait
        // before its request was dispatched.
        syncToMenuEvent.WaitFlags(kAnswerBit, kOsEventWaitAny | kOsEventWaitClear, &flags, -1);
    }
}
// Much of the work runs in the other task, so wall-clock time is measured, not this thread's CPU
// time.
BENCHMARK(BM_RequestRoundTrip)->Iterations(20000)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
