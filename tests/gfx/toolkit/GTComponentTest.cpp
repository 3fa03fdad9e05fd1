#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "gfx/toolkit/GTComponent.h"
#include "gfx/toolkit/GTContainer.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace lumidoc::gfx::test;

// A leaf that draws its background and frame.
class BoxComponent : public cGTComponent {
public:
    using cGTComponent::cGTComponent;
    void Redraw() override
    {
        ++redraws;
        DrawBackground();
        DrawFrame();
    }
    int32_t redraws = 0;
};

class CountingMouse : public cGTMouseListener {
public:
    void OnPointer(int32_t x, int32_t y, int32_t kind) override { calls.push_back({x, y, kind}); }
    struct Call {
        int32_t x, y, kind;
    };
    std::vector<Call> calls;
};

class CountingTouch : public cGTTouchListener {
public:
    void OnGesture(int32_t kind, int32_t x, int32_t y, int32_t, int32_t, int32_t, int32_t, int32_t) override
    {
        calls.push_back({x, y, kind});
    }
    std::vector<CountingMouse::Call> calls;
};

class GTComponentTest : public ::testing::Test {};

TEST_F(GTComponentTest, NamedColoursResolveToTheirPaletteIndices)
{
    OpenDisplay();
    const struct {
        uint32_t word;
        uint8_t index;
        uint32_t rgb;
    } named[] = {
        {0x10000, 255, 0},        {0x10001, 0, 0x000000},   {0x10002, 215, 0xFFFFFF}, {0x10003, 180, 0xFF0000},
        {0x10004, 144, 0xCC0000}, {0x10005, 197, 0xFF66FF}, {0x10006, 30, 0x00FF00},  {0x10007, 12, 0x006600},
        {0x10008, 138, 0x99FF00}, {0x10009, 5, 0x0000FF},   {0x1000A, 2, 0x000066},   {0x1000B, 95, 0x6699FF},
        {0x1000C, 210, 0xFFFF00}, {0x1000D, 198, 0xFF9900}, {0x1000E, 212, 0xFFFF66}, {0x1000F, 129, 0x999999},
        {0x10010, 86, 0x666666},  {0x10011, 172, 0xCCCCCC}, {0x10012, 173, 0xCCCCFF}, {0x10013, 89, 0x6666FF},
        {0x10014, 88, 0x6666CC},
    };
    for (const auto& colour : named) {
        SCOPED_TRACE(colour.word);
        EXPECT_EQ(cGTComponent::ResolveColour(colour.word), colour.index);
        if (colour.word == 0x10000) {
            continue; // transparent: no colour of its own
        }
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        GetDefaultPaletteEntry(colour.index, &r, &g, &b);
        EXPECT_EQ((uint32_t{r} << 16) | (uint32_t{g} << 8) | b, colour.rgb);
    }
    for (const uint32_t other : {0x10015u, 0x0FFFFu, 7u, 255u}) {
        EXPECT_EQ(cGTComponent::ResolveColour(other), other);
    }
}

TEST_F(GTComponentTest, AlignmentNeverStartsLeftOfTheScreen)
{
    EXPECT_EQ(AlignCoordinate(10, 2, 50), 0);
    EXPECT_EQ(AlignCoordinate(100, 2, 50), 50);
    EXPECT_EQ(AlignCoordinate(100, 1, 51), 75);
    EXPECT_EQ(AlignCoordinate(25, 1, 50), 0);
    EXPECT_EQ(AlignCoordinate(-5, 0, 50), -5);
}

