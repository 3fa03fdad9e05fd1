// The media table and the mapping between medium names and root paths.

#include "support/fileio/accessor/AccessorTestSupport.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorProxy.h"
#include "fileio/accessor/MediaTable.h"
#include "platform/os/HostPath.h"
#include "platform/util/DirectoryTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using lumidoc::fileaccess::test::MediaTableGuard;

// Names and roots longer than the fields are cut, not refused: 600 characters become 511, with the
// terminator at index 511.
TEST(MediaTableTest, SetMediaEntryKeeps511Characters)
{
    MediaEntry entry{};
    const std::string name(600, 'n');
    const std::string root(600, 'r');
    SetMediaEntry(entry, name.c_str(), root.c_str(), kMediumNetwork);
    EXPECT_EQ(std::strlen(entry.name), 511u);
    EXPECT_EQ(std::strlen(entry.rootPath), 511u);
    EXPECT_EQ(entry.name[511], '\0');
    EXPECT_EQ(entry.number, kMediumNetwork);

    // The entry is used again on purpose: a null name must clear the 511 characters left from the
    // first call.
    SetMediaEntry(entry, nullptr, "C:\\", kMediumLocal);
    EXPECT_STREQ(entry.name, "");
    EXPECT_STREQ(entry.rootPath, "C:\\");
}

// Counts outside the table are moved to the nearest limit, 40 to kMaxMediaEntries and -3 to 0, so
// a loop up to GetMediaCount stays inside the table.
TEST(MediaTableTest, CountStaysWithinTheTable)
{
    MediaTableGuard guard;
    SetMediaCount(40);
    EXPECT_EQ(GetMediaCount(), kMaxMediaEntries);
    SetMediaCount(-3);
    EXPECT_EQ(GetMediaCount(), 0);
}

// The three entries overlap on purpose: "USB Memory" is a prefix of "USB Memory 1", and one medium
// has the network number so that the choice of accessor can be seen.
class MediaMappingTest : public ::testing::Test {
protected:
    MediaMappingTest()
    {
        SetMediaEntry(GetMediaTable()[0], "Internal Memory", "C:\\data", kMediumLocal);
        SetMediaEntry(GetMediaTable()[1], "USB Memory", "E:\\", kMediumLocal);
        SetMediaEntry(GetMediaTable()[2], "USB Memory 1", "/media/u1", kMediumNetwork);
        SetMediaCount(3);
    }
    // As a member the guard is constructed before the constructor body fills the table, and it
    // lives until the test is over.
    MediaTableGuard guard;
};

TEST_F(MediaMappingTest, MountNamesMapToRootPaths)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // In the first row the name "Internal Memory" is replaced by "C:\data" and "/DATA/A.SOR" is
    // put behind it. A lone slash after the name is dropped, and a path without a known name is
    // copied as it is.
    const Case cases[] = {
        {"Internal Memory/DATA/A.SOR", "C:\\data/DATA/A.SOR"},
        // The remainder follows the root unchanged, after its backslash.
        {"USB Memory/DATA", "E:\\/DATA"},
        // Both names are prefixes: the longer one wins.
        {"USB Memory 1/DATA", "/media/u1/DATA"},
        {"Internal Memory/", "C:\\data"},
        {"Elsewhere/x", "Elsewhere/x"},
    };
    for (const Case& c : cases) {
        char output[512];
        const int32_t length = TFileAccessor::MapMountNameToPath(c.path, output, sizeof output);
        EXPECT_STREQ(output, c.expected) << c.path;
        // The returned length does not count the terminator.
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.expected))) << c.path;
    }
}

TEST_F(MediaMappingTest, RootPathsMapToMountNames)
{
    char output[512];
    // The way back swaps the root for the name and keeps the separators: backslashes stay
    // backslashes, slashes stay slashes.
    TFileAccessor::MapPathToMountName("C:\\data\\DATA\\A.SOR", output, sizeof output);
    EXPECT_STREQ(output, "Internal Memory\\DATA\\A.SOR");
    TFileAccessor::MapPathToMountName("/media/u1/X", output, sizeof output);
    EXPECT_STREQ(output, "USB Memory 1/X");
    TFileAccessor::MapPathToMountName("D:\\other", output, sizeof output);
    EXPECT_STREQ(output, "D:\\other");
}

