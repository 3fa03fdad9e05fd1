// CAcquisitionAnalysisGram: the sampling of the traces (sampling interval,
// data-point limit, the steps of the measurement entries) and the automatic
// conditions the unit proposes.

#include "grams/analysis/AcquisitionAnalysisGram.h"

#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/valid/RomContainer.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ResolutionChoice.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformOverview.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <array>

namespace {

namespace values = lumidoc::values;

// These two request codes ask SetSamplingInterval to work out the step from the pulse width and
// range. It takes any other request value as a resolution code and converts it directly.
constexpr uint16_t kSamplingNormal = 0x4000;
constexpr uint16_t kSamplingHighResolution = 0x8000;
// Sampling modes of the acquisition record.
constexpr int32_t kSamplingModeFixed = 0;
constexpr int32_t kSamplingModeNormal = 1;
constexpr int32_t kSamplingModeHighResolution = 2;
// Marker kinds run from 0 to 5. The count also sizes marker_, whose initialiser lists six times
// -1: with a larger count, the added elements would start at 0, which counts as a set position.
constexpr int32_t kSamplingMarkerPoints = 6;
// The upper bound on the entries that functions 102 and 103 visit.
constexpr int32_t kSamplingEntries = 4;
// A 10 ns pulse is sampled at 100 where the choice gives 50.
constexpr int32_t kSamplingShortPulse = 10;
constexpr int32_t kSamplingShortPulseStep = 50;
constexpr int32_t kSamplingShortPulseWiderStep = 100;
constexpr uint16_t kSamplingAverageByCount = 1;
constexpr int32_t kSamplingMenuPonRaise = 9;
// Raised automatic pulse widths for a PON measurement in menu function 9:
// up to range code 5 at least 200 ns, up to 200 at least 500, up to 500 at
// least 5000.
struct SamplingPonRaise {
    // Inclusive: a range code equal to upToRange still belongs to this row.
    uint16_t upToRange;
    uint16_t pulseWidth;
};
// The rows must stay in ascending range order, because SelectAutoPulseWidth takes the first row
// whose limit is not below the range code.
constexpr std::array<SamplingPonRaise, 3> kSamplingPonRaises = {{{5, 200}, {200, 500}, {500, 5000}}};
constexpr uint16_t kSamplingPresetSetting = 5; // Acquisition function 15

// A negative point means unset and stays -1, so it never enters the offset and step arithmetic.
// With offset 0 and step 50, point 200 becomes position 10000.
int32_t SamplingPosition(int32_t offset, int32_t step, int32_t point)
{
    return point < 0 ? -1 : values::SampleIndexToPosition(offset, step, point);
}

// The inverse of SamplingPosition, normally called with the new offset and step: position 10000
// with offset 0 and step 100 is point 100, where step 50 had it at point 200.
int32_t SamplingPoint(int32_t offset, int32_t step, int32_t position)
{
    return position < 0 ? -1 : values::PositionToSampleIndex(offset, step, position);
}

// Answers null without a table, a reference event or its item, and callers then leave the
// reference unset.
IMarker* SamplingReferenceMarker(IEventList* table)
{
    CEventItem* reference = table != nullptr && table->HasReferenceEvent() ? table->GetReferenceItem() : nullptr;
    return reference != nullptr ? reference->GetMarker() : nullptr;
}

// What refers to data points on a viewer, as positions on the trace's time
// axis (offset + step x point; -1 for what is unset), taken before the
// sampling changes and put back as points of the new sampling.
class CSamplingPositions {
public:
    // Construct this while the trace still has its old sampling, and pass the offset and step that
    // belong to it, since the viewer's point numbers are only meaningful with those. The viewer is
    // held by reference and must outlive the object.
    CSamplingPositions(IWaveformViewer& viewer, int32_t offset, int32_t step) : viewer_(viewer)
    {
        cursor_ = SamplingPosition(offset, step, viewer.GetCursorPoint());
        start_ = SamplingPosition(offset, step, viewer.GetStartPoint());
        // The span, top level and vertical scale are kept as read, not converted through offset
        // and step, and go back unchanged.
        span_ = viewer.GetZoomSpan();
        top_ = viewer.GetLevelPosition();
        scale_ = viewer.GetLevelScale();
        if (const IMarker* marker = viewer.GetMarker()) {
            for (int32_t kind = 0; kind < kSamplingMarkerPoints; ++kind) {
                marker_[static_cast<size_t>(kind)] = SamplingPosition(offset, step, marker->GetMarkerPoint(kind));
            }
        }
        if (const IMarker* reference = SamplingReferenceMarker(viewer.GetEventList())) {
            reference_ = SamplingPosition(offset, step, reference->GetEventPoint());
        }
        if (const CIntervalAnalysisMarker* section = viewer.GetIntervalMarker()) {
            // The origin is read only when the section has one; otherwise -1 keeps it unset
            // through the restore.
            sectionOrigin_ = section->HasOrigin() ? SamplingPosition(offset, step, section->GetOrigin()) : -1;
            sectionStart_ = SamplingPosition(offset, step, section->GetStart());
            sectionEnd_ = SamplingPosition(offset, step, section->GetEnd());
        }
    }

