/*
 * Reacts to finished measurement, event search and file steps by adjusting the trace in use, its
 * event table and the task's settings. Apart from OnNotification2, the handlers here run the
 * CNotifyValidGram handler as well, and several go on only when its result is 0. A finished load
 * ends in OnNotification22, which OnNotification20 and OnNotification25 also call for file
 * operation 14. Its steps are ordered, because smoothing and event selection read the settings
 * copied just before. The atomics ReanalysisFollowUpPending and ProjectEventTableRequest carry
 * requests into the handlers, which clear them once they are dealt with.
 */
#include "grams/analysis/NotifyAnalysisGram.h"

#include "grams/analysis/AcquisitionAnalysisGram.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/valid/AnalysisValidGram.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/MasterGram.h"
#include "params/TaskContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/ReroutingBaseGram.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/values/CodeTables.h"
#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <cstring>

std::atomic<uint8_t> ProjectEventTableRequest{0};

namespace {

constexpr uint16_t kNotifyLoadedOperationNone = 0;
constexpr uint16_t kNotifyOperationSkipped = 4;   // File 23: ends Notify 22 at once
constexpr uint16_t kNotifyOperationProject = 12;  // a multi-fibre project was loaded
constexpr uint16_t kNotifyOperationRerouting = 17;
constexpr uint16_t kNotifyOperationEvents = 21;   // the current event becomes the last merged one
constexpr uint16_t kNotifyOperationReport = 14;
constexpr uint16_t kNotifyModeNormal = 0;         // Analysis function 56
constexpr uint16_t kNotifyModeFourSlots = 4;
constexpr int32_t kNotifyOtherSlots = 5;          // trace slots 0 to 4 of the first manager
// OnAverageEnd turns this Valid result into 0, so its caller does not see it as a refusal.
constexpr int32_t kNotifyPendingAverage = 3;
// OnNotification25 ends at this value without looking at the file operation.
constexpr int32_t kNotifyOverwriteQuestion = 7;
constexpr int32_t kNotifyFileNameSize = 256;
constexpr uint16_t kNotifyReroutingMenu = 10;

bool NotifyModeTakesOver(uint16_t mode)
{
    return mode == kNotifyModeNormal || mode == kNotifyModeFourSlots;
}

} // namespace

// The smoothing buffer holds 256000 values of 4 bytes, about 1 MB, so it lives on the heap and is
// allocated once per gram instead of once per smoothing run.
CNotifyAnalysisGram::CNotifyAnalysisGram(CGram* owner)
    : CNotifyValidGram(owner), smoothed_(std::make_unique<std::array<int32_t, kSmoothingCapacity>>())
{
}

bool CNotifyAnalysisGram::PrepareEmptyTarget(IWaveformViewer& target, const IWaveformViewer& current)
{
    IWaveform* trace = target.GetWaveform();
    IEventList* table = target.GetEventList();
    // The target's own values are read before CopyFrom, which overwrites them with those of the
    // current viewer. A missing trace or table just skips its part of the saving and restoring.
    const int32_t wavelength = trace != nullptr ? trace->GetWavelength() : 0;
    const int32_t groupIndex = trace != nullptr ? trace->GetGroupIndex() : 0;
    const int32_t backscatter = trace != nullptr ? trace->GetBackscatterCoefficient() : 0;
    const int32_t attenuation = table != nullptr ? table->GetSectionLossThreshold() : 0;
    const int32_t totalLoss = table != nullptr ? table->GetTotalLossThreshold() : 0;
    target.CopyFrom(&current, true);
    if (trace != nullptr) {
        trace->SetWavelength(wavelength);
        trace->SetGroupIndex(groupIndex);
        trace->SetBackscatterCoefficient(backscatter);
    }
    if (table != nullptr) {
        table->SetSectionLossThreshold(attenuation);
        table->SetTotalLossThreshold(totalLoss);
    }
    // Clearing comes after the copy; done earlier, it would leave the copied points and events in
    // the target.
    target.Clear();
    return true;
}

