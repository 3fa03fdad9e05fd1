// Taps on the measurement-condition panels: the requests posted and the
// selectors anchored and opened, case by case.

#include "support/menus/callbacks/FakeGramStore.h"
#include "support/screens/display/ScreenTestSupport.h"

#include "screens/panels/MeasureContainer.h"
#include "screens/panels/MeasureTouchSelectors.h"
#include "widgets/core/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

// Touch kinds as passed to OnPointerEvent. Only a release triggers an action in these tests; a
// press on a zone is reported as taken but sends and opens nothing.
constexpr int32_t kTouchRelease = 4;
constexpr int32_t kTouchPress = 3;

// A selector that records where it was anchored and whether it opened.
class MeasureTouchRecordingView : public TView {
public:
    void Erase() override {}
    // The parameters hide the members of the same name, hence the explicit this. Both corners are
    // stored as packed points, the form PackPoint produces for the comparisons.
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override
    {
        anchored = true;
        this->topLeft = topLeft;
        this->bottomRight = bottomRight;
    }
    void Open(uint32_t /*argument*/) override { ++opened; }

    // Kept apart from the open count because a selector can be anchored without being opened, as
    // happens to the two averaging lists.
    bool anchored = false;
    uint32_t topLeft = 0;
    uint32_t bottomRight = 0;
    int32_t opened = 0;
};

// Puts recording views in place of the selectors that the panels look up globally, so a test can
// see which one a tap opened. SetUp and TearDown must alternate strictly: SetUp saves the current
// selectors and TearDown puts them back.
class MeasureContainerTouchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseGlobalScreenTestManager();
        // Mode 1 is the starting point because mode 0 swallows most taps; a case that needs
        // another mode overrides it afterwards.
        SetScreenTestSetting(DisplaySetting::AcquisitionMode, 1);
        GetInstrumentStatus().SetAveragingRunning(false);
        GetInstrumentStatus().SetRealtimeRunning(false);
        MeasureTouchSelectors selectors;
        // This array and the slots below are paired by index, so a new selector has to be added at
        // the same position in both.
        MeasureTouchRecordingView* views[] = {&simple_, &realtime_, &detail_, &dialog_, &range_, &pulse_,
                                              &attenuation_, &times_, &duration_, &switcher_, &groupIndex_};
        TView** slots[] = {&selectors.simpleWavelength, &selectors.realtimeWavelength, &selectors.detailWavelength,
                           &selectors.wavelengthDialog, &selectors.distanceRange, &selectors.pulseWidth,
                           &selectors.attenuation, &selectors.averageTimes, &selectors.averageDuration,
                           &selectors.averagingSwitcher, &selectors.groupIndex};
        // Assigning a fresh view clears the anchor and the open count left by an earlier case, and
        // the slot is then pointed at that view.
        for (size_t i = 0; i < std::size(views); ++i) {
            *views[i] = MeasureTouchRecordingView();
            *slots[i] = views[i];
        }
        // The save must come before the replacement. A second SetUp without a TearDown between
        // would save the recording views and lose the real selectors.
        saved_ = GetMeasureTouchSelectors();
        SetMeasureTouchSelectors(selectors);
        panel_.CreateLabels(4, 1, 0, 0, &panel_);
        wide_.CreateLabels(1, 1, 0, 0, &wide_);
    }
    void TearDown() override
    {
        SetMeasureTouchSelectors(saved_);
        GetInstrumentStatus().SetAveragingRunning(false);
        GetInstrumentStatus().SetRealtimeRunning(false);
        ScreenTestSettings().fill(0);
    }

    // The names of the selectors opened so far.
    std::string Opened() const
    {
        // Names are joined in table order, not in the order of opening, and each ends in a space,
        // so one opened list gives "range " and none gives an empty string. A view opened twice is
        // still named once.
        std::string names;
        const std::pair<const MeasureTouchRecordingView*, const char*> views[] = {
            {&simple_, "simple "},    {&realtime_, "realtime "}, {&detail_, "detail "},
            {&dialog_, "dialog "},    {&range_, "range "},       {&pulse_, "pulse "},
            {&attenuation_, "attenuation "}, {&times_, "times "}, {&duration_, "duration "},
            {&switcher_, "switcher "}, {&groupIndex_, "ior "}};
        for (const auto& [view, name] : views) {
            if (view->opened != 0) {
                names += name;
            }
        }
        return names;
    }

    // The panel's own position, (4, 399), matters for the anchors only; taps are given relative to
    // the panel, so (250, 165) lands in its last row.
    CMeasureContainer panel_{10, 4, 399, 320, 180, &GetDisplayManager().GetLabelSet(), nullptr, nullptr};
    CMeasureContainerWide wide_{59, 4, 489, 666, 90, &GetDisplayManager().GetLabelSet(), nullptr, nullptr};
    MeasureTouchRecordingView simple_, realtime_, detail_, dialog_, range_, pulse_, attenuation_, times_, duration_,
        switcher_, groupIndex_;
    MeasureTouchSelectors saved_;
};

