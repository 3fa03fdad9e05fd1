/*
 * Runs the power meter's worker: requests, measurement ticks, two-second ticks and driver
 * interrupts arrive as bits of one event group, and ServeEvents serves them in a fixed order. A
 * request is dispatched on the task's own container and a tick measures a channel; each gives a
 * result number that ReportRequestResult or ReportStepResult turns into notices and updated
 * readings. The two reporters read the same numbers differently, so a result must go to the one of
 * its own path. They share the first-reading flag, which tracks a held reading. Init has to come
 * first, because it supplies the container and the measurement used later.
 */
#include "app/tasks/TaskOfOpticalPowerMeter.h"

#include "app/startup/TaskEventBits.h"
#include "app/tasks/OpticalPowerMeterAcqMeasurement.h"
#include "grams/powermeter/PowerMeterOpticalPowerMeterAcqGram.h"
#include "measure/PowerMeterController.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/OpticalPowerMeterNotifyFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"

using namespace lumidoc::message_ids;

namespace {

constexpr WorkerNoticeRoute kOpticalPowerMeterNoticeRoute{AppQueue::OpticalPowerMeter2NotifyQ,
                                                          kNotifyFromOpticalPowerMeter, 50};
constexpr int32_t kOpmNoReading = -99990;

// One channel at the no-reading value is enough for false. With a channel count of 0 the loop does
// not run and the answer is true.
bool OpmEveryChannelHasReading(const CPowerMeterData& data)
{
    for (uint16_t channel = 0; channel < data.GetChannelCount(); ++channel) {
        if (data.GetChannelPower(channel) == kOpmNoReading) {
            return false;
        }
    }
    return true;
}

} // namespace

// Runs in interrupt context, so it does no more than set a bit through the interrupt variant of
// the call; the argument is not used.
void OpticalPowerMeterInterrupt(int32_t /*value*/)
{
    GetEventFrontEnd(AppEvent::OpticalPowerMeterTaskEvent).SetFlagsFromInterrupt(kOpticalPowerMeterTaskInterrupt);
}

// Null selects the standard acquisition measurement. A measurement set before Init is kept, since
// Init fills in the standard one only when none is there. The pointer is not owned by this task.
void CTaskOfOpticalPowerMeter::SetMeasurement(IOpticalPowerMeterMeasurement* measurement)
{
    measurement_ = measurement != nullptr ? measurement : &GetOpticalPowerMeterAcqMeasurement();
}

bool CTaskOfOpticalPowerMeter::IsReadingHeld() const { return OpticalPowerMeterFirstReadingFlag().load() != 0; }

int32_t CTaskOfOpticalPowerMeter::Init()
{
    // This result is returned on every path below; neither an absent module nor an unreadable
    // module memory changes it.
    const int32_t result = cTask::Init();
    if (!container_) {
        container_ = std::make_unique<CGramOfOpticalPowerMeterAcq>();
    }
    if (measurement_ == nullptr) {
        measurement_ = &GetOpticalPowerMeterAcqMeasurement();
    }
    // The averaging period counts from here, so the first restart is not due until a full period
    // after the start.
    lastAveragingRestart_ = OsGetSeconds();
    CPowerMeterData* data = PowerMeterData();
    // Without a module the interrupt handler is not installed, its memory is not read and the
    // controller is not started; only the texts are emptied, so that no old module identity stays
    // in the data.
    if (data == nullptr || data->IsModulePresent() == 0) {
        ClearModuleTexts();
        return result;
    }
    FuncDrvSetOpmHandler(&OpticalPowerMeterInterrupt);
    // The module's memory into the power-meter data; a memory that cannot
    // be read is written afresh from the data in hand.
    GramFunctionRequest read =
        MakeTaskSetRequest(GetId(), kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ReadModuleMemory);
    if (container_->Dispatch(&read) != 0) {
        GramFunctionRequest write =
            MakeTaskSetRequest(GetId(), kAreaCalibratePowerMeter, CalibratePowerMeterFunction::WriteCalibration);
        container_->Dispatch(&write);
    }
    measurement_->StartController(*container_);
    return result;
}

