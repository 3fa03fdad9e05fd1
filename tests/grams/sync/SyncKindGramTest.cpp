/*
 * Drives the sync grams with Set and Get while a fake system manager stands behind them, and
 * checks both the return code and what arrived in the fake: configuration keys, texts and the
 * ordered list of calls. The fixture installs the manager after the common setup and withdraws it
 * before the common teardown. Some tests swap it for null halfway to show which answers do not
 * depend on it.
 */
#include "support/grams/sync/SyncGramTestSupport.h"
#include "support/grams/sync/FakeSyncSystemManager.h"

#include "grams/sync/MenuSyncGram.h"
#include "grams/sync/MiscSyncGram.h"
#include "grams/sync/SystemSyncGram.h"
#include "params/GramAreaId.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"

#include <cstring>
#include <vector>

namespace {

using lumidoc::test::FakeSyncSystemManager;
using lumidoc::test::SyncGramTest;

class SyncKindGramTest : public SyncGramTest {
protected:
    void SetUp() override
    {
        SyncGramTest::SetUp();
        SetSyncSystemManager(&manager);
    }
    void TearDown() override
    {
        // The global pointer is cleared while the fake still exists, since the fake is a member
        // and dies with the fixture.
        SetSyncSystemManager(nullptr);
        SyncGramTest::TearDown();
    }
    FakeSyncSystemManager manager;
};

TEST_F(SyncKindGramTest, MiscValuesReachTheConfiguration)
{
    // The stored column differs from the value column where the gram converts or corrects a
    // setting. For function 23 the value 1 becomes 60 and 4 becomes 1800, while 5 becomes 0; for
    // function 26 the value 3 passes unchanged but 7 becomes 1.
    const struct {
        uint32_t function;
        uint16_t value;
        SyncConfigKey key;
        int32_t stored;
    } cases[] = {
        {23, 5, SyncConfigKey::AutoPowerOffTimeBattery, 0},
        {23, 1, SyncConfigKey::AutoPowerOffTimeBattery, 60},
        {23, 4, SyncConfigKey::AutoPowerOffTimeBattery, 1800},
        {26, 7, SyncConfigKey::BrightnessDc, 1},
        {26, 3, SyncConfigKey::BrightnessDc, 3},
        {27, 0, SyncConfigKey::BrightnessBattery, 0},
        {29, 9, SyncConfigKey::UsbFunction, 1},
        {32, 4, SyncConfigKey::ScreenSaveTimeBattery, 15},
        {33, 0, SyncConfigKey::LabelInputMode, 1},
        {19, 7, SyncConfigKey::Language, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Set(kAreaMisc, c.function, c.value), 0) << c.function;
        EXPECT_EQ(manager.config[c.key], c.stored) << c.function << " " << c.value;
    }
}

TEST_F(SyncKindGramTest, SetupInitialisationRestoresDefaultsAndThePins)
{
    EXPECT_EQ(Set(kAreaMisc, 0), 0);
    // Comparing the whole vector fixes the order of the five calls and also fails on an extra one.
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"SetFirstFlag", "RestoreGeneralDefaults",
                                                       "RestoreNetworkDefaults", "RestoreSecurityPins",
                                                       "ResetPowerMeterSettings"}));
    EXPECT_EQ(manager.config[SyncConfigKey::LightSourceLock], 0);
    EXPECT_GE(manager.keypadFlagClears, 1);
}

TEST_F(SyncKindGramTest, RefusedClockGives922)
{
    // The same request gives 922 and then 0 once the clock accepts, so a refusal leaves no lasting
    // error behind.
    manager.clockAccepts = false;
    EXPECT_EQ(Set(kAreaMisc, 15), 922);
    manager.clockAccepts = true;
    EXPECT_EQ(Set(kAreaMisc, 15), 0);
}