bool CNotifyAnalysisGram::IsTraceFileName(const char* name)
{
    // A null name and a name of fewer than four characters count as trace names, since neither can
    // hold one of the endings below.
    if (name == nullptr) {
        return true;
    }
    const size_t length = std::strlen(name);
    if (length < 4) {
        return true;
    }
    // For "RUN1.CSV" the length is 8, so the tail starts at offset 4 and reads ".CSV", which gives
    // false. "RUN1.csv" matches no ending and gives true.
    const char* tail = name + length - 4;
    for (const char* other : {".SET", ".CSV", ".MAC", ".CFG", ".TXT", ".PDF"}) {
        if (std::strcmp(tail, other) == 0) {
            return false;
        }
    }
    return true;
}

uint16_t CNotifyAnalysisGram::FileOperation() const
{
    return ReadSetting(GetOwner()->GetFileGram(), &CFileBaseGram::GetFunction23);
}

void CNotifyAnalysisGram::SyncMenuFunction()
{
    CGram* master = GetMasterGram();
    CMenuBaseGram* own = GetOwner()->GetMenuGram();
    // When this container is itself the master there is nothing to bring over, and the lock is not
    // taken.
    if (master == nullptr || master == GetOwner() || own == nullptr) {
        return;
    }
    uint16_t masterFunction = 0;
    {
        // The guard covers just the read of the master's setting; the comparison and the write to
        // the own gram follow after it is released.
        const auto lock = master->LockGuard();
        masterFunction = ReadSetting(master->GetMenuGram(), &CMenuBaseGram::GetMenuFunction);
    }
    if (masterFunction != own->GetMenuFunction()) {
        own->SetMenuFunction(masterFunction);
    }
}

void CNotifyAnalysisGram::EnsureWholeView(IWaveformViewer* viewer)
{
    // A view whose zoom step is valid is left alone, so a zoom that was already set survives the
    // handlers that call this.
    if (viewer != nullptr && !viewer->IsZoomStepValid()) {
        viewer->ZoomWholeTrace();
    }
}

// ---- Handlers ----

int32_t CNotifyAnalysisGram::OnNotification2(int32_t value)
{
    // The base handler is called directly, without the one of CNotifyValidGram, and its result is
    // dropped: this method returns 0 whatever it reports.
    CNotifyBaseGram::OnNotification2(value);
    if (ReadSetting(GetOwner()->GetAcquisitionGram(), &CAcquisitionBaseGram::GetNotification) == 1) {
        SoundStop();
        FiberEndAlarmActive.store(0);
    }
    return 0;
}

int32_t CNotifyAnalysisGram::OnAverageEnd(int32_t value)
{
    const int32_t valid = CNotifyValidGram::OnAverageEnd(value);
    if (valid == 0) {
        // A measured trace that no view was set for yet (the first one after
        // start-up outside the automatic setting) is shown whole.
        EnsureWholeView(GetOwner()->GetCurrentWaveformViewer());
    }
    return valid == kNotifyPendingAverage ? 0 : valid;
}

int32_t CNotifyAnalysisGram::OnAutoRangeEnd(int32_t value)
{
    CGram& gram = *GetOwner();
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    // Read once at the start, because it decides both whether the pulse width is reset before the
    // Valid handler and whether function 102 runs after it.
    const bool multiTrace = ReadSetting(acquisition, &CAcquisitionBaseGram::GetStepRun) == 1;
    if (IWaveform* trace = gram.GetCurrentWaveform()) {
        // The value is a distance range code. A code that converts to 0 or less leaves the trace's
        // range as it is.
        const int32_t range = lumidoc::values::DistanceRangeCodeToDistance(value);
        const int32_t before = trace->GetAcquisitionRange();
        if (range > 0) {
            trace->SetAcquisitionRange(range);
        }
        // Compares what the trace now holds with what it held before, not with the requested
        // range, so the refresh is skipped if the setter left the range unchanged.
        if (trace->GetAcquisitionRange() != before) {
            gram.RefreshCurrentTrace();
            if (IsMultiTraceView(gram)) {
                if (CAnalysisBaseGram* analysis = gram.GetAnalysisGram()) {
                    // The state is written back with the value it already has, so this call
                    // matters only for what else the setter does.
                    analysis->SetEventFixState(analysis->GetEventFixState());
                }
            }
        }
    }
    // These settings are changed before the Valid handler is called, so it already finds them in
    // place. With a step run the pulse width is kept and only the attenuation is set to 1.
    if (acquisition != nullptr) {
        if (!multiTrace) {
            acquisition->SetPulseWidth(1);
        }
        acquisition->SetAttenuation(1);
    }
    const int32_t valid = CNotifyValidGram::OnAutoRangeEnd(value);
    // Runs for a step run whatever the Valid handler returned; its result is still passed on
    // below.
    if (multiTrace && acquisition != nullptr) {
        acquisition->RunFunction102();
    }
    return valid;
}

