/*
 * Checks how the Misc Valid gram turns requests and system manager values into settings: the
 * language allowed in a region, clamped date parts, mapped power and display values, and the
 * functions 0, 5 and 6 that reset or reload. Tests put raw values into manager_.config or
 * manager_.texts and read the outcome by area and function number. The reset tests fill whole data
 * blocks with known bytes and compare them afterwards with those bytes or with the ROM gram's
 * block.
 */
#include "SettingAreasWorld.h"

#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/NetworkBaseGram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <vector>

namespace lumidoc::test {
namespace {

// The Misc gram as the synchronisation kind stores the language: in the
// system manager, where the reading comes from.
class ManagedLanguageMiscGram : public CMiscValidGram {
public:
    using CMiscValidGram::CMiscValidGram;

protected:
    // The base class still does its own store and supplies the result. Without the write to the
    // manager first, function 19 would go on reading the former language.
    int32_t StoreLanguage(uint16_t code) override
    {
        GetSyncSystemManager()->SetConfigValue(SyncConfigKey::Language, code);
        return CMiscValidGram::StoreLanguage(code);
    }
};

class MiscValidGramTest : public SettingAreasWorld {
protected:
    void SetUp() override
    {
        SettingAreasWorld::SetUp();
        RegisterGramKind(kAreaMisc, GramKind::Valid, &MakeGram<ManagedLanguageMiscGram>);
        Rebuild();
    }
    // Returns an owned copy of the gram's whole block, so two grams can be compared byte by byte.
    static std::vector<uint8_t> Bytes(CAbstractFunctionGram& gram)
    {
        const auto* data = static_cast<const uint8_t*>(gram.GetDataBlock());
        return {data, data + gram.GetDataSize()};
    }
};

TEST_F(MiscValidGramTest, TheRegionDecidesTheLanguage)
{
    // A language the region does not offer falls back to one it does: "HE" turns 0 and 7 into 1
    // but keeps 21. "HALL" keeps 24 and turns 21 into 1. "HEX" keeps 0 where "HE" would not, so a
    // region is matched as a whole and not by its first letters.
    const struct {
        const char* region;
        uint16_t asked;
        uint16_t stored;
    } cases[] = {
        {"HE", 0, 1},  {"HE", 7, 1},   {"HE", 21, 21}, {"HE", 19, 1}, {"HB", 1, 4},  {"HB", 21, 21},
        {"HM", 0, 8},  {"HM", 1, 8},   {"HM", 8, 8},   {"HJ", 2, 0},  {"HJ", 1, 1},  {"HC", 1, 1},
        {"HC", 7, 8},  {"HK", 8, 7},   {"HR", 10, 10}, {"HS", 5, 4},  {"HALL", 24, 24}, {"HALL", 21, 1},
        {"XX", 24, 1}, {"XX", 22, 22}, {"HEX", 0, 0},  {"", 40, 1},
    };
    for (const auto& c : cases) {
        // The mapping is tried by itself first and then through a real request, with the region
        // taken from the system manager's text.
        EXPECT_EQ(CMiscValidGram::LanguageForRegion(c.region, c.asked), c.stored) << c.region << " " << c.asked;
        manager_.texts[SyncSystemText::Language] = c.region;
        EXPECT_EQ(SetThrough(kAreaMisc, 19, c.asked), 0);
        EXPECT_EQ(Get16(kAreaMisc, 19), c.stored) << c.region << " " << c.asked;
    }
}

TEST_F(MiscValidGramTest, TheLanguageSetsTheDistanceUnitOrTheReturnLossMode)
{
    manager_.texts[SyncSystemText::Language] = "HJ";
    manager_.config[SyncConfigKey::ReturnLossMode] = 1;
    // Language 0 sets analysis function 78 to 0 and leaves the return-loss mode at 1. The second
    // half starts from that same 1, and language 1 turns it to 0 without touching function 78.
    EXPECT_EQ(SetThrough(kAreaMisc, 19, 0), 0);
    EXPECT_EQ(Analysis().Last(78), 0);
    EXPECT_EQ(Get16(kAreaMisc, 28), 1) << "Japanese keeps the return-loss mode";

    // Cleared so that a missing value for 78 means the second request never set it.
    Analysis().sets.clear();
    manager_.texts[SyncSystemText::Language] = "HE";
    EXPECT_EQ(SetThrough(kAreaMisc, 19, 1), 0);
    EXPECT_FALSE(Analysis().Last(78).has_value());
    EXPECT_EQ(Get16(kAreaMisc, 28), 0);
}

TEST_F(MiscValidGramTest, DatePartsAreClamped)
{
    // The year in function 9 stays within 1999 to 2079, so 1990 becomes 1999 and 2100 becomes
    // 2079. The -1 for function 14 travels as a large unsigned number and must be taken as signed
    // to end at 0.
    const struct {
        uint16_t function;
        int32_t value;
        int32_t stored;
    } cases[] = {
        {9, 1990, 1999}, {9, 2100, 2079}, {9, 2024, 2024}, {10, 0, 1},   {10, 13, 12},
        {11, 32, 31},    {12, 24, 23},    {13, 75, 59},    {14, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetThrough(kAreaMisc, c.function, static_cast<uint32_t>(c.value)), 0);
        EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaMisc, c.function)), c.stored) << c.function << " " << c.value;
    }
}

