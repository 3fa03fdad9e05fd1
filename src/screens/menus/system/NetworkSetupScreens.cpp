/*
 * Lays out the network setup page from compile-time records and links its controls into one
 * dialog. Row tables hold position, setting key and enable rule; BuildNetworkDialog turns them
 * into widgets on one window, then fills three pointer arrays: the controls in order, the statics,
 * and a grid over those same controls. The page ties the arrays together and the dialog record
 * points at the page, so the page is filled before the dialog is built.
 */
#include "screens/menus/system/NetworkSetupScreens.h"

#include "menus/callbacks/SystemScreenCallbacks.h"
#include "menus/callbacks/ToolScreenSelectors.h"
#include "menus/callbacks/TraceMenuState.h"
#include "params/GramAreaId.h"
#include "params/areas/NetworkFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/power/ToolScreenRows.h"
#include "screens/menus/system/NetworkSetupRules.h"
#include "widgets/input/KeyboardCluster.h"
#include "widgets/input/KeyboardScreens.h"

using namespace lumidoc::message_ids;

// Screen texts of this group: 5592 to 5599 and 5615 to 5619 the network
// lines.

namespace network_setup_decl {

constexpr int16_t kNetworkRowHeight = 25;
constexpr int16_t kNetworkValueLeft = 205;
constexpr int16_t kNetworkValueRight = 420;
constexpr size_t kNetworkAccountBytes = 64;
// "Status", "URL" and "WAN IP Address": 20 characters.
constexpr size_t kNetworkUpnpBytes = 21;
constexpr size_t kNetworkOctets = 4;
constexpr size_t kNetworkAddresses = 3;
constexpr int16_t kOctetLefts[kNetworkOctets] = {205, 260, 315, 370};

constexpr GramFunctionKey NetworkSetting(int32_t function)
{
    return {kAreaNetwork, function, 0, 0};
}
constexpr ToolBox NetworkRow(int16_t top, int16_t left = kNetworkValueLeft, int16_t right = kNetworkValueRight)
{
    return ToolLine(left, right, top, kNetworkRowHeight);
}
constexpr GramFunctionKey kUpnpKey = NetworkSetting(NetworkFunction::UpnpEnabled);

// ---- labels ----

constexpr std::array<ToolLabel, 12> kNetworkLabels{{{NetworkRow(40, 20, 205), kMsgValidInvalid},
                                                   {NetworkRow(73, 20, 205), kMsgUserName},
                                                   {NetworkRow(106, 20, 205), kMsgPassword},
                                                   {NetworkRow(139, 20, 205), kMsgTimeOutSec},
                                                   {NetworkRow(172, 20, 205), kMsgDhcp},
                                                   {NetworkRow(205, 20, 205), kMsgIpAddress},
                                                   {NetworkRow(238, 20, 205), kMsgSubnetMask},
                                                   {NetworkRow(271, 20, 205), kMsgGateway},
                                                   {NetworkRow(304, 20, 260), kMsgUpnpPortForwarding},
                                                   {NetworkRow(337, 20, 205), kMsgStatus},
                                                   {NetworkRow(370, 20, 205), kMsgUrl},
                                                   {NetworkRow(403, 20, 205), kMsgWanIpAddress}}};
constinit ToolLabels<kNetworkLabels.size()> labels{kNetworkLabels, 0};

// ---- "Valid / Invalid" ----

constinit RadioItem stateItems[] = {{kMsgValid, 1, 1, 0, "Valid"}, {kMsgInvalid, 0, 1, 0, "Invalid"}};
constinit ToolListRows<1> stateList{std::array<ToolListRow, 1>{
        {{NetworkRow(40), stateItems, std::size(stateItems), NetworkSetting(NetworkFunction::NetworkState)}}}};

// ---- time-out and the address octets ----

constexpr size_t kTimeoutRow = 0;
constexpr size_t kNumberRows = 1 + kNetworkAddresses * kNetworkOctets;
constexpr LabelSelector kOctetIndexes[kNetworkOctets] = {kToolIndex0, kToolIndex1, kToolIndex2, kToolIndex3};

// Row 0 is the time-out, rows 1 to 12 are the octets, address by address: octet index 2 of the
// gateway (address 2) is row 1 + 2 * 4 + 2 = 11. OctetRow repeats this sum, so the two must change
// together.
constexpr std::array<ToolNumberRow, kNumberRows> NetworkNumbers()
{
    std::array<ToolNumberRow, kNumberRows> rows{};
    // Takes 0 to 3600 in up to four digits. It follows the account rule, so it can be locked while
    // the octets are editable, and the other way round.
    rows[kTimeoutRow] = ToolNumberRow{NetworkRow(139), NetworkSetting(NetworkFunction::ControlTimeout),
                                      ScreenDeltaShape{"%4u", 4, 4, 0, 0, 3600, true, FormatTimeoutValue},
                                      nullptr, nullptr, kToolFieldMask, IsNetworkAccountEditable};
    for (size_t address = 0; address < kNetworkAddresses; ++address) {
        // Gives 205, 238 and 271, the tops of the address, mask and gateway labels in
        // kNetworkLabels.
        const auto top = static_cast<int16_t>(205 + 33 * address);
        for (size_t octet = 0; octet < kNetworkOctets; ++octet) {
            // The four octets of an address share one function number and differ by their index
            // selector. The next address takes the next number, so the three address functions
            // must stay consecutive. With lefts 55 apart and boxes 50 wide a gap of 5 remains, and
            // the last box ends at 370 + 50 = 420, the edge of the value column.
            rows[1 + address * kNetworkOctets + octet] = ToolNumberRow{
                NetworkRow(top, kOctetLefts[octet], static_cast<int16_t>(kOctetLefts[octet] + 50)),
                NetworkSetting(NetworkFunction::IpAddressOctet + static_cast<int32_t>(address)),
                ToolWholeNumber("%3u", 3, 0, 255),
                nullptr,
                &kOctetIndexes[octet],
                kToolFieldMask,
                IsNetworkAddressEditable};
        }
    }
    return rows;
}
constinit ToolNumberRows<kNumberRows> numbers{NetworkNumbers()};

constexpr size_t OctetRow(size_t address, size_t octet)
{
    return 1 + address * kNetworkOctets + octet;
}

// ---- user name and password: a line showing the text that pops a keyboard
// over a floating box ----

struct AccountLine {
    std::array<char, kNetworkAccountBytes> text{};
    TextBoxDescriptor boxRecord{};
    PopUpDescriptor fieldRecord{};
    TView* views[1]{};
    ScreenObject<TTextBox> box;
    ScreenObject<TKeyboardCluster> keyboard;
    ScreenObject<TTextPopUp> field;

