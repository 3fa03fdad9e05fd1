// File functions 0, 3 and 42: the save of the current trace, or of every
// wavelength trace in multi-wavelength mode, and the answer to the
// overwrite question that continues it.

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/file/FileTaskServices.h"
#include "grams/valid/NotifyValidGram.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageIds.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/view/NormalWaveformViewer.h"
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"

#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

// Must stay equal to the router's file-exists code: ExecuteSave takes this one result as a save
// that waits for an answer and returns with its progress kept.
constexpr int32_t kSaveLoopFileExists = 7;
constexpr int32_t kSaveLoopPdfType = 18;
constexpr int32_t kSaveLoopWaitMs = 100;

// Types for which CountTracesToSave may go above one file; with other types a multi-wavelength
// save still writes a single file.
bool SaveLoopIsTraceType(uint16_t type)
{
    return type == 1 || type == 4 || type == 5 || type == 19 || type == 20;
}

// File types whose saved name is not kept as the trace's file name.
bool SaveLoopKeepsNoName(uint16_t type)
{
    return type == 0 || type == 5 || type == 9 || type == 10 || type == 11 || type == 18;
}

} // namespace

// Gives the number of trace slots ExecuteSave walks through, not the number of files: slots
// without data are skipped there. The type comes from the display container's File area when there
// is one, otherwise from this object.
int32_t CFileFileGram::CountTracesToSave()
{
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    CGram* display = GetFileTaskServices().GetDisplayContainer();
    CFileBaseGram* displayFile = display != nullptr ? display->GetFileGram() : nullptr;
    const uint16_t type = displayFile != nullptr ? displayFile->GetFileType() : GetFileType();
    int32_t count = 1;
    if (acquisition != nullptr && acquisition->CheckSettingMode() && SaveLoopIsTraceType(type)) {
        CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
        count = analysis != nullptr && analysis->GetFunction65() == 1 ? 4 : 5;
    }
    const uint16_t menu = MenuFunction();
    // These cases win over the mode above. SetFunction3 clears LocalSaveRequested, so a save into
    // the day's folder writes one trace even where 4 or 5 was counted.
    if (menu == 5 || menu == 7 || LocalSaveRequested.load() == 0) {
        count = 1;
    }
    return count;
}

void CFileFileGram::RestoreSaveNumbers()
{
    if (GetSaveId() != keptSaveId_) {
        SetSaveId(keptSaveId_);
    }
    if (GetFunction31() != keptSubNumber_) {
        SetFunction31(keptSubNumber_);
    }
}

// Runs a save from its start, or resumes one that stopped at an existing file. Progress lives in
// saveLoopCounter_ and in the manager's master index, both of which outlast the return, so
// SetFunction42 can call this again and go on at the same trace. Returns 0 or the first failing
// result.
int32_t CFileFileGram::ExecuteSave()
{
    CGram* owner = GetOwner();
    CGram* master = GetFileTaskServices().GetMasterContainer();
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    CAcquisitionBaseGram* masterAcquisition = master != nullptr ? master->GetAcquisitionGram() : nullptr;
    if (acquisition != nullptr && masterAcquisition != nullptr &&
        acquisition->GetWavelength() != masterAcquisition->GetWavelength()) {
        acquisition->SetWavelength(masterAcquisition->GetWavelength());
    }
    const int32_t count = CountTracesToSave();
    CNormalWaveformManager* manager = owner->GetNormalWaveformManager();
    const int32_t current = manager != nullptr ? manager->GetMasterIndex() : -1;
    CNormalWaveformViewer* currentViewer = manager != nullptr ? manager->GetViewer(current) : nullptr;

    int32_t trace = 0;
    // Example: slot 2 of 4 meets an existing file. The counter stays 2 and the master index is 2,
    // so the resumed run retries slot 2 and goes on to 3. The kept numbers are not taken again,
    // since by then earlier files may have advanced them.
    if (overwriteContinuation_) {
        trace = current;
    } else {
        keptSaveId_ = GetSaveId();
        keptSubNumber_ = GetFunction31();
        saveLoopCounter_ = 0;
    }
    auto* notify = dynamic_cast<CNotifyValidGram*>(owner->GetNotifyGram());
    int32_t result = 0;
    for (; saveLoopCounter_ < count; ++saveLoopCounter_, ++trace) {
        const int32_t index = count == 1 ? current : trace;
        CNormalWaveformViewer* viewer = manager != nullptr ? manager->GetViewer(index) : nullptr;
        // Skipping applies to a multi-trace save alone; a single trace without data still goes on
        // to its writer, which decides the result.
        if (count > 1 && (viewer == nullptr || viewer->GetWaveform() == nullptr || !viewer->GetWaveform()->HasData())) {
            continue;
        }
        if (viewer != nullptr && index != current) {
            CAnalysisAnalysisGram::CopyViewState(currentViewer, viewer);
        }
        // The slot becomes the master before its file is written; a resumed save reads this index
        // back as its starting trace.
        if (manager != nullptr && index >= 0) {
            manager->SetMasterIndex(index, false);
        }
        char name[kPathBufferSize] = {};
        // The name is fetched anew for each trace, after the master index has moved and the
        // previous file may have advanced the number.
        GetFileName(name, sizeof name);
        if (!IsAcceptableName(name)) {
            result = kMsgInvalidFileName;
            break;
        }
        char folder[kPathBufferSize];
        GetFirstFileAccessor()->CopyCurrentPath(folder, sizeof folder);
        char path[kPathBufferSize];
        const int written = std::snprintf(path, sizeof path, "%s/%s", folder, name);
        if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
            result = kMsgPathNameTooLong;
            break;
        }
        result = SaveFileByType(path);
        if (result != 0) {
            break;
        }
        GetFirstFileAccessor()->ListDirectory(folder);
        if (notify != nullptr && !notify->AutoTypeHolds()) {
            notify->AdvanceFileNumber();
        }
        if (!SaveLoopKeepsNoName(GetFileType()) && viewer != nullptr) {
            viewer->SetLabelText(name);
            if (viewer->GetSystemInformation() != nullptr) {
                viewer->GetSystemInformation()->SetFileName(name);
            }
        }
    }
    // The counter and the advanced numbers must survive until the question is answered. Success
    // and other errors end the save, so the user's numbers are put back below.
    if (result == kSaveLoopFileExists) {
        return result;
    }
    RestoreSaveNumbers();
    return result;
}

// Answer to the overwrite question: 1 resumes the stopped save, any other value drops it and puts
// the numbers back.
int32_t CFileFileGram::SetFunction42(uint16_t value)
{
    if (value != 1) {
        RestoreSaveNumbers();
        return 0;
    }
    if (GetFileType() == kSaveLoopPdfType) {
        overwriteFlag_ = 1;
    } else {
        // The existing file is replaced by the save, never deleted first:
        // the path is confirmed once for the file-exists stop.
        char name[kPathBufferSize] = {};
        GetFileName(name, sizeof name);
        // An empty path confirms nothing, so if the join fails the resumed save stops at the
        // existing file again.
        if (JoinCurrentFolder(name, confirmedPath_, sizeof confirmedPath_) != 0) {
            confirmedPath_[0] = '\0';
        }
        OsDelay(kSaveLoopWaitMs);
    }
    // Set around this one call, so that the next ordinary save starts at counter 0 and keeps fresh
    // numbers.
    overwriteContinuation_ = true;
    const int32_t result = ExecuteSave();
    overwriteContinuation_ = false;
    confirmedPath_[0] = '\0';
    return result;
}
