/*
 * Follows input through TRotaryRadioButton: HandleEvent first compares the code with the
 * descriptor's mask, returns 0 if it is refused and the code itself if it is accepted, and then
 * may step the setting or close the menu. Further tests cover touch hits, the choice of drawing
 * state, the refresh of value and item count, and the painted result. Values go through
 * kRadioTestAccess into the shared RadioSetting(), except where a null access record selects the
 * gram key.
 */
#include "widgets/rotary/RotaryRadioButton.h"

#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

// Records the states it is drawn in instead of painting.
class RotaryStateRecorder : public TRotaryRadioButton {
public:
    using TRotaryRadioButton::TRotaryRadioButton;
    // Draw, Redraw, DrawSelected and DrawFocused all end in this call, so the list shows which
    // state each of them chose, in order.
    void DrawInState(int32_t state) override { states.push_back(state); }
    std::vector<int32_t> states;
};

class RotaryRadioButtonTest : public RadioTest {};

struct RotaryEventCase {
    uint8_t phase;
    uint16_t code;
    int16_t value;
    uint32_t flags;
    uint16_t expected; // the setting after the event; it starts at item 2 (30)
};

TEST_F(RotaryRadioButtonTest, EventsStepByPhaseAndKind)
{
    // The phase that steps depends on the kind: 0 for the knob and EXEC, 1 for the left/right keys
    // and the low bits. For left/right the value is a key code and not an amount: -3 gives one
    // step up, while 3 and 1 both give one step down. The low bit's 5 is likewise not a distance.
    const RotaryEventCase cases[] = {
        {1, kUiEventRotary, 1, 0, 30},                 // a knob press is ignored
        {0, kUiEventRotary, 1, 0, 40},                 // the turn steps by its value
        {0, kUiEventRotary, -2, 0, 10},
        {1, kUiEventLeftRight, -3, 0, 40},             // the next-column key steps +1
        {1, kUiEventLeftRight, 3, 0, 20},              // any other value -1
        {1, kUiEventLeftRight, 1, 0, 20},
        {1, kUiEventExec, 1, kRadioExecSteps, 30},     // EXEC steps on release only
        {0, kUiEventExec, 1, kRadioExecSteps, 40},
        {0, kUiEventExec, 1, 0, 30},
        {1, 0x01, 5, kRadioExecSteps, 40},             // a low event bit steps +1
        {1, 0x01, 5, 0, 30},
    };
    for (const RotaryEventCase& step : cases) {
        std::vector<RadioItem> items = MakeRadioItems(5);
        // The mask lets all the codes through, so an unchanged 30 is the handler's decision and
        // not a refused event.
        RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xFFF, step.flags, items);
        TRotaryRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
        RadioSetting().value = 30;
        // The code comes back even when nothing was stepped; handled does not mean changed.
        EXPECT_EQ(button.HandleEvent({step.phase, step.code, step.value}), step.code);
        EXPECT_EQ(RadioSetting().value, step.expected)
            << int(step.phase) << " " << step.code << " " << step.value << " " << step.flags;
    }
}

TEST_F(RotaryRadioButtonTest, EventOutsideTheMaskIsNotHandled)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, kUiEventExec, 0, items);
    TRotaryRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    RadioSetting().value = 30;
    EXPECT_EQ(button.HandleEvent({0, kUiEventRotary, 1}), 0u);
    EXPECT_EQ(RadioSetting().value, 30);
}

TEST_F(RotaryRadioButtonTest, ExecPressClosesTypes14To33Only)
{
    // In decimal 27, 14, 33, 35 and 2: one type inside the range, both of its ends, and one beyond
    // each end.
    for (const uint32_t type : {0x1Bu, 0x0Eu, 0x21u, 0x23u, 0x02u}) {
        std::vector<RadioItem> items = MakeRadioItems(5);
        RadioButtonDescriptor descriptor = MakeRadioDescriptor(type, 0xF00, 0, items);
        TRotaryRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
        const TestMenusEmptier closer;
        button.Open(0);
        ASSERT_EQ(GetMenuManager().GetTopView(), &button);
        button.HandleEvent({1, kUiEventExec, 0});
        const bool closes = type >= 14 && type <= 33;
        // The button is the sole view on the stack, so an empty stack means it closed itself.
        EXPECT_EQ(GetMenuManager().GetTopView() == nullptr, closes) << type;
    }
}

TEST_F(RotaryRadioButtonTest, HitHalvesAndDisabledButtons)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items, {100, 100, 299, 139});
    TRotaryRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    // The 9 is a leftover action that HitTest has to overwrite.
    HitResult hit{9, 0, 0};
    EXPECT_EQ(button.HitTest(150, 119, &hit), &button); // (100 + 139) / 2 = 119: the middle
    EXPECT_EQ(hit.action, kRotaryHitStepUp);
    EXPECT_EQ(hit.value, 3);
    EXPECT_EQ(hit.closeFlag, 0);
    // 299 is still inside because the edges are inclusive; 300 is the first column outside.
    EXPECT_EQ(button.HitTest(299, 120, &hit), &button);
    EXPECT_EQ(hit.action, kRotaryHitStepDown);
    EXPECT_EQ(hit.value, -3);
    EXPECT_EQ(button.HitTest(300, 120, &hit), nullptr);
    EXPECT_EQ(button.HitTest(150, 99, &hit), nullptr);
    EXPECT_EQ(button.AcceptsRotary(), 1);

    descriptor.enableCallback = [] { return int32_t{0}; };
    // A disabled button still claims the hit, but the action carries no step.
    EXPECT_EQ(button.HitTest(150, 110, &hit), &button);
    EXPECT_EQ(hit.action, kRotaryHitNoStep);
    EXPECT_EQ(button.AcceptsRotary(), 0);

    descriptor.enableCallback = nullptr;
    // Enabled again, but without the knob's bit in the mask: the outcome is the same as for a
    // disabled button.
    descriptor.common.eventMask = kUiEventExec;
    button.HitTest(150, 110, &hit);
    EXPECT_EQ(hit.action, kRotaryHitNoStep);
    EXPECT_EQ(button.AcceptsRotary(), 0);
}

