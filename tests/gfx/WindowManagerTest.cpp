/*
 * Exercises the window manager from creating windows to composing them on the screen, along with
 * its image registry, image cache, message texts and area managers. Windows draw into surfaces of
 * their own and report the touched area to the area manager; Compose then brings the planes
 * together on surface 0, where the tests read pixels back. GetWindow also takes the window's lock,
 * so each successful call is paired with ReleaseWindow, while FindWindow only looks the window up.
 * Most tests run in a fresh process because they fill or replace state held by the one shared
 * manager.
 */
#include "support/gfx/GfxTestSupport.h"

#include "gfx/SurfacePng.h"
#include "gfx/StartUpScreen.h"
#include "gfx/WindowManager.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/messages/ScreenTextTables.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace lumidoc::gfx::test;

class WindowManagerTest : public ::testing::Test {};

// Reads one pixel of a packed RGB image 800 pixels wide as 0xRRGGBB. Pixel (100, 100) starts at
// byte (100 * 800 + 100) * 3 = 240300. There is no range check, so the caller checks the size of
// the buffer first.
uint32_t ScreenRgb(const std::vector<uint8_t>& rgb, int32_t x, int32_t y)
{
    const size_t at = (static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 3;
    return uint32_t{rgb[at]} << 16 | uint32_t{rgb[at + 1]} << 8 | rgb[at + 2];
}

TEST_F(WindowManagerTest, TablesHoldTwentyWindowsAndNoWindowWithoutASurface)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        cWMWindowManager* const manager = GetWindowManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_NE(manager->FindWindow(20), nullptr); // the image-cache window
        for (int32_t i = 0; i < kWindowTableSlots; ++i) {
            // A window on a plane gets the plane's number as its id, so ids repeat: i = 0 and i =
            // 8 both give 1. Each still uses up a slot of the table.
            EXPECT_EQ(manager->CreateWindow(0, 0, 16, 8, 1, 1 + i % 8, 0, 0), 1 + i % 8);
        }
        // Plane 2 was accepted before, so it is the full table that refuses here, not the plane.
        EXPECT_EQ(manager->CreateWindow(0, 0, 16, 8, 1, 2, 0, 0), -1); // the 21st
        // The other table still takes windows, from another task too.
        auto other = std::async(std::launch::async,
                                [manager] { return manager->CreateWindow(0, 0, 100, 100, 1, 0, 0, 0); });
        // Plane 0 asks for an off-screen window. These take surfaces from 21 upwards, since 20
        // belongs to the image cache.
        EXPECT_EQ(other.get(), 21);
        // With 21 already taken, these eleven use up the off-screen surfaces, so the next request
        // has none.
        for (int32_t id = 22; id <= 32; ++id) {
            EXPECT_EQ(manager->CreateWindow(0, 0, 10, 10, 1, 0, 0, 0), id);
        }
        // No surface left: no window, and the slot stays free.
        EXPECT_EQ(manager->CreateWindow(0, 0, 10, 10, 1, 0, 0, 0), -1);
        EXPECT_EQ(manager->CreateWindow(0, 0, 900, 900, 1, 3, 0, 0), -1);
        EXPECT_EQ(manager->FindWindow(255), nullptr);
        EXPECT_EQ(manager->GetWindow(255), nullptr);
        // Bit windows come from the bit surfaces and keep their colours.
        const int32_t bits = manager->CreateWindow(0, 0, 64, 16, 0, 0, 7, 9);
        EXPECT_EQ(bits, 100);
        cWMWindow* const window = manager->GetWindow(bits);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetForeground(), 7);
        EXPECT_EQ(window->GetBackground(), 9);
        manager->ReleaseWindow(window);
    }));
}

