/*
 * Carries out the IEEE 488.2 common commands: each executor checks the parameter count first, then
 * works on the shared status report, error queue, parser or instrument services. Numbers are
 * answered through ReplyNumber, the identity and option texts through ReplyCharacterText. *RST has
 * the longest path: it cancels pending operation-complete requests, stops running work in the
 * order of kResetStops, sends the reset and reload requests, and empties the error queue last. A
 * wait that runs out or a failing reset request ends it early, with the later steps left undone.
 */
#include "remote/tree/CommonCommandExecutors.h"

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PrintFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/status/CommErrorQueue.h"
#include "remote/core/CommParser.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/status/CommTronErrorQueue.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/RemoteRequests.h"
#include "remote/tree/CommandRules.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteWaitLimit.h"

#include <array>

namespace {

constexpr uint16_t kCommonMenuTop = 0;
constexpr size_t kCommonTextCapacity = 128;

// What *RST stops before the reset: the running status bit, the request
// that stops it (a Menu function 21 set to TOP when set is true) and what a
// trace line calls the wait.
struct ResetStop {
    uint32_t bit;
    int32_t area;
    uint32_t function;
    bool menuTop;
    const char* what;
};

// The order matters: entries are stopped from top to bottom, and StopForReset places its waits for
// self-ending work just before the last one. An entry added below the print row would move those
// waits behind the print stop.
constexpr std::array<ResetStop, 7> kResetStops{{
    {1, kAreaAcquisition, AcquisitionFunction::StopAveraging, false, "the averaging measurement to stop"},
    {0, kAreaAcquisition, AcquisitionFunction::StopRealtime, false, "the real-time measurement to stop"},
    {39, kAreaLightSource, LightSourceFunction::StopLightSource, false, "the light source to stop"},
    {40, kAreaLightSource, LightSourceFunction::StopVisibleLight, false, "the visible light source to stop"},
    {8, kAreaMenu, MenuFunction::InstrumentFunction, true, "the power meter to stop"},
    {9, kAreaMenu, MenuFunction::InstrumentFunction, true, "the power meter zero-set to end"},
    {12, kAreaPrint, PrintFunction::StopPrint, false, "the print sequence to stop"},
}};

// Drops both the *OPC and the *OPC? form, so that a completion asked for before *CLS or *RST is
// not reported after it.
void CancelPendingOpc()
{
    if (cQXCommStatusReport* status = GetRemoteCoreObjects().statusReport; status != nullptr) {
        status->CancelOpc();
        status->CancelOpcQuery();
    }
}

// Stops what runs; false when a wait ran out.
bool StopForReset(const cQXExecuteSequence& executor)
{
    for (size_t i = 0; i < kResetStops.size(); ++i) {
        const ResetStop& stop = kResetStops[i];
        // True at i = 6, the print entry. The waits run whether or not a print is in progress,
        // because the entry's own status bit is tested after them.
        if (i == kResetStops.size() - 1) {
            // Auto range, event search and file work end on their own.
            if (!WaitStatusBitClear(6, "the auto range to end") || !WaitStatusBitClear(3, "the event search to end") ||
                !WaitStatusBitClear(2, "the file access to end") ||
                !WaitStatusBitClear(54, "the file operation to end")) {
                return false;
            }
        }
        // Tested afresh for each entry, since an earlier stop may have ended this work too: bits 8
        // and 9 use the same menu request, so the one sent for bit 8 can make the second needless.
        if (!GetInstrumentStatus().TestBit(stop.bit)) {
            continue;
        }
        // A failing stop request is ignored; the wait still runs.
        if (stop.menuTop) {
            RemoteSetGramShort(executor, stop.area, stop.function, kCommonMenuTop);
        } else {
            RemoteExecuteGramFunction(executor, stop.area, stop.function);
        }
        // The status bit, not the request's return, decides that the work has ended. When the wait
        // runs out, the remaining entries are not stopped.
        if (!WaitStatusBitClear(stop.bit, stop.what)) {
            return false;
        }
    }
    return true;
}

} // namespace

int cQXCommClsExeSeq::Execute(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    CancelPendingOpc();
    const RemoteCoreObjects& core = GetRemoteCoreObjects();
    // The queue and the status report are checked separately, so the absence of one does not keep
    // the other from being cleared.
    if (core.errorQueue != nullptr) {
        core.errorQueue->Reset();
    }
    if (core.statusReport != nullptr) {
        core.statusReport->ClearStatus();
    }
    return 0;
}

int cQXCommEseExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    // The cast keeps the low eight bits, so the record's limit has to hold the value within 0 to
    // 255; 256 would arrive as 0.
    GetRemoteCoreObjects().statusReport->SetStandardEventEnable(static_cast<uint8_t>(value));
    return 0;
}

int cQXCommEseExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyNumber(record, message, GetRemoteCoreObjects().statusReport->ReadStandardEventEnable());
}

int cQXCommEsrExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    // Refused before the register is touched, because reading it also clears it: a malformed query
    // must not use up the recorded events.
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyNumber(record, message, GetRemoteCoreObjects().statusReport->ReadAndClearStandardEvent());
}

int cQXCommIdnExeSeq::Query(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    // Zeroed, so that without instrument services the reply is an empty text.
    char text[kCommonTextCapacity] = {};
    if (IRemoteInstrumentServices* services = GetRemoteInstrumentServices(); services != nullptr) {
        services->GetIdentityText(text, sizeof text);
        // Ends the text inside the buffer whatever was written into it, since ReplyCharacterText
        // looks for the terminator.
        text[sizeof text - 1] = '\0';
    }
    ReplyCharacterText(message, text);
    if (cQXCommParser* parser = GetRemoteCoreObjects().parser; parser != nullptr) {
        // In IEEE 488.2 this reply is arbitrary ASCII that ends only with the response message, so
        // the parser has to be told that it has no end of its own.
        parser->MarkIndefiniteReply();
    }
    return 0;
}

int cQXCommLrnExeSeq::Query(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    const int result = GetRemoteCoreObjects().queryFormat->LearnQuery(message);
    // Cleared on success and failure alike, so no count left in the unit is taken for reply
    // parameters.
    message.parameterCount = 0;
    return result;
}

int cQXCommOptExeSeq::Query(const ParameterRecord*, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    char text[kCommonTextCapacity] = {};
    const int result = RemoteGetGramText(*this, kAreaSystem, SystemFunction::OptionCode, text, sizeof text);
    // The text is put into the reply even when the request failed; the request's error is still
    // what the query returns.
    ReplyCharacterText(message, text);
    if (cQXCommParser* parser = GetRemoteCoreObjects().parser; parser != nullptr) {
        parser->MarkIndefiniteReply();
    }
    return result;
}

int cQXCommRstExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    CancelPendingOpc();
    // A wait that runs out ends the command before the reset request. The stops already made stay
    // in effect, and the pending operation-complete requests are already cancelled.
    if (!StopForReset(*this)) {
        return remote_error::kExecutionError;
    }
    // Area and function come from the command's record, so the tree declaration decides which
    // request performs the reset.
    if (const int result = RemoteExecuteGramFunction(*this, record->area, static_cast<uint32_t>(record->function));
        result != 0) {
        return result;
    }
    // The results of these two reloads are dropped, so a failure in either does not keep the rest
    // of the reset from running.
    RemoteExecuteGramFunction(*this, kAreaCalibrateOTDR, CalibrateOTDRFunction::ReloadCalibration);
    RemoteExecuteGramFunction(*this, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ReadModuleMemory);
    // This result is kept and returned at the end; the timers are restarted and the queue is
    // emptied even when the request fails.
    const int result = RemoteSetGramShort(*this, kAreaMenu, MenuFunction::InstrumentFunction, kCommonMenuTop);
    if (IRemoteInstrumentServices* services = GetRemoteInstrumentServices(); services != nullptr) {
        services->RestartPowerSaveTimers();
    }
    if (cQXCommErrorQueue* queue = GetRemoteCoreObjects().errorQueue; queue != nullptr) {
        char text[cQXCommErrorQueue::kTextBytes];
        // The -1 only gets the loop started; it ends when Pop delivers number 0, so two queued
        // errors take three calls. Coming last, it also removes errors queued by the requests
        // above.
        for (int32_t number = -1; number != 0;) {
            queue->Pop(&number, text);
        }
    }
    return result;
}

int cQXCommSreExeSeq::Execute(const ParameterRecord* record, ParsedUnit& message)
{
    int32_t value = 0;
    if (const int result = ParseOneValue(record, message, value); result != 0) {
        return result;
    }
    // Narrowed to eight bits as for *ESE: 300 would arrive as 44, so the record's limit has to
    // keep such values out.
    GetRemoteCoreObjects().statusReport->SetServiceRequestEnable(static_cast<uint8_t>(value));
    return 0;
}

int cQXCommSreExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyNumber(record, message, GetRemoteCoreObjects().statusReport->ReadServiceRequestEnable());
}

int cQXCommStbExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    return ReplyNumber(record, message, GetRemoteCoreObjects().statusReport->ReadStatusByte());
}

int cQXCommTstExeSeq::Query(const ParameterRecord* record, ParsedUnit& message)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    IRemoteInstrumentServices* services = GetRemoteInstrumentServices();
    // Without instrument services no test runs and the reply is 0. Otherwise the self-test's
    // number is passed on as the reply value, so a failed test does not become a command error.
    return ReplyNumber(record, message, services != nullptr ? services->RunSelfTest() : 0);
}
