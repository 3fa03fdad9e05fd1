#pragma once
// A picture stretched into its frame, at most 650 points wide and then
// centred on the frame: raw 24-bit RGB pixels (packed rows, top down) or a
// JPEG file.

#include "report/layout/Pdf10gImage.h"

class CPdf10gGraph : public CPdf10gImage {
public:
    static constexpr float kMaxWidth = 650.0F;

    int32_t Draw(CPdfFile* file) override;
    void FitImage(Pdf10gRect& rect) const override;
};
