/*
 * Each override runs the base step first and then passes the outcome to whichever screen is
 * showing, picked by the instrument's menu function. New readings go through ShowNewReading, which
 * lets the calibration view win over the menu. The functions that end an activity set the status
 * bar mode before telling a root, and the last one refreshes the stored-readings screen. The class
 * keeps no state of its own: the menu and memory-view words are read afresh from the owner's
 * settings on each call.
 */
#include "grams/display/OpticalPowerMeterNotifyDisplayGram.h"

#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/tools/LsPowerCalibrateRootContainer.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"
#include "screens/tools/PowerMeterRootContainer.h"

namespace {

constexpr uint16_t kOpmNotifyOtdrMenu = 1;
constexpr uint16_t kOpmNotifyPowerMeterMenu = 5;
constexpr uint16_t kOpmNotifyFaultLocatorMenu = 9;

uint16_t OpmNotifyMenuFunction(const CGram* settings)
{
    return ReadDisplayWord(settings, kAreaMenu, MenuFunction::InstrumentFunction);
}

// The status bar's normal mode: 1 while the light source is on, else 0.
void SetOpmNotifyIdleStatus(CDisplayManager& manager)
{
    manager.SetStatusMode(GetInstrumentStatus().IsOpticalLightSourceOn() ? 1 : 0);
}

// Reaches at most one screen per reading. The calibration view is tested first because it takes
// the reading whatever the menu word says.
void ShowNewReading(CDisplayManager& manager, const CGram* settings)
{
    if (manager.IsCalibrationView()) {
        // The cast is unchecked, so the manager's calibration root must really be of this class.
        TellRoot(static_cast<CLsPowerCalibrateRootContainer*>(manager.GetLsPowerCalibrateRoot()),
                 &CLsPowerCalibrateRootContainer::UpdateReading);
        return;
    }
    switch (OpmNotifyMenuFunction(settings)) {
    case kOpmNotifyFaultLocatorMenu:
        TellRoot(manager.GetFaultLocatorRoot(), &CFaultLocatorRootContainer::IgnoreNotification);
        break;
    case kOpmNotifyOtdrMenu:
        if (COtdrRootContainer* otdr = manager.GetOtdrRoot()) {
            otdr->RedrawLauncher(0);
        }
        break;
    case kOpmNotifyPowerMeterMenu:
        // Only the value 1 selects the memory screen. With any other value the live meter screen
        // takes the reading, so the two are never both updated.
        if (ReadDisplayWord(settings, kAreaPowerMeter, PowerMeterFunction::MemoryViewOpen) == 1) {
            TellRoot(manager.GetPowerMeterMemoryRoot(), &CPowerMeterMemoryRootContainer::RefreshReadings);
        } else if (auto* root = static_cast<CPowerMeterRootContainer*>(manager.GetPowerMeterRoot())) {
            root->UpdateReading();
        }
        break;
    default:
        break;
    }
}

} // namespace

int32_t COpticalPowerMeterNotifyDisplayGram::SetFunction0(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return COpticalPowerMeterNotifyBaseGram::SetFunction0(value); },
                             [this](CDisplayManager& manager) { ShowNewReading(manager, GetOwner()); });
}

int32_t COpticalPowerMeterNotifyDisplayGram::SetFunction1(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return COpticalPowerMeterNotifyBaseGram::SetFunction1(value); },
                             [](CDisplayManager& manager) {
                                 // The mode is worked out from the light source at this moment, so
                                 // a source switched on during the measurement shows as 1.
                                 SetOpmNotifyIdleStatus(manager);
                                 TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnPowerMeterChanged);
                             });
}

int32_t COpticalPowerMeterNotifyDisplayGram::SetFunction2(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return COpticalPowerMeterNotifyBaseGram::SetFunction2(value); },
                             [this](CDisplayManager& manager) {
                                 // Mode 0 is set here even while the light source is on, unlike
                                 // functions 1 and 3, which ask the instrument status.
                                 manager.SetStatusMode(0);
                                 // The menu word is read after the base step, so the repaint
                                 // follows any change that step made to it.
                                 manager.RepaintScreen(OpmNotifyMenuFunction(GetOwner()));
                             });
}

int32_t COpticalPowerMeterNotifyDisplayGram::SetFunction3(int32_t value)
{
    // The base step runs in every menu, but the screen work is limited to menu function 5. In
    // other menus the status mode is left alone and no refresh is requested, so the steps are
    // written out here.
    const int32_t result = COpticalPowerMeterNotifyBaseGram::SetFunction3(value);
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr || OpmNotifyMenuFunction(GetOwner()) != kOpmNotifyPowerMeterMenu) {
        return result;
    }
    SetOpmNotifyIdleStatus(*manager);
    TellRoot(manager->GetPowerMeterRoot(), &CRedrawingContainer::OnPowerMeterChanged);
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t COpticalPowerMeterNotifyDisplayGram::RunFunction20()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return COpticalPowerMeterNotifyBaseGram::RunFunction20(); },
                             [](CDisplayManager& manager) {
                                 CPowerMeterMemoryRootContainer* memory = manager.GetPowerMeterMemoryRoot();
                                 // The order matters: the contents are refreshed first, then the
                                 // scroll bar, and the redraw comes last so that it paints both.
                                 TellRoot(memory, &CPowerMeterMemoryRootContainer::Refresh);
                                 TellRoot(memory, &CPowerMeterMemoryRootContainer::UpdateScrollBar);
                                 TellRoot(memory, &CPowerMeterMemoryRootContainer::Redraw);
                             });
}
