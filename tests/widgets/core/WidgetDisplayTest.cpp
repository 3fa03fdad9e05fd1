/*
 * Brings the widget display up in several set-ups and checks its windows, fonts, colour schemes,
 * message texts and drawing lock. Bodies that open the display run through
 * EXPECT_IN_FRESH_PROCESS, because the working directory, the settings, the language and the
 * display belong to the whole process. Order matters inside such a body: PrepareDisplayHome sets
 * up the folders and opens the display, a request handler is installed next if one is needed, and
 * InitWidgetDisplay then loads fonts and picks the scheme. The table tests run in the test process
 * itself and put back the colour scheme they found.
 */
#include "widgets/core/WidgetDisplay.h"

#include "support/gfx/GfxTestSupport.h"

#include "gfx/DrawingWindow.h"
#include "gfx/StartUpScreen.h"
#include "gfx/WindowManager.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/ProgramSettings.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/paint/WidgetDisplayArt.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

using lumidoc::gfx::test::BlockGlyphs8x16;
using lumidoc::gfx::test::MakeBdfText;
using lumidoc::gfx::test::PixelAt;
using lumidoc::gfx::test::TempFolder;
using lumidoc::gfx::test::WriteTextFile;

// A fresh home whose "res" folder is the fonts folder, holding the named files.
void PrepareDisplayHome(TempFolder& home, const std::vector<std::string>& fonts)
{
    std::filesystem::create_directories(home.Host("res"));
    for (const std::string& font : fonts) {
        WriteTextFile(home.Host("res/" + font), MakeBdfText(BlockGlyphs8x16(), 16));
    }
    // The directory table is built after the change of folder, so that it is made with the new
    // home as the working directory. ASSERT_EQ returns from the function on failure, which is why
    // this helper has to return void.
    ASSERT_EQ(chdir(home.Host().c_str()), 0);
    lumidoc::util::BuildDirectoryTable();
    // The fonts come from this folder's "res", not from the resources of the
    // build tree that the test program lies in.
    static std::string fontsFolder;
    // The string is static, so the pointer handed to the setting stays valid after this function
    // returns. The setting has to be in place before the fonts are loaded by InitWidgetDisplay.
    fontsFolder = home.Path("res");
    lumidoc::util::SetProgramSetting("system_fonts_dir", fontsFolder.c_str(), 1);
    OpenDisplay();
}

// A slot counts as loaded when the window manager can report a cell size for it; the size itself
// is not used.
bool FontSlotLoaded(int32_t slot)
{
    int32_t width = 0;
    int32_t height = 0;
    return GetWindowManager()->GetFontCellSize(slot, &width, &height) == 0;
}

int32_t displayTestColour = 0;
// Answers one request, area 13 with function 32, with the colour setting the test chose. Other
// requests get no value but still return 0.
int32_t DisplayTestColourHandler(GramFunctionRequest& request)
{
    if (request.area == 13 && request.function == 32) {
        request.SetValue16(static_cast<uint16_t>(displayTestColour));
    }
    return 0;
}

