// The tap handling of the measurement-condition panels: runs on the menu
// task, reads the display task's settings without a lock and changes them
// only through requests or the menu system's selectors.

#include "screens/panels/MeasureContainer.h"

#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "screens/panels/MeasurePanelImages.h"
#include "screens/panels/MeasureTouchSelectors.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetRequests.h"

namespace {

// The one event kind that acts; OnPointerEvent takes the others without doing anything.
constexpr int32_t kMeasureTapRelease = 4;
constexpr int32_t kMeasureZoneReach = 19;
constexpr int32_t kMeasureIconZoneWidth = 64;
constexpr int32_t kMeasureAnchorMargin = 20;
constexpr int32_t kMeasurePonZoneLeft = 5;
constexpr int32_t kMeasurePonZoneRight = 27;
constexpr int32_t kMeasureScheduleFunction = 14;
constexpr uint16_t kMeasureListEndCode = 0xFFFF;

void SendMeasureRequest(int32_t area, int32_t function, int32_t value)
{
    SetGramShortPreset(ActionRecord{area, function, value, 0, 0});
}

// Strictly inside (left, right) and (top, bottom).
bool InsideMeasureZone(int32_t x, int32_t y, int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    return left < x && x < right && top < y && y < bottom;
}

// An entry counts only when it is positive and not the end code, so 0, a negative reading and
// 0xFFFF all end the search in ShowNextWavelengthTrace.
bool IsMeasureListEntry(int32_t entry)
{
    return entry > 0 && entry != kMeasureListEndCode;
}

} // namespace

// Leaving Auto thus keeps the range that is in use instead of jumping to a fixed one; the wide
// panel overrides this with a constant.
int32_t CMeasureContainer::RangeAutoOffCode() const
{
    return lumidoc::values::DistanceToDistanceRangeCode(ReadMeasureSetting(DisplaySetting::RangeInUse));
}

int32_t CMeasureContainer::PulseAutoOffCode() const
{
    return lumidoc::values::CheckPulseWidth(ReadMeasureSetting(DisplaySetting::PulseWidthInUse));
}

bool CMeasureContainer::InValueZone(int32_t row, int32_t x, int32_t y) const
{
    const cGTTitleLabel* value = GetRowLabel(row, 3);
    if (value == nullptr || !IsRowShown(row)) {
        return false;
    }
    // A row without a unit label ends at its value label. With the value at x 100 and a unit at x
    // 160, 40 wide, the right bound is 160 + 40 + 19 = 219, so x 101 to 218 hit.
    const cGTTitleLabel* unit = GetRowLabel(row, 4) != nullptr ? GetRowLabel(row, 4) : value;
    return InsideMeasureZone(x, y, value->GetX(), unit->GetX() + unit->GetWidth() + kMeasureZoneReach, value->GetY(),
                             unit->GetY() + unit->GetHeight() - 1);
}

// Bounded by the label alone, without the extra reach of InValueZone: a label at x 10, 30 wide,
// takes x 11 to 38, since both bounds are excluded.
bool CMeasureContainer::InAutoZone(int32_t row, int32_t x, int32_t y) const
{
    const cGTTitleLabel* label = GetRowLabel(row, 2);
    if (label == nullptr || !IsRowShown(row)) {
        return false;
    }
    return InsideMeasureZone(x, y, label->GetX(), label->GetX() + label->GetWidth() - 1, label->GetY(),
                             label->GetY() + label->GetHeight() - 1);
}

// Uses a fixed width rather than the label's own: with the icon at x 10 the right bound is 10 + 64
// + 19 = 93, so x 11 to 92 hit.
bool CMeasureContainer::InIconZone(int32_t x, int32_t y) const
{
    const cGTTitleLabel* icon = GetRowLabel(kMeasureWavelengthRow, 2);
    if (!IsRowShown(kMeasureWavelengthRow)) {
        return false;
    }
    // The icon's row only: the Auto labels below share its column.
    return InsideMeasureZone(x, y, icon->GetX(), icon->GetX() + kMeasureIconZoneWidth + kMeasureZoneReach,
                             icon->GetY(), icon->GetY() + icon->GetHeight() - 1);
}

