/*
 * Forwards notification 71, once the Valid handler accepts it, to the power-monitor gram as a
 * calibration start; without an owner or such a gram the result is 0.
 */
#include "grams/powermeter/NotifyOpticalPowerMeterAcqGram.h"

#include "params/Gram.h"
#include "params/areas/PowerMonitorBaseGram.h"

int32_t CNotifyOpticalPowerMeterAcqGram::OnNotification71(int32_t value)
{
    if (const int32_t valid = CNotifyValidGram::OnNotification71(value); valid != 0) {
        return valid;
    }
    CPowerMonitorBaseGram* powerMonitor = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorGram() : nullptr;
    return powerMonitor != nullptr ? powerMonitor->StartOpmCalibration() : 0;
}
