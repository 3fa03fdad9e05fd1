/*
 * Turns notifications about finished or failed work into the requests that decide which sequence
 * comes next, and keeps the instrument status in step. Many handlers run the Valid gram's step
 * first and stop at a non-zero answer. They then withdraw the request of the finished work and
 * raise its end request. SwitchTo serves where one request follows; handlers that leave several
 * raised clear the gram sequence and raise each one themselves. The return value is often the
 * notification's own value, not the outcome of the requests.
 */
#include "grams/seq/NotifySeqGram.h"

#include "grams/seq/AcquisitionSeqGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/PowerMonitorData.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

namespace {

constexpr uint16_t kNotifySeqMultiFiberMenu = 7;
constexpr uint16_t kNotifySeqPowerCheckerMenu = 2;
constexpr uint16_t kNotifySeqMultiFiberMeasuring = 4; // MultiFiber function 18
// Compared with the value of OnNotification25; it has nothing to do with menu function 7 above.
constexpr int32_t kNotifySeqOverwriteQuestion = 7;
// The complement of the gram sequence's number, passed to ClearRequest in place of a single
// request; plain 0 there would clear the gram sequence too.
constexpr int32_t kNotifySeqAllButGram = ~kGramSequenceRequest;
constexpr int32_t kNotifySeqRunAverageStart = 3; // Notify 111
constexpr int32_t kNotifySeqPauseMs = 1000; // Notify 127 with 0
// Table 1 entry read by the sequence engine; withdrawn with the auto save.
constexpr int32_t kNotifySeqFileEntry36 = 36;

// File types whose automatic save takes the file access at once.
bool NotifySeqTakesFileAccess(uint16_t fileType)
{
    return fileType == 6 || fileType == 7 || fileType == 8 || fileType == 19 || fileType == 20;
}

} // namespace

void CNotifySeqGram::FileFlagsOff()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFileAccessBusy(false);
    status.SetFileAccessFlag(0);
}

// A refused notification leaves the file flags as they were, and the step's answer passes through
// unchanged.
int32_t CNotifySeqGram::FileFlagsOffAfter(int32_t validResult)
{
    if (validResult == 0) {
        FileFlagsOff();
    }
    return validResult;
}

bool CNotifySeqGram::IsRemote() const
{
    // Without an owner or a menu gram the instrument counts as locally operated, so errors are
    // shown.
    CMenuBaseGram* menu = GetOwner() != nullptr ? GetOwner()->GetMenuGram() : nullptr;
    return menu != nullptr && menu->GetRemoteMode() == 1;
}

// Only withdraws requests. Callers must test for the auto save before this call, since the test
// fails afterwards, and raise the auto save's end themselves.
void CNotifySeqGram::SwitchAutoSaveToAnalysis()
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    ClearRequest(kRequestFileAutoSave, kSequenceTableOtdr);
}

// ---- Measurements ----

int32_t CNotifySeqGram::OnNotification0(int32_t value) { return value; }
// Like notification 0, it echoes the value and changes neither requests nor status.
int32_t CNotifySeqGram::OnNotification1(int32_t value) { return value; }

int32_t CNotifySeqGram::OnNotification3(int32_t value)
{
    // No area step has run, so SwitchTo gets 0 as the step result.
    SwitchTo(0, kRequestDraw, kAllSequenceTables);
    return value;
}

int32_t CNotifySeqGram::OnNotification4(int32_t value) { return OnNotification3(value); }

// Tells whether another average is still to come. The owner and its acquisition gram must exist,
// which OnAverageEnd checks before calling.
bool CNotifySeqGram::MeasurementGoesOn()
{
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    if (MenuFunction() == kNotifySeqMultiFiberMenu) {
        CMultiFiberBaseGram* multiFiber = owner->GetMultiFiberGram();
        const CMulticoreWaveformViewer* record = owner->GetMulticoreTraceRecord();
        // The selected index counts from 0: with 4 project traces, index 2 is below 3 and the
        // measurement goes on, while index 3 is the last and the acquisition gram decides below.
        if (multiFiber != nullptr && multiFiber->GetFunction18() == kNotifySeqMultiFiberMeasuring && record != nullptr &&
            record->GetSelectedWavelength() < CountProjectTraces(*owner) - 1) {
            return true;
        }
    }
    return acquisition->GetStepRun() == 0 ? acquisition->HasNextWavelength() : acquisition->HasRemainingSteps();
}

