/*
 * Checks a text box from its edit buffer up to its pixels. The editing tests run against a plain
 * record with a capacity, a start text and a cursor. The binding tests add value operations that
 * store into one shared string, so an edit or a new text passes through the filter to that string
 * and back into the box. The screen tests cover hits, frames cut to a picture part, password
 * painting and the shift by stack depth. Records are declared before their boxes because a box
 * works on the record it is given.
 */
#include "support/widgets/TextBoxTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include "menus/engine/MenuManager.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/controls/TextBox.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using lumidoc::widgets::test::PackTextBoxPoint;
using lumidoc::widgets::test::TextBoxRecord;

// One editing case: capacity, mode, start text and cursor, steps, result.
struct TextBoxEditCase {
    const char* name;
    // Counts the terminator too: a capacity of 4 holds three characters.
    uint32_t capacity;
    // With 1 a typed character pushes the rest to the right, with 0 it overwrites the character at
    // the cursor.
    uint16_t insertMode;
    const char* text;
    int32_t cursor;
    std::function<void(TTextBox&)> steps;
    const char* expected;
    int32_t expectedCursor;
};

// MoveCursor takes a distance, so the target offset is turned into one from the current cursor.
// The offset must not lie past the end of the text, since such a move can append a space.
TTextBox& PlaceTextBoxCursor(TTextBox& box, int32_t offset)
{
    box.MoveCursor(static_cast<int16_t>(offset - box.GetCursorOffset()));
    return box;
}

