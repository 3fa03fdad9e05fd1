/*
 * Draws into one surface per window. The primitives share one path: work out the touched
 * rectangle, pass it through Report, and call the surface routine only when Report answers 0.
 * Registered pictures are looked up through the window manager and go through BlitPictureInBox,
 * which also tells a process-wide observer; cached images are first stored in another window and
 * then copied from it. Windows obtained with GetWindow are held for the length of the drawing and
 * given back with ReleaseWindow. The area manager, origin and lock are atomics, while surface id
 * and size are plain members set at construction.
 */
#include "gfx/DrawingWindow.h"

#include "gfx/AreaManagers.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/SurfaceLayer.h"
#include "gfx/SurfacePrimitives.h"
#include "gfx/TextDrawing.h"
#include "gfx/WMSemaphore.h"
#include "gfx/WindowManager.h"

#include <algorithm>
#include <atomic>

namespace {

// Holds the one observer pointer shared by all windows. Being a function-local static, it is
// initialised on first use, so the setter also works during the static initialisation of other
// files.
std::atomic<PictureDrawnObserver>& PictureDrawnObserverWord()
{
    static std::atomic<PictureDrawnObserver> observer{nullptr};
    return observer;
}

} // namespace

// Takes effect from the next picture on; a draw that has already loaded the old pointer still
// calls the old function.
void SetPictureDrawnObserver(PictureDrawnObserver observer)
{
    PictureDrawnObserverWord().store(observer);
}

cWMWindow::cWMWindow(cWMAreaManager* areaManager, int32_t surfaceId, int32_t x, int32_t y, int32_t width,
                     int32_t height, int32_t byteFlag, int32_t foreground, int32_t background,
                     int32_t fixedPlaneId, cWMSemaphore* lock)
    : areaManager_(areaManager), surfaceId_(surfaceId), x_(x), y_(y), width_(width), height_(height),
      byteFlag_(byteFlag), foreground_(foreground), background_(background), fixedPlaneId_(fixedPlaneId),
      lock_(lock)
{
}

// Shifts the rectangle by the window's origin: with the origin at (100, 50), local 0,0 to 9,9 is
// reported as 100,50 to 109,59. A window without an area manager answers 0, so its drawing goes
// ahead unreported.
int32_t cWMWindow::Report(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Loaded once so that the null test and the call see the same pointer even if the member is
    // stored to in between.
    cWMAreaManager* const manager = areaManager_.load();
    if (manager == nullptr) {
        return 0;
    }
    const int32_t x = x_.load();
    const int32_t y = y_.load();
    return manager->InvalidateRect(this, left + x, top + y, right + x, bottom + y);
}

int32_t cWMWindow::DrawPoint(int32_t x, int32_t y, int32_t colour)
{
    if (const int32_t report = Report(x, y, x, y); report != 0) {
        return report;
    }
    return SurfacePutPixel(surfaceId_, x, y, colour);
}

int32_t cWMWindow::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t style)
{
    // The ends may come in any order, but the reported rectangle needs its smaller corner first: a
    // line from (30, 5) to (10, 20) reports 10,5 to 30,20. The line itself is drawn with the ends
    // as given.
    if (const int32_t report = Report(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
        report != 0) {
        return report;
    }
    return SurfaceDrawLine(surfaceId_, x1, y1, x2, y2, colour, style);
}

int32_t cWMWindow::DrawPatternLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                                   uint32_t pattern, int32_t length)
{
    if (const int32_t report = Report(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
        report != 0) {
        return report;
    }
    return SurfaceDrawPatternLine(surfaceId_, x1, y1, x2, y2, colour, pattern, length);
}

int32_t cWMWindow::DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour,
                            int32_t style)
{
    // Each edge is reported as its own one-pixel-thick rectangle, so the untouched inside of the
    // frame is not invalidated.
    const int32_t edges[4][4] = {
        {left, top, right, top}, {right, top, right, bottom}, {left, bottom, right, bottom}, {left, top, left, bottom}};
    // Nothing is drawn until all four edges have been accepted; a refusal on a later edge leaves
    // the earlier ones already reported.
    for (const auto& edge : edges) {
        if (const int32_t report = Report(edge[0], edge[1], edge[2], edge[3]); report != 0) {
            return report;
        }
    }
    return SurfaceDrawRect(surfaceId_, left, top, right, bottom, colour, style);
}

int32_t cWMWindow::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour)
{
    if (const int32_t report = Report(left, top, right, bottom); report != 0) {
        return report;
    }
    return SurfaceFillRect(surfaceId_, left, top, right, bottom, colour);
}

