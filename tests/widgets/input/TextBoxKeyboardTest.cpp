/*
 * Exercises the editing boxes behind the keyboard, from byte-boundary helpers through single-byte,
 * double-byte and Korean typing to touch input. A TextBoxRecord supplies the descriptor and
 * buffer, the box edits through it, and the test reads the result back from the record. Offsets
 * and room count bytes, even where the cursor steps by characters. The double-byte tests set a
 * TextCodeKindScope first, because the same bytes split into characters differently under each
 * kind.
 */
#include "support/widgets/TextBoxTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include "widgets/core/LocalTextBytes.h"
#include "widgets/input/EditingTextBox.h"
#include "widgets/input/TextBoxKeyboard.h"
#include "widgets/input/TextBoxKeyboardKor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lumidoc::messages::kTextCodeBig5;
using lumidoc::messages::kTextCodeCp1252;
using lumidoc::messages::kTextCodeGb2312;
using lumidoc::messages::kTextCodeHangul;
using lumidoc::messages::kTextCodeShiftJis;
using lumidoc::widgets::test::TextBoxRecord;
using lumidoc::widgets::test::TextCodeKindScope;

TEST(LocalTextBytes, SecondBytesCountOnlyInTheDoubleByteKinds)
{
    // Expected is 0 where the position falls on the second byte of a pair and 1 where a character
    // starts. The byte alone cannot tell, so the start of the text is passed too: in B1 82 A0 the
    // byte 82 starts a character in Shift_JIS but ends one in the Hangul kind.
    struct Case {
        int32_t kind;
        const char* text;
        int32_t position;
        int32_t expected;
    };
    const Case cases[] = {
        {kTextCodeCp1252, "\xE9\xE9", 1, 1}, // accented letters are whole characters
        {kTextCodeShiftJis, "\x82\xA0", 1, 0}, {kTextCodeHangul, "\xB0\xA1", 1, 0},
        {kTextCodeGb2312, "\xB0\xA1", 1, 0},   {kTextCodeBig5, "\xA4\x40", 1, 0},
        {8, "\xB0\xA1", 1, 0},                 {kTextCodeShiftJis, "a\x82\xA0", 1, 1},
        {kTextCodeShiftJis, "\x82\xA0\x82\xA0", 2, 1}, {kTextCodeShiftJis, "\x82\xA0\x82\xA0", 3, 0},
        // A half-width katakana is one byte in Shift_JIS, a lead byte in the others.
        {kTextCodeShiftJis, "\xB1\x82\xA0", 1, 1},     {kTextCodeShiftJis, "\xB1\x82\xA0", 2, 0},
        {kTextCodeHangul, "\xB1\x82\xA0", 1, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.kind) + " at " + std::to_string(test.position));
        TextCodeKindScope kind(test.kind);
        EXPECT_EQ(IsLastCharSingleByte(test.text + test.position, test.text), test.expected);
    }
    TextCodeKindScope kind(kTextCodeShiftJis);
    // Two bytes would split the pair 82 A0, so the cut falls back to the end of the character
    // before it.
    EXPECT_EQ(CutLocalTextLength("a\x82\xA0", 2), 1u);
    EXPECT_EQ(CutLocalTextLength("a\x82\xA0", 3), 3u);
    EXPECT_EQ(CutLocalTextLength("\xB1\x82\xA0", 2), 1u);
}

TEST(KeyboardTextBox, TheAtRuleKeepsIconEscapesIntact)
{
    TextBoxRecord record(20);
    TTextBoxKeyboard box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    EXPECT_EQ(box.GetInsertMode(), 1);
    // Two "@" in a row are stored as one.
    box.TypeText("a@@b");
    EXPECT_EQ(record.Text(), "a@b");
    box.MoveCursor(-1); // on b
    // Refused on either side of an existing "@", because both positions would make a pair.
    box.TypeChar('@');  // after an "@"
    EXPECT_EQ(record.Text(), "a@b");
    box.MoveCursor(-1); // on the "@"
    box.TypeChar('@');
    EXPECT_EQ(record.Text(), "a@b");
    box.ClearContent();
    box.TypeText("@x@y");
    box.MoveCursor(-2); // on the second "@": removing x would join them
    // Joining would leave "@@y", so the key does nothing. The later Backspace removes y, which
    // brings no two "@" together, and goes through.
    box.Backspace();
    EXPECT_EQ(record.Text(), "@x@y");
    box.MoveCursor(2);
    box.Backspace();
    EXPECT_EQ(record.Text(), "@x@");
}

