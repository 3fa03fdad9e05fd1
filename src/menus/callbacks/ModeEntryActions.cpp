#include "menus/callbacks/ModeEntryActions.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/core/WidgetRequests.h"

using namespace lumidoc::message_ids;

namespace {

void EnterMode(uint16_t mode, MenuViewRole cluster)
{
    PresetSetting(kAreaMenu, 21, mode);
    OpenRoleView(cluster);
}

bool IsRoleViewActive(MenuViewRole role)
{
    const TView* view = GetMenuView(role);
    return view != nullptr && GetMenuManager().GetActiveView() == view;
}

} // namespace

void OpenOtdrFunction()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsOpticalLightSourceOn() || status.IsVisibleLightSourceOn()) {
        PostMenuMessage(kMsgTurnLaserOffFirst);
        return;
    }
    CloseRoleViewWhenActive(MenuViewRole::FaultLocatorMenu);
    if (IsRoleViewActive(MenuViewRole::FibrographMenu)) {
        OpenRoleView(MenuViewRole::FibrographDialog);
        return;
    }
    EnterMode(1, MenuViewRole::OtdrMenu);
}

void OpenFibrographFunction()
{
    PresetSetting(kAreaMenu, 29, 3);
    PresetSetting(kAreaMenu, 21, 13);
    PresetSetting(kAreaAcquisition, 33, 1);
    OpenRoleView(MenuViewRole::FibrographMenu);
}

void LeaveFibrographForOtdr()
{
    CloseTopView();
    CloseRoleViewWhenActive(MenuViewRole::FibrographMenu);
    PresetSetting(kAreaMenu, 29, 2);
    EnterMode(1, MenuViewRole::OtdrMenu);
}

void BackToFibrograph()
{
    PresetSetting(kAreaMenu, 29, 3);
    CloseRoleViewWhenActive(MenuViewRole::OpenedTraceMenu);
}

void OpenTraceFromFibrograph()
{
    PresetSetting(kAreaMenu, 29, 2);
    OpenRoleView(MenuViewRole::OpenedTraceMenu);
}

void OpenFaultLocatorFunction()
{
    EnterMode(9, MenuViewRole::RouteSelectDialog);
}

void ApplySelectedRoute(int32_t route)
{
    PresetSetting(kAreaAcquisition, 77, route);
    OpenRoleView(MenuViewRole::FaultLocatorMenu);
}

void OpenVisibleLightFunction()
{
    EnterMode(6, MenuViewRole::VisibleLightSourceMenu);
}

void OpenPowerCheckerFunction()
{
    EnterMode(2, MenuViewRole::PowerCheckerMenu);
}

void OpenOpmFunction()
{
    PresetSetting(kAreaPowerMeter, 95, 0);
    OpenRoleView(MenuViewRole::PowerMeterMenu);
    SetGramShort({kAreaPowerMeter, 98, 0, 0}, 0);
}

void OpenLightSourceFunction()
{
    EnterMode(3, MenuViewRole::LightSourceMenu);
}

void OpenIpTestFunction()
{
    if (ReadSettingShort(kAreaNetwork, 1) != 1) {
        PostMenuMessage(kMsgInvalidNetworkNote);
        return;
    }
    EnterMode(12, MenuViewRole::IpTestMenu);
}

void OpenAutoLossTest()
{
    PresetSetting(kAreaPowerMeter, 97, 0);
    OpenRoleView(MenuViewRole::AutoLossTestMenu);
}

void OpenPonPowerMeter()
{
    PresetSetting(kAreaPowerMeter, 96, 0);
}

void OpenMultiCoreLossTest()
{
    PresetSetting(kAreaMultiFiberLossTest, 27, 0);
    OpenRoleView(MenuViewRole::MultiCoreLossTestMenu);
}

void OpenPowerMeterFromMultiFiber()
{
    PresetSetting(kAreaMultiFiber, 13, 2);
    PresetSetting(kAreaPowerMeter, 0, 0);
    GetInstrumentStatus().SetOpticalPowerMeterRunning(true);
    CloseTopView();
    OpenRoleView(MenuViewRole::PowerMeterMenu);
}

void OpenProbeFromMultiFiber()
{
    PresetSetting(kAreaMultiFiber, 13, 3);
    GetInstrumentStatus().SetFiberScopeActive(true);
    PresetSetting(kAreaFiberScope, 1, 1);
    SendFunction14_11ForFiberScope(1);
    CloseTopView();
    OpenRoleView(MenuViewRole::FiberInspectionMenu);
}

void ResetArrowDialogChoice()
{
    PresetSetting(kAreaMultiFiber, 9, 0);
    PresetSetting(kAreaMultiFiber, 15, 0);
}
