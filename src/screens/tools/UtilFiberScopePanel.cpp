/*
 * Sizes and paints the frame around the probe picture and turns touches into capture, save and
 * return steps. The large-view byte selects the rectangle and the buttons, and the hold byte
 * decides whether the Still area captures or goes back to live. Redraw applies the layout before
 * it draws, so a change made by a touch shows at the next redraw.
 */
#include "screens/tools/UtilFiberScopePanel.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "params/GramAreaId.h"
#include "params/areas/FiberScopeFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/tools/ToolPanelSupport.h"

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kFipCompactWidth = 222;
constexpr int32_t kFipCompactHeight = 140;
// All layouts share the bottom edge 579: 439 + 140 here, 30 + 549 for the large view and 260 + 319
// for the small one.
constexpr int32_t kFipCompactY = 579 - kFipCompactHeight;

bool FipVideoAllowed()
{
    const int32_t state = GetFiberScopeManager().GetDisplayState();
    return state == 0 || state == 4 || state == 5;
}

} // namespace

CUtilFiberScopePanel::CUtilFiberScopePanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                           LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CUtilToolPanel(id, x, y, width, height, labels, scheme, parent, SchemeEntry::ProbeImageFill)
{
}

void CUtilFiberScopePanel::SetLargeView(uint8_t flag)
{
    largeView_.store(flag);
    if (flag != 0) {
        SetX(0);
        SetY(30);
        SetWidth(680);
        SetHeight(549);
    } else {
        SetX(44);
        SetY(260);
        SetWidth(360);
        SetHeight(319);
    }
}

void CUtilFiberScopePanel::ApplyLayout(bool full)
{
    if (full) {
        // Compact layout overwrites width, height and y, so the full layout sets the whole
        // rectangle again from the stored flag. Compact leaves x as it is.
        SetLargeView(IsLargeView());
    } else {
        SetWidth(kFipCompactWidth);
        SetHeight(kFipCompactHeight);
        SetY(kFipCompactY);
    }
}

void CUtilFiberScopePanel::Redraw()
{
    const bool full = LauncherFullLayout.load() != 0;
    ApplyLayout(full);
    DrawPanelBackground();
    if (!full) {
        FillRectIn(30, 10, 159, 119, kGtColourBlack, 0);
    } else if (IsLargeView() != 0) {
        FillRectIn(20, 20, 639, 479, kGtColourBlack, 0);
        DrawToolButton(20, 510, kMsgVideo, false);
        DrawToolButton(120, 510, kMsgSave, false);
    } else {
        FillRectIn(20, 20, 319, 239, kGtColourBlack, 0);
        DrawToolButton(20, 280, kMsgStill, false);
    }
    DrawCloseBox();
}

void CUtilFiberScopePanel::ReturnToLiveView()
{
    SendFunction14_11ForFiberScope(0);
    SetLargeView(0);
    SetHold(0);
}

void CUtilFiberScopePanel::OnRelease(int32_t x, int32_t y)
{
    // The close area follows the current width and reaches 13 pixels past the top right corner: at
    // width 360 it spans x 327 to 373.
    if (Inside(x, y, GetWidth() - 33, GetWidth() + 13, -13, 33)) {
        StopFiberScopeTool();
        SetLargeView(0);
        SetHold(0);
        ClearFiberScopePicturePlane();
        SetShown(false);
    } else if (Inside(x, y, 20, 104, 280, 304)) {
        // A held picture makes this touch a return to live, so no second capture starts on top of
        // it.
        if (IsHold() != 0) {
            ReturnToLiveView();
            return;
        }
        CaptureFiberScopePicture();
        SetLargeView(1);
        SetHold(1);
    } else if (Inside(x, y, 20, 104, 510, 534)) {
        if (FipVideoAllowed()) {
            ReturnToLiveView();
        }
    } else if (Inside(x, y, 120, 204, 510, 534) || Inside(x, y, 120, 204, 280, 304)) {
        // Marked busy before the request goes out, so the status is already set when the save is
        // handled.
        GetInstrumentStatus().SetFileAccessBusy(true);
        PostToolRequest(kAreaFiberScope, FiberScopeFunction::SavePicture, 0);
    }
}
