/*
 * Reacts on screen when a measurement, search, file operation, print or tool run reports back. A
 * handler typically lets CNotifyValidGram do its part, then resets the status mode or notice and
 * tells the root concerned, using the menu, file and analysis words read from the owner to choose
 * which one. Some handlers go through RunDisplayRefresh; others test the result and request the
 * refresh themselves, because they have extra conditions or early exits. A few run on into another
 * handler: OnAverageEnd into OnNotification11, OnNotification20 into OnNotification22, and
 * RunFunction123 into OnNotification124.
 */
#include "grams/display/NotifyDisplayGram.h"

#include "grams/display/FiberScopeDisplayGram.h"
#include "grams/display/NetworkDisplayGram.h"
#include "grams/display/PowerMeterDisplayGram.h"
#include "grams/valid/AnalysisValidGram.h"
#include "params/GramContainers.h"
#include "params/TaskContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"
#include "screens/otdr/status/PowerMonitorRootContainer.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/tools/FiberScopeRootContainer.h"
#include "screens/tools/IPTestRootContainer.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"

namespace {

// Values compared with what MenuFunction() reads. Menu 0 has no constant and appears as a literal
// in OnNotification22.
constexpr uint16_t kNotifyGramOtdrMenu = 1;
constexpr uint16_t kNotifyGramPowerMeterMenu = 5;
constexpr uint16_t kNotifyGramMultiFiberMenu = 7;
constexpr uint16_t kNotifyGramFiberScopeMenu = 8;
constexpr uint16_t kNotifyGramFaultLocatorMenu = 9;
constexpr uint16_t kNotifyGramLossTestMenu = 11;
constexpr uint16_t kNotifyGramMultiTraceMenu = 13;
constexpr uint16_t kNotifyGramScheduleMenu = 14;
// A nonzero answer of the Valid part of OnAverageEnd that still lets the display react, as 0 does.
constexpr int32_t kNotifyGramRepeatAveraging = 3;
// A status mode, not a menu, although kNotifyGramMultiTraceMenu is also 13.
// CNetworkDisplayGram::RunPing sets the same mode, so the two constants have to agree.
constexpr int32_t kNotifyGramPingMode = 13;
// This value and the next are compared with the AnalysisMode word.
constexpr uint16_t kNotifyGramFlashProcessing = 4;
constexpr uint16_t kNotifyGramDifferenceProcessing = 6;
// The value argument that, together with analysis mode 6, makes OnNotification11 step the view
// back.
constexpr int32_t kNotifyGramEventSearchEndCode = 563;
// This value and the next are compared with the FileOperation word.
constexpr uint16_t kNotifyGramReloadOperation = 10;
constexpr uint16_t kNotifyGramRecallOperation = 14;

// OnNotification3 and OnAverageEnd act only while one of these two notice kinds is current, so a
// notice of another kind is not replaced by them.
bool IsMeasuringNotice(uint16_t kind) { return kind == 2 || kind == 5; }

CMultiFiberRootContainer* NotifyMultiFiberRoot(CDisplayManager& manager)
{
    // The downcast is unchecked, so it relies on the manager keeping a CMultiFiberRootContainer in
    // this place. A null pointer stays null, and the caller tests for it.
    return static_cast<CMultiFiberRootContainer*>(manager.GetMultiFiberRoot());
}

void RefreshStoredReadings(CDisplayManager& manager)
{
    TellRoot(manager.GetPowerMeterMemoryRoot(), &CPowerMeterMemoryRootContainer::Refresh);
}

} // namespace

int32_t CNotifyDisplayGram::StepBackView()
{
    // The step back belongs to the display container, not to this gram. An owner of another type,
    // or no owner, gives a null cast and the answer 0.
    auto* container = dynamic_cast<CGramOfDisplay*>(GetOwner());
    return container != nullptr ? container->StepBackView() : 0;
}

int32_t CNotifyDisplayGram::IdleThenOtdrEvent(int32_t result, void (CRedrawingContainer::*event)())
{
    // The Valid part has already run when this is called, since its result arrives as an argument;
    // the first lambda only hands that result on. Callers without a Valid part pass 0.
    return RunDisplayRefresh(GetDisplayContext(), [result] { return result; }, [event](CDisplayManager& manager) {
        manager.SetStatusMode(0);
        TellRoot(manager.GetOtdrRoot(), event);
    });
}

