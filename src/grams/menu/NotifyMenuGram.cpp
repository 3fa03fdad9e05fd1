/*
 * Turns notifications about ended or failed measurements, file operations and prints into changes
 * of the menus, messages and status bits. A handler as a rule runs the inherited one through
 * RunValidPart and stops at a non-zero result, but some release status bits even then, since other
 * code waits on them. Messages go through the container's Menu gram, and views are moved before or
 * after a message depending on which must end on top. Alerts are answered later in static
 * functions, which have no container and so use requests to the synchronisation task.
 */
#include "grams/menu/NotifyMenuGram.h"

#include "gfx/DrawingWindow.h"
#include "grams/menu/MenuKindSupport.h"
#include "grams/menu/MenuMenuGram.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/engine/LossTestMenuSwitch.h"
#include "menus/engine/MenuViewStash.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/NotifyFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/AlertView.h"
#include "widgets/dialogs/ErrorDialogView.h"
#include "widgets/dialogs/TransparentDialogView.h"

#include <array>
#include <cstring>

namespace {

constexpr uint16_t kNotifyMenuReportRun = 14;
constexpr int32_t kNotifyMenuCrowdedFolder = 50;
constexpr int32_t kNotifyMenuPlugError = 510;
constexpr int32_t kNotifyMenuPlugLoose = 35;
constexpr int32_t kNotifyMenuNoPaper = 753;

void OnNotifyMenuFiberInUse(uint16_t answer) { CNotifyMenuGram::OnFiberInUseAnswer(answer); }
void OnNotifyMenuFiberConnection(uint16_t answer) { CNotifyMenuGram::OnFiberConnectionAnswer(answer); }
void OnNotifyMenuMissingImage(uint16_t answer) { CNotifyMenuGram::OnMissingImageAnswer(answer); }

constexpr AlertReceiverRecord kNotifyMenuFiberInUseRecord{&OnNotifyMenuFiberInUse};
constexpr AlertReceiverRecord kNotifyMenuFiberConnectionRecord{&OnNotifyMenuFiberConnection};
constexpr AlertReceiverRecord kNotifyMenuMissingImageRecord{&OnNotifyMenuMissingImage};

// The record is compared by address, so it must be one of the three constants above; any other
// gets the missing-image receiver. All three receivers are made at the first call and never
// deleted, so an open alert can go on using its own.
TReceiveAlert& NotifyMenuReceiver(const AlertReceiverRecord& record)
{
    static auto* fiberInUse = new TReceiveAlert(&kNotifyMenuFiberInUseRecord);
    static auto* fiberConnection = new TReceiveAlert(&kNotifyMenuFiberConnectionRecord);
    static auto* missingImage = new TReceiveAlert(&kNotifyMenuMissingImageRecord);
    if (&record == &kNotifyMenuFiberInUseRecord) {
        return *fiberInUse;
    }
    return &record == &kNotifyMenuFiberConnectionRecord ? *fiberConnection : *missingImage;
}

// These count as text entry only while active; the comment and label dialogs count anywhere on the
// stack.
constexpr std::array<MenuViewRole, 8> kNotifyMenuTextEntryViews{
    MenuViewRole::LabelMenu,      MenuViewRole::LabelKeyboard1, MenuViewRole::LabelKeyboard2,
    MenuViewRole::LabelKeyboard3, MenuViewRole::LabelKeyboard4, MenuViewRole::LabelKeyboard5,
    MenuViewRole::LabelKeyboard6, MenuViewRole::MultiFiberKeyboard,
};

// Once a load has ended, cancelling stops at the first of these. TopMenu is among them, so the
// loop does not cancel the top menu itself.
constexpr std::array<MenuViewRole, 13> kNotifyMenuLoadHomes{
    MenuViewRole::OtdrMenu, MenuViewRole::PowerMeterMenu,
    MenuViewRole::SaveDataMenu, MenuViewRole::AutoLossTestMenu, MenuViewRole::MultiCoreLossTestMenu,
    MenuViewRole::SecondMultiCoreLossTestMenu, MenuViewRole::SystemSetupMenu, MenuViewRole::FaultLocatorMenu,
    MenuViewRole::FiberInspectionMenu, MenuViewRole::FibrographMenu, MenuViewRole::MultiFiberProjectMenu,
    MenuViewRole::ScheduleMenu, MenuViewRole::TopMenu,
};

bool IsNotifyMenuLoadHome(const TView* view)
{
    for (const MenuViewRole home : kNotifyMenuLoadHomes) {
        if (IsMenuView(view, home)) {
            return true;
        }
    }
    return false;
}

// Answer 1 of the two measurement alerts: keys stopped, the measurement
// soft keys cancelled.
void CancelNotifyMenuMeasurement()
{
    ResetStartStopKeys();
    // Cancels only when one of the two is on top; under another view they stay open.
    if (IsActiveMenuView(MenuViewRole::RealTimeMenu) || IsActiveMenuView(MenuViewRole::OtdrAverageMenu)) {
        CancelActiveMenuView();
    }
}

void ReloadNotifyMenuDialog(int32_t dialog)
{
    if (IMenuFileListings* listings = GetMenuFileListings()) {
        listings->ReloadFileDialog(dialog);
    }
}

} // namespace