void DisplayFreshBody1()
{
    TempFolder home;
    PrepareDisplayHome(home, {});
    // Runs with an empty "res" folder, which shows that windows, images and scheme come up even
    // when no font can be loaded.
    InitWidgetDisplay(0, 1);
    struct Size {
        int32_t id;
        int32_t width;
        int32_t height;
    };
    const Size sizes[] = {{DisplayPlaneIdWord(1).load(), 800, 600}, {DisplayPlaneIdWord(3).load(), 16, 600},
                          {DisplayPlaneIdWord(4).load(), 800, 8},   {GetWidgetPlaneId(), 800, 600},
                          {GetBackgroundPlaneId(), 800, 600},       {GetSparePlaneId(), 800, 600},
                          {GetSchemePicturePlaneId(0), 800, 600},   {GetSchemePicturePlaneId(2), 800, 600}};
    for (const Size& size : sizes) {
        const cWMWindow* const window = GetWindowManager()->FindWindow(size.id);
        // The assertion stops the body here, since the next two lines use the pointer.
        ASSERT_NE(window, nullptr) << size.id;
        EXPECT_EQ(window->GetWidth(), size.width);
        EXPECT_EQ(window->GetHeight(), size.height);
    }
    // The ids rise in the order background, spare, picture 0, picture 1. Schemes 1 and 2 have the
    // same id because they share one picture window.
    EXPECT_LT(GetBackgroundPlaneId(), GetSparePlaneId()) << "layer-0 windows in order";
    EXPECT_LT(GetSparePlaneId(), GetSchemePicturePlaneId(0));
    EXPECT_LT(GetSchemePicturePlaneId(0), GetSchemePicturePlaneId(1));
    EXPECT_EQ(GetSchemePicturePlaneId(1), GetSchemePicturePlaneId(2));
    for (int32_t slot : {0, 1, 5, 6, 7}) {
        EXPECT_FALSE(FontSlotLoaded(slot)) << slot;
    }
    EXPECT_EQ(GetColorScheme(), 0) << "no handler: the colour setting reads 0";
    ImageRect rect{};
    int32_t surface = 0;
    EXPECT_EQ(GetWindowManager()->FindImage(20056, &rect, &surface), 0);
    // The second lookup overwrites the rectangle of the first, so the size checked below is that
    // of image 50000.
    EXPECT_EQ(GetWindowManager()->FindImage(50000, &rect, &surface), 0);
    EXPECT_EQ(rect.width, 160);
    EXPECT_EQ(rect.height, 141);
}

void DisplayFreshBody2()
{
    TempFolder home;
    PrepareDisplayHome(home, {"shnm_p16.bdf", "shnm_f16.bdf", "shnm_f12.bdf", "softKeyboard.bdf", "shnm_p14.bdf"});
    // All five font files are present, so slots 0, 1 and 5 stay empty because of the first
    // argument, 2, and not for want of a file.
    InitWidgetDisplay(2, 1);
    EXPECT_FALSE(FontSlotLoaded(0));
    EXPECT_FALSE(FontSlotLoaded(1));
    EXPECT_FALSE(FontSlotLoaded(5));
    EXPECT_TRUE(FontSlotLoaded(6));
    EXPECT_TRUE(FontSlotLoaded(7));
}

void DisplayFreshBody3()
{
    TempFolder home;
    PrepareDisplayHome(home, {"shnm_p16.bdf", "shnm_f12.bdf"});
    // The counterpart to font set 2: with 4, slots 0 and 5 are filled from the two files in the
    // folder.
    InitWidgetDisplay(4, 1);
    EXPECT_TRUE(FontSlotLoaded(0));
    EXPECT_FALSE(FontSlotLoaded(1)) << "a missing file leaves its slot empty";
    EXPECT_TRUE(FontSlotLoaded(5));
}

void DisplayFreshBody4()
{
    TempFolder home;
    PrepareDisplayHome(home, {});
    displayTestColour = 3;
    // The handler goes in before InitWidgetDisplay, which reads the colour setting. A setting of 3
    // selects scheme 1, so setting and scheme number are not the same thing.
    SetGramHandler(DisplayTestColourHandler);
    InitWidgetDisplay(0, 1);
    EXPECT_EQ(GetColorScheme(), 1);
    const uint8_t shared = PixelAt(GetSchemePicturePlaneId(1), 0, 310);
    // The comparisons of the background below mean something only if the two pictures differ at
    // (0, 310), so that is checked first.
    EXPECT_NE(shared, PixelAt(GetSchemePicturePlaneId(0), 0, 310)) << "the pictures differ";
    EXPECT_EQ(PixelAt(GetBackgroundPlaneId(), 0, 310), shared);
    // Changing the scheme also repaints the background plane from that scheme's picture, which the
    // pixel shows.
    SetColorScheme(0);
    EXPECT_EQ(PixelAt(GetBackgroundPlaneId(), 0, 310), PixelAt(GetSchemePicturePlaneId(0), 0, 310));
    // Numbers outside 0 to 2 are held to the nearest end: 7 becomes 2, and -4 becomes 0 further
    // down.
    SetColorScheme(7);
    EXPECT_EQ(GetColorScheme(), 2);
    EXPECT_EQ(PixelAt(GetBackgroundPlaneId(), 0, 310), shared) << "scheme 2 shows the shared picture";
    SetColorScheme(-4);
    EXPECT_EQ(GetColorScheme(), 0);
}

