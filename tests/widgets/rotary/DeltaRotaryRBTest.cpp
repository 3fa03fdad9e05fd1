/*
 * Drives a numeric rotary button with events and direct calls and checks the value it stores, the
 * text it shows and the range record it keeps up to date. The value travels by one of two routes:
 * through the access callbacks into DeltaSetting, or, when the access pointer is null, through
 * requests into DeltaGrams. The range record holds the number format, cursor limits, step table
 * and prefixes, and the button writes to it while it works. GetValueText prepares that record, so
 * tests that depend on prepared limits or steps call it first.
 */
#include "widgets/rotary/DeltaRotaryRB.h"

#include "gfx/toolkit/GTComponent.h"
#include "support/widgets/DeltaTestSupport.h"
#include "widgets/controls/PopUp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

using namespace lumidoc::widgets::test;

// Values are stored in 32 bits. Steps and conversions that would pass the ends stop there and do
// not wrap.
constexpr int32_t kDeltaTestMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kDeltaTestMin = std::numeric_limits<int32_t>::min();

// Exposes the cursor column the value is drawn with.
class DeltaProbe : public TDeltaRotaryRB {
public:
    using TDeltaRotaryRB::TDeltaRotaryRB;
    int32_t CursorColumn() { return GetCursorColumn(GetValue()); }
};

class DeltaRotaryRBTest : public DeltaTest {};

TEST_F(DeltaRotaryRBTest, ExampleRangePreparesFiveDigitsAndPowerSteps)
{
    DeltaTestRange data;
    DeltaProbe button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    EXPECT_EQ(button.GetDigitCount(), 5);
    EXPECT_EQ(button.GetInitialDecimals(), 0);
    DeltaSetting().value = 123;
    // The text is padded to the full digit count, so the digits keep their columns when the value
    // changes.
    EXPECT_STREQ(button.GetValueText(), "  123");
    EXPECT_TRUE(button.IsPrepared());
    EXPECT_STREQ(data.range.formatText, "%5u");
    EXPECT_EQ(data.range.minCursor, 0);
    EXPECT_EQ(data.range.maxCursor, 4);
    // Entry j is the step for cursor position j, that is 10 to the power j: 1, 10, 100, 1000,
    // 10000.
    for (int32_t j = 0, power = 1; j < 5; ++j, power *= 10) {
        EXPECT_EQ(data.range.stepTable[j], static_cast<uint32_t>(power));
    }
    data.cursor = 2;
    // Position 2 stands for the hundreds. In "  123" that digit is in column 2, counted from 0 at
    // the left.
    EXPECT_EQ(button.CursorColumn(), 2);
}

TEST_F(DeltaRotaryRBTest, RangeWithoutCursorNeverMovesAndStepsByTheFirstEntry)
{
    DeltaTestRange data;
    // This marker in minCursor switches the cursor off. The cursor field may then hold any number
    // without having an effect.
    data.range.minCursor = kDeltaNoCursor;
    data.steps[0] = 7;
    data.cursor = 3;
    DeltaProbe button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    button.MoveCursor(1);
    button.MoveCursor(-2);
    // Preparing the record normally fills in minCursor. It must leave the marker alone, or the
    // button would gain a cursor on its first draw.
    button.GetValueText();
    EXPECT_EQ(data.cursor, 3);
    EXPECT_EQ(data.range.minCursor, kDeltaNoCursor);
    DeltaSetting().value = 100;
    button.HandleEvent({0, kUiEventRotary, 2});
    // Two detents of the first entry give 2 * 7 = 14. The leftover cursor position 3 is not used
    // to pick the step.
    EXPECT_EQ(DeltaSetting().value, 114);
    EXPECT_EQ(button.CursorColumn(), kRadioNoItem);
}

// Here step is the whole change to the value, not the number of detents. expected holds the stored
// bits as a signed number, also in the unsigned cases.
struct DeltaSaturationCase {
    uint8_t isSigned;
    int32_t start;
    int32_t step;
    int32_t expected;
};

