// The fault-locator screen: the trace panel's place beside the launcher,
// the prompt box, which screen events redraw the whole screen, and the
// end-point readout's title and distance.

#include "support/screens/display/ScreenTestSupport.h"

#include "platform/messages/MessageIds.h"
#include "support/grams/sync/EnglishScreenTexts.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/Gram.h"
#include "screens/otdr/trace/FaultLocatorRootContainer.h"
#include "screens/otdr/trace/RouteIconLabel.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/panels/EndPointValueContainer.h"
#include "screens/panels/FaultLocatorEndPointContainer.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/StatusContainer.h"
#include "screens/tools/ActionIconPanel.h"
#include "screens/tools/UtilityLaunchPanel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

using namespace lumidoc::screens::test;

// One fill request as the root issued it, kept in call order so that a test can ask for the first
// one.
struct FaultRootFill {
    int32_t x, y, w, h;
    uint32_t colour;
    int32_t style;
};
// One message text request. The colours and the last two arguments of the call are not kept.
struct FaultRootMessage {
    int32_t x, y, id, hAlign, vAlign;
};

// A fault-locator root that records its own drawing and whole redraws.
class RecordingFaultLocatorRoot : public CFaultLocatorRootContainer {
public:
    // Takes the label set and colour scheme from the manager's own fault-locator root, and the
    // same id and full-screen size. Children are not built here; SetUp does that.
    explicit RecordingFaultLocatorRoot(const CFaultLocatorRootContainer& model)
        : CFaultLocatorRootContainer(kRootId, 0, 0, 800, 600, model.GetLabelSet(), model.GetColourScheme(), nullptr)
    {
    }
    // Counts the call and then runs the real redraw, so its fills and messages are recorded as
    // well.
    void Redraw() override
    {
        ++wholeRedraws;
        CFaultLocatorRootContainer::Redraw();
    }
    // Replaces the drawing: the request is stored and nothing is painted by this override. The
    // same holds for the message override below.
    int32_t FillRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style) override
    {
        fills.push_back({x, y, w, h, colour, style});
        return 0;
    }
    int32_t DrawMessageTextIn(int32_t x, int32_t y, int32_t id, int32_t hAlign, int32_t vAlign, uint32_t, uint32_t,
                              int32_t, int32_t) override
    {
        messages.push_back({x, y, id, hAlign, vAlign});
        return 0;
    }
    void Clear()
    {
        wholeRedraws = 0;
        fills.clear();
        messages.clear();
    }
    int32_t wholeRedraws = 0;
    std::vector<FaultRootFill> fills;
    std::vector<FaultRootMessage> messages;
};

// Runs each test on a recording root built over the global screen manager. The children must exist
// before InitialiseRoot, and the final Clear drops whatever the set-up recorded, so counts start
// at 0. TearDown folds the launcher and zeroes the shared settings, because both can outlast a
// single test.
class FaultLocatorRootContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager_ = &UseGlobalScreenTestManager();
        ClearScreenTestStatus();
        // TearDown does not delete this root; it is handed to KeepForTheProcess instead.
        root_ = KeepForTheProcess(new RecordingFaultLocatorRoot(*manager_->GetFaultLocatorRoot()));
        root_->BuildChildren(*manager_, nullptr);
        root_->InitialiseRoot();
        root_->Clear();
    }
    void TearDown() override
    {
        root_->GetLauncherPanel()->SetExpanded(0);
        ScreenTestSettings().fill(0);
    }
    // Tells whether the guide text was requested since the last Clear, wherever it stands among
    // the messages.
    bool PromptDrawn() const
    {
        for (const FaultRootMessage& message : root_->messages) {
            if (message.id == kMsgFaultLocationGuide) {
                return true;
            }
        }
        return false;
    }
    CDisplayManager* manager_ = nullptr;
    RecordingFaultLocatorRoot* root_ = nullptr;
};

TEST_F(FaultLocatorRootContainerTest, ManagerBuildsTheRootWithItsChildren)
{
    // This test looks at the manager's own root, not the recording one from SetUp.
    CFaultLocatorRootContainer& root = *manager_->GetFaultLocatorRoot();
    ASSERT_TRUE(root.IsBuilt());
    EXPECT_EQ(root.GetId(), 42);
    for (const int32_t id : {2, 7, 3, 4, 5, 6, 12, 50, 52, 54}) {
        EXPECT_NE(root.FindChildById(id), nullptr) << id;
    }
    EXPECT_EQ(root.GetCursorBar()->IsVisible(), 0);
    EXPECT_EQ(root.GetLauncherPanel()->GetPlaneId(), kLauncherPlane);
    root.SetRouteIcon(3);
    EXPECT_EQ(root.GetRouteIcon()->GetRouteIndex(), 3);
}

TEST_F(FaultLocatorRootContainerTest, TracePanelMakesRoomForTheUnfoldedLauncherInItsFunction)
{
    struct Case {
        int32_t function;
        int32_t expanded;
        int32_t x;
        int32_t width;
    };
    // The panel's right edge stays at 670 in all three cases: 45 + 625 and 20 + 650. Only function
    // 9 with the launcher unfolded moves the left edge, by 25 pixels; function 1 ignores the
    // unfolded state.
    for (const Case& c : {Case{9, 1, 45, 625}, Case{9, 0, 20, 650}, Case{1, 1, 20, 650}}) {
        SetScreenTestSetting(DisplaySetting::MenuFunction, c.function);
        root_->GetLauncherPanel()->SetExpanded(c.expanded);
        root_->Redraw();
        EXPECT_EQ(root_->GetTracePanel()->GetX(), c.x) << c.function << " " << c.expanded;
        EXPECT_EQ(root_->GetTracePanel()->GetWidth(), c.width) << c.function << " " << c.expanded;
    }
}

