/*
 * Builds two pairs of search panel and event table on the same screen area and lets the list mode
 * choose which pair is visible. SetListMode stores the mode and sets the visibility; the event
 * handlers then find the current pair through GetSearchPanel and GetListPanel, which read the
 * stored mode. statusBar_ doubles as the built flag: until BuildChildren has run, the events fall
 * back to Redraw and the setup methods skip the panels.
 */
#include "screens/otdr/trace/EventListRootContainer.h"

#include "screens/display/ScreenPlanes.h"

namespace {

constexpr int32_t kEventListSearchX = 0;
constexpr int32_t kEventListSearchY = 22;
constexpr int32_t kEventListSearchWidth = 520;
constexpr int32_t kEventListSearchHeight = 180;
constexpr int32_t kEventListTableX = 4;
constexpr int32_t kEventListTableY = 200;
constexpr int32_t kEventListTableWidth = 666;
constexpr int32_t kEventListTableHeight = 380;

} // namespace

void CEventListRootContainer::BuildChildren()
{
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    normalSearch_ = std::make_unique<CNormalAutoSearchInfomationContainer>(
        kNormalSearchId, kEventListSearchX, kEventListSearchY, kEventListSearchWidth, kEventListSearchHeight,
        GetLabelSet(), GetColourScheme(), this);
    mergeSearch_ = std::make_unique<CMergeAutoSearchInfomationContainer>(
        kMergeSearchId, kEventListSearchX, kEventListSearchY, kEventListSearchWidth, kEventListSearchHeight,
        GetLabelSet(), GetColourScheme(), this);
    normalSearch_->CreateLabels(kEventListSearchX, kEventListSearchY, kEventListSearchWidth, kEventListSearchHeight,
                                normalSearch_.get());
    mergeSearch_->CreateLabels(kEventListSearchX, kEventListSearchY, kEventListSearchWidth, kEventListSearchHeight,
                               mergeSearch_.get());
    normalList_ = std::make_unique<CNormalEventListContainer>(kNormalListId, kEventListTableX, kEventListTableY,
                                                              kEventListTableWidth, kEventListTableHeight,
                                                              GetLabelSet(), GetColourScheme(), this);
    mergeList_ = std::make_unique<CMergeEventListContainer>(kMergeListId, kEventListTableX, kEventListTableY,
                                                            kEventListTableWidth, kEventListTableHeight, GetLabelSet(),
                                                            GetColourScheme(), this);
    normalList_->SetVisibleRowCount(kVisibleLines);
    mergeList_->SetVisibleRowCount(kVisibleLines);
    // Both pairs are made at the same coordinates, so one has to be hidden before the first
    // drawing.
    ShowListMode(0);
}

void CEventListRootContainer::SetListMode(int32_t mode)
{
    if (mode != 0 && mode != 1) {
        return;
    }
    // The range check above keeps the narrowing to 16 bits lossless.
    listMode_.store(static_cast<int16_t>(mode));
    ShowListMode(mode);
}

// A mode other than 1 counts as 0, and the mode is not stored: called alone with 1 while 0 is
// stored, this would show the merged pair while GetListPanel still returns the single-trace table.
void CEventListRootContainer::ShowListMode(int32_t mode)
{
    if (statusBar_ == nullptr) {
        return;
    }
    const int32_t merged = mode == 1 ? 1 : 0;
    mergeList_->SetVisible(merged);
    mergeSearch_->SetVisible(merged);
    normalList_->SetVisible(1 - merged);
    normalSearch_->SetVisible(1 - merged);
}

CAutoSearchInfomationContainer* CEventListRootContainer::GetSearchPanel() const
{
    if (GetListMode() == 1) {
        return mergeSearch_.get();
    }
    return normalSearch_.get();
}

// Null until BuildChildren has run, so the event handlers check statusBar_ before they use the
// result.
CEventListContainer* CEventListRootContainer::GetListPanel() const
{
    if (GetListMode() == 1) {
        return mergeList_.get();
    }
    return normalList_.get();
}

void CEventListRootContainer::ScrollListsToTop()
{
    if (statusBar_ != nullptr) {
        // The hidden list is scrolled too, so a later mode switch does not bring back its old
        // position.
        normalList_->ScrollToTop();
        mergeList_->ScrollToTop();
    }
}

void CEventListRootContainer::Reset()
{
    ApplyColours();
    SetUpPanels();
    SetListMode(0);
}

void CEventListRootContainer::ApplyColours()
{
    // The base version is named explicitly: the virtual InitialiseRoot leads to Reset, which calls
    // this method again, so an unqualified call would never end.
    CSchemedRootContainer::InitialiseRoot();
    if (statusBar_ == nullptr) {
        return;
    }
    statusBar_->ApplyColours();
    normalSearch_->ApplyColours();
    mergeSearch_->ApplyColours();
    normalList_->ApplyColours();
    mergeList_->ApplyColours();
}

void CEventListRootContainer::SetUpPanels()
{
    if (statusBar_ == nullptr) {
        return;
    }
    normalSearch_->UpdateCaptions();
    mergeSearch_->UpdateCaptions();
    normalList_->SetUpColumns();
    mergeList_->SetUpColumns();
}

void CEventListRootContainer::Redraw()
{
    ApplyColours();
    SetUpPanels();
    cGTContainer::Redraw();
    // The planes are cleared after the root is drawn, and the launcher comes last so that none of
    // these clears can wipe it.
    ClearLayerWindow(kWarmUpPlane, 0, 0, GetWidth(), GetHeight());
    ClearLayerWindow(kSideStripPlane, 0, 0, 0, 450);
    ClearLayerWindow(kTopStripPlane, 0, 0, 800, 0);
    ClearLayerWindow(kOverlayPlane, 0, 0, 799, 599);
    RedrawLauncher(1);
}

void CEventListRootContainer::OnAnalysisResultChanged()
{
    if (statusBar_ == nullptr) {
        Redraw();
        return;
    }
    statusBar_->Redraw();
    GetListPanel()->Redraw();
}

void CEventListRootContainer::OnEventEdited()
{
    if (statusBar_ == nullptr) {
        Redraw();
        return;
    }
    GetSearchPanel()->Redraw();
    GetListPanel()->Redraw();
}

void CEventListRootContainer::OnPeriodicUpdate()
{
    if (statusBar_ != nullptr) {
        // The phase flips before the drawing, so that this same redraw already shows the new one.
        statusBar_->ToggleBlinkPhase();
    }
    Redraw();
}