TEST_F(MiscValidGramTest, SystemManagerValuesAreMapped)
{
    // The manager keeps raw values and the gram reads out a choice: a battery power-off time of
    // 120 reads 0, 600 reads 3 and 1800 reads 4. The order need not agree, as a DC brightness of 5
    // reads 1 and 2 reads 2.
    const struct {
        SyncConfigKey key;
        int32_t kept;
        uint16_t function;
        uint16_t reads;
    } cases[] = {
        {SyncConfigKey::AutoPowerOffTimeBattery, 120, 23, 0}, {SyncConfigKey::AutoPowerOffTimeBattery, 600, 23, 3},
        {SyncConfigKey::AutoPowerOffTimeBattery, 1800, 23, 4}, {SyncConfigKey::BrightnessDc, 5, 26, 1},
        {SyncConfigKey::BrightnessDc, 2, 26, 2},               {SyncConfigKey::BrightnessBattery, 0, 27, 0},
        {SyncConfigKey::ScreenSaveTimeBattery, 15, 32, 1},     {SyncConfigKey::Alarm, 1, 21, 1},
        {SyncConfigKey::DateTimeMode, 2, 8, 2},                {SyncConfigKey::TouchOperationEnable, 1, 73, 1},
    };
    for (const auto& c : cases) {
        manager_.config[c.key] = c.kept;
        EXPECT_EQ(Get16(kAreaMisc, c.function), c.reads) << c.function << " " << c.kept;
    }
    EXPECT_EQ(GetThrough(kAreaMisc, 72), 1u);
    manager_.config[SyncConfigKey::UsbFunction] = 0;
    EXPECT_EQ(Get16(kAreaMisc, 29), 0);
    // The configured USB function is still 0; menu function 14 alone makes the reading 1.
    MenuValid().CMenuBaseGram::SetMenuFunction(14);
    EXPECT_EQ(Get16(kAreaMisc, 29), 1);
}

TEST_F(MiscValidGramTest, FlagsIgnoreOtherValues)
{
    for (uint16_t function : {20, 21, 28}) {
        // The 5 is neither 0 nor 1 and is dropped without an error. Function 20 shows it below:
        // the 1 survives a request of 7.
        EXPECT_EQ(SetThrough(kAreaMisc, function, 5), 0) << function;
    }
    EXPECT_EQ(SetThrough(kAreaMisc, 20, 1), 0);
    EXPECT_EQ(Get16(kAreaMisc, 20), 1);
    EXPECT_EQ(SetThrough(kAreaMisc, 20, 7), 0);
    EXPECT_EQ(Get16(kAreaMisc, 20), 1);
}

