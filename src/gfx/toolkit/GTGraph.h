#pragma once
// A component with its own coordinate system: an origin inside the component
// and a direction per axis. Its drawing operations take graph coordinates,
// which are converted to component pixels and clamped to the component.

#include "gfx/toolkit/GTComponent.h"

#include <cstdint>

// A real converted to a pixel or index: ten times the value truncated, half
// up for positive values, toward zero for negative ones. Reals beyond the
// 32-bit range (markers 1e31 and 2e31 among them) saturate.
int32_t RoundByTenths(double value);
// A real truncated toward zero, saturated to the 32-bit range (NaN gives 0).
int32_t SaturateGtInt32(double value);

class cGTGraph : public cGTComponent {
public:
    cGTGraph(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void ToLocalPoint(int32_t& x, int32_t& y) override;
    void ToLocalEvent(GtGestureEvent& event) override;
    cGTComponent* SetX(int32_t x) override;
    cGTComponent* SetY(int32_t y) override;
    cGTComponent* SetWidth(int32_t width) override;
    cGTComponent* SetHeight(int32_t height) override;
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t hAlign, int32_t vAlign, uint32_t fg,
                       uint32_t bg, int32_t font) override;
    int32_t DrawLineIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, int32_t style,
                       uint32_t pattern, int32_t length) override;
    int32_t DrawRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t style,
                       int32_t corner) override;
    int32_t FillRectIn(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t fillStyle) override;
    int32_t ClearRectIn(int32_t x, int32_t y, int32_t dx, int32_t dy) override;
    int32_t PutImageIn(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels) override;
    int32_t DrawImageIn(int32_t imageId, int32_t x, int32_t y, uint32_t c1, uint32_t c2) override;

    virtual void SetOrigin(int32_t x, int32_t y);
    virtual void SetOriginMode(int32_t mode);
    virtual void SetXDirection(int32_t direction);
    virtual void SetYDirection(int32_t direction);

    void UpdateOrigin();
    int32_t GetOriginX() const { return originX_; }
    int32_t GetOriginY() const { return originY_; }
    int32_t GetXDirection() const { return xDirection_; }
    int32_t GetYDirection() const { return yDirection_; }
    int32_t GetXMin() const;
    int32_t GetXMax() const;
    int32_t GetYMin() const;
    int32_t GetYMax() const;
    // Component pixel to graph coordinate, clamped to the graph's range.
    int32_t PixelToX(int32_t x) const;
    int32_t PixelToY(int32_t y) const;
    // Graph coordinate to component pixel, unclamped and clamped.
    int32_t GraphToPixelX(int32_t x) const;
    int32_t GraphToPixelY(int32_t y) const;
    int32_t ToComponentX(int32_t x) const;
    int32_t ToComponentY(int32_t y) const;

protected:
    cGTGraph& operator=(const cGTGraph&) = default;

private:
    int32_t ToComponentLeft(int32_t x, int32_t width) const;
    int32_t ToComponentTop(int32_t y, int32_t height) const;

    int32_t originX_ = 0;
    int32_t originY_ = 0;
    int32_t originMode_ = 0;
    int32_t originFixed_ = 1;
    int32_t xDirection_ = 0;
    int32_t yDirection_ = 1;
};
