/*
 * Drives action buttons and check buttons through events and direct calls, then looks at what
 * reached the gram store, the setting callbacks, the action callback or the plane. A button keeps
 * working on the descriptor it was given: tests change the descriptor after construction and see
 * the new answer, and SetAction writes back into it. Events carry a phase, 0 for the press and 1
 * for the release, and the visible effect belongs to the release.
 */
#include "widgets/controls/Button.h"
#include "widgets/controls/CheckButton.h"

#include "menus/engine/MenuManager.h"
#include "support/widgets/RadioTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

class ButtonTest : public RadioTest {};

// The action is a plain function that receives only the descriptor, so it reports through globals.
// They outlive a test, and a test that compares the count sets it to 0 first.
int gButtonActionCalls = 0;
ButtonDescriptor* gButtonActionDescriptor = nullptr;
void CountButtonAction(ButtonDescriptor* descriptor)
{
    ++gButtonActionCalls;
    gButtonActionDescriptor = descriptor;
}

int32_t ButtonPredicateOff()
{
    return 0;
}
int32_t ButtonPredicateOn()
{
    return 1;
}

const GramFunctionKey kButtonEnableKey{kRadioEnableArea, 1, 0, 0};

// The inclusive corners give a button of 120 by 80 pixels. With no action set, the preset is what
// the button posts: value 33 for function 4 of kRadioValueArea.
ButtonDescriptor MakeButtonDescriptor(uint32_t type, uint32_t mask)
{
    ButtonDescriptor descriptor{};
    descriptor.common.typeCode = type;
    descriptor.common.labelId = 9000;
    descriptor.common.eventMask = mask;
    descriptor.common.flags = kButtonStandardFace;
    descriptor.common.topLeft = PackPoint(680, 223);
    descriptor.common.bottomRight = PackPoint(799, 302);
    descriptor.preset = {kRadioValueArea, 4, 33, 0, 0};
    return descriptor;
}

UiEvent ButtonEvent(uint8_t phase, uint16_t code)
{
    return UiEvent{phase, code, 0};
}

TEST_F(ButtonTest, SoftKeyButtonReactsToItsKeyOnlyAndActsOnRelease)
{
    ButtonDescriptor descriptor = MakeButtonDescriptor(kTypeSoftKeyActionButton, 0x04);
    TActionButton button(&descriptor, 0, nullptr);
    // The code is outside the mask 0x04, so the button answers 0 and leaves the event to others. A
    // code it takes comes back as the return value.
    EXPECT_EQ(button.HandleEvent(ButtonEvent(1, kUiEventExec)), 0u);
    EXPECT_TRUE(RadioGrams().posted.empty());
    EXPECT_EQ(button.HandleEvent(ButtonEvent(0, 0x04)), 0x04u);
    EXPECT_EQ(button.IsPressed(), 1);
    // The press only marks the button as pressed; the preset is posted by the release.
    EXPECT_TRUE(RadioGrams().posted.empty());
    EXPECT_EQ(button.HandleEvent(ButtonEvent(1, 0x04)), 0x04u);
    EXPECT_EQ(button.IsPressed(), 0);
    // ASSERT ends the test here if nothing was posted, before posted[0] would read from an empty
    // vector.
    ASSERT_EQ(RadioGrams().posted.size(), 1u);
    EXPECT_EQ(RadioGrams().posted[0].area, kRadioValueArea);
    EXPECT_EQ(RadioGrams().value, 33);
}

