/*
 * Checks the fibre scope screen by recording the texts, fills, outlines and images it draws, then
 * looking them up by position. The screen has a normal view with file texts and key images, and an
 * enlarged view with the analysis verdict and counts. Its inputs are the menu function, the tool
 * settings, a scope whose state and result are plain fields, and the global
 * FiberScopeAnalysisRequested flag. The records pile up over redraws, so a test that draws more
 * than once clears them in between.
 */
#include "support/screens/tools/LauncherTestSupport.h"
#include "ToolScreenTextScope.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "gfx/WindowManager.h"
#include "params/GramAreaId.h"
#include "screens/tools/FiberScopeRootContainer.h"
#include "screens/tools/ToolImages.h"
#include "trace/multicore/MulticoreFiber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

// Answers with whatever the test has put in its two fields, so no analysis has to run. It starts
// in kAnalysisNone.
class FinishedAnalysisScope : public CFiberScopeManager {
public:
    int32_t GetAnalysisState() const override { return state; }
    EndFaceResult GetAnalysisResult() const override { return result; }

    int32_t state = kAnalysisNone;
    EndFaceResult result;
};

struct ScopeText {
    int32_t x;
    int32_t y;
    std::string text;
    int32_t hAlign;
};

using ScopeRect = std::tuple<int32_t, int32_t, int32_t, int32_t, uint32_t>;

// Replaces the drawing calls with lists, and the lookups of the scope and the current fibre with
// members that a test can set.
class RecordingScopeRoot : public CFiberScopeRootContainer {
public:
    RecordingScopeRoot() : CFiberScopeRootContainer(45, 0, 0, 800, 600, nullptr, &GetScreenColourScheme(), nullptr)
    {
        // Runs in the constructor body, when the lists below are already constructed, so anything
        // drawn while building can be recorded.
        BuildChildren();
    }
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t hAlign, int32_t, uint32_t, uint32_t,
                       int32_t) override
    {
        texts.push_back({x, y, text, hAlign});
        return 0;
    }
    int32_t FillRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t) override
    {
        fills.emplace_back(x, y, w, h, colour);
        return 0;
    }
    int32_t DrawRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t, int32_t) override
    {
        outlines.emplace_back(x, y, w, h, colour);
        return 0;
    }
    int32_t PutImageIn(int32_t x, int32_t y, int32_t, int32_t, const uint8_t* pixels) override
    {
        // Keeps the address of the pixels, not a copy; HasImage recognises an image by that
        // address.
        images.emplace_back(x, y, pixels);
        return 0;
    }
    // Needed between two redraws whose results differ, because TextAt returns the oldest match.
    void Clear()
    {
        texts.clear();
        fills.clear();
        outlines.clear();
        images.clear();
    }
    // The total over the four lists, used to tell whether an event drew anything at all.
    size_t Draws() const { return texts.size() + fills.size() + outlines.size() + images.size(); }
    // The text drawn at (x, y); "<none>" without one.
    std::string TextAt(int32_t x, int32_t y) const
    {
        // The position must match exactly. If a spot was drawn twice since the last Clear, the
        // first text wins.
        for (const ScopeText& text : texts) {
            if (text.x == x && text.y == y) {
                return text.text;
            }
        }
        return "<none>";
    }
    bool HasImage(int32_t x, int32_t y, ToolImageId id) const
    {
        for (const auto& image : images) {
            if (image == std::make_tuple(x, y, GetToolImage(id).pixels)) {
                return true;
            }
        }
        return false;
    }

    std::vector<ScopeText> texts;
    std::vector<ScopeRect> fills;
    std::vector<ScopeRect> outlines;
    std::vector<std::tuple<int32_t, int32_t, const uint8_t*>> images;
    FinishedAnalysisScope scope;
    CMulticoreFiber* fibre = nullptr;
    int32_t fibreNumber = 12;
    int32_t coreIndex = 0;

protected:
    // The override is const but has to hand out a mutable reference, so the const is cast away
    // from the member.
    CFiberScopeManager& ScopeManager() const override { return const_cast<FinishedAnalysisScope&>(scope); }
    // The number and core are filled in even while the fibre is null, which it is until a test
    // points it at an object.
    CMulticoreFiber* FindCurrentFibre(int32_t& number, int32_t& core) const override
    {
        number = fibreNumber;
        core = coreIndex;
        return fibre;
    }
};

class FiberScopeRootContainerTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        // The flag is global and would carry a request from one test into the next; it is cleared
        // before and after each.
        FiberScopeAnalysisRequested.store(0);
        // Menu function 8 is the starting point because the function key area exists in it; tests
        // that want it gone switch to 7.
        SetScreenTestSetting(DisplaySetting::MenuFunction, 8);
    }
    void TearDown() override
    {
        FiberScopeAnalysisRequested.store(0);
        LauncherTest::TearDown();
    }
    static uint32_t Word(SchemeEntry entry) { return GetScreenColourScheme().GetWord(entry); }

    RecordingScopeRoot root;
};

TEST_F(FiberScopeRootContainerTest, NormalViewFramesThePictureAndShowsTheFileTexts)
{
    root.SetFileName("SCOPE001.BMP");
    root.SetMessageText("SCOPE002.BMP");
    root.Redraw();
    const std::vector<ScopeRect>& fills = root.fills;
    // The picture area is inset by 20 on the left, right and top: 160 + 20 = 180, 90 + 20 = 110
    // and 360 - 40 = 320. The white outline is one pixel wider and higher than the fill.
    EXPECT_NE(std::find(fills.begin(), fills.end(), ScopeRect{160, 90, 360, 380, Word(SchemeEntry::ProbeImageFill)}),
              fills.end());
    EXPECT_NE(std::find(fills.begin(), fills.end(), ScopeRect{180, 110, 320, 240, kGtColourBlack}), fills.end());
    const std::vector<ScopeRect>& outlines = root.outlines;
    EXPECT_NE(std::find(outlines.begin(), outlines.end(), ScopeRect{160, 90, 361, 381, kGtColourWhite}),
              outlines.end());
    for (const int32_t y : {40, 500, 540}) {
        const std::string caption = root.TextAt(60, y);
        EXPECT_EQ(caption.substr(caption.size() - 3), " : ") << "caption at y " << y;
    }
    EXPECT_EQ(root.TextAt(120, 56), "SCOPE001.BMP");
    EXPECT_EQ(root.TextAt(120, 556), "SCOPE002.BMP");
    EXPECT_EQ(root.TextAt(665, 40), "Unknown");
    EXPECT_TRUE(root.HasImage(760, 466, ToolImageId::MenuKey));
    EXPECT_TRUE(root.HasImage(690, 466, ToolImageId::FunctionKey));
    EXPECT_TRUE(root.HasFunctionKeyArea());
    // Names come in the display language's code page and are kept as UTF-8.
    root.SetFileName("CAF\xC9.BMP");
    // The single byte C9 becomes the two bytes C3 89, so the stored name is one byte longer than
    // the one passed in.
    EXPECT_STREQ(root.GetSavedFileName(), "CAF\xC3\x89.BMP");
    SetScreenTestSetting(DisplaySetting::MenuFunction, 7);
    EXPECT_FALSE(root.HasFunctionKeyArea());
}

TEST_F(FiberScopeRootContainerTest, MultiFiberProjectShowsTheFibreBadgeInsteadOfTheFileTexts)
{
    CMulticoreFiber fibre;
    root.fibre = &fibre;
    root.coreIndex = 2;
    ToolSettings()[{kAreaMultiFiber, 32}] = 1;
    SetScreenTestSetting(DisplaySetting::MenuFunction, 7);
    root.Redraw();
    // The badge joins the fibre number 12 with a letter for the core index, counted from zero: 0
    // is a, so 2 is c.
    EXPECT_EQ(root.TextAt(730, 505), "12c");
    EXPECT_EQ(root.TextAt(120, 56), "<none>");
    EXPECT_EQ(root.TextAt(665, 40), "Unknown");
    EXPECT_FALSE(root.HasImage(690, 466, ToolImageId::FunctionKey));
}

