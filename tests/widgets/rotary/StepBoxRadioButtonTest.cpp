/*
 * Follows TBoxRadioButton from a soft key to the setting and on to the menu stack: phase 0 of a
 * key highlights its box, phase 1 stores that box's value and clears the highlight, and the type
 * then decides whether the open menus are closed. Knob and EXEC reach the same selection without a
 * soft key. Items can also hold a command that opens a view instead of a value. The last tests
 * cover TStepRadioButton, which steps its setting on phase 1. The menu stack, post hook, and view
 * lookup are shared, so tests put them back or empty them.
 */
#include "widgets/rotary/BoxRadioButton.h"
#include "widgets/rotary/StepRadioButton.h"

#include "menus/engine/MenuManager.h"
#include "support/widgets/RadioTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

class StepBoxRadioTest : public RadioTest {};

// Kept outside the function because the post hook takes no extra argument; a test sets it before
// sending the key.
int32_t gBoxPostAnswer = 0;
int32_t BoxAnsweringPost(GramFunctionRequest& request)
{
    // Records the request first, so the value changes even when the answer then reports a refusal.
    RadioTestGramPost(request);
    return gBoxPostAnswer;
}

// A menu whose Close does nothing (no event bits of the close mask).
class BoxStuckMenuView : public RadioTestMenuView {
public:
    BoxStuckMenuView() : RadioTestMenuView(6) {}
    uint16_t GetEventMask() override { return 0; }
};

// Five boxes in the soft-key column from the top key, mask 0x1f plus knob and EXEC.
RadioButtonDescriptor MakeBoxDescriptor(uint32_t type, std::vector<RadioItem>& items)
{
    // Rows 62 to 461 are 400, so each of the five boxes is 80 high. Bit n of the mask's low five
    // belongs to box n. The descriptor points into items, which is why the caller owns the vector.
    return MakeRadioDescriptor(type, 0x31F, 0x9, items, {680, 62, 799, 461});
}

int32_t StackDepth()
{
    int32_t depth = 0;
    // Walks from the top view down; an empty stack gives 0.
    for (TView* view = GetMenuManager().GetTopView(); view != nullptr; view = view->GetNext()) {
        ++depth;
    }
    return depth;
}

TEST_F(StepBoxRadioTest, ThirdSoftKeyHighlightsThenSelectsAndTypeEightClosesTheMenus)
{
    RadioTestMenuView base(0);
    RadioTestMenuView first(6);
    RadioTestMenuView second(6);
    TestMenusEmptier closer;
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeBoxDescriptor(kTypeBoxRadioSecond, items);
    TBoxRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    GetMenuManager().OpenView(&base);
    GetMenuManager().OpenView(&first);
    GetMenuManager().OpenView(&second);

    // 0x04 is bit 2, so box 2. Phase 0 marks it, and GetSelectedIndex reports it before anything
    // has been stored.
    EXPECT_EQ(button.HandleEvent(UiEvent{0, 0x04, 0}), 0x04u);
    EXPECT_EQ(button.GetHighlightedBox(), 2);
    EXPECT_EQ(button.GetSelectedIndex(), 2); // the held box
    EXPECT_EQ(button.IsPressed(), 1);
    EXPECT_TRUE(RadioSetting().sets.empty());
    EXPECT_EQ(button.HandleEvent(UiEvent{1, 0x04, 0}), 0x04u);
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{30}));
    EXPECT_EQ(button.GetHighlightedBox(), kRadioNoItem);
    // The two views built with 6 were closed in turn; the one built with 0 ends the chain and
    // stays.
    EXPECT_EQ(GetMenuManager().GetTopView(), &base);
}

