#pragma once
// The launcher's light-source (LS) and visible-light-source (VLS) panels:
// the tool's state with ON and OFF buttons and the blinking laser warning;
// the LS panel also shows its wavelength in digits and its modulation, and
// in the full layout detail rows for both settings.

#include "screens/tools/UtilToolPanel.h"

#include <cstdint>

class CUtilLsPanel : public CUtilDetailToolPanel {
public:
    CUtilLsPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                 ColourScheme* scheme, cGTContainer* parent);

    void ApplyLayout(bool full) override;
    void Redraw() override;

protected:
    // Locks the launcher plane, clears the panel, acts, redraws it, unlocks
    // and wakes the window task.
    void OnRelease(int32_t x, int32_t y) override;

private:
    void Act(int32_t x, int32_t y);
    void DrawWavelength();
};

class CUtilVlsPanel : public CUtilToolPanel {
public:
    CUtilVlsPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                  ColourScheme* scheme, cGTContainer* parent);

    void ApplyLayout(bool full) override;
    void Redraw() override;

protected:
    void OnRelease(int32_t x, int32_t y) override;
};
