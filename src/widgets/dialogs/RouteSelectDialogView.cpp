/*
 * Lets the user step through the routes and paints the chosen one as a composed picture. Open
 * loads the route, HandleEvent changes it through StepRoute or passes the event to the page's
 * sub-view, and Draw derives picture, icon and label from it. Confirm closes the dialog before
 * calling the handler, which can read the choice from the dialog it is given. The focus and
 * selection draws all repaint the whole dialog in the same way.
 */
#include "widgets/dialogs/RouteSelectDialogView.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/DialogFrames.h"
#include "widgets/dialogs/RoutePictureArt.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/paint/WidgetTextPainting.h"

using namespace lumidoc::message_ids;

namespace {

constexpr GramFunctionKey kRouteSelectKey = {kAreaAcquisition, AcquisitionFunction::Route, 0, 0};
constexpr uint16_t kRouteSelectFunctionKeys = 0x1F; // F1 to F5
constexpr uint16_t kRouteSelectExec = 0x100;
constexpr uint16_t kRouteSelectRotary = 0x200;
constexpr uint16_t kRouteSelectLeftRight = 0x400;
constexpr uint16_t kRouteSelectUpDown = 0x800;
// Only these two values step back; another value of the same key pair steps forward.
constexpr int16_t kRouteSelectLeftValue = 1;
constexpr int16_t kRouteSelectUpValue = 3;

constexpr int32_t kRoutePictureTop = 50;
constexpr int32_t kRoutePictureGround = 179;
// The icon and label of routes 0 to 2 sit at the upper left, those of 3 and 4
// at the lower right.
constexpr uint16_t kRouteFirstLowerRight = 3;
constexpr int32_t kRouteUpperIconX = 30;
constexpr int32_t kRouteUpperIconY = 10;
constexpr int32_t kRouteUpperLabelX = 80;
constexpr int32_t kRouteUpperLabelY = 50;
constexpr int32_t kRouteLowerIconX = 410;
constexpr int32_t kRouteLowerIconY = 240;
constexpr int32_t kRouteLowerLabelRight = 85;
constexpr int32_t kRouteLowerLabelBottom = 105;

constexpr int32_t kRouteGuideInset = 15;
constexpr int32_t kRouteGuideTop = 80;
constexpr int32_t kRouteGuideBottom = 5;
constexpr int32_t kRouteMessageRight = 10;
constexpr int32_t kRouteMessageTop = 20;
constexpr int32_t kRouteMessageFont = 0;

} // namespace

TRouteSelectDialogView::TRouteSelectDialogView(DialogDescriptor* descriptor, RouteHandler handler, TWindow* window)
    : TDialogView(descriptor, window), routeHandler_(handler)
{
}

void TRouteSelectDialogView::Open(uint32_t argument)
{
    // Loaded before the base class opens the dialog, so that anything it does there already finds
    // the new route. The value is not range-checked here; StepRoute and Draw cope with one above
    // 4.
    selectedRoute_ = GetGramShortValue(kRouteSelectKey);
    TDialogView::Open(argument);
}

void TRouteSelectDialogView::StepRoute(int16_t delta)
{
    // Computed in a signed type so that one below route 0 is -1, which wraps to 4, and not a large
    // unsigned number. Only the sign of delta counts: -3 moves one route back, and 0 moves one
    // forward. A stored value such as 9 goes to 0 in either direction.
    const int32_t next = static_cast<int32_t>(selectedRoute_) + (delta < 0 ? -1 : 1);
    selectedRoute_ = static_cast<uint16_t>(next < 0 ? kRouteChoices - 1 : next >= kRouteChoices ? 0 : next);
}

void TRouteSelectDialogView::SelectRoute(uint16_t route)
{
    if (route < kRouteChoices) {
        selectedRoute_ = route;
    }
}

void TRouteSelectDialogView::Confirm()
{
    // HandleEvent goes on using the dialog after this returns, so the handler must not destroy it.
    Close();
    if (routeHandler_ != nullptr) {
        routeHandler_(this);
    }
}

uint32_t TRouteSelectDialogView::HandleEvent(const UiEvent& event)
{
    const uint32_t masked = event.code & GetEventMask();
    if (masked == 0) {
        return 0;
    }
    if (event.phase == 1) {
        // EXEC is tested before the arrows, so an event that carries several of these bits has a
        // single effect.
        if ((masked & kRouteSelectExec) != 0) {
            Confirm();
        } else if ((masked & kRouteSelectLeftRight) != 0) {
            StepRoute(event.value == kRouteSelectLeftValue ? -1 : 1);
        } else if ((masked & kRouteSelectUpDown) != 0) {
            StepRoute(event.value == kRouteSelectUpValue ? -1 : 1);
        }
    } else if (event.phase == 0 && (masked & kRouteSelectRotary) != 0) {
        StepRoute(event.value);
    }
    if (TView* const subView = GetShownSubView()) {
        // Taken after the stepping above, so only a change made by the sub-view counts. If a
        // function key leaves route 2 at 2, it confirms; if the sub-view turns 2 into 0, the
        // dialog stays open to show it.
        const uint16_t before = selectedRoute_;
        subView->HandleEvent(event);
        if (event.phase == 1 && (event.code & kRouteSelectFunctionKeys) != 0 && selectedRoute_ == before) {
            Confirm();
        }
    }
    return masked;
}

