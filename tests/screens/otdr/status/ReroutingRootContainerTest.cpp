/*
 * Checks how the rerouting root places its children and what its redraws put on the root plane.
 * The first test compares child ids, preview rows and cell positions with fixed numbers. The
 * second draws on the root plane and reads it back. There a root redraw and a periodic update must
 * leave the bytes alone, while RedrawPanels writes captions and separators but no values. The
 * second test takes row texts from the same label set the panels use, so the two sides agree on
 * wording.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"
#include "support/screens/display/ScreenTestSupport.h"

#include "screens/display/ScreenPlanes.h"
#include "screens/otdr/status/ReroutingRootContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lumidoc::gfx::test;
using namespace lumidoc::screens::test;

// Copies the plane from its first row, stride times kScreenHeight bytes. The result is a snapshot,
// so later drawing does not change a vector taken earlier.
std::vector<uint8_t> ReroutingPlaneBytes()
{
    SurfaceView view;
    EXPECT_TRUE(GetSurfaceView(kRootPlane, &view));
    return std::vector<uint8_t>(view.pixels, view.pixels + static_cast<size_t>(view.stride) * kScreenHeight);
}

TEST(ReroutingRootContainerTest, BuildsItsChildrenAndPreviewRows)
{
    CDisplayManager& manager = MakeScreenTestManager();
    auto* root = static_cast<CReroutingRootContainer*>(manager.GetReroutingRoot());
    ASSERT_NE(root->GetStatusBar(), nullptr);
    EXPECT_EQ(root->FindChildById(CStatusContainer::kId), root->GetStatusBar());
    EXPECT_EQ(root->FindChildById(4), root->GetList());
    EXPECT_EQ(root->FindChildById(6), root->GetPreview());
    EXPECT_EQ(root->FindChildById(7), root->GetSummary());
    EXPECT_EQ(root->GetPreview()->GetX(), 8);
    EXPECT_EQ(root->GetPreview()->GetY(), 304);
    // Label items by preview row; the order matters because row r is checked against items[r] for
    // both its item and its value width.
    const int32_t items[] = {171, 172, 0, 1, 3, 173};
    for (int32_t row = 0; row < CReroutingPreviewContainer::kRowCount; ++row) {
        cGTLumpLabelSet* set = root->GetPreview()->GetRow(row);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(CReroutingPreviewContainer::GetRowLabelItem(row), items[row]);
        EXPECT_EQ(set->GetY(), 4 + 17 * row);
        // Rows 3 and 4 start their value 40 pixels further right, at 178 instead of 138. The cell
        // after it follows 64 pixels later, at 242 or 202.
        const int32_t valueX = row == 3 || row == 4 ? 178 : 138;
        EXPECT_EQ(set->GetItem(2)->GetX(), valueX) << row;
        EXPECT_EQ(set->GetItem(3)->GetX(), valueX + 64) << row;
        EXPECT_EQ(set->GetItem(3)->GetWidth(), 8 * GetLabelLayoutValue(items[row])) << row;
    }
    EXPECT_NE(root->GetPreview()->FindChildById(7), nullptr);
    EXPECT_NE(root->GetPreview()->FindChildById(8), nullptr);
}

TEST(ReroutingRootContainerTest, RootRedrawLeavesThePlaneAndPanelsDrawCaptionsOnly)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        AttachWindow(kRootPlane);
        CDisplayManager& manager = MakeScreenTestManager();
        auto* root = static_cast<CReroutingRootContainer*>(manager.GetReroutingRoot());
        LookupWindow(kRootPlane)->ClearRect(0, 0, 799, 599);
        // The filled block gives the plane content to lose: on a blank plane, a redraw that
        // cleared it would go unnoticed.
        LookupWindow(kRootPlane)->FillRect(100, 100, 300, 200, 30);
        const std::vector<uint8_t> before = ReroutingPlaneBytes();
        root->Redraw();
        root->OnPeriodicUpdate();
        EXPECT_TRUE(ReroutingPlaneBytes() == before);

        // Starts from an empty plane so that the pixel counts below see only what RedrawPanels
        // draws.
        LookupWindow(kRootPlane)->ClearRect(0, 0, 799, 599);
        root->RedrawPanels();
        for (int32_t row = 0; row < CReroutingPreviewContainer::kRowCount; ++row) {
            const cGTLumpLabelSet* set = root->GetPreview()->GetRow(row);
            char caption[kGtTitleBytes] = {};
            GetLabelText(manager.GetLabelSet(), CReroutingPreviewContainer::GetRowLabelItem(row), kLabelCaption,
                         caption, sizeof caption);
            EXPECT_EQ(std::string(set->GetItem(0)->GetText()), caption) << row;
            EXPECT_EQ(std::string(set->GetItem(1)->GetText()), " : ") << row;
            EXPECT_EQ(std::string(set->GetItem(2)->GetText()), "") << row;
            EXPECT_EQ(std::string(set->GetItem(3)->GetText()), "") << row;
            // Screen rows: the preview's top 304 plus the row's own top.
            const int32_t top = 304 + 4 + 17 * row;
            // The separator item covers panel columns 122 to 137, shifted by the preview's x of 8.
            EXPECT_GT(CountSetPixels(kRootPlane, 8 + 122, top, 8 + 137, top + 16), 0) << row;
            // The separator's trailing blank is a visible glyph of the test
            // font and runs 8 pixels past its 16-pixel item.
            const int32_t valueLeft = 8 + (row == 3 || row == 4 ? 178 : 138 + 8);
            // The empty stretch runs from 186 for rows 3 and 4, or 154 for the others, to 314,
            // which is 8 + 178 + 64 + 64.
            EXPECT_EQ(CountSetPixels(kRootPlane, valueLeft, top, 8 + 178 + 64 + 8 * 8, top + 16), 0) << row;
        }
        DetachWindow(kRootPlane);
    });
}

} // namespace
