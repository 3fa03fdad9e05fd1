#include "grams/sync/FileSyncGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "params/FileAreaResult.h"
#include "params/Gram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"
#include "trace/IEventList.h"
#include "trace/IWaveform.h"

namespace {

constexpr int32_t kFileSyncMaxListedEntries = 550;
constexpr uint16_t kFileSyncReportOperation = 14;

constexpr int32_t kFileSyncNotDuringMeasurement = 501;
constexpr int32_t kFileSyncNotWhilePrinting = 760;
constexpr int32_t kFileSyncFolderFull = 648;
constexpr int32_t kFileSyncNoTraceData = 705;
constexpr int32_t kFileSyncNoEventData = 706;

} // namespace

bool CFileSyncGram::IsFlaggedFileType(uint16_t type)
{
    return type == 6 || type == 7 || type == 8 || type == 19 || type == 20;
}

int32_t CFileSyncGram::CheckMeasurementIdle()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsFileAccessOrOperationPending()) {
        return kGramDone;
    }
    if (status.IsRealtimeRunning() || status.IsAveragingRunning()) {
        return kFileSyncNotDuringMeasurement;
    }
    return status.IsPrinting() ? kFileSyncNotWhilePrinting : kGramDone;
}

int32_t CFileSyncGram::CheckFileOperationConditions()
{
    if (const int32_t result = CheckMeasurementIdle(); result != kGramDone) {
        return result;
    }
    const uint16_t menuFunction = MenuFunction();
    const bool reportOperation = GetOperation() == kFileSyncReportOperation;
    if (menuFunction != 7 && !reportOperation &&
        GetFirstFileAccessor()->GetEntryCount() > kFileSyncMaxListedEntries) {
        return kFileSyncFolderFull;
    }
    const uint16_t type = GetFileType();
    const bool traceFunction = menuFunction == 1 || menuFunction == 13 || menuFunction == 9 || menuFunction == 7;
    if (traceFunction && !reportOperation) {
        CGram* owner = GetOwner();
        if (type == 1 || type == 4 || type == 18 || type == 21) {
            IWaveform* waveform = owner != nullptr ? owner->GetCurrentWaveform() : nullptr;
            if (waveform == nullptr || !waveform->HasData()) {
                return kFileSyncNoTraceData;
            }
        } else if (type == 5) {
            IEventList* events = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
            if (events == nullptr || !events->IsAnalysed()) {
                return kFileSyncNoEventData;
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
        lumidoc::status::SignalReportJobChange();
        return refusal;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFileAccessBusy(true);
    if (IsFlaggedFileType(GetFileType())) {
        status.SetFileAccessFlag(1);
    }
    if (CGram* owner = GetOwner(); owner != nullptr && owner->GetMultiFiberGram() != nullptr) {
        owner->GetMultiFiberGram()->SetUpdateFlag(0);
    }
    return kGramDone;
}
