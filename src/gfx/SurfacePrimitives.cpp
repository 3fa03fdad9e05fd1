#include "gfx/SurfacePrimitives.h"

#include "gfx/DisplaySurfaces.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool StyledPixelOn(int32_t style, int32_t k)
{
    switch (style) {
    case 1:
        return k % 5 == 0;
    case 2:
        return k % 6 == 0;
    case 3:
        return k % 2 == 0;
    case 4:
        return k % 14 < 7 || (k >= 10 && (k - 10) % 14 == 0);
    case 5:
        return k % 7 < 5;
    case 6:
        return k % 12 < 10;
    default:
        return true;
    }
}

bool InsideSurface(const SurfaceView& view, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < view.width && y < view.height;
}

void SetSurfacePixel(const SurfaceView& view, int32_t x, int32_t y, uint8_t colour)
{
    if (view.bits) {
        uint8_t& byte = view.pixels[static_cast<size_t>(y) * static_cast<size_t>(view.stride) + static_cast<size_t>(x / 8)];
        const uint8_t mask = static_cast<uint8_t>(0x80u >> (x % 8));
        byte = colour != 0 ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
        return;
    }
    view.pixels[static_cast<size_t>(y) * static_cast<size_t>(view.stride) + static_cast<size_t>(x)] = colour;
}

// Draws a run along one axis from `from` to `to` (ordered, inside the surface).
void DrawStyledRun(const SurfaceView& view, bool horizontal, int32_t fixed, int32_t from, int32_t to,
                   uint8_t colour, int32_t style)
{
    if (horizontal && style == 0 && !view.bits) {
        std::memset(view.pixels + static_cast<size_t>(fixed) * static_cast<size_t>(view.stride) + static_cast<size_t>(from),
                    colour, static_cast<size_t>(to - from + 1));
        return;
    }
    for (int32_t k = 0, at = from; at <= to; ++k, ++at) {
        if (StyledPixelOn(style, k)) {
            horizontal ? SetSurfacePixel(view, at, fixed, colour) : SetSurfacePixel(view, fixed, at, colour);
        }
    }
    horizontal ? SetSurfacePixel(view, to, fixed, colour) : SetSurfacePixel(view, fixed, to, colour);
}

// Minor position of a 16.16 walk rounded to the nearest pixel (a half up).
int32_t RoundFixedPoint(int64_t position)
{
    return static_cast<int32_t>((position + 0x8000) >> 16);
}

bool HasTransparentByte(uint64_t word)
{
    const uint64_t inverted = ~word;
    return ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
}

// Copies count bytes, leaving the destination where the source is 255.
void CopyKeyedRow(uint8_t* destination, const uint8_t* source, int32_t count)
{
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, source + i, sizeof word);
        if (word == ~uint64_t{0}) {
            continue;
        }
        if (!HasTransparentByte(word)) {
            std::memcpy(destination + i, &word, sizeof word);
            continue;
        }
        for (int32_t j = i; j < i + 8; ++j) {
            if (source[j] != kTransparentColour) {
                destination[j] = source[j];
            }
        }
    }
    for (; i < count; ++i) {
        if (source[i] != kTransparentColour) {
            destination[i] = source[i];
        }
    }
}

// Paints the set bits of a bit row (starting at a byte) in the colour.
void PaintBitRow(uint8_t* destination, const uint8_t* bits, int32_t count, uint8_t colour)
{
    for (int32_t byteIndex = 0; byteIndex * 8 < count; ++byteIndex) {
        const uint8_t byte = bits[byteIndex];
        if (byte == 0) {
            continue;
        }
        const int32_t end = std::min(8, count - byteIndex * 8);
        for (int32_t bit = 0; bit < end; ++bit) {
            if ((byte & (0x80u >> bit)) != 0) {
                destination[byteIndex * 8 + bit] = colour;
            }
        }
    }
}

// A copy that leaves out the pixels of one key colour other than 255.
void CopyRowKeyedBy(uint8_t* destination, const uint8_t* source, int32_t count, uint8_t key)
{
    for (int32_t i = 0; i < count; ++i) {
        if (source[i] != key) {
            destination[i] = source[i];
        }
    }
}

