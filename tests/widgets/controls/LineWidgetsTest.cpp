/*
 * Draws line-styled headings, text boxes and check buttons on the test plane and reads the pixels
 * back. Each of these widgets paints a rule along the bottom row of its rectangle, and the
 * headings and text boxes add a second rule one row higher when their style is 1. The fixture puts
 * marks of known colours on the part sheet before a widget is drawn, so that a colour search can
 * tell which mark appeared and where. The check button reads its value through the radio test
 * access, so a test sets RadioSetting() before drawing.
 */
#include "widgets/controls/LineWidgets.h"

#include "gfx/toolkit/GTComponent.h"
#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/TextBoxTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

// Three different values, so that a search for one colour cannot find the other mark or the filled
// ground.
constexpr uint8_t kLineTestUncheckedColour = 61;
constexpr uint8_t kLineTestCheckedColour = 62;
constexpr uint8_t kLineTestBehindColour = 63;

class LineWidgetsTest : public RadioTest {
protected:
    // A failed ASSERT in here also keeps the test body from running, so no test measures marks
    // that were not put on the sheet.
    void SetUp() override
    {
        RadioTest::SetUp();
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        static const char* const onOff[] = {"On", "Off"};
        // Both statics are set in the first test of the process. Later set-ups check the
        // remembered result again without registering a second time, and the text array stays
        // valid for the whole run.
        static const bool registered = GetWindowManager()->RegisterMessageTexts(onOff, 2, 2074) == 0;
        ASSERT_TRUE(registered);
        // The unchecked (11) and checked (12) marks in colours of their own.
        for (const auto& [part, colour] : {std::pair{11, kLineTestUncheckedColour}, {12, kLineTestCheckedColour}}) {
            int32_t x = 0;
            int32_t y = 0;
            int32_t width = 0;
            int32_t height = 0;
            ASSERT_TRUE(GetPartRect(part, &x, &y, &width, &height));
            PutSheetBlock(x, y, width, height, colour);
        }
        PutSheetBlock(0, 0, 1, 1, 0);
    }
};

// The rectangle is 200 columns wide (100 to 299) and ends at row 124, so the rule belongs in row
// 124 and the second rule in row 123. Message id 0 gives a heading without text.
StaticTextDescriptor MakeLineTextDescriptor(uint32_t messageId)
{
    return {kTypeText, 100, 100, 299, 124, 0, messageId, 2};
}

// The rectangle is (100, 200)-(399, 224), and the expected positions in the check line tests are
// worked out from these numbers. Label id 0 means no label.
CheckButtonDescriptor MakeLineCheckDescriptor(uint32_t labelId)
{
    CheckButtonDescriptor descriptor{};
    descriptor.common.typeCode = kTypeLineCheckButton;
    descriptor.common.labelId = labelId;
    descriptor.common.eventMask = 0x300;
    descriptor.common.topLeft = PackPoint(100, 200);
    descriptor.common.bottomRight = PackPoint(399, 224);
    descriptor.key = {-1, -1, 0, 0};
    return descriptor;
}

TEST_F(LineWidgetsTest, LineStyleOneDrawsTwoRulesAnyOtherOne)
{
    struct Case {
        int32_t style;
        bool secondRule;
    };
    // Style 2 is in the list to show that the style is compared with 1 and not merely tested for
    // being non-zero.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        StaticTextDescriptor descriptor = MakeLineTextDescriptor(static_cast<uint32_t>(kTestMessageFirst));
        TLineStaticText text(&descriptor, c.style, nullptr);
        text.Draw();
        EXPECT_EQ(WidgetPixel(100, 124), kLineRuleColour) << c.style;
        EXPECT_EQ(WidgetPixel(299, 124), kLineRuleColour) << c.style;
        // Comparing two booleans checks both directions: the second rule must be there for style 1
        // and must be missing for 0 and 2.
        EXPECT_EQ(WidgetPixel(200, 123) == kLineSecondRuleColour, c.secondRule) << c.style;
        // A full row is 299 - 100 + 1 = 200 pixels. The 0 for the other styles also shows that the
        // text does not reach down into row 123.
        EXPECT_EQ(WidgetPaintedCount(100, 123, 299, 123), c.secondRule ? 200 : 0) << c.style;
        // Selected painting keeps the rule too.
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        // The plane was cleared again, so a rule found now was painted by DrawSelected and is not
        // left over from Draw.
        text.DrawSelected();
        EXPECT_EQ(WidgetPixel(150, 124), kLineRuleColour) << c.style;
    }
}

