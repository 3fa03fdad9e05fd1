/*
 * Carries light-source changes from the valid gram to the screens that show them. Most setters
 * give the base call and a display step to one refresh helper; the sequence functions 11 to 13
 * make the base call themselves and share one routine for the screen. Which root is told often
 * depends on the instrument's menu function, read afresh from the owner's menu area each time.
 * Starting and stopping also keep the manager's status mode in step, and the visible light has its
 * own indicator, which a reset to defaults turns off as well.
 */
#include "grams/display/LightSourceDisplayGram.h"

#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "screens/tools/LightSourceRootContainer.h"
#include "screens/tools/PowerMeterRootContainer.h"
#include "screens/tools/VisibleLightSourceRootContainer.h"

namespace {

constexpr uint16_t kLightSourceGramOtdrMenu = 1;
constexpr uint16_t kLightSourceGramMenu = 3;
constexpr uint16_t kLightSourceGramPowerMeterMenu = 5;
constexpr uint16_t kLightSourceGramFaultLocatorMenu = 9;
// The status mode while the light source runs; AbortLightSource puts it back to 0.
constexpr int32_t kLightSourceGramEmittingMode = 1;

CLightSourceRootContainer* LightSourceRoot(CDisplayManager& manager)
{
    // The cast is unchecked, so the manager must hold a CLightSourceRootContainer in this slot.
    return static_cast<CLightSourceRootContainer*>(manager.GetLightSourceRoot());
}

// Takes 1 from StartVisibleLight and 0 from StopVisibleLight. The indicator belongs to the
// visible-light root, while the status message goes to whichever root is on show, so both are
// told, the indicator first.
void ShowVisibleLight(CDisplayManager& manager, uint8_t on)
{
    TellRoot(static_cast<CVisibleLightSourceRootContainer*>(manager.GetVisibleLightSourceRoot()),
             &CVisibleLightSourceRootContainer::SetStatusIndicator, on);
    TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnStatusMessage);
}

} // namespace

uint16_t CLightSourceDisplayGram::MenuFunction() const
{
    // Nothing is cached here: a caller inside a display step gets the menu function as it stands
    // at that moment.
    return ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
}

// Shared by the wavelength and modulation setters. With menu function 3 only the light-source
// panels are redrawn; with 1 or 9, which have no case here, the whole current root is.
void CLightSourceDisplayGram::ShowSetting(CDisplayManager& manager)
{
    switch (MenuFunction()) {
    case kLightSourceGramMenu:
        TellRoot(LightSourceRoot(manager), &CLightSourceRootContainer::RedrawPanels);
        break;
    case kLightSourceGramPowerMeterMenu:
        // The log view is looked at; the screen is not redrawn.
        if (auto* root = static_cast<CPowerMeterRootContainer*>(manager.GetPowerMeterRoot())) {
            root->CheckLogView();
        }
        break;
    default:
        RedrawCurrentRoot(manager);
        break;
    }
}

int32_t CLightSourceDisplayGram::ResetToUnitDefaults()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::ResetToUnitDefaults(); },
                             [this](CDisplayManager& manager) {
                                 // This is the full override, so it runs the valid gram's own stop
                                 // and a second, nested refresh before the light-source root gets
                                 // its status message.
                                 StopVisibleLight();
                                 TellRoot(manager.GetLightSourceRoot(), &CRedrawingContainer::OnStatusMessage);
                             });
}

int32_t CLightSourceDisplayGram::SetWavelength(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::SetWavelength(value); },
                             [this](CDisplayManager& manager) { ShowSetting(manager); });
}

int32_t CLightSourceDisplayGram::SetModulation(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::SetModulation(value); },
                             [this](CDisplayManager& manager) { ShowSetting(manager); });
}

int32_t CLightSourceDisplayGram::ExecuteLightSource()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::ExecuteLightSource(); },
                             [this](CDisplayManager& manager) {
                                 // The status mode is set before the root is told, so a handler
                                 // that reads it finds the new mode. Any other menu function
                                 // leaves the mode untouched and just redraws the current root.
                                 switch (MenuFunction()) {
                                 case kLightSourceGramMenu:
                                     manager.SetStatusMode(kLightSourceGramEmittingMode);
                                     TellRoot(manager.GetLightSourceRoot(), &CRedrawingContainer::OnStatusMessage);
                                     break;
                                 case kLightSourceGramPowerMeterMenu:
                                     manager.SetStatusMode(kLightSourceGramEmittingMode);
                                     TellRoot(manager.GetPowerMeterRoot(), &CRedrawingContainer::OnPeriodicUpdate);
                                     break;
                                 default:
                                     RedrawCurrentRoot(manager);
                                     break;
                                 }
                             });
}