TEST_F(GTComponentTest, ChildSlotsFillInOrderAndStopAtFifty)
{
    cGTContainer root(0, 0, 0, 800, 600, nullptr);
    std::vector<std::unique_ptr<BoxComponent>> children;
    for (int32_t id = 1; id <= kGtChildSlots; ++id) {
        children.push_back(std::make_unique<BoxComponent>(id, 0, 0, 10, 10, &root));
    }
    BoxComponent extra(51, 5, 7, 10, 10, nullptr);
    EXPECT_EQ(root.AddChild(&extra), 0);
    EXPECT_EQ(extra.GetParent(), &root);
    EXPECT_EQ(root.FindChildById(51), nullptr);
    EXPECT_EQ(root.GetChild(kGtChildSlots - 1)->GetId(), kGtChildSlots);
    EXPECT_EQ(root.AddChild(nullptr), -1);

    cGTContainer box(9, 100, 50, 100, 100, nullptr);
    BoxComponent a(1, 0, 0, 5, 5, &box);
    BoxComponent b(2, 0, 0, 5, 5, &box);
    BoxComponent c(3, 0, 0, 5, 5, &box);
    BoxComponent twin(2, 0, 0, 5, 5, nullptr);
    EXPECT_EQ(box.AddChild(&twin), -1);
    EXPECT_EQ(twin.GetParent(), nullptr);
    EXPECT_EQ(box.RemoveChild(2), 0);
    EXPECT_EQ(b.GetParent(), nullptr);
    EXPECT_EQ(box.GetChild(1), &c);
    EXPECT_EQ(box.GetChild(2), nullptr);
    EXPECT_EQ(box.RemoveChild(2), -1);
    EXPECT_EQ(box.FindChildById(3), &c);

    EXPECT_EQ(box.SetPlaneId(4), 0);
    EXPECT_EQ(a.GetPlaneId(), 4);
    cGTContainer inner(5, 10, 10, 20, 20, &box);
    EXPECT_EQ(inner.SetPlaneId(7), -1);
    EXPECT_EQ(inner.GetPlaneId(), 4);
    BoxComponent lone(1, 0, 0, 5, 5, nullptr);
    EXPECT_EQ(lone.GetPlaneId(), 0);
    EXPECT_EQ(a.GetAbsoluteX(), 100);
    EXPECT_EQ(inner.GetAbsoluteY(), 60);
}

// A destroyed child leaves its slot (the next child may take its id), and a
// destroyed container leaves its children without a parent.
TEST_F(GTComponentTest, DestroyedComponentsLeaveTheirContainer)
{
    cGTContainer root(0, 0, 0, 800, 600, nullptr);
    BoxComponent first(1, 0, 0, 10, 10, &root);
    auto label = std::make_unique<BoxComponent>(2, 0, 0, 10, 10, &root);
    BoxComponent last(3, 0, 0, 10, 10, &root);
    label.reset();
    EXPECT_EQ(root.GetChild(1), &last);
    EXPECT_EQ(root.GetChild(2), nullptr);
    label = std::make_unique<BoxComponent>(2, 0, 0, 10, 10, &root);
    EXPECT_EQ(root.FindChildById(2), label.get());
    EXPECT_EQ(root.GetChild(2), label.get());

    // A duplicate id never took a slot: its end leaves the holder of the id.
    {
        BoxComponent twin(2, 0, 0, 10, 10, &root);
    }
    EXPECT_EQ(root.FindChildById(2), label.get());

    auto inner = std::make_unique<cGTContainer>(4, 10, 10, 20, 20, &root);
    BoxComponent orphan(5, 0, 0, 5, 5, inner.get());
    inner.reset();
    EXPECT_EQ(orphan.GetParent(), nullptr);
    EXPECT_EQ(root.FindChildById(4), nullptr);
    EXPECT_EQ(orphan.GetAbsoluteX(), 0);
}

TEST_F(GTComponentTest, AFullContainerNeitherDrawsNorOffersTheExtraChild)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        std::vector<std::unique_ptr<BoxComponent>> children;
        for (int32_t id = 1; id <= kGtChildSlots; ++id) {
            children.push_back(std::make_unique<BoxComponent>(id, 700, 500, 1, 1, &root));
        }
        BoxComponent extra(51, 10, 10, 20, 20, &root);
        extra.SetFillColour(kGtColourBlack);
        CountingMouse mouse;
        extra.SetMouseListener(&mouse);
        root.Redraw();
        EXPECT_EQ(extra.redraws, 0);
        EXPECT_EQ(ToolkitScene::At(15, 15), 255);
        cGTComponent* taken = nullptr;
        GtPointerEvent event{15, 15, 1, &taken};
        EXPECT_EQ(root.DispatchPointer(event), 0);
        EXPECT_TRUE(mouse.calls.empty());
        EXPECT_EQ(extra.GetAbsoluteX(), 10);
    });
}

