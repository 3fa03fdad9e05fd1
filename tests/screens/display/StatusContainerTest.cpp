/*
 * Checks the status bar: its labels and colours, the texts it composes on redraw, the images it
 * paints and the pull-down gesture. Most tests build a StatusBarFixture, change test settings or
 * shared manager and instrument state, call Redraw and read the labels, since the bar gathers its
 * contents at that moment. Drawing and dragging run inside a toolkit scene, where the pixels are
 * counted too. Clock, time zone, hooks and instrument flags are global, so the tests put them back
 * after use.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"
#include "support/screens/display/ScreenTestSupport.h"

#include "platform/os/Os.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/display/StatusBarImages.h"
#include "screens/display/StatusContainer.h"
#include "screens/display/StatusPullDownHooks.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StatusContainerTest, CreatesItsFourLabelsInPlace)
{
    CStatusContainer bar(CStatusContainer::kId, 0, 0, 800, CStatusContainer::kHeight, nullptr, nullptr, nullptr);
    // The constructor makes no labels; until CreateLabels has run, GetLabel gives null.
    EXPECT_EQ(bar.GetLabel(CStatusContainer::kClockLabelId), nullptr);
    bar.CreateLabels(1, 1, 800, 21, &bar);
    struct Case {
        int32_t id;
        int32_t x;
        int32_t width;
        int32_t alignment;
    };
    // The identifiers skip 1, for which GetLabel stays null even after creation. The area from y 1
    // to 21 gives each label its height of 20.
    const Case kCases[] = {{0, 2, 136, 0}, {2, 210, 120, 1}, {3, 410, 120, 1}, {4, 750, 40, 1}};
    for (const Case& c : kCases) {
        cGTTitleLabel* label = bar.GetLabel(c.id);
        ASSERT_NE(label, nullptr) << c.id;
        EXPECT_EQ(bar.FindChildById(c.id), label) << c.id;
        EXPECT_EQ(label->GetX(), c.x) << c.id;
        EXPECT_EQ(label->GetY(), 1) << c.id;
        EXPECT_EQ(label->GetWidth(), c.width) << c.id;
        EXPECT_EQ(label->GetHeight(), 20) << c.id;
        EXPECT_EQ(label->GetHorizontalAlignment(), c.alignment) << c.id;
        EXPECT_EQ(label->GetVerticalAlignment(), 1) << c.id;
    }
    EXPECT_EQ(bar.GetLabel(1), nullptr);
}

TEST(StatusContainerTest, ColoursComeFromTheSchemeWords)
{
    ColourScheme scheme;
    scheme.Load(1);
    CStatusContainer bar(CStatusContainer::kId, 0, 0, 800, CStatusContainer::kHeight, nullptr, &scheme, nullptr);
    bar.CreateLabels(1, 1, 800, 21, &bar);
    // Colours are applied to the labels as well as the bar, so the labels have to exist before
    // this call.
    bar.ApplyColours();
    EXPECT_EQ(bar.GetFillColour(), scheme.GetWord(SchemeEntry::StatusFill));
    EXPECT_EQ(bar.GetFrameColour(), scheme.GetWord(SchemeEntry::StatusOutline));
    for (const int32_t id : {0, 2, 3, 4}) {
        EXPECT_EQ(bar.GetLabel(id)->GetTextColour(), scheme.GetWord(SchemeEntry::Text)) << id;
    }
    // The label fills differ on purpose of the scheme: label 2 takes the outline word, label 3 has
    // no fill of its own and label 4 matches the bar.
    EXPECT_EQ(bar.GetLabel(2)->GetFillColour(), scheme.GetWord(SchemeEntry::StatusOutline));
    EXPECT_EQ(bar.GetLabel(3)->GetFillColour(), kGtColourNone);
    EXPECT_EQ(bar.GetLabel(4)->GetFillColour(), scheme.GetWord(SchemeEntry::StatusFill));
}

TEST(StatusContainerTest, BlinkPhaseTogglesAndANewBarClearsTheExternalActivity)
{
    // The external activity is a static value shared by all bars, so it can be set before any bar
    // exists, and constructing one resets it to 0.
    CStatusContainer::SetExternalActivity(1);
    EXPECT_EQ(CStatusContainer::GetExternalActivity(), 1);
    CStatusContainer bar(CStatusContainer::kId, 0, 0, 800, CStatusContainer::kHeight, nullptr, nullptr, nullptr);
    EXPECT_EQ(CStatusContainer::GetExternalActivity(), 0);
    EXPECT_EQ(bar.GetBlinkPhase(), 0);
    bar.ToggleBlinkPhase();
    EXPECT_EQ(bar.GetBlinkPhase(), 1);
    bar.ToggleBlinkPhase();
    EXPECT_EQ(bar.GetBlinkPhase(), 0);
}

namespace {

using namespace lumidoc::gfx::test;
using namespace lumidoc::screens::test;

// The bar on the shared display manager, reading the test settings.
struct StatusBarFixture {
    // Declared before the bar because the bar is constructed with its address; it is also
    // destroyed after the bar.
    ColourScheme scheme;
    CStatusContainer bar;

    explicit StatusBarFixture(cGTContainer* parent = nullptr)
        : bar(CStatusContainer::kId, 0, 0, 800, CStatusContainer::kHeight, nullptr, &scheme, parent)
    {
        // Settings and manager are shared between tests, so the constructor clears what an earlier
        // test may have left. The second wavelength is set after the clearing because 0xFFFF, not
        // 0, is the value that stands for no second wavelength in the mode text.
        ScreenTestSettings().fill(0);
        GetDisplayManager().SetSettingReader(&ReadScreenTestSetting);
        GetDisplayManager().SetStatusMode(0);
        GetDisplayManager().SetNoticeKind(0);
        SetScreenTestSetting(DisplaySetting::SecondWavelength, 0xFFFF);
        // The scheme is loaded before ApplyColours, and the labels are created before it too, as
        // both are needed to colour them.
        scheme.Load(0);
        bar.CreateLabels(1, 1, 800, 21, &bar);
        bar.ApplyColours();
        bar.SetVisible(1);
    }
    // The id must be 0, 2, 3 or 4; GetLabel returns null for others and the result is used
    // unchecked.
    const char* Text(int32_t id) const { return bar.GetLabel(id)->GetText(); }
};

// The fake clock stands still until a test moves this value, so elapsed time is exact.
int64_t gStatusTestNow = 1519905600;
int64_t StatusTestClock() { return gStatusTestNow; }

// The hooks share one list so that their order can be compared: 100 plus the cluster for a
// rectangle query, 200 plus the cluster for opening it and 300 plus the function for opening a
// menu.
std::vector<int32_t> gStatusTestEvents;
std::vector<uint16_t> gStatusTestKeys;

bool StatusTestClusterRect(int32_t cluster, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom)
{
    gStatusTestEvents.push_back(100 + cluster);
    *left = 680;
    *top = 62;
    *right = 799;
    *bottom = 462;
    return true;
}
void StatusTestOpenCluster(int32_t cluster) { gStatusTestEvents.push_back(200 + cluster); }
void StatusTestOpenMenu(int32_t function) { gStatusTestEvents.push_back(300 + function); }
void StatusTestPostKey(uint16_t key) { gStatusTestKeys.push_back(key); }

} // namespace

TEST(StatusContainerTest, MessageFollowsTheStatusModeAndBlinks)
{
    StatusBarFixture f;
    CDisplayManager& manager = GetDisplayManager();
    // In modes 2 to 13 the label shows the mode's text whatever the menu function is; modes 0 and
    // 1 are treated apart below.
    for (int32_t mode = 2; mode <= 13; ++mode) {
        manager.SetStatusMode(mode);
        f.bar.Redraw();
        EXPECT_STREQ(f.Text(2), GetStatusModeText(mode)) << mode;
        EXPECT_EQ(f.bar.GetLabel(2)->IsVisible(), 1) << mode;
    }
    // Blink phase 0: fill word 14; phase 1: transparent.
    EXPECT_EQ(f.bar.GetLabel(2)->GetFillColour(), f.scheme.GetWord(SchemeEntry::MessageHighlight));
    f.bar.ToggleBlinkPhase();
    f.bar.Redraw();
    EXPECT_EQ(f.bar.GetLabel(2)->GetFillColour(), kGtColourNone);
    // Back to phase 0, so the later checks do not run in the transparent phase.
    f.bar.ToggleBlinkPhase();

    // Mode 1 hides the label as well as emptying it.
    manager.SetStatusMode(1);
    f.bar.Redraw();
    EXPECT_STREQ(f.Text(2), "");
    EXPECT_EQ(f.bar.GetLabel(2)->IsVisible(), 0);

    manager.SetStatusMode(0);
    struct Case {
        int32_t function;
        int32_t mode;
        int32_t second;
        const char* text;
    };
    // In status mode 0 the label names the acquisition mode, but only for menu function 1. Mode 3
    // depends on the second wavelength: 5 gives the multi-wavelength text, while 0xFFFF falls back
    // to the text of mode 1. Mode 4 has no text.
    const Case kCases[] = {
        {1, 0, 0xFFFF, "Mode : Simple"}, {1, 1, 0xFFFF, "Mode : Detail"}, {1, 2, 0xFFFF, "Mode : Wizard"},
        {1, 3, 5, "Mode : Multi WL"},    {1, 3, 0xFFFF, "Mode : Detail"}, {1, 5, 0xFFFF, "Mode : PON"},
        {1, 4, 0xFFFF, ""},              {5, 0, 0xFFFF, ""},
    };
    for (const Case& c : kCases) {
        SetScreenTestSetting(DisplaySetting::MenuFunction, c.function);
        SetScreenTestSetting(DisplaySetting::AcquisitionMode, c.mode);
        SetScreenTestSetting(DisplaySetting::SecondWavelength, c.second);
        f.bar.Redraw();
        EXPECT_STREQ(f.Text(2), c.text) << c.function << " " << c.mode;
    }
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
    SetScreenTestSetting(DisplaySetting::AcquisitionMode, 0);
    f.bar.Redraw();
    // The mode name does not blink: it stands on the bar's own fill instead of the highlight used
    // for messages.
    EXPECT_EQ(f.bar.GetLabel(2)->GetFillColour(), f.scheme.GetWord(SchemeEntry::StatusFill));
}

TEST(StatusContainerTest, NoticeNamesTheKindOrTheAveragingProgress)
{
    StatusBarFixture f;
    CDisplayManager& manager = GetDisplayManager();
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
    // Kind 5 is left out because its text is built from the averaging progress rather than taken
    // from the table.
    for (const int32_t kind : {1, 2, 3, 4, 6}) {
        manager.SetNoticeKind(kind);
        f.bar.Redraw();
        EXPECT_STREQ(f.Text(3), GetNoticeKindText(kind)) << kind;
    }
    // Literal texts for kinds 6 and 2 back up the loop, which compares the bar only with the table
    // it reads from.
    EXPECT_STREQ(f.Text(3), "ActiveLine Check");
    manager.SetNoticeKind(2);
    f.bar.Redraw();
    EXPECT_STREQ(f.Text(3), "Average");

    // Kind 5 needs a running average as well; without one its text is empty, as the check after
    // the loop shows.
    GetInstrumentStatus().SetAveragingRunning(true);
    manager.SetNoticeKind(5);
    struct Case {
        int32_t unit;
        int32_t code;
        int32_t progress;
        const char* text;
    };
    // Count code 1 targets 1 average, code 3 128; time code 6 30 s.
    const Case kCases[] = {
        {1, 1, 1000, "Average 2^9"}, {1, 3, 64, "Average 50%"}, {1, 3, 0, "Average "},
        {2, 6, 45, "Average 00:45"}, {2, 6, 3700, "Average >60:00"}, {2, 6, 15, "Average 50%"},
    };
    // Below the target the text is a percentage: 64 of 128 averages and 15 of 30 seconds both give
    // 50%. Past the target it is the amount reached: 1000 averages lie between 512 and 1024 and
    // show as 2^9, 45 seconds show as 00:45, and 3700 seconds exceed an hour and show as >60:00.
    // No averages yet leaves the number out.
    for (const Case& c : kCases) {
        SetScreenTestSetting(DisplaySetting::AveragingUnit, c.unit);
        // The unit decides which pair of settings counts: code and progress for averages with 1,
        // for seconds with 2.
        SetScreenTestSetting(c.unit == 1 ? DisplaySetting::AveragingCountCode : DisplaySetting::AveragingTimeCode, c.code);
        SetScreenTestSetting(c.unit == 1 ? DisplaySetting::TraceAverageCount : DisplaySetting::TraceAveragingSeconds,
                             c.progress);
        f.bar.Redraw();
        EXPECT_STREQ(f.Text(3), c.text) << c.progress;
    }
    GetInstrumentStatus().SetAveragingRunning(false);
    f.bar.Redraw();
    EXPECT_STREQ(f.Text(3), "");
    // Outside the measuring functions the notice label is hidden.
    SetScreenTestSetting(DisplaySetting::MenuFunction, 5);
    f.bar.Redraw();
    EXPECT_EQ(f.bar.GetLabel(3)->IsVisible(), 0);
    manager.SetNoticeKind(0);
}

TEST(StatusContainerTest, PowerLabelShowsTheAdapterOrTheHeldBatteryTime)
{
    // Installed before the bar is built, so the bar never sees the real time.
    lumidoc::os::SetWallClockSource(&StatusTestClock);
    StatusBarFixture f;
    SetScreenTestSetting(DisplaySetting::AcAdapter, 1);
    f.bar.Redraw();
    EXPECT_STREQ(f.Text(4), "=AC=");
    EXPECT_EQ(f.bar.GetLabel(4)->GetFont(), 0);

    SetScreenTestSetting(DisplaySetting::AcAdapter, 0);
    // 19 minutes are too few for a time and show as asterisks, in font 7 instead of the adapter
    // text's font 0.
    SetScreenTestSetting(DisplaySetting::BatteryMinutes, 19);
    f.bar.Redraw();
    EXPECT_STREQ(f.Text(4), "****");
    EXPECT_EQ(f.bar.GetLabel(4)->GetFont(), 7);
    struct Case {
        int64_t after;
        int32_t minutes;
        const char* text;
    };
    // Each new value comes within 55 s of the last replacement first.
    const Case kCases[] = {
        {30, 900, "****"}, {56, 900, "15h00m"}, {55, 901, "15h00m"}, {56, 901, ">15h"},
    };
    // The clock steps add up. 30 s after the asterisks appeared 900 minutes are still held back;
    // 56 s later they show as 900 / 60 = 15 hours. A further 55 s is exactly the limit and still
    // holds the old text, so 901 minutes, now over 15 hours, appear only with the last step.
    for (const Case& c : kCases) {
        gStatusTestNow += c.after;
        SetScreenTestSetting(DisplaySetting::BatteryMinutes, c.minutes);
        f.bar.Redraw();
        EXPECT_STREQ(f.Text(4), c.text) << c.minutes;
    }
    lumidoc::os::SetWallClockSource(nullptr);
}

TEST(StatusContainerTest, ClockUsesTheDateFormatAndFibreCountTheProject)
{
    lumidoc::os::SetWallClockSource(&StatusTestClock);
    // Without a fixed zone the expected hour would depend on the machine running the test.
    lumidoc::os::SetTimeZone("UTC");
    gStatusTestNow = 1519905600; // 2018-03-01 12:00 UTC
    StatusBarFixture f;
    f.bar.Redraw();
    EXPECT_STREQ(f.Text(0), "2018/03/01 12:00");
    SetScreenTestSetting(DisplaySetting::DateFormat, 1);
    f.bar.Redraw();
    EXPECT_STREQ(f.Text(0), "01/03/2018 12:00");

    // Menu function 7 replaces the message with the fibre count, padded to two digits; the text of
    // label 2 is then empty. Setting the multi-fibre tool takes the count away again.
    SetScreenTestSetting(DisplaySetting::MenuFunction, 7);
    SetScreenTestSetting(DisplaySetting::FibresDone, 3);
    SetScreenTestSetting(DisplaySetting::FibresCounted, 12);
    f.bar.Redraw();
    EXPECT_STREQ(f.bar.GetFibreCountText(), "Num Of Fibers 03/12");
    EXPECT_STREQ(f.Text(2), "");
    SetScreenTestSetting(DisplaySetting::MultiFiberTool, 1);
    f.bar.Redraw();
    EXPECT_STREQ(f.bar.GetFibreCountText(), "");
    lumidoc::os::SetTimeZone(nullptr);
    lumidoc::os::SetWallClockSource(nullptr);
}

TEST(StatusContainerTest, StateAndActivityFollowTheFunctionAndTheInstrument)
{
    StatusBarFixture f;
    struct Case {
        int32_t function;
        int32_t acquisition;
        int32_t lightSource;
        int16_t icon;
    };
    // Function 1 follows the acquisition state and ignores the light source, function 3 does the
    // reverse, and each is tried with the other setting contradicting it. Function 12 shows icon 1
    // with both at 0.
    const Case kCases[] = {{1, 0, 1, 0}, {1, 2, 0, 1}, {3, 1, 0, 0}, {3, 0, 1, 1}, {12, 0, 0, 1}};
    for (const Case& c : kCases) {
        SetScreenTestSetting(DisplaySetting::MenuFunction, c.function);
        SetScreenTestSetting(DisplaySetting::AcquisitionState, c.acquisition);
        SetScreenTestSetting(DisplaySetting::LightSourceState, c.lightSource);
        f.bar.Redraw();
        EXPECT_EQ(f.bar.GetStateIconIndex(), c.icon) << c.function;
    }
    EXPECT_EQ(f.bar.IsActivityIconShown(), 0);
    CStatusContainer::SetExternalActivity(1);
    f.bar.Redraw();
    EXPECT_EQ(f.bar.IsActivityIconShown(), 1);
    // Cleared first, so the icon in the next check can come only from the running realtime
    // measurement.
    CStatusContainer::SetExternalActivity(0);
    GetInstrumentStatus().SetRealtimeRunning(true);
    f.bar.Redraw();
    EXPECT_EQ(f.bar.IsActivityIconShown(), 1);
    GetInstrumentStatus().SetRealtimeRunning(false);
}

TEST(StatusContainerTest, BatteryProgressBarAndGrabHandleOnThePlane)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        // The code font serves as the battery text's font 7 too.
        const int32_t font = LoadBdfFont(scene.folder.Host("code.bdf"));
        // Without a registered font 7 the battery text could not be drawn and read back, so the
        // test stops here if this fails.
        ASSERT_EQ(GetWindowManager()->RegisterFont(7, GetFontGlyphs(font), GetFontGlyphCount(font), -1, -1), 0);
        ToolkitScene::Root root;
        StatusBarFixture f(&root);
        SetScreenTestSetting(DisplaySetting::MenuFunction, 1);

        // Battery 140 %: the 41-100 image and "100%" in white.
        SetScreenTestSetting(DisplaySetting::BatteryPresent, 1);
        // A value over 100 is shown as 100, both in the text and in the choice of image.
        SetScreenTestSetting(DisplaySetting::BatteryPercent, 140);
        f.bar.Redraw();
        // Outside the text and its shadow the plane shows the full image.
        const uint8_t* full = GetStatusBatteryImage(100, false);
        // The image for the next lower band serves as a counter-check: the pixels must match the
        // full image and also differ somewhere from this one, otherwise an image that ignores the
        // charge would pass.
        const uint8_t* lower = GetStatusBatteryImage(40, false);
        int32_t mismatches = 0;
        int32_t unlikeLower = 0;
        for (int32_t y = 0; y < kStatusBatteryImageHeight; ++y) {
            for (int32_t x = 0; x < kStatusBatteryImageWidth; ++x) {
                const uint8_t pixel = ToolkitScene::At(710 + x, 2 + y);
                // White and black may belong to the text or its shadow, so these pixels say
                // nothing about the image below. The others are compared with the image data,
                // stored one byte per pixel and row by row.
                if (pixel == kToolkitWhite || pixel == kToolkitBlack) {
                    continue;
                }
                mismatches += pixel != full[y * kStatusBatteryImageWidth + x] ? 1 : 0;
                unlikeLower += pixel != lower[y * kStatusBatteryImageWidth + x] ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(unlikeLower, 0);
        EXPECT_EQ(ToolkitScene::TextAt(714, 4, kToolkitWhite), "100%");

        // Notice kind 5 at 30 %: 30 pixels of word 58 over the 100-pixel back.
        GetDisplayManager().SetNoticeKind(5);
        GetInstrumentStatus().SetAveragingRunning(true);
        SetScreenTestSetting(DisplaySetting::AveragingUnit, 1);
        SetScreenTestSetting(DisplaySetting::AveragingCountCode, 4); // 256 averages
        // 77 x 100 / 256 = 30.08, which is cut to 30.
        SetScreenTestSetting(DisplaySetting::TraceAverageCount, 77);  // 30 %
        f.bar.Redraw();
        const uint8_t progress =
            static_cast<uint8_t>(cGTComponent::ResolveColour(f.scheme.GetWord(SchemeEntry::ProgressBar)));
        const uint8_t back =
            static_cast<uint8_t>(cGTComponent::ResolveColour(f.scheme.GetWord(SchemeEntry::AveragingBack)));
        // With equal colours the two counts below would run together and mean nothing.
        ASSERT_NE(progress, back);
        // The first count covers the label's full 120 pixels, so progress outside the bar would be
        // noticed. The bar itself starts 10 pixels in, at 420, and its remaining 100 - 30 = 70
        // pixels keep the back colour.
        EXPECT_EQ(ToolkitScene::CountColour(410, 2, 529, 2, progress), 30);
        EXPECT_EQ(ToolkitScene::CountColour(420, 2, 519, 2, back), 70);
        GetInstrumentStatus().SetAveragingRunning(false);
        GetDisplayManager().SetNoticeKind(0);

        // The grip pixel in status mode 0; none in mode 2 or with a schedule.
        struct Case {
            int32_t statusMode;
            int32_t schedule;
            bool grip;
        };
        const Case kCases[] = {{0, 0, true}, {2, 0, false}, {0, 1, false}};
        for (const Case& c : kCases) {
            GetDisplayManager().SetStatusMode(c.statusMode);
            SetScreenTestSetting(DisplaySetting::ScheduleState, c.schedule);
            f.bar.Redraw();
            EXPECT_EQ(ToolkitScene::At(370, 2) == 172, c.grip) << c.statusMode << " " << c.schedule;
        }
        GetDisplayManager().SetStatusMode(0);
    });
}

TEST(StatusContainerTest, PullDownCountsOnlyALongEnoughDrag)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        StatusBarFixture f(&root);
        SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
        // The hooks are handed over by address, so the structure is static and stays valid until
        // it is taken out below.
        static const StatusPullDownHooks hooks{&StatusTestClusterRect, &StatusTestOpenCluster, &StatusTestOpenMenu,
                                               nullptr};
        SetStatusPullDownHooks(&hooks);
        SetMenuKeyPoster(&StatusTestPostKey);

        // Plays one gesture. The press carries a result slot and goes through the root, which
        // shows that the bar claims it; the move and the release have no slot and go straight to
        // the bar. The release is at y 21 each time, so the two calls below can differ only
        // through the last move.
        auto drag = [&](int32_t from, int32_t to) {
            cGTComponent* taken = nullptr;
            GtPointerEvent press{370, from, 3, &taken};
            root.DispatchPointer(press);
            EXPECT_EQ(taken, &f.bar);
            EXPECT_EQ(CStatusContainer::GetDragStartY(), from);
            GtPointerEvent move{370, to, 3, nullptr};
            f.bar.DispatchPointer(move);
            EXPECT_EQ(CStatusContainer::GetDragLastY(), to);
            // The curtain hangs from the cluster's top down to the finger.
            EXPECT_GT(CountSetPixels(8, 680, 62, 799, to), 0);
            // Nothing may be painted below the finger, although the cluster reaches down to 462.
            EXPECT_EQ(CountSetPixels(8, 680, to + 1, 799, 462), 0);
            GtPointerEvent release{370, 21, 4, nullptr};
            f.bar.DispatchPointer(release);
            // The release must clear both drag positions and the curtain, or the next call would
            // start in the middle of a drag.
            EXPECT_EQ(CStatusContainer::GetDragStartY(), -1);
            EXPECT_EQ(CStatusContainer::GetDragLastY(), -1);
            EXPECT_EQ(CountSetPixels(8, 0, 0, 799, 599), 0);
        };
        // Moved from 10 to 100, the drag counts: the rectangle of cluster 1 is queried, then the
        // menu of function 1 is opened and after it the cluster.
        drag(10, 100);
        EXPECT_EQ(gStatusTestEvents, (std::vector<int32_t>{101, 301, 201}));
        EXPECT_TRUE(gStatusTestKeys.empty());
        gStatusTestEvents.clear();
        // Ending at 80 is too short. The cluster is still opened, but key 1 is posted in place of
        // opening the menu.
        drag(10, 80);
        EXPECT_EQ(gStatusTestEvents, (std::vector<int32_t>{101, 201}));
        EXPECT_EQ(gStatusTestKeys, (std::vector<uint16_t>{1}));

        // A press beside the handle starts nothing; the touch router's press at
        // the bottom of an open cluster does, wherever it lies.
        cGTComponent* taken = nullptr;
        GtPointerEvent beside{200, 10, 3, &taken};
        root.DispatchPointer(beside);
        EXPECT_EQ(CStatusContainer::GetDragStartY(), -1);
        // Without a result slot the bar accepts the press at any position; the one beside the
        // handle had a slot and was refused.
        GtPointerEvent handedOver{700, 450, 3, nullptr};
        f.bar.DispatchPointer(handedOver);
        EXPECT_EQ(f.bar.IsPullDown(), 1);
        EXPECT_EQ(CStatusContainer::GetDragStartY(), 450);
        GtPointerEvent release{700, 21, 4, nullptr};
        f.bar.DispatchPointer(release);
        EXPECT_EQ(f.bar.IsPullDown(), 0);
        // The hook and key recorders are removed before the scene ends, so nothing later can call
        // into them.
        SetStatusPullDownHooks(nullptr);
        SetMenuKeyPoster(nullptr);
    });
}
