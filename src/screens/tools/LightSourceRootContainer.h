#pragma once
// The light source's screen (id 34, display mode 3): the status bar, the
// light-source panel and the utility launcher. The periodic tick makes the
// status bar blink and redraws the launcher. Display task only.

#include "screens/tools/ToolLauncherRootContainer.h"

#include <cstdint>
#include <memory>

class CLightSourceContainer;
class CStatusContainer;

class CLightSourceRootContainer : public CToolLauncherRootContainer {
public:
    CLightSourceRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                              ColourScheme* scheme, cGTContainer* parent);
    ~CLightSourceRootContainer() override;

    void BuildChildren();
    void ApplyColours();
    void InitialiseRoot() override { ApplyColours(); }
    void Redraw() override;
    // The status bar only.
    void OnStatusMessage() override;
    // The status bar's blink phase flips; the status bar and the launcher
    // (without clearing) redraw.
    void OnPeriodicUpdate() override;
    // The status bar, then the light-source panel.
    virtual void RedrawPanels();

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    CLightSourceContainer* GetPanel() const { return panel_.get(); }

private:
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<CLightSourceContainer> panel_;
};
