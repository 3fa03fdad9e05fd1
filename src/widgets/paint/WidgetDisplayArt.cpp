#include "widgets/paint/WidgetDisplayArt.h"

#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "widgets/dialogs/RoutePictureArt.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr PartRect kArtPlaceholderPart{0, 0, 1, 1};
constexpr int32_t kIconPartFirst = 9;
constexpr int32_t kIconPartLast = 36;
constexpr int32_t kIconPartSize = 16;
constexpr int32_t kIconRowX = 118;
constexpr int32_t kIconRowY = 360;
constexpr int32_t kArtOnePixelPart = 114;
// The cluster title bar's picture (the part table leaves part 97 without one).
constexpr int32_t kArtTitleBarPart = 97;
constexpr PartRect kArtTitleBar{120, 392, 240, 21};

constexpr std::array<PartRect, kPartRectCount> MakePartRectTable()
{
    std::array<PartRect, kPartRectCount> table{};
    table.fill(kArtPlaceholderPart);
    table[0] = {0, 0, 792, 300};
    table[1] = {0, 300, 240, 60};
    table[2] = {240, 300, 240, 60};
    table[3] = {480, 300, 120, 60};
    table[4] = {600, 300, 120, 60};
    table[5] = {720, 300, 60, 60};
    table[6] = {0, 360, 60, 60};
    table[7] = {60, 360, 16, 24};
    table[8] = {76, 360, 42, 16};
    for (int32_t code = kIconPartFirst; code <= kIconPartLast; ++code) {
        table[static_cast<size_t>(code)] = {kIconRowX + (code - kIconPartFirst) * kIconPartSize, kIconRowY,
                                            kIconPartSize, kIconPartSize};
    }
    table[37] = {566, 360, 16, 8};
    table[38] = {582, 360, 16, 8};
    table[39] = {598, 360, 16, 7};
    table[kArtOnePixelPart] = {614, 360, 1, 1};
    table[kArtTitleBarPart] = kArtTitleBar;
    return table;
}

constexpr std::array<PartRect, kPartRectCount> kPartRectTable = MakePartRectTable();

// A picture's stand-in: frames in colours that tell neighbours apart.
constexpr int32_t kTextIconSize = 16;
constexpr std::array<uint8_t, 8> kStandInColours = {180, 192, 210, 138, 35, 29, 185, 196};

// The stand-in of a picture in its rectangle of the sheet: a frame (two
// pixels wide from 32 pixels on) around a see-through face (the key colour
// 0), crossed corner to corner when larger than an icon, with a dot in the
// middle of an icon.
void DrawStandInPicture(std::vector<uint8_t>& sheet, int32_t sheetWidth, const ImageRect& rect, uint8_t colour)
{
    const auto put = [&](int32_t x, int32_t y) {
        sheet[static_cast<size_t>(rect.y + y) * static_cast<size_t>(sheetWidth) + static_cast<size_t>(rect.x + x)] =
            colour;
    };
    const bool large = rect.width > kTextIconSize || rect.height > kTextIconSize;
    const int32_t frame = std::min(rect.width, rect.height) >= 32 ? 2 : 1;
    for (int32_t y = 0; y < rect.height; ++y) {
        for (int32_t x = 0; x < rect.width; ++x) {
            const bool edge = x < frame || y < frame || x >= rect.width - frame || y >= rect.height - frame;
            // The diagonals, one pixel wide along the longer side.
            const bool cross = large && (rect.width >= rect.height
                                             ? (y == x * (rect.height - 1) / std::max(rect.width - 1, 1) ||
                                                y == (rect.width - 1 - x) * (rect.height - 1) /
                                                         std::max(rect.width - 1, 1))
                                             : (x == y * (rect.width - 1) / std::max(rect.height - 1, 1) ||
                                                x == (rect.height - 1 - y) * (rect.width - 1) /
                                                         std::max(rect.height - 1, 1)));
            const bool dot = !large && std::abs(2 * x - rect.width + 1) <= 3 && std::abs(2 * y - rect.height + 1) <= 3;
            if (edge || cross || dot) {
                put(x, y);
            }
        }
    }
}

// Panel colours of the two pictures: background, face, frame, and the faces
// of the keyboards' keys (parts 1 to 6, a key's pressed face the part after
// its face), which stand apart from the key captions of the scheme: white
// captions in scheme 0, black ones (white on a pressed key) in the others.
struct SchemeArtColours {
    uint8_t background;
    uint8_t face;
    uint8_t frame;
    uint8_t keyFace;
    uint8_t pressedKeyFace;
};
constexpr SchemeArtColours kSchemeZeroArt{89, 215, 88, 228, 86};
constexpr SchemeArtColours kSharedSchemeArt{0, 129, 172, 129, 86};
constexpr int32_t kFirstKeyFacePart = 1;
constexpr int32_t kLastKeyFacePart = 6;

