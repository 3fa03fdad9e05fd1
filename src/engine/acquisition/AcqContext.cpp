/*
 * Runs the OTDR states, the power monitor and the light source behind one object, with mode_
 * naming the engine in charge. SetUp must come first, because until then mode_ is kModeNone and
 * the starts answer kNotSetUp or false. A typical start stops the engine the old mode names,
 * selects a state, changes mode_ and then forwards, in that order, since the stop helpers read the
 * old mode_ and current_. Process and CheckTemperature branch on the same word. The run
 * parameters, progress and limits live in CAcqStatus as class data, so the states share them and
 * the read-outs here only pass them on.
 */
#include "engine/acquisition/AcqContext.h"

#include "measure/SystemManagerQuery.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/status/UserLog.h"

namespace {

constexpr int32_t kAcqContextLogCategory = 42;
constexpr int32_t kAcqContextLogPoint = 32;
// The input word that StartClockCalibration selects; EndClockCalibration puts 0 back.
constexpr uint16_t kClockCalibrationInput = 256;

} // namespace

// ---- Set-up and wiring ----

void CAcqContext::SetUp()
{
    lightSource_.Clear();
    mode_ = kModeOtdr;
    // SelectState uses the id as the index into this array, so the order here has to follow the
    // CAcqStatus::kState ids. An entry in the wrong place makes StartOtdrState find a different id
    // and answer kNotSetUp.
    states_ = {&stop_,         &plugCheck_, &autoRange_,    &realtime_,   &totalAverage_, &divisionAverage_,
               &calibrateAmp_, &warmUp_,    &faultLocator_, &preparation_};
    // From here on current_ is not null again. Process, StartOtdrState and the stop helpers rely
    // on that and check only mode_, which is set in this same method.
    current_ = &stop_;
    CAcqStatus::ResetClassData();
    CAcqStatus::SetContext(this);
}

// Hands one controller to the states, through the class data of CAcqStatus, and to both other
// engines. Only the pointer is kept and nothing here deletes it, so the controller has to outlive
// this object.
void CAcqContext::SetController(CAcqController* controller)
{
    controller_ = controller;
    CAcqStatus::SetController(controller);
    powerMonitor_.SetController(controller);
    lightSource_.SetController(controller);
}

void CAcqContext::SetUnitSpec(const COtdrUnitSpec* unit)
{
    unit_ = unit;
    CAcqStatus::SetUnitSpec(unit);
    powerMonitor_.SetUnitSpec(unit);
}

void CAcqContext::SetDataBufferManager(CAcqDataBuffer* buffer)
{
    buffer_ = buffer;
    CAcqStatus::SetDataBufferManager(buffer);
    powerMonitor_.SetDataBuffer(buffer);
}

// Needs SetController first, as the pointer is used without a check.
uint16_t CAcqContext::ReadHardwareVersion() { return controller_->ReadHardwareVersion(); }

void CAcqContext::SelectState(int32_t id)
{
    // An unknown id leaves the old state selected without an error. Callers that must know compare
    // GetStateId() with the id afterwards, as StartOtdrState and ContinueAverage do.
    if (id >= 0 && id < CAcqStatus::kStateCount && states_[static_cast<size_t>(id)] != nullptr) {
        current_ = states_[static_cast<size_t>(id)];
    }
}

AutoRangeTableState CAcqContext::ReadAutoRangeTableState() const
{
    // Without a container or an Acquisition area the record goes back as it was constructed.
    AutoRangeTableState state;
    CAcquisitionBaseGram* acquisition = container_ != nullptr ? container_->GetAcquisitionGram() : nullptr;
    if (acquisition != nullptr) {
        state.setting = acquisition->GetSetting();
        state.function80 = acquisition->GetSplitterStage();
        state.effectiveCount = acquisition->GetEffectiveCount();
    }
    return state;
}

