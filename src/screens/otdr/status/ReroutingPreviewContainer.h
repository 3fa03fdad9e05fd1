#pragma once
// The rerouting screen's preview panel: six captioned rows (before work,
// after work, wavelength, distance range, pulse width, judgement), each a
// caption, " : ", a value and a unit item. The rows carry captions only.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/LumpLabelSet.h"

#include <array>
#include <cstdint>
#include <memory>

class CReroutingPreviewContainer : public cGTContainer {
public:
    static constexpr int32_t kRowCount = 6;
    static constexpr int32_t kCaptionItem = 0;
    static constexpr int32_t kSeparatorItem = 1;
    static constexpr int32_t kValueItem = 2;
    static constexpr int32_t kUnitItem = 3;

    CReroutingPreviewContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                               ColourScheme* scheme, cGTContainer* parent);

    // When visible: each row's caption from its label item, then the panel
    // and its rows.
    void Redraw() override;

    cGTLumpLabelSet* GetRow(int32_t row) const;
    // The label item whose caption the row shows.
    static int32_t GetRowLabelItem(int32_t row);

private:
    LabelSet* labels_;
    std::array<std::unique_ptr<cGTLumpLabelSet>, kRowCount> rows_;
    // Beside the distance-range and pulse-width rows (ids 7 and 8).
    std::array<std::unique_ptr<cGTTitleLabel>, 2> titles_;
};
