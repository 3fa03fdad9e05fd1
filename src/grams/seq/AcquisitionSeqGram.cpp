/*
 * Turns acquisition commands into requests in the sequence tables and keeps the instrument's
 * running flags in step with them. A measurement start withdraws the gram sequence request, sets
 * its running flag, looks at the temperature, then raises the preparations and last the
 * measurement request. That order matters, because the preparations are chosen by whether real
 * time is already requested. Check results come back through functions 10 and 13, which either let
 * the sequence go on or end it with the acquisition error.
 */
#include "grams/seq/AcquisitionSeqGram.h"

#include "params/Gram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/status/InstrumentStatus.h"

namespace {

using AcqSeqRunningSetter = void (CInstrumentStatus::*)(bool);
// Pointers to the two setters let StartWarmUp pick the flag to clear from its realtime argument.
constexpr AcqSeqRunningSetter kAcqSeqRealtime = &CInstrumentStatus::SetRealtimeRunning;
constexpr AcqSeqRunningSetter kAcqSeqAveraging = &CInstrumentStatus::SetAveragingRunning;
// Every entry of a table but the gram sequence's (~2).
constexpr int32_t kAcqSeqAllButGram = ~kGramSequenceRequest;
// The GetRemoteMode value that suppresses the fibre-in-use check.
constexpr uint16_t kAcqSeqRemote = 1;

} // namespace

bool CAcquisitionSeqGram::RealTimeRequested() { return IsRequestRaised(kRequestAcqRealTime, kSequenceTableOtdr); }

bool CAcquisitionSeqGram::WantsFiberInUseCheck()
{
    // Without an owner or a menu gram the unit counts as not remote, so the check stays possible.
    CMenuBaseGram* menu = GetOwner() != nullptr ? GetOwner()->GetMenuGram() : nullptr;
    const bool remote = menu != nullptr && menu->GetRemoteMode() == kAcqSeqRemote;
    // Setting 0 asks for the check whatever function 47 reads; with another setting function 47
    // must read 1.
    return !RealTimeRequested() && !remote && (GetFunction47() == 1 || GetSetting() == 0);
}

bool CAcquisitionSeqGram::WantsPlugCheck()
{
    // Unlike the other two preparations, this one is ruled out by setting 0. With setting 0, local
    // control and no real time request, the fibre-in-use check and auto range are raised and the
    // plug check is not.
    return !RealTimeRequested() && GetPlugCheck() == 1 && GetSetting() != 0;
}

bool CAcquisitionSeqGram::WantsAutoRange()
{
    return !RealTimeRequested() && (GetDistanceRange() == 1 || GetSetting() == 0);
}

void CAcquisitionSeqGram::RaisePreparations()
{
    // All three answers are taken before the first request is raised, so raising one cannot change
    // the answer for another.
    const bool fiberInUse = WantsFiberInUseCheck();
    const bool plug = WantsPlugCheck();
    const bool autoRange = WantsAutoRange();
    if (fiberInUse) {
        RaiseRequest(kRequestFiberInUseCheck, kSequenceTableOtdr);
    }
    if (plug) {
        RaiseRequest(kRequestPlugCheck, kSequenceTableOtdr);
    }
    if (autoRange) {
        RaiseRequest(kRequestAutoRange, kSequenceTableOtdr);
    }
}

void CAcquisitionSeqGram::RequestAveraging()
{
    // Must come after RaisePreparations: while the real time request stands, no preparation is
    // wanted, and clearing it earlier would change that choice.
    ClearRequest(kRequestAcqRealTime, kSequenceTableOtdr);
    RaiseRequest(kRequestAcqAverage, kSequenceTableOtdr);
}

void CAcquisitionSeqGram::EndWithAcquisitionError()
{
    // The clear covers every table, so it has to precede the raise or it would wipe out the error
    // end as well.
    ClearRequest(0, kAllSequenceTables);
    RaiseRequest(kRequestAcqErrorEnd, kAllSequenceTables);
}

