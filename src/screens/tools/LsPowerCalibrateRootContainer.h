#pragma once
// The light source's power calibration screen (id 35): the status bar, the
// optical power reading beside a small light-source panel, and a label
// asking for a patch cable. No launcher. Display task only.

#include "screens/display/SchemedRootContainer.h"

#include <cstdint>
#include <memory>

class cGTContentsLabel;
class CLightSourceContainer;
class COpticalPowerContainer;
class CStatusContainer;

class CLsPowerCalibrateRootContainer : public CSchemedRootContainer {
public:
    CLsPowerCalibrateRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
    ~CLsPowerCalibrateRootContainer() override;

    void BuildChildren();
    void ApplyColours();
    void InitialiseRoot() override { ApplyColours(); }
    // The whole screen, then the message label with message 3521 in the
    // current language.
    void Redraw() override;
    // Loads the scheme Display function 32 names, then redraws.
    void OnColourSchemeChanged() override;
    void OnLanguageChanged() override { Redraw(); }
    void OnPeriodicUpdate() override { OnPowerMeterChanged(); }
    // The status bar's blink phase flips and the status bar redraws.
    void OnPowerMeterChanged() override;
    // Only the reading parts of the optical power panel.
    virtual void UpdateReading();

    CStatusContainer* GetStatusBar() const { return statusBar_; }
    COpticalPowerContainer* GetPowerPanel() const { return power_.get(); }
    CLightSourceContainer* GetLightSourcePanel() const { return lightSource_.get(); }
    cGTContentsLabel* GetMessageLabel() const { return message_.get(); }

private:
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<COpticalPowerContainer> power_;
    std::unique_ptr<CLightSourceContainer> lightSource_;
    std::unique_ptr<cGTContentsLabel> message_;
};
