#include "report/layout/Pdf10gEventMapping.h"

#include "report/draw/PdfDrawEventMapping.h"
#include "report/layout/Pdf10gText.h"

int32_t CPdf10gEventMapping::Draw(CPdfFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    // The map is laid out downwards from the top edge.
    CPdfDrawEventMapping map(file);
    map.SetRect(frame_.left, frame_.top, frame_.right - frame_.left, frame_.bottom - frame_.top);
    map.SetData(&eventMap_);
    map.Paint();
    return CPdf10gComposite::Draw(file);
}

void CPdf10gEventMapping::Reset()
{
    CPdfDrawEventMapping::ResetImageCache();
    CPdf10gComposite::Reset();
}

void CPdf10gEventMapping::SetFrame(float left, float bottom, float right, float top)
{
    const int32_t fit = CPdfDrawEventMapping::EventMapIconsThatFit(eventMap_, left, bottom, right, top);
    if (fit < eventMap_.drawCount) {
        eventMap_.drawCount = fit;
    }
    CPdf10gComposite::SetFrame(left, top - CPdfDrawEventMapping::EventMapHeight(eventMap_), right, top);
}

int32_t CPdf10gEventMapping::SetChildTextByKey(const char* text, int32_t length, int32_t key)
{
    return text == nullptr ? -1 : SetChildText(key, text, length);
}

void CPdf10gEventMapping::SetChildFontCode(int32_t code, int32_t key)
{
    if (auto* text = dynamic_cast<CPdf10gText*>(GetChildByKey(key))) {
        text->SetFontCode(code);
    }
}
