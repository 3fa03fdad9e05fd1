/*
 * Turns the keys and settings of the tool screens into writes to the parameter areas, often
 * followed by closing the top view or opening another. The light-source adjustment spans two
 * calls: a start raises the power-adjust and calibration-view settings and lowers the Setup view's
 * keep flag, and the cancel reverses all three. The fibre-scope keys share a menu state and an
 * analysis request: a capture sets the state, and the return to the live picture clears both.
 */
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
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/NotifyFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "params/areas/SelfTestFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/UnitTypes.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/dialogs/TransparentDialogView.h"

#include <array>
#include <atomic>

using namespace lumidoc::message_ids;

namespace {

constexpr uint16_t kRotaryEventBits = 0x200;
constexpr int32_t kAutoZoomPauseMs = 200;
constexpr uint16_t kLossTestMode = 11;
// FiberScope function 11: 0 the live picture, 1 the live picture frozen, 2 a
// picture captured.
constexpr uint16_t kFiberScopeLive = 0;
constexpr uint16_t kFiberScopeFreeze = 1;
constexpr uint16_t kFiberScopeCapture = 2;

// FiberScopeMenuState: the capture value last sent, 0 while live.
std::atomic<uint8_t> fiberScopeMenuState{0};

// Integer division drops the last digit toward zero: 127 gives 120, -127 gives -120, and values
// from -9 to 9 give 0.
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
    // The close takes whichever view is on top, so it has to run before the new menu opens or it
    // would close that menu.
    CloseTopView();
    OpenRoleView(MenuViewRole::SecondMultiCoreLossTestMenu);
}

// The measurement-side key asks the light source whether the wavelength is
// ready; the project-side (slave) key always takes port 1.
void StartAdjustment(bool checkReady)
{
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::LightSourcePowerAdjust, 1);
    // The same wavelength goes to the calibration display and into the readiness question, so the
    // two cannot differ. In the loss-test mode it comes from the host, otherwise from the first
    // auto-mode setting.
    const int32_t wavelength = ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) == kLossTestMode
                                   ? GetMenuCallbackHost().GetLossTestWavelength()
                                   : ReadSettingShort(kAreaLightSource, LightSourceFunction::FirstAutoModeWavelength);
    PresetSetting(kAreaDisplay, DisplayFunction::LightSourceCalibrationWavelength, wavelength);
    PresetSetting(kAreaDisplay, DisplayFunction::LightSourceCalibrationView, 1);
    // The keep flag goes down before the adjust menu opens; CancelLightSourcePowerAdjust raises it
    // again.
    SetSetupViewKeep(false);
    OpenRoleView(MenuViewRole::LightSourceAdjustMenu);
    // Without checkReady the host is not asked and the port becomes 1. With it, a source that is
    // not ready for the wavelength gets port 0, and the adjust menu is open by then either way.
    const bool ready = !checkReady || GetMenuCallbackHost().IsLightSourceReady(wavelength);
    PresetSetting(kAreaLightSource, LightSourceFunction::OutputPort, ready ? 1 : 0);
}

} // namespace

void SetModulation(uint16_t value)
{
    PresetSetting(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::VisibleLightModulation, value);
    // The start is sent after the modulation is stored, so that it finds the new value in place. A
    // source in any other state only has its setting changed.
    if (ReadSettingShort(kAreaLightSource, LightSourceFunction::VisibleLightState) == 1) {
        SetGramShort({kAreaLightSource, LightSourceFunction::StartVisibleLight, 0, 0}, 1);
    }
}

// The busy status serves as the latch: it goes up before the request, and further presses while it
// stands send nothing. IsLightSourceStarting reports the same status to the screens.
void AbortLightSourcePowerAdjust()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsLightSourceBusy()) {
        return;
    }
    status.SetLightSourceBusy(true);
    PresetSetting(kAreaLightSource, LightSourceFunction::RunPowerAdjustment, 0);
}

void StartSourceAdjustment()
{
    SetLossTestPortFlag(0);
    StartAdjustment(true);
}

// Differs from the measurement-side key in two points: the port flag is 1 instead of 0, and
// readiness is not asked, so the output port becomes 1 in every case.
void StartSlaveSourceAdjustment()
{
    SetLossTestPortFlag(1);
    StartAdjustment(false);
}

// The keep flag is raised before the adjust menu closes, so that the Setup view has its contents
// when it is drawn again. The calibration wavelength and the output port written by the start are
// left as they are.
void CancelLightSourcePowerAdjust()
{
    SetSetupViewKeep(true);
    CloseTopView();
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::LightSourcePowerAdjust, 0);
    GetMenuCallbackHost().ResetPowerMeterAveraging();
    PresetSetting(kAreaDisplay, DisplayFunction::LightSourceCalibrationView, 0);
}

