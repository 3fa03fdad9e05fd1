/*
 * Checks that the system area passes on what the system manager holds, and what it answers when
 * there is no manager. Tests fill the fake manager's fields after the container is built, so a
 * correct reading shows that the gram asks the manager at the time of the request. The remaining
 * tests cover the maker mode, the limits of the write counters, the text form of the version words
 * and the description of the OTDR module, which is put together from the calibration area.
 */
#include "SettingAreasWorld.h"

#include "params/areas/CalibrateOTDRBaseGram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::test {
namespace {

// The version words as a kind reads them from the drivers.
class FixedVersionSystemGram : public CSystemValidGram {
public:
    using CSystemValidGram::CSystemValidGram;
    // Static so that a test can change the words while the container owns the gram. The overrides
    // replace the driver reads.
    static inline uint32_t cpld = 0;
    static inline uint32_t fpga = 0;
    uint32_t GetCpldVersionNumber() override { return cpld; }
    uint32_t GetFpgaVersionNumber() override { return fpga; }
};

class SystemValidGramTest : public SettingAreasWorld {};

TEST_F(SystemValidGramTest, TextsAndValuesComeFromTheSystemManager)
{
    manager_.texts[SyncSystemText::Model] = "KM5510";
    manager_.texts[SyncSystemText::Serial] = "SN42";
    // Differs from the "HE" that SetUp puts in, so function 12 cannot pass with the default.
    manager_.texts[SyncSystemText::Language] = "HK";
    manager_.texts[SyncSystemText::PowerCode] = "P7";
    manager_.texts[SyncSystemText::MacAddress] = "0011223344AA";
    manager_.versionTexts[SyncVersionText::Identity] = "QUENTARA,KM5510,SN42,F1.07";
    manager_.versionTexts[SyncVersionText::ModelCode] = "KM5510";
    manager_.versionTexts[SyncVersionText::OptionCode] = "KM5510/P7";
    manager_.versionTexts[SyncVersionText::Firmware] = "1.07";
    manager_.versionTexts[SyncVersionText::Program] = "Jan 02 2025 10:00:00";
    const struct {
        uint16_t function;
        const char* text;
    } texts[] = {
        {1, "QUENTARA,KM5510,SN42,F1.07"}, {2, "KM5510"}, {3, "KM5510/P7"}, {4, "1.07"},
        {5, "Jan 02 2025 10:00:00"},       {9, "KM5510"}, {10, "SN42"},     {12, "HK"},
        {13, "P7"},                        {30, "0011223344AA"},
    };
    for (const auto& c : texts) {
        EXPECT_EQ(GetText(kAreaSystem, c.function), c.text) << c.function;
    }

    manager_.special = 3;
    manager_.monitorState = 1;
    manager_.flowControl = 2;
    manager_.productMode = true;
    manager_.systemIniWritten = true;
    manager_.config[SyncConfigKey::LightSourceLock] = 1;
    manager_.config[SyncConfigKey::ChangeModeLock] = 1;
    manager_.writeCounts[2] = 17;
    // Index 255 is the default for functions without an index. Function 46 uses it to choose a
    // write counter: index 2 reads the 17 stored above.
    const struct {
        uint16_t function;
        uint32_t value;
        uint16_t index;
    } values[] = {
        {0, 1, 255}, {6, 2, 255}, {11, 3, 255}, {18, 1, 255}, {33, 2, 255}, {36, 1, 255}, {44, 1, 255},
        {45, 1, 255}, {46, 17, 2}, {47, 1, 255},
    };
    for (const auto& c : values) {
        EXPECT_EQ(GetThrough(kAreaSystem, c.function, c.index), c.value) << c.function;
    }
    EXPECT_EQ(gram_->GetSystemGram()->GetUnroutedValue(), 0);
}

TEST_F(SystemValidGramTest, WithoutASystemManagerEverythingReadsEmpty)
{
    // Takes away the manager that SetUp installed. Texts then read empty and numbers 0, except
    // function 6, which reads 2 with or without a manager.
    SetSyncSystemManager(nullptr);
    EXPECT_EQ(GetText(kAreaSystem, 1), "");
    EXPECT_EQ(GetText(kAreaSystem, 9), "");
    EXPECT_EQ(GetThrough(kAreaSystem, 11), 0u);
    EXPECT_EQ(GetThrough(kAreaSystem, 0), 0u);
    EXPECT_EQ(GetThrough(kAreaSystem, 6), 2u);
}

TEST_F(SystemValidGramTest, MakerModeByTheFlagOrAnUnknownModel)
{
    // Only a flag of exactly 1 counts; -1 does not. The model name must match as a whole: with the
    // flag not set, UNKNOWN_MODEL reads 1, but UNKNOWN_MODELX reads 0.
    const struct {
        int32_t flag;
        const char* model;
        uint32_t reads;
    } cases[] = {{1, "KM5510", 1}, {0, "UNKNOWN_MODEL", 1}, {0, "KM5510", 0}, {-1, "UNKNOWN_MODELX", 0}};
    for (const auto& c : cases) {
        manager_.pzrFlag = c.flag;
        manager_.texts[SyncSystemText::Model] = c.model;
        EXPECT_EQ(GetThrough(kAreaSystem, 34), c.reads) << c.flag << " " << c.model;
    }
}

// SYSTEM.INI keeps counters 0 to 2 only: another index, from any request,
// reads 0 and its set stores nothing.
TEST_F(SystemValidGramTest, AWriteCounterOutsideTheFileReadsZeroAndIsRefused)
{
    // Counter 7 is given a value in the fake, so a reading of 0 cannot simply come from an empty
    // counter.
    manager_.writeCounts[7] = 99;
    EXPECT_EQ(GetThrough(kAreaSystem, 46, 7), 0u);
    GramFunctionRequest request{};
    request.origin = kOriginLocal | kOriginRemote;
    request.operation = kOperationSet;
    request.area = kAreaSystem;
    request.function = 46;
    request.index = 65535;
    request.SetValue32(5);
    // 1 means the set was refused. The same request with index 1 returns 0, which shows that the
    // index alone caused the refusal.
    EXPECT_EQ(gram_->Dispatch(&request), 1);
    request.index = 1;
    EXPECT_EQ(gram_->Dispatch(&request), 0);
}

TEST_F(SystemValidGramTest, VersionWordsAsHexText)
{
    // The container from SetUp already holds the ordinary system gram, so the new kind takes
    // effect only after Rebuild.
    RegisterGramKind(kAreaSystem, GramKind::Valid, &MakeGram<FixedVersionSystemGram>);
    Rebuild();
    // Only the low 16 bits are shown: the high byte in lower-case hex without a leading zero, a
    // point, then the low byte with two digits. So 0x0102 gives "1.02", and 0x12345 loses its top
    // digit and gives "23.45".
    const struct {
        uint32_t word;
        const char* text;
    } cases[] = {{0x0102, "1.02"}, {0x1A3F, "1a.3f"}, {0x0000, "0.00"}, {0x12345, "23.45"}};
    for (const auto& c : cases) {
        FixedVersionSystemGram::cpld = c.word;
        FixedVersionSystemGram::fpga = c.word;
        EXPECT_EQ(GetText(kAreaSystem, 54), c.text) << std::hex << c.word;
        EXPECT_EQ(GetText(kAreaSystem, 55), c.text) << std::hex << c.word;
    }
}

TEST_F(SystemValidGramTest, TheOtdrModuleNamesItsCapabilities)
{
    // The reference belongs to the current container and stays valid here because the test does
    // not rebuild it.
    CCalibrateOTDRBaseGram& module = *gram_->GetCalibrateOTDRGram();
    module.SetModelName("MU5510");
    module.SetSerialNumber("U77");
    module.SetConnector("FC");
    EXPECT_EQ(GetText(kAreaSystem, 58), "MU5510,U77,FC");
    // Each capability adds its suffix to the connector text: function 177 adds "/PC", then 178
    // adds "/SLS" behind it. The text is built anew at each get, so no other step is needed
    // between set and read.
    SetThrough(kAreaCalibrateOTDR, 177, 1);
    EXPECT_EQ(GetText(kAreaSystem, 58), "MU5510,U77,FC/PC");
    SetThrough(kAreaCalibrateOTDR, 178, 1);
    EXPECT_EQ(GetText(kAreaSystem, 58), "MU5510,U77,FC/PC/SLS");
    EXPECT_EQ(Get16(kAreaMenu, 60), 1) << "Menu query 60 reads the second capability";
}

} // namespace
} // namespace lumidoc::test
