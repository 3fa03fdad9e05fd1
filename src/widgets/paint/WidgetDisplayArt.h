#pragma once
// The toolkit's own pictures: the two scheme pictures (800 x 420, the picture
// parts at their part rectangles) and the four image sheets registered with
// the window manager. Drawn by the program itself at start-up.

#include "widgets/core/WidgetDisplay.h"

#include <array>
#include <cstdint>

inline constexpr int32_t kSchemePictureWidth = 800;
inline constexpr int32_t kSchemePictureHeight = 420;

// The part table, indexed by part code 0 to 117.
const std::array<PartRect, kPartRectCount>& GetPartRectTable();

// Puts the scheme-0 picture and the picture of schemes 1 and 2 into their
// windows at (0, 0).
void PutSchemePictures(int32_t schemeZeroPlaneId, int32_t sharedPlaneId);

// An image set: first id, number of images, the width of its sheet.
struct WidgetImageSet {
    int32_t firstId;
    int32_t count;
    int32_t sheetWidth;
};
inline constexpr std::array<WidgetImageSet, 4> kWidgetImageSets = {{
    {20000, 57, 800},
    {60000, 37, 800},
    {70000, 4, 800},
    {50000, 1, 800},
}};

// The size of the box that a picture's place gives it, which its stand-in
// picture fills: the marker and analysis choice pictures, the arrow panel's
// buttons, the error dialog's icons and the fault locator's fibre end are
// drawn at their places' sizes; every other picture is an icon in a line of
// text (16 x 16).
struct PictureSize {
    int32_t width;
    int32_t height;
};
PictureSize GetPicturePlaceSize(int32_t imageId);

// Registers the four image sets and the route pictures. Each picture is a
// stand-in drawn by the program: a frame in a colour of its own around a
// see-through face, crossed corner to corner when larger than an icon, in a
// sheet where the pictures lie in rows.
void RegisterWidgetImageSets();
