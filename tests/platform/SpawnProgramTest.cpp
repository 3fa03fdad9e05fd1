// Helper programs get their arguments as they are, never through a shell.

#include "platform/os/SpawnProgram.h"
#include "util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

TEST(SpawnProgram, ArgumentsReachTheProgramUnchanged)
{
    lumidoc::util::test::TempFolder folder;
    const std::string name = folder.Host("a b; touch injected $(id) `x`.PDF");
    ASSERT_TRUE(lumidoc::os::SpawnDetachedProgram({"touch", "--", name}));
    ASSERT_TRUE(lumidoc::os::WaitForSpawnedPrograms(std::chrono::seconds(20)));
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(folder.Host("injected")));
    EXPECT_FALSE(lumidoc::os::SpawnDetachedProgram({"lumidoc-no-such-program-here"}));
    EXPECT_FALSE(lumidoc::os::SpawnDetachedProgram({}));
}