TEST_F(MediaMappingTest, WithoutMediaEveryPathStaysAsItIs)
{
    // The entries stay filled; the count alone hides them. That is why the network root below now
    // gives the local accessor.
    SetMediaCount(0);
    char output[512];
    TFileAccessor::MapMountNameToPath("Internal Memory/DATA", output, sizeof output);
    EXPECT_STREQ(output, "Internal Memory/DATA");
    EXPECT_EQ(TFileAccessorProxy::SelectMediumAccessor("/media/u1/X"), kMediumLocal);
}

TEST_F(MediaMappingTest, TheLongestRootPrefixSelectsTheAccessor)
{
    EXPECT_EQ(TFileAccessorProxy::SelectMediumAccessor("/media/u1/X"), kMediumNetwork);
    EXPECT_EQ(TFileAccessorProxy::SelectMediumAccessor("C:\\data\\X"), kMediumLocal);
    // No medium: entry 0's number.
    SetMediaEntry(GetMediaTable()[0], "Internal Memory", "C:\\data", kMediumNetwork);
    EXPECT_EQ(TFileAccessorProxy::SelectMediumAccessor("Q:\\x"), kMediumNetwork);
}

TEST(MediaTableTest, HostDrivesBecomeTheMedia)
{
    MediaTableGuard guard;
    lumidoc::util::test::TempFolder folder;
    const std::string savedE = lumidoc::os::GetDriveRoot('E');
    lumidoc::os::SetDriveRoot('E', folder.Host());
    const int32_t count = FillHostDriveMedia();
    // The drive root is put back before the first check, since a failing ASSERT leaves the test at
    // once.
    lumidoc::os::SetDriveRoot('E', savedE);

    ASSERT_EQ(count, GetMediaCount());
    ASSERT_GE(count, 2);
    const MediaEntry* table = GetMediaTable();
    int32_t c = -1;
    int32_t e = -1;
    for (int32_t i = 0; i < count; ++i) {
        // For host drives name and root are the same text, so mapping between them changes
        // nothing.
        EXPECT_STREQ(table[i].name, table[i].rootPath);
        EXPECT_EQ(table[i].number, kMediumLocal);
        c = std::strcmp(table[i].name, "C:\\") == 0 ? i : c;
        e = std::strcmp(table[i].name, "E:\\") == 0 ? i : e;
    }
    EXPECT_GE(c, 0);
    // With c at 0 or more, this also proves that E was found, as -1 could not be greater.
    EXPECT_GT(e, c); // letter order
}

TEST(MediaTableTest, TheInstrumentHasFourMedia)
{
    MediaTableGuard guard;
    const std::string savedInternal = lumidoc::util::GetInternalDriveRoot();
    const std::string savedSd = lumidoc::util::GetSdCardRoot();
    lumidoc::util::SetInternalDriveRoot("C:\\x\\INTERNAL");
    lumidoc::util::SetSdCardRoot("C:\\x\\SD");
    FillInstrumentMedia();
    // The checks below still find the temporary roots, so the table has to keep its own text after
    // the settings have changed back.
    lumidoc::util::SetInternalDriveRoot(savedInternal.c_str());
    lumidoc::util::SetSdCardRoot(savedSd.c_str());
    ASSERT_EQ(GetMediaCount(), 4);
    EXPECT_STREQ(GetMediaTable()[0].name, "Internal Memory");
    EXPECT_STREQ(GetMediaTable()[0].rootPath, "C:\\x\\INTERNAL");
    EXPECT_STREQ(GetMediaTable()[1].name, "SD Card");
    EXPECT_STREQ(GetMediaTable()[1].rootPath, "C:\\x\\SD");
    EXPECT_STREQ(GetMediaTable()[2].name, "USB Memory 1");
    EXPECT_STREQ(GetMediaTable()[3].name, "USB Memory 2");
}

} // namespace