TEST_F(GTComponentTest, RectanglesAreClippedToTheComponent)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        BoxComponent box(1, 100, 100, 50, 40, &root);
        EXPECT_EQ(box.FillRectIn(0, 0, 0, 10, 9, 0), 0);
        EXPECT_EQ(box.FillRectIn(0, 0, 10, 0, 9, 0), 0);
        EXPECT_EQ(ToolkitScene::Count(0, 0, 799, 599), 0);

        EXPECT_EQ(box.FillRectIn(-5, 0, 20, 1, 9, 0), 0);
        EXPECT_EQ(ToolkitScene::RowsInColumn(99, 9).size(), 0u);
        EXPECT_EQ(ToolkitScene::CountColour(100, 100, 114, 100, 9), 15);
        EXPECT_EQ(ToolkitScene::At(115, 100), 255);

        scene.Clear();
        box.FillRectIn(30, 10, 500, 500, 9, 0);
        EXPECT_EQ(ToolkitScene::Count(0, 0, 799, 599), 20 * 30);
        EXPECT_EQ(ToolkitScene::At(149, 139), 9);
        EXPECT_EQ(ToolkitScene::At(150, 139), 255);

        scene.window->FillRect(90, 90, 160, 150, 4);
        EXPECT_EQ(box.ClearRectIn(0, 0, box.GetWidth() - 1, box.GetHeight() - 1), 0);
        EXPECT_EQ(ToolkitScene::Count(100, 100, 149, 139), 0);
        EXPECT_EQ(ToolkitScene::Count(90, 90, 160, 150), 71 * 61 - 50 * 40);

        // An outline, clipped the same way.
        scene.Clear();
        box.DrawRectIn(-10, 5, 30, 10, 9, 0, 0);
        EXPECT_EQ(ToolkitScene::At(100, 5 + 100), 9);
        EXPECT_EQ(ToolkitScene::At(119, 105), 9);
        EXPECT_EQ(ToolkitScene::At(119, 110), 9);
        EXPECT_EQ(ToolkitScene::At(110, 110), 255);
    });
}

TEST_F(GTComponentTest, TextIsAlignedAtItsScreenPosition)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        cGTContainer panel(1, 4, 0, 200, 100, &root);
        BoxComponent box(1, 6, 40, 100, 40, &panel);
        // 48 px wide, right-aligned at screen x 10: starts at 0.
        EXPECT_EQ(box.DrawTextIn(0, 0, "ABCDEF", 2, 0, 9, kGtColourNone, 0), 0);
        EXPECT_EQ(ToolkitScene::TextAt(0, 40, 9), "ABCDEF");
        // Centred on x 60, middle of y 60 (16 rows): starts at (48, 52).
        box.DrawTextIn(50, 20, "XYZ", 1, 1, kGtColourBlack, kGtColourNone, 0);
        EXPECT_EQ(ToolkitScene::TextAt(48, 52, kToolkitBlack), "XYZ");
        EXPECT_EQ(ToolkitScene::FirstColumn(52, kToolkitBlack), 48 + 1); // 'X' = 0x58: first bit clear
    });
}

TEST_F(GTComponentTest, MessageTextsAreFetchedAndDrawn)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        static const char* const texts[] = {"OK", "LOSS"};
        ASSERT_EQ(GetWindowManager()->RegisterMessageTexts(texts, 2, 7000), 0);
        ToolkitScene::Root root;
        BoxComponent box(1, 10, 10, 100, 40, &root);
        box.DrawMessageTextInPlain(0, 0, 7001, 0, 9, kGtColourNone, 0);
        EXPECT_EQ(ToolkitScene::TextAt(10, 10, 9), "LOSS");
        EXPECT_EQ(GetFontHeight(0), 16);
    });
}

