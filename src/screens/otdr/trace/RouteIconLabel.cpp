/*
 * Builds five route pictures in memory and draws the one chosen by the route index. The pictures
 * are made on the first request and kept for the life of the program, so the pointers in their
 * entries stay valid. Redraw paints the background from the colour scheme first and then puts the
 * picture over it.
 */
#include "screens/otdr/trace/RouteIconLabel.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kRouteImageWidth = 168;
constexpr int32_t kRouteImageHeight = 110;
constexpr int32_t kRouteImageX = 5;

using RoutePicture = std::array<uint8_t, kRouteImageWidth * kRouteImageHeight>;

// Route n: a fibre line from the instrument at the left across n + 1
// joints to the far end.
RoutePicture MakeRoutePicture(int32_t n)
{
    RoutePicture picture{};
    const int32_t joints = n + 1;
    const int32_t mid = kRouteImageHeight / 2;
    for (int32_t x = 8; x < kRouteImageWidth - 8; ++x) {
        picture[static_cast<size_t>(mid * kRouteImageWidth + x)] = 215;
    }
    for (int32_t j = 1; j <= joints; ++j) {
        // Spaces the joints evenly over the 152 columns of the line. One joint sits at 8 + 152 / 2
        // = 84; five sit at 33, 58, 84, 109 and 134. Drawn after the line, they replace its
        // pixels.
        const int32_t cx = 8 + j * (kRouteImageWidth - 16) / (joints + 1);
        for (int32_t y = mid - 6; y <= mid + 6; ++y) {
            for (int32_t x = cx - 3; x <= cx + 3; ++x) {
                picture[static_cast<size_t>(y * kRouteImageWidth + x)] = 160;
            }
        }
    }
    for (int32_t y = mid - 12; y <= mid + 12; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            picture[static_cast<size_t>(y * kRouteImageWidth + x)] = 86;
        }
    }
    return picture;
}

const std::array<RouteImageEntry, kRouteImageCount>& RouteImages()
{
    // The pictures must be defined before the entries, which point into them, and both are static
    // because callers keep references.
    static const std::array<RoutePicture, kRouteImageCount> pictures = {
        MakeRoutePicture(0), MakeRoutePicture(1), MakeRoutePicture(2), MakeRoutePicture(3), MakeRoutePicture(4)};
    static const std::array<RouteImageEntry, kRouteImageCount> entries = {{
        {kRouteImageWidth, kRouteImageHeight, pictures[0].data(), 1},
        {kRouteImageWidth, kRouteImageHeight, pictures[1].data(), 2},
        {kRouteImageWidth, kRouteImageHeight, pictures[2].data(), 3},
        {kRouteImageWidth, kRouteImageHeight, pictures[3].data(), 4},
        {kRouteImageWidth, kRouteImageHeight, pictures[4].data(), 5},
    }};
    return entries;
}

} // namespace

// An index out of range takes the nearest picture: -1 gives entry 0 and 9 gives entry 4.
const RouteImageEntry& GetRouteImage(int32_t n)
{
    return RouteImages()[static_cast<size_t>(std::clamp(n, 0, kRouteImageCount - 1))];
}

CRouteIconLabel::CRouteIconLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                 ColourScheme* scheme, cGTContainer* parent)
    : cGTComponent(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
}

// Without a colour scheme the fill and outline are left out, but the picture is still drawn.
void CRouteIconLabel::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    if (scheme_ != nullptr) {
        FillRectIn(0, 0, GetWidth(), GetHeight(), scheme_->GetWord(SchemeEntry::StatusFill), 0);
        DrawRectIn(0, 0, GetWidth(), GetHeight(), scheme_->GetWord(SchemeEntry::StatusOutline), kGtSolidStyle, 0);
    }
    const RouteImageEntry& entry = GetRouteImage(route_);
    // Rows below the icon are left out; the window clips the right edge.
    const int32_t height = std::min(entry.height, GetHeight());
    if (height > 0) {
        // Only the height is reduced; the width stays at the full 168 because it matches the
        // length of a picture row in memory.
        PutImageIn(kRouteImageX, 0, entry.width, height, entry.image);
    }
}
