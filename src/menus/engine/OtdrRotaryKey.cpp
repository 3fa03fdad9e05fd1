#include "menus/engine/OtdrRotaryKey.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/OtdrMenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/ScheduleFunction.h"

namespace {

// PowerMeter function 98: 1 while the power-meter screen's knob steers its values.
constexpr GramFunctionKey kKnobPowerMeterMode{kAreaPowerMeter, PowerMeterFunction::LoggingView, 0, 0};
// Schedule function 18: the schedule state (0 idle).
constexpr GramFunctionKey kKnobScheduleState{kAreaSchedule, ScheduleFunction::ScheduleState, 0, 0};
// Menu function 25: 1 while the trace menus' knob moves the trace cursor.
constexpr GramFunctionKey kKnobTraceViewWord{kAreaMenu, MenuFunction::SetupPage, 0, 0};
// Menu function 29: the Fibrograph view (3 while it shows the trace).
constexpr GramFunctionKey kKnobFibrographView{kAreaMenu, MenuFunction::OtdrView, 0, 0};
// Menu function 28: the marker mode, 1 blocks the arrows on two clusters.
constexpr GramFunctionKey kKnobMarkerMode{kAreaMenu, MenuFunction::MarkerMode, 0, 0};

bool IsPowerMeterKnobMenu(TView* active)
{
    return (IsMenuView(active, MenuViewRole::PowerMeterMenu) ||
            IsMenuView(active, MenuViewRole::PowerMeterLoggingMenu)) &&
           GetGramShortValue(kKnobPowerMeterMode) == 1;
}

bool IsScheduleKnobMenu(TView* active)
{
    return (IsMenuView(active, MenuViewRole::ScheduleMenu) || IsMenuView(active, MenuViewRole::ScheduleZoomMenu)) &&
           GetGramShortValue(kKnobScheduleState) == 0;
}

// The preset menu, and the marker menu while it shows no sub-view, pass
// the knob and the arrows on although their masks take them.
bool PassesStepKeysOn(TView* active)
{
    return IsMenuView(active, MenuViewRole::PresetMenu) ||
           (IsMenuSetView(MenuViewSet::MarkerMenu, active) && GetClusterSelectedSubView(active) == nullptr);
}

bool TakesStepKey(TView* active, uint16_t bits)
{
    return active != nullptr && (active->GetEventMask() & bits) != 0 && !PassesStepKeysOn(active);
}

// A view of a type other than 0, or a cluster showing a sub-view (but two),
// takes no arrow step.
bool BlocksArrowSteps(TView* active)
{
    if (active == nullptr) {
        return false;
    }
    if (active->GetControlType() != 0) {
        return true;
    }
    return GetClusterSelectedSubView(active) != nullptr &&
           !IsMenuSetView(MenuViewSet::StepKeySubViewClusters, active);
}

void SteerKnobControl(KnobControl knob, uint8_t phase, uint16_t bits, int16_t value)
{
    if (TView* const control = GetKnobControl(knob)) {
        control->HandleEvent(UiEvent{phase, bits, value});
    }
}

KnobControl FreeKnobTarget(TView* active)
{
    const bool traceMenu = IsMenuView(active, MenuViewRole::EventAnalysisMenu) ||
                           IsMenuView(active, MenuViewRole::EventEditMenu) ||
                           IsMenuView(active, MenuViewRole::EventMarkerEditMenu) ||
                           IsMenuView(active, MenuViewRole::OpenedTraceMenu);
    if (traceMenu && GetGramShortValue(kKnobTraceViewWord) == 1) {
        return kKnobMainSelector;
    }
    if (IsMenuView(active, MenuViewRole::FibrographMenu) && GetGramShortValue(kKnobFibrographView) == 3 &&
        GetGramShortValue(kKnobTraceViewWord) == 1) {
        return kKnobMainSelector;
    }
    if (IsMenuView(active, MenuViewRole::TwoWayTraceAnalysisMenu)) {
        return kKnobTwoWaySelector;
    }
    if (IsMenuView(active, MenuViewRole::PowerMeterSaveDataMenu) ||
        IsMenuView(active, MenuViewRole::AutoLossTestSaveDataMenu) ||
        IsMenuView(active, MenuViewRole::MultiCoreLossTestMenu)) {
        return kKnobLossTestSelector;
    }
    if (IsMenuView(active, MenuViewRole::MultiFiberProjectMenu)) {
        return kKnobProjectSelector;
    }
    if (IsMenuView(active, MenuViewRole::EventMarkerEditMenu)) {
        return kKnobMarkerSelector;
    }
    return kKnobDefaultSelector;
}

void SkipReleaseRedraw()
{
    if (auto* const manager = dynamic_cast<OtdrMenuManager*>(&GetMenuManager())) {
        manager->SetSkipNextReleaseRedraw();
    }
}

} // namespace