int32_t CopySurfaceRectCut(int32_t destinationId, int32_t sourceId, int32_t sx, int32_t sy, int32_t dx1, int32_t dy1,
                 int32_t dx2, int32_t dy2, bool keyed, int32_t colour, int32_t key = kTransparentColour)
{
    SurfaceView destination;
    SurfaceView source;
    if (!GetSurfaceView(destinationId, &destination) || destination.bits ||
        !GetSurfaceView(sourceId, &source)) {
        return 1;
    }
    sx = std::clamp(sx, 0, source.width - 1);
    sy = std::clamp(sy, 0, source.height - 1);
    if (source.bits) {
        sx -= sx % 8; // whole source bytes
    }
    const SurfaceClip& clip = destination.clip;
    if (dx2 < clip.left || dx1 > clip.right || dy2 < clip.top || dy1 > clip.bottom) {
        return 1;
    }
    const int32_t left = std::max({dx1, clip.left, 0});
    const int32_t top = std::max({dy1, clip.top, 0});
    // The copy also stops at the source's edges.
    const int32_t right = std::min({dx2, clip.right, destination.width - 1, dx1 + source.width - 1 - sx});
    const int32_t bottom = std::min({dy2, clip.bottom, destination.height - 1, dy1 + source.height - 1 - sy});
    if (left > right || top > bottom) {
        return 0;
    }
    sx += left - dx1;
    sy += top - dy1;
    const int32_t columns = right - left + 1;
    for (int32_t row = 0; row <= bottom - top; ++row) {
        uint8_t* out = destination.pixels + static_cast<size_t>(top + row) * static_cast<size_t>(destination.stride) + static_cast<size_t>(left);
        const uint8_t* in = source.pixels + static_cast<size_t>(sy + row) * static_cast<size_t>(source.stride);
        if (source.bits) {
            PaintBitRow(out, in + sx / 8, columns, static_cast<uint8_t>(colour));
        } else if (keyed && key != kTransparentColour) {
            CopyRowKeyedBy(out, in + sx, columns, static_cast<uint8_t>(key));
        } else if (keyed) {
            CopyKeyedRow(out, in + sx, columns);
        } else {
            std::memcpy(out, in + sx, static_cast<size_t>(columns));
        }
    }
    return 0;
}

} // namespace

int32_t PutPixel(int32_t id, int32_t x, int32_t y, int32_t colour)
{
    SurfaceView view;
    if (!GetSurfaceView(id, &view)) {
        return 1;
    }
    if (InsideSurface(view, x, y)) {
        SetSurfacePixel(view, x, y, static_cast<uint8_t>(colour));
    }
    return 0;
}

int32_t DrawPatternLineRaw(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                           uint32_t pattern, int32_t length)
{
    SurfaceView view;
    if (!GetSurfaceView(id, &view) || length < 1 || length > 32) {
        return 1;
    }
    const bool horizontal = y1 == y2 && x1 != x2;
    const bool vertical = x1 == x2 && y1 != y2;
    if (!horizontal && !vertical) {
        return 0;
    }
    const int32_t fixed = horizontal ? y1 : x1;
    const int32_t limit = horizontal ? view.width : view.height;
    if (fixed < 0 || fixed >= (horizontal ? view.height : view.width)) {
        return 0;
    }
    const int32_t from = std::clamp(std::min(horizontal ? x1 : y1, horizontal ? x2 : y2), 0, limit - 1);
    const int32_t to = std::clamp(std::max(horizontal ? x1 : y1, horizontal ? x2 : y2), 0, limit - 1);
    int32_t bit = length - 1;
    for (int32_t at = from; at <= to; ++at) {
        if ((pattern >> bit & 1u) != 0) {
            horizontal ? SetSurfacePixel(view, at, fixed, static_cast<uint8_t>(colour))
                       : SetSurfacePixel(view, fixed, at, static_cast<uint8_t>(colour));
        }
        bit = bit == 0 ? length - 1 : bit - 1;
    }
    return 0;
}

