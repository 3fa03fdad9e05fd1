/*
 * Guards file operations on the master copy, so that they start only when the instrument is free
 * and there is something to save. Most runs go through the Valid step first and then a gate on the
 * shared instrument status; starting an access also sets the busy mark there, which later gates
 * read. A refused file operation is published to the report job waiting for its outcome. Settings
 * with side effects update the status bits, the configuration or the multi-fibre update flag once
 * the Valid step has run.
 */
#include "grams/sync/FileSyncGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/system/SyncSystemManager.h"
#include "params/FileAreaResult.h"
#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"

#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// The limit itself still passes: 550 entries are accepted and 551 are refused as a full folder.
constexpr int32_t kFileSyncMaxListedEntries = 550;
constexpr uint16_t kFileSyncReportOperation = 14;

constexpr int32_t kFileSyncNotDuringMeasurement = 501;

// A folder name has no space or dot, and nothing that would split it in a
// comma-separated folder listing: no ',', ';', '"' or control character.
bool IsFolderNameAccepted(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        // The unsigned cast keeps bytes from 0x80 up out of the control-character test; as
        // negative values they would fall below 0x20 and be refused. An empty name passes, since
        // the loop never runs.
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F || std::strchr(" .,;\"", byte) != nullptr) {
            return false;
        }
    }
    return true;
}
constexpr int32_t kFileSyncSettingConflict = 933;

} // namespace

bool CFileSyncGram::IsFlaggedFileType(uint16_t type)
{
    // These types also raise the file access flag when an operation starts or function 42 is set
    // to 1.
    return type == 6 || type == 7 || type == 8 || type == 19 || type == 20;
}

int32_t CFileSyncGram::CheckFileAccessFree()
{
    return GetInstrumentStatus().IsFileAccessOrOperationPending() ? static_cast<int32_t>(kMsgFileBeingAccessed) : kGramDone;
}

int32_t CFileSyncGram::GateAfterValid(int32_t valid)
{
    // The Valid step has already run as the caller's argument, so its refusal takes precedence
    // over the busy message. This gate only reads the status; it does not mark the file access as
    // busy.
    return valid != kGramDone ? valid : CheckFileAccessFree();
}

int32_t CFileSyncGram::CheckMeasurementIdle()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    // A pending file access ends the check here, before measurement or printing is looked at.
    if (status.IsFileAccessOrOperationPending()) {
        return kGramDone;
    }
    if (status.IsRealtimeRunning() || status.IsAveragingRunning()) {
        return kFileSyncNotDuringMeasurement;
    }
    return status.IsPrinting() ? static_cast<int32_t>(kMsgNotWhilePrinting) : kGramDone;
}

int32_t CFileSyncGram::StartFileAccess()
{
    const int32_t gate = CheckMeasurementIdle();
    // The busy mark is set only after the gate has passed, so a refused start leaves no mark
    // behind that would block later operations.
    if (gate == kGramDone) {
        GetInstrumentStatus().SetFileAccessBusy(true);
    }
    return gate;
}

int32_t CFileSyncGram::CheckFileOperationConditions()
{
    // The tests run from general to specific, and the first refusal is the one reported:
    // instrument state, then folder size, then the data to be saved.
    if (const int32_t result = CheckMeasurementIdle(); result != kGramDone) {
        return result;
    }
    const uint16_t menuFunction = MenuFunction();
    const bool reportOperation = GetOperation() == kFileSyncReportOperation;
    // Menu function 7 and the report operation are exempt from the folder limit, so the entry
    // count is not even read for them.
    if (menuFunction != 7 && !reportOperation &&
        GetFirstFileAccessor()->GetEntryCount() > kFileSyncMaxListedEntries) {
        return kMsgFolderFull;
    }
    const uint16_t type = GetFileType();
    const bool traceFunction = menuFunction == 1 || menuFunction == 13 || menuFunction == 9 || menuFunction == 7;
    // Only these four menu functions need data in memory, and a report operation skips the test
    // even under them.
    if (traceFunction && !reportOperation) {
        CGram* owner = GetOwner();
        if (type == 1 || type == 4 || type == 18 || type == 21) {
            // A missing owner, a missing trace and an empty trace all give the same refusal, so
            // types 1, 4, 18 and 21 never pass without data.
            IWaveform* waveform = owner != nullptr ? owner->GetCurrentWaveform() : nullptr;
            if (waveform == nullptr || !waveform->HasData()) {
                return kMsgNoTraceDataToSave;
            }
        } else if (type == 5) {
            IEventList* events = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
            // An event list that exists but has not been analysed counts as no event data.
            if (events == nullptr || !events->IsAnalysed()) {
                return kMsgNoEventDataToSave;
            }
        }
    }
    return kGramDone;
}

