#include "platform/values/FileNameByRule.h"

#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::values {
namespace {

constexpr uint16_t kSorType = 1;
constexpr int32_t kFileAreaMaximum = 37;
constexpr int32_t kProjectMaximum = 257;

class FileNameByRuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        messages::GetMessageTextRegistry().SetRange(0, messages::kScreenTextFirstId, messages::kScreenTextCount,
                                                    messages::GetScreenTextTable(1));
        SetSystemCodePage(1252);
    }
    void TearDown() override
    {
        messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
        SetSystemCodePage(1252);
    }
};

struct NameCase {
    uint16_t rule;
    int32_t number;
    uint16_t labelFlag;
    uint16_t labelCode;
    uint16_t wavelength;
    const char* base;
    int32_t maximum;
    uint8_t extension;
    const char* separator;
    const char* expected;
};

// Composes into a buffer larger than the maximum and checks that nothing past
// the maximum was written.
std::string Compose(const NameCase& c)
{
    char buffer[512];
    std::memset(buffer, '#', sizeof buffer);
    const int32_t length = ComposeFileNameByRule(c.rule, c.number, c.labelFlag, c.labelCode, c.wavelength, c.base,
                                                 buffer, c.maximum, kSorType, c.extension, c.separator);
    const std::string name(buffer);
    EXPECT_EQ(length, static_cast<int32_t>(name.size())) << c.expected;
    EXPECT_LT(length, c.maximum) << c.expected;
    for (size_t i = static_cast<size_t>(c.maximum); i < sizeof buffer; ++i) {
        EXPECT_EQ(buffer[i], '#') << "written past the maximum at " << i;
    }
    return name;
}

// count times the character, then the tail.
std::string Repeated(size_t count, char c, const char* tail)
{
    std::string text(count, c);
    text.append(tail);
    return text;
}

