#include "support/menus/callbacks/CallbackTestSupport.h"
#include "support/fileio/accessor/AccessorTestSupport.h"

#include "app/startup/StartUpScreenServices.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "platform/util/DirectoryTable.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using lumidoc::fileaccess::test::WriteHostFile;
using Posted = std::vector<std::pair<int32_t, int32_t>>;

// The fibre groups "F_1_8" and "F_9_16" of a project series in "\MPJ" of
// the internal medium, which plays the DATA folder.
class GroupProjectSwitchTest : public callback_test::CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        savedData_ = lumidoc::util::GetDataFolder();
        savedProject_ = lumidoc::util::GetProjectFolder();
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::DataFolder, media.Internal().c_str());
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ProjectFolder, media.Internal("MPJ").c_str());
        media.MakeHostFolder(media.HostInternal("MPJ"));
        WriteHostFile(media.HostInternal("MPJ/F_1_8.MPJ"), "p");
        WriteHostFile(media.HostInternal("MPJ/F_9_16.MPJ"), "p");
        store.Set(kAreaMultiFiber, 29, 0);
        store.Set(kAreaMultiFiber, 31, 8);
        store.SetText(kAreaMultiFiber, 35, "\\MPJ");
    }
    void TearDown() override
    {
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::DataFolder, savedData_.c_str());
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ProjectFolder, savedProject_.c_str());
        CallbackTest::TearDown();
    }
    // The group's project is open: the load asked for before (if any) has
    // ended for the menus.
    void OpenGroup(const char* name, int32_t start)
    {
        EndRequestedProjectLoad();
        store.SetText(kAreaMultiFiber, 28, name);
        store.Set(kAreaMultiFiber, 30, start);
        store.sets.clear();
    }

    struct Media : lumidoc::fileaccess::test::AccessorTest {
        using AccessorTest::HostInternal;
        using AccessorTest::Internal;
        using AccessorTest::MakeHostFolder;
        void TestBody() override {}
    } media;

private:
    std::string savedData_;
    std::string savedProject_;
};

TEST_F(GroupProjectSwitchTest, StepsToTheNeighbouringGroupAndClearsTheBusyFlag)
{
    const Posted load{{23, 12}, {4, 0}};
    OpenGroup("F_1_8", 1);
    SwitchMultiFiberGroupProject(1);
    EXPECT_EQ(store.PostedTo(kAreaFile), load) << "F_9_16 follows";
    EXPECT_FALSE(IsMultiFiberGroupSwitchRunning());

    OpenGroup("F_9_16", 9);
    SwitchMultiFiberGroupProject(-1);
    EXPECT_EQ(store.PostedTo(kAreaFile), load) << "F_1_8 precedes";

    // Past the last group nothing loads and the screen draws again.
    OpenGroup("F_9_16", 9);
    SwitchMultiFiberGroupProject(1);
    EXPECT_TRUE(store.PostedTo(kAreaFile).empty());
    EXPECT_FALSE(IsMultiFiberGroupSwitchRunning());
}

} // namespace