int32_t DrawStyledLine(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t style)
{
    SurfaceView view;
    if (!GetSurfaceView(id, &view)) {
        return 1;
    }
    const auto pixel = static_cast<uint8_t>(colour);
    if (x1 == x2 && y1 == y2) {
        if (InsideSurface(view, x1, y1)) {
            SetSurfacePixel(view, x1, y1, pixel);
        }
        return 0;
    }
    if (x1 == x2 || y1 == y2) {
        const bool horizontal = y1 == y2;
        const int32_t fixed = horizontal ? y1 : x1;
        if (fixed < 0 || fixed >= (horizontal ? view.height : view.width)) {
            return 0;
        }
        const int32_t limit = horizontal ? view.width : view.height;
        const int32_t a = std::clamp(horizontal ? x1 : y1, 0, limit - 1);
        const int32_t b = std::clamp(horizontal ? x2 : y2, 0, limit - 1);
        DrawStyledRun(view, horizontal, fixed, std::min(a, b), std::max(a, b), pixel, style);
        return 0;
    }
    const int32_t dx = std::abs(x2 - x1);
    const int32_t dy = std::abs(y2 - y1);
    const bool walkX = dy <= dx;
    // Start from the left (walking x) or upper (walking y) end point.
    if ((walkX && x2 < x1) || (!walkX && y2 < y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int32_t major = walkX ? dx : dy;
    const int64_t step = dx == dy ? (walkX ? (y2 > y1 ? 65536 : -65536) : 0)
                         : walkX  ? int64_t{y2 - y1} * 65536 / (dx + 1)
                                  : int64_t{x2 - x1} * 65536 / (dy + 1);
    int64_t minor = int64_t{walkX ? y1 : x1} * 65536;
    for (int32_t k = 0; k <= major; ++k, minor += step) {
        const int32_t x = walkX ? x1 + k : RoundFixedPoint(minor);
        const int32_t y = walkX ? RoundFixedPoint(minor) : y1 + k;
        if (StyledPixelOn(style, k) && InsideSurface(view, x, y)) {
            SetSurfacePixel(view, x, y, pixel);
        }
    }
    return 0;
}

int32_t DrawRectOutline(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour,
                        int32_t style)
{
    SurfaceView view;
    if (!GetSurfaceView(id, &view)) {
        return 1;
    }
    if (colour == kTransparentColour) {
        return 0;
    }
    left = std::clamp(left, 0, view.width - 1);
    right = std::clamp(right, 0, view.width - 1);
    top = std::clamp(top, 0, view.height - 1);
    bottom = std::clamp(bottom, 0, view.height - 1);
    int32_t failed = DrawStyledLine(id, left, top, right, top, colour, style);
    failed |= DrawStyledLine(id, right, top, right, bottom, colour, style);
    failed |= DrawStyledLine(id, right, bottom, left, bottom, colour, style);
    failed |= DrawStyledLine(id, left, bottom, left, top, colour, style);
    return failed != 0 ? 1 : 0;
}

void FillRows(uint8_t* pixels, int32_t stride, int32_t left, int32_t top, int32_t right, int32_t bottom,
              uint8_t colour)
{
    for (int32_t y = top; y <= bottom; ++y) {
        std::memset(pixels + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(left), colour,
                    static_cast<size_t>(right - left + 1));
    }
}

int32_t FillRectClipped(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t style)
{
    SurfaceView view;
    if (!GetSurfaceView(id, &view)) {
        return 1;
    }
    if (colour == kTransparentColour) {
        return 0;
    }
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int32_t left = std::max({x1, view.clip.left, 0});
    const int32_t right = std::min({x2, view.clip.right, view.width - 1});
    const int32_t top = std::max({y1, view.clip.top, 0});
    const int32_t bottom = std::min({y2, view.clip.bottom, view.height - 1});
    if (left > right || top > bottom) {
        return 0;
    }
    if (style == 0 && !view.bits) {
        FillRows(view.pixels, view.stride, left, top, right, bottom, static_cast<uint8_t>(colour));
        return 0;
    }
    for (int32_t y = top; y <= bottom; ++y) {
        DrawStyledRun(view, true, y, left, right, static_cast<uint8_t>(colour), style);
    }
    return 0;
}

int32_t ClearRectRaw(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // A new window's clear leaves a surface not drawn on yet as it is: its
    // buffer is made clear on first use.
    if (IsSurfaceUnmadeClear(id)) {
        return 0;
    }
    SurfaceView view;
    if (!GetSurfaceView(id, &view)) {
        return 1;
    }
    left = std::clamp(left, 0, view.width - 1);
    right = std::clamp(right, 0, view.width - 1);
    top = std::clamp(top, 0, view.height - 1);
    bottom = std::clamp(bottom, 0, view.height - 1);
    if (view.bits) {
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = left; x <= right; ++x) {
                SetSurfacePixel(view, x, y, 1);
            }
        }
        return 0;
    }
    if (left <= right && top <= bottom) {
        FillRows(view.pixels, view.stride, left, top, right, bottom, kTransparentColour);
    }
    return 0;
}

