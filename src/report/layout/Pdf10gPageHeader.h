#pragma once
// The band at the top of a report page that holds the logo: a fixed height
// below the top it is framed at. It stays in place when the page body is
// shifted, and its children share it side by side.

#include "report/layout/Pdf10gComposite.h"

class CPdf10gPageHeader : public CPdf10gComposite {
public:
    static constexpr float kDefaultHeight = 30.0F;

    // Margins 2, border width 1.
    CPdf10gPageHeader();

    // The composite's Reset (the logo too), then height 30, bottom border
    // off, border width 1 and margins 2, as a new header has them.
    void Reset() override;
    // (left, top - height, right, top); the given bottom is not used.
    void SetFrame(float left, float bottom, float right, float top) override;
    void ShiftByHalf(float /*delta*/) override {}
    // Horizontal: the child takes the end of the free width nearer to it.
    // A child always fits.
    int32_t ReserveSpace(float left, float bottom, float right, float top) override;

    virtual void SetHeight(float height) { height_ = height; }
    virtual float GetHeight() const { return height_; }

private:
    void SetNewHeaderStyle();

    float height_ = kDefaultHeight;
};
