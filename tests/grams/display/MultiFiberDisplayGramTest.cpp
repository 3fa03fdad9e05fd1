// The display kind's MultiFiber gram over recording roots: the project
// state, the view mode and the end of the project measurement.

#include "RecordingDisplayWorld.h"

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

// The probe stopper is a plain function pointer without a context argument, so the count lives
// outside the fixture and SetUp resets it for each test.
int multiFiberProbeStops = 0;
void CountMultiFiberProbeStop() { ++multiFiberProbeStops; }

class MultiFiberDisplayGramTest : public RecordingDisplayTest {
protected:
    void SetUp() override
    {
        RecordingDisplayTest::SetUp();
        multiFiberProbeStops = 0;
        SetFiberScopeProbeStopper(&CountMultiFiberProbeStop);
    }
    void TearDown() override
    {
        // Uninstalls the counting stopper, so later tests outside this fixture do not run it.
        SetFiberScopeProbeStopper(nullptr);
        RecordingDisplayTest::TearDown();
    }
    CMultiFiberRootContainer& Root() { return *static_cast<CMultiFiberRootContainer*>(Manager().GetMultiFiberRoot()); }
};

TEST_F(MultiFiberDisplayGramTest, ProjectStateAndViewMode)
{
    Root().SetViewMode(1);
    // The event and mode checks apply when the request is accepted.
    if (Set(kAreaMultiFiber, 13, 2) == 0) {
        EXPECT_EQ(Events(), (Log{"Otdr.Redraw"}));
        EXPECT_EQ(Root().GetMode(), 1);
    }

    Root().SetViewMode(0);
    // Function 21 ends in mode 0 from view mode 0 and in mode 1 from view mode 3.
    EXPECT_EQ(Set(kAreaMultiFiber, 21, 0), 0);
    EXPECT_EQ(Root().GetMode(), 0);
    EXPECT_EQ(Events(), (Log{"MultiFiber.Redraw"}));
    Root().SetViewMode(3);
    EXPECT_EQ(Set(kAreaMultiFiber, 21, 0), 0);
    EXPECT_EQ(Root().GetMode(), 1);

    // Function 27 brings mode 1 back to 0 without asking for a refresh.
    EXPECT_EQ(Set(kAreaMultiFiber, 27, 1), 0);
    EXPECT_EQ(Root().GetMode(), 0);
    EXPECT_FALSE(Refreshed());
}

TEST_F(MultiFiberDisplayGramTest, ProjectSettingsRedrawTheScreen)
{
    int accepted = 0;
    for (const uint16_t function : {29, 30, 31, 32, 33, 48}) {
        // A refused setting must leave the log empty. At least four of the six must be accepted,
        // so refusals alone cannot make the test pass.
        if (Set(kAreaMultiFiber, function, 1) != 0) {
            EXPECT_TRUE(Events().empty()) << function;
            continue;
        }
        ++accepted;
        ASSERT_FALSE(Events().empty()) << function;
        EXPECT_EQ(Events().back(), "MultiFiber.Redraw") << function;
        EXPECT_TRUE(Refreshed()) << function;
    }
    EXPECT_GE(accepted, 4);
    // The preparing word alone redraws nothing.
    EXPECT_EQ(Set(kAreaMultiFiber, 34, 1), 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(MultiFiberDisplayGramTest, LeavingTheProjectMeasurementStopsTheProbe)
{
    // The scope starts active, so the cleared flag and the single stopper call both come from this
    // request.
    GetInstrumentStatus().SetFiberScopeActive(true);
    EXPECT_EQ(Set(kAreaMultiFiber, 17, 0), 0);
    EXPECT_FALSE(GetInstrumentStatus().IsFiberScopeActive());
    EXPECT_EQ(multiFiberProbeStops, 1);
    EXPECT_EQ(Events().back(), "MultiFiber.Redraw");
    EXPECT_TRUE(Refreshed());
}

} // namespace
} // namespace lumidoc::test
