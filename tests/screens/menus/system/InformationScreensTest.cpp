/*
 * Covers the product information, battery and battery register pages with their soft keys. Much of
 * what they show depends on service mode, which is System 0, and the battery values also depend on
 * Misc 72. Tests set those grams first, then draw a box or ask a switcher for its active child,
 * because both answers follow the state at that moment. Key actions are checked by the grams they
 * set or the views they open.
 */
#include "screens/menus/system/InformationScreens.h"

#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/system/AdjustmentScreens.h"
#include "screens/menus/system/FactorySettingScreens.h"
#include "screens/menus/system/FirmwareUpdateScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/TextBox.h"
#include "widgets/core/UiEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;
using lumidoc::screens::test::ScreenTextScope;

class InformationScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    static const DialogPage& PageOf(TDialogView& dialog) { return dialog.GetDescriptor()->pages[0]; }
    // The text a box of the page's statics shows after a draw.
    static std::string BoxText(TDialogView& dialog, uint32_t item)
    {
        auto* box = dynamic_cast<TTextBox*>(PageOf(dialog).statics[item]);
        EXPECT_NE(box, nullptr) << item;
        // EXPECT_NE records the failure but does not stop, so the empty return lets a loop over
        // many boxes carry on to the next one.
        if (box == nullptr) {
            return {};
        }
        box->Draw();
        return box->GetText();
    }
    // Keys are numbered from 1 and the table from 0, so key 3 is controls[2].
    static TControl* Key(TCluster2& keys, int32_t key) { return keys.GetDescriptor()->groups[0]->controls[key - 1]; }
    static TControl* ShownKey(TCluster2& keys, int32_t key)
    {
        auto* switcher = dynamic_cast<TSwitcher*>(Key(keys, key));
        EXPECT_NE(switcher, nullptr) << key;
        // This is the child active at the time of the call. Set the service mode first, and ask
        // again after changing it.
        return switcher != nullptr ? switcher->GetActiveChild() : nullptr;
    }
    static void SetServiceMode(bool on) { SetGram(kAreaSystem, 0, on ? 1 : 0); }

    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
    ScreenTextScope texts;
};

// Product information: the 14 texts come first, then the 33 boxes in their
// table order.
constexpr uint32_t kProductBoxes = 14;
constexpr uint32_t kBoardLabelBox = kProductBoxes + 4;
constexpr uint32_t kFpgaValueBox = kProductBoxes + 7;
constexpr uint32_t kOptionFirstBox = kProductBoxes + 17;
constexpr uint32_t kOptionLastBox = kProductBoxes + 30;
// The option boxes run from static 31 to static 44. From 41 on they are the service rows, which
// the test has to treat apart from the ten before them.
constexpr uint32_t kOptionFirmwareBox = kProductBoxes + 27;

TEST_F(InformationScreensTest, ProductInformationFillsItsBoxesAndHidesTheServiceRows)
{
    EXPECT_TRUE(IsMenuView(&ProductInfoKeys, MenuViewRole::ProductInfoMenu));
    EXPECT_EQ(ProductInfoKeys->GetSelectedSubView(), &ProductInfoDialog.Get());
    const DialogPage& page = PageOf(ProductInfoDialog.Get());
    EXPECT_EQ(page.controlCount, 0u);
    EXPECT_EQ(page.staticCount, 47u);
    EXPECT_EQ(ProductInfoDialog->GetDescriptor()->topLeft, PackPoint(60, 20));

    SetGramTextValue(kAreaSystem, 9, "AQ-7000");
    SetGram(kAreaSystem, 32, 0x0105);
    EXPECT_EQ(BoxText(ProductInfoDialog.Get(), kProductBoxes), "AQ-7000");
    for (const bool service : {false, true}) {
        SetServiceMode(service);
        EXPECT_EQ(BoxText(ProductInfoDialog.Get(), kBoardLabelBox), service ? "Board Ver." : "");
        // 0x0105 reads as 1.05: the high byte, a point, then the low byte in two digits.
        EXPECT_EQ(BoxText(ProductInfoDialog.Get(), kFpgaValueBox), service ? "1.05" : "");
    }
    // Without an option module only its service rows can show.
    for (uint32_t box = kOptionFirstBox; box <= kOptionLastBox; ++box) {
        // The loop above ends with service mode on, so boxes 31 to 40 are shown to be empty even
        // then. Boxes 41 to 44 are left out here because service mode can fill them.
        if (box < kOptionFirmwareBox) {
            EXPECT_EQ(BoxText(ProductInfoDialog.Get(), box), "") << box;
        }
    }
    // With service mode off, the four rows skipped above have to be empty too.
    SetServiceMode(false);
    for (uint32_t box = kOptionFirmwareBox; box <= kOptionLastBox; ++box) {
        EXPECT_EQ(BoxText(ProductInfoDialog.Get(), box), "") << box;
    }
}