// Works on a local area manager with hand-made windows and composes nothing. The manager and the
// lock are declared before the windows that point to them, so they are destroyed after them.
TEST_F(WindowManagerTest, InflationManagerKeepsOneClampedBox)
{
    OsInitKernel();
    cWMInflationAreaManager manager;
    cWMSemaphore lock;
    cWMWindow plane(&manager, 2, 0, 0, 800, 600, 1, 255, 255, 2, &lock);
    cWMWindow offScreen(&manager, 21, 0, 0, 800, 600, 1, 255, 255, 0, &lock);
    int32_t changed = -1;
    AreaWindowRects rects{};
    AreaRect bounds;
    EXPECT_EQ(manager.TakeDirtyRegion(1, &changed, &rects, &bounds), 0);
    EXPECT_EQ(changed, 0);
    manager.InvalidateRect(&plane, 10, 10, 20, 20);
    // The corner (900, 700) lies off the screen and is clamped to (799, 599). Joined with the
    // first rectangle, the box becomes (10, 10) to (799, 599), although the area between the two
    // was never reported.
    manager.InvalidateRect(&plane, 700, 500, 900, 700);
    manager.InvalidateRect(&offScreen, 0, 0, 5, 5); // not on a plane: ignored
    // The refused call must not use up the pending box: the next call still gets it.
    EXPECT_EQ(manager.TakeDirtyRegion(0, &changed, &rects, &bounds), -1);
    EXPECT_EQ(manager.TakeDirtyRegion(1, &changed, &rects, &bounds), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 10);
    EXPECT_EQ(bounds.right, 799);
    EXPECT_EQ(bounds.bottom, 599);
    EXPECT_EQ(rects[0].right, 799);
    EXPECT_TRUE(rects[1].IsEmpty());
    // Taking the region empties it, so a second call reports no change.
    EXPECT_EQ(manager.TakeDirtyRegion(1, &changed, &rects, &bounds), 0);
    EXPECT_EQ(changed, 0);
}

TEST_F(WindowManagerTest, OtdrManagerPresentsTheWholeScreenOnlyAfterAReport)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        StartUpScreen();
        cWMWindowManager* const manager = GetWindowManager();
        // Uses up the reports left by start-up; otherwise the later result could not be put down
        // to the one point drawn below.
        manager->Compose(0xFFFF); // what start-up reported
        cWMWindow* const window = manager->GetWindow(2);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->DrawPoint(5, 5, 33), 0);
        manager->ReleaseWindow(window);
        // Paints the screen surface directly, which makes no report. The 0 is a marker: where it
        // is gone afterwards, Compose has written.
        FillRectClipped(0, 0, 0, 799, 599, 0, 0);
        EXPECT_EQ(manager->Compose(0xFFFF), 0);
        EXPECT_EQ(PixelAt(0, 5, 5), 33);
        // Only the point (5, 5) was drawn, yet the far corner changed from 0 to 255 too.
        EXPECT_EQ(PixelAt(0, 799, 599), 255); // the whole screen was shown
        // Nothing reported since: nothing is presented.
        FillRectClipped(0, 0, 0, 799, 599, 0, 0);
        EXPECT_EQ(manager->Compose(0xFFFF), 0);
        // Both markers survive, so this Compose left the screen alone.
        EXPECT_EQ(PixelAt(0, 5, 5), 0);
        EXPECT_EQ(PixelAt(0, 799, 599), 0);
    }));
}