void SetOpmSetupCheck(uint16_t value)
{
    // The relative flag makes the 1 a step instead of a value, so the state moves on with each
    // call, whatever value is being set.
    PresetSetting(kAreaPowerMeter | kAreaRelativeFlag, PowerMeterFunction::MaxMinState, 1);
    SetGramShort({kAreaPowerMeter, PowerMeterFunction::MaxMinHold, 0, 0}, value);
}

void SetPowerMeterUnit(uint16_t value)
{
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::Unit, value);
    if (TView* setup = GetMenuView(MenuViewRole::SetupDialog)) {
        // One rotary step forward and one back cancel out, so the selection ends where it was,
        // while the view has handled two events and redrawn for the new unit. Sending only one
        // would leave the selection moved.
        setup->HandleEvent(UiEvent{1, kRotaryEventBits, 1});
        setup->HandleEvent(UiEvent{1, kRotaryEventBits, -1});
    }
}

void SetPowerMeterReference(int32_t value)
{
    SetGramInt({kAreaPowerMeter, PowerMeterFunction::Reference, 0, 0}, TruncateToTens(value));
}

void SetPowerCheckerReference(int32_t value)
{
    SetGramInt({kAreaPowerMonitor, PowerMonitorFunction::Reference, 0, 0}, TruncateToTens(value));
}

void SetPowerCheckerUnit(uint16_t value)
{
    PresetSetting(kAreaPowerMonitor, PowerMonitorFunction::Unit, value);
}

void SetLoggingCursor(uint16_t value)
{
    SetGramShort({kAreaPowerMeter, PowerMeterFunction::SelectedCursor, 0, 0}, value);
}

void InitializePowerMeterZoom()
{
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::ResetLogZoom, 0);
    SetGramShort({kAreaPowerMeter, PowerMeterFunction::LoggingView, 0, 0}, 0);
}

void AutoZoomPowerMeter()
{
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::FitLogVerticalZoom, 0);
    // The pause gives the fit time to take effect before the step code is read; without it the
    // index could still belong to the step in use before the fit.
    PauseMenuTask(kAutoZoomPauseMs);
    SetGramShort({kAreaPowerMeter, PowerMeterFunction::FittedLogVerticalZoom, 0, 0},
                 static_cast<uint16_t>(MapStepValueToIndex(GetMenuCallbackHost().GetPowerMeterStepCode())));
}

void SaveLossTestData()
{
    SetSetupViewKeep(false);
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::MemoryViewOpen, 1);
}

// The reference is taken first, while the old unit still stands. Unit 0 is the one
// IsPowerMeterUnitDb tests for, and going through SetPowerMeterUnit refreshes the Setup view as
// well.
void ExecuteDrefAndSelectDb()
{
    PresetSetting(kAreaPowerMeter, PowerMeterFunction::TakeReference, 0);
    SetPowerMeterUnit(0);
}

// Answer 0 is the consent. Any other answer deletes nothing and leaves the closing of the view to
// the caller's side.
void AnswerPowerMeterAlert(uint16_t answer)
{
    if (answer == 0) {
        PresetSetting(kAreaPowerMeter, PowerMeterFunction::DeleteReadings, 4);
        CloseTopView();
    }
}

void AbortLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::AbortProjectReception);
}

void ExecuteFunction22_2AndSwitchMenu()
{
    RunSettingFunction(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::OpenPreviousProject);
    SwitchToLossTestCluster();
}

void ReceiveProjectFromMaster()
{
    RunSettingFunction(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::ReceiveProject);
}

void StopLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::StopLossTest);
}

void StopProjectLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::StopSlaveLossTest);
}

void CancelLossTest()
{
    RunSettingFunction(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::CancelProject);
    // A project the file task is still setting up starts again from empty.
    if (GetProjectMenuState().ProjectSetupPending.load() != 0) {
        PrepareProjectDatabase(false);
    }
    CloseTopView();
    OpenRoleView(MenuViewRole::MultiCoreLossTestMenu);
}

void CompleteLossTest()
{
    PresetSetting(kAreaMultiFiberLossTest, MultiFiberLossTestFunction::TestItem, 1);
    SwitchToLossTestCluster();
}

// The state is atomic because the display side clears it too, possibly while a menu key is reading
// it.
void SetFiberScopeMenuState(uint8_t state)
{
    fiberScopeMenuState.store(state);
}

void ClearFiberScopeMenuState()
{
    fiberScopeMenuState.store(0);
}

