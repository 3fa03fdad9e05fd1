/*
 * Keeps the multi-fibre screen in step with the project functions of the valid gram. Simple
 * setters hand the base call to a refresh helper together with a redraw of the whole root, its
 * panels, or its status and grid. The two numbered dispatchers call the base themselves, stop if
 * it refuses or there is no manager, and then pick the screen work by function number. Leaving a
 * project measurement also shuts down the fibre-scope probe and clears its overlay.
 */
#include "grams/display/MultiFiberDisplayGram.h"

#include "grams/display/DisplayGramServices.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"
#include "screens/tools/ToolPanelSupport.h"

namespace {

constexpr int32_t kMultiFiberGramScreen = 7;
constexpr int32_t kMultiFiberGramToolView = 3;

CMultiFiberRootContainer* MultiFiberRoot(CDisplayManager& manager)
{
    // An unchecked cast: the manager's multi-fibre slot must hold this class.
    return static_cast<CMultiFiberRootContainer*>(manager.GetMultiFiberRoot());
}

void RedrawMultiFiberRoot(CDisplayManager& manager) { TellRoot(MultiFiberRoot(manager), &CRedrawingContainer::Redraw); }

// The lighter choice, used by functions 1 and 2; function 3 and the setters made by the macro at
// the end redraw the whole root.
void RedrawMultiFiberPanels(CDisplayManager& manager)
{
    TellRoot(MultiFiberRoot(manager), &CMultiFiberRootContainer::RedrawPanels);
}

} // namespace

int32_t CMultiFiberDisplayGram::SetFunction1(uint32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CMultiFiberValidGram::SetFunction1(value); },
                             &RedrawMultiFiberPanels);
}

int32_t CMultiFiberDisplayGram::SetFunction2(uint32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CMultiFiberValidGram::SetFunction2(value); },
                             &RedrawMultiFiberPanels);
}

int32_t CMultiFiberDisplayGram::SetFunction3(uint32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CMultiFiberValidGram::SetFunction3(value); },
                             &RedrawMultiFiberRoot);
}

int32_t CMultiFiberDisplayGram::SetFunction8()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CMultiFiberValidGram::SetFunction8(); },
                             [](CDisplayManager& manager) {
                                 TellRoot(MultiFiberRoot(manager), &CMultiFiberRootContainer::RedrawStatusAndGrid);
                             });
}

// Called for function 17. The OTDR screen is reset before screen 7 is repainted. The fibre-scope
// flag is cleared and the probe stopped before the overlay is wiped, and the window task is
// signalled last so that it shows the cleared plane.
void CMultiFiberDisplayGram::LeaveProjectMeasurement(CDisplayManager& manager)
{
    manager.ResetOtdrScreen();
    manager.RepaintScreen(kMultiFiberGramScreen);
    GetInstrumentStatus().SetFiberScopeActive(false);
    // On the fibre-scope task's container, under its guard.
    StopFiberScopeProbe();
    ClearLayerWindow(kOverlayPlane, 0, 0, 799, 599);
    ToolSignalWindowTask();
}

int32_t CMultiFiberDisplayGram::RunFunction(uint16_t function)
{
    const int32_t result = CMultiFiberValidGram::RunFunction(function);
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    // May be null; the cases that use it then skip their drawing, but the refresh at the end is
    // still requested.
    CMultiFiberRootContainer* root = MultiFiberRoot(*manager);
    switch (function) {
    case 11:
    case 12:
    case 51:
    case 53:
        RedrawCurrentRoot(*manager);
        break;
    case 16:
        if (root != nullptr) {
            root->SetViewMode(kMultiFiberGramToolView);
            root->Redraw();
        }
        break;
    case 17:
        // Returns directly, so this case bypasses the refresh request that the others reach below.
        LeaveProjectMeasurement(*manager);
        return 0;
    case 21:
        if (root != nullptr) {
            // Only the tool view is left: mode 3 becomes 1, while a root in mode 0 stays there.
            // Both are redrawn.
            if (root->GetMode() == kMultiFiberGramToolView) {
                root->SetViewMode(1);
            }
            root->Redraw();
        }
        break;
    default:
        // The result is 0 here; an unlisted function neither draws nor asks for a refresh.
        return result;
    }
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CMultiFiberDisplayGram::RunFunctionWithValue(uint16_t function, uint16_t value)
{
    const int32_t result = CMultiFiberValidGram::RunFunctionWithValue(function, value);
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    // Just two pairs reach the screen. Function 25 with 0 redraws and asks for a refresh; 27 with
    // 1 only sets view mode 0, with no redraw or request made here. Function 25 with 1 does
    // neither.
    if (function == 25 && value == 0) {
        RedrawMultiFiberRoot(*manager);
        manager->SetRefreshRequest(1);
    } else if (function == 27 && value == 1) {
        TellRoot(MultiFiberRoot(*manager), &CMultiFiberRootContainer::SetViewMode, 0);
    }
    return result;
}

int32_t CMultiFiberDisplayGram::SetProjectState(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CMultiFiberValidGram::SetProjectState(value); },
                             [value](CDisplayManager& manager) {
                                 // State 1 resets the OTDR screen and state 0 puts the multi-fibre
                                 // root in view mode 0, each before the redraw so that it shows
                                 // the outcome. Any other value goes straight to the redraw.
                                 if (value == 1) {
                                     manager.ResetOtdrScreen();
                                 } else if (value == 0) {
                                     TellRoot(MultiFiberRoot(manager), &CMultiFiberRootContainer::SetViewMode, 0);
                                 }
                                 RedrawCurrentRoot(manager);
                             });
}

// Writes one override that calls the valid gram's method of the same name and redraws the
// multi-fibre root. Params and Args carry their own parentheses, so they paste in as a parameter
// list and a call. The casts let RunFunction49 share the int32_t helper although it returns
// uint16_t: a value such as 65535 fits int32_t unchanged.
#define LUMIDOC_MULTIFIBER_REDRAW(Result, Slot, Params, Args)                                                 \
    Result CMultiFiberDisplayGram::Slot Params                                                                 \
    {                                                                                                          \
        return static_cast<Result>(RunDisplayRefresh(                                                          \
            GetDisplayContext(), [&] { return static_cast<int32_t>(CMultiFiberValidGram::Slot Args); },       \
            &RedrawMultiFiberRoot));                                                                           \
    }
LUMIDOC_MULTIFIBER_REDRAW(int32_t, SetFunction28, (const char* text), (text))
LUMIDOC_MULTIFIBER_REDRAW(int32_t, SetFunction29, (uint16_t value), (value))
LUMIDOC_MULTIFIBER_REDRAW(int32_t, SetFunction30, (int32_t value), (value))
LUMIDOC_MULTIFIBER_REDRAW(int32_t, SetFunction31, (int32_t value), (value))
LUMIDOC_MULTIFIBER_REDRAW(int32_t, SetFunction32, (uint16_t value), (value))
LUMIDOC_MULTIFIBER_REDRAW(int32_t, SetFunction33, (uint16_t value), (value))
LUMIDOC_MULTIFIBER_REDRAW(int32_t, SetFunction48, (uint16_t value), (value))
LUMIDOC_MULTIFIBER_REDRAW(uint16_t, RunFunction49, (uint16_t value), (value))
#undef LUMIDOC_MULTIFIBER_REDRAW
