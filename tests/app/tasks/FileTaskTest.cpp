// The file task on a fresh kernel: its acknowledges toward the sequence
// task, the notifications of File results and the follow-up rules. The test
// thread reads "File2NotifyQ" in place of the notify task.

#include "support/app/tasks/ControlTaskTestSupport.h"

#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace lumidoc::test {
namespace {

constexpr int32_t kFileTestWaitMs = 10000;

std::optional<GramFunctionRequest> TakeFileNotice(int32_t timeoutMs = kFileTestWaitMs)
{
    return TakeMessage(AppQueue::File2NotifyQ, AppEvent::NoifyTaskEvent, kNotifyFromFile, timeoutMs);
}

// Wakes a test waiting for a status bit: every change of the status word
// reaches the remote status hook, which this installs for its scope.
class StatusChangeWatch {
public:
    StatusChangeWatch() { SetRemoteStatusHook(&Announce); }
    ~StatusChangeWatch() { SetRemoteStatusHook(nullptr); }
    StatusChangeWatch(const StatusChangeWatch&) = delete;
    StatusChangeWatch& operator=(const StatusChangeWatch&) = delete;

    // The file task clears the busy bit after it has released the sender:
    // true once neither file bit is set.
    static bool WaitFileAccessEnded(int32_t timeoutMs = kFileTestWaitMs)
    {
        std::unique_lock lock(Mutex());
        return Changed().wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [] { return !GetInstrumentStatus().IsFileAccessOrOperationPending(); });
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::condition_variable& Changed()
    {
        static std::condition_variable changed;
        return changed;
    }
    static int32_t Announce(uint32_t)
    {
        {
            // Taken so that a waiter between its test and its wait sees the change.
            std::lock_guard lock(Mutex());
        }
        Changed().notify_all();
        return 0;
    }
};

void StartFileTaskAlone()
{
    RegisterRecordingGrams();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    GetTaskIdWord(AppTask::SeqTask).store(SequenceRig::kSeqTaskIdForTest);
    ASSERT_EQ(StartWorkerTask(GetFileTask(), AppTask::FileTask), 0);
}

GramFunctionRequest FromSequence(int32_t area, uint16_t function, uint16_t value = 0)
{
    GramFunctionRequest request = MakeControlRequest(area, function, kOperationSet, value);
    request.origin = 0x1; // the sequence task waits for the work
    return request;
}

void RunReportRunReleasesTheSequenceTaskBeforeItStarts()
{
    StartFileTaskAlone();
    KindGramScript& script = KindGramScript::Get();
    std::atomic<int> doneAtReportStart{-1};
    std::atomic<int> doneBeforeNextRequest{-1};
    script.SetHook(GramKind::File, kAreaFile, 66, [&] {
        doneAtReportStart = IsDoneBitSet(AppEvent::File2SeqEvent) ? 1 : 0;
        OsClearEventFlags(GetEventId(AppEvent::File2SeqEvent), ~kWorkerDoneBit);
    });
    script.SetHook(GramKind::File, kAreaFile, 2, [&] {
        doneBeforeNextRequest = IsDoneBitSet(AppEvent::File2SeqEvent) ? 1 : 0;
    });
    PostAsSequence(AppQueue::FileQ, FromSequence(kAreaFile, 66));
    const auto finished = TakeFileNotice();
    ASSERT_TRUE(finished);
    EXPECT_EQ(AsNotice(*finished), (Notice{kAreaNotify, 20, 0}));
    EXPECT_EQ(finished->requester, static_cast<uint32_t>(GetTaskId(AppTask::FileTask)));
    EXPECT_EQ(finished->origin, 0u);
    // The next request (bit 0 set, acknowledged only after it) finds no
    // second acknowledge of the report run.
    GramFunctionRequest next = FromSequence(kAreaFile, 2);
    PostTaskMessage(GetQueueId(AppQueue::FileQ), &next, sizeof next, -1, 0, 1);
    ASSERT_TRUE(WaitDone(AppEvent::File2SeqEvent, kFileTestWaitMs));
    EXPECT_EQ(doneAtReportStart.load(), 1);
    EXPECT_EQ(doneBeforeNextRequest.load(), 0);
}

TEST(FileTaskTest, ReportRunReleasesTheSequenceTaskBeforeItStarts)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunReportRunReleasesTheSequenceTaskBeforeItStarts());
}

