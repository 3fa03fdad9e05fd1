/*
 * Feeds key messages, touches, gestures, drags and wheel turns to the shared UI event handler and
 * checks what reaches a recording key, the fake views' draw log and the toolkit components. The
 * fixture gives the shared menu manager one recording table as both its normal and its alternate
 * table, so a routed event lands in key.events whichever mode is on. Handler and manager outlive
 * each test, so SetUp resets the handler and TearDown closes the views and puts the real tables
 * back. Tests of the toolkit path install a root query and press below the open menu, where no
 * view answers.
 */
#include "menus/engine/UIEventHandler.h"

#include "support/menus/engine/MenuEngineTestSupport.h"
#include "gfx/toolkit/GTContainer.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/OtdrMenuManager.h"

#include <gtest/gtest.h>

namespace {

using menu_engine_test::DrawLog;
using menu_engine_test::FakeKey;
using menu_engine_test::FakeView;
using menu_engine_test::MakeKeyTable;

// A component that takes every pointer event and records it.
class CapturingComponent : public cGTComponent {
public:
    // Starts at (100, 200) and is 50 wide, so its last column is 149;
    // CapturedDragIsReleasedClamped depends on these numbers.
    CapturingComponent() : cGTComponent(2, 100, 200, 50, 40, nullptr) {}
    void Redraw() override {}
    int32_t DispatchPointer(GtPointerEvent& event) override
    {
        events.push_back(event);
        // An event may come without a result slot. Where there is one, writing this into it names
        // the component as the taker, which the tests then expect to find in
        // PointerCaptureComponent.
        if (event.result != nullptr) {
            *event.result = this;
        }
        return 1;
    }
    std::vector<GtPointerEvent> events;
};

// A root screen: it takes every pointer event and every gesture offered to
// it, and records both.
class RecordingRoot : public cGTContainer {
public:
    RecordingRoot() : cGTContainer(1, 0, 0, 800, 600, nullptr) {}
    int32_t DispatchPointer(GtPointerEvent& event) override
    {
        pointers.push_back(event);
        if (event.result != nullptr) {
            *event.result = this;
        }
        return 1;
    }
    int32_t HitTest(GtGestureEvent& event) override
    {
        gestures.push_back(event);
        if (event.result != nullptr) {
            *event.result = this;
        }
        return 1;
    }
    std::vector<GtPointerEvent> pointers;
    std::vector<GtGestureEvent> gestures;
};

RecordingRoot& RecordingTestRoot()
{
    // One instance lives through the whole run, so its recorded events stay until a test clears
    // them.
    static RecordingRoot root;
    return root;
}

cGTContainer* RecordingTestRootQuery()
{
    return &RecordingTestRoot();
}

cGTContainer* HandlerTestRoot()
{
    static cGTContainer root(0, 0, 0, 800, 600, nullptr);
    return &root;
}

class UIEventHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrawLog().clear();
        // With the same table in both places, toggling the key mode cannot hide an event from the
        // recording key.
        manager.Init(&table, &table);
        handler.Reset();
        menu.hasRect = true;
        menu.rect = {0, 0, 399, 299};
        other.hasRect = true;
        other.rect = {400, 0, 799, 299};
        manager.OpenView(&menu); // also opens the start-up gate
    }
    void TearDown() override
    {
        // The views and the table are members of the fixture while the manager lives on, so it has
        // to let go of the views and be given other tables before the fixture is destroyed.
        manager.CloseAll();
        manager.RedrawInvalidated();
        manager.Init(&GetNormalKeyTable(), &GetAlternateKeyTable());
        handler.Reset();
        SetCurrentRootQuery(nullptr);
    }
    // Press at the point, release at another.
    uint16_t Touch(int32_t px, int32_t py, int32_t rx, int32_t ry)
    {
        // The answer of the press is dropped; callers get only that of the release.
        handler.OnTouchPress(px, py);
        return handler.OnTouchUp(rx, ry);
    }

    // The order of these three members matters: entry holds the address of key, and table is built
    // from entry.
    FakeKey key;
    KeyTableEntry entry{0, &key};
    KeyTable table = MakeKeyTable(entry);
    MenuManager& manager = GetMenuManager();
    cUIEventHandler& handler = GetUIEventHandler();
    FakeView menu{1, 'm'};
    FakeView other{1, 'o'};
};

