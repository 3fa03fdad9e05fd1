/*
 * Checks how the Analysis area clamps, refuses or redirects values, and which other settings a
 * change pulls along. Tests send a function number and a value through SetThrough or read one
 * through GetThrough, then look at the return code, the getters and the calls noted by the
 * recording gram. Qualified base class calls prepare raw values without the derived follow-ups.
 * The notes pile up within a test, so they are cleared before the next step is checked. Menu
 * function, display mode and Menu function 121 change many results, so tests set them before the
 * call concerned.
 */
#include "support/grams/sync/ValidGramWorld.h"

#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "trace/markers/EventDetailRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace lumidoc::test {
namespace {

class AnalysisValidGramTest : public ValidGramWorld {
protected:
    // Fixes a list that holds one default event. A failed ASSERT leaves only this helper, not the
    // calling test, which would then carry on with an unfixed list.
    void FixEvents()
    {
        EventDetailRecord record;
        ASSERT_TRUE(slot_->events.InsertEvent(0, record));
        ASSERT_TRUE(slot_->events.SetEventsFixed(true));
    }
    // Copies the whole table, so that a test can compare every entry after a refused change and
    // not just the one it named.
    std::array<int32_t, kAnalysisTableEntries> Table()
    {
        std::array<int32_t, kAnalysisTableEntries> table{};
        for (uint16_t i = 0; i < kAnalysisTableEntries; ++i) {
            table[i] = Analysis().GetTableValue(i);
        }
        return table;
    }
};

// The shift is limited to -650 to 650. A value outside is pulled to the nearer limit and accepted,
// so functions 1 and 2 return 0 for 1000 and -700 and report no error.
TEST_F(AnalysisValidGramTest, ReferenceShiftIsClamped)
{
    struct Case {
        int32_t value;
        int32_t expected;
    };
    for (const Case& c : {Case{1000, 650}, Case{-700, -650}, Case{650, 650}, Case{-12, -12}}) {
        EXPECT_EQ(CAnalysisValidGram::ClampReferenceShift(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(SetThrough(kAreaAnalysis, 1, 1000), 0);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 2, static_cast<uint32_t>(-700)), 0);
}

// Both reasons to refuse hold at the start, fixed events and a launch fibre, and 560 for the fixed
// events wins. Once the events are released the launch fibre alone gives 564.
TEST_F(AnalysisValidGramTest, EventFixRefusalComesBeforeTheLaunchFibreRefusal)
{
    // Set through the base class, so the launch fibre is in place without the follow-ups of
    // function 160.
    Analysis().CAnalysisBaseGram::SetDummyFiberEnd(2);
    FixEvents();
    for (const uint16_t function : {7, 8, 9}) {
        EXPECT_EQ(SetThrough(kAreaAnalysis, function, 0), 560) << function;
    }
    EXPECT_EQ(Analysis().DeleteReference(1), 560); // not even when forced

    ASSERT_TRUE(slot_->events.SetEventsFixed(false));
    for (const uint16_t function : {7, 8, 9}) {
        EXPECT_EQ(SetThrough(kAreaAnalysis, function, 0), 564) << function;
    }
    EXPECT_EQ(Analysis().SetReferenceDistance(1), 0);
    // Only the low byte is looked at: 0x101 has 1 there and forces the deletion, while 0x100 has 0
    // and is refused like a plain call.
    EXPECT_EQ(Analysis().DeleteReference(0x101), 0);
    EXPECT_EQ(Analysis().DeleteReference(0x100), 564); // only the low byte forces

    Analysis().CAnalysisBaseGram::SetDummyFiberEnd(0);
    for (const uint16_t function : {7, 8, 9}) {
        EXPECT_EQ(SetThrough(kAreaAnalysis, function, 0), 0) << function;
    }
}

// Setting a launch fibre value leaves the reference alone; clearing one deletes it through
// function 9.
TEST_F(AnalysisValidGramTest, ClearingTheLaunchFibreDeletesTheReference)
{
    RecordingAnalysisGram& gram = Analysis();
    EXPECT_EQ(SetThrough(kAreaAnalysis, 159, 4), 0);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 160, 6), 0);
    EXPECT_TRUE(gram.deleteResults.empty());
    EXPECT_EQ(SetThrough(kAreaAnalysis, 9, 0), 564);

