/*
 * Runs each analysis operation in the CAnalysisValidGram base and pairs it with the screen
 * reaction it calls for. Simple cases are generated by the two row macros, which name a root and
 * an event; the others give RunDisplayRefresh a lambda that works on the CDisplayManager. Where
 * the reaction depends on the menu function, that is read before the base step and captured by
 * value. Cursor moves also set the shared QuickCursorRedraw flag, and FlashTraces briefly changes
 * a draw switch and the hold on the root plane, both of which it must put back.
 */
#include "grams/display/AnalysisDisplayGram.h"

#include "gfx/PlaneWindowTable.h"
#include "grams/display/DisplayGramServices.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/view/IWaveformViewer.h"

namespace {

constexpr uint16_t kAnalysisGramFaultLocator = 9;
constexpr uint16_t kAnalysisGramMultiTrace = 13;
constexpr uint16_t kAnalysisGramEventListView = 1;
// Lies outside the values LayoutForTraceView can return (0, 3, 4, 6 and 8), so only SetFunction81
// selects this layout here.
constexpr int32_t kAnalysisGramMergeLayout = 7;

using AnalysisRootEvent = void (CRedrawingContainer::*)();

// The OTDR root in the trace view, else the event-list root.
CRedrawingContainer* EventListShowing(CDisplayManager& manager)
{
    // Any view other than 0 leads to the event-list root, not just view 1. SetCurrentEventIor
    // tests for view 1 instead, so the two would differ for a view of 2. The cast gives both arms
    // one pointer type.
    return manager.GetOtdrView() == 0 ? static_cast<CRedrawingContainer*>(manager.GetOtdrRoot())
                                      : manager.GetEventListRoot();
}

} // namespace

// The rows that tell the root on show or the OTDR root one event.
#define LUMIDOC_ANALYSIS_ROW(Runner, Slot, Params, Args, Event)                                                \
    int32_t CAnalysisDisplayGram::Slot Params                                                                  \
    {                                                                                                          \
        return Runner(GetDisplayContext(), [&] { return CAnalysisValidGram::Slot Args; },                    \
                      &CRedrawingContainer::Event);                                                            \
    }
// For operations with no event of their own. Params and Args come with their parentheses, so a
// list holding commas still counts as one macro argument, and Slot Args expands to a complete call
// such as SetFunction54(value).
#define LUMIDOC_ANALYSIS_REDRAW(Slot, Params, Args)                                                            \
    int32_t CAnalysisDisplayGram::Slot Params                                                                  \
    {                                                                                                          \
        return RunDisplayRedraw(GetDisplayContext(), [&] { return CAnalysisValidGram::Slot Args; });         \
    }

