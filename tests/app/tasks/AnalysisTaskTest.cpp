/*
 * Checks how the analysis task turns a request and its result into a report. The static
 * BuildReport and MarkPendingAnalysis are tested directly, while one end-to-end check starts a
 * real task, posts requests to its queue and reads the notices it sends back. In that check the
 * scripted grams supply the results, and each request is waited for before the script changes for
 * the next. The instrument status is shared between tests, so the pending-analysis test sets the
 * flags it needs and clears them at the end.
 */
#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfAnalysis.h"
#include "params/areas/AnalysisBaseGram.h"
#include "platform/status/DisplayFlags.h"

namespace analysis_task_test {

using namespace lumidoc::test;

// The analysis task with a re-analysis whose result a test sets.
class ScriptedAnalysisTask : public CTaskOfAnalysis {
public:
    // Both members are atomic because the test accesses them while the started task may be
    // running.
    std::atomic<int32_t> reanalysisResult{0};
    std::atomic<int32_t> reanalysisCalls{0};

protected:
    int32_t ReanalyzeTraces() override
    {
        ++reanalysisCalls;
        return reanalysisResult.load();
    }
};

// Takes the request by value and returns the changed copy, so a request with a value can be built
// inside a table row or a call.
GramFunctionRequest WithValue(GramFunctionRequest request, uint16_t value)
{
    request.SetValue16(value);
    return request;
}

std::optional<GramFunctionRequest> TakeAnalysisNotice()
{
    return TakeMessage(AppQueue::Analysis2NotifyQ, AppEvent::NoifyTaskEvent, kNotifyFromAnalysis);
}

void CheckReportsThroughTheRealTask()
{
    CreateWorkerTaskObjects();
    RegisterBaseGrams();
    for (const int32_t area : {kAreaAnalysis, kAreaAcquisition, kAreaMenu}) {
        // Each area gets a scripted gram built on that area's own base gram.
        RegisterGramKind(area, GramKind::Analysis, area == kAreaAnalysis
                                                       ? &MakeGram<ScriptedWorkerGram<CAnalysisBaseGram>>
                                                   : area == kAreaAcquisition
                                                       ? &MakeGram<ScriptedWorkerGram<CAcquisitionBaseGram>>
                                                       : &MakeGram<ScriptedWorkerGram<CMenuBaseGram>>);
    }
    auto* task = new ScriptedAnalysisTask;
    ASSERT_EQ(StartWorkerTask(*task, AppTask::AnaTask), 0);
    WorkerGramScript& script = WorkerGramScript::Get();

    // Result 2 re-analyses; the report carries the re-analysis's result.
    task->reanalysisResult = 27;
    script.SetResult(kAreaAnalysis, 32, CTaskOfAnalysis::kReanalysisWanted);
    // Cleared before posting, so the count of 1 checked below comes from this request alone.
    AnalysisDone.store(0);
    PostAsSequence(AppQueue::AnalysisQ, Request(kAreaAnalysis, 32, 0x1));
    EXPECT_TRUE(WaitDone(AppEvent::Analysis2SeqEvent));
    auto notice = TakeAnalysisNotice();
    // The assertion leaves the function when no notice came, which keeps the dereferences below
    // from touching an empty optional.
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(AsNotice(*notice), (Notice{kAreaNotify, 11, 27}));
    EXPECT_EQ(notice->origin, CTaskOfAnalysis::kAnalysisReportOrigin);
    EXPECT_EQ(notice->requester, static_cast<uint32_t>(GetTaskId(AppTask::AnaTask)));
    EXPECT_EQ(notice->operation, kOperationSet);
    EXPECT_EQ(task->reanalysisCalls.load(), 1);
    EXPECT_EQ(AnalysisDone.load(), 1);

    // A zero result posts nothing, but the sequence task still gets its bit:
    // the next report is that of the following request.
    script.SetResult(kAreaAnalysis, 19, 0);
    PostAsSequence(AppQueue::AnalysisQ, Request(kAreaAnalysis, 19, 0x1));
    EXPECT_TRUE(WaitDone(AppEvent::Analysis2SeqEvent));
    script.SetResult(kAreaAcquisition, 94, 612);
    PostAsSequence(AppQueue::AnalysisQ, Request(kAreaAcquisition, 94, 0x0));
    EXPECT_TRUE(WaitDone(AppEvent::Analysis2SeqEvent));
    notice = TakeAnalysisNotice();
    ASSERT_TRUE(notice.has_value());
    // The value is 69 although the gram returned 612: this request's report does not carry the
    // result.
    EXPECT_EQ(AsNotice(*notice), (Notice{kAreaMenu, 2, 69}));

    // Menu 21 with the value 13 (the multi-trace view) reports as Notify 11.
    script.SetResult(kAreaMenu, 21, 5);
    PostAsSequence(AppQueue::AnalysisQ, WithValue(Request(kAreaMenu, 21, 0x1), 13));
    EXPECT_TRUE(WaitDone(AppEvent::Analysis2SeqEvent));
    notice = TakeAnalysisNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(AsNotice(*notice), (Notice{kAreaNotify, 11, 5}));
    // Realtime is not switched on in this function, and none of the requests above may leave an
    // analysis pending.
    EXPECT_FALSE(GetInstrumentStatus().IsAnalysisPending());
}

} // namespace analysis_task_test

