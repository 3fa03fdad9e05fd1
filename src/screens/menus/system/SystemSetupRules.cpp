/*
 * Answers what the setup menus need to know when they open: which key cluster fits the current
 * instrument function and which dialog fits the Setup menu's selection. The answers come from
 * settings read at the time of the call and from two file-local values, the selection and the
 * sub-view byte. SelectSetupKeys and PrepareSetupKey also write settings, so calling them just to
 * look has effects.
 */
#include "screens/menus/system/SystemSetupRules.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "widgets/core/WidgetDisplay.h"

namespace {

constexpr uint16_t kScheduleSelection = 101;
constexpr uint16_t kScheduleFunction = 14;
constexpr uint16_t kProjectFunction = 7;
constexpr uint16_t kProjectSetupSelection = 100;
constexpr uint16_t kLoggingDisplay = 2;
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
    // The values 2, 3 and 101 stay in the local selection alone, so the setup page setting then
    // keeps its last page.
    if (value == 0 || value == 1) {
        PresetSetting(kAreaMenu, MenuFunction::SetupPage, value);
    }
}

uint8_t SelectSetupSubView()
{
    // The answer indexes the four views of setupSubViewSwitch, so the two must change together:
    // 101 gives 0, its first view, and 3 takes the default and gives 3, its last.
    switch (setupMenuSelection) {
    case 0:
    case 1: return 1;
    case 2: return 2;
    case kScheduleSelection: return 0;
    default: return 3;
    }
}

uint8_t SelectSetupKeys()
{
    // Each answer indexes the thirteen children of the SETUP key's switcher, so it must stay
    // within 0 to 12 and follow their order.
    switch (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction)) {
    case 1: return ReadSettingShort(kAreaAnalysis, AnalysisFunction::AnalysisMode) == 6 ? 10 : 0;
    case 2: return 8;
    case 5: {
        TView* const active = GetMenuManager().GetActiveView();
        if (active == &LoggingKeys.Get() || active == &LoggingDisplayKeys.Get()) {
            PresetSetting(kAreaPowerMeter, PowerMeterFunction::SetupView, kLoggingDisplay);
        } else if (ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::SetupView) == kLoggingDisplay) {
            PresetSetting(kAreaPowerMeter, PowerMeterFunction::SetupView, 1);
        }
        return 1;
    }
    case kProjectFunction:
        switch (ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::ProjectState)) {
        case 0: return 4;
        case 2: PresetSetting(kAreaPowerMeter, PowerMeterFunction::SetupView, 0); return 11;
        case 3: return 12;
        default: return 5;
        }
    case 8: return 12;
    case 9: return 2;
    case 13: return 9;
    case kScheduleFunction: return 7;
    default: return 3;
    }
}

int32_t PrepareSetupKey()
{
    if (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) == kScheduleFunction) {
        // Going through the setter also sends the page: 1 stays 1, while 2, 3 or 101 become 0 in
        // both the selection and the setting.
        SetSetupMenuSelection(setupMenuSelection <= 1 ? setupMenuSelection : 0);
        return 0;
    }
    if (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) == kProjectFunction) {
        // The multi-fibre project opens on its project setup screen.
        SetSetupScreen(kProjectSetupSelection);
        return 0;
    }
    const uint16_t page = ReadSettingShort(kAreaMenu, MenuFunction::SetupPage);
    PresetSetting(kAreaMenu, MenuFunction::SetupPage, page <= 1 ? page : 0);
    return 0;
}

int32_t IgnoreEvent()
{
    return 0;
}

uint8_t* SystemSetupSubViewByte()
{
    // The switch filled in by BuildSystemKeys keeps this address, so it shares the byte that
    // GetSystemSetupSubView reads.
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
    PresetSetting(kAreaDisplay, DisplayFunction::ColourScheme, value);
    SetColorScheme(value);
}

void InitializeMeasurementSetup()
{
    RunSettingFunction(kAreaMisc, MiscFunction::InitializeSetup);
    CloseTopView();
}

void RestoreFactoryState()
{
    RunSettingFunction(kAreaMisc, MiscFunction::InitializeAllSettings);
    CloseTopView();
}

int32_t IsFileListCustomized()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::FileListDisplayType) == 2 ? 1 : 0;
}
