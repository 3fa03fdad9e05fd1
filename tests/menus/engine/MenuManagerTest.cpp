/*
 * Exercises the menu stack of MenuManager and OtdrMenuManager: which view is on top, where keys
 * and events go, what is redrawn, and what another thread can read. Most tests open local views on
 * a manager and then check the stack, the events recorded by fake keys, or the draw log, where a
 * view's letter is followed by a letter for what was done to it. Views carry their own link to the
 * next view, so tests close them before they go out of scope. The draw log, hooks, view sets and
 * the GetMenuManager instance outlive a test and are put back by hand.
 */
#include "menus/engine/MenuManager.h"

#include "support/menus/engine/MenuEngineTestSupport.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "menus/engine/OtdrMenuManager.h"
#include "menus/engine/OtdrMenuShownFlag.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include <cstring>

namespace {

// A bare view whose only behaviour is its type code. The depth tests rely on it: types 1 and 2 are
// counted, 14 is skipped and 42 ends the walk early.
class MenuTestView : public TView {
public:
    explicit MenuTestView(uint8_t typeCode = 1) : type(typeCode) {}
    void Erase() override {}
    void SetRect(uint32_t, uint32_t) override {}
    uint8_t GetControlType() override { return type; }
    uint8_t type;
};

// Test bodies empty the stack (EmptyStack) before their views go.
class MenuManagerTest : public ::testing::Test {
protected:
    // The manager belongs to the fixture and outlives the views declared in a test body, so the
    // body has to call this before returning. The loop ends only because each CloseTop removes one
    // view.
    void EmptyStack()
    {
        while (manager.GetTopView() != nullptr) {
            manager.CloseTop();
        }
        manager.ClearModalView();
    }
    MenuManager manager;
};

TEST_F(MenuManagerTest, StackOpensOnceAndPopsTheTop)
{
    MenuTestView a;
    MenuTestView b;
    manager.OpenView(&a);
    manager.OpenView(&b);
    // Opening a view that is already stacked leaves the order alone. Linking a above b again would
    // make the two point at each other, and a walk along GetNext would not end.
    manager.OpenView(&a);
    EXPECT_EQ(manager.GetTopView(), &b);
    EXPECT_EQ(b.GetNext(), &a);
    EXPECT_EQ(manager.IsViewOpen(&a), 1);

    MenuTestView modal;
    MenuTestView late;
    manager.SetModalView(&modal);
    // The view is dropped, not queued: b is still on top after the modal view is cleared.
    manager.OpenView(&late);
    EXPECT_EQ(manager.GetTopView(), &b) << "nothing opens while a modal view is set";
    manager.ClearModalView();
    EXPECT_EQ(manager.GetModalView(), nullptr);

    manager.CloseTop();
    EXPECT_EQ(manager.GetTopView(), &a);
    // Closing a view also clears its link, so a later GetNext cannot lead back into the old stack.
    EXPECT_EQ(b.GetNext(), nullptr);
    manager.CloseTop();
    // Both views are gone by now, so this call runs on an empty stack and has to leave it empty.
    manager.CloseTop();
    EXPECT_EQ(manager.GetTopView(), nullptr);
    EmptyStack();
}

TEST_F(MenuManagerTest, StackDepthCountsPlainViewsAmongTheTopTen)
{
    MenuTestView outside;
    EXPECT_EQ(manager.GetStackDepthOf(&outside), 0) << "empty stack";

    MenuTestView menu(1);
    MenuTestView dialog(14);
    MenuTestView subMenu(2);
    manager.OpenView(&menu);
    manager.OpenView(&dialog);
    manager.OpenView(&subMenu);
    // The depth is the number of plain views beneath the one asked about. The bottom view, a
    // dialog and a view that is not stacked all give 0, so 0 alone does not tell them apart.
    EXPECT_EQ(manager.GetStackDepthOf(&menu), 0);
    EXPECT_EQ(manager.GetStackDepthOf(&subMenu), 1) << "the dialog is skipped";
    EXPECT_EQ(manager.GetStackDepthOf(&dialog), 0);
    EXPECT_EQ(manager.GetStackDepthOf(&outside), 0);

    MenuTestView stopView(42);
    manager.OpenView(&stopView);
    // Two plain views, menu and subMenu, lie beneath the type 42 view, yet the result is 1 and not
    // 2.
    EXPECT_EQ(manager.GetStackDepthOf(&stopView), 1) << "a stopping view ends the walk one lower";
    EXPECT_EQ(manager.GetStackDepthOf(&outside), 0);

    EmptyStack();
    std::array<MenuTestView, 12> deep;
    for (MenuTestView& view : deep) {
        manager.OpenView(&view);
    }
    // The walk covers ten views, deep[11] down to deep[2]. The top one has nine of them beneath
    // it, and deep[2] is the last in reach, so it gets 0 although two more views lie below.
    EXPECT_EQ(manager.GetStackDepthOf(&deep[11]), 9);
    EXPECT_EQ(manager.GetStackDepthOf(&deep[2]), 0);
    EXPECT_EQ(manager.GetStackDepthOf(&deep[1]), 0) << "below the ten top views";
    EmptyStack();
}

TEST_F(MenuManagerTest, SmallWords)
{
    EXPECT_EQ(manager.GetGuideScrollMode(), 1);
    manager.SetGuideScrollOffset(-20);
    manager.AddGuideScrollOffset(3);
    // The offset is signed and the addition is relative: -20 + 3 = -17.
    EXPECT_EQ(manager.GetGuideScrollOffset(), -17);
    manager.SetGuideScrollOffset(0);
    EXPECT_EQ(manager.GetKeyMode(), 0);
    manager.SetKeyboardState(2);
    // Of the two states tried, 2 counts as busy and 1 does not, although 1 is still stored and
    // read back as it was set.
    EXPECT_TRUE(manager.IsKeyboardBusy());
    manager.SetKeyboardState(1);
    EXPECT_FALSE(manager.IsKeyboardBusy());
    EXPECT_EQ(manager.GetKeyboardState(), 1);
    manager.SetKeyboardState(0);
    manager.SetKeyboardToggle(1);
    EXPECT_EQ(manager.GetKeyboardToggle(), 1);
    manager.SetKeyboardToggle(0);
    manager.SetManagerFlag();
    EXPECT_EQ(manager.GetManagerFlag(), 1);
    manager.ClearManagerFlag();
    EXPECT_EQ(manager.GetManagerFlag(), 0);
    EXPECT_EQ(manager.GetFlaggedView(), nullptr);
    EXPECT_EQ(manager.ReturnsOne(), 1);
    EXPECT_EQ(manager.GetRedrawEnabled(), 1);
}

using menu_engine_test::DrawLog;
using menu_engine_test::FakeKey;
using menu_engine_test::FakeView;
using menu_engine_test::MakeKeyTable;

// Members are initialised in the order of their declaration, and each needs the one before: the
// entries point at the keys, the tables are made from the entries, and the manager takes the
// tables' addresses. Reordering them would hand out objects that are not built yet. The draw log
// is shared between tests, so SetUp clears it.
class MenuEngineManagerTest : public ::testing::Test {
protected:
    void SetUp() override { DrawLog().clear(); }
    FakeKey normalKey;
    FakeKey alternateKey;
    KeyTableEntry normalEntry{0x105, &normalKey};
    KeyTableEntry alternateEntry{0, &alternateKey};
    KeyTable normal = MakeKeyTable(normalEntry);
    KeyTable alternate = MakeKeyTable(alternateEntry);
    MenuManager manager{&normal, &alternate};
};

TEST_F(MenuEngineManagerTest, KeysGoThroughTheCurrentTable)
{
    // Refused codes return 1 and reach no key, while 60 is accepted, returns 0 and is delivered.
    // That places the limit between 60 and 61.
    EXPECT_EQ(manager.HandleKey({1, 61, 0}), 1) << "code 61 is refused";
    EXPECT_EQ(manager.HandleKey({1, 300, 0}), 1);
    EXPECT_TRUE(normalKey.events.empty());
    EXPECT_EQ(manager.HandleKey({0, 60, 3}), 0);
    ASSERT_EQ(normalKey.events.size(), 1u);
    // The entry holds 0x105, and its low byte 0x05 is what the key receives.
    EXPECT_EQ(normalKey.lastArgument, 5) << "the argument's low byte";

    manager.SetKeyMode(1);
    manager.HandleKey({1, 4, 0});
    // In key mode the same key is still found through the table, but the event lands in
    // keyModeEvents and the ordinary list stays at one.
    EXPECT_EQ(normalKey.keyModeEvents.size(), 1u) << "key mode goes to the key-mode operation";
    EXPECT_EQ(normalKey.events.size(), 1u);
    manager.SetKeyMode(0);
}

TEST_F(MenuEngineManagerTest, AlternateTableEndsOnARelease)
{
    manager.UseAlternateKeyTable();
    EXPECT_EQ(manager.IsAlternateInUse(), 1);
    EXPECT_EQ(manager.GetCurrentKeyTable(), &alternate);
    // The key asks to leave the alternate table, but the manager acts on that only for a release
    // (phase 1) of a code other than shift, which is 7 here.
    alternateKey.endsAlternate = 1;
    manager.HandleKey({0, 4, 0});
    EXPECT_EQ(manager.GetCurrentKeyTable(), &alternate) << "a press does not switch back";
    manager.HandleKey({1, 7, 0});
    EXPECT_EQ(manager.GetCurrentKeyTable(), &alternate) << "shift does not switch back";
    manager.HandleKey({1, 4, 0});
    EXPECT_EQ(manager.GetCurrentKeyTable(), &normal);
    EXPECT_EQ(manager.IsAlternateInUse(), 0);
    // The press, the shift release and the final release were all delivered to the alternate key,
    // so the event that ends the table is not lost.
    EXPECT_EQ(alternateKey.events.size(), 3u);
    manager.ToggleKeyTable();
    EXPECT_EQ(manager.GetCurrentKeyTable(), &alternate);
    manager.ToggleKeyTable();
    EXPECT_EQ(manager.GetCurrentKeyTable(), &normal);
}

TEST_F(MenuEngineManagerTest, FirstExecOnlyShowsTheSoftKeyCluster)
{
    FakeView root(0, 'r');
    FakeView cluster(0, 'k');
    // Opening root makes its cluster the manager's soft-key cluster, which stays known after root
    // itself is closed.
    root.cluster = &cluster;
    manager.OpenView(&root);
    manager.CloseTop();
    EXPECT_EQ(manager.IsSoftKeyShown(), 1) << "closing the last view keeps the cluster shown";
    manager.CloseTop();
    EXPECT_EQ(manager.GetSoftKeyCluster(), &cluster);
    EXPECT_EQ(manager.IsSoftKeyShown(), 0) << "CloseTop on an empty stack hides the cluster";
    EXPECT_EQ(manager.GetActiveView(), nullptr);
    DrawLog().clear();
    // The first exec is used up by showing the cluster, hence the result 0 and the empty log. It
    // also makes the cluster the active view, so the second exec is handled there and returns the
    // exec bit.
    EXPECT_EQ(manager.RouteEvent({1, kUiEventExec, 0}), 0u);
    EXPECT_EQ(DrawLog(), "") << "the cluster gets nothing";
    EXPECT_EQ(manager.IsSoftKeyShown(), 1);
    EXPECT_EQ(manager.GetActiveView(), &cluster);
    EXPECT_EQ(manager.RouteEvent({1, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(DrawLog(), "kH");
}

TEST_F(MenuEngineManagerTest, RedrawAllDrawsTheTenTopViews)
{
    std::array<FakeView, 12> views{FakeView(1, 'a'), FakeView(1, 'b'), FakeView(1, 'c'), FakeView(1, 'd'),
                                   FakeView(1, 'e'), FakeView(1, 'f'), FakeView(1, 'g'), FakeView(1, 'h'),
                                   FakeView(1, 'i'), FakeView(1, 'j'), FakeView(1, 'k'), FakeView(1, 'l')};
    for (FakeView& view : views) {
        manager.OpenView(&view);
    }
    DrawLog().clear();
    manager.RedrawAll();
    // The top view l is drawn first, then c to k from the bottom up, then l again so that it ends
    // above the others. Twelve views less the ten at the top leaves a and b out.
    EXPECT_EQ(DrawLog(), "lFcSdSeSfSgShSiSjSkSlF") << "a and b lie below the ten; the top is focused";
    while (manager.GetTopView() != nullptr) {
        manager.CloseTop();
    }

    std::array<FakeView, 10> panels{FakeView(42, '0'), FakeView(42, '1'), FakeView(42, '2'), FakeView(42, '3'),
                                    FakeView(42, '4'), FakeView(42, '5'), FakeView(42, '6'), FakeView(42, '7'),
                                    FakeView(42, '8'), FakeView(42, '9')};
    for (FakeView& view : panels) {
        manager.OpenView(&view);
    }
    DrawLog().clear();
    manager.RedrawAll();
    // Comparison starts at the first 9, so anything logged before it is left out. If 9 were never
    // drawn, find would return npos and substr would throw, which also fails the test.
    const std::string drawn = DrawLog().substr(DrawLog().find('9'));
    EXPECT_EQ(drawn, "9F0S1S2S3S4S5S6S7S8S9S") << "top focused once, then all selected";
    while (manager.GetTopView() != nullptr) {
        manager.CloseTop();
    }
}

// A view that contains a sub-view it switches to, as clusters and dialogs do.
class MenuSwitchingView : public menu_engine_test::FakeView {
public:
    // The sub-view counts as contained only once an event has been handled, so a snapshot taken
    // when the cluster opens must not list it.
    int32_t Contains(const TView* view) override { return view == this || (shown && view == &sub) ? 1 : 0; }
    uint32_t HandleEvent(const UiEvent& event) override
    {
        shown = true;
        return FakeView::HandleEvent(event);
    }
    FakeView sub;
    bool shown = false;
};

TEST_F(MenuEngineManagerTest, WatchedViewsArePublishedAtEveryOpenCloseAndEvent)
{
    MenuSwitchingView cluster;
    FakeView other;
    FakeView unwatched;
    // Three slots are used here: the repeated watch takes no second slot, and the null view is
    // refused.
    EXPECT_TRUE(manager.WatchOpenView(&cluster));
    EXPECT_TRUE(manager.WatchOpenView(&cluster.sub));
    EXPECT_TRUE(manager.WatchOpenView(&other));
    EXPECT_TRUE(manager.WatchOpenView(&other)) << "watching twice is one watch";
    EXPECT_FALSE(manager.WatchOpenView(nullptr));

    manager.OpenView(&cluster);
    EXPECT_TRUE(manager.IsWatchedViewOpen(&cluster));
    EXPECT_FALSE(manager.IsWatchedViewOpen(&cluster.sub));
    // The sub-view shows while the cluster handles an event.
    manager.RouteEvent(UiEvent{1, kUiEventExec, 0});
    manager.AfterEvent(UiEvent{1, kUiEventExec, 0});
    EXPECT_TRUE(manager.IsWatchedViewOpen(&cluster.sub));
    manager.OpenView(&other);
    manager.OpenView(&unwatched);
    EXPECT_TRUE(manager.IsWatchedViewOpen(&other));
    EXPECT_EQ(manager.IsViewOpen(&unwatched), 1);
    EXPECT_FALSE(manager.IsWatchedViewOpen(&unwatched)) << "only watched views are published";
    // These two closes remove unwatched and then other, which leaves the cluster alone on the
    // stack.
    manager.CloseTop();
    manager.CloseTop();
    EXPECT_FALSE(manager.IsWatchedViewOpen(&other));
    EXPECT_TRUE(manager.IsWatchedViewOpen(&cluster));
    EXPECT_TRUE(manager.WatchOpenView(&unwatched)) << "a late watch publishes at once";
    // The view was closed before it was watched, so what is published at once is that it is not
    // open. This watch takes the fourth slot.
    EXPECT_FALSE(manager.IsWatchedViewOpen(&unwatched));
    manager.CloseTop();
    EXPECT_FALSE(manager.IsWatchedViewOpen(&cluster));

    // kMenuWatchedViews views at most.
    std::array<FakeView, kMenuWatchedViews> more;
    for (size_t index = 0; index < more.size(); ++index) {
        // Four slots are already in use, so index 0 takes the fifth. The last accepted index is
        // kMenuWatchedViews - 5, and the final four views are refused.
        EXPECT_EQ(manager.WatchOpenView(&more[index]), index + 4 < kMenuWatchedViews) << index;
    }
}

TEST_F(MenuEngineManagerTest, TheActiveViewIsPublishedForOtherTasks)
{
    FakeView menu;
    FakeView modal;
    EXPECT_EQ(manager.GetPublishedActiveView(), nullptr);
    manager.OpenView(&menu);
    EXPECT_EQ(manager.GetPublishedActiveView(), &menu);
    manager.SetModalView(&modal);
    // A modal view takes precedence over the top of the stack, and clearing it brings the stacked
    // view back without another open.
    EXPECT_EQ(manager.GetPublishedActiveView(), &modal);
    manager.ClearModalView();
    EXPECT_EQ(manager.GetPublishedActiveView(), &menu);
    manager.CloseAll();
    EXPECT_EQ(manager.GetPublishedActiveView(), nullptr);
}

// Another task asks while the menu task holds the menu lock: the answer comes
// from the snapshot at once, without waiting for the lock.
TEST(MenuViewOpenTest, AnotherTaskReadsTheSnapshotWhileTheMenuTaskHoldsTheLock)
{
    FakeView remoteMenu;
    RegisterMenuView(MenuViewRole::RemoteControlMenu, &remoteMenu);
    // This is the shared manager and not a fixture's, so the test has to undo the open and the
    // registration itself.
    MenuManager& manager = GetMenuManager();
    manager.OpenView(&remoteMenu);
    EXPECT_TRUE(IsMenuViewOpen(MenuViewRole::RemoteControlMenu)) << "under the lock, from the stack";

    // This mutex guards only the two flags of the handshake and is separate from the menu lock.
    std::mutex step;
    std::condition_variable changed;
    bool holding = false;
    bool answered = false;
    std::thread menuTask([&] {
        std::lock_guard menuLock(manager.GetLock());
        std::unique_lock hold(step);
        holding = true;
        changed.notify_all();
        // Waiting releases step but not menuLock, so the menu lock stays held until the main
        // thread has its answer.
        changed.wait(hold, [&] { return answered; });
    });
    {
        std::unique_lock hold(step);
        changed.wait(hold, [&] { return holding; });
    }
    // If this call waited for the menu lock the test would hang, because the other thread gives it
    // up only after answered is set further down.
    const bool open = IsMenuViewOpen(MenuViewRole::RemoteControlMenu);
    {
        std::lock_guard hold(step);
        answered = true;
    }
    changed.notify_all();
    menuTask.join();
    EXPECT_TRUE(open);
    manager.CloseTop();
    EXPECT_FALSE(IsMenuViewOpen(MenuViewRole::RemoteControlMenu));
    // The role would otherwise keep pointing at a local view after the test ends.
    RegisterMenuView(MenuViewRole::RemoteControlMenu, nullptr);
    // The closed view waits in the shared manager's redraw list to be erased;
    // that redraw runs here, before the view goes.
    manager.RedrawInvalidated();
    EXPECT_EQ(manager.GetRedrawCount(), 0);
}

TEST_F(MenuEngineManagerTest, AfterEventByRedrawMode)
{
    FakeView menu(1, 'm');
    manager.OpenView(&menu);
    DrawLog().clear();
    // In this mode code 8 draws nothing and returns 1, but code 1 overrides the mode and redraws
    // everything. With a single view on the stack, the first and last draws of the top are both m,
    // hence mFmF.
    menu.redrawMode = kRedrawNone;
    EXPECT_EQ(manager.AfterEvent({1, 8, 0}), 1);
    EXPECT_EQ(DrawLog(), "");
    EXPECT_EQ(manager.AfterEvent({1, 1, 0}), 0) << "code 1 redraws all";
    EXPECT_EQ(DrawLog(), "mFmF");
    DrawLog().clear();
    menu.redrawMode = kRedrawInvalidated;
    EXPECT_EQ(manager.AfterEvent({1, 8, 0}), 0);
    EXPECT_EQ(DrawLog(), "mR");
    manager.CloseTop();
}

TEST_F(MenuEngineManagerTest, FullRedrawListRedrawsAllNextTime)
{
    FakeView menu(1, 'm');
    manager.OpenView(&menu);
    // One view more than the 50 that the redraw list holds. The vector has its full size before
    // the first address is handed out, so the listed pointers stay valid.
    std::vector<FakeView> many(51, FakeView(1, 'x'));
    for (FakeView& view : many) {
        view.hasRect = true;
        view.rect = {10, 10, 20, 20};
        manager.InvalidateView(&view);
    }
    // With the list full, invalidating a view that is already listed leaves the count at 50.
    manager.InvalidateView(&many[0]);
    EXPECT_EQ(manager.GetRedrawCount(), 50);
    EXPECT_EQ(manager.GetDirtyRect().right, 20);
    DrawLog().clear();
    EXPECT_EQ(manager.AfterEvent({1, 8, 0}), 0) << "the view not listed is covered by a full redraw";
    EXPECT_NE(DrawLog().find("mF"), std::string::npos);
    EXPECT_EQ(manager.GetRedrawCount(), 0);
    DrawLog().clear();
    // The full redraw emptied the list and ended the overflow state, so the same event now finds
    // nothing to draw.
    EXPECT_EQ(manager.AfterEvent({1, 8, 0}), 1);
    manager.CloseTop();
    manager.RedrawInvalidated();
}

TEST_F(MenuEngineManagerTest, ClosingStopsAtARefusalAndAtTheStopMark)
{
    FakeView bottom(1, 'a');
    FakeView mark(1, 'b');
    FakeView top(1, 'c');
    FakeView modal(14, 'd');
    mark.stopMark = 1;
    manager.OpenView(&bottom);
    manager.OpenView(&mark);
    manager.OpenView(&top);
    manager.SetModalView(&modal);
    DrawLog().clear();
    EXPECT_EQ(manager.CloseToStopMark(), 1);
    // The view with the stop mark is closed too, and the walk ends beneath it: c, then b, then the
    // modal view d. The bottom view a is not touched.
    EXPECT_EQ(DrawLog(), "cCbCdC");
    EXPECT_EQ(manager.GetTopView(), &bottom);
    EXPECT_EQ(manager.GetModalView(), nullptr);

    FakeView stubborn(1, 's');
    stubborn.refuseClose = true;
    manager.OpenView(&stubborn);
    manager.OpenView(&top);
    // CloseAll removes top and then meets the refusal, so it returns 0 with stubborn and bottom
    // still stacked. What was closed before the refusal stays closed.
    EXPECT_EQ(manager.CloseAll(), 0);
    EXPECT_EQ(manager.GetTopView(), &stubborn);
    stubborn.refuseClose = false;
    EXPECT_EQ(manager.CloseAll(), 1);
    EXPECT_EQ(manager.GetTopView(), nullptr);

    FakeView report(1, 'r');
    manager.OpenView(&bottom);
    manager.OpenView(&mark);
    EXPECT_EQ(manager.CloseToStopMarkAndOpen(&report), 1);
    EXPECT_EQ(manager.GetTopView(), &report);
    // Mark was closed along with its stop mark, so the new view rests directly on bottom.
    EXPECT_EQ(report.GetNext(), &bottom);
    manager.CloseAll();
    manager.RedrawInvalidated();
}

TEST_F(MenuEngineManagerTest, OtherThreadsWaitForTheMessageInHand)
{
    FakeView menu(1, 'm');
    FakeView report(1, 'r');
    manager.OpenView(&menu);
    std::atomic<bool> done{false};
    // Declared outside the block so that it can be joined after the lock is released. Joining
    // while holding the lock would wait for a thread that is itself waiting for the lock.
    std::thread bridge;
    {
        std::lock_guard message(manager.GetLock());
        bridge = std::thread([&] {
            manager.CloseToStopMarkAndOpen(&report);
            done = true;
        });
        // Yielding gives the other thread a chance to reach the lock. The checks below hold
        // whether or not it got there, since it cannot change the stack while the lock is held
        // here.
        std::this_thread::yield();
        EXPECT_FALSE(done.load()) << "the stack does not change under the menu task's message";
        EXPECT_EQ(manager.GetTopView(), &menu);
    }
    bridge.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(manager.GetTopView(), &report);
    manager.CloseAll();
    manager.RedrawInvalidated();
}

int32_t otdrStartUpRuns = 0;
void OtdrTestStartUpDisplay()
{
    ++otdrStartUpRuns;
}

TEST_F(MenuEngineManagerTest, StartUpGateHoldsMenusUntilTheFirstRelease)
{
    otdrStartUpRuns = 0;
    SetMenuStartUpDisplayHook(OtdrTestStartUpDisplay);
    OtdrMenuManager otdr(&normal, &alternate);
    FakeView realTime(1, 't');
    AddMenuSetView(MenuViewSet::RealTimeMenu, &realTime);
    otdr.OpenView(&realTime);
    EXPECT_EQ(otdr.GetMenuUiActive(), 0) << "the real-time menu does not open the gate";
    otdr.CloseTop();

    // These seven codes are delivered before the gate opens, but none of their releases opens it.
    for (uint16_t code : {2, 3, 4, 5, 6, 22, 23}) {
        otdr.HandleKey({1, code, 0});
    }
    EXPECT_EQ(normalKey.events.size(), 7u);
    EXPECT_EQ(otdr.GetMenuUiActive(), 0);
    otdr.HandleKey({0, 20, 0});
    EXPECT_EQ(normalKey.events.size(), 7u) << "the press of another key is ignored";
    EXPECT_EQ(otdr.AfterEvent({0, 20, 0}), 0);
    EXPECT_EQ(otdr.GetMenuRedrawn(), 0);
    otdr.HandleKey({1, 20, 0});
    EXPECT_EQ(normalKey.events.size(), 7u) << "its release runs the start-up display instead";
    EXPECT_EQ(otdr.GetMenuUiActive(), 1);
    EXPECT_EQ(otdrStartUpRuns, 1);
    // With the gate open the same release reaches the key, which brings the count from 7 to 8.
    otdr.HandleKey({1, 20, 0});
    EXPECT_EQ(normalKey.events.size(), 8u);

    FakeView flagged(1, 'f');
    // Opening a view with bit 31 set makes the manager remember it as the flagged view.
    flagged.flags = 0x80000000u;
    otdr.OpenView(&flagged);
    EXPECT_EQ(otdr.GetFlaggedView(), &flagged);
    FakeView pending(1, 'p');
    otdr.SetPendingView(&pending);
    // The pending view does not outlast this key release.
    otdr.HandleKey({1, 8, 0});
    EXPECT_EQ(otdr.GetPendingView(), nullptr);
    otdr.CloseAll();
    otdr.RedrawInvalidated();
    SetMenuStartUpDisplayHook(nullptr);
    // The set holds the address of the local realTime view, so it is emptied before that view
    // goes.
    ClearMenuViewSets();
}

TEST_F(MenuEngineManagerTest, HiddenMenusAreNotHitAndOnlyCleared)
{
    SetMenuStartUpDisplayHook(OtdrTestStartUpDisplay);
    OtdrMenuManager otdr(&normal, &alternate);
    // Opens the start-up gate, which the rest of this test depends on.
    otdr.HandleKey({1, 20, 0});
    ASSERT_EQ(otdr.GetMenuUiActive(), 1);
    FakeView menu(1, 'm');
    menu.hasRect = true;
    menu.rect = {700, 60, 799, 140};
    otdr.OpenView(&menu);
    TView* hit = nullptr;
    HitResult result{};
    // The point (750, 100) lies inside the rectangle, whose corners are (700, 60) and (799, 140).
    EXPECT_EQ(otdr.HitTest(750, 100, &hit, &result), &menu);

    EXPECT_EQ(ToggleOtdrMenuShown(), 0);
    EXPECT_EQ(otdr.HitTest(750, 100, &hit, &result), nullptr);
    DrawLog().clear();
    otdr.RedrawAll();
    EXPECT_EQ(DrawLog(), "") << "the full redraw only clears";
    // The toggle returns the new state. The shown flag is shared, so this second call also
    // restores it for later tests.
    EXPECT_EQ(ToggleOtdrMenuShown(), 1);
    otdr.RedrawAll();
    EXPECT_NE(DrawLog(), "");
    otdr.CloseAll();
    otdr.RedrawInvalidated();
    SetMenuStartUpDisplayHook(nullptr);
}

TEST_F(MenuEngineManagerTest, OtdrAfterEventSkipsAndDefers)
{
    OtdrMenuManager otdr(&normal, &alternate);
    FakeView menu(1, 'm');
    menu.redrawMode = kRedrawAll;
    otdr.OpenView(&menu);
    DrawLog().clear();
    EXPECT_EQ(otdr.AfterEvent({0, 4, 0}), 0);
    EXPECT_EQ(DrawLog(), "") << "arrow presses redraw nothing";
    // The mark serves one release: the next AfterEvent draws nothing and clears it, and the same
    // release after that redraws in full.
    otdr.SetSkipNextReleaseRedraw();
    EXPECT_EQ(otdr.AfterEvent({1, 4, 0}), 0);
    EXPECT_EQ(DrawLog(), "");
    EXPECT_EQ(otdr.GetSkipNextReleaseRedraw(), 0);
    EXPECT_EQ(otdr.AfterEvent({1, 4, 0}), 0);
    EXPECT_EQ(DrawLog(), "mFmF");
    EXPECT_EQ(otdr.GetMenuRedrawn(), 1);
    DrawLog().clear();
    EXPECT_EQ(otdr.AfterEvent({0, 2, 0}), 0) << "a view without the rotary bit";
    EXPECT_EQ(DrawLog(), "");
    otdr.CloseAll();
    otdr.RedrawInvalidated();
}

int32_t menuRequestCalls = 0;
int32_t MenuTestGramHandler(GramFunctionRequest& request)
{
    ++menuRequestCalls;
    EXPECT_EQ(request.origin, kOriginLocal);
    EXPECT_EQ(request.operation, kOperationGet);
    EXPECT_EQ(request.keyWord, 5u) << "the first index";
    EXPECT_EQ(request.index, 6u) << "the second index";
    if (request.valueType == kValueTypeText) {
        // The text is five bytes before its terminator: two letters and one three-byte UTF-8
        // character.
        std::strcpy(static_cast<char*>(request.GetValuePointer()), "ab\xE2\x82\xAC");
    } else {
        request.SetValue16(0xBEEF);
    }
    return 0;
}

TEST_F(MenuManagerTest, ReadsThroughTheGramHandler)
{
    menuRequestCalls = 0;
    const GramFunctionKey key{2, 9, 5, 6};
    EXPECT_EQ(GetGramShortValue(key), 0) << "no handler";
    SetGramHandler(MenuTestGramHandler);
    // The value comes back unsigned; read as a signed 16-bit number, 0xBEEF would be negative and
    // not match.
    EXPECT_EQ(GetGramShortValue(key), 0xBEEF);
    EXPECT_EQ(GetGramShortValue({-1, 9, 5, 6}), 0);
    EXPECT_EQ(GetGramShortValue({2, -1, 5, 6}), 0);
    EXPECT_EQ(menuRequestCalls, 1) << "a key of -1 calls nothing";
    // Five bytes leave room for four and the terminator. The letters take two and the next
    // character needs three, so it is dropped whole instead of being split.
    std::array<char, 5> text{};
    EXPECT_EQ(GetGramText(key, text.data(), text.size()), 1);
    EXPECT_STREQ(text.data(), "ab") << "cut before the character that does not fit";
    SetGramHandler(nullptr);
}

TEST_F(MenuEngineManagerTest, OtdrDepthFollowsTheScreenSets)
{
    OtdrMenuManager otdr(&normal, &alternate);
    FakeView top(1, 't');
    FakeView setup(1, 's');
    FakeView sub(1, 'u');
    FakeView rootMenu(1, 'r');
    FakeView topCluster(1, 'c');
    AddMenuSetView(MenuViewSet::TopMenuClusters, &topCluster);
    AddMenuSetView(MenuViewSet::TopLevelMenus, &setup);
    AddMenuSetView(MenuViewSet::RootSoftKeySet, &rootMenu);
    otdr.OpenView(&top);
    otdr.OpenView(&topCluster);
    otdr.OpenView(&setup);
    otdr.OpenView(&sub);
    // Beneath sub lie setup, topCluster and top. Counting starts afresh at setup, so only setup
    // remains in the result, where the plain manager below counts all three.
    EXPECT_EQ(otdr.GetStackDepthOf(&sub), 1) << "the top-level menu resets the count, the top cluster is not counted";
    EXPECT_EQ(otdr.GetStackDepthOf(&setup), 0);
    EXPECT_EQ(otdr.GetStackDepthOf(&rootMenu), 0) << "the root soft-key set";
    FakeView stopView(38, 'x');
    EXPECT_EQ(otdr.GetStackDepthOf(&stopView), 0);
    otdr.CloseAll(); // the views' links serve one stack at a time
    MenuManager plain(&normal, &alternate);
    plain.OpenView(&top);
    plain.OpenView(&topCluster);
    plain.OpenView(&setup);
    plain.OpenView(&sub);
    EXPECT_EQ(plain.GetStackDepthOf(&sub), 3) << "the base walk counts every plain view";
    plain.CloseAll();
    ClearMenuViewSets();
}

// The root soft-key set is asked through Contains outside the table lock, a
// fixed batch of members at a time: members past the first batch still match.
TEST_F(MenuEngineManagerTest, RootSoftKeySetMatchesPastTheFirstBatch)
{
    // The size is fixed up front because the set keeps the views' addresses, and growing the
    // vector would move them.
    std::vector<FakeView> roots(150);
    for (FakeView& root : roots) {
        AddMenuSetView(MenuViewSet::RootSoftKeySet, &root);
    }
    FakeView other(1, 'o');
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::RootSoftKeySet, &roots.front()));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::RootSoftKeySet, &roots[64]));
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::RootSoftKeySet, &roots.back()));
    EXPECT_FALSE(IsMenuSetView(MenuViewSet::RootSoftKeySet, &other));
    ClearMenuViewSets();
}

} // namespace