int32_t CNotifySeqGram::OnAverageEnd(int32_t value)
{
    // The order matters here: the step counter moves on first, and the later tests then see the
    // new step. Finished average requests are withdrawn before the follow-ups are raised, and
    // event search, auto save and average end can all be raised together.
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    // Without an acquisition gram only the gram sequence is withdrawn; the average requests and
    // the running bit stay.
    if (acquisition == nullptr) {
        return value;
    }
    if (acquisition->HasRemainingSteps()) {
        acquisition->SetCurrentStep(static_cast<uint16_t>(acquisition->GetCurrentStep() + 1));
    }
    ClearRequest(kRequestAcqAverage, kSequenceTableOtdr);
    ClearRequest(kRequestAcqAverageRepeat, kSequenceTableOtdr);
    if (acquisition->GetAutoEventSearch() == 1 || acquisition->GetSetting() == 0) {
        RaiseRequest(kRequestAutoEventSearch, kSequenceTableOtdr);
    }
    // In a step run the save waits until no steps remain; outside a step run it follows each
    // average.
    if (acquisition->GetAutoDataSave() == 1 && !(acquisition->GetStepRun() != 0 && acquisition->HasRemainingSteps())) {
        RaiseRequest(kRequestFileAutoSave, kSequenceTableOtdr);
        CFileBaseGram* file = owner->GetFileGram();
        // For file type 6 the access flag is set now, for type 9 it is left alone.
        if (file != nullptr && NotifySeqTakesFileAccess(file->GetFileType())) {
            GetInstrumentStatus().SetFileAccessFlag(1);
        }
    }
    RaiseRequest(kRequestAcqAverageEnd, kSequenceTableOtdr);
    // The running bit stays set between the averages of a longer measurement, so status readers do
    // not see it as finished too early.
    if (!MeasurementGoesOn()) {
        GetInstrumentStatus().SetAveragingRunning(false);
    }
    return value;
}

int32_t CNotifySeqGram::OnPlugCheckEnd(int32_t value)
{
    GetInstrumentStatus().SetPlugCheckRunning(false);
    // 0 moves on to the end of the plug check. kPlugCheckError, or any other non-zero value in
    // remote mode, drops every request and ends the acquisition. The remaining values, in local
    // operation, start the error sequence.
    if (value == 0) {
        ClearRequest(kGramSequenceRequest, kAllSequenceTables);
        ClearRequest(kRequestPlugCheck, kSequenceTableOtdr);
        RaiseRequest(kRequestPlugCheckEnd, kSequenceTableOtdr);
    } else if (value == kPlugCheckError || IsRemote()) {
        ClearRequest(0, kAllSequenceTables);
        RaiseRequest(kRequestAcqErrorEnd, kSequenceTableOtdr);
    } else {
        ClearRequest(kGramSequenceRequest, kAllSequenceTables);
        ClearRequest(kRequestPlugCheck, kSequenceTableOtdr);
        RaiseRequest(kRequestError, kAllSequenceTables);
    }
    return value;
}

int32_t CNotifySeqGram::OnAutoRangeEnd(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnAutoRangeEnd(value);
    // The requests change whatever the Valid step answered; its result is only passed back.
    ClearRequest(kRequestAutoRange, kSequenceTableOtdr);
    SwitchTo(0, kRequestAutoRangeEnd, kSequenceTableOtdr);
    return result;
}

int32_t CNotifySeqGram::OnNotification8(const void* checkResult)
{
    // A null result means the check found nothing to report, so its end is requested; any other
    // pointer starts the error sequence.
    if (checkResult != nullptr) {
        SwitchTo(0, kRequestError, kAllSequenceTables);
    } else {
        ClearRequest(kRequestFiberInUseCheck, kSequenceTableOtdr);
        SwitchTo(0, kRequestFiberInUseCheckEnd, kSequenceTableOtdr);
    }
    CGram* owner = GetOwner();
    // The cast succeeds only for this container's acquisition gram. The record is handed over in
    // both cases, so a null result replaces an earlier one.
    if (auto* acquisition = dynamic_cast<CAcquisitionSeqGram*>(owner != nullptr ? owner->GetAcquisitionGram() : nullptr)) {
        acquisition->SetStartStopKeyRecord(checkResult);
    }
    return 0;
}

int32_t CNotifySeqGram::OnNotification9(int32_t value)
{
    // Clears the OTDR table but spares the gram sequence, then raises the error end for all
    // tables.
    ClearRequest(kNotifySeqAllButGram, kSequenceTableOtdr);
    RaiseRequest(kRequestAcqErrorEnd, kAllSequenceTables);
    return value;
}

int32_t CNotifySeqGram::OnNotification11(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnNotification11(value);
    if (result == 0) {
        ClearRequest(kRequestEventSearch, kSequenceTableOtdr);
    }
    return result;
}

