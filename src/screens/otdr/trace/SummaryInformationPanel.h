#pragma once
// The link summary of the OTDR screen: one row per measured wavelength with
// the total distance, total loss, total return loss and number of fault
// events, under a header and a pass/fail icon. Read-only; every value is read
// on each redraw. Display task only.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstddef>
#include <cstdint>

// The values of one summary row; empty texts for a row that shows nothing.
struct SummaryRowTexts {
    char wavelength[64];
    char distance[32];
    char loss[32];
    char returnLoss[32];
    char faults[16];
    bool lossFailed;
    bool faultsFailed;
};
// Row r (0-3) as the settings and traces give it.
SummaryRowTexts BuildSummaryRow(int32_t row);

class CSummaryInformationPanel : public cGTPanel {
public:
    static constexpr int32_t kRowCount = 4;

    CSummaryInformationPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent);

    void Redraw() override;

private:
    uint32_t SchemeWord(SchemeEntry word) const;
    // True when a wavelength in use fails.
    bool AnyWavelengthFails() const;
    void DrawGrid();
    void DrawSummaryRow(int32_t row);

    ColourScheme* scheme_;
};
