/*
 * Covers three pieces of global wiring: which gram class each container receives after
 * registration, what the settings reader answers when none is installed, and how the factory
 * container is announced and withdrawn. All three live in process-wide state, so the tests put it
 * back before they end.
 */
#include "../../params/FakeGrams.h"

#include "grams/sync/AcquisitionValidGram.h"
#include "grams/sync/AnalysisValidGram.h"
#include "grams/sync/DisplayValidGram.h"
#include "grams/sync/RomContainer.h"
#include "grams/sync/SystemSettingsReader.h"
#include "grams/sync/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

namespace lumidoc::test {
namespace {

class ValidGramsRegistrationTest : public ::testing::Test {
protected:
    // Registered kinds outlive a test, so they are cleared on both sides.
    void SetUp() override { ClearGramKinds(); }
    void TearDown() override { ClearGramKinds(); }
};

// The Valid kind of the three areas is the Valid gram; the other kinds keep
// the base grams until their grams exist.
TEST_F(ValidGramsRegistrationTest, ValidKindsOfTheThreeAreas)
{
    RegisterBaseGrams();
    // Runs after the base registration, so the Valid slots of these areas yield the Valid grams.
    RegisterValidGrams();
    constexpr GramSlotFill slots[] = {
        {kAreaAcquisition, GramKind::Valid}, {kAreaAnalysis, GramKind::Valid}, {kAreaDisplay, GramKind::Valid}};
    TestContainer gram(slots);
    EXPECT_NE(dynamic_cast<CAcquisitionValidGram*>(gram.GetAcquisitionGram()), nullptr);
    EXPECT_NE(dynamic_cast<CAnalysisValidGram*>(gram.GetAnalysisGram()), nullptr);
    EXPECT_NE(dynamic_cast<CDisplayValidGram*>(gram.GetDisplayGram()), nullptr);

    // The file task's container holds Valid grams of these areas.
    CGramOfFile file;
    EXPECT_NE(dynamic_cast<CAcquisitionValidGram*>(file.GetAcquisitionGram()), nullptr);
    EXPECT_NE(dynamic_cast<CDisplayValidGram*>(file.GetDisplayGram()), nullptr);
    CGramOfRom rom;
    // The counter-check: the factory container must not receive a Valid gram.
    EXPECT_EQ(dynamic_cast<CAcquisitionValidGram*>(rom.GetAcquisitionGram()), nullptr);
}

TEST(SystemSettingsReaderTest, WithoutAReaderEverySettingReadsZero)
{
    SetSystemSettingsReader(nullptr);
    // A null reader still yields a usable reference, so callers need no null check.
    const ISystemSettingsReader& reader = GetSystemSettingsReader();
    EXPECT_EQ(reader.GetAcquisitionSetting(), 0);
    EXPECT_EQ(reader.GetOptPowerAdjust(), 0);
    EXPECT_EQ(reader.GetDistanceUnit(), 0);
    EXPECT_EQ(reader.GetAnalysisValue(163), 0);
    EXPECT_EQ(reader.GetDisplaySetting(44), 0);
}

TEST(RomContainerTest, AnnouncedAndWithdrawn)
{
    EXPECT_EQ(GetRomContainer(), nullptr);
    CGramOfRom rom;
    SetRomContainer(&rom);
    EXPECT_EQ(GetRomContainer(), &rom);
    // Withdrawn while rom is still alive, because the global keeps only its address.
    SetRomContainer(nullptr);
    EXPECT_EQ(GetRomContainer(), nullptr);
}

} // namespace
} // namespace lumidoc::test