uint16_t CAcqContext::ReadSplitRatio() const
{
    CAcquisitionBaseGram* acquisition = container_ != nullptr ? container_->GetAcquisitionGram() : nullptr;
    return acquisition != nullptr ? acquisition->GetFunction83() : 0;
}

int32_t CAcqContext::ChooseMeasuringState(const RunParameters& parameters)
{
    // The kind is tested first, so the average mode has no influence on a real-time run.
    if (parameters.measurementKind == RunParameters::kKindRealtime) {
        return CAcqStatus::kStateRealtime;
    }
    return parameters.averageMode == RunParameters::kModeTotal ? CAcqStatus::kStateTotalAverage
                                                                : CAcqStatus::kStateDivisionAverage;
}

int32_t CAcqContext::GetCurrentStateId() const { return current_ != nullptr ? current_->GetStateId() : 0; }

// ---- Parameters ----

void CAcqContext::SetRunParameters(const RunParameters& parameters) { CAcqStatus::SetRequestedParameters(parameters); }
void CAcqContext::GetRunParameters(RunParameters& parameters) const { parameters = CAcqStatus::GetCurrentParameters(); }

void CAcqContext::SetCalibrationBlock(const OtdrCalibrationBlock& block)
{
    CAcqStatus::SetCalibrationBlock(block);
    powerMonitor_.SetCalibrationBlock(block);
}

void CAcqContext::SetPowerMonitorParameters(const PowerMonitorBlock& parameters) { powerMonitor_.SetParameters(parameters); }
void CAcqContext::SetPlugCheckVariant(bool on) { CAcqStatus::SetPlugCheckVariant(on); }
void CAcqContext::SetPlugCheckReference(int32_t level) { CAcqStatus::SetPlugCheckReference(level); }
uint8_t CAcqContext::SetAttenuatorCalibrationValue(int32_t value)
{
    // 1 when the controller took the value, 0 when it refused it or none is set.
    return controller_ != nullptr && controller_->SetD2Value(value) ? 1 : 0;
}

// ---- OTDR work ----

void CAcqContext::StopOtherEngineForOtdr()
{
    // A running OTDR state is not stopped here: in kModeOtdr neither branch applies, and
    // StartOtdrState goes straight on to the new state's Start.
    if (mode_ == kModePowerMonitor || mode_ == kModeLightCheck) {
        powerMonitor_.Stop(false);
    } else if (mode_ == kModeLightSource) {
        lightSource_.Stop(false);
    }
}

// The common path of the OTDR starts. It stops the other engine, takes over the mode, selects the
// state and starts it, returning what the state's Start returns.
int32_t CAcqContext::StartOtdrState(int32_t id)
{
    if (mode_ == kModeNone) {
        return CAcqStatus::kNotSetUp;
    }
    // Has to run before mode_ changes, because it reads the mode to find the engine to stop.
    StopOtherEngineForOtdr();
    mode_ = kModeOtdr;
    SelectState(id);
    // SelectState reports nothing, so the id is compared before the start. Without this a refused
    // selection would start whichever state was current before.
    return current_->GetStateId() == id ? current_->Start() : CAcqStatus::kNotSetUp;
}

int32_t CAcqContext::StartPlugCheck() { return StartOtdrState(CAcqStatus::kStatePlugCheck); }
int32_t CAcqContext::StartRealtime() { return StartOtdrState(CAcqStatus::kStateRealtime); }
int32_t CAcqContext::StartTotalAverage() { return StartOtdrState(CAcqStatus::kStateTotalAverage); }
int32_t CAcqContext::StartDivisionAverage() { return StartOtdrState(CAcqStatus::kStateDivisionAverage); }
int32_t CAcqContext::StartWarmUp() { return StartOtdrState(CAcqStatus::kStateWarmUp); }
int32_t CAcqContext::StartAutoRange() { return StartOtdrState(CAcqStatus::kStateAutoRange); }
int32_t CAcqContext::StartFaultLocator() { return StartOtdrState(CAcqStatus::kStateFaultLocator); }

