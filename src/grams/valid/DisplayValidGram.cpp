/*
 * Checks display settings before they are stored, reads several of them back from the system
 * settings, and turns the current viewer's visible window into distance, level and caption values.
 * A range-checked setter passes an accepted value to the base class and answers a refused one with
 * 0, leaving the stored value alone. The distance queries combine the owner's viewer with the
 * trace scaling of the Acquisition area and the unit of the Analysis area, and give -1 without a
 * viewer. RestoreFromRomGram sends the factory display values through the setters, so they meet
 * the same limits.
 */
#include "grams/valid/DisplayValidGram.h"

#include "grams/system/SystemSettingsReader.h"
#include "grams/valid/EventListViews.h"
#include "grams/valid/RomContainer.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/TraceModelViews.h"
#include "platform/values/ValueConversions.h"
#include "trace/markers/IEventList.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>

using namespace lumidoc::values;

namespace {

constexpr uint16_t kDisplayValidLastDigit = 4;     // functions 20 and 21
constexpr uint16_t kDisplayValidLastFunction22 = 2;
constexpr uint16_t kDisplayValidLastColor = 3;
constexpr int32_t kDisplayValidNoValue = -1;
constexpr int32_t kDisplayValidDivisions = 10;
constexpr int32_t kDisplayValidDistanceDigits = 4; // step of the per-division distance
// Ten thousand tenths of a metre make a kilometre and the window has ten divisions, so dividing a
// span by 100000 gives kilometres per division.
constexpr double kDisplayValidSpanScale = 100000.0;
constexpr double kDisplayValidDistanceScale = 1000000.0;
constexpr size_t kDisplayValidCaptionText = 257;
constexpr size_t kDisplayValidCaptionLimit = 50;
constexpr size_t kDisplayValidCaptionCut = 48;

} // namespace

bool CDisplayValidGram::IsColorAccepted(uint16_t value)
{
    // The argument is unsigned, so a negative number passed in wraps to a large one and is
    // refused: -1 arrives as 65535.
    return value <= kDisplayValidLastColor;
}

bool CDisplayValidGram::IsSwitchAccepted(uint16_t value)
{
    return value <= 1;
}

void RegisterDisplayValidGram()
{
    RegisterGramKind(kAreaDisplay, GramKind::Valid, &MakeGram<CDisplayValidGram>);
}

// ---- Range-checked setters ----

int32_t CDisplayValidGram::SetFunction4(uint16_t value)
{
    // The 0 for a refused value is returned without calling the base class, so the current setting
    // survives; the setters below follow the same pattern.
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetFunction4(value) : 0;
}

int32_t CDisplayValidGram::SetFunction6(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetFunction6(value) : 0;
}

int32_t CDisplayValidGram::SetFunction8(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetFunction8(value) : 0;
}

int32_t CDisplayValidGram::SetCursorType(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetCursorType(value) : 0;
}

int32_t CDisplayValidGram::SetDigitDistance(uint16_t value)
{
    return value <= kDisplayValidLastDigit ? CDisplayBaseGram::SetDigitDistance(value) : 0;
}

int32_t CDisplayValidGram::SetDigitDecibel(uint16_t value)
{
    return value <= kDisplayValidLastDigit ? CDisplayBaseGram::SetDigitDecibel(value) : 0;
}

int32_t CDisplayValidGram::SetFunction22(uint16_t value)
{
    return value <= kDisplayValidLastFunction22 ? CDisplayBaseGram::SetFunction22(value) : 0;
}

int32_t CDisplayValidGram::SetAline(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetAline(value) : 0;
}

int32_t CDisplayValidGram::SetSecondCursor(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetSecondCursor(value) : 0;
}

int32_t CDisplayValidGram::SetOverviewDisplay(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetOverviewDisplay(value) : 0;
}

int32_t CDisplayValidGram::SetMarkerInformation(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetMarkerInformation(value) : 0;
}

int32_t CDisplayValidGram::SetColor(uint16_t value)
{
    return IsColorAccepted(value) ? CDisplayBaseGram::SetColor(value) : 0;
}

int32_t CDisplayValidGram::SetCursorDecibelValue(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetCursorDecibelValue(value) : 0;
}

int32_t CDisplayValidGram::SetEventAutoZoom(uint16_t value)
{
    return IsSwitchAccepted(value) ? CDisplayBaseGram::SetEventAutoZoom(value) : 0;
}

// ---- Display settings of the system manager ----

