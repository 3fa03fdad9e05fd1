/*
 * Lays out the product, battery and battery-register dialogs and the soft-key menus that show
 * them. Positions and text callbacks stand in tables computed at compile time;
 * InfoDialogParts::Build turns a table into records and widgets, and the callbacks supply the
 * texts. Where service information changes what is offered, a switcher holds two controls and
 * SelectServiceKey gives the index of the one to use. BuildInformationScreens builds the dialogs,
 * then the keys, then the menus, which take their records from the finished key clusters.
 */
#include "screens/menus/system/InformationScreens.h"

#include "menus/callbacks/BatteryInfoCallbacks.h"
#include "menus/callbacks/ProductInfoCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/system/AdjustmentScreens.h"
#include "screens/menus/system/FactorySettingScreens.h"
#include "screens/menus/system/FirmwareUpdateScreens.h"
#include "screens/menus/system/InformationRules.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PlaceholderControls.h"

#include <array>
#include <utility>

using namespace lumidoc::message_ids;

// Screen texts of this group: 5574 "Product Information", 5575 to 5577 the
// unit and module headings, 5578 the light-source wavelength label, 5580
// "  Battery\nInformation", 5581 "Refresh\nScreen", 5582 to 5591 the battery
// labels.

namespace information_decl {

// Size of each box's own buffer and the size stated in its record; both come from here so they
// agree.
constexpr size_t kInfoBoxBytes = 96;
constexpr int16_t kInfoRowHeight = 20;
// Given to boxes and switches that take their content or choice from a callback instead of a
// stored setting.
constexpr GramFunctionKey kInfoNoSetting{-1, -1, 0, 0};

// A value or label box: its rectangle and the callback that fills it.
struct InfoBox {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    // Kept as a pointer, so it has to refer to an object of static lifetime, as Fill returns.
    const TextBoxValueOps* ops;
};
// A label or heading text.
struct InfoText {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    uint32_t id;
    // Line style handed to the text widget: 0 for a label, kLineDoubleRule for a heading.
    int16_t line;
};

// Derives the bottom from the fixed row height: top 62 gives 82, two short of the next product row
// at 84. The cast is needed because the sum is an int, which braces would refuse to narrow.
constexpr InfoBox Box(int16_t left, int16_t top, int16_t right, const TextBoxValueOps* ops)
{
    return InfoBox{left, top, right, static_cast<int16_t>(top + kInfoRowHeight), ops};
}
constexpr InfoText Label(int16_t left, int16_t top, int16_t right, uint32_t id)
{
    return InfoText{left, top, right, static_cast<int16_t>(top + kInfoRowHeight), id, 0};
}
constexpr InfoText Heading(int16_t left, int16_t top, int16_t right, uint32_t id)
{
    return InfoText{left, top, right, static_cast<int16_t>(top + kInfoRowHeight), id, kLineDoubleRule};
}
// Makes the callback a template argument, so each function has its own operations object whose
// address can stand in a constexpr table.
template <int32_t (*Text)(char*)>
constexpr const TextBoxValueOps* Fill()
{
    return &kScreenCallbackTextOps<Text>;
}

// A one-page dialog of texts and callback boxes (both drawn, never focused)
// and a few controls.
template <size_t Boxes, size_t Texts, size_t Controls>
struct InfoDialogParts {
    // The records hold pointers into boxTexts, and the page and descriptor are set up with
    // addresses of other members, so an instance must stay where it was built and not be copied.
    std::array<TextBoxDescriptor, Boxes> boxRecords{};
    std::array<std::array<char, kInfoBoxBytes>, Boxes> boxTexts{};
    ScreenObject<TLineTextBox> boxes[Boxes];
    std::array<StaticTextDescriptor, Texts> textRecords{};
    // At least one element, because the register dialog has no static texts and a plain array
    // cannot be empty. boxes has no such guard, so Boxes must be at least 1.
    ScreenObject<TLineStaticText> texts[Texts > 0 ? Texts : 1];
    std::array<TView*, Boxes + Texts> statics{};
    // Not filled by Build: the caller stores its control pointers here beforehand.
    std::array<TView*, Controls> controls{};
    ScreenObject<TWindow> window;
    WindowDescriptor windowRecord{};
    uint8_t focus = 0;
    uint8_t pageByte = 0;
    DialogPage page{};
    DialogDescriptor record{};

    // Gives the window's address before Build has run, so that controls made outside can already
    // name it as their owner.
    TWindow* Window() { return &window.Get(); }

