/*
 * Holds what a picture leaf needs for drawing: the description of a loaded BMP picture or a file
 * path, with the fitting left to derived classes through FitImage. The pixel pointer stays
 * borrowed from the loaded picture.
 */
#include "report/layout/Pdf10gImage.h"

#include <cstring>

CPdf10gImage::CPdf10gImage()
{
    std::memset(&picture_, 0, sizeof picture_);
}

void CPdf10gImage::Reset()
{
    imageBytes_ = 0;
    width_ = 0;
    height_ = 0;
    std::memset(&picture_, 0, sizeof picture_);
    std::memset(path_, 0, sizeof path_);
    CPdf10gLeaf::Reset();
}

void CPdf10gImage::GetFrame(Pdf10gRect& rect) const
{
    rect = frame_;
    FitImage(rect);
}

void CPdf10gImage::SetPicture(const BmpImage* image)
{
    if (image == nullptr || GetBmpImageInfo(image, &picture_) != 0) {
        return;
    }
    width_ = picture_.width;
    height_ = picture_.height;
    imageBytes_ = picture_.imageBytes;
}

void CPdf10gImage::SetPicturePath(const char* path)
{
    if (path == nullptr) {
        return;
    }
    std::memset(path_, 0, sizeof path_);
    std::memcpy(path_, path, strnlen(path, sizeof path_ - 1));
}

const uint8_t* CPdf10gImage::PackedRgbPixels(int32_t width, int32_t height) const
{
    if (picture_.pixels == nullptr || picture_.bitsPerPixel != 24 || width <= 0 || height <= 0) {
        return nullptr;
    }
    // The buffer holds at least the picture's own rows of 3 bytes a pixel,
    // packed or padded.
    const int64_t needed = static_cast<int64_t>(width) * height;
    // Both sides count pixels, as the 3 bytes a pixel cancel out. A request for 100 x 50 from a
    // picture of 80 x 60 needs 5000 against 4800 held and gives null.
    const int64_t held = static_cast<int64_t>(picture_.width) * BmpRowCount(picture_.height);
    return needed <= held ? picture_.pixels : nullptr;
}
