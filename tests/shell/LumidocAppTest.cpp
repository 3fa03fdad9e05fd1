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
        EXPECT_EQ(WriteAutoDisplay(ReadAutoDisplay()), 1);
    }
    EXPECT_EQ(std::filesystem::file_size(home + "/setting1.dat"), 1131u);
    EXPECT_EQ(std::filesystem::file_size(home + "/setting2.dat"), 1131u);
    EXPECT_EQ(ReadShellHostFile(home + "/LUMIDOC.INI"), "[CONFIG]\r\nAUTO_DISPLAY=1\r\nPRESET=1\r\n");
}

TEST(LumidocAppTest, PresetKeySelectsThePreset)
{
    const struct {
        const char* ini;
        int32_t preset;
    } cases[] = {
        {"[CONFIG]\r\nPRESET=2\r\n", 1}, {"[CONFIG]\r\nPRESET=1\r\n", 0}, {"[CONFIG]\r\nPRESET=0\r\n", 0},
        {"[CONFIG]\r\nPRESET=3\r\n", 0}, {"[CONFIG]\r\nPRESET=x\r\n", 0}, {"[CONFIG]\r\n", 0},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        WriteShellHostFile(temp.Host("LUMIDOC.INI"), c.ini);
        CLumidocApp app;
        EXPECT_EQ(app.currentPreset, c.preset) << c.ini;
    }
}

TEST(LumidocAppTest, LanguageCodeGivesTheLanguageNumber)
{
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
    setenv("LUMIDOC_HOME", longHome.c_str(), 1);
    EXPECT_FALSE(GetShellUserFolder(buffer));
    EXPECT_STREQ(buffer, "");
}

} // namespace