TEST_F(SyncKindGramTest, ColourChangesTheConfigurationOnly)
{
    CDisplayBaseGram* display = sync->GetDisplayGram();
    // A copy of the display block taken before the set, so the memcmp below proves that the colour
    // went to the configuration and left the block alone.
    std::vector<uint8_t> before(static_cast<const uint8_t*>(display->GetDataBlock()),
                                static_cast<const uint8_t*>(display->GetDataBlock()) + display->GetDataSize());
    manager.configResult = 0;
    EXPECT_EQ(Set(kAreaDisplay, 32, 3), 0);
    EXPECT_EQ(manager.config[SyncConfigKey::Color], 3);
    EXPECT_EQ(std::memcmp(before.data(), display->GetDataBlock(), before.size()), 0);
    // Function 42 hands the configuration's 933 back to the caller. Function 20 answers 0 under
    // the same failing result, although its value still reaches the configuration.
    manager.configResult = 933;
    EXPECT_EQ(Set(kAreaDisplay, 42, 1), 933);
    EXPECT_EQ(Set(kAreaDisplay, 20, 3), 0);
    EXPECT_EQ(manager.config[SyncConfigKey::DigitNumberOfDistanceDisplay], 3);
}

// A colour scheme or event auto-zoom switch the Valid gram refuses (from a
// remote or a bad preset) gets the Valid gram's answer and reaches no
// configuration.
TEST_F(SyncKindGramTest, RefusedDisplayValuesReachNoConfiguration)
{
    manager.configResult = 0;
    const struct {
        uint32_t function;
        uint16_t refused;
        uint16_t accepted;
        SyncConfigKey key;
    } cases[] = {
        {32, 4, 3, SyncConfigKey::Color},
        {32, 7, 0, SyncConfigKey::Color},
        {32, 0xFFFF, 2, SyncConfigKey::Color},
        {37, 2, 1, SyncConfigKey::IsEventAutoZoomOn},
    };
    for (const auto& c : cases) {
        // Erasing the key removes what the row before stored, such as the 3 accepted for Color.
        // The check then uses count, because operator[] would create the key and hide the
        // difference between not written and written as 0.
        manager.config.erase(c.key);
        // A refused value also answers 0, so the return code cannot tell the two cases apart; only
        // the configuration can.
        EXPECT_EQ(Set(kAreaDisplay, c.function, c.refused), 0) << c.function << " " << c.refused;
        EXPECT_EQ(manager.config.count(c.key), 0u) << c.function << " " << c.refused;
        EXPECT_EQ(Set(kAreaDisplay, c.function, c.accepted), 0) << c.function;
        EXPECT_EQ(manager.config[c.key], c.accepted) << c.function;
    }
}

TEST_F(SyncKindGramTest, SystemValuesAreWrittenThrough)
{
    // The model name travels as a pointer, not as a 16-bit value, so this request is built by hand
    // instead of through Set.
    GramFunctionRequest model = lumidoc::test::SyncTestRequest(kAreaSystem, 9, kOperationSet);
    model.SetValuePointer("KM5510");
    EXPECT_EQ(sync->Dispatch(&model), 0);
    EXPECT_EQ(manager.texts[SyncSystemText::Model], "KM5510");
    EXPECT_EQ(Set(kAreaSystem, 36, 5), 0);
    EXPECT_EQ(manager.monitorState, 0);
    EXPECT_EQ(Set(kAreaSystem, 28), 0);
    // The list must hold this one call alone, so the earlier model and monitor sets may not add
    // entries of their own.
    EXPECT_EQ(manager.calls, std::vector<std::string>{"WriteSystemIni"});
    EXPECT_EQ(Set(kAreaSystem, 0, 1), 0);
    EXPECT_TRUE(manager.productMode);
}

// The system setup reads System 18 from the master copy to enable its
// "Network Setup" line; this build always has its network.
TEST_F(SyncKindGramTest, TheNetworkSetupLineIsAvailableOnTheMasterCopy)
{
    EXPECT_EQ(Get(kAreaSystem, SystemFunction::NetworkSetupAvailable), 1);
    SetSyncSystemManager(nullptr);
    EXPECT_EQ(Get(kAreaSystem, SystemFunction::NetworkSetupAvailable), 1);
}

