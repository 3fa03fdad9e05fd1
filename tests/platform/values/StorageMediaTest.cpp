/*
 * Maps folder paths to storage media and back, using the root folders kept in the shared directory
 * table. GetMediumOfPath compares a whole folder path and falls back to the internal medium, while
 * FindProjectMediumOfPath looks for a root at the start of a path and gives -1 when none fits. The
 * fixture fills the table before each test and empties it afterwards, since the table outlives the
 * tests and several of them change its entries.
 */
#include "platform/values/StorageMedia.h"

#include "platform/util/DirectoryTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::values {
namespace {

using util::DirectoryEntry;

class StorageMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Set(DirectoryEntry::DataFolder, "C:\\INTERNAL\\DATA");
        Set(DirectoryEntry::ImageFolder, "C:\\INTERNAL\\IMAGE");
        Set(DirectoryEntry::ProjectFolder, "C:\\INTERNAL\\PROJECT");
        Set(DirectoryEntry::ReroutingFolder, "C:\\INTERNAL\\REROUTE");
        Set(DirectoryEntry::SystemVolumeFolder, "C:\\INTERNAL\\System Volume Information");
        Set(DirectoryEntry::SdCardRoot, "D:\\");
        Set(DirectoryEntry::UsbMemory1Root, "E:\\");
        Set(DirectoryEntry::UsbMemory2Root, "F:\\");
    }
    void TearDown() override
    {
        // Clears the complete table and not just the entries filled above, so that a test may set
        // others without passing them on to the next test.
        for (int entry = 0; entry < util::kDirectoryEntryCount; ++entry) {
            util::SetDirectoryPath(static_cast<DirectoryEntry>(entry), "");
        }
    }
    static void Set(DirectoryEntry entry, const char* path) { util::SetDirectoryPath(entry, path); }
};

TEST_F(StorageMediaTest, MediumOfAFolder)
{
    struct Case {
        const char* path;
        int32_t medium;
    };
    // The comparison is exact, including case: a subfolder of the card or a lower case drive
    // letter is no match and counts as internal, as do an empty and a null path.
    const Case cases[] = {
        {"D:\\", kMediumSdCard},          {"D:\\SUB", kMediumInternal},  {"E:\\", kMediumUsbMemory1},
        {"F:\\", kMediumUsbMemory2},      {"C:\\INTERNAL\\DATA", kMediumInternal},
        {"d:\\", kMediumInternal},        {"", kMediumInternal},          {nullptr, kMediumInternal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMediumOfPath(c.path), c.medium) << (c.path ? c.path : "null");
    }
    // The internal folders are compared first.
    Set(DirectoryEntry::ImageFolder, "D:\\");
    EXPECT_EQ(GetMediumOfPath("D:\\"), kMediumInternal);
}

// Each project medium's root gives the medium back, and a file under it
// names that medium with the root's length.
TEST_F(StorageMediaTest, ProjectMediumRootsRoundTrip)
{
    struct Case {
        int32_t medium;
        const char* root;
        const char* file;
    };
    // The internal medium's root is the data folder, not its parent. "E:/MPJ/P.MPJ" still matches
    // the root "E:\", because both separators count as equal.
    const Case cases[] = {
        {kMediumInternal, "C:\\INTERNAL\\DATA", "C:\\INTERNAL\\DATA\\MPJ\\P\\P_1_8.MPJ"},
        {kMediumSdCard, "D:\\", "D:\\P.MPJ"},
        {kMediumUsbMemory1, "E:\\", "E:/MPJ/P.MPJ"},
        {kMediumUsbMemory2, "F:\\", "F:\\A\\P.MPJ"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(GetProjectMediumRoot(c.medium), nullptr) << c.medium;
        EXPECT_STREQ(GetProjectMediumRoot(c.medium), c.root) << c.medium;
        EXPECT_EQ(FindProjectMediumOfPath(GetProjectMediumRoot(c.medium)), c.medium) << c.medium;
        size_t length = 0;
        EXPECT_EQ(FindProjectMediumOfPath(c.file, &length), c.medium) << c.file;
        // The length includes a separator that belongs to the root: 3 for "D:\".
        EXPECT_EQ(length, std::strlen(c.root)) << c.file;
    }
    // An unknown medium code gives null, unlike a known medium whose root is empty.
    EXPECT_EQ(GetProjectMediumRoot(4), nullptr);
    EXPECT_EQ(GetProjectMediumRoot(-1), nullptr);
}

TEST_F(StorageMediaTest, ProjectMediumOfAPath)
{
    // Two media share a root that is also the parent of the data folder, so one path can fit three
    // roots.
    Set(DirectoryEntry::SdCardRoot, "C:\\INTERNAL");
    Set(DirectoryEntry::UsbMemory2Root, "C:\\INTERNAL");
    struct Case {
        const char* path;
        int32_t medium;
    };
    const Case cases[] = {
        {"C:\\INTERNAL\\DATA\\MPJ\\P.MPJ", kMediumInternal}, // the longest root wins
        {"C:/INTERNAL/DATA", kMediumInternal},                    // either separator
        {"C:\\INTERNAL\\P.MPJ", kMediumSdCard},                  // a shared root: the lower code
        {"C:\\INTERNAL\\DATA2\\P.MPJ", kMediumSdCard},         // a root ends at a separator
        {"C:\\INTERNAL2\\P.MPJ", -1},
        {"G:\\P.MPJ", -1},
        {"", -1},
        {nullptr, -1},
    };
    for (const Case& c : cases) {
        // A value that no root here has as its length, to show that a failed search leaves the
        // output alone.
        size_t length = 99;
        EXPECT_EQ(FindProjectMediumOfPath(c.path, &length), c.medium) << (c.path ? c.path : "null");
        if (c.medium < 0) {
            EXPECT_EQ(length, 99u) << "untouched";
        }
    }
    // A medium without a root folder never matches.
    Set(DirectoryEntry::UsbMemory1Root, "");
    // An empty root is a prefix of every path and would otherwise claim this one.
    EXPECT_EQ(FindProjectMediumOfPath("E:\\P.MPJ"), -1);
    EXPECT_STREQ(GetProjectMediumRoot(kMediumUsbMemory1), "");
}

TEST_F(StorageMediaTest, DirectoryPathsAreBounded)
{
    // Longer than a table entry, which keeps its first kDirectoryEntrySize - 1 characters and a
    // terminator.
    const std::string longPath(400, 'x');
    Set(DirectoryEntry::SdCardRoot, longPath.c_str());
    EXPECT_EQ(std::strlen(util::GetSdCardRoot()), util::kDirectoryEntrySize - 1);
    EXPECT_EQ(GetMediumOfPath(longPath.c_str()), kMediumInternal); // only the cut path matches
    EXPECT_EQ(GetMediumOfPath(util::GetSdCardRoot()), kMediumSdCard);
    EXPECT_EQ(FindProjectMediumOfPath(util::GetSdCardRoot()), kMediumSdCard);
    // A null path empties the entry. The entries read next must be unchanged by the long path
    // written before.
    Set(DirectoryEntry::SdCardRoot, nullptr);
    EXPECT_STREQ(util::GetSdCardRoot(), "");
    EXPECT_STREQ(util::GetDataFolder(), "C:\\INTERNAL\\DATA");
    EXPECT_STREQ(util::GetUsbMemory2Root(), "F:\\");
}

} // namespace
} // namespace lumidoc::values