TEST_F(FiberScopeRootContainerTest, EnlargedViewShowsTheFinishedAnalysis)
{
    root.scope.state = CFiberScopeManager::kAnalysisDone;
    root.scope.result.pass = 1;
    // Of the 3 scratches, 1 is in coreScratch1. The row at y 564 therefore reads 1, 0 and 2, the
    // last being what remains. Counts are padded to three characters.
    root.scope.result.scratches = 3;
    root.scope.result.coreScratch1 = 1;
    root.scope.result.contactDefects = 4;
    FiberScopeAnalysisRequested.store(1);
    root.SetEnlargedView(1);
    root.Redraw();
    // Drawing a finished analysis takes the request back; compare the pending case in the next
    // test, where the flag stays set.
    EXPECT_EQ(FiberScopeAnalysisRequested.load(), 0);
    EXPECT_EQ(root.TextAt(235, 564), "  1");
    EXPECT_EQ(root.TextAt(335, 564), "  0");
    EXPECT_EQ(root.TextAt(435, 564), "  2");
    EXPECT_EQ(root.TextAt(435, 586), "  4");
    EXPECT_TRUE(root.HasImage(34, 554, ToolImageId::CheckMark));
    // The state and caption texts of the normal view must be absent from the enlarged one.
    EXPECT_EQ(root.TextAt(665, 40), "<none>");
    EXPECT_EQ(root.TextAt(60, 40), "<none>");

    root.scope.result.pass = 0;
    root.Clear();
    root.Redraw();
    EXPECT_TRUE(root.HasImage(34, 554, ToolImageId::Cross));
}

TEST_F(FiberScopeRootContainerTest, EnlargedViewTellsTheFibreTypeAndConnectorStandard)
{
    // The window manager clears the registered texts when it is first built.
    GetWindowManager();
    ToolScreenTextScope texts;
    root.SetEnlargedView(1);
    // Indexed by the setting's value: 3 has no name and shows dashes, while 4 and 5 share one.
    const char* const standards[] = {"UPC", "SPC", "APC", "---", "User", "User"};
    for (int32_t value = 0; value < 6; ++value) {
        ToolSettings()[{kAreaFiberScope, 16}] = value;
        // Set to 1 for the first round alone, so one loop covers both fibre types: SM for 1, MM
        // for 0.
        ToolSettings()[{kAreaFiberScope, 15}] = value == 0 ? 1 : 0;
        root.Clear();
        root.Redraw();
        EXPECT_EQ(root.TextAt(625, 586), standards[value]) << "FiberScope 16 = " << value;
        EXPECT_EQ(root.TextAt(625, 564), value == 0 ? "SM" : "MM");
    }
    // Neither finished nor asked for: no counts and no message.
    EXPECT_EQ(root.TextAt(335, 542), "<none>");
    EXPECT_EQ(root.TextAt(235, 564), "<none>");
    // Requested while the scope is still in kAnalysisNone: the message appears instead of counts,
    // and the request must survive the redraw.
    FiberScopeAnalysisRequested.store(1);
    root.Clear();
    root.Redraw();
    EXPECT_EQ(root.TextAt(335, 542), "Pass/Fail Analyzing...");
    EXPECT_EQ(FiberScopeAnalysisRequested.load(), 1);
}

TEST_F(FiberScopeRootContainerTest, ScreenEventsRedrawOnlyTheNormalView)
{
    using Event = void (CFiberScopeRootContainer::*)();
    const Event events[] = {&CFiberScopeRootContainer::OnLanguageChanged, &CFiberScopeRootContainer::OnDateTimeChanged,
                            &CFiberScopeRootContainer::OnToolStateChanged,
                            &CFiberScopeRootContainer::OnPowerMeterChanged};
    for (const Event event : events) {
        root.SetEnlargedView(1);
        // Comes after the switch of view, so that anything the switch itself draws is not counted
        // against the event.
        root.Clear();
        (root.*event)();
        EXPECT_EQ(root.Draws(), 0U);
        root.SetEnlargedView(0);
        (root.*event)();
        EXPECT_NE(root.Draws(), 0U);
    }
}

TEST_F(FiberScopeRootContainerTest, BackgroundFollowsTheSavedPicture)
{
    // If both entries had the same colour, the checks below would pass whichever one was selected.
    ASSERT_NE(Word(SchemeEntry::GraphFill), Word(SchemeEntry::RootFill));
    root.SelectBackground(1);
    EXPECT_EQ(root.GetFillColour(), Word(SchemeEntry::GraphFill));
    root.SelectBackground(0);
    EXPECT_EQ(root.GetFillColour(), Word(SchemeEntry::RootFill));
}

} // namespace