TEST_F(SyncKindGramTest, MenuFileListOptionsAndSelfTest)
{
    EXPECT_EQ(Set(kAreaMenu, 52, 1), 0);
    // The expected value is the gram's own reading, so this checks that gram and configuration
    // agree without fixing the number.
    EXPECT_EQ(manager.config[SyncConfigKey::FileSortKind], Get(kAreaMenu, 52));
    manager.acAdapter = true;
    EXPECT_EQ(Get(kAreaSelfTest, 2), 1);

    // EndMeasurementStates is called on the concrete sync gram, not through a request, hence the
    // cast. It has to clear both running flags set below.
    auto* menu = dynamic_cast<CMenuSyncGram*>(sync->GetMenuGram());
    ASSERT_NE(menu, nullptr);
    GetInstrumentStatus().SetAveragingRunning(true);
    GetInstrumentStatus().SetRealtimeRunning(true);
    EXPECT_EQ(menu->EndMeasurementStates(), 0);
    EXPECT_FALSE(GetInstrumentStatus().IsAveragingRunning());
    EXPECT_FALSE(GetInstrumentStatus().IsRealtimeRunning());
}

// *RST keeps the network settings: the master copy's Network block, the
// PINs and the system manager's network and USB defaults stay as they were.
TEST_F(SyncKindGramTest, ResetOnTheMasterCopyLeavesTheNetworkAndThePins)
{
    CAbstractFunctionGram* network = sync->GetAreaGram(kAreaNetwork);
    ASSERT_NE(network, nullptr);
    // The block is filled with a non-zero pattern, so a reset that wrote defaults into it would
    // show in the memcmp at the end.
    std::vector<uint8_t> changed(static_cast<size_t>(network->GetDataSize()), 0x3C);
    network->CopyDataFrom(changed.data());
    EXPECT_EQ(Set(kAreaMisc, 5), 0);
    EXPECT_EQ(manager.calls, std::vector<std::string>{"RestoreGeneralDefaults"});
    EXPECT_TRUE(manager.network.empty());
    EXPECT_TRUE(manager.addresses.empty());
    EXPECT_EQ(std::memcmp(network->GetDataBlock(), changed.data(), changed.size()), 0);
    EXPECT_EQ(manager.config[SyncConfigKey::UsbFunction], 1) << "*RST sets Misc 29 to 1";
}

TEST_F(SyncKindGramTest, TheLanguageTheRegionAllowsReachesTheConfiguration)
{
    // With the language text HB, a request for language 1 is replaced by 4, and both the
    // configuration and the reading show the replaced value.
    manager.texts[SyncSystemText::Language] = "HB";
    EXPECT_EQ(Set(kAreaMisc, 19, 1), 0);
    EXPECT_EQ(manager.config[SyncConfigKey::Language], 4);
    EXPECT_EQ(Get(kAreaMisc, 19), 4);
    // A 0/1 setting ignores other values, in the configuration too.
    manager.config[SyncConfigKey::Alarm] = 1;
    EXPECT_EQ(Set(kAreaMisc, 21, 5), 0);
    EXPECT_EQ(manager.config[SyncConfigKey::Alarm], 1);
}

TEST_F(SyncKindGramTest, WriteCountersOnlyForTheFlashAreas)
{
    // The last argument is the index that selects the counter: index 2 stores 8 under key 2, while
    // 3 and 65535 answer 1. The final size check makes sure the refused indexes created no entry.
    EXPECT_EQ(Set(kAreaSystem, 46, 8, 2), 0);
    EXPECT_EQ(manager.writeCounts.at(2), 8);
    EXPECT_EQ(Set(kAreaSystem, 46, 8, 3), 1);
    EXPECT_EQ(Set(kAreaSystem, 46, 8, 65535), 1);
    EXPECT_EQ(manager.writeCounts.size(), 1u);
}

TEST_F(SyncKindGramTest, FreeSpaceDisplayReachesTheConfiguration)
{
    EXPECT_EQ(Set(kAreaMenu, 55, 1), 0);
    EXPECT_EQ(manager.config[SyncConfigKey::FileFreeSpaceVisible], 1);
    EXPECT_EQ(Get(kAreaMenu, 55), 1);
}

TEST_F(SyncKindGramTest, WithoutASystemManagerNothingBreaks)
{
    // With no manager the sets still answer 0, including function 15, which gives 922 when a
    // manager refuses the clock. The self-test reading falls back to 0.
    SetSyncSystemManager(nullptr);
    EXPECT_EQ(Set(kAreaMisc, 0), 0);
    EXPECT_EQ(Set(kAreaMisc, 15), 0);
    EXPECT_EQ(Set(kAreaDisplay, 32, 1), 0);
    EXPECT_EQ(Get(kAreaSelfTest, 2), 0);
}

} // namespace