    // Empties the record so that the single 0 expected below belongs to the clearing of function
    // 159.
    gram.deleteResults.clear();
    EXPECT_EQ(SetThrough(kAreaAnalysis, 159, 0), 0);
    // The value 1 forces the deletion. The fibre end is still 6, and an unforced call would have
    // been refused with 564.
    EXPECT_EQ(gram.Last(9), 1);
    EXPECT_EQ(gram.deleteResults, (std::vector<int32_t>{0}));
    EXPECT_EQ(gram.GetDummyFiberStart(), 0);
    EXPECT_EQ(gram.GetDummyFiberEnd(), 6);

    // Function 161 cleared from a value; function 158 by mode.
    gram.sets.clear();
    SetThrough(kAreaAnalysis, 161, 300);
    EXPECT_FALSE(gram.Last(9).has_value());
    SetThrough(kAreaAnalysis, 161, 0);
    EXPECT_EQ(gram.Last(9), 1);
    gram.sets.clear();
    // Mode 1 goes by the length in function 161, which was just set to 0, so this counts as having
    // no launch fibre and the reference goes.
    SetThrough(kAreaAnalysis, 158, 1); // by length, none set
    EXPECT_EQ(gram.Last(9), 1);
    gram.sets.clear();
    SetThrough(kAreaAnalysis, 159, 2);
    // Mode 0 goes by the start and end events, and a start of 2 is set, so nothing is deleted.
    SetThrough(kAreaAnalysis, 158, 0);
    EXPECT_FALSE(gram.Last(9).has_value());
}

// Preset 0 is stored but passes nothing on, so the thresholds keep their values. Another number
// sends four columns to functions 41, 42, 130 and 162 in that order, and an unknown one sends
// zeros instead of leaving the thresholds alone.
TEST_F(AnalysisValidGramTest, ThresholdPresetPassesItsColumnsInOrder)
{
    RecordingAnalysisGram& gram = Analysis();
    EXPECT_EQ(SetThrough(kAreaAnalysis, 156, 0), 0);
    EXPECT_EQ(gram.GetFunction156(), 0);
    EXPECT_TRUE(gram.sets.empty());

    EXPECT_EQ(SetThrough(kAreaAnalysis, 156, 2), 0);
    EXPECT_EQ(gram.GetFunction156(), 2);
    EXPECT_EQ(gram.sets, (std::vector<ValidWorldSet>{{41, 300}, {42, 35000}, {130, 10000}, {162, 750}}));

    gram.sets.clear();
    SetThrough(kAreaAnalysis, 156, 9); // no such preset: zeros
    EXPECT_EQ(gram.sets, (std::vector<ValidWorldSet>{{41, 0}, {42, 0}, {130, 0}, {162, 0}}));
}

// From column 5 on the table holds the loss per km and from column 15 the total loss, each by
// wavelength: 5 + 1 is 850 nm and 15 + 2 is 1300 nm. An unknown preset gives a null pointer that
// callers must check.
TEST_F(AnalysisValidGramTest, PresetTableColumns)
{
    const AnalysisThresholdPreset* preset = FindAnalysisThresholdPreset(3);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->columns[1], 1000);
    EXPECT_EQ(preset->columns[3], 40000);
    EXPECT_EQ(preset->columns[4], 20000);
    EXPECT_EQ(preset->columns[5 + 1], 3500);  // dB/km of 850 nm
    EXPECT_EQ(preset->columns[15 + 2], 15000); // total loss of 1300 nm
    EXPECT_EQ(preset->columns[24], 0);
    EXPECT_EQ(FindAnalysisThresholdPreset(1)->columns[15], 5000);
    EXPECT_EQ(FindAnalysisThresholdPreset(4), nullptr);
}