int32_t cWMWindow::ClearRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (const int32_t report = Report(left, top, right, bottom); report != 0) {
        return report;
    }
    return SurfaceClearRect(surfaceId_, left, top, right, bottom);
}

int32_t cWMWindow::PutImage(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* pixels,
                            int32_t byteFlag)
{
    // Compared as zero or non-zero, so different non-zero values count as the same kind. A
    // mismatch is refused before anything is reported.
    if ((byteFlag != 0) != (byteFlag_ != 0)) {
        return -1;
    }
    // The far corner is included, hence the - 1: 8 pixels from x = 10 end at 17.
    if (const int32_t report = Report(x, y, x + width - 1, y + height - 1); report != 0) {
        return report;
    }
    return SurfacePutImage(surfaceId_, x, y, width, height, pixels);
}

int32_t cWMWindow::CopyFromWindow(const cWMWindow* source, int32_t sx, int32_t sy, int32_t width, int32_t height,
                                  int32_t x, int32_t y, int32_t keyed, int32_t colour, int32_t background)
{
    if (source == nullptr || byteFlag_ == 0) {
        return -1;
    }
    if (const int32_t report = Report(x, y, x + width - 1, y + height - 1); report != 0) {
        return report;
    }
    // BlitWithEffects takes the source surface first and the destination second;
    // CopySurfaceRectKeyedBy takes them the other way round.
    return BlitWithEffects(source->GetSurfaceId(), surfaceId_, sx, sy, width, height, x, y, keyed, colour,
                           background, TextEffects{});
}

int32_t cWMWindow::CopyFromWindowKeyedBy(const cWMWindow* source, int32_t sx, int32_t sy, int32_t width,
                                         int32_t height, int32_t x, int32_t y, uint8_t key)
{
    // An empty size is refused here because the corners computed below would put the right edge
    // left of the left one.
    if (source == nullptr || byteFlag_ == 0 || width <= 0 || height <= 0) {
        return -1;
    }
    if (const int32_t report = Report(x, y, x + width - 1, y + height - 1); report != 0) {
        return report;
    }
    return CopySurfaceRectKeyedBy(surfaceId_, source->GetSurfaceId(), sx, sy, x, y, x + width - 1, y + height - 1,
                                  key);
}

int32_t cWMWindow::DrawImage(int32_t imageId, int32_t x, int32_t y, const PictureBox& box, int32_t colour,
                             int32_t background)
{
    cWMWindowManager* const manager = GetWindowManager();
    ImageRect rect{};
    int32_t imageSurface = -1;
    // FindImage answers 0 on success and fills in both the image's rectangle and the surface
    // holding it.
    if (manager == nullptr || byteFlag_ == 0 || manager->FindImage(imageId, &rect, &imageSurface) != 0) {
        return -1;
    }
    // The blit works on the surface id; the window is fetched to prove it exists and is held until
    // the blit is done. From here on each path with a non-null window has to reach ReleaseWindow.
    cWMWindow* const imageWindow = manager->GetWindow(imageSurface);
    if (imageWindow == nullptr) {
        return -1;
    }
    // The same box serves as clip and as place, so the observer is told of the very box that cuts
    // the picture.
    const int32_t result = BlitPictureInBox(imageId, rect, imageSurface, x, y, box, box, 1, colour, background, {});
    manager->ReleaseWindow(imageWindow);
    return result;
}

int32_t cWMWindow::BlitPictureInBox(int32_t imageId, const ImageRect& image, int32_t imageSurface, int32_t x,
                                    int32_t y, const PictureBox& clip, const PictureBox& place, int32_t keyed,
                                    int32_t colour, int32_t background, const TextEffects& effects)
{
    const int32_t originX = x_.load();
    const int32_t originY = y_.load();
    // Called before clipping and reporting, so the observer hears of the full picture rectangle
    // even when part or all of it is cut away or the report is refused.
    if (const PictureDrawnObserver observer = PictureDrawnObserverWord().load()) {
        observer(imageId,
                 PictureBox{x + originX, y + originY, x + originX + image.width - 1, y + originY + image.height - 1},
                 PictureBox{place.left + originX, place.top + originY, place.right + originX, place.bottom + originY});
    }
    // Intersects the picture with the clip box, corners included. A picture 20 wide at x = -5 with
    // a clip box of 0 to 99 keeps 0 to 14, which is 15 columns.
    const int32_t left = std::max(x, clip.left);
    const int32_t top = std::max(y, clip.top);
    const int32_t right = std::min(x + image.width - 1, clip.right);
    const int32_t bottom = std::min(y + image.height - 1, clip.bottom);
    if (left > right || top > bottom) {
        return 0;
    }
    if (const int32_t report = Report(left, top, right, bottom); report != 0) {
        return report;
    }
    // The source start moves by as much as was cut off at the left and top: in the example above
    // left - x is 5, so copying begins 5 columns into the image.
    return BlitWithEffects(imageSurface, surfaceId_, image.x + left - x, image.y + top - y, right - left + 1,
                           bottom - top + 1, left, top, keyed, colour, background, effects);
}

