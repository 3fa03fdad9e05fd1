#include "DriverTestSupport.h"

#include "platform/drivers/FailedImageMemo.h"
#include "platform/drivers/PlaneWindowTable.h"
#include "platform/drivers/StartUpScreen.h"

#include <future>
#include <string>

namespace {

using lumidoc::drivers::test::RunBody;

// The screen's windows and the cached ones live for the process: each test
// that starts the screen runs in a process of its own.
class PlaneWindowTableTest : public KernelTest {};

// The ids of every plane the screen layer knows, and of the off-screen windows.
std::vector<int32_t> AllPlaneIds()
{
    std::vector<int32_t> ids;
    for (int32_t plane = 0; plane <= 10; ++plane) {
        ids.push_back(plane);
    }
    for (int32_t index = 0; index < kOffScreenWindowCount; ++index) {
        ids.push_back(kFirstOffScreenPlaneId + index);
    }
    return ids;
}

// Attach and detach through the table on another task's thread; false when it
// could not finish in time (the window-table lock was not released).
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
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        for (const PlaneWindowEntry& entry : GetPlaneWindowTable()) {
            EXPECT_EQ(entry.window.load(), nullptr);
            EXPECT_EQ(entry.planeIdWord->load(), 0);
        }
        for (const int32_t id : AllPlaneIds()) {
            EXPECT_EQ(LookupWindow(id), nullptr) << id;
        }
        StartUpScreen();
        for (const int32_t id : AllPlaneIds()) {
            EXPECT_EQ(LookupWindow(id), nullptr) << id;
        }
    }));
}

TEST_F(PlaneWindowTableTest, EntriesReferToFourDisplayPlanesAndTheSecondOffScreenWindow)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        StartUpScreen();
        const struct {
            int32_t planeId;
            int32_t width;
            int32_t height;
        } expected[kPlaneWindowEntries] = {
            {1, 800, 600}, {2, 800, 600}, {3, 16, 600}, {4, 800, 8},
            {kFirstOffScreenPlaneId + 1, 800, 600},
        };
        cWMWindowManager* const manager = GetWindowManager();
        for (int32_t i = 0; i < kPlaneWindowEntries; ++i) {
            SCOPED_TRACE(i);
            const int32_t id = GetPlaneWindowTable()[static_cast<size_t>(i)].planeIdWord->load();
            EXPECT_EQ(id, expected[i].planeId);
            cWMWindow* const window = manager->GetWindow(id);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetWidth(), expected[i].width);
            EXPECT_EQ(window->GetHeight(), expected[i].height);
            manager->ReleaseWindow(window);
        }
        // Plane 0, plane 9 and the other off-screen windows are in no entry.
        AttachWindow(-5);
        for (const int32_t id : {0, 9, kFirstOffScreenPlaneId, kFirstOffScreenPlaneId + 2,
                                 kFirstOffScreenPlaneId + 3}) {
            EXPECT_EQ(LookupWindow(id), nullptr) << id;
        }
        DetachWindow(-5);
    }));
}

TEST_F(PlaneWindowTableTest, AttachAndDetachMoveTheWholeGroup)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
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
            EXPECT_EQ(window->GetPlaneId(), entry.planeIdWord->load());
            EXPECT_EQ(window->GetReferences(), 1);
        }
        EXPECT_EQ(LookupWindow(3)->GetHeight(), 600);
        EXPECT_EQ(LookupWindow(kFirstOffScreenPlaneId + 1)->GetPlaneId(),
                  kFirstOffScreenPlaneId + 1);
        EXPECT_EQ(LookupWindow(6), nullptr); // the fixed planes are apart
        AttachWindow(77); // the lock is re-entered by its holder; filled entries stay
        cWMWindow* const first = LookupWindow(1);
        EXPECT_EQ(first->GetReferences(), 1);

        DetachWindow(2); // whichever id was passed
        for (const PlaneWindowEntry& entry : GetPlaneWindowTable()) {
            EXPECT_EQ(entry.window.load(), nullptr);
        }
        EXPECT_EQ(first->GetReferences(), 0);
        DetachWindow(77); // gives nothing back; releases the second attach's hold
        EXPECT_TRUE(AttachAndDetachElsewhere());
    }));
}

TEST_F(PlaneWindowTableTest, FixedPlanesHaveSlotsOfTheirOwn)
{
    EXPECT_IN_FRESH_PROCESS(RunBody([] {
        StartUpScreen();
        for (const int32_t plane : {5, 6, 7, 8}) {
            SCOPED_TRACE(plane);
            AttachWindow(plane);
            cWMWindow* const window = LookupWindow(plane);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetPlaneId(), plane);
            EXPECT_EQ(window->GetReferences(), 1);
            EXPECT_EQ(GetPlaneWindowTable()[0].window.load(), nullptr);
            DetachWindow(plane);
            EXPECT_EQ(LookupWindow(plane), nullptr);
            EXPECT_EQ(window->GetReferences(), 0);
        }
        // A fixed plane never takes the group's lock.
        AttachWindow(6);
        EXPECT_TRUE(AttachAndDetachElsewhere());
        DetachWindow(6);
    }));
}

TEST(FailedImageMemoTest, FindsNothingBeforeTheFirstWrite)
{
    const FailedImageMemo memo;
    EXPECT_EQ(memo.Find("", 0, ""), -1);
    EXPECT_EQ(memo.Find("A.BMP", 3, "folder"), -1);
    EXPECT_EQ(GetFailedImageMemo().Find("", 0, ""), -1);
}

TEST(FailedImageMemoTest, HoldsTheLastFailedImageOnly)
{
    FailedImageMemo memo;
    EXPECT_EQ(memo.Remember("A.BMP", 3, "folder"), 0);
    EXPECT_EQ(memo.Find("A.BMP", 3, "folder"), 0);
    const struct {
        const char* name;
        int32_t key;
        const char* second;
    } misses[] = {{"a.bmp", 3, "folder"}, {"A.BMP", 4, "folder"}, {"A.BMP", 3, "Folder"},
                  {"A.BMP", 3, ""}};
    for (const auto& miss : misses) {
        EXPECT_EQ(memo.Find(miss.name, miss.key, miss.second), -1) << miss.name << miss.key;
    }
    EXPECT_EQ(memo.Remember("B.JPG", -1, "other"), 0);
    EXPECT_EQ(memo.Find("A.BMP", 3, "folder"), -1);
    EXPECT_EQ(memo.Find("B.JPG", -1, "other"), 0);
}

TEST(FailedImageMemoTest, TextsAreCutTo767Characters)
{
    FailedImageMemo memo;
    const std::string longName(1000, 'n');
    const std::string longSecond(800, 's');
    EXPECT_EQ(memo.Remember(longName.c_str(), 1, longSecond.c_str()), 0);
    EXPECT_EQ(memo.Find(longName.substr(0, 767).c_str(), 1, longSecond.substr(0, 767).c_str()), 0);
    // Compared over 768 characters: the uncut texts differ from the stored ones.
    EXPECT_EQ(memo.Find(longName.c_str(), 1, longSecond.substr(0, 767).c_str()), -1);
}

} // namespace