TEST_F(DeltaRotaryRBTest, StepsSaturateWithCallbacksAndRequestsAlike)
{
    const DeltaSaturationCase cases[] = {
        {1, 2147483640, 10, kDeltaTestMax},
        {1, -2147483640, -10, kDeltaTestMin},
        {0, 5, -10, 0},
        {0, -10, 20, -1}, // 4,294,967,286 + 20 stops at 4,294,967,295
        {1, 100, 10, 110},
    };
    for (const DeltaSaturationCase& step : cases) {
        // Both routes run through the same cases, so a limit that is applied on one route alone
        // would show up.
        for (const bool callbacks : {true, false}) {
            DeltaTestRange data;
            // The same 32 bits have different ends depending on this flag: unsigned 5 - 10 stops
            // at 0, where a signed value would go on to -5.
            data.range.isSigned = step.isSigned;
            // Position 1 selects the step of 10, which is why the event below carries step / 10
            // detents.
            data.cursor = 1;
            TDeltaRotaryRB button(&data.descriptor, callbacks ? &kDeltaTestAccess : nullptr, &data.range, nullptr);
            // Both stores get the start value, and the one belonging to the route under test is
            // read back.
            DeltaSetting().value = step.start;
            DeltaGrams().value = step.start;
            button.HandleEvent({0, kUiEventRotary, static_cast<int16_t>(step.step / 10)});
            const int32_t result = callbacks ? DeltaSetting().value : DeltaGrams().value;
            EXPECT_EQ(result, step.expected) << step.start << " " << step.step << " " << callbacks;
        }
    }
}

TEST_F(DeltaRotaryRBTest, StepLawsAndLargeSteps)
{
    DeltaTestRange data;
    data.cursor = 1;
    data.range.stepLaw = kDeltaStepSquared;
    // The amount is the count squared times the step, with the sign of the count kept: -(3 * 3) *
    // 10 = -90.
    EXPECT_EQ(DeltaStepAmount(data.range, -3), -90);
    data.range.stepLaw = kDeltaStepSign;
    // This law uses the direction alone, so a fast turn moves the value no further than a slow
    // one.
    EXPECT_EQ(DeltaStepAmount(data.range, -3), -10);
    data.range.stepLaw = kDeltaStepTwiceSquared;
    // Twice the square: 2 * 2 * 2 * 10 = 80.
    EXPECT_EQ(DeltaStepAmount(data.range, 2), 80);
    data.range.stepLaw = 9;
    // An unknown law yields no movement and does not fall back to another law.
    EXPECT_EQ(DeltaStepAmount(data.range, 2), 0);
    data.range.stepLaw = kDeltaStepLinear;
    data.steps[1] = 20000000;
    // With a step this large the count no longer multiplies: 5 detents give 20,000,000 and not
    // 100,000,000. The count then decides the sign alone, and 0 counts as positive.
    EXPECT_EQ(DeltaStepAmount(data.range, 5), 20000000);
    EXPECT_EQ(DeltaStepAmount(data.range, -5), -20000000);
    EXPECT_EQ(DeltaStepAmount(data.range, 0), 20000000);
    data.steps[1] = 1000000000;
    data.range.stepLaw = kDeltaStepTwiceSquared;
    data.steps[1] = 10000000;
    // Worked out in full this would be 2 * 200 * 200 * 10,000,000 = 800,000,000,000, far beyond 32
    // bits.
    EXPECT_EQ(DeltaStepAmount(data.range, -200), kDeltaTestMin); // limited, never wrapped
}

TEST_F(DeltaRotaryRBTest, UnitMultiplierGivesTheDecimalShift)
{
    // The shift does not simply count the zeros: it ends at 2, so 1000 gives the same as 100.
    for (const auto& [multiplier, shift] : {std::pair{1, 0}, {10, 1}, {100, 2}, {1000, 2}}) {
        DeltaTestRange data;
        data.range.unitMultiplier = static_cast<int16_t>(multiplier);
        TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
        EXPECT_EQ(button.GetDecimalShift(), shift) << multiplier;
    }
}

TEST_F(DeltaRotaryRBTest, SetRangeBelowTheBaseOrBeyondTenDigits)
{
    DeltaTestRange data;
    data.range.basePrefix = 4;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    button.SetRange(5, 3, 0, 0.0);
    // Prefix 3 lies below the base prefix 4, the unit the value is stored in, so the display is
    // raised to 4.
    EXPECT_EQ(data.range.displayPrefix, 4);
    EXPECT_EQ(data.range.formatText, std::string("%5u"));
    // e = 3 x 2 - 2 = 4 (prefix 6, multiplier 100); n 8, s 0: e + n - s = 12.
    data.range.unitMultiplier = 100;
    button.SetRange(8, 6, 0, 0.0);
    // Ten digit positions are the limit. Of the eight digits asked for, those from position 4 to 9
    // remain, which makes 10 - 4 = 6.
    EXPECT_EQ(button.GetDigitCount(), 6);
    EXPECT_EQ(data.range.displayPrefix, 6);
    EXPECT_EQ(data.range.minCursor, 4);
    EXPECT_EQ(data.range.maxCursor, 9);
    // e = 12: no ones digit inside ten digits, nothing changes.
    data.range.unitMultiplier = 1;
    button.SetRange(3, 8, 0, 0.0);
    EXPECT_EQ(data.range.displayPrefix, 6);
}