TEST(KeyboardTextBox, RoomAndTheNonVirtualHelpers)
{
    TextBoxRecord record(6);
    TTextBoxKeyboard box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeText("abcd");
    // Room is capacity minus text length, 6 - 4 = 2. The box already counts as full at 1, so one
    // byte of the capacity is never given to text.
    EXPECT_EQ(box.GetRoom(), 2);
    EXPECT_EQ(box.IsFull(), 0);
    box.TypeChar('e');
    EXPECT_EQ(box.GetRoom(), 1);
    EXPECT_EQ(box.IsFull(), 1);
    // From offset 5 to 2; the three-byte output holds those two characters and the terminator.
    box.MoveCursor(-3);
    char before[3] = {};
    box.CopyBeforeCursor(before, sizeof before);
    EXPECT_STREQ(before, "ab"); // cut to the output
    box.CutBeforeCursor();
    EXPECT_EQ(record.Text(), "cde");
    // After the cut the cursor stands at the end of what is left, not at the start where the text
    // was removed.
    EXPECT_EQ(box.GetCursorOffset(), 3);
    box.ToggleInsertMode();
    EXPECT_EQ(box.GetInsertMode(), 0);
    box.ToggleInsertMode();
    EXPECT_EQ(box.GetInsertMode(), 1);
    box.ClearText();
    EXPECT_EQ(record.Text(), "");
    EXPECT_EQ(box.IsComposing(), 0);
}

TEST(KeyboardTextBox, CopyFromTakesCapacityTextAndPasswordWithinItsBuffer)
{
    TextBoxRecord own(12);
    TextBoxRecord target(5, "abcd");
    target.descriptor.password = 1;
    TTextBoxKeyboard box(&own.descriptor, nullptr, 0, 0);
    TTextBox field(&target.descriptor, nullptr, 0, kTextBoxAlignDefault);
    box.CopyFrom(field);
    // The box takes over the smaller capacity of the field, so that what is typed later still fits
    // the field.
    EXPECT_EQ(own.descriptor.capacity, 5u);
    EXPECT_EQ(own.Text(), "abcd");
    EXPECT_EQ(box.GetPasswordFlag(), 1);
    target.descriptor.capacity = 700;
    box.CopyFrom(field);
    // The limit is the buffer's original 12 and not the 5 left by the first copy, so a small field
    // does not shrink the box for good.
    EXPECT_EQ(own.descriptor.capacity, 12u); // never more than its own buffer
}

TEST(KeyboardTextBoxMulti, TheCursorStepsOverWholeCharacters)
{
    TextCodeKindScope kind(kTextCodeShiftJis);
    TextBoxRecord record(20);
    TTextBoxKeyboardMulti box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeKey(0x82A0);
    box.TypeKey('b');
    // A two-byte code is stored high byte first. The literal is split because the hex escape would
    // otherwise swallow the b as another digit.
    EXPECT_EQ(record.Text(), "\x82\xA0" "b");
    box.MoveCursor(-1);
    EXPECT_EQ(box.GetCursorOffset(), 2);
    box.MoveCursor(-1);
    // Offsets go 3, 2, 0: the second step crosses both bytes of the character at once.
    EXPECT_EQ(box.GetCursorOffset(), 0);
    box.MoveCursor(1);
    EXPECT_EQ(box.GetCursorOffset(), 2);
    EXPECT_EQ(box.IsPartialChar(), 0);
}

TEST(KeyboardTextBoxMulti, BackspaceRemovesWholeCharacters)
{
    TextCodeKindScope kind(kTextCodeShiftJis);
    TextBoxRecord record(20);
    TTextBoxKeyboardMulti box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeKey(0x82A0);
    box.TypeKey(0x82A2);
    box.Backspace();
    EXPECT_EQ(record.Text(), "\x82\xA0");
    box.MoveCursor(-1);
    // With nothing before the cursor, Backspace removes the character under it, again both bytes.
    box.Backspace(); // at the start: the two bytes there
    EXPECT_EQ(record.Text(), "");
    box.TypeKey(0x82A0);
    box.TypeKey('x');
    // Offset 2 lies just behind the pair, so both of its bytes go and x stays.
    box.MoveCursor(-1); // on the last byte, a two-byte character before it
    box.Backspace();
    EXPECT_EQ(record.Text(), "x");
}

TEST(KeyboardTextBoxMulti, RoomTwoTakesOneByteButNoTwoByteCode)
{
    TextCodeKindScope kind(kTextCodeShiftJis);
    TextBoxRecord record(5);
    TTextBoxKeyboardMulti box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeText("abc");
    EXPECT_EQ(box.GetRoom(), 2);
    // Full at room 2, where the single-byte box is not: a two-byte code would use up the byte held
    // back from text. A single byte still fits, so IsFull does not mean that TypeChar is refused.
    EXPECT_EQ(box.IsFull(), 1);
    box.TypeKey(0x82A0);
    EXPECT_EQ(record.Text(), "abc");
    box.TypeChar('d');
    EXPECT_EQ(record.Text(), "abcd");
}

