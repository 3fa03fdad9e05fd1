/*
 * Runs the file task: it takes one request at a time from its mailbox, dispatches it to the
 * container and reports the outcome to the notify task. The sequence task is answered before or
 * after the work, and holdingSequence_ records whether that answer is still owed. Once it is
 * given, a request may lead to a pass over the whole multi-fibre project that judges or saves its
 * entries. Other tasks can also have a function run here through RunOnFileTask, which uses the
 * same mailbox and a sequence number to match message and work.
 */
#include "app/tasks/TaskOfFile.h"

#include "app/startup/TaskEventBits.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/MultiFiberAnalysisGram.h"
#include "grams/analysis/NotifyAnalysisGram.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuBaseGram.h"
#include "app/startup/KernelObjectTable.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/NotifyFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <array>
#include <chrono>

// RunProjectPass sets the total to the number of measured entries and the done count to 0 at the
// start of each pass; the callbacks then add to the done count.
std::atomic<int32_t> MultiFiberProgressTotal{0};
std::atomic<int32_t> MultiFiberProgressDone{0};

namespace {

constexpr WorkerNoticeRoute kFileNoticeRoute{AppQueue::File2NotifyQ, kNotifyFromFile, CTaskOfFile::kNotifyRetryMs};
// Means that nothing is posted. It has to differ from 0, which the cancelled and failed lookups
// return for functions they do not list and which is still posted.
constexpr uint32_t kFileNoNotice = 0xFFFFFFFFu;
constexpr uint16_t kFileMultiFiberFunction = 7; // instrument function code
constexpr int32_t kFileJudgementNone = 0;
constexpr int32_t kFileJudgementPass = 1;
constexpr int32_t kFileJudgementFail = 2;
// The requester of a RunOnFileTask message, far above every task id.
constexpr uint32_t kFileTaskAskRequesterId = 0x46494C45u;

// The report runs: File 62 and 66 to 69.
bool IsFileReportRun(uint16_t function)
{
    return function == FileFunction::ExecuteReport ||
           (function >= FileFunction::MakeReports && function <= FileFunction::ContinueReportWithoutPicture);
}

// The Notify function of a successful File request, or kFileNoNotice.
uint32_t FileSuccessNotice(uint16_t function, uint16_t value)
{
    switch (function) {
    case FileFunction::ExecuteSave:
    case FileFunction::AutoSave:
        return NotifyFunction::FileOperationEnded;
    case FileFunction::SaveInformationPicture:
        return NotifyFunction::InformationPictureSaved;
    case FileFunction::ExecuteLoad:
        return NotifyFunction::FileLoadEnded;
    case FileFunction::LoadTrace:
        return NotifyFunction::TraceLoadEnded;
    case FileFunction::LoadTwoWayTrace:
        return NotifyFunction::MergeTraceLoadEnded;
    case FileFunction::LoadDifferentialTrace:
        return NotifyFunction::DifferentialTraceLoadEnded;
    case FileFunction::FileAccess:
        return NotifyFunction::FileAccessEnded;
    case FileFunction::CopyFiles:
    case FileFunction::CopyFolder:
    case FileFunction::ExecuteDelete:
    case FileFunction::DeleteFolder:
    case FileFunction::RenameSelected:
    case FileFunction::MakeFolder:
    case FileFunction::Drive:
    case FileFunction::ConfirmDelete:
    case FileFunction::ConfirmDeleteFolder:
        return NotifyFunction::FileManagementEnded;
    case FileFunction::FormatInternalMemory:
        return NotifyFunction::InternalMemoryFormatted;
    // Only value 1 announces an ended operation. With another value NotifyFileResult posts nothing
    // and clears the busy state itself.
    case FileFunction::ConfirmOverwrite:
        return value == 1 ? uint32_t{NotifyFunction::FileOperationEnded} : kFileNoNotice;
    case FileFunction::SaveProjectTraces:
        return NotifyFunction::FiberTracesSaved;
    default:
        return IsFileReportRun(function) ? uint32_t{NotifyFunction::FileOperationEnded} : kFileNoNotice;
    }
}

uint32_t FileCancelledNotice(uint16_t function)
{
    switch (function) {
    case 4:
        return 22;
    case 6:
        return 26;
    case 7:
        return 28;
    case 8:
        return 29;
    case 9:
        return 30;
    default:
        return 0;
    }
}

uint32_t FileFailedNotice(uint16_t function)
{
    if (function == 0) {
        return 21;
    }
    return (function == 4 || function == 6) ? 23 : 0;
}

// A follow-up written over the request buffer.
void RewriteFileFollowUp(GramFunctionRequest& request, int32_t area, uint32_t function, uint16_t value, bool set)
{
    request.area = area;
    request.function = function;
    request.SetValue16(value);
    // Without this flag the operation stays as it was received. The requester and origin of the
    // buffer are kept in both cases.
    if (set) {
        request.operation = kOperationSet;
    }
}

// These Analysis functions select mode 2, in which an event table is reset and analysed anew, even
// one that was not analysed before. The two lists below select mode 1, which leaves unanalysed
// entries without a judgement.
constexpr std::array<uint16_t, 11> kFileReanalyseFunctions = {32, 37, 38, 39, 128, 129, 157, 158, 159, 160, 161};
constexpr std::array<uint16_t, 6> kFileRejudgeAcquisitionFunctions = {36, 37, 38, 41, 42, 43};
constexpr std::array<uint16_t, 5> kFileRejudgeAnalysisFunctions = {31, 40, 41, 42, 130};

template <size_t N>
bool FileListHolds(const std::array<uint16_t, N>& list, uint16_t function)
{
    return std::find(list.begin(), list.end(), function) != list.end();
}

} // namespace