void CAcquisitionSeqGram::StartWarmUp(bool realtime, bool multiWavelength)
{
    RaiseRequest(kRequestWarmUpStart, kSequenceTableOtdr);
    // Takes back the running flag that the calling start function set before it looked at the
    // temperature.
    CInstrumentStatus& status = GetInstrumentStatus();
    (status.*(realtime ? kAcqSeqRealtime : kAcqSeqAveraging))(false);
    status.SetAcqRequestA(0);
    status.SetAcqRequestB(0);
    if (multiWavelength) {
        ClearRequest(kRequestMultiWavelengthAverage, kSequenceTableOtdr);
    }
}

// Writes result only when it returns true; on a warm unit the caller's value is untouched and the
// start goes on.
bool CAcquisitionSeqGram::TemperatureStepStops(bool multiWavelength, int32_t& result)
{
    if (!IsTemperatureBelowLimit()) {
        return false;
    }
    if (GetInstrumentStatus().IsScheduleMeasurement()) {
        RaiseRequest(kRequestAcqErrorEnd, kAllSequenceTables);
        if (multiWavelength) {
            ClearRequest(kRequestMultiWavelengthAverage, kSequenceTableOtdr);
        }
        result = kOutsideOperatingConditions;
        return true;
    }
    StartWarmUp(false, multiWavelength);
    result = 0;
    return true;
}

int32_t CAcquisitionSeqGram::StartAveraging()
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    GetInstrumentStatus().SetAveragingRunning(true);
    int32_t result = CAcquisitionValidGram::StartAveraging();
    // A refusal from the Valid step returns before the temperature is looked at. Otherwise result
    // is 0 here and becomes 521 or 0 if the cold unit stops the start.
    if (result != 0 || TemperatureStepStops(false, result)) {
        return result;
    }
    RaisePreparations();
    RequestAveraging();
    return 0;
}

int32_t CAcquisitionSeqGram::StopAveraging()
{
    const int32_t result = CAcquisitionValidGram::StopAveraging();
    if (result == 0) {
        // Drops pending measurement and preparation requests of this table but spares the gram
        // sequence's entry. A refused stop leaves the table as it was.
        ClearRequest(kAcqSeqAllButGram, kSequenceTableOtdr);
    }
    return result;
}

int32_t CAcquisitionSeqGram::StopRealtime()
{
    const int32_t result = CAcquisitionValidGram::StopRealtime();
    if (result == 0) {
        ClearRequest(kAcqSeqAllButGram, kSequenceTableOtdr);
    }
    return result;
}

int32_t CAcquisitionSeqGram::RunFunction3()
{
    // Raises averaging alone: unlike StartAveraging it looks at no temperature, raises no
    // preparations and leaves a real time request standing.
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    const int32_t result = CAcquisitionValidGram::RunFunction3();
    if (result == 0) {
        RaiseRequest(kRequestAcqAverage, kSequenceTableOtdr);
    }
    return result;
}

int32_t CAcquisitionSeqGram::StartRealtime()
{
    // Clears everything, not just the gram sequence request, so an earlier real time request does
    // not suppress the preparations chosen below.
    ClearRequest(0, kAllSequenceTables);
    GetInstrumentStatus().SetRealtimeRunning(true);
    const int32_t result = CAcquisitionValidGram::StartRealtime();
    if (result != 0) {
        return result;
    }
    // No schedule measurement test here, so a cold unit gets the warm-up and the answer 0 in
    // either case.
    if (IsTemperatureBelowLimit()) {
        StartWarmUp(true, false);
        return 0;
    }
    RaisePreparations();
    // Raised after the preparations, since each of them is refused once this request stands.
    RaiseRequest(kRequestAcqRealTime, kSequenceTableOtdr);
    return 0;
}

int32_t CAcquisitionSeqGram::RunFunction6()
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    const int32_t result = CAcquisitionValidGram::RunFunction6();
    if (result == 0) {
        RaiseRequest(kRequestAcqRealTime, kSequenceTableOtdr);
    }
    return result;
}