TEST_F(AnalysisValidGramTest, ThresholdSettersRunTheSearchOnlyWhileReanalysisIsOn)
{
    RecordingAnalysisGram& gram = Analysis();
    // The recording gram hands back this number as its search result, so a setter that returns 77
    // has run the search and passed its code on.
    gram.searchResult = 77;
    Menu().SetMenuFunction(1);
    Menu().SetFunction30(0);
    Menu().SetFunction29(0);
    Menu().SetFunction121(0);
    for (const uint16_t function : {32, 37, 38, 39, 96, 97, 128, 129}) {
        EXPECT_EQ(SetThrough(kAreaAnalysis, function, 1), 0) << function;
    }
    EXPECT_FALSE(gram.Last(18).has_value());
    EXPECT_EQ(Menu().GetFunction30(), 0);

    Menu().SetFunction121(1);
    // Functions 159 to 161 join the list here. The value 1 is not a clearing, so they return the
    // search result and not that of a reference deletion.
    for (const uint16_t function : {32, 37, 38, 39, 96, 97, 128, 129, 159, 160, 161}) {
        EXPECT_EQ(SetThrough(kAreaAnalysis, function, 1), 77) << function;
    }
    // Before the search Menu function 30 is switched on and function 29 set to 2, while function
    // 121 stays as it was.
    EXPECT_EQ(Menu().GetFunction30(), 1);
    EXPECT_EQ(Menu().GetFunction29(), 2);
    EXPECT_EQ(Menu().GetFunction121(), 1);

    Menu().SetMenuFunction(13);
    Menu().SetFunction29(0);
    // The qualified call runs the CAnalysisValidGram code itself. In menu function 13 it returns 0
    // and does not touch Menu function 29.
    EXPECT_EQ(gram.CAnalysisValidGram::ExecuteAutoSearch(), 0);
    EXPECT_EQ(Menu().GetFunction29(), 0);
}

// The step is 1 while display[6] is 1 and 10 while it is 0. Entry 2 therefore moves by 1 + 10 + 10
// = 21 and then back by 10 to 11.
TEST_F(AnalysisValidGramTest, StepTableEntryMovesByTheDisplayStep)
{
    settings_.display[6] = 1;
    const auto before = Table();
    EXPECT_EQ(SetThrough(kAreaAnalysis, 139, 2), 0);
    EXPECT_EQ(Analysis().GetTableValue(2), before[2] + 1);
    settings_.display[6] = 0;
    EXPECT_EQ(SetThrough(kAreaAnalysis, 139, 2), 0);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 139, 2), 0);
    EXPECT_EQ(Analysis().GetTableValue(2), before[2] + 21);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 138, 2), 0);
    EXPECT_EQ(Analysis().GetTableValue(2), before[2] + 11);

    // An entry outside the table is refused and nothing is stored.
    const auto kept = Table();
    // Entry 7 is the first one outside the table, as 6 is still used below; the other two are far
    // beyond it.
    for (const uint32_t entry : {7u, 255u, 0xFFFFu}) {
        EXPECT_EQ(SetThrough(kAreaAnalysis, 139, entry), 1) << entry;
        EXPECT_EQ(SetThrough(kAreaAnalysis, 138, entry), 1) << entry;
    }
    EXPECT_EQ(Table(), kept);

    // No limits: the largest entry wraps rather than overflowing.
    Analysis().SetTableValue(6, 0x7FFFFFFF);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 139, 6), 0);
    // 0x7FFFFFFF plus the step of 10 gives 0x80000009 in unsigned arithmetic. A signed addition
    // would overflow here, which C++ leaves undefined.
    EXPECT_EQ(Analysis().GetTableValue(6), static_cast<int32_t>(0x80000009u));
}

// Reading function 56 gives the process-wide mode, except in menu function 10, where it reads 2
// whatever is stored.
TEST_F(AnalysisValidGramTest, DisplayModeIsProcessWideAndTwoInRerouting)
{
    AnalysisDisplayMode.store(3);
    Menu().SetMenuFunction(1);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 56), 3u);
    Menu().SetMenuFunction(10);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 56), 2u);

    // The set keeps the value in the gram only; 2 unlinks the cursor.
    Menu().SetMenuFunction(1);
    Analysis().SetCursorLink(1);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 56, 2), 0);
    EXPECT_EQ(Analysis().GetCursorLink(), 0);
    // Still 3: the set did not reach the process-wide mode that the read uses, although its side
    // effect on the cursor link took place.
    EXPECT_EQ(GetThrough(kAreaAnalysis, 56), 3u);
}

// Starts from a state where the display is available, then changes one condition at a time, so
// that each 0 has a single cause.
TEST_F(AnalysisValidGramTest, MacrobendingDisplayAvailability)
{
    RecordingAnalysisGram& gram = Analysis();
    CAcquisitionBaseGram& acquisition = *gram_->GetAcquisitionGram();
    gram.CAnalysisBaseGram::SetMacrobendingDisplay(1);
    acquisition.CAcquisitionBaseGram::SetSetting(2);
    acquisition.CAcquisitionBaseGram::SetFunction85(0, 5, 0);
    Menu().SetMenuFunction(1);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 96), 1u);

    acquisition.CAcquisitionBaseGram::SetFunction85(0, 2, 0); // multimode
    EXPECT_EQ(GetThrough(kAreaAnalysis, 96), 0u);
    // Display mode 6 makes the display available even for the multimode entry.
    AnalysisDisplayMode.store(6);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 96), 1u);
    // Mode and wavelength entry go back to the starting state, so that the next 0 is due to the
    // menu function alone.
    AnalysisDisplayMode.store(0);
    acquisition.CAcquisitionBaseGram::SetFunction85(0, 5, 0);

    Menu().SetMenuFunction(9);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 96), 0u);
    Menu().SetMenuFunction(20);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 96), 1u);

    Menu().SetMenuFunction(1);
    acquisition.CAcquisitionBaseGram::SetSetting(0);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 96), 0u);
    // A request for all wavelengths makes up for setting 0, which on its own switches the display
    // off.
    acquisition.SetAllWavelengthsRequest(1);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 96), 1u);
}