// The runner decides which root hears the event: RunCurrentRootEvent the one on show,
// RunOtdrRootEvent the OTDR root. The names in Args must match those declared in Params, because
// the generated lambda captures them by reference. Operations that need a setting read beforehand,
// or more than one screen call, do not fit a row and are written out below.
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, RunFunction2, (int32_t value), (value), OnCursorChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, DeleteCursor, (), (), OnCursorChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, RunFunction10, (), (), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, InsertEvent, (), (), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, DeleteEvent, (), (), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFunction11, (uint16_t value), (value), OnTraceValueChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFunction22, (uint16_t value), (value), OnTraceValueChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, RunFunction12, (uint16_t value), (value), OnFreeMarkerChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, RunFunction13, (), (), OnFreeMarkerChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, RunFunction14, (), (), OnFreeMarkerChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, DeleteFreeMarker, (), (), OnFreeMarkerChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, RunFunction23, (uint16_t value), (value), OnFreeMarkerChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, SetSectionReference, (), (), OnSectionChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, DeleteSection, (), (), OnSectionChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, RunFunction29, (uint16_t value), (value), OnSectionChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, RunFunction30, (uint16_t value), (value), OnSectionChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFreeMarkerTechnique, (uint16_t value), (value), OnLossTechniqueChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetEventMarkerTechnique, (uint16_t value), (value), OnLossTechniqueChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetSectionTechnique, (uint16_t value), (value), OnLossTechniqueChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFunction35, (uint16_t value), (value), OnMarkerValueChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetSpliceLossThreshold, (int32_t value), (value), OnEventEdited)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetReturnLossThreshold, (int32_t value), (value), OnEventEdited)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetEndOfFiberThreshold, (int32_t value), (value), OnEventEdited)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFailEventDetection, (uint16_t value), (value), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFesLossThreshold, (int32_t value), (value), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFerLossThreshold, (int32_t value), (value), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFespLossThreshold, (int32_t value), (value), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFeuLossThreshold, (int32_t value), (value), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFetLossThreshold, (int32_t value), (value), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetFecLossThreshold, (int32_t value), (value), OnAnalysisResultChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, SetFunction57, (), (), OnTraceSelectionChanged)
LUMIDOC_ANALYSIS_ROW(RunOtdrRootEvent, SetFunction60, (uint16_t value), (value), OnTraceRedrawRequest)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetDistanceUnit, (uint16_t value), (value), OnEventTableSettingChanged)
LUMIDOC_ANALYSIS_ROW(RunCurrentRootEvent, SetTargetPartitionLine, (uint16_t value), (value), OnScaleSettingChanged)
LUMIDOC_ANALYSIS_REDRAW(SetEventFixState, (uint16_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction54, (uint16_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction142, (uint16_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(RunFunction145, (), ())
LUMIDOC_ANALYSIS_REDRAW(SetFunction147, (int32_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction148, (int32_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction149, (int32_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction150, (int32_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction152, (int32_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction153, (int32_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction154, (int32_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction155, (int32_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetFunction156, (uint16_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetTotalLossMode, (uint16_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(SetTotalReturnLossMode, (uint16_t value), (value))
LUMIDOC_ANALYSIS_REDRAW(RestoreFreeMarkerSet, (uint16_t set), (set))

#undef LUMIDOC_ANALYSIS_ROW
#undef LUMIDOC_ANALYSIS_REDRAW

int32_t CAnalysisDisplayGram::LayoutForTraceView(uint16_t value)
{
    // Several trace views share a layout: 1 and 6 give 3, while 2 and 5 give 6. View 3 gives 4 and
    // view 4 gives 8, so the view number cannot be used as the layout directly.
    switch (value) {
    case 1:
    case 6:
        return 3;
    case 2:
    case 5:
        return 6;
    case 3:
        return 4;
    case 4:
        return 8;
    default:
        // View 0 and anything above 6 end here, so an unexpected value yields layout 0 and no
        // error.
        return 0;
    }
}

uint16_t CAnalysisDisplayGram::MenuFunctionNow() const
{
    // Methods that branch on the menu call this before their base step, so that a step which
    // changes the menu function cannot alter the reaction.
    return ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
}

uint16_t CAnalysisDisplayGram::OtdrView() const
{
    // Without a display this gives 0, the same value as the trace view. SetFunction53 relies on
    // that: 0 is not the event-list view, so it returns without a refresh.
    return GetDisplayContext() != nullptr ? GetDisplayContext()->GetOtdrView() : 0;
}

void CAnalysisDisplayGram::ChooseQuickCursorRedraw(bool markerModeAllows)
{
    // Both the owner and its viewer may be null. With no viewer no recompute counts as pending,
    // and markerModeAllows alone decides.
    IWaveformViewer* viewer = GetOwner() != nullptr ? GetOwner()->GetCurrentWaveformViewer() : nullptr;
    const bool viewReset = viewer != nullptr && viewer->IsRecomputeNeeded();
    // The conditional covers the whole && expression. A pending recompute stores 0 whatever the
    // marker mode; with none pending, true stores 1 and false stores 0. The flag is written both
    // ways, so an earlier 1 does not outlast a move that needs the full redraw.
    QuickCursorRedraw.store(!viewReset && markerModeAllows ? 1 : 0);
}

int32_t CAnalysisDisplayGram::RunFunction1(int32_t value)
{
    const int32_t result = RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CAnalysisValidGram::RunFunction1(value); },
        &CRedrawingContainer::OnCursorChanged);
    // On a non-zero result or without a display, QuickCursorRedraw keeps the value of the previous
    // cursor operation.
    if (result == 0 && GetDisplayContext() != nullptr) {
        // MarkerMode is read after the base step, unlike the menu function elsewhere. Mode 1 rules
        // out the quick redraw; any other mode leaves the decision to the viewer's state.
        ChooseQuickCursorRedraw(ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::MarkerMode) != 1);
    }
    return result;
}

int32_t CAnalysisDisplayGram::RefreshCursor()
{
    const int32_t result = RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CAnalysisValidGram::RefreshCursor(); }, &CRedrawingContainer::OnCursorChanged);
    if (result == 0 && GetDisplayContext() != nullptr) {
        // Passes true in place of the marker mode test of RunFunction1, so only a pending
        // recompute can turn the quick redraw off here.
        ChooseQuickCursorRedraw(true);
    }
    return result;
}

int32_t CAnalysisDisplayGram::SetTracePanelValue(uint16_t value)
{
    // RedrawTracePanel is a member of COtdrRootContainer and not of the common base, so this
    // reaction can go only to the OTDR root.
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::SetTracePanelValue(value); },
        [](CDisplayManager& manager) { TellRoot(manager.GetOtdrRoot(), &COtdrRootContainer::RedrawTracePanel); });
}

// Shared by the three reference operations. currentOutsideLocator matters only when the menu
// function is not 9; in menu 9 the fault-locator root gets the event for either value.
template <typename Next>
int32_t CAnalysisDisplayGram::RunReferenceEvent(Next next, bool currentOutsideLocator)
{
    const uint16_t menu = MenuFunctionNow();
    return RunDisplayRefresh(GetDisplayContext(), next, [menu, currentOutsideLocator](CDisplayManager& manager) {
        CRedrawingContainer* root = nullptr;
        if (menu == kAnalysisGramFaultLocator) {
            root = manager.GetFaultLocatorRoot();
        } else {
            // Setting a reference passes false and so reaches the OTDR root even when another root
            // is on show; DeleteReference passes true and reaches the root on show.
            root = currentOutsideLocator ? manager.GetCurrentRoot() : manager.GetOtdrRoot();
        }
        TellRoot(root, &CRedrawingContainer::OnFarEndDetectionChanged);
    });
}

int32_t CAnalysisDisplayGram::SetReferenceDistance(int32_t forced)
{
    return RunReferenceEvent([&] { return CAnalysisValidGram::SetReferenceDistance(forced); }, false);
}

int32_t CAnalysisDisplayGram::RunFunction8()
{
    return RunReferenceEvent([&] { return CAnalysisValidGram::RunFunction8(); }, false);
}

int32_t CAnalysisDisplayGram::DeleteReference(int32_t forced)
{
    return RunReferenceEvent([&] { return CAnalysisValidGram::DeleteReference(forced); }, true);
}

int32_t CAnalysisDisplayGram::ExecuteAutoSearch()
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::ExecuteAutoSearch(); },
        [](CDisplayManager& manager) {
            // The status mode is set before the event so that it is already 2 when the root's
            // OnStatusMessage runs.
            manager.SetStatusMode(2);
            TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnStatusMessage);
        });
}

int32_t CAnalysisDisplayGram::SetCurrentEventIndex(int32_t value)
{
    const uint16_t menu = MenuFunctionNow();
    const int32_t result = CAnalysisValidGram::SetCurrentEventIndex(value);
    // The base step has run by this point, so in the fault locator the new index is stored but no
    // redraw is asked for. A failure returns its own code.
    if (result != 0 || menu == kAnalysisGramFaultLocator) {
        return result;
    }
    return RunDisplayRefresh(GetDisplayContext(), [] { return 0; }, [menu](CDisplayManager& manager) {
        if (menu == kAnalysisGramMultiTrace) {
            RedrawCurrentRoot(manager);
        } else {
            TellRoot(EventListShowing(manager), &CRedrawingContainer::OnAnalysisResultChanged);
        }
    });
}

int32_t CAnalysisDisplayGram::SetCurrentEventIor(int32_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::SetCurrentEventIor(value); },
        [](CDisplayManager& manager) {
            // The view is read inside the reaction and not captured beforehand. View 1 gets the
            // narrower event; every other view redraws the root on show in full.
            if (manager.GetOtdrView() == kAnalysisGramEventListView) {
                TellRoot(manager.GetEventListRoot(), &CRedrawingContainer::OnAnalysisResultChanged);
            } else {
                RedrawCurrentRoot(manager);
            }
        });
}

int32_t CAnalysisDisplayGram::SetFunction53(const char* text)
{
    const int32_t result = CAnalysisValidGram::SetFunction53(text);
    // The view is looked up only once the base step has returned 0. Outside the event-list view
    // the text is stored without any redraw.
    if (result != 0 || OtdrView() != kAnalysisGramEventListView) {
        return result;
    }
    return RunDisplayRefresh(GetDisplayContext(), [] { return 0; }, [](CDisplayManager& manager) {
        TellRoot(manager.GetEventListRoot(), &CRedrawingContainer::OnAnalysisResultChanged);
    });
}

int32_t CAnalysisDisplayGram::SetFunction79(int32_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::SetFunction79(value); },
        [](CDisplayManager& manager) {
            TellRoot(EventListShowing(manager), &CRedrawingContainer::OnAnalysisResultChanged);
        });
}