    void PutBackCursor(int32_t offset, int32_t step)
    {
        // A cursor that was unset, or whose new point the viewer refuses, is cleared, so that it
        // does not stay on a point number of the old sampling.
        const int32_t point = SamplingPoint(offset, step, cursor_);
        if (point < 0 || !viewer_.SetCursorPoint(point)) {
            viewer_.ClearCursor();
        }
    }
    // The zoom span, first point shown (0 when it has none), top level and
    // vertical scale.
    void PutBackView(int32_t offset, int32_t step)
    {
        viewer_.SetZoomSpan(span_);
        viewer_.SetStartPoint(std::max(SamplingPoint(offset, step, start_), 0));
        viewer_.SetLevelPosition(top_);
        viewer_.SetLevelScale(scale_);
    }
    void PutBackMarker(int32_t offset, int32_t step)
    {
        IMarker* marker = viewer_.GetMarker();
        if (marker == nullptr) {
            return;
        }
        // The points are reset first, so a kind that was unset before the change ends up unset and
        // no old point number survives among the new ones.
        marker->ResetPoints();
        for (int32_t kind = 0; kind < kSamplingMarkerPoints; ++kind) {
            const int32_t point = SamplingPoint(offset, step, marker_[static_cast<size_t>(kind)]);
            if (point >= 0) {
                marker->SetMarkerPoint(kind, point);
            }
        }
    }
    // The distance reference placed again and enabled, and the section.
    void PutBackReferenceAndSection(int32_t offset, int32_t step)
    {
        IEventList* table = viewer_.GetEventList();
        const int32_t reference = SamplingPoint(offset, step, reference_);
        // The reference is switched on only after the table has accepted the new point.
        if (table != nullptr && reference >= 0 && table->SetReferencePoint(reference)) {
            table->SetReferenceEventInUse(true);
        }
        CIntervalAnalysisMarker* section = viewer_.GetIntervalMarker();
        // A section with nothing set is left untouched. One set value is enough to rewrite all
        // three, the unset ones as -1.
        if (section == nullptr || (sectionOrigin_ < 0 && sectionStart_ < 0 && sectionEnd_ < 0)) {
            return;
        }
        // The end is cleared before the start moves, so the new start is never paired with an end
        // numbered in the old sampling.
        section->SetEnd(-1);
        section->SetStart(SamplingPoint(offset, step, sectionStart_));
        section->SetEnd(SamplingPoint(offset, step, sectionEnd_));
        section->SetOrigin(SamplingPoint(offset, step, sectionOrigin_));
    }

private:
    IWaveformViewer& viewer_;
    int32_t cursor_ = -1;
    int32_t start_ = -1;
    int32_t span_ = 0;
    int32_t top_ = 0;
    int32_t scale_ = 0;
    std::array<int32_t, kSamplingMarkerPoints> marker_ = {-1, -1, -1, -1, -1, -1};
    int32_t reference_ = -1;
    int32_t sectionOrigin_ = -1;
    int32_t sectionStart_ = -1;
    int32_t sectionEnd_ = -1;
};

} // namespace

// ---- Automatic conditions ----

uint16_t CAcquisitionAnalysisGram::RangeCodeForAuto()
{
    // Code 0 means the automatic distance matched no range, and the factory setting then stands
    // in. The answer is 0 if there is no factory gram either.
    const int32_t code = values::DistanceToDistanceRangeCode(GetAutoDistanceRange());
    if (code != 0) {
        return static_cast<uint16_t>(code);
    }
    CAcquisitionBaseGram* rom = RomAcquisitionGram();
    return rom != nullptr ? rom->GetDistanceRange() : 0;
}

