#include "app/tasks/MenuEchoBarrier.h"

#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "app/tasks/MailboxSend.h"
#include "params/GramAreaId.h"
#include "platform/kernel/OsFrontEnds.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Carried in the request's keyWord, which no dispatcher reads.
constexpr uint32_t kMenuEchoBarrierMark = 0x4D454241u;

struct MenuEchoBarrierState {
    // Held from a marker's number to its queueing, so markers are queued in
    // the order of their numbers.
    std::mutex queueing;
    std::mutex lock;
    std::condition_variable passed;
    uint32_t lastQueued = 0;
    uint32_t lastPassed = 0;
};

MenuEchoBarrierState& BarrierState()
{
    static auto* state = new MenuEchoBarrierState;
    return *state;
}

} // namespace

bool PassMenuEchoBarrier(const GramFunctionRequest& echo)
{
    if (echo.area != kAreaNone || echo.keyWord != kMenuEchoBarrierMark) {
        return false;
    }
    MenuEchoBarrierState& state = BarrierState();
    {
        std::lock_guard hold(state.lock);
        // Markers pass in the order they were queued.
        state.lastPassed = echo.GetValue32();
    }
    state.passed.notify_all();
    return true;
}

bool AwaitMenuEchoesQueuedBefore(int32_t timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    MenuEchoBarrierState& state = BarrierState();
    GramFunctionRequest marker{};
    marker.origin = kOriginLocal;
    marker.area = kAreaNone;
    marker.function = static_cast<uint32_t>(-1);
    marker.keyWord = kMenuEchoBarrierMark;
    uint32_t number = 0;
    {
        std::lock_guard queueing(state.queueing);
        {
            std::lock_guard hold(state.lock);
            number = ++state.lastQueued;
        }
        marker.SetValue32(number);
        if (SendWhileMailboxFull(AppQueue::MenuSyncWaitQ, marker, timeoutMs) != 0) {
            return false;
        }
    }
    GetEventFrontEnd(AppEvent::MenuTaskEvent).SetFlags(kMenuTaskSequenceEcho);
    std::unique_lock hold(state.lock);
    // The numbers wrap after 2^32 markers: compared as a distance.
    return state.passed.wait_until(hold, deadline, [&state, number] {
        return static_cast<int32_t>(state.lastPassed - number) >= 0;
    });
}