CPowerMeterData* CTaskOfOpticalPowerMeter::PowerMeterData() const
{
    // Null before Init has made the container, so callers check the pointer before they use it.
    return container_ ? container_->GetPowerMeterManager() : nullptr;
}

uint16_t CTaskOfOpticalPowerMeter::ReadWord(int32_t area, uint16_t function) const
{
    // Without a container the word reads as 0, which the callers take as hold off and as no
    // measuring function.
    return container_ ? ReadAreaWord(*container_, area, function) : 0;
}

void CTaskOfOpticalPowerMeter::ClearModuleTexts()
{
    CPowerMeterData* data = PowerMeterData();
    if (data == nullptr) {
        return;
    }
    for (uint16_t module = 0; module < kPowerMeterDetectors; ++module) {
        data->SetModuleModel(module, "");
        data->SetModuleIdText(module, "");
        data->SetModuleShortIdText(module, "");
    }
    data->SetModuleOptionFlag(0);
}

void CTaskOfOpticalPowerMeter::Notify(int32_t area, uint32_t function, uint16_t value)
{
    PostWorkerNotice(kOpticalPowerMeterNoticeRoute, MakeWorkerNotice(GetId(), area, function, value));
}

void CTaskOfOpticalPowerMeter::NotifyMeter(uint32_t function, uint16_t value)
{
    const GramFunctionRequest notice = MakeWorkerNotice(GetId(), kAreaOpticalPowerMeterNotify, function, value);
    if (function == 0) {
        // The reading refresh is sent again soon: never wait for it.
        TryPostWorkerNotice(kOpticalPowerMeterNoticeRoute, notice);
    } else {
        PostWorkerNotice(kOpticalPowerMeterNoticeRoute, notice);
    }
}

// True means that hold is on and the caller must leave the reading as it is. The exchange sends
// one notice per hold: the first call finds 0, stores 1 and notifies, and later calls find 1 and
// stay silent. A call with hold off stores 0, which arms the notice for the next hold.
bool CTaskOfOpticalPowerMeter::ApplyHoldRule()
{
    if (ReadWord(kAreaPowerMeter, PowerMeterFunction::Hold) == 1) {
        if (OpticalPowerMeterFirstReadingFlag().exchange(1) == 0) {
            NotifyMeter(OpticalPowerMeterNotifyFunction::NewReading);
        }
        return true;
    }
    OpticalPowerMeterFirstReadingFlag().store(0);
    return false;
}

// Withdraws what step result 114 announced. That result stores 1 and reports error 67; the next
// step result 102, 104 or 109 comes here, clears status bit 10, sends the cleared notice for 67
// and stores 0, so the withdrawal goes out once.
void CTaskOfOpticalPowerMeter::ReportPendingZeroSet()
{
    if (zeroSetReportPending_.load() == 0) {
        return;
    }
    GetInstrumentStatus().SetBit10(false);
    NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterErrorCleared, 67);
    zeroSetReportPending_.store(0);
}

void CTaskOfOpticalPowerMeter::ReportMeasurementUpdate()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    const uint16_t menu = ReadWord(kAreaMenu, MenuFunction::InstrumentFunction);
    // In function 15 with loss test role 2, nothing is updated or notified while the light source
    // is off.
    if (menu == 15 && ReadWord(kAreaPowerMeter, PowerMeterFunction::LossTestRole) == 2 &&
        !status.IsOpticalLightSourceOn()) {
        return;
    }
    measurement_->UpdateMeasurement(*container_);
    // Pending file access or another operation holds back only the notices. The measurement has
    // been updated by then, and in function 11 the reading is still stored.
    const bool pending = status.IsFileAccessOrOperationPending();
    if (menu != 11) {
        if (!pending) {
            NotifyMeter(OpticalPowerMeterNotifyFunction::NewReading);
        }
        return;
    }
    CPowerMeterData* data = PowerMeterData();
    // The loss test stores its reading for all channels together, so one channel without a value
    // postpones both the storing and the notice to a later update.
    if (data == nullptr || !OpmEveryChannelHasReading(*data)) {
        return;
    }
    data->SetHoldFlag(0);
    data->StoreLossTestReading();
    if (!pending) {
        Notify(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::ReadingDone);
    }
}