int32_t CFileSyncGram::CheckFileOperationStart()
{
    const int32_t refusal = CheckFileOperationConditions();
    if (refusal != kGramDone) {
        // The run never reaches the file task: the refusal ends a waiting
        // report job.
        FileAreaResult.store(refusal);
        // The result is stored before the signal, so a job woken by it finds the refusal and not
        // an older value.
        lumidoc::status::SignalReportJobChange();
        return refusal;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    // From here on the operation counts as started: the busy mark is set before the type flag, and
    // the multi-fibre update flag is cleared last. None of this happens on a refusal.
    status.SetFileAccessBusy(true);
    if (IsFlaggedFileType(GetFileType())) {
        status.SetFileAccessFlag(1);
    }
    ClearMultiFiberUpdateFlag();
    return kGramDone;
}

void CFileSyncGram::ClearMultiFiberUpdateFlag()
{
    if (CGram* owner = GetOwner(); owner != nullptr && owner->GetMultiFiberGram() != nullptr) {
        owner->GetMultiFiberGram()->SetUpdateFlag(0);
    }
}

int32_t CFileSyncGram::Dispatch(GramFunctionRequest* request)
{
    // Function 25 combines file type and filter in one value and is handled here in both
    // directions; a null request goes to the Valid gram like any other function.
    if (request == nullptr || request->Function16() != 25) {
        return CFileValidGram::Dispatch(request);
    }
    if (gram_rows::IsSetOrRun(*request)) {
        return SetFileTypeAndFilter(request->GetValue16());
    }
    // A query answers through the request itself, so the return value only says that it was done.
    request->SetValue16(QueryFileTypeAndFilter());
    return kGramDone;
}

// ---- Runs gated by printing, measurement and busy file access ----

int32_t CFileSyncGram::RunFunction2()
{
    // While printing, the Valid step is not run at all, and the caller gets the no-answer code
    // instead of a message.
    return GetInstrumentStatus().IsPrinting() ? kGramNoAnswer : CFileValidGram::RunFunction2();
}

int32_t CFileSyncGram::RunFunction5()
{
    return GetInstrumentStatus().IsPrinting() ? kGramNoAnswer : CFileValidGram::RunFunction5();
}

int32_t CFileSyncGram::RunFunction20()
{
    const int32_t valid = CFileValidGram::RunFunction20();
    // Unlike the copies and deletes below, this run takes the busy mark itself, and only after the
    // Valid step has accepted it.
    return valid != kGramDone ? valid : StartFileAccess();
}

int32_t CFileSyncGram::CopyFiles()
{
    // Copying is refused while another access is pending, but no busy mark is set here; the same
    // holds for the folder copy and the deletes.
    return GateAfterValid(CFileValidGram::CopyFiles());
}

int32_t CFileSyncGram::CopyFolder()
{
    return GateAfterValid(CFileValidGram::CopyFolder());
}

int32_t CFileSyncGram::ExecuteDelete()
{
    return GateAfterValid(CFileValidGram::ExecuteDelete());
}

int32_t CFileSyncGram::ExecuteDeleteForRemote(const char* text)
{
    return GateAfterValid(CFileValidGram::ExecuteDeleteForRemote(text));
}

int32_t CFileSyncGram::SetFunction15()
{
    return GateAfterValid(CFileValidGram::SetFunction15());
}

// ---- Names ----

int32_t CFileSyncGram::RenameSelected(const char* text)
{
    if (const int32_t gate = GateAfterValid(CFileValidGram::RenameSelected(text)); gate != kGramDone) {
        return gate;
    }
    // Counting stops one character past the limit, enough to tell a name that just fits from one
    // that is too long without reading further. A null name is not measured.
    return text != nullptr && strnlen(text, kRenameNameLimit + 1) > kRenameNameLimit ? static_cast<int32_t>(kMsgFileNameTooLong)
                                                                                        : kGramDone;
}

int32_t CFileSyncGram::MakeFolder(const char* text)
{
    if (const int32_t gate = GateAfterValid(CFileValidGram::MakeFolder(text)); gate != kGramDone) {
        return gate;
    }
    // The characters are tested last, so a busy file system is reported before a bad name: "A.B"
    // gives the invalid-name message only when the gate is open.
    return text != nullptr && !IsFolderNameAccepted(text) ? static_cast<int32_t>(kMsgInvalidFileName) : kGramDone;
}

int32_t CFileSyncGram::SetSaveItem(uint16_t index, uint16_t value)
{
    // Item 0 cannot be switched off: index 0 with value 0 gives 933 and never reaches the Valid
    // step, while index 0 with 1 or index 1 with 0 does.
    return index == 0 && value == 0 ? kFileSyncSettingConflict : CFileValidGram::SetSaveItem(index, value);
}

// ---- Settings that set off further work ----

int32_t CFileSyncGram::SetFunction33(uint16_t value)
{
    // Values other than 0 and 1 are ignored by the store and not handed on.
    if (CFileValidGram::SetFunction33(value) == kGramDone && value <= 1) {
        PushAcceptedConfig(kGramDone, SyncConfigKey::FileListLabelDisplay, value);
    }
    // The caller gets kGramDone even for an ignored value or a failed push.
    return kGramDone;
}

int32_t CFileSyncGram::SetFunction42(uint16_t value)
{
    CFileValidGram::SetFunction42(value);
    // Only the value 1 touches the instrument status; other values end with the Valid step, whose
    // result is not passed on.
    if (value == 1) {
        CInstrumentStatus& status = GetInstrumentStatus();
        if (IsFlaggedFileType(GetFileType())) {
            status.SetFileAccessFlag(1);
        }
        status.SetBit37(true);
    }
    return kGramDone;
}

int32_t CFileSyncGram::RunFunction61()
{
    // The update flag is cleared only if the Valid step succeeded; a refusal keeps it, although
    // the caller is told kGramDone either way.
    if (CFileValidGram::RunFunction61() == kGramDone) {
        ClearMultiFiberUpdateFlag();
    }
    return kGramDone;
}