TEST_F(StepBoxRadioTest, StayOpenTypesAndRefusedSetsKeepTheMenus)
{
    struct CloseCase {
        uint32_t type;
        int32_t answer;
        int32_t depthAfter;
    };
    // Of the types listed, 8 alone closes the menus, and with it the answer decides: 4 counts as
    // done and leaves the base view, 5 leaves all three open.
    const CloseCase cases[] = {{3, 0, 3}, {10, 0, 3}, {8, 4, 1}, {8, 5, 3}, {9, 0, 3}};
    SetPostHook(BoxAnsweringPost);
    for (const CloseCase& close : cases) {
        RadioTestMenuView base(0);
        RadioTestMenuView first(6);
        RadioTestMenuView second(6);
        TestMenusEmptier closer;
        GetMenuManager().OpenView(&base);
        GetMenuManager().OpenView(&first);
        GetMenuManager().OpenView(&second);
        std::vector<RadioItem> items = MakeRadioItems(5);
        RadioButtonDescriptor descriptor = MakeBoxDescriptor(close.type, items);
        TBoxRadioButton button(&descriptor, nullptr, nullptr);
        gBoxPostAnswer = close.answer;
        button.HandleEvent(UiEvent{0, 0x02, 0});
        button.HandleEvent(UiEvent{1, 0x02, 0});
        // Holds for each answer, since the hook stores before it replies.
        EXPECT_EQ(RadioGrams().value, 20) << close.type;
        EXPECT_EQ(StackDepth(), close.depthAfter) << close.type << " " << close.answer;
        EmptyTestMenus();
    }
}

TEST_F(StepBoxRadioTest, CloseChainStopsWhenAViewDoesNotClose)
{
    RadioTestMenuView base(0);
    BoxStuckMenuView stuck;
    RadioTestMenuView top(6);
    TestMenusEmptier closer;
    GetMenuManager().OpenView(&base);
    GetMenuManager().OpenView(&stuck);
    GetMenuManager().OpenView(&top);
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeBoxDescriptor(kTypeBoxRadioSecond, items);
    TBoxRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    // Phase 1 without an earlier phase 0 is enough to select, because the box comes from the
    // event's own key. The chain then closes top, finds stuck still there and ends, so base is not
    // reached. The value is stored all the same.
    button.HandleEvent(UiEvent{1, 0x01, 0});
    EXPECT_EQ(GetMenuManager().GetTopView(), &stuck);
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{10}));
}

TEST_F(StepBoxRadioTest, DisabledItemClearsTheHighlightAndSelectsNothing)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    // The item keeps its box and its key but can't be chosen.
    items[2].selectable = 0;
    RadioButtonDescriptor descriptor = MakeBoxDescriptor(kTypeBoxRadio, items);
    TBoxRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    // Highlights a neighbour first, so that the refused key can be seen to clear it.
    button.HandleEvent(UiEvent{0, 0x02, 0});
    EXPECT_EQ(button.GetHighlightedBox(), 1);
    EXPECT_EQ(button.HandleEvent(UiEvent{0, 0x04, 0}), 0u);
    EXPECT_EQ(button.GetHighlightedBox(), kRadioNoItem);
    // Phase 1 of the same key is reported as handled, unlike phase 0, yet stores nothing.
    EXPECT_EQ(button.HandleEvent(UiEvent{1, 0x04, 0}), 0x04u);
    EXPECT_TRUE(RadioSetting().sets.empty());
}

