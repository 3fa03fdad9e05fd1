/*
 * Checks how the project path helpers build backslash paths in a caller's buffer of
 * kProjectPathSize bytes. Success is the return value; in the overflow cases below a failure also
 * leaves the buffer an empty string, so no cut-off path remains.
 */
#include "grams/file/ProjectPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ProjectPathsTest, ProjectFilePathTurnsSlashesAndCollapsesBackslashes)
{
    char buffer[kProjectPathSize];
    ASSERT_TRUE(BuildProjectFilePath("C:", "/MPJ/", "A.MPJ", buffer));
    EXPECT_STREQ(buffer, "C:\\MPJ\\A.MPJ");
}

TEST(ProjectPathsTest, TraceFolderIsTheFileNameLessItsExtension)
{
    char buffer[kProjectPathSize];
    ASSERT_TRUE(BuildProjectTraceFolder("C:", "/MPJ", "Cable7.MPJ", buffer));
    EXPECT_STREQ(buffer, "C:\\MPJ\\Cable7");
}

TEST(ProjectPathsTest, AJoinOfExactlyTheBufferFitsAndOneByteMoreEmptiesIt)
{
    // first + "\" + second + terminator = 512 bytes.
    const std::string first(255, 'a');
    const std::string second(255, 'b');
    char buffer[kProjectPathSize];
    ASSERT_TRUE(JoinTwoPaths(first.c_str(), second.c_str(), buffer));
    EXPECT_EQ(std::string(buffer), first + "\\" + second);

    EXPECT_FALSE(JoinTwoPaths(first.c_str(), (second + "b").c_str(), buffer));
    EXPECT_STREQ(buffer, "");

    const std::string half(255, 'c');
    // ConcatPath puts no separator between the parts: 255 + 256 characters and the terminator fill
    // the 512 bytes, and one character more fails.
    ASSERT_TRUE(ConcatPath(first.c_str(), (half + "c").c_str(), buffer));
    EXPECT_FALSE(ConcatPath(first.c_str(), (half + "cc").c_str(), buffer));
    EXPECT_STREQ(buffer, "");
}

TEST(ProjectPathsTest, NameStemIsAppendedWithABackslashOnlyAfterText)
{
    char buffer[kProjectPathSize] = "";
    ASSERT_TRUE(AppendNameStem("P.MPJ", buffer));
    EXPECT_STREQ(buffer, "P");
    ASSERT_TRUE(AppendNameStem("Q.MPJ", buffer));
    EXPECT_STREQ(buffer, "P\\Q");

    // 505 characters, a backslash and the 8 of LONGNAME make 514, too many for 512 even before the
    // terminator.
    std::string longFolder(505, 'f');
    std::snprintf(buffer, sizeof buffer, "%s", longFolder.c_str());
    EXPECT_FALSE(AppendNameStem("LONGNAME.MPJ", buffer));
    EXPECT_STREQ(buffer, "");
}

} // namespace