    // The texts first, then the boxes, as the statics of the page.
    DialogDescriptor* Build(const std::array<InfoText, Texts>& textRows, const std::array<InfoBox, Boxes>& boxRows,
                            uint32_t title, WidgetRect rect)
    {
        // Runs on through both loops: with 14 texts and 33 boxes, texts take entries 0 to 13 and
        // boxes 14 to 46, filling statics exactly.
        size_t at = 0;
        for (size_t row = 0; row < Texts; ++row) {
            const InfoText& text = textRows[row];
            textRecords[row] = ScreenText(text.left, text.top, text.right, text.bottom, text.id);
            statics[at++] = &texts[row].Build(&textRecords[row], text.line, Window());
        }
        for (size_t row = 0; row < Boxes; ++row) {
            const InfoBox& box = boxRows[row];
            boxRecords[row] = TextBoxDescriptor{kTypeText, 0x14, PackPoint(box.left, box.top),
                                                PackPoint(box.right, box.bottom), kInfoBoxBytes,
                                                boxTexts[row].data(), kInfoNoSetting, nullptr, 0, nullptr,
                                                nullptr, nullptr};
            statics[at++] = &boxes[row].Build(&boxRecords[row], Window(), box.ops, 0, kTextBoxAlignDefault, 0);
        }
        page = SetupPage(Controls, controls.data(), static_cast<uint32_t>(statics.size()), statics.data(), &focus);
        // Window and dialog get the same rectangle, and the rows in the tables count from its top
        // left corner.
        windowRecord = WindowDescriptor{rect};
        window.Build(&windowRecord);
        record = ScreenOnePageDialog(title, rect.left, rect.top, rect.right, rect.bottom, &page, &pageByte);
        return &record;
    }
};

// ---- ProductInfoDialog ----

constexpr int16_t kValueLeft = 204;
// The option module's label boxes end where its value boxes begin, at 489.
constexpr int16_t kOptionLabelLeft = 325;
constexpr int16_t kOptionValueLeft = 489;

// Rows follow at a pitch of 22. The light-source label is written out as an InfoText because it is
// 42 high, while Label always gives 20. The option module has only a heading here: its labels are
// callback boxes, so that a label such as "VLS" can be empty without the module.
constexpr std::array<InfoText, 14> kProductTexts = {{
    Heading(20, 40, 420, kMsgProductInformation),
    Label(40, 62, kValueLeft, kMsgModelName),
    Label(40, 84, kValueLeft, kMsgSerialNumber),
    Label(40, 106, kValueLeft, kMsgSuffixCode),
    Label(40, 128, kValueLeft, kMsgMacAddress),
    Heading(20, 194, 290, kMsgOtdrUnitInformation),
    Label(40, 216, kValueLeft, kMsgModelName),
    Label(40, 238, kValueLeft, kMsgSerialNumber),
    Label(40, 260, kValueLeft, kMsgSuffixCode),
    InfoText{40, 282, kValueLeft, 324, kMsgWavelengthLightSource, 0},
    Heading(305, 194, 580, kMsgOptionModuleInformation),
    Heading(20, 392, 420, kMsgVersionInformation),
    Label(40, 414, kValueLeft, kMsgFirmwareVersion),
    Label(40, 436, kValueLeft, kMsgDate),
}};

// Value boxes repeat the tops of their labels in kProductTexts, so a moved row has to be changed
// in both tables. Where the label is also a callback, the two boxes stand as a pair with one top.
// The array size must match the number of entries: a shortfall would compile and leave boxes with
// a null ops pointer.
constexpr std::array<InfoBox, 33> kProductBoxes = {{
    // The main unit.
    Box(kValueLeft, 62, 554, Fill<GetProductModelText>()),
    Box(kValueLeft, 84, 554, Fill<GetProductSerialText>()),
    Box(kValueLeft, 106, 554, Fill<GetProductSuffixText>()),
    Box(kValueLeft, 128, 554, Fill<GetMacAddressText>()),
    Box(40, 150, kValueLeft, Fill<GetBoardVersionLabel>()),
    Box(kValueLeft, 150, 554, Fill<GetBoardVersionText>()),
    Box(40, 172, kValueLeft, Fill<GetFpgaVersionLabel>()),
    Box(kValueLeft, 172, 554, Fill<GetFpgaVersionText>()),
    // The OTDR unit.
    Box(kValueLeft, 216, 300, Fill<GetOtdrUnitModelText>()),
    Box(kValueLeft, 238, 300, Fill<GetOtdrUnitSerialText>()),
    Box(kValueLeft, 260, 300, Fill<GetOtdrUnitSuffixText>()),
    Box(kValueLeft, 282, 300, Fill<GetOtdrWavelengthText0>()),
    Box(kValueLeft, 304, 300, Fill<GetOtdrWavelengthText1>()),
    Box(kValueLeft, 326, 300, Fill<GetOtdrWavelengthText2>()),
    Box(kValueLeft, 348, 300, Fill<GetOtdrWavelengthText3>()),
    Box(40, 370, kValueLeft, Fill<GetOtdrUnitFpgaLabel>()),
    Box(kValueLeft, 370, 300, Fill<GetOtdrUnitFpgaText>()),
    // The option module.
    Box(kOptionLabelLeft, 216, kOptionValueLeft, Fill<GetOptionModelLabel>()),
    Box(kOptionValueLeft, 216, 585, Fill<GetOptionModelText>()),
    Box(kOptionLabelLeft, 238, kOptionValueLeft, Fill<GetOptionSerialLabel>()),
    Box(kOptionValueLeft, 238, 585, Fill<GetOptionSerialText>()),
    Box(kOptionLabelLeft, 260, kOptionValueLeft, Fill<GetOptionSuffixLabel>()),
    Box(kOptionValueLeft, 260, 585, Fill<GetOptionSuffixText>()),
    Box(kOptionLabelLeft, 282, kOptionValueLeft, Fill<GetVlsLabel>()),
    Box(kOptionValueLeft, 282, 559, Fill<GetVlsText>()),
    Box(kOptionLabelLeft, 304, kOptionValueLeft, Fill<GetPowerMeterTypeLabel>()),
    InfoBox{385, 326, 559, 346, Fill<GetPowerMeterTypeText>()},
    Box(kOptionLabelLeft, 348, kOptionValueLeft, Fill<GetOptionFirmwareLabel>()),
    Box(kOptionValueLeft, 348, 585, Fill<GetOptionFirmwareText>()),
    Box(kOptionLabelLeft, 370, kOptionValueLeft, Fill<GetOptionBuildDateLabel>()),
    Box(kOptionValueLeft, 370, 585, Fill<GetOptionBuildDateText>()),
    // The version.
    Box(kValueLeft, 414, 364, Fill<GetFirmwareVersionText>()),
    Box(kValueLeft, 436, 364, Fill<GetFirmwareDateText>()),
}};

// The template arguments must equal the sizes of the two tables, or the call to Build does not
// compile. No controls, so nothing here takes the focus.
constinit InfoDialogParts<33, 14, 0> productParts;

// ---- BatteryInfoDialog ----

constexpr int16_t kBatteryValueLeft = 340;
// Five more than the row height, which leaves a gap of 5 between the rows.
constexpr int16_t kBatteryPitch = 25;

// Row 0 is at 40, row 1 at 65 and row 4 at 140; labels and values both use this, so they stay
// level.
constexpr int16_t BatteryRowTop(size_t row)
{
    return static_cast<int16_t>(40 + kBatteryPitch * row);
}

// Expands to one value box per summary line and appends one label box on the last line's row. That
// label is a callback because it depends on service information, which a static text could not
// follow.
template <size_t... Line>
constexpr std::array<InfoBox, sizeof...(Line) + 1> BatterySummaryBoxes(std::index_sequence<Line...>)
{
    return {{Box(kBatteryValueLeft, BatteryRowTop(Line), 520,
                 Fill<GetBatterySummaryValue<static_cast<BatterySummaryLine>(Line)>>())...,
             // "Battery current", shown in service mode only.
             Box(20, BatteryRowTop(kBatterySummaryLines - 1), kBatteryValueLeft, Fill<GetBatteryCurrentLabel>())}};
}
constexpr auto kBatteryBoxes = BatterySummaryBoxes(std::make_index_sequence<kBatterySummaryLines>{});

template <size_t... Line>
constexpr std::array<InfoText, sizeof...(Line)> BatteryLabels(std::index_sequence<Line...>)
{
    return {{Label(20, BatteryRowTop(Line), kBatteryValueLeft,
                   static_cast<uint32_t>(kMsgRemainingCapacity + Line))...}};
}
// One label fewer than there are lines, as the last line has its callback box instead.
constexpr auto kBatteryTexts = BatteryLabels(std::make_index_sequence<kBatterySummaryLines - 1>{});

// One box more and one text fewer than the summary has lines; the single control is the switcher
// to the register page.
constinit InfoDialogParts<kBatterySummaryLines + 1, kBatterySummaryLines - 1, 1> batteryParts;

// The service pop-up to the register page, a hidden control otherwise.
constinit TView* const registerViews[1] = {&BatteryRegisterKeys};
constinit PopUpDescriptor registerFieldRecord =
    ScreenLinePopUp(340, 320, 520, 345, registerViews, nullptr, kMsgBatteryInformation, kSetupDialogFieldFlags);
constinit ScreenObject<TPopUp> registerField;
// Covers the same rectangle as the pop-up field, so either choice occupies the same place.
constinit PlaceholderDescriptor registerHiddenRecord{kTypeDialog, 0, PackPoint(340, 320), PackPoint(520, 345),
                                                     nullptr};
constinit ScreenObject<THiddenControl> registerHidden;
// The order is tied to SelectServiceKey: 0 picks the pop-up with service information, 1 the hidden
// control without it.
constinit TControl* const registerChoices[2] = {&registerField, &registerHidden};
constinit uint8_t registerSelection = 0;
constinit SwitchRecord registerSwitchRecord{registerChoices, &registerSelection, kInfoNoSetting, SelectServiceKey};
constinit ScreenObject<TSwitcher> registerSwitch;

// ---- BatteryRegisterDialog ----

// Left: 20 rows; right: 18 rows, the two-line "Authenticate" box taking two.
constexpr int32_t kLeftRegisterRows = 20;
// Index over both columns, so this is the fourteenth row on the right (33 - 20 = 13, counted from
// 0).
constexpr int32_t kAuthenticateRow = 33;
constexpr int16_t kRegisterPitch = 22;

// Rows from 20 on start again at the top of the right column, and those after "Authenticate" move
// down one slot. Row 20 gives slot 0 and top 40, row 33 slot 13 and top 326, row 34 slot 15 and
// top 370.
constexpr int16_t RegisterRowTop(int32_t row)
{
    const int32_t slot = row < kLeftRegisterRows ? row : row - kLeftRegisterRows + (row > kAuthenticateRow ? 1 : 0);
    return static_cast<int16_t>(40 + kRegisterPitch * slot);
}

// Name and value boxes meet at a common edge: 190 on the left or 170 for wide values, 510 on the
// right or 478 for "Authenticate". RegisterValueBox repeats these numbers, so both functions have
// to change together.
constexpr InfoBox RegisterNameBox(int32_t row, const TextBoxValueOps* ops)
{
    const bool left = row < kLeftRegisterRows;
    // "Current" and "AverageCurrent" (rows 10 and 11) have wider values.
    const bool wide = row == 10 || row == 11;
    const bool authenticate = row == kAuthenticateRow;
    return Box(left ? 10 : 330, RegisterRowTop(row), left ? (wide ? 170 : 190) : (authenticate ? 478 : 510), ops);
}
constexpr InfoBox RegisterValueBox(int32_t row, const TextBoxValueOps* ops)
{
    // Handled apart because Box fixes the height at 20. This one runs from 326 to 368, two rows'
    // worth, and row 34 follows at 370. The 368 is a literal, so a change of pitch or of the row's
    // index has to adjust it.
    if (row == kAuthenticateRow) {
        return InfoBox{478, RegisterRowTop(row), 650, 368, ops};
    }
    const bool left = row < kLeftRegisterRows;
    const bool wide = row == 10 || row == 11;
    return Box(left ? (wide ? 170 : 190) : 510, RegisterRowTop(row), left ? 330 : 650, ops);
}

// Lists all the names, then all the values, so row r has its name at r and its value at r plus the
// number of rows. The row is a template argument because the text callbacks take only a buffer.
template <int32_t... Row>
constexpr std::array<InfoBox, 2 * sizeof...(Row)> RegisterBoxes(std::integer_sequence<int32_t, Row...>)
{
    return {{RegisterNameBox(Row, Fill<GetBatteryRegisterName<Row>>())...,
             RegisterValueBox(Row, Fill<GetBatteryRegisterValue<Row>>())...}};
}
constexpr auto kRegisterBoxes = RegisterBoxes(std::make_integer_sequence<int32_t, kBatteryRegisterRows>{});

// Two boxes per register and no static texts, since the names come from callbacks as well.
constinit InfoDialogParts<2 * kBatteryRegisterRows, 0, 0> registerParts;

// ---- Keys ----

constinit PlaceholderDescriptor emptyKeyRecords[3] = {ScreenEmptyKey(3), ScreenEmptyKey(4), ScreenEmptyKey(5)};
// Shared between menus: the first two replace the battery and adjustment keys outside service
// mode, and all three fill positions 3 to 5 of both battery menus.
constinit std::array<ScreenObject<TNothingCntl>, 3> emptyKeys;

// Key 5 of the product-information and system setup menus.
constinit TView* const selfTestViews[1] = {&SelfTestDialog};
constinit PopUpDescriptor selfTestPopUpRecord = ScreenPopUpKey(kMsgSelfTest, 5, selfTestViews);
constinit ScreenObject<TPopUp> selfTestPopUp;
constinit ButtonDescriptor selfTestButtonRecord =
    ScreenActionKey(kMsgSelfTest, 5, RunScreenKeyAction<StartSelfTest>);
constinit ScreenObject<TActionButton> selfTestButton;
// With service information the key opens the self-test dialog; otherwise it starts the self test
// directly. Both controls use key position 5.
constinit TControl* const selfTestChoices[2] = {&selfTestPopUp, &selfTestButton};
constinit uint8_t selfTestSelection = 0;
constinit SwitchRecord selfTestSwitchRecord{selfTestChoices, &selfTestSelection, kInfoNoSetting, SelectServiceKey};

// ProductInfoKeys: keys 3 and 4 only in service mode.
constinit ButtonDescriptor productSaveRecord =
    ScreenActionKey(kMsgScreenImageSave, 1, RunScreenKeyAction<SaveProductInfoScreen>);
constinit ScreenObject<TActionButton> productSaveKey;
constinit TView* const batteryKeysViews[1] = {&BatteryInfoKeys};
constinit PopUpDescriptor batteryKeyRecord = ScreenPopUpKey(kMsgBatteryInformationKey, 3, batteryKeysViews);
constinit ScreenObject<TPopUp> batteryKey;
constinit TView* const adjustmentViews[1] = {&OtdrAdjustmentDialog};
constinit PopUpDescriptor adjustmentKeyRecord = ScreenPopUpKey(kMsgAdjustment3015, 4, adjustmentViews);
constinit ScreenObject<TPopUp> adjustmentKey;
// The empty key at index 1 has the same position as the pop-up it replaces: 3 here and 4 for the
// adjustment.
constinit TControl* const batteryChoices[2] = {&batteryKey, &emptyKeys[0]};
constinit TControl* const adjustmentChoices[2] = {&adjustmentKey, &emptyKeys[1]};
// Each switcher has its own selection byte, although all of them ask the same selector.
constinit uint8_t batterySelection = 0;
constinit uint8_t adjustmentSelection = 0;
constinit SwitchRecord batterySwitchRecord{batteryChoices, &batterySelection, kInfoNoSetting, SelectServiceKey};
constinit SwitchRecord adjustmentSwitchRecord{adjustmentChoices, &adjustmentSelection, kInfoNoSetting,
                                              SelectServiceKey};
constinit ScreenObject<TSwitcher> batterySwitch;
constinit ScreenObject<TSwitcher> adjustmentSwitch;
constinit ScreenKeyCluster<1> productKeys;
constinit TView* const productViews[1] = {&ProductInfoDialog};
// The three menus here show one dialog each and share a byte as their view index. It has to stay
// 0, since any other value would point past these one-entry arrays.
constinit SubViewSwitch productSubView{&gScreenSharedZeroByte, productViews, nullptr, 1};

// The two battery menus: their own picture save, a shared refresh key.
constinit ButtonDescriptor batterySaveRecord =
    ScreenActionKey(kMsgScreenImageSave, 1, RunScreenKeyAction<SaveBatteryInfoScreen>);
constinit ButtonDescriptor registerSaveRecord =
    ScreenActionKey(kMsgScreenImageSave, 1, RunScreenKeyAction<SaveBatteryRegisterScreen>);
constinit ScreenObject<TActionButton> batterySaveKey;
constinit ScreenObject<TActionButton> registerSaveKey;
// The refresh key does the same in both battery menus, so one widget serves both; the save keys
// differ in the picture they request.
constinit ButtonDescriptor refreshRecord =
    ScreenActionKey(kMsgRefreshScreen, 2, RunScreenKeyAction<RequestMenuRefresh>);
constinit ScreenObject<TActionButton> refreshKey;
constinit ScreenKeyCluster<1> batteryKeys;
constinit ScreenKeyCluster<1> registerKeys;
constinit TView* const batteryViews[1] = {&BatteryInfoDialog};
constinit TView* const registerDialogViews[1] = {&BatteryRegisterDialog};
constinit SubViewSwitch batterySubView{&gScreenSharedZeroByte, batteryViews, nullptr, 1};
constinit SubViewSwitch registerSubView{&gScreenSharedZeroByte, registerDialogViews, nullptr, 1};

// Builds the single keys first, then the switchers that choose among them, then the pages that
// list them. Both choices of a switcher are built, whichever is in use.
void BuildInformationKeys()
{
    TWindow* const owner = GetScreenOwner();
    for (size_t key = 0; key < emptyKeys.size(); ++key) {
        emptyKeys[key].Build(&emptyKeyRecords[key]);
    }
    selfTestPopUp.Build(&selfTestPopUpRecord, owner);
    selfTestButton.Build(&selfTestButtonRecord, 0, owner);
    SelfTestKey.Build(&selfTestSwitchRecord, owner);
    productSaveKey.Build(&productSaveRecord, 0, owner);
    batteryKey.Build(&batteryKeyRecord, owner);
    adjustmentKey.Build(&adjustmentKeyRecord, owner);
    batterySwitch.Build(&batterySwitchRecord, owner);
    adjustmentSwitch.Build(&adjustmentSwitchRecord, owner);
    // The list order is the key position, 1 to 5, and agrees with the positions in the key
    // records. FirmwareUpdateKey is built elsewhere; here its address is enough.
    productKeys.Page(0, kMsgProductInformationKey,
                     {&productSaveKey, &FirmwareUpdateKey, &batterySwitch, &adjustmentSwitch, &SelfTestKey},
                     kClusterOptions);
    batterySaveKey.Build(&batterySaveRecord, 0, owner);
    registerSaveKey.Build(&registerSaveRecord, 0, owner);
    refreshKey.Build(&refreshRecord, 0, owner);
    batteryKeys.Page(0, kMsgBatteryInformationKey,
                     {&batterySaveKey, &refreshKey, &emptyKeys[0], &emptyKeys[1], &emptyKeys[2]}, kClusterOptions);
    registerKeys.Page(0, kMsgBatteryInformationKey,
                      {&registerSaveKey, &refreshKey, &emptyKeys[0], &emptyKeys[1], &emptyKeys[2]}, kClusterOptions);
}

} // namespace information_decl

