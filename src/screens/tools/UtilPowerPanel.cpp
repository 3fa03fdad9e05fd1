/*
 * Implements the two optical power panels on a common base that fixes the order of drawing and
 * touch handling. The base's Redraw asks the derived panel for one reading and feeds it to both
 * the value display and the range bar, then calls the derived hooks for extras and detail rows.
 * The meter panel takes its measured values from the power meter data and its range limits from
 * settings, while the checker panel takes its whole reading from settings. Touches in the detail
 * area are tested against fixed rectangles that repeat the positions used in drawing, so the two
 * must be changed together.
 */
#include "screens/tools/UtilPowerPanel.h"

#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "params/values/LabelSet.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/DisplayManager.h"
#include "screens/tools/ToolPanelSupport.h"

#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kPowerTextBytes = 64;

CPowerMeterData* LauncherPowerMeterData()
{
    // Null without a settings container; callers must test the result.
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    return gram != nullptr ? gram->GetPowerMeterManager() : nullptr;
}

int32_t ReadPowerMeter(uint16_t function, bool wide = false)
{
    return ReadToolSetting(kAreaPowerMeter, function, 0, wide);
}

int32_t ReadPowerChecker(uint16_t function, bool wide = false)
{
    return ReadToolSetting(kAreaPowerMonitor, function, 0, wide);
}

} // namespace

// The child widgets take this panel as parent and sit at panel coordinates. The right scale label
// ends at x 217 (181 + 36), level with the right edge of the value and the bar (5 + 212).
CUtilPowerPanel::CUtilPowerPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                                 ColourScheme* scheme, cGTContainer* parent, SchemeEntry backgroundWord, int32_t style,
                                 int32_t detailHeight)
    : CUtilDetailToolPanel(id, x, y, width, height, labels, scheme, parent, backgroundWord, detailHeight),
      value_(0, 5, 3, 212, 50, style, labels, scheme, this, 1),
      rangeBar_(1, 5, 55, 212, 16, labels, scheme, this),
      leftScale_(2, 5, 73, 36, 17, this),
      rightScale_(3, 181, 73, 36, 17, this)
{
    value_.SetFrameShown(1);
    rangeBar_.SetFrameShown(1);
    rangeBar_.SetFillStyle(1);
    rightScale_.SetHorizontalAlignment(2);
}

void CUtilPowerPanel::ApplyLayout(bool full)
{
    ApplyDetailLayout(full, 45, 21);
}

void CUtilPowerPanel::DrawScaleLabel(cGTTitleLabel& label, int32_t item)
{
    // Starts empty, so without a label set the label is given an empty text and does not keep an
    // old one.
    char text[kPowerTextBytes] = {};
    if (GetLabelSet() != nullptr) {
        GetLabelText(*GetLabelSet(), item, kLabelValue, text, sizeof text);
    }
    label.SetText(text);
    label.SetFillColour(kGtColourNone);
    label.SetTextColour(SchemeWord(SchemeEntry::PanelText));
    label.Redraw();
}

void CUtilPowerPanel::Redraw()
{
    const bool full = LauncherFullLayout.load() != 0;
    // The layout comes first because everything after it draws into the panel's current size.
    ApplyLayout(full);
    DrawPanelBackground();
    // One reading serves the value and the bar, so both show the same measurement even if a new
    // one arrives during the redraw.
    const UtilPowerReading reading = ReadPower();
    value_.SetPowerValue(reading.value)->SetPowerUnit(reading.unit)->SetReferenceLevel(reading.reference);
    value_.SetFillColour(SchemeWord(SchemeEntry::ValueFill));
    value_.SetFrameColour(SchemeWord(SchemeEntry::ValueOutline));
    value_.Redraw();
    DrawTitle(Title());
    rangeBar_.SetValue(reading.value)->SetRangeMaximum(reading.maximum)->SetRangeMinimum(reading.minimum);
    rangeBar_.SetUpperThreshold(reading.upper)->SetLowerThreshold(reading.lower);
    rangeBar_.SetInsideBarImage(SchemeEntry::BarInside)
        ->SetOutsideBarImage(SchemeEntry::BarOutside)
        ->SetThresholdMarkImage(SchemeEntry::BarMark);
    rangeBar_.SetFillColour(SchemeWord(SchemeEntry::ValueFill));
    rangeBar_.SetFrameColour(SchemeWord(SchemeEntry::BarOutline));
    rangeBar_.Redraw();
    DrawScaleLabel(rightScale_, RightScaleItem());
    DrawScaleLabel(leftScale_, LeftScaleItem());
    DrawExtras();
    // The detail rows depend on the open state alone, while the tab that toggles them is drawn
    // only in the full layout.
    if (AreDetailsShown()) {
        DrawDetails();
    }
    if (full) {
        DrawDetailTab(AreDetailsShown());
    }
    DrawCloseBox();
}

