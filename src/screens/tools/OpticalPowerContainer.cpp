/*
 * Presents a power meter channel as a panel of child widgets with setting rows drawn directly
 * beneath them. UpdateTexts copies the measurement data and settings into the children without
 * painting; RedrawReading calls it and repaints just those children, and Redraw adds the rows,
 * button and touch marks. OnPointer maps a tap back to the same row positions and opens the
 * matching setting view or posts a request. Build must run before colours and readings have
 * anything to act on. The row tops and the hit areas in OnPointer have to be changed together.
 */
#include "screens/tools/OpticalPowerContainer.h"

#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/DisplayManager.h"
#include "screens/tools/OpticalPowerRangeBarContainer.h"
#include "screens/tools/OpticalPowerValueContainer.h"
#include "screens/tools/PowerTextFormat.h"
#include "screens/tools/ToolPanelSupport.h"

#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kReadoutTextBytes = 64;
// In ten-thousandths, like the driver's value, so the limit stands for 100.00 either way.
constexpr int32_t kTemperatureLimit = 1000000;

// The setting rows: caption item and top.
constexpr int32_t kReadoutWavelengthRowY = 190;
constexpr int32_t kReadoutModulationRowY = 220;
constexpr int32_t kReadoutUnitRowY = 250;
constexpr int32_t kReadoutReferenceRowY = 280;
constexpr int32_t kReadoutAdjustmentRowY = 340;
constexpr int32_t kReadoutRowHeight = 24;

int32_t ReadoutSetting(uint16_t function, bool wide = false)
{
    return ReadToolSetting(kAreaPowerMeter, function, 0, wide);
}

// The four edges belong to the area.
bool InsideReadoutArea(int32_t x, int32_t y, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

} // namespace

CPowerMeterData* ScreenPowerMeterData()
{
    // Null when the display manager has no settings container, so callers have to check the
    // result.
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    return gram != nullptr ? gram->GetPowerMeterManager() : nullptr;
}

COpticalPowerContainer::COpticalPowerContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                               LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    // The panel listens to itself, which is how taps reach OnPointer.
    SetMouseListener(this);
}

COpticalPowerContainer::~COpticalPowerContainer() = default;

CPowerMeterData* COpticalPowerContainer::GetPowerMeterData() const
{
    // Data set on this panel wins over the instrument's shared data. The result can still be null.
    return data_ != nullptr ? data_ : ScreenPowerMeterData();
}

void COpticalPowerContainer::Build(int32_t titleWidth, cGTContainer* /*parent*/)
{
    // UpdateTexts and RedrawReading take a non-null title as the sign that the other children
    // exist too, so they must all be created in this one call.
    title_ = std::make_unique<cGTTitleLabel>(1, 20, 10, titleWidth, 16, this);
    value_ = std::make_unique<COpticalPowerValueContainer>(30, 20, 40, 320, 60, 2, labels_, scheme_, this, 0);
    value_->SetFrameShown(1);
    rangeBar_ = std::make_unique<COpticalPowerRangeBarContainer>(4, 20, 125, 320, 25, labels_, scheme_, this);
    rangeBar_->SetFrameShown(1);
    rangeBar_->SetFillStyle(1);
    rangeMinimum_ = std::make_unique<cGTTitleLabel>(5, 20, 150, 80, 16, this);
    rangeMaximum_ = std::make_unique<cGTTitleLabel>(6, 260, 150, 80, 16, this);
    adjustmentWords_ = std::make_unique<cGTTitleLabel>(10, 200, 3, 90, 16, this);
    temperature_ = std::make_unique<cGTTitleLabel>(11, 140, 3, 7, 16, this);
    minimum_ = std::make_unique<cGTTitleLabel>(7, 23, 105, 120, 16, this);
    maximum_ = std::make_unique<cGTTitleLabel>(8, 213, 105, 120, 16, this);
    hold_ = std::make_unique<cGTTitleLabel>(9, 30, 64, 48, 16, this);
    SetShown(1);
}

uint32_t COpticalPowerContainer::SchemeColour(SchemeEntry entry) const
{
    return ToolSchemeWord(scheme_, entry);
}

cGTTitleLabel* COpticalPowerContainer::GetLabel(int32_t id) const
{
    // Gives null both for an unknown id and for a child that is not a title label.
    return dynamic_cast<cGTTitleLabel*>(FindChildById(id));
}