TEST(KeyboardTextBoxMulti, AFullBufferNeverOverwritesHalfACharacter)
{
    TextCodeKindScope kind(kTextCodeShiftJis);
    TextBoxRecord record(4);
    TTextBoxKeyboardMulti box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeKey('a');
    box.TypeKey(0x82A0);
    // One byte plus one pair fills three of the four bytes.
    EXPECT_EQ(box.GetRoom(), 1);
    box.TypeChar('z'); // at the end: the last byte is a second byte
    EXPECT_EQ(record.Text(), "a\x82\xA0");
    box.MoveCursor(-1); // on the two-byte character
    // Writing one byte over the pair would leave its second byte stranded, so the text stays as it
    // is.
    box.TypeChar('z');
    EXPECT_EQ(record.Text(), "a\x82\xA0");
}

TEST(KeyboardTextBoxMulti, VoicedAndSemiVoicedMarks)
{
    TextCodeKindScope kind(kTextCodeShiftJis);
    struct Case {
        uint16_t code;
        bool semi;
        const char* expected;
    };
    // The kana は, ば and ぱ have the neighbouring codes 82CD, 82CE and 82CF, and a mark moves
    // between them: the voiced mark turns both は and ぱ into ば. A kana without such a form, like あ,
    // stays unchanged.
    const Case cases[] = {{0x82A9, false, "\x82\xAA"}, {0x82CF, false, "\x82\xCE"}, {0x82CD, false, "\x82\xCE"},
                          {0x82CE, true, "\x82\xCF"},  {0x82CD, true, "\x82\xCF"},  {0x82A0, false, "\x82\xA0"},
                          {0x82A9, true, "\x82\xA9"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        TextBoxRecord record(20);
        TTextBoxKeyboardMulti box(&record.descriptor, nullptr, 0, 0);
        box.ClearContent();
        box.TypeKey(test.code);
        test.semi ? box.ApplySemiVoicedMark() : box.ApplyVoicedMark();
        EXPECT_EQ(record.Text(), test.expected);
        EXPECT_EQ(box.GetCursorOffset(), 2);
    }
    TextBoxRecord record(20);
    TTextBoxKeyboardMulti box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeKey(0x82A9);
    box.TypeKey('x');
    // The step is larger than the text and stops at offset 0. The mark then changes the character
    // under the cursor and leaves the cursor behind it.
    box.MoveCursor(-5); // at the start: the character at the cursor
    box.ApplyVoicedMark();
    EXPECT_EQ(record.Text(), "\x82\xAA" "x");
    EXPECT_EQ(box.GetCursorOffset(), 2);
}

TEST(EditingTextBox, ClearContentRestoresTheCapacityAndTheCursorStaysAfterTheFirst)
{
    TextCodeKindScope kind(kTextCodeShiftJis);
    TextBoxRecord record(20);
    TextBoxRecord field(6, "abc");
    TEditingTextBox box(&record.descriptor, nullptr, 0, 0);
    TTextBox target(&field.descriptor, nullptr, 0, kTextBoxAlignDefault);
    box.CopyFrom(target);
    EXPECT_EQ(record.descriptor.capacity, 6u);
    box.SetEditMark(3);
    box.MoveCursor(-3);
    // Moving back by the whole three-byte text stops at 1 here, where the multi-byte keyboard box
    // reaches 0.
    EXPECT_EQ(box.GetCursorOffset(), 1);
    box.ClearContent();
    // Copying had lowered the capacity to the field's 6. Clearing brings back the buffer's own 20,
    // and the edit mark goes to zero with the text.
    EXPECT_EQ(record.descriptor.capacity, 20u);
    EXPECT_EQ(box.GetEditMark(), 0u);
    EXPECT_EQ(record.Text(), "");
}

// Jamo of the Korean box tests.
constexpr uint16_t kKorG = 0x3131; // ㄱ
constexpr uint16_t kKorA = 0x314F; // ㅏ

// Keys arrive as Unicode jamo, but the record holds two-byte Korean codes. The composing syllable
// occupies two bytes right after the cursor and later keys rewrite them in place; the cursor
// passes it once it is committed.
TEST(KoreanKeyboardTextBox, TheComposingSyllableStandsAfterTheCursorUntilAMove)
{
    TextCodeKindScope kind(kTextCodeHangul);
    TextBoxRecord record(20);
    TTextBoxKeyboardKor box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeKey(kKorG);
    EXPECT_EQ(record.Text(), "\xA4\xA1"); // ㄱ
    EXPECT_EQ(box.GetCursorOffset(), 0);
    // The box reports a lone consonant as composing, although the engine's own IsComposing is 0
    // for it.
    EXPECT_EQ(box.IsComposing(), 1);
    box.TypeKey(kKorA);
    EXPECT_EQ(record.Text(), "\xB0\xA1"); // 가
    box.TypeKey(kKorG);
    EXPECT_EQ(record.Text(), "\xB0\xA2"); // 각
    // The final of 각 moves to a new syllable, so 가 is committed, the cursor advances by two and
    // the new 가 composes behind it.
    box.TypeKey(kKorA);
    EXPECT_EQ(record.Text(), "\xB0\xA1\xB0\xA1"); // 가 committed, 가 composing
    EXPECT_EQ(box.GetCursorOffset(), 2);
    EXPECT_EQ(box.GetComposing(), 0xB0A1);
    box.Backspace(); // the composing syllable loses its vowel
    EXPECT_EQ(record.Text(), "\xB0\xA1\xA4\xA1");
    EXPECT_EQ(box.GetCursorOffset(), 2);
    box.TypeKey(kKorA);
    // Any syllable in progress becomes ordinary text first; then the cursor steps back over the
    // committed one, from 2 to 0.
    box.MoveCursor(-1);
    EXPECT_EQ(box.IsComposing(), 0);
    EXPECT_EQ(record.Text(), "\xB0\xA1\xB0\xA1");
    EXPECT_EQ(box.GetCursorOffset(), 0);
    // Two steps, 0 to 2 to 4, bring the cursor behind both syllables before x is typed.
    box.MoveCursor(1);
    box.MoveCursor(1);
    box.TypeChar('x');
    EXPECT_EQ(record.Text(), "\xB0\xA1\xB0\xA1x");
}

TEST(KoreanKeyboardTextBox, ACharacterEndsTheCompositionAndIsTypedAfterIt)
{
    TextCodeKindScope kind(kTextCodeHangul);
    TextBoxRecord record(20);
    TTextBoxKeyboardKor box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeKey(kKorG);
    box.TypeKey(kKorA);
    // The digit must land behind the syllable, so the composition is closed and the cursor passes
    // it before the insertion.
    box.TypeChar('1');
    EXPECT_EQ(record.Text(), "\xB0\xA1" "1");
    EXPECT_EQ(box.IsComposing(), 0);
    // With the composition over, this deletes the digit as a plain character instead of taking a
    // jamo off the syllable.
    box.Backspace();
    EXPECT_EQ(record.Text(), "\xB0\xA1");
}

} // namespace

