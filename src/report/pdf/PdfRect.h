#pragma once
// A rectangle over the stored edges: outlined with the stroke state, filled
// with the fill colour, or both.

#include "report/pdf/PdfDrawBase.h"

class CPdfRect : public CPdfRectBase {
public:
    static constexpr int32_t kStyleOutline = 0;
    static constexpr int32_t kStyleFill = 1;
    static constexpr int32_t kStyleFillOutline = 2;

    explicit CPdfRect(CPdfFile* file) : CPdfRectBase(file) {}

    void Draw() override;
    void SetStyle(int32_t style) { style_ = style; }

private:
    int32_t style_ = kStyleOutline;
};
