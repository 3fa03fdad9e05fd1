/*
 * Drives the route dialog through opening, stepping, confirming and painting. Opening reads the
 * route from the keyed grams, so a test stores it before calling Open; keys and the knob then step
 * it around five routes, and EXEC or a soft key closes the dialog and calls the handler. The
 * handler notes the dialog in a shared list that SetUp empties. The painting test replaces the
 * pictures with plain colour blocks and finds their edges on the widget plane.
 */
#include "widgets/dialogs/RouteSelectDialogView.h"

#include "params/GramAreaId.h"
#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/KeyedGramTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/dialogs/RoutePictureArt.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace lumidoc::widgets::test;

// The icon and the labels get different colours, so a search for one colour finds the edges of one
// block.
constexpr uint8_t kRouteTestIconColour = 61;
constexpr uint8_t kRouteTestLabelColour = 62;

// Shared by the handler and the tests, as the handler is a plain function with no object of its
// own. Entries remain until the list is cleared.
std::vector<const TRouteSelectDialogView*>& HandledDialogs()
{
    static std::vector<const TRouteSelectDialogView*> dialogs;
    return dialogs;
}
void RecordRouteHandled(TRouteSelectDialogView* dialog)
{
    HandledDialogs().push_back(dialog);
}

// Empties the menu stack when the test's scope ends. It has to be declared after the dialog:
// locals are destroyed in reverse order, so the stack lets go of the dialog while it still exists.
struct RouteTestStackCloser {
    RouteTestStackCloser() = default;
    RouteTestStackCloser(const RouteTestStackCloser&) = delete;
    RouteTestStackCloser& operator=(const RouteTestStackCloser&) = delete;
    ~RouteTestStackCloser() { EmptyTestMenus(); }
};

// A dialog (100, 100)-(700, 560): its picture area at (156, 150).
class RouteSelectDialogViewTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        EmptyTestMenus();
        HandledDialogs().clear();
        // Set before a test builds its dialog from the descriptor. The mask 0xF00 admits EXEC, the
        // knob and both arrow codes, but not the soft key bit 0x01.
        fixture.descriptor.bottomRight = PackPoint(700, 560);
        fixture.descriptor.eventMask = 0xF00;
    }

    // The OTDR icon and the five labels as plain blocks of their sizes.
    static void RegisterRouteTestImages()
    {
        // Static, so the memory behind the pointers given to RegisterImage is still there after
        // this function returns.
        static std::vector<ImageRect> rects;
        static std::vector<uint8_t> pixels;
        // One strip holds all six blocks side by side. The five numbers must equal the label
        // widths used below and 239 must be at least the tallest block, or the fill loops would
        // write outside the buffer.
        const int32_t width = kOtdrIconWidth + 324 + 108 + 344 + 216 + 324;
        const int32_t height = 239;
        pixels.assign(static_cast<size_t>(width) * height, 0);
        rects.clear();
        int32_t x = 0;
        // Records a block at the current x and paints it, then moves x past it. The order of the
        // calls thus fixes the layout, and no two blocks overlap.
        const auto add = [&x](int32_t id, int32_t w, int32_t h, uint8_t colour) {
            rects.push_back({id, x, 0, w, h});
            for (int32_t row = 0; row < h; ++row) {
                for (int32_t column = x; column < x + w; ++column) {
                    pixels[static_cast<size_t>(row) * width + static_cast<size_t>(column)] = colour;
                }
            }
            x += w;
        };
        add(kOtdrIconImageId, kOtdrIconWidth, kOtdrIconHeight, kRouteTestIconColour);
        for (int32_t route = 0; route < 5; ++route) {
            // The size table holds the five heights first and the five widths after them, so route
            // 3 takes its height from entry 3 and its width from entry 8.
            add(kRouteLabelFirstId + route, kRouteImageSizeDefaults[static_cast<size_t>(5 + route)],
                kRouteImageSizeDefaults[static_cast<size_t>(route)], kRouteTestLabelColour);
        }
        ASSERT_EQ(GetWindowManager()->RegisterImage(rects.data(), static_cast<int32_t>(rects.size()),
                                                    kOtdrIconImageId, pixels.data(), width, height, 1),
                  0);
    }

    KeyedGramScope grams;
    DialogFixture fixture{1};
};

// Steps wrap at both ends: 4 forward gives 0, and 0 back gives 4. A step of 0 counts as forward,
// so 4 becomes 0 again.
TEST_F(RouteSelectDialogViewTest, StepsWrapAndOpenReadsTheRoute)
{
    TRouteSelectDialogView dialog(&fixture.descriptor, RecordRouteHandled, nullptr);
    const RouteTestStackCloser closer;
    KeyedGrams().Put(kAreaAcquisition, 77, 4);
    dialog.Open(0);
    EXPECT_EQ(dialog.GetSelectedRoute(), 4);
    dialog.StepRoute(1);
    EXPECT_EQ(dialog.GetSelectedRoute(), 0);
    dialog.StepRoute(-1);
    EXPECT_EQ(dialog.GetSelectedRoute(), 4);
    dialog.StepRoute(0);
    EXPECT_EQ(dialog.GetSelectedRoute(), 0) << "0 steps forward";
}

TEST_F(RouteSelectDialogViewTest, SelectRouteTakesOnlyTheFiveRoutes)
{
    TRouteSelectDialogView dialog(&fixture.descriptor, RecordRouteHandled, nullptr);
    dialog.SelectRoute(3);
    EXPECT_EQ(dialog.GetSelectedRoute(), 3);
    // Routes run from 0 to 4. A value of 5 is dropped, not clamped, so the selection stays at 3.
    dialog.SelectRoute(5);
    EXPECT_EQ(dialog.GetSelectedRoute(), 3);
}

