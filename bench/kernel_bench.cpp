// Round trip of one 48-byte request between two kernel tasks: the sender puts it
// in a one-slot mailbox and raises a request bit, the receiver takes it and
// answers with a completion bit.
#include "platform/kernel/Kernel.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>

namespace {

constexpr uint32_t kRequestBit = 0x1000;
constexpr uint32_t kCompletionBit = 0x1;
constexpr uint32_t kStopBit = 0x2;

int32_t queueId = 0;
int32_t requestEvent = 0;
int32_t completionEvent = 0;

int32_t Receiver(int32_t /*taskId*/)
{
    uint8_t message[48];
    for (;;) {
        uint32_t flags = 0;
        OsWaitEventFlags(requestEvent, kRequestBit | kStopBit, kOsEventWaitAny, &flags, -1);
        if ((flags & kStopBit) != 0) {
            return 0;
        }
        int32_t received = 0;
        OsReceiveQueue(queueId, message, sizeof message, -1, &received, nullptr);
        OsClearEventFlags(requestEvent, ~kRequestBit);
        OsSetEventFlags(completionEvent, kCompletionBit);
    }
}

void BM_MailboxRoundTrip(benchmark::State& state)
{
    OsInitKernel();
    queueId = OsCreateQueueByName("BenchQ", 48, 1);
    requestEvent = OsCreateEventFlags("BenchTaskEv");
    completionEvent = OsCreateEventFlags("Bench2SenderEv");
    OsCreateTaskByName("BenchTask", Receiver, 0, 10, 0, 0);

    uint8_t message[48] = {1, 2, 3};
    for (auto _ : state) {
        OsSendQueue(queueId, message, sizeof message);
        OsSetEventFlags(requestEvent, kRequestBit);
        uint32_t flags = 0;
        OsWaitEventFlags(completionEvent, kCompletionBit, kOsEventWaitAny | kOsEventWaitClear,
                         &flags, -1);
    }
    OsSetEventFlags(requestEvent, kStopBit);
}
BENCHMARK(BM_MailboxRoundTrip)->Iterations(20000)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
