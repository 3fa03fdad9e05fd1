#include "gfx/SurfaceLayer.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/SurfacePrimitives.h"
#include "platform/drivers/DriverAccessDisplay.h"

#include <algorithm>

namespace {

constexpr int32_t kTileSize = 24;

int32_t ClampScreenX(int32_t x)
{
    return std::clamp(x, 0, kScreenWidth - 1);
}

int32_t ClampScreenY(int32_t y)
{
    return std::clamp(y, 0, kScreenHeight - 1);
}

} // namespace

int32_t MapLineStyle(int32_t windowStyle)
{
    switch (windowStyle) {
    case 1:
        return 1;
    case 2:
        return 5;
    case 3:
        return 3;
    default:
        return 0;
    }
}

int32_t SurfacePutPixel(int32_t id, int32_t x, int32_t y, int32_t colour)
{
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
        return -1;
    }
    return PutPixel(id, x, y, colour);
}

int32_t SurfaceDrawLine(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                        int32_t windowStyle)
{
    return DrawStyledLine(id, x1, y1, x2, y2, colour, MapLineStyle(windowStyle));
}

int32_t SurfaceDrawPatternLine(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                               uint32_t pattern, int32_t length)
{
    return DrawPatternLineRaw(id, x1, y1, x2, y2, colour, pattern, length);
}

int32_t SurfaceDrawRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour,
                        int32_t windowStyle)
{
    return DrawRectOutline(id, ClampScreenX(left), ClampScreenY(top), ClampScreenX(right), ClampScreenY(bottom),
                           colour, MapLineStyle(windowStyle));
}

int32_t SurfaceFillRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour)
{
    return FillRectClipped(id, ClampScreenX(left), ClampScreenY(top), ClampScreenX(right), ClampScreenY(bottom),
                           colour, 0);
}

int32_t SurfaceClearRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return ClearRectRaw(id, ClampScreenX(left), ClampScreenY(top), ClampScreenX(right), ClampScreenY(bottom));
}

int32_t SurfacePutImage(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* data)
{
    return PutPixels(id, x, y, width, height, data);
}

int32_t SurfaceBlit(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t width, int32_t height,
                    int32_t dx, int32_t dy, int32_t keyed, int32_t colour)
{
    if (dx >= kScreenWidth || dy >= kScreenHeight) {
        return -1;
    }
    if (dx < 0) {
        sx -= dx;
        width += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        height += dy;
        dy = 0;
    }
    width = std::min(width, kScreenWidth - dx);
    height = std::min(height, kScreenHeight - dy);
    if (width <= 0 || height <= 0) {
        return 0;
    }
    const int32_t dx2 = dx + width - 1;
    const int32_t dy2 = dy + height - 1;
    return keyed != 0
               ? BlitSurfaceTransparent(destination, source, sx, sy, sx + width - 1, sy + height - 1, dx, dy, dx2, dy2, colour)
               : BlitSurface(destination, source, sx, sy, sx + width - 1, sy + height - 1, dx, dy, dx2, dy2, colour);
}

int32_t TileRect(int32_t source, int32_t destination, int32_t sx, int32_t sy, int32_t left, int32_t top,
                 int32_t right, int32_t bottom, int32_t keyed)
{
    left = ClampScreenX(left);
    right = ClampScreenX(right);
    top = ClampScreenY(top);
    bottom = ClampScreenY(bottom);
    int32_t result = 0;
    for (int32_t y = top; y <= bottom; y += kTileSize) {
        const int32_t rows = std::min(kTileSize, bottom - y + 1);
        for (int32_t x = left; x <= right; x += kTileSize) {
            const int32_t columns = std::min(kTileSize, right - x + 1);
            result = SurfaceBlit(source, destination, sx, sy, columns, rows, x, y, keyed, 0);
        }
    }
    return result;
}

int32_t PresentRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) {
        return 1;
    }
    int32_t result = 0;
    {
        const std::lock_guard screen(GetScreenSurfaceLock());
        result = CopySurfaceRect(kScreenSurfaceId, kComposeSurfaceId, x, y, x, y, x + width - 1, y + height - 1);
    }
    LcdRefresh();
    return result;
}