void CNotifyAnalysisGram::SelectEventAfterAnalysis()
{
    if (ReanalysisFollowUpPending.load() != 0) {
        ApplyLaunchFiberEvents();
        // Cleared only after the events are placed, so the request stays visible while
        // ApplyLaunchFiberEvents runs.
        ReanalysisFollowUpPending.store(0);
    }
}

int32_t CNotifyAnalysisGram::FollowEventSearch(int32_t valid)
{
    // A refused search leaves the pending request untouched, so a later search that ends with 0
    // still places the launch-fibre events.
    if (valid == 0) {
        SelectEventAfterAnalysis();
    }
    return valid;
}

int32_t CNotifyAnalysisGram::OnNotification11(int32_t value)
{
    return FollowEventSearch(CNotifyValidGram::OnNotification11(value));
}

int32_t CNotifyAnalysisGram::OnAutoEventSearchEnd(int32_t value)
{
    return FollowEventSearch(CNotifyValidGram::OnAutoEventSearchEnd(value));
}

int32_t CNotifyAnalysisGram::OnNotification20()
{
    CGram& gram = *GetOwner();
    char name[kNotifyFileNameSize] = {};
    if (CFileBaseGram* file = gram.GetFileGram()) {
        // The name is fetched before the Valid handler runs, so the name used below is the one
        // from before its follow-ups.
        file->GetFunction35(name, sizeof name);
        // Ends the text within the buffer however long the delivered name is: at most 255
        // characters remain.
        name[sizeof name - 1] = '\0';
    }
    if (const int32_t valid = CNotifyValidGram::OnNotification20(); valid != 0) {
        return valid;
    }
    const uint16_t operation = FileOperation();
    // Setting and report files pass through here as well; without this test their names would
    // replace the name of the trace in use.
    if (IsTraceFileName(name) && operation != kNotifyOperationReport) {
        IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
        if (CSystemInformation* information = viewer != nullptr ? viewer->GetSystemInformation() : nullptr) {
            information->SetFileName(name);
        }
    }
    if (ReadAnalysisMenuFunction(gram) == kAnalysisMenuMultiFiber &&
        ReadAreaWord(gram, kAreaMultiFiber, MultiFiberFunction::ProjectState) == 1) {
        StoreTraceInProject();
    }
    // Operation 14 also needs the follow-ups of a finished load. The menu function is brought over
    // first because PropagateAcquisitionBlock depends on the menu, and the result of
    // OnNotification22 is not passed on.
    if (operation == kNotifyOperationReport) {
        SyncMenuFunction();
        OnNotification22();
    }
    return 0;
}