int32_t CTaskOfFile::Init()
{
    const int32_t result = cTask::Init();
    if (!container_) {
        container_ = std::make_unique<CGramOfFile>();
    }
    return result;
}

int32_t CTaskOfFile::PostToNotify(const GramFunctionRequest& request)
{
    // While the sequence task waits for its answer, the post gets only the short time limit. If
    // the notice cannot be placed in that time, the sequence task is released first and the normal
    // post follows, so a full notify mailbox does not hold up both tasks.
    if (holdingSequence_) {
        const int32_t result = PostWorkerNoticeWithin(kFileNoticeRoute, request, kNotifyWhileHoldingMs);
        if (result == kOsOk) {
            return result;
        }
        OsTracePrintf("FileTask: notice %u waits for the notify task; the sequence task is answered first\n",
                      request.Function16());
        ReleaseSequence();
    }
    return PostWorkerNotice(kFileNoticeRoute, request);
}

void CTaskOfFile::ReleaseSequence()
{
    // Makes a second call harmless: PostToNotify may have released the sequence task already when
    // Serve calls this at the end of a request.
    if (!holdingSequence_) {
        return;
    }
    holdingSequence_ = false;
    // The acknowledgement is repeated once if the first attempt fails.
    if (AcknowledgeWorkerRequest(AppEvent::File2SeqEvent) != 0) {
        AcknowledgeWorkerRequest(AppEvent::File2SeqEvent);
    }
}

uint16_t CTaskOfFile::ReadInstrumentFunction() const
{
    // Without a container the function code reads as 0, which also rules out the multi-fibre
    // passes, since they need code 7.
    return container_ ? ReadSetting(container_->GetMenuGram(), &CMenuBaseGram::GetMenuFunction) : 0;
}

void CTaskOfFile::ReanalyzeTraces()
{
    // Without an analysis container, or with a gram of another type, nothing is analysed and the
    // caller is not told.
    if (analysisContainer_ == nullptr) {
        return;
    }
    if (auto* gram = dynamic_cast<CAnalysisAnalysisGram*>(analysisContainer_->GetAnalysisGram())) {
        gram->ReanalyzeTraces();
    }
}