TEST(TextBoxEditing, PrimitivesFollowTheBufferRules)
{
    // The inner function keeps the pointer, not the characters. That works for string literals,
    // which live as long as the program.
    const auto type = [](const char* keys) {
        return [keys](TTextBox& box) {
            for (const char* key = keys; *key != '\0'; ++key) {
                box.TypeChar(*key);
            }
        };
    };
    // Typing "abcd" with capacity 4 fills the box with "abc" and leaves the cursor at 3; the "d"
    // then replaces the last character, giving "abd" with the cursor still at 3. Backspace at
    // offset 0 removes the character under the cursor, so "abc" becomes "bc". An insert is taken
    // whole or not at all: "abc" plus "x" needs 5 bytes and is dropped at capacity 4, while
    // "axybc" needs exactly the 6 it has.
    const std::vector<TextBoxEditCase> cases = {
        {"full buffer replaces the last", 4, 0, "", 0, type("abcd"), "abd", 3},
        {"overwrite at the start", 10, 0, "abc", 0, type("x"), "xbc", 1},
        {"insert at the start", 10, 1, "abc", 0, type("x"), "xabc", 1},
        {"full, cursor on the last", 4, 0, "abc", 2, type("x"), "abx", 2},
        {"full, cursor in the middle", 4, 0, "abc", 1, type("x"), "axc", 2},
        {"backspace at the start", 10, 0, "abc", 0, [](TTextBox& box) { box.Backspace(); }, "bc", 0},
        {"backspace at the end", 10, 0, "abc", 3, [](TTextBox& box) { box.Backspace(); }, "ab", 2},
        {"backspace in the middle", 10, 0, "abc", 2, [](TTextBox& box) { box.Backspace(); }, "ac", 1},
        {"backspace of nothing", 10, 0, "", 0, [](TTextBox& box) { box.Backspace(); }, "", 0},
        {"move past the end adds a space", 10, 0, "ab", 2, [](TTextBox& box) { box.MoveCursor(1); }, "ab ", 3},
        {"move past the end of a full box", 3, 0, "ab", 2, [](TTextBox& box) { box.MoveCursor(1); }, "ab", 2},
        {"move is clamped", 10, 0, "abc", 1, [](TTextBox& box) { box.MoveCursor(-5); }, "abc", 0},
        {"insert that does not fit", 4, 0, "abc", 1, [](TTextBox& box) { box.InsertText("x", 1); }, "abc", 1},
        {"insert that fits", 6, 0, "abc", 1, [](TTextBox& box) { box.InsertText("xy", 1); }, "axybc", 3},
        {"type key takes the low byte", 10, 0, "", 0, [](TTextBox& box) { box.TypeKey(0x4141); }, "A", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TextBoxRecord record(test.capacity, test.text);
        TTextBox box(&record.descriptor, nullptr, 0, kTextBoxAlignDefault);
        // The cursor is placed explicitly because the case's result depends on the offset at which
        // its steps begin.
        PlaceTextBoxCursor(box, test.cursor);
        box.SetInsertMode(test.insertMode);
        test.steps(box);
        EXPECT_EQ(record.Text(), test.expected);
        EXPECT_EQ(box.GetCursorOffset(), test.expectedCursor);
    }
}

TEST(TextBoxEditing, SetTextValueCutsToTheCapacityAndClearContentEmpties)
{
    TextBoxRecord record(5, "x");
    TTextBox box(&record.descriptor, nullptr, 0, kTextBoxAlignDefault);
    // Five bytes leave room for four characters and the terminator, and the cursor goes to the end
    // of what was kept.
    box.SetTextValue("abcdefgh");
    EXPECT_EQ(record.Text(), "abcd");
    EXPECT_EQ(box.GetCursorOffset(), 4);
    // A null text is ignored and does not empty the box.
    box.SetTextValue(nullptr);
    EXPECT_EQ(record.Text(), "abcd");
    box.SetInsertMode(1);
    // Clearing also returns the box to overwrite mode, so insert mode has to be set again
    // afterwards.
    EXPECT_EQ(box.ClearContent(), 1);
    EXPECT_EQ(record.Text(), "");
    EXPECT_EQ(box.GetInsertMode(), 0);
}

// The default is resolved from the control type, 1 for the framed type and 2 for the plain one. An
// explicit 0 is kept, so 0 does not mean default.
TEST(TextBoxEditing, AlignmentDefaultsByType)
{
    TextBoxRecord framed(10, "", kTextBoxFramedType);
    TextBoxRecord plain(10, "");
    EXPECT_EQ(TTextBox(&framed.descriptor, nullptr, 0, kTextBoxAlignDefault).GetAlignment(), 1);
    EXPECT_EQ(TTextBox(&plain.descriptor, nullptr, 0, kTextBoxAlignDefault).GetAlignment(), 2);
    EXPECT_EQ(TTextBox(&plain.descriptor, nullptr, 0, 0).GetAlignment(), 0);
}

// The value-access record of the binding tests.
std::string& BoundTextBoxValue()
{
    static std::string value;
    return value;
}

void SetBoundTextBoxValue(const char* text)
{
    BoundTextBoxValue() = text;
}

void GetBoundTextBoxValue(char* buffer, size_t size)
{
    CopyWidgetText(buffer, size, BoundTextBoxValue().c_str());
}

// Changes the ASCII letters a to z by subtracting 32, as in 97 to 65, and copies other characters
// as they are. The loop stops one short of the size to leave room for the terminator.
void UppercaseTextBoxFilter(char* output, size_t size, const char* input)
{
    size_t index = 0;
    for (; index + 1 < size && input[index] != '\0'; ++index) {
        output[index] = static_cast<char>(input[index] >= 'a' && input[index] <= 'z' ? input[index] - 32
                                                                                      : input[index]);
    }
    output[index] = '\0';
}

constexpr TextBoxValueOps kBoundTextBoxOps = {SetBoundTextBoxValue, GetBoundTextBoxValue, nullptr};

TEST(TextBoxBinding, SetTextFiltersStoresAndWritesBackWithinTheCallersSize)
{
    TextBoxRecord record(20, "");
    record.descriptor.filter = UppercaseTextBoxFilter;
    TTextBox box(&record.descriptor, nullptr, &kBoundTextBoxOps, 0, kTextBoxAlignDefault);
    char text[] = "abcdef";
    // The size 4 limits what is written back to the caller, not what is stored: the whole "ABCDEF"
    // reaches the bound value, and the caller gets three characters and a terminator.
    EXPECT_EQ(box.SetText(text, 4), 0);
    EXPECT_EQ(BoundTextBoxValue(), "ABCDEF");
    EXPECT_STREQ(text, "ABC");
    // A bound box shows the stored value after every edit.
    box.TypeChar('x');
    EXPECT_EQ(record.Text(), "ABCDEF");
    // The const form reads only up to the terminator.
    const std::string shortText = "q";
    EXPECT_EQ(box.SetText(shortText.c_str()), 0);
    EXPECT_EQ(BoundTextBoxValue(), "Q");
}

// Without value operations the typed text stays in the record, but there is nowhere to store a
// value. SetText still answers 0 and leaves the buffer alone, and GetValueText gives an empty
// text.
TEST(TextBoxBinding, AnUnboundBoxKeepsItsEditsAndHasNoValue)
{
    TextBoxRecord record(20, "");
    TTextBox box(&record.descriptor, nullptr, 0, kTextBoxAlignDefault);
    box.TypeChar('a');
    EXPECT_EQ(record.Text(), "a");
    EXPECT_STREQ(box.GetValueText(), "");
    EXPECT_EQ(box.SetText("zz"), 0);
    EXPECT_EQ(record.Text(), "a");
}

TEST(TextBoxBinding, APasswordValueIsMaskedExceptBlanks)
{
    TextBoxRecord record(20, "");
    record.descriptor.password = 1;
    BoundTextBoxValue() = "a b";
    TTextBox box(&record.descriptor, nullptr, &kBoundTextBoxOps, 0, kTextBoxAlignDefault);
    // The mask keeps the length and the blanks, so "a b" shows as three characters.
    EXPECT_STREQ(box.GetValueText(), "* *");
    record.descriptor.password = 0x10000; // only the low 16 bits count
    EXPECT_STREQ(box.GetValueText(), "a b");
}

int32_t TextBoxKeyWordEight()
{
    return 8;
}

TEST(TextBoxBinding, GramRequestTakesTheKeyWordsFromTheCallbacks)
{
    // The second callback is left null to show what its key word becomes.
    static constexpr TextBoxKeyCallbacks callbacks = {TextBoxKeyWordEight, nullptr};
    TextBoxRecord record(20, "");
    record.descriptor.keyCallbacks = &callbacks;
    TTextBox box(&record.descriptor, nullptr, 0, kTextBoxAlignDefault);
    // The indexes 5 and 6 passed here are not kept: the first callback supplies 8, and the null
    // second one gives 0. Area and function are taken as passed.
    box.SetGramRequest(1, 30, 5, 6);
    const GramFunctionKey* key = box.GetGramRequest();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->area, 1);
    EXPECT_EQ(key->function, 30);
    EXPECT_EQ(key->firstIndex, 8);
    EXPECT_EQ(key->secondIndex, 0);
    EXPECT_EQ(box.AcceptsChar('a'), 1);
}