void CTaskOfOpticalPowerMeter::StoreDetectorTables()
{
    CPowerMeterData* data = PowerMeterData();
    if (container_ != nullptr && data != nullptr) {
        container_->GetController().CopyZeroSetTables(*data);
    }
}

void CTaskOfOpticalPowerMeter::ReportRequestResult(int32_t result)
{
    switch (result) {
    case 0:
        break;
    case 100:
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 500);
        break;
    case 101:
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 520);
        break;
    case 102:
        // While hold is on, the reading is not updated; ApplyHoldRule has then sent the notice
        // itself if it was due.
        if (!ApplyHoldRule()) {
            measurement_->UpdateReading(*container_);
            if (!GetInstrumentStatus().IsFileAccessOrOperationPending()) {
                NotifyMeter(OpticalPowerMeterNotifyFunction::NewReading);
            }
        }
        break;
    case 103:
        if (!ApplyHoldRule()) {
            ReportMeasurementUpdate();
        }
        break;
    case 105:
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 519);
        NotifyMeter(OpticalPowerMeterNotifyFunction::ZeroSetEnded);
        break;
    case 106:
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 518);
        NotifyMeter(OpticalPowerMeterNotifyFunction::ZeroSetEnded);
        break;
    case 107:
        GetInstrumentStatus().SetBit10(false);
        // The zero-set tables are copied into the power-meter data before the end is notified, so
        // that a receiver of that notice finds them in place.
        StoreDetectorTables();
        NotifyMeter(OpticalPowerMeterNotifyFunction::ZeroSetEnded);
        break;
    case 111:
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 514);
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 514);
        break;
    case 112:
        Notify(0, 0); // addresses no area
        break;
    case 117:
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 932);
        break;
    case 118:
        Notify(kAreaMenu, MenuFunction::ShowMessage, kMsgSuccess);
        break;
    default:
        // The other positive results are passed on under their own number: 104 goes out as error
        // 104, while 105 above is translated to 519. Negative results match no range and produce
        // no notice.
        if ((result >= 1 && result <= 99) || result == 104 || (result >= 108 && result <= 110) ||
            (result >= 113 && result <= 116) || result > 118) {
            NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, static_cast<uint16_t>(result));
        }
        break;
    }
}

// Numbers differ in meaning from ReportRequestResult: 104 is an error there but a normal reading
// here, and 106 reports 515 instead of 518. A result without a case is ignored, such as the 110
// that RunMeasurementStep returns when nothing is measured.
void CTaskOfOpticalPowerMeter::ReportStepResult(int32_t result)
{
    switch (result) {
    case 101:
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 520);
        break;
    case 102:
        ReportPendingZeroSet();
        // Hold is handled without ApplyHoldRule here, so the flag is set but no notice is sent. A
        // later ApplyHoldRule during the same hold finds 1 and sends none either.
        if (ReadWord(kAreaPowerMeter, PowerMeterFunction::Hold) == 1) {
            OpticalPowerMeterFirstReadingFlag().store(1);
            break;
        }
        OpticalPowerMeterFirstReadingFlag().store(0);
        // While an earlier refresh is still pending, the reading is left alone, which keeps fast
        // ticks from outrunning the display. The flag is raised after the update, so whoever acts
        // on it finds the new reading.
        if (DisplayRefreshPending.load() == 0) {
            measurement_->UpdateReading(*container_);
            DisplayRefreshPending.store(1);
        }
        break;
    case 104:
        ReportPendingZeroSet();
        if (!ApplyHoldRule()) {
            measurement_->UpdateReading(*container_);
        }
        break;
    case 106:
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 515);
        NotifyMeter(OpticalPowerMeterNotifyFunction::ZeroSetEnded);
        break;
    case 107:
        GetInstrumentStatus().SetBit10(false);
        measurement_->StoreCalibrationValues(*container_);
        NotifyMeter(OpticalPowerMeterNotifyFunction::ZeroSetEnded);
        break;
    case 109:
        ReportPendingZeroSet();
        break;
    case 111:
        measurement_->UpdateReading(*container_);
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 514);
        break;
    case 112:
        measurement_->UpdateReading(*container_);
        break;
    case 113:
        measurement_->StoreAdjustValues(*container_);
        break;
    case 114:
        zeroSetReportPending_.store(1);
        NotifyMeter(OpticalPowerMeterNotifyFunction::PowerMeterError, 67);
        break;
    default:
        break;
    }
}

