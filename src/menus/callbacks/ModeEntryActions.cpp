/*
 * Switches the instrument between its functions by writing a few settings and opening the soft-key
 * view that goes with them. Entries with a mode number of their own mostly go through EnterMode,
 * while the power-meter and loss-test entries write a selector in their own area instead. The
 * event map and the OTDR share the OtdrView setting, so moving between them changes that value
 * together with the open views. The queries at the end answer 1 or 0 for fitted hardware and
 * change nothing.
 */
#include "menus/callbacks/ModeEntryActions.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProductInfoSource.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/core/WidgetRequests.h"

using namespace lumidoc::message_ids;

namespace {

void EnterMode(uint16_t mode, MenuViewRole cluster)
{
    PresetSetting(kAreaMenu, MenuFunction::InstrumentFunction, mode);
    OpenRoleView(cluster);
}

// Without the null test, a role that has no view would count as active whenever the manager has no
// active view either, since both pointers would be null.
bool IsRoleViewActive(MenuViewRole role)
{
    const TView* view = GetMenuView(role);
    return view != nullptr && GetMenuManager().GetActiveView() == view;
}

} // namespace

void OpenOtdrFunction()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    // Tested before anything is written or closed, so a refusal leaves the mode and the open views
    // as they were.
    if (status.IsOpticalLightSourceOn() || status.IsVisibleLightSourceOn()) {
        PostMenuMessage(kMsgTurnLaserOffFirst);
        return;
    }
    // Done before the event-map test, which therefore looks at whichever view is active after this
    // close.
    CloseRoleViewWhenActive(MenuViewRole::FaultLocatorMenu);
    // From the event map only the dialog opens and the mode stays at 13; LeaveFibrographForOtdr
    // makes the real switch once the user confirms.
    if (IsRoleViewActive(MenuViewRole::FibrographMenu)) {
        OpenRoleView(MenuViewRole::FibrographDialog);
        return;
    }
    EnterMode(1, MenuViewRole::OtdrMenu);
}

void OpenFibrographFunction()
{
    PresetSetting(kAreaMenu, MenuFunction::OtdrView, 3);
    PresetSetting(kAreaMenu, MenuFunction::InstrumentFunction, 13);
    PresetSetting(kAreaAcquisition, AcquisitionFunction::AutoEventSearch, 1);
    OpenRoleView(MenuViewRole::FibrographMenu);
}

void LeaveFibrographForOtdr()
{
    // The dialog lies over the event-map menu and has to go first. CloseRoleViewWhenActive acts on
    // the active view only, so in the reverse order the menu would stay open beneath the OTDR
    // cluster.
    CloseTopView();
    CloseRoleViewWhenActive(MenuViewRole::FibrographMenu);
    PresetSetting(kAreaMenu, MenuFunction::OtdrView, 2);
    EnterMode(1, MenuViewRole::OtdrMenu);
}

// Counterpart of OpenTraceFromFibrograph, which sets OtdrView to 2. The value returns to 3 even
// when the opened-trace menu is not the active view and nothing is closed.
void BackToFibrograph()
{
    PresetSetting(kAreaMenu, MenuFunction::OtdrView, 3);
    CloseRoleViewWhenActive(MenuViewRole::OpenedTraceMenu);
}

void OpenTraceFromFibrograph()
{
    PresetSetting(kAreaMenu, MenuFunction::OtdrView, 2);
    OpenRoleView(MenuViewRole::OpenedTraceMenu);
}

void OpenFaultLocatorFunction()
{
    EnterMode(9, MenuViewRole::RouteSelectDialog);
}

// Second half of the fault-locator entry: OpenFaultLocatorFunction has already written mode 9, so
// only the route is stored here before the cluster opens.
void ApplySelectedRoute(int32_t route)
{
    PresetSetting(kAreaAcquisition, AcquisitionFunction::Route, route);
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
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::SelectNormalMode, 0);
    OpenRoleView(MenuViewRole::PowerMeterMenu);
    SetGramShort({kAreaPowerMeter, PowerMeterFunction::LoggingView, 0, 0}, 0);
}

void OpenLightSourceFunction()
{
    EnterMode(3, MenuViewRole::LightSourceMenu);
}

void OpenIpTestFunction()
{
    // Only the value 1 lets the test open; with any other value the notice appears and the mode is
    // not touched.
    if (ReadSettingShort(kAreaNetwork, NetworkFunction::NetworkUsable) != 1) {
        PostMenuMessage(kMsgInvalidNetworkNote);
        return;
    }
    EnterMode(12, MenuViewRole::IpTestMenu);
}

void OpenAutoLossTest()
{
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::SelectAutoMode, 0);
    OpenRoleView(MenuViewRole::AutoLossTestMenu);
}

// Unlike its neighbours it writes the selector only and opens no view itself.
void OpenPonPowerMeter()
{
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::SelectPonMode, 0);
}

void OpenMultiCoreLossTest()
{
    PresetSetting(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::EnterLossTestFunction, 0);
    OpenRoleView(MenuViewRole::MultiCoreLossTestMenu);
}

void OpenPowerMeterFromMultiFiber()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectState, 2);
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::StartMeasurement, 0);
    GetInstrumentStatus().SetOpticalPowerMeterRunning(true);
    // Closing the top view first makes the new menu take its place instead of stacking on it;
    // OpenProbeFromMultiFiber does the same with project state 3.
    CloseTopView();
    OpenRoleView(MenuViewRole::MultiFiberPowerMeterMenu);
}

void OpenProbeFromMultiFiber()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectState, 3);
    GetInstrumentStatus().SetFiberScopeActive(true);
    PresetSetting(kAreaFiberScope, FiberScopeFunction::ProbeActive, 1);
    SendFunction14_11ForFiberScope(1);
    CloseTopView();
    OpenRoleView(MenuViewRole::MultiFiberInspectionMenu);
}

void ResetArrowDialogChoice()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ClearCheckMark, 0);
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::LoadFiberTraces, 0);
}

// Every TopMenuVariant value except 1 counts as a fitted OTDR unit.
int32_t IsOtdrUnitFitted()
{
    // A unit without an OTDR shows the power meter's top menu; the OTDR's
    // calibration is read only later at start, after the top screen drew.
    return ReadSettingShort(kAreaSystem, SystemFunction::TopMenuVariant) == 1 ? 0 : 1;
}

int32_t IsLightSourceFitted()
{
    return ReadSettingShort(kAreaCalibrateOTDR, CalibrateOTDRFunction::OptionSls) != 0 ? 1 : 0;
}

int32_t IsPowerMeterFitted()
{
    return GetProductInfoSource().IsOptionModulePresent() ? 1 : 0;
}

int32_t IsPowerCheckerFitted()
{
    return ReadSettingShort(kAreaCalibrateOTDR, CalibrateOTDRFunction::OptionPc) != 0 ? 1 : 0;
}

// Stricter than the two unit options above: a stored 2 answers 0 here, while OptionSls or OptionPc
// holding 2 answers 1.
int32_t IsVisibleLightFitted()
{
    return ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::VisibleLightFitted) == 1 ? 1 : 0;
}
