/*
 * Checks the light source screen, its panel and the related calibration screen. A recording panel
 * stores images, texts and line starts, and the tests look them up by panel position. The
 * wavelength and modulation codes come from the tool settings, the menu function decides which
 * wavelength setting counts, and a factory mode flag adds the adjustment row. Releases on the rows
 * must open the matching recording view, with its anchor in screen coordinates.
 */
#include "support/screens/tools/LauncherTestSupport.h"
#include "ToolScreenTextScope.h"

#include "gfx/WindowManager.h"
#include "gfx/toolkit/GTLabel.h"
#include "measure/SystemManagerQuery.h"
#include "params/GramAreaId.h"
#include "screens/tools/LightSourceContainer.h"
#include "screens/tools/LightSourceRootContainer.h"
#include "screens/tools/LsPowerCalibrateRootContainer.h"
#include "screens/tools/OpticalPowerContainer.h"
#include "screens/tools/ToolImages.h"
#include "widgets/core/WidgetRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

struct PanelImage {
    int32_t x;
    int32_t y;
    const uint8_t* pixels;
};

struct PanelText {
    int32_t x;
    int32_t y;
    std::string text;
    int32_t hAlign;
};

// Sits at (160, 90) on the screen, while the recorded positions and the pointer positions are
// relative to the panel.
class RecordingLightSourcePanel : public CLightSourceContainer {
public:
    RecordingLightSourcePanel()
        : CLightSourceContainer(35, 160, 90, 360, 380, nullptr, &GetScreenColourScheme(), nullptr)
    {
    }

    int32_t PutImageIn(int32_t x, int32_t y, int32_t, int32_t, const uint8_t* pixels) override
    {
        images.push_back({x, y, pixels});
        return 0;
    }
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t hAlign, int32_t, uint32_t, uint32_t,
                       int32_t) override
    {
        texts.push_back({x, y, text, hAlign});
        return 0;
    }
    // The start point alone is kept; it is enough to tell which row's arrow was drawn.
    int32_t DrawLineIn(int32_t x0, int32_t y0, int32_t, int32_t, uint32_t, int32_t, uint32_t, int32_t) override
    {
        lineStarts.emplace_back(x0, y0);
        return 0;
    }
    // Clears the records first, so the lookups below describe one redraw and not the sum of
    // several.
    void Draw()
    {
        images.clear();
        texts.clear();
        lineStarts.clear();
        Redraw();
    }
    // The digit drawn at (x, 80), -1 for none.
    int32_t DigitAt(int32_t x) const
    {
        // A digit is recognised by the address of its pixels, compared with the ten digit images
        // counted on from Digit0.
        for (const PanelImage& image : images) {
            for (int32_t digit = 0; digit < 10; ++digit) {
                if (image.x == x && image.y == 80 && image.pixels == GetToolImage(ToolImageId::Digit0, digit).pixels) {
                    return digit;
                }
            }
        }
        return -1;
    }
    bool HasImage(int32_t x, int32_t y, ToolImageId id) const
    {
        for (const PanelImage& image : images) {
            if (image.x == x && image.y == y && image.pixels == GetToolImage(id).pixels) {
                return true;
            }
        }
        return false;
    }
    bool HasLineFrom(int32_t x, int32_t y) const
    {
        for (const auto& start : lineStarts) {
            if (start.first == x && start.second == y) {
                return true;
            }
        }
        return false;
    }

    std::vector<PanelImage> images;
    std::vector<PanelText> texts;
    std::vector<std::pair<int32_t, int32_t>> lineStarts;
};

// Read by a lambda without captures, and so a global; SetUp puts it back to false for each test.
bool g_lightSourceFactoryMode = false;

class LightSourceRootContainerTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        g_lightSourceFactoryMode = false;
        SetSystemManagerQuery([] { return g_lightSourceFactoryMode; }, nullptr, nullptr);
        // The views count how often they were opened and keep the anchor corners, so no real
        // selector has to appear.
        views.lsWavelength = &wavelengthList;
        views.lsModulation = &modulationList;
        views.lsAdjustment = &adjustment;
        SetLauncherToolViews(views);
    }
    void TearDown() override
    {
        // Removes the query that reads this file's flag before the common tear-down runs.
        SetSystemManagerQuery(nullptr, nullptr, nullptr);
        LauncherTest::TearDown();
    }
    static void SetWavelengthCode(int32_t code) { ToolSettings()[{kAreaLightSource, 0}] = code; }

    ToolRecordingView wavelengthList;
    ToolRecordingView modulationList;
    ToolRecordingView adjustment;
    LauncherToolViews views;
    RecordingLightSourcePanel panel;
};

TEST_F(LightSourceRootContainerTest, WavelengthDigitsByCode)
{
    struct Case {
        int32_t code;
        int32_t digits[4];
    };
    // Digits stand 32 apart from x 100, so code 3 puts 1, 3, 1 and 0 at 100, 132, 164 and 196. A
    // -1 means that no digit image is drawn at that place.
    const Case cases[] = {
        {3, {1, 3, 1, 0}},    // 1310 nm
        {1, {-1, 8, 5, 0}},   // 850 nm: blank thousands
        {5, {1, 5, 5, 0}},    // 1550 nm
        {0, {-1, -1, -1, -1}}, // none
        {10, {-1, -1, -1, -1}}, // outside the table
    };
    for (const Case& c : cases) {
        SetWavelengthCode(c.code);
        panel.Draw();
        for (int32_t position = 0; position < 4; ++position) {
            EXPECT_EQ(panel.DigitAt(100 + 32 * position), c.digits[position]) << "code " << c.code;
        }
        // The last digit is present whenever there is a wavelength, so it also tells whether the
        // unit belongs there.
        const bool drawn = c.digits[3] >= 0;
        EXPECT_EQ(panel.HasImage(238, 110, ToolImageId::UnitN), drawn) << "code " << c.code;
        EXPECT_EQ(panel.HasImage(254, 110, ToolImageId::UnitM), drawn) << "code " << c.code;
    }
}

TEST_F(LightSourceRootContainerTest, CalibrationFunctionsShowTheDisplayWavelength)
{
    SetWavelengthCode(3);
    // The two settings differ on purpose: 5 is 1550 nm and 3 is 1310 nm, so the hundreds digit at
    // x 132 shows which one was used.
    ToolSettings()[{kAreaDisplay, 40}] = 5;
    ToolSettings()[{kAreaLightSource, 1}] = 2;
    for (const int32_t function : {11, 15}) {
        SetScreenTestSetting(DisplaySetting::MenuFunction, function);
        panel.Draw();
        EXPECT_EQ(panel.GetWavelength(), 5);
        EXPECT_EQ(panel.DigitAt(132), 5) << "menu function " << function;
    }
    // Outside functions 11 and 15 the panel returns to the light source's own code, 3.
    SetScreenTestSetting(DisplaySetting::MenuFunction, 4);
    panel.Draw();
    EXPECT_EQ(panel.DigitAt(132), 3);
    EXPECT_TRUE(panel.HasImage(22, 42, ToolImageId::Modulation2));
}