TEST_F(InformationScreensTest, ServiceKeysShowOnlyInServiceModeAndSelfTestRunsAtOnceOutsideIt)
{
    SetServiceMode(false);
    EXPECT_NE(dynamic_cast<TNothingCntl*>(ShownKey(ProductInfoKeys.Get(), 3)), nullptr);
    EXPECT_NE(dynamic_cast<TNothingCntl*>(ShownKey(ProductInfoKeys.Get(), 4)), nullptr);
    auto* button = dynamic_cast<TActionButton*>(ShownKey(ProductInfoKeys.Get(), 5));
    ASSERT_NE(button, nullptr);
    // Outside service mode key 5 is a plain action button that sets Menu 2 to 48. In service mode
    // the same key becomes a pop-up for the self-test dialog, as checked below.
    button->GetDescriptor()->action(button->GetDescriptor());
    EXPECT_TRUE(WasSet(kAreaMenu, 2, 48));

    SetServiceMode(true);
    const std::pair<int32_t, TView*> serviceKeys[] = {
        {3, &BatteryInfoKeys.Get()}, {4, &OtdrAdjustmentDialog.Get()}, {5, &SelfTestDialog.Get()}};
    for (const auto& [key, opened] : serviceKeys) {
        auto* popUp = dynamic_cast<TPopUp*>(ShownKey(ProductInfoKeys.Get(), key));
        ASSERT_NE(popUp, nullptr) << key;
        EXPECT_EQ(popUp->GetDescriptor()->views[0], opened) << key;
    }

    // The system setup menu shares the self-test key and the update key.
    const ClusterControlList& system = *SystemSetupKeys->GetDescriptor()->groups[0];
    // Comparing addresses proves that both menus hold the same control object and not two alike.
    // Slots 4 and 1 here are keys 5 and 2.
    EXPECT_EQ(system.controls[4], &SelfTestKey.Get());
    EXPECT_EQ(system.controls[1], &FirmwareUpdateKey.Get());
    EXPECT_EQ(Key(ProductInfoKeys.Get(), 2), &FirmwareUpdateKey.Get());
}

TEST_F(InformationScreensTest, FirmwareUpdateKeyListsTheFirmwareFilesThenOpensTheUpdateMenu)
{
    // The event carries the bit of soft key 2, the place this control has in both menus.
    FirmwareUpdateKey->HandleEvent(UiEvent{1, static_cast<uint16_t>(SoftKeyBit(2)), 0});
    EXPECT_TRUE(WasSet(kAreaFile, 25, 16));
    EXPECT_NE(GetMenuManager().IsViewOpen(&FirmwareUpdateKeys), 0);
}

