/*
 * Chooses the root's fill from the Menu function and passes colour changes on to the status bar
 * and the content panel, while a tool state change redraws just the content panel.
 */
#include "screens/otdr/status/WarmUpAcquisitionRootContainer.h"

#include "screens/display/DisplayManager.h"

namespace {
}

void CWarmUpAcquisitionRootContainer::BuildChildren()
{
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    content_ = std::make_unique<CWarmUpAcquisitionContainer>(kContentId, 100, 30, 520, 440, GetLabelSet(),
                                                             GetColourScheme(), this);
}

void CWarmUpAcquisitionRootContainer::ApplyColours()
{
    ColourScheme* scheme = GetColourScheme();
    if (scheme == nullptr) {
        return;
    }
    const bool lightSource =
        GetDisplayManager().ReadSetting(DisplaySetting::MenuFunction) == kMenuFunctionLightSource;
    SetFillColourRef(scheme->GetColourRef(lightSource ? SchemeEntry::LightSourceFill : SchemeEntry::RootFill));
    // BuildChildren makes both children in one call, so statusBar_ being set means content_ can be
    // used as well.
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
        content_->ApplyColours();
    }
}

void CWarmUpAcquisitionRootContainer::OnToolStateChanged()
{
    if (content_ != nullptr) {
        content_->Redraw();
    }
}
