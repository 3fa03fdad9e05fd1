#pragma once
// One line with the cursor caption, the cursor distance and, in some views,
// the cursor level, with a tab handle at its right end.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <cstdint>
#include <memory>

class CCursorInfomationContainer : public cGTContainer {
public:
    static constexpr int32_t kCaptionId = 0;
    static constexpr int32_t kSeparatorId = 1;
    static constexpr int32_t kValueId = 2;
    static constexpr int32_t kSecondValueId = 3;

    CCursorInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                               ColourScheme* scheme, cGTContainer* parent);

    // The four labels from x offset a in the parent, at y 0 with the panel's
    // height (y, width and height are not used).
    void CreateLabels(int32_t a, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    void SetHandleShown(uint8_t shown) { handleShown_ = shown; }
    uint8_t IsHandleShown() const { return handleShown_; }
    void ApplyColours();
    void UpdateCaptions();
    // The cursor distance; the cursor level in the views that show it.
    void UpdateValues();
    void Redraw() override;

    cGTTitleLabel* GetLabel(int32_t id) const;

private:
    void DrawHandle();

    LabelSet* labels_;
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTTitleLabel>, 4> labelItems_;
    uint8_t handleShown_ = 1;
};