int32_t CTaskOfOpticalPowerMeter::MeasureChannel(uint16_t channel)
{
    // The flag covers the measurement call alone, not the reporting of its result; being atomic,
    // it can be read from another task.
    stepRunning_.store(1);
    const int32_t result = measurement_->MeasureChannel(*container_, channel);
    stepRunning_.store(0);
    return result;
}

int32_t CTaskOfOpticalPowerMeter::RunMeasurementStep()
{
    // The listed functions go on to the channel choice below, function 11 measures channel 0
    // whatever the detector, and any other function measures nothing and gives 110.
    switch (ReadWord(kAreaMenu, MenuFunction::InstrumentFunction)) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
        break;
    case 11:
        return MeasureChannel(0);
    default:
        return 110;
    }
    // The channel choice below applies only to a flagged detector type; other detectors are
    // measured on channel 0.
    if (!GetPowerMeterDetectorTable().IsDetectorTypeFlagged()) {
        return MeasureChannel(0);
    }
    const bool ponMode = ReadWord(kAreaPowerMeter, PowerMeterFunction::PonMode) == 1;
    if (ponMode && ReadWord(kAreaPowerMeter, PowerMeterFunction::PonDirection) == 1) {
        // Both wavelengths: channel 0 is reported at once, channel 1 as the step.
        const int32_t first = MeasureChannel(0);
        ReportStepResult(first);
        const int32_t second = MeasureChannel(1);
        // Results 102 and 104 combine to 102, so the caller takes the display refresh branch
        // rather than the one for 104. In any other pair the second result stands, for the first
        // has been reported already: 102 followed by 101 returns 101 and leads to error 520.
        return first == 102 && second == 104 ? 102 : second;
    }
    if (ponMode) {
        return MeasureChannel(1);
    }
    // Outside PON mode the wavelength setting picks the channel: 1550 gives channel 0, and any
    // other value, such as 1310, gives channel 1.
    return MeasureChannel(ReadWord(kAreaPowerMeter, PowerMeterFunction::WavelengthNanometres) == 1550 ? 0 : 1);
}

