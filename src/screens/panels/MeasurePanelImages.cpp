/*
 * Computes the panels' small switch pictures pixel by pixel instead of storing them as data. Each
 * getter builds its full set of variants on its first call, keeps it in a static array and
 * afterwards only picks one by index. The returned pointers therefore stay valid for the rest of
 * the program, and the caller must not free them.
 */
#include "screens/panels/MeasurePanelImages.h"

#include "gfx/DisplaySurfaces.h"

#include <array>

namespace {

constexpr uint8_t kMeasureInkWhite = 215;
constexpr uint8_t kMeasureInkBlack = 0;
constexpr uint8_t kMeasureInkGreen = 30;
constexpr uint8_t kMeasureInkGrey = 86;

using AutoPicture = std::array<uint8_t, kMeasureAutoPictureSize * kMeasureAutoPictureSize>;
using PonPicture = std::array<uint8_t, kMeasurePonPictureWidth * kMeasurePonPictureHeight>;

// A framed box, filled when on, in the scheme's ink.
AutoPicture MakeMeasureAutoPicture(bool on, uint8_t ink)
{
    AutoPicture picture{};
    for (int32_t y = 0; y < kMeasureAutoPictureSize; ++y) {
        for (int32_t x = 0; x < kMeasureAutoPictureSize; ++x) {
            // Of the 16 columns and rows, 0 and 15 stay transparent, the frame lies on 1 and 14,
            // and the filling covers 4 to 11. A point such as (1, 0) meets the frame test as well
            // as the outside test, so outside has to be excluded when the ink is set.
            const bool edge = x == 1 || y == 1 || x == kMeasureAutoPictureSize - 2 || y == kMeasureAutoPictureSize - 2;
            const bool inner = x > 3 && y > 3 && x < kMeasureAutoPictureSize - 4 && y < kMeasureAutoPictureSize - 4;
            const bool outside = x == 0 || y == 0 || x == kMeasureAutoPictureSize - 1 || y == kMeasureAutoPictureSize - 1;
            uint8_t pixel = kTransparentColour;
            if (!outside && edge) {
                pixel = ink;
            } else if (inner) {
                pixel = on ? kMeasureInkGreen : kTransparentColour;
            }
            picture[static_cast<size_t>(y * kMeasureAutoPictureSize + x)] = pixel;
        }
    }
    return picture;
}

// A slide switch: the knob right and green when on, left and grey when off.
PonPicture MakeMeasurePonPicture(bool on)
{
    PonPicture picture{};
    for (int32_t y = 0; y < kMeasurePonPictureHeight; ++y) {
        for (int32_t x = 0; x < kMeasurePonPictureWidth; ++x) {
            const bool edge = x == 0 || y == 0 || x == kMeasurePonPictureWidth - 1 || y == kMeasurePonPictureHeight - 1;
            // The knob is 32 / 2 - 2 = 14 pixels wide: columns 16 to 29 when on, 2 to 15 when off,
            // on rows 3 to 17.
            const int32_t knobLeft = on ? kMeasurePonPictureWidth / 2 : 2;
            const bool knob = x >= knobLeft && x < knobLeft + kMeasurePonPictureWidth / 2 - 2 && y > 2 &&
                              y < kMeasurePonPictureHeight - 3;
            uint8_t pixel = kMeasureInkWhite;
            if (edge) {
                pixel = kMeasureInkBlack;
            } else if (knob) {
                pixel = on ? kMeasureInkGreen : kMeasureInkGrey;
            }
            picture[static_cast<size_t>(y * kMeasurePonPictureWidth + x)] = pixel;
        }
    }
    return picture;
}

} // namespace

const uint8_t* GetMeasureAutoPicture(bool on, bool lightScheme)
{
    static const std::array<AutoPicture, 4> pictures = {
        MakeMeasureAutoPicture(false, kMeasureInkWhite), MakeMeasureAutoPicture(true, kMeasureInkWhite),
        MakeMeasureAutoPicture(false, kMeasureInkBlack), MakeMeasureAutoPicture(true, kMeasureInkBlack)};
    // Must match the order of the array above: the light scheme adds 2 and on adds 1, so light and
    // on gives 3.
    return pictures[static_cast<size_t>((lightScheme ? 2 : 0) + (on ? 1 : 0))].data();
}

const uint8_t* GetMeasurePonPicture(bool on)
{
    static const std::array<PonPicture, 2> pictures = {MakeMeasurePonPicture(false), MakeMeasurePonPicture(true)};
    return pictures[on ? 1U : 0U].data();
}
