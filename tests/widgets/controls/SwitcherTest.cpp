/*
 * Checks a switcher that passes its calls to one child of a table, and static texts and boxes
 * whose place on the screen depends on the menu stack. The child is chosen by a selector callback,
 * a GRAM key or a selection byte, and recording children log the calls that arrive. The text tests
 * first read rectangles without drawing, then paint on a test screen and search the pixels. For
 * the stack tests a holder view has to be opened on the menu manager, since the text is found
 * through the view that contains it.
 */
#include "widgets/controls/Switcher.h"

#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/controls/StaticText.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

// Answers any request with the value 1 and success, so child 1 is the expected choice while this
// handler is set.
int32_t SwitcherGramHandler(GramFunctionRequest& request)
{
    request.SetValue16(1);
    return 0;
}

TEST(SwitcherTest, SelectorChoosesTheChildAtEveryCall)
{
    // The selector reads it without a capture; set at every run.
    static uint8_t choice;
    choice = 2;
    RecordingControl children[3];
    TControl* pointers[] = {&children[0], &children[1], &children[2]};
    uint8_t selection = 0;
    // The key of -1 leaves the choice to the selector callback.
    SwitchRecord record{pointers, &selection, {-1, -1, 0, 0}, [] { return choice; }};
    TSwitcher switcher(&record);
    switcher.Draw();
    EXPECT_EQ(children[2].log, "D");
    // The selector's choice is also written back to the selection byte, which began at 0.
    EXPECT_EQ(selection, 2);
    choice = 0;
    switcher.DrawFocused();
    switcher.HandleEvent(DialogEvent(1, kUiEventExec));
    // F comes from DrawFocused and H from HandleEvent. Both reach child 0 because the choice
    // changed between the calls, without a new switcher.
    EXPECT_EQ(children[0].log, "FH");
    children[0].guideId = 31;
    EXPECT_EQ(switcher.GetGuideTextId(), 31);
    switcher.SetRect(PackPoint(1, 2), PackPoint(3, 4));
    EXPECT_EQ(children[0].rect.right, 3);
    EXPECT_EQ(switcher.GetControlType(), 1);
    HitResult result{};
    // The hit names the child, not the switcher. The point (2, 3) lies inside the corners (1, 2)
    // and (3, 4) set above.
    EXPECT_EQ(switcher.HitTest(2, 3, &result), &children[0]);
}

TEST(SwitcherTest, GramKeyBeatsTheSelectionByte)
{
    SetGramHandler(SwitcherGramHandler);
    RecordingControl children[3];
    TControl* pointers[] = {&children[0], &children[1], &children[2]};
    uint8_t selection = 2;
    // Key and byte disagree on purpose: the handler answers 1 for the key while the byte says 2.
    SwitchRecord record{pointers, &selection, {3, 7, 0, 0}, nullptr};
    TSwitcher switcher(&record);
    switcher.Draw();
    EXPECT_EQ(children[1].log, "D");
    EXPECT_EQ(children[2].log, "");
    EXPECT_EQ(selection, 2) << "the byte is left alone";
    // The handler is set outside this test's own objects, so it is removed before another test
    // runs.
    SetGramHandler(nullptr);
}

TEST(StaticTextTest, RectangleShiftsWithTheStackDepth)
{
    StaticTextDescriptor descriptor{kTypeText, 100, 50, 300, 80, 0, 9000, 1};
    TStaticText text(&descriptor, nullptr);
    WidgetRect rect{};
    ASSERT_EQ(text.GetLocalRect(&rect, nullptr), 1);
    const int32_t depth = GetMenuManager().GetStackDepthOf(&text);
    // Each stack level moves the text 4 pixels to the left. The depth is asked for instead of
    // assumed.
    EXPECT_EQ(rect.left, 100 - 4 * depth);
    EXPECT_EQ(text.IsEnabled(), 0);
    EXPECT_EQ(text.GetTextId(), 9000u);
    text.SetRect(PackPoint(10, 20), PackPoint(30, 40));
    // SetRect writes through to the record, so the descriptor must be writable and outlive the
    // text.
    EXPECT_EQ(descriptor.left, 10);
    EXPECT_EQ(descriptor.bottom, 40);
    WidgetRect generic{};
    ASSERT_TRUE(GetDescriptorLocalRect(&descriptor, &generic));
    EXPECT_EQ(generic.right, 30) << "the text record's rectangle is the generic one";
}

} // namespace

namespace {

using namespace lumidoc::widgets::test;

// A stacked view that holds the static text.
class StaticTextHolder : public TView {
public:
    explicit StaticTextHolder(const TView* held = nullptr) : text(held) {}
    void Erase() override {}
    void SetRect(uint32_t, uint32_t) override {}
    uint8_t GetControlType() override { return 1; }
    uint16_t GetEventMask() override { return 0x100; }
    // Answering for the held text lets the menu manager find the text's depth through its holder.
    // Without the null check, a holder with no text would claim to contain a null view.
    int32_t Contains(const TView* view) override { return view == this || (text != nullptr && view == text); }
    const TView* text;
};

class StaticTextDrawTest : public WidgetScreenTest {
protected:
    // The stack is emptied here because the holders are members of the fixture and are destroyed
    // after TearDown; the manager must not keep pointers to them.
    void TearDown() override { EmptyTestMenus(); }
    // Stacked by the tests; they outlive TearDown.
    StaticTextHolder below[3];
    StaticTextHolder holder;
};

TEST_F(StaticTextDrawTest, IdZeroDrawsNothingAndDepthShiftsLeft)
{
    StaticTextDescriptor descriptor{kTypeText, 100, 50, 300, 80, 0, 0, kTextAlignLeft};
    TStaticText text(&descriptor, nullptr);
    text.Draw();
    text.DrawSelected();
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0);

    descriptor.messageId = kTestMessageFirst + 1; // "AB", 16 pixels wide
    text.Draw();
    EXPECT_EQ(FindColour(static_cast<uint8_t>(GetWidgetStyle(kTypeText)->GetColorPair(0).foreground), 0, 40, 799,
                         90)
                  .left,
              100);

    // Removes the text drawn at 100, which would otherwise be found first and hide the shift.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    holder.text = &text;
    // Three views below put the holder at depth 3, so the text moves by 3 * 4 = 12 pixels, from
    // 100 to 88.
    for (StaticTextHolder& view : below) {
        GetMenuManager().OpenView(&view);
    }
    GetMenuManager().OpenView(&holder);
    EXPECT_EQ(GetMenuManager().GetStackDepthOf(&text), 3);
    text.Draw();
    const PaintedEdges shifted = FindColour(
        static_cast<uint8_t>(GetWidgetStyle(kTypeText)->GetColorPair(0).foreground), 0, 40, 799, 90);
    EXPECT_EQ(shifted.left, 100 - 12);
}

// Unlike a static text, a box with message id 0 still paints, because its frame does not depend on
// the title.
TEST_F(StaticTextDrawTest, StaticBoxDrawsItsFrameWithoutTitle)
{
    StaticTextDescriptor descriptor{kTypeText, 100, 50, 300, 150, 0, 0, kTextAlignCentre};
    TStaticBox box(&descriptor, nullptr);
    box.Draw();
    EXPECT_GT(WidgetPaintedCount(100, 50, 300, 150), 0) << "a group box without title";
    EXPECT_EQ(WidgetPaintedCount(0, 0, 99, 599), 0);
}

} // namespace