int32_t PutPixels(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* data)
{
    SurfaceView view;
    if (!GetSurfaceView(id, &view) || width <= 0 || height < 1 || data == nullptr) {
        return 1;
    }
    if (view.bits) {
        const int32_t rowBytes = (width + 7) / 8;
        const int32_t column = x / 8;
        for (int32_t row = 0; row < height; ++row) {
            const int32_t targetY = y + row;
            if (targetY < 0 || targetY >= view.height || x < 0) {
                continue;
            }
            const int32_t count = std::min(rowBytes, view.stride - column);
            if (count > 0) {
                std::memcpy(view.pixels + static_cast<size_t>(targetY) * static_cast<size_t>(view.stride) + static_cast<size_t>(column),
                            data + static_cast<size_t>(row) * static_cast<size_t>(rowBytes), static_cast<size_t>(count));
            }
        }
        return 0;
    }
    const int32_t skipX = std::max(0, -x);
    const int32_t skipY = std::max(0, -y);
    const int32_t columns = std::min(width, view.width - x) - skipX;
    const int32_t rows = std::min(height, view.height - y) - skipY;
    for (int32_t row = 0; row < rows && columns > 0; ++row) {
        CopyKeyedRow(view.pixels + static_cast<size_t>(y + skipY + row) * static_cast<size_t>(view.stride) + static_cast<size_t>(x + skipX),
                     data + static_cast<size_t>(skipY + row) * static_cast<size_t>(width) + static_cast<size_t>(skipX), columns);
    }
    return 0;
}

int32_t CopySurfaceRect(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t dx1, int32_t dy1,
                        int32_t dx2, int32_t dy2, int32_t colour)
{
    return CopySurfaceRectCut(destination, source, sx1, sy1, dx1, dy1, dx2, dy2, false, colour);
}

int32_t CopySurfaceRectTransparent(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t dx1,
                                   int32_t dy1, int32_t dx2, int32_t dy2, int32_t colour)
{
    return CopySurfaceRectCut(destination, source, sx1, sy1, dx1, dy1, dx2, dy2, true, colour);
}

int32_t CopySurfaceRectKeyedBy(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t dx1,
                               int32_t dy1, int32_t dx2, int32_t dy2, uint8_t key)
{
    return CopySurfaceRectCut(destination, source, sx1, sy1, dx1, dy1, dx2, dy2, true, 0, key);
}

int32_t BlitSurface(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t /*sx2*/,
                    int32_t /*sy2*/, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t colour)
{
    return CopySurfaceRect(destination, source, sx1, sy1, dx1, dy1, dx2, dy2, colour);
}

int32_t BlitSurfaceTransparent(int32_t destination, int32_t source, int32_t sx1, int32_t sy1, int32_t /*sx2*/,
                               int32_t /*sy2*/, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t colour)
{
    return CopySurfaceRectTransparent(destination, source, sx1, sy1, dx1, dy1, dx2, dy2, colour);
}
