#include "report/layout/Pdf10gGraph.h"

#include "report/pdf/PdfImage.h"

int32_t CPdf10gGraph::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    Pdf10gRect rect;
    GetFrame(rect);
    CPdfImage image(file);
    if (picture_.pixels != nullptr) {
        // A picture of another depth or size is left out rather than read past.
        const uint8_t* pixels = PackedRgbPixels(width_, height_);
        if (pixels != nullptr) {
            image.LoadRawImage(pixels, width_, height_, CPdfImage::kRgb, 8);
        }
    } else if (path_[0] != '\0') {
        image.LoadJpegFile(path_);
    }
    image.SetRect(rect.left, rect.bottom, rect.right - rect.left, rect.top - rect.bottom);
    image.Paint();
    return CPdf10gLeaf::Draw(file);
}

void CPdf10gGraph::FitImage(Pdf10gRect& rect) const
{
    if (rect.right - rect.left > kMaxWidth) {
        rect.left += (frame_.right - frame_.left) / 2.0F - kMaxWidth / 2.0F;
        rect.right = rect.left + kMaxWidth;
    }
}
