#include "engine/lightsource/LightSourceEngine.h"

#include "engine/acquisition/AcqController.h"
#include "engine/lightsource/AcqNotifyPoster.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/DisplayFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/UserLog.h"

#include <algorithm>

namespace {

constexpr int32_t kNotifyRetryWait = 50;
constexpr int32_t kNotifyFailedSendLimit = 1000;
constexpr uint16_t kNoPreviousWavelength = 9999;
constexpr int32_t kFirstWavelengthPause = 200;
constexpr int32_t kNewWavelengthWait = 800;
constexpr int32_t kRepeatWaitFirst = 100;
constexpr int32_t kRepeatWaitSecond = 400;
constexpr int32_t kAnnouncedItemPause = 500;
constexpr int32_t kPatternLogCategory = 20;

// The air time of a word of n bytes, in ms.
int32_t PatternAirTime(int32_t length) { return (length * 3600 + 13563) / 1001; }

} // namespace

void CLightSourceEngine::Wait(int32_t milliseconds)
{
    controller_->Sleep(milliseconds / 10 * 10);
    for (int32_t i = 0; i < milliseconds % 10; ++i) {
        controller_->BusyWait(1);
    }
}

bool CLightSourceEngine::NotifyDisplayWavelength(uint16_t wavelength)
{
    CAcqNotifyPoster* poster = GetAcqNotifyPoster();
    if (poster == nullptr) {
        return false;
    }
    GramFunctionRequest request{};
    request.requester = static_cast<uint32_t>(poster->RequesterId());
    request.operation = kOperationSet;
    request.area = kAreaDisplay;
    request.function = DisplayFunction::LightSourceCalibrationWavelength;
    request.SetValue16(wavelength);
    int32_t failedSendWait = 0;
    for (;;) {
        const bool free = poster->IsFree();
        if (free && poster->Send(request) == 0) {
            poster->Announce();
            return true;
        }
        if (GetInstrumentStatus().IsLightSourceBusy()) {
            return false;
        }
        if (free) {
            // The send failed: retried for a while, then given up, so that
            // the acquisition task cannot loop on a broken mailbox.
            if (failedSendWait >= kNotifyFailedSendLimit) {
                return false;
            }
            failedSendWait += kNotifyRetryWait;
        }
        controller_->Sleep(kNotifyRetryWait);
    }
}

int32_t CLightSourceEngine::StartOutput(const LightSourceBlock& record, int32_t temperature)
{
    current_ = record;
    controller_->PowerUp();
    const int32_t prepared = controller_->PrepareLightSource(record.wavelength, temperature);
    if (prepared != CAcqController::kSettingsApplied) {
        return prepared;
    }
    const int32_t modulated = controller_->SetModulation(record.modulation);
    if (modulated != CAcqController::kRunSetUp) {
        return modulated;
    }
    NotifyDisplayWavelength(record.wavelength);
    running_ = 1;
    return kStarted;
}

int32_t CLightSourceEngine::RestartOutput(const LightSourceBlock& record, int32_t temperature)
{
    if (running_ == 0) {
        current_ = record;
        return kStarted;
    }
    const int32_t stopped = Stop(true);
    return stopped == kStopped ? StartOutput(record, temperature) : stopped;
}

int32_t CLightSourceEngine::RestartStoredOutput(int32_t temperature)
{
    const LightSourceBlock record = current_;
    return RestartOutput(record, temperature);
}

int32_t CLightSourceEngine::RunSequence(const LightSourceSequenceBlock& sequence)
{
    controller_->PowerUp();
    const bool wasRunning = running_ != 0;
    bool paused = false;
    uint16_t previous = kNoPreviousWavelength;
    const bool announce = sequence.displayFlag == 1;
    const int32_t items = std::min(sequence.itemCount, LightSourceSequenceBlock::kMaxItems);
    for (int32_t i = 0; i < items; ++i) {
        if (!GetInstrumentStatus().IsOpticalLightSourceOn()) {
            return kStarted;
        }
        const auto wavelength = static_cast<uint16_t>(sequence.wavelengths[i]);
        if (announce) {
            NotifyDisplayWavelength(wavelength);
        }
        const bool newWavelength = wavelength != previous;
        if (newWavelength) {
            const int32_t prepared = controller_->PrepareLightSource(wavelength, sequence.temperature);
            current_.wavelength = wavelength;
            if (prepared != CAcqController::kSettingsApplied) {
                return prepared;
            }
            const int32_t modulated = controller_->SetModulation(sequence.modulation);
            if (modulated != CAcqController::kRunSetUp) {
                return modulated;
            }
            if (!wasRunning && !paused) {
                controller_->Sleep(kFirstWavelengthPause);
                paused = true;
            }
        }
        previous = wavelength;
        const int32_t repeats = std::max(sequence.repeatCount, 1);
        for (int32_t r = 0; r < repeats; ++r) {
            if (newWavelength) {
                controller_->Sleep(kNewWavelengthWait);
            } else {
                controller_->Sleep(kRepeatWaitFirst);
                controller_->Sleep(kRepeatWaitSecond);
            }
            UserLogTrace(kPatternLogCategory, 0);
            const int32_t sent = controller_->SendPattern(sequence.items[i], sequence.lengths[i]);
            if (sent != CAcqController::kRunSetUp) {
                return sent;
            }
            Wait(PatternAirTime(sequence.lengths[i]));
            UserLogTrace(kPatternLogCategory, 1);
        }
        if (announce) {
            controller_->Sleep(kAnnouncedItemPause);
        }
    }
    running_ = 1;
    stored_ = sequence;
    return kStarted;
}

int32_t CLightSourceEngine::RerunSequence(int32_t temperature)
{
    LightSourceSequenceBlock sequence = stored_;
    sequence.temperature = temperature;
    const int32_t result = RunSequence(sequence);
    return result == kStarted ? kRepeated : result;
}

int32_t CLightSourceEngine::UpdateDriveLevel(int32_t temperature)
{
    if (running_ == 0) {
        return kNotRunning;
    }
    return controller_->SetDriveLevel(current_.wavelength, temperature);
}

int32_t CLightSourceEngine::Stop(bool keepDrive)
{
    controller_->SwitchesOff();
    running_ = 0;
    if (keepDrive) {
        return kStopped;
    }
    return controller_->ZeroDrive() ? kStopped : kWriteFailed;
}

int32_t CLightSourceEngine::StopAndIdle()
{
    const int32_t result = Stop(false);
    return result == kStopped ? controller_->IdleHardware() : result;
}
