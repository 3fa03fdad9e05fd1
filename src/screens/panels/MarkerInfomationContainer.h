#pragma once
// The marker information panel below the trace: splice loss and return loss
// (or reflectance) in a top box, and for each section between marker points
// its loss, distance and loss per distance unit in a box of its own, each
// section named by its icon. In layout mode 2 it shows the current event's
// values instead of the marker's. Display task only.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/panels/MarkerInfomationOnWaveContainer.h"

#include <array>
#include <cstdint>
#include <memory>

class CMarkerInfomationContainer : public cGTContainer {
public:
    static constexpr int32_t kTopHeight = 61;
    static constexpr int32_t kSectionTop = 60;

    CMarkerInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                               ColourScheme* scheme, cGTContainer* parent);

    void BuildLabels(int32_t x0, int32_t y0, int32_t width, int32_t height, cGTContainer* parent);
    void ApplyColours();
    void UpdateTexts();
    void UpdateValueTexts();
    cGTComponent* SetHeight(int32_t height) override;
    void Redraw() override;
    void DrawSectionIcons();

    // 0 top, 1 left section, 2 right section.
    cGTContainer* GetBox(int32_t n) const;
    // The value and unit labels of entry e0-e7.
    cGTTitleLabel* GetValueLabel(int32_t entry) const;
    cGTTitleLabel* GetUnitLabel(int32_t entry) const;
    cGTTitleLabel* GetCaption(int32_t n) const;

private:
    cGTTitleLabel* AddLabel(cGTContainer& box, int32_t x, int32_t y, int32_t width, int32_t height, bool right);

    LabelSet* labels_;
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTContainer>, 3> boxes_;
    std::array<std::unique_ptr<cGTTitleLabel>, kMarkerInformationLabels> owned_;
    int32_t ownedCount_ = 0;
    std::array<cGTTitleLabel*, 2> captions_{};
    std::array<cGTTitleLabel*, 2> gaps_{};
    std::array<cGTTitleLabel*, kMarkerInformationEntries> values_{};
    std::array<cGTTitleLabel*, kMarkerInformationEntries> units_{};
};
