/*
 * Drives a power meter root container and checks which panel is visible, what it draws and which
 * menu keys a pointer release posts. A subclass overrides the drawing calls and the fibre lookup,
 * so a Redraw fills vectors and the current record is the one the test assigned. Tests change a
 * display setting first and then call Redraw or ApplyLogView to make it take effect. Recorded
 * texts pile up over several redraws until a test clears them.
 */
#include "support/screens/tools/LauncherTestSupport.h"

#include "params/GramAreaId.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/tools/OpticalPowerContainer.h"
#include "screens/tools/OpticalPowerLogPanel.h"
#include "screens/tools/PowerMeterRootContainer.h"
#include "trace/multicore/MulticoreFiber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

struct RootText {
    int32_t x;
    int32_t y;
    std::string text;
};

class RecordingPowerMeterRoot : public CPowerMeterRootContainer {
public:
    RecordingPowerMeterRoot() : CPowerMeterRootContainer(35, 0, 0, 800, 600, nullptr, nullptr, nullptr)
    {
        // Called in this constructor's body, where the base is complete and virtual calls already
        // reach the overrides below.
        BuildChildren();
    }
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t,
                       int32_t) override
    {
        texts.push_back({x, y, text});
        return 0;
    }
    int32_t DrawLineIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t, int32_t, uint32_t,
                       int32_t) override
    {
        // Keeps the x of vertical lines and drops their extent, so the tests can check where table
        // columns stand but not how tall they are.
        if (x0 == x1) {
            verticals.push_back(x0);
        }
        (void)y0;
        (void)y1;
        return 0;
    }
    // Matches y exactly and returns the texts in drawing order, which lets a test compare a whole
    // table row with one list.
    std::vector<std::string> TextsAt(int32_t y) const
    {
        std::vector<std::string> found;
        for (const RootText& t : texts) {
            if (t.y == y) {
                found.push_back(t.text);
            }
        }
        return found;
    }

    std::vector<RootText> texts;
    std::vector<int32_t> verticals;
    std::vector<bool> keyDraws; // second key drawn
    // Not owned. Null stands for no record; otherwise the object must live until the last Redraw
    // that looks it up.
    CMulticoreFiber* fibre = nullptr;
    int32_t fibreNumber = 12;
    int32_t coreIndex = 0;

protected:
    CMulticoreFiber* FindCurrentFibre(int32_t& number, int32_t& core) const override
    {
        number = fibreNumber;
        core = coreIndex;
        return fibre;
    }
    void DrawTouchKeys(bool second) override { keyDraws.push_back(second); }
};

// The key poster captures nothing, so it reaches its list through this static, which outlives each
// test.
std::vector<uint16_t>& PostedKeys()
{
    static std::vector<uint16_t> keys;
    return keys;
}

class PowerMeterRootContainerTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        PostedKeys().clear();
        SetMenuKeyPoster([](uint16_t key) { PostedKeys().push_back(key); });
    }
    void TearDown() override
    {
        SetMenuKeyPoster(nullptr);
        LauncherTest::TearDown();
    }
    void Release(int32_t x, int32_t y)
    {
        cGTComponent* receiver = nullptr;
        GtPointerEvent event{x, y, 4, &receiver};
        root.DispatchPointer(event);
    }

    // Constructed with the fixture, before SetUp runs, so settings made in a test come after the
    // container has been built.
    RecordingPowerMeterRoot root;
};

TEST_F(PowerMeterRootContainerTest, LogViewChoosesThePanel)
{
    SetScreenTestSetting(DisplaySetting::PowerMeterLogView, 0);
    root.ApplyLogView();
    EXPECT_EQ(root.GetReadingPanel()->IsVisible(), 1);
    EXPECT_EQ(root.GetLogPanel()->IsVisible(), 0);
    EXPECT_FALSE(root.CheckLogView());
    // A value of 3 selects the log panel just as 1 does in the next test, so the setting is more
    // than an on/off flag.
    SetScreenTestSetting(DisplaySetting::PowerMeterLogView, 3);
    root.ApplyLogView();
    EXPECT_EQ(root.GetReadingPanel()->IsVisible(), 0);
    EXPECT_EQ(root.GetLogPanel()->IsVisible(), 1);
    EXPECT_TRUE(root.CheckLogView());
}