TEST_F(WindowManagerTest, PlaneOneIsTheBackdropAndLaterPlanesLieOverIt)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        StartUpScreen();
        cWMWindowManager* const manager = GetWindowManager();
        cWMWindow* const back = manager->GetWindow(1);
        cWMWindow* const front = manager->GetWindow(2);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(front, nullptr);
        back->FillRect(0, 0, 799, 599, 5);
        front->FillRect(0, 0, 799, 599, 180);
        // Cuts a hole of 10 by 10 pixels into the front plane, through which the backdrop shows.
        // The corners are inclusive: 109 is still in the hole and 110 is not, as the colours read
        // below confirm.
        front->ClearRect(100, 100, 109, 109);
        manager->ReleaseWindow(front);
        manager->ReleaseWindow(back);
        manager->Compose(0xFFFF);
        TempFolder folder;
        const std::string path = folder.Host("screen.png");
        // The comparison goes through a PNG so that it sees final RGB colours: index 180 comes out
        // red and index 5 blue.
        ASSERT_EQ(WriteSurfacePng(0, path), 0);
        uint32_t width = 0;
        uint32_t height = 0;
        const std::vector<uint8_t> rgb = ReadPngRgb(path, &width, &height);
        ASSERT_EQ(rgb.size(), 800u * 600u * 3u);
        EXPECT_EQ(ScreenRgb(rgb, 0, 0), 0xFF0000u);
        EXPECT_EQ(ScreenRgb(rgb, 99, 100), 0xFF0000u);
        EXPECT_EQ(ScreenRgb(rgb, 100, 100), 0x0000FFu);
        EXPECT_EQ(ScreenRgb(rgb, 109, 109), 0x0000FFu);
        EXPECT_EQ(ScreenRgb(rgb, 110, 109), 0xFF0000u);
    }));
}

TEST_F(WindowManagerTest, EveryDrawReportsItsAreaFirst)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        cWMWindowManager* const manager = GetWindowManager();
        // The recorder lives on this stack frame, so it has to be taken out of the manager again
        // before the body ends.
        RecordingAreaManager recorder;
        manager->SetAreaManager(&recorder);
        const int32_t id = manager->CreateWindow(30, 40, 200, 100, 1, 5, 0, 0);
        cWMWindow* const window = manager->GetWindow(id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetAreaManager(), &recorder);
        ASSERT_EQ(recorder.rects.size(), 1u); // the clear at creation
        // Reports are in screen coordinates with inclusive edges: the window starts at y 40 and is
        // 100 high, so its bottom is 40 + 100 - 1 = 139.
        EXPECT_EQ(recorder.rects[0].left, 30);
        EXPECT_EQ(recorder.rects[0].bottom, 139);
        recorder.rects.clear();
        window->DrawRect(1, 2, 11, 12, 4, 0);
        // An outline reports its four sides one by one. Entry 1 is the right side: x is 30 + 11 =
        // 41, and y runs from 40 + 2 = 42 to 40 + 12 = 52.
        ASSERT_EQ(recorder.rects.size(), 4u);
        EXPECT_EQ(recorder.rects[1].left, 41);
        EXPECT_EQ(recorder.rects[1].top, 42);
        EXPECT_EQ(recorder.rects[1].bottom, 52);
        // A refused report stops the drawing and is the answer.
        recorder.answer = 7;
        EXPECT_EQ(window->FillRect(0, 0, 9, 9, 4), 7);
        // Still the value from the clear at creation; the outline drawn before does not pass
        // through (5, 5).
        EXPECT_EQ(PixelAt(id, 5, 5), 255);
        recorder.answer = 0;
        EXPECT_EQ(window->FillRect(0, 0, 9, 9, 4), 0);
        EXPECT_EQ(PixelAt(id, 5, 5), 4);
        // SetClipRect with one -1 changes nothing; all four reset the clip.
        EXPECT_EQ(window->SetClipRect(1, 0, 0, 4, 4), 0);
        EXPECT_EQ(window->SetClipRect(1, -1, -1, -1, 5), 0);
        // The clip from (0, 0) to (4, 4) is still in force, so this fill stops just short of the
        // pixel (5, 5) read next.
        window->FillRect(0, 0, 9, 9, 6);
        EXPECT_EQ(PixelAt(id, 5, 5), 4);
        EXPECT_EQ(window->SetClipRect(1, -1, -1, -1, -1), 0);
        window->FillRect(0, 0, 9, 9, 6);
        EXPECT_EQ(PixelAt(id, 5, 5), 6);
        EXPECT_EQ(window->PutImage(0, 0, 1, 1, nullptr, 0), -1); // wrong 8-bit flag
        manager->ReleaseWindow(window);
        // Null puts another area manager back in place of the recorder, and windows that already
        // exist follow the change.
        manager->SetAreaManager(nullptr);
        EXPECT_NE(window->GetAreaManager(), &recorder);
        EXPECT_EQ(window->GetAreaManager(), manager->GetAreaManager());
    }));
}