int32_t CAnalysisDisplayGram::SetFunction93(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::SetFunction93(value); },
        [](CDisplayManager& manager) {
            // The two views get different events for the same change, which is why
            // EventListShowing, as used by SetFunction79, is not enough here.
            if (manager.GetOtdrView() == 0) {
                TellRoot(manager.GetOtdrRoot(), &CRedrawingContainer::OnAnalysisResultChanged);
            } else {
                TellRoot(manager.GetEventListRoot(), &CRedrawingContainer::OnEventEdited);
            }
        });
}

// Refreshes the waveforms held by both the OTDR and the fault-locator roots, whichever is on show,
// and then tells one root that the trace was reanalysed. currentRoot picks that root and also
// takes part in deciding on the trace rows.
template <typename Next>
int32_t CAnalysisDisplayGram::RunRecalculation(Next next, bool currentRoot)
{
    // With currentRoot true, menu 1 refreshes all trace rows and menu 13 does not. With
    // currentRoot false the rows are left alone and the menu is not read at all.
    const bool allRows = currentRoot && MenuFunctionNow() != kAnalysisGramMultiTrace;
    return RunDisplayRefresh(GetDisplayContext(), next, [allRows, currentRoot](CDisplayManager& manager) {
        COtdrRootContainer* otdr = manager.GetOtdrRoot();
        if (otdr != nullptr) {
            otdr->RefreshWaveform();
            if (allRows) {
                otdr->RefreshAllTraceRows();
            }
        }
        if (CFaultLocatorRootContainer* locator = manager.GetFaultLocatorRoot()) {
            locator->RefreshWaveform();
        }
        // Comes last so that the root handles the event with its waveform already refreshed.
        TellRoot(currentRoot ? manager.GetCurrentRoot() : otdr, &CRedrawingContainer::OnTraceReanalysed);
    });
}

