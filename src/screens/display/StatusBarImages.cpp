/*
 * Draws the status bar's small pictures pixel by pixel into arrays of palette indices, once on the
 * first request, and hands out pointers into them. The picture getters turn a state, percentage or
 * scheme flag into a slot number and read the same static set, which stays unchanged after
 * drawing. Rows follow one another, so a pixel sits at y * width + x. The curtain pattern is
 * computed per pixel instead.
 */
#include "screens/display/StatusBarImages.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace {

// Palette indices of the pictures.
constexpr uint8_t kStatusInkWhite = 215;
constexpr uint8_t kStatusInkBlack = 0;
constexpr uint8_t kStatusInkGreen = 30;
constexpr uint8_t kStatusInkRed = 180;
constexpr uint8_t kStatusInkGrey = 86;
constexpr uint8_t kStatusInkYellow = 210;
constexpr uint8_t kStatusPaperDark = 3;
constexpr uint8_t kStatusPaperLight = 172;

using StateIcon = std::array<uint8_t, kStatusStateIconWidth * kStatusStateIconHeight>;
using ActivityIcon = std::array<uint8_t, kStatusActivityIconWidth * kStatusActivityIconHeight>;
using BatteryImage = std::array<uint8_t, kStatusBatteryImageWidth * kStatusBatteryImageHeight>;
using KnobIcon = std::array<uint8_t, kStatusKnobIconSize * kStatusKnobIconSize>;

// The slot order is shared between the drawing loop and the getters, so both must change together.
struct StatusBarPictures {
    std::array<StateIcon, 4> states{};       // idle, busy; then the scheme-3 pair
    std::array<ActivityIcon, 2> activity{};  // blink phases
    std::array<BatteryImage, 8> batteries{}; // four levels; then the scheme-3 set
    std::array<KnobIcon, 2> knobs{};         // coarse, fine
};

// A rounded box with a lamp: green when idle, red when busy.
void DrawStatusStateIcon(StateIcon& icon, bool busy, uint8_t paper, uint8_t ink)
{
    for (int32_t y = 0; y < kStatusStateIconHeight; ++y) {
        for (int32_t x = 0; x < kStatusStateIconWidth; ++x) {
            const bool edge = x == 0 || y == 0 || x == kStatusStateIconWidth - 1 || y == kStatusStateIconHeight - 1;
            // The lamp is a disc of radius 6 around (12, 10). It covers columns 6 to 18 and rows 4
            // to 16 and so stays clear of the edge.
            const int32_t dx = x - 12;
            const int32_t dy = y - 10;
            const bool lamp = dx * dx + dy * dy <= 36;
            uint8_t pixel = edge ? ink : paper;
            if (lamp) {
                pixel = busy ? kStatusInkRed : kStatusInkGreen;
            } else if (x > 24 && x < 66 && y > 8 && y < 12) {
                // A stroke to the right of the lamp, on columns 25 to 65 and rows 9 to 11.
                pixel = ink;
            }
            icon[static_cast<size_t>(y * kStatusStateIconWidth + x)] = pixel;
        }
    }
}

// A flash of light: rays spread from the left in phase 1, a dot in phase 0.
void DrawStatusActivityIcon(ActivityIcon& icon, bool rays)
{
    for (int32_t y = 0; y < kStatusActivityIconHeight; ++y) {
        for (int32_t x = 0; x < kStatusActivityIconWidth; ++x) {
            const int32_t dy = y - kStatusActivityIconHeight / 2;
            const bool dot = x >= 2 && x < 8 && dy >= -3 && dy <= 3;
            // The three rays start together at column 10; one stays level, the others move one row
            // away every four columns. At x = 37 the offset is 27 / 4 = 6, which puts the outer
            // rays on rows 4 and 16.
            const bool ray = rays && x >= 10 && x < 38 && (dy == 0 || dy == (x - 10) / 4 || -dy == (x - 10) / 4);
            icon[static_cast<size_t>(y * kStatusActivityIconWidth + x)] =
                dot || ray ? kStatusInkYellow : kStatusPaperDark;
        }
    }
}

// A battery outline with a terminal and a filling of 1 to 4 cells.
void DrawStatusBattery(BatteryImage& image, int32_t level, uint8_t ink, uint8_t paper)
{
    // Level 0 still shows one cell, and only the red tells it from a charged state.
    const uint8_t fill = level == 0 ? kStatusInkRed : kStatusInkGreen;
    for (int32_t y = 0; y < kStatusBatteryImageHeight; ++y) {
        for (int32_t x = 0; x < kStatusBatteryImageWidth; ++x) {
            const bool body = x >= 1 && x <= 35 && y >= 1 && y <= 16;
            const bool outline = body && (x == 1 || x == 35 || y == 1 || y == 16);
            const bool terminal = x >= 36 && x <= 38 && y >= 6 && y <= 11;
            // Each cell takes eight columns, the last one a gap: 3 to 9, 11 to 17, 19 to 25 and 27
            // to 33. Level 1 thus fills up to column 17. Just left of column 3 the division also
            // gives 0, so the fill test needs its own lower bound on x.
            const int32_t cell = (x - 3) / 8;
            const bool filled = body && !outline && x >= 3 && x <= 33 && y >= 3 && y <= 14 && cell <= level &&
                                (x - 3) % 8 != 7;
            uint8_t pixel = paper;
            if (outline || terminal) {
                pixel = ink;
            } else if (filled) {
                pixel = fill;
            }
            image[static_cast<size_t>(y * kStatusBatteryImageWidth + x)] = pixel;
        }
    }
}