int32_t CNotifyDisplayGram::OnNotification2(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnNotification2(value);
    if (result == 0 && GetDisplayContext() != nullptr) {
        // Takes the notice down without requesting a refresh here, unlike OnNotification3.
        GetDisplayContext()->ShowNotice(0);
    }
    return result;
}

int32_t CNotifyDisplayGram::OnNotification3(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnNotification3(value);
    CDisplayManager* manager = GetDisplayContext();
    // With kind 2 or 5 current, notice 5 is shown; with kind 0, for example, nothing is touched
    // and the result is simply passed on.
    if (result == 0 && manager != nullptr && IsMeasuringNotice(manager->GetNoticeKind())) {
        manager->ShowNotice(5);
        manager->SetRefreshRequest(1);
    }
    return result;
}

int32_t CNotifyDisplayGram::OnAverageEnd(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnAverageEnd(value);
    CDisplayManager* manager = GetDisplayContext();
    // Results 0 and 3 go on; 1, for example, returns at once. The notice kind must be tested
    // before ShowNotice(0) below, as it tells whether a measurement was being shown at all.
    if ((result != 0 && result != kNotifyGramRepeatAveraging) || manager == nullptr ||
        !IsMeasuringNotice(manager->GetNoticeKind())) {
        return result;
    }
    manager->ShowNotice(0);
    manager->SetRefreshRequest(1);
    const uint16_t menu = MenuFunction();
    // An automatic search takes over the rest of the reaction, and its result replaces the one
    // from averaging. The fault locator and schedule menus are kept out, so a schedule result
    // reaches AddResult below even with the search switched on. Passing 0 means the step back tied
    // to code 563 cannot happen on this path.
    if (ReadWord(kAreaAcquisition, AcquisitionFunction::AutoEventSearch) == 1 && !GetInstrumentStatus().IsBit7Set() &&
        menu != kNotifyGramFaultLocatorMenu && menu != kNotifyGramScheduleMenu) {
        return OnNotification11(0);
    }
    if (menu == kNotifyGramScheduleMenu) {
        if (CScheduleMeasurementRootContainer* schedule = manager->GetScheduleMeasurementRoot()) {
            // The result is added before the traces are loaded, and they are loaded only while the
            // ScheduleView setting is 1.
            schedule->AddResult();
            if (manager->ReadSetting(DisplaySetting::ScheduleView) == 1) {
                schedule->LoadResultTraces();
            }
        }
    } else if (menu == kNotifyGramMultiTraceMenu && ReadWord(kAreaAcquisition, AcquisitionFunction::StepRun) == 1) {
        CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
        // Joining waits for the last step: while steps remain, the multi-trace screen is left
        // alone here. It is also skipped when the automatic search above has already returned.
        if (acquisition != nullptr && !acquisition->HasRemainingSteps()) {
            SelectLastMergedEvent(*manager);
        }
    }
    return result;
}

void CNotifyDisplayGram::SelectLastMergedEvent(CDisplayManager& manager)
{
    // The traces are joined before the merged events are counted, and the lock is taken only after
    // this call.
    TellRoot(manager.GetOtdrRoot(), &COtdrRootContainer::JoinSteppedTraces);
    CGram* analysis = GetTaskContainer(TaskContainer::Analysis);
    if (analysis != nullptr) {
        // The analysis task dispatches on its container meanwhile.
        const auto lock = analysis->LockGuard();
        // The count exists only on the Valid class, so the cast is needed. Five merged positions
        // give index 4; no positions, or a gram of another class, give -1.
        auto* valid = dynamic_cast<CAnalysisValidGram*>(analysis->GetAnalysisGram());
        const int32_t last = (valid != nullptr ? valid->CountMergedEventPositions() : 0) - 1;
        if (CAnalysisBaseGram* own = analysis->GetAnalysisGram()) {
            // The qualified name bypasses virtual dispatch, so an override of SetCurrentEventIndex
            // in a derived gram does not run here.
            own->CAnalysisBaseGram::SetCurrentEventIndex(last);
        }
        // The owner's Analysis gram receives the same index, so that this container and the
        // analysis task's agree on the current event. This happens while the lock is still held.
        if (CAnalysisBaseGram* shown = GetOwner()->GetAnalysisGram()) {
            shown->CAnalysisBaseGram::SetCurrentEventIndex(last);
        }
    }
    // The lock's scope has ended by now, so the redraw does not hold up the analysis task.
    RedrawCurrentRoot(manager);
    manager.SetRefreshRequest(1);
}

