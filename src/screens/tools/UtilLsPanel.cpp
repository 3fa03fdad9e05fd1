/*
 * Draws the two light-source panels and turns touches on them into switching, closing and selector
 * steps. Both share the ON and OFF hit tests, and the lamp state comes from the instrument status
 * at each redraw, not from a copy in the panel. The LS panel handles a touch as one sequence on
 * the launcher plane: attach, clear, act, redraw if still shown, detach, signal. The VLS panel
 * only acts on the touch and draws nothing itself.
 */
#include "screens/tools/UtilLsPanel.h"

#include "gfx/PlaneWindowTable.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/LightSourceFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/OpticalPowerGlyphs.h"
#include "screens/tools/ToolImages.h"
#include "screens/tools/ToolPanelSupport.h"

namespace {

constexpr int32_t kLsFullX = 446;
constexpr int32_t kLsAdjustingX = 50;
constexpr int32_t kLsDigitTop = 12;
constexpr int32_t kLsUnitTop = 25;

bool InLightOnButton(int32_t x, int32_t y)
{
    // The bounds are exclusive: x 11 to 93 and y 59 to 81 count as a hit.
    return 10 < x && x < 94 && 58 < y && y < 82;
}

bool InLightOffButton(int32_t x, int32_t y)
{
    return 130 < x && x < 214 && 58 < y && y < 82;
}

} // namespace

CUtilLsPanel::CUtilLsPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                           ColourScheme* scheme, cGTContainer* parent)
    : CUtilDetailToolPanel(id, x, y, width, height, labels, scheme, parent, SchemeEntry::LightSourceFill, 200)
{
}

void CUtilLsPanel::ApplyLayout(bool full)
{
    ApplyDetailLayout(full, kLsFullX, 21);
}

void CUtilLsPanel::DrawWavelength()
{
    const int32_t nm =
            lumidoc::values::WavelengthIndexToNm(ReadToolSetting(kAreaLightSource, LightSourceFunction::Wavelength));
    // A code without a wavelength shows nothing.
    if (nm < 0) {
        return;
    }
    int32_t divisor = 1000;
    // Takes the digits from the thousands down, 24 pixels apart, and leaves out a leading zero.
    // 1550 gives 1, 5, 5, 0 at x 90, 114, 138 and 162; 650 skips the first place and gives 6, 5, 0
    // from x 114, so the units digit stays in the same column.
    for (int32_t place = 0; place < 4; ++place, divisor /= 10) {
        const int32_t digit = nm / divisor % 10;
        if (place == 0 && digit == 0) {
            continue;
        }
        const PowerGlyphImage& glyph = PowerDigitGlyph(digit, true);
        PutImageIn(90 + 24 * place, kLsDigitTop, glyph.width, glyph.height, glyph.pixels);
    }
    // The unit is put together from the first glyphs of two power units. The n starts at 186,
    // where a fifth digit would stand (90 + 24 * 4), and the m follows 16 pixels later.
    const PowerGlyphImage* nano[3] = {};
    const PowerGlyphImage* milli[3] = {};
    PowerUnitGlyphs(5, nano);  // "nW": its n
    PowerUnitGlyphs(3, milli); // "mW": its m
    PutImageIn(186, kLsUnitTop, nano[0]->width, nano[0]->height, nano[0]->pixels);
    PutImageIn(202, kLsUnitTop, milli[0]->width, milli[0]->height, milli[0]->pixels);
}

void CUtilLsPanel::Redraw()
{
    const bool full = LauncherFullLayout.load() != 0;
    ApplyLayout(full);
    DrawPanelBackground();
    DrawTitleBox();
    DrawTitle("LS");
    DrawLaserWarning(GetInstrumentStatus().IsOpticalLightSourceOn());
    DrawWavelength();
    const int32_t modulation = ReadToolSetting(kAreaLightSource, LightSourceFunction::Modulation);
    // The code is an offset into the image ids, so it must stay within the four modulation
    // pictures: a 4 would select VisibleLight, the next id.
    if (modulation >= 0 && modulation <= 3) {
        const ToolImage& image = GetToolImage(ToolImageId::Modulation0, modulation);
        PutImageIn(24, 28, image.width, image.height, image.pixels);
    }
    DrawLightButtons();
    if (AreDetailsShown()) {
        DrawDetailRow(88, 112);
        DrawDetailRow(120, 113);
        if (IsToolFactoryMode()) {
            DrawCentredText(110, 150, "Adjustment");
            DrawRowArrow(3, 150, 213, 174, SchemeWord(SchemeEntry::PanelText));
        }
        // The display task draws the panel under the trace-data lock, which
        // the menu task takes under the menu lock: the snapshot, never a wait.
        const TView* const adjustment = GetLauncherToolViews().lsAdjustment;
        const bool adjusting = adjustment != nullptr && (GetMenuManager().GetPublishedActiveView() == adjustment ||
                                                         IsStackedViewOpen(adjustment));
        // Undoes the shift that Act makes when it opens the adjustment view: once that view is
        // neither active nor stacked, the panel goes back to x 446.
        SetX(adjusting ? kLsAdjustingX : kLsFullX);
    }
    if (full) {
        DrawDetailTab(AreDetailsShown());
    }
    DrawCloseBox();
}

