// The power-monitor screen and its panel, and the momentary-disconnection
// screen: what they draw, and where a touch goes.

#include "support/screens/tools/LauncherTestSupport.h"

#include "gfx/toolkit/GTLabel.h"
#include "support/grams/sync/EnglishScreenTexts.h"
#include "params/GramAreaId.h"
#include "screens/otdr/status/MomentaryDisconnectionRootContainer.h"
#include "screens/otdr/status/PowerMonitorRootContainer.h"
#include "screens/panels/OpticalPowerMonitorContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

// Checks the power monitor and momentary disconnection screens by their drawing calls and by what
// touches lead to. Recording subclasses of the panel and its root store texts and images with
// their positions, so tests redraw and then search or compare these lists. Touches go through
// ReleaseOn, which turns a position inside a component into a screen position; the outcome shows
// up as an opened selector view or as an entry in the request list. The disconnection screen is
// built directly, and its box and text are read back.
struct MonitorText {
    int32_t x;
    int32_t y;
    std::string text;
};
// Keeps only the address of the pixels, which is enough because the test compares it with the
// address PowerMonitorIcon returns.
struct MonitorImage {
    int32_t x;
    int32_t y;
    const uint8_t* pixels;
};

class RecordingMonitorPanel : public COpticalPowerMonitorContainer {
public:
    RecordingMonitorPanel() : COpticalPowerMonitorContainer(30, 160, 90, 360, 380, nullptr, nullptr, nullptr)
    {
        // Called in the constructor's body, where this class's overrides and the list of texts are
        // already in place. 280 is also the title width that the root gives its own panel.
        Build(280, this);
    }
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t, int32_t) override
    {
        texts.push_back({x, y, text});
        return 0;
    }
    // Looks at y alone, so a row counts as drawn when any text stands at its height, whatever it
    // says.
    bool DrewAt(int32_t y) const
    {
        for (const MonitorText& t : texts) {
            if (t.y == y) {
                return true;
            }
        }
        return false;
    }
    std::vector<MonitorText> texts;
};

class RecordingMonitorRoot : public CPowerMonitorRootContainer {
public:
    // Takes label set and colour scheme from an existing root, so this one draws with the same
    // texts and colours while its output is recorded.
    explicit RecordingMonitorRoot(const CSchemedRootContainer& model)
        : CPowerMonitorRootContainer(kRootId, 0, 0, 800, 600, model.GetLabelSet(), model.GetColourScheme(), nullptr)
    {
        BuildChildren();
    }
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t, int32_t) override
    {
        texts.push_back({x, y, text});
        return 0;
    }
    int32_t PutImageIn(int32_t x, int32_t y, int32_t, int32_t, const uint8_t* pixels) override
    {
        images.push_back({x, y, pixels});
        return 0;
    }
    std::vector<MonitorText> texts;
    std::vector<MonitorImage> images;
};

// Kind 4 is the release that the panel acts on. A test passes 3 to show that another kind of event
// on the same spot has no effect.
int32_t ReleaseOn(cGTComponent& target, int32_t x, int32_t y, int32_t kind = 4)
{
    cGTComponent* receiver = nullptr;
    GtPointerEvent event{target.GetAbsoluteX() + x, target.GetAbsoluteY() + y, kind, &receiver};
    return target.DispatchPointer(event);
}

using PowerMonitorPanelTest = LauncherTest;

TEST_F(PowerMonitorPanelTest, ReferenceRowOnlyWhileTheStateIsZero)
{
    RecordingMonitorPanel panel;
    ToolRecordingView reference;
    LauncherToolViews views;
    views.opcReference = &reference;
    SetLauncherToolViews(views);

    ToolSettings()[{kAreaPowerMonitor, 4}] = 1;
    panel.Redraw();
    // The row at 190 is drawn in any case and proves that the redraw took place, so the missing
    // row at 250 means something.
    EXPECT_TRUE(panel.DrewAt(190));
    EXPECT_FALSE(panel.DrewAt(250));
    ReleaseOn(panel, 200, 260);
    EXPECT_EQ(reference.opened, 0);

    ToolSettings()[{kAreaPowerMonitor, 4}] = 0;
    // Without this the texts of the first redraw would still be searched.
    panel.texts.clear();
    panel.Redraw();
    EXPECT_TRUE(panel.DrewAt(250));
    ReleaseOn(panel, 200, 260);
    EXPECT_EQ(reference.opened, 1);
}

