/*
 * Drives TPoppedDeltaRotaryRB through opening, knob, key, touch and drawing calls and checks what
 * it shows against what it stores. An editor built with kDeltaTestAccess reads and writes
 * DeltaSetting, while one built with a null access works on DeltaGrams, whose posted list records
 * the writes. With kRadioCommitOnExec a step changes only a pending delta on top of the base
 * value, until Exec or the commit touch writes the sum. The editors keep pointers to the
 * descriptor and range in PoppedDeltaData, so that object is declared first and outlives them.
 */
#include "widgets/rotary/PoppedDeltaRotaryRB.h"

#include "support/widgets/DeltaTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace lumidoc::widgets::test;

// The two sources give 50 to 300, while the static limits they are paired with below are 400 to
// 500. The ranges do not overlap, so a clamped result shows which pair was used.
int32_t PoppedDeltaTestHigh()
{
    return 300;
}
int32_t PoppedDeltaTestLow()
{
    return 50;
}

// Records the states it is drawn in instead of painting.
class PoppedDeltaRecorder : public TPoppedDeltaRotaryRB {
public:
    using TPoppedDeltaRotaryRB::TPoppedDeltaRotaryRB;
    void DrawInState(int32_t state) override { states.push_back(state); }
    std::vector<int32_t> states;
};

class PoppedDeltaRotaryRBTest : public DeltaTest {};

// Cursor on the tens: every knob count steps 10.
struct PoppedDeltaData : DeltaTestRange {
    // Set in the body, after the base constructor has run, so the base cannot overwrite it.
    PoppedDeltaData() : DeltaTestRange(kTypeDeltaRotary, kRadioCommitOnExec) { cursor = 1; }
};

TEST_F(PoppedDeltaRotaryRBTest, CloseDropsThePendingChangeAndExecWritesItOnce)
{
    PoppedDeltaData data;
    TPoppedDeltaRotaryRB editor(&data.descriptor, nullptr, &data.range, nullptr);
    // Declared after the editor and so destroyed before it, while the editor still exists. Keep
    // this order in each test that opens a view.
    const TestMenusEmptier closer;
    DeltaGrams().value = 100;
    editor.Open(0);
    ASSERT_EQ(GetMenuManager().GetTopView(), &editor);
    editor.HandleEvent({0, kUiEventRotary, 1});
    // A left/right count of 3 is still one step: 100 + 10 from the knob + 10 from here gives 120,
    // not 140.
    editor.HandleEvent({1, kUiEventLeftRight, 3});
    EXPECT_EQ(editor.GetValue(), 120);
    EXPECT_EQ(editor.GetPendingDelta(), 20);
    editor.Close();
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    EXPECT_TRUE(DeltaGrams().posted.empty());
    EXPECT_EQ(editor.GetValue(), 100);

    editor.Open(0);
    // The step starts from the stored 100 again and gives 110; a pending 20 that survived Close
    // would give 130.
    editor.HandleEvent({0, kUiEventRotary, 1});
    editor.HandleEvent({1, kUiEventExec, 0});
    ASSERT_EQ(DeltaGrams().posted.size(), 1u);
    EXPECT_EQ(DeltaGrams().value, 110);
    EXPECT_FALSE(editor.IsEditing());
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
}

