/*
 * Steps a soft-key radio button through its items and checks what it answers to key codes, touches
 * and a disabled state. HandleEvent returns the key code for an event the button claims and 0 for
 * one it does not, so a claimed event need not change the setting. The last test covers a pop-up
 * whose text comes from a callback.
 */
#include "widgets/controls/PopUp.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include "support/widgets/RadioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace lumidoc::widgets::test;

class FuncRadioButonTest : public RadioTest {};

// Ignores the items and answers fewer than the descriptor holds, so the count must come from here
// for the wrap to happen after the third.
uint8_t FuncRadioItemCount(const RadioItem*)
{
    return 3;
}

TEST_F(FuncRadioButonTest, ReleaseOfItsSoftKeyStepsAndWraps)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor =
        MakeRadioDescriptor(kTypeSoftKeyStepRadio, 0x04, 0, items, {680, 223, 798, 301});
    descriptor.countCallback = FuncRadioItemCount; // only three of the five items apply
    TFuncRadioButon button(&descriptor, &kRadioTestAccess, nullptr);
    RadioSetting().value = 20;
    EXPECT_EQ(button.HandleEvent({0, 0x04, 0}), 0x04u); // the press prepares only
    EXPECT_EQ(RadioSetting().value, 20);
    EXPECT_EQ(button.HandleEvent({1, 0x04, 0}), 0x04u);
    // The items carry the values 10, 20, 30 and so on, so one release moves the setting from 20 to
    // 30.
    EXPECT_EQ(RadioSetting().value, 30);
    button.RefreshItemCount();
    EXPECT_EQ(button.HandleEvent({1, 0x04, 0}), 0x04u);
    EXPECT_EQ(RadioSetting().value, 10); // wraps after the third
    // 0 leaves the event to others, unlike the disabled button below, which still claims its code.
    EXPECT_EQ(button.HandleEvent({1, 0x100, 0}), 0u); // not its key
}

TEST_F(FuncRadioButonTest, HitAnswersTheKeyCodeOfItsSoftKeyPosition)
{
    std::vector<RadioItem> items = MakeRadioItems(2);
    RadioButtonDescriptor descriptor =
        MakeRadioDescriptor(kTypeSoftKeyStepRadio, 0x04, 0, items, {680, 223, 798, 301});
    TFuncRadioButon button(&descriptor, &kRadioTestAccess, nullptr);
    HitResult hit{};
    ASSERT_EQ(button.HitTest(700, 250, &hit), &button);
    EXPECT_EQ(hit.action, 12);
    EXPECT_EQ(hit.value, 0);
    // A point left of the rectangle gives no view at all.
    EXPECT_EQ(button.HitTest(600, 250, &hit), nullptr);
}

TEST_F(FuncRadioButonTest, ADisabledButtonReportsItsBitsAndDoesNothing)
{
    std::vector<RadioItem> items = MakeRadioItems(3);
    RadioButtonDescriptor descriptor =
        MakeRadioDescriptor(kTypeSoftKeyStepRadio, 0x104, 0, items, {680, 223, 798, 301});
    // The descriptor keeps a pointer to this key, so it has to live as long as the button. The
    // button is enabled by the request's value, which the test switches through RadioGrams.
    GramFunctionKey enable{kRadioEnableArea, 1, 0, 0};
    descriptor.enableKey = &enable;
    RadioGrams().enabled = 0;
    TFuncRadioButon button(&descriptor, &kRadioTestAccess, nullptr);
    RadioSetting().value = 10;
    // The code is returned although nothing happens, so the caller does not offer the key
    // elsewhere.
    EXPECT_EQ(button.HandleEvent({1, 0x04, 0}), 0x04u);
    EXPECT_EQ(RadioSetting().value, 10);
    RadioGrams().enabled = 1;
    EXPECT_EQ(button.HandleEvent({1, 0x100, 0}), 0x100u); // no soft-key bit: nothing
    EXPECT_EQ(RadioSetting().value, 10);
}

void WriteTextPopUpValue(char* text)
{
    std::strcpy(text, "12.5 dB");
}

TEST_F(FuncRadioButonTest, TextPopUpShowsItsCallbacksText)
{
    PopUpDescriptor descriptor{};
    descriptor.common.typeCode = kTypePopUp;
    TTextPopUp popUp(&descriptor, WriteTextPopUpValue, nullptr);
    EXPECT_STREQ(popUp.GetValueText(), "12.5 dB");
    // The text does not come from a message, so there is no message number to report.
    EXPECT_EQ(popUp.GetSelectedItemText(), 0);
    TTextPopUp silent(&descriptor, nullptr, nullptr);
    // Without a callback the text is empty and not null, so it can be used as a string directly.
    EXPECT_STREQ(silent.GetValueText(), "");
}

} // namespace