TEST_F(DeltaRotaryRBTest, SignedRangeBuildsSignedFormat)
{
    DeltaTestRange data;
    data.range.isSigned = 1;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    button.SetRange(5, 4, 0, 0.0);
    // A signed value needs one more column for the sign: five digits plus one give the width 6.
    EXPECT_STREQ(data.range.formatText, "%6d");
    EXPECT_EQ(data.range.printWidth, 6);
    // shownWidth points to a width stored outside the range record, and it has to follow
    // printWidth.
    EXPECT_EQ(*data.range.shownWidth, 6);
}

TEST_F(DeltaRotaryRBTest, SpecialStepSurvivesAPrefixChange)
{
    DeltaTestRange data;
    // 500 is not the power of ten that belongs to position 2, which marks it as a special step
    // that refilling the table must not overwrite.
    data.steps[2] = 500;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    button.GetValueText();
    EXPECT_EQ(data.range.stepTable[2], 500u);
    button.SetRange(5, 5, 0, 0.0);
    // The table counts in stored units, so entry 0 stays 1 even when the display moves to prefix
    // 5.
    EXPECT_EQ(data.range.stepTable[0], 1u);
    EXPECT_EQ(data.range.stepTable[2], 500u);
    EXPECT_EQ(data.range.stepTable[3], 1000u);
}

TEST_F(DeltaRotaryRBTest, GetActionThenSetActionResetsTheDisplayPrefix)
{
    DeltaTestRange data;
    data.range.displayPrefix = 5;
    data.range.integerDigits = 8;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    RotaryRBAttr attr;
    // GetAction answers prefix 4 and five digits although the record now says 5 and 8. Handing the
    // attributes back unchanged therefore alters the display.
    button.GetAction(&attr);
    EXPECT_EQ(attr.displayPrefix, 4);
    EXPECT_EQ(attr.digitCount, 5);
    button.SetAction(&attr);
    EXPECT_EQ(data.range.displayPrefix, 4);
    EXPECT_EQ(data.range.maxExponent, 9);
    EXPECT_EQ(data.range.minExponent, 0);
    // The flag is the opposite of commitImmediately: the first SetAction sets it, and the second
    // clears it because the attribute is now 1.
    EXPECT_NE(data.descriptor.common.flags & kRadioCommitOnExec, 0u);
    attr.commitImmediately = 1;
    button.SetAction(&attr);
    EXPECT_EQ(data.descriptor.common.flags & kRadioCommitOnExec, 0u);
}

TEST_F(DeltaRotaryRBTest, ApplyValueRecordConvertsAndLimits)
{
    DeltaTestRange data;
    // With base prefix 3 the value is stored in thousandths, so one whole unit is 1000 in the
    // checks below.
    data.range.basePrefix = 3;
    data.range.isSigned = 1;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    // The record means 15 * 10^-1 = 1.5 units, which is 1500 thousandths. The exponent is passed
    // as an unsigned number but read as a signed one.
    button.ApplyValueRecord(15, kDeltaExponentCode, 0, static_cast<uint32_t>(-1));
    EXPECT_EQ(DeltaSetting().value, 1500);
    button.ApplyValueRecord(12500, 2, 3, 0); // 12.5 milli in micro steps
    // 12500 millionths are 12.5 thousandths. The fraction is dropped, not rounded up.
    EXPECT_EQ(DeltaSetting().value, 12);
    button.ApplyValueRecord(5, 8, 8, 0); // 5 tera: beyond 32 bits, limited
    EXPECT_EQ(DeltaSetting().value, kDeltaTestMax);
    button.ApplyValueRecord(static_cast<uint32_t>(-5), 8, 8, 0);
    EXPECT_EQ(DeltaSetting().value, kDeltaTestMin);
    // 10^400 does not fit a double either, so the limit has to be applied before the result
    // becomes an integer.
    button.ApplyValueRecord(1, kDeltaExponentCode, 0, 400); // no undefined conversion
    EXPECT_EQ(DeltaSetting().value, kDeltaTestMax);
    // The button reads the flag from the record at the time of the call, so it takes effect
    // without building a new button.
    data.range.isSigned = 0;
    button.ApplyValueRecord(static_cast<uint32_t>(-5), 4, 4, 0);
    // A negative value cannot be stored unsigned and is raised to 0.
    EXPECT_EQ(DeltaSetting().value, 0);
    // 3 mega are 3,000,000 units, or 3,000,000,000 thousandths. That is above the signed maximum
    // but below the unsigned one.
    button.ApplyValueRecord(3, 6, 6, 0); // 3,000,000,000 unsigned keeps its value (multiple of 10)
    EXPECT_EQ(static_cast<uint32_t>(DeltaSetting().value), 3000000000u);
}

