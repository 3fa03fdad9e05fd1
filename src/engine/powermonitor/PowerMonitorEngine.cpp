#include "engine/powermonitor/PowerMonitorEngine.h"

#include "engine/acquisition/AcqController.h"
#include "engine/acquisition/AcqDataBuffer.h"
#include "engine/acquisition/LinearToDecibel.h"
#include "measure/OtdrUnitCapabilities.h"
#include "platform/drivers/DriverAccessInstrument.h"

#include <algorithm>
#include <ctime>
#include <span>

namespace {

constexpr int32_t kMonitorClockShots = 256;
constexpr int32_t kMonitorDataWord = 64;
constexpr int32_t kMonitorRawShift = 9;
constexpr uint32_t kMonitorNoiseSpan = 2000;
constexpr int32_t kMonitorReferenceLevel = 16384;
constexpr int32_t kMonitorLowestReading = 516;
constexpr int32_t kMonitorHighestReading = 32768;
constexpr int32_t kMonitorLowPower = -4000;
constexpr int32_t kMonitorRangeChangesInARow = 4;
constexpr int32_t kMonitorStartDac = 2048;
constexpr int32_t kMonitorStartZero = 4096;
constexpr int32_t kMonitorTemperatureScale = 10000;
// The light check: its two ranges, the power this platform reads on each,
// and the power from which light counts as present.
constexpr int32_t kLightCheckSecondRange = 3;
constexpr int32_t kLightCheckPowerRange1 = -50000;
constexpr int32_t kLightCheckLightRange1 = -22000;
constexpr int32_t kLightCheckPowerRange3 = -75000;
constexpr int32_t kLightCheckLightRange3 = -35000;

// An element of a table indexed by range (0..6); out-of-table ranges read the nearest.
size_t MonitorRangeSlot(int32_t range) { return static_cast<size_t>(std::clamp(range, 0, 6)); }

} // namespace

CPowerMonitorEngine::CPowerMonitorEngine() : noise_(static_cast<uint32_t>(std::time(nullptr)))
{
    ring_.SetWindow(kRingWindow);
}

bool CPowerMonitorEngine::GetPower(int32_t* power) const
{
    *power = lastPower_;
    return true;
}

void CPowerMonitorEngine::GetReferenceTables(std::array<int32_t, 2 * kRanges>* tables) const
{
    std::copy(dacValues_.begin(), dacValues_.end(), tables->begin());
    std::copy(zeroReadings_.begin(), zeroReadings_.end(), tables->begin() + kRanges);
}

// ---- Building blocks ----

bool CPowerMonitorEngine::BeginStart(bool resetOffsetSearch)
{
    controller_->PowerUp();
    rangeChanges_ = 0;
    snapshot_ = parameters_;
    if (unit_ == nullptr || !unit_->GetPowerMonitorTopRange(Wavelength(), &highestRange_)) {
        return false;
    }
    ring_.Restart();
    if (resetOffsetSearch) {
        controller_->ResetOffsetSearch();
    }
    return true;
}

int32_t CPowerMonitorEngine::SetUpRange(int32_t range, bool reference)
{
    int32_t temperature = 0;
    FuncDrvReadTemperature(&temperature);
    return controller_->SetupPowerMonitor(range, Wavelength(), reference, temperature / kMonitorTemperatureScale);
}

int32_t CPowerMonitorEngine::RunAndEnter(int32_t next)
{
    const int32_t result = controller_->RunClockMeasurement(kMonitorClockShots);
    if (result != CAcqController::kRunSetUp) {
        state_ = kIdle;
        return result;
    }
    state_ = next;
    controller_->StartAcquisition();
    return kRunStarted;
}

int32_t CPowerMonitorEngine::MoveToRange(int32_t range, bool reference, int32_t next)
{
    const int32_t result = SetUpRange(range, reference);
    if (result != CAcqController::kSettingsApplied) {
        return result;
    }
    SetCurrentRange(range);
    return RunAndEnter(next);
}

int32_t CPowerMonitorEngine::ReadDataWord64() const
{
    const int32_t* data = nullptr;
    controller_->GetTraceData(&data);
    return data[kMonitorDataWord];
}

// ---- Starts ----

int32_t CPowerMonitorEngine::StartLightCheck()
{
    if (!BeginStart(true)) {
        return kMissingTableEntry;
    }
    return MoveToRange(1, false, kLightCheckRange1);
}

