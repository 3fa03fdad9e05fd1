/*
 * Pins down the byte layout of a stored CSettings record and how its texts are cut. Serialize
 * works in both directions, and the archive it is given decides which. The tests store a record,
 * look at or alter the bytes at fixed offsets, and load them into another record, so moving a
 * field breaks the offsets used here.
 */
#include "shell/Settings.h"

#include "platform/kernel/Kernel.h"
#include "platform/os/HostPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An archive made without bytes collects what Serialize writes; one made from bytes, as in
// LoadSettings, makes the same call fill the record.
std::vector<uint8_t> StoreSettings(CSettings& settings)
{
    CPresetArchive archive;
    settings.Serialize(archive);
    return archive.Bytes();
}

void LoadSettings(CSettings& settings, const std::vector<uint8_t>& bytes)
{
    CPresetArchive archive(bytes);
    settings.Serialize(archive);
}

// The offsets follow from the sizes: the folder text at 361 takes 256 bytes, so integrateReports
// is at 617. One flag and a 256-byte name lead to useMakerLogo at 874, and the same step again
// ends the file at 1131.
TEST(SettingsTest, DefaultRecordHasTheFileLayout)
{
    CSettings settings;
    const std::vector<uint8_t> bytes = StoreSettings(settings);
    ASSERT_EQ(bytes.size(), 1131u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 341, bytes.begin() + 349),
              (std::vector<uint8_t>{1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(bytes[349], 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 350, bytes.begin() + 361),
              (std::vector<uint8_t>{1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(bytes[617], 0);
    EXPECT_EQ(bytes[874], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[361])), lumidoc::os::DocumentsFolder());
}

// The section flags start at byte 350. (9) has index 9 and lands at 359, and (10) has index 8 and
// lands at 358.
TEST(SettingsTest, SectionNineAndTenAreSwappedInTheFile)
{
    CSettings settings;
    settings.sections[CSettings::kSectionEventSearch] = 1; // (9) on
    settings.sections[CSettings::kSectionPassFail] = 0;    // (10) off
    const std::vector<uint8_t> bytes = StoreSettings(settings);
    EXPECT_EQ(bytes[359], 1);
    EXPECT_EQ(bytes[358], 0);
}

TEST(SettingsTest, FieldsSurviveStoreAndLoad)
{
    CSettings settings;
    settings.format = 1;
    settings.order = 2;
    settings.fiberType = 6;
    // The record keeps a negative flag as it is; only the settings page turns unknown values into
    // 0.
    settings.currentDataFlag = -3;
    settings.sectionIorColumn = 1;
    settings.integrateReports = 1;
    settings.useMakerLogo = 0;
    const std::string label(35, 'L');
    CSettings::CopyJobText(settings.label, sizeof settings.label, label.c_str());
    CSettings::CopyPathText(settings.logoPath, sizeof settings.logoPath, "/home/ann/logo.bmp");
    CSettings::CopyPathText(settings.integratedFileName, sizeof settings.integratedFileName, "all");

    CSettings loaded;
    LoadSettings(loaded, StoreSettings(settings));
    EXPECT_EQ(loaded.format, 1);
    EXPECT_EQ(loaded.order, 2);
    EXPECT_EQ(loaded.fiberType, 6);
    EXPECT_EQ(loaded.currentDataFlag, -3);
    EXPECT_EQ(loaded.sectionIorColumn, 1);
    EXPECT_EQ(loaded.integrateReports, 1);
    EXPECT_EQ(loaded.useMakerLogo, 0);
    EXPECT_EQ(std::string(loaded.label), label);
    EXPECT_STREQ(loaded.logoPath, "/home/ann/logo.bmp");
    EXPECT_STREQ(loaded.integratedFileName, "all");
}

TEST(SettingsTest, ShortFilesDefaultTheTrailingPairs)
{
    CSettings written;
    written.integrateReports = 1;
    written.useMakerLogo = 0;
    CSettings::CopyPathText(written.integratedFileName, sizeof written.integratedFileName, "joined");
    CSettings::CopyPathText(written.logoPath, sizeof written.logoPath, "/logo.bmp");
    const std::vector<uint8_t> full = StoreSettings(written);

    // Old values are put in first to show that loading a short file resets the missing pairs
    // instead of leaving them alone.
    CSettings fromShort;
    fromShort.integrateReports = 1;
    fromShort.useMakerLogo = 0;
    CSettings::CopyPathText(fromShort.logoPath, sizeof fromShort.logoPath, "/old.bmp");
    CSettings::CopyPathText(fromShort.integratedFileName, sizeof fromShort.integratedFileName, "old");
    LoadSettings(fromShort, std::vector<uint8_t>(full.begin(), full.begin() + 361));
    EXPECT_EQ(fromShort.integrateReports, 0);
    EXPECT_STREQ(fromShort.integratedFileName, "");
    EXPECT_EQ(fromShort.useMakerLogo, 1);
    EXPECT_STREQ(fromShort.logoPath, "");

    CSettings fromMiddle;
    // 874 bytes end just before useMakerLogo, so the integrate pair is read from the file and only
    // the logo pair gets its defaults.
    LoadSettings(fromMiddle, std::vector<uint8_t>(full.begin(), full.begin() + 874));
    EXPECT_EQ(fromMiddle.integrateReports, 1);
    EXPECT_STREQ(fromMiddle.integratedFileName, "joined");
    EXPECT_EQ(fromMiddle.useMakerLogo, 1);
    EXPECT_STREQ(fromMiddle.logoPath, "");
}

TEST(SettingsTest, UnterminatedTextsAreEndedInsideTheirFields)
{
    CSettings written;
    std::vector<uint8_t> bytes = StoreSettings(written);
    // Each fill covers its whole field, the last one up to the end of the file at 875 + 256 =
    // 1131. Loading must give up the last byte of each for the terminator, hence lengths of 36, 19
    // and 255.
    std::memset(&bytes[17], 'A', 37);   // label without terminator
    std::memset(&bytes[243], 'D', 20);  // reportingDate
    std::memset(&bytes[875], 'P', 256); // logoPath
    CSettings loaded;
    LoadSettings(loaded, bytes);
    EXPECT_EQ(std::strlen(loaded.label), 36u);
    EXPECT_EQ(std::strlen(loaded.reportingDate), 19u);
    EXPECT_EQ(std::strlen(loaded.logoPath), 255u);
}

TEST(SettingsTest, CutsNeverSplitACharacter)
{
    // A host path whose 255-byte limit falls inside a two-byte UTF-8 letter.
    std::string path(254, 'p');
    // 254 + 2 = 256 bytes. Cutting at 255 would keep half of the letter, so it is dropped whole
    // and 254 remain.
    path += "\xC3\xA9";
    char field[CSettings::kPathTextSize];
    CSettings::CopyPathText(field, sizeof field, path.c_str());
    EXPECT_EQ(std::strlen(field), 254u);

    // A job text (UTF-8 in every language) whose limit falls inside a
    // three-byte character.
    std::string text(34, 'a');
    // 34 + 3 = 37 bytes. A cut after 35 or 36 would leave a broken character, so the text goes
    // back to 34.
    text += "\xE6\x97\xA5";
    char job[CSettings::kJobTextSize];
    CSettings::CopyJobText(job, sizeof job, text.c_str());
    EXPECT_EQ(std::strlen(job), 34u);
}

} // namespace