TEST(AnalysisTaskTest, ReportTable)
{
    using analysis_task_test::WithValue;
    using lumidoc::test::Request;
    // The request and result are the input; the last three fields are the expected report.
    struct Case {
        GramFunctionRequest request;
        int32_t result;
        int32_t area;
        uint32_t function;
        uint16_t value;
    };
    // The value is usually the result itself, but multi-fibre 11 reports 0 and acquisition 94
    // reports 69. The two Menu 21 rows differ only in the request's value: 13 leads to Notify 11,
    // 12 to Notify 10.
    const Case cases[] = {
        {Request(kAreaAnalysis, 0), 3, kAreaNotify, 11, 3},
        {Request(kAreaAnalysis, 161), 3, kAreaNotify, 11, 3},
        {Request(kAreaAnalysis, 19), 4, kAreaNotify, 12, 4},
        {Request(kAreaAnalysis, 59), 5, kAreaNotify, 10, 5},
        {Request(kAreaAnalysis, 81), 5, kAreaNotify, 10, 5},
        {Request(kAreaAnalysis, 20), 6, kAreaNotify, 10, 6},
        {Request(kAreaMultiFiber, 11), 7, kAreaNotify, 110, 0},
        {Request(kAreaMultiFiber, 12), 7, kAreaNotify, 111, 7},
        {Request(kAreaMultiFiber, 14), 8, kAreaNotify, 111, 8},
        {Request(kAreaPowerMeter, 41), 640, kAreaMenu, 2, 640},
        {Request(kAreaAcquisition, 94), 640, kAreaMenu, 2, 69},
        {Request(kAreaAcquisition, 93), 640, kAreaNotify, 10, 640},
        {WithValue(Request(kAreaMenu, 21), 13), 9, kAreaNotify, 11, 9},
        {WithValue(Request(kAreaMenu, 21), 12), 9, kAreaNotify, 10, 9},
    };
    for (const Case& c : cases) {
        const GramFunctionRequest report = CTaskOfAnalysis::BuildReport(c.result, c.request);
        // The label names the failing row by area and function; the two Menu 21 rows share the
        // label, so there the expected values tell them apart.
        EXPECT_EQ(report.area, c.area) << c.request.area << "/" << c.request.function;
        EXPECT_EQ(report.function, c.function) << c.request.area << "/" << c.request.function;
        EXPECT_EQ(report.GetValue16(), c.value) << c.request.area << "/" << c.request.function;
        EXPECT_EQ(report.origin, 3u);
    }
}

TEST(AnalysisTaskTest, PendingAnalysisOnlyWhileRealtimeRuns)
{
    using lumidoc::test::Request;
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetAnalysisPending(false);
    status.SetRealtimeRunning(false);
    // Function 16 does mark an analysis in the loop below, so here only the stopped realtime keeps
    // the flag clear.
    CTaskOfAnalysis::MarkPendingAnalysis(Request(kAreaAcquisition, 16));
    EXPECT_FALSE(status.IsAnalysisPending());
    status.SetRealtimeRunning(true);
    // Neither call may mark: 17 is not among the acquisition functions that do, and 94 is one of
    // them but comes from the wrong area.
    CTaskOfAnalysis::MarkPendingAnalysis(Request(kAreaAcquisition, 17));
    CTaskOfAnalysis::MarkPendingAnalysis(Request(kAreaAnalysis, 94));
    EXPECT_FALSE(status.IsAnalysisPending());
    for (const uint32_t function : {16u, 20u, 21u, 22u, 28u, 48u, 94u}) {
        // Cleared on every pass, otherwise the flag set by one function would hide a failure of
        // the next.
        status.SetAnalysisPending(false);
        CTaskOfAnalysis::MarkPendingAnalysis(Request(kAreaAcquisition, function));
        EXPECT_TRUE(status.IsAnalysisPending()) << function;
    }
    status.SetAnalysisPending(false);
    status.SetRealtimeRunning(false);
}

TEST(AnalysisTaskTest, ReportsReachTheNotifyTask)
{
    // The check registers grams and starts a task, so it runs in a process of its own and leaves
    // the other tests' state alone.
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(analysis_task_test::CheckReportsThroughTheRealTask());
}
