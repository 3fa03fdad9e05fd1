#include "screens/panels/OpticalPowerMonitorContainer.h"

#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/PowerMonitorFunction.h"
#include "screens/display/ColourScheme.h"
#include "screens/tools/OpticalPowerContainer.h"
#include "screens/tools/OpticalPowerRangeBarContainer.h"
#include "screens/tools/OpticalPowerValueContainer.h"
#include "screens/tools/ToolPanelSupport.h"

namespace {

constexpr int32_t kMonitorTextBytes = 64;
constexpr int32_t kMonitorTitleItem = 92;
constexpr int32_t kMonitorUpperTextItem = 182;
constexpr int32_t kMonitorLowerTextItem = 183;
constexpr int32_t kMonitorWavelengthItem = 175;
constexpr int32_t kMonitorUnitItem = 180;
constexpr int32_t kMonitorReferenceItem = 181;
constexpr int32_t kMonitorWavelengthRowY = 190;
constexpr int32_t kMonitorUnitRowY = 220;
constexpr int32_t kMonitorReferenceRowY = 250;
constexpr int32_t kMonitorZeroSetY = 280;
constexpr int32_t kMonitorAdjustmentRowY = 310;
constexpr int32_t kMonitorRowHeight = 24;

int32_t ReadMonitorSetting(uint16_t function, bool wide = false)
{
    return ReadToolSetting(kAreaPowerMonitor, function, 0, wide);
}

bool InsideMonitorArea(int32_t x, int32_t y, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

} // namespace

bool IsPowerMonitorReferenceShown()
{
    return ReadMonitorSetting(PowerMonitorFunction::Unit) == 0;
}

COpticalPowerMonitorContainer::COpticalPowerMonitorContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                             int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                             cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    SetMouseListener(this);
}

COpticalPowerMonitorContainer::~COpticalPowerMonitorContainer() = default;

void COpticalPowerMonitorContainer::Build(int32_t titleWidth, cGTContainer* /*parent*/)
{
    if (title_ != nullptr) {
        return;
    }
    // The panel owns its children.
    title_ = std::make_unique<cGTTitleLabel>(kTitleId, 40, 10, titleWidth, 16, this);
    value_ = std::make_unique<COpticalPowerValueContainer>(kValueId, 40, 40, 302, 60, 2, labels_, scheme_, this, 0);
    value_->SetFrameShown(1);
    rangeBar_ = std::make_unique<COpticalPowerRangeBarContainer>(kRangeBarId, 40, 110, 302, 40, labels_, scheme_, this);
    rangeBar_->SetFrameShown(1);
    rangeBar_->SetFillStyle(1);
    lowerText_ = std::make_unique<cGTTitleLabel>(kLowerTextId, 40, 150, 80, 16, this);
    upperText_ = std::make_unique<cGTTitleLabel>(kUpperTextId, 262, 150, 80, 16, this);
}

uint32_t COpticalPowerMonitorContainer::SchemeColour(SchemeEntry entry) const
{
    return ToolSchemeWord(scheme_, entry);
}

cGTTitleLabel* COpticalPowerMonitorContainer::GetLabel(int32_t id) const
{
    return dynamic_cast<cGTTitleLabel*>(FindChildById(id));
}

void COpticalPowerMonitorContainer::RefreshColours()
{
    SetFillColour(SchemeColour(SchemeEntry::PowerCheckerFill));
    SetFrameColour(SchemeColour(SchemeEntry::Outline));
    if (title_ == nullptr) {
        return;
    }
    for (cGTTitleLabel* label : {title_.get(), lowerText_.get(), upperText_.get()}) {
        label->SetFillColour(SchemeColour(SchemeEntry::PowerCheckerFill));
        label->SetTextColour(SchemeColour(SchemeEntry::PanelText));
    }
    value_->SetFillColour(SchemeColour(SchemeEntry::ValueFill));
    value_->SetFrameColour(SchemeColour(SchemeEntry::ValueOutline));
    rangeBar_->SetFillColour(SchemeColour(SchemeEntry::ValueFill));
    rangeBar_->SetFrameColour(SchemeColour(SchemeEntry::BarOutline));
}

void COpticalPowerMonitorContainer::LabelText(int32_t item, int32_t kind, char* buffer, size_t size) const
{
    buffer[0] = '\0';
    if (labels_ != nullptr) {
        GetLabelText(*labels_, item, kind, buffer, size);
    }
}

