/*
 * Puts one tool screen together from a status bar, a single panel and the launcher that the base
 * class supplies. BuildChildren creates them; the other methods pass colour changes, ticks and
 * messages on to whichever children exist, so they can run before it. Colours are only stored in
 * the widgets, and a redraw makes them visible.
 */
#include "screens/tools/LightSourceRootContainer.h"

#include "screens/display/StatusContainer.h"
#include "screens/tools/LightSourceContainer.h"
#include "screens/tools/ToolPanelSupport.h"

CLightSourceRootContainer::CLightSourceRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                     LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CToolLauncherRootContainer(id, x, y, width, height, labels, scheme, parent)
{
}

CLightSourceRootContainer::~CLightSourceRootContainer() = default;

void CLightSourceRootContainer::BuildChildren()
{
    // The status bar pointer doubles as the built mark, so a second call keeps the existing
    // children.
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    panel_ = std::make_unique<CLightSourceContainer>(35, 160, 90, 360, 380, GetLabelSet(), GetColourScheme(), this);
    panel_->SetFrameShown(1);
    BuildLauncher();
}

void CLightSourceRootContainer::ApplyColours()
{
    SetFillColour(ToolSchemeWord(GetColourScheme(), SchemeEntry::RootFill));
    if (panel_ != nullptr) {
        panel_->ApplyColours();
    }
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
}

void CLightSourceRootContainer::Redraw()
{
    // The container paints first, because the launcher and touch keys lie on top of it.
    cGTContainer::Redraw();
    RedrawLauncher(1);
    DrawToolTouchKeys(*this, true);
}

void CLightSourceRootContainer::OnStatusMessage()
{
    if (statusBar_ != nullptr) {
        statusBar_->Redraw();
    }
}

void CLightSourceRootContainer::OnPeriodicUpdate()
{
    if (statusBar_ != nullptr) {
        statusBar_->ToggleBlinkPhase();
        statusBar_->Redraw();
    }
    RedrawLauncher(0);
}

void CLightSourceRootContainer::RedrawPanels()
{
    if (statusBar_ != nullptr) {
        statusBar_->Redraw();
    }
    if (panel_ != nullptr) {
        panel_->Redraw();
    }
}
