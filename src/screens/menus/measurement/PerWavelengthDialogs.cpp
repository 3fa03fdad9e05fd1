/*
 * Builds three small dialogs that show one row for each wavelength slot: the wavelength choice,
 * the index of refraction and the backscatter level. Each dialog has a static SlotDialog that owns
 * its window, rows, page and record, because the record refers to the page by address. The calls
 * must come in the order Begin, then the rows, then Finish. The first dialog makes its own lists,
 * while the other two pop up editors obtained from the detail setup screens.
 */
#include "screens/menus/measurement/PonSetupScreens.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/SetupScreenRows.h"

#include <array>
#include <memory>

using namespace lumidoc::message_ids;

namespace per_wavelength_decl {

constexpr int32_t kSlots = kWavelengthSlots;
constexpr int16_t kFirstTop = 40;
constexpr int16_t kPitch = 33;
// Slots 0 to 3 give the tops 40, 73, 106 and 139.
constexpr int16_t SlotTop(int32_t slot)
{
    return static_cast<int16_t>(kFirstTop + kPitch * slot);
}
// Value fields that draw no arrow; their lists.
constexpr uint32_t kChoiceFieldFlags = 0x45;
constexpr uint32_t kChoiceListFlags = 0x2208;

// The slot is a template argument of the callbacks, so the position in the array and the number in
// angle brackets must agree.
constexpr ItemValueAccess kChoiceAccess[kSlots] = {{SetWavelengthEntry<0>, GetWavelengthEntry<0>, nullptr},
                                                   {SetWavelengthEntry<1>, GetWavelengthEntry<1>, nullptr},
                                                   {SetWavelengthEntry<2>, GetWavelengthEntry<2>, nullptr},
                                                   {SetWavelengthEntry<3>, GetWavelengthEntry<3>, nullptr}};
constexpr RadioItemCountCallback kChoiceProviders[kSlots] = {ListUnitWavelengths, ListSecondWavelengths,
                                                             ListThirdWavelengths, ListFourthWavelengths};
// The entry of slot 0 only keeps the indexes aligned; the builder passes a null key for that slot.
constexpr GramFunctionKey kChoiceEnableKeys[kSlots] = {
    {-1, -1, 0, 0},
    {kAreaMenu, MenuFunction::SecondWavelengthEditable, 0, 0},
    {kAreaMenu, MenuFunction::ThirdWavelengthEditable, 0, 0},
    {kAreaMenu, MenuFunction::FourthWavelengthEditable, 0, 0}};
constexpr ControlEnableCallback kSlotOnRows[kSlots] = {nullptr, IsWavelengthSlotOnRow<1>, IsWavelengthSlotOnRow<2>,
                                                       IsWavelengthSlotOnRow<3>};

// One small dialog: its window, row objects, page and record.
struct SlotDialog {
    ScreenObject<TWindow> window;
    SetupRowObjects<kSlots, kSlots, kSlots, 1, kSlots, 48> rows;
    SetupPageItems<2 * kSlots, 2 * kSlots> items;
    DialogPage page{};
    uint8_t pageByte = 0;
    WindowDescriptor windowRecord{};
    DialogDescriptor record{};
    // The views the value fields pop up.
    TView* editorViews[kSlots][1] = {};

    // Must run before rows are added, since the row objects need their window. The record takes
    // the addresses of page and pageByte here, although page gets its content only in Finish.
    void Begin(uint32_t title, int16_t left, int16_t top, int16_t right, int16_t bottom)
    {
        rows.window = std::addressof(window);
        windowRecord = WindowDescriptor{{left, top, right, bottom}};
        record = DialogDescriptor{{kTypeDialog, title, kDialogEventMask, 0, PackPoint(left, top),
                                   PackPoint(right, bottom)},
                                  0, 0, &page, &pageByte, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0,
                                  nullptr};
    }
    // The name box and the field of each slot, the field popping `editor`.
    void AddEditorRows(TTouchPoppedDeltaRotaryRB& (*editor)(int32_t slot))
    {
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            items.Control(&rows.Box(20, SlotTop(slot), 140, &kSetupSlotNameOps[slot]));
            // The field receives a pointer to this array, so it is a member and not a local of the
            // loop.
            editorViews[slot][0] = &editor(slot);
            rows.Field(items, 140, SlotTop(slot), 320, editorViews[slot], nullptr, kSlotOnRows[slot]);
        }
    }
    // Must come last: the page is taken from the items gathered so far, and the view is built on
    // the record that points to it.
    void Finish(ScreenObject<TDialogView>& view)
    {
        page = items.Page();
        window.Build(&windowRecord);
        view.Build(&record, GetScreenOwner());
    }
};

constinit SlotDialog wavelengthDialog;
constinit SlotDialog iorDialog;
constinit SlotDialog backscatterDialog;

} // namespace per_wavelength_decl

constinit ScreenObject<TDialogView> WavelengthSelectDialog;
constinit ScreenObject<TDialogView> IorDialog;
constinit ScreenObject<TDialogView> BackscatterLevelDialog;

void BuildPerWavelengthDialogs()
{
    using namespace per_wavelength_decl;
    wavelengthDialog.Begin(kMsgWavelength, 190, 240, 530, 420);
    auto& rows = wavelengthDialog.rows;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        // Adding the slot to kMsgWavelength1 relies on the four message ids being consecutive.
        wavelengthDialog.items.Static(
            &rows.Text(20, SlotTop(slot), 180, kMsgWavelength1 + static_cast<uint32_t>(slot)));
        TView* const* list = rows.List(kSetupWavelengthLineItems.data(), kSetupWavelengthLineItems.size(),
                                       kSetupNoSetting, kChoiceProviders[slot], &kChoiceAccess[slot]);
        // Patches the list made just above; after another List call LastRecord would be a
        // different one.
        rows.lists.LastRecord().common.flags = kChoiceListFlags;
        rows.Field(wavelengthDialog.items, 180, SlotTop(slot), 320, list,
                   slot == 0 ? nullptr : &kChoiceEnableKeys[slot], nullptr, kChoiceFieldFlags);
    }
    wavelengthDialog.Finish(WavelengthSelectDialog);

    iorDialog.Begin(kMsgIor, 170, 290, 510, 480);
    // Both editor dialogs share the same row layout and differ only in the function that supplies
    // the editor for a slot.
    iorDialog.AddEditorRows(GetDetailIorEditor);
    iorDialog.Finish(IorDialog);

    backscatterDialog.Begin(kMsgBackscatterLevel, 170, 340, 510, 530);
    backscatterDialog.AddEditorRows(GetDetailBackscatterEditor);
    backscatterDialog.Finish(BackscatterLevelDialog);
}
