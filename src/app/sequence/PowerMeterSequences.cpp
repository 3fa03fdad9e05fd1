/*
 * Carries out the requests of both power meters by updating the instrument status and then posting
 * to the workers through CSequence::Run. Init fixes the mailboxes and their order, which is also
 * the order of work, since the base finishes one post and its wait before it makes the next. Run
 * drops the raised request it serves, where it has one, and sets the status flags before it calls
 * the base. The pre-sequence and the workers therefore run with the new status already in place.
 */
#include "app/sequence/PowerMeterSequences.h"

#include "app/sequence/SequenceRequestBlock.h"
#include "params/GramAreaId.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/status/InstrumentStatus.h"

namespace {

// Compared with the 16-bit value of the logging request: 1 turns the status flag on, while 0, 2 or
// any other value turns it off.
constexpr uint16_t kPowerMeterSeqLoggingOn = 1;

} // namespace

// ---- Power monitor ----

bool COpmStartSequence::Init()
{
    SetTargets({AppQueue::AcquisitionQ});
    return true;
}

CSequence* COpmStartSequence::GetPreSequence()
{
    // If the block has no such sequence the result is null, which counts as success, and the start
    // is still posted.
    return GetSequence(kSeqGram);
}

void COpmStartSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    // NewRequest gives the record origin 1, whose bit 0 asks the worker to report done only after
    // executing, so the wait covers the work itself and not just its receipt.
    out = NewRequest(kAreaPowerMonitor, PowerMonitorFunction::StartMonitor, true);
}

bool COpmStartSequence::Run(const GramFunctionRequest& request)
{
    SetTargetCount(1);
    Status().SetOpmRunning(true);
    return CSequence::Run(request);
}

bool COpmStopSequence::Init()
{
    // Order matters: the stop goes to acquisition only after the post to analysis and its wait are
    // over.
    SetTargets({AppQueue::AnalysisQ, AppQueue::AcquisitionQ});
    return true;
}

CSequence* COpmStopSequence::GetPreSequence()
{
    return GetSequence(kSeqGram);
}

void COpmStopSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    out = NewRequest(kAreaPowerMonitor, PowerMonitorFunction::StopMonitor, true);
}

bool COpmStopSequence::Run(const GramFunctionRequest& request)
{
    // Cleared ahead of the posts, so a stop raised again while the workers are busy is not wiped
    // by this run.
    ClearRequest(kRequestToolStop, kSequenceTableOpm);
    Status().SetOpmRunning(false);
    return CSequence::Run(request);
}

bool COpmRepeatSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

CSequence* COpmRepeatSequence::GetPreSequence()
{
    // Start and stop run kSeqGram first, the repeat runs kSeqDraw; a false result from it means
    // the next reading is not asked for.
    return GetSequence(kSeqDraw);
}

void COpmRepeatSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest&)
{
    // Built as a get, but SendToTask marks the record as a set before posting, so the workers
    // receive a set here too.
    out = NewRequest(kAreaPowerMonitor, PowerMonitorFunction::NextReading);
}

bool COpmRepeatSequence::Run(const GramFunctionRequest& request)
{
    Status().SetOpmRunning(true);
    // Undoes what COpmZeroSetSequence::Run sets: that one leaves running off and zero set on, this
    // one the reverse.
    Status().SetOpmZeroSet(false);
    return CSequence::Run(request);
}

bool COpmZeroSetSequence::Init()
{
    SetTargets({AppQueue::AnalysisQ, AppQueue::DispQ, AppQueue::AcquisitionQ});
    return true;
}

void COpmZeroSetSequence::BuildTaskRequest(GramFunctionRequest& out, const GramFunctionRequest& in)
{
    // The copy keeps the caller's value and origin, so here the caller's origin word, not a fixed
    // 1, tells the worker when to report done.
    out = CopyAs(in, kAreaPowerMonitor, PowerMonitorFunction::ZeroSet);
    out.operation = kOperationSet;
}

bool COpmZeroSetSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestToolZeroSet, kSequenceTableOpm);
    Status().SetOpmRunning(false);
    Status().SetOpmZeroSet(true);
    return CSequence::Run(request);
}

// ---- Optical power meter ----

bool COpticalPowerMeterErrorSequence::Init()
{
    SetTargets({AppQueue::DispQ});
    return true;
}

bool COpticalPowerMeterErrorSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestOpticalPowerMeterError, kSequenceTableOpticalPowerMeter);
    // Only the zero-set state ends with an error; the running flag keeps its value.
    Status().SetOpticalPowerMeterZeroSet(false);
    return CSequence::Run(request);
}

bool COpticalPowerMeterStartSequence::Init()
{
    SetTargets({AppQueue::DispQ, AppQueue::OpticalPowerMeterQ});
    return true;
}

CSequence* COpticalPowerMeterStartSequence::GetPreSequence()
{
    return GetSequence(kSeqGram);
}

void COpticalPowerMeterStartSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                       const GramFunctionRequest&)
{
    out = NewRequest(kAreaPowerMeter, PowerMeterFunction::StartMeasurement, true);
}

bool COpticalPowerMeterStartSequence::Run(const GramFunctionRequest& request)
{
    // Covers both mailboxes named in Init. SetTargetCount changes the count alone, so this number
    // must follow if Init gains or loses a mailbox.
    SetTargetCount(2);
    Status().SetOpticalPowerMeterRunning(true);
    return CSequence::Run(request);
}

bool COpticalPowerMeterStopSequence::Init()
{
    SetTargets({AppQueue::PowerMeterManagerQ, AppQueue::OpticalPowerMeterQ});
    return true;
}

CSequence* COpticalPowerMeterStopSequence::GetPreSequence()
{
    return GetSequence(kSeqGram);
}

void COpticalPowerMeterStopSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                      const GramFunctionRequest&)
{
    out = NewRequest(kAreaPowerMeter, PowerMeterFunction::StopMeasurement, true);
}

bool COpticalPowerMeterStopSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestToolStop, kSequenceTableOpticalPowerMeter);
    Status().SetOpticalPowerMeterRunning(false);
    return CSequence::Run(request);
}

bool COpticalPowerMeterZeroSetSequence::Init()
{
    SetTargets({AppQueue::PowerMeterManagerQ, AppQueue::DispQ, AppQueue::OpticalPowerMeterQ});
    return true;
}

void COpticalPowerMeterZeroSetSequence::BuildTaskRequest(GramFunctionRequest& out,
                                                         const GramFunctionRequest& in)
{
    out = CopyAs(in, kAreaPowerMeter, PowerMeterFunction::ZeroSet);
    out.operation = kOperationSet;
}

bool COpticalPowerMeterZeroSetSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestToolZeroSet, kSequenceTableOpticalPowerMeter);
    // Tests the received request, because the one from BuildTaskRequest always carries ZeroSet. A
    // ZeroSet request gives running off and zero set on; a request with another area or function
    // gives running on and zero set off.
    const bool zeroSet = IsRequest(request, kAreaPowerMeter, PowerMeterFunction::ZeroSet);
    Status().SetOpticalPowerMeterRunning(!zeroSet);
    Status().SetOpticalPowerMeterZeroSet(zeroSet);
    return CSequence::Run(request);
}

bool COpticalPowerMeterLoggingSequence::Init()
{
    SetTargets({AppQueue::PowerMeterManagerQ, AppQueue::DispQ, AppQueue::OpticalPowerMeterQ});
    return true;
}

bool COpticalPowerMeterLoggingSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestOpticalPowerMeterLogging, kSequenceTableOpticalPowerMeter);
    Status().SetOpticalPowerMeterLogging(request.GetValue16() == kPowerMeterSeqLoggingOn);
    return CSequence::Run(request);
}

bool COpticalPowerMeterInboundSequence::Init()
{
    SetTargets({AppQueue::PowerMeterManagerQ});
    return true;
}

bool COpticalPowerMeterInboundSequence::Run(const GramFunctionRequest& request)
{
    ClearRequest(kRequestOpticalPowerMeterInbound, kSequenceTableOpticalPowerMeter);
    return CSequence::Run(request);
}

bool COpticalPowerMeterCalibrateSequence::Init()
{
    SetTargets({AppQueue::PowerMeterManagerQ, AppQueue::OpticalPowerMeterQ});
    return true;
}

bool COpticalPowerMeterCalibrateSequence::Run(const GramFunctionRequest& request)
{
    // Passes kAllSequenceTables, where the other optical power meter sequences name their own
    // table.
    ClearRequest(kRequestOpticalPowerMeterCalibrate, kAllSequenceTables);
    return CSequence::Run(request);
}
