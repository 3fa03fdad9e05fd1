/*
 * Checks which gram class the registry hands out for an area and kind, and the two process-wide
 * pointers for the system settings reader and the ROM container. The registration tests fill the
 * registry with the base grams and then the Valid grams, and look at the result through
 * containers, through the registered factories and, for inheritance, at compile time. Registry and
 * pointers outlive a single test, so the registry is emptied around each registration test and the
 * container pointer is set back to null.
 */
#include "support/params/FakeGrams.h"

#include "grams/analysis/LabelAnalysisGram.h"
#include "grams/analysis/MenuAnalysisGram.h"
#include "grams/analysis/MiscAnalysisGram.h"
#include "grams/display/DisplayGrams.h"
#include "grams/file/FileKindGrams.h"
#include "grams/sync/MenuSyncGram.h"
#include "grams/sync/MiscSyncGram.h"
#include "grams/sync/SystemSyncGram.h"
#include "grams/system/SystemSettingsReader.h"
#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/AnalysisValidGram.h"
#include "grams/valid/DisplayValidGram.h"
#include "grams/valid/LabelValidGram.h"
#include "grams/valid/RomContainer.h"
#include "grams/valid/ScheduleRomGram.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuRomGram.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace lumidoc::test {
namespace {

// Clearing before the test removes what other code in the process registered; clearing after it
// keeps these registrations from reaching later tests.
class ValidGramsRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { ClearGramKinds(); }
    void TearDown() override { ClearGramKinds(); }
};

// The Valid kind of the three areas is the Valid gram; the other kinds keep
// the base grams until their grams exist.
TEST_F(ValidGramsRegistrationTest, ValidKindsOfTheThreeAreas)
{
    RegisterBaseGrams();
    // Registered second, because the checks expect the Valid grams to stand where both calls could
    // supply a gram.
    RegisterValidGrams();
    constexpr GramSlotFill slots[] = {
        {kAreaAcquisition, GramKind::Valid}, {kAreaAnalysis, GramKind::Valid}, {kAreaDisplay, GramKind::Valid}};
    TestContainer gram(slots);
    // dynamic_cast gives null unless the object is of that class or derived from it, so a plain
    // base gram in the slot fails here.
    EXPECT_NE(dynamic_cast<CAcquisitionValidGram*>(gram.GetAcquisitionGram()), nullptr);
    EXPECT_NE(dynamic_cast<CAnalysisValidGram*>(gram.GetAnalysisGram()), nullptr);
    EXPECT_NE(dynamic_cast<CDisplayValidGram*>(gram.GetDisplayGram()), nullptr);

    // The file task's container holds Valid grams of these areas.
    CGramOfFile file;
    EXPECT_NE(dynamic_cast<CAcquisitionValidGram*>(file.GetAcquisitionGram()), nullptr);
    EXPECT_NE(dynamic_cast<CDisplayValidGram*>(file.GetDisplayGram()), nullptr);
    CGramOfRom rom;
    // The counter-check: the ROM container's acquisition slot must not hold the Valid gram.
    EXPECT_EQ(dynamic_cast<CAcquisitionValidGram*>(rom.GetAcquisitionGram()), nullptr);
}

// The Menu, Misc, System, Label and Schedule areas take their Valid grams in
// every kind that has no gram of its own; the kinds' own grams build on them.
TEST_F(ValidGramsRegistrationTest, SettingAreasWithoutKindGramsTakeTheValidGrams)
{
    RegisterBaseGrams();
    RegisterValidGrams();
    // Each row names the one factory expected for all its kinds. Label lists a single kind, so
    // nothing is claimed here about its others.
    const struct {
        int32_t area;
        std::vector<GramKind> kinds;
        GramFactory valid;
    } cases[] = {
        {kAreaMenu,
         {GramKind::Valid, GramKind::Seq, GramKind::Acq, GramKind::FiberScope, GramKind::PowerMeterManager,
          GramKind::OpticalPowerMeterAcq},
         &MakeGram<CMenuValidGram>},
        {kAreaMisc, {GramKind::Valid, GramKind::Seq}, &MakeGram<CMiscValidGram>},
        {kAreaSystem, {GramKind::Valid, GramKind::Seq}, &MakeGram<CSystemValidGram>},
        {kAreaSchedule, {GramKind::Valid, GramKind::Seq}, &MakeGram<CScheduleValidGram>},
        {kAreaLabel, {GramKind::Valid}, &MakeGram<CLabelValidGram>},
    };
    for (const auto& c : cases) {
        for (GramKind kind : c.kinds) {
            // Compares factory addresses and builds no gram. This works because a template
            // instantiation such as MakeGram<CMenuValidGram> has one address throughout the
            // program.
            EXPECT_EQ(FindGramKind(c.area, kind), c.valid) << c.area << " kind " << static_cast<int>(kind);
        }
    }
    EXPECT_EQ(FindGramKind(kAreaSchedule, GramKind::Rom), &MakeGram<CScheduleRomGram>);
    EXPECT_EQ(FindGramKind(kAreaMenu, GramKind::Rom), &MakeGram<CMenuRomGram>);

    // Checked at compile time: a gram that stops deriving from its Valid gram breaks the build
    // instead of a test run.
    static_assert(std::is_base_of_v<CMenuValidGram, CMenuSyncGram>);
    static_assert(std::is_base_of_v<CMiscValidGram, CMiscSyncGram>);
    static_assert(std::is_base_of_v<CSystemValidGram, CSystemSyncGram>);
    static_assert(std::is_base_of_v<CMenuValidGram, CMenuFileGram>);
    static_assert(std::is_base_of_v<CMiscValidGram, CMiscFileGram>);
    static_assert(std::is_base_of_v<CSystemValidGram, CSystemFileGram>);
    static_assert(std::is_base_of_v<CScheduleValidGram, CScheduleFileGram>);
    static_assert(std::is_base_of_v<CMenuValidGram, CMenuDisplayGram>);
    static_assert(std::is_base_of_v<CMiscValidGram, CMiscDisplayGram>);
    static_assert(std::is_base_of_v<CSystemValidGram, CSystemDisplayGram>);
    static_assert(std::is_base_of_v<CLabelValidGram, CLabelDisplayGram>);
    static_assert(std::is_base_of_v<CScheduleValidGram, CScheduleDisplayGram>);
    static_assert(std::is_base_of_v<CMenuValidGram, CMenuAnalysisGram>);
    static_assert(std::is_base_of_v<CMiscValidGram, CMiscAnalysisGram>);
    static_assert(std::is_base_of_v<CLabelValidGram, CLabelAnalysisGram>);
}

// The getter returns a reference even after null was set, so callers need no null check and simply
// read zeros.
TEST(SystemSettingsReaderTest, WithoutAReaderEverySettingReadsZero)
{
    SetSystemSettingsReader(nullptr);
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
    // The pointer refers to a local object, so it must be withdrawn before rom goes out of scope
    // or it would dangle.
    SetRomContainer(nullptr);
    EXPECT_EQ(GetRomContainer(), nullptr);
}

} // namespace
} // namespace lumidoc::test