void COpticalPowerMonitorContainer::UpdateValues()
{
    if (title_ == nullptr) {
        return;
    }
    char text[kMonitorTextBytes];
    LabelText(kMonitorTitleItem, kLabelCaption, text, sizeof text);
    title_->SetText(text);
    LabelText(kMonitorUpperTextItem, kLabelValue, text, sizeof text);
    upperText_->SetText(text);
    LabelText(kMonitorLowerTextItem, kLabelValue, text, sizeof text);
    lowerText_->SetText(text);

    const int32_t reading = ReadMonitorSetting(PowerMonitorFunction::MeasurementData, true);
    value_->SetPowerValue(reading)
        ->SetPowerUnit(static_cast<uint16_t>(ReadMonitorSetting(PowerMonitorFunction::Unit)))
        ->SetReferenceLevel(ReadMonitorSetting(PowerMonitorFunction::Reference, true));
    rangeBar_->SetValue(reading)
            ->SetRangeMaximum(ReadMonitorSetting(PowerMonitorFunction::MaxValue, true))
            ->SetRangeMinimum(ReadMonitorSetting(PowerMonitorFunction::MinValue, true));
    rangeBar_->SetUpperThreshold(ReadMonitorSetting(PowerMonitorFunction::LowerThreshold, true))
            ->SetLowerThreshold(ReadMonitorSetting(PowerMonitorFunction::UpperThreshold, true));
    rangeBar_->SetInsideBarImage(SchemeEntry::BarInside)
        ->SetOutsideBarImage(SchemeEntry::BarOutside)
        ->SetThresholdMarkImage(SchemeEntry::BarMark);
}

void COpticalPowerMonitorContainer::DrawSettingRow(int32_t y, int32_t item)
{
    char caption[kMonitorTextBytes];
    char value[kMonitorTextBytes];
    LabelText(item, kLabelCaption, caption, sizeof caption);
    LabelText(item, kLabelValue, value, sizeof value);
    DrawTextIn(80, y, caption, 0, 0, SchemeColour(SchemeEntry::PanelText), kGtColourNone, 0);
    DrawTextIn(231, y, value, 1, 0, SchemeColour(SchemeEntry::PanelText), kGtColourNone, 0);
}

void COpticalPowerMonitorContainer::DrawRowMark(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                                uint32_t colour)
{
    DrawPowerRowMark(*this, left, top, right, bottom, colour);
}

void COpticalPowerMonitorContainer::Redraw()
{
    UpdateValues();
    cGTContainer::Redraw();
    const bool reference = IsPowerMonitorReferenceShown();
    const bool adjustment = IsToolFactoryMode();
    DrawSettingRow(kMonitorWavelengthRowY, kMonitorWavelengthItem);
    DrawSettingRow(kMonitorUnitRowY, kMonitorUnitItem);
    if (reference) {
        DrawSettingRow(kMonitorReferenceRowY, kMonitorReferenceItem);
    }
    DrawPowerZeroSetButton(*this, kMonitorZeroSetY, SchemeColour(SchemeEntry::VisibleLightFill));
    const uint32_t text = SchemeColour(SchemeEntry::PanelText);
    if (adjustment) {
        DrawTextIn(179, kMonitorAdjustmentRowY, "Adjustment", 1, 0, text, kGtColourNone, 0);
    }
    for (const int32_t top : {kMonitorWavelengthRowY, kMonitorUnitRowY}) {
        DrawRowMark(70, top, 299, top + kMonitorRowHeight, text);
    }
    if (reference) {
        DrawRowMark(70, kMonitorReferenceRowY, 299, kMonitorReferenceRowY + kMonitorRowHeight, text);
    }
    if (adjustment) {
        DrawRowMark(70, kMonitorAdjustmentRowY, 299, kMonitorAdjustmentRowY + kMonitorRowHeight, text);
    }
}

void COpticalPowerMonitorContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (kind != 4) {
        return;
    }
    const LauncherToolViews& views = GetLauncherToolViews();
    TView* control = nullptr;
    int32_t rowTop = 0;
    if (InsideMonitorArea(x, y, 185, 298, 191, 213)) {
        control = views.opcWavelength;
        rowTop = kMonitorWavelengthRowY;
    } else if (InsideMonitorArea(x, y, 185, 298, 221, 243)) {
        control = views.opcUnit;
        rowTop = kMonitorUnitRowY;
    } else if (InsideMonitorArea(x, y, 185, 298, 251, 273)) {
        if (IsPowerMonitorReferenceShown()) {
            control = views.opcReference;
            rowTop = kMonitorReferenceRowY;
        }
    } else if (InsideMonitorArea(x, y, 81, 279, 281, 303)) {
        PostToolRequest(kAreaPowerMonitor, PowerMonitorFunction::ZeroSet, 0);
        return;
    } else if (InsideMonitorArea(x, y, 81, 298, 311, 333)) {
        if (IsToolFactoryMode()) {
            OpenToolView(GetMenuView(MenuViewRole::PowerMonitorAdjustmentDialog));
        }
        return;
    }
    if (control != nullptr) {
        OpenToolViewAt(control, GetAbsoluteX() + 185, GetAbsoluteY() + rowTop, GetAbsoluteX() + 298);
    }
}
