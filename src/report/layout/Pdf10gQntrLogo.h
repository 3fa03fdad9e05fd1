#pragma once
// The logo of the page header: a box 130 by 20 points at the right end of
// its frame, 3 points above the frame's bottom. The user's picture (raw
// 24-bit RGB or a JPEG file) is loaded into the document once and reused by
// every later page; without either the built-in logo is drawn.

#include "report/layout/Pdf10gImage.h"

class CPdf10gQntrLogo : public CPdf10gImage {
public:
    static constexpr float kWidth = 130.0F;
    static constexpr float kHeight = 20.0F;
    static constexpr float kLift = 3.0F;

    int32_t Draw(CPdfFile* file) override;
    // Also forgets that a logo was drawn, so the next one is loaded again.
    void Reset() override;
    // (right - 130, bottom + 3, right, bottom + 23); left and top are not used.
    void SetFrame(float left, float bottom, float right, float top) override;
    void FitImage(Pdf10gRect& rect) const override;

    // Logos drawn since the last logo Reset, in the process.
    static int32_t GetLogoDrawCount() { return logoDrawCount; }

private:
    // The report composer runs on one task; the count is not shared across threads.
    static int32_t logoDrawCount;
};
