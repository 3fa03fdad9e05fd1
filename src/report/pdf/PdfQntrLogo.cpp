/*
 * Loads a logo through a temporary CPdfImage or takes the handle remembered from an earlier
 * drawing, then draws it scaled to the rectangle's height. Draw is what fills the process-wide
 * cache, so UseCachedLogo finds nothing until some logo of the same document has been drawn.
 */
#include "report/pdf/PdfQntrLogo.h"

#include "report/pdf/PdfBuiltInPictures.h"
#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfImage.h"

namespace {

struct PdfQntrLogoCache {
    HPDF_Image image = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint64_t documentSerial = 0;
};

// The report composer runs on one task; the cache is not shared across threads.
PdfQntrLogoCache qntrLogoCache;

} // namespace

void CPdfQntrLogo::KeepLoaded(HPDF_Image image)
{
    image_ = image;
    // A failed load zeroes the size too, and Draw then falls back to the built-in logo.
    width_ = image != nullptr ? static_cast<int32_t>(HPDF_Image_GetWidth(image)) : 0;
    height_ = image != nullptr ? static_cast<int32_t>(HPDF_Image_GetHeight(image)) : 0;
}

HPDF_Image CPdfQntrLogo::LoadJpegFile(const char* path)
{
    CPdfImage loader(file_);
    KeepLoaded(loader.LoadJpegFile(path));
    return image_;
}

HPDF_Image CPdfQntrLogo::LoadRawImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t colorSpace,
                                      int32_t bitsPerComponent)
{
    CPdfImage loader(file_);
    KeepLoaded(loader.LoadRawImage(pixels, width, height, colorSpace, bitsPerComponent));
    return image_;
}

void CPdfQntrLogo::UseCachedLogo()
{
    // A handle is valid only in the document that made it; on another serial this object's picture
    // stays as it was.
    if (file_ != nullptr && qntrLogoCache.documentSerial == file_->GetDocumentSerial()) {
        image_ = qntrLogoCache.image;
        width_ = qntrLogoCache.width;
        height_ = qntrLogoCache.height;
    }
}

void CPdfQntrLogo::Draw()
{
    using lumidoc::report::kLogoHeight;
    using lumidoc::report::kLogoWidth;
    if (image_ == nullptr) {
        image_ = HPDF_LoadRawImageFromMem(Document(), lumidoc::report::BuiltInLogo(), kLogoWidth, kLogoHeight,
                                          HPDF_CS_DEVICE_RGB, 8);
        width_ = kLogoWidth;
        height_ = kLogoHeight;
    }
    if (image_ == nullptr || height_ <= 0) {
        return;
    }
    qntrLogoCache = PdfQntrLogoCache{image_, width_, height_, file_->GetDocumentSerial()};
    const float height = rect_.y2 - rect_.y1;
    // Pixels cancel out, leaving the aspect ratio: the 100 x 15 logo at height 30 becomes 200
    // wide.
    const float width = static_cast<float>(width_) * height / static_cast<float>(height_);
    HPDF_Page_DrawImage(Page(), image_, rect_.x1, rect_.y1, width, height);
}