TEST_F(LineWidgetsTest, HeadingWithoutTextStillDrawsItsRule)
{
    StaticTextDescriptor descriptor = MakeLineTextDescriptor(0);
    TLineStaticText text(&descriptor, 1, nullptr);
    text.Draw();
    // Neither text nor a background may be painted above the rules. The two rule rows then account
    // for everything: 2 rows of 200 pixels make 400.
    EXPECT_EQ(WidgetPaintedCount(100, 100, 299, 122), 0);
    EXPECT_EQ(WidgetPaintedCount(100, 123, 299, 124), 400);
}

TEST_F(LineWidgetsTest, LineTextBoxRedrawsItsRuleAfterEveryStatePainting)
{
    struct Case {
        int16_t style;
        bool secondRule;
    };
    // The table is present but its three entries are null, so the box must paint without calling
    // any of them.
    const TextBoxValueOps noValue{nullptr, nullptr, nullptr};
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        TextBoxRecord record(32, "Line");
        // The two constructor forms, with and without a value table. Both have to hand the style
        // on to the painting.
        TLineTextBox withText(&record.descriptor, nullptr, &noValue, 0, kTextBoxAlignDefault, c.style);
        TLineTextBox empty(&record.descriptor, nullptr, 0, kTextBoxAlignDefault, c.style);
        for (TLineTextBox* box : {&withText, &empty}) {
            // Pointers to members let the three paint methods share one set of checks. Clearing
            // before each call matters, because a rule from the previous painting would otherwise
            // hide one that is missing.
            for (void (TLineTextBox::*paint)() : {&TLineTextBox::Draw, &TLineTextBox::DrawFocused,
                                                  &TLineTextBox::DrawSelected}) {
                WidgetPlane()->ClearRect(0, 0, 799, 599);
                (box->*paint)();
                EXPECT_EQ(WidgetPaintedCount(100, 129, 299, 129), 200) << c.style;
                EXPECT_EQ(WidgetPixel(100, 129), kLineRuleColour) << c.style;
                EXPECT_EQ(WidgetPixel(299, 129), kLineRuleColour) << c.style;
                EXPECT_EQ(WidgetPixel(200, 128) == kLineSecondRuleColour, c.secondRule) << c.style;
            }
        }
    }
}

TEST_F(LineWidgetsTest, CheckLineMarksAndOnOffTextFollowTheValue)
{
    struct Case {
        uint16_t value;
        uint8_t markColour;
        int32_t textPixels; // "On" 2 glyphs, "Off" 3
    };
    // Value 5 must look like 0: the line counts as checked for the value 1 and not for any
    // non-zero value. It therefore shows the unchecked mark and "Off".
    for (const Case& c : {Case{1, kLineTestCheckedColour, 2}, Case{0, kLineTestUncheckedColour, 3},
                          Case{5, kLineTestUncheckedColour, 3}}) {
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        RadioSetting().value = c.value;
        CheckButtonDescriptor descriptor = MakeLineCheckDescriptor(0);
        TLineCheckButton line(&descriptor, &kRadioTestAccess, 1, nullptr);
        line.DrawInState(0);
        int32_t width = 0;
        int32_t height = 0;
        // The size of part 11 serves for both marks, and its position on the sheet is not needed
        // here.
        ASSERT_TRUE(GetPartRect(11, nullptr, nullptr, &width, &height));
        const PaintedEdges mark = FindColour(c.markColour, 0, 0, 799, 599);
        // The mark ends a fixed distance from the right edge and is centred between rows 200 and
        // 224. A mark 20 wide and 14 high would start at column 399 - 20 - 10 = 369 and row (424 -
        // 14) / 2 = 205.
        EXPECT_EQ(mark.left, 399 - width - 10) << c.value;
        EXPECT_EQ(mark.top, (200 + 224 - height) / 2) << c.value;
        EXPECT_EQ(WidgetPixel(100, 224), kLineRuleColour) << c.value;
        // The centred value text in the state's foreground colour, one row of it.
        const auto foreground = static_cast<uint8_t>(GetWidgetStyle(kTypeLineCheckButton)->GetColorPair(0).foreground);
        // The search area leaves out the first row and column, the rule in row 224 and everything
        // from the mark's first column on, so that just the value text can match.
        const PaintedEdges text = FindColour(foreground, 101, 201, 398 - width - 10, 223);
        // A search without a match gives a negative left edge. Stopping here keeps the width below
        // from being worked out from such a result.
        ASSERT_GE(text.left, 0) << c.value;
        EXPECT_EQ(text.right - text.left + 1, c.textPixels * kTestGlyphWidth) << c.value;
    }
}

