/*
 * Checks the operating system services for the program's own path, random bytes and the making of
 * folders. The calls that answer with a number give 0 for success. The folder test works below a
 * unique temporary directory and removes it at the end.
 */
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace lumidoc::os {
namespace {

TEST(OsServicesTest, ProgramFileIsTheRunningTestProgram)
{
    const std::filesystem::path program = ProgramFile();
    EXPECT_EQ(program.filename(), "platform_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(program));
}

TEST(OsServicesTest, RandomBytesFillTheBuffer)
{
    std::array<uint8_t, 64> first{};
    std::array<uint8_t, 64> second{};
    ASSERT_EQ(RandomBytes(first.data(), first.size()), 0);
    ASSERT_EQ(RandomBytes(second.data(), second.size()), 0);
    // Two draws of 64 random bytes are equal with a chance of 1 in 2^512, so equality means that
    // the buffer was not filled.
    EXPECT_NE(first, second);
    EXPECT_NE(first, (std::array<uint8_t, 64>{}));
    EXPECT_EQ(RandomBytes(nullptr, 0), 0);
}

// The folders a fresh account lacks are made with their parents, open to
// their owner only; folders already there keep their permission bits.
TEST(OsServicesTest, MakeDirectoryPathMakesMissingParentsForTheOwner)
{
    std::string base = (std::filesystem::temp_directory_path() / "lumidoc-os-XXXXXX").string();
    ASSERT_EQ(MakeUniqueDirectory(base), 0);
    // 0755 differs from the 0700 asked for below, so a call that changed the existing base folder
    // would be noticed.
    ASSERT_EQ(SetFileMode(base, 0755), 0);
    const std::string deep = base + "/home/Documents";
    EXPECT_EQ(MakeDirectoryPath(deep, 0700), 0);
    EXPECT_EQ(MakeDirectoryPath(deep, 0700), 0) << "a folder that exists";
    FileInfo info;
    for (const std::string& made : {base + "/home", deep}) {
        ASSERT_EQ(StatPath(made, info), 0) << made;
        EXPECT_TRUE(info.isDirectory);
        EXPECT_EQ(info.permissions, 0700u) << made;
    }
    ASSERT_EQ(StatPath(base, info), 0);
    EXPECT_EQ(info.permissions, 0755u);
    std::FILE* file = std::fopen((base + "/file").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // A file at the end of the path does not count as an existing folder, nor can one be made
    // beneath it.
    EXPECT_NE(MakeDirectoryPath(base + "/file", 0700), 0);
    EXPECT_NE(MakeDirectoryPath(base + "/file/sub", 0700), 0);
    EXPECT_NE(MakeDirectoryPath("", 0700), 0);
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace lumidoc::os
