#include "screens/tools/LightSourceContainer.h"

#include "params/GramAreaId.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "platform/values/CodeTables.h"
#include "screens/tools/ToolImages.h"
#include "screens/tools/ToolPanelSupport.h"

namespace {

constexpr int32_t kLsPanelTitleItem = 96;
constexpr int32_t kLsPanelWavelengthItem = 112;
constexpr int32_t kLsPanelModulationItem = 113;
constexpr int32_t kLsPanelWavelengthRowY = 190;
constexpr int32_t kLsPanelModulationRowY = 220;
constexpr int32_t kLsPanelAdjustmentRowY = 280;
constexpr int32_t kLsPanelDigitLeft = 100;
constexpr int32_t kLsPanelDigitTop = 80;
constexpr int32_t kLsPanelLastWavelengthCode = 9;
constexpr int32_t kLsPanelTextBytes = 64;

bool IsLightSourceCalibrationFunction(int32_t menuFunction)
{
    return menuFunction == 11 || menuFunction == 15;
}

} // namespace

CLightSourceContainer::CLightSourceContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                             LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    SetMouseListener(this);
}

uint32_t CLightSourceContainer::SchemeColour(SchemeEntry entry) const
{
    return ToolSchemeWord(scheme_, entry);
}

void CLightSourceContainer::LoadState()
{
    modulation_ = static_cast<uint16_t>(ReadToolSetting(kAreaLightSource, LightSourceFunction::Modulation));
    const int32_t code = IsLightSourceCalibrationFunction(ReadToolMenuFunction())
                                 ? ReadToolSetting(kAreaDisplay, DisplayFunction::LightSourceCalibrationWavelength)
                                 : ReadToolSetting(kAreaLightSource, LightSourceFunction::Wavelength);
    wavelength_ = static_cast<uint16_t>(code);
}

void CLightSourceContainer::ApplyColours()
{
    SetFillColour(SchemeColour(SchemeEntry::LightSourceFill));
    SetFrameColour(SchemeColour(SchemeEntry::Outline));
}

void CLightSourceContainer::DrawWavelength()
{
    if (wavelength_ == 0 || wavelength_ > kLsPanelLastWavelengthCode) {
        return;
    }
    const int32_t nanometres = lumidoc::values::WavelengthIndexToNm(wavelength_);
    if (nanometres <= 0) {
        return;
    }
    const int32_t digits[4] = {nanometres / 1000 % 10, nanometres / 100 % 10, nanometres / 10 % 10, nanometres % 10};
    for (int32_t position = 0; position < 4; ++position) {
        // A leading zero of the thousands stays blank (850 nm).
        if (position == 0 && digits[0] == 0) {
            continue;
        }
        const ToolImage& digit = GetToolImage(ToolImageId::Digit0, digits[position]);
        PutImageIn(kLsPanelDigitLeft + position * digit.width, kLsPanelDigitTop, digit.width, digit.height, digit.pixels);
    }
    const ToolImage& n = GetToolImage(ToolImageId::UnitN);
    const ToolImage& m = GetToolImage(ToolImageId::UnitM);
    PutImageIn(238, 110, n.width, n.height, n.pixels);
    PutImageIn(254, 110, m.width, m.height, m.pixels);
}

void CLightSourceContainer::DrawModulation()
{
    if (modulation_ > 3) {
        return;
    }
    const ToolImage& image = GetToolImage(ToolImageId::Modulation0, modulation_);
    PutImageIn(22, 42, image.width, image.height, image.pixels);
}

void CLightSourceContainer::DrawLabelText(int32_t x, int32_t y, int32_t item, int32_t kind, int32_t hAlign)
{
    char text[kLsPanelTextBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, item, kind, text, sizeof text);
    }
    DrawTextIn(x, y, text, hAlign, 0, SchemeColour(SchemeEntry::PanelText), kGtColourNone, 0);
}

void CLightSourceContainer::Redraw()
{
    if (IsVisible() == 0) {
        return;
    }
    LoadState();
    cGTContainer::Redraw();
    FillRectIn(20, 40, GetWidth() - 43, 100, kGtColourWhite, 0);
    DrawRectIn(20, 40, GetWidth() - 43, 100, kGtColourBlack, 0, 0);
    DrawWavelength();
    DrawModulation();
    DrawLabelText(10, 10, kLsPanelTitleItem, kLabelCaption, 0);
    DrawLabelText(80, kLsPanelWavelengthRowY, kLsPanelWavelengthItem, kLabelCaption, 0);
    DrawLabelText(231, kLsPanelWavelengthRowY, kLsPanelWavelengthItem, kLabelValue, 1);
    DrawLabelText(80, kLsPanelModulationRowY, kLsPanelModulationItem, kLabelCaption, 0);
    DrawLabelText(231, kLsPanelModulationRowY, kLsPanelModulationItem, kLabelValue, 1);
    const bool factory = IsToolFactoryMode();
    const uint32_t text = SchemeColour(SchemeEntry::PanelText);
    if (factory) {
        DrawTextIn(179, kLsPanelAdjustmentRowY, "Adjustment", 1, 0, text, kGtColourNone, 0);
    }
    DrawArrowMark(70, kLsPanelWavelengthRowY, 299, kLsPanelWavelengthRowY + 24, text);
    DrawArrowMark(70, kLsPanelModulationRowY, 299, kLsPanelModulationRowY + 24, text);
    if (factory) {
        DrawArrowMark(70, kLsPanelAdjustmentRowY, 299, kLsPanelAdjustmentRowY + 24, text);
    }
}

void CLightSourceContainer::DrawArrowMark(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    DrawToolArrowMark(*this, x1, y1, x2, y2, colour);
}

void CLightSourceContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (kind != 4) {
        return;
    }
    const LauncherToolViews& views = GetLauncherToolViews();
    const bool selectorColumn = x >= 185 && x <= 298;
    if (selectorColumn && y >= 191 && y <= 213) {
        OpenToolViewAt(views.lsWavelength, GetAbsoluteX() + 164, GetAbsoluteY() + kLsPanelWavelengthRowY,
                       GetAbsoluteX() + 299);
    } else if (selectorColumn && y >= 221 && y <= 243) {
        OpenToolViewAt(views.lsModulation, GetAbsoluteX() + 164, GetAbsoluteY() + kLsPanelModulationRowY,
                       GetAbsoluteX() + 299);
    } else if (x >= 81 && x <= 298 && y >= 281 && y <= 303 && IsToolFactoryMode()) {
        OpenToolView(views.lsAdjustment);
    }
}
