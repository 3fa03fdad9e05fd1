/*
 * Keeps one process-wide frame style, which the style codes set and GetFrameStyle reads.
 */
#include "widgets/FrameGlyph.h"

#include <atomic>

namespace {

std::atomic<uint16_t> frameGlyphStyle{0};

} // namespace

void DrawFrameGlyph(uint16_t code, int32_t, int32_t, int32_t, int32_t)
{
    switch (code) {
    case 0:
    case 77:
    case 78:
    case 97:
        frameGlyphStyle = 0;
        break;
    case 67:
        frameGlyphStyle = 1;
        break;
    case 56:
    case 114:
        frameGlyphStyle = 2;
        break;
    // Other codes, such as 60, leave the last style in force.
    default:
        break;
    }
}

uint16_t GetFrameStyle()
{
    return frameGlyphStyle.load();
}