namespace {

class KeyboardTextBoxScreenTest : public lumidoc::widgets::test::WidgetScreenTest {};

TEST_F(KeyboardTextBoxScreenTest, ATouchPutsTheCursorOnTheCellUnderIt)
{
    TextBoxRecord record(20);
    TTextBoxKeyboard box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeText("abcd");
    // The sevens are markers: a touch outside must leave the result as it was.
    HitResult result{7, 7, 7};
    EXPECT_EQ(box.HitTest(5, 5, &result), &box); // outside: the box all the same
    EXPECT_EQ(box.GetCursorOffset(), 4);
    EXPECT_EQ(result.action, 7);
    // Text starts at x = 100 + 16 and a column is 8 pixels wide. Here 19 pixels into the text
    // gives 19 / 8 = 2, so a touch within a cell selects that cell.
    box.HitTest(100 + 16 + 2 * 8 + 3, 110, &result);
    EXPECT_EQ(box.GetCursorOffset(), 2);
    // Column 6 of a four-character text: two blanks are added so that the cursor has a place to
    // stand.
    box.HitTest(100 + 16 + 6 * 8, 110, &result); // past the end: blanks extend the text
    EXPECT_EQ(record.Text(), "abcd  ");
    EXPECT_EQ(box.GetCursorOffset(), 6);
}

TEST_F(KeyboardTextBoxScreenTest, ATwoByteCharacterCountsAsTwoColumns)
{
    TextCodeKindScope kind(kTextCodeShiftJis);
    TextBoxRecord record(20);
    TTextBoxKeyboardMulti box(&record.descriptor, nullptr, 0, 0);
    box.ClearContent();
    box.TypeKey(0x82A0);
    box.TypeText("bc");
    HitResult result{};
    // The kana covers columns 0 and 1, b column 2 and c column 3. As a two-byte character is also
    // two columns wide, column and byte offset agree.
    box.HitTest(100 + 16 + 3 * 8, 110, &result);
    EXPECT_EQ(box.GetCursorOffset(), 3);
}

} // namespace
