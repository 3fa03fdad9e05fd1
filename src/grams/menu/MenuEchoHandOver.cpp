#include "grams/menu/MenuEchoHandOver.h"

#include "grams/menu/MenuKindSupport.h"
#include "menus/engine/OtdrMenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/NotifyFunction.h"
#include "widgets/core/WidgetDisplay.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<MenuEchoRemoteReset> gMenuEchoRemoteReset{&ResetMenuForRemote};

} // namespace

void SetMenuEchoRemoteReset(MenuEchoRemoteReset reset)
{
    gMenuEchoRemoteReset.store(reset != nullptr ? reset : &ResetMenuForRemote);
}

int32_t HandOverMenuEcho(CGram& menuContainer, CGram& masterContainer, GramFunctionRequest& request)
{
    MenuManager& manager = GetMenuManager();
    std::lock_guard menuLock(manager.GetLock());
    if ((request.origin & kOriginRemote) != 0) {
        gMenuEchoRemoteReset.load()(request, masterContainer);
    }
    menuContainer.CopyAreaDataFrom(&masterContainer);
    const int32_t result = menuContainer.Dispatch(&request);
    if (result != 0 && request.area == kAreaNotify && request.Function16() == NotifyFunction::AverageEnd) {
        return 0;
    }
    BeginWidgetDrawing();
    manager.RedrawAll();
    EndWidgetDrawing();
    auto* otdrManager = dynamic_cast<OtdrMenuManager*>(&manager);
    if (otdrManager == nullptr) {
        return 0;
    }
    otdrManager->ClearKeyHeldRedrawDeferred();
    return otdrManager->GetMenuRedrawn() == 1 ? 1 : 0;
}
