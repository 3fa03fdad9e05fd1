#pragma once
// What the menu grams share: reads and writes of the menu container's own
// settings, requests sent the way a menu item sends them, the close loops and
// the reset of the menus for a remote-control request.

#include "menus/engine/MenuViewRegistry.h"
#include "params/Gram.h"
#include "params/GramFunctionRequest.h"
#include "params/MasterGram.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <utility>

class CGramOfMenu;

// A 16-bit get on the container; 0 when the container lacks the area.
uint16_t ReadMenuKindValue(CGram* container, int32_t area, uint32_t function);
// A 16-bit set on the container; its result.
int32_t WriteMenuKindValue(CGram* container, int32_t area, uint32_t function, uint16_t value);
// Sends a set of a 16-bit value to the synchronisation task (SetGramShortPreset).
void SendMenuKindRequest(int32_t area, int32_t function, uint16_t value);
// Menu function 2 of the container's Menu gram.
void ShowMenuKindMessage(CGram* container, uint16_t code);
// The container as the menu kind's, or null.
CGramOfMenu* AsMenuContainer(CGram* container);
// Clears the menu container's start-request flag (nothing for another kind).
void ClearMenuStartRequest(CGram* container);

bool IsActiveMenuView(MenuViewRole role);
bool IsMenuViewOnStack(MenuViewRole role);
void OpenMenuView(MenuViewRole role);
void CancelActiveMenuView();
// Asks the active view to close when it is the role's view.
void CloseActiveMenuViewIf(MenuViewRole role);
// Both start/stop keys back to stopped; or only the OTDR one.
void ResetStartStopKeys();
void ResetOtdrStartStopKey();
// Binds the receiver to the alert and opens it.
void OpenMenuAlert(MenuViewRole alert, TView* receiver);

// Close loops: to the first root view (option bit 31); the same, keeping
// the bottom view of the stack; to the measurement home clusters; the top
// view.
void CloseMenuToRoot();
void CloseMenuToRootAboveBottom();
void CloseViewsToHome();
void CloseMenuTop();
// Cancels views until the active view is none or passes the test.
template <typename Stop>
void CancelMenuViewsUntil(Stop stop);

// The synchronisation container's gram of an area as a menu gram reads it,
// with that container's guard held for as long as the read lives. The gram
// is null without an announced master copy (MasterGram.h), when the master
// copy lacks the area, or when the reader's own container is the master.
template <typename Gram>
struct MenuMasterRead {
    CGramLock lock;
    Gram* gram = nullptr;
};
template <typename Gram>
MenuMasterRead<Gram> ReadMenuMaster(const CGram* owner, Gram* (CGram::*get)() const)
{
    CGram* const master = GetMasterGram();
    if (master == nullptr || master == owner) {
        return {};
    }
    auto lock = master->LockGuard();
    Gram* const gram = (master->*get)();
    return {std::move(lock), gram};
}

// A get request (any operation but a set) of one of the functions goes to the
// master copy's gram of the area, under the master copy's guard: true, with
// that gram's result in *result. False when the request stays with the menu's
// own gram (a set, another function, or no master copy).
bool DispatchMenuMasterRead(const CGram* owner, int32_t area, std::span<const uint16_t> functions,
                            GramFunctionRequest* request, int32_t* result);

// The file types whose print or report stashes the open clusters.
bool IsStashingFileType(uint16_t fileType);

// Origin bit 30: closes what the menus show and opens the remote-control soft
// keys over the clusters of the menu function (the request's value for Menu
// function 21, else the master container's). A Menu function 21 switch out
// of remote mode leaves the new function's clusters to the keys.
void ResetMenuForRemote(const GramFunctionRequest& request, CGram& masterContainer);

#include "menus/engine/MenuManager.h"
#include "widgets/core/View.h"

template <typename Stop>
void CancelMenuViewsUntil(Stop stop)
{
    MenuManager& manager = GetMenuManager();
    for (TView* active = manager.GetActiveView(); active != nullptr && !stop(active);) {
        active->Cancel();
        TView* const next = manager.GetActiveView();
        if (next == active) {
            manager.CloseTop();
            if (manager.GetActiveView() == active) {
                break;
            }
        }
        active = manager.GetActiveView();
    }
}