int32_t CNotifyDisplayGram::OnPlugCheckEnd(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnPlugCheckEnd(value); },
                             [](CDisplayManager& manager) { manager.ShowNotice(0); });
}

int32_t CNotifyDisplayGram::OnNotification8(const void* data)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification8(data); },
                             [](CDisplayManager& manager) { manager.ShowNotice(0); });
}

int32_t CNotifyDisplayGram::OnNotification9(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification9(value); },
                             [this](CDisplayManager& manager) {
                                 manager.SetStatusMode(0);
                                 // Status mode and notice kind are both back at 0 before the whole
                                 // screen of the current menu is repainted.
                                 manager.SetNoticeKind(0);
                                 manager.RepaintScreen(MenuFunction());
                             });
}

int32_t CNotifyDisplayGram::OnNotification10(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnNotification10(value);
    // Analysis mode 4 keeps the view where it is. The step back has its own result, which is
    // dropped: the caller gets the Valid part's answer.
    if (result == 0 && ReadWord(kAreaAnalysis, AnalysisFunction::AnalysisMode) != kNotifyGramFlashProcessing) {
        StepBackView();
    }
    return result;
}

int32_t CNotifyDisplayGram::OnNotification11(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification11(value); },
                             [this, value](CDisplayManager& manager) {
                                 manager.SetStatusMode(0);
                                 if (IsRemoteMode()) {
                                     TellRoot(manager.GetOtdrRoot(), &CRedrawingContainer::OnStatusMessage);
                                 } else {
                                     // In local mode the sub-view stored in the menu area is
                                     // selected again; remote mode only passes a status message to
                                     // the OTDR root. MenuFunction:: here is the qualified name of
                                     // the function numbers, while MenuFunction() is this class's
                                     // own reader.
                                     manager.SwitchOtdrSubView(ReadWord(kAreaMenu, MenuFunction::OtdrView));
                                 }
                                 // Both conditions are needed: code 563 in mode 6 steps back,
                                 // whereas 563 in mode 4 or code 0 in mode 6 does not. It comes
                                 // after the sub-view switch, so the step starts from the view
                                 // just selected.
                                 if (value == kNotifyGramEventSearchEndCode &&
                                     ReadWord(kAreaAnalysis, AnalysisFunction::AnalysisMode) ==
                                             kNotifyGramDifferenceProcessing) {
                                     StepBackView();
                                 }
                             });
}

int32_t CNotifyDisplayGram::OnAutoEventSearchEnd(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnAutoEventSearchEnd(value);
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    manager->SetStatusMode(0);
    // The fault locator needs only the status mode reset. It leaves before the sub-view switch,
    // which concerns the OTDR screen, and before the refresh request.
    if (MenuFunction() == kNotifyGramFaultLocatorMenu) {
        return 0;
    }
    if (IsRemoteMode()) {
        // Goes to the root on show, where OnNotification11 addresses the OTDR root.
        TellRoot(manager->GetCurrentRoot(), &CRedrawingContainer::OnStatusMessage);
    } else {
        manager->SwitchOtdrSubView(ReadWord(kAreaMenu, MenuFunction::OtdrView));
    }
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CNotifyDisplayGram::OnNotification20()
{
    const int32_t result =
        RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification20(); },
                          [](CDisplayManager& manager) {
                              manager.SetStatusMode(0);
                              TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnFileNameChanged);
                          });
    // File operation 14 carries on with the load reaction, whose result then becomes the answer. A
    // nonzero result, or another operation, ends here.
    if (result != 0 || ReadWord(kAreaFile, FileFunction::FileOperation) != kNotifyGramRecallOperation) {
        return result;
    }
    return OnNotification22();
}