int32_t CNotifySeqGram::OnAutoEventSearchEnd(int32_t value)
{
    // Withdrawn before the Valid step, so it stays withdrawn even if that step refuses; the search
    // requests change only on success.
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    const int32_t result = CNotifyValidGram::OnAutoEventSearchEnd(value);
    if (result == 0) {
        ClearRequest(kRequestAutoEventSearch, kSequenceTableOtdr);
        RaiseRequest(kRequestAutoEventSearchEnd, kSequenceTableOtdr);
    }
    return result;
}

// ---- Files and prints ----

int32_t CNotifySeqGram::OnNotification20()
{
    if (const int32_t result = CNotifyValidGram::OnNotification20(); result != 0) {
        return result;
    }
    // A raised auto save request tells an automatic save from one started by hand, which needs no
    // end request.
    if (IsRequestRaised(kRequestFileAutoSave, kSequenceTableOtdr)) {
        SwitchAutoSaveToAnalysis();
        RaiseRequest(kRequestFileAutoSaveEnd, kSequenceTableOtdr);
    }
    FileFlagsOff();
    return 0;
}

int32_t CNotifySeqGram::OnNotification21() { return FileFlagsOffAfter(CNotifyValidGram::OnNotification21()); }
int32_t CNotifySeqGram::OnNotification23() { return FileFlagsOffAfter(CNotifyValidGram::OnNotification23()); }
int32_t CNotifySeqGram::OnNotification24() { return FileFlagsOffAfter(CNotifyValidGram::OnNotification24()); }
int32_t CNotifySeqGram::OnNotification26(uint16_t index)
{
    return FileFlagsOffAfter(CNotifyValidGram::OnNotification26(index));
}
int32_t CNotifySeqGram::OnNotification30() { return FileFlagsOffAfter(CNotifyValidGram::OnNotification30()); }

int32_t CNotifySeqGram::OnNotification22()
{
    if (const int32_t result = CNotifyValidGram::OnNotification22(); result != 0) {
        return result;
    }
    FileFlagsOff();
    // While a file print is under way, the finished file step leads back to the print sequence.
    if (GetInstrumentStatus().IsFilePrinting()) {
        SwitchTo(0, kRequestFilePrint, kSequenceTableOtdr);
    }
    return 0;
}

int32_t CNotifySeqGram::OnNotification25(int32_t value)
{
    if (const int32_t result = CNotifyValidGram::OnNotification25(value); result != 0) {
        return result;
    }
    FileFlagsOff();
    // The question returns early, so a pending auto save and the file print status are kept. Any
    // other value ends both.
    if (value == kNotifySeqOverwriteQuestion) {
        SwitchTo(0, kRequestError, kAllSequenceTables);
        return 0;
    }
    if (IsRequestRaised(kRequestFileAutoSave, kSequenceTableOtdr)) {
        SwitchAutoSaveToAnalysis();
        ClearRequest(kNotifySeqFileEntry36, kSequenceTableOtdr);
        RaiseRequest(kRequestFileAutoSaveEnd, kSequenceTableOtdr);
    }
    ClearFilePrintStatus();
    return 0;
}

int32_t CNotifySeqGram::OnNotification33(int32_t value)
{
    if (CNotifyValidGram::OnNotification33(value) == 0) {
        GetInstrumentStatus().SetFilePrinting(false);
    }
    return 0;
}

// The owner is used unchecked, so call this only after MenuFunction has matched the power checker
// menu. Old monitor data is reset before the meter start is requested.
void CNotifySeqGram::RestartPowerMonitor()
{
    if (CPowerMonitorData* monitor = GetOwner()->GetPowerMonitorManager()) {
        monitor->Reset();
    }
    SwitchTo(0, kRequestToolStart, kSequenceTableOpm);
}

int32_t CNotifySeqGram::OnNotification40(int32_t result)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetPrinting(false);
    // The order of the tests decides: the power checker menu restarts its monitor whatever the
    // print result, and missing paper in local operation shows an error. Otherwise only a file
    // print matters: it goes on after 0 and ends after anything else.
    if (MenuFunction() == kNotifySeqPowerCheckerMenu) {
        RestartPowerMonitor();
    } else if (result == kNoPaper && !IsRemote()) {
        SwitchTo(0, kRequestError, kAllSequenceTables);
    } else if (!status.IsFilePrinting()) {
        return result;
    } else if (result != 0) {
        status.SetFilePrinting(false);
        return result;
    } else {
        SwitchTo(0, kRequestFilePrint, kSequenceTableOtdr);
    }
    return result;
}

