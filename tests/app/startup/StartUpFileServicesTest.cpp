// The file task's services that start-up installs run the instrument's own
// parts: the self test that Product Information starts is the one *TST?
// answers.

#include "support/FreshProcess.h"

#include "app/peripheral/SelfTest.h"
#include "app/startup/StartUpFileServices.h"
#include "grams/file/FileTaskServices.h"

#include <gtest/gtest.h>

namespace start_up_file_services_test {
namespace {

void RunSelfTestIsTheInstruments()
{
    SetFileTaskServices(&GetStartUpFileServices());
    EXPECT_EQ(GetFileTaskServices().RunSelfTest(), RunSelfTest());
    SetFileTaskServices(nullptr);
}

TEST(StartUpFileServicesTest, SelfTestIsTheInstruments)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSelfTestIsTheInstruments());
}

} // namespace
} // namespace start_up_file_services_test