bool CMeasureContainer::InPonZone(int32_t x, int32_t y) const
{
    const cGTTitleLabel* value = GetRowLabel(kMeasurePulseRow, 3);
    if (!IsRowShown(kMeasurePulseRow)) {
        return false;
    }
    // Centres a zone of the picture's height on the label: a label 30 high gives (30 - 21) / 2 =
    // 4, so rows 4 to 24 below its y hit. The top row counts here, unlike in the strict zones.
    const int32_t top = value->GetY() + (value->GetHeight() - kMeasurePonPictureHeight) / 2;
    // Runs from 4 pixels left of the value label's x to 26 right of it and so overlaps the pulse
    // width's value zone; HandleRowTap therefore has to test this zone first.
    return value->GetX() - kMeasurePonZoneLeft < x && x < value->GetX() + kMeasurePonZoneRight && top <= y &&
           y < top + kMeasurePonPictureHeight;
}

void CMeasureContainer::AnchorSelector(TView* selector, int32_t row, bool open) const
{
    if (selector == nullptr) {
        return;
    }
    const cGTTitleLabel* value = GetRowLabel(row, 3);
    const cGTTitleLabel* end = GetRowLabel(row, 4) != nullptr ? GetRowLabel(row, 4) : value;
    // Absolute positions are needed for the selector, while the tap zones compare panel
    // coordinates; mixing the two would shift it by the panel's own position.
    const int32_t left = value->GetAbsoluteX();
    const int32_t top = value->GetAbsoluteY();
    const int32_t right = end->GetAbsoluteX() + end->GetWidth() + kMeasureAnchorMargin;
    selector->SetRect(PackPoint(left, top), PackPoint(right, top + 1));
    if (open) {
        selector->Open(0);
    }
}

// Steps through the wavelength list in a circle: the shown trace's wavelength is turned into a
// code, looked up among the four entries, and the trace of the following entry is requested.
void CMeasureContainer::ShowNextWavelengthTrace() const
{
    const int32_t code =
        lumidoc::values::NanometresToWavelengthCode(ReadMeasureSetting(DisplaySetting::TraceWavelength));
    constexpr DisplaySetting kList[4] = {DisplaySetting::FirstWavelength, DisplaySetting::SecondWavelength,
                                         DisplaySetting::ThirdWavelength, DisplaySetting::FourthWavelength};
    int32_t entries[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        entries[i] = ReadMeasureSetting(kList[i]);
    }
    // The entry after the match; the first after the last valid entry or
    // when nothing matches.
    int32_t next = entries[0];
    for (int32_t i = 0; i < 4 && IsMeasureListEntry(entries[i]); ++i) {
        if (entries[i] == code) {
            // With entries A, B, 0, 0 a shown A leads to B, and a shown B wraps to A because an
            // invalid entry follows. A match in the fourth place wraps too; i < 3 keeps the read
            // inside the array.
            next = i < 3 && IsMeasureListEntry(entries[i + 1]) ? entries[i + 1] : entries[0];
            break;
        }
    }
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    // An empty list leaves an invalid code in next, and then no request is sent.
    if (!IsMeasureListEntry(next) || gram == nullptr) {
        return;
    }
    // The list holds wavelength codes but slots are looked up by nanometres, hence the conversion
    // back.
    const int32_t slot = gram->FindTraceSlotById(lumidoc::values::WavelengthIndexToNm(next));
    SendMeasureRequest(kAreaAnalysis, AnalysisFunction::CurrentTrace, slot);
}

void CMeasureContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    OnPointerEvent(x, y, kind);
}

int32_t CMeasureContainer::OnPointerEvent(int32_t x, int32_t y, int32_t kind)
{
    // Other event kinds, and any event on a read-only panel, are reported as taken although
    // nothing happens.
    if (kind != kMeasureTapRelease || IsMeasurePanelReadOnly(true)) {
        return 1;
    }
    // Has to precede the zone tests, which take their geometry from the labels.
    if (GetLabel(0) == nullptr) {
        return 0;
    }
    const bool realtime = GetInstrumentStatus().IsRealtimeRunning();
    if (InIconZone(x, y)) {
        // A tap on the icon is taken even when switching is blocked, so it does not go on to the
        // rows.
        if (!realtime && ReadMeasureSetting(DisplaySetting::MenuFunction) != kMeasureScheduleFunction) {
            ShowNextWavelengthTrace();
        }
        return 1;
    }
    // In mode 0 the wavelength is the only row that responds; taps elsewhere are taken without
    // effect and HandleRowTap is not reached.
    if (ReadMeasureSetting(DisplaySetting::AcquisitionMode) == 0) {
        if (InValueZone(kMeasureWavelengthRow, x, y)) {
            AnchorSelector(GetMeasureTouchSelectors().simpleWavelength, kMeasureWavelengthRow, true);
        }
        return 1;
    }
    return HandleRowTap(x, y);
}

