#pragma once
// A picture loaded into the document (a baseline JPEG file or raw pixels)
// and drawn stretched over the rectangle: lower left corner (x1, y2),
// x2 - x1 wide, y1 - y2 high.

#include "report/pdf/PdfDrawBase.h"

#include <cstdint>

class CPdfImage : public CPdfRectBase {
public:
    // Colour spaces of LoadRawImage.
    static constexpr int32_t kGray = 0;
    static constexpr int32_t kRgb = 1;

    explicit CPdfImage(CPdfFile* file) : CPdfRectBase(file) {}

    void Draw() override;
    // Null when the file cannot be read or is no JPEG; the library's error is
    // then latched in the file. The path is an instrument or host path.
    HPDF_Image LoadJpegFile(const char* path);
    // Rows top down without padding; bitsPerComponent 1, 2, 4 or 8.
    HPDF_Image LoadRawImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t colorSpace,
                            int32_t bitsPerComponent);

protected:
    HPDF_Image image_ = nullptr;
};
