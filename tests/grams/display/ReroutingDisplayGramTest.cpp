// The display kind's Rerouting gram over recording roots: the first view
// steps once with its two pauses; later views only redraw (after what the
// Valid step's own settings tell the root).

#include "RecordingDisplayWorld.h"

namespace lumidoc::test {
namespace {

class ReroutingDisplayGramTest : public RecordingDisplayTest {};

TEST_F(ReroutingDisplayGramTest, FirstViewStepsOnceThenOnlyRedraws)
{
    auto& rerouting = dynamic_cast<CReroutingDisplayGram&>(*gram_->GetAreaGram(kAreaRerouting));
    EXPECT_EQ(rerouting.HasViewStepRun(), 0);
    ASSERT_EQ(Set(kAreaRerouting, 13, 0), 0);
    ASSERT_EQ(RecordedPauses().size(), 2u);
    EXPECT_EQ(RecordedPauses()[0].milliseconds, 50);
    EXPECT_EQ(rerouting.HasViewStepRun(), 1);
    EXPECT_EQ(Events().back(), "Otdr.Redraw");

    for (const uint16_t function : {13, 15}) {
        EXPECT_EQ(Set(kAreaRerouting, function, 0), 0) << function;
        EXPECT_TRUE(RecordedPauses().empty()) << function;
        EXPECT_EQ(Events().back(), "Otdr.Redraw") << function;
        EXPECT_TRUE(Refreshed()) << function;
    }
}

TEST_F(ReroutingDisplayGramTest, ColumnEntriesRedrawTheScreen)
{
    for (const uint16_t function : {51, 52, 53}) {
        ASSERT_EQ(Set(kAreaRerouting, function, 1, 0), 0) << function;
        ASSERT_FALSE(Events().empty()) << function;
        EXPECT_EQ(Events().back(), "Otdr.Redraw") << function;
        EXPECT_TRUE(Refreshed()) << function;
    }
}

} // namespace
} // namespace lumidoc::test
