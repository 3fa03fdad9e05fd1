#pragma once
// The warm-up screen's content panel: a frame box with the waiting message,
// the temperature bar (from -15 to -10 degrees) and a picture above it that
// blinks with every second redraw.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/otdr/status/WarmUpBarContainer.h"

#include <cstdint>

// The frame box of the content panel: draws the waiting message.
class CWarmUpMessageBox : public cGTContainer {
public:
    CWarmUpMessageBox(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                      ColourScheme* scheme, cGTContainer* parent)
        : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
    {
    }
    void Redraw() override;

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
};

class CWarmUpAcquisitionContainer : public cGTContainer {
public:
    static constexpr int32_t kMessageBoxId = 1;
    static constexpr int32_t kBarId = 2;
    static constexpr int32_t kPictureX = 134;
    static constexpr int32_t kPictureY = 50;
    static constexpr int32_t kPictureWidth = 252;
    static constexpr int32_t kPictureHeight = 50;
    // The bar's scale, 1/10000 degree.
    static constexpr int32_t kFullScale = -100000;
    static constexpr int32_t kZero = -150000;

    CWarmUpAcquisitionContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                ColourScheme* scheme, cGTContainer* parent);

    // Only when visible: the bar follows the temperature, the panel is
    // drawn, and the picture shows on every second call.
    void Redraw() override;
    void ApplyColours();

    CWarmUpBarContainer& GetBar() { return bar_; }
    CWarmUpMessageBox& GetMessageBox() { return messageBox_; }
    // The temperature (1/10000 degree) rounded to whole tenths of a degree as
    // the bar shows it: (t + 500) / 1000 truncated toward zero, times 1000.
    static int32_t RoundTemperature(int32_t temperature);
    // The picture for the colour-scheme setting (3: the second picture).
    static const uint8_t* GetPicture(int32_t colourScheme);

private:
    ColourScheme* scheme_;
    CWarmUpMessageBox messageBox_;
    CWarmUpBarContainer bar_;
};
