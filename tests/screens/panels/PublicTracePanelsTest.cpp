// The event-search and current-event panels over the public sample
// trace-b.SOR: the file is relabelled as the maker's, read by the SOR reader
// and loaded by the translator into its trace slot of a container holding
// the Valid grams; the panels read it through the label set and the display
// manager's settings reader, as on the instrument.

#include "support/screens/PublicSampleTraceFixture.h"
#include "screens/panels/AutoSearchInfomationContainer.h"
#include "screens/panels/CurrentEventInfomationContainer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class PublicTracePanelsTest : public lumidoc::screens::test::PublicSampleTraceTest {
protected:
    PublicTracePanelsTest() : PublicSampleTraceTest("trace-b.SOR") {}
};

// The value part of the row whose caption is the text; empty when none.
template <typename Panel>
std::string PanelRowValue(const Panel& panel, int32_t rows, const std::string& caption)
{
    for (int32_t row = 0; row < rows; ++row) {
        const cGTLumpLabelSet* set = panel.GetRow(row);
        if (set != nullptr && caption == set->GetItem(0)->GetText()) {
            return set->GetItem(2)->GetText();
        }
    }
    return "";
}

TEST_F(PublicTracePanelsTest, EventSearchPanelShowsThePulseWidth)
{
    CNormalAutoSearchInfomationContainer panel(8, 0, 0, 460, 170, &labels_, nullptr, nullptr);
    panel.CreateLabels(0, 0, 0, 0, &panel);
    panel.UpdateCaptions();
    panel.UpdateValues();
    // The manifest's 1000 ns.
    EXPECT_EQ(PanelRowValue(panel, CAutoSearchInfomationContainer::kRowCount, "Pulse Width"), "1us");
}

TEST_F(PublicTracePanelsTest, CurrentEventPanelShowsTheFirstEventsDistance)
{
    // The launch point is the list's reference: event 1 is entry 0.
    ASSERT_EQ(gram_->GetAnalysisGram()->SetCurrentEventIndex(0), 0);
    CCurrentEventInfomationContainer panel(9, 0, 0, 250, 120, &labels_, nullptr, nullptr);
    panel.CreateLabels(0, 0, 0, 0, &panel);
    panel.UpdateCaptions();
    panel.UpdateValues();
    EXPECT_EQ(PanelRowValue(panel, CCurrentEventInfomationContainer::kRowCount, "EventNo"), "1");
    const std::string distance = PanelRowValue(panel, CCurrentEventInfomationContainer::kRowCount, "Distance");
    const size_t point = distance.find('.');
    ASSERT_NE(point, std::string::npos) << distance;
    // The manifest's 2.020 km rounded to the digits shown: within half a
    // step of the last digit (the distance comes rounded to those digits and
    // is not rounded again: 2.0215 km with one decimal is 2.0, not 2.1).
    double step = 1.0;
    for (size_t digit = point + 1; digit < distance.size(); ++digit) {
        step /= 10.0;
    }
    EXPECT_NEAR(std::strtod(distance.c_str(), nullptr), 2.020, step / 2) << distance;
    EXPECT_EQ(std::string(panel.GetRow(1)->GetItem(3)->GetText()), "km");
}

} // namespace
