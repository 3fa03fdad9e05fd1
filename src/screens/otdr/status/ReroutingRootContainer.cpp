/*
 * Creates the status bar and the three panels once, then redraws the list and the preview on
 * request.
 */
#include "screens/otdr/status/ReroutingRootContainer.h"

void CReroutingRootContainer::Build()
{
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    statusBar_->ApplyColours();
    list_ = std::make_unique<CReroutingListContainer>(kListId, 5, 45, 535, 252, this);
    preview_ = std::make_unique<CReroutingPreviewContainer>(kPreviewId, 8, 304, 524, 155, GetLabelSet(),
                                                            GetColourScheme(), this);
    preview_->SetFrameShown(1);
    summary_ = std::make_unique<CReroutingJudgeSummaryPanel>(kSummaryId, 540, 390, 90, 80, this);
}

void CReroutingRootContainer::RedrawPanels()
{
    // Build creates the list and the preview together, so before it runs there is nothing to
    // redraw.
    if (list_ == nullptr) {
        return;
    }
    list_->Redraw();
    preview_->Redraw();
}
