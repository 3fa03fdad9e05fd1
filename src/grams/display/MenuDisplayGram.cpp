/*
 * Turns menu changes into screen changes, from a full switch of the menu function down to single
 * view settings. Several overrides call the valid gram first and go on only if it answers 0;
 * others hand that call to a refresh helper, and a few act on the display manager alone.
 * SetMenuFunction is the centre: it tidies up after the screen being left, clears the shared
 * planes, sets the display mode and then repaints. Handlers that depend on the menu function read
 * it either before or after the base call, and that moment decides which screen they address.
 */
#include "grams/display/MenuDisplayGram.h"

#include "grams/display/DisplayGramServices.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/FiberScopeRootContainer.h"
#include "screens/tools/ToolPanelSupport.h"

#include <array>

namespace {

constexpr uint16_t kMenuGramFaultLocator = 9;
constexpr uint16_t kMenuGramFiberScope = 8;
constexpr uint16_t kMenuGramMultiTrace = 13;
constexpr uint16_t kMenuGramSchedule = 14;
constexpr int32_t kMenuGramWaveExpandLayout = 2;

// Clears the busy indicator's plane and lets the window task show it.
void ClearBusyPlane()
{
    // The corners run from 0 to 799 and from 0 to 599, an area of 800 by 600 pixels with both ends
    // counted. The window task is signalled after the clearing, so that it shows the emptied
    // plane.
    ClearLayerWindow(kOverlayPlane, 0, 0, 799, 599);
    ToolSignalWindowTask();
}

} // namespace

uint16_t CMenuDisplayGram::MenuFunction() const
{
    return ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
}

void CMenuDisplayGram::UpdateRouteIcon()
{
    CDisplayManager* manager = GetDisplayContext();
    // A missing manager gives a null locator, so one test below covers both cases.
    CFaultLocatorRootContainer* locator = manager != nullptr ? manager->GetFaultLocatorRoot() : nullptr;
    if (locator != nullptr) {
        locator->SetRouteIcon(ReadDisplayWord(GetOwner(), kAreaAcquisition, AcquisitionFunction::Route));
    }
}

int32_t CMenuDisplayGram::SetRemoteMode(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetRemoteMode(value);
    // Only an accepted change to 0 goes on to the redraw; a refusal or a non-zero mode returns the
    // base result at once.
    if (result != 0 || value != 0) {
        return result;
    }
    // The valid gram has already run, so the step given to the helper merely reports success.
    return RunDisplayRedraw(GetDisplayContext(), [] { return 0; });
}

int32_t CMenuDisplayGram::RunFunction2(uint16_t messageId)
{
    const int32_t result = CMenuValidGram::RunFunction2(messageId);
    if (result != 0 || MenuFunction() != kMenuGramFiberScope) {
        return result;
    }
    // Zero-filled, so the message is an empty string when there is no fibre-scope gram to build a
    // name.
    std::array<char, kFiberScopeMessageSize> name{};
    if (CFiberScopeBaseGram* fiberScope = GetOwner() != nullptr ? GetOwner()->GetFiberScopeGram() : nullptr) {
        fiberScope->BuildImageFileName(name.data(), name.size());
    }
    // The display step holds a reference to the local name buffer, so it has to run before this
    // function returns.
    return RunDisplayRefresh(GetDisplayContext(), [] { return 0; }, [&name](CDisplayManager& manager) {
        manager.SetStatusMode(0);
        TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnFileNameChanged);
        if (auto* scope = static_cast<CFiberScopeRootContainer*>(manager.GetFiberScopeRoot())) {
            // Text and background are set before the redraw, which can then show both.
            scope->SetMessageText(name.data());
            scope->SelectBackground(0);
            scope->Redraw();
        }
    });
}

int32_t CMenuDisplayGram::RunFunction5()
{
    if (CDisplayManager* manager = GetDisplayContext()) {
        manager->StepBackView();
    }
    return 0;
}

int32_t CMenuDisplayGram::RunFunction9()
{
    // Takes the full screen switch to menu function 0, but drops its result: a refusal still
    // answers 0.
    SetMenuFunction(0);
    return 0;
}

int32_t CMenuDisplayGram::RunFunction14()
{
    return RunDisplayRefresh(GetDisplayContext(), [] { return 0; }, [](CDisplayManager& manager) {
        if (COtdrRootContainer* otdr = manager.GetOtdrRoot()) {
            // The layout mode comes first so that the redraw uses it. The valid gram is not called
            // for this function.
            otdr->SetLayoutMode(kMenuGramWaveExpandLayout);
            otdr->Redraw();
        }
    });
}