// One tap: the settings before it, where it lands, and what must follow.
struct MeasureTapCase {
    const char* name;
    // Runs after the fixture's SetUp, so it needs to state only what differs from mode 1 with the
    // other settings at 0.
    std::function<void()> setUp;
    bool wide;
    int32_t x;
    int32_t y;
    int32_t kind;
    // Expected return value of OnPointerEvent: 1 also for a tap that is swallowed without effect,
    // 0 only where no zone was hit.
    int32_t taken;
    std::vector<callback_test::PostedSet> sent; // area, function, value
    // Compared with the result of Opened(), so the trailing space after a name is required.
    std::string opened;
};

// Builds an expected request. The fields given as zero here are placeholders, since the test
// compares area, function and value only.
callback_test::PostedSet MeasureSent(int32_t area, int32_t function, int32_t value)
{
    return {area, function, 0, 0, value, {}};
}

// Tap heights are row centres: with 30-pixel rows from y 1, y 15 is the wavelength, 45 the range,
// 75 the pulse width, 105 averaging, 135 attenuation and 165 the IOR. An x of 170 falls in the
// Auto column of both panels and 250 beyond the start of the value.
TEST_F(MeasureContainerTouchTest, TapsSendRequestsOrOpenSelectors)
{
    // Standard panel from (4, 1): Auto column 140-204, value 212, unit
    // 268-292; rows 30 high from y 1. Wide panel from (1, 1): Auto 137,
    // value 209.
    const auto set = [](DisplaySetting setting, int32_t value) {
        // Captures by copy, because the returned function is called long after the parameters of
        // set are gone.
        return [=] { SetScreenTestSetting(setting, value); };
    };
    const auto none = [] {};
    // Shared by two cases that differ only in the panel: leaving Auto, the standard one sends 100,
    // derived from the 5 km in use, while the wide one sends a fixed 5.
    const auto rangeAutoAt5km = [] {
        SetScreenTestSetting(DisplaySetting::DistanceRangeCode, 1);
        SetScreenTestSetting(DisplaySetting::RangeInUse, 5000000);
    };
    const auto pulseAutoAt1us = [] {
        // The range has to be off Auto first, since with the range Auto a tap on the pulse-width
        // row does nothing. The standard panel then sends the 1000 ns in use, the wide one 3.
        SetScreenTestSetting(DisplaySetting::DistanceRangeCode, 100);
        SetScreenTestSetting(DisplaySetting::PulseWidthCode, 1);
        SetScreenTestSetting(DisplaySetting::PulseWidthInUse, 1000);
    };
    const std::vector<MeasureTapCase> cases = {
        {"mode 0 wavelength value", set(DisplaySetting::AcquisitionMode, 0), false, 250, 15, kTouchRelease, 1, {},
         "simple "},
        {"mode 0 swallows the range Auto", set(DisplaySetting::AcquisitionMode, 0), false, 170, 45, kTouchRelease, 1,
         {}, ""},
        {"mode 0 swallows the IOR", set(DisplaySetting::AcquisitionMode, 0), false, 250, 165, kTouchRelease, 1, {},
         ""},
        {"read-only swallows", [] { GetInstrumentStatus().SetAveragingRunning(true); }, false, 170, 45,
         kTouchRelease, 1, {}, ""},
        {"multi-fibre function swallows", set(DisplaySetting::MenuFunction, 7), true, 250, 45, kTouchRelease, 1, {},
         ""},
        {"a press is taken and ignored", none, false, 170, 45, kTouchPress, 1, {}, ""},
        {"range Auto off: the code in use", rangeAutoAt5km, false, 170, 45, kTouchRelease, 1, {MeasureSent(kAreaAcquisition, 20, 100)}, ""},
        {"wide range Auto off: 500 m", rangeAutoAt5km, true, 170, 45, kTouchRelease, 1, {MeasureSent(kAreaAcquisition, 20, 5)}, ""},
        {"range Auto on", set(DisplaySetting::DistanceRangeCode, 100), false, 170, 45, kTouchRelease, 1,
         {MeasureSent(kAreaAcquisition, 20, 1)}, ""},
        {"range Auto during a real-time measurement", [] { GetInstrumentStatus().SetRealtimeRunning(true); }, false,
         170, 45, kTouchRelease, 1, {}, ""},
        {"range value", none, false, 250, 45, kTouchRelease, 1, {}, "range "},
        {"pulse Auto off: the width in use", pulseAutoAt1us, false, 170, 75, kTouchRelease, 1, {MeasureSent(kAreaAcquisition, 21, 1000)}, ""},
        {"wide pulse Auto off: 3 ns", pulseAutoAt1us, true, 170, 75, kTouchRelease, 1, {MeasureSent(kAreaAcquisition, 21, 3)}, ""},
        {"range Auto: the pulse Auto does nothing", set(DisplaySetting::DistanceRangeCode, 1), false, 170, 75,
         kTouchRelease, 1, {}, ""},
        {"range Auto: the pulse value does nothing", set(DisplaySetting::DistanceRangeCode, 1), false, 250, 75,
         kTouchRelease, 1, {}, ""},
        {"pulse value", set(DisplaySetting::DistanceRangeCode, 100), false, 250, 75, kTouchRelease, 1, {}, "pulse "},
        {"PON on",
         [] {
             // With PON selectable, a tap at x 220 switches it instead of opening the pulse-width
             // list. The state is still 0 here, so 1 is requested.
             SetScreenTestSetting(DisplaySetting::PonSelectable, 1);
             SetScreenTestSetting(DisplaySetting::PulseWidthCode, 100);
         },
         false, 220, 75, kTouchRelease, 1, {MeasureSent(kAreaAcquisition, 71, 1)}, ""},
        {"PON off",
         [] {
             // The request carries the opposite of the current state, so a state of 1 sends 0.
             SetScreenTestSetting(DisplaySetting::PonSelectable, 1);
             SetScreenTestSetting(DisplaySetting::PonState, 1);
             SetScreenTestSetting(DisplaySetting::PulseWidthCode, 100);
         },
         false, 220, 75, kTouchRelease, 1, {MeasureSent(kAreaAcquisition, 71, 0)}, ""},
        {"attenuation Auto off at 12.5 dB",
         [] {
             // Code 1 is Auto. Leaving it sends the value in use unchanged, in thousandths of a
             // decibel: 12500 for 12.5 dB.
             SetScreenTestSetting(DisplaySetting::AttenuationCode, 1);
             SetScreenTestSetting(DisplaySetting::AttenuationInUse, 12500);
             SetScreenTestSetting(DisplaySetting::AverageMethod, 1);
         },
         false, 170, 135, kTouchRelease, 1, {MeasureSent(kAreaAcquisition, 22, 12500)}, ""},
        {"attenuation Auto off at 0 dB",
         [] {
             // The value in use stays at 0 from the reset; the panel then sends 10 and not 0.
             SetScreenTestSetting(DisplaySetting::AttenuationCode, 1);
             SetScreenTestSetting(DisplaySetting::AverageMethod, 1);
         },
         false, 170, 135, kTouchRelease, 1, {MeasureSent(kAreaAcquisition, 22, 10)}, ""},
        {"attenuation in Hi-Reflection mode does nothing",
         [] {
             // Method 2 blocks the row even at x 250, where the same tap with method 1 opens the
             // attenuation list.
             SetScreenTestSetting(DisplaySetting::AttenuationCode, 1);
             SetScreenTestSetting(DisplaySetting::AverageMethod, 2);
         },
         false, 250, 135, kTouchRelease, 1, {}, ""},
        {"attenuation value", set(DisplaySetting::AverageMethod, 1), false, 250, 135, kTouchRelease, 1, {},
         "attenuation "},
        {"averaging opens the switcher", none, false, 250, 105, kTouchRelease, 1, {}, "switcher "},
        {"averaging fixed in PON mode with the range Auto",
         [] {
             // Both conditions are set together; in mode 1 with the range code at 0 the same tap
             // opens the switcher.
             SetScreenTestSetting(DisplaySetting::AcquisitionMode, 5);
             SetScreenTestSetting(DisplaySetting::DistanceRangeCode, 1);
         },
         false, 250, 105, kTouchRelease, 1, {}, ""},
        {"IOR", none, false, 250, 165, kTouchRelease, 1, {}, "ior "},
        {"wavelength value: the dialog", none, false, 250, 15, kTouchRelease, 1, {}, "dialog "},
        {"wavelength value in PON mode", set(DisplaySetting::AcquisitionMode, 5), false, 250, 15, kTouchRelease, 1,
         {}, "detail "},
        {"wavelength value while measuring", [] { GetInstrumentStatus().SetRealtimeRunning(true); }, false, 250, 15,
         kTouchRelease, 1, {}, "realtime "},
        {"19 pixels right of the icon: an icon tap", none, false, 214, 15, kTouchRelease, 1, {}, ""},
        {"past the icon's reach: the value", none, false, 224, 15, kTouchRelease, 1, {}, "dialog "},
        {"the caption column hits no zone", none, false, 30, 45, kTouchRelease, 0, {}, ""},
    };
    for (const MeasureTapCase& c : cases) {
        // The framework runs SetUp once per test, not per table entry, so the fixture is cycled by
        // hand. TearDown goes first to release the selectors installed by the previous SetUp.
        TearDown();
        SetUp();
        c.setUp();
        // Created anew for each case, so the requests counted below come from this one tap.
        callback_test::FakeGramStore store;
        CMeasureContainer& panel = c.wide ? static_cast<CMeasureContainer&>(wide_) : panel_;
        EXPECT_EQ(panel.OnPointerEvent(c.x, c.y, c.kind), c.taken) << c.name;
        std::vector<callback_test::PostedSet> sent;
        for (callback_test::PostedSet posted : store.sets) {
            posted.first = 0;
            posted.second = 0;
            sent.push_back(posted);
        }
        // A fatal check, as the loop below indexes both lists with one counter. It also ends the
        // whole table at the first mismatch, leaving later cases unchecked.
        ASSERT_EQ(sent.size(), c.sent.size()) << c.name;
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].area, c.sent[i].area) << c.name;
            EXPECT_EQ(sent[i].function, c.sent[i].function) << c.name;
            EXPECT_EQ(sent[i].value, c.sent[i].value) << c.name;
        }
        EXPECT_EQ(Opened(), c.opened) << c.name;
    }
}

