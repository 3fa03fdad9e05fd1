/*
 * Runs the application object against throwaway user folders and checks what it reads at
 * construction, what it writes when saved or destroyed, and how it answers bad input. TempFolder
 * supplies the user folder, which the shell finds through LUMIDOC_HOME. INI files are put there
 * before a CLumidocApp is built, because its preset index and language come from them. Inner
 * blocks end an application's life early, so the files can be examined after its destructor has
 * written the preset index. TempFolder is declared first and so outlives the applications in its
 * test.
 */
#include "shell/LumidocApp.h"
#include "shell/ShellFiles.h"
#include "support/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using lumidoc::test::ReadShellHostFile;
using lumidoc::test::WriteShellHostFile;
using lumidoc::util::test::TempFolder;

TEST(LumidocAppTest, FirstStartMakesTheFolderAndCopiesSystemIni)
{
    TempFolder temp;
    // Two nested folders that do not exist yet, one with a space in its name, so the start has to
    // create the whole path.
    const std::string home = temp.Host("QUENTARA/OTDR Lumidoc");
    setenv("LUMIDOC_HOME", home.c_str(), 1);
    {
        CLumidocApp app;
        EXPECT_TRUE(std::filesystem::is_directory(home));
        EXPECT_EQ(ReadShellHostFile(home + "/SYSTEM.INI"), "[SPEC]\r\nLANGUAGE=HE\r\n");
        EXPECT_EQ(app.currentPreset, 0);
        EXPECT_EQ(app.GetLanguageNumber(), 1);
        EXPECT_EQ(app.LoadPresets(), 0);
        app.SavePresets();
        // Writes back the value just read: the key then appears in LUMIDOC.INI although the
        // setting did not change. A return of 1 means the write succeeded.
        EXPECT_EQ(WriteAutoDisplay(ReadAutoDisplay()), 1);
    }
    // Both preset files exist at the same fixed size although no preset was edited: a preset
    // without a file is written too.
    EXPECT_EQ(std::filesystem::file_size(home + "/setting1.dat"), 1131u);
    EXPECT_EQ(std::filesystem::file_size(home + "/setting2.dat"), 1131u);
    // PRESET follows AUTO_DISPLAY because the index is appended when the application is destroyed,
    // after the call above.
    EXPECT_EQ(ReadShellHostFile(home + "/LUMIDOC.INI"), "[CONFIG]\r\nAUTO_DISPLAY=1\r\nPRESET=1\r\n");
}

TEST(LumidocAppTest, PresetKeySelectsThePreset)
{
    // The file counts presets from 1 and currentPreset from 0, so PRESET=2 gives 1. Values outside
    // 1 to 2, text and a missing key fall back to 0.
    const struct {
        const char* ini;
        int32_t preset;
    } cases[] = {
        {"[CONFIG]\r\nPRESET=2\r\n", 1}, {"[CONFIG]\r\nPRESET=1\r\n", 0}, {"[CONFIG]\r\nPRESET=0\r\n", 0},
        {"[CONFIG]\r\nPRESET=3\r\n", 0}, {"[CONFIG]\r\nPRESET=x\r\n", 0}, {"[CONFIG]\r\n", 0},
    };
    for (const auto& c : cases) {
        // A new folder for each case, since closing the previous application may have written
        // PRESET into its LUMIDOC.INI.
        TempFolder temp;
        WriteShellHostFile(temp.Host("LUMIDOC.INI"), c.ini);
        CLumidocApp app;
        EXPECT_EQ(app.currentPreset, c.preset) << c.ini;
    }
}

TEST(LumidocAppTest, LanguageCodeGivesTheLanguageNumber)
{
    // A missing code gives 1, the same number as HE, so the lower-case row shows the result but
    // not whether the code was matched or defaulted.
    const struct {
        const char* ini;
        int32_t language;
    } cases[] = {
        {"[SPEC]\r\nLANGUAGE=HJ\r\n", 0}, {"[SPEC]\r\nLANGUAGE=HE\r\n", 1}, {"[SPEC]\r\nLANGUAGE=HK\r\n", 7},
        {"[SPEC]\r\nLANGUAGE=HC\r\n", 8}, {"[SPEC]\r\nLANGUAGE=he\r\n", 1}, {"[SPEC]\r\n", 1},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        WriteShellHostFile(temp.Host("SYSTEM.INI"), c.ini);
        CLumidocApp app;
        EXPECT_EQ(app.GetLanguageNumber(), c.language) << c.ini;
    }
}

TEST(LumidocAppTest, PresetsAndIndexSurviveARun)
{
    TempFolder temp;
    WriteShellHostFile(temp.Host("LUMIDOC.INI"), "[CONFIG]\r\n# kept\r\nAUTO_DISPLAY=0\r\n");
    {
        CLumidocApp app;
        app.currentPreset = 1;
        app.presets[1].format = 1;
        CSettings::CopyJobText(app.presets[0].label, sizeof app.presets[0].label, "Site 7");
        app.SavePresets();
    }
    // Built after the first application is gone, so its index can come only from the file the
    // destructor wrote.
    CLumidocApp again;
    EXPECT_EQ(again.currentPreset, 1);
    EXPECT_EQ(ReadAutoDisplay(), 0);
    EXPECT_EQ(again.LoadPresets(), 0);
    EXPECT_EQ(again.presets[1].format, 1);
    EXPECT_STREQ(again.presets[0].label, "Site 7");
}

