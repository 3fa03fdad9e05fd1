/*
 * Checks the warm-up screen: the root's fill colour per menu function, the bar width per
 * temperature, the blinking picture and the rounding behind the bar. Temperatures are written into
 * the power manager record, and the content panel picks them up on its next redraw. That is why
 * the drivers are initialised first and each case stores its value before redrawing. The bar is
 * checked twice, through its reported fill width and by counting coloured pixels on the test
 * plane.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"
#include "support/screens/display/ScreenTestSupport.h"

#include "platform/drivers/InstrumentDrivers.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/otdr/status/WarmUpAcquisitionRootContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::gfx::test;
using namespace lumidoc::screens::test;

// The content panel on the test plane: its bar's middle row and its
// picture's corner in screen coordinates.
constexpr int32_t kWarmUpTestBarLeft = 100 + 134;
// The 100 and 30 in these sums repeat the position given to the content panel in the bar test, so
// both must change together. The row works out at 205.
constexpr int32_t kWarmUpTestBarRow = 30 + 150 + 25;
constexpr int32_t kWarmUpTestPictureX = 100 + 134;
constexpr int32_t kWarmUpTestPictureY = 30 + 50;

void SetWarmUpTestTemperature(double degrees)
{
    // The record is held between the Get and Release calls, so the store has to happen before the
    // release.
    PowerManagerRecord* record = GetPowerManagerRecord();
    StoreRecordField(record->internalTemperature, degrees);
    ReleasePowerManagerRecord();
}

TEST(WarmUpAcquisitionRootContainerTest, RootFillFollowsTheMenuFunction)
{
    CDisplayManager& manager = MakeScreenTestManager();
    GetDisplayManager().SetSettingReader(&ReadScreenTestSetting);
    auto* root = static_cast<CWarmUpAcquisitionRootContainer*>(manager.GetRoot(RootSlot::WarmUp));
    ASSERT_NE(root->GetContent(), nullptr);
    EXPECT_EQ(root->FindChildById(3), root->GetContent());
    EXPECT_EQ(root->GetContent()->FindChildById(1), &root->GetContent()->GetMessageBox());
    EXPECT_EQ(root->GetContent()->FindChildById(2), &root->GetContent()->GetBar());
    const ColourScheme& scheme = *root->GetColourScheme();
    // Of the four functions tried, only 3 takes the light source fill. Going on to 5 afterwards
    // also shows that the fill returns to the root colour.
    for (const int32_t function : {0, 1, 3, 5}) {
        SetScreenTestSetting(DisplaySetting::MenuFunction, function);
        root->Redraw();
        EXPECT_EQ(root->GetFillColour(),
                  scheme.GetWord(function == 3 ? SchemeEntry::LightSourceFill : SchemeEntry::RootFill))
            << function;
    }
    SetScreenTestSetting(DisplaySetting::MenuFunction, 0);
}

TEST(WarmUpAcquisitionRootContainerTest, BarWidthFollowsTheDriverTemperatureAndThePictureBlinks)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ASSERT_EQ(InitInstrumentDrivers(), 0);
        ColourScheme scheme;
        scheme.Load(0);
        ToolkitScene::Root root;
        CWarmUpAcquisitionContainer content(3, 100, 30, 520, 440, nullptr, &scheme, &root);
        content.ApplyColours();
        const uint8_t bar = static_cast<uint8_t>(scheme.GetWord(SchemeEntry::ProgressBar));
        // If the bar and its background resolved to the same colour, the pixel count would include
        // the unfilled part too.
        ASSERT_NE(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::ValueFill)), bar);
        struct Case {
            double degrees;
            int32_t width;
        };
        // The widths fit 252 pixels over the 5 degrees from -15 to -10, taken after rounding. For
        // example, -12.5 rounds to -12.4, which is 2.6 degrees up: 2.6 / 5 * 252 = 131.04, so 131.
        // At 5.0 degrees the width stays at 252.
        const Case kCases[] = {
            {-15.05, 0}, {-15.0, 5}, {-12.5, 131}, {-12.56, 126}, {-10.14, 252}, {-10.15, 247}, {5.0, 252},
        };
        for (const Case& c : kCases) {
            SetWarmUpTestTemperature(c.degrees);
            content.Redraw();
            EXPECT_EQ(content.GetBar().GetFillWidth(), c.width) << c.degrees;
            // Both ends count, so left to left + 251 spans the full 252 pixels.
            EXPECT_EQ(ToolkitScene::CountColour(kWarmUpTestBarLeft, kWarmUpTestBarRow, kWarmUpTestBarLeft + 251,
                                                kWarmUpTestBarRow, bar),
                      c.width)
                << c.degrees;
        }
        // The picture's frame pixel shows on every second redraw only.
        const uint8_t ink = CWarmUpAcquisitionContainer::GetPicture(0)[0];
        // Counting over four redraws gives 2 whichever phase the seven redraws above left behind.
        int32_t shown = 0;
        for (int32_t redraw = 0; redraw < 4; ++redraw) {
            content.Redraw();
            shown += ToolkitScene::At(kWarmUpTestPictureX, kWarmUpTestPictureY) == ink ? 1 : 0;
        }
        EXPECT_EQ(shown, 2);
        EXPECT_NE(CWarmUpAcquisitionContainer::GetPicture(3), CWarmUpAcquisitionContainer::GetPicture(0));
    });
}

TEST(WarmUpAcquisitionRootContainerTest, TemperatureRoundsToTenthsTowardZero)
{
    struct Case {
        int32_t temperature;
        int32_t rounded;
    };
    // Values are in ten-thousandths of a degree, so a tenth is 1000. The results match adding 500
    // and then cutting to a whole thousand toward zero: -125600 + 500 = -125100 gives -125000, and
    // -150000 + 500 = -149500 gives -149000.
    const Case kCases[] = {
        {-150500, -150000}, {-150000, -149000}, {-125000, -124000}, {-125600, -125000}, {-101400, -100000},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(CWarmUpAcquisitionContainer::RoundTemperature(c.temperature), c.rounded) << c.temperature;
    }
}

} // namespace