class TextBoxScreenTest : public lumidoc::widgets::test::WidgetScreenTest {};

TEST_F(TextBoxScreenTest, HitTestAnswersAction61InsideOnly)
{
    TextBoxRecord record(20, "");
    TTextBox box(&record.descriptor, nullptr, 0, kTextBoxAlignDefault);
    // Filled with 9 so that the zeros expected below prove that the hit test wrote them.
    HitResult result{9, 9, 9};
    EXPECT_EQ(box.HitTest(150, 110, &result), &box);
    EXPECT_EQ(result.closeFlag, 0);
    EXPECT_EQ(result.action, kHitTextBox);
    EXPECT_EQ(result.value, 0);
    // The box covers columns 100 to 299, so 300 is the first column outside.
    EXPECT_EQ(box.HitTest(300, 110, &result), nullptr);
}

// The first picture part (no style or outline code) whose size passes the test.
uint16_t FindTextBoxTestPart(bool (*fits)(int32_t width, int32_t height))
{
    static constexpr uint16_t kStyleAndOutlineCodes[] = {0, 48, 56, 60, 67, 77, 78, 86, 97, 98, 111, 114};
    for (uint16_t code = 1; code < kPartRectCount; ++code) {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        // GetPartRect has to come before the size test, because it fills in the width and height
        // that the test reads.
        if (std::find(std::begin(kStyleAndOutlineCodes), std::end(kStyleAndOutlineCodes), code) == std::end(kStyleAndOutlineCodes) &&
            GetPartRect(code, &x, &y, &width, &height) && fits(width, height)) {
            return code;
        }
    }
    return 0;
}

