/*
 * Feeds key, EXEC and step events to the numeric key pad box and checks the text it edits, the
 * value it delivers and when it closes. A test opens the box, sets the view that is to receive the
 * value and then sends keys, which edit the text held in the shared record. A unit key or EXEC
 * turns that text into one ApplyValueRecord call on the receiving view and takes the box off the
 * menu stack. If no digit was entered the box closes without such a call. The last tests send a
 * value on to a real delta button and draw the box.
 */
#include "widgets/controls/NumKeyTextBox.h"

#include "support/widgets/DeltaTestSupport.h"
#include "support/widgets/TextBoxTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lumidoc::widgets::test;

// The low thirteen bits, the default for a test box. The test of disabled keys passes a smaller
// mask.
constexpr uint16_t kNumKeyTestAllKeys = 0x1FFF;

// Keeps every value record it is given.
class NumKeyTestTarget : public TView {
public:
    // Value and exponent are kept signed although they arrive as unsigned numbers. An exponent of
    // -12 comes in as 0xFFFFFFF4, and the cast makes it -12 again.
    struct Record {
        int32_t value;
        uint32_t code;
        uint32_t prefix;
        int32_t exponent;
    };
    void Erase() override {}
    void SetRect(uint32_t, uint32_t) override {}
    void ApplyValueRecord(uint32_t value, uint32_t code, uint32_t prefix, uint32_t exponent) override
    {
        records.push_back({static_cast<int32_t>(value), code, prefix, static_cast<int32_t>(exponent)});
    }
    std::vector<Record> records;
};

class NumKeyTextBoxTest : public DeltaTest {
protected:
    // Opens the box on the target and presses the keys (touch values).
    void Press(TNumKeyTextBox& box, std::initializer_list<int16_t> keys)
    {
        // Nothing here opens the box, so the caller must do that first. The leading 1 marks a
        // press; an event with 0 there is ignored by the box.
        for (const int16_t key : keys) {
            box.HandleEvent({1, kUiEventTouch, key});
        }
    }
    void Exec(TNumKeyTextBox& box) { box.HandleEvent({1, kUiEventExec, 0}); }
};

// Holds what the box refers to by address: the key mask, the text record and the receiving view.
// It has to be declared before the box so that it outlives it.
struct NumKeyTestBox {
    explicit NumKeyTestBox(uint16_t keys = kNumKeyTestAllKeys) : mask(keys), record(16, "", kTextBoxNumericType)
    {
    }
    uint16_t mask;
    TextBoxRecord record;
    NumKeyTestTarget target;
};

struct NumKeyRecordCase {
    std::vector<int16_t> keys; // the last one confirms, or -1 for EXEC
    int32_t mantissa;
    // Compared with the record's code, while the code below is compared with the record's prefix.
    // The step says which power of a thousand the mantissa counts in, the code which unit was
    // entered.
    int16_t step;
    int16_t code;
    int32_t exponent;
};

TEST_F(NumKeyTextBoxTest, ConfirmedEntriesBecomeValueRecords)
{
    // Decimals are removed three at a time, and each group lowers the step by one. 12.5 with EXEC
    // (code 4) becomes 12500 at step 3, and 1.2345 needs two groups, giving 1234500 at step 2.
    // Entries with an exponent carry 10 in both fields and keep the power of ten apart: 2.5E3 is
    // 25 with exponent 2.
    const NumKeyRecordCase cases[] = {
        {{1, 2, 10, 5, 16}, 12500, 2, 3, 0},
        {{1, 2, 10, 5, -1}, 12500, 3, 4, 0},
        {{1, 10, 2, 3, 4, 5, -1}, 1234500, 2, 4, 0},
        {{1, 2, 3, 17}, 123, 5, 5, 0},
        {{11, 4, 10, 2, 5, 17}, -4250, 4, 5, 0},
        {{1, 20, 11, 1, 2, -1}, 1, 10, 10, -12},
        {{2, 10, 5, 20, 3, -1}, 25, 10, 10, 2},
        {{1, 2, 3, 4, 5, 6, 7, 8, 10, 1, -1}, 12345678, 4, 4, 0}, // past 10,000,000: divided, not scaled
    };
    for (const NumKeyRecordCase& entry : cases) {
        NumKeyTestBox data;
        TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
        // Declared after the box and so destroyed before it, while the box still exists.
        const TestMenusEmptier closer;
        box.Open(0);
        box.SetParent(&data.target);
        for (const int16_t key : entry.keys) {
            // -1 is not a key code; it stands for the EXEC event in the key lists.
            if (key < 0) {
                Exec(box);
            } else {
                Press(box, {key});
            }
        }
        // Exactly one record per entry. The ASSERT also guards the access to element 0 below.
        ASSERT_EQ(data.target.records.size(), 1u) << entry.mantissa;
        const NumKeyTestTarget::Record& record = data.target.records[0];
        EXPECT_EQ(record.value, entry.mantissa);
        EXPECT_EQ(record.code, static_cast<uint32_t>(entry.step)) << entry.mantissa;
        EXPECT_EQ(record.prefix, static_cast<uint32_t>(entry.code)) << entry.mantissa;
        EXPECT_EQ(record.exponent, entry.exponent) << entry.mantissa;
        // Confirming also lets go of the receiving view and leaves the menu stack empty.
        EXPECT_EQ(box.GetTarget(), nullptr);
        EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    }
}

