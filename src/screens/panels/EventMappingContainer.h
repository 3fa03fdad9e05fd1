#pragma once
// The cell row of the event map screen: five cells on an off-screen canvas
// show the current map item in the middle and two neighbours on each side,
// with the fibre between them and the section distances; under them the
// distances of the items and the current item's splice and return loss.
// Without analysed items it shows a running-measurement picture with the
// acquisition conditions or a guidance picture.
//
// Drawn on the display task. Pointer events arrive on the menu task: a drag
// slides the canvas, a release snaps it back or commits the neighbour, a tap
// brings the tapped cell to the middle (the middle cell opens the event-type
// selector). Each animation frame redraws the row with the root plane's
// window held and signals the window task; the words both tasks use are
// atomics.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class CEventMappingItem;

// Copies a number text to out (size bytes); a text with a '.' is preceded by
// blanks so that the '.' stands at index 6. Cut on a character boundary.
void AlignDecimalPoint(const char* text, char* out, size_t size);

// The pause between animation frames; tests replace it.
using EventMapFrameSleep = void (*)(int32_t milliseconds);
void SetEventMapFrameSleep(EventMapFrameSleep sleep);

class CEventMappingContainer : public cGTContainer, public cGTMouseListener {
public:
    static constexpr int32_t kCells = 5;
    static constexpr int32_t kSections = 4;
    static constexpr int32_t kMiddleCell = 2;
    static constexpr int32_t kCommitDistance = 70;
    static constexpr int32_t kCellPitch = 140;
    static constexpr int32_t kTapTarget = 328;

    CEventMappingContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                           ColourScheme* scheme, cGTContainer* parent);
    ~CEventMappingContainer() override;

    // Creates the canvas, its five cells and four section labels once.
    void CreateCells();
    void ApplyColours();
    bool HasMapItems() const;
    void ResetCells();
    void LayOutCells();
    // Flips the blink phase while the status-bar mode is 1.
    void ToggleBlink();
    void Redraw() override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    CEventMappingItem* GetCell(int32_t k) const;
    cGTTitleLabel* GetSectionLabel(int32_t k) const;
    cGTContainer* GetCanvas() const { return canvas_.get(); }
    uint8_t GetBlinkPhase() const { return blinkPhase_.load(); }
    int32_t GetDragOffset() const { return dragOffset_.load(); }
    int32_t GetPressedCell() const { return pressedCell_.load(); }
    int32_t GetPressX() const { return pressX_.load(); }
    uint8_t IsDragRefused() const { return dragRefused_.load(); }

private:
    uint32_t SchemeWord(SchemeEntry word) const;
    // The current index moved into the items' range.
    int32_t CurrentIndex() const;
    bool RowHasItems() const;
    void LayOutSections(int32_t c);
    void DrawCanvas();
    void DrawEmptyMap();
    void DrawHeaderAndBars();
    void DrawBar(int32_t from, int32_t to, int32_t width);
    void DrawDetails();
    void CopyCanvas();
    // One frame on the menu task: the row redrawn with the root plane held,
    // the window task signalled.
    void DrawFrame();
    // Moves the offset by `step` per frame until it reaches `target`.
    void Animate(int32_t target, int32_t step);
    void Release();
    void Move(int32_t x);
    void Press(int32_t x, int32_t y);
    void OpenTypeSelector() const;
    // Commits v (clamped): the analysis task's handler, the display
    // container and a request to every other copy.
    void Commit(int32_t v) const;
    // A step during a move: the request and the display container only.
    void StepIndex(int32_t v) const;
    void ClearPointer();

    LabelSet* labels_;
    ColourScheme* scheme_;
    std::unique_ptr<cGTContainer> canvas_;
    // Children of the canvas, destroyed before it.
    std::array<std::unique_ptr<CEventMappingItem>, kCells> cells_;
    std::array<std::unique_ptr<cGTTitleLabel>, kSections> sections_;
    std::atomic<uint8_t> blinkPhase_{0};
    std::atomic<int32_t> pressedCell_{-1};
    std::atomic<int32_t> pressX_{0};
    std::atomic<int32_t> dragOffset_{0};
    std::atomic<uint8_t> dragRefused_{0};
};