TEST_F(StepBoxRadioTest, KnobMovesTheHighlightClampedAtBothEnds)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeBoxDescriptor(kTypeBoxRadio, items);
    TBoxRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    struct KnobCase {
        int16_t delta;
        int32_t expected;
    };
    // With no highlight, a turn down starts at box 0. The amount counts as a direction: 3 moves
    // from 1 to 2. The ends hold at 0 and 4 without wrapping.
    const KnobCase steps[] = {{-1, 0}, {-1, 0}, {1, 1}, {3, 2}, {1, 3}, {1, 4}, {1, 4}};
    for (const KnobCase& step : steps) {
        // The result is 0 although the highlight moves, so a caller can't tell from it whether the
        // turn had an effect.
        EXPECT_EQ(button.HandleEvent(UiEvent{0, kUiEventRotary, step.delta}), 0u);
        EXPECT_EQ(button.GetHighlightedBox(), step.expected) << step.delta;
    }
    // EXEC selects the highlighted box.
    RadioTestMenuView menu(6);
    TestMenusEmptier closer;
    GetMenuManager().OpenView(&menu);
    button.HandleEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{50}));
    // EXEC closes the menu even for this type, which stays open after a soft key.
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(StepBoxRadioTest, BoxIndexStartsAtTheButtonsKey)
{
    std::vector<RadioItem> items = MakeRadioItems(4);
    // The first box sits on the second key: the mask leaves out bit 0, and the top, 143, lies one
    // 80-pixel band below 62. Key bit 1 therefore means box 0 and bit 4 means box 3.
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(kTypeBoxRadio, 0x1E, 0x9, items, {680, 143, 799, 461});
    TBoxRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    button.HandleEvent(UiEvent{0, 0x02, 0});
    EXPECT_EQ(button.GetHighlightedBox(), 0);
    button.HandleEvent(UiEvent{0, 0x10, 0});
    EXPECT_EQ(button.GetHighlightedBox(), 3);
}

// The view a command opens: counts its openings.
class BoxNamedView : public RadioTestMenuView {
public:
    BoxNamedView() : RadioTestMenuView(6) {}
    // Counts without joining the menu stack, so the top view seen afterwards shows what was closed
    // and nothing else.
    void Open(uint32_t) override { ++opens; }
    int opens = 0;
};

BoxNamedView& BoxCommandTarget()
{
    // Static, so that the lookup lambda can reach the view without a capture. Its count lives on
    // between cases and has to be reset for each.
    static BoxNamedView view;
    return view;
}

TEST_F(StepBoxRadioTest, CommandItemsOpenTheNamedViewForTypeEightOnly)
{
    SetBoxCommandViewLookup([](uint32_t) -> TView* { return &BoxCommandTarget(); });
    struct CommandCase {
        uint32_t type;
        int opens;
        bool topClosed;
    };
    const CommandCase cases[] = {{kTypeBoxRadioSecond, 1, true}, {kTypeBoxRadio, 0, false}};
    for (const CommandCase& command : cases) {
        RadioTestMenuView base(0);
        RadioTestMenuView top(6);
        TestMenusEmptier closer;
        GetMenuManager().OpenView(&base);
        GetMenuManager().OpenView(&top);
        BoxCommandTarget().opens = 0;
        std::vector<RadioItem> items = MakeRadioItems(5);
        // The item's value now names a command, so selecting it must leave the setting untouched
        // for both types.
        items[0].value = kBoxCommandNextView;
        RadioButtonDescriptor descriptor = MakeBoxDescriptor(command.type, items);
        TBoxRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
        button.HandleEvent(UiEvent{1, 0x01, 0});
        EXPECT_TRUE(RadioSetting().sets.empty());
        EXPECT_EQ(BoxCommandTarget().opens, command.opens) << command.type;
        EXPECT_EQ(GetMenuManager().GetTopView(), command.topClosed ? &base : &top) << command.type;
        EmptyTestMenus();
    }
    // The lookup is shared by all box buttons; left in place it would act in later tests.
    SetBoxCommandViewLookup(nullptr);
}