void COpticalPowerContainer::ApplyColours()
{
    SetFillColour(SchemeColour(SchemeEntry::PowerMeterFill));
    SetFrameColour(SchemeColour(SchemeEntry::Outline));
    // The hold label is left out because it has its own text colour and is given no fill; it is
    // handled at the end.
    for (cGTTitleLabel* label : {title_.get(), rangeMinimum_.get(), rangeMaximum_.get(), minimum_.get(), maximum_.get(),
                                 adjustmentWords_.get(), temperature_.get()}) {
        if (label != nullptr) {
            label->SetFillColour(SchemeColour(SchemeEntry::PowerMeterFill));
            label->SetTextColour(SchemeColour(SchemeEntry::PanelText));
        }
    }
    if (value_ != nullptr) {
        value_->SetFillColour(SchemeColour(SchemeEntry::ValueFill));
        value_->SetFrameColour(SchemeColour(SchemeEntry::ValueOutline));
    }
    if (rangeBar_ != nullptr) {
        rangeBar_->SetFillColour(SchemeColour(SchemeEntry::ValueFill));
        rangeBar_->SetFrameColour(SchemeColour(SchemeEntry::BarOutline));
    }
    if (hold_ != nullptr) {
        hold_->SetTextColour(SchemeColour(SchemeEntry::HoldText));
        hold_->SetText(" HOLD ");
    }
}

void COpticalPowerContainer::LabelValueText(int32_t item, int32_t kind, char* buffer, size_t size) const
{
    // Emptied first, so the caller has a terminated string even without a label set.
    buffer[0] = '\0';
    if (labels_ != nullptr) {
        GetLabelText(*labels_, item, kind, buffer, size);
    }
}

uint16_t COpticalPowerContainer::DisplayUnit() const
{
    // The calibration view forces unit 1 whatever the user has chosen; the same unit serves when
    // there is no data.
    if (GetDisplayManager().IsCalibrationView()) {
        return 1;
    }
    const CPowerMeterData* data = GetPowerMeterData();
    return data != nullptr ? data->GetUnit() : 1;
}

void COpticalPowerContainer::FormatPowerText(int32_t value, uint16_t unit, int32_t reference, char* out,
                                             size_t size)
{
    // Conversion comes first, because the formatter only adds the sign, digits and unit text to a
    // value already in that unit.
    const int32_t converted = CPowerMeterData::GetPowerInUnit(value, unit, reference);
    FormatSignedPower(converted, "", PowerUnitText(unit), out, size);
}

void COpticalPowerContainer::UpdateTexts()
{
    if (title_ == nullptr) {
        return;
    }
    // Cleared on each pass; RedrawReading puts the word back afterwards if it is due.
    hold_->SetText("");
    char text[kReadoutTextBytes];
    LabelValueText(110, kLabelCaption, text, sizeof text);
    title_->SetText(text);
    // Item 120 is the upper end of the range and goes to the right-hand label; item 121 is the
    // lower end.
    LabelValueText(120, kLabelValue, text, sizeof text);
    rangeMaximum_->SetText(text);
    LabelValueText(121, kLabelValue, text, sizeof text);
    rangeMinimum_->SetText(text);

    const CPowerMeterData* data = GetPowerMeterData();
    const uint16_t unit = DisplayUnit();
    const int32_t reference = data != nullptr ? data->GetReference(0) : 0;
    if (data != nullptr && data->IsMaxMinModeOn()) {
        // Half the size of the line buffer: at most 31 characters plus the 6 of the prefix make
        // 37, which fits in 64.
        char held[kReadoutTextBytes / 2];
        FormatPowerText(data->GetHeldMaximum(), unit, reference, held, sizeof held);
        std::snprintf(text, sizeof text, "MAX : %s", held);
        maximum_->SetText(text);
        FormatPowerText(data->GetHeldMinimum(), unit, reference, held, sizeof held);
        std::snprintf(text, sizeof text, "MIN : %s", held);
        minimum_->SetText(text);
        maximum_->SetVisible(1);
        minimum_->SetVisible(1);
    } else {
        // Emptied as well as hidden, so no old extreme remains in the labels once the mode is off.
        maximum_->SetText("");
        minimum_->SetText("");
        maximum_->SetVisible(0);
        minimum_->SetVisible(0);
    }

    // Without data the value and the bar both get the no-power mark instead of a number that could
    // pass for a reading.
    const int32_t reading = data != nullptr ? data->GetChannelPower(0) : kNoPowerValue;
    value_->SetPowerValue(reading)->SetPowerUnit(unit)->SetReferenceLevel(reference);
    rangeBar_->SetValue(reading)
        ->SetRangeMaximum(ReadoutSetting(PowerMeterFunction::UpperRangeLimit, true))
        ->SetRangeMinimum(ReadoutSetting(PowerMeterFunction::LowerRangeLimit, true));
    rangeBar_->SetUpperThreshold(data != nullptr ? data->GetUpperThreshold(0) : 0)
        ->SetLowerThreshold(data != nullptr ? data->GetLowerThreshold(0) : 0);
    rangeBar_->SetInsideBarImage(SchemeEntry::BarInside)
        ->SetOutsideBarImage(SchemeEntry::BarOutside)
        ->SetThresholdMarkImage(SchemeEntry::BarMark);

    if (IsToolFactoryMode()) {
        std::snprintf(text, sizeof text, "%d %d", data != nullptr ? data->GetDetectorCalibrationWord(0) : 0,
                      data != nullptr ? data->GetDetectorRawValue(0) : 0);
        adjustmentWords_->SetText(text);
        int32_t temperature = 0;
        FuncDrvReadTemperature(&temperature);
        // A value of 253100 is shown as 25.31. Anything beyond the limit gives an empty label
        // rather than an absurd figure.
        if (temperature >= -kTemperatureLimit && temperature <= kTemperatureLimit) {
            std::snprintf(text, sizeof text, "%3.2f", temperature / 10000.0);
            temperature_->SetText(text);
        } else {
            temperature_->SetText("");
        }
    }
}