TEST_F(ButtonTest, DisabledButtonSwallowsTheKeyAndDrawsDisabledButFocusedAsFocused)
{
    ButtonDescriptor descriptor = MakeButtonDescriptor(kTypeSoftKeyActionButton, 0x04);
    descriptor.enableKey = &kButtonEnableKey;
    descriptor.enableCallback = ButtonPredicateOn; // the key wins
    RadioGrams().enabled = 0;
    TActionButton button(&descriptor, 0, nullptr);
    EXPECT_EQ(button.IsEnabled(), 0);
    // A disabled button answers with the key code just as an enabled one does, so the return value
    // does not tell whether the action ran. The pressed state and the posted list do.
    EXPECT_EQ(button.HandleEvent(ButtonEvent(0, 0x04)), 0x04u);
    EXPECT_EQ(button.HandleEvent(ButtonEvent(1, 0x04)), 0x04u);
    EXPECT_EQ(button.IsPressed(), 0);
    EXPECT_TRUE(RadioGrams().posted.empty());

    // The faces: the label in the disabled and in the focused colours.
    const WidgetStyle& style = *GetWidgetStyle(kTypeSoftKeyActionButton);
    WidgetRect rect{};
    button.GetScreenRect(&rect, nullptr);
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    button.Draw();
    const uint8_t disabled = style.GetColorPair(4).foreground;
    EXPECT_GE(FindColour(disabled, rect.left, rect.top, rect.right, rect.bottom).left, rect.left);
    // The button is still disabled, yet DrawFocused takes colour pair 3 instead of 4. The clear
    // keeps pixels of the first painting out of the second search.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    button.DrawFocused();
    const uint8_t focused = style.GetColorPair(3).foreground;
    EXPECT_GE(FindColour(focused, rect.left, rect.top, rect.right, rect.bottom).left, rect.left);
}

TEST_F(ButtonTest, CloseFlagClosesTheActiveViewAfterPressAndExecute)
{
    TestMenusEmptier closer;
    RadioTestMenuView menu(6);
    ButtonDescriptor descriptor = MakeButtonDescriptor(kTypeSoftKeyActionButton, 0x01);
    descriptor.action = CountButtonAction;
    // The second argument 1 is the close flag; the other tests pass 0.
    TActionButton button(&descriptor, 1, nullptr);
    gButtonActionCalls = 0;
    for (int round = 0; round < 2; ++round) {
        // Each round closes the view, so it has to be opened again. Round 0 sends a release with
        // no press before it and round 1 calls Execute directly; both must run the action once and
        // then close the view.
        GetMenuManager().OpenView(&menu);
        ASSERT_EQ(GetMenuManager().GetTopView(), &menu);
        if (round == 0) {
            button.HandleEvent(ButtonEvent(1, 0x01));
        } else {
            button.Execute();
        }
        EXPECT_EQ(gButtonActionCalls, round + 1);
        EXPECT_EQ(gButtonActionDescriptor, &descriptor);
        EXPECT_EQ(GetMenuManager().GetTopView(), nullptr) << round;
    }
    EXPECT_TRUE(RadioGrams().posted.empty()); // the callback replaced the preset
}

TEST_F(ButtonTest, AlertAnswerZeroRunsTheAction)
{
    ButtonDescriptor descriptor = MakeButtonDescriptor(kTypeActionButton, kUiEventExec);
    descriptor.action = CountButtonAction;
    TActionButton button(&descriptor, 0, nullptr);
    gButtonActionCalls = 0;
    // The first argument is the answer: 1 leaves the action alone, 0 runs it.
    button.OnAlertAnswer(1, 0);
    EXPECT_EQ(gButtonActionCalls, 0);
    button.OnAlertAnswer(0, 0);
    EXPECT_EQ(gButtonActionCalls, 1);
}

