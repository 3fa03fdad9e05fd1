/*
 * Holds the Setup menu's selection and the system setup's sub-view byte, and passes the related
 * settings on to the gram areas.
 */
#include "screens/menus/SystemSetupRules.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "widgets/WidgetDisplay.h"

namespace {

constexpr uint16_t kScheduleSelection = 101;
constinit uint16_t setupMenuSelection = 0;
constinit uint8_t systemSetupSubView = 0;

} // namespace

uint16_t GetSetupMenuSelection()
{
    return setupMenuSelection;
}

void SetSetupMenuSelection(uint16_t value)
{
    setupMenuSelection = value;
    // Selection 1 is stored and sent to Menu 25; 2, 3 or 101 is stored here while Menu 25 gets
    // nothing.
    if (value == 0 || value == 1) {
        PresetSetting(kAreaMenu, 25, value);
    }
}

uint8_t SelectSetupSubView()
{
    switch (setupMenuSelection) {
    case 0:
    case 1: return 1;
    case 2: return 2;
    case kScheduleSelection: return 0;
    default: return 3;
    }
}

// Hands out the byte itself, so a value written through the pointer is what GetSystemSetupSubView
// returns next.
uint8_t* SystemSetupSubViewByte()
{
    return &systemSetupSubView;
}

uint8_t GetSystemSetupSubView()
{
    return systemSetupSubView;
}

void OpenProductInformationKeys()
{
    OpenRoleView(MenuViewRole::ProductInfoMenu);
}

void SetScreenColor(uint16_t value)
{
    PresetSetting(kAreaDisplay, 32, value);
    SetColorScheme(value);
}

int32_t IsFileListCustomized()
{
    return ReadSettingShort(kAreaMenu, 48) == 2 ? 1 : 0;
}
