/*
 * Checks when the overlay info box is drawn, what it shows and where. The box takes its texts from
 * two label items in the display manager's label set, which are backed here by a gram with fixed
 * answers. Layout, menu function and level switch decide whether the box appears, which distance
 * function it selects and whether the level stands beside the distance. The expected texts are
 * read from the same label items after drawing, because drawing may change the function of the
 * distance item.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"
#include "support/screens/display/ScreenTestSupport.h"

#include "params/Gram.h"
#include "params/GramFunctionRequest.h"
#include "params/values/LabelItem.h"
#include "params/values/LabelLayoutTable.h"
#include "screens/display/OverlayInfoBox.h"
#include "screens/display/ScreenPlanes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace lumidoc::gfx::test;
using namespace lumidoc::screens::test;

constexpr int32_t kInfoBoxDistanceItem = 28;
constexpr int32_t kInfoBoxLevelItem = 29;
constexpr uint8_t kInfoBoxText = 30;
constexpr uint8_t kInfoBoxFill = 215;
constexpr uint8_t kInfoBoxFrame = 180;

// Answers every get request of the label items with a value of its own per
// function: the distance (3), the alternate distance (4) and the level (5).
class InfoBoxTestGram : public CGram {
public:
    // The answer travels in the request. Functions from 6 up get 0, which also keeps the index
    // inside the six-entry table.
    int32_t Dispatch(GramFunctionRequest* request) override
    {
        const uint32_t values[] = {0, 0, 0, 1234500, 6789000, 1500};
        request->SetValue32(request->function < 6 ? values[request->function] : 0);
        return 0;
    }
};

// Label items 28 and 29 over the test gram in the manager's label set.
void FillInfoBoxLabels(CDisplayManager& manager, CGram& gram)
{
    // The new items replace whatever the slots held and are given the gram's address, so they must
    // be removed before the gram goes away.
    LabelSet& labels = manager.GetLabelSet();
    for (const int32_t item : {kInfoBoxDistanceItem, kInfoBoxLevelItem}) {
        labels[static_cast<size_t>(item)] =
            std::make_unique<LabelItem>(GetLabelLayoutTable()[static_cast<size_t>(item)], nullptr, &gram);
    }
}

// The number part and unit of an item, as the box joins them.
std::string InfoBoxItemText(CDisplayManager& manager, int32_t item)
{
    // Value and unit are fetched separately, so the result holds no separator that the box does
    // not draw.
    char number[64] = {};
    char unit[64] = {};
    GetLabelText(manager.GetLabelSet(), item, kLabelValueWithoutUnit, number, sizeof number);
    GetLabelText(manager.GetLabelSet(), item, kLabelUnit, unit, sizeof unit);
    return std::string(number) + unit;
}

TEST(OverlayInfoBoxTest, StartsDisabledWithoutColours)
{
    CDisplayManager manager;
    OverlayInfoBox box(manager);
    EXPECT_EQ(box.IsEnabled(), 0);
    EXPECT_EQ(box.GetTextColour(), kTransparentColour);
    EXPECT_EQ(box.GetFillColour(), kTransparentColour);
    EXPECT_EQ(box.GetFrameColour(), kTransparentColour);
    box.SetEnabled(1);
    // The three values differ, so a mix-up in the order text, fill, frame would show.
    box.SetColours(1, 2, 3);
    EXPECT_EQ(box.IsEnabled(), 1);
    EXPECT_EQ(box.GetTextColour(), 1);
    EXPECT_EQ(box.GetFillColour(), 2);
    EXPECT_EQ(box.GetFrameColour(), 3);
}

TEST(OverlayInfoBoxTest, BoxTextsAndGatingOverThePlane)
{
    static_assert(kOverlayPlane == kToolkitPlane);
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        CDisplayManager& manager = MakeScreenTestManager();
        InfoBoxTestGram gram;
        FillInfoBoxLabels(manager, gram);
        OverlayInfoBox box(manager);
        box.SetColours(kInfoBoxText, kInfoBoxFill, kInfoBoxFrame);
        const int32_t x = 300;
        const int32_t y = 100;
        // The text line is centred in the 28-pixel box height; integer division puts an odd spare
        // pixel below it.
        const int32_t textTop = y + (28 - GetFontHeight(0)) / 2;
        struct Case {
            const char* name;
            uint8_t enabled;
            int32_t layout;
            int32_t menu;
            int32_t levelSwitch;
            bool drawn;
            int32_t distanceFunction; // item 28's function after drawing
            bool level;
        };
        // Layouts 0, 2 and 10 draw nothing, even when enabled. In menu 1, layouts 1 and 5 switch
        // the distance to function 4 and show the level if the switch is on, while layout 8 keeps
        // function 3 and shows no level. Menu 7 keeps function 3 in any layout tried and obeys the
        // switch. Menus 13 and 14 show the level with the switch off.
        const Case kCases[] = {
            {"disabled", 0, 1, 1, 1, false, 3, false},
            {"plain layout", 1, 0, 1, 1, false, 3, false},
            {"layout 2", 1, 2, 1, 1, false, 3, false},
            {"layout 10", 1, 10, 1, 1, false, 3, false},
            {"alternate layout 1, trace menu", 1, 1, 1, 1, true, 4, true},
            {"alternate layout 5, switch off", 1, 5, 1, 0, true, 4, false},
            {"layout 8, trace menu", 1, 8, 1, 1, true, 3, false},
            {"multi-fibre menu keeps the item", 1, 8, 7, 1, true, 3, true},
            {"multi-fibre, switch off", 1, 1, 7, 0, true, 3, false},
            {"multi-trace menu", 1, 8, 13, 0, true, 3, true},
            {"schedule menu", 1, 5, 14, 0, true, 3, true},
        };
        for (const Case& c : kCases) {
            scene.Clear();
            // A drawn case can leave the item on function 4, so each case starts again from 3;
            // otherwise the cases that expect 3 would depend on their order.
            SetLabelItemKind(manager.GetLabelSet(), kInfoBoxDistanceItem, 3);
            manager.GetOtdrRoot()->SetLayoutMode(c.layout);
            SetScreenTestSetting(DisplaySetting::MenuFunction, c.menu);
            SetScreenTestSetting(DisplaySetting::CursorLevelShown, c.levelSwitch);
            box.SetEnabled(c.enabled);
            box.Draw(x, y);
            // For a case that is not drawn, an empty plane is the whole check; its last two
            // columns are not read.
            if (!c.drawn) {
                EXPECT_EQ(ToolkitScene::Count(0, 0, 799, 599), 0) << c.name;
                continue;
            }
            EXPECT_EQ(manager.GetLabelSet()[kInfoBoxDistanceItem]->GetFunction(), c.distanceFunction) << c.name;
            // The box: 210 x 28 from (x, y), framed, nothing outside it.
            EXPECT_EQ(ToolkitScene::Count(0, 0, 799, 599), 210 * 28) << c.name;
            // Two opposite corners pin the frame to the full extent, and the pixel one row below
            // the top edge shows that the frame is one pixel thick there.
            EXPECT_EQ(ToolkitScene::At(x, y), kInfoBoxFrame) << c.name;
            EXPECT_EQ(ToolkitScene::At(x + 209, y + 27), kInfoBoxFrame) << c.name;
            EXPECT_EQ(ToolkitScene::At(x + 205, y + 1), kInfoBoxFill) << c.name;
            const std::string distance = InfoBoxItemText(manager, kInfoBoxDistanceItem);
            // An empty text would match a blank area and let the comparison below pass without
            // anything drawn.
            ASSERT_FALSE(distance.empty());
            EXPECT_EQ(ToolkitScene::TextAt(x, textTop, kInfoBoxText), distance) << c.name;
            const std::string level = InfoBoxItemText(manager, kInfoBoxLevelItem);
            ASSERT_FALSE(level.empty());
            // The level has its own start 110 pixels into the box, so a hidden level leaves that
            // place blank rather than moving the distance.
            EXPECT_EQ(ToolkitScene::TextAt(x + 110, textTop, kInfoBoxText), c.level ? level : "") << c.name;
        }
        // The items hold the address of the local gram, while the manager is reached by reference
        // and outlasts this scope.
        manager.GetLabelSet()[kInfoBoxDistanceItem].reset();
        manager.GetLabelSet()[kInfoBoxLevelItem].reset();
    });
}

} // namespace
