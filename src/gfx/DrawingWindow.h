#pragma once
// A drawing window: one display surface (a fixed plane 1 to 8 that the
// compositor stacks onto the screen, or an off-screen surface), its origin on
// the screen, colours and lock. Every drawing member reports the screen area
// it touches to the window's area manager first and answers that result when
// it is not 0, else the drawing result. Coordinates are window-local.

#include "gfx/TextAttributes.h"

#include <atomic>
#include <cstdint>

struct ImageRect;
class cWMAreaManager;
class cWMSemaphore;

// The box a picture's place gives it (corners included): a picture is drawn
// within it and never over the content around it.
struct PictureBox {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Told of every registered picture drawn, in screen coordinates: the
// picture's whole rectangle and the box of its place (null: nobody is told).
using PictureDrawnObserver = void (*)(int32_t imageId, const PictureBox& picture, const PictureBox& box);
void SetPictureDrawnObserver(PictureDrawnObserver observer);

class cWMWindow {
public:
    cWMWindow(cWMAreaManager* areaManager, int32_t surfaceId, int32_t x, int32_t y, int32_t width,
              int32_t height, int32_t byteFlag, int32_t foreground, int32_t background, int32_t fixedPlaneId,
              cWMSemaphore* lock);

    int32_t DrawPoint(int32_t x, int32_t y, int32_t colour);
    // Line style 0 to 3 (solid, dotted, dashed, alternate pixels).
    int32_t DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t style);
    int32_t DrawPatternLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, uint32_t pattern,
                            int32_t length);
    int32_t DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour, int32_t style);
    int32_t FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
    int32_t ClearRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // -1 when the 8-bit flag differs from the window's.
    int32_t PutImage(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* pixels, int32_t byteFlag);
    // -1 into a bit window or from no window; bit sources paint in the colour.
    int32_t CopyFromWindow(const cWMWindow* source, int32_t sx, int32_t sy, int32_t width, int32_t height,
                           int32_t x, int32_t y, int32_t keyed, int32_t colour, int32_t background);
    // Copies width x height pixels of an 8-bit source leaving out the pixels
    // of the key colour; -1 into a bit window or from no window.
    int32_t CopyFromWindowKeyedBy(const cWMWindow* source, int32_t sx, int32_t sy, int32_t width, int32_t height,
                                  int32_t x, int32_t y, uint8_t key);
    // A registered image with its top left corner at (x, y), copied keyed and
    // cut to the window-local box of its place; -1 when it or its window is
    // missing.
    int32_t DrawImage(int32_t imageId, int32_t x, int32_t y, const PictureBox& box, int32_t colour,
                      int32_t background);
    int32_t TileFromWindow(const cWMWindow* source, int32_t sx, int32_t sy, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, int32_t keyed);
    // With pixels, stores them in the entry's image-cache cell first (cut to
    // the cell); then copies the entry's picture keyed to (x, y).
    int32_t DrawCachedImage(int32_t entryId, int32_t x, int32_t y, int32_t width, int32_t height,
                            const uint8_t* pixels);
    // All four -1: the whole window; any other -1 is ignored.
    int32_t SetClipRect(int32_t flag, int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t MoveTo(int32_t x, int32_t y);
    int32_t GetSize(int32_t* width, int32_t* height) const;
    int32_t Lock();
    int32_t Unlock();

    // Text (fonts registered with the font manager; "@@id@@" draws image id
    // centred on the text line, whose line is the picture's place).
    int32_t DrawTextWithAttributes(int32_t x, int32_t y, const char* text, int32_t colour, int32_t background,
                                   int32_t font, const TextAttributes& attributes);
    int32_t DrawText(int32_t x, int32_t y, const char* text, int32_t colour, int32_t background, int32_t font);
    // -1 for an id without text.
    int32_t DrawMessageTextWithAttributes(int32_t x, int32_t y, int32_t messageId, int32_t colour,
                                          int32_t background, int32_t font, const TextAttributes& attributes);
    int32_t DrawMessageText(int32_t x, int32_t y, int32_t messageId, int32_t colour, int32_t background,
                            int32_t font);

    int32_t GetSurfaceId() const { return surfaceId_; }
    int32_t GetX() const { return x_.load(); }
    int32_t GetY() const { return y_.load(); }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    int32_t GetByteFlag() const { return byteFlag_; }
    int32_t GetForeground() const { return foreground_; }
    int32_t GetBackground() const { return background_; }
    int32_t IsVisible() const { return visible_; }
    int32_t GetFixedPlaneId() const { return fixedPlaneId_; }
    cWMAreaManager* GetAreaManager() const { return areaManager_.load(); }

private:
    friend class cWMWindowManager;

    // Reports the window-local rectangle in screen coordinates.
    int32_t Report(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The part of the picture (its image rectangle placed at x, y) within the
    // clip box, blitted keyed or with the effects' background (0 when nothing
    // of it lies within the clip box); the observer is told of the picture
    // and the box of its place.
    int32_t BlitPictureInBox(int32_t imageId, const ImageRect& image, int32_t imageSurface, int32_t x, int32_t y,
                             const PictureBox& clip, const PictureBox& place, int32_t keyed, int32_t colour,
                             int32_t background, const TextEffects& effects);
    // One text segment measured, reported and drawn; its size.
    int32_t DrawTextSegment(int32_t x, int32_t y, const char* segment, int32_t colour, int32_t background,
                            int32_t font, const TextAttributes& attributes, int32_t* width, int32_t* height);

    std::atomic<cWMAreaManager*> areaManager_;
    int32_t surfaceId_;
    std::atomic<int32_t> x_;
    std::atomic<int32_t> y_;
    int32_t width_;
    int32_t height_;
    int32_t byteFlag_;
    int32_t foreground_;
    int32_t background_;
    int32_t visible_ = 1;
    int32_t fixedPlaneId_;
    std::atomic<cWMSemaphore*> lock_;
};
