/*
 * Gives the menu grams their common tools: 16-bit gets and sets on a container, requests to the
 * synchronisation task, and the opening and closing of views looked up by role. The close loops
 * here ask the active view to close, fetch the new active view and go on, and they end as soon as
 * one view stays, so a refusal cannot make them spin. ResetMenuForRemote puts these parts
 * together: it notes a shown error dialog, rebuilds the menus, opens the remote soft keys and puts
 * the dialog back on top. Views are opened and closed by role alone, so a role without a view is
 * passed over.
 */
#include "grams/menu/MenuKindSupport.h"

#include "menus/engine/OtdrStartStopEventKey.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramDispatchRows.h"
#include "params/areas/MenuFunction.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/AlertView.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr uint32_t kMenuKindRootViewFlag = 0x80000000u;

// The top cluster of each menu function a remote reset reopens.
constexpr std::array<std::pair<uint16_t, MenuViewRole>, 7> kMenuKindRemoteHomes{{
    {0, MenuViewRole::TopMenu},
    {1, MenuViewRole::OtdrMenu},
    {2, MenuViewRole::PowerCheckerMenu},
    {3, MenuViewRole::LightSourceMenu},
    {5, MenuViewRole::PowerMeterMenu},
    {6, MenuViewRole::VisibleLightSourceMenu},
    {9, MenuViewRole::FaultLocatorMenu},
}};

// CloseViewsToHome stops at the first active view that has one of these roles; the order of the
// entries makes no difference.
constexpr std::array<MenuViewRole, 7> kMenuKindMeasurementHomes{
    MenuViewRole::OtdrMenu,          MenuViewRole::FaultLocatorMenu,      MenuViewRole::MultiFiberProjectMenu,
    MenuViewRole::MultiFiberAverageMenu, MenuViewRole::FibrographMenu, MenuViewRole::ScheduleMenu,
    MenuViewRole::DisplayItemMenu,
};

// Asks the view to close; takes it off the stack when it agreed but stayed.
// False when it refused or could not be removed.
bool CloseMenuKindView(MenuManager& manager, TView* view)
{
    if (!view->RequestClose()) {
        return false;
    }
    if (manager.GetActiveView() == view) {
        manager.CloseTop();
    }
    // The answer comes from the manager and not from the view's consent: a view that is still
    // active after CloseTop counts as not closed, and that ends the callers' loops.
    return manager.GetActiveView() != view;
}

// Asks the active view to close while it is no root view (option bit 31)
// and, with keepBottom, while a view lies below it on the stack.
void CloseMenuKindViewsToRoot(bool keepBottom)
{
    MenuManager& manager = GetMenuManager();
    // The active view is fetched anew after each close, because another one has come to the top.
    // With keepBottom and a stack of A at the bottom, then B and C, the loop closes C and B and
    // keeps A, which has no next view.
    for (TView* active = manager.GetActiveView();
         active != nullptr && (active->GetFlags() & kMenuKindRootViewFlag) == 0 &&
         (!keepBottom || active->GetNext() != nullptr);
         active = manager.GetActiveView()) {
        if (!CloseMenuKindView(manager, active)) {
            return;
        }
    }
}

// CloseAll runs only after a match, so a function that is not in the table, such as 4 or 7, leaves
// the open views as they are.
void ResetMenuKindToFunction(MenuManager& manager, uint16_t menuFunction)
{
    for (const auto& [function, role] : kMenuKindRemoteHomes) {
        if (function == menuFunction) {
            manager.CloseAll();
            OpenMenuView(role);
            return;
        }
    }
}

} // namespace

// A null container reads as 0, which a caller cannot tell from a stored 0. Only the low 16 bits of
// the function number are used.
uint16_t ReadMenuKindValue(CGram* container, int32_t area, uint32_t function)
{
    return container != nullptr ? ReadAreaWord(*container, area, static_cast<uint16_t>(function)) : 0;
}

int32_t WriteMenuKindValue(CGram* container, int32_t area, uint32_t function, uint16_t value)
{
    if (container == nullptr) {
        return kGramUnknownArea;
    }
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.valueType = kValueType16;
    request.operation = kOperationSet;
    request.area = area;
    request.function = function;
    request.SetValue16(value);
    return container->Dispatch(&request);
}

// Needs no container, so the static alert answers, which have no gram object, can change settings
// through it.
void SendMenuKindRequest(int32_t area, int32_t function, uint16_t value)
{
    SetGramShortPreset(ActionRecord{area, function, value, 0, 0});
}

// The result of the set is dropped: with a null container, or when the message is refused, the
// caller learns nothing.
void ShowMenuKindMessage(CGram* container, uint16_t code)
{
    WriteMenuKindValue(container, kAreaMenu, MenuFunction::ShowMessage, code);
}

// A null container gives null too, as dynamic_cast does for a null pointer, so callers need a
// single test.
CGramOfMenu* AsMenuContainer(CGram* container)
{
    return dynamic_cast<CGramOfMenu*>(container);
}

void ClearMenuStartRequest(CGram* container)
{
    if (CGramOfMenu* menu = AsMenuContainer(container)) {
        menu->SetStartRequestPending(0);
    }
}

bool IsActiveMenuView(MenuViewRole role)
{
    return IsMenuView(GetMenuManager().GetActiveView(), role);
}

