/*
 * Checks the network setup page: which lines are enabled, which network grams the fields are bound
 * to, and how limits, special values and the password are shown. Menu 102 and Menu 103 decide
 * separately about the account lines and the address octets, while Network 47 governs the UPnP
 * boxes and the refresh button. Opened unwraps a field's pop-up to the list, number editor or
 * keyboard behind it. The other helpers index the page's control and static tables directly.
 */
#include "screens/menus/system/NetworkSetupScreens.h"

#include "support/menus/callbacks/CallbackTestSupport.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/CheckButton.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/TextBox.h"
#include "widgets/input/KeyboardCluster.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;
using lumidoc::screens::test::ScreenTextScope;

// Controls: state, user name, password, time-out, DHCP, the twelve octets,
// UPnP, "Refresh Screen". Statics: twelve labels, thirteen places, then the
// three UPnP boxes.
constexpr uint32_t kUserName = 1;
constexpr uint32_t kPassword = 2;
constexpr uint32_t kTimeout = 3;
// Octet o of address a is control 5 + 4a + o. The last one is 5 + 8 + 3 = 16, which is why UPnP
// follows at 17.
constexpr uint32_t kFirstOctet = 5;
constexpr uint32_t kUpnp = 17;
constexpr uint32_t kRefresh = 18;
constexpr uint32_t kFirstUpnpBox = 26;

class NetworkSetupScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    static const DialogPage& Page() { return NetworkSetupDialog->GetDescriptor()->pages[0]; }
    static TView* Control(uint32_t control) { return Page().controls[control]; }
    template <typename T>
    static T& Opened(uint32_t control)
    {
        auto* field = dynamic_cast<TPopUp*>(Control(control));
        EXPECT_NE(field, nullptr);
        // The caller's T states which kind of view must lie behind the field; any other kind is
        // reported as a failure.
        auto* view = dynamic_cast<T*>(field->GetDescriptor()->views[0]);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static std::string UpnpText(uint32_t box)
    {
        auto* text = dynamic_cast<TTextBox*>(Page().statics[kFirstUpnpBox + box]);
        EXPECT_NE(text, nullptr);
        text->Draw();
        return text->GetText();
    }

    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
    ScreenTextScope texts;
};

TEST_F(NetworkSetupScreensTest, AddressOctetsFollowMenu103WhileTheAccountLinesFollowMenu102)
{
    EXPECT_EQ(Page().controlCount, 19u);
    // The low half of the word is the 4 columns and the high half the 10 rows.
    EXPECT_EQ(Page().gridSize, 4u | (10u << 16));
    // Up and down keep the column: the grid's third column holds each
    // address's third octet.
    for (uint32_t address = 0; address < 3; ++address) {
        // The grid is stored column by column, ten cells each, so column 2 starts at 20 and the
        // addresses take its rows 5 to 7. The cells 25, 26 and 27 must hold controls 7, 11 and 15.
        EXPECT_EQ(Page().grid[2 * 10 + 5 + address], Control(kFirstOctet + 4 * address + 2));
    }
    // The first two pairs set one flag without the other, so a line that followed the wrong flag
    // would fail.
    for (const auto& [account, address] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        SetGram(kAreaMenu, 102, account);
        SetGram(kAreaMenu, 103, address);
        for (uint32_t octet = 0; octet < 12; ++octet) {
            EXPECT_EQ(Control(kFirstOctet + octet)->IsEnabled() != 0, address != 0) << octet;
        }
        // kTimeout + 1 is the DHCP check, which has no constant of its own.
        for (const uint32_t line : {kUserName, kPassword, kTimeout, kTimeout + 1, kUpnp}) {
            EXPECT_EQ(Control(line)->IsEnabled() != 0, account != 0) << line;
        }
        // The state field stays enabled in all three combinations.
        EXPECT_NE(Control(0)->IsEnabled(), 0);
    }
}