int32_t CNotifyAnalysisGram::OnNotification22()
{
    // Goes through a virtual method, so a derived class can replace the Valid step and keep the
    // take-over below.
    if (const int32_t valid = RunValidFileEnd(); valid != 0) {
        return valid;
    }
    const uint16_t operation = FileOperation();
    if (operation == kNotifyOperationSkipped) {
        return 0;
    }
    CGram& gram = *GetOwner();
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    // The cast gives null for an analysis gram of another kind; only the event selection for
    // operation 21 needs it and is then skipped.
    auto* analysis = dynamic_cast<CAnalysisValidGram*>(gram.GetAnalysisGram());
    // The mode and the current slot are read before PropagateAnalysisBlock replaces the Analysis
    // settings with the loaded ones.
    const uint16_t mode = ReadSetting(gram.GetAnalysisGram(), &CAnalysisBaseGram::GetFunction56);
    if (acquisition != nullptr && acquisition->CheckSettingMode() && NotifyModeTakesOver(mode)) {
        CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
        const int32_t current = ReadSetting(gram.GetAnalysisGram(), &CAnalysisBaseGram::GetFunction55);
        // Empties the slots beside the current one: with slot 2 current, slots 0, 1, 3 and 4 are
        // cleared.
        for (int32_t slot = 0; normal != nullptr && slot < kNotifyOtherSlots; ++slot) {
            IWaveformViewer* viewer = normal->GetViewer(slot);
            if (slot != current && viewer != nullptr) {
                viewer->Clear();
            }
        }
    }
    // The Acquisition block goes first because its take-over still tests the analysis mode, which
    // the Analysis block may change.
    PropagateAcquisitionBlock(operation);
    PropagateAnalysisBlock();
    if (operation == kNotifyOperationProject || operation == kNotifyOperationRerouting) {
        PropagateLabelBlock();
    }
    // Follows the Analysis take-over, which would otherwise overwrite the index. Five merged
    // positions give index 4.
    if (operation == kNotifyOperationEvents && analysis != nullptr) {
        analysis->SetCurrentEventIndex(analysis->CountMergedEventPositions() - 1);
    }
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    EnsureWholeView(viewer);
    // The window length comes from the pulse width and sampling interval in the Acquisition
    // settings, so smoothing has to wait until the loaded block is in place.
    if (ReadFilterAdjust() == 1) {
        SmoothTraceInUse();
    }
    // Requested after the smoothing, so that the recomputation works on the changed samples; it is
    // requested without smoothing too.
    if (viewer != nullptr) {
        viewer->SetRecomputeNeeded(1);
    }
    return 0;
}

int32_t CNotifyAnalysisGram::OnNotification25(int32_t value)
{
    const int32_t valid = CNotifyValidGram::OnNotification25(value);
    // The method returns 0 on every path, so a refusal of the Valid handler stops the follow-up
    // here but is not reported.
    if (valid != 0 || value == kNotifyOverwriteQuestion) {
        return 0;
    }
    const uint16_t operation = FileOperation();
    if (operation == kNotifyLoadedOperationNone) {
        IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
        if (CSystemInformation* information = viewer != nullptr ? viewer->GetSystemInformation() : nullptr) {
            information->SetFileName("");
        }
    } else if (operation == kNotifyOperationReport) {
        SyncMenuFunction();
        OnNotification22();
    }
    return 0;
}

int32_t CNotifyAnalysisGram::OnNotification26(uint16_t index)
{
    CNotifyValidGram::OnNotification26(index);
    // The index is handed only to the Valid handler; the trace to update is the one whose slot
    // File function 39 gives, read after that handler has run.
    const int32_t slot = ReadSetting(GetOwner()->GetFileGram(), &CFileBaseGram::GetFunction39);
    if (IWaveformViewer* viewer = GetOwner()->GetWaveformViewerAt(slot)) {
        EnsureWholeView(viewer);
        viewer->SetRecomputeNeeded(1);
    }
    return 0;
}

int32_t CNotifyAnalysisGram::OnNotification35(int32_t value)
{
    CNotifyValidGram::OnNotification35(value);
    CGram& gram = *GetOwner();
    CDifferentialWaveformManager* differential = gram.GetDifferentialWaveformManager();
    if (ReadAnalysisMenuFunction(gram) == kNotifyReroutingMenu && differential != nullptr &&
        ReadSetting(gram.GetReroutingGram(), &CReroutingBaseGram::GetFunction37) == 1) {
        // The difference trace is built again; its refusal is not reported.
        int32_t unused = 0;
        differential->ComputeDifference(unused);
    }
    return 0;
}