struct NumKeyRejectCase {
    char character;
    const char* text;
    bool rejected;
};

TEST_F(NumKeyTextBoxTest, RejectsCharTable)
{
    // After an E neither a point nor another E is taken, and the exponent holds two digits at
    // most, its sign not counted. The mantissa rows fit a limit of ten places in which the leading
    // sign place counts and the point does not. The two rows without a sign place test the value:
    // 2147483647 still fits in 32 signed bits, 2147483648 does not.
    const NumKeyRejectCase cases[] = {
        {'E', " 1E", true},          {'.', " 1.5", true},     {'.', " 1E2", true},
        {'2', " 1E-1", false},       {'3', " 1E-12", true},   {'3', " 1E12", true},
        {'2', " 1E1", false},        {'\0', " 1", true},      {'5', " 123456789", true},
        {'5', " 12345678", false},   {'5', " 1.2345678", false}, {'5', " 1.23456789", true},
        {'8', "214748364", true},    {'7', "214748364", false}, {'.', " 12", false},
    };
    for (const NumKeyRejectCase& entry : cases) {
        EXPECT_EQ(TNumKeyTextBox::RejectsChar(entry.character, entry.text), entry.rejected)
            << entry.text << " + " << int(entry.character);
    }
}

TEST_F(NumKeyTextBoxTest, SecondExponentAndPointsAreRefusedWhileTyping)
{
    NumKeyTestBox data;
    TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
    const TestMenusEmptier closer;
    box.Open(0);
    // Taken in turn: 1, then E; the second E and the point are refused; the sign and the digits 1
    // and 2 follow; the 3 would be a third exponent digit and is refused.
    Press(box, {1, 20, 20, 10, 11, 1, 2, 3});
    EXPECT_EQ(data.record.Text(), " 1E-12");
}

TEST_F(NumKeyTextBoxTest, UnitKeyOrBackspaceFirstClosesWithoutValue)
{
    // The first value is spelled as int16_t because the elements of a braced list in a range-for
    // must all have the same type.
    for (const int16_t key : {int16_t{16}, kNumKeyCodeBackspace}) {
        NumKeyTestBox data;
        TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
        const TestMenusEmptier closer;
        box.Open(0);
        box.SetParent(&data.target);
        // Shows that the box really was open, otherwise finding no top view afterwards would prove
        // nothing.
        ASSERT_EQ(GetMenuManager().GetTopView(), &box);
        Press(box, {key});
        EXPECT_EQ(GetMenuManager().GetTopView(), nullptr) << key;
        EXPECT_TRUE(data.target.records.empty());
    }
}

TEST_F(NumKeyTextBoxTest, KeyOutsideTheMaskClosesOnlyWhenFresh)
{
    NumKeyTestBox data(kNumKeyDigits | kNumKeyFirstUnit);
    TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
    const TestMenusEmptier closer;
    box.Open(0);
    // The point and unit key 16 are outside the mask. After an accepted digit they are ignored and
    // the box stays open. The text is "3" without a leading space, since this mask has no sign key
    // to reserve a place for.
    Press(box, {3, kNumKeyCodePoint, 16});
    EXPECT_EQ(GetMenuManager().GetTopView(), &box);
    EXPECT_EQ(data.record.Text(), "3");
    Press(box, {kNumKeyCodeSign});
    EXPECT_EQ(GetMenuManager().GetTopView(), &box);
    EXPECT_TRUE(box.IsUnitKeyDisabled(16));
    EXPECT_FALSE(box.IsUnitKeyDisabled(12));
    // A second box on the same record and mask, opened over the first. It has taken no key yet, so
    // the masked point closes it and the first box is on top again.
    TNumKeyTextBox fresh(&data.record.descriptor, &data.mask, nullptr, 0);
    fresh.Open(0);
    Press(fresh, {kNumKeyCodePoint});
    EXPECT_EQ(GetMenuManager().GetTopView(), &box);
}