// List and adapter get different values for the same kind of threshold, so a reading shows its
// source. Functions 41, 42, 130 and 162 read the list (300, 35000, 10000, 750), while 37, 38, 39
// and 128 read the adapter.
TEST_F(AnalysisValidGramTest, SettingGettersReadTheListAdapterAndSystem)
{
    IEventList& list = slot_->events;
    list.SetSpliceLossThreshold(300);
    list.SetReturnLossThreshold(35000);
    list.SetSplitterLossThreshold(10000);
    list.SetReflectiveLossThreshold(750);
    list.SetOptionFlag(true);
    slot_->adapter.SetSpliceLossThreshold(200);
    slot_->adapter.SetReturnLossThreshold(40000);
    slot_->adapter.SetSplitterLossThreshold(5000);
    slot_->adapter.SetEndOfFiberThreshold(7000, 2);
    slot_->adapter.SetEndOfFiberThreshold(5000, 0);
    settings_.distanceUnit = 2;
    settings_.analysis163 = 1;
    settings_.analysis164 = 4;

    struct Reading {
        uint16_t function;
        uint32_t expected;
    };
    const Reading readings[] = {{37, 200},  {38, 40000}, {39, 5000}, {128, 5000}, {40, 1},  {41, 300},
                                {42, 35000}, {130, 10000}, {162, 750}, {43, 0},    {78, 2}, {163, 1},
                                {164, 4},    {60, 1},     {65, 0}};
    for (const Reading& r : readings) {
        EXPECT_EQ(GetThrough(kAreaAnalysis, r.function), r.expected) << r.function;
    }

    // The end-of-fibre entry is Acquisition function 77's in menu function 9.
    Menu().SetMenuFunction(9);
    gram_->GetAcquisitionGram()->CAcquisitionBaseGram::SetFunction77(2);
    // Entry 2 holds 7000. Outside menu function 9 the same function read 5000, the value of entry
    // 0.
    EXPECT_EQ(GetThrough(kAreaAnalysis, 39), 7000u);

    // Splitter search: the preset setting with multi-pulse mode, else the adapter's switch.
    EXPECT_EQ(GetThrough(kAreaAnalysis, 129), 0u);
    slot_->adapter.SetFixedMaximumFlag(1);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 129), 1u);
    // Switched off again so that the 1 read below can come only from setting 5.
    slot_->adapter.SetFixedMaximumFlag(0);
    gram_->GetAcquisitionGram()->CAcquisitionBaseGram::SetSetting(5);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 129), 1u); // stored 0 reads 1 outside menu function 13
}

// Functions 147 and 152 belong to wavelength entry 0, functions 148 and 153 to entry 1. An entry
// that is empty or has no measured trace reads 0 and does not fall back to another trace's
// threshold.
TEST_F(AnalysisValidGramTest, PerWavelengthThresholdsReadTheTraceOfTheWavelength)
{
    slot_->events.SetSectionLossThreshold(400);
    slot_->events.SetTotalLossThreshold(17000);
    Trace().SetWavelength(1550);
    CAcquisitionBaseGram& acquisition = *gram_->GetAcquisitionGram();
    acquisition.CAcquisitionBaseGram::SetFunction85(0, 5, 0);
    acquisition.CAcquisitionBaseGram::SetFunction85(1, kAcquisitionNoEntry, 0);
    Trace().SetDataPoint(0, 100);

    EXPECT_EQ(GetThrough(kAreaAnalysis, 146), 400u);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 151), 17000u);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 147), 400u);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 152), 17000u);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 148), 0u); // empty entry
    acquisition.CAcquisitionBaseGram::SetFunction85(1, 3, 0); // no measured trace of 1310 nm
    EXPECT_EQ(GetThrough(kAreaAnalysis, 153), 0u);
}

