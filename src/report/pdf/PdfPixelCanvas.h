#pragma once
// Drawing into a raw RGB picture (8 bits per component, rows top down, no
// padding) of the report's built-in pictures. Everything outside the picture
// is clipped.

#include <cstdint>

struct PdfPixel {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

class PdfPixelCanvas {
public:
    PdfPixelCanvas(uint8_t* pixels, int32_t width, int32_t height) : pixels_(pixels), width_(width), height_(height) {}

    void Fill(PdfPixel color);
    void Plot(int32_t x, int32_t y, PdfPixel color);
    // Inclusive corners.
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, PdfPixel color);
    void FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness, PdfPixel color);
    // A line drawn with a square pen of pen x pen pixels centred on it.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t pen, PdfPixel color);
    void Circle(int32_t centreX, int32_t centreY, int32_t radius, int32_t pen, PdfPixel color);
    // A letter of the built-in 5 x 7 alphabet (Q U E N T A R n f F 1 2 3 -), each dot
    // scale x scale pixels, its top left corner at (x, y). Other letters draw
    // nothing.
    void Letter(char letter, int32_t x, int32_t y, int32_t scale, PdfPixel color);

private:
    uint8_t* pixels_;
    int32_t width_;
    int32_t height_;
};
