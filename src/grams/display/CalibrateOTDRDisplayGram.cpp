/*
 * Passes a module type change to the Valid step and, once that returns zero, refreshes the display
 * in menu functions 3 and 5.
 */
#include "grams/display/CalibrateOTDRDisplayGram.h"

#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "screens/tools/LightSourceRootContainer.h"

namespace {

constexpr uint16_t kCalibrateGramLightSource = 3;
constexpr uint16_t kCalibrateGramPowerMeter = 5;

} // namespace

int32_t CCalibrateOTDRDisplayGram::SetModuleType(uint16_t value)
{
    // The menu is read before the Valid step, so the choice below rests on the menu in force when
    // the call came in.
    const uint16_t menu = ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
    const int32_t result = CCalibrateOTDRValidGram::SetModuleType(value);
    if (result != 0 || (menu != kCalibrateGramLightSource && menu != kCalibrateGramPowerMeter)) {
        return result;
    }
    return RunDisplayRefresh(GetDisplayContext(), [] { return 0; }, [menu](CDisplayManager& manager) {
        if (menu == kCalibrateGramLightSource) {
            if (auto* light = static_cast<CLightSourceRootContainer*>(manager.GetLightSourceRoot())) {
                light->RedrawPanels();
            }
        }
    });
}
