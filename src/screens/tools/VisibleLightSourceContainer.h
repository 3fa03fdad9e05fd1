#pragma once
// The visible light source's panel: the title, the picture area with the
// light-source symbol and, while the light is on, the emission picture on
// every other redraw, the framed warning and, in factory mode, the
// adjustment row. Drawn on the display task; touches reach OnPointer on the
// menu task, which only opens the adjustment dialog.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>
#include <memory>

class cGTTitleLabel;

class CVisibleLightSourceContainer : public cGTContainer, public cGTMouseListener {
public:
    CVisibleLightSourceContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                 ColourScheme* scheme, cGTContainer* parent);
    ~CVisibleLightSourceContainer() override;

    void BuildChildren();
    void ApplyColours();
    void ShowTitle();
    void ToggleBlink() { blink_ = blink_ == 0 ? 1 : 0; }
    uint8_t GetBlink() const { return blink_; }
    void Redraw() override;
    void DrawArrowMark(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    cGTTitleLabel* GetTitle() const { return title_.get(); }
    cGTContainer* GetPictureArea() const { return pictureArea_.get(); }

private:
    uint32_t SchemeColour(SchemeEntry entry) const;

    LabelSet* labels_;
    ColourScheme* scheme_;
    uint8_t blink_ = 0;
    std::unique_ptr<cGTTitleLabel> title_;
    std::unique_ptr<cGTContainer> pictureArea_;
    std::unique_ptr<cGTContainer> warningArea_;
    uint32_t warningFrame_ = kGtColourNone;
};