int32_t CAnalysisDisplayGram::SetFunction55(uint16_t value)
{
    return RunRecalculation([&] { return CAnalysisValidGram::SetFunction55(value); }, true);
}

int32_t CAnalysisDisplayGram::SetFunction80(uint16_t value)
{
    return RunRecalculation([&] { return CAnalysisValidGram::SetFunction80(value); }, false);
}

int32_t CAnalysisDisplayGram::SetFunction84(uint16_t value)
{
    return RunRecalculation([&] { return CAnalysisValidGram::SetFunction84(value); }, false);
}

int32_t CAnalysisDisplayGram::SetFunction56(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::SetFunction56(value); },
        [value](CDisplayManager& manager) {
            if (COtdrRootContainer* otdr = manager.GetOtdrRoot()) {
                // The layout comes from the argument itself: value 4 sets layout 8, and value 9
                // sets layout 0. It is set before Redraw so that the redraw uses it.
                otdr->SetLayoutMode(LayoutForTraceView(value));
                otdr->Redraw();
            }
        });
}

int32_t CAnalysisDisplayGram::SetFunction81()
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::SetFunction81(); },
        [](CDisplayManager& manager) {
            if (COtdrRootContainer* otdr = manager.GetOtdrRoot()) {
                otdr->SetLayoutMode(kAnalysisGramMergeLayout);
                otdr->Redraw();
            }
        });
}