void CTaskOfFile::NotifyFileResult(int32_t result, const GramFunctionRequest& request)
{
    const uint16_t function = request.Function16();
    GramFunctionRequest notice = MakeWorkerNotice(GetId(), kAreaNotify, NotifyFunction::Function0);
    if (result == 0) {
        const uint32_t notify = FileSuccessNotice(function, request.GetValue16());
        if (notify == kFileNoNotice) {
            // A success notice is what normally follows; since none goes out here, the busy state
            // is dropped at once.
            GetInstrumentStatus().SetFileAccessBusy(false);
            return;
        }
        // The traces are analysed before the notice is posted, so whoever acts on the notice finds
        // the new results.
        if (function == 4 && ReadInstrumentFunction() == 13 && container_ &&
            ReadAreaWord(*container_, kAreaFile, FileFunction::FileType) == 1) {
            ReanalyzeTraces();
        }
        notice.function = notify;
        PostToNotify(notice);
        return;
    }
    // A report run sets status bit 54, which only Notify 25 clears: its
    // cancellation or failure is announced with the code.
    if ((result == kResultCancelled || result == kResultFailed) && !IsFileReportRun(function)) {
        // Functions missing from the lookup are announced as 0. For example, a cancelled function
        // 6 gives 26 and a failed one gives 23, while function 7 gives 28 when cancelled and 0
        // when failed.
        notice.function = result == kResultFailed ? FileFailedNotice(function) : FileCancelledNotice(function);
        PostToNotify(notice);
        // A cancellation also asks the menu to show a message. The pause puts some time between
        // the two posts to the notify mailbox.
        if (result == kResultCancelled) {
            Sleep(kSecondPostDelayMs);
            PostToNotify(MakeWorkerNotice(GetId(), kAreaMenu, MenuFunction::ShowMessage, kResultCancelled));
        }
        return;
    }
    // Other error codes, and those of report runs, go out as the notice value. Only the low 16
    // bits travel, so -3 would arrive as 65533.
    notice.function = 25;
    notice.SetValue16(static_cast<uint16_t>(result));
    PostToNotify(notice);
}

