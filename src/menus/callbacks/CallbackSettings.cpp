/*
 * Gives the menu callbacks short helpers for reading and writing settings, copying text, opening
 * or closing views and pausing. Most calls pass straight to the parameter layer or the menu
 * manager. The one piece of state is the pause function, which SetMenuTaskPause can replace and
 * PauseMenuTask calls.
 */
#include "menus/callbacks/CallbackSettings.h"

#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/values/MeasurementMath.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRequests.h"

#include <array>
#include <atomic>
#include <cstring>

namespace {

void KernelPause(int32_t milliseconds)
{
    OsDelay(milliseconds);
}

// Never null: it starts with KernelPause, and SetMenuTaskPause turns null back into it, so
// PauseMenuTask calls it without a test.
std::atomic<MenuTaskPause> gMenuTaskPause{&KernelPause};

} // namespace

uint16_t ReadSettingShort(int32_t area, int32_t function, int32_t first, int32_t second)
{
    return GetGramShortValue({area, function, first, second});
}

int32_t ReadSettingInt(int32_t area, int32_t function, int32_t first, int32_t second)
{
    int32_t value = 0;
    // A refused read gives 0, which the caller cannot tell from a stored 0.
    if (GetGramInt({area, function, first, second}, &value) == 0) {
        return 0;
    }
    return value;
}

void PostMenuMessage(uint16_t messageId)
{
    SetGramShort({kAreaMenu, MenuFunction::ShowMessage, 0, 0}, messageId);
}

void CopyCallbackText(char* out, size_t size, const char* text)
{
    lumidoc::values::CopyStringBounded(out, text != nullptr ? text : "", size);
}

void CopyMessageText(int32_t messageId, char* out, size_t size)
{
    std::array<char, lumidoc::messages::kMessageTextSize> text{};
    // A negative result means there is no text, so the output becomes empty and not a partial
    // message.
    if (lumidoc::messages::GetMessageText(messageId, text.data(), 0) < 0) {
        text[0] = '\0';
    }
    text.back() = '\0';
    CopyCallbackText(out, size, text.data());
}

bool IsServiceInformationEnabled()
{
    return ReadSettingShort(kAreaSystem, SystemFunction::ProductModeFlag) == 1 ||
           ReadSettingShort(kAreaSystem, SystemFunction::ProductionTestFlag) == 1;
}

void OpenRoleView(MenuViewRole role)
{
    if (TView* view = GetMenuView(role)) {
        view->Open(0);
    }
}

void OpenReopeningActiveView(TView* view)
{
    if (view == nullptr) {
        return;
    }
    MenuManager& manager = GetMenuManager();
    // Noted before CloseTop, which can change the active view. The noted view is opened last,
    // after the new one.
    TView* const noted = manager.GetActiveView();
    manager.CloseTop();
    view->Open(0);
    if (noted != nullptr) {
        manager.OpenView(noted);
    }
}

void CloseTopView()
{
    GetMenuManager().CloseTop();
}

void CloseRoleViewWhenActive(MenuViewRole role)
{
    TView* view = GetMenuView(role);
    // The role's view is closed only while it is the active one; otherwise the call does nothing.
    if (view != nullptr && GetMenuManager().GetActiveView() == view) {
        view->Close();
    }
}

void RunSettingFunction(int32_t area, int32_t function)
{
    ExecuteGramFunction({area, function, 0, 0});
}

void PresetSetting(int32_t area, int32_t function, int32_t value, int32_t first, int32_t second)
{
    SetGramShortPreset({area, function, value, first, second});
}

void PauseMenuTask(int32_t milliseconds)
{
    gMenuTaskPause.load()(milliseconds);
}

void SetMenuTaskPause(MenuTaskPause pause)
{
    gMenuTaskPause.store(pause != nullptr ? pause : &KernelPause);
}