int32_t CNotifyAnalysisGram::OnNotification112(int32_t value)
{
    const int32_t valid = CNotifyValidGram::OnNotification112(value);
    // The tables are fixed only when the value is 0 and a request is waiting. The Valid result
    // plays no part in this and is just returned.
    if (value == 0 && ProjectEventTableRequest.load() != 0) {
        for (int32_t slot = 0; slot < 4; ++slot) {
            if (IEventList* table = GetOwner()->GetEventListAt(slot)) {
                table->SetEventsFixed(true);
            }
        }
        if (CAnalysisBaseGram* analysis = GetOwner()->GetAnalysisGram()) {
            analysis->SetEventFixState(1);
        }
    }
    // Cleared for any value, so a request cannot outlast this notification and fix the tables of a
    // later one.
    ProjectEventTableRequest.store(0);
    return valid;
}

int32_t CNotifyAnalysisGram::OnNotification132()
{
    CNotifyValidGram::OnNotification132();
    CGram& gram = *GetOwner();
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    if (acquisition == nullptr || second == nullptr) {
        return 0;
    }
    // Entry i of the step list belongs to slot i of the second manager, so both are walked with
    // the same index.
    const int32_t entries = CountMultiTraceEntries(gram);
    for (int32_t i = 0; i < entries; ++i) {
        IWaveformViewer* viewer = second->GetViewer(i);
        IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        const int32_t pulseWidth =
            lumidoc::values::CheckPulseWidthOrFail(acquisition->GetStepPulseWidth(static_cast<uint16_t>(i)));
        // A pulse width the table does not list leaves the trace as it is.
        if (trace == nullptr || pulseWidth < 1) {
            continue;
        }
        // The new pulse width is set first, then the sampling step and point count are derived
        // from it, so that the three agree.
        trace->SetPulseWidth(pulseWidth);
        CAcquisitionAnalysisGram::DeriveStepAndCount(*trace, pulseWidth);
    }
    return 0;
}

void CNotifyAnalysisGram::ApplyLaunchFiberEvents()
{
    CGram& gram = *GetOwner();
    CAnalysisBaseGram* analysis = gram.GetAnalysisGram();
    if (analysis == nullptr || analysis->IsDummyFiberActive() != 1) {
        return;
    }
    IEventList* table = gram.GetCurrentEventList();
    const int32_t n = table != nullptr ? table->GetEventCount() : 0;
    // The reference moves with the launch fibre: the value 1 passes the
    // refusal that guards a declared launch fibre's reference.
    constexpr int32_t kForced = 1;
    // Here the launch fibre is given by its length. Selecting the last event makes
    // GetCurrentEventDistance return that event's distance, and the reference moves only if the
    // length is not 0 and lies before it. The last event stays selected either way.
    if (analysis->GetFunction158() != 0) {
        analysis->SetCurrentEventIndex(n - 1);
        const int32_t length = analysis->GetFunction161();
        if (length != 0 && length < analysis->GetCurrentEventDistance()) {
            analysis->SetCursorDistance(length);
            analysis->SetReferenceDistance(kForced);
        }
        return;
    }
    const int32_t launch = analysis->GetDummyFiberStart();
    const int32_t receive = analysis->GetDummyFiberEnd();
    // At least one event must remain besides those of the two fibres. With 10 events, launch 2 and
    // receive 1 pass; with 3 events they do not, and nothing is changed.
    if (launch + receive >= n) {
        return;
    }
    // Event indices start at 0, so with a launch count of 2 the reference goes to index 1.
    if (launch != 0) {
        analysis->SetCurrentEventIndex(launch - 1);
        analysis->SetReferenceDistance(kForced);
    }
    if (receive != 0) {
        // The index is set once, and the loop relies on DeleteEvent leaving the new last event
        // current. With 10 events and receive 2, the events at 9 and 8 are removed.
        analysis->SetCurrentEventIndex(n - 1);
        for (int32_t k = 0; k < receive; ++k) {
            analysis->DeleteEvent();
        }
    }
}
