/*
 * Draws a dialog that has no panel of its own and checks which items are drawn, which pixels
 * remain and how touches are answered. The fixture puts a recognisable colour into the close
 * mark's picture part, so the mark can be found on the widget plane by colour. The controls append
 * a letter to a log for each drawing call, which shows both the kind and the order of the calls.
 * Blanking is a state of the view: a selected drawing respects it, and a normal drawing ends it.
 */
#include "widgets/dialogs/TransparentDialogView.h"

#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

constexpr uint8_t kTransparentTestMark = 41;
constexpr uint8_t kTransparentTestBehind = 77;

// A dialog of two controls and one static item over the frame
// (100, 100)-(500, 400), with the close mark's picture part painted on the
// sheet.
class TransparentDialogViewTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        fixture.pages[0].staticCount = 1;
        fixture.pages[0].statics = statics;
        // The part's place on the sheet is asked for rather than written down, and its size is
        // kept because the expected pixel counts are width times height.
        ASSERT_TRUE(GetPartRect(CTransparentDialogView::kCloseMarkPart, &markX, &markY, &markWidth, &markHeight));
        PutSheetBlock(markX, markY, markWidth, markHeight, kTransparentTestMark);
    }
    void TearDown() override { EmptyTestMenus(); }

    void PaintBehindTheDialog() const { WidgetPlane()->FillRect(100, 100, 500, 400, kTransparentTestBehind); }

    DialogFixture fixture{2};
    RecordingControl label;
    // The page gets a pointer to this array, so the label must live as long as the fixture's
    // descriptor is used.
    TView* statics[1] = {&label};
    int32_t markX = 0;
    int32_t markY = 0;
    int32_t markWidth = 0;
    int32_t markHeight = 0;
};

TEST_F(TransparentDialogViewTest, DrawsItsItemsAndTheCloseMarkWithoutAPanel)
{
    CTransparentDialogView view(&fixture.descriptor);
    EXPECT_EQ(view.GetContentsShown(), 1);
    // The fill gives the drawing something to erase. Afterwards the painted pixels in the frame
    // equal the mark's area, so nothing of the fill is left.
    PaintBehindTheDialog();
    view.Draw();
    EXPECT_EQ(label.log, "D");
    EXPECT_EQ(fixture.controls[0].log, "F");
    EXPECT_EQ(fixture.controls[1].log, "D");
    // No frame, title or tabs: only the close mark, right - width - 5, top + 5.
    const int32_t left = 500 - markWidth - 5;
    EXPECT_EQ(FindColour(kTransparentTestMark, 0, 0, 799, 599).left, left);
    EXPECT_EQ(FindColour(kTransparentTestMark, 0, 0, 799, 599).top, 105);
    EXPECT_EQ(WidgetPaintedCount(100, 100, 500, 400), markWidth * markHeight);
    // The same count inside the mark's own rectangle as in the whole frame proves that no painted
    // pixel lies elsewhere in the frame.
    EXPECT_EQ(WidgetPaintedCount(left, 105, left + markWidth - 1, 105 + markHeight - 1), markWidth * markHeight);
}

TEST_F(TransparentDialogViewTest, BlankedDialogVanishesAtItsSelectedDrawingUntilTheNextNormalOne)
{
    CTransparentDialogView view(&fixture.descriptor);
    view.DrawSelected();
    EXPECT_EQ(label.log, "D") << "the static items are drawn plain";
    EXPECT_EQ(fixture.controls[0].log, "S");
    EXPECT_EQ(fixture.controls[1].log, "S");

    // While blanked, the selected drawing erases the frame and calls no item, so the logs stay as
    // they were, and the flag stays 0.
    view.SetContentsShown(0);
    PaintBehindTheDialog();
    view.DrawSelected();
    EXPECT_EQ(label.log, "D");
    EXPECT_EQ(fixture.controls[0].log, "S");
    EXPECT_EQ(WidgetPaintedCount(100, 100, 500, 400), 0) << "erased only";
    EXPECT_EQ(view.GetContentsShown(), 0);

    view.Draw();
    EXPECT_EQ(view.GetContentsShown(), 1);
    EXPECT_EQ(fixture.controls[0].log, "SF");
    view.DrawSelected();
    // One letter per drawing that reached the control: S before blanking, F from the normal
    // drawing, S after it. The label has three D for the same three drawings.
    EXPECT_EQ(fixture.controls[0].log, "SFS");
    EXPECT_EQ(label.log, "DDD");
}

TEST_F(TransparentDialogViewTest, ATouchOnNoItemClosesIt)
{
    CTransparentDialogView view(&fixture.descriptor);
    const struct {
        int32_t x;
        int32_t y;
        uint8_t closeFlag;
        uint16_t action;
    } cases[] = {
        {20, 20, 1, kHitCloseBox},          // outside the dialog
        {700, 500, 1, kHitCloseBox},        // outside, below right
        {130, 160, 0, kHitItemSelected},    // on the first control
        {300, 300, 0, kHitOutside},         // inside, on no control: the dialog's own answer
    };
    for (const auto& c : cases) {
        // The nines would show up in a field the hit test left unwritten. The view is returned
        // even for touches outside its frame.
        HitResult result{9, 9, 9};
        EXPECT_EQ(view.HitTest(c.x, c.y, &result), &view) << c.x << "," << c.y;
        EXPECT_EQ(result.closeFlag, c.closeFlag) << c.x << "," << c.y;
        EXPECT_EQ(result.action, c.action) << c.x << "," << c.y;
        EXPECT_EQ(result.value, 0) << c.x << "," << c.y;
    }
}

} // namespace
