#pragma once
// The sequence machine on a fresh kernel: every application mailbox and event
// group created, the support-task objects the sequences post to, a sequence
// container with its request block, area grams whose answers a test sets,
// and small worker threads that follow the worker protocol and record what
// they receive. Each test runs in a fresh process.

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/app/TraceTestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "app/sequence/Sequence.h"
#include "app/sequence/SequenceRequestBlock.h"
#include "app/sequence/TaskRouteTable.h"
#include "app/startup/ApplicationQueues.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "params/ApplicationObjects.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace lumidoc::test {

// ---- Area answers the sequences read through the container ----

struct SequenceAreaAnswers {
    uint16_t menuFunction = 1;
    uint16_t setting = 0;       // Acquisition setting code (3: several wavelengths)
    uint16_t wavelength = 0;
    std::array<uint16_t, 4> wavelengthList{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    uint16_t stepRun = 0;       // Acquisition function 96
    int32_t stepCount = 0;
    uint16_t currentStep = 0;
    uint16_t autoDataSave = 0;  // Acquisition function 34
    uint16_t projectState = 0;  // MultiFiber function 13
    bool furtherProjectTrace = false;
};

inline SequenceAreaAnswers& AreaAnswers()
{
    static SequenceAreaAnswers answers;
    return answers;
}

class AnswerMenuGram : public CMenuBaseGram {
public:
    using CMenuBaseGram::CMenuBaseGram;
    uint16_t GetMenuFunction() override { return AreaAnswers().menuFunction; }
};

class AnswerAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    uint16_t GetSetting() override { return AreaAnswers().setting; }
    uint16_t GetWavelength() override { return AreaAnswers().wavelength; }
    uint16_t GetWavelengthListEntry(uint16_t index) override
    {
        return index < 4 ? AreaAnswers().wavelengthList[index] : 0xFFFF;
    }
    uint16_t GetStepRun() override { return AreaAnswers().stepRun; }
    int32_t GetStepCount() override { return AreaAnswers().stepCount; }
    uint16_t GetCurrentStep() override { return AreaAnswers().currentStep; }
    uint16_t GetAutoDataSave() override { return AreaAnswers().autoDataSave; }
};

class AnswerMultiFiberGram : public CMultiFiberBaseGram {
public:
    using CMultiFiberBaseGram::CMultiFiberBaseGram;
    uint16_t GetProjectState() override { return AreaAnswers().projectState; }
    bool HasFurtherProjectTrace() override { return AreaAnswers().furtherProjectTrace; }
};

// ---- Workers ----

struct ReceivedRequest {
    AppQueue mailbox;
    GramFunctionRequest request;
    uint64_t statusBits; // the instrument status bits when the worker took it
};

inline uint64_t ReadStatusBits()
{
    uint64_t bits = 0;
    for (uint32_t bit = 0; bit < 64; ++bit) {
        if (GetInstrumentStatus().TestBit(bit)) {
            bits |= uint64_t{1} << bit;
        }
    }
    return bits;
}

inline bool StatusBitWas(const ReceivedRequest& received, uint32_t bit)
{
    return (received.statusBits >> bit & 1u) != 0;
}

// One thread per mailbox: waits for the wake bit (when the mailbox has a wake
// event) or blocks on the mailbox, records the request, and sets the done bit
// on taking it (origin bit 0 clear) or after "executing" it (bit 0 set). The
// execution runs the pool's hook, if any.
class SequenceWorkers {
public:
    explicit SequenceWorkers(std::vector<AppQueue> mailboxes) : mailboxes_(std::move(mailboxes))
    {
        for (AppQueue mailbox : mailboxes_) {
            threads_.emplace_back([this, mailbox] { Serve(mailbox); });
        }
    }

