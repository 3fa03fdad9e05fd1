/*
 * Lets the fibre-scope state, read afresh at each event and each paint, choose between the
 * inherited soft-key behaviour and a blank area. The four paint methods share one test that also
 * does the clearing, and they call their base painting when it answers false. The event handler
 * makes the same test without clearing.
 */
#include "widgets/controls/FiberScopeCluster.h"

#include "params/GramAreaId.h"
#include "params/areas/FiberScopeFunction.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/paint/WidgetPaint.h"

namespace {

constexpr GramFunctionKey kFiberScopeStateKey{kAreaFiberScope, FiberScopeFunction::PictureSize, 0, 0};
constexpr ActionRecord kFiberScopeStop{kAreaFiberScope, FiberScopeFunction::PictureSize, 0, 0, 0};

// States 1 and 2: the fibre-scope picture is on the screen. Read at every
// call; a refused read counts as 0.
bool FiberScopePictureShown()
{
    uint16_t state = 0;
    GetGramShort(kFiberScopeStateKey, &state);
    return state == 1 || state == 2;
}

} // namespace

TFiberScopeCluster::TFiberScopeCluster(ClusterDescriptor* descriptor) : TCluster2(descriptor) {}

uint32_t TFiberScopeCluster::HandleEvent(const UiEvent& event)
{
    if (!FiberScopePictureShown()) {
        return TCluster2::HandleEvent(event);
    }
    // One key stroke can arrive in several phases; the stop goes out in phase 1 alone, and the
    // others end in the same 0 without reaching the base class.
    if (event.phase == 1) {
        SetGramShortPreset(kFiberScopeStop);
    }
    return 0;
}

bool TFiberScopeCluster::ClearedForPicture()
{
    if (!FiberScopePictureShown()) {
        return false;
    }
    WidgetRect rect{};
    // Without a screen rectangle nothing is cleared, but the answer stays true, so the keys remain
    // unpainted.
    if (GetScreenRect(&rect, nullptr) != 0) {
        ClearMenuRect(rect);
        ClearClusterTitleBand(rect);
    }
    return true;
}

void TFiberScopeCluster::Draw()
{
    if (!ClearedForPicture()) {
        TCluster2::Draw();
    }
}

void TFiberScopeCluster::Redraw()
{
    if (!ClearedForPicture()) {
        TCluster2::Redraw();
    }
}

void TFiberScopeCluster::DrawFocused()
{
    if (!ClearedForPicture()) {
        TCluster2::DrawFocused();
    }
}

void TFiberScopeCluster::DrawSelected()
{
    if (!ClearedForPicture()) {
        TCluster2::DrawSelected();
    }
}
