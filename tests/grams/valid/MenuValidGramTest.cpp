/*
 * Sends function requests to the Menu Valid gram and checks what a switch of the menu function,
 * set as function 21, does to the acquisition, file, multi-fibre, label and trace state around it.
 * A test first enters its starting function plainly, since several steps belong to the function
 * being left. The Acquisition gram records the values its setters receive, so Last tells what the
 * switch asked for even where a later reading differs. The other tests cover a refused store,
 * setters with rules, and queries worked out from the state of other areas.
 */
#include "SettingAreasWorld.h"

#include "params/areas/LabelBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"

#include <gtest/gtest.h>

namespace lumidoc::test {
namespace {

// The Acquisition gram also records the setting: a stored 1 reads back as 3
// once read, so the set itself is what the switch is judged by.
class SettingRecordingAcquisitionGram : public RecordingAcquisitionGram {
public:
    using RecordingAcquisitionGram::RecordingAcquisitionGram;
    // The value is recorded as asked, before the base class handles it, under 15, the number by
    // which Last(15) finds it.
    int32_t SetSetting(uint16_t value) override
    {
        Record(15, value);
        return RecordingAcquisitionGram::SetSetting(value);
    }
};

class MenuValidGramTest : public SettingAreasWorld {
protected:
    // The kind is registered after the base set-up and then needs Rebuild, because the container
    // already built still holds the earlier Acquisition gram.
    void SetUp() override
    {
        SettingAreasWorld::SetUp();
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<SettingRecordingAcquisitionGram>);
        Rebuild();
    }
    // Puts the container into a menu function without the switch's steps.
    void EnterPlainly(uint16_t function) { MenuValid().CMenuBaseGram::SetMenuFunction(function); }
};

TEST_F(MenuValidGramTest, LeavingTheEventMapInTheMultiTraceViewMakesThePulseWidthAutomatic)
{
    EnterPlainly(13);
    Acquisition().CAcquisitionBaseGram::SetStepRun(1);
    MenuValid().CMenuBaseGram::SetFunction121(1);
    // Cleared after the preparation, so Last(21) can only report what the switch itself sets.
    Acquisition().sets.clear();

    EXPECT_EQ(SetThrough(kAreaMenu, 21, 1), 0);
    EXPECT_EQ(MenuValid().GetMenuFunction(), 1);
    EXPECT_EQ(Acquisition().Last(21), 1);
    EXPECT_EQ(MenuValid().GetFunction121(), 0);
}

TEST_F(MenuValidGramTest, FunctionNineLeavesThePresetsForTheStandardConditions)
{
    EnterPlainly(1);
    // Setting 5 and auto data save 1 are both values the switch must change, so the checks below
    // cannot pass on leftovers.
    Acquisition().CAcquisitionBaseGram::SetSetting(5);
    Acquisition().CAcquisitionBaseGram::SetAutoDataSave(1);
    Acquisition().sets.clear();

    EXPECT_EQ(SetThrough(kAreaMenu, 21, 9), 0);
    // The setting goes from 5 to 1 and the standard values follow through the recorded setters,
    // for example 2 for function 25 and 0 for function 34. The stored auto data save confirms that
    // last one.
    EXPECT_EQ(Acquisition().Last(15), 1);
    EXPECT_EQ(Acquisition().Last(20), 1);
    EXPECT_EQ(Acquisition().Last(25), 2);
    EXPECT_EQ(Acquisition().Last(27), 1);
    EXPECT_EQ(Acquisition().Last(33), 1);
    EXPECT_EQ(Acquisition().Last(34), 0);
    EXPECT_EQ(Acquisition().CAcquisitionBaseGram::GetAutoDataSave(), 0);
}

TEST_F(MenuValidGramTest, LeavingTheScheduleEndsRemoteOperation)
{
    // Remote mode is on before function 14 is left, and the switch to 0 has to clear it along with
    // the menu function.
    EnterPlainly(14);
    MenuValid().CMenuBaseGram::SetRemoteMode(1);
    EXPECT_EQ(SetThrough(kAreaMenu, 21, 0), 0);
    EXPECT_EQ(MenuValid().GetRemoteMode(), 0);
    EXPECT_EQ(MenuValid().GetMenuFunction(), 0);
}

TEST_F(MenuValidGramTest, TheMultiFibreFunctionStartsWithoutAProject)
{
    EnterPlainly(1);
    // Project state, function 34, label function 15 and the trace all start non-empty, so each
    // reset by the switch is visible.
    MultiFiber().SetProjectState(2);
    MultiFiber().SetFunction34(1);
    gram_->GetLabelGram()->SetFunction15(2);
    Trace().SetDataPoint(0, 100);
    ASSERT_TRUE(Trace().HasData());

    EXPECT_EQ(SetThrough(kAreaMenu, 21, 7), 0);
    EXPECT_EQ(Acquisition().Last(15), 3);
    // The stored state: the Valid getter reads the status bits that the
    // acting kinds write.
    EXPECT_EQ(MultiFiber().CMultiFiberBaseGram::GetProjectState(), 0);
    EXPECT_EQ(MultiFiber().GetFunction34(), 0);
    EXPECT_EQ(gram_->GetLabelGram()->GetFunction15(), 0);
    EXPECT_FALSE(Trace().HasData()) << "the viewers clear their traces";
}

TEST_F(MenuValidGramTest, TheScheduleFunctionPreparesMultiWavelengthMeasurements)
{
    EnterPlainly(0);
    // File function 23 and the USB setting start at 0, so both readings of 1 are owed to the
    // switch. The stored USB setting is not consulted while function 14 is active.
    File().CFileBaseGram::SetFunction23(0);
    manager_.config[SyncConfigKey::UsbFunction] = 0;
    EXPECT_EQ(SetThrough(kAreaMenu, 21, 14), 0);
    EXPECT_EQ(Acquisition().Last(15), 3);
    EXPECT_EQ(File().GetFunction23(), 1);
    EXPECT_EQ(Misc().GetFunction29(), 1) << "the menu function 14 reads as the USB function";
}

// A kind whose plain store of the menu function refuses.
class RefusingMenuGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;

protected:
    // Stands in for the storing step alone, so the rest of the switch is the real one. The request
    // must hand its 933 back unchanged.
    int32_t StoreMenuFunction(uint16_t) override { return 933; }
};