TEST_F(GTComponentTest, BackgroundOfARootClearsAndOfAChildDrawsNothing)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        BoxComponent child(1, 10, 10, 30, 30, &root);
        scene.window->FillRect(0, 0, 799, 599, 4);
        child.Redraw();
        EXPECT_EQ(ToolkitScene::CountColour(0, 0, 99, 99, 4), 100 * 100);
        root.Redraw();
        EXPECT_EQ(ToolkitScene::Count(0, 0, 799, 599), 0);

        child.SetFillColour(kGtColourWhite);
        child.SetFrameShown(1);
        child.Redraw();
        EXPECT_EQ(ToolkitScene::At(10, 10), kToolkitBlack);
        EXPECT_EQ(ToolkitScene::At(39, 39), kToolkitBlack);
        EXPECT_EQ(ToolkitScene::At(11, 11), kToolkitWhite);
    });
}

TEST_F(GTComponentTest, AColourReferenceIsReadAtEveryRedraw)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        uint32_t scheme[2] = {kGtColourGreen, 0x10003};
        ToolkitScene::Root root;
        BoxComponent box(1, 10, 10, 20, 20, &root);
        box.SetFillColour(kGtColourWhite);
        box.SetFillColourRef(&scheme[0]);
        box.SetFrameShown(1);
        box.SetFrameColourRef(&scheme[1]);
        box.Redraw();
        EXPECT_EQ(ToolkitScene::At(15, 15), kToolkitGreen);
        EXPECT_EQ(ToolkitScene::At(10, 15), kToolkitRed);
        scheme[0] = 0x10009;
        scheme[1] = 33;
        box.Redraw();
        EXPECT_EQ(ToolkitScene::At(15, 15), 5);
        EXPECT_EQ(ToolkitScene::At(10, 15), 33);
        EXPECT_EQ(box.GetFillColour(), 0x10009u);
        EXPECT_EQ(box.GetRootFillColour(), kGtColourNone); // the root's own word
    });
}

TEST_F(GTComponentTest, FillStylesRoundTheCornersAndBevelTheEdges)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        BoxComponent box(1, 100, 100, 40, 30, &root);
        box.FillRectIn(0, 0, 40, 30, 9, 1);
        // Corner table 4, 2, 1, 1, 0: rows 0 to 3 inset, row 4 on full.
        EXPECT_EQ(ToolkitScene::FirstColumn(100, 9), 104);
        EXPECT_EQ(ToolkitScene::FirstColumn(101, 9), 102);
        EXPECT_EQ(ToolkitScene::FirstColumn(103, 9), 101);
        EXPECT_EQ(ToolkitScene::FirstColumn(104, 9), 100);
        EXPECT_EQ(ToolkitScene::FirstColumn(129, 9), 104);
        EXPECT_EQ(ToolkitScene::CountColour(100, 100, 139, 100, 9), 32);

        scene.Clear();
        box.SetFillColour(0x1000F);
        box.SetFillStyle(5);
        box.Redraw();
        EXPECT_EQ(ToolkitScene::At(100, 100), 129);
        EXPECT_EQ(ToolkitScene::At(105, 101), kToolkitWhite); // top band
        EXPECT_EQ(ToolkitScene::At(101, 110), kToolkitWhite); // left band
        EXPECT_EQ(ToolkitScene::At(110, 128), 86);            // bottom band
        EXPECT_EQ(ToolkitScene::At(138, 110), 86);            // right band
        EXPECT_EQ(ToolkitScene::At(110, 110), 129);

        // A framed rounded box: the outline follows the corners.
        scene.Clear();
        box.SetFillStyle(1);
        box.SetFillColour(kGtColourNone);
        box.SetFrameShown(1);
        box.Redraw();
        EXPECT_EQ(ToolkitScene::FirstColumn(100, kToolkitBlack), 104);
        EXPECT_EQ(ToolkitScene::CountColour(100, 100, 139, 100, kToolkitBlack), 32);
        EXPECT_EQ(ToolkitScene::RowsInColumn(100, kToolkitBlack).front(), 104);
        EXPECT_EQ(ToolkitScene::At(102, 101), kToolkitBlack);
        EXPECT_EQ(ToolkitScene::At(120, 115), 255);
    });
}