int32_t CNotifySeqGram::OnNotification41(int32_t)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsPrinting()) {
        status.SetPrinting(false);
    }
    if (MenuFunction() == kNotifySeqPowerCheckerMenu) {
        RestartPowerMonitor();
    }
    return 0;
}

int32_t CNotifySeqGram::OnNotification43(int32_t)
{
    SwitchTo(0, kRequestMenuDisplayRedraw, kAllSequenceTables);
    return 0;
}

// ---- Power meters, light source, warm-up ----

int32_t CNotifySeqGram::OnNotification70(int32_t value)
{
    if (const int32_t result = CNotifyValidGram::OnNotification70(value); result != 0) {
        return result;
    }
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    ClearRequest(kRequestToolStart, kSequenceTableOpm);
    // The start has been answered, so its request goes; the repeat request keeps readings coming
    // only while the meter is still marked as running.
    if (GetInstrumentStatus().IsOpmRunning()) {
        RaiseRequest(kRequestOpmRepeat, kSequenceTableOpm);
    } else {
        ClearRequest(kRequestOpmRepeat, kSequenceTableOpm);
    }
    return 0;
}

int32_t CNotifySeqGram::OnNotification71(int32_t value)
{
    return SwitchTo(CNotifyValidGram::OnNotification71(value), kRequestOpmRepeat, kSequenceTableOpm);
}

int32_t CNotifySeqGram::OnNotification76(uint16_t value)
{
    if (const int32_t result = CNotifyValidGram::OnNotification76(value); result != 0) {
        return result;
    }
    // Only 0 ends the busy state, but the screen is redrawn for every accepted value.
    if (value == 0) {
        GetInstrumentStatus().SetNetworkBusy(false);
    }
    SwitchTo(0, kRequestDraw, kAllSequenceTables);
    return 0;
}

int32_t CNotifySeqGram::OnNotification100(int32_t value)
{
    SwitchTo(0, kRequestWarmUpStop, kSequenceTableOtdr);
    return value;
}

int32_t CNotifySeqGram::OnNotification110(int32_t)
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    return acquisition != nullptr ? acquisition->StartRealtime() : 0;
}

int32_t CNotifySeqGram::OnNotification111(int32_t value)
{
    // The Valid step's answer is ignored. Value 3 starts the next average and returns that start's
    // answer; other values request the end of the multi-fibre average.
    CNotifyValidGram::OnNotification111(value);
    if (value == kNotifySeqRunAverageStart) {
        CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
        return acquisition != nullptr ? acquisition->StartAveraging() : 0;
    }
    SwitchTo(0, kRequestMultiFiberAverageEnd, kSequenceTableOtdr);
    return value;
}

int32_t CNotifySeqGram::OnNotification120(int32_t value)
{
    if (const int32_t result = CNotifyValidGram::OnNotification120(value); result != 0) {
        return result;
    }
    GetInstrumentStatus().SetBit44(false);
    SwitchTo(0, kRequestOlsCalibrateEnd, kSequenceTableOls);
    return 0;
}

int32_t CNotifySeqGram::OnNotification121(int32_t value)
{
    if (const int32_t result = CNotifyValidGram::OnNotification121(value); result != 0) {
        return result;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    // Unlike notification 120, this also marks the light source off and raises its stop in
    // addition to the calibration end.
    status.SetBit44(false);
    status.SetOpticalLightSourceOn(false);
    SwitchTo(0, kRequestOlsCalibrateEnd, kSequenceTableOls);
    RaiseRequest(kRequestToolStop, kSequenceTableOls);
    return 0;
}

int32_t CNotifySeqGram::OnNotification122()
{
    return SwitchTo(CNotifyValidGram::OnNotification122(), kRequestToolStop, kSequenceTableOls);
}

int32_t CNotifySeqGram::RunFunction123()
{
    return SwitchTo(CNotifyValidGram::RunFunction123(), kRequestToolStop, kSequenceTableOls);
}

int32_t CNotifySeqGram::OnNotification127(int32_t value)
{
    if (value == 0) {
        // The running task pauses before the file flags go off.
        OsDelay(kNotifySeqPauseMs);
    }
    // The wait above comes before the Valid step as well, and a refusal there keeps the file flags
    // but is not reported.
    FileFlagsOffAfter(CNotifyValidGram::OnNotification127(value));
    return 0;
}

int32_t CNotifySeqGram::OnNotification132()
{
    // The preparation is closed whatever the Valid step answered; the result only goes back to the
    // caller.
    const int32_t result = CNotifyValidGram::OnNotification132();
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    ClearRequest(kRequestMultiPulseWidthPreparation, kSequenceTableOtdr);
    RaiseRequest(kRequestMultiPulseWidthPreparationEnd, kSequenceTableOtdr);
    return result;
}