TEST_F(NetworkSetupScreensTest, StateListAndChecksSendTheirNetworkSettings)
{
    auto& state = Opened<TRadioButton>(0);
    ASSERT_EQ(state.GetItemCount(), 2);
    // List position and stored value run opposite ways: item 1 sends 0 and item 0 sends 1.
    state.SelectItem(1);
    EXPECT_TRUE(WasSet(kAreaNetwork, 0, 0));
    state.SelectItem(0);
    EXPECT_TRUE(WasSet(kAreaNetwork, 0, 1));
    for (const auto& [control, function] : {std::pair{kTimeout + 1, 2}, std::pair{kUpnp, 47}}) {
        auto* check = dynamic_cast<TCheckButton*>(Control(control));
        ASSERT_NE(check, nullptr);
        // The checks are not toggled; their descriptor key alone shows which gram they are bound
        // to.
        EXPECT_EQ(check->GetDescriptor()->key.function, function);
        EXPECT_EQ(check->GetDescriptor()->key.area, kAreaNetwork);
    }
}

TEST_F(NetworkSetupScreensTest, OctetEntriesCarryTheirIndexAndStopAtTheirLimits)
{
    for (uint32_t address = 0; address < 3; ++address) {
        for (int32_t octet = 0; octet < 4; ++octet) {
            auto& number = Opened<TTouchPoppedDeltaRotaryRB>(kFirstOctet + 4 * address + static_cast<uint32_t>(octet));
            EXPECT_EQ(number.GetGramRequest()->function, static_cast<int32_t>(100 + address));
            // The address picks the function and the octet the second index. The third octet of
            // the second address is control 11, function 101, index 2.
            EXPECT_EQ(number.GetGramRequest()->secondIndex, octet);
            // A step past either end stays at the limit, so 255 does not wrap round to 0, nor 0 to
            // 255.
            EXPECT_EQ(SaturateDeltaValue(*number.GetRange(), 255, 1, true), 255);
            EXPECT_EQ(SaturateDeltaValue(*number.GetRange(), 0, -1, true), 0);
        }
    }
}

TEST_F(NetworkSetupScreensTest, UpnpBoxesAndRefreshNeedUpnp)
{
    // Network 47 at 0 must blank all three boxes to dashes and disable the refresh button; at 1
    // the button comes back and the first box shows something else.
    SetGram(kAreaNetwork, 47, 0);
    for (uint32_t box = 0; box < 3; ++box) {
        EXPECT_EQ(UpnpText(box), "------") << box;
    }
    EXPECT_EQ(Control(kRefresh)->IsEnabled(), 0);
    SetGram(kAreaNetwork, 47, 1);
    EXPECT_NE(Control(kRefresh)->IsEnabled(), 0);
    EXPECT_NE(UpnpText(0), "------");
}

TEST_F(NetworkSetupScreensTest, TimeoutZeroReadsInfiniteAndStopsAt3600)
{
    SetGram(kAreaMenu, 102, 1);
    auto& timeout = Opened<TTouchPoppedDeltaRotaryRB>(kTimeout);
    EXPECT_EQ(timeout.GetGramRequest()->function, 7);
    SetGram(kAreaNetwork, 7, 0);
    // The gram was changed after the editor was fetched, so the value is refreshed before its text
    // is read.
    timeout.RefreshValue();
    EXPECT_EQ(std::string(timeout.GetValueText()), "Infinite");
    EXPECT_EQ(SaturateDeltaValue(*timeout.GetRange(), 3600, 1, true), 3600);
    // 0 is both the lowest value and the one shown as "Infinite", so stepping down from it must
    // not jump to 3600.
    EXPECT_EQ(SaturateDeltaValue(*timeout.GetRange(), 0, -1, true), 0);
}

TEST_F(NetworkSetupScreensTest, PasswordIsOnlyEverShownAsAsterisks)
{
    SetGramTextValue(kAreaNetwork, 5, "operator");
    SetGramTextValue(kAreaNetwork, 6, "s3cret");
    EXPECT_EQ(std::string(dynamic_cast<TPopUp*>(Control(kUserName))->GetValueText()), "operator");
    // One asterisk stands for each stored character, so six characters give six asterisks; the
    // user name above is shown as it is.
    EXPECT_EQ(std::string(dynamic_cast<TPopUp*>(Control(kPassword))->GetValueText()), "******");

    auto& keyboard = Opened<TKeyboardCluster>(kPassword);
    TTextBox* box = keyboard.GetTextBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsPassword());
    // Loading the stored text into the keyboard's own box must not uncover it either.
    box->ReloadText();
    EXPECT_EQ(std::string(box->GetValueText()), "******");
    // Masking belongs to the single text box, so the user name's keyboard has to be without it.
    EXPECT_FALSE(Opened<TKeyboardCluster>(kUserName).GetTextBox()->IsPassword());
}

} // namespace
