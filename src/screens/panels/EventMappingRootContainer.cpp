/*
 * Creates the child views of one screen and draws, recolours and blinks them as a group.
 * BuildChildren has to run before InitialiseRoot, or the table columns and overview defaults are
 * not set. A non-null status_ is the sign that the children exist; without it the methods fall
 * back to the base class work. The two key pictures are not children, so the root paints them
 * itself after the others.
 */
#include "screens/panels/EventMappingRootContainer.h"

#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/trace/NormalEventListContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/SummaryInformationPanel.h"
#include "screens/panels/EventMappingContainer.h"
#include "screens/panels/EventMappingOverViewContainer.h"
#include "screens/panels/EventMappingPictures.h"

namespace {

constexpr int32_t kEventMapListRows = 6;
constexpr int32_t kEventMapKeyY = 466;
constexpr int32_t kEventMapEscKeyX = 760;
constexpr int32_t kEventMapMenuKeyX = 690;
constexpr int32_t kEventMapLauncherBottom = 578;

} // namespace

CEventMappingRootContainer::~CEventMappingRootContainer() = default;

void CEventMappingRootContainer::BuildChildren()
{
    // A second call changes nothing, so pointers obtained from the getters stay valid.
    if (status_ != nullptr) {
        return;
    }
    LabelSet* const labels = GetLabelSet();
    ColourScheme* const scheme = GetColourScheme();
    status_ = BuildStatusBar();
    strip_ = std::make_unique<CEventMappingOverViewContainer>(kStripId, 0, 185, 670, 50, labels, scheme, this);
    row_ = std::make_unique<CEventMappingContainer>(kCellRowId, 4, 235, 666, 175, labels, scheme, this);
    row_->CreateCells();
    row_->ApplyColours();
    list_ = std::make_unique<CNormalEventListContainer>(kEventListId, 4, 420, 666, 160, labels, scheme, this);
    list_->SetVisibleRowCount(kEventMapListRows);
    list_->SetTabMark(0);
    overview_ = std::make_unique<COverViewManagementContainer>(kOverviewId, 680, 489, 120, 91, labels, scheme, this);
    summary_ = std::make_unique<CSummaryInformationPanel>(kSummaryId, 4, 30, 666, 150, labels, scheme, this);
}

void CEventMappingRootContainer::InitialiseRoot()
{
    ApplyColours();
    if (status_ == nullptr) {
        return;
    }
    list_->SetUpColumns();
    overview_->SetOverviewDefaults();
}

void CEventMappingRootContainer::ApplyColours()
{
    // The base version is named explicitly. An unqualified call would reach this class's override,
    // which calls ApplyColours again without end.
    CSchemedRootContainer::InitialiseRoot();
    if (status_ == nullptr) {
        return;
    }
    status_->ApplyColours();
    row_->ApplyColours();
    strip_->ApplyColours();
    list_->ApplyColours();
}

void CEventMappingRootContainer::Redraw()
{
    ClearLayerWindow(kWarmUpPlane, 0, 0, GetWidth(), GetHeight());
    ClearLayerWindow(kSideStripPlane, 0, 0, 0, 450);
    ClearLayerWindow(kTopStripPlane, 0, 0, 799, 0);
    ClearLayerWindow(kOverlayPlane, 0, 0, 799, 599);
    ClearLayerWindow(kLauncherPlane, 0, 0, 799, kEventMapLauncherBottom);
    if (status_ == nullptr) {
        // Before the children exist, the planes are still cleared and the base class draws.
        cGTContainer::Redraw();
        return;
    }
    // The waveform is taken again on each full redraw. The periodic update only calls Refresh,
    // without this step.
    overview_->CacheCurrentWaveformOverview();
    overview_->Refresh();
    cGTContainer::Redraw();
    summary_->Redraw();
    DrawKeyPictures();
}

void CEventMappingRootContainer::OnTraceLoaded()
{
    // A trace may arrive before BuildChildren; the overview is then skipped and Redraw takes its
    // short path.
    if (overview_ != nullptr) {
        overview_->CacheCurrentWaveformOverview();
    }
    Redraw();
}

void CEventMappingRootContainer::OnPeriodicUpdate()
{
    if (status_ == nullptr) {
        Redraw();
        return;
    }
    // Both phases flip before anything is drawn, so this tick already shows the new state.
    status_->ToggleBlinkPhase();
    row_->ToggleBlink();
    // During an event search only the status bar is redrawn. The cell row's phase still flips, but
    // the row is not painted from here until the search ends.
    if (GetInstrumentStatus().IsEventSearchRunning()) {
        status_->Redraw();
    } else {
        overview_->Refresh();
        cGTContainer::Redraw();
        summary_->Redraw();
    }
    DrawKeyPictures();
}

void CEventMappingRootContainer::DrawKeyPictures()
{
    // The keys cover rows 466 to 485, just above the overview placed at 489.
    PutImageIn(kEventMapEscKeyX, kEventMapKeyY, kEventMapEscKeyWidth, kEventMapKeyHeight, GetEventMapEscKeyPicture());
    PutImageIn(kEventMapMenuKeyX, kEventMapKeyY, kEventMapMenuKeyWidth, kEventMapKeyHeight,
               GetEventMapMenuKeyPicture());
}