int32_t CAcqContext::StartMultiPulseWidthPreparation()
{
    return StartOtdrState(CAcqStatus::kStateMultiPulseWidthPreparation);
}

int32_t CAcqContext::StartAmpCalibration(bool calibrate)
{
    // Stored as class data before the start, so it stays set even when StartOtdrState then answers
    // kNotSetUp.
    CAcqStatus::SetAmpCalibrationMode(calibrate);
    return StartOtdrState(CAcqStatus::kStateCalibrateAmp);
}

int32_t CAcqContext::ResumeMeasurement()
{
    if (mode_ != kModeOtdr) {
        return 1;
    }
    // The state is chosen from the requested parameters, not the current ones, so a request made
    // since the start can lead to a different measuring state.
    SelectState(ChooseMeasuringState(CAcqStatus::GetRequestedParameters()));
    return current_->Resume();
}

// Resumes an averaging state when no other engine has taken over. With the power monitor in
// charge, for example, ContinueTotalAverage stops it and makes a fresh Start, while in kModeOtdr
// it calls Resume on the total-averaging state.
int32_t CAcqContext::ContinueAverage(int32_t id)
{
    if (mode_ == kModeNone) {
        return CAcqStatus::kNotSetUp;
    }
    if (mode_ == kModePowerMonitor || mode_ == kModeLightCheck || mode_ == kModeLightSource) {
        return StartOtdrState(id);
    }
    mode_ = kModeOtdr;
    SelectState(id);
    return current_->GetStateId() == id ? current_->Resume() : CAcqStatus::kNotSetUp;
}

int32_t CAcqContext::ContinueTotalAverage() { return ContinueAverage(CAcqStatus::kStateTotalAverage); }
int32_t CAcqContext::ContinueDivisionAverage() { return ContinueAverage(CAcqStatus::kStateDivisionAverage); }

int32_t CAcqContext::UpdateParameters() { return current_ != nullptr ? current_->UpdateParameters() : CAcqStatus::kNotSetUp; }

// Stops the engine in charge but leaves mode_ as it is, so a stopped light source still counts as
// the engine in charge until another start.
int32_t CAcqContext::StopMeasurement(bool force)
{
    switch (mode_) {
    case kModeNone:
        return CAcqStatus::kNotSetUp;
    case kModePowerMonitor:
        return powerMonitor_.Stop(force);
    case kModeLightSource:
        return lightSource_.Stop(force);
    default:
        // With the stop state current, later Process calls in kModeOtdr return kNothingToDo.
        SelectState(CAcqStatus::kStateStop);
        return stop_.Stop(force);
    }
}

int32_t CAcqContext::StopAndIdleHardware()
{
    switch (mode_) {
    case kModeLightSource:
        return lightSource_.StopAndIdle();
    case kModePowerMonitor:
    case kModeLightCheck:
        return powerMonitor_.StopAndIdle();
    default:
        // kModeNone also arrives here; the idle is refused for a missing controller, not for the
        // mode.
        if (controller_ == nullptr) {
            return CAcqStatus::kNotSetUp;
        }
        SelectState(CAcqStatus::kStateStop);
        return stop_.StopAndIdle();
    }
}