// ---- Helpers ----

void CNotifyMenuGram::ClearStartRequest() const
{
    ClearMenuStartRequest(GetOwner());
}

void CNotifyMenuGram::ShowCode(int32_t code) const
{
    // Cut to 16 bits because Menu function 2 takes a 16-bit value, so codes must lie between 0 and
    // 65535.
    ShowMenuKindMessage(GetOwner(), static_cast<uint16_t>(code));
}

uint16_t CNotifyMenuGram::Read(int32_t area, uint32_t function) const
{
    return ReadMenuKindValue(GetOwner(), area, function);
}

void CNotifyMenuGram::ApplyColourScheme() const
{
    SetColorScheme(Read(kAreaDisplay, DisplayFunction::ColourScheme));
}

// Shared by the print notifications 33 and 40 and by a failure during file operation 10. Without
// listings only the re-reading of the folder is left out.
void CNotifyMenuGram::RunPrintEndSteps() const
{
    ReopenStashedMenuClusters();
    ApplyColourScheme();
    if (IMenuFileListings* listings = GetMenuFileListings()) {
        listings->RereadSecondAccessorSavedFolder();
    }
}

// Carries each code as int32_t and narrows it for the handlers that take 16 bits. OnNotification8
// is not in the list, as its pointer does not fit the parameter. An unlisted number returns 0,
// which the reactions take as accepted, so a new reaction needs its case here.
int32_t CNotifyMenuGram::RunValidPart(uint16_t function, int32_t code)
{
    switch (function) {
    case 2: return CNotifyValidGram::OnNotification2(code);
    case 5: return CNotifyValidGram::OnAverageEnd(code);
    case 6: return CNotifyValidGram::OnPlugCheckEnd(code);
    case 9: return CNotifyValidGram::OnNotification9(code);
    case 10: return CNotifyValidGram::OnNotification10(code);
    case 11: return CNotifyValidGram::OnNotification11(code);
    case 12: return CNotifyValidGram::OnAutoEventSearchEnd(code);
    case 20: return CNotifyValidGram::OnNotification20();
    case 21: return CNotifyValidGram::OnNotification21();
    case 22: return CNotifyValidGram::OnNotification22();
    case 23: return CNotifyValidGram::OnNotification23();
    case 25: return CNotifyValidGram::OnNotification25(code);
    case 26: return CNotifyValidGram::OnNotification26(static_cast<uint16_t>(code));
    case 27: return CNotifyValidGram::OnNotification27();
    case 28: return CNotifyValidGram::OnNotification28(static_cast<uint16_t>(code));
    case 29: return CNotifyValidGram::OnNotification29(static_cast<uint16_t>(code));
    case 33: return CNotifyValidGram::OnNotification33(code);
    case 37: return CNotifyValidGram::OnNotification37();
    case 40: return CNotifyValidGram::OnNotification40(code);
    case 41: return CNotifyValidGram::OnNotification41(code);
    case 42: return CNotifyValidGram::OnNotification42(code);
    case 81: return CNotifyValidGram::OnNotification81(code);
    case 82: return CNotifyValidGram::OnNotification82(code);
    case 100: return CNotifyValidGram::OnNotification100(code);
    case 111: return CNotifyValidGram::OnNotification111(code);
    case 112: return CNotifyValidGram::OnNotification112(code);
    case 115: return CNotifyValidGram::OnNotification115(code);
    case 120: return CNotifyValidGram::OnNotification120(code);
    case 121: return CNotifyValidGram::OnNotification121(code);
    case 125: return CNotifyValidGram::OnNotification125(static_cast<uint16_t>(code));
    case 127: return CNotifyValidGram::OnNotification127(code);
    default: return 0;
    }
}