uint16_t CDisplayValidGram::GetFunction4() { return GetSystemSettingsReader().GetDisplaySetting(4); }
// These getters ask the system settings reader, not the base class the setters write through, so
// check both paths before changing either. The argument has to match the number under which the
// reader knows the setting.
uint16_t CDisplayValidGram::GetFunction6() { return GetSystemSettingsReader().GetDisplaySetting(6); }
uint16_t CDisplayValidGram::GetDigitDistance() { return GetSystemSettingsReader().GetDisplaySetting(20); }
uint16_t CDisplayValidGram::GetDigitDecibel() { return GetSystemSettingsReader().GetDisplaySetting(21); }
uint16_t CDisplayValidGram::GetAline() { return GetSystemSettingsReader().GetDisplaySetting(24); }
uint16_t CDisplayValidGram::GetSecondCursor() { return GetSystemSettingsReader().GetDisplaySetting(25); }
uint16_t CDisplayValidGram::GetColor() { return GetSystemSettingsReader().GetDisplaySetting(32); }
uint16_t CDisplayValidGram::GetCursorDecibelValue() { return GetSystemSettingsReader().GetDisplaySetting(34); }
uint16_t CDisplayValidGram::GetEventAutoZoom() { return GetSystemSettingsReader().GetDisplaySetting(37); }
uint16_t CDisplayValidGram::GetScale() { return GetSystemSettingsReader().GetDisplaySetting(42); }
uint16_t CDisplayValidGram::GetWaveExpand() { return GetSystemSettingsReader().GetDisplaySetting(44); }

// The marker information is hidden while the wave is expanded.
uint16_t CDisplayValidGram::GetMarkerInformation()
{
    // Only the answer is masked. The setting itself is untouched and shows again once
    // GetWaveExpand no longer returns 1.
    return GetWaveExpand() == 1 ? 0 : GetSystemSettingsReader().GetDisplaySetting(28);
}

// ---- The visible window of the viewer in use ----

// The left edge as a position (offset and step of the current trace, as the
// Acquisition area reads them), as a distance in the system unit and the
// distance digits, with the group index of the current wavelength.
int32_t CDisplayValidGram::LeftEdgeDistance(bool fromReference)
{
    const CGram* owner = GetOwner();
    const IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    const int32_t left = viewer != nullptr ? viewer->GetStartPoint() : -1;
    if (left < 0) {
        return kDisplayValidNoValue;
    }
    // The owner needs no further check: a left edge of 0 or more can only have come from a viewer,
    // and the viewer from the owner.
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    // Without an Acquisition area the offset and step are 0 and the calculation goes on, instead
    // of giving no value at once.
    const int32_t offset = acquisition != nullptr ? acquisition->GetOffset() : 0;
    const int32_t step = acquisition != nullptr ? acquisition->GetSamplingIntervalValue() : 0;
    const int32_t leftPosition = SampleIndexToPosition(offset, step, left);
    if (leftPosition < 0) {
        return kDisplayValidNoValue;
    }
    // Stays 0 when no reference is wanted or no event list exists, so GetDistanceLeft and
    // GetLeftEdgeAbsoluteDistance then agree.
    int32_t referencePosition = 0;
    if (fromReference) {
        if (IEventList* list = owner->GetCurrentEventList()) {
            const CEventListDistanceReference reference(list);
            referencePosition = std::max(GetDistanceReferencePosition(&reference, offset, step), 0);
        }
    }
    const int32_t groupIndex = acquisition != nullptr ? acquisition->GetIndexOfRefraction() : 0;
    CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
    const int32_t unit = analysis != nullptr ? analysis->GetDistanceUnit() : 0;
    return PositionSpanToDistanceRounded(leftPosition, referencePosition, groupIndex, unit, GetDigitDistance());
}

int32_t CDisplayValidGram::GetDistanceLeft()
{
    return LeftEdgeDistance(true);
}

int32_t CDisplayValidGram::GetLeftEdgeAbsoluteDistance()
{
    return LeftEdgeDistance(false);
}

int32_t CDisplayValidGram::GetFunction16()
{
    const int32_t left = GetDistanceLeft();
    const int32_t perDivision = GetDivideDistance();
    // Both parts are tested before the sum, since -1 would otherwise enter it as a distance: -1 +
    // 10 * 2000000 would look like a valid 19999999.
    if (left == kDisplayValidNoValue || perDivision == kDisplayValidNoValue) {
        return kDisplayValidNoValue;
    }
    // The right edge is the left edge plus ten divisions: 1500000 + 10 * 2000000 = 21500000. It is
    // built from the rounded division, so it agrees with the value GetDivideDistance returns
    // rather than with the exact end of the window.
    return left + kDisplayValidDivisions * perDivision;
}