void DisplayFreshBody5()
{
    OpenDisplay();
    std::array<char, 64> text{};
    SetDisplayLanguage(1);
    EXPECT_GE(GetWindowManager()->GetMessageText(2000, text.data(), text.size()), 0);
    EXPECT_GE(GetWindowManager()->GetMessageText(1066, text.data(), text.size()), 0);
    SetDisplayLanguage(9);
    EXPECT_EQ(GetWindowManager()->GetMessageText(2000, text.data(), text.size()), -1) << "no texts";
    // Going back to language 1 first means that texts are loaded again, so the -1 after language
    // 24 is not just left over from language 9.
    SetDisplayLanguage(1);
    SetDisplayLanguage(24);
    EXPECT_EQ(GetWindowManager()->GetMessageText(1000, text.data(), text.size()), -1) << "outside 0-23";
}

void DisplayFreshBody6()
{
    OpenDisplay();
    StartUpScreen();
    EXPECT_EQ(GetWidgetPlaneWindow(DisplayPlaneIdWord(5).load()), nullptr) << "layer 5";
    cWMWindow* const plane = GetWidgetPlaneWindow(GetWidgetPlaneId());
    ASSERT_NE(plane, nullptr);
    // The plane answers to two ids, and both lead to the same window.
    EXPECT_EQ(GetWidgetPlaneWindow(GetWidgetPlaneSecondId()), plane);
    cWMWindow* const spare = GetWindowManager()->FindWindow(GetSparePlaneId());
    BeginWidgetDrawing();
    BeginWidgetDrawing(); // nested in one task: no block
    // Redirects the widget plane's id to the spare window while the lock is held.
    SetWidgetPlaneWindow(const_cast<cWMWindow*>(spare));
    EXPECT_EQ(GetWidgetPlaneWindow(GetWidgetPlaneId()), spare);
    // This ends only the inner of the two nested calls, yet the redirection is already gone. The
    // outer one still holds the lock until the next EndWidgetDrawing.
    EndWidgetDrawing();
    EXPECT_EQ(GetWidgetPlaneWindow(GetWidgetPlaneId()), plane) << "End clears the redirection";
    EndWidgetDrawing();

    // Another task waits while one holds the lock.
    std::atomic<bool> entered{false};
    BeginWidgetDrawing();
    std::thread other([&entered] {
        BeginWidgetDrawing();
        entered = true;
        EndWidgetDrawing();
    });
    // Gives the other thread time to reach the lock. With a working lock the flag stays false
    // however long this takes, so a slow machine cannot make the check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered.load());
    // The lock has to be released before the join; otherwise both threads would wait for each
    // other.
    EndWidgetDrawing();
    other.join();
    EXPECT_TRUE(entered.load());
}

void DisplayRegionBody()
{
    OpenDisplay();
    SetRegionCodeQuery([] { return "HJ"; });
    // Language 18 normally has code page language 6. The region "HJ" turns that into 0 but leaves
    // the font code at 6.
    SetDisplayLanguage(18);
    EXPECT_EQ(GetFontLanguageCode(), 6) << "the font-language code follows the language";
    EXPECT_EQ(lumidoc::messages::GetCodePageLanguage(), 0);
    SetRegionCodeQuery(nullptr);
    // The language is set once more after the query is removed, and the code page language is then
    // the normal 6.
    SetDisplayLanguage(18);
    EXPECT_EQ(lumidoc::messages::GetCodePageLanguage(), 6);
}

TEST(WidgetDisplayTest, StartUpMakesTheWindowsWithoutFonts)
{
    EXPECT_IN_FRESH_PROCESS(DisplayFreshBody1());
}

TEST(WidgetDisplayTest, FontSetTwoLoadsOnlyTheSharedSlots)
{
    EXPECT_IN_FRESH_PROCESS(DisplayFreshBody2());
    EXPECT_IN_FRESH_PROCESS(DisplayFreshBody3());
}

TEST(WidgetDisplayTest, ColourSettingChoosesTheScheme)
{
    EXPECT_IN_FRESH_PROCESS(DisplayFreshBody4());
}

