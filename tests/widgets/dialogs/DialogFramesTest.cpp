/*
 * Pins the geometry and painting of dialog tab rows, guide strips, alerts and error panels. A test
 * fills a descriptor, either through DialogFixture or as an alert, then asks a layout function for
 * a result or paints and probes single pixels. Expected coordinates are worked out by hand from
 * the frame rectangles, so moving a frame or button means recomputing the probes. A pixel of 255
 * stands for a place that painting did not reach.
 */
#include "widgets/dialogs/DialogFrames.h"

#include "gfx/WindowManager.h"
#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace lumidoc::widgets::test;

class DialogFramesTest : public WidgetScreenTest {};

// Both alert tests take their probe coordinates from these corners. The alert is returned by
// value, so a test can clear fields in its own copy.
AlertDescriptor MakeConfirmationAlert()
{
    AlertDescriptor alert{};
    alert.typeCode = kTypeDialog;
    alert.titleId = kTestMessageFirst;
    alert.messageId = kTestMessageFirst + 1;
    alert.firstLabelId = kTestMessageFirst + 1;
    alert.secondLabelId = kTestMessageFirst + 1;
    alert.frameTopLeft = PackPoint(50, 100);
    alert.frameBottomRight = PackPoint(450, 300);
    alert.messageTopLeft = PackPoint(70, 150);
    alert.messageBottomRight = PackPoint(430, 220);
    alert.firstTopLeft = PackPoint(140, 240);
    alert.firstBottomRight = PackPoint(240, 266);
    alert.secondTopLeft = PackPoint(260, 240);
    alert.secondBottomRight = PackPoint(360, 266);
    return alert;
}

TEST_F(DialogFramesTest, SixPagesInRowsOfThree)
{
    DialogFixture fixture(1, 6, {1, 2, 3, 4, 5, 6});
    // The low half holds the page count, 6, and the high half the tabs per row, 3, which gives the
    // two rows asserted below.
    fixture.descriptor.pageWord = 6u | (3u << 16);
    const WidgetRect frame{100, 100, 500, 400};
    ASSERT_EQ(GetDialogTabRows(fixture.descriptor, 6), 2);
    // The band is y 355..399: the upper row up to 376, tabs 133 pixels wide.
    struct Case {
        int32_t x;
        int32_t y;
        // Tabs count from 0 along the upper row and on into the lower one; -1 means that no tab
        // was hit.
        int32_t tab;
    } cases[] = {{100, 360, 0}, {240, 360, 1}, {400, 376, 2}, {100, 378, 3}, {240, 390, 4},
                 {498, 398, 5}, {499, 360, -1}, {300, 354, -1}, {300, 400, -1}, {99, 360, -1}};
    // A width of 400 / 3 gives 133 with one pixel over: the tabs start at x 100, 233 and 366, so
    // 498 is the last column of the third tab and 499 belongs to none.
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestTabRow(fixture.descriptor, frame, PackPoint(c.x, c.y), 6), c.tab) << c.x << "," << c.y;
    }
    // With 1 as third argument the strip stays clear of both tab rows: 400 - 56 = 344 at the
    // bottom and 323 at the top. With 0 only the margin of 10 is left, hence 390.
    const WidgetRect strip = GetDialogGuideStripRect(fixture.descriptor, frame, 1, 6);
    EXPECT_EQ(strip.bottom, 400 - (2 * 23 + 10));
    EXPECT_EQ(strip.top, strip.bottom - 21);
    EXPECT_EQ(GetDialogGuideStripRect(fixture.descriptor, frame, 0, 6).bottom, 390);

    PaintDialogGuideStrip(fixture.descriptor, frame, 1, 6, kTestMessageFirst, 0, 0);
    // Right and bottom are inclusive: the corner pixel itself is painted, and the row below it is
    // still empty.
    EXPECT_EQ(WidgetPixel(strip.right, strip.bottom), 215);
    EXPECT_EQ(WidgetPixel(strip.left + 1, strip.bottom - 1), 86);
    EXPECT_EQ(WidgetPixel(strip.right, strip.bottom + 1), 255);
}

