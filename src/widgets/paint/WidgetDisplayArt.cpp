#include "widgets/paint/WidgetDisplayArt.h"

#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "widgets/dialogs/RoutePictureArt.h"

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

// Panel colours of the two pictures: background, face, frame.
struct SchemeArtColours {
    uint8_t background;
    uint8_t face;
    uint8_t frame;
};
constexpr SchemeArtColours kSchemeZeroArt{89, 215, 88};
constexpr SchemeArtColours kSharedSchemeArt{0, 129, 172};

// Each real part: a framed face; icons get a small mark in their middle.
std::vector<uint8_t> DrawSchemePicture(const SchemeArtColours& colours)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kSchemePictureWidth) * kSchemePictureHeight, colours.background);
    auto put = [&pixels](int32_t x, int32_t y, uint8_t colour) {
        if (x >= 0 && x < kSchemePictureWidth && y >= 0 && y < kSchemePictureHeight) {
            pixels[static_cast<size_t>(y) * kSchemePictureWidth + static_cast<size_t>(x)] = colour;
        }
    };
    auto drawPart = [&](const PartRect& part) {
        for (int32_t y = part.y; y < part.y + part.height; ++y) {
            for (int32_t x = part.x; x < part.x + part.width; ++x) {
                const bool edge = x == part.x || y == part.y || x == part.x + part.width - 1 ||
                                  y == part.y + part.height - 1;
                put(x, y, edge ? colours.frame : colours.face);
            }
        }
    };
    for (int32_t code = 0; code <= 39; ++code) {
        drawPart(kPartRectTable[static_cast<size_t>(code)]);
    }
    for (int32_t code = kIconPartFirst; code <= kIconPartLast; ++code) {
        const PartRect& icon = kPartRectTable[static_cast<size_t>(code)];
        for (int32_t d = 4; d < kIconPartSize - 4; ++d) {
            put(icon.x + d, icon.y + kIconPartSize / 2, colours.frame);
        }
    }
    drawPart(kArtTitleBar);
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
        const int32_t columnWidth = set.width / set.count;
        std::vector<ImageRect>& rects = records[index];
        rects.clear();
        rects.reserve(static_cast<size_t>(set.count));
        std::vector<uint8_t> sheet(static_cast<size_t>(set.width) * static_cast<size_t>(set.height), 0);
        for (int32_t image = 0; image < set.count; ++image) {
            const int32_t left = image * columnWidth;
            const int32_t width = set.count == 1 ? set.width : columnWidth;
            rects.push_back({set.firstId + image, left, 0, width, set.height});
            // A framed face in a colour of its own, the key colour 0 around it.
            const auto colour = static_cast<uint8_t>(16 + (image * 7) % 200);
            for (int32_t y = 1; y + 1 < set.height; ++y) {
                for (int32_t x = left + 1; x + 1 < left + width; ++x) {
                    sheet[static_cast<size_t>(y) * static_cast<size_t>(set.width) + static_cast<size_t>(x)] = colour;
                }
            }
        }
        manager->RegisterImage(rects.data(), set.count, set.firstId, sheet.data(), set.width, set.height, 1);
    }
    RegisterRoutePictures();
}