TEST_F(LightSourceRootContainerTest, RowsAndTheirTexts)
{
    panel.Draw();
    bool valueCentred = false;
    for (const PanelText& text : panel.texts) {
        // The middle of the selector column, (164 + 299) / 2 = 231, with the text centred on it.
        valueCentred = valueCentred || (text.x == 231 && text.y == 190 && text.hAlign == 1);
        EXPECT_NE(text.text, "Adjustment");
    }
    EXPECT_TRUE(valueCentred);
    // Arrow base lines of the two rows; none for the adjustment row.
    EXPECT_TRUE(panel.HasLineFrom(72, 212));
    EXPECT_TRUE(panel.HasLineFrom(72, 242));
    EXPECT_FALSE(panel.HasLineFrom(72, 302));
    // The same release is sent again further down in factory mode. Here the row is not shown, so
    // it must open nothing.
    panel.OnPointer(150, 290, 4);
    EXPECT_EQ(adjustment.opened, 0);

    // The query is asked again at the next draw, so the row appears without building a new panel.
    g_lightSourceFactoryMode = true;
    panel.Draw();
    bool adjustmentShown = false;
    for (const PanelText& text : panel.texts) {
        adjustmentShown = adjustmentShown || (text.text == "Adjustment" && text.x == 179 && text.y == 280);
    }
    EXPECT_TRUE(adjustmentShown);
    EXPECT_TRUE(panel.HasLineFrom(72, 302));
    panel.OnPointer(150, 290, 4);
    EXPECT_EQ(adjustment.opened, 1);
}

TEST_F(LightSourceRootContainerTest, ReleasesOnTheRowsAnchorTheSelectors)
{
    panel.OnPointer(200, 200, 3); // a press opens nothing
    EXPECT_EQ(wavelengthList.opened, 0);
    panel.OnPointer(200, 200, 4);
    ASSERT_EQ(wavelengthList.opened, 1);
    // The panel's origin is added to the selector column, 164 to 299, and to a strip one pixel
    // high at the row's top. The modulation row lies 30 lower.
    EXPECT_EQ(wavelengthList.topLeft, PackPoint(160 + 164, 90 + 190));
    EXPECT_EQ(wavelengthList.bottomRight, PackPoint(160 + 299, 90 + 191));
    panel.OnPointer(200, 230, 4);
    ASSERT_EQ(modulationList.opened, 1);
    EXPECT_EQ(modulationList.topLeft, PackPoint(160 + 164, 90 + 220));
    EXPECT_EQ(modulationList.bottomRight, PackPoint(160 + 299, 90 + 221));
    // At the height of the wavelength row but left of x 164, so the count must stay at 1.
    panel.OnPointer(100, 200, 4); // left of the selector column
    EXPECT_EQ(wavelengthList.opened, 1);
}

TEST_F(LightSourceRootContainerTest, ScreenBuildsItsPanelAndRedrawsItsParts)
{
    CLightSourceRootContainer root{34, 0, 0, 800, 600, nullptr, nullptr, nullptr};
    root.BuildChildren();
    ASSERT_NE(root.GetPanel(), nullptr);
    EXPECT_EQ(root.GetPanel()->GetId(), 35);
    EXPECT_NE(root.GetLauncherPanel(), nullptr);
    // Changed after the panel was built, so a 4 below proves that RedrawPanels reads the setting
    // again.
    SetWavelengthCode(4);
    root.RedrawPanels();
    EXPECT_EQ(root.GetPanel()->GetWavelength(), 4);
}

TEST_F(LightSourceRootContainerTest, CalibrationScreenAsksForACableAndUpdatesOnlyTheReading)
{
    // The window manager clears the registered texts when it is first built.
    GetWindowManager();
    ToolScreenTextScope texts;
    CLsPowerCalibrateRootContainer root{35, 0, 0, 800, 600, nullptr, nullptr, nullptr};
    root.BuildChildren();
    root.Redraw();
    EXPECT_EQ(std::string(root.GetMessageLabel()->GetContents()), "Please connect \na patch fiber cable.");

    // A marker text: if UpdateReading rewrote the message, the marker would be gone.
    root.GetMessageLabel()->SetContents("kept");
    // With caption variant 1, label 9 has to read HOLD after the update.
    root.GetPowerPanel()->SetCaptionVariant(1);
    root.UpdateReading();
    EXPECT_EQ(std::string(root.GetPowerPanel()->GetLabel(9)->GetText()), "HOLD");
    EXPECT_EQ(std::string(root.GetMessageLabel()->GetContents()), "kept");
}

} // namespace