    // Links the widgets from the inside out: the keyboard needs the box it types into, and the
    // field needs the keyboard in views. ops reads and writes the real text for the keyboard,
    // while shown supplies what the line displays; this split lets the password line show
    // asterisks. boxRecord points at this object's own text, so the object must stay where it is
    // once built.
    void Build(int16_t top, const TextBoxValueOps* ops, PopUpTextCallback shown, uint32_t password, TWindow* window)
    {
        boxRecord = TextBoxDescriptor{kTypeKeyboardTextBox, 0, kRuntimeRectTopLeft, kRuntimeRectBottomRight,
                                      kNetworkAccountBytes, text.data(), kToolNoSetting, nullptr, password, nullptr,
                                      nullptr, nullptr};
        box.Build(&boxRecord, GetScreenOwner(), ops, 0, kTextBoxAlignDefault);
        keyboard.Build(GetKeyboardClusterDescriptor(), GetKeyboardSubViews(), &box.Get(), 0);
        views[0] = &keyboard;
        fieldRecord = ScreenLinePopUp(kNetworkValueLeft, top, kNetworkValueRight, top + kNetworkRowHeight, views,
                                      IsNetworkAccountEditable);
        field.Build(&fieldRecord, shown, window);
    }
};
constinit AccountLine userName;
constinit AccountLine password;

// ---- DHCP, UPnP and the UPnP state ----

constexpr CheckButtonDescriptor AccountCheck(ToolBox box, GramFunctionKey key)
{
    // The plain check record gets its enable rule here, so DHCP and UPnP lock together with the
    // account lines and not with the octets.
    CheckButtonDescriptor record = ToolCheck(box, key);
    record.enableCallback = IsNetworkAccountEditable;
    return record;
}
constinit CheckButtonDescriptor dhcpRecord = AccountCheck(NetworkRow(172), NetworkSetting(NetworkFunction::Dhcp));
constinit CheckButtonDescriptor upnpRecord = AccountCheck(NetworkRow(304, 260), kUpnpKey);
constinit ScreenObject<TLineCheckButton> dhcpCheck;
constinit ScreenObject<TLineCheckButton> upnpCheck;

constinit std::array<std::array<char, kNetworkUpnpBytes>, 3> upnpTexts{};
constexpr TextBoxDescriptor UpnpBox(int16_t top, char* text)
{
    return TextBoxDescriptor{kTypeText, 0x14, PackPoint(kNetworkValueLeft, top),
                             PackPoint(kNetworkValueRight, top + kNetworkRowHeight), kNetworkUpnpBytes, text,
                             kToolNoSetting, nullptr, 0, nullptr, nullptr, nullptr};
}
constinit TextBoxDescriptor upnpBoxRecords[3] = {UpnpBox(337, upnpTexts[0].data()), UpnpBox(370, upnpTexts[1].data()),
                                                 UpnpBox(403, upnpTexts[2].data())};
// Matched by index with upnpTexts and upnpBoxRecords: 0 is the status at top 337, 1 the URL at
// 370, 2 the WAN address at 403.
constinit const TextBoxValueOps* const upnpOps[3] = {&kScreenCallbackTextOps<GetUpnpStatusText>,
                                                     &kScreenCallbackTextOps<GetUpnpUrlText>,
                                                     &kScreenCallbackTextOps<GetUpnpWanAddressText>};
constinit ScreenObject<TLineTextBox> upnpBoxes[3];

// Tied to the UPnP setting through the address of kUpnpKey, the same key the UPnP check button
// edits, so the button's enabling hangs on that setting.
constinit ButtonDescriptor refreshRecord =
    EnabledByKey(ToolButton(ToolLine(205, 420, 436, 30), kMsgRefreshScreenButton, kToolNoSetting,
                            RunScreenKeyAction<RequestMenuRefresh>),
                 &kUpnpKey);
constinit ScreenObject<TActionButton> refreshButton;

// ---- the page ----

constexpr size_t kNetworkControls = 7 + kNetworkAddresses * kNetworkOctets;
// Makes 29: 12 labels, the places of the state list and the time-out, 12 octet places and 3 UPnP
// boxes. The fill in BuildNetworkDialog runs on a plain index, so a new line must raise this count
// too.
constexpr size_t kNetworkStatics = kNetworkLabels.size() + 2 + kNetworkAddresses * kNetworkOctets + 3;
constexpr uint32_t kGridRows = 10;
constinit std::array<TView*, kNetworkControls> controls{};
constinit std::array<TView*, kNetworkStatics> statics{};
constinit std::array<TView*, kGridRows * kNetworkOctets> grid{};
constinit uint8_t focus = 0;
constinit uint8_t pageByte = 0;
constinit DialogPage page{};
constexpr ToolBox kNetworkWindow{190, 90, 630, 570};
constinit WindowDescriptor windowRecord{{kNetworkWindow.left, kNetworkWindow.top, kNetworkWindow.right,
                                         kNetworkWindow.bottom}};
constinit ScreenObject<TWindow> window;
constinit DialogDescriptor record = ToolDialog(kMsgNetworkSetup, kNetworkWindow, &page, &pageByte);

// The widgets take the window's address as their owner at the start, while the window itself is
// built last, after the page is complete. The pointer arrays are filled after the widgets' own
// Build calls.
void BuildNetworkDialog()
{
    TWindow* const owner = &window.Get();
    labels.Build(owner);
    stateList.Build(owner);
    numbers.Build(owner);
    userName.Build(73, &kNetworkUserNameOps, ShowNetworkUserName, 0, owner);
    password.Build(106, &kNetworkPasswordOps, ShowNetworkPassword, 1, owner);
    dhcpCheck.Build(&dhcpRecord, nullptr, 1, owner);
    upnpCheck.Build(&upnpRecord, nullptr, 1, owner);
    for (size_t box = 0; box < std::size(upnpBoxes); ++box) {
        upnpBoxes[box].Build(&upnpBoxRecords[box], owner, upnpOps[box], 0, kTextBoxAlignDefault, 0);
    }
    refreshButton.Build(&refreshRecord, 0, owner);

    // Top to bottom; each address left to right.
    size_t control = 0;
    // These five also become grid rows 0 to 4 below, so their order fixes both. The casts are
    // needed because a braced list in a range-for must have one element type.
    for (TView* line : {static_cast<TView*>(stateList.Field(0)), static_cast<TView*>(&userName.field.Get()),
                        static_cast<TView*>(&password.field.Get()), static_cast<TView*>(numbers.Field(kTimeoutRow)),
                        static_cast<TView*>(&dhcpCheck.Get())}) {
        controls[control++] = line;
    }
    // Row 0, the time-out, already stands above DHCP, so the octets start at 1.
    for (size_t row = 1; row < kNumberRows; ++row) {
        controls[control++] = numbers.Field(row);
    }
    controls[control++] = &upnpCheck;
    controls[control++] = &refreshButton;

    size_t item = 0;
    for (size_t label = 0; label < kNetworkLabels.size(); ++label) {
        statics[item++] = labels[label];
    }
    statics[item++] = stateList.Place(0);
    // Here the time-out is included, as its place has not been added yet, so the loop starts at 0.
    for (size_t row = 0; row < kNumberRows; ++row) {
        statics[item++] = numbers.Place(row);
    }
    for (auto& box : upnpBoxes) {
        statics[item++] = &box;
    }

    // Ten rows by four columns: a single line fills its whole row, the
    // addresses keep their column.
    for (size_t column = 0; column < kNetworkOctets; ++column) {
        // The grid is stored column by column, ten cells to a column: column 2 starts at index 20,
        // so the third octet of the subnet mask, in row 6, sits at grid[26] and is number row 1 +
        // 4 + 2 = 7.
        TView** const cells = &grid[column * kGridRows];
        for (size_t row = 0; row < 5; ++row) {
            cells[row] = controls[row];
        }
        for (size_t address = 0; address < kNetworkAddresses; ++address) {
            cells[5 + address] = numbers.Field(OctetRow(address, column));
        }
        cells[8] = &upnpCheck;
        cells[9] = &refreshButton;
    }
    page = ToolPage(kNetworkControls, controls.data(), kNetworkStatics, statics.data(), &focus, grid.data(),
                    kNetworkOctets, kGridRows);
    window.Build(&windowRecord);
}

} // namespace network_setup_decl

constinit ScreenObject<TDialogView> NetworkSetupDialog;

// The dialog record points at page, which stays empty until BuildNetworkDialog assigns it, hence
// the order.
void BuildNetworkSetupScreens()
{
    using namespace network_setup_decl;
    BuildNetworkDialog();
    NetworkSetupDialog.Build(&record, GetScreenOwner());
}
