/*
 * Drives the number selector through its keypad with hit tests and EXEC events, and checks the
 * entry text, the committed number and the pop-up's rectangle. KeypadFixture builds the control on
 * a test range and opens it; Type turns a key position into a screen point. A commit shows in
 * shared state: in DeltaGrams().posted for a control built without value access, in
 * DeltaSetting().sets for one built with it. LastInputWasTouch has to be written before Open,
 * because it decides between the keypad and the key-driven editor.
 */
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"

#include "menus/engine/UIEventHandler.h"
#include "support/widgets/DeltaTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using namespace lumidoc::widgets::test;

// Keys by their position in the keypad table.
constexpr int32_t kKey7 = 0;
// Positions count along rows of four, so ENT at 11 is row 2, column 3, both counted from 0.
constexpr int32_t kKeyBs = 3;
constexpr int32_t kKey5 = 5;
constexpr int32_t kKey1 = 8;
constexpr int32_t kKey2 = 9;
constexpr int32_t kKey9 = 2;
constexpr int32_t kKeyEnt = 11;
constexpr int32_t kKeyPoint = 13;
constexpr int32_t kKeySign = 14;

// A touch number selector on the test range, opened by a touch.
struct KeypadFixture {
    explicit KeypadFixture(uint32_t flags = 0) : range(kTypeOtdrDeltaRotary, flags)
    {
        // The control member is built before this body runs and was given the descriptor's
        // address, so the mask goes into the record it points to.
        range.descriptor.common.eventMask = 0x1F00;
    }
    void Open(bool touch = true)
    {
        LastInputWasTouch.store(touch ? 1 : 0);
        control.Open(0);
    }
    // Touches the key and releases it (the EXEC release presses it).
    void Type(int32_t key)
    {
        WidgetRect popup{};
        control.GetScreenRect(&popup, nullptr);
        // The base class's rectangle gives the height of the part above the keys; the first key
        // row starts that far below the pop-up's top.
        WidgetRect base{};
        control.TDeltaRotaryRB::GetScreenRect(&base, nullptr);
        // Aims at the middle of the key: a margin of 15, then cells 50 wide and 60 high. ENT (11)
        // gives x = left + 15 + 150 + 25 = left + 190, and y = 120 + 30 = 150 below the top of the
        // first key row.
        const int32_t x = popup.left + 15 + 50 * (key % 4) + 25;
        const int32_t y = popup.top + (base.bottom - base.top) + 60 * (key / 4) + 30;
        HitResult hit{};
        // A failed ASSERT returns from Type alone: the key is not pressed and the test goes on, so
        // the message names the key.
        ASSERT_EQ(control.HitTest(x, y, &hit), &control) << key;
        ASSERT_EQ(hit.action, kHitItemSelected);
        // The events carry no position. EXEC acts on the key that the hit test above recorded, so
        // that has to come first.
        control.HandleEvent({0, kUiEventExec, 0});
        control.HandleEvent({1, kUiEventExec, 0});
    }
    void TypeAll(std::initializer_list<int32_t> keys)
    {
        for (int32_t key : keys) {
            Type(key);
        }
    }
    std::string Entry() const { return control.GetEntryText(); }
    bool IsOpen() { return GetMenuManager().IsViewOpen(&control) != 0; }

    DeltaTestRange range;
    TTouchPoppedDeltaRotaryRB control{&range.descriptor, nullptr, &range.range, nullptr};
    // Declared last and so destroyed first, while the control and the range it points into still
    // exist.
    TestMenusEmptier closer;
};

class TouchPoppedDeltaRotaryRBTest : public DeltaTest {
protected:
    void TearDown() override
    {
        // The flag is global; left set, it would carry touch mode into the next test.
        LastInputWasTouch.store(0);
        DeltaTest::TearDown();
    }
};

TEST_F(TouchPoppedDeltaRotaryRBTest, EntryTextFollowsTheKeys)
{
    KeypadFixture fixture;
    DeltaGrams().value = 100;
    fixture.Open();
    EXPECT_STREQ(fixture.control.GetValueText(), fixture.control.GetEntryText());
    EXPECT_NE(fixture.Entry(), "");
    fixture.Type(kKeySign); // the first key empties the shown value first
    EXPECT_EQ(fixture.Entry(), "-");
    // The sign key toggles a leading minus, so the second press leaves an empty entry, on which
    // backspace changes nothing.
    fixture.Type(kKeySign);
    EXPECT_EQ(fixture.Entry(), "");
    fixture.Type(kKeyBs);
    EXPECT_EQ(fixture.Entry(), "");
    // The entry holds 19 characters, so the twentieth 9 is dropped. The minus takes a place too:
    // it is refused after 19 digits and accepted after a backspace, as a minus and 18 digits.
    for (int32_t count = 0; count < 20; ++count) {
        fixture.Type(kKey9);
    }
    EXPECT_EQ(fixture.Entry(), std::string(19, '9'));
    fixture.Type(kKeySign); // no room for the sign
    EXPECT_EQ(fixture.Entry(), std::string(19, '9'));
    fixture.Type(kKeyBs);
    fixture.Type(kKeySign);
    EXPECT_EQ(fixture.Entry(), "-" + std::string(18, '9'));
    // Position 7 still counts as a hit, which Type asserts, but pressing it leaves the entry
    // alone.
    fixture.Type(7); // the empty key
    EXPECT_EQ(fixture.Entry(), "-" + std::string(18, '9'));
    EXPECT_TRUE(DeltaGrams().posted.empty());
}

