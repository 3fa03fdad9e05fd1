#include "report/layout/Pdf10gEventType.h"

#include "report/pdf/PdfEventTypeIcon.h"

int32_t CPdf10gEventType::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    CPdfEventTypeIcon icon(file);
    const float right = frame_.right - (frame_.right - frame_.left - kIconWidth) / 2.0F + 1.0F;
    icon.SetRect(PdfFrame{right - 31.0F, frame_.bottom + 1.0F, right, frame_.top - 1.0F});
    icon.SetType(eventType_);
    icon.Paint();
    return CPdf10gLeaf::Draw(file);
}

void CPdf10gEventType::ResetIconCache()
{
    CPdfEventTypeIcon::ResetImageCache();
}
