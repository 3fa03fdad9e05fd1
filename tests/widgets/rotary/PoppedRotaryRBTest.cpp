/*
 * Checks pop-up lists that choose one item by knob, key, touch or direct call, first by their
 * state and then, in the screen tests, by their rectangles and painted pixels. A choice goes
 * straight to RadioSetting, or with kRadioCommitOnExec into a pending index that Exec stores. A
 * ListWindow limits the visible rows and keeps the top index in a byte owned by the test.
 * TPoppedTextRotaryRB takes its items from a TextListRecord and compares texts instead of codes.
 * Descriptors, items and windows are passed by pointer and must outlive the list.
 */
#include "widgets/rotary/PoppedRotaryRB.h"

#include "gfx/toolkit/GTComponent.h"
#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/rotary/RotaryFaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace lumidoc::widgets::test;

class PoppedRotaryRBTest : public RadioTest {};

// The current and expected fields are item codes, not indexes: item 0 has code 10, item 1 has 20
// and so on up to 50 for item 4.
struct PoppedStepCase {
    bool window;
    uint32_t flags;
    uint16_t current;
    int16_t delta;
    uint16_t expected;
};

TEST_F(PoppedRotaryRBTest, StepsOneSelectableItemAndWrapsOnlyWithoutWindow)
{
    const PoppedStepCase cases[] = {
        {false, 0, 10, 3, 20},                          // +3 moves one item
        {false, 0, 10, 0, 20},                          // 0 moves forward
        {false, 0, 50, 1, 50},                          // stops at the last item
        {false, 0, 10, -1, 10},                         // and at the first
        {false, kRadioWrapListWithoutWindow, 50, 1, 10},
        {false, kRadioWrapListWithoutWindow, 10, -4, 50},
        {true, kRadioWrapListWithoutWindow, 50, 1, 50}, // a window never wraps
        {true, kRadioWrapListWithoutWindow, 10, -1, 10},
    };
    for (const PoppedStepCase& step : cases) {
        std::vector<RadioItem> items = MakeRadioItems(5);
        RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, step.flags, items);
        uint8_t top = 0;
        ListWindow window{&top, 3};
        TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, step.window ? &window : nullptr, nullptr);
        RadioSetting().value = step.current;
        // The list was never opened. Without kRadioCommitOnExec the step reaches the setting at
        // once, so the stored value can be checked right after the event.
        list.HandleEvent({0, kUiEventRotary, step.delta});
        EXPECT_EQ(RadioSetting().value, step.expected)
            << step.window << " " << step.flags << " " << step.current << " " << step.delta;
    }
}

TEST_F(PoppedRotaryRBTest, SkipsUnselectableItemsAndKeepsAHighlightWithoutOthers)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    items[1].selectable = 0;
    items[2].selectable = 0;
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    RadioSetting().value = 10;
    // Items 1 and 2 are passed over in a single step, from item 0 with code 10 to item 3 with code
    // 40. The step back passes over them the same way.
    list.StepSelection(1);
    EXPECT_EQ(RadioSetting().value, 40);
    list.StepSelection(-1);
    EXPECT_EQ(RadioSetting().value, 10);
    // Nothing else selectable, even with wrapping: the highlight stays.
    for (RadioItem& item : items) {
        item.selectable = 0;
    }
    items[0].selectable = 1;
    descriptor.common.flags = kRadioWrapListWithoutWindow;
    RadioSetting().sets.clear();
    list.StepSelection(1);
    list.StepSelection(-1);
    EXPECT_EQ(RadioSetting().value, 10);
}

TEST_F(PoppedRotaryRBTest, StepFromNoItemStoresNothingWhenTheListCannotWrap)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    uint8_t top = 0;
    ListWindow window{&top, 3};
    // The cast gives both elements the type ListWindow*; a bare nullptr beside &window would leave
    // the braced list without one common type.
    for (ListWindow* used : {static_cast<ListWindow*>(nullptr), &window}) {
        TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, used, nullptr);
        // Cleared on each pass, so a store made with the first list cannot count against the
        // second.
        RadioSetting() = {};
        RadioSetting().value = 99; // matches no item: index 255
        list.StepSelection(1);
        list.StepSelection(-1);
        EXPECT_TRUE(RadioSetting().sets.empty());
    }
    // An empty list does nothing either.
    descriptor.count = 0;
    TPoppedRotaryRB empty(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    // Code 10 belongs to the first item, so a count of 0 is all that keeps this step from storing
    // 20.
    RadioSetting().value = 10;
    empty.StepSelection(1);
    EXPECT_TRUE(RadioSetting().sets.empty());
}

