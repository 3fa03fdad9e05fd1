/*
 * Starts or stops the optical power meter when the instrument's menu changes. The Valid handler
 * runs first; the menu is then read back from the owner, and that decides, not the argument. The
 * running status is set before the meter is started or stopped.
 */
#include "grams/powermeter/MenuOpticalPowerMeterAcqGram.h"

#include "grams/valid/ValidGramSupport.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "platform/status/InstrumentStatus.h"

namespace {

constexpr uint16_t kMenuOpmPowerMeterMenu = 5;
constexpr uint16_t kMenuOpmLossTestMenu = 11;

} // namespace

int32_t CMenuOpticalPowerMeterAcqGram::SetMenuFunction(uint16_t value)
{
    if (const int32_t valid = CMenuValidGram::SetMenuFunction(value); valid != 0) {
        return valid;
    }
    CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    CPowerMeterBaseGram* powerMeter = owner->GetPowerMeterGram();
    CPowerMeterData* data = owner->GetPowerMeterManager();
    CInstrumentStatus& status = GetInstrumentStatus();
    const uint16_t menu = MenuFunctionOf(*owner);
    if (menu != kMenuOpmPowerMeterMenu && menu != kMenuOpmLossTestMenu) {
        status.SetOpticalPowerMeterRunning(false);
        // The stop is sent only when a module is present, and its result is ignored: leaving the
        // meter's menus succeeds either way.
        if (powerMeter != nullptr && data != nullptr && data->IsModulePresent() != 0) {
            powerMeter->RunFunction1();
        }
        return 0;
    }
    status.SetOpticalPowerMeterRunning(true);
    if (data != nullptr) {
        // Averaging is put in order before RunFunction0 below starts new readings.
        data->ReapplyAverageTimes();
        if (menu == kMenuOpmLossTestMenu || (powerMeter != nullptr && powerMeter->GetFunction30() == 1)) {
            data->ResetChannelAveraging();
        }
    }
    return powerMeter != nullptr ? powerMeter->RunFunction0() : 0;
}