TEST_F(PoppedDeltaRotaryRBTest, TouchTwelveCommitsLikeExec)
{
    PoppedDeltaData data;
    TPoppedDeltaRotaryRB editor(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    const TestMenusEmptier closer;
    DeltaSetting().value = 40;
    editor.Open(0);
    // The knob count does multiply the step: 40 - 2 * 10 = 20.
    editor.HandleEvent({0, kUiEventRotary, -2});
    editor.HandleEvent({1, kUiEventTouch, kPoppedDeltaCommitTouch});
    EXPECT_EQ(DeltaSetting().sets, std::vector<int32_t>{20});
}

struct PoppedDeltaLimitCase {
    int32_t start;
    int16_t count;
    int32_t maxValue;
    int32_t minValue;
    bool sources;
    uint8_t isSigned;
    int32_t expected;
};

TEST_F(PoppedDeltaRotaryRBTest, StepsSaturateThenKeepTheLimits)
{
    // The last row saturates at 4,294,967,295, which reads as -1 in an int32_t. The signed rows
    // would pass the int32_t ends by a few units and stop there instead of wrapping around. With
    // sources, 100 + 300 = 400 is cut to 300 and 100 - 100 = 0 is raised to 50.
    const PoppedDeltaLimitCase cases[] = {
        {495, 1, 500, 0, false, 0, 500},
        {5, -1, 500, 0, false, 0, 0},
        {495, 1, 0, 0, false, 0, 505},              // both 0: no limit
        {100, 30, 500, 400, true, 0, 300},          // the sources win over the static limits
        {100, -10, 500, 400, true, 0, 50},
        {2147483640, 1, 0, 0, false, 1, 2147483647},
        {-2147483640, -1, 0, 0, false, 1, std::numeric_limits<int32_t>::min()},
        {5, -1, 0, 0, false, 0, 0},
        {-10, 2, 0, 0, false, 0, -1},               // unsigned 4,294,967,286 + 20
    };
    for (const PoppedDeltaLimitCase& step : cases) {
        PoppedDeltaData data;
        data.range.maxValue = step.maxValue;
        data.range.minValue = step.minValue;
        data.range.isSigned = step.isSigned;
        if (step.sources) {
            data.range.maxValueSource = PoppedDeltaTestHigh;
            data.range.minValueSource = PoppedDeltaTestLow;
        }
        TPoppedDeltaRotaryRB editor(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
        const TestMenusEmptier closer;
        DeltaSetting().value = step.start;
        editor.Open(0);
        editor.HandleEvent({0, kUiEventRotary, step.count});
        EXPECT_EQ(editor.GetValue(), step.expected) << step.start << " " << step.count;
        // The clamped value is only pending, as no Exec was sent.
        EXPECT_TRUE(DeltaSetting().sets.empty());
    }
}

TEST_F(PoppedDeltaRotaryRBTest, CommitImmediatelyWritesEveryStepAndExecNothingMore)
{
    PoppedDeltaData data;
    TPoppedDeltaRotaryRB editor(&data.descriptor, nullptr, &data.range, nullptr);
    RotaryRBAttr attr;
    // Read first, so that SetAction gets back the editor's own attributes with only
    // commitImmediately changed.
    editor.GetAction(&attr);
    attr.commitImmediately = 1;
    editor.SetAction(&attr);
    EXPECT_EQ(data.descriptor.common.flags & kRadioCommitOnExec, 0u);
    // Set again after SetAction, so the steps below are 10 whatever that call left in the cursor.
    data.cursor = 1;
    const TestMenusEmptier closer;
    DeltaGrams().value = 100;
    editor.Open(0);
    editor.HandleEvent({0, kUiEventRotary, 1});
    editor.HandleEvent({0, kUiEventRotary, 1});
    EXPECT_EQ(DeltaGrams().posted, (std::vector<int32_t>{110, 120}));
    // Each write moves the base up to the written value and clears the delta, which is why the
    // Exec below finds nothing left to post.
    EXPECT_EQ(editor.GetPendingDelta(), 0);
    EXPECT_EQ(editor.GetBaseValue(), 120);
    editor.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(DeltaGrams().posted.size(), 2u);
    EXPECT_EQ(DeltaGrams().value, 120);
}

TEST_F(PoppedDeltaRotaryRBTest, DrawFocusedOnlyWhileEditing)
{
    PoppedDeltaData data;
    PoppedDeltaRecorder editor(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    const TestMenusEmptier closer;
    editor.DrawFocused();
    EXPECT_TRUE(editor.states.empty());
    editor.Open(0);
    editor.DrawFocused();
    editor.DrawSelected();
    editor.Draw();
    // The closed call at the start added nothing. While open, DrawFocused and Draw both use state
    // 3 and DrawSelected uses state 2.
    EXPECT_EQ(editor.states, (std::vector<int32_t>{3, 2, 3}));
}

TEST_F(PoppedDeltaRotaryRBTest, ValueTextFollowsTheShownValue)
{
    PoppedDeltaData data;
    TPoppedDeltaRotaryRB editor(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    const TestMenusEmptier closer;
    DeltaSetting().value = 7;
    EXPECT_STREQ(editor.GetValueText(), "    7");
    EXPECT_EQ(data.cursor, 0); // the display's ones digit
    // Reading the text moved the cursor to the ones digit, so it goes back to the tens to make the
    // next step 7 + 10 = 17.
    data.cursor = 1;
    editor.Open(0);
    editor.HandleEvent({0, kUiEventRotary, 1});
    EXPECT_STREQ(editor.GetValueText(), "   17");
    editor.Draw(); // the pop-up draw ends: the text shows the base again
    EXPECT_STREQ(editor.GetValueText(), "    7");
}

TEST_F(PoppedDeltaRotaryRBTest, ApplyValueRecordStoresAndCloses)
{
    PoppedDeltaData data;
    TPoppedDeltaRotaryRB editor(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    const TestMenusEmptier closer;
    editor.Open(0);
    editor.ApplyValueRecord(250, 4, 4, 0);
    EXPECT_EQ(DeltaSetting().value, 250);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    EXPECT_FALSE(editor.IsEditing());
}

TEST_F(PoppedDeltaRotaryRBTest, AppliedValueOutsideTheLimitsIsRefused)
{
    PoppedDeltaData data;
    data.range.maxValue = 500;
    data.range.minValue = 100;
    TPoppedDeltaRotaryRB editor(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    const TestMenusEmptier closer;
    // One value just below and one just above the limits of 100 to 500. Both end the edit although
    // nothing is stored.
    for (const uint32_t value : {99u, 501u}) {
        editor.Open(0);
        editor.ApplyValueRecord(value, 4, 4, 0);
        EXPECT_FALSE(editor.IsEditing());
    }
    EXPECT_TRUE(DeltaSetting().sets.empty());
    // The editor is closed by now and still accepts a record. 500 equals the maximum, so the limit
    // itself is allowed.
    editor.ApplyValueRecord(500, 4, 4, 0);
    EXPECT_EQ(DeltaSetting().sets, std::vector<int32_t>{500});
}

TEST_F(PoppedDeltaRotaryRBTest, RefreshValueMovesThePendingChange)
{
    PoppedDeltaData data;
    TPoppedDeltaRotaryRB editor(&data.descriptor, nullptr, &data.range, nullptr);
    const TestMenusEmptier closer;
    DeltaGrams().value = 100;
    editor.Open(0);
    // The store changes under the open editor. RefreshValue keeps the base of 100 and takes the
    // difference, 130 - 100 = 30, as the pending delta, without posting.
    DeltaGrams().value = 130;
    editor.RefreshValue();
    EXPECT_EQ(editor.GetPendingDelta(), 30);
    EXPECT_TRUE(DeltaGrams().posted.empty());
}

TEST_F(PoppedDeltaRotaryRBTest, HitTopLineSelects)
{
    PoppedDeltaData data;
    TPoppedDeltaRotaryRB editor(&data.descriptor, &kDeltaTestAccess, &data.range, nullptr);
    WidgetRect rect{};
    ASSERT_EQ(editor.GetScreenRect(&rect, nullptr), 1);
    HitResult hit{};
    ASSERT_EQ(editor.HitTest((rect.left + rect.right) / 2, rect.top + 1, &hit), &editor);
    EXPECT_EQ(hit.action, kHitItemSelected);
    // The lower left corner answers with a step instead of a selection, so the position within the
    // rectangle decides the action.
    ASSERT_EQ(editor.HitTest(rect.left + 1, rect.bottom - 1, &hit), &editor);
    EXPECT_EQ(hit.action, kDeltaHitStepUp);
}

} // namespace
