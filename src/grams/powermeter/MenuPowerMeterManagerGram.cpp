/*
 * Clears the loss-test run flag when menu 11 or 0 is requested, once the Valid handler has
 * accepted the change. Without power-meter data nothing happens.
 */
#include "grams/powermeter/MenuPowerMeterManagerGram.h"

#include "measure/PowerMeterData.h"
#include "params/Gram.h"

int32_t CMenuPowerMeterManagerGram::SetMenuFunction(uint16_t value)
{
    if (const int32_t valid = CMenuValidGram::SetMenuFunction(value); valid != 0) {
        return valid;
    }
    CPowerMeterData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
    if (data != nullptr && (value == 11 || value == 0)) {
        data->SetLossTestRunFlag(false);
    }
    return 0;
}
