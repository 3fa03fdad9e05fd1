// The event list's rows over the Valid grams: the multi-trace entries with
// their merged numbers.

#include "support/grams/sync/EventGramWorld.h"

#include "params/values/LabelCodeTables.h"
#include "params/values/SettingValueTexts.h"
#include "screens/display/DisplayManager.h"
#include "screens/otdr/trace/NormalEventListContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The world's Menu gram keeps no function 144: the list is switched on here.
int32_t ReadFillTestSetting(const CGram* gram, DisplaySetting setting)
{
    return setting == DisplaySetting::MultiTraceEventList ? 1 : ReadDisplaySettingFromGram(gram, setting);
}

class EventListFillTest : public lumidoc::test::EventGramWorld {
protected:
    void SetUp() override
    {
        EventGramWorld::SetUp();
        BuildLabelSet(labels_, gram_.get(), &FindLabelCodeTable);
        SetAnalysisSideGram(gram_.get());
        CDisplayManager& manager = GetDisplayManager();
        manager.SetSettingsContainer(gram_.get());
        manager.SetSettingReader(&ReadFillTestSetting);
    }
    void TearDown() override
    {
        GetDisplayManager().SetSettingsContainer(nullptr);
        SetAnalysisSideGram(nullptr);
        EventGramWorld::TearDown();
    }

    // The event-number cells of the rows in order.
    std::vector<std::string> Numbers(const CEventListContainer& list) const
    {
        std::vector<std::string> numbers;
        for (int32_t item = list.GetTopRow(); item < list.GetTotalItemCount(); ++item) {
            const cGTListBox::Row* row = list.GetRow(item);
            if (row != nullptr && row->cells[0][0] != '\0') {
                numbers.emplace_back(row->cells[0].data());
            }
        }
        return numbers;
    }

    LabelSet labels_;
};

// Trace 0 ends at point 1000, trace 1 at 2000. Trace 1's event at 600 lies
// inside trace 0 and is skipped; its event at 1005 starts past trace 0's end
// but inside trace 0's last event (990 to 1010) and takes that entry's
// place; 1500 follows. Numbers run along the merged entries, the last "E".
TEST_F(EventListFillTest, MultiTraceEntriesMergeAlongTheFibre)
{
    UseMultiTrace({1000, 2000});
    PlaceEventsWithEnds(*traces_[0], {100, 500, 990}, 20);
    PlaceEventsWithEnds(*traces_[1], {600, 1005, 1500}, 20);
    CNormalEventListContainer list(15, 4, 400, 666, 180, &labels_, nullptr, nullptr);
    list.SetHeight(180);
    list.Redraw();
    EXPECT_EQ(list.GetTotalItemCount(), 4);
    const std::vector<std::string> numbers = Numbers(list);
    ASSERT_EQ(numbers.size(), 4U);
    const std::vector<std::string> expected = {"1", "2", "3", "E"};
    for (size_t k = 0; k < numbers.size(); ++k) {
        // A failing event keeps its mark before the merged number.
        const std::string number = numbers[k][0] == '*' ? numbers[k].substr(1) : numbers[k];
        EXPECT_EQ(number, expected[k]) << k;
    }
}

} // namespace