TEST_F(DeltaRotaryRBTest, ApplyValueRecordGoesThroughTheRequestAndFollowsThePrefix)
{
    DeltaTestRange data;
    data.range.autoRange = 1;
    TDeltaRotaryRB button(&data.descriptor, nullptr, &data.range, nullptr);
    button.ApplyValueRecord(25, 5, 5, 0); // 25 kilo
    // Without access callbacks the new value is posted once as a request.
    ASSERT_EQ(DeltaGrams().posted.size(), 1u);
    EXPECT_EQ(DeltaGrams().value, 25000);
    // With auto ranging on, the display takes over the prefix the value was given in. The shared
    // prefix and the record must agree afterwards.
    EXPECT_EQ(data.prefix, 5);
    EXPECT_EQ(data.range.displayPrefix, 5);
}

TEST_F(DeltaRotaryRBTest, AutoRangingSwitchesThePrefixAtTheLimit)
{
    DeltaTestRange data;
    data.range.autoRange = 1;
    data.cursor = 0;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    button.GetValueText();
    // From 99998 the first step gives 99999, which still fills five digits. The second gives
    // 100000, which needs a sixth, and the display goes to the next prefix.
    DeltaSetting().value = 99998;
    button.HandleEvent({0, kUiEventRotary, 1});
    EXPECT_EQ(data.range.displayPrefix, 4);
    button.HandleEvent({0, kUiEventRotary, 1});
    EXPECT_EQ(DeltaSetting().value, 100000);
    EXPECT_EQ(data.range.displayPrefix, 5);
}

TEST_F(DeltaRotaryRBTest, CursorMovesWithinItsLimits)
{
    DeltaTestRange data;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    // MoveCursor checks against the limits in the record, so they are filled in first: 0 to 4 for
    // five digits.
    button.GetValueText();
    button.HandleEvent({1, kUiEventUpDown, 1});
    button.HandleEvent({1, kUiEventUpDown, 1});
    EXPECT_EQ(data.cursor, 2);
    DeltaSetting().value = 5;
    button.HandleEvent({0, kUiEventRotary, 1});
    // The cursor at position 2 makes one detent worth 100.
    EXPECT_EQ(DeltaSetting().value, 105);
    button.MoveCursor(5); // clamped to the highest position
    EXPECT_EQ(data.cursor, 4);
    button.MoveCursor(-4);
    EXPECT_EQ(data.cursor, 0);
    button.MoveCursor(-1); // below the lowest exponent: stays
    EXPECT_EQ(data.cursor, 0);
}

TEST_F(DeltaRotaryRBTest, LeftRightStepsOnPressOnly)
{
    DeltaTestRange data;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    DeltaSetting().value = 50;
    // The size of the event value does not matter here, only its sign: -3 lowers the value by one
    // step, from 50 to 49.
    button.HandleEvent({1, kUiEventLeftRight, -3});
    EXPECT_EQ(DeltaSetting().value, 49);
    button.HandleEvent({1, kUiEventLeftRight, 3});
    EXPECT_EQ(DeltaSetting().value, 50);
    button.HandleEvent({0, kUiEventLeftRight, 3});
    EXPECT_EQ(DeltaSetting().value, 50);
}