TEST_F(WindowManagerTest, ImagesAreFoundByIdFromTheirKeyAndDrawnWithinTheirBox)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        cWMWindowManager* const manager = GetWindowManager();
        static const ImageRect rects[] = {{500, 0, 0, 4, 2}, {501, 4, 0, 2, 2}};
        // One sheet of 6 by 2 pixels holds both images side by side: 500 is the left four columns,
        // 501 the right two, which read 2 2 over 2 255.
        const std::vector<uint8_t> pixels = {1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 2, 255};
        ImageRect rect{};
        int32_t surface = 7;
        EXPECT_EQ(manager->FindImage(500, &rect, &surface), -1); // nothing registered
        EXPECT_EQ(manager->RegisterImage(rects, 2, 500, pixels.data(), 6, 2, 1), 0);
        EXPECT_EQ(manager->FindImage(499, &rect, &surface), -1);
        // A miss still fills the rectangle: it carries the id asked for, with position and size
        // zero.
        EXPECT_EQ(rect.id, 499);
        EXPECT_EQ(rect.x + rect.y + rect.width + rect.height, 0);
        EXPECT_EQ(manager->FindImage(501, &rect, &surface), 0);
        EXPECT_EQ(rect.x, 4);
        EXPECT_EQ(surface, 21);
        // The same key with another 8-bit flag: refused, the image window left free.
        EXPECT_EQ(manager->RegisterImage(rects, 2, 500, pixels.data(), 6, 2, 0), -1);
        cWMWindow* const imageWindow = manager->FindWindow(21);
        ASSERT_NE(imageWindow, nullptr);
        // The refused registration must also have given back the image window's lock, or later
        // users of the sheet would wait for it.
        EXPECT_TRUE(WindowLockIsFree(imageWindow, std::chrono::seconds(2)));
        // Drawn keyed into another window.
        const int32_t target = manager->CreateWindow(0, 0, 100, 100, 1, 0, 0, 0);
        cWMWindow* const window = manager->GetWindow(target);
        const PictureBox whole{0, 0, 99, 99};
        EXPECT_EQ(window->DrawImage(501, 10, 10, whole, 0, 255), 0);
        EXPECT_EQ(PixelAt(target, 10, 10), 2);
        EXPECT_EQ(PixelAt(target, 11, 11), 255);
        EXPECT_EQ(window->DrawImage(777, 10, 10, whole, 0, 255), -1);
        // A picture larger than its place is cut to the box; the observer is
        // told of the whole picture and the box, in screen coordinates.
        static PictureBox told[2];
        SetPictureDrawnObserver([](int32_t imageId, const PictureBox& picture, const PictureBox& box) {
            if (imageId == 500) {
                told[0] = picture;
                told[1] = box;
            }
        });
        // Moves the window off the origin, so that window and screen coordinates differ and the
        // observer's values show which of the two it gets.
        window->MoveTo(5, 0);
        const uint8_t blank = PixelAt(target, 20, 20);
        // The picture covers x 20 to 23 but the box only 21 to 22, so the outer columns stay
        // blank.
        EXPECT_EQ(window->DrawImage(500, 20, 20, PictureBox{21, 20, 22, 30}, 0, 255), 0);
        SetPictureDrawnObserver(nullptr);
        EXPECT_EQ(PixelAt(target, 20, 20), blank);
        EXPECT_EQ(PixelAt(target, 21, 20), 1);
        EXPECT_EQ(PixelAt(target, 22, 21), 1);
        EXPECT_EQ(PixelAt(target, 23, 21), blank);
        // With the window at x 5, the picture's 20 to 23 becomes 25 to 28 and the box's left edge
        // 21 becomes 26. The picture is told uncut, its bottom being 20 + 2 - 1 = 21.
        EXPECT_EQ(told[0].left, 25);
        EXPECT_EQ(told[0].right, 28);
        EXPECT_EQ(told[0].bottom, 21);
        EXPECT_EQ(told[1].left, 26);
        EXPECT_EQ(told[1].bottom, 30);
        // Nothing of it within the box: nothing drawn.
        EXPECT_EQ(window->DrawImage(500, 40, 40, PictureBox{0, 0, 30, 30}, 0, 255), 0);
        EXPECT_EQ(PixelAt(target, 40, 40), blank);
        manager->ReleaseWindow(window);
    }));
}