CAcquisitionBaseGram* CAcquisitionAnalysisGram::RomAcquisitionGram()
{
    CGram* rom = GetRomContainer();
    return rom != nullptr ? rom->GetAcquisitionGram() : nullptr;
}

AcquisitionCondition CAcquisitionAnalysisGram::AutoCondition()
{
    // The pulse width is not filled in here; SelectAutoAttenuation adds it before its own lookup.
    AcquisitionCondition condition;
    condition.wavelength = GetWavelength();
    condition.range = RangeCodeForAuto();
    condition.entrySelector = GetPonState();
    return condition;
}

uint16_t CAcquisitionAnalysisGram::SelectAutoPulseWidth()
{
    const COtdrUnitSpec* unit = UnitSpec();
    if (unit == nullptr) {
        return 0;
    }
    const AcquisitionCondition condition = AutoCondition();
    uint16_t pulseWidth = 0;
    // The value builds up in a fixed order: the unit's default for the range, then the PON raise,
    // then the preset lookup. The last one writes to the same variable, so a value it supplies
    // replaces the earlier ones, raise included.
    unit->GetRangeDefaultValue(condition, &pulseWidth);
    if (MenuFunction() == kSamplingMenuPonRaise && condition.entrySelector == 1) {
        for (const SamplingPonRaise& raise : kSamplingPonRaises) {
            if (condition.range <= raise.upToRange) {
                // The row is a minimum, not a replacement: at range code 100 a default of 100 ns
                // becomes 500, while 1000 ns stays.
                pulseWidth = std::max(pulseWidth, raise.pulseWidth);
                // Without this break a range code of 5 would match the later rows as well and end
                // at 5000 instead of 200. A code above 500 matches no row and keeps the default.
                break;
            }
        }
    }
    const int32_t count = GetEffectiveCount();
    // A count of 0 skips the preset lookup.
    if (GetSetting() == kSamplingPresetSetting && count != 0) {
        unit->GetPresetValue1(condition.wavelength, GetAutoDistanceRange(), static_cast<uint16_t>(count), &pulseWidth);
    }
    return pulseWidth;
}

uint16_t CAcquisitionAnalysisGram::SelectAutoAttenuation()
{
    const COtdrUnitSpec* unit = UnitSpec();
    if (unit == nullptr) {
        return 0;
    }
    AcquisitionCondition condition = AutoCondition();
    condition.pulseWidth = static_cast<uint16_t>(values::CheckPulseWidth(GetAutoPulseWidth()));
    // A pulse width that the check turns into 0 is replaced by the factory one, because the
    // attenuation lookup is keyed on it.
    if (condition.pulseWidth == 0) {
        CAcquisitionBaseGram* rom = RomAcquisitionGram();
        condition.pulseWidth = rom != nullptr ? rom->GetPulseWidth() : 0;
    }
    uint16_t attenuation = 0;
    unit->GetPulseWidthAttribute(condition, &attenuation);
    return attenuation;
}

void CAcquisitionAnalysisGram::DeriveStepAndCount(IWaveform& trace, int32_t pulseWidth)
{
    // The range is read from the trace, so it must be set before this call.
    const int32_t range = trace.GetAcquisitionRange();
    int32_t step = values::SelectResolutionForPulseWidth(pulseWidth, range);
    // For a range of 10000 this gives 100 points at step 100 instead of 200 at step 50.
    if (pulseWidth == kSamplingShortPulse && step == kSamplingShortPulseStep) {
        step = kSamplingShortPulseWiderStep;
    }
    // No step fits the range: the trace keeps its sampling.
    if (step < 1) {
        return;
    }
    trace.SetSamplingInterval(step);
    // The step is at least 1 here, so the division is defined. It drops the remainder: range 10000
    // with step 150 gives 66 points.
    trace.SetDataPointCount(range / step);
}

// ---- Sampling interval (28) ----