int32_t CNotifyDisplayGram::OnNotification21()
{
    return IdleThenOtdrEvent(CNotifyValidGram::OnNotification21(), &CRedrawingContainer::OnStatusMessage);
}

int32_t CNotifyDisplayGram::OnNotification22()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification22(); },
                             [this](CDisplayManager& manager) {
                                 manager.SetStatusMode(0);
                                 const uint16_t fileType = ReadWord(kAreaFile, FileFunction::FileType);
                                 // These two file types are settled before the menu is looked at:
                                 // type 12 in menu 1 redraws the root on show and never reaches
                                 // the OTDR reset.
                                 if (fileType == 12 || fileType == 17) {
                                     RedrawCurrentRoot(manager);
                                     return;
                                 }
                                 switch (MenuFunction()) {
                                 case 0:
                                     // Menu 0 normally just redraws. While a file is being printed
                                     // it falls through to the OTDR case, so that the loaded trace
                                     // goes to the OTDR root although its menu is not selected.
                                     if (!GetInstrumentStatus().IsFilePrinting()) {
                                         RedrawCurrentRoot(manager);
                                         break;
                                     }
                                     [[fallthrough]];
                                 case kNotifyGramOtdrMenu:
                                     // The screen is reset before the root learns of the new
                                     // trace; in the other order the reset would follow the
                                     // reaction to the load.
                                     manager.ResetOtdrScreen();
                                     TellRoot(manager.GetOtdrRoot(), &CRedrawingContainer::OnTraceLoaded);
                                     break;
                                 case kNotifyGramPowerMeterMenu:
                                 case kNotifyGramLossTestMenu:
                                     RefreshStoredReadings(manager);
                                     // The stored readings are refreshed in either case; the meter
                                     // screens follow only if the owner's PowerMeter gram is the
                                     // display class, which the cast finds out.
                                     if (auto* meter = dynamic_cast<CPowerMeterDisplayGram*>(
                                             GetOwner()->GetPowerMeterGram())) {
                                         meter->RefreshPowerMeterScreens();
                                     }
                                     break;
                                 case kNotifyGramFaultLocatorMenu:
                                     TellRoot(manager.GetFaultLocatorRoot(), &CRedrawingContainer::OnTraceLoaded);
                                     break;
                                 case kNotifyGramMultiTraceMenu:
                                     TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnTraceLoaded);
                                     break;
                                 case kNotifyGramScheduleMenu:
                                     RedrawCurrentRoot(manager);
                                     break;
                                 // Other menus, such as 7 or 8, get only the status mode reset
                                 // done above.
                                 default:
                                     break;
                                 }
                             });
}

int32_t CNotifyDisplayGram::OnNotification23()
{
    return IdleThenOtdrEvent(CNotifyValidGram::OnNotification23(), &CRedrawingContainer::OnStatusMessage);
}

int32_t CNotifyDisplayGram::OnNotification25(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification25(value); },
                             [this](CDisplayManager& manager) {
                                 manager.SetStatusMode(0);
                                 TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnStatusMessage);
                                 // File operation 10 needs the whole root drawn again in addition
                                 // to the status message.
                                 if (ReadWord(kAreaFile, FileFunction::FileOperation) == kNotifyGramReloadOperation) {
                                     RedrawCurrentRoot(manager);
                                 }
                             });
}

// 26, 28 and 29 run without their Valid part.
int32_t CNotifyDisplayGram::OnNotification26(uint16_t)
{
    // The index is not used; the event alone reaches the OTDR root.
    return IdleThenOtdrEvent(0, &CRedrawingContainer::OnTraceLoadedWithRange);
}

int32_t CNotifyDisplayGram::OnNotification27()
{
    return IdleThenOtdrEvent(CNotifyValidGram::OnNotification27(), &CRedrawingContainer::OnStatusMessage);
}

int32_t CNotifyDisplayGram::OnNotification28(uint16_t)
{
    return IdleThenOtdrEvent(0, &CRedrawingContainer::OnTraceLoaded);
}

int32_t CNotifyDisplayGram::OnNotification29(uint16_t)
{
    return IdleThenOtdrEvent(0, &CRedrawingContainer::OnTraceLoaded);
}