// Current is an index into the collected labels, not into the pages. Ids 40, 40, 41 give labels 40
// and 41, so pages 0 and 1 both map to label 0 and page 2 to label 1.
TEST_F(DialogFramesTest, PagesSharingATabIdShowOneCurrentTab)
{
    DialogFixture fixture(1, 3, {40, 40, 41});
    for (const uint8_t page : {0, 1}) {
        fixture.currentPage = page;
        const DialogTabLabels labels = CollectDialogTabLabels(fixture.descriptor);
        EXPECT_EQ(labels.count, 2);
        EXPECT_EQ(labels.current, 0);
    }
    fixture.currentPage = 2;
    EXPECT_EQ(CollectDialogTabLabels(fixture.descriptor).current, 1);
    // Pages 1 and 2 still carry ids 40 and 41, yet the zero id on page 0 alone empties the list.
    fixture.pages[0].tabId = 0;
    EXPECT_EQ(CollectDialogTabLabels(fixture.descriptor).count, 0) << "a first page without tab: no tabs";
}

TEST_F(DialogFramesTest, ThirtyTabLabelsAreKept)
{
    DialogFixture fixture(1, 0);
    std::vector<DialogPage> pages(30, fixture.pages[0]);
    for (size_t page = 0; page < pages.size(); ++page) {
        pages[page].tabId = 100 + static_cast<uint32_t>(page);
    }
    // The descriptor now points into the vector, which must neither grow nor go away while the
    // view uses it.
    fixture.descriptor.pages = pages.data();
    fixture.descriptor.pageWord = 30;
    fixture.currentPage = 29;
    const DialogTabLabels labels = CollectDialogTabLabels(fixture.descriptor);
    EXPECT_EQ(labels.count, 30);
    EXPECT_EQ(labels.current, 29);
    EXPECT_EQ(labels.ids[29], 129u);
    TDialogView view(&fixture.descriptor, nullptr);
    EXPECT_EQ(view.GetTabCount(), 30);
}

TEST_F(DialogFramesTest, SevenTabsOver600PixelsAre85Wide)
{
    DialogFixture fixture(1, 7, {1, 2, 3, 4, 5, 6, 7});
    const WidgetRect frame{100, 100, 700, 400};
    PaintDialogFrameWithTabs(fixture.descriptor, frame, 0, 0);
    // 600 / 7 gives 85, so the tabs cover x 100 to 694 and the last five columns stay empty.
    const int32_t y = 390; // inside the tab row, above the shortened bottom
    EXPECT_EQ(WidgetPixel(100 + 84, y), SchemeColour(WidgetSchemeColour::DarkEdge)) << "right bevel of the first tab";
    EXPECT_EQ(WidgetPixel(100 + 85, y), SchemeColour(WidgetSchemeColour::LightEdge)) << "left bevel of the second";
    EXPECT_EQ(WidgetPixel(100 + 7 * 85 - 1, y), SchemeColour(WidgetSchemeColour::DarkEdge));
    EXPECT_EQ(WidgetPixel(100 + 7 * 85, y), 255) << "nothing right of the last tab";
    EXPECT_EQ(HitTestTabRow(fixture.descriptor, frame, PackPoint(100 + 85, 390), 7), 1);
    EXPECT_EQ(WidgetPixel(300, 200), SchemeColour(WidgetSchemeColour::ListFill)) << "the plain face above the tabs";
    // One tab row of 23 pixels moves the bottom of the face to 400 - 23 = 377.
    EXPECT_EQ(WidgetPixel(300, 377), SchemeColour(WidgetSchemeColour::LightEdge)) << "the face ends above the tab row";
}