TEST_F(PoppedRotaryRBTest, OpenPlacesTheWindowAndCommitWritesItsTop)
{
    std::vector<RadioItem> items = MakeRadioItems(12);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    uint8_t top = 0;
    ListWindow window{&top, 5};
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, &window, nullptr);
    const TestMenusEmptier closer;
    RadioSetting().value = 110; // item 10
    list.Open(0);
    // Item 10 is the current one, but the window stops at 12 - 5 = 7, where it shows items 7 to 11
    // and no row stays empty.
    EXPECT_EQ(list.GetTopIndex(), 7);
    EXPECT_EQ(list.GetVisibleRows(), 5);
    list.StepSelection(1); // item 11, already in the window
    EXPECT_EQ(list.GetTopIndex(), 7);
    EXPECT_EQ(top, 7);
    list.Close();
    RadioSetting().value = 30; // item 2: the window moves up to it
    list.Open(0);
    EXPECT_EQ(list.GetTopIndex(), 2);
    // Item 2 is on the top row, so stepping back to item 1 scrolls the window by one, and the new
    // top is written through the window's pointer.
    list.StepSelection(-1);
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_EQ(top, 1);
}

TEST_F(PoppedRotaryRBTest, CommitOnExecKeepsTheSettingUntilExecAndClosesTheMenuChain)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, kRadioCommitOnExec, items);
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    RadioTestMenuView dialog(14);
    RadioTestMenuView menu(2);
    RadioTestMenuView subMenu(2);
    const TestMenusEmptier closer;
    MenuManager& manager = GetMenuManager();
    // The order builds the stack: dialog at the bottom, then menu and subMenu. The list opens
    // above them, so Close uncovers subMenu, while Exec takes the list and both menus away and
    // stops at dialog.
    manager.OpenView(&dialog);
    manager.OpenView(&menu);
    manager.OpenView(&subMenu);

    RadioSetting().value = 20;
    list.Open(0);
    list.HandleEvent({0, kUiEventRotary, 1});
    // A negative left/right count moves forward here, and by one item whatever its size: the knob
    // went from item 1 to 2, and this goes on to 3.
    list.HandleEvent({1, kUiEventLeftRight, -3});
    EXPECT_EQ(list.GetPendingIndex(), 3);
    list.Close(); // closed without EXEC: nothing stored
    EXPECT_TRUE(RadioSetting().sets.empty());
    EXPECT_EQ(manager.GetTopView(), &subMenu);

    list.Open(0);
    EXPECT_EQ(list.GetPendingIndex(), 1); // starts from the stored value again
    list.HandleEvent({0, kUiEventRotary, 2});
    // A knob count of 2 moved one item, from 1 to 2, so Exec stores code 30. It is the only entry
    // in sets, since the first round was closed without Exec.
    EXPECT_EQ(list.HandleEvent({1, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(RadioSetting().sets, (std::vector<uint16_t>{30}));
    EXPECT_EQ(manager.GetTopView(), &dialog); // list and both menus closed
}

TEST_F(PoppedRotaryRBTest, CommitOnExecOpensOnItemZeroWithoutAMatch)
{
    std::vector<RadioItem> items = MakeRadioItems(5);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, kRadioCommitOnExec, items);
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    const TestMenusEmptier closer;
    RadioSetting().value = 99;
    list.Open(0);
    // With a pending index the list falls back to item 0, so that there is a row to step from.
    EXPECT_EQ(list.GetPendingIndex(), 0);
    // The list reads the flags through its descriptor pointer on each call. Once the flag is gone,
    // the open list answers from the setting again, and 99 matches no item.
    descriptor.common.flags = 0;
    EXPECT_EQ(list.GetPendingIndex(), kRadioNoItem);
}

TEST_F(PoppedRotaryRBTest, CountCallbackRefreshesTheCountOnOpen)
{
    std::vector<RadioItem> items = MakeRadioItems(6);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    descriptor.count = 2;
    // The three numbers differ on purpose: 6 items exist, the descriptor says 2 and the callback
    // says 4, so the result shows which one counts.
    descriptor.countCallback = [](const RadioItem*) { return uint8_t{4}; };
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    const TestMenusEmptier closer;
    list.Open(0);
    // The installed mark shares the field with the number. Code that needs the number of items has
    // to mask the mark out, as GetVisibleRows does when it answers 4.
    EXPECT_EQ(descriptor.count, 4 | kRadioCountInstalled);
    EXPECT_EQ(list.GetVisibleRows(), 4);
}

TEST_F(PoppedRotaryRBTest, ActionRowsGoToTheWindowAndResetTheIndexes)
{
    std::vector<RadioItem> items = MakeRadioItems(8);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    uint8_t top = 0;
    ListWindow window{&top, 3};
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, &window, nullptr);
    const TestMenusEmptier closer;
    RadioSetting().value = 80;
    list.Open(0);
    // The top must have moved away from 0 first, or the reset checked below would prove nothing.
    ASSERT_NE(list.GetTopIndex(), 0);
    RotaryRBAttr attr;
    attr.content.count = 6;
    attr.content.items = items.data();
    list.SetAction(&attr);
    EXPECT_EQ(window.visibleRows, 6); // no row count: the item count
    EXPECT_EQ(list.GetTopIndex(), 0);
    // For a list, digitCount carries the row count. When set, it wins over the item count of 6.
    attr.digitCount = 4;
    list.SetAction(&attr);
    RotaryRBAttr back;
    list.GetAction(&back);
    EXPECT_EQ(back.digitCount, 4);
    EXPECT_EQ(back.content.count, 6);
    TPoppedRotaryRB plain(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    // The same back object still holds 4 from the windowed list, so 0 shows that GetAction writes
    // the field even when there is no window.
    plain.GetAction(&back);
    EXPECT_EQ(back.digitCount, 0);
}

TEST_F(PoppedRotaryRBTest, ItemTextsAreBoundedUtf8InOneSharedBuffer)
{
    // The items keep only pointers to these characters, so both strings must live as long as the
    // list is used.
    const std::string longText(2000, 'x');
    const std::string longAccents(1001, '\xE9');
    std::vector<RadioItem> items = MakeRadioItems(3);
    // Item texts hold one byte per character, and each 0xE9 becomes the two bytes C3 A9 in UTF-8.
    // The letter t is no hex digit, so it ends the escape before it.
    items[0].text = "\xE9t\xE9";
    items[1].text = longText.c_str();
    items[2].text = longAccents.c_str();
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    EXPECT_STREQ(list.GetItemText(0), "\xC3\xA9t\xC3\xA9");
    const char* const cut = list.GetItemText(1);
    ASSERT_NE(cut, nullptr);
    EXPECT_LT(std::strlen(cut), kWidgetTextBytes);
    // Copied into a string because the next GetItemText call reuses the buffer. For the same
    // reason the cut pointer no longer holds item 1's text after this line.
    const std::string accents = list.GetItemText(2); // cut between two-byte characters
    EXPECT_GT(accents.size(), 700u);
    // The 1001 accents need 2002 bytes and are cut. An even length ending in C3 A9 means that the
    // cut did not split a character.
    EXPECT_EQ(accents.size() % 2, 0u);
    EXPECT_EQ(accents.substr(accents.size() - 2), "\xC3\xA9");
    EXPECT_EQ(list.GetItemText(kRadioNoItem), nullptr);
    // Index 3 is one past the last item and gets null, like kRadioNoItem.
    EXPECT_EQ(list.GetItemText(3), nullptr);
    RadioSetting().value = 10;
    EXPECT_STREQ(list.GetValueText(), "\xC3\xA9t\xC3\xA9");
    RadioSetting().value = 11;
    EXPECT_EQ(list.GetValueText(), nullptr);
}

// Texts "alpha", "beta", "gamma" behind a setter and getter.
struct PoppedTextListState {
    std::string current;
    std::vector<std::string> sets;
};
// The functions in the record capture nothing, so they reach their state through this one static
// object. It lasts across tests, and each test that uses it clears it first.
PoppedTextListState& PoppedTextState()
{
    static PoppedTextListState state;
    return state;
}
const char* const kPoppedTexts[] = {"alpha", "beta", "gamma"};
// The record takes the address of the count, so it has to be an object with a lasting address and
// not a literal.
const uint8_t kPoppedTextCount = 3;
const TextListRecord kPoppedTextList = {[](const char* text) {
                                            // Copied into a string, so the caller's text need not
                                            // outlive the call.
                                            PoppedTextState().current = text;
                                            PoppedTextState().sets.emplace_back(text);
                                        },
                                        [] { return PoppedTextState().current.c_str(); }, kPoppedTexts,
                                        &kPoppedTextCount};

TEST_F(PoppedRotaryRBTest, TextListFindsItsTextAndAnswersZeroForAnother)
{
    PoppedTextState() = {};
    std::vector<RadioItem> items = MakeRadioItems(1);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items);
    uint8_t top = 0;
    ListWindow window{&top, 2};
    TPoppedTextRotaryRB list(&descriptor, nullptr, &window, &kPoppedTextList, nullptr);
    // The descriptor has only one item, so 3 can only come from the text record.
    EXPECT_EQ(list.GetItemCount(), 3);
    PoppedTextState().current = "gamma";
    EXPECT_EQ(list.GetSelectedIndex(), 2);
    EXPECT_STREQ(list.GetValueText(), "gamma");
    // These items are plain texts without a text id, hence 0.
    EXPECT_EQ(list.GetSelectedItemText(), 0);
    EXPECT_EQ(list.IsItemSelectable(1), 1);
    PoppedTextState().current = "delta";
    // A text list answers 0 for an unknown text, where a code list answers kRadioNoItem. The step
    // below therefore goes from 0 to 1 and stores "beta", while a code list without a match stores
    // nothing.
    EXPECT_EQ(list.GetSelectedIndex(), 0);
    list.StepSelection(1);
    EXPECT_EQ(PoppedTextState().sets, (std::vector<std::string>{"beta"}));
    EXPECT_STREQ(list.GetItemText(1), "beta");

    // Without a setter the text goes as a set-text request.
    const TextListRecord noSetter = {nullptr, nullptr, kPoppedTexts, &kPoppedTextCount};
    TPoppedTextRotaryRB gramList(&descriptor, nullptr, nullptr, &noSetter, nullptr);
    gramList.SelectIndex(2);
    EXPECT_EQ(RadioGrams().text, "gamma");
    gramList.SelectIndex(3);
    // Still the one request from index 2; index 3 is past the last text and posts nothing.
    EXPECT_EQ(RadioGrams().posted.size(), 1u);
}

class PoppedRotaryRBScreenTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        // The setting and the menu stack are not fixture members, so what an earlier test left
        // there would carry over without these resets.
        RadioSetting() = {};
        EmptyTestMenus();
    }
};

TEST_F(PoppedRotaryRBScreenTest, ListRectFitsItsTextsAndStaysAboveTheScreenBottom)
{
    std::vector<RadioItem> items = MakeRadioItems(3, kTestMessageFirst); // "AAAAA" is 40 pixels wide
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items, {100, 550, 105, 560});
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    WidgetRect rect{};
    ASSERT_EQ(list.GetScreenRect(&rect, nullptr), 1);
    const int32_t height = GetPopupListHeight(3, 1);
    // From its anchor at 550 the list would run past the last line, 599, so it is moved up as a
    // whole and keeps its height.
    EXPECT_EQ(rect.bottom, 599);
    EXPECT_EQ(rect.top, 599 - height);
    EXPECT_EQ(rect.left, 100);
    // The widest text plus 30 pixels, but no less than the extra width of the rotary face.
    EXPECT_EQ(rect.right - rect.left + 1, std::max(40 + 30, GetRotaryFaceExtraWidth()));

    // Another type opens left of its anchor.
    descriptor.common.typeCode = 0x02;
    // The anchor's left edge, 400, becomes the right edge of the list. There is room below 100, so
    // the top stays at the anchor.
    descriptor.common.topLeft = PackPoint(400, 100);
    ASSERT_EQ(list.GetScreenRect(&rect, nullptr), 1);
    EXPECT_EQ(rect.right, 400);
    EXPECT_EQ(rect.top, 100);
    EXPECT_EQ(rect.bottom, 100 + height);
}