TEST_F(RotaryRadioButtonTest, DrawingStatesFollowEnableAndMask)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    RotaryStateRecorder button(&descriptor, &kRadioTestAccess, nullptr);
    button.Draw();
    button.Redraw();
    button.DrawSelected();
    descriptor.enableCallback = [] { return int32_t{0}; };
    button.Draw();
    button.DrawFocused(); // still has a mask: focused
    descriptor.common.eventMask = 0;
    button.Redraw();
    // The enabled calls give 0, 3 and 2. Once disabled, Draw gives 4, DrawFocused gives 3 as long
    // as the descriptor has a mask, and Redraw gives 4 after the mask is cleared.
    EXPECT_EQ(button.states, (std::vector<int32_t>{0, 3, 2, 4, 3, 4}));
}

TEST_F(RotaryRadioButtonTest, SelectedTextAndRefreshValue)
{
    std::vector<RadioItem> items = MakeRadioItems(3, 9000);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    TRotaryRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    RadioSetting().value = 20;
    EXPECT_EQ(button.GetSelectedItemText(), 9001);
    // 21 lies between two item values. No nearest item is chosen: the text id is 0, and asking for
    // the text of 0 gives a null pointer.
    RadioSetting().value = 21;
    EXPECT_EQ(button.GetSelectedItemText(), 0);
    EXPECT_EQ(button.GetItemText(0), nullptr);
    RadioSetting().initial = 30;
    // Stores the initial value through the callbacks. The direct writes to value above are not
    // recorded in sets, so 30 is the single entry.
    button.RefreshValue();
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{30}));

    TRotaryRadioButton gramButton(&descriptor, nullptr, nullptr);
    RadioGrams().value = 10;
    // Without an access record there is no initial value to take, so the current one is read and
    // posted again.
    gramButton.RefreshValue();
    ASSERT_EQ(RadioGrams().posted.size(), 1u);
    EXPECT_EQ(RadioGrams().posted[0].GetValue16(), 10);
}

TEST_F(RotaryRadioButtonTest, GetActionResetsTheRowWord)
{
    std::vector<RadioItem> items = MakeRadioItems(3);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    TRotaryRadioButton button(&descriptor, nullptr, nullptr);
    RotaryRBAttr attr;
    // Nonzero beforehand, so that the 0 afterwards proves a write.
    attr.digitCount = 7;
    attr.content.count = 9;
    button.GetAction(&attr);
    EXPECT_EQ(attr.digitCount, 0);
    EXPECT_EQ(attr.content.count, 3);
    EXPECT_EQ(attr.content.items, items.data());
}

TEST_F(RotaryRadioButtonTest, FunctionButtonRefreshesItsCount)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x02, 0xE01, 0, items);
    TFuncRadioButon button(&descriptor, &kRadioTestAccess, nullptr);
    button.RefreshItemCount(); // no callback: the count stays
    EXPECT_EQ(button.GetItemCount(), 5);
    descriptor.countCallback = [](const RadioItem*) { return uint8_t{200}; };
    button.RefreshItemCount();
    // The callback's answer is cut with the mask and not clamped, then gets the installed flag.
    EXPECT_EQ(descriptor.count, (200 & kRadioCountMask) | kRadioCountInstalled);
}

class RotaryRadioButtonDrawTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        // The base fixture here is the screen one, and the setting is shared between tests, so it
        // is cleared by hand.
        RadioSetting() = {};
    }
};

TEST_F(RotaryRadioButtonDrawTest, FlagNoValueDrawsFaceAndLabelOnly)
{
    // The painted pixels of a labelled button with items, and of the same
    // button without items (face and label only).
    const auto painted = [](uint32_t flags, uint8_t count) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        std::vector<RadioItem> items = MakeRadioItems(3, kTestMessageFirst);
        RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x0B, 0xF00, flags, items, {100, 100, 299, 139});
        descriptor.common.labelId = kTestMessageFirst + 1;
        // Count 0 leaves the item storage in place but gives the button no value to show.
        descriptor.count = count;
        TRotaryRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
        RadioSetting().value = 10;
        button.Draw();
        return WidgetPaintedCount(100, 100, 299, 139);
    };
    EXPECT_GT(painted(0, 3), painted(0, 0));
    EXPECT_GT(painted(kRadioNoValueDrawn, 0), 0);
    // With the flag set, having items must not change the painted count; the line before makes
    // sure that the face itself was painted.
    EXPECT_EQ(painted(kRadioNoValueDrawn, 3), painted(kRadioNoValueDrawn, 0));
}

} // namespace