TEST_F(GTComponentTest, PatternStyleAppliesToStraightLinesOnly)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        ToolkitScene::Root root;
        BoxComponent box(1, 10, 10, 200, 200, &root);
        // Pattern 1010 (length 4) on a horizontal line: every other pixel.
        box.DrawLineIn(0, 0, 15, 0, 9, 3, 0xA, 4);
        EXPECT_EQ(ToolkitScene::CountColour(10, 10, 25, 10, 9), 8);
        EXPECT_EQ(ToolkitScene::At(10, 10), 9);
        EXPECT_EQ(ToolkitScene::At(11, 10), 255);
        // A diagonal with style 3 is solid.
        scene.Clear();
        box.DrawLineIn(0, 0, 9, 9, 9, 3, 0xA, 4);
        EXPECT_EQ(ToolkitScene::CountColour(10, 10, 19, 19, 9), 10);
        // The solid form: style 0, every bit, length 0.
        scene.Clear();
        box.DrawLineIn(0, 5, 0, 14, 9, kGtSolidStyle, kGtSolidPattern, 0);
        EXPECT_EQ(ToolkitScene::RowsInColumn(10, 9).size(), 10u);
    });
}

TEST_F(GTComponentTest, PointerEventsGoToTheFirstVisibleChildWithAListener)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        cGTContainer panel(1, 100, 100, 200, 200, &root);
        BoxComponent hidden(1, 0, 0, 50, 50, &panel);
        BoxComponent first(2, 0, 0, 100, 100, &panel);
        BoxComponent second(3, 0, 0, 100, 100, &panel);
        CountingMouse hiddenMouse;
        CountingMouse ignoring; // takes every event and does nothing
        CountingMouse secondMouse;
        CountingMouse panelMouse;
        hidden.SetMouseListener(&hiddenMouse);
        second.SetMouseListener(&secondMouse);
        panel.SetMouseListener(&panelMouse);
        hidden.SetVisible(0);
        hidden.SetFillColour(kGtColourBlack);

        cGTComponent* taken = nullptr;
        GtPointerEvent event{110, 120, 1, &taken};
        EXPECT_EQ(root.DispatchPointer(event), 1);
        EXPECT_TRUE(hiddenMouse.calls.empty());
        ASSERT_EQ(secondMouse.calls.size(), 1u); // first has no listener
        EXPECT_EQ(secondMouse.calls[0].x, 10);
        EXPECT_EQ(secondMouse.calls[0].y, 20);
        EXPECT_EQ(taken, &second);

        EXPECT_EQ(first.SetMouseListener(&ignoring), &ignoring);
        EXPECT_EQ(ignoring.GetComponent(), &first);
        taken = nullptr;
        EXPECT_EQ(root.DispatchPointer(event), 1);
        EXPECT_EQ(ignoring.calls.size(), 1u);
        EXPECT_EQ(secondMouse.calls.size(), 1u);
        EXPECT_EQ(taken, &first);

        // Outside every child: the panel's own listener, in its coordinates.
        taken = nullptr;
        GtPointerEvent outside{250, 260, 1, &taken};
        EXPECT_EQ(root.DispatchPointer(outside), 1);
        ASSERT_EQ(panelMouse.calls.size(), 1u);
        EXPECT_EQ(panelMouse.calls[0].x, 150);
        EXPECT_EQ(taken, &panel);
        // Inside the hidden child only: still the panel.
        taken = nullptr;
        first.SetVisible(0);
        second.SetVisible(0);
        GtPointerEvent onHidden{105, 105, 1, &taken};
        EXPECT_EQ(root.DispatchPointer(onHidden), 1);
        EXPECT_EQ(taken, &panel);
        EXPECT_TRUE(hiddenMouse.calls.empty());
        root.Redraw();
        EXPECT_EQ(hidden.redraws, 0);
        EXPECT_EQ(ToolkitScene::At(110, 110), 255);
    });
}

