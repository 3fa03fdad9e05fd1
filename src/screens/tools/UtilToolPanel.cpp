#include "screens/tools/UtilToolPanel.h"

#include "params/GramAreaId.h"
#include "params/values/LabelSet.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/StatusContainer.h"
#include "screens/tools/ToolImages.h"
#include "screens/tools/ToolPanelSupport.h"

using namespace lumidoc::message_ids;

std::atomic<uint8_t> LauncherFullLayout{1};

uint8_t IsLauncherFullLayout()
{
    const int32_t menuFunction = ReadToolMenuFunction();
    return menuFunction == 7 || menuFunction == 8 ? 1 : LauncherFullLayout.load();
}

namespace {

constexpr uint32_t kToolButtonFill = 8;
constexpr uint32_t kToolButtonInner = 0x1000F;
constexpr uint32_t kToolTabOutline = 3;
constexpr int32_t kToolRegionReach = 15;
constexpr int32_t kToolRegionRightReach = 30;
constexpr int32_t kToolScreenEdge = 14;
constexpr int32_t kToolTextBytes = 64;

} // namespace

CUtilToolPanel::CUtilToolPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                               ColourScheme* scheme, cGTContainer* parent, SchemeEntry backgroundWord)
    : cGTPanel(id, x, y, width, height, parent), labels_(labels), scheme_(scheme), backgroundWord_(backgroundWord)
{
    SetMouseListener(this);
    SetVisible(0);
}

void CUtilToolPanel::SetShown(bool shown)
{
    shown_.store(shown ? 1 : 0);
    SetVisible(shown ? 1 : 0);
}

int32_t CUtilToolPanel::DispatchPointer(GtPointerEvent& event)
{
    const int32_t absoluteX = GetAbsoluteX();
    const int32_t absoluteY = GetAbsoluteY();
    const int32_t left = absoluteX <= kToolScreenEdge ? 0 : absoluteX;
    const int32_t top = ClampsRegionTop() && absoluteY <= kToolScreenEdge ? 0 : absoluteY - kToolRegionReach;
    const int32_t right = left + GetWidth() + kToolRegionRightReach;
    const int32_t bottom = top + GetHeight() + 2 * kToolRegionReach;
    if (event.x < left || event.x >= right || event.y < top || event.y >= bottom) {
        return 0;
    }
    NotifyMouseListener(event.x - absoluteX, event.y - absoluteY, event.kind);
    if (event.result != nullptr) {
        *event.result = this;
    }
    return 1;
}

void CUtilToolPanel::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (kind != kToolPointerPress) {
        OnRelease(x, y);
    }
}

uint32_t CUtilToolPanel::SchemeWord(SchemeEntry word) const
{
    return ToolSchemeWord(scheme_, word);
}

