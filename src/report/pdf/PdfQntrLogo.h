#pragma once
// The maker's logo: a picture drawn with its lower left corner at (x1, y1),
// y2 - y1 high and as wide as its own aspect ratio makes it. Without a loaded
// picture the built-in 100 x 15 logo is drawn. The last logo drawn is cached
// so that later pages of the same document reuse its image.

#include "report/pdf/PdfDrawBase.h"

#include <cstdint>

class CPdfQntrLogo : public CPdfRectBase {
public:
    explicit CPdfQntrLogo(CPdfFile* file) : CPdfRectBase(file) {}

    void Draw() override;
    // As CPdfImage's loads, keeping the picture's size in pixels (a JPEG's
    // from its frame header).
    HPDF_Image LoadJpegFile(const char* path);
    HPDF_Image LoadRawImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t colorSpace,
                            int32_t bitsPerComponent);
    // Takes the image of the last logo drawn in this file's current document;
    // nothing when none was drawn there.
    void UseCachedLogo();

    int32_t GetPictureWidth() const { return width_; }
    int32_t GetPictureHeight() const { return height_; }

private:
    void KeepLoaded(HPDF_Image image);

    HPDF_Image image_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