// One step of the engine in charge. The light source has nothing to do here, the power monitor
// does its own step, and the OTDR modes go to the current state after the checks below.
int32_t CAcqContext::Process()
{
    GetUserLog()->TracePoint(kAcqContextLogCategory, kAcqContextLogPoint);
    switch (mode_) {
    case kModeNone:
        return CAcqStatus::kNotSetUp;
    case kModeLightSource:
        return CAcqStatus::kNothingToDo;
    case kModePowerMonitor:
    case kModeLightCheck:
        return powerMonitor_.Process();
    default:
        break;
    }
    const int32_t id = current_->GetStateId();
    const int32_t step = CAcqStatus::GetStep();
    // kModeClockCalibration passes these checks by and goes directly to the current state, which
    // StartClockCalibration has set to the stop state.
    if (mode_ == kModeOtdr) {
        if (id == CAcqStatus::kStateStop || step == CAcqStatus::kStepWaiting) {
            return CAcqStatus::kNothingToDo;
        }
        if (id == CAcqStatus::kStateWarmUp) {
            int32_t temperature = 0;
            FuncDrvReadTemperature(&temperature);
            // The limit is in ten-thousandths of a degree, so -100000 is -10 degrees. A reading of
            // -95000 (-9.5 degrees) ends the warm-up with kWarmUpReached, while -120000 (-12
            // degrees) lets the state go on. In factory or product mode the limit is not applied
            // and the state is processed at any temperature.
            if (!QueryFactoryOrProductMode() && temperature >= kWarmUpLimit) {
                return CAcqStatus::kWarmUpReached;
            }
        }
    }
    return current_->Process();
}

// What a new temperature means depends on the engine: a measuring OTDR state is compensated, the
// light source gets its drive level updated, and the power monitor only has its bias restored,
// without use of the value.
int32_t CAcqContext::CheckTemperature(int32_t temperature)
{
    switch (mode_) {
    case kModeOtdr: {
        if (CAcqStatus::GetStep() == 0) {
            return CAcqStatus::kNothingToCheck;
        }
        const int32_t id = current_->GetStateId();
        // Only the three measuring states are checked; a plug check or an auto range, for example,
        // runs on whatever the temperature.
        if (id != CAcqStatus::kStateRealtime && id != CAcqStatus::kStateTotalAverage &&
            id != CAcqStatus::kStateDivisionAverage) {
            return CAcqStatus::kNothingToCheck;
        }
        // The limit itself already counts as too cold. The measurement is stopped before the code
        // is returned, so the caller need not stop it.
        if (temperature <= CAcqStatus::kTooColdTenths) {
            StopMeasurement(false);
            return CAcqStatus::kTooCold;
        }
        return CAcqStatus::CompensateTemperature(temperature);
    }
    case kModeLightSource:
        if (temperature <= CAcqStatus::kTooColdTenths) {
            StopMeasurement(false);
            return CAcqStatus::kTooCold;
        }
        return lightSource_.UpdateDriveLevel(temperature);
    case kModePowerMonitor:
        return powerMonitor_.RestoreBiasWhileMeasuring();
    default:
        return CAcqStatus::kNothingToCheck;
    }
}

// ---- Light source ----

void CAcqContext::StopForOtherEngine()
{
    if (mode_ == kModeLightSource) {
        lightSource_.Stop(false);
    } else if (mode_ == kModeOtdr) {
        current_->Stop(false);
    }
}

int32_t CAcqContext::StartLightSourceRun(const LightSourceSequenceBlock& sequence)
{
    if (mode_ == kModeNone) {
        return CAcqStatus::kNotSetUp;
    }
    // Comes before SelectState, because it calls Stop on current_. With the stop state selected
    // first, the running OTDR state would never get its Stop.
    StopOtherEngineForLightSource();
    SelectState(CAcqStatus::kStateStop);
    mode_ = kModeLightSource;
    return lightSource_.RunSequence(sequence);
}

// The same sequence as StartLightSourceRun, except that the engine runs its earlier sequence again
// for the given temperature.
int32_t CAcqContext::RerunLightSourceSequence(int32_t temperature)
{
    if (mode_ == kModeNone) {
        return CAcqStatus::kNotSetUp;
    }
    StopOtherEngineForLightSource();
    SelectState(CAcqStatus::kStateStop);
    mode_ = kModeLightSource;
    return lightSource_.RerunSequence(temperature);
}

int32_t CAcqContext::StartLightSourceOutput(const LightSourceBlock& record, int32_t temperature)
{
    if (mode_ == kModeNone) {
        return CAcqStatus::kNotSetUp;
    }
    StopOtherEngineForLightSource();
    // mode_ is still the old one at this point, so StopMeasurement acts on the engine that was in
    // charge. A light source that is already on is therefore switched off too when a new output is
    // asked for in the cold.
    if (temperature <= CAcqStatus::kTooColdTenths) {
        StopMeasurement(false);
        return CAcqStatus::kTooCold;
    }
    SelectState(CAcqStatus::kStateStop);
    mode_ = kModeLightSource;
    return lightSource_.StartOutput(record, temperature);
}