int32_t CAcquisitionAnalysisGram::SetSamplingInterval(uint16_t value)
{
    CGram& gram = *GetOwner();
    // Read before anything changes: it converts the old point numbers to positions and later shows
    // whether the sampling really changed.
    const int32_t oldStep = GetSamplingIntervalValue();
    int32_t step = 0;
    int32_t mode = kSamplingModeFixed;
    if (value == kSamplingNormal || value == kSamplingHighResolution) {
        int32_t pulseWidth = GetAutoPulseWidth();
        if (IsMultiTraceView(gram)) {
            // In the multi-trace view the pulse width of entry 0 decides the step.
            pulseWidth = values::CheckPulseWidthOrFail(GetStepPulseWidth(0));
        }
        if (value == kSamplingNormal) {
            // This lookup takes the distance itself and its result is used directly as a step. The
            // high-resolution table below takes a range code and yields a resolution code that
            // still needs converting.
            step = values::SelectResolutionForPulseWidth(pulseWidth, GetAutoDistanceRange());
            mode = kSamplingModeNormal;
        } else {
            const int32_t rangeCode = values::DistanceToDistanceRangeCode(GetAutoDistanceRange());
            step = values::ResolutionToSpacing(values::LookupDistanceRangeTable(pulseWidth, rangeCode));
            mode = kSamplingModeHighResolution;
        }
    } else {
        step = values::ResolutionToSpacing(value);
    }
    IWaveformViewer* inUse = gram.GetCurrentWaveformViewer();
    IWaveform* trace = CurrentTrace();
    if (inUse != nullptr && trace != nullptr) {
        if (CAcquisitionParameter* record = inUse->GetAcquisitionParameter()) {
            record->SetSettingCode(mode);
        }
        // Must come before the two setters below, while the viewer's points still belong to
        // oldStep.
        CSamplingPositions positions(*inUse, GetOffset(), oldStep);
        trace->SetSamplingInterval(step); // refuses a step below 1
        trace->SetDataPointCount(GetFunction31());
        // Read back instead of using the requested step, since the trace may have refused it. If
        // the value is unchanged, the refresh and the restoring are skipped.
        const int32_t newStep = GetSamplingIntervalValue();
        if (newStep != oldStep) {
            if (IWaveformOverview* overview = inUse->GetWaveformOverview()) {
                // The overview gets the old step, although the trace already has the new one.
                overview->CentreAcquisitionOnCursor(oldStep);
            }
            if (GetStepRun() != 1) {
                gram.RefreshCurrentTrace();
            }
            // Read again after the refresh, so the positions are converted with the offset now in
            // force.
            const int32_t offset = GetOffset();
            // The cursor and view are put back only during a real-time measurement; the marker,
            // reference and section below are put back in either case.
            if (GetInstrumentStatus().IsRealtimeRunning()) {
                positions.PutBackCursor(offset, newStep);
                positions.PutBackView(offset, newStep);
            }
            positions.PutBackMarker(offset, newStep);
            positions.PutBackReferenceAndSection(offset, newStep);
        }
    }
    // Valid receives the step now in force, not the request code: a request of 0x4000 that
    // resolved to 50 is passed on as 50. This also runs without a viewer or trace.
    return Valid::SetSamplingInterval(static_cast<uint16_t>(GetSamplingIntervalValue()));
}

// ---- Data-point limit (108) ----

int32_t CAcquisitionAnalysisGram::SetFunction108(uint16_t value)
{
    CGram& gram = *GetOwner();
    // The limit is shared by traces and is set even when no viewer or trace is in use. It must
    // precede the SetDataPointCount call below, so that the count is asked for under the new
    // limit.
    values::SetTraceSampleCount(values::DecodeScaleCode(value));
    IWaveformViewer* inUse = gram.GetCurrentWaveformViewer();
    IWaveform* trace = CurrentTrace();
    if (inUse != nullptr && trace != nullptr) {
        const int32_t step = GetSamplingIntervalValue();
        // The step stays the same here, so a point number moves only if the offset differs after
        // the refresh: position 10000 at step 50 is point 200 with offset 0, but point 180 with
        // offset 1000.
        CSamplingPositions positions(*inUse, GetOffset(), step);
        trace->SetDataPointCount(GetFunction31());
        if (IWaveformOverview* overview = inUse->GetWaveformOverview()) {
            overview->CentreAcquisitionOnCursor(step);
        }
        gram.RefreshCurrentTrace();
        const int32_t offset = GetOffset();
        if (GetInstrumentStatus().IsRealtimeRunning()) {
            positions.PutBackCursor(offset, step);
        }
        positions.PutBackMarker(offset, step);
    }
    return Valid::SetMaxData(value);
}