int32_t CAnalysisDisplayGram::RunFunction58(uint16_t value)
{
    // The view and the target slot are both read before the base step and captured by value, so
    // the event carries the slot that applied when the step was asked for.
    const uint16_t view = GetFunction56();
    // Views 1 and 6, the pair that shares layout 3, take the slot from the file area; the other
    // views take the current trace from the analysis area.
    const int32_t target = (view == 1 || view == 6)
                                   ? ReadDisplayWord(GetOwner(), kAreaFile, FileFunction::TraceLoadSlot)
                                   : ReadDisplayWord(GetOwner(), kAreaAnalysis, AnalysisFunction::CurrentTrace);
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::RunFunction58(value); },
        [value, target](CDisplayManager& manager) { TellRoot(manager.GetOtdrRoot(), &CRedrawingContainer::OnTraceStep, static_cast<int32_t>(value), target); });
}

int32_t CAnalysisDisplayGram::RunFunction138(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::RunFunction138(value); },
        [value](CDisplayManager& manager) {
            // The event takes two numbers. Here the first is fixed at 0 and the value goes second,
            // whereas RunFunction58 passes its value first and the slot second. RunFunction139
            // differs from this method only in passing 1 first.
            TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnTraceStep, 0, static_cast<int32_t>(value));
        });
}

int32_t CAnalysisDisplayGram::RunFunction139(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::RunFunction139(value); },
        [value](CDisplayManager& manager) {
            TellRoot(manager.GetCurrentRoot(), &CRedrawingContainer::OnTraceStep, 1, static_cast<int32_t>(value));
        });
}

int32_t CAnalysisDisplayGram::SetFunction59()
{
    const int32_t result = CAnalysisValidGram::SetFunction59();
    if (result == 0 && GetDisplayContext() != nullptr) {
        // EventListScreen is read after the base step, so the view switched to follows whatever
        // that step left in the menu area.
        GetDisplayContext()->SwitchEventListView(ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::EventListScreen));
    }
    return result;
}

