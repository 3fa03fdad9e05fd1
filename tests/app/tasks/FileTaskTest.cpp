// The file task on a fresh kernel: its acknowledges toward the sequence
// task, the notifications of File results and the follow-up rules. The test
// thread reads "File2NotifyQ" in place of the notify task.

#include "app/tasks/ControlTaskTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lumidoc::test {
namespace {

constexpr int32_t kFileTestWaitMs = 10000;

std::optional<GramFunctionRequest> TakeFileNotice(int32_t timeoutMs = kFileTestWaitMs)
{
    return TakeMessage(AppQueue::File2NotifyQ, AppEvent::NoifyTaskEvent, kNotifyFromFile, timeoutMs);
}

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
        EXPECT_FALSE(TakeFileNotice(0)) << "File " << c.function << ": no further notice";
        EXPECT_FALSE(GetInstrumentStatus().IsFileAccessOrOperationPending());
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
    PostAsSequence(AppQueue::FileQ, FromSequence(kAreaFile, 5));
    const auto first = TakeFileNotice();
    const auto firstAt = std::chrono::steady_clock::now();
    const auto second = TakeFileNotice();
    const auto secondAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(AsNotice(*first), (Notice{kAreaNotify, 0, 0}));
    EXPECT_EQ(AsNotice(*second), (Notice{kAreaMenu, 2, 39}));
    EXPECT_GE(secondAt - firstAt, std::chrono::milliseconds(90));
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

} // namespace
} // namespace lumidoc::test
