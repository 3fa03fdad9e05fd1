/*
 * Moves the menus along with the power meter's logging notifications. The overrides share one
 * pattern: RunValidPart hands the value to the base handler of the same function number, and a
 * non-zero result ends the override there. Views are then looked up by role, so a reaction copes
 * with a dialog that is not open.
 */
#include "grams/menu/OpticalPowerMeterNotifyMenuGram.h"

#include "grams/menu/MenuKindSupport.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/dialogs/ErrorDialogView.h"
#include "widgets/filedialog/FileDialog.h"

int32_t COpticalPowerMeterNotifyMenuGram::RunValidPart(uint16_t function, int32_t value)
{
    // The qualified names bypass virtual dispatch; a plain SetFunction2 would re-enter the
    // override below and recurse without end.
    switch (function) {
    case 2: return COpticalPowerMeterNotifyBaseGram::SetFunction2(value);
    case 3: return COpticalPowerMeterNotifyBaseGram::SetFunction3(value);
    case 4: return COpticalPowerMeterNotifyBaseGram::SetFunction4(value);
    default: return 0;
    }
}

int32_t COpticalPowerMeterNotifyMenuGram::SetFunction2(int32_t code)
{
    if (const int32_t valid = RunValidPart(2, code); valid != 0) {
        return valid;
    }
    if (IsActiveMenuView(MenuViewRole::ErrorDialog)) {
        CancelActiveMenuView();
    }
    CloseMenuToRootAboveBottom();
    ShowMenuKindMessage(GetOwner(), static_cast<uint16_t>(code));
    ClearMenuStartRequest(GetOwner());
    return 0;
}

int32_t COpticalPowerMeterNotifyMenuGram::SetFunction3(int32_t value)
{
    if (const int32_t valid = RunValidPart(3, value); valid != 0) {
        return valid;
    }
    // Without a file dialog the cursor step is skipped, but the save menu still opens.
    if (auto* dialog = dynamic_cast<TFileDialog*>(GetMenuView(MenuViewRole::FileDialog))) {
        dialog->MoveCursorTo(0);
    }
    OpenMenuView(MenuViewRole::LogResultSaveMenu);
    return 0;
}

int32_t COpticalPowerMeterNotifyMenuGram::SetFunction4(int32_t code)
{
    if (const int32_t valid = RunValidPart(4, code); valid != 0) {
        return valid;
    }
    auto* dialog = dynamic_cast<TErrorDialogView*>(GetMenuView(MenuViewRole::ErrorDialog));
    // The code is compared as unsigned, so -1 matches a stored 0xFFFFFFFF.
    if (dialog != nullptr && dialog->GetErrorCode() == static_cast<uint32_t>(code)) {
        BeginWidgetDrawing();
        dialog->Erase();
        EndWidgetDrawing();
        dialog->Close();
    }
    return 0;
}