// ---- Measurements ----

int32_t CNotifyMenuGram::OnNotification2(int32_t code)
{
    if (const int32_t valid = RunValidPart(2, code); valid != 0) {
        return valid;
    }
    ClearStartRequest();
    return 0;
}

int32_t CNotifyMenuGram::OnAverageEnd(int32_t code)
{
    if (const int32_t valid = RunValidPart(5, code); valid != 0) {
        return valid;
    }
    // Passes on the 1 that means averaging is still running and the menus were left alone.
    return RestoreMenuAfterMeasurement();
}

// Brings the menus back after a measurement, for notifications 5, 12 and 20. Views in which the
// user is typing are kept, and an open error dialog is set aside and put back at the end.
int32_t CNotifyMenuGram::RestoreMenuAfterMeasurement()
{
    if (GetInstrumentStatus().IsAveragingRunning()) {
        return 1;
    }
    ClearStartRequest();
    MenuManager& manager = GetMenuManager();
    TView* errorDialog = nullptr;
    // The tests below look at the active view, so the dialog has to be off the top before they can
    // see the menu under it.
    if (IsActiveMenuView(MenuViewRole::ErrorDialog)) {
        errorDialog = manager.GetActiveView();
        errorDialog->RequestClose();
    }
    const uint16_t menuFunction = Read(kAreaMenu, MenuFunction::InstrumentFunction);
    // In remote mode the views stay as they are and only the OTDR key goes back to stopped.
    if (Read(kAreaMenu, MenuFunction::RemoteMode) == 1) {
        ResetOtdrStartStopKey();
    } else {
        bool textEntry = IsMenuViewOnStack(MenuViewRole::CommentDialog) || IsMenuViewOnStack(MenuViewRole::LabelDialog);
        for (const MenuViewRole role : kNotifyMenuTextEntryViews) {
            textEntry = textEntry || IsActiveMenuView(role);
        }
        if (textEntry) {
            // The multi-fibre keyboard counts as text entry but does not keep its place: its views
            // are closed to a home like ordinary menus.
            if (IsActiveMenuView(MenuViewRole::MultiFiberKeyboard)) {
                CloseViewsToHome();
                ResetOtdrStartStopKey();
            }
        } else {
            CloseViewsToHome();
            ResetOtdrStartStopKey();
            // With automatic event search on, function 1 sets OtdrView to 2 and opens the event
            // analysis menu, functions 9 and 14 set OtdrView only, and 13 does neither.
            if (Read(kAreaAcquisition, AcquisitionFunction::AutoEventSearch) == 1 && menuFunction != 13) {
                WriteMenuKindValue(GetOwner(), kAreaMenu, MenuFunction::OtdrView, 2);
                if (menuFunction != 9 && menuFunction != 14) {
                    OpenMenuView(MenuViewRole::EventAnalysisMenu);
                }
            }
        }
    }
    // Opened last so that it lies over the menus just restored.
    if (errorDialog != nullptr) {
        errorDialog->Open(0);
    }
    return 0;
}

// For menu function 4 only the active view is cancelled, and the start/stop keys are reset only
// when stopped is true. For the others the keys are reset either way, and the views stay if the
// remote soft keys are active.
void CNotifyMenuGram::CloseMeasurementMenus(bool stopped) const
{
    if (Read(kAreaMenu, MenuFunction::InstrumentFunction) == 4) {
        CancelActiveMenuView();
        if (!stopped) {
            return;
        }
    } else if (!IsActiveMenuView(MenuViewRole::RemoteControlMenu)) {
        // This loop ends at the first root view, so the two measurement menus are then asked by
        // role in case one of them is where it ended.
        CloseMenuToRoot();
        CloseActiveMenuViewIf(MenuViewRole::RealTimeMenu);
        CloseActiveMenuViewIf(MenuViewRole::OtdrAverageMenu);
    }
    ResetStartStopKeys();
}

