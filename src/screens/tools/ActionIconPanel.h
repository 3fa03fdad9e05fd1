#pragma once
// The touch icon bars of the OTDR screens. The tool bar (automatic placement
// 0; id 52 at 223,560, 450 x 40) holds nine quick actions: measurement keys,
// scale reset and two save actions; while its open flag is clear only its
// lower half shows. The cursor bar (automatic placement 1; id 54, 25 high)
// floats above the trace at the cursor with cursor, marker and event
// actions. Drawn on the display task as children of their root, touched on
// the menu task; they change settings only by posted requests.

#include "gfx/toolkit/GTContainer.h"
#include "params/values/LabelSet.h"

#include <atomic>
#include <cstdint>

class ColourScheme;

class CActionIconPanel : public cGTPanel, public cGTMouseListener {
public:
    static constexpr int32_t kCellWidth = 50;
    static constexpr int32_t kCursorBarHeight = 25;

    CActionIconPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                     ColourScheme* scheme, cGTContainer* parent);

    void SetAutoPlacement(uint8_t flag) { autoPlacement_.store(flag); }
    uint8_t IsAutoPlacement() const { return autoPlacement_.load(); }
    // 1 also starts the timer task's highlight countdown.
    void SetOpen(uint8_t flag);
    uint8_t IsOpen() const { return open_.load(); }
    // While one of the nine suppressing menu views is active, or the remote
    // control cluster is open.
    bool IsBlockedByMenuView() const;
    // Ten frames of a rectangle shrinking from the screen towards left..right
    // (absolute x) and the bar's bottom, on the overlay plane, which is left
    // clear.
    void PlayShrinkAnimation(int32_t left, int32_t right);

    void Redraw() override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    // The cursor bar's width for the OTDR root's layout and marker modes.
    static int32_t CursorBarWidth(int32_t layoutMode, int32_t markerMode);
    // Centred on the cursor column of the trace panel, held between 0 and
    // the panel's right edge less the width, bottom on the panel's top.
    void PlaceCursorBar(int32_t cursorColumn, const cGTComponent& tracePanel);

private:
    bool IsToolBarSuppressed() const;
    void DrawToolBar();
    void DrawCursorBar();
    // True when the release was handled (the root is then redrawn).
    bool HandleToolBarRelease(int32_t x);
    void HandleCursorBarRelease(int32_t x);
    void RedrawRoot();
    void RunMeasurementCell(uint16_t keyCode, bool secondDialog);
    void RunSaveCell();
    void RunQuickSaveCell();

    std::atomic<uint8_t> open_{0};
    std::atomic<uint8_t> autoPlacement_{0};
    ColourScheme* scheme_;
};