struct FileResultCase {
    uint16_t function;
    uint16_t value;
    int32_t result;
    std::vector<Notice> notices;
};

void RunFileResultsBecomeNotices()
{
    const std::vector<FileResultCase> cases = {
        {0, 0, 0, {{kAreaNotify, 20, 0}}},
        {1, 0, 0, {{kAreaNotify, 32, 0}}},
        {14, 0, 0, {{kAreaNotify, 27, 0}}},
        {20, 0, 0, {{kAreaNotify, 24, 0}}},
        {42, 1, 0, {{kAreaNotify, 20, 0}}},
        {42, 0, 0, {}},
        {2, 0, 0, {}},
        {61, 0, 0, {{kAreaNotify, 37, 0}}},
        {0, 0, 999, {{kAreaNotify, 21, 0}}},
        {4, 0, 999, {{kAreaNotify, 23, 0}}},
        {5, 0, 999, {{kAreaNotify, 0, 0}}},
        {7, 0, 39, {{kAreaNotify, 28, 0}, {kAreaMenu, 2, 39}}},
        {8, 0, 612, {{kAreaNotify, 25, 612}}},
        // A report run's cancellation or failure clears the shell's wait.
        {66, 0, 39, {{kAreaNotify, 25, 39}}},
        {62, 0, 999, {{kAreaNotify, 25, 999}}},
        {67, 0, 705, {{kAreaNotify, 25, 705}}},
    };
    StatusChangeWatch statusChanges;
    StartFileTaskAlone();
    KindGramScript& script = KindGramScript::Get();
    for (const FileResultCase& c : cases) {
        GetInstrumentStatus().SetFileAccessBusy(true);
        script.SetResult(GramKind::File, kAreaFile, c.function, c.result);
        PostAsSequence(AppQueue::FileQ, FromSequence(kAreaFile, c.function, c.value));
        for (const Notice& expected : c.notices) {
            const auto notice = TakeFileNotice();
            ASSERT_TRUE(notice) << "File " << c.function;
            EXPECT_EQ(AsNotice(*notice), expected) << "File " << c.function << " result " << c.result;
        }
        ASSERT_TRUE(WaitDone(AppEvent::File2SeqEvent, kFileTestWaitMs));
        if (c.function == 66) {
            // A report run releases the sequence task before it starts: a quiet
            // request behind it shows when the task has finished the run.
            PostAsSequence(AppQueue::FileQ, FromSequence(kAreaFile, 2));
            ASSERT_TRUE(WaitDone(AppEvent::File2SeqEvent, kFileTestWaitMs));
        }
        EXPECT_FALSE(TakeFileNotice(0)) << "File " << c.function << ": no further notice";
        EXPECT_TRUE(StatusChangeWatch::WaitFileAccessEnded()) << "File " << c.function;
    }
}

TEST(FileTaskTest, FileResultsBecomeNotices)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFileResultsBecomeNotices());
}

void RunCancelledSaveShowsTheMessageAfterAPause()
{
    StartFileTaskAlone();
    KindGramScript::Get().SetResult(GramKind::File, kAreaFile, 5, 39);
    // Measured from the post: a late reader of the first notice cannot shorten the lower bound.
    const auto postedAt = std::chrono::steady_clock::now();
    PostAsSequence(AppQueue::FileQ, FromSequence(kAreaFile, 5));
    const auto first = TakeFileNotice();
    const auto second = TakeFileNotice();
    const auto secondAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(AsNotice(*first), (Notice{kAreaNotify, 0, 0}));
    EXPECT_EQ(AsNotice(*second), (Notice{kAreaMenu, 2, 39}));
    EXPECT_GE(secondAt - postedAt, std::chrono::milliseconds(90));
}

TEST(FileTaskTest, CancelledSaveShowsTheMessageAfterAPause)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunCancelledSaveShowsTheMessageAfterAPause());
}

struct FollowUpCase {
    int32_t area;
    uint16_t function;
    uint16_t value;
    uint16_t functionBefore;
    int32_t result;
    std::vector<Notice> notices;
};