bool IsMenuViewOnStack(MenuViewRole role)
{
    const TView* view = GetMenuView(role);
    return view != nullptr && GetMenuManager().IsViewOpen(view) != 0;
}

void OpenMenuView(MenuViewRole role)
{
    if (TView* view = GetMenuView(role)) {
        GetMenuManager().OpenView(view);
    }
}

void CancelActiveMenuView()
{
    if (TView* active = GetMenuManager().GetActiveView()) {
        active->Cancel();
    }
}

// Looks at the active view only: a view of this role that lies deeper in the stack stays open. A
// refusal to close is not reported.
void CloseActiveMenuViewIf(MenuViewRole role)
{
    MenuManager& manager = GetMenuManager();
    TView* active = manager.GetActiveView();
    if (IsMenuView(active, role)) {
        CloseMenuKindView(manager, active);
    }
}

void ResetStartStopKeys()
{
    ResetOtdrStartStopKey();
    ClearStartStopKeyRunning(StartStopKeyRole::Second);
}

void ResetOtdrStartStopKey()
{
    ClearStartStopKeyRunning(StartStopKeyRole::Otdr);
}

void OpenMenuAlert(MenuViewRole alert, TView* receiver)
{
    auto* view = dynamic_cast<TAlertView*>(GetMenuView(alert));
    if (view == nullptr) {
        return;
    }
    // The alert view is reused, so the receiver is bound before it opens; otherwise an answer
    // could go to the receiver of an earlier question.
    view->SetReceiver(receiver);
    view->Open(0);
}

void CloseMenuToRoot()
{
    CloseMenuKindViewsToRoot(false);
}

void CloseMenuToRootAboveBottom()
{
    CloseMenuKindViewsToRoot(true);
}

// Tests for a home before each close, so a home that is already on top is not touched. Without a
// home on the stack the loop goes on until no view is active or one refuses.
void CloseViewsToHome()
{
    MenuManager& manager = GetMenuManager();
    for (TView* active = manager.GetActiveView(); active != nullptr; active = manager.GetActiveView()) {
        for (const MenuViewRole home : kMenuKindMeasurementHomes) {
            if (IsMenuView(active, home)) {
                return;
            }
        }
        if (!CloseMenuKindView(manager, active)) {
            return;
        }
    }
}

void CloseMenuTop()
{
    GetMenuManager().CloseTop();
}

// The result is written only when true is returned. The owner test keeps the master's own gram
// from sending the request back to its own container.
bool DispatchMenuMasterRead(const CGram* owner, int32_t area, std::span<const uint16_t> functions,
                            GramFunctionRequest* request, int32_t* result)
{
    if (request == nullptr || gram_rows::IsSetOrRun(*request) ||
        std::ranges::find(functions, request->Function16()) == functions.end()) {
        return false;
    }
    CGram* const master = GetMasterGram();
    if (master == nullptr || master == owner) {
        return false;
    }
    // Taken before the gram is looked up and held until Dispatch has returned, so the master copy
    // stays guarded during the whole read.
    const auto lock = master->LockGuard();
    CAbstractFunctionGram* const gram = master->GetAreaGram(area);
    if (gram == nullptr) {
        return false;
    }
    *result = gram->Dispatch(request);
    return true;
}

// Asked both before clusters are stashed and before they are reopened, so a type added here
// changes both sides.
bool IsStashingFileType(uint16_t fileType)
{
    return fileType == 6 || fileType == 7 || fileType == 8 || fileType == 19 || fileType == 20;
}

void ResetMenuForRemote(const GramFunctionRequest& request, CGram& masterContainer)
{
    MenuManager& manager = GetMenuManager();
    // Noted before the reset, since CloseAll changes which view is active.
    TView* const active = manager.GetActiveView();
    // The error dialog on show is opened again over the new menus: the same
    // view, which still holds its code and texts.
    TView* const shownError = IsMenuView(active, MenuViewRole::ErrorDialog) ||
                                      IsMenuView(active, MenuViewRole::PlainErrorDialog)
                                  ? active
                                  : nullptr;
    if (request.area == kAreaMenu && request.Function16() == MenuFunction::InstrumentFunction) {
        // The menus change before the master's guard is taken, so views open and close without it.
        // Value 1, for example, closes all views and opens OtdrMenu; the remote soft keys follow
        // below unless RemoteMode reads 0.
        ResetMenuKindToFunction(manager, request.GetValue16());
        // Out of remote mode (COMMunicate:ENABle OFF) the keys stay with the
        // user, on the menus of the function switched to.
        const auto lock = masterContainer.LockGuard();
        if (ReadMenuKindValue(&masterContainer, kAreaMenu, MenuFunction::RemoteMode) == 0) {
            return;
        }
    } else if (!IsMenuView(active, MenuViewRole::RemoteControlMenu)) {
        // Reached only while the remote soft keys are not the active view; when they are, the
        // clusters under them are kept.
        uint16_t function = 0;
        {
            // The synchronisation task sets the master's menu function meanwhile.
            const auto lock = masterContainer.LockGuard();
            function = ReadMenuKindValue(&masterContainer, kAreaMenu, MenuFunction::InstrumentFunction);
        }
        ResetMenuKindToFunction(manager, function);
    }
    OpenMenuView(MenuViewRole::RemoteControlMenu);
    if (shownError != nullptr) {
        shownError->Open(0);
    }
}
