#pragma once
// The stroke state (colour, width, cap, dash) shared by the drawing
// primitives, the start point of the point-based ones and the fill colour and
// rectangle of the rectangle-based ones.

#include "report/pdf/PdfEdit.h"

#include <cstdint>

struct PdfColor {
    float red = 0.0F;
    float green = 0.0F;
    float blue = 0.0F;
};

// Four edges in the order a caller gives them; layout components pass their
// frame (left, bottom, right, top).
struct PdfFrame {
    float x1 = 0.0F;
    float y1 = 0.0F;
    float x2 = 0.0F;
    float y2 = 0.0F;
};

class CPdfDrawBase : public CPdfEdit {
public:
    // Dash styles: 1 (3 on, 3 off, phase 1), 2 (3, 7; phase 2),
    // 3 (8, 7, 2, 7; phase 0); any other value solid.
    static constexpr int32_t kDashSolid = 0;
    static constexpr int32_t kDashDotted = 1;
    static constexpr int32_t kDashSparse = 2;
    static constexpr int32_t kDashDotDash = 3;

    explicit CPdfDrawBase(CPdfFile* file) : CPdfEdit(file) {}

    void ApplyStyle() override;
    virtual void SetLineWidth(float width) { lineWidth_ = width; }
    virtual void SetLineCap(int32_t cap) { lineCap_ = cap; }
    virtual void SetDashStyle(int32_t style) { dashStyle_ = style; }
    virtual void SetStrokeColor(float red, float green, float blue) { strokeColor_ = {red, green, blue}; }
    virtual void SetStrokeColor(const PdfColor& color) { strokeColor_ = color; }

protected:
    PdfColor strokeColor_;
    float lineWidth_ = 1.0F;
    int32_t lineCap_ = 0;
    int32_t dashStyle_ = kDashSolid;
};

class CPdfXYBase : public CPdfDrawBase {
public:
    explicit CPdfXYBase(CPdfFile* file) : CPdfDrawBase(file) {}

    virtual void SetStart(float x, float y)
    {
        startX_ = x;
        startY_ = y;
    }

protected:
    float startX_ = 0.0F;
    float startY_ = 0.0F;
};

class CPdfRectBase : public CPdfDrawBase {
public:
    explicit CPdfRectBase(CPdfFile* file) : CPdfDrawBase(file) {}

    void ApplyStyle() override;
    virtual void SetFillColor(float red, float green, float blue) { fillColor_ = {red, green, blue}; }
    virtual void SetFillColor(const PdfColor& color) { fillColor_ = color; }
    // x1 = x, y1 = y + height, x2 = x + width, y2 = y.
    virtual void SetRect(float x, float y, float width, float height) { rect_ = {x, y + height, x + width, y}; }
    virtual void SetRect(const PdfFrame& frame) { rect_ = frame; }

protected:
    PdfColor fillColor_;
    PdfFrame rect_;
};
