/*
 * Checks how a locale name becomes a language number, which language menu items that number
 * enables, and how the look and language settings are stored. The locale tests are plain lookups,
 * apart from one that changes process-wide environment variables and puts them back. The storage
 * tests work in a temporary user folder; the language code also passes through the shared system
 * manager, which must reload SYSTEM.INI after the file is replaced.
 */
#include "app/state/SystemManager.h"
#include "shell/MainFrameProfile.h"

#include "support/shell/ShellTestSupport.h"
#include "platform/util/DirectoryTable.h"
#include "shell/ShellFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using lumidoc::util::test::TempFolder;

TEST(MainFrameProfileTest, LocaleLanguageNumbers)
{
    // The language part is compared whole, so "jam" is not taken for "ja". For Chinese the region
    // decides: CN and SG give 8, while TW, HK and no region give the default 1.
    const std::pair<const char*, int16_t> cases[] = {
        {"ja_JP.UTF-8", 0}, {"ja", 0},    {"ko_KR.UTF-8", 7}, {"zh_CN.UTF-8", 8}, {"zh_SG", 8},
        {"zh_TW.UTF-8", 1}, {"zh_HK", 1}, {"zh", 1},          {"en_US.UTF-8", 1}, {"C", 1},
        {"", 1},            {"jam", 1}};
    for (const auto& [locale, number] : cases) {
        EXPECT_EQ(LocaleLanguageNumber(locale), number) << locale;
    }
}

TEST(MainFrameProfileTest, LanguageItemsEnabledByLocale)
{
    struct Case {
        const char* locale;
        bool chinese, english, japanese, korean;
    };
    // English is enabled for each of these locales, plus the item of the locale's own language.
    // zh_TW maps to 1, so its Chinese item stays off.
    const Case cases[] = {{"en_US.UTF-8", false, true, false, false},
                          {"ja_JP.UTF-8", false, true, true, false},
                          {"zh_CN.UTF-8", true, true, false, false},
                          {"zh_TW.UTF-8", false, true, false, false},
                          {"ko_KR.UTF-8", false, true, false, true}};
    for (const Case& c : cases) {
        const int16_t number = LocaleLanguageNumber(c.locale);
        EXPECT_EQ(IsLanguageItemEnabled(kMainFrameChineseItem, number), c.chinese) << c.locale;
        EXPECT_EQ(IsLanguageItemEnabled(kMainFrameEnglishItem, number), c.english) << c.locale;
        EXPECT_EQ(IsLanguageItemEnabled(kMainFrameJapaneseItem, number), c.japanese) << c.locale;
        EXPECT_EQ(IsLanguageItemEnabled(kMainFrameKoreanItem, number), c.korean) << c.locale;
    }
    EXPECT_STREQ(LanguageItemCode(kMainFrameKoreanItem), "HK");
    EXPECT_STREQ(LanguageItemCode(1), "");
}

TEST(MainFrameProfileTest, ProcessLocaleFollowsTheEnvironmentOrder)
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    // Records whether a variable was set at all, so that an unset one is removed afterwards and
    // not left empty.
    bool had[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (const char* value = std::getenv(names[i])) {
            saved[i] = value;
            had[i] = true;
        }
    }
    // An empty LC_ALL counts as unset, so the lookup moves on to LC_MESSAGES, which wins over
    // LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(GetProcessLocaleName(), "ja_JP.UTF-8");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(GetProcessLocaleName(), "zh_CN.UTF-8");
    for (int i = 0; i < 3; ++i) {
        had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
    }
}

TEST(MainFrameProfileTest, ApplicationLookKeptAsStored)
{
    TempFolder temp;
    EXPECT_EQ(ReadApplicationLook(), kDefaultApplicationLook);
    ASSERT_EQ(WriteApplicationLook(300), 1);
    EXPECT_EQ(ReadApplicationLook(), 300);
    ASSERT_EQ(WriteApplicationLook(211), 1);
    EXPECT_EQ(ReadApplicationLook(), 211);
}

TEST(MainFrameProfileTest, LanguageCodeWrittenThroughTheSystemManager)
{
    TempFolder temp;
    lumidoc::util::SetUserFolder(nullptr);
    lumidoc::test::WriteShellHostFile(temp.Host("SYSTEM.INI"), "[SPEC]\r\nLANGUAGE=HE\r\n");
    ASSERT_TRUE(GetSystemManager().ReloadSystemInformation());
    EXPECT_EQ(ReadSystemLanguageCode(), "HE");
    // Success is 0 here, while WriteApplicationLook reports it with 1.
    EXPECT_EQ(WriteSystemLanguageCode("HJ"), 0);
    char code[kShellIniValueSize];
    // Reads the file directly, past the system manager, to show that the new code reached the
    // disk.
    ReadShellIniValue(kShellSystemIniName, "SPEC", "LANGUAGE", "", code);
    EXPECT_STREQ(code, "HJ");
    EXPECT_EQ(ReadSystemLanguageCode(), "HJ");
    lumidoc::util::SetUserFolder(nullptr);
}

} // namespace