TEST_F(FileNameByRuleTest, EachRuleWithAndWithoutItsBase)
{
    const NameCase cases[] = {
        {2, 7, 0, 0, 0, "ABC", kFileAreaMaximum, 1, nullptr, "ABC0007.SOR"},
        {2, 7, 0, 0, 0, "", kFileAreaMaximum, 1, nullptr, "0007.SOR"},
        {4, 3, 0, 0, 5, "PRJ", kProjectMaximum, 1, "_", "PRJ_1550nm_0003.SOR"},
        {4, 3, 0, 0, 5, "", kProjectMaximum, 1, "_", "1550nm_0003.SOR"},
        {3, 1, 1, 2, 0, "P", kProjectMaximum, 1, "_", "0001c_P.SOR"},
        {3, 1, 1, 2, 0, nullptr, kProjectMaximum, 1, "_", "0001c.SOR"},
        {0, 12, 1, 1, 0, "ABC", kFileAreaMaximum, 1, nullptr, "0012b.SOR"},
        {1, 7, 0, 0, 0, "ABC", kFileAreaMaximum, 1, nullptr, "ABC.SOR"},
        {1, 7, 0, 0, 0, "", kFileAreaMaximum, 1, nullptr, ".SOR"},
        {5, 3, 0, 0, 4, "PRJ", kProjectMaximum, 1, "_", "0003_PRJ_1490nm.SOR"},
        {5, 3, 0, 0, 4, "", kProjectMaximum, 1, "_", "0003_1490nm.SOR"},
        {6, 3, 0, 0, 1, "PRJ", kProjectMaximum, 1, "_", "850nm_PRJ_0003.SOR"},
        {6, 3, 0, 0, 1, "", kProjectMaximum, 1, "_", "850nm_0003.SOR"},
        {7, 3, 0, 0, 5, "PRJ", kProjectMaximum, 1, "_", "1550nm_0003.SOR"},
        {8, 3, 0, 0, 5, "PRJ", kProjectMaximum, 1, "_", "0003_1550nm.SOR"},
        {8, 3, 0, 0, 0, "PRJ", kProjectMaximum, 1, "_", "0003_.SOR"}, // no wavelength text
        {9, 3, 0, 0, 5, "PRJ", kProjectMaximum, 1, "_", ".SOR"},
        {9, 3, 0, 0, 5, "PRJ", kProjectMaximum, 0, "_", ""},
        {2, 7, 0, 0, 0, "ABC", kFileAreaMaximum, 0, nullptr, "ABC0007"},
        {0, -5, 0, 0, 0, nullptr, kFileAreaMaximum, 1, nullptr, "-005.SOR"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(Compose(c), c.expected) << "rule " << c.rule;
    }
}

// A base that could leave its folder is composed as an empty base.
TEST_F(FileNameByRuleTest, BaseNamingAnotherFolderCountsAsEmpty)
{
    for (const char* base : {"../x", "a/b", "a\\b", "C:x", "..", ".", "a\tb", "a\x7f"}) {
        EXPECT_EQ(Compose({2, 7, 0, 0, 0, base, kFileAreaMaximum, 1, nullptr, ""}), "0007.SOR") << base;
        EXPECT_EQ(Compose({4, 3, 0, 0, 5, base, kProjectMaximum, 1, "_", ""}), "1550nm_0003.SOR") << base;
    }
    EXPECT_EQ(Compose({2, 7, 0, 0, 0, "..x.y", kFileAreaMaximum, 1, nullptr, ""}), "..x.y0007.SOR");
}

TEST_F(FileNameByRuleTest, NameStaysWithinTheMaximumLength)
{
    const std::string sixty(60, 'B');
    const std::string long99(99, 'L');
    // Rules 2 to 6 cut the base so that the whole name fits.
    EXPECT_EQ(Compose({2, 7, 0, 0, 0, sixty.c_str(), kFileAreaMaximum, 1, nullptr, ""}),
              Repeated(28, 'B', "0007.SOR"));
    EXPECT_EQ(Compose({4, 3, 0, 0, 5, sixty.c_str(), 30, 1, "_", ""}), Repeated(13, 'B', "_1550nm_0003.SOR"));
    // A budget of 1 or less leaves the base empty, keeping the rule's form.
    EXPECT_EQ(Compose({3, 1, 0, 0, 0, "P", 10, 1, "_", ""}), "0001_.SOR");
    // Rules without a budget cut their name part, never past the maximum;
    // the extension stays while a character of the name fits beside it.
    EXPECT_EQ(Compose({1, 7, 0, 0, 0, long99.c_str(), kFileAreaMaximum, 1, nullptr, ""}),
              Repeated(32, 'L', ".SOR"));
    EXPECT_EQ(Compose({7, 3, 0, 0, 5, nullptr, 8, 1, "_", ""}), "155.SOR");
    EXPECT_EQ(Compose({0, 7, 0, 0, 0, nullptr, 6, 1, nullptr, ""}), "0.SOR");
    EXPECT_EQ(Compose({0, 7, 0, 0, 0, nullptr, 5, 1, nullptr, ""}), "0007");
    EXPECT_EQ(Compose({0, 7, 0, 0, 0, nullptr, 1, 1, nullptr, ""}), "");

    char untouched[4] = "abc";
    EXPECT_EQ(ComposeFileNameByRule(0, 7, 0, 0, 0, nullptr, untouched, 0, kSorType, 1, nullptr), 0);
    EXPECT_STREQ(untouched, "abc");
}

TEST_F(FileNameByRuleTest, TwoByteCharacterAcrossTheCutIsDroppedWhole)
{
    SetSystemCodePage(932);
    // Budget 37 - 8 keeps 28 bytes of the base; bytes 27 and 28 form one
    // character.
    const std::string base = Repeated(27, 'A', "\x82\xA0" "BB");
    EXPECT_EQ(Compose({2, 7, 0, 0, 0, base.c_str(), kFileAreaMaximum, 1, nullptr, ""}),
              Repeated(27, 'A', "0007.SOR"));
    // The final cut too ends on a character boundary.
    EXPECT_EQ(Compose({1, 7, 0, 0, 0, "\x82\xA0\x82\xA1\x82\xA2", 6, 0, nullptr, ""}), "\x82\xA0\x82\xA1");
}

} // namespace
} // namespace lumidoc::values