TEST_F(TouchPoppedDeltaRotaryRBTest, FirstKeyReplacesTheShownValueAndEntAtOnceCommitsIt)
{
    KeypadFixture typed;
    DeltaGrams().value = 321;
    typed.Open();
    typed.Type(kKey7);
    EXPECT_EQ(typed.Entry(), "7");

    // The first selector is still open with its 7 uncommitted, so the single posted 321 comes from
    // this second one, where no digit was typed.
    KeypadFixture committed;
    committed.Open();
    committed.Type(kKeyEnt);
    EXPECT_EQ(DeltaGrams().posted, std::vector<int32_t>{321});
    EXPECT_FALSE(committed.IsOpen());
}

TEST_F(TouchPoppedDeltaRotaryRBTest, HardExecPressesTheKeyTouchedLast)
{
    KeypadFixture fixture;
    fixture.Open();
    // Position 0 is the 7 key, which is why EXEC on a fresh control types a 7.
    EXPECT_EQ(fixture.control.GetTouchedKey(), 0);
    fixture.control.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(fixture.Entry(), "7");
    fixture.Type(kKey2);
    fixture.control.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(fixture.Entry(), "722");
    GetMenuManager().CloseTop();
    fixture.Open(); // the key touched last survives the opening
    // The entry itself starts afresh: the 2 replaces the shown value instead of extending 722.
    fixture.control.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(fixture.Entry(), "2");
}

// One case: the range's fields, the keys typed before ENT and the number expected in posted. The
// scale works out as 1000 to the power (4 - exponent), divided by the divisor, so exponent 3 turns
// 1.5 into 1500. A maximum and minimum of 0 leave the number unlimited.
struct KeypadCommitCase {
    int16_t exponent;
    int16_t divisor;
    uint8_t isSigned;
    int32_t maximum;
    int32_t minimum;
    std::initializer_list<int32_t> keys;
    int32_t committed;
};

TEST_F(TouchPoppedDeltaRotaryRBTest, TypedNumbersAreScaledRoundedSaturatedAndLimited)
{
    // Eleven nines do not fit 32 bits and end at 2147483647. An unsigned range turns -5 into 0.
    // Limits of 10 and 1000 turn 5555 into 1000 and 1 into 10.
    const KeypadCommitCase cases[] = {
        {3, 1, 0, 0, 0, {kKey1, kKeyPoint, kKey5}, 1500},
        {4, 1, 0, 0, 0, {kKey2}, 2},
        {4, 0, 0, 0, 0, {kKey2}, 2},                        // divisor 0 counts as 1
        {3, 3, 0, 0, 0, {kKey1}, 333},                      // integer scale 1000 / 3
        {5, 1, 0, 0, 0, {kKey2, kKey5, kKey7, kKey7}, 3},   // 2577 / 1000, rounded
        {4, 1, 1, 0, 0, {kKeySign, kKey1, kKeyPoint, kKey5}, -2}, // half away from zero
        {4, 1, 1, 0, 0, {kKey9, kKey9, kKey9, kKey9, kKey9, kKey9, kKey9, kKey9, kKey9, kKey9, kKey9}, 2147483647},
        {4, 1, 0, 0, 0, {kKeySign, kKey5}, 0},
        {4, 1, 1, 0, 0, {kKeySign, kKey5}, -5},
        {4, 1, 1, 1000, 10, {kKey5, kKey5, kKey5, kKey5}, 1000},
        {4, 1, 1, 1000, 10, {kKey1}, 10},
        {4, 1, 0, 0, 0, {kKeyPoint}, 0},                    // no number at all
    };
    for (const KeypadCommitCase& entry : cases) {
        // DeltaGrams outlives the fixture; without this reset the values posted by earlier cases
        // would still be in the compared list.
        DeltaGrams() = {};
        KeypadFixture fixture;
        fixture.range.range.basePrefix = entry.exponent;
        fixture.range.range.unitMultiplier = entry.divisor;
        fixture.range.range.isSigned = entry.isSigned;
        fixture.range.range.maxValue = entry.maximum;
        fixture.range.range.minValue = entry.minimum;
        fixture.Open();
        fixture.TypeAll(entry.keys);
        fixture.Type(kKeyEnt);
        EXPECT_EQ(DeltaGrams().posted, std::vector<int32_t>{entry.committed})
            << entry.exponent << " " << entry.divisor << " " << fixture.Entry();
    }
}

