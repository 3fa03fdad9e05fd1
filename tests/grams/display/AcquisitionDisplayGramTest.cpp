// The display kind's Acquisition gram over recording roots: measurement
// notices, the condition changes that reset the OTDR screen or tell the root
// on show, and the schedule series.

#include "RecordingDisplayWorld.h"

#include "params/areas/AcquisitionBaseGram.h"

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

class AcquisitionDisplayGramTest : public RecordingDisplayTest {
protected:
    void RemoteLayout(uint16_t value) { gram_->GetMenuGram()->CMenuBaseGram::SetFunction121(value); }
    // A change that resets the OTDR screen brings layout 5 back to 0.
    int32_t SetWithLayout(uint16_t function, uint16_t value)
    {
        Manager().GetOtdrRoot()->SetLayoutMode(5);
        const int32_t result = Set(kAreaAcquisition, function, value);
        return result;
    }
    bool OtdrReset() { return Manager().GetOtdrRoot()->GetLayoutMode() == 0; }
};

TEST_F(AcquisitionDisplayGramTest, MeasurementStartsShowTheirNotice)
{
    const std::pair<uint16_t, uint16_t> notices[] = {{1, 2}, {3, 5}, {4, 1}, {8, 4}, {9, 3}, {10, 0}, {12, 6}, {13, 0}};
    for (const auto& [function, notice] : notices) {
        Manager().SetNoticeKind(7);
        EXPECT_EQ(Set(kAreaAcquisition, function, 0), 0) << function;
        EXPECT_EQ(Manager().GetNoticeKind(), notice) << function;
        // The Valid step's inner settings tell the root first; the notice
        // ends with its own redraw and the gram adds nothing after it.
        ASSERT_FALSE(Events().empty()) << function;
        EXPECT_EQ(Events().back(), "Otdr.Redraw") << function;
    }
    for (const uint16_t function : {2, 5}) {
        EXPECT_EQ(Set(kAreaAcquisition, function, 0), 0) << function;
        EXPECT_TRUE(Events().empty()) << function;
        EXPECT_FALSE(Refreshed()) << function;
    }
}

TEST_F(AcquisitionDisplayGramTest, ConditionChangesFollowTheMenuFunction)
{
    struct Row {
        uint16_t function;
        uint16_t value;
        uint16_t menu;
        bool reset;
    };
    const Row rows[] = {
        {21, 2, 14, true}, {21, 3, 13, false}, {21, 2, 1, true},
        {16, 1, 1, true},  {16, 2, 14, true},  {16, 1, 5, false}, {16, 2, 13, false},
    };
    for (const Row& row : rows) {
        // The Valid step clears Menu function 121; it is read before.
        RemoteLayout(1);
        ShowMenu(row.menu);
        Manager().SetDisplayMode(1);
        EXPECT_EQ(SetWithLayout(row.function, row.value), 0) << row.function << " in " << row.menu;
        EXPECT_EQ(OtdrReset(), row.reset) << row.function << " in " << row.menu;
        ASSERT_FALSE(Events().empty());
        EXPECT_EQ(Events().back(), row.reset ? "Otdr.Redraw" : "Otdr.OnAcquisitionConditionChanged")
            << row.function << " in " << row.menu;
        EXPECT_TRUE(Refreshed());
    }
    // Without Menu function 121 every menu function only tells the root.
    RemoteLayout(0);
    ShowMenu(14);
    EXPECT_EQ(SetWithLayout(21, 3), 0);
    EXPECT_FALSE(OtdrReset());
    EXPECT_EQ(Events().back(), "Otdr.OnAcquisitionConditionChanged");
}

TEST_F(AcquisitionDisplayGramTest, BackscatterChangeReachesTheRootTwice)
{
    const int32_t coefficient = gram_->GetAcquisitionGram()->GetBackscatterCoefficient();
    EXPECT_EQ(Set(kAreaAcquisition, 35, static_cast<uint32_t>(coefficient)), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.OnBackscatterSettingChanged", "Otdr.OnBackscatterSettingChanged"}));
}

TEST_F(AcquisitionDisplayGramTest, FactoryRestoreResetsTheIdleScheduleSeries)
{
    ShowMenu(14);
    GetScheduleStateRecord().valid = 0;
    EXPECT_EQ(Set(kAreaAcquisition, 0, 0), 0);
    EXPECT_EQ(GetScheduleStateRecord().valid, 1);
    EXPECT_FALSE(Refreshed());

    GetScheduleStateRecord().valid = 0;
    GetInstrumentStatus().SetScheduleMeasurement(true);
    EXPECT_EQ(Set(kAreaAcquisition, 0, 0), 0);
    EXPECT_EQ(GetScheduleStateRecord().valid, 0);
}

} // namespace
} // namespace lumidoc::test