int32_t CNotifyDisplayGram::OnNotification32(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnNotification32(value);
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    manager->SetStatusMode(0);
    // The multi-fibre menu stays on its screen, while any other menu steps back. The result is
    // known to be 0 from the test above, so 0 is returned either way.
    if (MenuFunction() != kNotifyGramMultiFiberMenu) {
        StepBackView();
    }
    return 0;
}

int32_t CNotifyDisplayGram::OnNotification33(int32_t value)
{
    // Answers 0 also when the base part refuses.
    RunDisplayRedraw(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification33(value); });
    return 0;
}

int32_t CNotifyDisplayGram::OnNotification37()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification37(); },
                             [](CDisplayManager& manager) {
                                 // The multi-fibre root is addressed directly, whichever root is
                                 // on show.
                                 manager.SetStatusMode(0);
                                 TellRoot(manager.GetMultiFiberRoot(), &CRedrawingContainer::Redraw);
                             });
}

int32_t CNotifyDisplayGram::OnNotification43(int32_t value)
{
    // The screen is restored first and the base part runs last, with or without a display context.
    // The call at the end names CNotifyBaseGram, so CNotifyValidGram's version is passed over.
    if (CDisplayManager* manager = GetDisplayContext()) {
        CDisplayBaseGram* display = GetOwner() != nullptr ? GetOwner()->GetDisplayGram() : nullptr;
        const int16_t saved = manager->GetSavedColourScheme();
        // A negative value means there is no scheme to restore. The test has to come before the
        // cast, which would turn -1 into 65535.
        if (display != nullptr && saved >= 0) {
            // The screen colour of before the print, through the Display gram
            // (which stores it and loads its colours).
            display->SetColor(static_cast<uint16_t>(saved));
        }
        COtdrRootContainer* otdr = manager->GetOtdrRoot();
        if (CWaveManagementContainer* panel = otdr != nullptr ? otdr->GetTracePanel() : nullptr) {
            // Set before the redraw below, so that the flag is already in place when the root on
            // show is drawn.
            panel->SetWaveRedrawFlag(1);
        }
        RedrawCurrentRoot(*manager);
        manager->SetRefreshRequest(1);
    }
    return CNotifyBaseGram::OnNotification43(value);
}

int32_t CNotifyDisplayGram::OnNotification70(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification70(value); },
                             [this](CDisplayManager& manager) {
                                 // In the OTDR menu the launcher is redrawn; in every other menu
                                 // the power monitor's panel is.
                                 if (MenuFunction() == kNotifyGramOtdrMenu) {
                                     if (COtdrRootContainer* otdr = manager.GetOtdrRoot()) {
                                         otdr->RedrawLauncher(0);
                                     }
                                 } else {
                                     TellRoot(static_cast<CPowerMonitorRootContainer*>(manager.GetPowerMonitorRoot()),
                                              &CPowerMonitorRootContainer::RedrawPanel);
                                 }
                             });
}

int32_t CNotifyDisplayGram::OnNotification71(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification71(value); },
                             [](CDisplayManager& manager) {
                                 manager.SetStatusMode(0);
                                 TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnStatusMessage);
                             });
}

int32_t CNotifyDisplayGram::OnNotification76(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification76(value); },
                             [this, value](CDisplayManager& manager) {
                                 auto* root = static_cast<CIPTestRootContainer*>(manager.GetIPTestRoot());
                                 // Only 1 counts as running, as in RunPing: it shows the address
                                 // again and sets mode 13, and any other value puts the mode back
                                 // to 0.
                                 if (value == 1) {
                                     char address[kIpTestAddressTextSize];
                                     FormatIpTestAddress(GetOwner(), address);
                                     TellRoot(root, &CIPTestRootContainer::SetResultText,
                                              static_cast<const char*>(address));
                                     manager.SetStatusMode(kNotifyGramPingMode);
                                 } else {
                                     manager.SetStatusMode(0);
                                 }
                                 // Runs for both outcomes, so the counters are also brought up to
                                 // date when the test stops. RunPing resets them at the start
                                 // instead. The redraw is last so that it follows these updates.
                                 TellRoot(root, &CIPTestRootContainer::UpdateCounters);
                                 TellRoot(root, &CIPTestRootContainer::OnPowerMeterChanged);
                                 TellRoot(root, &CIPTestRootContainer::Redraw);
                             });
}