TEST_F(LineWidgetsTest, FocusedCheckLineKeepsWhatLayBehindInsideItsOutlines)
{
    // The ground gets its own colour first, so that a pixel the widget leaves alone can be told
    // from one it fills.
    WidgetPlane()->FillRect(100, 200, 399, 224, kLineTestBehindColour);
    RadioSetting().value = 1;
    CheckButtonDescriptor descriptor = MakeLineCheckDescriptor(static_cast<uint32_t>(kTestMessageFirst + 1));
    TLineCheckButton line(&descriptor, &kRadioTestAccess, 0, nullptr);
    // State 3 is the focused painting. It draws two outlines, one inside the other: the outer ends
    // at (394, 222), the inner runs from (101, 201) to (393, 221).
    line.DrawInState(3);
    const auto focus = static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::FocusOutline));
    EXPECT_EQ(WidgetPixel(100, 200), focus);
    EXPECT_EQ(WidgetPixel(394, 222), focus);
    EXPECT_EQ(WidgetPixel(101, 201), focus);
    EXPECT_EQ(WidgetPixel(393, 221), focus);
    // Column 396 lies between the outer outline's right side at 394 and the rectangle's edge at
    // 399.
    EXPECT_EQ(WidgetPixel(396, 210), kLineTestBehindColour) << "right of the outlines";
    EXPECT_EQ(WidgetPixel(300, 203), kLineTestBehindColour) << "inside, no fill";

    // Any other state fills the line with its background colour first.
    const auto background = GetWidgetStyle(kTypeLineCheckButton)->GetColorPair(0).background;
    // 255 is also what a cleared pixel reads, so with that background there is no fill colour to
    // look for.
    if (background != 255) {
        // Nothing is cleared in between: the fill has to cover the ground colour that the focused
        // painting left at this same pixel.
        line.DrawInState(0);
        EXPECT_EQ(WidgetPixel(300, 203), static_cast<uint8_t>(background));
    }
}

TEST_F(LineWidgetsTest, CheckLineWithoutLabelDrawsMarkRuleAndText)
{
    RadioSetting().value = 0;
    CheckButtonDescriptor descriptor = MakeLineCheckDescriptor(0);
    TLineCheckButton line(&descriptor, &kRadioTestAccess, 1, nullptr);
    line.DrawInState(0);
    EXPECT_GE(FindColour(kLineTestUncheckedColour, 0, 0, 799, 599).left, 0);
    EXPECT_EQ(WidgetPixel(399, 224), kLineRuleColour);
    const auto foreground = static_cast<uint8_t>(GetWidgetStyle(kTypeLineCheckButton)->GetColorPair(0).foreground);
    EXPECT_GE(FindColour(foreground, 101, 201, 360, 223).left, 0);
    // The label colour: none at the left edge without a label.
    const auto label = static_cast<uint8_t>(GetWidgetStyle(41)->GetColorPair(0).foreground);
    // A negative edge means the label colour does not occur in the leftmost 41 columns.
    EXPECT_LT(FindColour(label, 100, 201, 140, 223).left, 0);
}

TEST_F(LineWidgetsTest, CheckLineLabelAtTheLeftVerticallyCentred)
{
    RadioSetting().value = 0;
    CheckButtonDescriptor descriptor = MakeLineCheckDescriptor(static_cast<uint32_t>(kTestMessageFirst + 1));
    TLineCheckButton line(&descriptor, &kRadioTestAccess, 0, nullptr);
    line.DrawInState(0);
    const auto label = static_cast<uint8_t>(GetWidgetStyle(41)->GetColorPair(0).foreground);
    // The search ends at row 223 to keep the rule out. A font 16 high would start at row (424 -
    // 16) / 2 = 204.
    const PaintedEdges edges = FindColour(label, 100, 200, 200, 223);
    EXPECT_EQ(edges.left, 100);
    EXPECT_EQ(edges.top, (200 + 224 - GetFontHeight(0)) / 2);
}

} // namespace