TEST_F(PoppedRotaryRBScreenTest, OtherTypesStepLeftWithTheStackDepth)
{
    std::vector<RadioItem> items = MakeRadioItems(3);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x02, 0xF00, 0, items, {300, 100, 399, 139});
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, nullptr, nullptr);
    RadioTestMenuView first(1);
    RadioTestMenuView second(1);
    const TestMenusEmptier closer;
    GetMenuManager().OpenView(&first);
    GetMenuManager().OpenView(&second);
    list.Open(0);
    WidgetRect rect{};
    list.GetLocalRect(&rect, nullptr);
    // Two views lie under the list and shift it by 8 pixels: 300 - 8 = 292.
    EXPECT_EQ(rect.left, 292);
    descriptor.common.typeCode = 0x1B; // types 14..33 stay
    list.GetLocalRect(&rect, nullptr);
    EXPECT_EQ(rect.left, 300);
}

TEST_F(PoppedRotaryRBScreenTest, TouchedRowBecomesPendingAndTheHeaderAnswers8)
{
    std::vector<RadioItem> items = MakeRadioItems(6);
    items[3].selectable = 0;
    RadioButtonDescriptor descriptor =
        MakeRadioDescriptor(0x1B, 0xF00, kRadioCommitOnExec, items, {100, 100, 199, 139});
    uint8_t top = 0;
    ListWindow window{&top, 4};
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, &window, nullptr);
    const TestMenusEmptier closer;
    RadioSetting().value = 60; // item 5: top 2
    list.Open(0);
    ASSERT_EQ(list.GetTopIndex(), 2);
    WidgetRect rect{};
    list.GetScreenRect(&rect, nullptr);
    // Rows begin below the header row, the upper arrow and one more pixel. This must match the
    // layout that HitTest uses, or the touches below land on other rows.
    const int32_t rowsTop = rect.top + GetPopupRowHeight() + GetListArrowHeight() + 1;
    const int32_t rowHeight = GetFontHeight(0) + 8;
    HitResult hit{};
    EXPECT_EQ(list.HitTest(150, rect.top + 1, &hit), &list);
    EXPECT_EQ(hit.action, kHitItemSelected);
    EXPECT_EQ(list.HitTest(150, rowsTop + 2, &hit), &list); // row 0: item 2
    EXPECT_EQ(hit.action, kHitItemSelected);
    // Window row 0 plus the top index 2 gives item 2.
    EXPECT_EQ(list.GetPendingIndex(), 2);
    list.HitTest(150, rowsTop + rowHeight + 2, &hit); // row 1: item 3, not selectable
    // Touching an unselectable row leaves the earlier pending item in place.
    EXPECT_EQ(list.GetPendingIndex(), 2);
    EXPECT_TRUE(RadioSetting().sets.empty());
    EXPECT_EQ(list.HitTest(rect.right + 1, rowsTop, &hit), nullptr);
}