TEST_F(DeltaRotaryRBTest, HitTestQuarters)
{
    DeltaTestRange data(kTypeDeltaRotary);
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    WidgetRect rect{};
    ASSERT_EQ(button.GetScreenRect(&rect, nullptr), 1);
    // The height of 60 is the button's own; the quarters tested below are taken across the width.
    EXPECT_EQ(rect.bottom, rect.top + 60);
    HitResult hit{};
    ASSERT_EQ(button.HitTest(rect.left + 2, rect.top + 5, &hit), &button);
    // The left quarter steps up and the right quarter steps down, each by one. Between them the
    // answer is an ordinary rotary action, here from the upper part.
    EXPECT_EQ(hit.action, kDeltaHitStepUp);
    EXPECT_EQ(hit.value, 1);
    ASSERT_EQ(button.HitTest(rect.right - 2, rect.top + 5, &hit), &button);
    EXPECT_EQ(hit.action, kDeltaHitStepDown);
    EXPECT_EQ(hit.value, -1);
    ASSERT_EQ(button.HitTest((rect.left + rect.right) / 2, rect.top + 5, &hit), &button);
    EXPECT_EQ(hit.action, kRotaryHitStepUp);
    EXPECT_EQ(button.HitTest(rect.right + 5, rect.top + 5, &hit), nullptr);
}

TEST_F(DeltaRotaryRBTest, NarrowButtonOfOtherTypesOpensToTheLeft)
{
    DeltaTestRange data;
    data.descriptor.common.topLeft = PackPoint(400, 560);
    data.descriptor.common.bottomRight = PackPoint(405, 580);
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    WidgetRect rect{};
    ASSERT_EQ(button.GetScreenRect(&rect, nullptr), 1);
    // The box ends at the button's left side and is 150 pixels wide: 400 - 150 = 250. Sixty pixels
    // down from 560 would reach 620, so it sits at 539..599 and stays on the screen.
    EXPECT_EQ(rect.right, 400);
    EXPECT_EQ(rect.left, 250);
    EXPECT_EQ(rect.bottom, 599);
    EXPECT_EQ(rect.top, 539);
}

// A dialog line's number, its rectangle the run-time (0, 0)-(10, 10), opens
// at the value field that popped it: the field's left and top in the
// dialog's window from (40, 30), 60 pixels high.
TEST_F(DeltaRotaryRBTest, RunTimeButtonOpensAtTheFieldThatPoppedIt)
{
    WindowDescriptor windowRecord{{40, 30, 620, 590}};
    TWindow window(&windowRecord);
    DeltaTestRange data(kTypeDeltaRotary);
    data.descriptor.common.topLeft = PackPoint(0, 0);
    data.descriptor.common.bottomRight = PackPoint(10, 10);
    TDeltaRotaryRB number(&data.descriptor, &kDeltaTestAccess, &data.range, &window);
    TView* const views[] = {&number};
    uint8_t viewIndex = 0;
    PopUpDescriptor fieldRecord{};
    fieldRecord.common = {kTypePopUp, 0, 0xF00, 5, PackPoint(360, 352), PackPoint(560, 377)};
    fieldRecord.viewCount = 1;
    fieldRecord.views = views;
    fieldRecord.viewIndex = &viewIndex;
    TPopUp field(&fieldRecord, &window);
    // The position comes from the parent, so this has to happen before the rectangle is asked for.
    // Otherwise the (0, 0)-(10, 10) rectangle would be all there is to go by.
    number.SetParent(&field);
    WidgetRect rect{};
    ASSERT_EQ(number.GetScreenRect(&rect, nullptr), 1);
    // Window origin plus field origin: 40 + 360 = 400 and 30 + 352 = 382. Adding the height of 60
    // gives 442.
    EXPECT_EQ(rect.left, 400);
    EXPECT_EQ(rect.top, 382);
    EXPECT_EQ(rect.bottom, 442);
}