int32_t CNotifyDisplayGram::OnNotification100(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification100(value); },
                             [](CDisplayManager& manager) {
                                 // The plane is cleared before the root on show is redrawn, so the
                                 // redraw comes after the clearing and is not undone by it.
                                 manager.ClearWarmUpPlane();
                                 RedrawCurrentRoot(manager);
                             });
}

int32_t CNotifyDisplayGram::OnNotification113(int32_t value)
{
    // No screen reaction of its own: RunDisplayRedraw gets only the Valid part to run.
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification113(value); });
}

int32_t CNotifyDisplayGram::OnNotification115(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnNotification115(value);
    CDisplayManager* manager = GetDisplayContext();
    // The code decides, whatever the Valid part answered.
    if (value == 0 && manager != nullptr) {
        if (CMultiFiberRootContainer* root = NotifyMultiFiberRoot(*manager)) {
            // The view mode is changed first so that the redraw already uses mode 0. Without a
            // root the refresh is still requested.
            root->SetViewMode(0);
            root->Redraw();
        }
        manager->SetRefreshRequest(1);
    }
    return result;
}

int32_t CNotifyDisplayGram::OnNotification120(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnNotification120(value);
    if (result == 0 && GetDisplayContext() != nullptr) {
        // Sets the calibration view to 0 after a result of 0, and requests no refresh here.
        GetDisplayContext()->SetCalibrationView(0);
    }
    return result;
}

int32_t CNotifyDisplayGram::OnNotification121(int32_t value)
{
    return RunCurrentRootEvent(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification121(value); },
                               &CRedrawingContainer::OnStatusMessage);
}

int32_t CNotifyDisplayGram::RunFunction123()
{
    // The empty reaction leaves just the refresh helper around the Valid part, since the screen
    // work is done by OnNotification124. That runs only after a result of 0, and its answer is
    // then returned; a nonzero result is returned as it is.
    const int32_t result =
        RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::RunFunction123(); }, [](CDisplayManager&) {});
    return result != 0 ? result : OnNotification124();
}

int32_t CNotifyDisplayGram::OnNotification124()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNotifyValidGram::OnNotification124(); },
                             [](CDisplayManager& manager) {
                                 CPowerMeterMemoryRootContainer* memory = manager.GetPowerMeterMemoryRoot();
                                 // The list is refreshed before its scroll bar is updated, the
                                 // same order as ShowLossTestStep uses, and the root on show is
                                 // redrawn last.
                                 TellRoot(memory, &CPowerMeterMemoryRootContainer::Refresh);
                                 TellRoot(memory, &CPowerMeterMemoryRootContainer::UpdateScrollBar);
                                 RedrawCurrentRoot(manager);
                             });
}

int32_t CNotifyDisplayGram::OnNotification127(int32_t value)
{
    const int32_t result = CNotifyValidGram::OnNotification127(value);
    CDisplayManager* manager = GetDisplayContext();
    if (result != 0 || manager == nullptr) {
        return result;
    }
    manager->SetStatusMode(0);
    TellRoot(manager->GetCurrentRoot(), &CRedrawingContainer::OnFileNameChanged);
    // Other menus are finished once the root on show has been told about the file name; they
    // return without requesting a refresh here.
    if (MenuFunction() != kNotifyGramFiberScopeMenu) {
        return 0;
    }
    if (auto* root = static_cast<CFiberScopeRootContainer*>(manager->GetFiberScopeRoot())) {
        // FiberScope function 10: at most 60 bytes.
        char text[CFiberScopeDisplayGram::kFileNameTextSize] = {};
        if (CFiberScopeBaseGram* scope = GetOwner()->GetFiberScopeGram()) {
            scope->BuildImageFileName(text, sizeof text);
        }
        root->SetMessageText(text);
        root->SelectBackground(0);
        // Drawn after the text and background are set, so that both appear in the same redraw.
        root->Redraw();
    }
    manager->SetRefreshRequest(1);
    return 0;
}
