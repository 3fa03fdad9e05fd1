#pragma once
// The band at the bottom of a report page with the page number and count
// ("2/5") centred in its last 50 points. It stands on the bottom of the
// rectangle it is framed on and stays in place when the page body is shifted.

#include "report/layout/Pdf10gComposite.h"

class CPdf10gPageFooter : public CPdf10gComposite {
public:
    static constexpr float kDefaultHeight = 20.0F;
    static constexpr int32_t kPageNumberKey = 0;
    static constexpr float kPageNumberWidth = 50.0F;

    // Top border on, border width 1.
    CPdf10gPageFooter();

    // Height 20, top border on, border width 1; the page-number text and the
    // frame stay.
    void Reset() override;
    // (left, bottom, right, bottom + height); the given top is not used.
    void SetFrame(float left, float bottom, float right, float top) override;
    void ShiftByHalf(float /*delta*/) override {}

    virtual void SetHeight(float height) { height_ = height; }
    // Makes the page-number text at the right end of the band.
    virtual void LayoutFooter();
    // "page/count" into the page-number text.
    virtual void SetPageNumber(int32_t page, int32_t count);
    // The PDF font code of the page-number text, used by LayoutFooter.
    virtual void SetFontCode(int32_t code) { fontCode_ = code; }

private:
    void SetFooterStyle();

    float height_ = kDefaultHeight;
    int32_t fontCode_ = 0;
};