// Function 11 is put back to 3 before each setter, so a 10 afterwards proves that this very setter
// reset it.
TEST_F(AnalysisValidGramTest, FollowUpsOfOtherSetters)
{
    RecordingAnalysisGram& gram = Analysis();
    gram.SetFunction11(3);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 35, 2), 0);
    EXPECT_EQ(gram.GetFunction35(), 2);
    EXPECT_EQ(gram.GetFunction11(), 10);
    gram.SetFunction11(3);
    SetThrough(kAreaAnalysis, 81, 0);
    EXPECT_EQ(gram.GetFunction11(), 10);
    gram.SetFunction11(3);
    SetThrough(kAreaAnalysis, 82, 0);
    EXPECT_EQ(gram.GetFunction11(), 10);

    gram.SetTraceShift(1);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 65, 1), 0);
    EXPECT_EQ(gram.GetTraceShift(), 0);

    Menu().SetMenuFunction(7);
    SetThrough(kAreaAnalysis, 40, 1);
    EXPECT_EQ(Acquisition().Last(33), 1);
    // Without this the set made in menu function 7 would still be found, and the check for menu
    // function 1 would fail.
    Acquisition().sets.clear();
    Menu().SetMenuFunction(1);
    SetThrough(kAreaAnalysis, 40, 1);
    EXPECT_FALSE(Acquisition().Last(33).has_value());

    // Function 52 hands the current trace's coefficient to Acquisition function 35.
    Trace().SetBackscatterCoefficient(-51000);
    EXPECT_EQ(SetThrough(kAreaAnalysis, 52, 12345), 0);
}

TEST_F(AnalysisValidGramTest, SavedFreeMarkersReadByEntry)
{
    RecordingAnalysisGram& gram = Analysis();
    // Before a set is saved or cleared the entries read 0, not the -1 of a cleared set.
    EXPECT_EQ(gram.GetSavedFreeMarker0(0), 0);
    EXPECT_EQ(gram.GetSavedFreeMarker1(9), 0);
    gram.SaveFreeMarkerSet(0);
    gram.ClearFreeMarkerSet(1);
    EXPECT_EQ(gram.GetSavedFreeMarker1(3), -1);
    // An entry number as high as 200 also reads -1.
    EXPECT_EQ(gram.GetSavedFreeMarker1(200), -1);
}

// Restoring goes through function 0. The values are first changed through the base class, so no
// follow-up runs before the restore itself.
TEST_F(AnalysisValidGramTest, RestoreTakesTheLaunchFibreAndMacrobendingDefaults)
{
    RecordingAnalysisGram& gram = Analysis();
    gram.CAnalysisBaseGram::SetMacrobendingDisplay(1);
    gram.CAnalysisBaseGram::SetMacrobendingThreshold(555);
    gram.CAnalysisBaseGram::SetDummyFiberStart(3);
    gram.CAnalysisBaseGram::SetFunction161(20);
    gram.CAnalysisBaseGram::SetFunction142(7); // not restored
    Display().CDisplayBaseGram::SetFunction39(0);
    // Keeps the first restore from running the search, which the check on function 18 below relies
    // on.
    Menu().SetFunction121(0);

    EXPECT_EQ(SetThrough(kAreaAnalysis, 0, 0), 0);
    // Compares with the ROM gram and not with fixed numbers, so the test still holds when a
    // default changes.
    CAnalysisBaseGram& rom = *rom_->GetAnalysisGram();
    EXPECT_EQ(gram.CAnalysisBaseGram::GetMacrobendingDisplay(), rom.GetMacrobendingDisplay());
    EXPECT_EQ(gram.GetMacrobendingThreshold(), rom.GetMacrobendingThreshold());
    EXPECT_EQ(gram.GetDummyFiberStart(), 0);
    EXPECT_EQ(gram.GetFunction161(), 0);
    EXPECT_EQ(gram.GetFunction142(), 7);
    EXPECT_EQ(Display().GetFunction39(), rom_->GetDisplayGram()->GetFunction39());
    EXPECT_EQ(gram.Last(9), 1); // the cleared launch fibre took the reference
    EXPECT_FALSE(gram.Last(18).has_value());

    gram.searchResult = 88;
    Menu().SetFunction121(1);
    // With reanalysis on, the restore returns the result of the search, here 88.
    EXPECT_EQ(gram.RestoreFromRomGram(), 88);
}

} // namespace
} // namespace lumidoc::test