TEST_F(DeltaRotaryRBTest, RefreshValueWritesTheStoredValueBack)
{
    DeltaTestRange data;
    TDeltaRotaryRB button(&data.descriptor, nullptr, &data.range, nullptr);
    DeltaGrams().value = 77;
    button.RefreshValue();
    // The same value is posted twice. The count is asserted first because the two lines below
    // index into the list.
    ASSERT_EQ(DeltaGrams().posted.size(), 2u);
    EXPECT_EQ(DeltaGrams().posted[0], 77);
    EXPECT_EQ(DeltaGrams().posted[1], 77);
    DeltaSetting().initial = 9;
    TDeltaRotaryRB withCallbacks(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    withCallbacks.RefreshValue();
    // With callbacks the setting ends up at its initial value.
    EXPECT_EQ(DeltaSetting().value, 9);
}

TEST_F(DeltaRotaryRBTest, DeltaButtonHasNoSelectedItem)
{
    DeltaTestRange data;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    // A number has no list of items, so the queries inherited from radio buttons must answer
    // "none" and not read an item.
    EXPECT_EQ(button.FindSelectedIndex(), kRadioNoItem);
    EXPECT_EQ(button.GetSelectedItemText(), 0);
    EXPECT_EQ(button.GetItemText(0), nullptr);
}

TEST_F(DeltaRotaryRBTest, DrawsWithoutCrashing)
{
    for (const uint32_t type : {kTypeDeltaRotary, kTypeOtdrDeltaRotary}) {
        DeltaTestRange data(type);
        // The same class is used with both type codes, so the drawing has to follow the type in
        // the descriptor.
        TOtdrDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
        DeltaSetting().value = 4321;
        button.Draw();
        button.DrawFocused();
        // Nothing asked for the text beforehand, so drawing must have prepared the record itself.
        EXPECT_TRUE(button.IsPrepared());
    }
}

} // namespace

namespace {

using namespace lumidoc::widgets::test;

class DeltaCursorRangingTest : public DeltaTest {};

TEST_F(DeltaCursorRangingTest, CursorPastTheShownDigitsSwitchesToTheNextPrefix)
{
    DeltaTestRange data;
    data.range.autoRange = 1;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    button.GetValueText();
    data.cursor = 4;
    // Position 4 is the highest for five digits. Without auto ranging the cursor would be held
    // there; with it the display moves to prefix 5, whose digits cover positions 3 to 7, and the
    // cursor goes on to 5.
    button.MoveCursor(1);
    EXPECT_EQ(data.range.displayPrefix, 5);
    EXPECT_EQ(data.range.minCursor, 3);
    EXPECT_EQ(data.range.maxCursor, 7);
    EXPECT_EQ(data.cursor, 5);
    // Steps follow the stored digit under the cursor.
    DeltaSetting().value = 0;
    button.HandleEvent({0, kUiEventRotary, 1});
    // Position 5 is worth 10^5 in stored units, whatever prefix is shown.
    EXPECT_EQ(DeltaSetting().value, 100000);
}

} // namespace

namespace {

using namespace lumidoc::widgets::test;

// The value list a touch opens: records what the button does with it.
class DeltaListRecorder : public TView {
public:
    void Erase() override {}
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override { rect = RectFromCorners(topLeft, bottomRight); }
    void SetParent(TView* view) override { parent = view; }
    void Open(uint32_t) override { ++opened; }
    // Returning the event's code reports it as handled.
    uint32_t HandleEvent(const UiEvent& event) override
    {
        events.push_back(event.value);
        return event.code;
    }
    WidgetRect rect{};
    TView* parent = nullptr;
    int32_t opened = 0;
    std::vector<int16_t> events;
};

// Changes nothing but the prefix, so a prefix of 5 in the record proves that the callback ran and
// that its result was taken over.
void DeltaTestShowKilo(RotaryRBAttr* attr)
{
    attr->displayPrefix = 5;
}

class DeltaListTest : public DeltaTest {};

TEST_F(DeltaListTest, TouchOpensTheValueListAtTheButton)
{
    DeltaTestRange data;
    DeltaListRecorder list;
    data.range.valueList = &list;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    // The touch with a first field of 0 must leave the list closed; the one with 1 opens it.
    button.HandleEvent({0, kUiEventTouch, 9});
    EXPECT_EQ(list.opened, 0);
    button.HandleEvent({1, kUiEventTouch, 9});
    EXPECT_EQ(list.opened, 1);
    EXPECT_EQ(list.parent, &button);
    // The touch that opened the list is also passed on to it, value included.
    EXPECT_EQ(list.events, std::vector<int16_t>{9});
    EXPECT_EQ(list.rect.left, 100);
    // The list gets the height of one text line plus 20 pixels.
    EXPECT_EQ(list.rect.bottom, list.rect.top + GetFontHeight(0) + 20);
}

TEST_F(DeltaListTest, ReconfigureRewritesTheRecordBeforeTheText)
{
    DeltaTestRange data;
    data.range.reconfigure = DeltaTestShowKilo;
    TDeltaRotaryRB button(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    // The callback is not called directly. Asking for the text is enough to run it before the
    // number is formatted.
    DeltaSetting().value = 12345;
    button.GetValueText();
    EXPECT_EQ(data.range.displayPrefix, 5);
    EXPECT_TRUE(button.IsPrepared());
}

} // namespace