// ---- Steps of the measurement entries (102, 103) ----

int32_t CAcquisitionAnalysisGram::RunFunction102()
{
    // Valid's handler goes first, and a nonzero answer ends the function with the entries
    // untouched.
    const int32_t result = Valid::RunFunction102();
    if (result != 0) {
        return result;
    }
    const CGram& gram = *GetOwner();
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    if (second == nullptr) {
        return 0;
    }
    const int32_t entries = std::min(GetStepCount(), kSamplingEntries);
    for (int32_t entry = 0; entry < entries; ++entry) {
        IWaveformViewer* viewer = second->GetViewer(entry);
        IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        // An entry that already holds data keeps the pulse width and sampling it has; only empty
        // traces are prepared.
        if (trace != nullptr && !trace->HasData()) {
            const int32_t pulseWidth = values::CheckPulseWidthOrFail(GetStepPulseWidth(static_cast<uint16_t>(entry)));
            trace->SetPulseWidth(pulseWidth);
            DeriveStepAndCount(*trace, pulseWidth);
        }
    }
    IWaveformViewer* inUse = gram.GetCurrentWaveformViewer();
    const uint16_t current = GetCurrentStep();
    IWaveformViewer* viewer = second->GetViewer(current);
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    // The current entry is set up again from the viewer in use when the range code is 1. A
    // non-null trace implies a non-null viewer, so viewer is not tested separately.
    if (GetDistanceRange() == 1 && inUse != nullptr && trace != nullptr) {
        CAnalysisAnalysisGram::CopyViewState(inUse, viewer);
        const int32_t pulseWidth = values::CheckPulseWidthOrFail(GetStepPulseWidth(current));
        trace->SetPulseWidth(pulseWidth);
        trace->SetExtraShortA(GetStepPonState(current));
        DeriveStepAndCount(*trace, pulseWidth);
        CAcquisitionParameter* record = viewer->GetAcquisitionParameter();
        // Only a time code of 1 is replaced by the entry's average index; other codes stay.
        if (record != nullptr && record->GetAveragingTimeCode() == 1) {
            record->SetAveragingTimeCode(GetStepAverageIndex(current));
        }
    }
    if (CAnalysisBaseGram* analysis = gram.GetAnalysisGram()) {
        analysis->SetFunction55(current);
    }
    return 0;
}

int32_t CAcquisitionAnalysisGram::RunFunction103(uint16_t value)
{
    if (value == 0) {
        // Runs before Valid's handler, so the viewers are cleared whatever that handler answers.
        ClearEntryViewers();
    }
    const int32_t result = Valid::RunFunction103(value);
    if (result != 0) {
        return result;
    }
    const CGram& gram = *GetOwner();
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    IWaveformViewer* inUse = gram.GetCurrentWaveformViewer();
    if (second != nullptr && inUse != nullptr) {
        // Visits all four entries whatever the step count is, unlike function 102.
        for (uint16_t entry = 0; entry < kSamplingEntries; ++entry) {
            IWaveformViewer* viewer = second->GetViewer(entry);
            if (viewer == nullptr) {
                continue;
            }
            // Copied before the entry is checked, so a viewer without an assigned entry or trace
            // also takes over the view.
            CAnalysisAnalysisGram::CopyViewState(inUse, viewer);
            const uint16_t pulseWidth = GetStepPulseWidth(entry);
            IWaveform* trace = viewer->GetWaveform();
            if (pulseWidth == kAcquisitionNoEntry || trace == nullptr) {
                continue;
            }
            // Only the pulse width is set here; the step and point count are derived in
            // RunFunction102.
            trace->SetPulseWidth(values::CheckPulseWidthOrFail(pulseWidth));
            trace->SetExtraShortA(GetStepPonState(entry));
            if (CAcquisitionParameter* record = viewer->GetAcquisitionParameter()) {
                // The unit is set together with the count code, so the entry's average index is
                // taken as a count.
                record->SetAveragingUnit(kSamplingAverageByCount);
                record->SetAverageCountCode(GetStepAverageIndex(entry));
            }
        }
    }
    if (CAnalysisBaseGram* analysis = gram.GetAnalysisGram()) {
        // Function 55 returns to entry 0 even when there is no second manager or viewer, whereas
        // RunFunction102 gives it the current step.
        analysis->SetFunction55(0);
    }
    return 0;
}
