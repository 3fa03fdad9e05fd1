/*
 * Registers slot 13 twice, the second time with a null icon, and checks that the first icon stays
 * while the launch function is replaced; the saved entry is then put back.
 */
#include "screens/tools/ModeLauncherTable.h"

#include <gtest/gtest.h>

namespace {

void FirstLaunchForIconTest() {}
void SecondLaunchForIconTest() {}

TEST(ModeLauncherTableTest, NullIconKeepsTheRegisteredIcon)
{
    const ModeLauncherEntry saved = GetModeLauncherTable()[13];
    static const uint8_t icon[4] = {1, 2, 3, 4};
    ASSERT_TRUE(RegisterModeLauncher(13, icon, FirstLaunchForIconTest, nullptr));
    ASSERT_TRUE(RegisterModeLauncher(13, nullptr, SecondLaunchForIconTest, nullptr));
    EXPECT_EQ(GetModeLauncherTable()[13].icon, icon);
    EXPECT_EQ(GetModeLauncherTable()[13].launch, SecondLaunchForIconTest);
    GetModeLauncherTable()[13] = saved;
}

} // namespace