void CTaskOfFile::PostFollowUp(int32_t result, GramFunctionRequest& request, uint16_t functionBefore)
{
    // Area and function are read first because each branch overwrites the request buffer with its
    // follow-up. A branch either falls through to the single post at the end or posts by itself
    // and returns; a request that matches no branch stays unchanged, which the project passes in
    // Serve rely on.
    const int32_t area = request.area;
    const uint16_t function = request.Function16();
    const auto result16 = static_cast<uint16_t>(result);
    if (area == kAreaMisc &&
        (function == MiscFunction::InitializeSetup || function == MiscFunction::InitializeAllSettings)) {
        RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::SetupInitialized, result16, false);
    } else if (area == kAreaSelfTest) {
        RewriteFileFollowUp(request, kAreaMenu, MenuFunction::ShowMessage, result16, false);
    } else if (area == kAreaSystem && function == SystemFunction::WriteSystemSettings && result != 0) {
        // Only a failed write is announced, and with the fixed value 704 instead of the result.
        RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::SystemSettingsWriteFailed, 704, true);
    } else if (area == kAreaMultiFiber && function == MultiFiberFunction::LoadFiberTraces) {
        RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::ProjectTracesLoaded, result16, true);
    } else if (area == kAreaMultiFiber && function == MultiFiberFunction::DeleteEntryData &&
               request.GetValue16() == 1) {
        RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::ProjectEntryDeleted, result16, true);
    } else if (area == kAreaMultiFiber && function == MultiFiberFunction::SaveProject) {
        RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::ProjectSaved, result16, true);
    } else if (area == kAreaMultiFiber && function == MultiFiberFunction::OpenNamedProject) {
        RewriteFileFollowUp(request, kAreaNotify,
                            result == 0 ? NotifyFunction::FileLoadEnded : NotifyFunction::FileOperationFailed, result16,
                            true);
    } else if (area == kAreaMenu &&
               (function == MenuFunction::InstrumentFunction || function == MenuFunction::ReturnToTop)) {
        // A failed change of function posts the failure alone and skips the notices for the new
        // function.
        if (result != 0) {
            RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::FileOperationFailed, result16, true);
            PostToNotify(request);
            return;
        }
        // Must be read before the first rewrite, which replaces the value with the result. A
        // change from 7 to 5 posts RestoreAfterMultiFiber and then FileLoadEnded; a change from 7
        // to 7 posts nothing.
        const uint16_t newFunction = request.GetValue16();
        if (newFunction != kFileMultiFiberFunction && functionBefore == kFileMultiFiberFunction) {
            RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::RestoreAfterMultiFiber, result16, true);
            PostToNotify(request);
        }
        if (newFunction == 5 || newFunction == 11) {
            RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::FileLoadEnded, result16, true);
            PostToNotify(request);
        }
        return;
    } else if ((area == kAreaFiberScope &&
                (function == FiberScopeFunction::SavePicture || function == FiberScopeFunction::ReplacePicture)) ||
               (area == kAreaMultiFiber && function == MultiFiberFunction::SaveEndFacePicture)) {
        // PictureSaved goes out on failure too and carries the code. The message for the user is a
        // second notice, posted only when the result is not 0.
        RewriteFileFollowUp(request, kAreaNotify, NotifyFunction::PictureSaved, result16, false);
        PostToNotify(request);
        if (result != 0) {
            RewriteFileFollowUp(request, kAreaMenu, MenuFunction::ShowMessage, result16, false);
            PostToNotify(request);
        }
        return;
    } else {
        return;
    }
    PostToNotify(request);
}

int32_t CTaskOfFile::CountMeasuredEntries()
{
    int32_t count = 0;
    // The project pointer is not checked here; callers must have done so.
    const int32_t first = project_->GetFirstFiberNumber();
    for (int32_t fiber = first; fiber < first + project_->GetFiberCount(); ++fiber) {
        // The core index runs up to and including the core count, as it does in RunProjectPass.
        // With 2 fibres, a core count of 3 and 2 wavelengths, 2 x 4 x 2 = 16 slots are looked at.
        // The two loops must keep the same bounds, or the progress total no longer fits the pass.
        for (int32_t core = 0; core <= project_->GetCoreCount(); ++core) {
            for (int32_t slot = 0; slot < project_->GetWavelengthCount(); ++slot) {
                count += project_->IsMeasured(fiber, core, slot) ? 1 : 0;
            }
        }
    }
    return count;
}

int32_t CTaskOfFile::GetReevaluationMode(const GramFunctionRequest& request)
{
    // Returns 0 for no pass, and also when there is no project, another instrument function is
    // active or nothing has been measured. Otherwise Analysis 37 gives 2, while Analysis 150 or
    // 162 and Acquisition 36 give 1.
    if (project_ == nullptr || ReadInstrumentFunction() != kFileMultiFiberFunction || CountMeasuredEntries() == 0) {
        return 0;
    }
    const uint16_t function = request.Function16();
    if (request.area == kAreaAnalysis) {
        if (FileListHolds(kFileReanalyseFunctions, function)) {
            return 2;
        }
        return (FileListHolds(kFileRejudgeAnalysisFunctions, function) || (function >= 146 && function <= 156) ||
                function == 162)
                   ? 1
                   : 0;
    }
    return (request.area == kAreaAcquisition && FileListHolds(kFileRejudgeAcquisitionFunctions, function)) ? 1 : 0;
}

bool CTaskOfFile::IsProjectSaveAllRequest(const GramFunctionRequest& request)
{
    return project_ != nullptr && ReadInstrumentFunction() == kFileMultiFiberFunction &&
           request.area == kAreaMultiFiber && request.Function16() == MultiFiberFunction::ApplyLabelToAllFibres;
}