TEST_F(WindowManagerTest, ImageCacheHandsOutItsCellsInTurn)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        cWMWindowManager* const manager = GetWindowManager();
        EXPECT_EQ(manager->GetImageCacheEntryCount(), 9);
        for (int32_t i = 0; i < 9; ++i) {
            EXPECT_EQ(manager->AllocateImageCacheEntry("pic", i, "dir"), i);
        }
        // With all nine cells in use, the turn comes back to cell 0 and its old entry is lost, as
        // the lookups below show. An entry is found by name, number and folder together.
        EXPECT_EQ(manager->AllocateImageCacheEntry("tenth", 0, ""), 0);
        EXPECT_EQ(manager->FindImageCacheEntry("tenth", 0, ""), 0);
        EXPECT_EQ(manager->FindImageCacheEntry("pic", 0, "dir"), -1);
        EXPECT_EQ(manager->FindImageCacheEntry("pic", 4, "dir"), 4);
        const ImageCacheEntry* entry = manager->GetImageCacheEntry(4);
        ASSERT_NE(entry, nullptr);
        // The cells are 256 by 192 pixels in rows of three, so entry 4 is in column 1 of row 1, at
        // (256, 192).
        EXPECT_EQ(entry->x, 256);
        EXPECT_EQ(entry->y, 192);
        EXPECT_EQ(manager->GetImageCacheEntry(9), nullptr);
        // Pixels larger than a cell are cut to it: the next cell keeps its pixels.
        const int32_t target = manager->CreateWindow(0, 0, 800, 600, 1, 0, 0, 0);
        cWMWindow* const window = manager->GetWindow(target);
        const std::vector<uint8_t> big(300 * 200, 12);
        // Stores the pixels in cell 0 of surface 20 and draws them into the window. Of the 300 by
        // 200 pixels only 256 by 192 are kept, in the cache and in the target alike.
        EXPECT_EQ(window->DrawCachedImage(0, 0, 0, 300, 200, big.data()), 0);
        EXPECT_EQ(PixelAt(20, 255, 191), 12);
        EXPECT_EQ(PixelAt(20, 256, 0), 255);
        EXPECT_EQ(PixelAt(20, 0, 192), 255);
        EXPECT_EQ(PixelAt(target, 255, 191), 12);
        EXPECT_EQ(PixelAt(target, 256, 191), 255);
        // A negative index is refused, so a failed lookup's -1 can be passed on without drawing
        // anything.
        EXPECT_EQ(window->DrawCachedImage(-1, 0, 0, 0, 0, nullptr), -1);
        manager->ReleaseWindow(window);
    }));
}

TEST_F(WindowManagerTest, MessageTextsGoToTheRegistry)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        cWMWindowManager* const manager = GetWindowManager();
        using namespace lumidoc::messages;
        ASSERT_EQ(manager->RegisterMessageTexts(GetGuideTextTable(1), kGuideTextCount, kGuideTextFirstId), 0);
        char text[768];
        EXPECT_GE(manager->GetMessageText(kGuideTextFirstId + 13, text, sizeof text), 0);
        EXPECT_EQ(manager->GetMessageText(-5, text, sizeof text), -1);
        // The buffer is filled even for an unknown id, so a caller that ignores the -1 still has a
        // string to show.
        EXPECT_STREQ(text, "?");
        EXPECT_EQ(manager->ClearMessageTexts(), 0);
        EXPECT_EQ(manager->GetMessageText(kGuideTextFirstId + 13, text, sizeof text), -1);
    }));
}