TEST(WidgetDisplayTest, LanguageCodesAndTheRegionOverride)
{
    struct Case {
        int32_t language;
        int32_t font;
        int32_t codePage;
    };
    // The two codes are separate mappings: language 10 gives font 10 and code page 9, language 18
    // gives 6 for both, and languages 1, 6, 9 and 19 share font 0 and code page 1.
    const Case cases[] = {{0, 1, 0},   {1, 0, 1},   {5, 5, 5},   {6, 0, 1},   {9, 0, 1},   {10, 10, 9},
                          {17, 17, 16}, {18, 6, 6}, {19, 0, 1}, {20, 18, 17}, {23, 21, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(FontLanguageCodeOf(c.language), c.font) << c.language;
        EXPECT_EQ(CodePageLanguageOf(c.language, nullptr), c.codePage) << c.language;
        // "HJ" overrides the language in every case, while an unknown region such as "XX" falls
        // back to the language's own code.
        EXPECT_EQ(CodePageLanguageOf(c.language, "HJ"), 0) << c.language;
        EXPECT_EQ(CodePageLanguageOf(c.language, "XX"), c.codePage);
    }
    // For language 3 these regions choose the code page, with "HC" and "HM" sharing 8.
    EXPECT_EQ(CodePageLanguageOf(3, "HK"), 7);
    EXPECT_EQ(CodePageLanguageOf(3, "HC"), 8);
    EXPECT_EQ(CodePageLanguageOf(3, "HM"), 8);
    EXPECT_EQ(CodePageLanguageOf(3, "HR"), 9);

    // Setting the language replaces the process's text ranges.
    EXPECT_IN_FRESH_PROCESS(DisplayRegionBody());
}

TEST(WidgetDisplayTest, TextRangesOfTheLanguage)
{
    EXPECT_IN_FRESH_PROCESS(DisplayFreshBody5());
}

TEST(WidgetDisplayTest, SchemeTablesAndParts)
{
    // The scheme is shared by the whole process, so it is kept here and put back later for tests
    // that expect the one they started with.
    const int32_t kept = GetColorScheme();
    SetColorScheme(1);
    EXPECT_EQ(GetSchemeColor(WidgetSchemeColour::PlateFill), 237u);
    EXPECT_EQ(GetSchemeColor(WidgetSchemeColour::ScrollMark), 210u);
    SetColorScheme(2);
    EXPECT_EQ(GetSchemeColor(WidgetSchemeColour::PlateFill), 215u);
    EXPECT_EQ(GetSchemeColor(WidgetSchemeColour::FocusOutline), 0u);
    // Numbers that belong to no colour give 0. Since 0 is also a real entry, as for FocusOutline
    // just above, the result alone does not tell the two apart.
    EXPECT_EQ(GetSchemeColor(static_cast<WidgetSchemeColour>(26)), 0u) << "outside the banks";
    EXPECT_EQ(GetSchemeColor(static_cast<WidgetSchemeColour>(-1)), 0u);
    EXPECT_EQ(GetSchemeColor(static_cast<WidgetSchemeColour>(105)), 0u);
    // Equal pointers mean that two types share one style entry. Which types share depends on the
    // scheme: 9 goes with 3 in scheme 2 but with 1 in scheme 1.
    EXPECT_EQ(GetWidgetStyle(9), GetWidgetStyle(3)) << "scheme 2 styles 9 as 3";
    EXPECT_EQ(GetWidgetStyle(41), GetWidgetStyle(16));
    EXPECT_EQ(GetWidgetStyle(42)->GetColorPair(2).foreground, 215u);
    for (int32_t scheme = 0; scheme < 3; ++scheme) {
        SetColorScheme(scheme);
        EXPECT_EQ(GetPanelFillColor(3), scheme == 0 ? 215u : 0u) << scheme;
        EXPECT_EQ(GetPanelFillColor(5), 215u);
        EXPECT_EQ(GetPanelFillColor(9), 0u);
    }
    SetColorScheme(1);
    EXPECT_EQ(GetWidgetStyle(9), GetWidgetStyle(1));
    EXPECT_EQ(GetPanelFillColor(8), 89u);
    SetColorScheme(kept);

    int32_t x = -1;
    int32_t y = -1;
    int32_t w = -1;
    int32_t h = -1;
    ASSERT_TRUE(GetPartRect(36, &x, &y, &w, &h));
    // Part 36 starts 27 steps of 16 pixels after x 118, at x 550.
    EXPECT_EQ(x, 118 + 27 * 16);
    EXPECT_EQ(y, 360);
    EXPECT_EQ(w, 16);
    ASSERT_TRUE(GetPartRect(39, &x, &y, &w, &h));
    EXPECT_EQ(h, 7);
    ASSERT_TRUE(GetPartRect(117, &x, &y, &w, &h));
    EXPECT_EQ(w, 1);
    // Part 117 is the last one accepted; 118 is refused.
    EXPECT_FALSE(GetPartRect(118, &x, &y, &w, &h));
    EXPECT_EQ(GetHardKeyCount(), 61);
}

TEST(WidgetDisplayTest, SchemeColoursByName)
{
    struct Case {
        WidgetSchemeColour colour;
        std::array<uint32_t, kWidgetSchemeCount> palette; // schemes 0, 1 and 2
    };
    // One row per colour name, so a changed or shifted table entry is reported by scheme and
    // colour number. RaisedFill, for example, must be 2 in scheme 0 and 215 in the other two.
    constexpr Case kCases[] = {
        {WidgetSchemeColour::PlateFill, {94, 237, 215}},
        {WidgetSchemeColour::Spare1, {5, 0, 0}},
        {WidgetSchemeColour::SunkenFill, {0, 0, 0}},
        {WidgetSchemeColour::RaisedFill, {2, 215, 215}},
        {WidgetSchemeColour::RaisedSelectedFill, {225, 215, 215}},
        {WidgetSchemeColour::TabFill, {86, 0, 0}},
        {WidgetSchemeColour::CurrentTabFill, {88, 215, 215}},
        {WidgetSchemeColour::SelectedTabFill, {129, 0, 0}},
        {WidgetSchemeColour::ListFill, {229, 238, 238}},
        {WidgetSchemeColour::ListSelectedFill, {0, 129, 129}},
        {WidgetSchemeColour::ErrorTitleFill, {180, 180, 180}},
        {WidgetSchemeColour::WarningTitleFill, {198, 198, 198}},
        {WidgetSchemeColour::InformationTitleFill, {89, 89, 89}},
        {WidgetSchemeColour::CriticalTitleFill, {180, 180, 180}},
        {WidgetSchemeColour::PanelFill, {229, 238, 238}},
        {WidgetSchemeColour::Spare15, {95, 172, 172}},
        {WidgetSchemeColour::PanelSelectedFill, {0, 129, 129}},
        {WidgetSchemeColour::Spare17, {229, 215, 215}},
        {WidgetSchemeColour::IconFill, {15, 129, 129}},
        {WidgetSchemeColour::IconSelectedFill, {226, 215, 215}},
        {WidgetSchemeColour::Spare20, {229, 86, 86}},
        {WidgetSchemeColour::IconDisabledFill, {129, 172, 172}},
        {WidgetSchemeColour::LightEdge, {172, 86, 86}},
        {WidgetSchemeColour::DarkEdge, {86, 86, 86}},
        {WidgetSchemeColour::RoundedOutline, {172, 172, 172}},
        {WidgetSchemeColour::Spare25, {86, 86, 86}},
        {WidgetSchemeColour::PlateRim, {225, 210, 129}},
        {WidgetSchemeColour::FocusOutline, {198, 198, 0}},
        {WidgetSchemeColour::ScrollMark, {70, 210, 231}},
        {WidgetSchemeColour::ScrollTrack, {86, 86, 215}},
        {WidgetSchemeColour::ScrollThumb, {212, 204, 86}},
    };
    const int32_t kept = GetColorScheme();
    for (int32_t scheme = 0; scheme < kWidgetSchemeCount; ++scheme) {
        SetColorScheme(scheme);
        for (const Case& c : kCases) {
            EXPECT_EQ(GetSchemeColor(c.colour), c.palette[static_cast<size_t>(scheme)])
                << "scheme " << scheme << ", colour " << static_cast<int32_t>(c.colour);
        }
    }
    SetColorScheme(kept);
}

TEST(WidgetDisplayTest, DrawingLockAndPlaneWindows)
{
    EXPECT_IN_FRESH_PROCESS(DisplayFreshBody6());
}

} // namespace
