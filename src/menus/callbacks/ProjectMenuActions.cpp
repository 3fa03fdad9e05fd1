/*
 * Carries out the menu actions on a multi-fibre project by writing settings, opening and closing
 * views and looking for project files through the first file accessor. Creating a project runs in
 * two halves: the name and an action are stored in the confirmation gate, and the gate's answer
 * later calls that action, which writes the name and leads to the save. A change stays marked in
 * ProjectSettingsPending until ApplyProjectSettings or ConfirmProjectSetup clears it. A step to a
 * neighbouring project counts the load it asks for, so the end of that load has to be reported
 * through EndRequestedProjectLoad.
 */
#include "menus/callbacks/ProjectMenuActions.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/ProjectConditionSetters.h"
#include "menus/callbacks/ProjectMenuPaths.h"
#include "menus/callbacks/ProjectSettingGate.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/util/DirectoryTable.h"
#include "platform/values/StorageMedia.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileScreens.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kProjectActionsMultiFiberFunction = 7;
constexpr int32_t kProjectActionsProjectKind = 12;
constexpr int32_t kProjectActionsFreshPause = 100;

using ProjectPath = std::array<char, kProjectPathBytes>;

// The text comes back by value. A caller that uses data() on the temporary, as ChangeProjectName
// does, may do so only within the same expression.
ProjectPath ProjectActionsText(int32_t function)
{
    ProjectPath text{};
    GetGramText({kAreaMultiFiber, function, 0, 0}, text.data(), text.size());
    return text;
}

// Every backslash as a slash, so two spellings of one folder compare equal.
void ProjectActionsNormalise(char* path)
{
    std::replace(path, path + std::strlen(path), '\\', '/');
}

// Lists the folder under "*.MPJ" and puts the project file dialog's cursor on
// the entry "<name>.MPJ"; false when there is none.
bool ProjectActionsSelectFile(const char* folder, const char* name)
{
    TFileAccessor& accessor = *GetFirstFileAccessor();
    // The index handed to the dialog is a position in the filtered listing, so the filter has to
    // be set before the folder is listed.
    accessor.SetNameFilter("*.MPJ");
    if (accessor.ListDirectory(folder) != kAccessorOk) {
        return false;
    }
    ProjectPath fileName{};
    // snprintf returns the length the whole text needs without its terminator. With 768 bytes a
    // name of 763 characters gives 767 and fits, while one of 764 gives 768 and is refused.
    if (std::snprintf(fileName.data(), fileName.size(), "%s.MPJ", name) >= static_cast<int>(fileName.size())) {
        return false;
    }
    TFileEntry entry{};
    for (int32_t index = 0; index < accessor.GetEntryCount(); ++index) {
        // The comparison is exact in case, so an entry "a.MPJ" does not answer to the name "A".
        if (accessor.CopyListEntry(index, entry) && std::strcmp(entry.name, fileName.data()) == 0) {
            // Without a dialog the cursor move is skipped, but the file still counts as found.
            if (TFileDialog* const dialog = GetFileScreenDialog(0)) {
                dialog->MoveCursorTo(index);
            }
            return true;
        }
    }
    return false;
}

// The multicore database starts afresh and the "NewProject" folder is made
// in the project folder; its path, or empty when it does not fit.
ProjectPath ProjectActionsFreshDatabase()
{
    PrepareProjectDatabase(false);
    ProjectPath folder{};
    if (std::snprintf(folder.data(), folder.size(), "%s/NewProject", lumidoc::util::GetProjectFolder()) >=
        static_cast<int>(folder.size())) {
        // snprintf leaves a cut path behind when the buffer is too small. Emptying it keeps the
        // cut text from being taken for a folder.
        folder[0] = '\0';
        return folder;
    }
    GetFirstFileAccessor()->MakeDirectory(folder.data());
    return folder;
}

// The project medium the new-project dialog chose goes to MultiFiber 29 and
// the choice is forgotten.
void ProjectActionsTakeMedium()
{
    // GetProjectDrive prefers the dialog's choice and falls back to the setting. The write must
    // therefore come before CancelNewProject, or the setting would only be written back to itself
    // and the choice lost.
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectMedium, GetProjectDrive());
    CancelNewProject();
}

// With a project file of the dialog's name the "New Project" question comes
// first (its "yes" runs the action); otherwise the action runs at once.
void ProjectActionsCreate(ProjectNameAction action)
{
    const char* const name = GetNewProjectName();
    ProjectPath folder{};
    ProjectPath file{};
    if (!IsSafeProjectName(name)) {
        PostMenuMessage(kMsgInvalidProjectName);
        return;
    }
    // The alert's answer carries no name or action, so both are stored in the gate before either
    // way on is taken.
    RememberProjectNameAction(action, name);
    // The checks build on each other: the folder path feeds the file path, and only a complete
    // file path is looked up. A path that cannot be formed is treated like a missing file, so no
    // question is asked.
    if (!FormatProjectFolderPath(folder.data(), folder.size()) ||
        !FormatProjectFilePath(folder.data(), name, file.data(), file.size()) ||
        GetFirstFileAccessor()->FileExists(file.data()) == 0) {
        // 0 is the "yes" answer. Calling the receiver directly runs the remembered action and
        // empties the gate, just as the alert's answer would.
        AnswerProjectSettingChange(0);
        return;
    }
    AskProjectQuestion(kMsgNewProject, kMsgOverwriteQuestion, false);
}