TEST_F(PoppedRotaryRBScreenTest, WindowDrawsItsRowsFromTheTopIndexWithThePendingItem)
{
    std::vector<RadioItem> items = MakeRadioItems(6);
    for (RadioItem& item : items) {
        // All rows show the same text, so only the colour can tell the pending row from the
        // others.
        item.labelId = kTestMessageFirst + 1; // "AB"
    }
    RadioButtonDescriptor descriptor =
        MakeRadioDescriptor(0x1B, 0xF00, kRadioCommitOnExec, items, {100, 100, 199, 139});
    uint8_t top = 0;
    ListWindow window{&top, 3};
    TPoppedRotaryRB list(&descriptor, &kRadioTestAccess, &window, nullptr);
    const TestMenusEmptier closer;
    RadioSetting().value = 50; // item 4: top 3
    list.Open(0);
    ASSERT_EQ(list.GetTopIndex(), 3);
    list.Draw();
    WidgetRect rect{};
    list.GetScreenRect(&rect, nullptr);
    const WidgetStyle& style = *GetWidgetStyle(0x1B);
    const auto selected = static_cast<uint8_t>(style.GetColorPair(2).foreground);
    // If the selected and the normal colour were equal, the search below would find every row and
    // not just the pending one.
    ASSERT_NE(selected, static_cast<uint8_t>(style.GetColorPair(0).foreground));
    const WidgetRect rows = GetListRowsRect(rect);
    const PaintedEdges box = FindColour(selected, rect.left + 2, rows.top, rect.right - 2, rows.bottom);
    const int32_t rowTop = rows.top + (4 - 3) * (GetFontHeight(0) + 8); // row 1 of the window
    // The whole extent of the selected colour has to lie within two pixels of that one row, so a
    // second highlighted row would fail here.
    EXPECT_GE(box.top, rowTop - 2);
    EXPECT_LE(box.bottom, rowTop + GetFontHeight(0) + 2);
    // Nothing may be painted to the right of the list, up to the last column, 799.
    EXPECT_EQ(WidgetPaintedCount(rect.right + 1, rect.top, 799, rect.bottom), 0);
}

TEST_F(PoppedRotaryRBScreenTest, TextListDrawsItsTexts)
{
    PoppedTextState() = {};
    PoppedTextState().current = "beta";
    std::vector<RadioItem> items = MakeRadioItems(1);
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(0x1B, 0xF00, 0, items, {100, 100, 199, 139});
    TPoppedTextRotaryRB list(&descriptor, nullptr, nullptr, &kPoppedTextList, nullptr);
    const TestMenusEmptier closer;
    list.Open(0);
    list.DrawFocused();
    WidgetRect rect{};
    list.GetScreenRect(&rect, nullptr);
    const auto normal = static_cast<uint8_t>(GetWidgetStyle(0x1B)->GetColorPair(0).foreground);
    const WidgetRect rows = GetListRowsRect(rect);
    // Gamma and alpha are not selected, so the normal colour has to appear; a top of 0 or more
    // means it was found.
    EXPECT_GE(FindColour(normal, rect.left, rows.top, rect.right, rect.bottom).top, 0);
    EXPECT_EQ(list.GetSavedTop(), 0);
}

} // namespace