TEST_F(RouteSelectDialogViewTest, KeysStepTheRouteAndExecClosesThenCallsTheHandler)
{
    TRouteSelectDialogView dialog(&fixture.descriptor, RecordRouteHandled, nullptr);
    const RouteTestStackCloser closer;
    KeyedGrams().Put(kAreaAcquisition, 77, 2);
    dialog.Open(0);
    struct Step {
        UiEvent event;
        uint16_t route;
    };
    // Starting from route 2, the value gives a direction and not a distance: 0x400 goes back on 1
    // and forward on 2, 0x800 back on 3 and forward on -3, and the knob follows the sign, so 5
    // moves one route. Arrows count in phase 1 and the knob in phase 0; the last two steps send
    // the opposite phase and leave route 2 as it is.
    for (const Step& s : {Step{{1, 0x400, 1}, 1}, Step{{1, 0x400, 2}, 2}, Step{{1, 0x800, 3}, 1},
                          Step{{1, 0x800, -3}, 2}, Step{{0, 0x200, -2}, 1}, Step{{0, 0x200, 5}, 2},
                          Step{{1, 0x200, 5}, 2}, Step{{0, 0x400, 1}, 2}}) {
        dialog.HandleEvent(s.event);
        EXPECT_EQ(dialog.GetSelectedRoute(), s.route) << s.event.phase << ' ' << s.event.code << ' ' << s.event.value;
    }
    EXPECT_EQ(dialog.HandleEvent(UiEvent{1, 0x1, 0}), 0u) << "bits outside the mask";
    EXPECT_TRUE(HandledDialogs().empty());
    EXPECT_EQ(dialog.HandleEvent(UiEvent{1, 0x100, 0}), 0x100u);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    // One entry, so the handler ran once, and it was given this very dialog.
    EXPECT_EQ(HandledDialogs(), (std::vector<const TRouteSelectDialogView*>{&dialog}));
}

TEST_F(RouteSelectDialogViewTest, SoftKeyTheSubViewLeavesAloneConfirmsTheRoute)
{
    RecordingControl subView;
    TView* const subViews[] = {&subView};
    fixture.pages[0].subViews = subViews;
    // Adds the soft key bit 0x01 to the mask; without it the dialog would turn the key away before
    // either view saw it.
    fixture.descriptor.eventMask = 0xF01;
    TRouteSelectDialogView dialog(&fixture.descriptor, RecordRouteHandled, nullptr);
    const RouteTestStackCloser closer;
    dialog.Open(0);
    dialog.HandleEvent(UiEvent{1, 0x400, 2});
    EXPECT_EQ(subView.log, "H") << "the sub-view gets the event";
    EXPECT_TRUE(HandledDialogs().empty()) << "no soft key";
    // The press is reported as handled but confirms nothing. Closing and the handler wait for the
    // release.
    EXPECT_EQ(dialog.HandleEvent(UiEvent{0, 0x01, 0}), 0x01u);
    EXPECT_TRUE(HandledDialogs().empty()) << "a press";
    EXPECT_EQ(dialog.HandleEvent(UiEvent{1, 0x01, 0}), 0x01u);
    EXPECT_EQ(GetMenuManager().GetTopView(), nullptr);
    EXPECT_EQ(HandledDialogs().size(), 1u);
}

TEST_F(RouteSelectDialogViewTest, IconAndLabelSitUpperLeftForRoutesZeroToTwoAndLowerRightAfter)
{
    RegisterRouteTestImages();
    TRouteSelectDialogView dialog(&fixture.descriptor, nullptr, nullptr);
    const RouteTestStackCloser closer;
    struct Case {
        uint16_t route;
        int32_t iconX, iconY, labelX, labelY;
    };
    // Picture area (156, 150); route 3's label is 216 x 107.
    for (const Case& c : {Case{2, 186, 160, 236, 200}, Case{3, 566, 390, 156 + 488 - 216 - 85, 150 + 342 - 107 - 105}}) {
        SCOPED_TRACE(c.route);
        KeyedGrams().Put(kAreaAcquisition, 77, c.route);
        dialog.Open(0);
        // Removes the previous route's picture, whose blocks have the same colours and would spoil
        // the edges found.
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        dialog.Draw();
        const PaintedEdges icon = FindColour(kRouteTestIconColour, 100, 100, 700, 560);
        EXPECT_EQ(icon.left, c.iconX);
        EXPECT_EQ(icon.top, c.iconY);
        const PaintedEdges label = FindColour(kRouteTestLabelColour, 100, 100, 700, 560);
        EXPECT_EQ(label.left, c.labelX);
        EXPECT_EQ(label.top, c.labelY);
        EmptyTestMenus();
    }
    // The picture area's ground and the guide band with its double outline.
    EXPECT_EQ(WidgetPixel(160, 300), 179);
    // The band's inside is sampled at row 500; its outline is two rows thick, at 480 and 481 above
    // and at 554 and 555 below.
    EXPECT_EQ(WidgetPixel(300, 500), SchemeColour(WidgetSchemeColour::PlateRim));
    EXPECT_EQ(WidgetPixel(300, 480), 0);
    EXPECT_EQ(WidgetPixel(300, 481), 0);
    EXPECT_EQ(WidgetPixel(300, 555), 0);
    EXPECT_EQ(WidgetPixel(300, 554), 0);
}

} // namespace
