#include "menus/callbacks/ToolMenuActions.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/ProjectConditionSetters.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/PowerMeterSteps.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/UnitTypes.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/dialogs/TransparentDialogView.h"

#include <array>

using namespace lumidoc::message_ids;

namespace {

constexpr uint16_t kRotaryEventBits = 0x200;
constexpr int32_t kAutoZoomPauseMs = 200;
constexpr uint16_t kLossTestMode = 11;
// The light source's wavelength outside the loss-test function.
constexpr int32_t kLightSourceWavelength = 11;

int32_t TruncateToTens(int32_t value)
{
    return value / 10 * 10;
}

// The Setup view keeps its contents while its flag is set; cleared, its next
// selected drawing only erases it (a normal drawing shows it again).
void SetSetupViewKeep(bool keep)
{
    if (auto* setup = dynamic_cast<CTransparentDialogView*>(GetMenuView(MenuViewRole::SetupDialog))) {
        setup->SetContentsShown(keep ? 1 : 0);
    }
}

void SwitchToLossTestCluster()
{
    CloseTopView();
    OpenRoleView(MenuViewRole::SecondMultiCoreLossTestMenu);
}

// The measurement-side key asks the light source whether the wavelength is
// ready; the project-side (slave) key always takes port 1.
void StartAdjustment(bool checkReady)
{
    PresetSetting(kAreaPowerMeter, 89, 1);
    const int32_t wavelength = ReadSettingShort(kAreaMenu, 21) == kLossTestMode
                                   ? GetMenuCallbackHost().GetLossTestWavelength()
                                   : ReadSettingShort(kAreaLightSource, kLightSourceWavelength);
    PresetSetting(kAreaDisplay, 40, wavelength);
    PresetSetting(kAreaDisplay, 41, 1);
    SetSetupViewKeep(false);
    OpenRoleView(MenuViewRole::LightSourceAdjustMenu);
    const bool ready = !checkReady || GetMenuCallbackHost().IsLightSourceReady(wavelength);
    PresetSetting(kAreaLightSource, 15, ready ? 1 : 0);
}

} // namespace

void SetModulation(uint16_t value)
{
    PresetSetting(kAreaCalibratePowerMeter, 9, value);
    if (ReadSettingShort(kAreaLightSource, 8) == 1) {
        SetGramShort({kAreaLightSource, 6, 0, 0}, 1);
    }
}

void AbortLightSourcePowerAdjust()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsLightSourceBusy()) {
        return;
    }
    status.SetLightSourceBusy(true);
    PresetSetting(kAreaLightSource, 10, 0);
}

void StartSourceAdjustment()
{
    SetLossTestPortFlag(0);
    StartAdjustment(true);
}

void StartSlaveSourceAdjustment()
{
    SetLossTestPortFlag(1);
    StartAdjustment(false);
}

void CancelLightSourcePowerAdjust()
{
    SetSetupViewKeep(true);
    CloseTopView();
    PresetSetting(kAreaPowerMeter, 89, 0);
    GetMenuCallbackHost().ResetPowerMeterAveraging();
    PresetSetting(kAreaDisplay, 41, 0);
}

void SetOpmSetupCheck(uint16_t value)
{
    PresetSetting(kAreaPowerMeter | kAreaRelativeFlag, 29, 1);
    SetGramShort({kAreaPowerMeter, 28, 0, 0}, value);
}

void SetPowerMeterUnit(uint16_t value)
{
    PresetSetting(kAreaPowerMeter, 4, value);
    if (TView* setup = GetMenuView(MenuViewRole::SetupDialog)) {
        setup->HandleEvent(UiEvent{1, kRotaryEventBits, 1});
        setup->HandleEvent(UiEvent{1, kRotaryEventBits, -1});
    }
}

void SetPowerMeterReference(int32_t value)
{
    SetGramInt({kAreaPowerMeter, 8, 0, 0}, TruncateToTens(value));
}

void SetPowerCheckerReference(int32_t value)
{
    SetGramInt({kAreaPowerMonitor, 6, 0, 0}, TruncateToTens(value));
}

void SetPowerCheckerUnit(uint16_t value)
{
    PresetSetting(kAreaPowerMonitor, 4, value);
}

void SetLoggingCursor(uint16_t value)
{
    SetGramShort({kAreaPowerMeter, 101, 0, 0}, value);
}

void InitializePowerMeterZoom()
{
    PresetSetting(kAreaPowerMeter, 99, 0);
    SetGramShort({kAreaPowerMeter, 98, 0, 0}, 0);
}

