#pragma once
// The status bar across the top of the root screens (800 x 22): the clock,
// message, notice and power labels, the state and activity icons, battery,
// averaging progress, fibre count, schedule box, knob step and the grab
// handle, drawn from the shared screen state at every redraw; and the
// pull-down gesture on its grab handle. The bar is its own touch listener.
// The drag values and the external activity flag are process-wide atomics:
// the menu task writes them while the display task reads them.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/StatusTexts.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class CStatusContainer : public cGTContainer, public cGTMouseListener {
public:
    static constexpr int32_t kId = 2;
    static constexpr int32_t kHeight = 22;
    static constexpr int32_t kClockLabelId = 0;
    static constexpr int32_t kMessageLabelId = 2;
    static constexpr int32_t kNoticeLabelId = 3;
    static constexpr int32_t kPowerLabelId = 4;
    static constexpr size_t kTextBytes = 45;
    // The grab handle's centre column is width / 2 - this.
    static constexpr int32_t kHandleOffset = 30;

    // Starts with blink phase 0 and clears the external activity flag.
    CStatusContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                     ColourScheme* scheme, cGTContainer* parent);

    // The four labels, all height - 1 high at top: clock at (2, top) 136
    // wide, message at (210, top) and notice at (410, top) 120 wide and
    // centred, power at (750, top) 40 wide and centred. Once only.
    void CreateLabels(int32_t x, int32_t top, int32_t width, int32_t height, cGTContainer* parent);
    // Bar fill StatusFill and outline StatusOutline; clock text Text; message
    // text Text on StatusOutline; notice text Text, transparent; power text
    // Text on StatusFill.
    void ApplyColours();

    uint8_t GetBlinkPhase() const { return blinkPhase_.load(); }
    void ToggleBlinkPhase() { blinkPhase_.store(blinkPhase_.load() == 0 ? 1 : 0); }
    // Any non-zero phase is the on phase.
    void SetBlinkPhase(uint8_t phase) { blinkPhase_.store(phase != 0 ? 1 : 0); }
    // One flag for every status bar: the visible light source sets it while it
    // emits, and the activity icon shows while it is set.
    static void SetExternalActivity(uint8_t flag) { externalActivity_.store(flag); }
    static uint8_t GetExternalActivity() { return externalActivity_.load(); }

    // Steps 1 to 11: labels and their texts, state and activity icons, power
    // and battery, averaging bar, fibre count, schedule box, knob step and
    // grab handle.
    void Redraw() override;
    // The pull-down gesture (bar coordinates; kinds 3 press or move, 4
    // release).
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    int16_t GetStateIconIndex() const { return stateIcon_; }
    uint8_t IsActivityIconShown() const { return activityIcon_; }
    const char* GetFibreCountText() const { return fibreText_; }
    uint8_t IsPullDown() const { return pullDown_.load(); }
    // The drag's start and last y, -1 when no drag runs.
    static int32_t GetDragStartY() { return dragStartY_.load(); }
    static int32_t GetDragLastY() { return dragLastY_.load(); }

    // The label with the id (0, 2, 3 or 4) once created, else null.
    cGTTitleLabel* GetLabel(int32_t labelId) const;
    LabelSet* GetLabelSet() const { return labels_; }

    // Offers a screen-coordinate event to the bar's own listener (never to
    // its children): inside the bar or while it holds the pointer, and in a
    // hot zone hanging below the middle of the bar (70 x 50 pixels, centred
    // 30 pixels left of the middle).
    int32_t DispatchPointer(GtPointerEvent& event) override;

private:
    struct Inputs;
    uint32_t Word(SchemeEntry word) const;
    void UpdateTexts(const Inputs& in);
    void UpdateMessage(const Inputs& in);
    void UpdateNotice(const Inputs& in);
    void DrawIcons(const Inputs& in);
    void DrawPower(const Inputs& in);
    void DrawProgressBar(const Inputs& in);
    void DrawScheduleBox(const Inputs& in);
    void DrawKnobStep(const Inputs& in);
    void DrawGrabHandle();
    void DrawCurtain(int32_t menuFunction, int32_t y) const;
    void EndDrag(int32_t menuFunction);

    LabelSet* labels_;
    ColourScheme* scheme_;
    std::array<std::unique_ptr<cGTTitleLabel>, 4> labelItems_; // clock, message, notice, power
    uint8_t activityIcon_ = 0;
    int32_t activityX_ = 210;
    int32_t labelTop_ = 1;
    std::atomic<uint8_t> blinkPhase_{0};
    int32_t batteryIconY_ = 0;
    char messageText_[kTextBytes]{};
    char fibreText_[kTextBytes]{};
    BatteryTimeText batteryTime_;
    int16_t stateIcon_ = -1;
    std::atomic<uint8_t> pullDown_{0};

    static std::atomic<int32_t> dragStartY_;
    static std::atomic<int32_t> dragLastY_;
    // Set by the visible-light-source screen, read by the display task.
    static std::atomic<uint8_t> externalActivity_;
};
