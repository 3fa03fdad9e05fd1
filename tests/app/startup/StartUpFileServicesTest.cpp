// The file task's services installed at start-up: the self test that
// Product Information's Self Test key runs through the file task is the
// instrument's own.

#include "support/FreshProcess.h"

#include "app/peripheral/SelfTest.h"
#include "app/startup/StartUpFileServices.h"
#include "grams/file/FileTaskServices.h"

#include <gtest/gtest.h>

namespace {

void RunSelfTestThroughTheFileServices()
{
    EXPECT_EQ(GetStartUpFileServices().RunSelfTest(), RunSelfTest());
}

TEST(StartUpFileServicesTest, SelfTestIsTheInstrumentsOwn)
{
    EXPECT_IN_FRESH_PROCESS(RunSelfTestThroughTheFileServices());
}

} // namespace