// Shows the plain traces for kTraceFlashMilliseconds and then draws them in full again. The caller
// is held up for the whole pause. Both early returns come before the draw switch is touched, so
// they leave nothing to restore.
void CAnalysisDisplayGram::FlashTraces(CDisplayManager& manager)
{
    COtdrRootContainer* otdr = manager.GetOtdrRoot();
    if (otdr == nullptr) {
        return;
    }
    // Done before the panel is looked up, so the rows are refreshed even when there is no trace
    // panel to flash.
    otdr->RefreshAllTraceRows();
    CWaveManagementContainer* panel = otdr->GetTracePanel();
    if (panel == nullptr) {
        return;
    }
    // The plain traces reach the screen at once and stay there a moment.
    CWaveManagementContainer::SetFullDrawSwitch(0);
    // Drawn while the switch is 0; raising the switch before these two calls would lose the plain
    // picture.
    panel->Redraw();
    panel->RedrawIfRequested();
    // The display task holds the root plane while it dispatches: given back
    // for the pause so that the window task can show it.
    const bool held = HoldsWindow(kRootPlane);
    // Remembered because the plane is given back only if it was held on entry; a caller without it
    // must not end up holding it.
    if (held) {
        DetachWindow(kRootPlane);
    }
    // Signalled after the plane is released and before the pause, so the window task has the whole
    // pause in which to show the plain traces.
    ToolSignalWindowTask();
    DisplayGramPause(kTraceFlashMilliseconds);
    // The switch belongs to the class and not to this panel, so leaving it at 0 would carry over
    // to later drawing. It is back at 1 before the second Redraw below.
    CWaveManagementContainer::SetFullDrawSwitch(1);
    if (held) {
        // Taken again before the final drawing, so the caller gets the plane back in the state it
        // had on entry.
        AttachWindow(kRootPlane);
    }
    // The flag is raised before Redraw so that the waves are drawn again with the switch at 1,
    // replacing the plain picture.
    panel->SetWaveRedrawFlag(1);
    panel->Redraw();
}

int32_t CAnalysisDisplayGram::SetFunction65(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAnalysisValidGram::SetFunction65(value); },
        [this, value](CDisplayManager& manager) {
            // Only the value 1 flashes the traces and pauses; any other value, 0 included, sends
            // one refresh event to the OTDR root.
            if (value == 1) {
                FlashTraces(manager);
            } else {
                TellRoot(manager.GetOtdrRoot(), &CRedrawingContainer::OnTraceRefresh);
            }
        });
}

// The marker mode is set before the redraw so that the new picture shows it. Suspending the link
// passes 1 and resuming passes 0. Without an OTDR root nothing is drawn.
template <typename Next>
int32_t CAnalysisDisplayGram::RunMarkerLink(Next next, int32_t markerMode)
{
    return RunDisplayRefresh(GetDisplayContext(), next, [markerMode](CDisplayManager& manager) {
        if (COtdrRootContainer* otdr = manager.GetOtdrRoot()) {
            otdr->SetMarkerMode(markerMode);
            otdr->Redraw();
        }
    });
}

int32_t CAnalysisDisplayGram::SuspendCursorLink()
{
    return RunMarkerLink([&] { return CAnalysisValidGram::SuspendCursorLink(); }, 1);
}

int32_t CAnalysisDisplayGram::ResumeCursorLink()
{
    return RunMarkerLink([&] { return CAnalysisValidGram::ResumeCursorLink(); }, 0);
}

// Both calls go to one root pointer fetched once, so the list change and the redraw cannot land on
// different roots. The list event comes first so that the redraw works from the updated list.
template <typename Next>
int32_t CAnalysisDisplayGram::RunComparison(Next next)
{
    return RunDisplayRefresh(GetDisplayContext(), next, [](CDisplayManager& manager) {
        if (CRedrawingContainer* root = manager.GetCurrentRoot()) {
            root->OnAnalysisListChanged();
            root->Redraw();
        }
    });
}

int32_t CAnalysisDisplayGram::SetFunction140(uint16_t value)
{
    return RunComparison([&] { return CAnalysisValidGram::SetFunction140(value); });
}

int32_t CAnalysisDisplayGram::SetFunction141(uint16_t value)
{
    return RunComparison([&] { return CAnalysisValidGram::SetFunction141(value); });
}

int32_t CAnalysisDisplayGram::StoreValue196(int32_t first, int32_t second)
{
    // Both values are captured by reference, which holds because the base call is made while this
    // method is still running.
    return RunComparison([&] { return CAnalysisValidGram::StoreValue196(first, second); });
}