int32_t CMenuDisplayGram::SetMenuFunction(uint16_t value)
{
    CDisplayManager* manager = GetDisplayContext();
    // The root on show is fetched before anything changes, because the switch below can make
    // another root current and the launcher command is meant for the one being left.
    CRedrawingContainer* left = manager != nullptr ? manager->GetCurrentRoot() : nullptr;
    const int32_t result = CMenuValidGram::SetMenuFunction(value);
    if (result != 0 || manager == nullptr) {
        return result;
    }
    // For the display, 4 counts as 1, though the valid gram has received the 4. SetMenuFunction(4)
    // therefore selects accent colour 1, updates the route icon and repaints screen 1.
    const uint16_t function = value == 4 ? 1 : value;
    if (ColourScheme* scheme = manager->GetSchemeRecord()) {
        scheme->SelectAccentColour(function);
    }
    // Entering 0 or the fibre scope also clears the overlay plane; the launcher plane below is
    // cleared on every accepted switch.
    if (function == 0) {
        TellRoot(left, &CRedrawingContainer::ForwardLauncherCommand, 0);
        ClearBusyPlane();
    } else if (function == kMenuGramFiberScope) {
        SendFiberScopeCaptureEnd(1);
        ClearBusyPlane();
    }
    ClearLayerWindow(kLauncherPlane, 0, 0, 799, 599);
    if (function == 1 || function == kMenuGramFaultLocator || function == kMenuGramMultiTrace) {
        UpdateRouteIcon();
    }
    const int32_t mode = DisplayModeForMenuFunction(function);
    // A negative mode falls back to 0, so -1 sets mode 0. The mode is set before the repaint,
    // which follows it.
    manager->SetDisplayMode(mode < 0 ? 0 : mode);
    manager->RepaintScreen(function);
    return 0;
}

int32_t CMenuDisplayGram::RunFunction23()
{
    // The status bit is set even when there is no display manager to show the conditions.
    GetInstrumentStatus().SetBit32(true);
    if (CDisplayManager* manager = GetDisplayContext()) {
        manager->ShowMeasurementConditions();
    }
    return 0;
}

int32_t CMenuDisplayGram::SetMarkerMode(uint16_t value)
{
    CDisplayManager* manager = GetDisplayContext();
    // These values are read before the valid gram runs, so the display step judges by the view as
    // it was before the marker mode changed.
    const bool byRemote = ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::ReanalysisEnabled) == 1;
    const bool plainTrace = manager != nullptr && manager->IsPlainTraceView();
    const uint16_t menu = MenuFunction();
    return RunDisplayRefresh(manager, [&] { return CMenuValidGram::SetMarkerMode(value); },
                             [&](CDisplayManager& shown) {
                                 COtdrRootContainer* otdr = shown.GetOtdrRoot();
                                 if (menu == 1) {
                                     // The light path needs both a reanalysis word other than 1
                                     // and a plain trace view. If either fails, the OTDR screen is
                                     // reset and redrawn: a word of 1 forces this even in the
                                     // plain view.
                                     if (!byRemote && plainTrace) {
                                         TellRoot(otdr, &CRedrawingContainer::OnMarkerModeChanged);
                                     } else {
                                         shown.ResetOtdrScreen();
                                         TellRoot(otdr, &CRedrawingContainer::Redraw);
                                     }
                                 } else if (menu == kMenuGramFaultLocator) {
                                     TellRoot(shown.GetFaultLocatorRoot(), &CRedrawingContainer::Redraw);
                                 } else {
                                     RedrawCurrentRoot(shown);
                                 }
                             });
}

int32_t CMenuDisplayGram::SetFunction29(uint16_t value)
{
    // Read before the base call, unlike in SetFunction30, which reads the menu function after it.
    const uint16_t menu = MenuFunction();
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CMenuValidGram::SetFunction29(value); },
                             [menu, value](CDisplayManager& manager) {
                                 // Menu functions 1, 7, 13 and 14 switch the OTDR sub-view by the
                                 // value; 9 only redraws its own root, and the rest tell no root
                                 // here.
                                 if (menu == 1 || menu == 7 || menu == kMenuGramMultiTrace ||
                                     menu == kMenuGramSchedule) {
                                     manager.SwitchOtdrSubView(value);
                                 } else if (menu == kMenuGramFaultLocator) {
                                     TellRoot(manager.GetFaultLocatorRoot(), &CRedrawingContainer::Redraw);
                                 }
                             });
}

int32_t CMenuDisplayGram::SetFunction30(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction30(value);
    const uint16_t menu = MenuFunction();
    if (result != 0 || (menu != 1 && menu != kMenuGramFaultLocator)) {
        return result;
    }
    return RunDisplayRefresh(GetDisplayContext(), [] { return 0; }, [menu](CDisplayManager& manager) {
        // The cast gives both branches one pointer type, since the two roots have different
        // classes.
        CRedrawingContainer* root = menu == 1 ? static_cast<CRedrawingContainer*>(manager.GetOtdrRoot())
                                              : manager.GetFaultLocatorRoot();
        TellRoot(root, &CRedrawingContainer::OnFaultLocatorSettingChanged);
    });
}

int32_t CMenuDisplayGram::SetFunction31(uint16_t value)
{
    const int32_t result = CMenuValidGram::SetFunction31(value);
    // The view switches only after acceptance; the caller gets the base result either way.
    if (result == 0 && GetDisplayContext() != nullptr) {
        GetDisplayContext()->SwitchEventListView(value);
    }
    return result;
}

int32_t CMenuDisplayGram::SetFunction45(uint16_t value)
{
    // The redraw helper needs no display step of its own, so functions 45 and 132 name no
    // particular root.
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CMenuValidGram::SetFunction45(value); });
}

int32_t CMenuDisplayGram::SetFunction132(uint16_t value)
{
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CMenuValidGram::SetFunction132(value); });
}