uint8_t GetFiberScopeMenuState()
{
    return fiberScopeMenuState.load();
}

void CaptureFiberScopePicture()
{
    // The probe is asked once and the answer serves both the request and the menu state, so the
    // two agree: 1 in both with a probe present, 2 in both without.
    const uint16_t capture = GetFiberScopeManager().IsProbePresent() ? kFiberScopeFreeze : kFiberScopeCapture;
    PresetSetting(kAreaFiberScope, FiberScopeFunction::CaptureState, capture);
    SetFiberScopeMenuState(static_cast<uint8_t>(capture));
}

// The request flag goes up before the capture and before the analysis is sent, so it is already
// set when either is acted on. A non-zero menu state means a picture is held, and that one is
// analysed instead of a new capture.
void RequestFiberScopeAnalysis()
{
    FiberScopeAnalysisRequested.store(1);
    if (GetFiberScopeMenuState() == 0) {
        CaptureFiberScopePicture();
    }
    PresetSetting(kAreaFiberScope, FiberScopeFunction::AnalyseEndFace, 0);
}

void SetFiberScopeLive(uint16_t still)
{
    if (still == 0) {
        // Force 1 makes the return happen whatever the probe's display state is.
        SendFunction14_11ForFiberScope(1);
    } else if (GetFiberScopeMenuState() == 0) {
        CaptureFiberScopePicture();
    }
}

void SendFunction14_11ForFiberScope(uint8_t force)
{
    const int32_t state = GetFiberScopeManager().GetDisplayState();
    if (force == 0 && state != CFiberScopeManager::kDisplayReset && state != CFiberScopeManager::kDisplayHeld) {
        return;
    }
    PresetSetting(kAreaFiberScope, FiberScopeFunction::CaptureState, kFiberScopeLive);
    // The menu state has to fall together with the live request: left at 1 or 2, it would make the
    // next press of Still skip its capture, since SetFiberScopeLive captures only from 0.
    ClearFiberScopeMenuState();
    FiberScopeAnalysisRequested.store(0);
}

void SetColorSchemeSetting(uint16_t value)
{
    // The stored setting is what GetScreenColor reads back, and the second call hands the same
    // value to the widgets. Leaving out either would let the menu and the screen disagree.
    PresetSetting(kAreaDisplay, DisplayFunction::ColourScheme, value);
    SetColorScheme(value);
}

void SetCalibrationValue(uint16_t value)
{
    // The head goes in the request's index word, where the area reads it.
    PresetSetting(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::PowerMeterType, value, 0,
                  ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::SelectedDetector));
}

void SetUnitType(uint16_t value)
{
    PresetSetting(kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType, value);
    std::array<char, lumidoc::values::kUnitModelNameSize> model{};
    // The name is formatted from the code just stored, so number and text describe the same unit;
    // a change to one needs the other rewritten too.
    lumidoc::values::FormatUnitModelName(value, model.data(), model.size());
    SetGramText({kAreaCalibrateOTDR, CalibrateOTDRFunction::ModelName, 0, 0}, model.data());
    PresetSetting(kAreaSystem, SystemFunction::ProductModeFlag, 1);
}

void SetAdjustmentWavelength(uint16_t value)
{
    SetSimpleWavelength(value);
    PresetSetting(kAreaLightSource, LightSourceFunction::Wavelength, value);
}

void ExecuteFactorySetting()
{
    PresetSetting(kAreaMisc, MiscFunction::InitializeAllSettings, 0);
    CloseTopView();
}

void ExecuteDefaultSetting()
{
    PresetSetting(kAreaMisc, MiscFunction::InitializeSetup, 0);
    CloseTopView();
}

void StartSelfTest()
{
    // The message is posted before the test is started, so the notice does not have to wait for
    // it.
    PostMenuMessage(kMsgSelfTestExecuting);
    RunSettingFunction(kAreaSelfTest, SelfTestFunction::StartSelfTest);
}

void SetDateTime()
{
    RunSettingFunction(kAreaMisc, MiscFunction::SetDate);
}

void ReturnToLocal()
{
    CloseTopView();
    PresetSetting(kAreaMenu, MenuFunction::RemoteMode, 0);
}

void AnswerRemoteAlert(uint16_t answer)
{
    // Turns the key order into a flag: the first key, answer 0, stores 1, and any other answer
    // stores 0.
    PresetSetting(kAreaMenu, MenuFunction::AnswerOperationEndAlert, answer == 0 ? 1 : 0);
}

void AcknowledgeEventNotification()
{
    PresetSetting(kAreaNotify, NotifyFunction::RestoreAfterMultiFiber, 0);
}
