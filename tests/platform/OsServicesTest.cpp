#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>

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
    EXPECT_NE(first, second);
    EXPECT_NE(first, (std::array<uint8_t, 64>{}));
    EXPECT_EQ(RandomBytes(nullptr, 0), 0);
}

} // namespace
} // namespace lumidoc::os