// Selectors are anchored one pixel high at the row's value in screen
// coordinates, reaching 20 pixels past the unit (IOR: past the value).
TEST_F(MeasureContainerTouchTest, SelectorsAnchorAtTheTappedRow)
{
    callback_test::FakeGramStore store;
    panel_.OnPointerEvent(250, 165, kTouchRelease);
    // Panel at (4, 399); IOR value label at (212, 151), 80 wide.
    EXPECT_EQ(groupIndex_.topLeft, PackPoint(216, 550));
    // The right edge is the value's left edge plus its width and the margin, 216 + 80 + 20 = 316;
    // the bottom is one below the top.
    EXPECT_EQ(groupIndex_.bottomRight, PackPoint(316, 551));

    // The averaging value is at y 91 in the panel, which gives 399 + 91 = 490 on the screen.
    panel_.OnPointerEvent(250, 105, kTouchRelease);
    // Both averaging lists anchored at the value, to the unit's right + 20;
    // only the switcher opens.
    for (const MeasureTouchRecordingView* list : {&times_, &duration_}) {
        EXPECT_TRUE(list->anchored);
        EXPECT_EQ(list->topLeft, PackPoint(216, 490));
        EXPECT_EQ(list->bottomRight, PackPoint(4 + 268 + 24 + 20, 491));
        EXPECT_EQ(list->opened, 0);
    }
    // Exactly one opening is expected, so a tap that opened the switcher twice would fail here as
    // well.
    EXPECT_EQ(switcher_.opened, 1);
}

} // namespace