// The first matching zone decides, so the order of the branches matters where zones overlap. An
// action that is blocked by the current settings still returns 1; 0 means that the tap lay outside
// the zones tested here.
int32_t CMeasureContainer::HandleRowTap(int32_t x, int32_t y)
{
    const MeasureTouchSelectors& selectors = GetMeasureTouchSelectors();
    const bool realtime = GetInstrumentStatus().IsRealtimeRunning();
    const bool rangeAuto = IsMeasureRangeAuto();
    const bool pulseAuto = IsMeasurePulseAuto();
    if (InValueZone(kMeasureWavelengthRow, x, y)) {
        TView* selector = selectors.wavelengthDialog;
        // A running real-time measurement outranks mode 5, and the general dialog is what remains
        // for the other modes.
        if (realtime) {
            selector = selectors.realtimeWavelength;
        } else if (ReadMeasureSetting(DisplaySetting::AcquisitionMode) == 5) {
            selector = selectors.detailWavelength;
        }
        AnchorSelector(selector, kMeasureWavelengthRow, true);
    } else if (InAutoZone(kMeasureRangeRow, x, y)) {
        if (!realtime) {
            // The value 1 switches Auto on; when Auto is already on, a concrete range code
            // replaces it and so switches it off.
            SendMeasureRequest(kAreaAcquisition, AcquisitionFunction::DistanceRange,
                               rangeAuto ? RangeAutoOffCode() : 1);
        }
    } else if (InValueZone(kMeasureRangeRow, x, y)) {
        AnchorSelector(selectors.distanceRange, kMeasureRangeRow, true);
    } else if (InPonZone(x, y)) {
        // State 1 becomes 0 and any other state becomes 1. A refused toggle still ends the chain,
        // so the tap does not open the pulse width selector underneath.
        if (ReadMeasureSetting(DisplaySetting::PonSelectable) != 0 && !pulseAuto && !realtime) {
            SendMeasureRequest(kAreaAcquisition, AcquisitionFunction::PonState,
                               ReadMeasureSetting(DisplaySetting::PonState) == 1 ? 0 : 1);
        }
    } else if (InAutoZone(kMeasurePulseRow, x, y)) {
        // An Auto range locks the pulse width: neither its Auto switch nor its selector responds.
        if (!rangeAuto) {
            SendMeasureRequest(kAreaAcquisition, AcquisitionFunction::PulseWidth, pulseAuto ? PulseAutoOffCode() : 1);
        }
    } else if (InValueZone(kMeasurePulseRow, x, y)) {
        if (!rangeAuto) {
            AnchorSelector(selectors.pulseWidth, kMeasurePulseRow, true);
        }
    } else if (InAutoZone(kMeasureAttenuationRow, x, y) || InValueZone(kMeasureAttenuationRow, x, y)) {
        // Both attenuation zones share this condition, which is why the Auto zone is tested again
        // below to tell them apart.
        if (pulseAuto || ReadMeasureSetting(DisplaySetting::AverageMethod) != 1) {
            return 1;
        }
        if (InAutoZone(kMeasureAttenuationRow, x, y)) {
            const bool attenuationAuto = ReadMeasureSetting(DisplaySetting::AttenuationCode) == 1;
            SendMeasureRequest(kAreaAcquisition, AcquisitionFunction::Attenuation,
                               attenuationAuto ? lumidoc::values::EncodeAttenuationStep(
                                                     ReadMeasureSetting(DisplaySetting::AttenuationInUse))
                                               : 1);
        } else {
            AnchorSelector(selectors.attenuation, kMeasureAttenuationRow, true);
        }
    } else if (InValueZone(kMeasureAveragingRow, x, y)) {
        if (!IsMeasureAveragingFixed()) {
            // Both lists are only positioned here, because the switcher opens one of them.
            // Anchoring has to come first, or the list could open at an old position.
            AnchorSelector(selectors.averageTimes, kMeasureAveragingRow, false);
            AnchorSelector(selectors.averageDuration, kMeasureAveragingRow, false);
            if (selectors.averagingSwitcher != nullptr) {
                selectors.averagingSwitcher->Open(0);
            }
        }
    } else if (InValueZone(kMeasureIorRow, x, y)) {
        AnchorSelector(selectors.groupIndex, kMeasureIorRow, true);
    } else {
        return 0;
    }
    return 1;
}