// The project the last adjacent step asked the file task to load, and how
// many of the loads asked for have not yet ended for the menus (the end
// notice, loaded or failed, reached them): while one is on its way a further
// step goes on from the project asked for last, not from the one the
// settings still name. Menu task only.
struct RequestedProject {
    ProjectPath name{};
    // Number of the project's first fibre.
    int32_t first = 0;
    // Fibres in the project, which is also the distance from one project's first number to the
    // next one's.
    int32_t count = 0;
};
// Read only while gRequestedLoadsPending is above zero; otherwise a step starts from the settings.
RequestedProject gLastRequestedProject;
int32_t gRequestedLoadsPending = 0;

// Name action for a project with default settings. The medium is taken and the defaults are
// requested before RunProjectNameAction gets the name, so the name is written after the reset.
// With the choice already taken here, the second ProjectActionsTakeMedium in that function finds
// nothing pending and writes the current medium back.
void ProjectActionsFreshAction(const char* name)
{
    ProjectActionsTakeMedium();
    PauseMenuTask(kProjectActionsFreshPause);
    PrepareProjectDatabase(false);
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ApplyProjectDefaults, 0);
    RunProjectNameAction(name);
}

} // namespace

// Two results steer the entry. Whether the medium can be reached decides if the medium setting is
// kept, and whether the project file is listed decides if a fresh database is needed. The project
// menu opens in either case.
void EnterProjectMenu()
{
    const ProjectPath name = ProjectActionsText(MultiFiberFunction::ProjectName);
    const char* const root =
        lumidoc::values::GetProjectMediumRoot(ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::ProjectMedium));
    ProjectPath folder{};
    // The project's own path, its folder and name: empty without its medium.
    ProjectPath project{};
    bool found = false;
    // The null test has to stand before Exists, since an unknown medium has no root to look up.
    if (root != nullptr && GetFirstFileAccessor()->Exists(root) &&
        FormatProjectFolderPath(folder.data(), folder.size())) {
        found = IsSafeProjectName(name.data()) && ProjectActionsSelectFile(folder.data(), name.data());
        // The result can be ignored: on failure the text is empty, which the comparison below
        // treats as different from a fresh path that was formed.
        FormatProjectDataPath(project.data(), project.size());
    } else {
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectMedium, 0);
    }
    PresetSetting(kAreaMenu, MenuFunction::InstrumentFunction, kProjectActionsMultiFiberFunction);
    if (!found) {
        // A file that could not be loaded is reported unless the project is
        // the fresh one itself (a new user folder's "NewProject").
        ProjectPath fresh = ProjectActionsFreshDatabase();
        // FormatProjectDataPath returns backslashes while the fresh path is joined with a slash,
        // so both are brought to one form before they are compared.
        ProjectActionsNormalise(project.data());
        ProjectActionsNormalise(fresh.data());
        // The extra character takes in the terminator, so a path that merely starts with the fresh
        // one still differs. "/x/NewProject" and "/x/NewProject2" part at the fourteenth
        // character.
        const bool differs = std::strncmp(project.data(), fresh.data(), std::strlen(fresh.data()) + 1) != 0;
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::CreateProject, differs ? 1 : 0);
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::SaveProject, 0);
    }
    OpenRoleView(MenuViewRole::MultiFiberProjectMenu);
}

void PrepareProjectDatabase(bool makeFolder)
{
    GetMenuCallbackHost().ResetProjectDatabase();
    ProjectPath folder{};
    // The reset above happens in either case; only the folder depends on the flag and on a path
    // that could be formed.
    if (makeFolder && FormatProjectDataPath(folder.data(), folder.size())) {
        GetFirstFileAccessor()->MakeDirectory(folder.data());
    }
}

void ConfirmProjectSetup()
{
    ProjectMenuState& state = GetProjectMenuState();
    state.ProjectSetupPending.store(1);
    CloseTopView();
    CloseTopView();
    OpenRoleView(MenuViewRole::ProjectSetupDialog);
    // Unlike ProjectActionsTakeMedium, this leaves the dialog's choice remembered, so later calls
    // of GetProjectDrive still return it.
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectMedium, GetProjectDrive());
    // With the flag cleared, a following ApplyProjectSettings returns at once and does not request
    // the same save again.
    state.ProjectSettingsPending.store(0);
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::SaveProject, 0);
}

void ConfirmNewProjectSetup()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::OverHundredFibers, 0);
    ProjectActionsFreshDatabase();
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::CreateProject, 0);
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::SaveProject, 0);
}

void SaveProjectSettings()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::SaveEndFacePicture, 0);
}

void SaveProjectFile()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::SavePowerMeterReading, 0);
}

void AnswerProjectExecuteYes()
{
    PresetSetting(kAreaFile, FileFunction::SaveProjectTraces, 0);
    CloseTopView();
}