TEST_F(TouchPoppedDeltaRotaryRBTest, TheNumberIsReadWithoutTheLocale)
{
    // A later setlocale call may overwrite the returned string, so the name is copied before the
    // loop changes the locale.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Takes the first of these locales that the system has. The German ones use a decimal comma,
    // so a locale-bound reading of 1.5 would stop at the point and post 1000.
    for (const char* name : {"de_DE.UTF-8", "de_DE", "C.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            break;
        }
    }
    KeypadFixture fixture;
    fixture.range.range.basePrefix = 3;
    fixture.Open();
    fixture.TypeAll({kKey1, kKeyPoint, kKey5, kKeyEnt});
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(DeltaGrams().posted, std::vector<int32_t>{1500});
}

TEST_F(TouchPoppedDeltaRotaryRBTest, TenKeyTwelveCommitsThroughTheValueAccess)
{
    KeypadFixture fixture(kRadioCommitOnExec);
    // A second control on the fixture's descriptor and range, but with value access, so its commit
    // lands in DeltaSetting.
    TTouchPoppedDeltaRotaryRB control(&fixture.range.descriptor, &kDeltaTestAccess, &fixture.range.range, nullptr);
    TestMenusEmptier closer;
    DeltaSetting().value = 250;
    LastInputWasTouch.store(1);
    control.Open(0);
    control.HandleEvent({1, kUiEventTouch, 12});
    EXPECT_EQ(DeltaSetting().sets, std::vector<int32_t>{250}); // the entry: the value shown at Open
    EXPECT_EQ(GetMenuManager().IsViewOpen(&control), 0);

    // Through the gram key the typed value is set as well.
    fixture.Open();
    fixture.TypeAll({kKey7, kKey2});
    fixture.control.HandleEvent({1, kUiEventTouch, 12});
    EXPECT_EQ(DeltaGrams().posted, std::vector<int32_t>{72});
    EXPECT_FALSE(fixture.IsOpen());
}

TEST_F(TouchPoppedDeltaRotaryRBTest, CloseBoxAndTitleRowAndKeyMode)
{
    KeypadFixture fixture;
    fixture.Open();
    WidgetRect popup{};
    ASSERT_EQ(fixture.control.GetScreenRect(&popup, nullptr), 1);
    // Four columns of 50 and 30 of margin, the same geometry that Type aims by.
    EXPECT_EQ(popup.right - popup.left, 4 * 50 + 30);
    HitResult hit{};
    ASSERT_EQ(fixture.control.HitTest(popup.right - 30, popup.top + 10, &hit), &fixture.control);
    EXPECT_EQ(hit.action, kHitCloseBox);
    EXPECT_EQ(fixture.control.HitTest(popup.left + 30, popup.top + 2, &hit), nullptr);
    GetMenuManager().CloseTop();

    // Opened by a key: the popped delta editor.
    fixture.Open(false);
    WidgetRect keyRect{};
    fixture.control.GetScreenRect(&keyRect, nullptr);
    WidgetRect base{};
    fixture.control.TPoppedDeltaRotaryRB::GetScreenRect(&base, nullptr);
    EXPECT_EQ(keyRect.right, base.right);
    EXPECT_EQ(keyRect.bottom, base.bottom);
}

TEST_F(TouchPoppedDeltaRotaryRBTest, KeypadPopupStaysOnTheScreen)
{
    KeypadFixture fixture;
    fixture.range.descriptor.common.topLeft = PackPoint(700, 500);
    fixture.range.descriptor.common.bottomRight = PackPoint(799, 559);
    fixture.Open();
    WidgetRect popup{};
    fixture.control.GetScreenRect(&popup, nullptr);
    // The button reaches x 799, so the 230 wide pop-up is pushed left to 800 - 230 = 570. Right
    // and bottom lie one past the last pixel, hence 799 and 599 in the painted count.
    EXPECT_EQ(popup.left, 570);
    EXPECT_EQ(popup.right, 800);
    EXPECT_EQ(popup.bottom, 600);
    BeginWidgetDrawing();
    fixture.control.DrawFocused();
    EXPECT_GT(WidgetPaintedCount(popup.left, popup.top, 799, 599), 0);
    EndWidgetDrawing();
}

TEST_F(TouchPoppedDeltaRotaryRBTest, OtdrDeltaStepsTheStoredValuePlusOne)
{
    DeltaTestRange range;
    TOtdrDeltaRotaryRB control(&range.descriptor, nullptr, &range.range, nullptr);
    DeltaGrams().value = 41;
    // The step is the stored value plus one, not a fixed 1, which would post 42 here.
    EXPECT_EQ(control.StepStoredValue(), 0);
    EXPECT_EQ(DeltaGrams().posted, std::vector<int32_t>{41 + 42}); // a step of 42 on 41
}

} // namespace