TEST_F(MenuValidGramTest, ARefusedStoreChangesNothingElse)
{
    RegisterGramKind(kAreaMenu, GramKind::Valid, &MakeGram<RefusingMenuGram>);
    Rebuild();
    // The 3 and the 1 are markers in two other areas. A switch whose store is refused has to stop
    // before it touches either, whichever of the two functions was asked for.
    File().CFileBaseGram::SetFunction23(3);
    gram_->GetPowerMeterGram()->SetFunction40(1);
    for (uint16_t function : {uint16_t{8}, uint16_t{5}}) {
        EXPECT_EQ(SetThrough(kAreaMenu, 21, function), 933) << function;
        EXPECT_EQ(gram_->GetMenuGram()->GetMenuFunction(), 0) << function;
    }
    EXPECT_EQ(File().GetFunction23(), 3);
    EXPECT_EQ(gram_->GetPowerMeterGram()->GetFunction40(), 1);
}

TEST_F(MenuValidGramTest, SettersWithRules)
{
    MenuValid().CMenuBaseGram::SetRemoteMode(1);
    MenuValid().CMenuBaseGram::SetFunction121(0);
    // An ignored request also returns 0, so only the reading shows whether the value was taken.
    // With remote mode off the same request is stored.
    EXPECT_EQ(SetThrough(kAreaMenu, 121, 1), 0);
    EXPECT_EQ(Get16(kAreaMenu, 121), 0) << "ignored while remote";
    MenuValid().CMenuBaseGram::SetRemoteMode(0);
    EXPECT_EQ(SetThrough(kAreaMenu, 121, 1), 0);
    EXPECT_EQ(Get16(kAreaMenu, 121), 1);
    EXPECT_EQ(SetThrough(kAreaMenu, 1, 1), 0);
    EXPECT_EQ(Get16(kAreaMenu, 121), 0) << "remote operation clears it";

    // A 9 for function 33 is accepted with 0 but kept as 2.
    EXPECT_EQ(SetThrough(kAreaMenu, 33, 9), 0);
    EXPECT_EQ(Get16(kAreaMenu, 33), 2);

    // In menu function 2 the utility key reads 13 whatever is configured; in function 1 the
    // configured 4 comes through.
    EnterPlainly(2);
    manager_.config[SyncConfigKey::UserAssignUtilityKey] = 4;
    EXPECT_EQ(Get16(kAreaMenu, 45), 13);
    EnterPlainly(1);
    EXPECT_EQ(Get16(kAreaMenu, 45), 4);
}

