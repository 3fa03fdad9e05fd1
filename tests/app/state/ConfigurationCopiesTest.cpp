// The file kind's configuration copies over the process's system manager
// and the start-up's file-task services: the configuration file and the
// multi-fibre backup's configuration are readable by their owner only, and
// the backup's configuration loads back.

#include "support/app/state/StateTestSupport.h"

#include "support/app/power/PowerTestSupport.h"
#include "app/startup/StartUpFileServices.h"
#include "app/state/SystemManager.h"
#include "grams/file/FileFileGram.h"
#include "grams/file/FileKindGrams.h"
#include "grams/file/FileTaskServices.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace lumidoc::app::test {
namespace {

unsigned HostFileMode(const std::string& host)
{
    struct stat st {};
    return stat(host.c_str(), &st) == 0 ? st.st_mode & 0777u : 0u;
}

void CheckConfigurationCopies(const std::string& folder, const std::string& hostFolder)
{
    CSystemManager& manager = GetSystemManager();
    ASSERT_EQ(manager.LoadSystemFiles(false), 0);
    manager.LoadConfig();
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterSyncKindGrams();
    RegisterFileKindGrams();
    SetFileTaskServices(&GetStartUpFileServices());
    CGramOfFile container;
    auto& file = *static_cast<CFileFileGram*>(container.GetFileGram());

    EXPECT_EQ(file.SaveMultiFiberBackupConfig(folder.c_str()), 0);
    EXPECT_EQ(HostFileMode(hostFolder + "/MultiFiberBackUp.CFG"), 0600u);
    EXPECT_EQ(file.LoadMultiFiberBackupConfig(folder.c_str()), 0);

    const std::string configuration = folder + "\\COPY.CFG";
    EXPECT_EQ(file.SaveConfigurationFile(configuration.c_str()), 0);
    EXPECT_EQ(HostFileMode(hostFolder + "/COPY.CFG"), 0600u);
    // A folder that is missing: nothing written, the write error.
    EXPECT_NE(file.SaveConfigurationFile((folder + "\\missing\\COPY.CFG").c_str()), 0);
    EXPECT_EQ(file.LoadMultiFiberBackupConfig((folder + "\\missing").c_str()), 703);
    SetFileTaskServices(nullptr);
}

TEST_F(UserFolderTest, ConfigurationCopiesAreTheOwnersOnly)
{
    std::filesystem::create_directories(home_.Host("copies"));
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckConfigurationCopies(home_.Path("copies"), home_.Host("copies")));
}

} // namespace
} // namespace lumidoc::app::test
