#include "report/pdf/PdfImage.h"

#include "platform/util/FileUtil.h"
#include "report/pdf/PdfFile.h"

#include <string>

HPDF_Image CPdfImage::LoadJpegFile(const char* path)
{
    image_ = nullptr;
    if (!CanUseLibrary()) {
        return nullptr;
    }
    std::string hostPath;
    // A path that maps to no host file still goes to the library, which then
    // latches its file error.
    if (path == nullptr || !lumidoc::util::HostPathOf(path, hostPath)) {
        hostPath.clear();
    }
    image_ = HPDF_LoadJpegImageFromFile(Document(), hostPath.c_str());
    if (image_ == nullptr && !file_->HasError()) {
        file_->RaiseError(HPDF_INVALID_JPEG_DATA, 0);
    }
    return image_;
}

HPDF_Image CPdfImage::LoadRawImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t colorSpace,
                                   int32_t bitsPerComponent)
{
    image_ = nullptr;
    if (!CanUseLibrary() || pixels == nullptr) {
        return nullptr;
    }
    // The library rejects negative sizes itself; they are passed on as zero so
    // that the unsigned conversion cannot turn them into huge reads.
    const auto clampedWidth = static_cast<HPDF_UINT>(width > 0 ? width : 0);
    const auto clampedHeight = static_cast<HPDF_UINT>(height > 0 ? height : 0);
    image_ = HPDF_LoadRawImageFromMem(Document(), pixels, clampedWidth, clampedHeight,
                                      static_cast<HPDF_ColorSpace>(colorSpace), static_cast<HPDF_UINT>(bitsPerComponent));
    return image_;
}

void CPdfImage::Draw()
{
    if (image_ == nullptr) {
        return;
    }
    HPDF_Page_DrawImage(Page(), image_, rect_.x1, rect_.y2, rect_.x2 - rect_.x1, rect_.y1 - rect_.y2);
}
