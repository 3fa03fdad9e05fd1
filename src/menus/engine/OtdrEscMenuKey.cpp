/*
 * Handles a release in stages that all test the view active when the key came up. First come the
 * requests tied to that view, then HandleSpecialView, which may end the handling, and last the
 * base class's cancel. The stages are not exclusive: one view can pass through several of them, so
 * their order matters.
 */
#include "menus/engine/OtdrEscMenuKey.h"

#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "menus/engine/OtdrStartStopEventKey.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/status/InstrumentStatus.h"

namespace {

constexpr ActionRecord kEscClearsAnalysisMode{kAreaAnalysis, AnalysisFunction::AnalysisMode, 0, 0, 0};
constexpr ActionRecord kEscClearsProjectInfo{kAreaMultiFiber, MultiFiberFunction::ProjectState, 0, 0, 0};
constexpr GramFunctionKey kEscDifferenceMarkerExit{kAreaAnalysis, AnalysisFunction::ClearDifferentialAnalysis, 0, 0};
constexpr GramFunctionKey kEscTwoWayAnalysisExit{kAreaAnalysis, AnalysisFunction::ClearTwoWayAnalysis, 0, 0};
constexpr GramFunctionKey kEscEventAnalysisExit{kAreaMenu, MenuFunction::ExitEventAnalysis, 0, 0};
// Acquisition function 15: the acquisition mode; 1 reopens the event analysis.
constexpr GramFunctionKey kEscAcquisitionMode{kAreaAcquisition, AcquisitionFunction::MeasurementSetting, 0, 0};

} // namespace

// True ends the key's handling in OnKey. The event analysis and file-save branches do their extra
// work and answer false, so those views still go on to the ordinary cancel.
bool TOtdrEscMenuKey::HandleSpecialView(TView* active, uint8_t argument)
{
    MenuManager& manager = GetMenuManager();
    if (IsMenuView(active, MenuViewRole::EventAnalysisMenu)) {
        ExecuteGramFunction(kEscEventAnalysisExit);
    } else if (IsMenuSetView(MenuViewSet::EscClosingDialogs, active)) {
        manager.RequestCloseActive();
        // The active view is read anew here: the test is on what the close request left on top,
        // not on the dialog. The key is finished after this branch even when the test fails.
        if (IsMenuView(manager.GetActiveView(), MenuViewRole::OtdrAverageMenu) &&
            !GetInstrumentStatus().IsAveragingRunning()) {
            TOtdrStartStopEventKey::CloseToMeasurementMenu();
            ClearStartStopKeyRunning(StartStopKeyRole::Otdr);
            if (GetGramShortValue(kEscAcquisitionMode) == 1) {
                if (TView* analysis = GetMenuView(MenuViewRole::EventAnalysisMenu)) {
                    analysis->Open(argument);
                }
            }
        }
        return true;
    } else if (IsMenuView(active, MenuViewRole::EscExitDialog)) {
        active->Execute();
        return true;
    } else if (IsMenuSetView(MenuViewSet::FileSaveMenus, active)) {
        if (IMenuFileListings* listings = GetMenuFileListings()) {
            listings->ReloadFileDialog(0);
        }
    }
    return false;
}

void TOtdrEscMenuKey::OnKey(const UiEvent& event, uint8_t argument)
{
    if (event.phase != 1) {
        return;
    }
    MenuManager& manager = GetMenuManager();
    // Kept for the whole call. Later tests compare with this pointer although a cancel may already
    // have changed the stack.
    TView* const active = manager.GetActiveView();
    if (IsMenuSetView(MenuViewSet::AnalysisResetMenus, active)) {
        SetGramShortPreset(kEscClearsAnalysisMode);
    } else if (IsMenuView(active, MenuViewRole::DifferenceTraceMarkerMenu)) {
        ExecuteGramFunction(kEscDifferenceMarkerExit);
    } else if (IsMenuView(active, MenuViewRole::TwoWayTraceAnalysisMenu)) {
        ExecuteGramFunction(kEscTwoWayAnalysisExit);
    } else if (IsMenuView(active, MenuViewRole::MultiFiberInfoMenu)) {
        SetGramShortPreset(kEscClearsProjectInfo);
    }
    // Separate from the chain above, so a view that is in the reset set and in this one gets both
    // requests, the reset first.
    if (IsMenuSetView(MenuViewSet::AnalysisEscMenus, active)) {
        ExecuteGramFunction(GetKey());
    }
    if (active != nullptr && HandleSpecialView(active, argument)) {
        return;
    }
    if (IsMenuSetView(MenuViewSet::PointMarkerEscMenus, active)) {
        // An extra cancel: unless the view is also excluded below, the call further down cancels a
        // second time, then acting on whatever the first one left active.
        TEscMenuKey::OnKey(event, argument);
    }
    if (active == nullptr || IsMenuSetView(MenuViewSet::EscExclusions, active)) {
        return;
    }
    // Must come before the cancel, while the route dialog has not yet been asked to close.
    if (IsMenuView(active, MenuViewRole::RouteSelectDialog) && routeAction_ != nullptr &&
        !IsMenuViewOpen(MenuViewRole::RouteSetupMenu)) {
        routeAction_();
    }
    TEscMenuKey::OnKey(event, argument);
    // The file screen that the File key opened under its menu closes with it.
    if (IsMenuSetView(MenuViewSet::FileScreenMenus, active)) {
        TView* const below = manager.GetActiveView();
        // If the cancel left the menu itself on top, nothing more is closed. A null view is in no
        // set, so an empty stack ends here as well.
        if (below != active && IsMenuSetView(MenuViewSet::FileDialogs, below)) {
            below->Cancel();
        }
    }
}
