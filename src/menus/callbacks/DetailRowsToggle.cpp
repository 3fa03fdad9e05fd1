/*
 * Flips the detail-rows setting and then puts the focus back on the open/close button in both PON
 * setup dialogs.
 */
#include "menus/callbacks/DetailRowsToggle.h"

#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/DialogView.h"

void ToggleDetailRows(ButtonDescriptor*)
{
    constexpr GramFunctionKey kDetailRowsKey = {kAreaAcquisition, AcquisitionFunction::DetailView, 0, 0};
    // Written before the button is looked up, so the setting changes even when no button is
    // registered.
    SetGramShort(kDetailRowsKey, GetGramShortValue(kDetailRowsKey) == 0 ? 1 : 0);
    const TView* const button = GetMenuView(MenuViewRole::PonDetailButton);
    if (button == nullptr) {
        return;
    }
    for (const MenuViewRole role : {MenuViewRole::PonAnalysisSetupDialog, MenuViewRole::PonAnalysisSetupDetailDialog}) {
        // The cast gives null both for an unregistered role and for a view that is no dialog, and
        // such a role is passed over.
        if (auto* const dialog = dynamic_cast<TDialogView*>(GetMenuView(role))) {
            dialog->FocusControlOnAllPages(button);
        }
    }
}