int32_t CNotifyMenuGram::OnPlugCheckEnd(int32_t code)
{
    if (const int32_t valid = RunValidPart(6, code); valid != 0) {
        return valid;
    }
    CheckPlug(code);
    return 0;
}

// Code 0 needs no action. Otherwise the measurement is either ended with a message or left to the
// user's answer in an alert.
void CNotifyMenuGram::CheckPlug(int32_t code)
{
    if (code == 0) {
        return;
    }
    const bool remote = Read(kAreaMenu, MenuFunction::RemoteMode) == 1;
    const bool schedule = Read(kAreaSchedule, ScheduleFunction::ScheduleState) == 1;
    // 510 always ends the measurement. 35 ends it only in remote mode or during a schedule; with
    // both off, 35 opens the alert, as does any other code that is not 0.
    if (code == kNotifyMenuPlugError || (code == kNotifyMenuPlugLoose && (remote || schedule))) {
        if (schedule) {
            WriteMenuKindValue(GetOwner(), kAreaSchedule, ScheduleFunction::ScheduleState, 0);
        }
        CloseMeasurementMenus(false);
        // A 35 that ends the measurement is also shown as 510.
        ShowCode(kNotifyMenuPlugError);
        ClearStartRequest();
        return;
    }
    // The start request is not cleared on this path, as the measurement still depends on the
    // answer.
    OpenMenuAlert(MenuViewRole::FiberConnectionAlert, &NotifyMenuReceiver(kNotifyMenuFiberConnectionRecord));
}

// Calls the inherited handler directly. A null check result is accepted without opening the alert.
int32_t CNotifyMenuGram::OnNotification8(const void* checkResult)
{
    if (const int32_t valid = CNotifyValidGram::OnNotification8(checkResult); valid != 0) {
        return valid;
    }
    if (checkResult != nullptr) {
        OpenMenuAlert(MenuViewRole::FiberInUseAlert, &NotifyMenuReceiver(kNotifyMenuFiberInUseRecord));
    }
    return 0;
}

int32_t CNotifyMenuGram::OnNotification9(int32_t code)
{
    if (const int32_t valid = RunValidPart(9, code); valid != 0) {
        return valid;
    }
    // Taken off first, so that CloseMeasurementMenus tests the view beneath it. It is not put
    // back, because the new code is shown at the end.
    if (IsActiveMenuView(MenuViewRole::ErrorDialog)) {
        CancelActiveMenuView();
    }
    CloseMeasurementMenus(true);
    ShowCode(code);
    ClearStartRequest();
    return 0;
}

int32_t CNotifyMenuGram::OnNotification10(int32_t code)
{
    if (const int32_t valid = RunValidPart(10, code); valid != 0) {
        return valid;
    }
    if (code != 0) {
        // In analysis mode 4 the active view stays open under the message.
        if (Read(kAreaAnalysis, AnalysisFunction::AnalysisMode) != 4) {
            CancelActiveMenuView();
        }
        ShowCode(code);
    }
    return 0;
}

int32_t CNotifyMenuGram::OnNotification11(int32_t code)
{
    if (const int32_t valid = RunValidPart(11, code); valid != 0) {
        return valid;
    }
    if (code != 0) {
        // Only code 563 in analysis mode 6 cancels the active view; other codes are just shown.
        if (code == 563 && Read(kAreaAnalysis, AnalysisFunction::AnalysisMode) == 6) {
            CancelActiveMenuView();
        }
        ShowCode(code);
    }
    return 0;
}

int32_t CNotifyMenuGram::OnAutoEventSearchEnd(int32_t code)
{
    if (const int32_t valid = RunValidPart(12, code); valid != 0) {
        return valid;
    }
    if (code != 0) {
        // Shown before the menus are restored: RestoreMenuAfterMeasurement finds the error dialog
        // active, closes it and opens it again over the restored menus.
        ShowCode(code);
    }
    // The result is dropped, so this notification returns 0 even while averaging still runs.
    RestoreMenuAfterMeasurement();
    return 0;
}

// ---- File operations ----