// Visits every slot of each fibre and core pair that loads and calls perEntry with that slot
// selected. The walk moves the project's own current position, so position, trace slot and project
// state are saved and put back around it. Callers must have checked that a project is present.
template <typename PerEntry>
void CTaskOfFile::RunProjectPass(bool saveProjectFile, PerEntry perEntry)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFileListUpdating(true);
    MultiFiberProgressTotal.store(CountMeasuredEntries());
    MultiFiberProgressDone.store(0);
    int32_t keptFiber = 0;
    int32_t keptCore = 0;
    project_->GetCurrentPosition(keptFiber, keptCore);
    const uint16_t keptState = project_->GetProjectState();
    status.SetMultiFiberState1(false);
    const int32_t first = project_->GetFirstFiberNumber();
    for (int32_t fiber = first; fiber < first + project_->GetFiberCount(); ++fiber) {
        for (int32_t core = 0; core <= project_->GetCoreCount(); ++core) {
            project_->SetCurrentPosition(fiber, core);
            // A pair that cannot be loaded is skipped whole: perEntry is not called, and there is
            // no trace slot to put back.
            if (!project_->LoadCurrentPair()) {
                continue;
            }
            // The selected slot is read after loading and restored for each pair, separately from
            // the position that is restored after the loops.
            const int32_t keptSlot = project_->GetTraceSlot();
            for (int32_t slot = 0; slot < project_->GetWavelengthCount(); ++slot) {
                project_->SelectTraceSlot(slot);
                perEntry(fiber, core, slot);
            }
            project_->SelectTraceSlot(keptSlot);
        }
    }
    status.SetMultiFiberState1(true);
    // The position is restored before the project file is written, so the file is not saved while
    // the project points at the last pair visited. The project state is put back only after that
    // write, so a change made by saving does not remain.
    project_->SetCurrentPosition(keptFiber, keptCore);
    if (saveProjectFile) {
        project_->SaveProjectFile();
    }
    project_->SetProjectState(keptState);
    status.SetFileListUpdating(false);
    // The display task picks this flag up on its next pass and redraws the current root.
    DisplayRefreshPending.store(1);
}

void CTaskOfFile::ReevaluateProjectTraces(int32_t /*result*/, const GramFunctionRequest& request)
{
    const int32_t mode = GetReevaluationMode(request);
    if (mode == 0) {
        return;
    }
    RunProjectPass(false, [&](int32_t fiber, int32_t core, int32_t slot) {
        // An entry that is not measured, has no viewer or has no stored analysis keeps this value.
        // It is written below like the others, so an older judgement is replaced.
        int32_t judgement = kFileJudgementNone;
        IWaveformViewer* viewer = project_->GetSelectedViewer();
        const CMulticoreFiberAnalysisParameter* stored = project_->GetStoredAnalysis(fiber, core, slot);
        if (project_->IsMeasured(fiber, core, slot) && viewer != nullptr && stored != nullptr) {
            judgement = ReevaluateEntry(mode, *viewer, *stored);
        }
        project_->SetJudgement(fiber, core, slot, judgement);
        project_->SaveProjectTrace(0);
        MultiFiberProgressDone.fetch_add(1);
    });
}

void CTaskOfFile::ApplyStoredParameters(IWaveformViewer& viewer, const CMulticoreFiberAnalysisParameter& stored)
{
    CMultiFiberAnalysisGram::ApplyStoredAnalysisSettings(viewer, stored, true);
}