TEST_F(PowerMeterRootContainerTest, LogViewReadingRedrawsOnlyAfterRecompute)
{
    SetScreenTestSetting(DisplaySetting::PowerMeterLogView, 1);
    root.ApplyLogView();
    // The first answers wait for the cursors to rest; then one recompute, then
    // nothing until something changes.
    std::vector<int32_t> answers;
    for (int32_t call = 0; call < 4; ++call) {
        answers.push_back(root.UpdateReading());
    }
    // The single 1 may come in any of the first three calls, but the last answer must be 0, so the
    // recompute is due by the third call.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), 1), 1);
    EXPECT_EQ(answers.back(), 0);
}

TEST_F(PowerMeterRootContainerTest, SecondTouchKeyOnlyInThePowerMeterFunction)
{
    SetScreenTestSetting(DisplaySetting::MenuFunction, 5);
    root.Redraw();
    // An assertion, because back() on an empty vector is undefined.
    ASSERT_FALSE(root.keyDraws.empty());
    EXPECT_TRUE(root.keyDraws.back());
    Release(700, 476);
    EXPECT_EQ(PostedKeys(), std::vector<uint16_t>{20});

    PostedKeys().clear();
    SetScreenTestSetting(DisplaySetting::MenuFunction, 2);
    root.Redraw();
    EXPECT_FALSE(root.keyDraws.back());
    Release(700, 476);
    EXPECT_TRUE(PostedKeys().empty());
    // Where the second key is not offered, a touch on its place is silent: no key is posted and no
    // refusal is shown.
    EXPECT_TRUE(ToolRefusals().empty());
    Release(770, 476); // the first key answers in every function
    EXPECT_EQ(PostedKeys(), std::vector<uint16_t>{1});
}

TEST_F(PowerMeterRootContainerTest, FibreResultsTableInTheMultiFibreFunction)
{
    SetScreenTestSetting(DisplaySetting::MenuFunction, 7);
    root.Redraw();
    const std::vector<std::string> headers = root.TextsAt(491);
    EXPECT_EQ(headers, (std::vector<std::string>{"nm", "Data", "Mod.", "Ref", "Offset", "Date"}));
    // Checks presence only, so further vertical lines would not fail the test.
    for (const int32_t x : {130, 240, 295, 410, 500}) {
        EXPECT_NE(std::find(root.verticals.begin(), root.verticals.end(), x), root.verticals.end()) << x;
    }
    EXPECT_TRUE(root.TextsAt(505).empty()); // no record: an empty fibre box
    EXPECT_TRUE(root.TextsAt(513).empty());

    SetScreenTestSetting(DisplaySetting::MenuFunction, 5);
    // Without this the headings recorded in function 7 would still be found at y 491.
    root.texts.clear();
    root.Redraw();
    EXPECT_TRUE(root.TextsAt(491).empty());
}

TEST_F(PowerMeterRootContainerTest, FibreBoxNamesTheCore)
{
    CMulticoreFiber fibre;
    fibre.Initialise();
    // Only entry 0 is marked as measured. It fills the row at y 513, and the next row, 22 lower at
    // 535, stays empty.
    fibre.GetPowerMeterData(0)->SetDataFlag(1);
    fibre.GetPowerMeterData(0)->SetWavelength(1310);
    root.fibre = &fibre;
    SetScreenTestSetting(DisplaySetting::MenuFunction, 7);
    struct Case {
        int32_t coreRange;
        const char* box;
    };
    for (const Case c : {Case{1, "12a"}, Case{0, "12"}}) {
        // With fibre number 12 and core index 0, a setting of 1 adds the letter for the core and
        // gives "12a", while 0 leaves the plain "12".
        ToolSettings()[{kAreaMultiFiber, 32}] = c.coreRange;
        root.texts.clear();
        root.Redraw();
        EXPECT_EQ(root.TextsAt(505), std::vector<std::string>{c.box});
    }
    // Reads the texts left by the last pass of the loop, one for each of the six columns.
    const std::vector<std::string> firstRow = root.TextsAt(513);
    ASSERT_EQ(firstRow.size(), 6u);
    EXPECT_EQ(firstRow[0], "1310nm");
    EXPECT_TRUE(root.TextsAt(535).empty()); // entries not measured stay empty
}

TEST_F(PowerMeterRootContainerTest, HoldStateReachesTheReadout)
{
    root.SetHoldState(2);
    EXPECT_EQ(root.GetHoldState(), 2);
    // The container keeps the state as given, while the panel gets a caption variant derived from
    // it: 2 becomes 1, and 0 stays 0.
    EXPECT_EQ(root.GetReadingPanel()->GetCaptionVariant(), 1);
    root.SetHoldState(0);
    EXPECT_EQ(root.GetReadingPanel()->GetCaptionVariant(), 0);
}

} // namespace