// The PC has no smart battery: the word registers read -1, the text
// registers answer -1 and leave the buffer alone.
TEST_F(MiscValidGramTest, BatteryRegistersOnThePcReadMinusOne)
{
    for (uint16_t function : {34, 40, 62, 68, 71}) {
        EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaMisc, function)), -1) << function;
    }
    // The request is built by hand because both the result of Dispatch and the untouched buffer
    // matter here.
    char buffer[8] = "keep";
    GramFunctionRequest request{};
    request.operation = kOperationGet;
    request.area = kAreaMisc;
    request.function = 63;
    request.SetValuePointer(buffer);
    EXPECT_EQ(gram_->Dispatch(&request), -1);
    EXPECT_STREQ(buffer, "keep");
}

TEST_F(MiscValidGramTest, DateTextIsTheLocalTime)
{
    const std::string text = GetText(kAreaMisc, 16);
    // Only the shape of the text is matched, so the test does not depend on the time at which it
    // runs.
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})"))) << text;
}

TEST_F(MiscValidGramTest, SetupInitialisationKeepsTheCalibrationAndRestoresTheRest)
{
    CCalibrateOTDRBaseGram& calibration = *gram_->GetCalibrateOTDRGram();
    std::vector<uint8_t> calibrationBytes(static_cast<size_t>(calibration.GetDataSize()));
    for (size_t n = 0; n < calibrationBytes.size(); ++n) {
        // The bytes run 3, 10, 17 and so on, wrapping at 256, so neighbours differ and a cleared
        // or shifted block would be noticed.
        calibrationBytes[n] = static_cast<uint8_t>(n * 7 + 3);
    }
    calibration.CopyDataFrom(calibrationBytes.data());
    CNetworkBaseGram& network = *gram_->GetNetworkGram();
    std::vector<uint8_t> changedNetwork(static_cast<size_t>(network.GetDataSize()), 0x5A);
    network.CopyDataFrom(changedNetwork.data());
    MenuValid().CMenuBaseGram::SetMenuFunction(1);
    MenuValid().CMenuBaseGram::SetFunction121(1);

    // Function 0 takes the network block and the menu function back but spares the calibration
    // bytes and menu function 121, so all four are changed beforehand.
    EXPECT_EQ(SetThrough(kAreaMisc, 0, 0), 0);
    EXPECT_EQ(Bytes(calibration), calibrationBytes);
    EXPECT_EQ(MenuValid().GetFunction121(), 1);
    EXPECT_EQ(Bytes(network), Bytes(*rom_->GetNetworkGram()));
    EXPECT_EQ(MenuValid().GetMenuFunction(), 0);
}

TEST_F(MiscValidGramTest, ResetKeepsTheNetworkBlock)
{
    CNetworkBaseGram& network = *gram_->GetNetworkGram();
    std::vector<uint8_t> changedNetwork(static_cast<size_t>(network.GetDataSize()), 0x5A);
    network.CopyDataFrom(changedNetwork.data());
    MenuValid().CMenuBaseGram::SetMenuFunction(1);
    // Unlike function 0, function 5 leaves the network block as it was; the menu function returns
    // to 0 in both.
    EXPECT_EQ(SetThrough(kAreaMisc, 5, 0), 0);
    EXPECT_EQ(Bytes(network), changedNetwork);
    EXPECT_EQ(MenuValid().GetMenuFunction(), 0);
}

TEST_F(MiscValidGramTest, FunctionSixLoadsTheKeptSettings)
{
    settings_.acquisitionSetting = 2;
    settings_.display[32] = 3;
    manager_.config[SyncConfigKey::FileSortKind] = 2;
    manager_.config[SyncConfigKey::FileListDispType] = 1;
    EXPECT_EQ(SetThrough(kAreaMisc, 6, 0), 0);
    // The setting is taken from the data block because its getter can answer with something other
    // than the stored value.
    EXPECT_EQ(static_cast<const AcquisitionBlock*>(Acquisition().GetDataBlock())->setting, 2);
    EXPECT_EQ(Display().Last(32), 3);
    EXPECT_EQ(Get16(kAreaMenu, 52), 2);
    EXPECT_EQ(Get16(kAreaMenu, 48), 1);
}

} // namespace
} // namespace lumidoc::test
