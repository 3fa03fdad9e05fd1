// The Valid Notify gram after file operations by file type (notification 22)
// and after the files of a multi-trace measurement were written (37).

#include "grams/valid/NotifyValidGram.h"

#include "grams/file/ProjectAreaNames.h"
#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/AnalysisValidGram.h"
#include "grams/valid/MultiFiberValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/values/CodeTables.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

namespace {

constexpr uint16_t kNotifyFileEndTraceCsv = 4;
constexpr uint16_t kNotifyFileEndSystemSettings = 10;
constexpr uint16_t kNotifyFileEndProject = 12;
constexpr uint16_t kNotifyFileEndProjectCopy = 17;
constexpr uint16_t kNotifyFileEndTrace = 0;
constexpr uint16_t kNotifyFileEndEventMap = 21;
constexpr uint16_t kNotifyFileEndMultiTraceMenu = 13;
constexpr uint16_t kNotifyFileEndEndProjectStep = 1; // MultiFiber 40

// A loaded multi-fibre project: the area takes the project record over,
// with the three texts that name its file.
void NotifyFileEndTakeProject(CGram& owner)
{
    // The cast gives null both for an absent area and for one of another kind, and in either case
    // nothing is taken over.
    auto* multiFiber = dynamic_cast<CMultiFiberValidGram*>(owner.GetMultiFiberGram());
    if (multiFiber == nullptr) {
        return;
    }
    multiFiber->SyncFromProjectDataBase();
    if (const CMulticoreFiberProjectDataBase* project = owner.GetMulticoreProjectDataBase()) {
        NameProjectInArea(*multiFiber, *project);
    }
    // Set back to 0 even when there was no project database to take the names from.
    multiFiber->SetFunction56(0);
}

} // namespace

// The common follow-up for the file types without a case of their own in OnNotification22. The
// owner is dereferenced at once, so the caller must have checked it.
void CNotifyValidGram::ResetAfterFileOperation(uint16_t fileType)
{
    CGram& owner = *GetOwner();
    // Read once before the menu gram is written, so both tests below work with the same menu.
    const uint16_t menuFunction = MenuFunction();
    CAnalysisBaseGram* analysis = owner.GetAnalysisGram();
    if (analysis != nullptr) {
        analysis->SetFunction65(0);
    }
    if (CLabelBaseGram* label = owner.GetLabelGram()) {
        label->SetFunction10(0);
    }
    if (CMenuBaseGram* menu = owner.GetMenuGram()) {
        menu->SetFunction121(menuFunction == kNotifyFileEndMultiTraceMenu ? 1 : 0);
    }
    CAcquisitionBaseGram* acquisition = owner.GetAcquisitionGram();
    if (fileType == kNotifyFileEndTrace) {
        // The loaded trace's wavelength group, as a measurement stores it.
        if (auto* valid = dynamic_cast<CAcquisitionValidGram*>(acquisition)) {
            // The wavelength is first turned into an index and then mapped through the controller;
            // value 27 takes the mapped number, not the index.
            const int32_t code = lumidoc::values::WavelengthToIndex(valid->GetCurrentTraceWavelength());
            valid->SetValue27(valid->MapThroughController(static_cast<uint16_t>(code)));
        }
    }
    if (fileType == kNotifyFileEndEventMap) {
        // A loaded set stays in the multi-trace view, on its last merged
        // event; only another file type in the event map leaves the view.
        if (auto* validAnalysis = dynamic_cast<CAnalysisValidGram*>(analysis)) {
            // Positions count from 0, so three merged positions select index 2.
            validAnalysis->SetCurrentEventIndex(validAnalysis->CountMergedEventPositions() - 1);
        }
    } else if (menuFunction == kNotifyFileEndMultiTraceMenu) {
        // The setter is called only when a step run is active.
        if (acquisition != nullptr && acquisition->GetStepRun() != 0) {
            acquisition->SetStepRun(0);
        }
        SelectLastEvent();
    }
}

int32_t CNotifyValidGram::OnNotification22()
{
    CGram* owner = GetOwner();
    CFileBaseGram* file = owner != nullptr ? owner->GetFileGram() : nullptr;
    // The base reaction comes first in the condition, so it runs even when there is no file gram.
    // A nonzero base result ends the handling here but is not passed on.
    if (CNotifyBaseGram::OnNotification22() != 0 || file == nullptr) {
        return 0;
    }
    switch (const uint16_t type = file->GetFileType()) {
    // A file of this type changes no view, label or menu state.
    case kNotifyFileEndTraceCsv:
        break;
    case kNotifyFileEndSystemSettings:
        if (CMiscBaseGram* misc = owner->GetMiscGram()) {
            misc->LoadSystemSettings();
        }
        break;
    case kNotifyFileEndProject:
    case kNotifyFileEndProjectCopy:
        NotifyFileEndTakeProject(*owner);
        break;
    default:
        // Types 0 and 21 arrive here as well and get their special treatment inside the method.
        ResetAfterFileOperation(type);
        break;
    }
    return 0;
}

// Replays the file end of a single save for each project trace that holds data. Function 55 is
// moved to the trace in question each time and put back at the end. With data in traces 0 and 2
// only, it takes 0, then 2, then its old value.
int32_t CNotifyValidGram::OnNotification37()
{
    if (const int32_t base = CNotifyBaseGram::OnNotification37(); base != 0) {
        return base;
    }
    CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    int32_t result = 0;
    CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
    // Kept because the loop overwrites function 55.
    const uint16_t current = analysis != nullptr ? analysis->GetFunction55() : 0;
    // Without an analysis gram the count is 0, so the loop that dereferences the gram does not
    // run.
    const int32_t traces = analysis != nullptr ? CountProjectTraces(*owner) : 0;
    // The first nonzero result stops the loop, yet the closing steps below still run, so a failure
    // does not leave function 55 on the wrong trace.
    for (int32_t index = 0; index < traces && result == 0; ++index) {
        const IWaveform* trace = owner->GetWaveformAt(index);
        if (trace != nullptr && trace->HasData()) {
            // Must come before the file end, so that the follow-up work sees this trace as the
            // current one.
            analysis->SetFunction55(static_cast<uint16_t>(index));
            // This gram's own file end: the kind reacts to 37 itself.
            result = CNotifyValidGram::OnNotification20();
        }
    }
    if (CFileBaseGram* file = owner->GetFileGram()) {
        // Runs once, after the last trace handled and before function 55 is restored.
        file->RunFunction52();
    }
    if (analysis != nullptr) {
        analysis->SetFunction55(current);
    }
    if (CMultiFiberBaseGram* multiFiber = owner->GetMultiFiberGram()) {
        multiFiber->RunFunctionWithValue(40, kNotifyFileEndEndProjectStep);
    }
    // Carries the result that stopped the loop, or 0. The results of the closing steps are not
    // reported.
    return result;
}