void RunFollowUpRules()
{
    const std::vector<FollowUpCase> cases = {
        {kAreaMenu, 21, 5, 7, 0, {{kAreaNotify, 114, 0}, {kAreaNotify, 22, 0}}},
        {kAreaMenu, 21, 11, 1, 0, {{kAreaNotify, 22, 0}}},
        {kAreaMenu, 21, 3, 1, 0, {}},
        {kAreaMenu, 9, 3, 1, 705, {{kAreaNotify, 25, 705}}},
        {kAreaMisc, 1, 0, 1, 12, {{kAreaNotify, 125, 12}}},
        {kAreaSelfTest, 3, 0, 1, 8, {{kAreaMenu, 2, 8}}},
        {kAreaSystem, 28, 0, 1, 3, {{kAreaNotify, 81, 704}}},
        {kAreaSystem, 28, 0, 1, 0, {}},
        {kAreaMultiFiber, 15, 0, 1, 0, {{kAreaNotify, 112, 0}}},
        {kAreaMultiFiber, 38, 1, 1, 0, {{kAreaNotify, 113, 0}}},
        {kAreaMultiFiber, 38, 0, 1, 0, {}},
        {kAreaMultiFiber, 23, 0, 1, 4, {{kAreaNotify, 115, 4}}},
        {kAreaMultiFiber, 44, 0, 1, 0, {{kAreaNotify, 22, 0}}},
        {kAreaMultiFiber, 44, 0, 1, 9, {{kAreaNotify, 25, 9}}},
        {kAreaFiberScope, 4, 0, 1, 0, {{kAreaNotify, 127, 0}}},
        {kAreaMultiFiber, 53, 0, 1, 566, {{kAreaNotify, 127, 566}, {kAreaMenu, 2, 566}}},
    };
    StartFileTaskAlone();
    KindGramScript& script = KindGramScript::Get();
    for (const FollowUpCase& c : cases) {
        script.menuFunction = c.functionBefore;
        script.SetResult(GramKind::File, c.area, c.function, c.result);
        PostAsSequence(AppQueue::FileQ, FromSequence(c.area, c.function, c.value));
        for (const Notice& expected : c.notices) {
            const auto notice = TakeFileNotice();
            ASSERT_TRUE(notice) << c.area << "/" << c.function;
            EXPECT_EQ(AsNotice(*notice), expected) << c.area << "/" << c.function << " result " << c.result;
        }
        ASSERT_TRUE(WaitDone(AppEvent::File2SeqEvent, kFileTestWaitMs));
        EXPECT_FALSE(TakeFileNotice(0)) << c.area << "/" << c.function << ": no further notice";
    }
}

TEST(FileTaskTest, FollowUpRules)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFollowUpRules());
}

// Leaving the multi-fibre function posts two notices while the sequence
// task waits for the answer. With the notify task held up (here: nobody
// takes the first notice) the sequence task is answered all the same, and
// both notices follow in order.
void RunANoticeHeldUpDoesNotHoldTheSequenceTask()
{
    StartFileTaskAlone();
    KindGramScript& script = KindGramScript::Get();
    script.menuFunction = 7;
    script.SetResult(GramKind::File, kAreaMenu, 21, 0);
    PostAsSequence(AppQueue::FileQ, FromSequence(kAreaMenu, 21, 5));
    ASSERT_TRUE(WaitDone(AppEvent::File2SeqEvent, kFileTestWaitMs)) << "the sequence task is answered";
    for (const Notice& expected : {Notice{kAreaNotify, 114, 0}, Notice{kAreaNotify, 22, 0}}) {
        const auto notice = TakeFileNotice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(AsNotice(*notice), expected);
    }
    EXPECT_FALSE(WaitDone(AppEvent::File2SeqEvent, 0)) << "answered once";
}

TEST(FileTaskTest, ANoticeHeldUpDoesNotHoldTheSequenceTask)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunANoticeHeldUpDoesNotHoldTheSequenceTask());
}

// A project of fibres 3 and 4, core 0 only, two wavelengths; entries
// measured as the test says. Records the pass's calls.
class FakeProjectAccess : public IFileProjectAccess {
public:
    std::mutex mutex;
    std::set<std::tuple<int32_t, int32_t, int32_t>> measured;
    std::vector<std::string> calls;
    int32_t fiber = 4;
    int32_t core = 0;
    uint16_t state = 2;
    int32_t slot = 1;

