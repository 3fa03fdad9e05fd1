// The master copy's Network gram over the process's system manager: an
// address accepted there reaches CONFIG.INI, which stays readable by its
// owner only, and the Valid getters read it back from the manager.

#include "support/app/state/StateTestSupport.h"

#include "support/grams/sync/AreaRequestSupport.h"
#include "support/app/power/PowerTestSupport.h"
#include "app/state/SyncSystemManagerAdapter.h"
#include "app/state/SystemManager.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "platform/util/FileUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace lumidoc::app::test {
namespace {

void CheckAcceptedAddressReachesConfigIni()
{
    CSystemManager& manager = GetSystemManager();
    ASSERT_EQ(manager.LoadSystemFiles(false), 0);
    manager.LoadConfig();
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterSyncKindGrams();
    SetSyncSystemManager(&GetSyncSystemManagerAdapter());
    CGramOfSync sync;

    EXPECT_EQ(lumidoc::test::TextOn(sync, kAreaNetwork, 37, kOperationSet, "10.1.2.3"), 0);
    char readBack[16] = {};
    lumidoc::test::TextOn(sync, kAreaNetwork, 37, kOperationGet, readBack);
    EXPECT_STREQ(readBack, "10.1.2.3");
    EXPECT_EQ(lumidoc::test::TextOn(sync, kAreaNetwork, 38, kOperationSet, "10.1.2"), 321);

    ASSERT_TRUE(manager.SaveConfigIfModified());
    std::string config;
    ASSERT_TRUE(util::HostPathOf((std::string(util::GetUserFolder()) + "\\BACKUP\\CONFIG.INI").c_str(), config));
    EXPECT_NE(ReadHostFile(config).find("TcpIpIpAddr=10.1.2.3"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(config.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, 0600u);
    SetSyncSystemManager(nullptr);
}

TEST_F(UserFolderTest, AddressAcceptedOnTheMasterCopyReachesConfigIni)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckAcceptedAddressReachesConfigIni());
}

} // namespace
} // namespace lumidoc::app::test