void AutoZoomPowerMeter()
{
    PresetSetting(kAreaPowerMeter, 108, 0);
    PauseMenuTask(kAutoZoomPauseMs);
    SetGramShort({kAreaPowerMeter, 109, 0, 0},
                 static_cast<uint16_t>(MapStepValueToIndex(GetMenuCallbackHost().GetPowerMeterStepCode())));
}

void SaveLossTestData()
{
    SetSetupViewKeep(false);
    PresetSetting(kAreaPowerMeter, 40, 1);
}

void ExecuteDrefAndSelectDb()
{
    PresetSetting(kAreaPowerMeter, 26, 0);
    SetPowerMeterUnit(0);
}

void AnswerPowerMeterAlert(uint16_t answer)
{
    if (answer == 0) {
        PresetSetting(kAreaPowerMeter, 55, 4);
        CloseTopView();
    }
}

void AbortLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, 18);
}

void ExecuteFunction22_2AndSwitchMenu()
{
    RunSettingFunction(kAreaMultiFiberLossTest, 2);
    SwitchToLossTestCluster();
}

void ReceiveProjectFromMaster()
{
    RunSettingFunction(kAreaMultiFiberLossTest, 17);
}

void StopLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, 11);
}

void StopProjectLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, 14);
}

void CancelLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, 4);
    // A project the file task is still setting up starts again from empty.
    if (GetProjectMenuState().ProjectSetupPending.load() != 0) {
        PrepareProjectDatabase(false);
    }
    CloseTopView();
    OpenRoleView(MenuViewRole::MultiCoreLossTestMenu);
}

void CompleteLossTest()
{
    PresetSetting(kAreaMultiFiberLossTest, 3, 1);
    SwitchToLossTestCluster();
}

void RequestFiberScopeAnalysis()
{
    FiberScopeAnalysisRequested.store(1);
    if (ReadSettingShort(kAreaFiberScope, 11) == 0) {
        PresetSetting(kAreaFiberScope, 11, 1);
    }
    PresetSetting(kAreaFiberScope, 13, 0);
}

void SetFiberScopeLive(uint16_t on)
{
    if (on == 0) {
        SendFunction14_11ForFiberScope(1);
        return;
    }
    // A held picture goes live again through the capture state.
    PresetSetting(kAreaFiberScope, 11, ReadSettingShort(kAreaFiberScope, 11) == 5 ? 2 : 1);
}

void SendFunction14_11ForFiberScope(uint8_t force)
{
    const uint16_t state = ReadSettingShort(kAreaFiberScope, 11);
    if (force == 0 && state != 0 && state != 4 && state != 5) {
        return;
    }
    PresetSetting(kAreaFiberScope, 11, 0);
    FiberScopeAnalysisRequested.store(0);
}

void SetColorSchemeSetting(uint16_t value)
{
    PresetSetting(kAreaDisplay, 32, value);
    SetColorScheme(value);
}

void SetCalibrationValue(uint16_t value)
{
    // The head goes in the request's index word, where the area reads it.
    PresetSetting(kAreaCalibratePowerMeter, 0, value, 0, ReadSettingShort(kAreaCalibratePowerMeter, 5));
}

void SetUnitType(uint16_t value)
{
    PresetSetting(kAreaCalibrateOTDR, 2, value);
    std::array<char, lumidoc::values::kUnitModelNameSize> model{};
    lumidoc::values::FormatUnitModelName(value, model.data(), model.size());
    SetGramText({kAreaCalibrateOTDR, 174, 0, 0}, model.data());
    PresetSetting(kAreaSystem, 0, 1);
}

void SetAdjustmentWavelength(uint16_t value)
{
    SetSimpleWavelength(value);
    PresetSetting(kAreaLightSource, 0, value);
}

void ExecuteFactorySetting()
{
    PresetSetting(kAreaMisc, 1, 0);
    CloseTopView();
}

void ExecuteDefaultSetting()
{
    PresetSetting(kAreaMisc, 0, 0);
    CloseTopView();
}

void StartSelfTest()
{
    PostMenuMessage(kMsgSelfTestExecuting);
    RunSettingFunction(kAreaSelfTest, 0);
}

void SetDateTime()
{
    RunSettingFunction(kAreaMisc, 15);
}

void ReturnToLocal()
{
    CloseTopView();
    PresetSetting(kAreaMenu, 1, 0);
}

void AnswerRemoteAlert(uint16_t answer)
{
    PresetSetting(kAreaMenu, 57, answer == 0 ? 1 : 0);
}

void AcknowledgeEventNotification()
{
    PresetSetting(kAreaNotify, 114, 0);
}
