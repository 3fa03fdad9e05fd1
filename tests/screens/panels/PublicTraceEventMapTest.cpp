// The event map over the public sample trace-e.SOR (nine events from 0.000
// to 3.629 km, the first the reference point): the strip's markers and the middle cell's distance text, read
// through the container and the label set as on the instrument.

#include "support/screens/PublicSampleTraceFixture.h"
#include "support/screens/display/ScreenTestSupport.h"
#include "params/GramAreaId.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/panels/EventMapSource.h"
#include "screens/panels/EventMappingContainer.h"
#include "screens/panels/EventMappingItem.h"
#include "screens/panels/EventMappingOverViewContainer.h"
#include "screens/panels/EventMappingRootContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PublicTraceEventMapTest : public lumidoc::screens::test::PublicSampleTraceTest {
protected:
    PublicTraceEventMapTest() : PublicSampleTraceTest("trace-e.SOR") {}
};

TEST_F(PublicTraceEventMapTest, StripMarkersAndMiddleCellDistance)
{
    IEventMapSource& source = GetEventMapSource();
    ASSERT_TRUE(source.IsAnalysed());
    // The first event is the reference point (item -1): nine map items.
    ASSERT_TRUE(source.HasReference());
    ASSERT_EQ(source.ItemCount(), 8);
    const std::vector<int32_t> xs = CollectEventMapMarkerXs(source);
    ASSERT_EQ(xs.size(), 9u);
    EXPECT_EQ(xs[0], kEventMapStripLeft);
    EXPECT_EQ(xs[8], kEventMapStripLeft + kEventMapStripSpan);
    for (size_t n = 1; n < xs.size(); ++n) {
        EXPECT_LT(xs[n - 1], xs[n]) << n;
    }

    // A screen of the test's own over its label set; it lives to the end of
    // the process, as the instrument's roots do.
    auto* root = lumidoc::screens::test::KeepForTheProcess(new CEventMappingRootContainer(
        CEventMappingRootContainer::kRootId, 0, 0, 800, 600, &labels_, &GetScreenColourScheme(), nullptr));
    root->BuildChildren();
    ASSERT_EQ(RunGramAreaFunction(*gram_, kAreaAnalysis, 44, 2, true), 0);
    CEventMappingContainer& row = *root->GetCellRow();
    row.LayOutCells();
    const CEventMappingItem& middle = *row.GetCell(CEventMappingContainer::kMiddleCell);
    ASSERT_EQ(middle.GetMapIndex(), 2);
    source.SelectItemLabels(&labels_, middle.GetMapIndex());
    char text[64];
    GetLabelText(labels_, 72, kLabelValue, text, sizeof text);
    source.EndItemLabels();
    // The manifest's 0.779 km in the displayed digits.
    EXPECT_NE(std::string(text).find("0.8km"), std::string::npos) << text;
    // The end of the fibre is the last event.
    EXPECT_EQ(row.GetCell(4)->GetMapIndex(), 4);
}

} // namespace