    std::vector<std::string> Calls()
    {
        std::lock_guard lock(mutex);
        return calls;
    }
    int32_t GetFirstFiberNumber() override { return 3; }
    int32_t GetFiberCount() override { return 2; }
    int32_t GetCoreCount() override { return 0; }
    int32_t GetWavelengthCount() override { return 2; }
    bool IsMeasured(int32_t f, int32_t c, int32_t s) override { return measured.count({f, c, s}) != 0; }
    void GetCurrentPosition(int32_t& f, int32_t& c) override { f = fiber; c = core; }
    void SetCurrentPosition(int32_t f, int32_t c) override { fiber = f; core = c; }
    uint16_t GetProjectState() override { return state; }
    void SetProjectState(uint16_t value) override { Record("state " + std::to_string(value)); }
    bool LoadCurrentPair() override
    {
        Record("load " + std::to_string(fiber));
        EXPECT_FALSE(GetInstrumentStatus().IsMultiFiberState1());
        EXPECT_TRUE(GetInstrumentStatus().IsFileListUpdating());
        return true;
    }
    int32_t GetTraceSlot() override { return slot; }
    void SelectTraceSlot(int32_t s) override { slot = s; }
    // Without a viewer a measured entry is judged 0 like one not measured.
    IWaveformViewer* GetSelectedViewer() override { return nullptr; }
    const CMulticoreFiberAnalysisParameter* GetStoredAnalysis(int32_t, int32_t, int32_t) override { return nullptr; }
    void SetJudgement(int32_t f, int32_t, int32_t s, int32_t judgement) override
    {
        Record(Entry("judge" + std::to_string(judgement), f, s));
    }
    void PrepareEntryForSave(int32_t f, int32_t, int32_t s) override { Record(Entry("label", f, s)); }
    int32_t SaveProjectTrace(int32_t) override
    {
        Record(Entry("save", fiber, slot));
        return 0;
    }
    int32_t SaveProjectFile() override
    {
        Record("project file");
        return 0;
    }

private:
    static std::string Entry(const std::string& what, int32_t f, int32_t s)
    {
        return what + " " + std::to_string(f) + "/" + std::to_string(s);
    }
    void Record(const std::string& call)
    {
        std::lock_guard lock(mutex);
        calls.push_back(call);
    }
};

// Posts the request, then one more that the task acknowledges only after
// its work: once that is acknowledged, the first request's passes are over.
void PostAndFinish(const GramFunctionRequest& request)
{
    PostAsSequence(AppQueue::FileQ, request);
    ASSERT_TRUE(WaitDone(AppEvent::File2SeqEvent, kFileTestWaitMs));
    PostAsSequence(AppQueue::FileQ, FromSequence(kAreaFile, 2));
    ASSERT_TRUE(WaitDone(AppEvent::File2SeqEvent, kFileTestWaitMs));
}

void RunProjectSaveRunsOnlyInTheMultiFiberFunction()
{
    static FakeProjectAccess project;
    project.measured = {{3, 0, 0}, {4, 0, 1}};
    GetFileTask().SetProjectAccess(&project);
    StartFileTaskAlone();
    KindGramScript& script = KindGramScript::Get();
    script.menuFunction = 5;
    PostAndFinish(FromSequence(kAreaMultiFiber, 55));
    EXPECT_TRUE(project.Calls().empty());

    script.menuFunction = 7;
    GetInstrumentStatus().SetMultiFiberState1(true);
    DisplayRefreshPending.store(0);
    PostAndFinish(FromSequence(kAreaMultiFiber, 55));
    const std::vector<std::string> expected = {"load 3", "label 3/0", "save 3/0", "load 4", "label 4/1",
                                               "save 4/1", "project file", "state 2"};
    EXPECT_EQ(project.Calls(), expected);
    EXPECT_EQ(MultiFiberProgressTotal.load(), 2);
    EXPECT_EQ(MultiFiberProgressDone.load(), 2);
    EXPECT_EQ(project.fiber, 4);
    EXPECT_EQ(project.slot, 1);
    EXPECT_TRUE(GetInstrumentStatus().IsMultiFiberState1());
    EXPECT_FALSE(GetInstrumentStatus().IsFileListUpdating());
    EXPECT_EQ(DisplayRefreshPending.load(), 1);
}