    ~SequenceWorkers()
    {
        GramFunctionRequest stop{};
        stop.area = kStopArea;
        for (AppQueue mailbox : mailboxes_) {
            const int32_t queue = GetQueueId(mailbox);
            PostTaskMessage(queue, &stop, sizeof stop, TaskRouteTable::FindWakeEvent(queue),
                            kWorkerWakeBit, 1);
        }
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    // Runs while a worker executes a request that it has taken.
    void SetExecution(std::function<void(const ReceivedRequest&)> hook)
    {
        std::lock_guard lock(mutex_);
        execution_ = std::move(hook);
    }

    std::vector<ReceivedRequest> Received() const
    {
        std::lock_guard lock(mutex_);
        return received_;
    }

    int Executed() const
    {
        std::lock_guard lock(mutex_);
        return executed_;
    }

private:
    static constexpr int32_t kStopArea = -2;

    void Serve(AppQueue mailbox)
    {
        const int32_t queue = GetQueueId(mailbox);
        const int32_t done = TaskRouteTable::FindDoneEvent(queue);
        const int32_t wake = TaskRouteTable::FindWakeEvent(queue);
        for (;;) {
            if (wake != -1) {
                uint32_t flags = 0;
                OsWaitEventFlags(wake, kWorkerWakeBit, kOsEventWaitAny, &flags, -1);
            }
            GramFunctionRequest request{};
            if (OsReceiveQueue(queue, &request, sizeof request, -1, nullptr, nullptr) != kOsOk) {
                return;
            }
            if (wake != -1) {
                OsClearEventFlags(wake, ~kWorkerWakeBit);
            }
            if (request.area == kStopArea) {
                return;
            }
            const ReceivedRequest received{mailbox, request, ReadStatusBits()};
            std::function<void(const ReceivedRequest&)> hook;
            {
                std::lock_guard lock(mutex_);
                received_.push_back(received);
                hook = execution_;
            }
            const bool answerAfterWork = (request.origin & kOriginAnswerAfterWork) != 0;
            if (!answerAfterWork && done != -1) {
                OsSetEventFlags(done, kWorkerDoneBit);
            }
            if (hook) {
                hook(received);
            }
            {
                std::lock_guard lock(mutex_);
                ++executed_;
            }
            if (answerAfterWork && done != -1) {
                OsSetEventFlags(done, kWorkerDoneBit);
            }
        }
    }

    std::vector<AppQueue> mailboxes_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
    std::function<void(const ReceivedRequest&)> execution_;
    int executed_ = 0;
};

// Every mailbox a sequence posts to.
inline std::vector<AppQueue> AllWorkerMailboxes()
{
    return {AppQueue::AnalysisQ, AppQueue::PowerMeterManagerQ, AppQueue::DispQ,
            AppQueue::FileQ, AppQueue::PrintQ, AppQueue::AcquisitionQ,
            AppQueue::OpticalPowerMeterQ, AppQueue::FilePrintQ, AppQueue::IpTestQ,
            AppQueue::FiberScopeQ, AppQueue::UpnpQ};
}

// ---- The rig ----

// The support-task objects that the sequences and the route table use.
inline void CreateSupportObjectsForTest()
{
    for (AppQueue queue : {AppQueue::DispQ, AppQueue::SeqQ, AppQueue::OpticalPowerMeterQ,
                           AppQueue::PowerMeterManagerQ}) {
        CreateNamedQueue(queue);
    }
    for (AppEvent event : {AppEvent::DispTaskEv, AppEvent::Disp2SeqEv, AppEvent::SeqTaskEvent,
                           AppEvent::OpticalPowerMeter2SeqEvent,
                           AppEvent::OpticalPowerMeterTaskEvent,
                           AppEvent::PowerMeterManager2SeqEvent}) {
        CreateNamedEvent(event);
    }
}

inline void RegisterAnswerGrams()
{
    RegisterBaseGrams();
    RegisterGramKind(kAreaMenu, GramKind::Seq, &MakeGram<AnswerMenuGram>);
    RegisterGramKind(kAreaAcquisition, GramKind::Seq, &MakeGram<AnswerAcquisitionGram>);
    RegisterGramKind(kAreaMultiFiber, GramKind::Valid, &MakeGram<AnswerMultiFiberGram>);
}

// Kernel objects, the sequence container with its block (initialised after
// the objects exist, as the sequence task does) and the workers. The test
// thread plays the sequence task.
class SequenceRig {
public:
    SequenceRig()
    {
        CSequence::SetTaskDoneTimeout(5000);
        CreateApplicationQueues();
        CreateSupportObjectsForTest();
        GetTaskIdWord(AppTask::SeqTask).store(kSeqTaskIdForTest);
        RegisterAnswerGrams();
        RegisterSequenceRequestBlock();
        container = std::make_unique<CGramOfSeq>();
        container->BindApplicationObjects(factory.get());
        block = SequenceRequestBlock::Of(*container);
        block->InitAllSequences();
        StartWorkers();
    }

    // Stops the running workers, if any, and starts new ones.
    void StartWorkers()
    {
        workers.reset();
        workers = std::make_unique<SequenceWorkers>(AllWorkerMailboxes());
    }

    // Stops the workers; what they received stays readable.
    std::vector<ReceivedRequest> Finish()
    {
        std::vector<ReceivedRequest> received = workers->Received();
        workers.reset();
        return received;
    }

    static constexpr uint32_t kSeqTaskIdForTest = 14;

    // The post chooser asks whether the multicore project is open.
    std::unique_ptr<COtdrFactory> factory = std::make_unique<COtdrFactory>();
    std::unique_ptr<CGramOfSeq> container;
    SequenceRequestBlock* block = nullptr;
    std::unique_ptr<SequenceWorkers> workers;
};

// The origin word of a request the sequence task has taken from the
// synchronisation task (local, answered after the work).
inline constexpr uint32_t kFromSyncTask = kOriginLocal | kOriginAnswerAfterWork;

inline GramFunctionRequest Request(int32_t area, uint32_t function, uint32_t origin = 0x1)
{
    GramFunctionRequest request{};
    request.origin = origin;
    request.area = area;
    request.function = function;
    request.operation = kOperationSet;
    return request;
}

// The mailboxes in the order they received, and the received requests' area
// and function.
inline std::vector<AppQueue> Mailboxes(const std::vector<ReceivedRequest>& received)
{
    std::vector<AppQueue> out;
    for (const ReceivedRequest& r : received) {
        out.push_back(r.mailbox);
    }
    return out;
}

// A post as the test compares it: mailbox, area and function.
struct Post {
    AppQueue mailbox;
    int32_t area;
    uint32_t function;
    bool operator==(const Post&) const = default;
};

inline void PrintTo(const Post& post, std::ostream* out)
{
    const char* name = GetQueueName(post.mailbox);
    *out << (name != nullptr ? name : "?") << " " << post.area << "/" << post.function;
}

inline std::vector<Post> Posts(const std::vector<ReceivedRequest>& received)
{
    std::vector<Post> out;
    for (const ReceivedRequest& r : received) {
        out.push_back({r.mailbox, r.request.area, r.request.function});
    }
    return out;
}

// The five fixed targets of the gram sequence, each with the same request.
inline std::vector<Post> GramPosts(int32_t area, uint32_t function)
{
    std::vector<Post> out;
    for (AppQueue queue : {AppQueue::AnalysisQ, AppQueue::PowerMeterManagerQ, AppQueue::DispQ,
                           AppQueue::FileQ, AppQueue::PrintQ}) {
        out.push_back({queue, area, function});
    }
    return out;
}

inline std::vector<Post> Concat(std::vector<Post> a, const std::vector<Post>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace lumidoc::test