int32_t CNotifyMenuGram::OnNotification20()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (const int32_t valid = RunValidPart(20, 0); valid != 0) {
        // Each way out of this method clears the pending flag, a refusal included; otherwise
        // whoever waits for the file operation would go on waiting.
        status.SetFileOperationPending(false);
        return valid;
    }
    // Every container has set the file operation back by now: the next
    // caller that changes it for a while puts its own value aside.
    PutAsideFileOperation.store(kNoPutAsideFileOperation);
    status.SetBit37(false);
    if (status.IsAveragingRunning()) {
        // The file operation has ended all the same: a waiting report run and
        // the file menus must learn it; the menus stay as they are.
        status.SetFileOperationPending(false);
        return 0;
    }
    IMenuFileListings* listings = GetMenuFileListings();
    if (IsStashingFileType(Read(kAreaFile, FileFunction::FileType))) {
        ReopenStashedMenuClusters();
    }
    CloseActiveMenuViewIf(MenuViewRole::LogResultSaveMenu);
    if (Read(kAreaMisc, MiscFunction::AlarmSound) == 1) {
        SoundMenuKindBeep();
    }
    if (listings != nullptr) {
        std::array<char, 260> folder{};
        listings->GetFirstAccessorFolder(folder.data(), folder.size());
        folder.back() = '\0';
        // Message 46 comes up only while the first accessor is in the data folder and holds 50
        // entries or more; 49 entries show nothing.
        if (std::strcmp(folder.data(), lumidoc::util::GetDataFolder()) == 0 &&
            listings->CountFirstAccessorEntries() >= kNotifyMenuCrowdedFolder) {
            ShowCode(46);
        }
    }
    // Searches the whole stack, since the message just shown may lie over the averaging menu.
    if (IsMenuViewOnStack(MenuViewRole::OtdrAverageMenu)) {
        RestoreMenuAfterMeasurement();
    }
    if (listings != nullptr) {
        listings->ResetPendingEntryIndex();
    }
    status.SetBit53(false);
    // A report run (14) reloads dialog 1 only; other operations reload both dialogs.
    if (Read(kAreaFile, FileFunction::FileOperation) != kNotifyMenuReportRun) {
        ReloadNotifyMenuDialog(0);
    }
    ReloadNotifyMenuDialog(1);
    // Cleared last, so that code waiting on the flag finds the dialogs already reloaded.
    status.SetFileOperationPending(false);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification21()
{
    if (const int32_t valid = RunValidPart(21, 0); valid != 0) {
        return valid;
    }
    if (IsStashingFileType(Read(kAreaFile, FileFunction::FileType))) {
        ReopenStashedMenuClusters();
    }
    GetInstrumentStatus().SetBit53(false);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification22()
{
    // A load ended: a project load a select key asked for is one.
    EndRequestedProjectLoad();
    // Comes after the project load has been ended, so a refusal here does not leave that request
    // open.
    if (const int32_t valid = RunValidPart(22, 0); valid != 0) {
        return valid;
    }
    WriteMenuKindValue(GetOwner(), kAreaMisc, MiscFunction::ApplyStoredSettings, 0);
    // While a file is printing the colours stay as they are; the scheme is applied again when the
    // print ends.
    if (!GetInstrumentStatus().IsFilePrinting()) {
        ApplyColourScheme();
    }
    // Writes the average type back with its own value, which changes nothing stored but runs the
    // setter once more after the load.
    WriteMenuKindValue(GetOwner(), kAreaAcquisition, AcquisitionFunction::AverageType,
                       Read(kAreaAcquisition, AcquisitionFunction::AverageType));
    // Menus move only when a file menu is on top. If cancelling ends at the multi-core loss test,
    // its menu switch is run as well.
    if (IsActiveMenuView(MenuViewRole::FileMenu) || IsActiveMenuView(MenuViewRole::SecondFileMenu)) {
        CancelMenuViewsUntil(&IsNotifyMenuLoadHome);
        if (IsActiveMenuView(MenuViewRole::MultiCoreLossTestMenu)) {
            RunLossTestMenuSwitch();
        }
    }
    return 0;
}

int32_t CNotifyMenuGram::OnNotification23()
{
    if (const int32_t valid = RunValidPart(23, 0); valid != 0) {
        return valid;
    }
    ShowCode(13);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification25(int32_t code)
{
    // A file operation failed: a project load a select key asked for ended.
    EndRequestedProjectLoad();
    // There is no early return: after a refusal the menus are skipped, but bits 37 and 53 are
    // still cleared below and 0 is returned.
    if (RunValidPart(25, code) == 0) {
        // Opened before the dialogs below, so that the question or message comes to lie over the
        // averaging keys.
        if (Read(kAreaMenu, MenuFunction::InstrumentFunction) == 7 &&
            Read(kAreaMultiFiber, MultiFiberFunction::ProjectState) == 1) {
            OpenMenuView(MenuViewRole::MultiFiberAverageMenu);
        }
        if (code == 7) {
            // The stashed clusters come back first; opened after the overwrite question they would
            // cover it.
            if (IsStashingFileType(Read(kAreaFile, FileFunction::FileType))) {
                ReopenStashedMenuClusters();
            }
            OpenMenuView(MenuViewRole::OverwriteDialog);
        } else if (code == 10) {
            OpenMenuView(MenuViewRole::MissingImageDialog);
        } else if (code == 11) {
            OpenMenuAlert(MenuViewRole::MissingImageAlert, &NotifyMenuReceiver(kNotifyMenuMissingImageRecord));
        } else if (code == 721 || code == 925) {
            // Takes the upgrade dialog away before the message opens, since CloseMenuTop removes
            // whatever is topmost.
            if (IsActiveMenuView(MenuViewRole::UpgradeDialog)) {
                CloseMenuTop();
            }
            ShowCode(code);
        } else {
            // Operation 10 runs the print-end steps before the message, so the reopened clusters
            // lie under it. Those steps set the colour scheme already; the call after the message
            // serves the other operations.
            if (Read(kAreaFile, FileFunction::FileOperation) == 10) {
                RunPrintEndSteps();
            }
            ShowCode(code);
            ApplyColourScheme();
        }
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetBit37(false);
    status.SetBit53(false);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification26(uint16_t index)
{
    if (const int32_t valid = RunValidPart(26, index); valid != 0) {
        return valid;
    }
    // Closes whatever is on top without checking its role, so the notification has to arrive while
    // the view to be removed is still topmost. Notifications 28 and 29 work the same way.
    CloseMenuTop();
    return 0;
}

int32_t CNotifyMenuGram::OnNotification27()
{
    // The result is kept instead of returned at once, so the pending flag is cleared after a
    // refusal too.
    const int32_t base = RunValidPart(27, 0);
    if (base == 0) {
        const uint16_t operation = Read(kAreaFile, FileFunction::FileOperation);
        // Operations 3 and 9 reload dialog 1; the others reload dialog 0.
        ReloadNotifyMenuDialog(operation == 3 || operation == 9 ? 1 : 0);
    }
    GetInstrumentStatus().SetFileOperationPending(false);
    return base;
}

int32_t CNotifyMenuGram::OnNotification28(uint16_t index)
{
    if (const int32_t valid = RunValidPart(28, index); valid != 0) {
        return valid;
    }
    CloseMenuTop();
    return 0;
}

int32_t CNotifyMenuGram::OnNotification29(uint16_t index)
{
    if (const int32_t valid = RunValidPart(29, index); valid != 0) {
        return valid;
    }
    CloseMenuTop();
    return 0;
}

int32_t CNotifyMenuGram::OnNotification31()
{
    // Runs the inherited handler of notification 20 and ignores its result, without the menu
    // reaction above: no view is moved, and the pending flag is left alone.
    RunValidPart(20, 0);
    GetInstrumentStatus().SetBit37(false);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification33(int32_t code)
{
    if (const int32_t valid = RunValidPart(33, code); valid != 0) {
        return valid;
    }
    RunPrintEndSteps();
    return 0;
}

int32_t CNotifyMenuGram::OnNotification37()
{
    if (const int32_t valid = RunValidPart(37, 0); valid != 0) {
        return valid;
    }
    GetInstrumentStatus().SetBit37(false);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification40(int32_t code)
{
    if (const int32_t valid = RunValidPart(40, code); valid != 0) {
        return valid;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    // During a file print the stashed clusters and the colours are left for a later notification
    // to restore.
    if (!status.IsFilePrinting()) {
        RunPrintEndSteps();
    }
    // 753 ends the print without a message here.
    if (code != 0 && code != kNotifyMenuNoPaper) {
        ShowCode(code);
    }
    // Reached only when the inherited handler has accepted; after a refusal these flags stay as
    // they were.
    status.SetBit35(false);
    status.SetPrinting(false);
    status.SetFileAccessBusy(false);
    status.SetFileAccessFlag(0);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification41(int32_t code)
{
    if (const int32_t valid = RunValidPart(41, code); valid != 0) {
        return valid;
    }
    CloseMenuToRoot();
    if (Read(kAreaMenu, MenuFunction::RemoteMode) == 1) {
        // Opened after the close loop, so that the remote soft keys lie over the root view.
        OpenMenuView(MenuViewRole::RemoteControlMenu);
    }
    return 0;
}

int32_t CNotifyMenuGram::OnNotification42(int32_t code)
{
    // The result is ignored, so the message appears even when the inherited handler refuses.
    RunValidPart(42, code);
    if (code != 0) {
        ShowCode(code);
    }
    return 0;
}

int32_t CNotifyMenuGram::OnNotification43(int32_t code)
{
    // No inherited handler is run here, and bit 35 is cleared for code 0 as well.
    if (code != 0) {
        ShowCode(code);
    }
    GetInstrumentStatus().SetBit35(false);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification81(int32_t code)
{
    if (const int32_t valid = RunValidPart(81, code); valid != 0) {
        return valid;
    }
    ShowCode(code);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification82(int32_t code)
{
    if (const int32_t valid = RunValidPart(82, code); valid != 0) {
        return valid;
    }
    // Closed before the message is shown; the other way round, the message itself would be taken
    // off.
    CloseMenuTop();
    ShowCode(code);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification100(int32_t code)
{
    if (const int32_t valid = RunValidPart(100, code); valid != 0) {
        return valid;
    }
    TView* errorDialog = nullptr;
    // The warm-up menu is closed only while it is active, so an error dialog over it has to go
    // first. The dialog is opened again at the end.
    if (IsActiveMenuView(MenuViewRole::ErrorDialog)) {
        errorDialog = GetMenuManager().GetActiveView();
        errorDialog->Cancel();
    }
    CloseActiveMenuViewIf(MenuViewRole::WarmUpMenu);
    if (code != 0) {
        ShowCode(code);
    }
    if (errorDialog != nullptr) {
        errorDialog->Open(0);
    }
    return 0;
}

int32_t CNotifyMenuGram::OnNotification111(int32_t code)
{
    const int32_t valid = RunValidPart(111, code);
    // Here it is a non-zero result that moves the views: 3 cancels them down to a multi-fibre
    // menu, and the 3 is still returned to the sender.
    if (valid == 3) {
        CancelMenuViewsUntil([](const TView* view) {
            return IsMenuView(view, MenuViewRole::MultiFiberAverageMenu) ||
                   IsMenuView(view, MenuViewRole::MultiFiberProjectMenu);
        });
    }
    return valid;
}

int32_t CNotifyMenuGram::OnNotification112(int32_t code)
{
    if (const int32_t valid = RunValidPart(112, code); valid != 0) {
        return valid;
    }
    if (code != 0) {
        // Only the averaging keys are cancelled, and before the message, which would otherwise be
        // the active view.
        if (IsActiveMenuView(MenuViewRole::MultiFiberAverageMenu)) {
            CancelActiveMenuView();
        }
        ShowCode(code);
    }
    return 0;
}

int32_t CNotifyMenuGram::OnNotification115(int32_t code)
{
    return RunValidPart(115, code);
}

int32_t CNotifyMenuGram::OnNotification120(int32_t code)
{
    if (const int32_t valid = RunValidPart(120, code); valid != 0) {
        return valid;
    }
    CloseMenuTop();
    if (auto* setup = dynamic_cast<CTransparentDialogView*>(GetMenuView(MenuViewRole::SetupDialog))) {
        setup->SetContentsShown(0);
    }
    ShowCode(63);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification121(int32_t code)
{
    if (const int32_t valid = RunValidPart(121, code); valid != 0) {
        return valid;
    }
    ShowCode(code);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification125(uint16_t code)
{
    if (const int32_t valid = RunValidPart(125, code); valid != 0) {
        return valid;
    }
    ApplyColourScheme();
    WriteMenuKindValue(GetOwner(), kAreaMenu, MenuFunction::FileListDisplayType, 0);
    // Everything is closed, the top menu opened and the drawing area cleared before the message,
    // so that clearing cannot wipe it off the screen.
    GetMenuManager().CloseAll();
    OpenMenuView(MenuViewRole::TopMenu);
    BeginWidgetDrawing();
    // The window may be null, in which case nothing is cleared but the drawing bracket is still
    // ended.
    if (cWMWindow* window = WidgetPlaneWindow()) {
        window->ClearRect(0, 0, 680, 600);
    }
    EndWidgetDrawing();
    ShowCode(code);
    return 0;
}

int32_t CNotifyMenuGram::OnNotification127(int32_t code)
{
    if (const int32_t valid = RunValidPart(127, code); valid != 0) {
        return valid;
    }
    GetInstrumentStatus().SetBit37(false);
    if (IMenuFileListings* listings = GetMenuFileListings()) {
        listings->RereadFirstAccessorFolder();
    }
    return 0;
}

// ---- Alert answers ----

void CNotifyMenuGram::OnFiberInUseAnswer(uint16_t answer)
{
    // Answer 0 sends 1 and the measurement goes on; any other answer sends 0, stops the keys and
    // cancels an active measurement menu.
    SendMenuKindRequest(kAreaAcquisition, AcquisitionFunction::FiberInUseAnswer, answer == 0 ? 1 : 0);
    if (answer != 0) {
        CancelNotifyMenuMeasurement();
    }
}

void CNotifyMenuGram::OnFiberConnectionAnswer(uint16_t answer)
{
    SendMenuKindRequest(kAreaAcquisition, AcquisitionFunction::ConnectionCheckAnswer, answer == 0 ? 1 : 0);
    if (answer != 0) {
        CancelNotifyMenuMeasurement();
    }
}

void CNotifyMenuGram::OnMissingImageAnswer(uint16_t answer)
{
    // Any answer but 0 gives up the save and leaves the views alone.
    if (answer != 0) {
        SendMenuKindRequest(kAreaNotify, NotifyFunction::FileSaveAbandoned, 0);
        return;
    }
    MenuManager& manager = GetMenuManager();
    // The active view is noted because it is taken off while the request is sent; the same view is
    // then opened again on top.
    TView* const remembered = manager.GetActiveView();
    CloseMenuTop();
    SendMenuKindRequest(kAreaFile, FileFunction::ContinueReportWithPicture, 1);
    manager.OpenView(remembered);
}

// A static answer without a container, so it reads the settings through GetGramShortValue. For
// answer 0 the file operation and menu function decide which request continues the save.
void CNotifyMenuGram::PostMenuReturnRequest(uint16_t answer)
{
    if (answer != 0) {
        SendMenuKindRequest(kAreaNotify, NotifyFunction::FileSaveAbandoned, 0);
        return;
    }
    MenuManager& manager = GetMenuManager();
    TView* const noted = manager.GetActiveView();
    CloseMenuTop();
    const uint16_t operation = GetGramShortValue(GramFunctionKey{kAreaFile, FileFunction::FileOperation, 0, 0});
    const uint16_t menuFunction = GetGramShortValue(GramFunctionKey{kAreaMenu, MenuFunction::InstrumentFunction, 0, 0});
    const uint16_t project =
            GetGramShortValue(GramFunctionKey{kAreaMultiFiber, MultiFiberFunction::ProjectState, 0, 0});
    // The report run is tested first, so operation 14 confirms the report even under menu function
    // 8. Otherwise 8, or 7 with project state 3, replaces a picture, and the remaining cases
    // confirm an ordinary overwrite.
    if (operation == kNotifyMenuReportRun) {
        SendMenuKindRequest(kAreaFile, FileFunction::ConfirmReportOverwrite, 1);
    } else if (menuFunction == 8 || (menuFunction == 7 && project == 3)) {
        SendMenuKindRequest(kAreaFiberScope, FiberScopeFunction::ReplacePicture, 0);
    } else {
        // Stashed after the noted view has been taken off and before the request goes out, so that
        // view is not on top when the open clusters are put aside.
        if (IsStashingFileType(GetGramShortValue(GramFunctionKey{kAreaFile, FileFunction::FileType, 0, 0}))) {
            StashOpenMenuClusters();
        }
        SendMenuKindRequest(kAreaFile, FileFunction::ConfirmOverwrite, 1);
    }
    manager.OpenView(noted);
}