TEST_F(StepBoxRadioTest, HitTestBandsAndAlertAnswer)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeBoxDescriptor(kTypeBoxRadio, items);
    TBoxRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    // Nonzero action and close flag, so that both can be seen to be overwritten.
    HitResult hit{9, 0, 9};
    EXPECT_EQ(button.HitTest(700, 62 + 2 * 80 + 40, &hit), &button);
    // 10 plus box index 2; the y of 262 is 200 below the top, and 200 / 80 is 2.
    EXPECT_EQ(hit.action, 12);
    EXPECT_EQ(hit.value, 0);
    EXPECT_EQ(hit.closeFlag, 0);
    EXPECT_EQ(button.HitTest(679, 100, &hit), nullptr);

    std::vector<RadioItem> rowItems = MakeRadioItems(3);
    // 360 pixels wide with three boxes, so each box takes 120 and x 225 falls into box 1. The
    // action adds that 1 to the band of the rectangle's top: (300 - 62) / 80 = 2, hence 10 + 2 + 1
    // = 13.
    RadioButtonDescriptor row = MakeRadioDescriptor(kTypeBoxRadio, 0x7, 0, rowItems, {100, 300, 459, 379});
    TBoxRadioButton rowButton(&row, &kRadioTestAccess, nullptr);
    EXPECT_EQ(rowButton.HitTest(100 + 120 + 5, 310, &hit), &rowButton);
    EXPECT_EQ(hit.action, 3 - 1 + 10 + 1); // y 300 lies in the third soft-key band

    WidgetRect box{};
    ASSERT_TRUE(button.GetFirstBoxRect(&box));
    EXPECT_EQ(box.top, 62);
    // 399 / 5 is 79, which gives 141: with inclusive edges, the first box covers 80 rows.
    EXPECT_EQ(box.bottom, 62 + 399 / 5);
    EXPECT_EQ(box.right, 799);

    RadioTestMenuView menu(6);
    TestMenusEmptier closer;
    GetMenuManager().OpenView(&menu);
    // Answer 0 confirms, and the value handed over, 40, is stored.
    button.OnAlertAnswer(0, 40);
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{40}));
    EXPECT_EQ(GetMenuManager().GetTopView(), &menu); // type 3 stays open
    descriptor.common.typeCode = kTypeBoxRadioSecond;
    // The last value stored through the callbacks was 40, so the 10 stored next can only have been
    // read through the gram key.
    RadioGrams().value = 10;
    button.OnAlertAnswer(1, 40);
    EXPECT_EQ(RadioSetting().sets.back(), 10); // the current value again
}

TEST_F(StepBoxRadioTest, StepButtonActsOnReleaseOnly)
{
    std::vector<RadioItem> items = MakeRadioItems(3);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(kTypeSoftKeyStepRadio, 0x02, 0, items);
    TStepRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    RadioSetting().value = 30;
    EXPECT_EQ(button.HandleEvent(UiEvent{0, 0x02, 0}), 0x02u);
    EXPECT_TRUE(RadioSetting().sets.empty());
    // 30 is the last of three items, so the step wraps to 10.
    EXPECT_EQ(button.HandleEvent(UiEvent{1, 0x02, 0}), 0x02u);
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{10}));
    descriptor.common.flags = kRadioNoWrap;
    RadioSetting().value = 30;
    button.Execute();
    // At the end without wrapping, the same value is stored once more; the step is not skipped.
    EXPECT_EQ(RadioSetting().sets.back(), 30);
    // EXEC is not in the mask, which holds just 0x02.
    EXPECT_EQ(button.HandleEvent(UiEvent{1, kUiEventExec, 0}), 0u);
}

uint8_t StepCountTwo(const RadioItem*)
{
    return 2;
}

TEST_F(StepBoxRadioTest, StepButtonRefreshAndCountCallbackBeforeDrawing)
{
    std::vector<RadioItem> items = MakeRadioItems(4, 9000);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(kTypeStepRadio, kUiEventExec, 0, items);
    descriptor.countCallback = StepCountTwo;
    TStepRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    // Drawing asks the callback for the count first, so the four items from the descriptor become
    // 2 before anything is shown.
    button.Draw();
    EXPECT_EQ(descriptor.count, 2 | kRadioCountInstalled);
    // With no refresh callback, RefreshValue still makes one store through the set callback.
    const ItemValueAccess noRefresh{RadioTestSet, RadioTestGet, nullptr};
    TStepRadioButton plain(&descriptor, &noRefresh, nullptr);
    plain.RefreshValue();
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{0}));
    TStepRadioButton gram(&descriptor, nullptr, nullptr);
    RadioGrams().value = 20;
    gram.RefreshValue();
    // One request is posted, with the value just read, so the 20 stays as it was.
    EXPECT_EQ(RadioGrams().posted.size(), 1u);
    EXPECT_EQ(RadioGrams().value, 20);
}

} // namespace