// A knob: a ring with one notch (coarse) or three (fine).
void DrawStatusKnob(KnobIcon& icon, bool fine)
{
    for (int32_t y = 0; y < kStatusKnobIconSize; ++y) {
        for (int32_t x = 0; x < kStatusKnobIconSize; ++x) {
            // Doubled coordinates put the centre between pixels 7 and 8 without fractions. In
            // these half-pixel units the ring lies between radius 11 and 15: pixel (2, 7) gives
            // 121 + 1 = 122 and is on it, (3, 7) gives 81 + 1 = 82 and is not.
            const int32_t dx = 2 * x - 15;
            const int32_t dy = 2 * y - 15;
            const int32_t r = dx * dx + dy * dy;
            const bool ring = r <= 225 && r >= 121;
            const bool notch = (x == 7 || x == 8) && y < 6;
            const bool sideNotches = fine && (y == 7 || y == 8) && (x < 5 || x > 10);
            icon[static_cast<size_t>(y * kStatusKnobIconSize + x)] =
                ring || notch || sideNotches ? kStatusInkWhite : kStatusPaperDark;
        }
    }
}

const StatusBarPictures& GetStatusBarPictures()
{
    static StatusBarPictures pictures;
    static std::once_flag once;
    // Concurrent first callers wait here until the whole set is drawn, so none gets a half-drawn
    // picture. The set is static, so the pointers handed out stay valid while the program runs.
    std::call_once(once, [] {
        for (int32_t set = 0; set < 2; ++set) {
            const uint8_t paper = set == 0 ? kStatusPaperDark : kStatusPaperLight;
            const uint8_t ink = set == 0 ? kStatusInkWhite : kStatusInkBlack;
            for (int32_t index = 0; index < 2; ++index) {
                DrawStatusStateIcon(pictures.states[static_cast<size_t>(set * 2 + index)], index == 1, paper, ink);
            }
            // Grey outlines on the dark set keep white for the percent text.
            const uint8_t outline = set == 0 ? kStatusInkGrey : kStatusInkBlack;
            for (int32_t level = 0; level < 4; ++level) {
                DrawStatusBattery(pictures.batteries[static_cast<size_t>(set * 4 + level)], level, outline, paper);
            }
        }
        DrawStatusActivityIcon(pictures.activity[0], false);
        DrawStatusActivityIcon(pictures.activity[1], true);
        DrawStatusKnob(pictures.knobs[0], false);
        DrawStatusKnob(pictures.knobs[1], true);
    });
    return pictures;
}

} // namespace

const uint8_t* GetStatusStateIcon(int32_t index, bool schemeThree)
{
    // Any index other than 0 counts as busy, which keeps the slot within 0 to 3.
    const size_t slot = static_cast<size_t>((schemeThree ? 2 : 0) + (index != 0 ? 1 : 0));
    return GetStatusBarPictures().states[slot].data();
}

const uint8_t* GetStatusActivityIcon(int32_t phase)
{
    return GetStatusBarPictures().activity[phase != 0 ? 1 : 0].data();
}

int32_t GetStatusBatteryLevel(int32_t percent)
{
    // Out-of-range readings fall into the end levels: 150 becomes 100 and gives level 3, -5
    // becomes 0 and gives level 0.
    const int32_t clamped = std::clamp(percent, 0, 100);
    if (clamped <= 10) {
        return 0;
    }
    if (clamped <= 20) {
        return 1;
    }
    return clamped <= 40 ? 2 : 3;
}

const uint8_t* GetStatusBatteryImage(int32_t percent, bool schemeThree)
{
    // With scheme 3, 15 percent is level 1 and takes slot 4 + 1 = 5.
    const size_t slot = static_cast<size_t>((schemeThree ? 4 : 0) + GetStatusBatteryLevel(percent));
    return GetStatusBarPictures().batteries[slot].data();
}

const uint8_t* GetStatusKnobIcon(bool fine)
{
    return GetStatusBarPictures().knobs[fine ? 1 : 0].data();
}

uint8_t GetStatusCurtainPixel(int32_t x, int32_t bandRow)
{
    // Light rows with a darker seam at the end of every band, dotted by column.
    if (bandRow == 7) {
        return kStatusInkGrey;
    }
    // Row 6 is grey on even columns only, which softens the step from the light rows to the solid
    // seam.
    return (bandRow == 6 && x % 2 == 0) ? kStatusInkGrey : kStatusPaperLight;
}
