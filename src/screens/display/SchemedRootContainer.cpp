/*
 * Fills a root screen from its colour scheme, if it has one, and builds the status bar it owns,
 * passing on its own label set and scheme.
 */
#include "screens/display/SchemedRootContainer.h"

#include "screens/display/StatusContainer.h"

CSchemedRootContainer::~CSchemedRootContainer() = default;

void CSchemedRootContainer::InitialiseRoot()
{
    if (scheme_ != nullptr) {
        SetFillColourRef(scheme_->GetColourRef(SchemeEntry::RootFill));
    }
}

CStatusContainer* CSchemedRootContainer::BuildStatusBar()
{
    // A second call destroys the earlier bar, so the returned pointer is good only until then.
    builtStatusBar_ = std::make_unique<CStatusContainer>(CStatusContainer::kId, 0, 0, GetWidth(),
                                                         CStatusContainer::kHeight, labels_, scheme_, this);
    CStatusContainer* const statusBar = builtStatusBar_.get();
    statusBar->SetFrameShown(1);
    statusBar->CreateLabels(1, 1, GetWidth(), CStatusContainer::kHeight - 1, statusBar);
    return statusBar;
}