TEST_F(InformationScreensTest, BatteryValuesShowOnlyTheColonWithoutABattery)
{
    EXPECT_EQ(BatteryInfoKeys->GetSelectedSubView(), &BatteryInfoDialog.Get());
    EXPECT_EQ(BatteryRegisterKeys->GetSelectedSubView(), &BatteryRegisterDialog.Get());
    const DialogPage& summary = PageOf(BatteryInfoDialog.Get());
    ASSERT_EQ(summary.controlCount, 1u);
    ASSERT_EQ(summary.staticCount, 20u);
    const DialogPage& registers = PageOf(BatteryRegisterDialog.Get());
    ASSERT_EQ(registers.staticCount, 76u);

    SetServiceMode(true);
    SetGram(kAreaMisc, 72, 0);
    // A reading is present although Misc 72 says there is no battery, so a bare colon proves that
    // the value is held back and not merely absent.
    SetGram(kAreaMisc, 49, 1234);
    // Box 19 is left out because it is the "Battery current" label, which depends on service mode
    // and not on the battery.
    for (uint32_t box = 9; box < 19; ++box) {
        EXPECT_EQ(BoxText(BatteryInfoDialog.Get(), box), ":") << box;
    }
    // The 76 statics are 38 names followed by 38 values, so row n has its name at n and its value
    // at 38 + n.
    for (uint32_t box = 38; box < 76; ++box) {
        EXPECT_EQ(BoxText(BatteryRegisterDialog.Get(), box), ":") << box;
    }
    SetGram(kAreaMisc, 72, 1);
    EXPECT_EQ(BoxText(BatteryInfoDialog.Get(), 9), ":   1234[mAh]");
    EXPECT_EQ(BoxText(BatteryRegisterDialog.Get(), 0), "ManufacturerAccess");
    EXPECT_EQ(BoxText(BatteryRegisterDialog.Get(), 37), "CellVoltage1");
    // Row 15 shows the same Misc 49 reading as box 9 of the summary page.
    EXPECT_EQ(BoxText(BatteryRegisterDialog.Get(), 38 + 15), ":   1234[mAh]");
}

TEST_F(InformationScreensTest, BatteryRegisterLayoutKeepsTheTwoLineAuthenticateBoxClear)
{
    const DialogPage& registers = PageOf(BatteryRegisterDialog.Get());
    auto rectOf = [&](uint32_t item) {
        auto* box = dynamic_cast<TTextBox*>(registers.statics[item]);
        EXPECT_NE(box, nullptr);
        return std::pair{box->GetDescriptor()->topLeft, box->GetDescriptor()->bottomRight};
    };
    // "Authenticate" (row 33) and the row after it.
    EXPECT_EQ(rectOf(38 + 33), std::pair(PackPoint(478, 326), PackPoint(650, 368)));
    // Rows normally step by 22, as from 370 to 436 over the three rows 34 to 37. Row 33 starts at
    // 326 and row 34 at 370, a double step of 44, which leaves the box ending at 368 clear of the
    // next one.
    EXPECT_EQ(rectOf(38 + 34).first, PackPoint(510, 370));
    EXPECT_EQ(rectOf(38 + 37).first, PackPoint(510, 436));
    // The left column keeps the single step: from row 10 at 260 to row 19 at 458 is nine times 22.
    EXPECT_EQ(rectOf(19).first, PackPoint(10, 458));
    // "Current" has the wider value box.
    EXPECT_EQ(rectOf(38 + 10).first, PackPoint(170, 260));
}

TEST_F(InformationScreensTest, BatteryPagesSaveTheirPicturesAndReachTheRegistersInServiceModeOnly)
{
    // Both pages save through key 1 and differ only in the number written to File 1.
    const std::pair<TCluster2*, int32_t> saves[] = {{&BatteryInfoKeys.Get(), 3}, {&BatteryRegisterKeys.Get(), 4}};
    for (const auto& [keys, kind] : saves) {
        auto* save = dynamic_cast<TActionButton*>(Key(*keys, 1));
        ASSERT_NE(save, nullptr);
        save->GetDescriptor()->action(save->GetDescriptor());
        EXPECT_TRUE(WasSet(kAreaFile, 1, kind)) << kind;
    }
    auto* registerSwitch = dynamic_cast<TSwitcher*>(PageOf(BatteryInfoDialog.Get()).controls[0]);
    ASSERT_NE(registerSwitch, nullptr);
    SetServiceMode(false);
    // The register button and its label, box 19, must go together: outside service mode the button
    // is a hidden control and the label is empty.
    EXPECT_NE(dynamic_cast<THiddenControl*>(registerSwitch->GetActiveChild()), nullptr);
    EXPECT_EQ(BoxText(BatteryInfoDialog.Get(), 19), "");
    SetServiceMode(true);
    // The switcher has to be asked again, since the child fetched before the mode change was the
    // hidden control.
    auto* popUp = dynamic_cast<TPopUp*>(registerSwitch->GetActiveChild());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetDescriptor()->views[0], &BatteryRegisterKeys.Get());
    EXPECT_EQ(BoxText(BatteryInfoDialog.Get(), 19), "Battery current");
}

} // namespace
