/*
 * Runs the Valid notification handlers and, where they return 0, resets the averaging progress or
 * stops the measurement in the acquisition context. Without a context that second part is left
 * out.
 */
#include "grams/acq/NotifyAcqGram.h"

#include "engine/acquisition/AcqContext.h"
#include "grams/acq/AcqKindSupport.h"
#include "params/Gram.h"
#include "params/areas/PowerMonitorBaseGram.h"

int32_t CNotifyAcqGram::OnNotification22()
{
    if (CNotifyValidGram::OnNotification22() == 0) {
        if (CAcqContext* context = AcqContextOf(GetOwner())) {
            context->ClearAveragingProgress();
        }
    }
    return 0;
}

int32_t CNotifyAcqGram::OnNotification26(uint16_t index)
{
    CNotifyValidGram::OnNotification26(index);
    return 0;
}

// Bypasses the Valid handler and ignores the value; the result is the calibration start's code.
int32_t CNotifyAcqGram::OnNotification71(int32_t /*value*/)
{
    const CGram* owner = GetOwner();
    CPowerMonitorBaseGram* monitor = owner != nullptr ? owner->GetPowerMonitorGram() : nullptr;
    return monitor != nullptr ? monitor->StartOpmCalibration() : 0;
}

// The argument is the Valid handler's finished result. A refusal leaves the measurement running,
// yet the caller still gets 0.
int32_t CNotifyAcqGram::StopAfter(int32_t baseResult)
{
    if (baseResult == 0) {
        if (CAcqContext* context = AcqContextOf(GetOwner())) {
            context->StopMeasurement(false);
        }
    }
    return 0;
}

int32_t CNotifyAcqGram::OnNotification120(int32_t value)
{
    return StopAfter(CNotifyValidGram::OnNotification120(value));
}

int32_t CNotifyAcqGram::OnNotification121(int32_t value)
{
    return StopAfter(CNotifyValidGram::OnNotification121(value));
}