// The zoom span (tenths of a metre) per division in the system unit.
int32_t CDisplayValidGram::GetDivideDistance()
{
    const CGram* owner = GetOwner();
    const IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    const int32_t span = viewer != nullptr ? viewer->GetZoomSpan() : 0;
    CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
    const DistanceUnit* unit = FindDistanceUnit(analysis != nullptr ? analysis->GetDistanceUnit() : 0);
    if (span <= 0 || unit == nullptr) {
        return kDisplayValidNoValue;
    }
    // A span of 200000 (20 km) gives 2 km per division; with a unit factor of 1 that becomes
    // 2000000, a count of millionths of the unit. The constant is a double, so a span below 100000
    // does not divide to 0.
    const int32_t distance =
        TruncateToInt32(span / kDisplayValidSpanScale * unit->factorPerKm * kDisplayValidDistanceScale);
    return RoundToDigits(distance, kDisplayValidDistanceDigits);
}

int32_t CDisplayValidGram::GetDecibelUpper()
{
    const CGram* owner = GetOwner();
    const IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    return viewer != nullptr ? AddRoundingHalf(viewer->GetLevelPosition(), GetDigitDecibel()) : kDisplayValidNoValue;
}

uint16_t CDisplayValidGram::GetDivideDecibel()
{
    const CGram* owner = GetOwner();
    const IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    const int32_t scale = viewer != nullptr ? viewer->GetLevelScale() : kDisplayValidNoValue;
    // The value passes through 16 signed bits into an unsigned type, so a missing viewer's -1
    // reaches the caller as 65535 and a test for a negative result never matches.
    return static_cast<uint16_t>(static_cast<int16_t>(scale));
}

void CDisplayValidGram::GetCaptionText(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    // The shortening works on this local copy, so the viewer's label stays as it is. Without a
    // label the array remains empty, and the caller's buffer still gets an empty string.
    char text[kDisplayValidCaptionText] = {};
    const CGram* owner = GetOwner();
    const IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    if (const char* caption = viewer != nullptr ? viewer->GetLabelText() : nullptr) {
        CopyStringBounded(text, caption, sizeof text);
    }
    ShortenLongText(text, kDisplayValidCaptionLimit, kDisplayValidCaptionCut);
    CopyStringBounded(buffer, text, size);
}

void CDisplayValidGram::QueryFunction33(void* result)
{
    // The untyped pointer carries no size, so the caller has to supply at least kCaptionBufferSize
    // bytes; null is caught by GetCaptionText.
    GetCaptionText(static_cast<char*>(result), kCaptionBufferSize);
}

// ---- Factory defaults ----

int32_t CDisplayValidGram::RestoreFromRomGram()
{
    const CGram* owner = GetOwner();
    CGram* rom = GetRomContainer();
    CDisplayBaseGram* romDisplay = rom != nullptr ? rom->GetDisplayGram() : nullptr;
    // A missing factory container or Display area skips these settings, but the Misc and Menu
    // resets near the end still run.
    if (romDisplay != nullptr) {
        // In this order, through the setters: a refused value keeps the current one.
        SetFunction8(romDisplay->GetFunction8());
        SetCursorType(romDisplay->GetCursorType());
        SetFunction22(romDisplay->GetFunction22());
        SetFunction26(romDisplay->GetFunction26());
        SetSecondCursor(romDisplay->GetSecondCursor());
        SetAline(romDisplay->GetAline());
        SetOverviewDisplay(romDisplay->GetOverviewDisplay());
        SetMarkerInformation(romDisplay->GetMarkerInformation());
        SetDigitDecibel(romDisplay->GetDigitDecibel());
        SetDigitDistance(romDisplay->GetDigitDistance());
        SetEventAutoZoom(romDisplay->GetEventAutoZoom());
        SetCursorDecibelValue(romDisplay->GetCursorDecibelValue());
        SetFunction38(romDisplay->GetFunction38());
        SetFunction39(romDisplay->GetFunction39());
    }
    // The File area's two switches without function numbers (block words 2
    // and 10).
    CFileBaseGram* file = owner != nullptr ? owner->GetFileGram() : nullptr;
    CFileBaseGram* romFile = rom != nullptr ? rom->GetFileGram() : nullptr;
    if (file != nullptr && romFile != nullptr) {
        // The casts rely on both areas using the FileBlock layout. The two words are written
        // straight into the block, and the rest of the File area is kept.
        auto* own = static_cast<FileBlock*>(file->GetDataBlock());
        const auto* factory = static_cast<const FileBlock*>(romFile->GetDataBlock());
        own->unused2 = factory->unused2;
        own->unused10 = factory->unused10;
    }
    if (romDisplay != nullptr) {
        SetColor(romDisplay->GetColor());
        SetWaveExpand(romDisplay->GetWaveExpand());
    }
    // These are fixed values, not factory ones, so they apply even when the factory container is
    // missing.
    if (CMiscBaseGram* misc = owner != nullptr ? owner->GetMiscGram() : nullptr) {
        misc->SetFunction74(0);
        misc->SetReturnLossMode(0);
    }
    if (CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr) {
        menu->SetFunction141(1);
    }
    return 0;
}