void AnswerProjectExecuteNo()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::SaveConfirmAnswer, 1);
    CloseTopView();
}

// Closes no view itself, unlike the Yes and No answers.
void AnswerProjectExecuteCancel()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::SaveConfirmAnswer, 0);
}

void ApplyProjectSettings()
{
    ProjectMenuState& state = GetProjectMenuState();
    // The flag makes repeated calls harmless: once a change has been passed on, the next call ends
    // here.
    if (state.ProjectSettingsPending.load() == 0) {
        return;
    }
    // This branch returns with the flag still set, so the change stays pending while the summary
    // is open. ConfirmProjectSetup is what clears it then.
    if (ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::OverHundredFibers) != 0) {
        OpenRoleView(MenuViewRole::ProjectSetupDialog);
        return;
    }
    RequestMenuRefresh();
    state.ProjectSettingsPending.store(0);
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::SaveProject, 0);
}

int32_t OpenAdjacentProject(int32_t step)
{
    ProjectMenuState& state = GetProjectMenuState();
    // Raised before the target is known, so the failing branch below has to take it back.
    state.ProjectSetupPending.store(1);
    const RequestedProject from =
        gRequestedLoadsPending > 0
            ? gLastRequestedProject
            : RequestedProject{ProjectActionsText(MultiFiberFunction::ProjectName),
                               ReadSettingInt(kAreaMultiFiber, MultiFiberFunction::FirstFiberNumber),
                               ReadSettingInt(kAreaMultiFiber, MultiFiberFunction::ProjectFiberCount)};
    // A project of 12 fibres starting at 25 has neighbours starting at 37 for step 1 and at 13 for
    // step 0 or -1. The count is carried over unchanged.
    RequestedProject to{{}, step < 1 ? from.first - from.count : from.first + from.count, from.count};
    ProjectPath folder{};
    ProjectPath file{};
    // Nothing is recorded or requested until the name, both paths and the file itself have passed,
    // so a failed step leaves the point of departure as it was.
    if (!FormatAdjacentProjectName(from.name.data(), from.first, from.count, step, to.name.data(), to.name.size()) ||
        !FormatProjectFolderPath(folder.data(), folder.size()) ||
        !FormatProjectFilePath(folder.data(), to.name.data(), file.data(), file.size()) ||
        GetFirstFileAccessor()->FileExists(file.data()) == 0) {
        state.ProjectSetupPending.store(0);
        return 0;
    }
    ProjectActionsNormalise(folder.data());
    ProjectActionsSelectFile(folder.data(), to.name.data());
    // Target and count are recorded before the load is started. An end notice arriving during the
    // start would otherwise meet a count of zero, and the later increment would leave one load
    // pending for good.
    gLastRequestedProject = to;
    ++gRequestedLoadsPending;
    PresetSetting(kAreaFile, FileFunction::FileOperation, kProjectActionsProjectKind);
    RunSettingFunction(kAreaFile, FileFunction::ExecuteLoad);
    return 1;
}

void EndRequestedProjectLoad()
{
    // The floor at zero matters: a surplus notice would otherwise give -1, the next step would
    // raise it only to 0, and the step after that would start from the settings although a load is
    // under way.
    gRequestedLoadsPending = gRequestedLoadsPending > 0 ? gRequestedLoadsPending - 1 : 0;
}

int32_t ChangeProjectName(const char* text)
{
    if (text == nullptr || !IsSafeProjectName(text)) {
        PostMenuMessage(kMsgInvalidProjectName);
        return 0;
    }
    if (std::strcmp(text, ProjectActionsText(MultiFiberFunction::ProjectName).data()) == 0) {
        return 1;
    }
    // The gate and the dialog each receive the name. When the dialog's action runs,
    // ProjectActionsCreate stores the dialog's copy in the gate again, together with the action
    // chosen there.
    RememberProjectNameAction(&RunProjectNameAction, text);
    OpenNewProjectDialog(text, nullptr, 1);
    return 1;
}

void RunProjectNameAction(const char* name)
{
    // In the over-100 mode only the name and the pending mark are set. The save waits until
    // ApplyProjectSettings opens the summary and that is confirmed.
    if (ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::OverHundredFibers) == 1) {
        SetGramText({kAreaMultiFiber, MultiFiberFunction::ProjectName, 0, 0}, name);
        GetProjectMenuState().ProjectSettingsPending.store(1);
        return;
    }
    GetMenuCallbackHost().ReleaseProjectTraceRecord();
    GetFirstFileAccessor()->ListDirectory(lumidoc::util::GetDataFolder());
    ProjectActionsTakeMedium();
    SetGramText({kAreaMultiFiber, MultiFiberFunction::ProjectName, 0, 0}, name);
    // ApplyProjectSettings does nothing while no change is pending, so the change has to be marked
    // before it is called.
    MarkProjectSettingsChanged();
    ApplyProjectSettings();
}

void TakeOverProjectSettings()
{
    ProjectActionsCreate(&RunProjectNameAction);
}

void CreateFreshProject()
{
    ProjectActionsCreate(&ProjectActionsFreshAction);
}
