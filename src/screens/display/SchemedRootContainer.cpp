#include "screens/display/SchemedRootContainer.h"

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

bool COtdrRootContainer::StepLayoutBack(uint16_t otdrViewWord)
{
    const int32_t before = layoutMode_;
    switch (layoutMode_) {
    case 0:
        break;
    case 3:
    case 4:
    case 6:
    case 8:
    case 10:
        layoutMode_ = 0;
        break;
    case 2:
        layoutMode_ = otdrViewWord == 2 ? 1 : 10;
        break;
    default:
        layoutMode_ -= 1;
        break;
    }
    return layoutMode_ != before;
}

bool COtdrRootContainer::ReturnToPlainLayout()
{
    if (layoutMode_ == 0) {
        return false;
    }
    layoutMode_ = 0;
    return true;
}