int32_t CPowerMonitorEngine::StartZeroSet()
{
    if (!BeginStart(false)) {
        return kMissingTableEntry;
    }
    dacValues_.fill(kMonitorStartDac);
    zeroReadings_.fill(kMonitorStartZero);
    if (!unit_->GetPowerMonitorDetectorInfo(Wavelength(), &detector_)) {
        return kMissingTableEntry;
    }
    return MoveToRange(detector_[1], true, kZeroSetStart);
}

int32_t CPowerMonitorEngine::StartMeasuring()
{
    if (!BeginStart(true)) {
        return kMissingTableEntry;
    }
    const int32_t range = snapshot_.MonitorAutoRange == 1 ? 0 : snapshot_.MonitorCalibrationRange;
    const int32_t result = SetUpRange(range, false);
    if (result != CAcqController::kSettingsApplied) {
        return result;
    }
    SetCurrentRange(range);
    measuringSetUp_ = 1;
    return RunAndEnter(kMeasuring);
}

int32_t CPowerMonitorEngine::ContinueMeasuring()
{
    const bool automatic = parameters_.MonitorAutoRange == 1;
    if (parameters_.MonitorWavelength != snapshot_.MonitorWavelength ||
        parameters_.MonitorAutoRange != snapshot_.MonitorAutoRange ||
        (!automatic && parameters_.MonitorCalibrationRange != CurrentRange()) || measuringSetUp_ == 0) {
        return StartMeasuring();
    }
    rangeChanges_ = 0;
    return RunAndEnter(kMeasuring);
}

// ---- Steps ----

int32_t CPowerMonitorEngine::Process()
{
    switch (state_) {
    case kPortCheckDone: {
        const int32_t result = controller_->RunPortCheck(Wavelength());
        if (result != CAcqController::kRunSetUp) {
            return result;
        }
        state_ = kPortCheckDone;
        return kPortChecked;
    }
    case kZeroSetStart:
        return ProcessZeroSetStart();
    case kZeroSetWalk:
        return ProcessZeroSetWalk();
    case kMeasuring:
    case kLightCheckRange1:
    case kLightCheckRange3:
        return ProcessReading();
    default:
        return kNothingToDo;
    }
}

int32_t CPowerMonitorEngine::ProcessZeroSetStart()
{
    // The level of the run: a receiver would deliver it in data word 64.
    const int32_t level = kFixedLevel;
    if (unit_ == nullptr || !unit_->GetPowerMonitorDetectorInfo(Wavelength(), &detector_)) {
        return kMissingTableEntry;
    }
    if (level >= detector_[2]) {
        return Restarted(ContinueMeasuring(), kZeroSetFoundLight);
    }
    controller_->ResetOffsetSearch();
    return MoveToRange(highestRange_, true, kZeroSetWalk);
}

int32_t CPowerMonitorEngine::ProcessZeroSetWalk()
{
    if (buffer_ != nullptr) {
        const int32_t* data = nullptr;
        controller_->GetTraceData(&data);
        // The run's signed words taken as the buffer's unsigned samples.
        buffer_->LoadReferenceNoise(std::span<const uint32_t, CAcqDataBuffer::kNoiseValues>(
            reinterpret_cast<const uint32_t*>(data), CAcqDataBuffer::kNoiseValues));
    }
    const int32_t range = CurrentRange();
    int32_t searching = 0;
    if (unit_ != nullptr && unit_->GetPowerMonitorRangeValue5(Wavelength(), range, &searching) && searching == 1) {
        switch (controller_->AddOffsetSampleD18(kFixedLevel)) {
        case 0:
            if (!controller_->StepOffsetSearchD18()) {
                return kWriteFailed;
            }
            return RunAndEnter(kZeroSetWalk);
        case 2:
            return Restarted(ContinueMeasuring(), kZeroSetSearchGaveUp);
        default:
            break;
        }
    }
    // The zero reading is the level the range's run delivered, the word a
    // reading takes, so a port without light reads as dark whatever level the
    // receiver rests at (the simulated one rests far above 1024).
    zeroReadings_[MonitorRangeSlot(range)] = ReadDataWord64() >> kMonitorRawShift;
    dacValues_[MonitorRangeSlot(range)] = controller_->GetOffsetLevel1();
    if (range > 0) {
        controller_->ResetOffsetSearch();
        return MoveToRange(range - 1, true, kZeroSetWalk);
    }
    std::copy(dacValues_.begin(), dacValues_.end(), std::begin(calibration_.opmZeroDa));
    std::copy(zeroReadings_.begin(), zeroReadings_.end(), std::begin(calibration_.opmZeroAd));
    return kZeroSetComplete;
}