void CUtilPowerPanel::OnRelease(int32_t x, int32_t y)
{
    if (InDetailTab(x, y)) {
        ToggleDetails();
    } else if (InCloseBox(x, y)) {
        // The tool is stopped before the panel is hidden, through the hook that each derived panel
        // fills with its own stop step.
        StopTool();
        SetShown(false);
    } else if (AreDetailsShown()) {
        // Reached only with the details open, so the derived handlers need not test for that
        // themselves.
        OnDetailRelease(x, y);
    }
}

CUtilOpmPanel::CUtilOpmPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent)
    : CUtilPowerPanel(id, x, y, width, height, labels, scheme, parent, SchemeEntry::PowerMeterFill, 2, 294)
{
}

UtilPowerReading CUtilOpmPanel::ReadPower() const
{
    // These starting values stand when there is no power meter data: no value, unit 1, and zero
    // for the reference and both thresholds. The range limits come from settings and are not
    // replaced below.
    UtilPowerReading reading{kNoPowerValue,
                             1,
                             0,
                             ReadPowerMeter(PowerMeterFunction::UpperRangeLimit, true),
                             ReadPowerMeter(PowerMeterFunction::LowerRangeLimit, true),
                             0,
                             0};
    if (const CPowerMeterData* data = LauncherPowerMeterData()) {
        reading.value = data->GetChannelPower(0);
        reading.unit = data->GetUnit();
        reading.reference = data->GetReference(0);
        reading.upper = data->GetUpperThreshold(0);
        reading.lower = data->GetLowerThreshold(0);
    }
    return reading;
}

void CUtilOpmPanel::FormatWavelength(char* buffer, size_t size) const
{
    // Ends the buffer at once, so it holds a valid text even if the lookup writes nothing.
    buffer[0] = '\0';
    // Mode 0 names the wavelength by a code that is looked up as text; other modes print the
    // nanometres padded to four places, so 1550 gives "1550nm" and 850 gives " 850nm" with a
    // leading space.
    if (ReadPowerMeter(PowerMeterFunction::WavelengthMode) == 0) {
        const int32_t textId = lumidoc::messages::FindTextIdByCode(
                lumidoc::messages::WavelengthTexts,
                static_cast<uint16_t>(ReadPowerMeter(PowerMeterFunction::WavelengthChoice)));
        GetMessageTextById(textId, buffer, static_cast<int32_t>(size));
    } else {
        std::snprintf(buffer, size, "%4dnm", ReadPowerMeter(PowerMeterFunction::WavelengthNanometres, true));
    }
}

void CUtilOpmPanel::DrawExtras()
{
    char wavelength[kPowerTextBytes];
    FormatWavelength(wavelength, sizeof wavelength);
    DrawTextIn(10, 38, wavelength, 0, 0, kGtColourDarkGrey, kGtColourNone, 5);
}

void CUtilOpmPanel::DrawDetails()
{
    // In mode 0 the row needs only its label item. In the other modes the text is formatted here
    // and passed in, the same text that DrawExtras shows under the value.
    if (ReadPowerMeter(PowerMeterFunction::WavelengthMode) == 0) {
        DrawDetailRow(104, 114);
    } else {
        char wavelength[kPowerTextBytes];
        FormatWavelength(wavelength, sizeof wavelength);
        DrawDetailRowWithValue(104, 114, wavelength);
    }
    DrawDetailRow(134, 115);
    DrawDetailRow(164, 124);
    // The reference row exists only while the unit reads 0. OnDetailRelease repeats this test, and
    // both must change together or a hidden row would react.
    if (ReadPowerMeter(PowerMeterFunction::Unit) == 0) {
        DrawDetailRow(192, 119);
    }
    DrawToolButton(10, 222, kMsgZeroSet, true);
    if (IsToolFactoryMode()) {
        DrawCentredText(110, 252, "Adjustment");
        DrawRowArrow(5, 252, 211, 276, SchemeWord(SchemeEntry::PanelText));
    }
}

void CUtilOpmPanel::StopTool()
{
    RunPowerMeterTool(false);
}

