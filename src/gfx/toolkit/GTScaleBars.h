/*
 * Holds the settings from which two label components draw themselves. The setters only store and
 * do not redraw, so a change shows at the next Redraw, and they can be called in any order before
 * it. Text colour comes from one of two sources: a colour reference wins while one is set,
 * otherwise the stored value is used.
 */
#pragma once
// Axis labels beside (y) and under or over (x) a trend graph. The line chart
// panel sets their fields; label tables and positions belong to the caller.

#include "gfx/toolkit/GTComponent.h"

#include <cstdint>

class cGTYScaleBar : public cGTComponent {
public:
    cGTYScaleBar(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    ~cGTYScaleBar() override = default;

    void Redraw() override;
    uint32_t GetTextColour() const;

    void SetYMaximum(double value) { yMaximum_ = value; }
    void SetYMinimum(double value) { yMinimum_ = value; }
    // At least 1 is stored.
    void SetDivisions(int32_t divisions);
    // 1: label 0 at the top; 0: at the bottom.
    void SetDirection(int32_t direction) { direction_ = direction; }
    void SetFont(int32_t font) { font_ = font; }
    // 2 anchors the labels at the right edge, 1 at half the width, and other values at the left
    // edge.
    void SetHorizontalAlignment(int32_t alignment) { hAlign_ = alignment; }
    void SetTextColour(uint32_t colour) { textColour_ = colour; }
    // The colour is read through the reference at each redraw, so the referenced variable must
    // stay alive. Null returns to the stored colour.
    void SetTextColourRef(GtColourRef reference) { textColourRef_ = reference; }
    void SetDecimals(int32_t decimals) { decimals_ = decimals; }
    // 0 numbers, 3 decades, others no labels.
    void SetLabelMode(int32_t mode) { labelMode_ = mode; }
    int32_t GetDirection() const { return direction_; }
    int32_t GetDivisions() const { return divisions_; }
    int32_t GetFont() const { return font_; }

private:
    // With both limits at 0 the numbers in mode 0 all come out as zero until a range is set.
    double yMaximum_ = 0.0;
    double yMinimum_ = 0.0;
    int32_t divisions_ = 1;
    int32_t direction_ = 1;
    int32_t font_ = 0;
    int32_t hAlign_ = 2;
    uint32_t textColour_ = kGtColourWhite;
    GtColourRef textColourRef_ = nullptr;
    int32_t decimals_ = 0;
    int32_t labelMode_ = 0;
};

class cGTXScaleBar : public cGTComponent {
public:
    cGTXScaleBar(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    ~cGTXScaleBar() override = default;

    void Redraw() override;
    uint32_t GetTextColour() const;

    // 1 counts positions from the right.
    void SetDirection(int32_t direction) { direction_ = direction; }
    // Label k takes texts[k]; labels past count get a generated number. A null table counts as
    // empty, and a negative count as 0.
    void SetLabelTexts(const char* const* texts, int32_t count);
    void SetFont(int32_t font) { font_ = font; }
    // 0 numbers, 1 steps, 2 listed positions.
    void SetLabelMode(int32_t mode) { labelMode_ = mode; }
    void SetTextColour(uint32_t colour) { textColour_ = colour; }
    void SetTextColourRef(GtColourRef reference) { textColourRef_ = reference; }
    void SetXMaximum(double value) { xMaximum_ = value; }
    void SetXMinimum(double value) { xMinimum_ = value; }
    // At least 1 is stored.
    void SetDivisions(int32_t divisions);
    void SetDecimals(int32_t decimals) { decimals_ = decimals; }
    // Counts samples, not intervals: a span of 101 spreads 100 intervals over the width. Modes 1
    // and 2 draw nothing while it is 0, and mode 1 also needs at least 2.
    void SetXSpan(uint32_t span) { xSpan_ = span; }
    void SetLabelStep(uint32_t step) { labelStep_ = step; }
    void SetListedPositions(const int32_t* positions, int32_t count);
    // Nonzero rounds each division's place separately in mode 0, so the remainder of the width is
    // spread out instead of left at the end; the direction then has no effect.
    void SetRoundedPositions(int32_t flag) { roundedPositions_ = flag; }
    int32_t GetDirection() const { return direction_; }
    int32_t GetLabelMode() const { return labelMode_; }
    int32_t GetFont() const { return font_; }
    int32_t GetRoundedPositions() const { return roundedPositions_; }

private:
    void DrawLabel(int32_t x, const char* text);

    int32_t direction_ = 0;
    int32_t labelTextCount_ = 0;
    const char* const* labelTexts_ = nullptr;
    int32_t font_ = 0;
    int32_t labelMode_ = 1;
    uint32_t textColour_ = kGtColourWhite;
    GtColourRef textColourRef_ = nullptr;
    double xMaximum_ = 0.0;
    double xMinimum_ = 0.0;
    int32_t divisions_ = 1;
    int32_t decimals_ = 0;
    uint32_t xSpan_ = 0;
    uint32_t labelStep_ = 1;
    int32_t listedCount_ = 0;
    const int32_t* listedPositions_ = nullptr;
    int32_t roundedPositions_ = 0;
};
