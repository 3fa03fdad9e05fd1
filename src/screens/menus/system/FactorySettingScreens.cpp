/*
 * Builds four one-page dialogs from constant-initialised button and text records and hands each to
 * its view. ButtonDialogParts holds everything one dialog consists of; its Build links the widgets
 * to the records and returns the descriptor the view is built on. The choice dialog leads on to
 * the two confirmations, whose "Execute" buttons run the actual reset actions. The parts stay at
 * namespace scope because pages and descriptors are set up with addresses of their members.
 */
#include "screens/menus/system/FactorySettingScreens.h"

#include "menus/callbacks/SystemScreenCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/system/SystemSetupRules.h"
#include "widgets/controls/LineWidgets.h"

#include <array>

using namespace lumidoc::message_ids;

// Screen texts of this group: 5600 "Factory Setting", 5601 "Setup", 5602
// "All", 5603 "Default", 5604 the measurement default question, 5605 the
// factory restore warning, 5606 "Execute", 5607 "Cancel", 5608 "Self Test",
// 5609 "Touch Panel Test", 5610 to 5612 the three touch-panel tests.

namespace factory_setting_decl {

// Corners are measured from the dialog's window, not the screen: 20 to 220 in the 240-wide choice
// window leaves 20 on either side.
constexpr ButtonDescriptor DialogButton(uint32_t label, int16_t left, int16_t top, int16_t right, int16_t bottom,
                                        ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeActionButton, label, kSetupExecMask, kScreenButtonFlags, PackPoint(left, top),
                             PackPoint(right, bottom)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// A one-page dialog of buttons and at most one text.
template <size_t Buttons, size_t Statics>
struct ButtonDialogParts {
    // The members without a default initialiser come first, in the order the braced tables below
    // list them; reordering them shifts those positional values.
    std::array<ButtonDescriptor, Buttons> buttonRecords;
    // One flag for all the buttons of a dialog, passed to each button's Build. Buttons that must
    // differ in closing behaviour do not fit this template.
    uint8_t closeAfterAction;
    std::array<StaticTextDescriptor, Statics> textRecords;
    int32_t textLine;
    WindowDescriptor windowRecord;
    ScreenObject<TWindow> window{};
    ScreenObject<TActionButton> buttons[Buttons]{};
    // A plain array may not have zero elements, so a dialog without texts keeps one spare widget
    // that the loop in Build never touches.
    ScreenObject<TLineStaticText> texts[Statics > 0 ? Statics : 1]{};
    std::array<TView*, Buttons> controls{};
    std::array<TView*, Statics> statics{};
    uint8_t focus = 0;
    uint8_t pageByte = 0;
    DialogPage page{};
    DialogDescriptor record{};

    // Fills the pointer arrays before SetupPage receives them. The returned pointer refers to a
    // member, so the parts must live as long as the view.
    DialogDescriptor* Build(uint32_t title)
    {
        for (size_t at = 0; at < Statics; ++at) {
            statics[at] = &texts[at].Build(&textRecords[at], textLine, &window.Get());
        }
        for (size_t at = 0; at < Buttons; ++at) {
            controls[at] = &buttons[at].Build(&buttonRecords[at], closeAfterAction, &window.Get());
        }
        page = SetupPage(Buttons, controls.data(), Statics, statics.data(), &focus);
        // Dialog and window share one rectangle, so a changed windowRecord moves both.
        const WidgetRect& box = windowRecord.rect;
        record = ScreenOnePageDialog(title, box.left, box.top, box.right, box.bottom, &page, &pageByte);
        window.Build(&windowRecord);
        return &record;
    }
};

// Does nothing itself; "Cancel" closes through the flag of 1 in closeAfterAction.
constexpr ButtonActionCallback kCloseOnly = RunScreenKeyAction<NoAction>;

constinit ButtonDialogParts<2, 0> choiceDialog{
    {DialogButton(kMsgFactorySetupButton, 20, 40, 220, 70, RunScreenKeyAction<OpenMeasurementDefaultDialog>),
     DialogButton(kMsgFactoryAllButton, 20, 90, 220, 120, RunScreenKeyAction<OpenFactoryRestoreDialog>)},
    0, {}, 0, {{285, 225, 525, 365}}};

// The confirmations: the question, "Execute" and "Cancel", both closing.
constexpr WindowDescriptor kConfirmWindow{{248, 130, 572, 380}};
// Window 324 wide, 250 high; the buttons span 30 to 130 and 195 to 295.
constinit ButtonDialogParts<2, 1> defaultDialog{
    {DialogButton(kMsgExecute5606, 30, 195, 130, 225, RunScreenKeyAction<InitializeMeasurementSetup>),
     DialogButton(kMsgCancel5607, 195, 195, 295, 225, kCloseOnly)},
    1, {ScreenText(25, 60, 305, 160, kMsgMeasurementSetupInitialize)}, 1, kConfirmWindow};
constinit ButtonDialogParts<2, 1> restoreDialog{
    {DialogButton(kMsgExecute5606, 30, 195, 130, 225, RunScreenKeyAction<RestoreFactoryState>),
     DialogButton(kMsgCancel5607, 195, 195, 295, 225, kCloseOnly)},
    1, {ScreenText(25, 60, 305, 160, kMsgFactoryResetNote)}, 0, {{248, 130, 572, 379}}};

// The text is a heading between the self test, ending at 70, and the touch-panel buttons from 120,
// which follow at a pitch of 38.
constinit ButtonDialogParts<4, 1> selfTestDialog{
    {DialogButton(kMsgSelfTest, 20, 40, 320, 70, RunScreenKeyAction<StartSelfTest>),
     DialogButton(kMsgTouchPanelTest1, 20, 120, 320, 150, RunScreenKeyAction<StartTouchPanelTest1>),
     DialogButton(kMsgTouchPanelTest2, 20, 158, 320, 188, RunScreenKeyAction<StartTouchPanelTest2>),
     DialogButton(kMsgTouchPanelTest3, 20, 196, 320, 226, RunScreenKeyAction<StartTouchPanelTest3>)},
    0, {ScreenText(20, 85, 320, 110, kMsgTouchPanelTest)}, kLineDoubleRule, {{260, 150, 600, 408}}};

} // namespace factory_setting_decl

constinit ScreenObject<TDialogView> FactorySettingDialog;
constinit ScreenObject<TDialogView> MeasurementDefaultDialog;
constinit ScreenObject<TDialogView> FactoryRestoreDialog;
constinit ScreenObject<TDialogView> SelfTestDialog;

// Each parts Build runs as an argument, so its record is complete before the view sees it.
void BuildFactorySettingScreens()
{
    using namespace factory_setting_decl;
    TWindow* const owner = GetScreenOwner();
    FactorySettingDialog.Build(choiceDialog.Build(kMsgFactorySetting5600), owner);
    MeasurementDefaultDialog.Build(defaultDialog.Build(kMsgFactoryDefaultTitle), owner);
    FactoryRestoreDialog.Build(restoreDialog.Build(kMsgFactorySetting5600), owner);
    SelfTestDialog.Build(selfTestDialog.Build(kMsgSelfTest), owner);
    // Three dialogs get a role; SelfTestDialog is reached by address from the self-test key.
    RegisterMenuView(MenuViewRole::FactorySettingDialog, &FactorySettingDialog);
    RegisterMenuView(MenuViewRole::MeasurementDefaultConfirmDialog, &MeasurementDefaultDialog);
    RegisterMenuView(MenuViewRole::FactoryRestoreConfirmDialog, &FactoryRestoreDialog);
}