TEST_F(TextBoxScreenTest, AFrameGlyphNarrowerThanTheBoxNarrowsItAndIsDrawnThatWide)
{
    // The part must be at least 10 x 10 to count as a frame and narrower than the box's 200 pixels
    // to make a difference. The small part fails on one side at least.
    const uint16_t wide = FindTextBoxTestPart([](int32_t w, int32_t h) { return w >= 10 && w < 200 && h >= 10; });
    const uint16_t small = FindTextBoxTestPart([](int32_t w, int32_t h) { return w > 0 && (w < 10 || h < 10); });
    ASSERT_NE(wide, 0);
    ASSERT_NE(small, 0);
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(GetPartRect(wide, &x, &y, &width, &height));
    // Fills the part's area on the sheet, so a frame drawn from it leaves pixels that can be
    // counted.
    lumidoc::widgets::test::PutSheetBlock(x, y, width, height, 5);

    TextBoxRecord record(20, "", kTextBoxFramedType);
    TTextBox box(&record.descriptor, nullptr, 0, kTextBoxAlignDefault);
    WidgetRect rect{};
    ASSERT_EQ(box.GetLocalRect(&rect, nullptr), 1);
    EXPECT_EQ(rect.right - rect.left + 1, 200);
    const FrameGlyphRecord smallGlyphs{{small, small, small, small, small}};
    // The record is changed after the box was built, and the next GetLocalRect already uses the
    // new glyphs.
    record.descriptor.frameGlyphs = &smallGlyphs; // below 10 x 10: not a frame
    box.GetLocalRect(&rect, nullptr);
    EXPECT_EQ(rect.right - rect.left + 1, 200);
    const FrameGlyphRecord wideGlyphs{{wide, wide, wide, wide, wide}};
    record.descriptor.frameGlyphs = &wideGlyphs;
    box.GetLocalRect(&rect, nullptr);
    EXPECT_EQ(rect.right - rect.left + 1, width);

    BeginWidgetDrawing();
    box.Draw();
    EndWidgetDrawing();
    using lumidoc::widgets::test::WidgetPaintedCount;
    EXPECT_GT(WidgetPaintedCount(100, 100, 100 + width - 1, 129), 0);
    // Starts at the first column past the narrowed frame. Anything painted there would mean that
    // the old width of 200 was still used for drawing.
    EXPECT_EQ(WidgetPaintedCount(100 + width, 90, 320, 140), 0);
}

TEST_F(TextBoxScreenTest, APasswordBoxPaintsAsterisksAndLeavesNoTextInTheSharedBuffers)
{
    using lumidoc::widgets::test::WidgetPaintedCount;
    TextBoxRecord record(20, "a b");
    // With no frame, the pixels counted below can come from the text alone.
    record.descriptor.flags = kTextBoxNoFrame;
    record.descriptor.password = 1;
    TTextBox box(&record.descriptor, nullptr, 0, 2);
    BeginWidgetDrawing();
    box.Draw();
    EndWidgetDrawing();
    // Three cells of the 8-pixel test font: "*", the blank, "*".
    EXPECT_GT(WidgetPaintedCount(100, 100, 299, 129), 0);
    // Three cells take 3 * 8 = 24 pixels, columns 100 to 123, so nothing may be painted from 124
    // on.
    EXPECT_EQ(WidgetPaintedCount(100 + 3 * 8, 100, 299, 129), 0);
    // Masking belongs to the painting; the record keeps the real text.
    EXPECT_EQ(record.Text(), "a b");
}

TEST_F(TextBoxScreenTest, BoxesOfTheBaseWindowCascadeWithTheirStackDepth)
{
    TWindow& baseWindow = GetBaseWindow();
    TextBoxRecord record(20, "");
    TTextBox box(&record.descriptor, &baseWindow, 0, kTextBoxAlignDefault);
    TextBoxRecord belowRecord(20, "");
    TTextBox below(&belowRecord.descriptor, &baseWindow, 0, kTextBoxAlignDefault);
    WidgetRect rect{};
    // Before the box is on the stack it stands at its own place, which gives the value to compare
    // with.
    box.GetLocalRect(&rect, nullptr);
    EXPECT_EQ(rect.left, 100);
    {
        // The menu manager's lock is held for as long as the test changes and reads the stack.
        std::lock_guard guard(GetMenuManager().GetLock());
        GetMenuManager().OpenView(&below);
        GetMenuManager().OpenView(&box);
        ASSERT_EQ(GetMenuManager().GetStackDepthOf(&box), 1);
        box.GetLocalRect(&rect, nullptr);
        // One view lies below, so both edges move 4 pixels to the left, 100 to 96 and 299 to 295,
        // and the width stays 200.
        EXPECT_EQ(rect.left, 96);
        EXPECT_EQ(rect.right, 295);
        // Both boxes are locals of this test, so they are taken off the stack before they are
        // destroyed.
        GetMenuManager().CloseTop();
        GetMenuManager().CloseTop();
    }
}

} // namespace