TEST(LumidocAppTest, UnreadablePresetKeepsItsValues)
{
    TempFolder temp;
    std::filesystem::create_directory(temp.Host("setting1.dat")); // a folder, not a file
    CLumidocApp app;
    // Differs from the default, so a load that reset the preset would be noticed.
    app.presets[0].format = 1;
    EXPECT_EQ(app.LoadPresets(), 0);
    EXPECT_EQ(app.presets[0].format, 1);
}

TEST(LumidocAppTest, UserFolderIsTheHostFolder)
{
    TempFolder temp;
    char buffer[kShellPathSize];
    ASSERT_TRUE(GetShellUserFolder(buffer));
    EXPECT_EQ(std::string(buffer), temp.Host());
    const std::string longHome = "/" + std::string(300, 'x');
    // The environment is read again on each call, so the new folder takes effect without
    // restarting anything.
    setenv("LUMIDOC_HOME", longHome.c_str(), 1);
    EXPECT_FALSE(GetShellUserFolder(buffer));
    // A failed call empties the buffer, which still held the folder from the successful call.
    EXPECT_STREQ(buffer, "");
}

// Closing writes only the presets that changed: a run that left a preset as
// it was does not write its stale copy over what another run saved meanwhile.
TEST(LumidocAppTest, OnlyChangedPresetsAreWritten)
{
    TempFolder temp;
    {
        CLumidocApp first;
        first.LoadPresets();
        EXPECT_EQ(first.SavePresets(), "");
    }
    // Loads its copy before the next application saves, and so holds the old label of preset 1.
    CLumidocApp stale;
    stale.LoadPresets();
    {
        CLumidocApp other;
        other.LoadPresets();
        CSettings::CopyJobText(other.presets[0].label, sizeof other.presets[0].label, "Site 9");
        EXPECT_EQ(other.SavePresets(), "");
    }
    stale.presets[1].format = 1;
    EXPECT_EQ(stale.SavePresets(), "");
    CLumidocApp again;
    again.LoadPresets();
    EXPECT_STREQ(again.presets[0].label, "Site 9") << "the unchanged preset was not written back";
    EXPECT_EQ(again.presets[1].format, 1) << "the changed one was";
    EXPECT_TRUE(again.presetWarnings.empty());
}

// A preset file that holds no preset (damaged, or 2,000 zero bytes) is told
// at the start and its preset keeps the defaults.
TEST(LumidocAppTest, ADamagedPresetFileIsToldAtStart)
{
    TempFolder temp;
    WriteShellHostFile(temp.Host("setting1.dat"), std::string(2000, '\0'));
    WriteShellHostFile(temp.Host("setting2.dat"), std::string(300, 'x'));
    CLumidocApp app;
    EXPECT_EQ(app.LoadPresets(), 0);
    ASSERT_EQ(app.presetWarnings.size(), 2u);
    // The message numbers presets from 1, while the presets array starts at 0.
    EXPECT_EQ(app.presetWarnings[0], "The report preset 1 (" + temp.Host("setting1.dat") +
                                         ") is damaged (no report preset): it keeps its defaults, which replace the "
                                         "file when Lumidoc closes.");
    const CSettings defaults;
    EXPECT_EQ(app.presets[0].format, defaults.format);
    EXPECT_STREQ(app.presets[0].pdfFolder, defaults.pdfFolder);
}

// PRESET is written when the preset in use changed (or was never written).
TEST(LumidocAppTest, PresetIndexWrittenOnlyWhenItChanged)
{
    TempFolder temp;
    WriteShellHostFile(temp.Host("LUMIDOC.INI"), "[CONFIG]\r\nPRESET=2\r\n");
    {
        CLumidocApp app;
    }
    EXPECT_EQ(ReadShellHostFile(temp.Host("LUMIDOC.INI")), "[CONFIG]\r\nPRESET=2\r\n");
    // PRESET stands before another key here: the change below must replace it in place and leave
    // the line after it alone.
    WriteShellHostFile(temp.Host("LUMIDOC.INI"), "[CONFIG]\r\nPRESET=2\r\nAUTO_DISPLAY=0\r\n");
    {
        CLumidocApp app;
        app.currentPreset = 0;
    }
    EXPECT_EQ(ReadShellHostFile(temp.Host("LUMIDOC.INI")), "[CONFIG]\r\nPRESET=1\r\nAUTO_DISPLAY=0\r\n");
}

// A user folder whose path the instrument's paths can not hold, or that is
// no full path, is refused, and nothing is made for it.
TEST(LumidocAppTest, UnusableUserFolderIsRefusedAndNotMade)
{
    TempFolder temp;
    // With its leading slash the path is kShellUserFolderMaxLength - 2 bytes long, the longest
    // accepted; the extra "g" below makes it one too long.
    const std::string fits = "/" + std::string(kShellUserFolderMaxLength - 2 - 1, 'f');
    EXPECT_EQ(DescribeUnusableUserFolder(fits), "");
    EXPECT_NE(DescribeUnusableUserFolder(fits + "g"), "");
    EXPECT_NE(DescribeUnusableUserFolder("relative/folder"), "");
    const std::string longHome = temp.Host(std::string(300, 'y'));
    setenv("LUMIDOC_HOME", longHome.c_str(), 1);
    CLumidocApp app;
    EXPECT_EQ(app.StartRefusal(), DescribeUnusableUserFolder(longHome));
    EXPECT_NE(app.StartRefusal().find("bytes long: the instrument's paths leave room for"), std::string::npos);
    // The error_code overload returns false instead of throwing, which matters because a 300-byte
    // name can exceed the file system's own limit.
    std::error_code error;
    EXPECT_FALSE(std::filesystem::exists(longHome, error));
}

} // namespace