int32_t CTaskOfFile::ReevaluateEntry(int32_t mode, IWaveformViewer& viewer,
                                     const CMulticoreFiberAnalysisParameter& stored)
{
    IEventList* table = viewer.GetEventList();
    // Read before the reset, because the decision further down depends on whether the table was
    // analysed when the entry was loaded.
    const bool held = table != nullptr && table->IsAnalysed();
    if (held && mode == 2) {
        table->Reset(true);
    }
    ApplyStoredParameters(viewer, stored);
    // The stored settings have been applied to the viewer by now even when no judgement follows.
    // Mode 1 stops here for a table that was not analysed; mode 2 goes on and analyses it.
    if (table == nullptr || (!held && mode != 2)) {
        return kFileJudgementNone;
    }
    ReanalyzeTraces();
    if (analysisContainer_ != nullptr) {
        if (auto* notify = dynamic_cast<CNotifyAnalysisGram*>(analysisContainer_->GetNotifyGram())) {
            notify->SelectEventAfterAnalysis();
        }
    }
    const IAutoSearchAdapter* adapter = viewer.GetAutoSearchAdapter();
    // The splitter setting switches the loss threshold: when its word is 0, the threshold is
    // passed as 0. Without a container the setting counts as on. A missing adapter also gives 0.
    const bool judgeLevel =
            container_ == nullptr || ReadAreaWord(*container_, kAreaAnalysis, AnalysisFunction::SplitterState) != 0;
    const int32_t level = adapter != nullptr && judgeLevel ? adapter->GetSplitterLossThreshold() : 0;
    const int32_t origin = analysisContainer_ != nullptr
                                   ? ReadAreaWord(*analysisContainer_, kAreaAnalysis, AnalysisFunction::TotalLossOrigin)
                                   : 0;
    return table->HasFailure(level, origin) ? kFileJudgementFail : kFileJudgementPass;
}

void CTaskOfFile::SaveAllProjectTraces(int32_t /*result*/, const GramFunctionRequest& request)
{
    if (!IsProjectSaveAllRequest(request)) {
        return;
    }
    RunProjectPass(true, [&](int32_t fiber, int32_t core, int32_t slot) {
        // Unmeasured slots are passed over and not counted, so the done count only rises for
        // entries that are really saved.
        if (!project_->IsMeasured(fiber, core, slot)) {
            return;
        }
        // The entry is prepared first because the save that follows writes the trace currently
        // selected by the pass.
        project_->PrepareEntryForSave(fiber, core, slot);
        project_->SaveProjectTrace(0);
        MultiFiberProgressDone.fetch_add(1);
    });
}

