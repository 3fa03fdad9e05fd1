#pragma once
// A dialog button that also shows a registered image, its top-left corner on
// the button rectangle's, drawn after every face painting.

#include "widgets/controls/Button.h"

#include <cstdint>

class TBitmapButton : public TActionButton {
public:
    TBitmapButton(ButtonDescriptor* descriptor, int32_t imageId, uint8_t closeAfterAction, TWindow* owner);

    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;

    int32_t GetImageId() const { return imageId_; }

private:
    void DrawButtonImage();

    int32_t imageId_;
};
