/*
 * Paints shapes and letters into a caller's RGB buffer, which must hold width x height x 3 bytes
 * and stay alive while the canvas is used. Lines, frames, letters and fills are built from filled
 * rectangles, and circles from lines, so every pixel written passes through Plot. Its bounds check
 * does all the clipping, so shapes may start or end outside the picture.
 */
#include "report/pdf/PdfPixelCanvas.h"

#include <cmath>
#include <cstdlib>

namespace {

struct PdfPixelCanvasGlyph {
    char letter;
    uint8_t rows[7]; // bit 4 is the leftmost dot
};

constexpr PdfPixelCanvasGlyph kPdfPixelCanvasGlyphs[] = {
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'N', {0x11, 0x19, 0x19, 0x15, 0x13, 0x13, 0x11}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

} // namespace

void PdfPixelCanvas::Fill(PdfPixel color)
{
    FillRect(0, 0, width_ - 1, height_ - 1, color);
}

void PdfPixelCanvas::Plot(int32_t x, int32_t y, PdfPixel color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Whole rows are counted first: in a picture 100 pixels wide, (2, 1) starts at byte (1 * 100 +
    // 2) * 3 = 306.
    uint8_t* pixel = pixels_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    pixel[0] = color.red;
    pixel[1] = color.green;
    pixel[2] = color.blue;
}

void PdfPixelCanvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, PdfPixel color)
{
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            Plot(x, y, color);
        }
    }
}

void PdfPixelCanvas::FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness,
                               PdfPixel color)
{
    // The bands grow inwards from the given edges: thickness 2 on rows 0 to 9 paints rows 0, 1, 8
    // and 9.
    FillRect(left, top, right, top + thickness - 1, color);
    FillRect(left, bottom - thickness + 1, right, bottom, color);
    FillRect(left, top, left + thickness - 1, bottom, color);
    FillRect(right - thickness + 1, top, right, bottom, color);
}

void PdfPixelCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t pen, PdfPixel color)
{
    // An even pen has no middle pixel, so the extra one goes right and down: pen 4 covers x - 1 to
    // x + 2.
    const int32_t before = (pen - 1) / 2;
    const int32_t after = pen - 1 - before;
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = -std::abs(y1 - y0);
    const int32_t stepX = x0 < x1 ? 1 : -1;
    const int32_t stepY = y0 < y1 ? 1 : -1;
    // Bresenham's integer error term, good for all directions. Both tests below use the value
    // doubled before either step, so x and y can advance together. From (0, 0) to (4, 2) the line
    // passes (1, 1), (2, 1) and (3, 2).
    int32_t error = dx + dy;
    for (;;) {
        FillRect(x0 - before, y0 - before, x0 + after, y0 + after, color);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        const int32_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void PdfPixelCanvas::Circle(int32_t centreX, int32_t centreY, int32_t radius, int32_t pen, PdfPixel color)
{
    // Short chords, enough for the small radii of the built-in pictures.
    constexpr int32_t kSteps = 48;
    constexpr double kTurn = 6.283185307179586;
    int32_t lastX = centreX + radius;
    int32_t lastY = centreY;
    // Each of the 48 chords spans 7.5 degrees; the last one ends at the starting point and closes
    // the ring.
    for (int32_t step = 1; step <= kSteps; ++step) {
        const double angle = kTurn * step / kSteps;
        const auto x = static_cast<int32_t>(std::lround(centreX + radius * std::cos(angle)));
        const auto y = static_cast<int32_t>(std::lround(centreY + radius * std::sin(angle)));
        Line(lastX, lastY, x, y, pen, color);
        lastX = x;
        lastY = y;
    }
}

void PdfPixelCanvas::Letter(char letter, int32_t x, int32_t y, int32_t scale, PdfPixel color)
{
    for (const PdfPixelCanvasGlyph& glyph : kPdfPixelCanvasGlyphs) {
        if (glyph.letter != letter) {
            continue;
        }
        for (int32_t row = 0; row < 7; ++row) {
            for (int32_t column = 0; column < 5; ++column) {
                // The mask starts at bit 4 for column 0 and ends at bit 0 for column 4.
                if ((glyph.rows[row] & (0x10 >> column)) != 0) {
                    // Subtracting 1 keeps neighbouring dots from overlapping: at scale 3, column 1
                    // covers x + 3 to x + 5.
                    FillRect(x + column * scale, y + row * scale, x + (column + 1) * scale - 1,
                             y + (row + 1) * scale - 1, color);
                }
            }
        }
        return;
    }
}