bool CTaskOfFile::RunOnFileTask(const std::function<void()>& work, int32_t timeoutMs)
{
    // Held for the whole call, so there is one asker at a time and askedWork_ belongs to it alone.
    // Call this from another task only: the file task would wait here for a message that it has to
    // serve itself.
    std::lock_guard asker(askerMutex_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    uint32_t sequence = 0;
    {
        // The work is stored before the message is sent, so the file task finds it however quickly
        // it takes the message.
        std::lock_guard lock(askedMutex_);
        sequence = ++askedSequence_;
        askedWork_ = &work;
    }
    GramFunctionRequest message{};
    message.requester = kFileTaskAskRequesterId;
    message.area = kAreaNone;
    message.SetValue32(sequence);
    // The mailbox holds one message: while another sender's waits, wait
    // until the file task takes it (not at all when the mailbox can never
    // take one).
    bool sent = false;
    for (;;) {
        sent = GetQueueFrontEnd(AppQueue::FileQ).Send(&message, sizeof message) == kOsOk;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The remaining time is cut to whole milliseconds, so 1 is added: with 1.6 ms left, the
        // wait is 2 ms, not 1. Room in the mailbox is no guarantee, as another sender may fill it
        // first; the loop then sends again until the deadline.
        if (sent || left.count() <= 0 ||
            OsWaitQueueRoom(GetQueueId(AppQueue::FileQ), static_cast<int32_t>(left.count()) + 1) != kOsOk) {
            break;
        }
    }
    std::unique_lock lock(askedMutex_);
    // When the message was never sent, there is nothing to wait for and the call ends with false.
    if (sent) {
        askedDone_.wait_until(lock, deadline, [&] { return finishedSequence_ == sequence; });
    }
    // Work that has started is waited for: it uses the asker's objects.
    askedDone_.wait(lock, [&] { return !askedRunning_; });
    // Withdraws the work while the lock is still held, so a message served after the timeout finds
    // no pointer to an object the caller may have destroyed. Work that began in time but ended
    // after the deadline still returns true.
    askedWork_ = nullptr;
    return finishedSequence_ == sequence;
}

void CTaskOfFile::RunAskedWork(uint32_t sequence)
{
    const std::function<void()>* work = nullptr;
    {
        std::lock_guard lock(askedMutex_);
        // Drops messages whose asker has given up. If call 7 timed out and call 8 is waiting,
        // message 7 does not match 8 and runs nothing. Setting askedRunning_ under the same lock
        // forces the asker to stay until the work is done.
        if (sequence == askedSequence_ && askedWork_ != nullptr) {
            work = askedWork_;
            askedRunning_ = true;
        }
    }
    if (work == nullptr) {
        return;
    }
    // The work runs without the lock, so the asker can wake at its deadline and see that it is
    // running. An empty function is treated as finished work.
    if (*work) {
        (*work)();
    }
    {
        std::lock_guard lock(askedMutex_);
        askedRunning_ = false;
        finishedSequence_ = sequence;
    }
    askedDone_.notify_all();
}

void CTaskOfFile::Serve(GramFunctionRequest& request)
{
    // These messages come from RunOnFileTask and return before the acknowledgement and the busy
    // handling, which belong to requests proper.
    if (request.requester == kFileTaskAskRequesterId) {
        RunAskedWork(request.GetValue32());
        return;
    }
    uint32_t origin = request.origin;
    const uint16_t function = request.Function16();
    // These never hold the sequence task: a report run takes long.
    if ((request.area == kAreaSystem && function == SystemFunction::Function41 && request.GetValue16() == 1) ||
        (request.area == kAreaFile &&
         (function == FileFunction::DeleteFolder || function == FileFunction::MakeReports))) {
        // Only the local copy loses bit 0, which selects the answer after the work. The request
        // itself is dispatched with its origin unchanged.
        origin &= ~0x1u;
    }
    const bool answerAfterWork = (origin & 0x1u) != 0;
    if (!answerAfterWork) {
        AcknowledgeWorkerRequest(AppEvent::File2SeqEvent);
    }
    // Set before the dispatch, so notices posted while the answer is owed use the short time limit
    // in PostToNotify.
    holdingSequence_ = answerAfterWork;
    // The dispatch may change the instrument function, so the old code is read first; PostFollowUp
    // needs it to detect that function 7 was left.
    const uint16_t functionBefore = ReadInstrumentFunction();
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    // The result notice goes out before the follow-up, which may overwrite the request that the
    // notice is built from.
    if (request.area == kAreaFile) {
        NotifyFileResult(result, request);
    }
    PostFollowUp(result, request, functionBefore);
    // Answered before the project passes, which load every pair of the project and would keep the
    // sequence task waiting for all that time.
    ReleaseSequence();
    ReevaluateProjectTraces(result, request);
    SaveAllProjectTraces(result, request);
    GetInstrumentStatus().SetFileAccessBusy(false);
}

void CTaskOfFile::MainLoop()
{
    GramFunctionRequest request{};
    for (;;) {
        // A failed or timed-out receive just leads to the next attempt. The loop never ends, and
        // requests are served strictly one after the other, so Serve and the project passes need
        // no lock against each other.
        if (ReceiveWorkerRequest(*this, AppQueue::FileQ, request)) {
            Serve(request);
        }
    }
}

CTaskOfFile& GetFileTask()
{
    // Never deleted, so the task object outlives the static objects that are destroyed at exit.
    static CTaskOfFile* task = new CTaskOfFile;
    return *task;
}