TEST_F(PowerMonitorPanelTest, AdjustmentOnlyInTheAdjustmentModeAndZeroSetOnRelease)
{
    RecordingMonitorPanel panel;
    panel.Redraw();
    // The test sets no adjustment mode, so the row at 310 is neither drawn nor open to touch.
    EXPECT_FALSE(panel.DrewAt(310));
    ReleaseOn(panel, 180, 320);
    EXPECT_TRUE(Requests().empty());

    ReleaseOn(panel, 180, 292, 3);
    EXPECT_TRUE(Requests().empty());
    // A different point of the same button: near its left edge instead of at 180,292. Just one
    // request must come from it, as the event of kind 3 before it left none.
    ReleaseOn(panel, 81, 303);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0], std::make_tuple(int32_t{kAreaPowerMonitor}, 3, 0));
}

TEST_F(PowerMonitorPanelTest, RootDrawsIconBySchemeAndCaptionAndPassesTouchToThePanel)
{
    char probe[8];
    GetMessageTextById(1, probe, sizeof probe);
    // A local object, so the English texts are in force up to the end of this test.
    const lumidoc::test::EnglishScreenTextRange texts;
    CDisplayManager& manager = UseGlobalScreenTestManager();
    auto* root = lumidoc::screens::test::KeepForTheProcess(
        new RecordingMonitorRoot(*static_cast<CSchemedRootContainer*>(manager.GetPowerMonitorRoot())));
    EXPECT_EQ(root->GetPanel()->GetLabel(COpticalPowerMonitorContainer::kTitleId)->GetWidth(), 280);
    // If both schemes had the same icon, the comparison in the loop could not tell whether the
    // scheme is respected.
    EXPECT_NE(PowerMonitorIcon(3), PowerMonitorIcon(0));
    for (const int32_t scheme : {0, 3}) {
        SetScreenTestSetting(DisplaySetting::ColourSchemeIndex, scheme);
        // Both lists are emptied for each scheme, because the checks look at the first entry,
        // which would otherwise come from the previous drawing.
        root->images.clear();
        root->texts.clear();
        root->Redraw();
        ASSERT_FALSE(root->images.empty());
        EXPECT_EQ(root->images.front().x, 240);
        EXPECT_EQ(root->images.front().y, 50);
        EXPECT_EQ(root->images.front().pixels, PowerMonitorIcon(scheme));
        ASSERT_FALSE(root->texts.empty());
        EXPECT_EQ(root->texts.front().x, 292);
        EXPECT_EQ(root->texts.front().y, 80);
        EXPECT_EQ(root->texts.front().text, "Max. Input Power 0dBm");
    }
    // The panel sits at 160,90 inside the root, so this is the panel's point 180,292 given in root
    // coordinates, 340,382. The request equals the one from touching the panel directly.
    ReleaseOn(*root, 160 + 180, 90 + 292);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0], std::make_tuple(int32_t{kAreaPowerMonitor}, 3, 0));
}

TEST(MomentaryDisconnectionRootTest, CentredTextInsideTheBox)
{
    CMomentaryDisconnectionRootContainer root(41, 0, 0, 800, 600, nullptr, nullptr, nullptr);
    root.Build();
    // Stops the test if Build made no box, since the following lines use the pointer.
    ASSERT_NE(root.GetBox(), nullptr);
    EXPECT_EQ(root.GetBox()->GetX(), 100);
    EXPECT_EQ(root.GetText()->GetWidth(), 364);
    EXPECT_EQ(root.GetText()->GetY(), 157);
    EXPECT_STREQ(root.GetText()->GetText(), "measuring momentary disconnection of cable");
    // The text has to be a child of the box, found there by its id as the very same object.
    EXPECT_EQ(root.GetBox()->FindChildById(CMomentaryDisconnectionRootContainer::kTextId), root.GetText());
}

} // namespace
