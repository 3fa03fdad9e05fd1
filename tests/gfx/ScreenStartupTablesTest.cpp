#include "support/gfx/GfxTestSupport.h"

#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "gfx/WindowManager.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using lumidoc::gfx::test::RunGfxBody;
using lumidoc::gfx::test::WindowLockIsFree;

class PlaneWindowTableTest : public ::testing::Test {};

// Attach and detach through the table on another task's thread; false when it
// could not finish in time (the trace-data lock was not released).
bool AttachAndDetachElsewhere()
{
    auto done = std::async(std::launch::async, [] {
        AttachWindow(-5);
        DetachWindow(-5);
    });
    return done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

TEST_F(PlaneWindowTableTest, NothingIsCachedAtStart)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        for (const PlaneWindowEntry& entry : GetPlaneWindowTable()) {
            EXPECT_EQ(entry.window.load(), nullptr);
            EXPECT_EQ(entry.planeIdWord->load(), 0);
        }
        StartUpScreen();
        for (int32_t id = 0; id <= 40; ++id) {
            EXPECT_EQ(LookupWindow(id), nullptr) << id;
        }
    }));
}

TEST_F(PlaneWindowTableTest, EntriesReferToFourDisplayPlanesTheSecondOffScreenWindowAndThePrintPlane)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        StartUpScreen();
        // Surface 20 holds the image cache; the screen's off-screen windows follow.
        for (int32_t index = 0; index < kOffScreenWindowCount; ++index) {
            EXPECT_EQ(OffScreenPlaneIdWord(index).load(), 21 + index);
        }
        const struct {
            int32_t id;
            int32_t width;
            int32_t height;
        } expected[kPlaneWindowEntries] = {{1, 800, 600}, {2, 800, 600}, {3, 16, 600}, {4, 800, 8}, {22, 800, 600}, {25, 800, 600}};
        cWMWindowManager* const manager = GetWindowManager();
        for (int32_t i = 0; i < kPlaneWindowEntries; ++i) {
            SCOPED_TRACE(i);
            const int32_t id = GetPlaneWindowTable()[static_cast<size_t>(i)].planeIdWord->load();
            EXPECT_EQ(id, expected[i].id);
            cWMWindow* const window = manager->GetWindow(id);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetWidth(), expected[i].width);
            EXPECT_EQ(window->GetHeight(), expected[i].height);
            manager->ReleaseWindow(window);
        }
        AttachWindow(-5);
        EXPECT_EQ(GetPrintPlaneId(), 25);
        for (const int32_t id : {0, 9, 20, 21, 23, 24, 26}) {
            EXPECT_EQ(LookupWindow(id), nullptr) << id;
        }
        DetachWindow(-5);
    }));
}

TEST_F(PlaneWindowTableTest, AttachAndDetachMoveTheWholeGroup)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        // Before the screen starts no plane has a window: the entries stay
        // empty and are tried again on the next attach.
        AttachWindow(1234);
        EXPECT_EQ(LookupWindow(0), nullptr);
        DetachWindow(1234);
        StartUpScreen();

        AttachWindow(1234); // any id but a fixed plane's selects the group
        for (const PlaneWindowEntry& entry : GetPlaneWindowTable()) {
            cWMWindow* const window = entry.window.load();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetSurfaceId(), entry.planeIdWord->load());
            EXPECT_FALSE(WindowLockIsFree(window)); // held by this thread
        }
        EXPECT_EQ(LookupWindow(3)->GetHeight(), 600);
        EXPECT_EQ(LookupWindow(22)->GetSurfaceId(), 22);
        EXPECT_EQ(LookupWindow(6), nullptr); // the fixed planes are apart
        AttachWindow(77); // the lock is re-entered by its holder; filled entries stay
        cWMWindow* const first = LookupWindow(1);

        DetachWindow(2); // whichever id was passed
        for (const PlaneWindowEntry& entry : GetPlaneWindowTable()) {
            EXPECT_EQ(entry.window.load(), nullptr);
        }
        EXPECT_TRUE(WindowLockIsFree(first));
        DetachWindow(77); // gives nothing back; releases the second attach's hold
        EXPECT_TRUE(AttachAndDetachElsewhere());
    }));
}

TEST_F(PlaneWindowTableTest, FixedPlanesHaveSlotsOfTheirOwn)
{
    EXPECT_IN_FRESH_PROCESS(RunGfxBody([] {
        StartUpScreen();
        for (const int32_t plane : {5, 6, 7, 8}) {
            SCOPED_TRACE(plane);
            AttachWindow(plane);
            cWMWindow* const window = LookupWindow(plane);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetSurfaceId(), plane);
            EXPECT_EQ(window->GetFixedPlaneId(), plane);
            EXPECT_FALSE(WindowLockIsFree(window));
            EXPECT_EQ(GetPlaneWindowTable()[0].window.load(), nullptr);
            DetachWindow(plane);
            EXPECT_EQ(LookupWindow(plane), nullptr);
            EXPECT_TRUE(WindowLockIsFree(window));
        }
        // Every attach, a fixed plane's too, takes the trace-data lock: another
        // task's attach waits for the detach.
        AttachWindow(6);
        auto elsewhere = std::async(std::launch::async, [] {
            AttachWindow(-5);
            DetachWindow(-5);
        });
        EXPECT_EQ(elsewhere.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
        DetachWindow(6);
        EXPECT_EQ(elsewhere.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    }));
}

} // namespace
