#include "screens/tools/VisibleLightSourceRootContainer.h"

#include "screens/display/StatusContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/VisibleLightSourceContainer.h"

CVisibleLightSourceRootContainer::CVisibleLightSourceRootContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                                   int32_t height, LabelSet* labels,
                                                                   ColourScheme* scheme, cGTContainer* parent)
    : CToolLauncherRootContainer(id, x, y, width, height, labels, scheme, parent)
{
}

CVisibleLightSourceRootContainer::~CVisibleLightSourceRootContainer() = default;

void CVisibleLightSourceRootContainer::BuildChildren()
{
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    panel_ =
        std::make_unique<CVisibleLightSourceContainer>(3, 155, 120, 369, 297, GetLabelSet(), GetColourScheme(), this);
    panel_->SetFrameShown(1);
    panel_->BuildChildren();
    BuildLauncher();
}

void CVisibleLightSourceRootContainer::ApplyColours()
{
    SetFillColour(ToolSchemeWord(GetColourScheme(), SchemeEntry::RootFill));
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
    if (panel_ != nullptr) {
        panel_->ApplyColours();
    }
}

void CVisibleLightSourceRootContainer::Redraw()
{
    cGTContainer::Redraw();
    RedrawLauncher(1);
    DrawToolTouchKeys(*this, true);
}

void CVisibleLightSourceRootContainer::OnPeriodicUpdate()
{
    OnToolStateChanged();
    RedrawLauncher(0);
}

void CVisibleLightSourceRootContainer::OnToolStateChanged()
{
    if (statusBar_ != nullptr) {
        statusBar_->ToggleBlinkPhase();
    }
    if (panel_ != nullptr) {
        panel_->ToggleBlink();
    }
    Redraw();
}

void CVisibleLightSourceRootContainer::SetStatusIndicator(uint8_t on)
{
    CStatusContainer::SetExternalActivity(on != 0 ? 1 : 0);
}