TEST_F(UIEventHandlerTest, KeyEighteenTogglesKeyModeOnItsRelease)
{
    // Code 253 releases the key that is held, so a full stroke takes two messages. The first
    // stroke of 18 moves the mode from 0 to 1, the second moves it back to 0.
    EXPECT_EQ(handler.OnKeyMessage({0x80000000u, 18, 0}), 1);
    EXPECT_EQ(manager.GetKeyMode(), 0) << "the press does nothing";
    EXPECT_EQ(handler.OnKeyMessage({0x80000000u, 253, 0}), 1);
    EXPECT_EQ(manager.GetKeyMode(), 1);
    EXPECT_EQ(handler.GetKeyModeOn(), 1);
    handler.OnKeyMessage({0x80000000u, 18, 0});
    handler.OnKeyMessage({0x80000000u, 253, 0});
    EXPECT_EQ(manager.GetKeyMode(), 0);
    EXPECT_TRUE(key.events.empty() && key.keyModeEvents.empty()) << "no table sees key 18";
}

TEST_F(UIEventHandlerTest, ASecondReleaseIsNotRouted)
{
    handler.OnKeyMessage({0x80000000u, 8, 7});
    EXPECT_EQ(LastInputWasTouch.load(), 0);
    // This message carries the value 0, so the code 8 and value 7 expected below can only come
    // from the key the handler remembered. Once that key is released nothing is held, and a
    // further 253 returns 0 without an event.
    handler.OnKeyMessage({0x80000000u, 253, 0});
    ASSERT_EQ(key.events.size(), 2u);
    EXPECT_EQ(key.events[1].phase, 1);
    EXPECT_EQ(key.events[1].code, 8);
    EXPECT_EQ(key.events[1].value, 7) << "the held key is released with its value";
    EXPECT_EQ(handler.OnKeyMessage({0x80000000u, 253, 0}), 0);
    EXPECT_EQ(key.events.size(), 2u);
}

TEST_F(UIEventHandlerTest, ReleaseOnAnotherViewCancels)
{
    manager.OpenView(&other);
    menu.hit = {0, 8, 0};
    // The top view (other) answers hits only inside its own rectangle.
    handler.OnTouchPress(500, 100);
    EXPECT_EQ(handler.GetTouchState(), 2);
    EXPECT_EQ(LastInputWasTouch.load(), 1);
    // Emptied after the press, so the marks found below were drawn by the release. The press at x
    // 500 lies in other (400 to 799), the release at x 100 in menu (0 to 399).
    DrawLog().clear();
    EXPECT_EQ(handler.OnTouchUp(100, 100), 0);
    EXPECT_NE(DrawLog().find("oX"), std::string::npos) << "the active view is reset";
    EXPECT_NE(DrawLog().find("oF"), std::string::npos) << "and everything redrawn";
    EXPECT_EQ(handler.GetPressX(), -1);
}

TEST_F(UIEventHandlerTest, CloseActsOnlyNearItsPress)
{
    menu.hit = {1, 1, 0};
    // The limit of 10 px holds for each axis on its own. 11 px to the right or 11 px up drops the
    // release, leaving one new event per touch; 10 px on both axes at once still counts, although
    // the straight distance is about 14 px, so that touch adds a press and a release.
    Touch(100, 100, 111, 100);
    ASSERT_EQ(key.events.size(), 1u) << "the press only";
    Touch(100, 100, 100, 89);
    EXPECT_EQ(key.events.size(), 2u);
    Touch(100, 100, 110, 90);
    ASSERT_EQ(key.events.size(), 4u) << "at 10 px the close is released";
    EXPECT_EQ(key.events[3].phase, 1);
    EXPECT_EQ(key.events[3].code, 1);
}

TEST_F(UIEventHandlerTest, HotSpotActsAsKeyOneWhenADialogSwallowsTheTouch)
{
    FakeView dialog(14, 'd');
    manager.OpenView(&dialog);
    handler.OnTouchPress(780, 470);
    EXPECT_EQ(handler.GetTouchState(), 1);
    handler.OnTouchUp(780, 470);
    // The hot spot delivers a release of key 1 with no press event before it.
    ASSERT_EQ(key.events.size(), 1u);
    EXPECT_EQ(key.events[0].code, 1);
    EXPECT_EQ(key.events[0].phase, 1);
    handler.OnTouchPress(760, 470);
    handler.OnTouchUp(760, 470);
    EXPECT_EQ(key.events.size(), 1u) << "760 lies outside the hot spot";
    manager.CloseAll(); // before the dialog goes
    manager.RedrawInvalidated();
}