// The display task lays a screen out while the menu task hit-tests a press:
// the press reaches the box where it is or the panel, never a half-moved box.
TEST_F(GTComponentTest, PressesBesideALayoutChangeFindTheBoxOrThePanel)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        cGTContainer panel(1, 0, 0, 400, 400, &root);
        BoxComponent box(2, 0, 0, 100, 100, &panel);
        CountingMouse boxMouse;
        CountingMouse panelMouse;
        box.SetMouseListener(&boxMouse);
        panel.SetMouseListener(&panelMouse);
        std::atomic<bool> laying{true};
        std::thread display([&] {
            for (int32_t n = 0; laying.load(); ++n) {
                box.SetY(n % 2 == 0 ? 200 : 0);
                box.SetVisible(n % 3 == 0 ? 0 : 1);
            }
        });
        int32_t lost = 0;
        for (int32_t n = 0; n < 2000; ++n) {
            cGTComponent* taken = nullptr;
            GtPointerEvent press{50, 50, 1, &taken};
            root.DispatchPointer(press);
            lost += taken == &box || taken == &panel ? 0 : 1;
        }
        laying.store(false);
        display.join();
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(boxMouse.calls.size() + panelMouse.calls.size(), 2000u);
    });
}

TEST_F(GTComponentTest, AComponentTakingKindThreeKeepsThePointer)
{
    cGTContainer root(0, 0, 0, 800, 600, nullptr);
    BoxComponent box(1, 10, 10, 20, 20, &root);
    BoxComponent other(2, 100, 100, 20, 20, &root);
    CountingMouse boxMouse;
    CountingMouse otherMouse;
    box.SetMouseListener(&boxMouse);
    other.SetMouseListener(&otherMouse);
    cGTComponent* taken = nullptr;
    GtPointerEvent press{15, 15, 3, &taken};
    EXPECT_EQ(root.DispatchPointer(press), 1);
    EXPECT_EQ(box.IsPointerHeld(), 1);
    taken = nullptr;
    GtPointerEvent drag{105, 105, 4, &taken};
    EXPECT_EQ(root.DispatchPointer(drag), 1);
    EXPECT_EQ(taken, &box);
    ASSERT_EQ(boxMouse.calls.size(), 2u);
    EXPECT_EQ(boxMouse.calls[1].x, 95);
    EXPECT_EQ(box.IsPointerHeld(), 0);
    EXPECT_TRUE(otherMouse.calls.empty());
    taken = nullptr;
    EXPECT_EQ(root.DispatchPointer(drag), 1);
    EXPECT_EQ(taken, &other);
}

TEST_F(GTComponentTest, GesturesOfKindsOneAndThreeReachEveryComponentOfferedThem)
{
    BoxComponent hidden(1, 10, 10, 20, 20, nullptr);
    CountingTouch touch;
    hidden.SetTouchListener(&touch);
    hidden.SetVisible(0);
    cGTComponent* taken = nullptr;
    for (const int32_t kind : {1, 3}) {
        GtGestureEvent gesture{kind, 500, 500, 0, 500, 500, 500, 500, &taken};
        EXPECT_EQ(hidden.HitTest(gesture), 1) << kind;
    }
    EXPECT_EQ(taken, &hidden);
    ASSERT_EQ(touch.calls.size(), 2u);
    EXPECT_EQ(touch.calls[0].x, 490);
    for (const int32_t kind : {0, 2, 4, 9}) {
        GtGestureEvent gesture{kind, 15, 15, 0, 15, 15, 15, 15, &taken};
        EXPECT_EQ(hidden.HitTest(gesture), 0) << kind;
    }
    hidden.SetVisible(1);
    GtGestureEvent pinch{2, 0, 0, 0, 12, 12, 25, 25, &taken};
    EXPECT_EQ(hidden.HitTest(pinch), 1);
    EXPECT_EQ(touch.calls.back().x, -10);
    GtGestureEvent half{2, 0, 0, 0, 12, 12, 45, 25, &taken};
    EXPECT_EQ(hidden.HitTest(half), 0);

    // A container tests its own rectangle without the kind 1 exception.
    cGTContainer root(0, 0, 0, 100, 100, nullptr);
    BoxComponent child(1, 0, 0, 10, 10, &root);
    CountingTouch childTouch;
    child.SetTouchListener(&childTouch);
    taken = nullptr;
    GtGestureEvent far{1, 500, 500, 0, 0, 0, 0, 0, &taken};
    EXPECT_EQ(root.HitTest(far), 0);
    GtGestureEvent near{1, 50, 50, 0, 0, 0, 0, 0, &taken};
    EXPECT_EQ(root.HitTest(near), 1);
    EXPECT_EQ(taken, &child);
}

} // namespace