void CUtilToolPanel::DrawRowArrow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    if (colour == kGtColourNone) {
        return;
    }
    DrawLineIn(x1 + 2, y2 - 2, x2 - 2, y2 - 2, colour, kGtSolidStyle, kGtSolidPattern, 0);
    const int32_t m = (y1 + y2) / 2 - 2;
    for (int32_t i = 0; i <= 7; ++i) {
        DrawLineIn(x2 - 8, m + i - 7, x2 - 8 + i, m + i - 7, colour, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(x2 - 8, m + 7 - i, x2 - 8 + i, m + 7 - i, colour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void CUtilToolPanel::DrawPanelBackground()
{
    FillRectIn(0, 0, GetWidth(), GetHeight(), SchemeWord(backgroundWord_), 0);
    DrawRectIn(0, 0, GetWidth(), GetHeight(), SchemeWord(SchemeEntry::Outline), 0, 0);
}

void CUtilToolPanel::DrawTitle(const char* title)
{
    DrawTextIn(10, 10, title, 0, 0, kGtColourDarkGrey, kGtColourNone, 0);
}

void CUtilToolPanel::DrawTitleBox()
{
    FillRectIn(2, 2, 218, 50, kGtColourWhite, 0);
    DrawRectIn(2, 2, 218, 50, kGtColourBlack, 0, 0);
}

void CUtilToolPanel::DrawToolButton(int32_t x, int32_t y, int32_t messageId, bool wide)
{
    const int32_t width = wide ? 202 : 84;
    FillRectIn(x, y, width, 24, kToolButtonFill, 0);
    DrawRectIn(x, y, width, 24, kGtColourDarkGrey, 0, 0);
    DrawRectIn(x + 1, y + 1, width - 2, 22, kToolButtonInner, 0, 0);
    DrawMessageTextIn(x + width / 2, y + 12, messageId, 1, 1, kGtColourWhite, kGtColourNone, 0, 0);
}

void CUtilToolPanel::DrawLightButtons()
{
    DrawToolButton(10, 58, kMsgOn, false);
    DrawToolButton(130, 58, kMsgOff2791, false);
}

void CUtilToolPanel::DrawDetailRow(int32_t y, int32_t item)
{
    char value[kToolTextBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, item, kLabelValue, value, sizeof value);
    }
    DrawDetailRowWithValue(y, item, value);
}

void CUtilToolPanel::DrawDetailRowWithValue(int32_t y, int32_t item, const char* value)
{
    char caption[kToolTextBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, item, kLabelCaption, caption, sizeof caption);
    }
    const uint32_t colour = SchemeWord(SchemeEntry::PanelText);
    DrawTextIn(8, y, caption, 0, 0, colour, kGtColourNone, 0);
    DrawTextIn(156, y, value, 1, 0, colour, kGtColourNone, 0);
    DrawRowArrow(3, y, 213, y + 24, colour);
}

void CUtilToolPanel::DrawCentredText(int32_t x, int32_t y, const char* text)
{
    DrawTextIn(x, y, text, 1, 0, SchemeWord(SchemeEntry::PanelText), kGtColourNone, 0);
}

void CUtilToolPanel::DrawDetailTab(bool detailsShown)
{
    const int32_t x0 = GetWidth() - 31;
    const int32_t y0 = GetHeight() - 14;
    const uint32_t tab = SchemeWord(SchemeEntry::Handle);
    FillRectIn(x0, y0 + 5, 30, 8, tab, 0);
    for (int32_t i = 0; i <= 4; ++i) {
        DrawLineIn(x0 - i + 5, y0 + i, x0 + 29, y0 + i, tab, kGtSolidStyle, kGtSolidPattern, 0);
    }
    const int32_t cx = x0 + 15;
    for (int32_t i = 0; i <= 5; ++i) {
        if (detailsShown) {
            DrawLineIn(cx - i, y0 + i + 4, cx + i, y0 + i + 4, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
        } else {
            DrawLineIn(cx + i - 5, y0 + i + 4, cx - i + 5, y0 + i + 4, kGtColourBlack, kGtSolidStyle,
                       kGtSolidPattern, 0);
        }
    }
    DrawLineIn(x0, y0 + 5, x0, y0 + 13, kToolTabOutline, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(x0 + 5, y0, x0 + 30, y0, kToolTabOutline, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(x0, y0 + 5, x0 + 5, y0, kToolTabOutline, kGtSolidStyle, kGtSolidPattern, 0);
}

void CUtilToolPanel::DrawCloseBox()
{
    FillRectIn(GetWidth() - 20, 1, 19, 19, SchemeWord(backgroundWord_), 0);
    const ToolImage& close = GetToolImage(ToolImageId::Close);
    PutImageIn(GetWidth() - 18, 2, close.width, close.height, close.pixels);
}

void CUtilToolPanel::DrawLaserWarning(bool lightOn)
{
    if (!lightOn) {
        return;
    }
    CRedrawingContainer* const root = GetDisplayManager().GetCurrentRoot();
    const auto* status = root != nullptr ? dynamic_cast<CStatusContainer*>(root->FindChildById(2)) : nullptr;
    if (status == nullptr || status->GetBlinkPhase() != 1) {
        return;
    }
    const ToolImage& warning = GetToolImage(ToolImageId::LaserWarning);
    PutImageIn(38, 7, warning.width, warning.height, warning.pixels);
}

void CUtilToolPanel::OpenSelectorAtRow(TView* selector, int32_t rowTop)
{
    OpenToolViewAt(selector, GetAbsoluteX() + 80, GetAbsoluteY() + rowTop, GetAbsoluteX() + 233);
}

CUtilDetailToolPanel::CUtilDetailToolPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                           LabelSet* labels, ColourScheme* scheme, cGTContainer* parent,
                                           SchemeEntry backgroundWord, int32_t detailHeight)
    : CUtilToolPanel(id, x, y, width, height, labels, scheme, parent, backgroundWord), detailHeight_(detailHeight)
{
}

void CUtilDetailToolPanel::ApplyDetailLayout(bool full, int32_t x, int32_t y)
{
    if (!full) {
        details_.store(0);
        SetHeight(kToolCompactHeight);
        return;
    }
    SetX(x);
    SetY(y);
    SetHeight(AreDetailsShown() ? detailHeight_ : 104);
}

void CUtilDetailToolPanel::ToggleDetails()
{
    details_.store(AreDetailsShown() ? 0 : 1);
    SetHeight(AreDetailsShown() ? detailHeight_ : 104);
}