TEST_F(ButtonTest, SetActionWithCallbackReplacesThePresetAndRoundTrips)
{
    ButtonDescriptor descriptor = MakeButtonDescriptor(kTypeSoftKeyActionButton, 0x01);
    TActionButton button(&descriptor, 0, nullptr);
    ButtonActionRecord record;
    record.labelId = 9001;
    record.action = CountButtonAction;
    record.faceKind = kButtonFacePart;
    button.SetAction(&record);
    // Setting a callback overwrites the preset's area and function with -1, so the descriptor
    // never holds both kinds of action after SetAction.
    EXPECT_EQ(descriptor.preset.area, -1);
    EXPECT_EQ(descriptor.preset.function, -1);
    // The record names the face by kind, the descriptor by flag bits. SetAction replaces only a
    // choice among kButtonFaceBits, here the standard face by the part face, and GetAction
    // translates it back.
    EXPECT_EQ(descriptor.common.flags & kButtonFaceBits, kButtonPartFace);
    ButtonActionRecord back;
    button.GetAction(&back);
    EXPECT_EQ(back.labelId, 9001u);
    EXPECT_EQ(back.action, CountButtonAction);
    EXPECT_EQ(back.preset.area, -1);
    EXPECT_EQ(back.preset.value, 0);
    EXPECT_EQ(back.faceKind, kButtonFacePart);
    EXPECT_EQ(back.callbacks, nullptr);

    ButtonActionRecord preset;
    preset.preset = {kRadioValueArea, 9, 5, 0, 0};
    button.SetAction(&preset);
    // The other direction: a record with a preset and no callback clears the action. Its untouched
    // faceKind also brings back the standard face.
    EXPECT_EQ(descriptor.action, nullptr);
    EXPECT_EQ(descriptor.preset.function, 9);
    button.GetAction(&back);
    EXPECT_EQ(back.faceKind, kButtonFaceStandard);
}

uint16_t ButtonFirstIndex()
{
    return 3;
}
uint16_t ButtonLabelSelector()
{
    return 1;
}
const uint32_t kButtonLabels[] = {9000, 9002};

TEST_F(ButtonTest, CallbackRecordGivesPresetIndexesAndLabel)
{
    const ControlCallbackRecord callbacks{ButtonFirstIndex, nullptr, ButtonLabelSelector, kButtonLabels};
    ButtonDescriptor descriptor = MakeButtonDescriptor(kTypeActionButton, kUiEventExec);
    // The record has no function for the second index. It then counts as 0, and the 7 stored in
    // the descriptor is not used.
    descriptor.preset.secondIndex = 7;
    descriptor.callbacks = &callbacks;
    TActionButton button(&descriptor, 0, nullptr);
    const ActionRecord* preset = button.GetGramPreset();
    EXPECT_EQ(preset->firstIndex, 3);
    EXPECT_EQ(preset->secondIndex, 0);
    // The selector returns 1, which picks kButtonLabels[1], 9002, over the descriptor's own
    // labelId.
    EXPECT_EQ(button.GetLabelId(), 9002u);
    descriptor.callbacks = nullptr;
    EXPECT_EQ(button.GetLabelId(), 9000u);
}

// An enable predicate decides wherever there is one: it enables a button with mask 0 and disables
// one with mask 0x01. Only without a predicate does the mask count, and an empty mask then means
// disabled.
TEST_F(ButtonTest, EnableRuleWithoutPredicateFollowsTheMask)
{
    ButtonDescriptor descriptor = MakeButtonDescriptor(kTypeSoftKeyActionButton, 0);
    TActionButton button(&descriptor, 0, nullptr);
    EXPECT_EQ(button.IsEnabled(), 0);
    descriptor.enableCallback = ButtonPredicateOn;
    EXPECT_EQ(button.IsEnabled(), 1);
    descriptor.common.eventMask = 0x01;
    descriptor.enableCallback = ButtonPredicateOff;
    EXPECT_EQ(button.IsEnabled(), 0);
}

TEST_F(ButtonTest, UnplacedButtonDrawsNothing)
{
    ButtonDescriptor descriptor = MakeButtonDescriptor(kTypeActionButton, kUiEventExec);
    // Both corners have x 0, which marks the button as unplaced even though its rows run from 100
    // to 140.
    descriptor.common.topLeft = PackPoint(0, 100);
    descriptor.common.bottomRight = PackPoint(0, 140);
    TActionButton button(&descriptor, 0, nullptr);
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    button.Draw();
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0);
}

// Check buttons -----------------------------------------------------------------

