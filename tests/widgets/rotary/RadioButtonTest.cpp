/*
 * Drives TRadioButton over its two value routes: with an access record, reads and stores land in
 * RadioSetting(); with a null one they go through the descriptor's gram key and land in
 * RadioGrams(). The button works on the caller's descriptor rather than a copy, so tests change a
 * field after construction and expect the next call to see it. Item values run 10, 20, 30 and so
 * on, so value 30 means index 2.
 */
#include "widgets/rotary/RadioButton.h"

#include "support/widgets/RadioTestSupport.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

class RadioButtonTest : public RadioTest {};

struct RadioStepCase {
    uint16_t current; // the setting's value (10 * (index + 1), or 0 for none)
    int16_t delta;
    uint32_t flags;
    uint16_t expected;
};

TEST_F(RadioButtonTest, StepSelectionWrapsOrClampsOnce)
{
    // An overshoot goes to the first item instead of carrying the remainder: index 3 plus 3 is 6,
    // past the last index 4, and gives value 10, where a modulo would give index 1. Value 0
    // matches no item; a step up from there lands on the first item, or on the last under
    // kRadioNoWrap.
    const RadioStepCase cases[] = {
        {50, 1, 0, 10},   {50, 1, kRadioNoWrap, 50}, {10, -1, 0, 50}, {10, -1, kRadioNoWrap, 10},
        {40, 3, 0, 10},   {30, 1, 0, 40},            {0, 1, 0, 10},   {0, 1, kRadioNoWrap, 50},
    };
    for (const RadioStepCase& step : cases) {
        // The descriptor points into this vector, so it must outlive the button and must not be
        // resized.
        std::vector<RadioItem> items = MakeRadioItems(5);
        RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, step.flags, items);
        TRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
        RadioSetting().value = step.current;
        button.StepSelection(step.delta);
        EXPECT_EQ(RadioSetting().value, step.expected) << step.current << " " << step.delta << " " << step.flags;
    }
}

TEST_F(RadioButtonTest, StepSelectionWithoutItemsStoresNothing)
{
    std::vector<RadioItem> items = MakeRadioItems(3);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    // The installed flag shares this field with the count, so the raw field is nonzero although
    // there are no items to step through.
    descriptor.count = kRadioCountInstalled; // 0 items
    TRadioButton button(&descriptor, &kRadioTestAccess, nullptr);
    button.StepSelection(1);
    button.StepSelection(-1);
    EXPECT_TRUE(RadioSetting().sets.empty());
    EXPECT_EQ(button.GetSelectedIndex(), kRadioNoItem);
}

TEST_F(RadioButtonTest, GramKeyReadsAndSetsTheSettingWithSelectorIndexes)
{
    static const uint16_t selectorIndex = 3;
    static const uint32_t labels[] = {9000, 9001, 9002, 9003};
    // The first callback's 3 becomes the key word and picks labels[3]; the second callback's 2
    // becomes the 16-bit index.
    static const LabelSelector selector = {[] { return selectorIndex; }, [] { return uint16_t{2}; }, 0, labels};
    std::vector<RadioItem> items = MakeRadioItems(4);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    descriptor.labelSelector = &selector;
    TRadioButton button(&descriptor, nullptr, nullptr);
    RadioGrams().value = 30;
    EXPECT_EQ(button.QueryValue(), 30);
    EXPECT_EQ(button.GetSelectedIndex(), 2);
    // Posts item 3's value, 40. The result is 0 for an index past the items too, so the number of
    // posted requests is what tells the two apart.
    EXPECT_EQ(button.SelectIndex(3), 0);
    ASSERT_EQ(RadioGrams().posted.size(), 1u);
    const GramFunctionRequest& request = RadioGrams().posted[0];
    EXPECT_EQ(request.area, kRadioValueArea);
    EXPECT_EQ(request.keyWord, 3u); // words 10 and 11 refreshed from the selector
    EXPECT_EQ(request.Index16(), 2);
    EXPECT_EQ(request.GetValue16(), 40);
    // The refresh writes into the descriptor's own key, so it outlasts the request.
    EXPECT_EQ(descriptor.key.secondIndex, 2);
    EXPECT_EQ(GetRadioButtonLabel(descriptor), 9003u);
    // An index past the items sends nothing.
    EXPECT_EQ(button.SelectIndex(4), 0);
    EXPECT_EQ(RadioGrams().posted.size(), 1u);
}

