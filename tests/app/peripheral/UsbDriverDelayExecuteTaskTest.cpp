/*
 * Checks the values a new task object holds and how it stores its mode and root paths. Most checks
 * use a local object; one confirms that the global getter returns the same object on each call.
 */
#include "app/peripheral/UsbDriverDelayExecuteTask.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UsbDriverDelayExecuteTaskTest, StartsWithModeZeroAndTheDelay)
{
    const CTaskOfUsbDriverDelayExecuteTask task;
    EXPECT_EQ(task.GetUsbFunctionMode(), 0);
    EXPECT_EQ(task.GetDelayMs(), 3000);
    EXPECT_STREQ(task.GetUsbRootPath(0), "");
    EXPECT_EQ(&GetUsbDriverDelayExecuteTask(), &GetUsbDriverDelayExecuteTask());
}

TEST(UsbDriverDelayExecuteTaskTest, RootPathsAreCutAndOtherIndexesIgnored)
{
    CTaskOfUsbDriverDelayExecuteTask task;
    task.SetUsbFunctionMode(2);
    EXPECT_EQ(task.GetUsbFunctionMode(), 2);

    // Of 300 characters 255 are kept, and the shorter path then replaces them without a remainder.
    const std::string longPath(300, 'p');
    task.SetUsbRootPath(1, longPath.c_str());
    EXPECT_EQ(std::string(task.GetUsbRootPath(1)), longPath.substr(0, 255));
    task.SetUsbRootPath(1, "F:\\");
    EXPECT_STREQ(task.GetUsbRootPath(1), "F:\\");

    // Indexes 0 and 1 are stored; 2 and -1 change neither.
    task.SetUsbRootPath(0, "E:\\");
    task.SetUsbRootPath(2, "G:\\");
    task.SetUsbRootPath(-1, "H:\\");
    EXPECT_STREQ(task.GetUsbRootPath(0), "E:\\");
    EXPECT_STREQ(task.GetUsbRootPath(1), "F:\\");
    EXPECT_STREQ(task.GetUsbRootPath(2), "");
}

} // namespace