TEST_F(MenuValidGramTest, RemoteOperationInMarkerModeOneSetsTheMarkerDistances)
{
    manager_.config[SyncConfigKey::MarkerMode] = 1;
    // The value is 0, so the two marker distances of 10 are set by the call itself and do not need
    // remote operation to be switched on.
    EXPECT_EQ(SetThrough(kAreaMenu, 1, 0), 0);
    EXPECT_EQ(Get16(kAreaAnalysis, 11), 10);
    EXPECT_EQ(Get16(kAreaAnalysis, 22), 10);
}

TEST_F(MenuValidGramTest, StateQueries)
{
    // A second trace for query 123: slot 1 gets a viewer of its own, slots 2
    // and 3 one without data.
    ValidWorldSlot second;
    ValidWorldSlot empty;
    CNormalWaveformManager& manager = *record_.Get()->GetNormalManager();
    manager.SetViewer(1, &second.viewer);
    manager.SetViewer(2, &empty.viewer);
    manager.SetViewer(3, &empty.viewer);
    CInstrumentStatus& status = GetInstrumentStatus();
    struct Case {
        const char* name;
        uint16_t menu;
        bool lightSource;
        bool visibleLight;
        bool traceLoaded;
        bool secondTrace;
        bool eventsValid;
        bool measuring;
        uint16_t projectState;
        uint16_t query;
        uint16_t expected;
    };
    // Each row gives the full state, because the rows share the same grams. With menu 1, a loaded
    // trace and analysed events, query 144 reads 1; measuring or missing events alone turn it to
    // 0. Query 101 in menu 7 also follows the project state: 1 gives 1 and 2 gives 0 with the same
    // trace.
    const Case cases[] = {
        {"128 light source on", 3, true, false, false, false, false, false, 0, 128, 0},
        {"128 light source off", 3, false, false, false, false, false, false, 0, 128, 1},
        {"128 visible light off", 6, false, false, false, false, false, false, 0, 128, 1},
        {"128 visible light on", 6, false, true, false, false, false, false, 0, 128, 0},
        {"128 another function", 1, false, false, false, false, false, false, 0, 128, 0},
        {"123 two traces", 1, false, false, true, true, false, false, 0, 123, 1},
        {"123 one trace", 1, false, false, true, false, false, false, 0, 123, 0},
        {"144 ready", 1, false, false, true, false, true, false, 0, 144, 1},
        {"144 measuring", 1, false, false, true, false, true, true, 0, 144, 0},
        {"144 no events", 1, false, false, true, false, false, false, 0, 144, 0},
        {"87 loaded", 1, false, false, true, false, false, false, 0, 87, 1},
        {"87 empty", 1, false, false, false, false, false, false, 0, 87, 0},
        {"87 measuring", 1, false, false, true, false, false, true, 0, 87, 0},
        {"101 OTDR", 1, false, false, true, false, true, false, 0, 101, 1},
        {"101 OTDR no events", 1, false, false, true, false, false, false, 0, 101, 0},
        {"101 project", 7, false, false, true, false, true, false, 1, 101, 1},
        {"101 project closed", 7, false, false, true, false, true, false, 2, 101, 0},
        {"101 top menu", 0, false, false, true, false, true, false, 0, 101, 0},
    };
    for (const Case& c : cases) {
        EnterPlainly(c.menu);
        status.SetOpticalLightSourceOn(c.lightSource);
        status.SetVisibleLightSourceOn(c.visibleLight);
        status.SetAveragingRunning(c.measuring);
        ShowMultiFiberProjectState(c.projectState);
        // Both traces are emptied first so that no row inherits data from the one before. A single
        // data point is then enough to count as loaded.
        Trace().Initialise();
        second.trace->Initialise();
        if (c.traceLoaded) {
            Trace().SetDataPoint(0, 100);
        }
        if (c.secondTrace) {
            second.trace->SetDataPoint(0, 100);
        }
        slot_->events.SetAnalysed(c.eventsValid);
        EXPECT_EQ(Get16(kAreaMenu, c.query), c.expected) << c.name;
    }
    // The slots second and empty are locals given to the manager by address, so nothing may reach
    // them through it after this test. The record shows the world's own viewer again at the end.
    record_.Show(&slot_->viewer);
}

