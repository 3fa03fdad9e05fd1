#include "widgets/dialogs/ProgressDialog.h"

#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "menus/engine/MenuManager.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace lumidoc::widgets::test;

// The box as the display side opens it: (100, 150)-(500, 350); the bar runs
// from (140, 250) 320 wide and 30 high.
constexpr int32_t kBoxBarLeft = 140;
constexpr int32_t kBoxBarTop = 250;
constexpr int32_t kBoxBarWidth = 320;

// Counts and the width of the bar's done part.
struct ProgressBoxCase {
    int32_t current;
    int32_t total;
    int32_t done;
};

class ProgressBoxTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        dialog.SetRect(PackPoint(100, 150), PackPoint(500, 350));
        dialog.SetProgressTitleId(kTestMessageFirst);
        GetInstrumentStatus().SetFileListUpdating(true);
    }
    void TearDown() override
    {
        GetInstrumentStatus().SetFileListUpdating(false);
        EmptyTestMenus();
    }
    // The columns of the bar's middle row painted in the colour.
    int32_t BarColumns(uint8_t colour)
    {
        int32_t n = 0;
        for (int32_t x = kBoxBarLeft; x < kBoxBarLeft + kBoxBarWidth; ++x) {
            n += WidgetPixel(x, kBoxBarTop + 15) == colour ? 1 : 0;
        }
        return n;
    }
    TProgressDialog dialog;
};

TEST_F(ProgressBoxTest, RectangleStartsAtOneByOneAndIsReportedTwice)
{
    TProgressDialog fresh;
    WidgetRect first{};
    WidgetRect second{};
    EXPECT_EQ(fresh.GetLocalRect(&first, &second), 1);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.bottom, 1);
    EXPECT_EQ(dialog.GetLocalRect(&first, &second), 1);
    EXPECT_EQ(second.left, 100);
    EXPECT_EQ(second.top, 150);
    EXPECT_EQ(second.right, 500);
    EXPECT_EQ(second.bottom, 350);
}

TEST_F(ProgressBoxTest, DoneWidthFollowsTheCountsAndTreatsTotalZeroAsOne)
{
    for (const ProgressBoxCase& c : {ProgressBoxCase{0, 0, 0}, ProgressBoxCase{1, 0, 320}, ProgressBoxCase{1, 4, 80},
                                     ProgressBoxCase{4, 4, 320}, ProgressBoxCase{9, 4, 320}, ProgressBoxCase{-1, 4, 0}}) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(TProgressDialog::DoneWidth(kBoxBarWidth, c.current, c.total), c.done);
    }
}

TEST_F(ProgressBoxTest, BarShowsTheDonePartOverTheRest)
{
    for (const ProgressBoxCase& c : {ProgressBoxCase{0, 0, 0}, ProgressBoxCase{1, 4, 80}, ProgressBoxCase{3, 4, 240}}) {
        SCOPED_TRACE(c.current);
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        dialog.SetProgress(c.current, c.total);
        dialog.Draw();
        // The outline takes the first and last columns.
        EXPECT_EQ(BarColumns(TProgressDialog::kDoneColour), std::max(0, c.done - 1));
        EXPECT_EQ(BarColumns(TProgressDialog::kBarColour), kBoxBarWidth - std::max(c.done, 1) - 1);
        EXPECT_EQ(WidgetPixel(kBoxBarLeft, kBoxBarTop), TProgressDialog::kOutlineColour);
    }
    // The title and the counter are drawn inside the box.
    EXPECT_GT(WidgetPaintedCount(130, 180, 300, 200), 0);
    EXPECT_GT(WidgetPaintedCount(400, 300, 499, 316), 0);
}

TEST_F(ProgressBoxTest, OpensOnTheMenuAndClosesItselfOnceTheListIsUpdated)
{
    MenuManager& manager = GetMenuManager();
    dialog.Open(0);
    ASSERT_EQ(manager.IsViewOpen(&dialog), 1);
    dialog.SetProgress(1, 2);
    dialog.Draw();
    EXPECT_EQ(manager.IsViewOpen(&dialog), 1);
    GetInstrumentStatus().SetFileListUpdating(false);
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    dialog.Draw();
    EXPECT_EQ(manager.IsViewOpen(&dialog), 0);
    EXPECT_EQ(BarColumns(TProgressDialog::kDoneColour), 0);
    // Closing a box that is not open leaves the other views alone.
    TProgressDialog other;
    other.Open(0);
    dialog.Close();
    EXPECT_EQ(manager.IsViewOpen(&other), 1);
    other.Close();
    EXPECT_EQ(manager.IsViewOpen(&other), 0);
}

// A box above the progress box that notes, each time the menu stack is
// searched through it, whether another thread could take the menu lock.
class MenuLockProbeBox : public TProgressDialog {
public:
    int32_t Contains(const TView* view) override
    {
        lockFreeDuringSearch = std::async(std::launch::async, [] {
                                   std::recursive_mutex& lock = GetMenuManager().GetLock();
                                   if (!lock.try_lock()) {
                                       return false;
                                   }
                                   lock.unlock();
                                   return true;
                               }).get();
        ++searches;
        return TProgressDialog::Contains(view);
    }
    bool lockFreeDuringSearch = true;
    int32_t searches = 0;
};

TEST_F(ProgressBoxTest, CloseFromAnotherTaskHoldsTheMenuLockFromCheckToClose)
{
    MenuManager& manager = GetMenuManager();
    dialog.Open(0);
    MenuLockProbeBox probe;
    TestMenusEmptier emptier;
    probe.Open(0);
    ASSERT_EQ(manager.GetTopView(), &probe);
    probe.searches = 0;
    // The display side closes the box while the menu task may change the stack.
    std::async(std::launch::async, [this] { dialog.Close(); }).get();
    ASSERT_GT(probe.searches, 0);
    EXPECT_FALSE(probe.lockFreeDuringSearch);
    // The top view was closed.
    EXPECT_EQ(manager.IsViewOpen(&probe), 0);
    EXPECT_EQ(manager.IsViewOpen(&dialog), 1);
}

TEST_F(ProgressBoxTest, EraseClearsTheRectangle)
{
    dialog.SetProgress(1, 2);
    dialog.Draw();
    ASSERT_GT(WidgetPaintedCount(100, 150, 500, 350), 0);
    dialog.Erase();
    EXPECT_EQ(WidgetPaintedCount(100, 150, 500, 350), 0);
}

TEST(ProgressBoxObjectTest, OneObjectForTheProcess)
{
    EXPECT_EQ(&GetProgressDialog(), &GetProgressDialog());
}

} // namespace