int32_t cWMWindow::TileFromWindow(const cWMWindow* source, int32_t sx, int32_t sy, int32_t left, int32_t top,
                                  int32_t right, int32_t bottom, int32_t keyed)
{
    if (source == nullptr) {
        return -1;
    }
    if (const int32_t report = Report(left, top, right, bottom); report != 0) {
        return report;
    }
    return TileRect(source->GetSurfaceId(), surfaceId_, sx, sy, left, top, right, bottom, keyed);
}

int32_t cWMWindow::DrawCachedImage(int32_t entryId, int32_t x, int32_t y, int32_t width, int32_t height,
                                   const uint8_t* pixels)
{
    cWMWindowManager* const manager = GetWindowManager();
    // A missing manager also yields a null entry, so the test below covers both cases.
    ImageCacheEntry* const entry = manager != nullptr ? manager->GetImageCacheEntry(entryId) : nullptr;
    if (entryId < 0 || entry == nullptr) {
        return -1;
    }
    cWMWindow* const cacheWindow = manager->GetWindow(entry->surfaceId);
    if (cacheWindow == nullptr) {
        return -1;
    }
    if (pixels != nullptr && width > 0 && height > 0) {
        // Only the cell is written: the rows are cut to its size.
        int32_t cellWidth = 0;
        int32_t cellHeight = 0;
        manager->GetImageCacheCellSize(&cellWidth, &cellHeight);
        const int32_t columns = std::min(width, cellWidth);
        const int32_t rows = std::min(height, cellHeight);
        // Copied row by row because the source rows stay width bytes apart while only columns
        // bytes of each are used: with width 40 and a cell 32 wide, row 2 starts at byte 80 and
        // gives 32 bytes.
        for (int32_t row = 0; row < rows; ++row) {
            cacheWindow->PutImage(entry->x, entry->y + row, columns, 1,
                                  pixels + static_cast<size_t>(row) * static_cast<size_t>(width), 1);
        }
        // The stored size is kept in the entry so that later calls without pixels can copy the
        // same picture again.
        entry->width = columns;
        entry->height = rows;
    }
    int32_t result = 0;
    // An entry whose size is still 0 draws nothing and answers 0.
    if (entry->width > 0 && entry->height > 0) {
        result = CopyFromWindow(cacheWindow, entry->x, entry->y, entry->width, entry->height, x, y, 1, 0, 255);
    }
    manager->ReleaseWindow(cacheWindow);
    // Only negative results are passed on; a positive one becomes 0.
    return result < 0 ? result : 0;
}

int32_t cWMWindow::SetClipRect(int32_t flag, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The whole window means its size less one: 640 x 480 gives 0,0 to 639,479. The caller's flag
    // is replaced by 0 in this case.
    if (left == -1 && top == -1 && right == -1 && bottom == -1) {
        return SurfaceSetClip(surfaceId_, 0, 0, 0, width_ - 1, height_ - 1);
    }
    // A partly given rectangle leaves the current clip as it is and still answers 0.
    if (left == -1 || top == -1 || right == -1 || bottom == -1) {
        return 0;
    }
    return SurfaceSetClip(surfaceId_, flag, left, top, right, bottom);
}

// Only the origin changes; nothing is drawn here. Both the old and the new place are invalidated,
// so what was uncovered and what is now covered can be refreshed. The rectangles are already in
// screen coordinates and therefore bypass Report, and their results are not passed on.
int32_t cWMWindow::MoveTo(int32_t x, int32_t y)
{
    cWMAreaManager* const manager = areaManager_.load();
    if (manager != nullptr) {
        // Has to come before the stores below, since it reads the old origin from the members.
        manager->InvalidateRect(this, x_.load(), y_.load(), x_.load() + width_, y_.load() + height_);
    }
    x_.store(x);
    y_.store(y);
    if (manager != nullptr) {
        manager->InvalidateRect(this, x, y, x + width_, y + height_);
    }
    return 0;
}

// Both pointers are written without a test and must be valid.
int32_t cWMWindow::GetSize(int32_t* width, int32_t* height) const
{
    *width = width_;
    *height = height_;
    return 0;
}

// Needs a window that was given a lock: the pointer is followed without a null test, here and in
// Unlock.
int32_t cWMWindow::Lock()
{
    return lock_.load()->Lock();
}

int32_t cWMWindow::Unlock()
{
    return lock_.load()->Unlock();
}
