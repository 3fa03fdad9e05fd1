/*
 * Stops the measurement and idles the hardware through the acquisition context once the Valid
 * handler has accepted function 6, 8 or 12.
 */
#include "grams/acq/MenuAcqGram.h"

#include "engine/acquisition/AcqContext.h"
#include "grams/acq/AcqKindSupport.h"

int32_t CMenuAcqGram::SetMenuFunction(uint16_t value)
{
    if (const int32_t valid = CMenuValidGram::SetMenuFunction(value); valid != 0) {
        return valid;
    }
    if (value == 6 || value == 8 || value == 12) {
        if (CAcqContext* context = AcqContextOf(GetOwner())) {
            context->StopAndIdleHardware();
        }
    }
    return 0;
}