void COpticalPowerContainer::RedrawReading()
{
    UpdateTexts();
    if (title_ == nullptr) {
        return;
    }
    value_->Redraw();
    rangeBar_->Redraw();
    minimum_->Redraw();
    maximum_->Redraw();
    // Has to follow UpdateTexts, which has just cleared this label. The caption variant decides
    // whether the word appears.
    hold_->SetText(GetCaptionVariant() != 0 ? "HOLD" : "");
    hold_->Redraw();
    if (IsToolFactoryMode()) {
        adjustmentWords_->Redraw();
        temperature_->Redraw();
    }
}

void DrawPowerRowMark(cGTComponent& target, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      uint32_t colour)
{
    // No colour means no mark at all, the white underline included.
    if (colour == kGtColourNone) {
        return;
    }
    target.DrawLineIn(left + 2, bottom - 2, right - 2, bottom - 2, kGtColourWhite, kGtSolidStyle, kGtSolidPattern,
                      0);
    // For a row from 190 to 214 with right edge 299, mid is 202 and tip 291. The two lines start
    // at 193 and 207 with no length and meet at 200, reaching x 298: a solid triangle pointing
    // right.
    const int32_t mid = (top + bottom) / 2;
    const int32_t tip = right - 8;
    for (int32_t i = 0; i <= 7; ++i) {
        target.DrawLineIn(tip, mid + i - 9, tip + i, mid + i - 9, colour, kGtSolidStyle, kGtSolidPattern, 0);
        target.DrawLineIn(tip, mid - i + 5, tip + i, mid - i + 5, colour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void DrawPowerZeroSetButton(cGTComponent& target, int32_t top, uint32_t fill)
{
    target.FillRectIn(80, top, 200, 24, fill, 0);
    target.DrawRectIn(80, top, 200, 24, kGtColourDarkGrey, 0, 0);
    // The second outline lies one pixel inside the first, hence the size of 198 x 22.
    target.DrawRectIn(81, top + 1, 198, 22, 0x1000F, 0, 0);
    // The point 180, top + 12 is the middle of the 200 x 24 button.
    target.DrawMessageTextIn(180, top + 12, kMsgZeroSet, 1, 1, kGtColourWhite, kGtColourNone, 1, 0);
}

void COpticalPowerContainer::DrawTouchMark(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                           SchemeEntry colourEntry)
{
    DrawPowerRowMark(*this, left, top, right, bottom, SchemeColour(colourEntry));
}

void COpticalPowerContainer::DrawSettingRow(int32_t y, int32_t item, const char* value)
{
    char caption[kReadoutTextBytes];
    LabelValueText(item, kLabelCaption, caption, sizeof caption);
    DrawTextIn(80, y, caption, 0, 0, SchemeColour(SchemeEntry::PanelText), kGtColourNone, 0);
    DrawTextIn(231, y, value, 1, 0, SchemeColour(SchemeEntry::PanelText), kGtColourNone, 0);
}

void COpticalPowerContainer::DrawZeroSetButton()
{
    DrawPowerZeroSetButton(*this, 310, SchemeColour(SchemeEntry::VisibleLightFill));
}

void COpticalPowerContainer::Redraw()
{
    // The children and background are painted only while the panel is shown; the code after this
    // block runs either way.
    if (IsShown() != 0) {
        UpdateTexts();
        cGTContainer::Redraw();
    }
    // The rows below are drawn straight onto the panel, not held as children, so they must come
    // after the background fill or it would cover them.
    RedrawReading();

    char value[kReadoutTextBytes];
    // Mode 0 shows the label set's text. Other modes show the stored number padded to four places,
    // so 850 becomes " 850nm" and 1550 becomes "1550nm".
    if (ReadoutSetting(PowerMeterFunction::WavelengthMode) == 0) {
        LabelValueText(114, kLabelValue, value, sizeof value);
    } else {
        std::snprintf(value, sizeof value, "%4dnm", ReadoutSetting(PowerMeterFunction::WavelengthNanometres, true));
    }
    DrawSettingRow(kReadoutWavelengthRowY, 114, value);
    LabelValueText(115, kLabelValue, value, sizeof value);
    DrawSettingRow(kReadoutModulationRowY, 115, value);
    LabelValueText(124, kLabelValue, value, sizeof value);
    DrawSettingRow(kReadoutUnitRowY, 124, value);
    // Unit 0 is the relative one, and only then does a reference level matter. OnPointer applies
    // the same test, so the row can be tapped only when it is drawn.
    const bool relative = ReadoutSetting(PowerMeterFunction::Unit) == 0;
    if (relative) {
        LabelValueText(119, kLabelValue, value, sizeof value);
        DrawSettingRow(kReadoutReferenceRowY, 119, value);
    }
    DrawZeroSetButton();
    // Read once, so that the text and its touch mark agree within one redraw.
    const bool adjustment = IsToolFactoryMode();
    if (adjustment) {
        DrawTextIn(179, kReadoutAdjustmentRowY, "Adjustment", 1, 0, SchemeColour(SchemeEntry::PanelText), kGtColourNone,
                   0);
    }
    // A mark runs from x 70 to 299 and is 24 high, while the rows are 30 apart, so neighbouring
    // marks do not touch.
    for (const int32_t top : {kReadoutWavelengthRowY, kReadoutModulationRowY, kReadoutUnitRowY}) {
        DrawTouchMark(70, top, 299, top + kReadoutRowHeight, SchemeEntry::PanelText);
    }
    if (relative) {
        DrawTouchMark(70, kReadoutReferenceRowY, 299, kReadoutReferenceRowY + kReadoutRowHeight,
                      SchemeEntry::PanelText);
    }
    if (adjustment) {
        DrawTouchMark(70, kReadoutAdjustmentRowY, 299, kReadoutAdjustmentRowY + kReadoutRowHeight,
                      SchemeEntry::PanelText);
    }
}

void COpticalPowerContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    // Other kinds of pointer event are ignored.
    if (kind != 4) {
        return;
    }
    const LauncherToolViews& views = GetLauncherToolViews();
    TView* control = nullptr;
    int32_t rowTop = 0;
    // Hit areas lie one pixel inside the row: top 190 and height 24 give 191 to 213. A tap between
    // rows, say at y 217, matches nothing.
    if (InsideReadoutArea(x, y, 185, 298, 191, 213)) {
        // The wavelength row has three views, and the current mode decides which one can edit the
        // value shown.
        const int32_t mode = ReadoutSetting(PowerMeterFunction::WavelengthMode);
        control = mode == 0 ? views.opmWavelengthCode
                            : (mode == 1 ? views.opmWavelengthNm : views.opmWavelengthNmOther);
        rowTop = kReadoutWavelengthRowY;
    } else if (InsideReadoutArea(x, y, 185, 298, 221, 243)) {
        control = views.opmModulation;
        rowTop = kReadoutModulationRowY;
    } else if (InsideReadoutArea(x, y, 185, 298, 251, 273)) {
        control = views.opmUnit;
        rowTop = kReadoutUnitRowY;
    } else if (InsideReadoutArea(x, y, 185, 298, 281, 303)) {
        // With another unit the control stays null, so the tap does nothing.
        if (ReadoutSetting(PowerMeterFunction::Unit) == 0) {
            control = views.opmReference;
            rowTop = kReadoutReferenceRowY;
        }
    } else if (InsideReadoutArea(x, y, 81, 279, 311, 333)) {
        // Zero set is an action, not a value to edit, so a request is posted and no view opens.
        PostToolRequest(kAreaPowerMeter, PowerMeterFunction::ZeroSet, 0);
        return;
    } else if (InsideReadoutArea(x, y, 81, 298, 341, 363)) {
        // Outside factory mode the tap is swallowed, as the row is not drawn.
        if (IsToolFactoryMode()) {
            OpenToolView(views.opmAdjustment);
        }
        return;
    }
    // Null here means a tap outside the rows, an undrawn reference row or a view that is not set.
    if (control != nullptr) {
        // Views are placed in absolute coordinates. With the panel at 210, 240 the unit row gives
        // left 395, top 490 and right 508.
        OpenToolViewAt(control, GetAbsoluteX() + 185, GetAbsoluteY() + rowTop, GetAbsoluteX() + 298);
    }
}
