#include "report/pdf/PdfEventTypeIcon.h"

#include "report/pdf/PdfBuiltInPictures.h"
#include "report/pdf/PdfImageCache.h"

namespace {

// The report composer runs on one task; the cache is not shared across threads.
PdfImageCache<lumidoc::report::kEventTypeCount> eventTypeIconCache;

} // namespace

void CPdfEventTypeIcon::ResetImageCache()
{
    eventTypeIconCache.Clear();
}

void CPdfEventTypeIcon::Draw()
{
    const uint8_t* pixels = lumidoc::report::BuiltInEventTypePicture(type_);
    if (pixels == nullptr) {
        return;
    }
    const auto slot = static_cast<size_t>(type_ - 1);
    HPDF_Image image = eventTypeIconCache.Get(*file_, slot);
    if (image == nullptr) {
        image = HPDF_LoadRawImageFromMem(Document(), pixels, lumidoc::report::kEventTypeWidth,
                                         lumidoc::report::kEventTypeHeight, HPDF_CS_DEVICE_RGB, 8);
        eventTypeIconCache.Put(*file_, slot, image);
    }
    if (image == nullptr) {
        return;
    }
    const float height = rect_.y2 - rect_.y1;
    HPDF_Page_DrawImage(Page(), image, rect_.x1, rect_.y1, 2.0F * height, height);
}
