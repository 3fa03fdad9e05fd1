/*
 * Starts, continues, zero-sets and stops the power monitor through the acquisition context. The
 * settings and calibration block are handed over before a start, so the engine works with the
 * container's present values. A start answered with 2 sets the shared AcquisitionRunKind to 4 and
 * is reported as 0.
 */
#include "grams/acq/PowerMonitorAcqGram.h"

#include "engine/acquisition/AcqContext.h"
#include "grams/acq/AcqKindSupport.h"
#include "measure/PowerMonitorData.h"
#include "params/AcquisitionRunKind.h"
#include "params/Gram.h"
#include "platform/status/DisplayFlags.h"

namespace {
constexpr int32_t kMonitorStarted = 2;
constexpr int32_t kMonitorRunWord = 4;
} // namespace

int32_t CPowerMonitorAcqGram::CheckBattery() { return CheckAcqBattery(GetOwner()); }

// Begins with a copy of the stored record, so fields not overwritten below, such as the reading,
// are kept.
PowerMonitorBlock CPowerMonitorAcqGram::BuildParameters()
{
    PowerMonitorBlock record = Data();
    record.MonitorWavelength = GetWavelength();
    record.MonitorReference = GetReference();
    record.MonitorOffset = GetOffset();
    record.MonitorLowerThreshold = GetLowerThreshold();
    record.MonitorUpperThreshold = GetUpperThreshold();
    record.MonitorUnit = GetUnit();
    record.MonitorCalibrationRange = GetCalibrationRange();
    record.MonitorAutoRange = GetCalibrationAutoRange();
    return record;
}

// The calibration block is handed over even without a context.
void CPowerMonitorAcqGram::HandOverSettings()
{
    if (CAcqContext* context = AcqContextOf(GetOwner())) {
        context->SetPowerMonitorParameters(BuildParameters());
    }
    HandOverAcqCalibrationBlock(GetOwner());
}

// A failed start also writes the run word, as 0. Code 2 gives word 4 and result 0.
int32_t CPowerMonitorAcqGram::RunWordAfter(int32_t code)
{
    const bool started = code == kMonitorStarted;
    AcquisitionRunKind.store(started ? kMonitorRunWord : 0);
    return started ? 0 : code;
}

int32_t CPowerMonitorAcqGram::StartOpmCalibration()
{
    if (const int32_t check = CheckBattery(); check != 0) {
        return check;
    }
    CAcqContext* context = AcqContextOf(GetOwner());
    if (context == nullptr) {
        return 0;
    }
    // The pending refresh is dropped before the new run starts.
    PowerMonitorRefreshPending.store(0);
    HandOverSettings();
    ResetAcquisitionRun();
    const int32_t code = context->StartPowerMonitorMeasuring();
    if (code == kMonitorStarted) {
        AcquisitionRunKind.store(kMonitorRunWord);
        return 0;
    }
    return code;
}

// The stop's code is ignored: the run state is cleared and 0 returned in either case.
int32_t CPowerMonitorAcqGram::StopOpmCalibration()
{
    StopAcqMeasurement(GetOwner());
    ResetAcquisitionRun();
    PowerMonitorRefreshPending.store(0);
    AcquisitionRunKind.store(0);
    return 0;
}

int32_t CPowerMonitorAcqGram::SetFunction2()
{
    CAcqContext* context = AcqContextOf(GetOwner());
    if (context == nullptr) {
        return 0;
    }
    HandOverSettings();
    ResetAcquisitionRun();
    return RunWordAfter(context->ContinuePowerMonitor());
}

int32_t CPowerMonitorAcqGram::StartZeroSet()
{
    CAcqContext* context = AcqContextOf(GetOwner());
    if (context == nullptr) {
        return 0;
    }
    HandOverSettings();
    // Forced stop, so the zero set does not start over a running measurement.
    context->StopMeasurement(true);
    ResetAcquisitionRun();
    return RunWordAfter(context->StartPowerMonitorZeroSet());
}

// The settings are handed over even when the Valid handler refuses the value.
int32_t CPowerMonitorAcqGram::SetWavelength(uint16_t value)
{
    const int32_t valid = CPowerMonitorValidGram::SetWavelength(value);
    HandOverSettings();
    return valid;
}

// Goes straight to the monitor data without the Valid handler.
int32_t CPowerMonitorAcqGram::SetCalibrationRange(uint16_t value)
{
    if (CPowerMonitorData* monitor = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr) {
        monitor->SetRange(value);
    }
    return 0;
}