TEST_F(FaultLocatorRootContainerTest, PromptBoxAndText)
{
    root_->Redraw();
    // An assertion that stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(root_->fills.empty());
    const FaultRootFill& box = root_->fills.front();
    EXPECT_EQ(box.x, 20);
    EXPECT_EQ(box.y, 460);
    EXPECT_EQ(box.w, 650);
    EXPECT_EQ(box.h, 90);
    EXPECT_EQ(box.colour, root_->GetColourScheme()->GetWord(SchemeEntry::PromptFill));
    EXPECT_EQ(box.style, 3);
    // Also guarantees that messages is not empty before back() is used. The prompt has to be the
    // last message the redraw requests.
    ASSERT_TRUE(PromptDrawn());
    const FaultRootMessage& text = root_->messages.back();
    EXPECT_EQ(text.x, 40);
    EXPECT_EQ(text.y, 480);
    EXPECT_EQ(text.hAlign, 0);
    EXPECT_EQ(text.vAlign, 0);
}

TEST_F(FaultLocatorRootContainerTest, PartialEventsRedrawWithoutTheWholeScreen)
{
    // A language change draws the prompt again directly, without going through Redraw.
    root_->OnLanguageChanged();
    EXPECT_EQ(root_->wholeRedraws, 0);
    EXPECT_TRUE(PromptDrawn());

    root_->Clear();
    const uint8_t phase = root_->GetStatusBar()->GetBlinkPhase();
    // Cleared beforehand so that the check after the tick can tell whether the periodic update
    // asked for a new wave drawing.
    root_->GetTracePanel()->SetWaveRedrawFlag(0);
    root_->OnPeriodicUpdate();
    EXPECT_EQ(root_->wholeRedraws, 0);
    EXPECT_FALSE(PromptDrawn());
    EXPECT_NE(root_->GetStatusBar()->GetBlinkPhase(), phase);
    EXPECT_EQ(root_->GetTracePanel()->GetWaveRedrawFlag(), 0);

    // Unlike the tick, a changed divide distance leads to exactly one whole redraw and raises the
    // wave flag.
    root_->OnDivideDistanceChanged();
    EXPECT_EQ(root_->wholeRedraws, 1);
    EXPECT_EQ(root_->GetTracePanel()->GetWaveRedrawFlag(), 1);
    root_->Clear();
    // After Clear the count starts again from 0, so the 1 below comes from this event alone: it
    // ends in a whole redraw.
    root_->OnMarkerValueChanged(); // not one of the root's own events
    EXPECT_EQ(root_->wholeRedraws, 1);
}

TEST_F(FaultLocatorRootContainerTest, HighlightsFollowTheFlagAndCloseTheToolBar)
{
    // Opened first, so that the closed state at the end is a result of the highlight calls and not
    // the starting state.
    root_->GetToolBar()->SetOpen(1);
    root_->SetHighlightsShown(1);
    EXPECT_EQ(root_->GetCursorBar()->IsVisible(), 1);
    root_->SetHighlightsShown(0);
    EXPECT_EQ(root_->GetCursorBar()->IsVisible(), 0);
    EXPECT_EQ(root_->GetToolBar()->IsOpen(), 0);
}

TEST_F(FaultLocatorRootContainerTest, EndPointWithoutEventsShowsTitleAndNoDistance)
{
    // The message texts are set up at their first lookup; the English texts
    // go in after that.
    char probe[8];
    GetMessageTextById(1, probe, sizeof probe);
    // Named, so that it stays in scope through the redraw and the title check below.
    const lumidoc::test::EnglishScreenTextRange texts;
    CFaultLocatorEndPointContainer& endPoint = *root_->GetEndPoint();
    // A leftover value: the redraw must replace 4321 with -1, the mark for no distance, when there
    // are no events.
    endPoint.GetValuePanel()->SetValue(4321);
    endPoint.Redraw();
    EXPECT_STREQ(endPoint.GetTitle()->GetText(), "Faulty Point");
    EXPECT_EQ(endPoint.GetValuePanel()->GetValue(), -1);
    EXPECT_EQ(endPoint.GetValuePanel()->GetX(), 2);
    EXPECT_EQ(endPoint.GetValuePanel()->GetWidth(), 436);
}

// The Analysis area answers the reference point's distance at index -1.
int32_t FaultEndTestDistance(const CGram&, int32_t index)
{
    // Index 0 gives 100000 and index 3 gives 400000, while a negative index gives 777000. That
    // number in a result would reveal that the reference point was read.
    return index < 0 ? 777000 : 100000 * (index + 1);
}

TEST(FaultLocatorEndDistanceTest, LastEventOrNoneNeverTheReferencePoint)
{
    const CGram gram;
    // The second argument is an event count, and the last event sits at count - 1. A count of 0
    // would lead to index -1 and 777000, so it has to answer -1 before the lookup. A count of 4
    // reads index 3 and gives 400000.
    EXPECT_EQ(FaultLocatorEndDistance(gram, 0, &FaultEndTestDistance), -1);
    EXPECT_EQ(FaultLocatorEndDistance(gram, -1, &FaultEndTestDistance), -1);
    EXPECT_EQ(FaultLocatorEndDistance(gram, 1, &FaultEndTestDistance), 100000);
    EXPECT_EQ(FaultLocatorEndDistance(gram, 4, &FaultEndTestDistance), 400000);
}

} // namespace
