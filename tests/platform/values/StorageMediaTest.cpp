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

TEST_F(StorageMediaTest, CopyFolderPairs)
{
    struct Case {
        int32_t direction;
        const char* source;
        const char* destination;
    };
    const Case cases[] = {
        {0, "C:\\INTERNAL\\DATA", "E:\\"}, {1, "D:\\", "C:\\INTERNAL\\DATA"},
        {2, "E:\\", "C:\\INTERNAL\\DATA"}, {3, "F:\\", "C:\\INTERNAL\\DATA"},
        {4, "untouched", "untouched"},     {-1, "untouched", "untouched"},
    };
    for (const Case& c : cases) {
        char source[util::kDirectoryPathSize] = "untouched";
        char destination[util::kDirectoryPathSize] = "untouched";
        EXPECT_TRUE(GetCopyFolderPair(c.direction, source, destination));
        EXPECT_STREQ(source, c.source) << c.direction;
        EXPECT_STREQ(destination, c.destination) << c.direction;
    }
}

TEST_F(StorageMediaTest, DirectoryPathsAreBounded)
{
    const std::string longPath(400, 'x');
    Set(DirectoryEntry::SdCardRoot, longPath.c_str());
    EXPECT_EQ(std::strlen(util::GetSdCardRoot()), util::kDirectoryEntrySize - 1);
    EXPECT_EQ(GetMediumOfPath(longPath.c_str()), kMediumInternal); // only the cut path matches
    EXPECT_EQ(GetMediumOfPath(util::GetSdCardRoot()), kMediumSdCard);
    // A copy pair cuts the root to the caller's buffer and terminates it.
    char source[util::kDirectoryPathSize + 8];
    char destination[util::kDirectoryPathSize];
    std::memset(source, 'y', sizeof source);
    EXPECT_TRUE(GetCopyFolderPair(1, source, destination));
    EXPECT_EQ(std::strlen(source), util::kDirectoryPathSize - 1);
    EXPECT_EQ(source[util::kDirectoryPathSize], 'y');
    Set(DirectoryEntry::SdCardRoot, nullptr);
    EXPECT_STREQ(util::GetSdCardRoot(), "");
    EXPECT_STREQ(util::GetDataFolder(), "C:\\INTERNAL\\DATA");
    EXPECT_STREQ(util::GetUsbMemory2Root(), "F:\\");
}

} // namespace
} // namespace lumidoc::values