void CUtilLsPanel::OnRelease(int32_t x, int32_t y)
{
    AttachWindow(kLauncherPlane);
    // Cleared before Act, while the panel still has its old place and size. Act may move, resize
    // or hide it, and a hidden panel is not redrawn, so this clear is what removes it.
    ClearRectIn(0, 0, GetWidth() - 1, GetHeight() - 1);
    Act(x, y);
    if (IsShown()) {
        Redraw();
    }
    // Act returns early on some touches, but it is a separate method, so the plane is still
    // detached and the window task signalled.
    DetachWindow(kLauncherPlane);
    ToolSignalWindowTask();
}

void CUtilLsPanel::Act(int32_t x, int32_t y)
{
    const LauncherToolViews& views = GetLauncherToolViews();
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (InDetailTab(x, y)) {
        ToggleDetails();
    } else if (InCloseBox(x, y)) {
        StopLightSourceIfOn();
        SetShown(false);
    } else if (InLightOnButton(x, y)) {
        // Only switching on is refused while an OTDR measurement or the OPM runs; the OFF button
        // and the close box work at any time.
        if (IsOtdrMeasurementRunning() || status.IsOpmRunning()) {
            RefuseToolTouch();
        } else {
            SwitchLightSourceOn();
        }
    } else if (InLightOffButton(x, y)) {
        StopLightSourceIfOn();
    } else if (!AreDetailsShown()) {
        // The rows below are drawn only with the details open, so their areas must not react while
        // the details are closed.
        return;
    } else if (Inside(x, y, 100, 233, 88, 112)) {
        OpenSelectorAtRow(views.lsWavelength, 88);
    } else if (Inside(x, y, 100, 233, 120, 144)) {
        OpenSelectorAtRow(views.lsModulation, 120);
    } else if (Inside(x, y, 8, 213, 150, 174) && IsToolFactoryMode()) {
        OpenToolView(views.lsAdjustment);
        SetX(kLsAdjustingX);
    }
}

CUtilVlsPanel::CUtilVlsPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent)
    : CUtilToolPanel(id, x, y, width, height, labels, scheme, parent, SchemeEntry::VisibleLightFill)
{
}

void CUtilVlsPanel::ApplyLayout(bool full)
{
    if (full) {
        // The full layout places the panel in the LS panel's column. Compact sets only the height
        // and keeps the position it finds.
        SetX(kLsFullX);
        SetY(295);
        SetHeight(104);
    } else {
        SetHeight(kToolCompactHeight);
    }
}

void CUtilVlsPanel::Redraw()
{
    ApplyLayout(LauncherFullLayout.load() != 0);
    DrawPanelBackground();
    DrawTitleBox();
    DrawTitle("VLS");
    const ToolImage& picture = GetToolImage(ToolImageId::VisibleLight);
    PutImageIn(100, 8, picture.width, picture.height, picture.pixels);
    DrawLightButtons();
    DrawLaserWarning(GetInstrumentStatus().IsVisibleLightSourceOn());
    DrawCloseBox();
}

void CUtilVlsPanel::OnRelease(int32_t x, int32_t y)
{
    if (InCloseBox(x, y)) {
        // Posts the stop without reading the status, unlike the LS panel, which asks first whether
        // its source is on.
        StopVisibleLight();
        SetShown(false);
    } else if (InLightOnButton(x, y)) {
        SwitchVisibleLightOn();
    } else if (InLightOffButton(x, y)) {
        StopVisibleLight();
    }
}
