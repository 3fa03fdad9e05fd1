/*
 * Draws the header logo and loads its picture only in the first Draw after a Reset; later draws,
 * by whichever logo object, use the cached one because the count is static, so Reset has to come
 * before drawing into a new document.
 */
#include "report/layout/Pdf10gQntrLogo.h"

#include "report/pdf/PdfImage.h"
#include "report/pdf/PdfQntrLogo.h"

int32_t CPdf10gQntrLogo::logoDrawCount = 0;

int32_t CPdf10gQntrLogo::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    // The picture stands 7 points below the box's top.
    CPdfQntrLogo logo(file);
    logo.SetRect(PdfFrame{frame_.left, frame_.bottom, frame_.right, frame_.top - 7.0F});
    if (logoDrawCount != 0) {
        logo.UseCachedLogo();
    } else {
        // Raw pixels win over the JPEG path when both are set; with neither, nothing is loaded
        // before Paint.
        if (picture_.pixels != nullptr) {
            const uint8_t* pixels = PackedRgbPixels(picture_.width, picture_.height);
            if (pixels != nullptr) {
                logo.LoadRawImage(pixels, picture_.width, picture_.height, CPdfImage::kRgb, 8);
            }
        } else if (path_[0] != '\0') {
            logo.LoadJpegFile(path_);
        }
        // This runs only in the loading branch, so the count stays at 1 until the next Reset.
        ++logoDrawCount;
    }
    logo.Paint();
    return CPdf10gLeaf::Draw(file);
}

void CPdf10gQntrLogo::Reset()
{
    logoDrawCount = 0;
    CPdf10gImage::Reset();
}

void CPdf10gQntrLogo::SetFrame(float /*left*/, float bottom, float right, float /*top*/)
{
    CPdf10gImage::SetFrame(right - kWidth, bottom + kLift, right, bottom + kLift + kHeight);
}

void CPdf10gQntrLogo::FitImage(Pdf10gRect& /*rect*/) const {}
