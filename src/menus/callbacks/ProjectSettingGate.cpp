/*
 * Holds back a change to the project until the user has agreed to it, then runs it. Callers store
 * a setter or a name action in one static state; then either a question opens on the shared alert
 * or the answer 0 is given at once, and both ways end in AnswerProjectSettingChange. As there is
 * only one state, a second action stored in the same place replaces the first.
 */
#include "menus/callbacks/ProjectSettingGate.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/ProjectMenuPaths.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "platform/messages/MessageIds.h"
#include "widgets/dialogs/AlertView.h"

#include <array>

using namespace lumidoc::message_ids;

namespace {

struct RememberedValue {
    ProjectValueSetter setter = nullptr;
    int32_t value = 0;
};

struct ProjectGateState {
    // The order of these three is their rank when the answer arrives: reopening setter, plain
    // setter, name action.
    RememberedValue reopening;
    RememberedValue plain;
    ProjectNameAction nameAction = nullptr;
    // A copy of its own, since the answer may come long after the caller's text has changed.
    std::array<char, kProjectPathBytes> name{};
};

ProjectGateState& ProjectGate()
{
    static ProjectGateState state;
    return state;
}

} // namespace

void ConfirmProjectSettingChange(ProjectValueSetter setter, int32_t value, bool reopen, ProjectSettingKind kind)
{
    ProjectGateState& gate = ProjectGate();
    (reopen ? gate.reopening : gate.plain) = {setter, value};
    // Individual fibre settings are asked about before anything else. The folder, whose check
    // lists it twice, is looked at only when there are none.
    if (GetMenuCallbackHost().HasIndividualFiberSettings()) {
        AskProjectQuestion(kMsgChangeIndividualSettings, kMsgIndividualSettingsQuestion, reopen);
        return;
    }
    const bool measured = ProjectFolderHoldsMeasurements();
    if (measured && kind == ProjectSettingKind::Analysis) {
        AskProjectQuestion(kMsgChangeAnalysisConditions, kMsgReanalyzeAllQuestion, reopen);
        return;
    }
    // Once a changed setting is pending, further measurement changes go through without the
    // question being repeated.
    if (measured && kind == ProjectSettingKind::Measurement &&
        GetProjectMenuState().ProjectSettingsPending.load() == 0) {
        AskProjectQuestion(kMsgDeleteAllMeasurementResults, kMsgInvalidateResultsQuestion, reopen);
        return;
    }
    AnswerProjectSettingChange(0);
}

void RememberProjectNameAction(ProjectNameAction action, const char* name)
{
    ProjectGateState& gate = ProjectGate();
    gate.nameAction = action;
    CopyCallbackText(gate.name.data(), gate.name.size(), name);
}

void AnswerProjectSettingChange(uint16_t answer)
{
    ProjectGateState& gate = ProjectGate();
    // The state is copied and emptied before anything runs. An action that remembers a new one
    // therefore does not have it wiped afterwards, and the name passed on stays valid in the local
    // copy.
    const ProjectGateState remembered = gate;
    gate = {};
    if (answer != 0) {
        return;
    }
    IMenuCallbackHost& host = GetMenuCallbackHost();
    // The first fibre's settings are spread before the setter runs, so the new value is applied on
    // top of them.
    if (host.HasIndividualFiberSettings()) {
        host.ApplyFirstFiberSettingsToAll();
    }
    // One action runs at most; lower-ranked ones remembered at the same time are dropped with the
    // state.
    if (remembered.reopening.setter != nullptr) {
        remembered.reopening.setter(remembered.reopening.value);
    } else if (remembered.plain.setter != nullptr) {
        remembered.plain.setter(remembered.plain.value);
    } else if (remembered.nameAction != nullptr) {
        remembered.nameAction(remembered.name.data());
    }
}

bool IsProjectSettingRemembered()
{
    const ProjectGateState& gate = ProjectGate();
    return gate.reopening.setter != nullptr || gate.plain.setter != nullptr || gate.nameAction != nullptr;
}

void ChangeProjectCondition(int32_t area, int32_t function, int32_t index, ProjectValueSetter setter, int32_t value,
                            bool reopen)
{
    int32_t current = 0;
    // A condition that cannot be read counts as changed and goes through the gate.
    if (GetProjectCondition(area, function, &current, index) && current == value) {
        return;
    }
    ConfirmProjectSettingChange(setter, value, reopen,
                                area == kAreaAnalysis ? ProjectSettingKind::Analysis
                                                      : ProjectSettingKind::Measurement);
}

void AskProjectQuestion(uint32_t title, uint32_t text, bool reopen)
{
    // Record and receiver are static because the alert is handed the receiver's address and
    // answers after this function has returned.
    static const AlertReceiverRecord record{&AnswerProjectSettingChange};
    static TReceiveAlert receiver(&record);
    auto* const alert = dynamic_cast<TAlertView*>(GetMenuView(MenuViewRole::DeleteAllResultsAlert));
    if (alert == nullptr) {
        return;
    }
    alert->SetTitleId(title);
    alert->SetMessageId(text);
    alert->SetReceiver(&receiver);
    if (reopen) {
        OpenReopeningActiveView(alert);
    } else {
        alert->Open(0);
    }
}