constinit ScreenObject<TCluster2> ProductInfoKeys;
constinit ScreenObject<TDialogView> ProductInfoDialog;
constinit ScreenObject<TCluster2> BatteryInfoKeys;
constinit ScreenObject<TDialogView> BatteryInfoDialog;
constinit ScreenObject<TCluster2> BatteryRegisterKeys;
constinit ScreenObject<TDialogView> BatteryRegisterDialog;
constinit ScreenObject<TSwitcher> SelfTestKey;

// Each parts Build runs before the view that takes its record, and BuildInformationKeys before the
// menus that take the clusters' records.
void BuildInformationScreens()
{
    using namespace information_decl;
    TWindow* const owner = GetScreenOwner();
    ProductInfoDialog.Build(productParts.Build(kProductTexts, kProductBoxes, kMsgProductInformation,
                                               WidgetRect{60, 20, 660, 500}),
                            owner);
    // These controls belong to the battery dialog's window, whose address is available although
    // its Build follows below.
    registerField.Build(&registerFieldRecord, batteryParts.Window());
    registerHidden.Build(&registerHiddenRecord);
    registerSwitch.Build(&registerSwitchRecord, batteryParts.Window());
    // Must come before batteryParts.Build, which passes the controls array on to the page.
    batteryParts.controls[0] = &registerSwitch;
    BatteryInfoDialog.Build(
        batteryParts.Build(kBatteryTexts, kBatteryBoxes, kMsgBatteryInformation, WidgetRect{120, 20, 660, 390}), owner);
    BatteryRegisterDialog.Build(
        registerParts.Build({}, kRegisterBoxes, kMsgBatteryInformation, WidgetRect{10, 20, 670, 520}), owner);
    BuildInformationKeys();
    ProductInfoKeys.Build(productKeys.Record(), &productSubView);
    BatteryInfoKeys.Build(batteryKeys.Record(), &batterySubView);
    BatteryRegisterKeys.Build(registerKeys.Record(), &registerSubView);
    // Only this menu gets a role here. The battery menu is reached through its pop-up key, and the
    // register menu through the field in the battery dialog.
    RegisterMenuView(MenuViewRole::ProductInfoMenu, &ProductInfoKeys);
}