void TRouteSelectDialogView::Draw()
{
    cWMWindow* const window = WidgetPlaneWindow();
    DialogDescriptor* const descriptor = GetDescriptor();
    if (window == nullptr || descriptor == nullptr) {
        return;
    }
    // Comes before the frame is measured and painted, so both work on the current page.
    UpdatePage();
    const WidgetRect rect = GetFrameScreenRect();
    PaintFrame(0);
    const WidgetStyle* const style = GetWidgetStyle(GetControlType());
    const auto foreground = static_cast<int32_t>(style != nullptr ? style->GetColorPair(0).foreground : 0);

    // Centres the picture between the frame's sides: for columns 100 to 700, x is (800 - 488) / 2
    // = 156 and the picture ends at 643.
    const int32_t x = (rect.left + rect.right - kRoutePictureWidth) / 2;
    const int32_t y = rect.top + kRoutePictureTop;
    window->FillRect(x, y, x + kRoutePictureWidth - 1, y + kRoutePictureHeight - 1, kRoutePictureGround);
    window->DrawRect(x, y, x + kRoutePictureWidth - 1, y + kRoutePictureHeight - 1, foreground, 0);
    // The route picture's frame is the place of every picture on it.
    const PictureBox picture{x, y, x + kRoutePictureWidth - 1, y + kRoutePictureHeight - 1};
    window->DrawImage(selectedRoute_ == 0 ? kRouteZeroPictureId : kRouteSharedPictureId, x, y, picture, 0,
                      kTransparentColour);
    const auto& sizes = kRouteImageSizeDefaults;
    // Keeps the table index and the label id in range when the stored route is above 4; such a
    // route uses label 0.
    const size_t route = selectedRoute_ < kRouteCount ? selectedRoute_ : 0;
    const int32_t labelId = kRouteLabelFirstId + static_cast<int32_t>(route);
    if (selectedRoute_ < kRouteFirstLowerRight) {
        window->DrawImage(kOtdrIconImageId, x + kRouteUpperIconX, y + kRouteUpperIconY, picture, 0,
                          kTransparentColour);
        // Drawn after the icon because the two rectangles overlap by 26 columns and 8 rows, and
        // the label has to lie on top.
        window->DrawImage(labelId, x + kRouteUpperLabelX, y + kRouteUpperLabelY, picture, 0, kTransparentColour);
    } else {
        const int32_t width = sizes[kRouteCount + route];
        const int32_t height = sizes[route];
        window->DrawImage(kOtdrIconImageId, x + kRouteLowerIconX, y + kRouteLowerIconY, picture, 0,
                          kTransparentColour);
        // Placed by its lower right corner, so labels of different sizes end at column 402 and row
        // 236 of the picture, clear of the icon at 410, 240. Route 3, 216 by 107, starts at 187,
        // 130.
        window->DrawImage(labelId, x + kRoutePictureWidth - width - kRouteLowerLabelRight,
                          y + kRoutePictureHeight - height - kRouteLowerLabelBottom, picture, 0, kTransparentColour);
    }

    const WidgetRect band{static_cast<int16_t>(rect.left + kRouteGuideInset),
                          static_cast<int16_t>(rect.bottom - kRouteGuideTop),
                          static_cast<int16_t>(rect.right - kRouteGuideInset),
                          static_cast<int16_t>(rect.bottom - kRouteGuideBottom)};
    window->FillRect(band.left, band.top, band.right, band.bottom,
                     static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::PlateRim)));
    window->DrawRect(band.left, band.top, band.right, band.bottom, kPaletteBlack, 0);
    // A second outline one pixel further in makes the border two pixels thick.
    window->DrawRect(band.left + 1, band.top + 1, band.right - 1, band.bottom - 1, kPaletteBlack, 0);

    int32_t width = 0;
    int32_t height = 0;
    // The text is measured first because it is right-aligned: its start is the frame's right side
    // less 10 and less the measured width.
    MeasureMessageText(kMsgRouteSelectGuide, &width, &height, kRouteMessageFont);
    DrawMessageAt(window, rect.right - kRouteMessageRight - width, rect.top + kRouteMessageTop, kMsgRouteSelectGuide,
                  foreground, kTransparentColour, kRouteMessageFont, nullptr);
    // The page's own items come last, so they lie over the band and the picture.
    DrawStaticItems();
    DrawControls();
}

void TRouteSelectDialogView::Redraw()
{
    Draw();
}

void TRouteSelectDialogView::DrawFocused()
{
    Draw();
}

void TRouteSelectDialogView::DrawSelected()
{
    Draw();
}
