// The product-information screen's picture save reaches the file task's File
// gram, and runs on the file task.

#include "support/app/tasks/ControlTaskTestSupport.h"
#include "support/platform/kernel/KernelTestSupport.h"
#include "support/params/FakeGrams.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/startup/ProductInfoWiring.h"
#include "app/tasks/TaskOfFile.h"
#include "grams/file/FileKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "menus/callbacks/ProductInfoSource.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace lumidoc::test {
namespace {

void RunScreenPictureReachesTheFileGram()
{
    util::test::TempFolder folder;
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterFileKindGrams();
    CreateControlTaskObjects();
    CreateSupportObjectsOnly();
    GetFileTask().SetContainer(std::make_unique<CGramOfFile>());
    ASSERT_EQ(StartWorkerTask(GetFileTask(), AppTask::FileTask), 0);
    InstallProductInfoHooks();

    GetProductInfoSource().SaveScreenImage(folder.Path("SystemInfo.bmp").c_str(), 6);
    std::ifstream picture(folder.Host("SystemInfo.bmp"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(picture), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
}

TEST(ProductInfoWiringTest, ScreenPictureReachesTheFileGram)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunScreenPictureReachesTheFileGram());
}

} // namespace
} // namespace lumidoc::test