// Each real part: a framed face; icons get a small mark in their middle.
std::vector<uint8_t> DrawSchemePicture(const SchemeArtColours& colours)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kSchemePictureWidth) * kSchemePictureHeight, colours.background);
    auto put = [&pixels](int32_t x, int32_t y, uint8_t colour) {
        if (x >= 0 && x < kSchemePictureWidth && y >= 0 && y < kSchemePictureHeight) {
            pixels[static_cast<size_t>(y) * kSchemePictureWidth + static_cast<size_t>(x)] = colour;
        }
    };
    auto drawPart = [&](const PartRect& part, uint8_t face) {
        for (int32_t y = part.y; y < part.y + part.height; ++y) {
            for (int32_t x = part.x; x < part.x + part.width; ++x) {
                const bool edge = x == part.x || y == part.y || x == part.x + part.width - 1 ||
                                  y == part.y + part.height - 1;
                put(x, y, edge ? colours.frame : face);
            }
        }
    };
    for (int32_t code = 0; code <= 39; ++code) {
        uint8_t face = colours.face;
        if (code >= kFirstKeyFacePart && code <= kLastKeyFacePart) {
            face = (code - kFirstKeyFacePart) % 2 == 0 ? colours.keyFace : colours.pressedKeyFace;
        }
        drawPart(kPartRectTable[static_cast<size_t>(code)], face);
    }
    for (int32_t code = kIconPartFirst; code <= kIconPartLast; ++code) {
        const PartRect& icon = kPartRectTable[static_cast<size_t>(code)];
        for (int32_t d = 4; d < kIconPartSize - 4; ++d) {
            put(icon.x + d, icon.y + kIconPartSize / 2, colours.frame);
        }
    }
    drawPart(kArtTitleBar, colours.face);
    put(kPartRectTable[kArtOnePixelPart].x, kPartRectTable[kArtOnePixelPart].y, colours.frame);
    return pixels;
}

void PutSchemePicture(int32_t planeId, const SchemeArtColours& colours)
{
    cWMWindowManager* const manager = GetWindowManager();
    cWMWindow* const window = manager != nullptr && planeId > 0 ? manager->GetWindow(planeId) : nullptr;
    if (window == nullptr) {
        return;
    }
    const std::vector<uint8_t> pixels = DrawSchemePicture(colours);
    window->PutImage(0, 0, kSchemePictureWidth, kSchemePictureHeight, pixels.data(), 1);
    manager->ReleaseWindow(window);
}

} // namespace

const std::array<PartRect, kPartRectCount>& GetPartRectTable()
{
    return kPartRectTable;
}

void PutSchemePictures(int32_t schemeZeroPlaneId, int32_t sharedPlaneId)
{
    PutSchemePicture(schemeZeroPlaneId, kSchemeZeroArt);
    PutSchemePicture(sharedPlaneId, kSharedSchemeArt);
}

PictureSize GetPicturePlaceSize(int32_t imageId)
{
    struct PlaceRow {
        int32_t first;
        int32_t last;
        PictureSize size;
    };
    static constexpr PlaceRow kPlaces[] = {
        {60001, 60005, {232, 177}}, // the marker dialog's pictures
        {60006, 60011, {80, 40}},   // the multi-fibre arrow panel's buttons
        {60014, 60017, {32, 32}},   // the error dialog's severity icons
        {70000, 70003, {240, 130}}, // the advanced analysis dialog's pictures
        {50000, 50000, {160, 141}}, // the fault locator's fibre end
    };
    for (const PlaceRow& row : kPlaces) {
        if (imageId >= row.first && imageId <= row.last) {
            return row.size;
        }
    }
    return {kTextIconSize, kTextIconSize};
}

void RegisterWidgetImageSets()
{
    cWMWindowManager* const manager = GetWindowManager();
    if (manager == nullptr) {
        return;
    }
    // The window manager keeps the records' address: they live for the process.
    static std::array<std::vector<ImageRect>, kWidgetImageSets.size()> records;
    for (size_t index = 0; index < kWidgetImageSets.size(); ++index) {
        const WidgetImageSet& set = kWidgetImageSets[index];
        std::vector<ImageRect>& rects = records[index];
        rects.clear();
        rects.reserve(static_cast<size_t>(set.count));
        // Rows of pictures, each row as high as its highest picture.
        int32_t x = 0;
        int32_t rowTop = 0;
        int32_t rowHeight = 0;
        for (int32_t image = 0; image < set.count; ++image) {
            const PictureSize size = GetPicturePlaceSize(set.firstId + image);
            if (x + size.width > set.sheetWidth) {
                x = 0;
                rowTop += rowHeight;
                rowHeight = 0;
            }
            rects.push_back({set.firstId + image, x, rowTop, size.width, size.height});
            x += size.width;
            rowHeight = std::max(rowHeight, size.height);
        }
        const int32_t sheetHeight = rowTop + rowHeight;
        std::vector<uint8_t> sheet(static_cast<size_t>(set.sheetWidth) * static_cast<size_t>(sheetHeight), 0);
        for (size_t image = 0; image < rects.size(); ++image) {
            DrawStandInPicture(sheet, set.sheetWidth, rects[image], kStandInColours[image % kStandInColours.size()]);
        }
        manager->RegisterImage(rects.data(), set.count, set.firstId, sheet.data(), set.sheetWidth, sheetHeight, 1);
    }
    RegisterRoutePictures();
}
