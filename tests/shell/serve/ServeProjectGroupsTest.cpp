// A multi-fibre project of over 100 fibres made on the front panel of
// `lumidoc --serve` with units of 8 cores: its group projects hold 96 fibres
// each, are named after the fibres they hold, and the first of them opens at
// the end of the set-up.

#include "support/remote/ScreenPicture.h"
#include "support/shell/serve/ProjectScreen.h"
#include "support/shell/serve/ServedInstrument.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace serve_project_groups_test {
namespace {

using remote_test::ScreenPicture;
using serve_test::kNoError;
using serve_test::ProjectEntryShown;

constexpr int kProjectScreenSettleS = 10 * serve_test::kSanitizerSlowdown;
constexpr auto kGroupProjectsWait = std::chrono::seconds(30 * serve_test::kSanitizerSlowdown);
constexpr auto kGroupProjectsPoll = std::chrono::milliseconds(100);
// Inside the arrow right of the fibre grid, drawn while the open project
// is a fibre group's, and a point of the background beside it.
constexpr int32_t kNextGroupArrowX = 655;
constexpr int32_t kNextGroupArrowY = 100;
constexpr int32_t kBesideArrowX = 672;

bool NextGroupArrowShown(const ScreenPicture& picture)
{
    return picture.At(kNextGroupArrowX, kNextGroupArrowY) != picture.At(kBesideArrowX, kNextGroupArrowY);
}

class ServeProjectGroupsTest : public serve_test::ServedClientTest {
protected:
    void Press(const std::initializer_list<const char*> keys)
    {
        for (const char* key : keys) {
            ASSERT_EQ(client_->Query(std::string("KEYC ") + key), "") << key;
        }
    }
    // The project files in the project's group folder once `count` are
    // there (or those there when the wait ended).
    std::set<std::string> AwaitGroupProjects(size_t count) const
    {
        const std::filesystem::path folder = Data() + "/MPJ/NewProject";
        std::set<std::string> names;
        const auto end = std::chrono::steady_clock::now() + kGroupProjectsWait;
        while (names.size() < count && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(kGroupProjectsPoll);
            names.clear();
            std::error_code ignored;
            for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
                if (entry.path().extension() == ".MPJ") {
                    names.insert(entry.path().filename().string());
                }
            }
        }
        return names;
    }
};

// A new project (F2 of the top menu), its SETUP: Num of Units left at 8
// cores, "Enable to create over 100 fibers" ticked and Num Of Fibers
// stepped to 101; leaving the setup asks to create the project, and OK
// makes one group project per 96 fibres that fibres 1 to 101 touch. The
// first of them is opened: the grid shows the arrow to the next group.
TEST_F(ServeProjectGroupsTest, GroupsOfEightCoreUnitsHoldNinetySixFibresAndTheFirstOpens)
{
    ASSERT_EQ(Run("MENU:FUNC TOP").second, kNoError);
    Press({"F1", "F2"});
    const ScreenPicture project =
        remote_test::AwaitScreenPicture(*client_, kProjectScreenSettleS, ProjectEntryShown);
    ASSERT_TRUE(ProjectEntryShown(project)) << "the new project's first fibre";
    ASSERT_FALSE(NextGroupArrowShown(project));

    Press({"SETUP", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "UP", "UP", "ENTER", "UP", "ENTER", "UP",
           "ENTER", "ESC", "ENTER"});
    const std::set<std::string> made = AwaitGroupProjects(2);
    EXPECT_EQ(made, (std::set<std::string>{"NewProject_1_96.MPJ", "NewProject_97_192.MPJ"}));

    Press({"ESC"});
    const ScreenPicture opened =
        remote_test::AwaitScreenPicture(*client_, kProjectScreenSettleS, NextGroupArrowShown);
    opened.SaveForALook("project-groups-opened");
    EXPECT_TRUE(NextGroupArrowShown(opened)) << "the first group project open, its next group beside it";
}

} // namespace
} // namespace serve_project_groups_test
