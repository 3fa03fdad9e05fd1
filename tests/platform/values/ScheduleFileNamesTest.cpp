// The names of a schedule measurement's folders and traces.

#include "platform/values/ScheduleFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::values;

TEST(ScheduleFileNamesTest, FolderHourFolderAndTraceName)
{
    char text[64];
    // The given root keeps its backslashes; only the part added here starts with a forward slash.
    ASSERT_TRUE(FormatScheduleFolder(text, sizeof text, "C:\\m\\INTERNAL"));
    EXPECT_EQ(std::string(text), "C:\\m\\INTERNAL/Schedule");
    // Month, day and hour are padded to two digits.
    ASSERT_TRUE(FormatScheduleHourFolder(text, sizeof text, "R/Schedule", 2026, 3, 7, 9));
    EXPECT_EQ(std::string(text), "R/Schedule/2026/03/07/09");
    // The wavelength in nm as it is, the minute in two digits.
    ASSERT_TRUE(FormatScheduleTraceName(text, sizeof text, 1310, 7, "SOR"));
    EXPECT_EQ(std::string(text), "1310_07.SOR");
    ASSERT_TRUE(FormatScheduleTraceName(text, sizeof text, 850, 59, "SOR"));
    EXPECT_EQ(std::string(text), "850_59.SOR");
}

TEST(ScheduleFileNamesTest, ANameThatDoesNotFitIsNoName)
{
    // "1310_07.SOR" has 11 characters and needs 12 bytes with its terminator, so size 12 is just
    // enough and 11 fails. A failed call leaves an empty string, not a cut name that could be
    // taken for another folder or trace.
    char text[12];
    EXPECT_FALSE(FormatScheduleHourFolder(text, sizeof text, "R/Schedule", 2026, 3, 7, 9));
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(FormatScheduleTraceName(text, sizeof text, 1310, 7, "SOR"));
    EXPECT_FALSE(FormatScheduleTraceName(text, 11, 1310, 7, "SOR"));
    EXPECT_STREQ(text, "");
}

} // namespace
