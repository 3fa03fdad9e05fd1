#pragma once
// The analysis task "AnaTask": re-runs the event analysis when a setting or a
// measurement step asks for it. It takes each request from "AnalysisQ", runs
// it on the analysis container and reports a non-zero result as a Notify or
// Menu request through "Analysis2NotifyQ" (bit 0x4 of "NoifyTaskEvent").

#include "app/tasks/WorkerProtocol.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <cstdint>
#include <memory>

class CTaskOfAnalysis : public cTask {
public:
    // The result by which a handler asks for the traces to be re-analysed.
    static constexpr int32_t kReanalysisWanted = 2;
    // The origin word of the task's reports.
    static constexpr uint32_t kAnalysisReportOrigin = 3;
    static constexpr int32_t kAnalysisNotifyRetryMs = 50;

    // Builds the analysis container when none was given.
    int32_t Init() override;
    void MainLoop() override;

    // One request taken from "AnalysisQ": acknowledge, mark, dispatch, report.
    void Serve(GramFunctionRequest& request);
    // While a realtime measurement runs, marks an analysis pending (status
    // bit 38) for the Acquisition functions that hand a trace over.
    static void MarkPendingAnalysis(const GramFunctionRequest& request);
    // Reports a non-zero result; result 2 first re-analyses the traces.
    void NotifyResult(int32_t result, const GramFunctionRequest& request);
    // The report of a result for the request: area, function and value.
    static GramFunctionRequest BuildReport(int32_t result, const GramFunctionRequest& request);
    // Completes the report (the task as requester, value type 0, set) and
    // waits until "Analysis2NotifyQ" takes it.
    int32_t PostToNotify(GramFunctionRequest& report);

    void SetContainer(std::unique_ptr<CGramOfAnalysis> container) { container_ = std::move(container); }
    CGramOfAnalysis* GetContainer() const { return container_.get(); }

protected:
    // Re-analyses the trace in use (or every loaded trace) through the
    // analysis kind of the Analysis area; 0 when the container has none.
    virtual int32_t ReanalyzeTraces();

private:
    std::unique_ptr<CGramOfAnalysis> container_;
};

// The application's analysis task, built on first use and kept for the process.
CTaskOfAnalysis& GetAnalysisTask();
