/*
 * Builds the dialog's pictures in memory and hands them to the window manager as one sheet.
 * RegisterRoutePictures first adds up the sheet's size, then draws the pictures from left to right
 * at a running x. After each drawing it records the rectangle just filled and moves x past it, so
 * drawing and recording have to stay in step. The drawing helpers write through the sheet's
 * clipped Fill, with coordinates relative to the x they are given.
 */
#include "widgets/dialogs/RoutePictureArt.h"

#include "gfx/WindowManager.h"

#include <algorithm>
#include <vector>

namespace {

// Palette indexes of the drawings; 0 is the key colour (left out).
constexpr uint8_t kRouteArtGround = 179;
constexpr uint8_t kRouteArtFibre = 30;
constexpr uint8_t kRouteArtPath = 141;
constexpr uint8_t kRouteArtFrame = 3;
constexpr uint8_t kRouteArtIconBody = 172;
constexpr uint8_t kRouteArtIconPort = 215;
constexpr uint8_t kRouteArtLabel = 143;
constexpr int32_t kRouteArtLine = 4;

// One picture drawn into a sheet that holds all of them side by side.
class RouteArtSheet {
public:
    RouteArtSheet(int32_t width, int32_t height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0)
    {
    }
    // Both corners are inclusive, so a one-pixel line has equal bounds. The loops run only over
    // the part inside the sheet, and reversed bounds draw nothing.
    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t colour)
    {
        for (int32_t y = std::max(top, 0); y <= std::min(bottom, height_ - 1); ++y) {
            for (int32_t x = std::max(left, 0); x <= std::min(right, width_ - 1); ++x) {
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
            }
        }
    }
    void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t colour)
    {
        Fill(left, top, right, top, colour);
        Fill(left, bottom, right, bottom, colour);
        Fill(left, top, left, bottom, colour);
        Fill(right, top, right, bottom, colour);
    }
    const uint8_t* Pixels() const { return pixels_.data(); }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> pixels_;
};

// A route picture at x: the ground, a fibre across it and, for the shared
// picture, the branch that the routes 1 to 4 take down to the lower right.
void DrawRoutePicture(RouteArtSheet& sheet, int32_t x, bool branched)
{
    sheet.Fill(x, 0, x + kRoutePictureWidth - 1, kRoutePictureHeight - 1, kRouteArtGround);
    const int32_t fibreY = 60;
    sheet.Fill(x + 20, fibreY, x + kRoutePictureWidth - 21, fibreY + kRouteArtLine - 1, kRouteArtFibre);
    if (branched) {
        // The branch starts 244 columns in and is drawn after the fibre, so it covers the fibre
        // where they meet. It runs from row 60 down to 280, then right to column 467, where the
        // fibre ends too.
        const int32_t branchX = x + kRoutePictureWidth / 2;
        sheet.Fill(branchX, fibreY, branchX + kRouteArtLine - 1, 280, kRouteArtPath);
        sheet.Fill(branchX, 280, x + kRoutePictureWidth - 21, 280 + kRouteArtLine - 1, kRouteArtPath);
    } else {
        sheet.Fill(x + 20, fibreY + 20, x + kRoutePictureWidth - 21, fibreY + 20 + kRouteArtLine - 1, kRouteArtPath);
    }
    sheet.Frame(x, 0, x + kRoutePictureWidth - 1, kRoutePictureHeight - 1, kRouteArtFrame);
}

// The OTDR icon at x: the instrument's body with its port on the right.
void DrawOtdrIcon(RouteArtSheet& sheet, int32_t x)
{
    sheet.Fill(x + 2, 4, x + kOtdrIconWidth - 12, kOtdrIconHeight - 5, kRouteArtIconBody);
    sheet.Frame(x + 2, 4, x + kOtdrIconWidth - 12, kOtdrIconHeight - 5, kRouteArtFrame);
    sheet.Fill(x + 8, 10, x + kOtdrIconWidth - 30, kOtdrIconHeight - 12, kRouteArtIconPort);
    // The port begins at column 65, right beside the body's last column 64, and ends at 75, the
    // icon's last column.
    sheet.Fill(x + kOtdrIconWidth - 11, 20, x + kOtdrIconWidth - 1, 27, kRouteArtIconPort);
}

// A label picture at x: a framed plate with one bar per route number.
void DrawRouteLabel(RouteArtSheet& sheet, int32_t x, int32_t width, int32_t height, int32_t route)
{
    sheet.Fill(x, 0, x + width - 1, height - 1, kRouteArtLabel);
    sheet.Frame(x, 0, x + width - 1, height - 1, kRouteArtFrame);
    // Route 0 has one bar and route 4 has five. Bars are 6 wide with gaps of 6, so the fifth
    // covers columns 58 to 63 and fits even the narrowest label, 108 wide.
    for (int32_t bar = 0; bar <= route; ++bar) {
        const int32_t barX = x + 10 + bar * 12;
        sheet.Fill(barX, 10, barX + 5, std::max(10, height - 11), kRouteArtFrame);
    }
}

} // namespace

void RegisterRoutePictures()
{
    cWMWindowManager* const manager = GetWindowManager();
    if (manager == nullptr) {
        return;
    }
    // Widths add up because the pictures lie side by side, while the height is that of the
    // tallest. With the default table this gives 2 * 488 + 76 + 1316 = 2368 by 342.
    int32_t width = 2 * kRoutePictureWidth + kOtdrIconWidth;
    int32_t height = kRoutePictureHeight;
    for (size_t route = 0; route < kRouteCount; ++route) {
        width += kRouteImageSizeDefaults[kRouteCount + route];
        height = std::max(height, kRouteImageSizeDefaults[route]);
    }
    // The window manager keeps the records' address: they live for the process.
    static std::vector<ImageRect> records;
    // Clearing keeps the vector's capacity, so a later call writes its records at the address
    // registered before.
    records.clear();
    RouteArtSheet sheet(width, height);
    int32_t x = 0;
    // Uses x before advancing it, so each picture must be drawn before its add call. The first
    // three records start at 0, 488 and 976, and the labels follow from 1052.
    const auto add = [&x](int32_t id, int32_t pictureWidth, int32_t pictureHeight) {
        records.push_back({id, x, 0, pictureWidth, pictureHeight});
        x += pictureWidth;
    };
    DrawRoutePicture(sheet, x, false);
    add(kRouteZeroPictureId, kRoutePictureWidth, kRoutePictureHeight);
    DrawRoutePicture(sheet, x, true);
    add(kRouteSharedPictureId, kRoutePictureWidth, kRoutePictureHeight);
    DrawOtdrIcon(sheet, x);
    add(kOtdrIconImageId, kOtdrIconWidth, kOtdrIconHeight);
    for (size_t route = 0; route < kRouteCount; ++route) {
        const int32_t labelWidth = kRouteImageSizeDefaults[kRouteCount + route];
        const int32_t labelHeight = kRouteImageSizeDefaults[route];
        DrawRouteLabel(sheet, x, labelWidth, labelHeight, static_cast<int32_t>(route));
        add(kRouteLabelFirstId + static_cast<int32_t>(route), labelWidth, labelHeight);
    }
    // The address is taken only after the last add, since a growing vector may move its records.
    manager->RegisterImage(records.data(), static_cast<int32_t>(records.size()), kRouteZeroPictureId, sheet.Pixels(),
                           sheet.Width(), sheet.Height(), 1);
}
