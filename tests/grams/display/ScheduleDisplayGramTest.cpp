// The display kind's Schedule gram over recording roots: the timing resets
// the series, the view functions and the zoom and cursor requests.

#include "RecordingDisplayWorld.h"

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

class ScheduleDisplayGramTest : public RecordingDisplayTest {
protected:
    CScheduleMeasurementRootContainer& Root() { return *Manager().GetScheduleMeasurementRoot(); }
};

TEST_F(ScheduleDisplayGramTest, TimingResetsTheSeriesAndViewsRedraw)
{
    Root().SetPointCount(1);
    Root().SetValue(0, 0, 1234);
    EXPECT_EQ(Set(kAreaSchedule, 0, 2040), 0);
    EXPECT_EQ(GetOn(*gram_, kAreaSchedule, 0), 2030u);
    EXPECT_NE(Root().GetValue(0, 0), 1234);
    EXPECT_EQ(Events(), (Log{"Otdr.Redraw"}));
    EXPECT_TRUE(Refreshed());

    // View 1: once from the view change, once from the function.
    EXPECT_EQ(Set(kAreaSchedule, 43, 0), 0);
    EXPECT_EQ(gram_->GetScheduleGram()->GetScheduleViewMode(), 1);
    EXPECT_EQ(Events(), (Log{"Otdr.Redraw", "Otdr.Redraw"}));
}

TEST_F(ScheduleDisplayGramTest, ZoomAndCursorRequests)
{
    Root().SetPointCount(40);
    EXPECT_EQ(Set(kAreaSchedule, 56, static_cast<uint32_t>(-5)), 0);
    EXPECT_EQ(Root().GetCursor(), 0);

    // Function 44 (view 2) runs the function-45 row too, which then keeps the
    // level zoom.
    EXPECT_EQ(Set(kAreaSchedule, 54, 1), 0);
    const int32_t top = Root().GetTop();
    const int32_t bottom = Root().GetBottom();
    EXPECT_EQ(Set(kAreaSchedule, 44, 0), 0);
    EXPECT_EQ(gram_->GetScheduleGram()->GetScheduleViewMode(), 2);
    EXPECT_EQ(Root().GetTop(), top);
    EXPECT_EQ(Root().GetBottom(), bottom);
    EXPECT_EQ(Set(kAreaSchedule, 45, 0), 0);
    EXPECT_EQ(Root().GetTop(), top);
    EXPECT_EQ(Events(), (Log{"Otdr.Redraw"}));
}

} // namespace
} // namespace lumidoc::test