TEST_F(DialogFramesTest, ConfirmationAlertTitleBarAndFocusedButton)
{
    const AlertDescriptor alert = MakeConfirmationAlert();
    PaintAlertFrame(alert);
    // The second argument is the index of the focused button.
    PaintAlertButtons(alert, 0);
    EXPECT_EQ(WidgetPixel(52, 110), SchemeColour(WidgetSchemeColour::RaisedFill)) << "raised title bar";
    EXPECT_EQ(WidgetPixel(50, 110), SchemeColour(WidgetSchemeColour::LightEdge));
    EXPECT_EQ(WidgetPixel(60, 200), SchemeColour(WidgetSchemeColour::ListFill)) << "body below the title";
    // The focused first button: inner outlines (142, 242)-(233, 264) and (143, 243)-(232, 263).
    EXPECT_EQ(WidgetPixel(142, 250), SchemeColour(WidgetSchemeColour::FocusOutline));
    EXPECT_EQ(WidgetPixel(143, 250), SchemeColour(WidgetSchemeColour::FocusOutline));
    EXPECT_EQ(WidgetPixel(233, 250), SchemeColour(WidgetSchemeColour::FocusOutline));
    // Columns 140 and 141 are the button's own border, so the focus outline begins at the third
    // column. On the second button, which starts at 260, the matching columns are 261 and 262.
    EXPECT_EQ(WidgetPixel(141, 250), 129);
    EXPECT_EQ(WidgetPixel(140, 250), 86);
    EXPECT_NE(WidgetPixel(262, 250), SchemeColour(WidgetSchemeColour::FocusOutline))
        << "the other button is not focused";
    EXPECT_EQ(WidgetPixel(261, 250), 129);

    PaintAlertButtons(alert, 1);
    EXPECT_EQ(WidgetPixel(262, 250), SchemeColour(WidgetSchemeColour::FocusOutline));
}

TEST_F(DialogFramesTest, AlertWithoutTitleHasItsBodyFromTheTop)
{
    AlertDescriptor alert = MakeConfirmationAlert();
    alert.titleId = 0;
    alert.messageId = 0;
    PaintAlertFrame(alert);
    EXPECT_EQ(WidgetPixel(50, 100), SchemeColour(WidgetSchemeColour::LightEdge)) << "body outline at the top";
    // With a title this height lies in the raised title bar; without one it already shows the body
    // fill.
    EXPECT_EQ(WidgetPixel(60, 110), SchemeColour(WidgetSchemeColour::ListFill));
}

TEST_F(DialogFramesTest, ErrorPanelBySeverity)
{
    // Severities outside the known range, above or below, take the information look; its picture
    // 60016 is the one registered and painted below.
    EXPECT_STREQ(GetErrorSeverityLook(7).title, "Information");
    EXPECT_EQ(GetErrorSeverityLook(-1).imageId, 60016);
    EXPECT_STREQ(GetErrorSeverityLook(0).title, "Critical");
    EXPECT_EQ(GetErrorSeverityLook(2).imageId, 60017);

    static const ImageRect icon[] = {{60016, 0, 0, 20, 30}};
    static const std::vector<uint8_t> pixels(20 * 30, 9);
    ASSERT_EQ(GetWindowManager()->RegisterImage(icon, 1, 60016, pixels.data(), 20, 30, 1), 0);
    DialogFixture fixture(1);
    PaintErrorPanel(fixture.descriptor, {100, 100, 500, 300}, 7, 0);
    EXPECT_EQ(WidgetPixel(103, 103), SchemeColour(WidgetSchemeColour::InformationTitleFill)) << "title bar";
    // Value 9 marks the picture. Starting at y 125 leaves out the rows probed at 123 and 124; the
    // 20 by 30 picture is then expected at (120, 130).
    const PaintedEdges image = FindColour(9, 100, 125, 499, 299);
    EXPECT_EQ(image.left, 100 + 40 - 20);
    EXPECT_EQ(image.top, 100 + (90 - 30) / 2);
    EXPECT_EQ(WidgetPixel(120, 123), 172);
    EXPECT_EQ(WidgetPixel(120, 124), 86);
}

} // namespace