void CUtilOpmPanel::OnDetailRelease(int32_t x, int32_t y)
{
    const LauncherToolViews& views = GetLauncherToolViews();
    if (Inside(x, y, 8, 233, 104, 128)) {
        const int32_t mode = ReadPowerMeter(PowerMeterFunction::WavelengthMode);
        // Three selectors share this row: the code list for mode 0, one nanometre selector for
        // mode 1 and another for any other mode.
        OpenSelectorAtRow(mode == 0 ? views.opmWavelengthCode
                                    : (mode == 1 ? views.opmWavelengthNm : views.opmWavelengthNmOther),
                          104);
    } else if (Inside(x, y, 8, 233, 134, 158)) {
        OpenSelectorAtRow(views.opmModulation, 134);
    } else if (Inside(x, y, 8, 233, 164, 188)) {
        OpenSelectorAtRow(views.opmUnit, 164);
    } else if (Inside(x, y, 8, 233, 192, 216)) {
        // A touch on the row while it is not drawn ends in this branch and does nothing.
        if (ReadPowerMeter(PowerMeterFunction::Unit) == 0) {
            OpenSelectorAtRow(views.opmReference, 192);
        }
    } else if (Inside(x, y, 10, 212, 222, 246)) {
        PostToolRequest(kAreaPowerMeter, PowerMeterFunction::ZeroSet, 0);
    } else if (Inside(x, y, 10, 211, 252, 276)) {
        // Factory mode is read again at the touch, so the row stops reacting once the mode ends,
        // even if it is still on the screen.
        if (IsToolFactoryMode()) {
            OpenToolView(views.opmAdjustment);
        }
    }
}

// The detail height is 30 less than the power meter's 294: there is no modulation row, so the
// zero-set button and the adjustment row sit 30 pixels higher, at 192 and 222.
CUtilOpcPanel::CUtilOpcPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent)
    : CUtilPowerPanel(id, x, y, width, height, labels, scheme, parent, SchemeEntry::PowerCheckerFill, 1, 264)
{
}

UtilPowerReading CUtilOpcPanel::ReadPower() const
{
    // The braces fill the reading by position, so this list must follow the field order of
    // UtilPowerReading. Note that the lower threshold comes before the upper one.
    return {ReadPowerChecker(PowerMonitorFunction::MeasurementData, true),
            static_cast<uint16_t>(ReadPowerChecker(PowerMonitorFunction::Unit)),
            ReadPowerChecker(PowerMonitorFunction::Reference, true),
            ReadPowerChecker(PowerMonitorFunction::MaxValue, true),
            ReadPowerChecker(PowerMonitorFunction::MinValue, true),
            ReadPowerChecker(PowerMonitorFunction::LowerThreshold, true),
            ReadPowerChecker(PowerMonitorFunction::UpperThreshold, true)};
}

void CUtilOpcPanel::DrawDetails()
{
    DrawDetailRow(104, 175);
    DrawDetailRow(134, 180);
    // As on the meter panel, the reference row is tied to unit 0 and its touch area makes the same
    // test.
    if (ReadPowerChecker(PowerMonitorFunction::Unit) == 0) {
        DrawDetailRow(164, 181);
    }
    DrawToolButton(10, 192, kMsgZeroSet, true);
    if (IsToolFactoryMode()) {
        DrawCentredText(110, 222, "Adjustment");
        DrawRowArrow(5, 222, 211, 246, SchemeWord(SchemeEntry::PanelText));
        // In factory mode the value of label item 179 is added at y 73, the line of the two scale
        // labels. Without a label set the text stays empty.
        char value[kPowerTextBytes] = {};
        if (GetLabelSet() != nullptr) {
            GetLabelText(*GetLabelSet(), 179, kLabelValue, value, sizeof value);
        }
        DrawTextIn(131, 73, value, 2, 0, SchemeWord(SchemeEntry::PanelText), kGtColourNone, 0);
    }
}

void CUtilOpcPanel::StopTool()
{
    // Also clears the OPM running status, which the LS panel's ON button tests, so closing this
    // panel lifts that refusal.
    RunPowerCheckerTool(false);
}

void CUtilOpcPanel::OnDetailRelease(int32_t x, int32_t y)
{
    const LauncherToolViews& views = GetLauncherToolViews();
    if (Inside(x, y, 8, 233, 104, 128)) {
        OpenSelectorAtRow(views.opcWavelength, 104);
    } else if (Inside(x, y, 8, 233, 134, 158)) {
        OpenSelectorAtRow(views.opcUnit, 134);
    } else if (Inside(x, y, 8, 233, 164, 188)) {
        if (ReadPowerChecker(PowerMonitorFunction::Unit) == 0) {
            OpenSelectorAtRow(views.opcReference, 164);
        }
    } else if (Inside(x, y, 10, 212, 192, 216)) {
        // Posted without a condition: the button is drawn whenever the details are open, whatever
        // the unit or mode.
        PostToolRequest(kAreaPowerMonitor, PowerMonitorFunction::ZeroSet, 0);
    } else if (Inside(x, y, 10, 211, 222, 246)) {
        if (IsToolFactoryMode()) {
            OpenToolView(views.opcDialog);
        }
    }
}
