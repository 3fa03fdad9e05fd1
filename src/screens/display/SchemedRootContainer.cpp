#include "screens/display/SchemedRootContainer.h"

#include "params/areas/GramText.h"
#include "screens/display/StatusContainer.h"

void CSchemedRootContainer::InitialiseRoot()
{
    if (scheme_ != nullptr) {
        SetFillColourRef(scheme_->GetColourRef(kSchemeRootFillWord));
    }
}

CStatusContainer* CSchemedRootContainer::BuildStatusBar()
{
    auto* statusBar = new CStatusContainer(CStatusContainer::kId, 0, 0, GetWidth(), CStatusContainer::kHeight,
                                           labels_, scheme_, this);
    statusBar->SetFrameShown(1);
    statusBar->CreateLabels(1, 1, GetWidth(), CStatusContainer::kHeight - 1, statusBar);
    return statusBar;
}

void CFiberScopeRootContainer::SetMessageText(const char* text)
{
    messageText_.fill('\0');
    CopyGramText(messageText_.data(), messageText_.size(), text, messageText_.size() - 1);
}
