// The Valid Notify gram after an event search (11, 12) and after a loaded
// trace file (22 with file type 0), on the Valid gram world with a real
// trace viewer and event table.

#include "support/grams/sync/EventGramWorld.h"

#include "grams/valid/NotifyValidGram.h"
#include "params/areas/FileBaseGram.h"
#include "platform/values/CodeTables.h"

#include <gtest/gtest.h>

namespace lumidoc::test {
namespace {

class SearchEndDisplayGram : public RecordingDisplayGram {
public:
    using RecordingDisplayGram::RecordingDisplayGram;
    int32_t InitializeScale() override
    {
        ++scaleInits;
        return RecordingDisplayGram::InitializeScale();
    }
    int scaleInits = 0;
};

constexpr GramSlotFill kSearchEndAreas[] = {
    {kAreaFile, GramKind::Valid},      {kAreaMisc, GramKind::Valid},          {kAreaAcquisition, GramKind::Valid},
    {kAreaAnalysis, GramKind::Valid},  {kAreaCalibrateOTDR, GramKind::Valid}, {kAreaDisplay, GramKind::Valid},
    {kAreaMultiFiber, GramKind::Valid}, {kAreaMenu, GramKind::Valid},       {kAreaSchedule, GramKind::Valid},
    {kAreaNotify, GramKind::Valid},
};

// The view values a search end keeps or changes.
struct SearchEndView {
    int32_t step;
    int32_t start;
    int32_t scale;
    int32_t offset;
    bool operator==(const SearchEndView&) const = default;
};

class NotifyValidSearchEndTest : public EventGramWorld {
protected:
    void SetUp() override
    {
        EventGramWorld::SetUp();
        RegisterGramKind(kAreaDisplay, GramKind::Valid, &MakeGram<SearchEndDisplayGram>);
        RebuildContainer(kSearchEndAreas);
        PlaceEventsWithEnds(*current_, {100, 500, 1200}, 10);
        Menu().CMenuBaseGram::SetFunction29(0);
        Menu().CMenuBaseGram::SetFunction30(0);
        Menu().CMenuBaseGram::SetFunction121(0);
    }

    IWaveformViewer& Viewer() { return current_->viewer; }
    SearchEndView ReadView() const
    {
        const IWaveformViewer& viewer = current_->viewer;
        return {viewer.GetZoomStep(), viewer.GetStartPoint(), viewer.GetLevelScale(), viewer.GetLevelPosition()};
    }
    // A zoomed view away from the start, so a kept view shows.
    void ZoomIn()
    {
        Viewer().SetZoomSpan(Viewer().GetWholeTraceSpan() / 4);
        Viewer().SetStartPoint(300);
        Viewer().SetLevelScale(1000);
        Viewer().SetLevelPosition(30000);
    }
    int ScaleInits() { return static_cast<SearchEndDisplayGram&>(Display()).scaleInits; }
    int32_t Notify(uint16_t function) { return SetThrough(kAreaNotify, function, 0); }
    void UseFunction(uint16_t menu, uint16_t setting)
    {
        Menu().CMenuBaseGram::SetMenuFunction(menu);
        Acquisition().CAcquisitionBaseGram::SetSetting(setting);
    }
};

TEST_F(NotifyValidSearchEndTest, SearchEndsKeepTheViewAndSelectTheLastEvent)
{
    const struct {
        uint16_t function;
        uint16_t menu;
        uint16_t setting;
        uint16_t page; // Menu 29 afterwards
    } cases[] = {
        {11, 1, 0, 0},  // 11 never moves the view nor the menus
        {12, 5, 0, 2},  // another function
        {12, 1, 2, 2},  // OTDR with a manual setting
        {12, 13, 0, 0}, // multi-trace: the page stays
    };
    for (const auto& c : cases) {
        UseFunction(c.menu, c.setting);
        Menu().CMenuBaseGram::SetFunction29(0);
        Analysis().SetCurrentEventIndex(0);
        ZoomIn();
        const SearchEndView before = ReadView();
        EXPECT_EQ(Notify(c.function), 0);
        EXPECT_EQ(ReadView(), before) << c.function << " in " << c.menu;
        EXPECT_EQ(Analysis().GetCurrentEventIndex(), 2) << c.function << " in " << c.menu;
        EXPECT_EQ(Menu().GetFunction29(), c.page) << c.function << " in " << c.menu;
        const uint16_t shown = c.function == 12 ? 1 : 0;
        EXPECT_EQ(Menu().GetFunction30(), shown) << c.function << " in " << c.menu;
    }
    EXPECT_EQ(ScaleInits(), 0);
}

TEST_F(NotifyValidSearchEndTest, AutomaticOtdrZoomsToTheRangeBelowTheFoundOne)
{
    UseFunction(1, 0);
    // 512 km found: the fibre ends well within the 400 km range below it.
    current_->trace->SetAcquisitionRange(lumidoc::values::DistanceRangeCodeToDistance(5120));
    auto reference = NewSlot(2999);
    reference->viewer.SetZoomSpan(lumidoc::values::DistanceRangeCodeToDistance(4000) / 50);
    ZoomIn();
    ASSERT_NE(Viewer().GetZoomStep(), reference->viewer.GetZoomStep());
    EXPECT_EQ(Notify(12), 0);
    EXPECT_EQ(Viewer().GetZoomStep(), reference->viewer.GetZoomStep());
    EXPECT_EQ(Viewer().GetStartPoint(), 0);
    EXPECT_EQ(ScaleInits(), 0);

    // The shortest range found: there is no range below it, so the scale
    // starts again.
    current_->trace->SetAcquisitionRange(lumidoc::values::DistanceRangeCodeToDistance(2));
    ZoomIn();
    EXPECT_EQ(Notify(12), 0);
    EXPECT_EQ(ScaleInits(), 1);
    EXPECT_EQ(Viewer().GetStartPoint(), 0);

    // Function 9 always starts the scale again.
    UseFunction(9, 0);
    EXPECT_EQ(Notify(12), 0);
    EXPECT_EQ(ScaleInits(), 2);
}

TEST_F(NotifyValidSearchEndTest, AutoRangeEndInMultiTraceTakesThePresetOfTheFoundRange)
{
    current_->trace->SetAcquisitionRange(lumidoc::values::DistanceRangeCodeToDistance(1000));
    const struct {
        uint16_t menu;
        uint16_t second; // step 1's pulse width afterwards
    } cases[] = {{13, 500}, {1, 7}};
    for (const auto& c : cases) {
        Menu().CMenuBaseGram::SetMenuFunction(c.menu);
        for (uint16_t i = 0; i < 4; ++i) {
            Acquisition().CAcquisitionBaseGram::SetStepPulseWidth(i, 7, 0);
        }
        EXPECT_EQ(Notify(7), 0);
        EXPECT_EQ(Acquisition().CAcquisitionBaseGram::GetStepPulseWidth(1), c.second) << c.menu;
    }
}

TEST_F(NotifyValidSearchEndTest, ALoadedTraceFileTakesItsWavelengthGroup)
{
    unit_.SetUnitType(7); // 1310 nm in group 1
    int32_t group = 0;
    ASSERT_TRUE(unit_.GetWavelengthGroup(3, &group));
    ASSERT_NE(group, 0);
    Acquisition().CAcquisitionBaseGram::SetValue27(0);
    gram_->GetFileGram()->CFileBaseGram::SetFileType(0);
    EXPECT_EQ(Notify(22), 0);
    EXPECT_EQ(Acquisition().CAcquisitionBaseGram::GetCurrentWavelengthGroup(), group);
}

} // namespace
} // namespace lumidoc::test
