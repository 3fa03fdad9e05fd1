#pragma once
// A stand-in of the synchronisation task's loop for the menu mailbox, until
// the task itself is on this branch: it takes each request from
// "Menu2SyncQ", dispatches it on the master container, applies the result
// contract (5 ends it; the menu task's requests raise 0x1 and the shell's
// 0x2 of "Sync2MenuEv"; results above 6 of other areas than Notify become
// Menu 2 with the result, 4 addresses nothing) and records what it would
// post to "SeqQ". A test may hold each request before its dispatch.

#include "app/startup/ApplicationQueues.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/ShellBridgeIds.h"
#include "app/startup/TaskEventBits.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "platform/kernel/Kernel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace lumidoc::test {

inline void CreateShellRoadObjects()
{
    CreateNamedQueue(AppQueue::Menu2SyncQ);
    CreateNamedEvent(AppEvent::SyncTaskEv);
    CreateNamedEvent(AppEvent::Sync2MenuEv);
}

class FakeSyncTask {
public:
    explicit FakeSyncTask(CGram& master, uint32_t menuTaskId = 7) : master_(master), menuTaskId_(menuTaskId)
    {
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeSyncTask()
    {
        stop_.store(true);
        Release(1000);
        thread_.join();
    }

    // Requests wait before their dispatch until released.
    void Hold()
    {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void Release(int count)
    {
        {
            std::lock_guard lock(mutex_);
            released_ += count;
        }
        changed_.notify_all();
    }
    // Waits until `count` requests have been run (10 s at most).
    bool WaitRun(size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return taken_.size() >= count; });
    }
    bool WaitTaken(size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ >= count; });
    }
    std::vector<GramFunctionRequest> Taken()
    {
        std::lock_guard lock(mutex_);
        return taken_;
    }
    std::vector<GramFunctionRequest> Forwarded()
    {
        std::lock_guard lock(mutex_);
        return forwarded_;
    }

private:
    void Run()
    {
        const int32_t wake = GetEventId(AppEvent::SyncTaskEv);
        while (!stop_.load()) {
            uint32_t flags = 0;
            if (OsWaitEventFlags(wake, kSyncTaskMenu, kOsEventWaitAny, &flags, 20) != 0) {
                continue;
            }
            OsClearEventFlags(wake, ~kSyncTaskMenu);
            GramFunctionRequest request{};
            int32_t length = 0;
            if (OsReceiveQueue(GetQueueId(AppQueue::Menu2SyncQ), &request, sizeof request, 0, &length, nullptr) != 0) {
                continue;
            }
            {
                std::unique_lock lock(mutex_);
                ++arrived_;
                changed_.notify_all();
                changed_.wait(lock, [&] { return !holding_ || released_ > 0 || stop_.load(); });
                if (released_ > 0) {
                    --released_;
                }
            }
            Execute(request);
        }
    }

    void Execute(GramFunctionRequest request)
    {
        const GramFunctionRequest taken = request;
        request.area &= ~kAreaRelativeFlag;
        const int32_t result = master_.Dispatch(&request);
        uint32_t answer = 0;
        if (result != kGramNoAnswer) {
            if (request.requester == menuTaskId_) {
                answer = kSync2MenuTaken;
            } else if (request.requester == kShellBridgeRequesterId) {
                answer = kSync2MenuShellDone;
            }
            if (request.area != kAreaNotify && result > 6 && (request.Function16() != 111 || request.Operation16() == 1)) {
                request.area = kAreaMenu;
                request.function = 2;
                request.SetValue16(static_cast<uint16_t>(result));
            } else if (result == kGramForwardAsNoOp) {
                request.area = -1;
                request.function = static_cast<uint32_t>(-1);
            }
        }
        // Recorded before the answer, so a test that the answer wakes sees it.
        {
            std::lock_guard lock(mutex_);
            if (result != kGramNoAnswer) {
                forwarded_.push_back(request);
            }
            taken_.push_back(taken);
        }
        changed_.notify_all();
        if (answer != 0) {
            OsSetEventFlags(GetEventId(AppEvent::Sync2MenuEv), answer);
        }
    }

    CGram& master_;
    const uint32_t menuTaskId_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    int released_ = 0;
    size_t arrived_ = 0;
    std::vector<GramFunctionRequest> taken_;
    std::vector<GramFunctionRequest> forwarded_;
    std::thread thread_;
};

} // namespace lumidoc::test