TEST_F(UIEventHandlerTest, CapturedDragIsReleasedClamped)
{
    static CapturingComponent component;
    component.events.clear();
    // The root is static and keeps its child, so the flag prevents a second AddChild when the test
    // is repeated in one process.
    static bool added = false;
    if (!added) {
        HandlerTestRoot()->AddChild(&component);
        added = true;
    }
    SetCurrentRootQuery(HandlerTestRoot);
    handler.OnTouchPress(120, 450); // below the menu: no view
    EXPECT_EQ(handler.GetTouchState(), 0);
    EXPECT_EQ(PointerCaptureComponent, &component);
    EXPECT_EQ(handler.OnPointerMove(130, 460), 0);
    EXPECT_EQ(handler.OnTouchUp(700, 10), 0);
    ASSERT_GE(component.events.size(), 3u);
    const GtPointerEvent& release = component.events.back();
    EXPECT_EQ(release.kind, 4);
    // The release at (700, 10) lies outside the component, so each coordinate moves to the nearest
    // edge: 700 becomes 100 + 50 - 1 = 149, and 10 becomes 200.
    EXPECT_EQ(release.x, 149);
    EXPECT_EQ(release.y, 200);
    EXPECT_EQ(PointerCaptureComponent, nullptr);
}

// A click in one message (press, then OnTouchRelease) away from every view:
// the component that took the press gets the release as it got the press,
// by pointer dispatch; one that took a gesture gets it as a gesture.
TEST_F(UIEventHandlerTest, ClickReleaseReachesItsTakerTheWayItTookThePress)
{
    RecordingRoot& root = RecordingTestRoot();
    SetCurrentRootQuery(RecordingTestRootQuery);
    struct Case {
        bool gesture;
        size_t pointers; // events the root's pointer dispatch got
        size_t gestures; // and its gesture hit test
        int32_t lastKind;
    };
    // Either way the taker gets two events, the take and the release of kind 4, and the other
    // channel must stay silent.
    constexpr Case kCases[] = {{false, 2, 0, 4}, {true, 0, 2, 4}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.gesture ? "gesture" : "press");
        root.pointers.clear();
        root.gestures.clear();
        if (c.gesture) {
            handler.OnGesture(600, 450, 610, 460, 605, 455, 0);
        } else {
            handler.OnTouchPress(600, 450); // below the menu: no view
        }
        ASSERT_EQ(PointerCaptureComponent, &root);
        // Released away from the starting point, so the 620 seen by the root proves that it gets
        // the release position and not the earlier one.
        EXPECT_EQ(handler.OnTouchRelease(620, 470), 0);
        ASSERT_EQ(root.pointers.size(), c.pointers);
        ASSERT_EQ(root.gestures.size(), c.gestures);
        if (c.gesture) {
            EXPECT_EQ(root.gestures.back().kind, c.lastKind);
            EXPECT_EQ(root.gestures.back().x, 620);
        } else {
            EXPECT_EQ(root.pointers.back().kind, c.lastKind);
            EXPECT_EQ(root.pointers.back().x, 620);
            EXPECT_EQ(root.pointers.back().y, 470);
        }
        // The capture must be gone here, or the next case would begin with a component still
        // holding the pointer.
        EXPECT_EQ(PointerCaptureComponent, nullptr);
    }
}

TEST_F(UIEventHandlerTest, WheelStepsOnlyOverAView)
{
    // The point lies outside the menu's rectangle, which ends at (399, 299). The wheel message is
    // still answered with 1, but no key is sent.
    EXPECT_EQ(handler.OnWheel(500, 500, 1), 1);
    EXPECT_TRUE(key.events.empty());
    // The sign picks the key and the amount travels in value: -2 gives one event of key 6 with
    // value -2, not two events, and 3 gives key 5.
    handler.OnWheel(100, 100, -2);
    ASSERT_EQ(key.events.size(), 1u);
    EXPECT_EQ(key.events[0].code, 6);
    EXPECT_EQ(key.events[0].phase, 1);
    EXPECT_EQ(key.events[0].value, -2);
    handler.OnWheel(100, 100, 3);
    EXPECT_EQ(key.events[1].code, 5);
}

TEST_F(UIEventHandlerTest, StartUpKeyPairPassesTheDefaultObject)
{
    // Replaces the recording table with the real ones, then opens the menu again in the same order
    // as SetUp.
    manager.Init(&GetNormalKeyTable(), &GetAlternateKeyTable());
    manager.OpenView(&menu);
    handler.OnKeyMessage({0x80000000u, 20, 0});
    handler.OnKeyMessage({0x80000000u, 253, 0});
    // The real tables hold no recording key, so the handler's own event is read instead. Its phase
    // is 0xFF, where an ordinary release such as that of key 8 has 1.
    EXPECT_EQ(handler.GetKeyEvent().phase, 0xFF);
    EXPECT_EQ(handler.GetKeyEvent().code, 20);
}

} // namespace