TEST_F(RadioButtonTest, EnabledByKeyThenCallbackThenEventMask)
{
    std::vector<RadioItem> items = MakeRadioItems(2);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    TRadioButton button(&descriptor, nullptr, nullptr);
    EXPECT_EQ(button.IsEnabled(), 1);
    EXPECT_EQ(button.GetEventMask(), 0xF00);
    descriptor.enableCallback = [] { return int32_t{0}; };
    EXPECT_EQ(button.IsEnabled(), 0);
    // A disabled button reports no events although its descriptor still holds 0xF00.
    EXPECT_EQ(button.GetEventMask(), 0);
    static const GramFunctionKey enableKey = {kRadioEnableArea, 1, 0, 0};
    descriptor.enableKey = &enableKey;
    RadioGrams().enabled = 1;
    EXPECT_EQ(button.IsEnabled(), 1); // the key wins over the callback
    RadioGrams().enabled = 0;
    EXPECT_EQ(button.IsEnabled(), 0);
    descriptor.enableKey = nullptr;
    descriptor.enableCallback = nullptr;
    // With neither key nor callback the mask alone decides, and an empty one means disabled.
    descriptor.common.eventMask = 0;
    EXPECT_EQ(button.IsEnabled(), 0);
}

TEST_F(RadioButtonTest, ActionContentRoundTripsWithoutTheInstalledBit)
{
    std::vector<RadioItem> items = MakeRadioItems(2);
    std::vector<RadioItem> other = MakeRadioItems(6);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    TRadioButton button(&descriptor, nullptr, nullptr);
    RadioContent content;
    content.count = 6;
    content.items = other.data();
    content.key = {5, 9, 0, 0};
    content.valueAccess = &kRadioTestAccess;
    button.SetAction(&content);
    EXPECT_EQ(descriptor.count, 6 | kRadioCountInstalled);
    EXPECT_EQ(button.GetItemCount(), 6);
    RadioContent back;
    // A wrong value beforehand shows that GetAction really writes the count, without the flag bit.
    back.count = 99;
    button.GetAction(&back);
    EXPECT_EQ(back.count, 6);
    EXPECT_EQ(back.items, other.data());
    EXPECT_EQ(back.key.function, 9);
    EXPECT_EQ(back.valueAccess, &kRadioTestAccess);
    // 60 is 10 * (5 + 1), index 5, which exists in the installed six-item list but not in the
    // original two-item one.
    RadioSetting().value = 60;
    EXPECT_EQ(button.GetSelectedIndex(), 5); // reads through the installed callbacks
}

TEST_F(RadioButtonTest, LocalRectNarrowedByAWidePartAndShiftedByStackDepth)
{
    std::vector<RadioItem> items = MakeRadioItems(2);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x02, 0xF00, 0, items, {100, 100, 599, 139});
    TRadioButton button(&descriptor, nullptr, nullptr);
    WidgetRect rect{};
    ASSERT_EQ(button.GetLocalRect(&rect, nullptr), 1);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right, 599);
    // A part at least 10 x 10 and narrower than the control limits its width.
    int32_t chosen = -1;
    int32_t partWidth = 0;
    // Takes the first glyph that fits instead of a fixed code, so the check doesn't depend on one
    // particular size.
    for (int32_t code = 0; code < kPartRectCount && chosen < 0; ++code) {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        if (GetPartRect(code, &x, &y, &width, &height) && width >= 10 && height >= 10 && width < 500) {
            chosen = code;
            partWidth = width;
        }
    }
    ASSERT_GE(chosen, 0);
    const auto code = static_cast<uint16_t>(chosen);
    // The same code in all five places makes the expected width independent of which part is
    // measured.
    const FrameGlyphRecord parts = {{code, code, code, code, code}};
    descriptor.partCodes = &parts;
    button.GetLocalRect(&rect, nullptr);
    EXPECT_EQ(rect.right, 100 + partWidth - 1);
    descriptor.partCodes = nullptr;
    // Third plain view on the stack: 8 pixels left.
    RadioTestMenuView first(1);
    RadioTestMenuView second(1);
    // Declared after the two views, so it is destroyed while they are still alive.
    const TestMenusEmptier closer;
    GetMenuManager().OpenView(&first);
    GetMenuManager().OpenView(&second);
    GetMenuManager().OpenView(&button);
    button.GetLocalRect(&rect, nullptr);
    // Both edges move by 8, from 100 and 599, so the width of 500 is kept.
    EXPECT_EQ(rect.left, 92);
    EXPECT_EQ(rect.right, 591);
}

} // namespace
