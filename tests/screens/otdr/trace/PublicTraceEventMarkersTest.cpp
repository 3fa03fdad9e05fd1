// The event markers over the public sample trace-b.SOR, loaded as the file
// task loads it: the report lists the fibre's start at 0.000, the first
// reflective event at 2.02152 km (event 1) and the fibre end at 17.06610 km;
// the whole-trace view starts at distance 0.

#include "support/screens/PublicSampleTraceFixture.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/panels/EventSummaryContainer.h"
#include "screens/panels/NormalEventMarkerManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PublicTraceEventMarkersTest : public lumidoc::screens::test::PublicSampleTraceTest {
protected:
    PublicTraceEventMarkersTest() : PublicSampleTraceTest("trace-b.SOR") {}
};

std::string WithoutEventFailMark(const char* label)
{
    return label[0] == '*' ? std::string(label + 1) : std::string(label);
}

TEST_F(PublicTraceEventMarkersTest, MarkersStandAtTheReportedEvents)
{
    CWaveManagementContainer panel(3, 20, 55, 650, 310, &labels_, &GetScreenColourScheme(), nullptr);
    panel.SetSettingsContainer(gram_.get());
    panel.BuildMarkerPanels();
    panel.ResetPanel();
    panel.SetViewType(2);
    panel.SetWaveRedrawFlag(1);
    panel.Redraw();
    panel.RedrawIfRequested();
    const CNormalEventMarkerManager& markers = *panel.GetNormalEventMarkers();
    ASSERT_EQ(markers.IsVisible(), 1);
    ASSERT_EQ(markers.GetPlacedCount(), 2);
    const char* const expected[] = {"1", "E"};
    for (int32_t k = 0; k < 2; ++k) {
        ASSERT_EQ(markers.GetPlacedMarker(k), k);
        const EventMarkerRecord& record = markers.GetMarkerRecord(k);
        EXPECT_EQ(WithoutEventFailMark(record.label), expected[k]) << k;
        EXPECT_EQ(record.placed, 1) << k;
        EXPECT_GE(record.y, 0) << k;
        EXPECT_LE(record.y, panel.GetHeight()) << k;
    }
    // The columns follow the distances: 2.02152 of 17.06610 km.
    const double near = markers.GetMarkerRecord(0).x;
    const double end = markers.GetMarkerRecord(1).x;
    ASSERT_GT(end, 0.0);
    EXPECT_NEAR(near / end, 2.02152 / 17.06610, 0.01);

    // The summary's rows read the trace's label items.
    CEventSummaryContainer& summary = *panel.GetEventSummary();
    summary.UpdateTexts();
    EXPECT_STREQ(summary.GetRow(1)->GetItem(0)->GetText(), "Total Loss");
    EXPECT_STRNE(summary.GetRow(1)->GetItem(2)->GetText(), "");
}

} // namespace
