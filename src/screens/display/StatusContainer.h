#pragma once
// The status bar across the top of the root screens (800 x 22): the clock,
// message, notice and power labels, the blink phase of the status message
// and the process-wide external activity flag.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class CStatusContainer : public cGTContainer {
public:
    static constexpr int32_t kId = 2;
    static constexpr int32_t kHeight = 22;
    static constexpr int32_t kClockLabelId = 0;
    static constexpr int32_t kMessageLabelId = 2;
    static constexpr int32_t kNoticeLabelId = 3;
    static constexpr int32_t kPowerLabelId = 4;

    // Starts with blink phase 0 and clears the external activity flag.
    CStatusContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                     ColourScheme* scheme, cGTContainer* parent);

    // The four labels, all height - 1 high at top: clock at (2, top) 136
    // wide, message at (210, top) and notice at (410, top) 120 wide and
    // centred, power at (750, top) 40 wide and centred. Once only.
    void CreateLabels(int32_t x, int32_t top, int32_t width, int32_t height, cGTContainer* parent);
    // Bar fill word 11 and outline word 12; clock text word 0; message text
    // word 0 on fill word 12; notice text word 0, transparent; power text
    // word 0 on fill word 11.
    void ApplyColours();

    uint8_t GetBlinkPhase() const { return blinkPhase_.load(); }
    void ToggleBlinkPhase() { blinkPhase_.store(blinkPhase_.load() == 0 ? 1 : 0); }
    static void SetExternalActivity(uint8_t flag) { externalActivity_.store(flag); }
    static uint8_t GetExternalActivity() { return externalActivity_.load(); }

    // The label with the id (0, 2, 3 or 4) once created, else null.
    cGTTitleLabel* GetLabel(int32_t labelId) const;
    LabelSet* GetLabelSet() const { return labels_; }

    // Offers a screen-coordinate event to the bar's own listener (never to
    // its children): inside the bar or while it holds the pointer, and in a
    // hot zone hanging below the middle of the bar (70 x 50 pixels, centred
    // 30 pixels left of the middle).
    int32_t DispatchPointer(GtPointerEvent& event) override;

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTTitleLabel>, 4> labelItems_; // clock, message, notice, power
    std::atomic<uint8_t> blinkPhase_{0};

    // Set by the visible-light-source screen, read by the display task.
    static std::atomic<uint8_t> externalActivity_;
};