TEST_F(MenuValidGramTest, ConstantQueriesAndTheWavelengthListQueries)
{
    // These queries are asked without preparing any state, as their answers are fixed.
    for (uint16_t query : {62, 96, 99, 124}) {
        EXPECT_EQ(Get16(kAreaMenu, query), 0) << query;
    }
    for (uint16_t query : {72, 79, 86, 102, 130, 142}) {
        EXPECT_EQ(Get16(kAreaMenu, query), 1) << query;
    }
    // Entries 0 and 1 hold 3 and 5 and entry 2 holds 0xFFFF for no wavelength, so queries 63 to 65
    // read 1, 1 and 0.
    Acquisition().CAcquisitionBaseGram::SetFunction85(0, 3, 0);
    Acquisition().CAcquisitionBaseGram::SetFunction85(1, 5, 0);
    Acquisition().CAcquisitionBaseGram::SetFunction85(2, 0xFFFF, 0);
    EXPECT_EQ(Get16(kAreaMenu, 63), 1);
    EXPECT_EQ(Get16(kAreaMenu, 64), 1);
    EXPECT_EQ(Get16(kAreaMenu, 65), 0);
    EXPECT_EQ(Get16(kAreaMenu, 66), 1);
    EXPECT_EQ(Get16(kAreaMenu, 67), 0);
    EXPECT_EQ(MenuValid().IsFirstTraceSingleMode(), 1);
    // Changing only entry 0 from 3 to 2 flips the answer, so single mode is judged by the first
    // entry.
    Acquisition().CAcquisitionBaseGram::SetFunction85(0, 2, 0);
    EXPECT_EQ(MenuValid().IsFirstTraceSingleMode(), 0);
}

TEST_F(MenuValidGramTest, RestoreTakesTheFileListFromTheSystemManager)
{
    manager_.config[SyncConfigKey::FileSortKind] = 3;
    manager_.config[SyncConfigKey::FileTreeView] = 1;
    // Functions 52 and 54 take the 3 and 1 kept by the system manager. This test sets nothing
    // there for function 48, which equals the ROM gram's value.
    EXPECT_EQ(MenuValid().RestoreSettings(), 0);
    EXPECT_EQ(Get16(kAreaMenu, 52), 3);
    EXPECT_EQ(Get16(kAreaMenu, 54), 1);
    EXPECT_EQ(Get16(kAreaMenu, 48), rom_->GetMenuGram()->GetFunction48());
}

} // namespace
} // namespace lumidoc::test