int32_t CLightSourceDisplayGram::AbortLightSource()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::AbortLightSource(); },
                             [this](CDisplayManager& manager) {
                                 // Unlike the start, the mode is cleared before the switch and so
                                 // for every menu function. The default case sends the current
                                 // root a periodic update instead of a full redraw.
                                 manager.SetStatusMode(0);
                                 switch (MenuFunction()) {
                                 case kLightSourceGramMenu:
                                     TellRoot(manager.GetLightSourceRoot(), &CRedrawingContainer::OnStatusMessage);
                                     break;
                                 case kLightSourceGramPowerMeterMenu:
                                     TellRoot(manager.GetPowerMeterRoot(), &CRedrawingContainer::OnPeriodicUpdate);
                                     break;
                                 default:
                                     TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnPeriodicUpdate);
                                     break;
                                 }
                             });
}

int32_t CLightSourceDisplayGram::StartVisibleLight()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::StartVisibleLight(); },
                             [](CDisplayManager& manager) { ShowVisibleLight(manager, 1); });
}

int32_t CLightSourceDisplayGram::StopVisibleLight()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::StopVisibleLight(); },
                             [](CDisplayManager& manager) { ShowVisibleLight(manager, 0); });
}

int32_t CLightSourceDisplayGram::SetFunction9(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::SetFunction9(value); },
                             [](CDisplayManager& manager) {
                                 // Goes to the light-source root whatever the menu function is,
                                 // even if another root is on show.
                                 TellRoot(LightSourceRoot(manager), &CLightSourceRootContainer::RedrawPanels);
                             });
}

int32_t CLightSourceDisplayGram::SetFunction10(uint16_t value)
{
    return RunCurrentRootEvent(GetDisplayContext(), [&] { return CLightSourceValidGram::SetFunction10(value); },
                               &CRedrawingContainer::OnStatusMessage);
}

// Takes the result of a base call that has already been made. Any non-zero result is turned into
// 0, so callers of functions 11 to 13 cannot tell a refusal from success: a base result of 5
// returns 0 and no root is redrawn.
int32_t CLightSourceDisplayGram::ShowSequence(int32_t result)
{
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return 0;
    }
    switch (MenuFunction()) {
    case kLightSourceGramOtdrMenu:
        TellRoot(manager->GetOtdrRoot(), &CRedrawingContainer::Redraw);
        break;
    case kLightSourceGramFaultLocatorMenu:
        TellRoot(manager->GetFaultLocatorRoot(), &CRedrawingContainer::Redraw);
        break;
    default:
        // Serves the power meter's menu function 5 and every value without a case. The root is
        // redrawn before its reading is updated, so the reading is brought up to date on the fresh
        // screen.
        if (auto* root = static_cast<CPowerMeterRootContainer*>(manager->GetPowerMeterRoot())) {
            root->Redraw();
            root->UpdateReading();
        }
        break;
    }
    // This path does not use the refresh helper, so the request is made here by hand, also when
    // the chosen root was null.
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CLightSourceDisplayGram::SetFunction11(uint16_t value)
{
    return ShowSequence(CLightSourceValidGram::SetFunction11(value));
}

int32_t CLightSourceDisplayGram::SetFunction12(uint16_t value)
{
    return ShowSequence(CLightSourceValidGram::SetFunction12(value));
}

int32_t CLightSourceDisplayGram::SetFunction13(uint16_t value)
{
    return ShowSequence(CLightSourceValidGram::SetFunction13(value));
}

void CLightSourceDisplayGram::SelectPortWavelength(uint16_t port)
{
    CGram* owner = GetOwner();
    const COtdrUnitSpec* unit = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
    WavelengthCodeList list;
    // A null owner leaves the unit null, so this test also guards the use of the owner below. The
    // count is looked at only once the port lookup has succeeded. An unknown port or an empty list
    // leaves Display function 40 as it was.
    if (unit == nullptr || !unit->GetWavelengthsOfPort(port, &list) || list.count <= 0) {
        return;
    }
    if (CDisplayBaseGram* display = owner->GetDisplayGram()) {
        // The first entry wins: of two codes, codes[0] is set and codes[1] is ignored.
        display->SetFunction40(list.codes[0]);
    }
}

int32_t CLightSourceDisplayGram::SetFunction15(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CLightSourceValidGram::SetFunction15(value); },
                             [this, value](CDisplayManager& manager) {
                                 // The wavelength must be chosen before the redraw, or the
                                 // calibration screen would be drawn with the previous port's
                                 // choice.
                                 SelectPortWavelength(value);
                                 TellRoot(manager.GetLsPowerCalibrateRoot(), &CRedrawingContainer::Redraw);
                             });
}