TEST_F(NumKeyTextBoxTest, SignKeyTogglesThePlaceholderAndTheExponentSign)
{
    NumKeyTestBox data;
    TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
    const TestMenusEmptier closer;
    box.Open(0);
    EXPECT_EQ(data.record.Text(), " ");
    Press(box, {kNumKeyCodeSign});
    EXPECT_EQ(data.record.Text(), "-");
    Press(box, {kNumKeyCodeSign});
    EXPECT_EQ(data.record.Text(), " ");
    // Once there is an E the sign key acts on the exponent and leaves the sign of the 4 alone.
    Press(box, {4, kNumKeyCodeExponent, kNumKeyCodeSign});
    EXPECT_EQ(data.record.Text(), " 4E-");
    Press(box, {kNumKeyCodeSign});
    EXPECT_EQ(data.record.Text(), " 4E+");
    // Backspace takes the "+" away, giving " 4E". The sign key then puts its "-" between the E and
    // the 3 already typed.
    Press(box, {kNumKeyCodeBackspace, 3, kNumKeyCodeSign});
    EXPECT_EQ(data.record.Text(), " 4E-3");
}

TEST_F(NumKeyTextBoxTest, BackspaceKeepsTheSignPlace)
{
    NumKeyTestBox data;
    TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
    const TestMenusEmptier closer;
    box.Open(0);
    Press(box, {kNumKeyCodeSign, 7});
    EXPECT_EQ(data.record.Text(), "-7");
    // The step event deletes a character just as the backspace key does.
    box.HandleEvent({1, kUiEventUpDown, 1});
    EXPECT_EQ(data.record.Text(), "-");
    Press(box, {kNumKeyCodeBackspace});
    EXPECT_EQ(data.record.Text(), " ");
    // Nothing is left to delete, yet the box stays open, because it has already taken keys.
    // Backspace closes a box just when it is the first key.
    Press(box, {kNumKeyCodeBackspace});
    EXPECT_EQ(data.record.Text(), " ");
    EXPECT_EQ(GetMenuManager().GetTopView(), &box);
    Exec(box); // no digit: closes without a value
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(NumKeyTextBoxTest, EventMaskAndReleaseIgnored)
{
    NumKeyTestBox data;
    TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
    EXPECT_EQ(box.GetEventMask(), 0x1500);
    EXPECT_EQ(box.HandleEvent({0, kUiEventTouch, 1}), 0u);
    EXPECT_EQ(box.HandleEvent({1, kUiEventRotary, 1}), 0u);
}

TEST_F(NumKeyTextBoxTest, KeyPadEntryReachesADeltaButton)
{
    DeltaTestRange range;
    // Matches the step that 1.5 with EXEC produces: mantissa 1500 at step 3. The button can
    // therefore store 1500 as it is.
    range.range.basePrefix = 3;
    TDeltaRotaryRB button(&range.descriptor, &kDeltaTestAccess, &range.range, nullptr);
    NumKeyTestBox data;
    TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
    const TestMenusEmptier closer;
    box.Open(0);
    box.SetParent(&button);
    Press(box, {1, 10, 5});
    Exec(box); // 1.5 in base units: 1500 milli
    EXPECT_EQ(DeltaSetting().value, 1500);
}

TEST_F(NumKeyTextBoxTest, DrawPaintsWithoutCrashing)
{
    NumKeyTestBox data;
    TNumKeyTextBox box(&data.record.descriptor, &data.mask, nullptr, 0);
    const TestMenusEmptier closer;
    box.Open(0);
    Press(box, {4, 2});
    box.Draw();
    WidgetRect rect{};
    ASSERT_EQ(box.GetLocalRect(&rect, nullptr), 1);
    EXPECT_EQ(rect.left, 100);
}

} // namespace
