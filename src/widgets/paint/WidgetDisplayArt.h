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

// An image set: first id, number of images, sheet size.
struct WidgetImageSet {
    int32_t firstId;
    int32_t count;
    int32_t width;
    int32_t height;
};
inline constexpr std::array<WidgetImageSet, 4> kWidgetImageSets = {{
    {20000, 57, 800, 56},
    {60000, 37, 800, 410},
    {70000, 4, 800, 260},
    {50000, 1, 160, 141},
}};

// Registers the four image sets (each image a column of its sheet) and the
// route pictures.
void RegisterWidgetImageSets();