int32_t CAcquisitionSeqGram::StartAutoRange()
{
    // Only withdraws the gram sequence request; no Valid step runs. Functions 9 and 12 share this
    // behaviour.
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    return 0;
}

int32_t CAcquisitionSeqGram::RunFunction9() { return StartAutoRange(); }
int32_t CAcquisitionSeqGram::RunFunction12() { return StartAutoRange(); }

int32_t CAcquisitionSeqGram::RunFunction10(uint16_t value)
{
    // 1 lets the sequence continue with the plug check withdrawn; any other value ends it, yet the
    // function still answers 0.
    if (value != 1) {
        EndWithAcquisitionError();
        return 0;
    }
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    ClearRequest(kRequestPlugCheck, kSequenceTableOtdr);
    return 0;
}

int32_t CAcquisitionSeqGram::RunFunction13(uint16_t value)
{
    if (value != 1) {
        EndWithAcquisitionError();
        return 0;
    }
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    // The check is withdrawn only if the alarm was recorded through SetOwnStatus. With value 1 and
    // another status, such as the initial 0, the fibre-in-use request and its running flag stay as
    // they are.
    if (ownStatus_ == kFiberInUseAlarm) {
        ClearRequest(kRequestFiberInUseCheck, kSequenceTableOtdr);
        GetInstrumentStatus().SetFiberInUseCheckRunning(false);
    }
    return 0;
}

int32_t CAcquisitionSeqGram::SetFunction68(uint16_t value)
{
    if (const int32_t result = CAcquisitionValidGram::SetFunction68(value); result != 0) {
        return result;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    const uint16_t confirmation = GetConfirmationMode();
    // Needs a notification together with confirmation mode 2, or mode 1 while the operation end
    // alarm is nonzero. Mode 1 with alarm 0 gives false.
    const bool operationEnds =
        GetNotification() != 0 && (confirmation == 2 || (confirmation == 1 && status.GetOperationEndAlarm() != 0));
    // A set alert is cleared whatever operationEnds says. With no notification, repeated
    // successful calls therefore alternate it: 0, 1, 0. When operationEnds is true an alert at 0
    // stays 0.
    if (status.GetDeferredAlert() == 1) {
        status.SetDeferredAlert(0);
    } else if (!operationEnds) {
        status.SetDeferredAlert(1);
    }
    return 0;
}

int32_t CAcquisitionSeqGram::RunFunction91(uint16_t)
{
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    GetInstrumentStatus().SetAveragingRunning(true);
    // Raised before the temperature step, which withdraws it again if the unit is cold.
    RaiseRequest(kRequestMultiWavelengthAverage, kSequenceTableOtdr);
    if (int32_t result = 0; TemperatureStepStops(true, result)) {
        return result;
    }
    RaisePreparations();
    RequestAveraging();
    return 0;
}

int32_t CAcquisitionSeqGram::RunFunction103(uint16_t value)
{
    // The result of the Valid step is not used, so the start proceeds whatever it answers.
    CAcquisitionValidGram::RunFunction103(value);
    ClearRequest(kGramSequenceRequest, kAllSequenceTables);
    GetInstrumentStatus().SetAveragingRunning(true);
    RaiseRequest(kRequestMultiWavelengthAverage, kSequenceTableOtdr);
    // Function 91 answers 521 on a cold unit during a schedule measurement; this one goes straight
    // to the warm-up.
    if (IsTemperatureBelowLimit()) {
        StartWarmUp(false, true);
        return 0;
    }
    RaisePreparations();
    // Value 0 with an effective count of 2 or more adds the pulse width preparation; value 0 with
    // count 1, or value 1 with count 3, does not.
    if (value == 0 && GetEffectiveCount() >= 2) {
        RaiseRequest(kRequestMultiPulseWidthPreparation, kSequenceTableOtdr);
    }
    RequestAveraging();
    return 0;
}