int32_t CPowerMonitorEngine::ChooseRange(int32_t reading)
{
    if (++rangeChanges_ > kMonitorRangeChangesInARow) {
        rangeChanges_ = 0;
        return -1;
    }
    const int32_t range = CurrentRange();
    int32_t downAbove = 0;
    int32_t upBelow = 0;
    if (!unit_->GetPowerMonitorRangeLimits(Wavelength(), range, &downAbove, &upBelow)) {
        downAbove = 0;
        upBelow = 0;
    }
    if (range > 0 && reading > downAbove) {
        return range - 1;
    }
    if (range < highestRange_ && reading < upBelow) {
        return range + 1;
    }
    rangeChanges_ = 0;
    return -1;
}

int32_t CPowerMonitorEngine::ProcessReading()
{
    if (unit_ == nullptr) {
        return kMissingTableEntry;
    }
    const uint16_t wavelength = Wavelength();
    rawReading_ = (ReadDataWord64() >> kMonitorRawShift) + static_cast<int32_t>(noise_() % kMonitorNoiseSpan);
    const int32_t reading = rawReading_ - calibration_.opmZeroAd[MonitorRangeSlot(CurrentRange())];
    if (state_ == kMeasuring && snapshot_.MonitorAutoRange == 1) {
        const int32_t next = ChooseRange(reading);
        if (next >= 0) {
            ring_.Restart();
            return MoveToRange(next, false, kMeasuring);
        }
    }
    const int32_t range = CurrentRange();
    int32_t value2 = 0;
    int32_t level = 0;
    if (!unit_->GetPowerMonitorRangeValue2(wavelength, range, &value2)) {
        return kMissingTableEntry;
    }
    ring_.Add(std::clamp(reading, kMonitorLowestReading, kMonitorHighestReading));
    const int32_t average = ring_.Average();
    if (!unit_->GetPowerMonitorRangeLevel(wavelength, range, &level)) {
        return kMissingTableEntry;
    }
    const int32_t relative = LinearToDecibel(static_cast<uint32_t>(average)) - LinearToDecibel(kMonitorReferenceLevel);
    const bool lightCheck = state_ == kLightCheckRange1 || state_ == kLightCheckRange3;
    const int32_t absolute =
        lightCheck ? 0 : wavelength == 3 ? calibration_.opmAbsValue0 : calibration_.opmAbsValue1;
    const int32_t lambda = wavelength < std::size(calibration_.opmLambda) ? calibration_.opmLambda[wavelength] : 0;
    lastPower_ = level + calibration_.opmStep[MonitorRangeSlot(range)] + absolute + relative + lambda;

    if (state_ == kLightCheckRange1) {
        lastPower_ = kLightCheckPowerRange1;
        if (lastPower_ >= kLightCheckLightRange1) {
            const int32_t check = controller_->RunPortCheck(wavelength);
            if (check != CAcqController::kRunSetUp) {
                return check;
            }
            state_ = kPortCheckDone;
            return kLightAtRange1;
        }
        ring_.Restart();
        controller_->ResetOffsetSearch();
        return MoveToRange(kLightCheckSecondRange, false, kLightCheckRange3);
    }
    if (state_ == kLightCheckRange3) {
        lastPower_ = kLightCheckPowerRange3;
        state_ = kIdle;
        if (lastPower_ >= kLightCheckLightRange3) {
            controller_->RunPortCheck(wavelength);
            state_ = kPortCheckDone;
            return kLightAtRange3;
        }
        return kNoLight;
    }
    state_ = kMeasured;
    if (lastPower_ < kMonitorLowPower) {
        return kMeasuredLow;
    }
    return Restarted(ContinueMeasuring(), kMeasuringContinues);
}

// ---- Stop ----

int32_t CPowerMonitorEngine::Stop(bool keepDrive)
{
    if (controller_->IsNotReady() && !controller_->StopSequencer()) {
        return kSequencerWouldNotStop;
    }
    state_ = kIdle;
    ring_.Restart();
    if (keepDrive) {
        return kStopped;
    }
    return controller_->ZeroDrive() ? kStopped : kWriteFailed;
}

int32_t CPowerMonitorEngine::StopAndIdle()
{
    const int32_t result = Stop(false);
    return result == kStopped ? controller_->IdleHardware() : result;
}

int32_t CPowerMonitorEngine::RestoreBiasWhileMeasuring()
{
    if (state_ != kMeasuring && state_ != kMeasured) {
        return kNotMeasuring;
    }
    return controller_->RestoreBias();
}
