/*
 * Checks how a changed project setting is held back until the operator agrees, and how project
 * names, folders and neighbouring projects are resolved. The tests use a fake setting store, a
 * fake host and real temporary folders, so file lookups behave as they do on the instrument. A
 * setter either posts its value at once or is remembered while the shared alert asks its question;
 * answer 0 then runs it and answer 1 drops it. The remembered setter and the pending flags outlive
 * a single test, so the fixture resets them around each one.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"
#include "support/fileio/accessor/AccessorTestSupport.h"
#include "support/widgets/AlertViewKept.h"

#include "menus/callbacks/ProjectConditionSetters.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/callbacks/ProjectMenuPaths.h"
#include "menus/callbacks/ProjectSettingGate.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/engine/UiFrameObjects.h"
#include "platform/util/DirectoryTable.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using lumidoc::fileaccess::test::WriteHostFile;
using Posted = std::vector<std::pair<int32_t, int32_t>>;

// A project "ABC_1_8" in the folder "\MPJ" of the internal medium, which
// plays the DATA folder, with its measurement folder holding only a copy of
// its project file.
class ProjectSettingGateTest : public callback_test::CallbackTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the store, host and menu manager used below belong
        // to it. The two folder paths are copied into strings before they are replaced, so that
        // TearDown can put the process-wide table back.
        CallbackTest::SetUp();
        savedData_ = lumidoc::util::GetDataFolder();
        savedProject_ = lumidoc::util::GetProjectFolder();
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::DataFolder, media.Internal().c_str());
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ProjectFolder, media.Internal("MPJ").c_str());
        media.MakeHostFolder(media.HostInternal("MPJ/ABC_1_8"));
        WriteHostFile(media.HostInternal("MPJ/ABC_1_8.MPJ"), "p");
        WriteHostFile(media.HostInternal("MPJ/ABC_1_8/ABC_1_8.MPJ"), "p");
        // Medium 0, folder "\MPJ" and name "ABC_1_8" together lead to the host files written
        // above. If one of the three differed, the project would count as missing and the gate
        // tests would check another case.
        store.Set(kAreaMultiFiber, 29, 0);
        store.SetText(kAreaMultiFiber, 35, "\\MPJ");
        store.SetText(kAreaMultiFiber, 28, "ABC_1_8");
        GetProjectMenuState().ProjectSettingsPending.store(0);
        GetProjectMenuState().ProjectSetupPending.store(0);
        alert = &GetUiFrameObjects().deleteAllAlert;
        RegisterMenuView(MenuViewRole::DeleteAllResultsAlert, alert);
    }
    void TearDown() override
    {
        // Answer 1 drops a setter that a test left waiting; otherwise the next test could find it
        // still remembered and run it with its own answer 0.
        AnswerProjectSettingChange(1);
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::DataFolder, savedData_.c_str());
        lumidoc::util::SetDirectoryPath(lumidoc::util::DirectoryEntry::ProjectFolder, savedProject_.c_str());
        CallbackTest::TearDown();
    }
    bool Asked(uint32_t title, uint32_t text) const
    {
        // The order matters: the descriptor is read only after the alert is known to be open.
        // Title and message are both compared because the alert is shared and only its texts tell
        // one question from another.
        return GetMenuManager().IsViewOpen(alert) == 1 && alert->GetDescriptor()->titleId == title &&
               alert->GetDescriptor()->messageId == text;
    }

    // The temporary media of the file-accessor tests.
    struct Media : lumidoc::fileaccess::test::AccessorTest {
        using AccessorTest::HostInternal;
        using AccessorTest::Internal;
        using AccessorTest::MakeHostFolder;
        // A gtest fixture stays abstract until TestBody is defined, so the empty body lets Media
        // be an ordinary member. gtest calls SetUp and TearDown on the test object it creates, not
        // on this member.
        void TestBody() override {}
    } media;
    // Points to the frame's own alert and is not owned. It is set in SetUp, so it is null until
    // then.
    TAlertView* alert = nullptr;

private:
    // The project's questions take the shared delete-all alert.
    AlertViewKept keptAlert_{GetUiFrameObjects().deleteAllAlert};
    // The folder paths found before the test, held as copies because the table entries they came
    // from are overwritten.
    std::string savedData_;
    std::string savedProject_;
};

// With 3 stored, asking for 3 posts nothing, while 4 is posted as {20, 4} together with {25, 0} in
// the multi-fiber area and one trace release. No question appears although the measurement folder
// is not empty: the copy of the project file does not count as a measurement.
TEST_F(ProjectSettingGateTest, EqualValuePostsNothingAndOnlyTheProjectFileNeverAsks)
{
    store.Set(kAreaAcquisition, 20, 3);
    ChangeProjectConditionOf<kAreaAcquisition, 20>(3);
    EXPECT_TRUE(store.sets.empty());
    ChangeProjectConditionOf<kAreaAcquisition, 20>(4);
    EXPECT_EQ(GetMenuManager().IsViewOpen(alert), 0);
    EXPECT_EQ(store.PostedTo(kAreaAcquisition), (Posted{{20, 4}}));
    EXPECT_EQ(store.PostedTo(kAreaMultiFiber), (Posted{{25, 0}}));
    EXPECT_EQ(host.traceReleases, 1);
    EXPECT_FALSE(IsProjectSettingRemembered());
}

// Walks through the three questions in one project, from individual settings to stored
// measurements. Each part has to leave the alert closed and the pending flag at 0, or the next
// setter would not reach its own question.
TEST_F(ProjectSettingGateTest, EachKindOfProjectAsksItsQuestion)
{
    host.individualSettings = true;
    ChangeProjectConditionOf<kAreaAcquisition, 20>(4);
    EXPECT_TRUE(Asked(3702, 3703)) << "individual settings";
    // While the question is open the new value is nowhere in the store; it exists only in the
    // remembered setter.
    EXPECT_TRUE(store.sets.empty());
    // Answer 0 means yes: the first fiber's settings are applied to the project and then the held
    // value 4 arrives. The test does not set individualSettings back, yet the later questions are
    // different ones, so the yes has also ended that state.
    AnswerProjectSettingChange(0);
    EXPECT_EQ(host.firstFiberApplied, 1);
    EXPECT_EQ(store.PostedTo(kAreaAcquisition), (Posted{{20, 4}}));
    alert->Close();
    // A pending flag of 1 would let the next change pass without a question, as the last part of
    // this test shows.
    GetProjectMenuState().ProjectSettingsPending.store(0);

    // One trace file beside the project file is enough to make the project count as having
    // measurements.
    WriteHostFile(media.HostInternal("MPJ/ABC_1_8/ABC_1_8_0001.SOR"), "t");
    store.sets.clear();
    ChangeProjectConditionOf<kAreaAnalysis, 31>(1);
    EXPECT_TRUE(Asked(3705, 3706)) << "analysis setter with measurements";
    alert->Close();
    // The question depends on the area of the setter: analysis gives 3705 with 3706, acquisition
    // gives 3701 with 3707. Closing the alert is no answer, so neither value has been posted.
    ChangeProjectConditionOf<kAreaAcquisition, 21>(2);
    EXPECT_TRUE(Asked(3701, 3707)) << "any other setter with measurements";
    EXPECT_TRUE(store.sets.empty());
    alert->Close();

    // Changes already pending are not asked about again.
    AnswerProjectSettingChange(1);
    GetProjectMenuState().ProjectSettingsPending.store(1);
    ChangeProjectConditionOf<kAreaAcquisition, 22>(5);
    EXPECT_EQ(GetMenuManager().IsViewOpen(alert), 0);
    EXPECT_EQ(store.PostedTo(kAreaAcquisition), (Posted{{22, 5}}));
}

// After a no, a later yes finds no setter to run, so value 4 is never posted. The yes still
// applies the first fiber's settings, which shows that this step does not depend on a remembered
// setter.
TEST_F(ProjectSettingGateTest, NoForgetsTheRememberedSetter)
{
    host.individualSettings = true;
    ChangeProjectConditionOf<kAreaAcquisition, 20>(4);
    ASSERT_TRUE(IsProjectSettingRemembered());
    AnswerProjectSettingChange(1);
    EXPECT_FALSE(IsProjectSettingRemembered());
    AnswerProjectSettingChange(0);
    EXPECT_TRUE(store.PostedTo(kAreaAcquisition).empty());
    EXPECT_EQ(host.firstFiberApplied, 1) << "yes still clears the individual settings";
}

TEST_F(ProjectSettingGateTest, AdjacentProjectsStepByTheCountAndLoadWhenPresent)
{
    // Start number 1 and count 8 give the range 1 to 8 in the name. A step adds or subtracts the
    // count on both ends: backwards 1 - 8 = -7 and 8 - 8 = 0, forwards 1 + 8 = 9 and 8 + 8 = 16.
    store.Set(kAreaMultiFiber, 30, 1);
    store.Set(kAreaMultiFiber, 31, 8);
    EXPECT_EQ(OpenAdjacentProject(-1), 0) << "ABC_-7_0 is missing";
    EXPECT_TRUE(store.sets.empty());
    // A step to a missing project must leave no trace: a setup flag set here would announce a load
    // that was never requested.
    EXPECT_EQ(GetProjectMenuState().ProjectSetupPending.load(), 0);

    WriteHostFile(media.HostInternal("MPJ/ABC_9_16.MPJ"), "p");
    EXPECT_EQ(OpenAdjacentProject(1), 1);
    // The load takes two posts in this order, {23, 12} and then {4, 0}. The setup flag stays at 1
    // after the call, as the load has only been requested.
    EXPECT_EQ(store.PostedTo(kAreaFile), (Posted{{23, 12}, {4, 0}}));
    EXPECT_EQ(GetProjectMenuState().ProjectSetupPending.load(), 1);
    // Ends the load just requested, so the next step starts from the stored name again and not
    // from ABC_9_16.
    EndRequestedProjectLoad();

    // A stored name that is no single path part acts as a missing project.
    store.sets.clear();
    // ABC_9_16 still exists, so only the folder part in the stored name can make this step fail.
    store.SetText(kAreaMultiFiber, 28, "..\\ABC_1_8");
    EXPECT_EQ(OpenAdjacentProject(1), 0);
    EXPECT_TRUE(store.sets.empty());
}

// Steps taken before the loads they asked for have ended for the menus (the
// settings still name ABC_1_8) go on from the project asked for last; once
// the loads ended (loaded or failed), the settings lead again.
TEST_F(ProjectSettingGateTest, StepsBeforeTheLoadsEndedGoOnFromTheProjectAskedFor)
{
    store.Set(kAreaMultiFiber, 30, 1);
    store.Set(kAreaMultiFiber, 31, 8);
    WriteHostFile(media.HostInternal("MPJ/ABC_9_16.MPJ"), "p");
    const Posted load{{23, 12}, {4, 0}};
    // One call of OpenAdjacentProject, with the number of earlier loads that are reported as ended
    // just before it.
    struct Step {
        int32_t direction;
        int32_t loads; // 1: the adjacent project exists and is loaded
        int32_t endedBefore;
        const char* why;
    };
    // The rows build on each other and cannot be reordered. Rows one and three each request a
    // load, which is why row four ends two; the failed step in row two requests none and leaves
    // ABC_9_16 as the starting point, so row three goes back to 9 - 8 = 1 and 16 - 8 = 8.
    const Step steps[] = {
        {1, 1, 0, "ABC_9_16 is asked for"},
        {1, 0, 0, "ABC_17_24, after the project asked for, is missing"},
        {-1, 1, 0, "back from ABC_9_16 to ABC_1_8"},
        {1, 1, 2, "both loads ended: from ABC_1_8 again"},
        {-1, 0, 1, "that load ended too: from ABC_1_8, ABC_-7_0 is missing"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        for (int32_t ended = 0; ended < step.endedBefore; ++ended) {
            EndRequestedProjectLoad();
        }
        // Cleared for each row, so that a row expected to fail is not credited with the posts of
        // the row before.
        store.sets.clear();
        EXPECT_EQ(OpenAdjacentProject(step.direction), step.loads);
        EXPECT_EQ(store.PostedTo(kAreaFile), step.loads == 1 ? load : Posted{});
    }
    EndRequestedProjectLoad();
}

// A refused name gives message 862 and result 0 before a dialog can open. The current name is
// accepted with result 1 but has nothing to change, so the dialog stays shut. Only a different
// valid name opens it and is remembered until the answer.
TEST_F(ProjectSettingGateTest, TypedNamesAreCheckedBeforeTheNewProjectDialog)
{
    auto& dialog = Register(MenuViewRole::NewProjectDialog);
    for (const char* refused : {"", "a/b", "..", ".hidden", "C:x"}) {
        store.sets.clear();
        EXPECT_EQ(ChangeProjectName(refused), 0) << refused;
        EXPECT_EQ(store.Messages(), (std::vector<int32_t>{862})) << refused;
    }
    store.sets.clear();
    EXPECT_EQ(ChangeProjectName("ABC_1_8"), 1);
    EXPECT_TRUE(store.sets.empty());
    EXPECT_EQ(dialog.opened, 0);
    EXPECT_EQ(ChangeProjectName("NEW"), 1);
    EXPECT_EQ(dialog.opened, 1);
    EXPECT_TRUE(IsProjectSettingRemembered());
    // The dialog's "yes" makes the name the project's.
    AnswerProjectSettingChange(0);
    EXPECT_EQ((store.texts[{kAreaMultiFiber, 28, 0, 0}]), "NEW");
    EXPECT_EQ(GetProjectMenuState().ProjectSettingsPending.load(), 0) << "applied at once";
}

// PostedTo keeps one area's posts in their order, so the five calls show up as four multi-fiber
// requests and one file request. The order between the two areas is not checked. Yes and no share
// function 40 and differ only in the value 1 or 0.
TEST_F(ProjectSettingGateTest, SaveKeysAndExecuteAnswersPostTheirRequests)
{
    SaveProjectSettings();
    SaveProjectFile();
    AnswerProjectExecuteYes();
    AnswerProjectExecuteNo();
    AnswerProjectExecuteCancel();
    EXPECT_EQ(store.PostedTo(kAreaMultiFiber), (Posted{{53, 0}, {51, 0}, {40, 1}, {40, 0}}));
    EXPECT_EQ(store.PostedTo(kAreaFile), (Posted{{61, 0}}));
}

// Three calls take three paths: nothing pending does nothing, pending with function 56 at 1 opens
// the setup dialog and keeps the flag, pending with 56 at 0 posts {23, 0} and clears the flag. As
// the posts are not cleared in between, the single {23, 0} also proves that the second call did
// not apply the settings.
TEST_F(ProjectSettingGateTest, LeavingAProjectScreenAppliesPendingSettings)
{
    auto& setup = Register(MenuViewRole::ProjectSetupDialog);
    auto& label = Register(MenuViewRole::LabelDialog);
    ApplyProjectSettings();
    EXPECT_TRUE(store.sets.empty()) << "nothing pending";
    GetProjectMenuState().ProjectSettingsPending.store(1);
    store.Set(kAreaMultiFiber, 56, 1);
    ApplyProjectSettings();
    EXPECT_EQ(setup.opened, 1);
    EXPECT_EQ(label.opened, 0) << "the summary opens alone";
    EXPECT_EQ(GetProjectMenuState().ProjectSettingsPending.load(), 1);
    store.Set(kAreaMultiFiber, 56, 0);
    ApplyProjectSettings();
    EXPECT_EQ(store.PostedTo(kAreaMultiFiber), (Posted{{23, 0}}));
    EXPECT_EQ(GetProjectMenuState().ProjectSettingsPending.load(), 0);
}

// Both actions use the name given to OpenNewProjectDialog, so that call must come first. ABC_1_8
// has a project file and must be confirmed; FRESH has none and is created without a question. The
// one database reset belongs to FRESH, so taking over the settings did not cause another.
TEST_F(ProjectSettingGateTest, TakingOverAnExistingNameAsksFirst)
{
    OpenNewProjectDialog("ABC_1_8", nullptr, 0);
    TakeOverProjectSettings();
    EXPECT_TRUE(Asked(3709, 3060));
    EXPECT_TRUE(store.sets.empty());
    AnswerProjectSettingChange(0);
    EXPECT_EQ((store.texts[{kAreaMultiFiber, 28, 0, 0}]), "ABC_1_8");
    alert->Close();

    store.sets.clear();
    OpenNewProjectDialog("FRESH", nullptr, 0);
    CreateFreshProject();
    EXPECT_EQ(GetMenuManager().IsViewOpen(alert), 0) << "a new name runs at once";
    EXPECT_EQ(host.databaseResets, 1);
    EXPECT_EQ((store.texts[{kAreaMultiFiber, 28, 0, 0}]), "FRESH");
}

// The project file decides: if it exists, the menu only opens. If it is missing, the database is
// reset and {49, x} is posted before {23, 0}, where x is 1 for a lost project and 0 for the name
// "NewProject". The reset and open counters run on through all three entries.
TEST_F(ProjectSettingGateTest, EnteringTheMenuStartsAFreshProjectOnlyWithoutItsFile)
{
    auto& menu = Register(MenuViewRole::MultiFiberProjectMenu);
    EnterProjectMenu();
    EXPECT_EQ(store.PostedTo(kAreaMenu), (Posted{{21, 7}}));
    EXPECT_TRUE(store.PostedTo(kAreaMultiFiber).empty());
    EXPECT_EQ(host.databaseResets, 0);
    EXPECT_EQ(menu.opened, 1);

    store.sets.clear();
    store.SetText(kAreaMultiFiber, 28, "MISSING");
    EnterProjectMenu();
    EXPECT_EQ(host.databaseResets, 1);
    EXPECT_EQ(store.PostedTo(kAreaMultiFiber), (Posted{{49, 1}, {23, 0}})) << "a project whose file is gone";
    EXPECT_EQ(menu.opened, 2);

    // A new user folder's project is the fresh one itself: nothing failed.
    store.sets.clear();
    store.SetText(kAreaMultiFiber, 28, "NewProject");
    EnterProjectMenu();
    EXPECT_EQ(host.databaseResets, 2);
    EXPECT_EQ(store.PostedTo(kAreaMultiFiber), (Posted{{49, 0}, {23, 0}}));
    EXPECT_EQ(menu.opened, 3);
}

TEST_F(ProjectSettingGateTest, DataPathJoinsMediumFolderAndName)
{
    char path[kProjectPathBytes];
    // Two forward slashes stand before the folder here, yet the path gets a single backslash:
    // separators are unified and repeated ones are merged.
    store.SetText(kAreaMultiFiber, 35, "//MPJ");
    ASSERT_TRUE(FormatProjectDataPath(path, sizeof path));
    EXPECT_EQ(std::string(path), std::string(lumidoc::util::GetDataFolder()) + "\\MPJ\\ABC_1_8");
    // A group project's folder holds two parts, each checked.
    store.SetText(kAreaMultiFiber, 35, "\\MPJ\\ABC");
    ASSERT_TRUE(FormatProjectDataPath(path, sizeof path));
    EXPECT_EQ(std::string(path), std::string(lumidoc::util::GetDataFolder()) + "\\MPJ\\ABC\\ABC_1_8");
    for (const char* unsafe : {"..", "/MPJ/../X", "\\MPJ\\.hidden", "C:\\MPJ"}) {
        store.SetText(kAreaMultiFiber, 35, unsafe);
        EXPECT_FALSE(FormatProjectDataPath(path, sizeof path)) << unsafe;
        // A refused folder also empties the buffer, so a caller that ignores the result cannot go
        // on with the path of the previous call.
        EXPECT_STREQ(path, "") << unsafe;
    }
    store.Set(kAreaMultiFiber, 29, 7);
    store.SetText(kAreaMultiFiber, 35, "");
    EXPECT_FALSE(FormatProjectDataPath(path, sizeof path)) << "unknown medium";
}

} // namespace
