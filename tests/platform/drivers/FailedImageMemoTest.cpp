/*
 * These tests check a memo with room for one failed image, identified by two texts and a number.
 * Remember replaces what was held before, and Find answers 0 for an exact match of all three parts
 * and -1 otherwise.
 */
#include "platform/drivers/FailedImageMemo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FailedImageMemoTest, FindsNothingBeforeTheFirstWrite)
{
    const FailedImageMemo memo;
    // Empty texts and a zero number must not match a memo that was never written.
    EXPECT_EQ(memo.Find("", 0, ""), -1);
    EXPECT_EQ(memo.Find("A.BMP", 3, "folder"), -1);
    EXPECT_EQ(GetFailedImageMemo().Find("", 0, ""), -1);
}

TEST(FailedImageMemoTest, HoldsTheLastFailedImageOnly)
{
    FailedImageMemo memo;
    EXPECT_EQ(memo.Remember("A.BMP", 3, "folder"), 0);
    EXPECT_EQ(memo.Find("A.BMP", 3, "folder"), 0);
    // Each row differs from the stored image in one part only, so the number and both texts count,
    // and the texts are compared with regard to case.
    const struct {
        const char* name;
        int32_t key;
        const char* second;
    } misses[] = {{"a.bmp", 3, "folder"}, {"A.BMP", 4, "folder"}, {"A.BMP", 3, "Folder"},
                  {"A.BMP", 3, ""}};
    for (const auto& miss : misses) {
        EXPECT_EQ(memo.Find(miss.name, miss.key, miss.second), -1) << miss.name << miss.key;
    }
    EXPECT_EQ(memo.Remember("B.JPG", -1, "other"), 0);
    EXPECT_EQ(memo.Find("A.BMP", 3, "folder"), -1);
    EXPECT_EQ(memo.Find("B.JPG", -1, "other"), 0);
}

TEST(FailedImageMemoTest, TextsAreCutTo767Characters)
{
    FailedImageMemo memo;
    const std::string longName(1000, 'n');
    const std::string longSecond(800, 's');
    EXPECT_EQ(memo.Remember(longName.c_str(), 1, longSecond.c_str()), 0);
    // Remember cuts both texts itself, so a caller finds the image again only with texts of at
    // most 767 characters.
    EXPECT_EQ(memo.Find(longName.substr(0, 767).c_str(), 1, longSecond.substr(0, 767).c_str()), 0);
    // Compared over 768 characters: the uncut texts differ from the stored ones.
    EXPECT_EQ(memo.Find(longName.c_str(), 1, longSecond.substr(0, 767).c_str()), -1);
}

} // namespace