CheckButtonDescriptor MakeCheckDescriptor()
{
    CheckButtonDescriptor descriptor{};
    descriptor.common.typeCode = kTypeLineCheckButton;
    descriptor.common.labelId = 9000;
    // The mask lets in both kUiEventExec and kUiEventRotary; either one toggles on release.
    descriptor.common.eventMask = 0x300;
    descriptor.common.topLeft = PackPoint(100, 100);
    descriptor.common.bottomRight = PackPoint(299, 139);
    descriptor.key = {kRadioValueArea, 5, 0, 0};
    return descriptor;
}

TEST_F(ButtonTest, CheckButtonToggleWritesZeroForAnyNonZeroValue)
{
    CheckButtonDescriptor descriptor = MakeCheckDescriptor();
    TCheckButton gramButton(&descriptor, nullptr, nullptr);
    // Any value but 0 counts as checked, so toggling 5 writes 0, and toggling that 0 writes 1.
    RadioGrams().value = 5;
    EXPECT_EQ(gramButton.HandleEvent(ButtonEvent(0, kUiEventExec)), kUiEventExec);
    EXPECT_TRUE(RadioGrams().posted.empty());
    gramButton.HandleEvent(ButtonEvent(1, kUiEventExec));
    EXPECT_EQ(RadioGrams().value, 0);
    gramButton.HandleEvent(ButtonEvent(1, kUiEventRotary));
    EXPECT_EQ(RadioGrams().value, 1);

    // With an access record the value goes through its functions and not through the gram key. The
    // setting is forced to 5 and then to 0, so the setter receives 0 and then 1.
    TCheckButton callbackButton(&descriptor, &kRadioTestAccess, nullptr);
    RadioSetting().value = 5;
    callbackButton.Toggle();
    RadioSetting().value = 0;
    callbackButton.Toggle();
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{0, 1}));
}

TEST_F(ButtonTest, DisabledCheckButtonSwallowsWithoutToggling)
{
    CheckButtonDescriptor descriptor = MakeCheckDescriptor();
    descriptor.enableCallback = ButtonPredicateOff;
    TCheckButton button(&descriptor, &kRadioTestAccess, nullptr);
    EXPECT_EQ(button.HandleEvent(ButtonEvent(1, kUiEventExec)), kUiEventExec);
    // Execute checks the enable state itself, so calling it directly does not get round a disabled
    // button.
    button.Execute();
    EXPECT_TRUE(RadioSetting().sets.empty());
}

TEST_F(ButtonTest, CheckButtonRefreshAndActionRecord)
{
    CheckButtonDescriptor descriptor = MakeCheckDescriptor();
    TCheckButton callbackButton(&descriptor, &kRadioTestAccess, nullptr);
    RadioSetting().initial = 1;
    callbackButton.RefreshValue();
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{1}));

    // Without the third function there is no initial value to fetch, and RefreshValue writes 0.
    const ItemValueAccess noRefresh{RadioTestSet, RadioTestGet, nullptr};
    TCheckButton plain(&descriptor, &noRefresh, nullptr);
    plain.RefreshValue();
    // The list still starts with the 1 written by the first button, so only the last entry is
    // compared.
    EXPECT_EQ(RadioSetting().sets.back(), 0);

    const ControlCallbackRecord callbacks{ButtonFirstIndex, nullptr, nullptr, nullptr};
    CheckButtonActionRecord record;
    record.labelId = 9002;
    record.checkedPart = 10;
    record.key = {kRadioValueArea, 6, 0, 0};
    record.callbacks = &callbacks;
    callbackButton.SetAction(&record);
    // The index comes from the callback record, which overrides the 0 in the key that was just
    // set.
    EXPECT_EQ(callbackButton.GetGramRequest()->firstIndex, 3);
    CheckButtonActionRecord back;
    callbackButton.GetAction(&back);
    EXPECT_EQ(back.labelId, 9002u);
    EXPECT_EQ(back.checkedPart, 10u);
    EXPECT_EQ(back.key.function, 6);
    EXPECT_EQ(back.callbacks, &callbacks);
}

} // namespace