TEST(FileTaskTest, ProjectSaveRunsOnlyInTheMultiFiberFunction)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunProjectSaveRunsOnlyInTheMultiFiberFunction());
}

void RunAnalysisSettingReevaluatesTheProject()
{
    static FakeProjectAccess project;
    GetFileTask().SetProjectAccess(&project);
    StartFileTaskAlone();
    PostAndFinish(FromSequence(kAreaFile, 2)); // the task has built its container
    KindGramScript::Get().menuFunction = 7;
    // No measured entry: nothing to re-evaluate.
    EXPECT_EQ(GetFileTask().GetReevaluationMode(MakeControlRequest(kAreaAnalysis, 32)), 0);
    project.measured = {{4, 0, 0}};
    struct ModeCase {
        int32_t area;
        uint16_t function;
        int32_t mode;
    };
    const ModeCase cases[] = {{kAreaAnalysis, 32, 2}, {kAreaAnalysis, 161, 2}, {kAreaAnalysis, 31, 1},
                              {kAreaAnalysis, 150, 1}, {kAreaAnalysis, 162, 1}, {kAreaAnalysis, 33, 0},
                              {kAreaAcquisition, 43, 1}, {kAreaAcquisition, 32, 0}, {kAreaMultiFiber, 55, 0}};
    for (const ModeCase& c : cases) {
        EXPECT_EQ(GetFileTask().GetReevaluationMode(MakeControlRequest(c.area, c.function)), c.mode)
            << c.area << "/" << c.function;
    }
    PostAndFinish(FromSequence(kAreaAnalysis, 32));
    const std::vector<std::string> expected = {"load 3",     "judge0 3/0", "save 3/0",   "judge0 3/1",
                                               "save 3/1",   "load 4",     "judge0 4/0", "save 4/0",
                                               "judge0 4/1", "save 4/1",   "state 2"};
    EXPECT_EQ(project.Calls(), expected);
}

TEST(FileTaskTest, AnalysisSettingReevaluatesTheProject)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunAnalysisSettingReevaluatesTheProject());
}

// Work asked of the file task runs on it after what was sent to it before; a
// file task that does not take the work in time never runs it.
void RunAskedWorkRunsOnTheFileTaskInTurn()
{
    StartFileTaskAlone();
    KindGramScript& script = KindGramScript::Get();
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool gateOpen = false;
    std::atomic<bool> reportServed{false};
    std::thread::id fileTaskThread;
    script.SetHook(GramKind::File, kAreaFile, 66, [&] {
        fileTaskThread = std::this_thread::get_id();
        std::unique_lock lock(gateMutex);
        gateChanged.wait(lock, [&] { return gateOpen; });
        reportServed = true;
    });
    PostAsSequence(AppQueue::FileQ, FromSequence(kAreaFile, 66));

    // The report run holds the file task: the work is given up.
    bool lateWorkRan = false;
    EXPECT_FALSE(GetFileTask().RunOnFileTask([&] { lateWorkRan = true; }, 100));
    {
        std::lock_guard lock(gateMutex);
        gateOpen = true;
    }
    gateChanged.notify_all();

    bool servedBefore = false;
    std::thread::id workThread;
    EXPECT_TRUE(GetFileTask().RunOnFileTask(
        [&] {
            servedBefore = reportServed.load();
            workThread = std::this_thread::get_id();
        },
        kFileTestWaitMs));
    EXPECT_TRUE(servedBefore);
    EXPECT_EQ(workThread, fileTaskThread);
    EXPECT_FALSE(lateWorkRan);
    // No work at all: true once the file task is idle.
    EXPECT_TRUE(GetFileTask().RunOnFileTask({}, kFileTestWaitMs));
    EXPECT_FALSE(lateWorkRan);
}

TEST(FileTaskTest, AskedWorkRunsOnTheFileTaskInTurn)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunAskedWorkRunsOnTheFileTaskInTurn());
}

} // namespace
} // namespace lumidoc::test