void CAcqContext::StopOtherEngineForLightSource()
{
    if (mode_ == kModePowerMonitor || mode_ == kModeLightCheck) {
        powerMonitor_.Stop(false);
    } else if (mode_ == kModeOtdr) {
        current_->Stop(false);
    }
}

int32_t CAcqContext::RestartLightSourceOutput(const LightSourceBlock& record, int32_t value)
{
    // A restart never takes over from another engine: in any other mode nothing is touched and
    // kOtherEngine comes back.
    return mode_ == kModeLightSource ? lightSource_.RestartOutput(record, value) : kOtherEngine;
}

int32_t CAcqContext::RestartStoredLightSourceOutput(int32_t value)
{
    return mode_ == kModeLightSource ? lightSource_.RestartStoredOutput(value) : kOtherEngine;
}

// ---- Power monitor ----

int32_t CAcqContext::StartPowerMonitorZeroSet()
{
    if (mode_ == kModeNone) {
        return CAcqStatus::kNotSetUp;
    }
    // Stops the light source or the OTDR state. A power monitor already in charge is not stopped
    // and gets the new start directly.
    StopForOtherEngine();
    SelectState(CAcqStatus::kStateStop);
    mode_ = kModePowerMonitor;
    return powerMonitor_.StartZeroSet();
}

int32_t CAcqContext::StartPowerMonitorMeasuring()
{
    if (mode_ == kModeNone) {
        return CAcqStatus::kNotSetUp;
    }
    StopForOtherEngine();
    SelectState(CAcqStatus::kStateStop);
    mode_ = kModePowerMonitor;
    return powerMonitor_.StartMeasuring();
}

int32_t CAcqContext::StartLightCheck()
{
    if (mode_ == kModeNone) {
        return CAcqStatus::kNotSetUp;
    }
    StopForOtherEngine();
    // The stop state is not selected here, so GetCurrentStateId goes on naming the state that was
    // last selected.
    mode_ = kModeLightCheck;
    return powerMonitor_.StartLightCheck();
}

int32_t CAcqContext::ContinuePowerMonitor()
{
    // Light-check mode is refused as well, although the same engine serves it.
    return mode_ == kModePowerMonitor ? powerMonitor_.ContinueMeasuring() : kNotPowerMonitor;
}

void CAcqContext::ResetPowerMonitorEngine() { powerMonitor_.ClearMeasuringFlag(); }

void CAcqContext::GetPowerMonitorReferenceTables(std::array<int32_t, 2 * CPowerMonitorEngine::kRanges>* tables) const
{
    powerMonitor_.GetReferenceTables(tables);
}

int32_t CAcqContext::GetPowerMonitorRawReading() const { return powerMonitor_.GetRawReading(); }
uint16_t CAcqContext::GetPowerMonitorRange() const { return powerMonitor_.GetRange(); }

bool CAcqContext::GetPowerMonitorPower(int32_t* power) const
{
    // Outside kModePowerMonitor the engine is not asked, so *power keeps the caller's value.
    return mode_ == kModePowerMonitor && powerMonitor_.GetPower(power);
}

// ---- Clock calibration ----

bool CAcqContext::StartClockCalibration()
{
    if (mode_ == kModeNone) {
        return false;
    }
    SelectState(CAcqStatus::kStateStop);
    // SelectInput stops the sequencer and zeroes the drive before it switches. When it fails the
    // mode stays unchanged, but the stop state is already selected.
    if (!controller_->SelectInput(kClockCalibrationInput)) {
        return false;
    }
    mode_ = kModeClockCalibration;
    return true;
}

