#pragma once
// The file task "FileTask": executes the requests of "FileQ" on the file-kind
// container (listing, loading, saving, the PDF reports, project files) and
// tells the rest of the instrument what happened through "File2NotifyQ". It
// also runs the multi-fibre project passes: saving every trace of a project
// and re-evaluating every stored trace after an analysis setting changed.

#include "app/tasks/FileProjectAccess.h"
#include "app/tasks/WorkerProtocol.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CMulticoreFiberAnalysisParameter;
class IWaveformViewer;

// Set by the project passes, read by the progress dialog (message 3736).
extern std::atomic<int32_t> MultiFiberProgressTotal;
extern std::atomic<int32_t> MultiFiberProgressDone;

class CTaskOfFile : public cTask {
public:
    static constexpr int32_t kNotifyRetryMs = 300;
    // How long a notice may wait for the notify task while the sequence
    // task waits for this task's answer.
    static constexpr int32_t kNotifyWhileHoldingMs = 1000;
    static constexpr int32_t kSecondPostDelayMs = 100;
    static constexpr int32_t kResultCancelled = 39;
    static constexpr int32_t kResultFailed = 999;

    // Builds the file container when none was given.
    int32_t Init() override;
    void MainLoop() override;

    // Steps 2 to 10 for one request taken from "FileQ".
    void Serve(GramFunctionRequest& request);
    // Runs `work` on the file task once it has served every request sent to
    // it before. The file task owns the file accessors' listings: another
    // thread that needs a listing made or marked asks the file task to do it
    // (and an empty `work` waits until the file task is idle). True when the
    // work ran; false when the file task did not take it within `timeoutMs`
    // (the work then never runs).
    bool RunOnFileTask(const std::function<void()>& work, int32_t timeoutMs);
    // The answer to a File-area request.
    void NotifyFileResult(int32_t result, const GramFunctionRequest& request);
    // Posts toward the notify task. While the sequence task still waits for
    // the answer to the request being served, a notice that cannot go in
    // within kNotifyWhileHoldingMs releases the sequence task first: the
    // notify task may be waiting for the synchronisation task, which waits
    // for the sequence task.
    int32_t PostToNotify(const GramFunctionRequest& request);

    void SetContainer(std::unique_ptr<CGramOfFile> container) { container_ = std::move(container); }
    CGramOfFile* GetContainer() const { return container_.get(); }
    // The analysis task's container, whose analysis gram re-analyses the
    // traces (File 4 in instrument function 13).
    void SetAnalysisContainer(CGram* container) { analysisContainer_ = container; }
    void SetProjectAccess(IFileProjectAccess* project) { project_ = project; }

    // 0 unless the instrument function is 7 and the project has a measured
    // entry; then 2 (re-analyse every trace) or 1 (re-judge) for the
    // analysis and acquisition settings that change the results.
    int32_t GetReevaluationMode(const GramFunctionRequest& request);
    bool IsProjectSaveAllRequest(const GramFunctionRequest& request);
    void ReevaluateProjectTraces(int32_t result, const GramFunctionRequest& request);
    void SaveAllProjectTraces(int32_t result, const GramFunctionRequest& request);
    // The analysis settings a project entry stores, back into the viewer's
    // trace, marker, event table and event-search adapter.
    static void ApplyStoredParameters(IWaveformViewer& viewer, const CMulticoreFiberAnalysisParameter& stored);

private:
    // The follow-up rules of step 7; at most one matches.
    void PostFollowUp(int32_t result, GramFunctionRequest& request, uint16_t functionBefore);
    uint16_t ReadInstrumentFunction() const;
    void ReanalyzeTraces();
    // A measured entry of the re-evaluation (mode 1 re-judge, 2 re-analyse):
    // its stored settings back into the selected trace, re-analysis where
    // due and the judgement (0 without results, 1 pass, 2 fail).
    int32_t ReevaluateEntry(int32_t mode, IWaveformViewer& viewer, const CMulticoreFiberAnalysisParameter& stored);
    int32_t CountMeasuredEntries();
    // The frame both passes share: bit 49, the counters, the remembered
    // position and project state, bit 42 off while `perEntry` runs on every
    // wavelength slot of every loaded pair.
    template <typename PerEntry>
    void RunProjectPass(bool saveProjectFile, PerEntry perEntry);

    // The work of RunOnFileTask whose message carries `sequence`; a message
    // whose asker gave up finds nothing to run.
    void RunAskedWork(uint32_t sequence);
    // The answer to the sequence task for a request answered after its work,
    // once.
    void ReleaseSequence();

    std::unique_ptr<CGramOfFile> container_;
    CGram* analysisContainer_ = nullptr;
    IFileProjectAccess* project_ = nullptr;
    std::mutex askerMutex_; // one asker at a time
    std::mutex askedMutex_;
    std::condition_variable askedDone_;
    const std::function<void()>* askedWork_ = nullptr;
    uint32_t askedSequence_ = 0;
    uint32_t finishedSequence_ = 0;
    bool askedRunning_ = false;
    // The sequence task waits for the answer to the request being served
    // (the file task's own word).
    bool holdingSequence_ = false;
};

CTaskOfFile& GetFileTask();
