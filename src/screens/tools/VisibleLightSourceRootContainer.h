#pragma once
// The visible light source's screen (id 38): the status bar, the visible
// light source panel and the utility launcher. The periodic and progress
// ticks make the status bar and the emission picture blink. Display task.

#include "screens/tools/ToolLauncherRootContainer.h"

#include <cstdint>
#include <memory>

class CStatusContainer;
class CVisibleLightSourceContainer;

class CVisibleLightSourceRootContainer : public CToolLauncherRootContainer {
public:
    CVisibleLightSourceRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
    ~CVisibleLightSourceRootContainer() override;

    void BuildChildren();
    void ApplyColours();
    void InitialiseRoot() override { ApplyColours(); }
    void Redraw() override;
    // The progress tick, then the launcher without clearing.
    void OnPeriodicUpdate() override;
    // The status bar's blink phase and the panel's blink flag flip, then
    // the whole screen redraws.
    void OnToolStateChanged() override;
    // The status bars' shared external activity flag (1 on, 0 off).
    virtual void SetStatusIndicator(uint8_t on);

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    CVisibleLightSourceContainer* GetPanel() const { return panel_.get(); }

private:
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<CVisibleLightSourceContainer> panel_;
};