bool CAcqContext::EndClockCalibration()
{
    if (mode_ == kModeNone) {
        return false;
    }
    SelectState(CAcqStatus::kStateStop);
    if (!controller_->SelectInput(0)) {
        return false;
    }
    // The mode becomes kModeOtdr whichever it was before. After a refused SelectInput it is kept,
    // so the call can be repeated.
    mode_ = kModeOtdr;
    return true;
}

// ---- Results and read-outs ----

int32_t CAcqContext::GetAveragedCount() const { return CAcqStatus::GetAveragedCount(); }
int32_t CAcqContext::GetElapsedSeconds() const { return CAcqStatus::GetElapsedSeconds(); }
void CAcqContext::GetRunTimeStamp(int64_t& stamp) const { stamp = CAcqStatus::GetRunTimeStamp(); }
int32_t CAcqContext::GetLevelLimit() const { return CAcqStatus::GetFirstLevelLimit(); }
int32_t CAcqContext::GetEndLimit() const { return CAcqStatus::GetEndLimit(); }
uint16_t CAcqContext::GetLocatorResult() const { return CAcqStatus::GetLocatorResult(); }
void CAcqContext::GetRealtimeLevel(uint16_t& level) const { level = CAcqStatus::GetRealtimeLevel(); }
uint16_t CAcqContext::GetAttenuatorCalibrationValue() const
{
    return controller_ != nullptr ? controller_->GetD2Word() : 0;
}

bool CAcqContext::GetAmpCalibrationResults(int32_t& first, int32_t& second) const
{
    // -1 stands for no result, also when there is no controller. Both values are written even when
    // the method returns false.
    first = controller_ != nullptr ? controller_->GetOffsetLevel2() : -1;
    second = controller_ != nullptr ? controller_->GetOffsetLevel3() : -1;
    return first != -1 && second != -1;
}

bool CAcqContext::GetAveragedData(int32_t& count, const uint16_t*& data) const
{
    return buffer_ != nullptr && buffer_->GetTrace(count, data);
}

bool CAcqContext::GetNoiseLevel(int32_t& level) const
{
    const RunParameters& p = CAcqStatus::GetCurrentParameters();
    // The flag is true only for an averaged run in divided mode; both the kind and the mode have
    // to match.
    return buffer_ != nullptr && buffer_->GetNoiseLevel(level, p.measurementKind == RunParameters::kKindAveraged &&
                                             p.averageMode == RunParameters::kModeDivided);
}

int32_t CAcqContext::GetNoiseLevel() const
{
    int32_t level = 0;
    // The success flag is dropped, so 0 can mean either a level of 0 or none at all. Callers that
    // must tell them apart use the other overload.
    GetNoiseLevel(level);
    return level;
}

std::span<const AcqDivisionRecord, CAcqDataBuffer::kDivisionCount> CAcqContext::GetDivisionRecords() const
{
    return buffer_->GetDivisionRecords();
}

int32_t CAcqContext::GetNoiseWidth() const { return buffer_ != nullptr ? buffer_->GetNoiseWidth() : 0; }

bool CAcqContext::ReadCalibrationWave(uint8_t index, int32_t& count, const uint32_t*& data) const
{
    return buffer_ != nullptr && buffer_->GetTotalSums(index, count, data);
}

void CAcqContext::ClearAveragingProgress() { CAcqStatus::ClearProgressFlag(); }

bool CAcqContext::NeedsLongSpanReprocess()
{
    return buffer_ != nullptr && buffer_->PrepareLongSpanReprocess(CAcqStatus::GetCurrentParameters().pointCount);
}

bool CAcqContext::ReprocessAveragedData(int32_t coefficient)
{
    if (buffer_ == nullptr) {
        return false;
    }
    // Set before the rebuild, which has to work with the new coefficient. It stays set when the
    // rebuild fails.
    buffer_->SetDivisionDriftCoefficient(0, coefficient);
    return CAcqStatus::RebuildDividedTrace();
}