void TOtdrRotaryKey::OnKey(const UiEvent& event, uint8_t argument)
{
    TView* const active = GetMenuManager().GetActiveView();
    if (IsPowerMeterKnobMenu(active)) {
        SteerKnobControl(kKnobPowerMeterSelector, event.phase, kUiEventRotary, event.value);
    } else if (IsScheduleKnobMenu(active)) {
        SteerKnobControl(kKnobScheduleSelector, event.phase, kUiEventRotary, event.value);
    } else if (TakesStepKey(active, kUiEventRotary)) {
        TRotaryKey::OnKey(event, argument);
    } else {
        SteerKnobControl(FreeKnobTarget(active), event.phase, kUiEventRotary, event.value);
    }
}

const GramFunctionKey& TOtdrUpDownKey::GetGramKey()
{
    return key_;
}

void TOtdrUpDownKey::OnKey(const UiEvent& event, uint8_t argument)
{
    const bool up = event.code == kKeyCodeUp;
    const bool press = event.phase == 0;
    TView* const active = GetMenuManager().GetActiveView();
    if (IsPowerMeterKnobMenu(active)) {
        SteerKnobControl(kKnobPowerMeterPopUp, event.phase, kKeyEventRowStep, up ? 3 : -3);
        return;
    }
    if (IsScheduleKnobMenu(active)) {
        if (press) {
            SteerKnobControl(kKnobScheduleSelector, event.phase, kUiEventRotary, up ? 1 : -1);
        }
        return;
    }
    if (TakesStepKey(active, kKeyEventRowStep)) {
        TUpDownKey::OnKey(event, argument);
        return;
    }
    if (!press) {
        SkipReleaseRedraw();
        return;
    }
    const int16_t step = up ? -1 : 1;
    if (IsMenuView(active, MenuViewRole::MultiFiberProjectMenu)) {
        SteerKnobControl(kKnobProjectSelector, event.phase, kUiEventRotary, step);
    } else if (IsMenuView(active, MenuViewRole::TwoWayTraceAnalysisMenu)) {
        SteerKnobControl(kKnobTwoWaySelector, event.phase, kUiEventRotary, step);
    } else if (!BlocksArrowSteps(active)) {
        const KnobControl knob = GetGramShortValue(key_) == 0 ? kKnobUpDownMain : kKnobUpDownSecond;
        SteerKnobControl(knob, event.phase, kUiEventRotary, up ? 1 : -1);
    }
}

const GramFunctionKey& TOtdrRightLeftKey::GetGramKey()
{
    return key_;
}

void TOtdrRightLeftKey::OnKey(const UiEvent& event, uint8_t argument)
{
    // The left key gives the power-meter and schedule selectors +1 and the
    // other selectors -1, the right key the opposite.
    const bool left = event.code == kKeyCodeLeft;
    const bool press = event.phase == 0;
    TView* const active = GetMenuManager().GetActiveView();
    const bool powerMeter = IsPowerMeterKnobMenu(active);
    if (powerMeter || IsScheduleKnobMenu(active)) {
        if (press) {
            SteerKnobControl(powerMeter ? kKnobPowerMeterSelector : kKnobScheduleSelector, event.phase,
                             kUiEventRotary, left ? 1 : -1);
        }
        return;
    }
    if (TakesStepKey(active, kKeyEventColumnStep)) {
        TRightLeftKey::OnKey(event, argument);
        return;
    }
    if (BlocksArrowSteps(active) ||
        (IsMenuSetView(MenuViewSet::ArrowBlockingMenus, active) && GetGramShortValue(kKnobMarkerMode) == 1)) {
        return;
    }
    const int16_t step = left ? -1 : 1;
    if (IsMenuView(active, MenuViewRole::FibrographMenu) && GetGramShortValue(kKnobFibrographView) == 3) {
        if (press) {
            SteerKnobControl(kKnobMainSelector, event.phase, kUiEventRotary, step);
        }
        return;
    }
    if (!press) {
        SkipReleaseRedraw();
    } else if (IsMenuView(active, MenuViewRole::MultiFiberProjectMenu)) {
        SteerKnobControl(kKnobProjectSelector, event.phase, kUiEventRotary, step);
    } else if (IsMenuView(active, MenuViewRole::MultiCoreLossTestMenu)) {
        SteerKnobControl(kKnobLossTestSelector, event.phase, kUiEventRotary, step);
    } else {
        const KnobControl knob = GetGramShortValue(key_) == 0 ? kKnobRightLeftMain : kKnobRightLeftSecond;
        SteerKnobControl(knob, event.phase, kUiEventRotary, step);
    }
}