void CTaskOfOpticalPowerMeter::ServeRequest()
{
    GramFunctionRequest request{};
    uint16_t received = 0;
    uint16_t reserved = 0;
    // A wake-up without a readable request ends here, with nothing dispatched and nothing
    // acknowledged.
    if (GetQueueFrontEnd(AppQueue::OpticalPowerMeterQ).Poll(&request, sizeof request, &received, &reserved) != 0) {
        return;
    }
    // During a zero set, and for the loss test's hold, the sequence task
    // must not wait for the work.
    const bool lossTestHold = request.area == kAreaMultiFiberLossTest &&
                              request.Function16() == MultiFiberLossTestFunction::EnterLossTestFunction;
    const bool afterWork =
        AnswersAfterWork(request) && !lossTestHold && !GetInstrumentStatus().IsOpticalPowerMeterZeroSet();
    // Both conditions are fixed before the dispatch, which receives a pointer to the request and
    // may change the zero-set status. A request from the sequence task is therefore acknowledged
    // exactly once, either before or after the work; requests from other senders are not
    // acknowledged here.
    const bool fromSequence = IsFromSequenceTask(request);
    if (fromSequence && !afterWork) {
        AcknowledgeWorkerRequest(AppEvent::OpticalPowerMeter2SeqEvent);
    }
    // The result is reported before a late acknowledge, so the notices are handled first and the
    // sequence task goes on afterwards. Without a container the result counts as 0 and nothing is
    // reported, yet the acknowledge still follows.
    ReportRequestResult(container_ ? container_->Dispatch(&request) : 0);
    if (fromSequence && afterWork) {
        AcknowledgeWorkerRequest(AppEvent::OpticalPowerMeter2SeqEvent);
    }
}

void CTaskOfOpticalPowerMeter::ServeMeasurementTick()
{
    ReportStepResult(RunMeasurementStep());
}

void CTaskOfOpticalPowerMeter::ServeTwoSecondTick()
{
    const double now = OsGetSeconds();
    // The clock gives seconds and the period is in milliseconds: with a period of 60000, 59.9 s
    // gives 59900 and returns, while 60 s goes on. A hold also returns without moving the start
    // time, so a restart that fell due during the hold happens at the first tick after it.
    if ((now - lastAveragingRestart_) * 1000.0 < restartPeriodMs_.load() ||
        ReadWord(kAreaPowerMeter, PowerMeterFunction::Hold) != 0) {
        return;
    }
    if (CPowerMeterData* data = PowerMeterData()) {
        data->ResetChannelAveraging();
    }
    lastAveragingRestart_ = now;
    NotifyMeter(OpticalPowerMeterNotifyFunction::NewReading);
}

void CTaskOfOpticalPowerMeter::ServeEvents()
{
    PollWake();
    cEvent& wake = GetEventFrontEnd(AppEvent::OpticalPowerMeterTaskEvent);
    uint32_t flags = 0;
    // A failed wait leaves no bits to serve; the sleep keeps the endless caller from spinning.
    if (wake.WaitFlags(kServedBits, kOsEventWaitAny, &flags, -1) != 0) {
        Sleep(kWorkerReceiveRetryMs);
        return;
    }
    // Requests come first, so a setting changed by one already applies to a measurement tick of
    // the same wake-up. Each bit is cleared before its work: an event that arrives during the work
    // sets it again and is served in the next round, whereas clearing afterwards would lose it.
    if ((flags & kOpticalPowerMeterTaskRequest) != 0) {
        wake.ClearFlags(~kOpticalPowerMeterTaskRequest);
        ServeRequest();
    }
    if ((flags & kOpticalPowerMeterTaskMeasureTick) != 0) {
        wake.ClearFlags(~kOpticalPowerMeterTaskMeasureTick);
        ServeMeasurementTick();
    }
    if ((flags & kOpticalPowerMeterTaskTwoSecondTick) != 0) {
        wake.ClearFlags(~kOpticalPowerMeterTaskTwoSecondTick);
        ServeTwoSecondTick();
    }
    // The interrupt's part is to end the wait; its bit is cleared so that it does not wake the
    // task again.
    if ((flags & kOpticalPowerMeterTaskInterrupt) != 0) {
        wake.ClearFlags(~kOpticalPowerMeterTaskInterrupt);
    }
}

void CTaskOfOpticalPowerMeter::MainLoop()
{
    for (;;) {
        ServeEvents();
    }
}

CTaskOfOpticalPowerMeter& GetOpticalPowerMeterTask()
{
    // Made at the first call and not deleted here, so the returned reference stays valid while the
    // application runs.
    static CTaskOfOpticalPowerMeter* task = new CTaskOfOpticalPowerMeter;
    return *task;
}