TEST_F(WindowManagerTest, ImageMakerCopiesTheScreen)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        FillRectClipped(0, 0, 0, 799, 599, 44, 0);
        std::vector<uint8_t> buffer(800 * 600, 0);
        EXPECT_EQ(GetImageMaker()->CopyScreen(0, buffer.data(), 0), 0);
        // Index 479401 lies near the end of the 480000 bytes, so the copy got that far. The
        // uniform fill makes the value independent of the buffer's layout.
        EXPECT_EQ(buffer[799 * 600 + 1], 44);
        EXPECT_EQ(GetImageMaker()->CopySurface(0, buffer.data()), 0);
    }));
}

TEST_F(WindowManagerTest, MovedWindowsReportBothPlacesAndLocksAreReentrant)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        cWMWindowManager* const manager = GetWindowManager();
        manager->SetSemaphoreFactory(new COtdrSemaphoreFactory);
        RecordingAreaManager recorder;
        manager->SetAreaManager(&recorder);
        const int32_t id = manager->CreateWindow(10, 20, 100, 50, 1, 6, 0, 0);
        cWMWindow* const window = manager->GetWindow(id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(manager->GetWindow(id), window); // the holder enters again
        manager->ReleaseWindow(window);
        // Two GetWindow calls need two releases; after one of them the lock is still held.
        EXPECT_FALSE(WindowLockIsFree(window));
        recorder.rects.clear();
        EXPECT_EQ(window->MoveTo(300, 400), 0);
        // The old place comes first, then the new one. These boxes run to position plus size, 20 +
        // 50 = 70 and 300 + 100 = 400, one more than the inclusive edges that the clear at
        // creation reports.
        ASSERT_EQ(recorder.rects.size(), 2u);
        EXPECT_EQ(recorder.rects[0].left, 10);
        EXPECT_EQ(recorder.rects[0].bottom, 70);
        EXPECT_EQ(recorder.rects[1].left, 300);
        EXPECT_EQ(recorder.rects[1].right, 400);
        EXPECT_EQ(window->GetX(), 300);
        manager->ReleaseWindow(window);
        manager->SetAreaManager(nullptr);
        // The compositor's group lock is taken and given back.
        manager->LockWindowGroup(5);
        manager->UnlockWindowGroup(1);
        EXPECT_EQ(manager->Compose(0xFFFF), 0);
    }));
}

// The display goes off (the power switch, the power save) while the window
// task composes: the driver's clear of the selected plane and the
// compositor's reads of that plane take turns (a data race under
// ThreadSanitizer otherwise). The compositor selects each plane it blits, so
// the plane cleared is one it reads.
TEST_F(WindowManagerTest, TheDisplayGoesOffWhileTheCompositorReadsItsPlanes)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        StartUpScreen();
        cWMWindowManager* const manager = GetWindowManager();
        cWMWindow* const window = manager->GetWindow(2);
        ASSERT_NE(window, nullptr);
        window->FillRect(0, 0, 799, 599, 180);
        manager->ReleaseWindow(window);
        manager->Compose(0xFFFF);
        std::atomic<bool> composed{false};
        std::thread power([&composed] {
            // The test comes after the body, so the display goes off and on at least once, and it
            // is on when the thread ends.
            do {
                LcdDisplayOff();
                LcdDisplayOn();
            } while (!composed.load());
        });
        for (int32_t pass = 0; pass < 20; ++pass) {
            window->MoveTo(pass % 2, 0); // both places to compose, no pixel drawn
            // EXPECT rather than ASSERT: leaving the body before the join would destroy a running
            // thread object, which ends the process.
            EXPECT_EQ(manager->Compose(0xFFFF), 0);
        }
        // Has to come before the join, since the other thread loops until it sees this flag.
        composed.store(true);
        power.join();
    }));
}

} // namespace
