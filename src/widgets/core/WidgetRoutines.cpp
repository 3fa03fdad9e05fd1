#include "widgets/core/WidgetRoutines.h"

#include "gfx/WindowManager.h"

int32_t IsControlType14To33(uint32_t type)
{
    return type >= 14 && type <= 33 ? 1 : 0;
}

int32_t IsPlainControlType(uint32_t type)
{
    if (IsControlType14To33(type) != 0) {
        return 0;
    }
    switch (type) {
    case 35:
    case 37:
    case 42:
    case 255:
        return 0;
    default:
        return 1;
    }
}

uint32_t GetDescriptorFlags(const uint32_t* descriptor)
{
    return descriptor[3];
}

namespace {

struct WidgetFontCell {
    int32_t width = 0;
    int32_t height = 0;
};

WidgetFontCell GetWidgetFontCell(int32_t font)
{
    WidgetFontCell cell;
    GetWindowManager()->GetFontCellSize(font, &cell.width, &cell.height);
    return cell;
}

} // namespace

int32_t GetFontWidth(int32_t font)
{
    return GetWidgetFontCell(font).width;
}

