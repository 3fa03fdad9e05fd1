// The readings of the Acquisition Valid gram: the conditions of the trace in
// use and its acquisition record, and the values that depend on the menu
// function, the schedule run and the multi-fibre project.

#include "grams/system/SystemSettingsReader.h"
#include "grams/valid/AcquisitionConditionRecord.h"
#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <iterator>

using namespace lumidoc::values;

namespace {

// Factor between a range code and the trace's range value: code 20 stands for 20 * 50000 =
// 1000000. TraceRangeCode divides by it and GetFunction31 multiplies by it, so both must use the
// same factor.
constexpr int32_t kAcqReadingRangePerCode = 50000;
constexpr uint16_t kAcqReadingAutomatic = 1;
constexpr uint16_t kAcqReadingNormalSampling = 0x4000;
constexpr uint16_t kAcqReadingHighResolution = 0x8000;
constexpr uint16_t kAcqReadingStepAverageIndex = 9; // step run with an automatic range
constexpr uint16_t kAcqReadingMenuMultiFiber = 7;
constexpr uint16_t kAcqReadingMenuStepped = 13;
constexpr uint16_t kAcqReadingMenuSchedule = 14;
constexpr uint16_t kAcqReadingScheduleEnded = 2; // schedule run state
// Lower bound of GetFunction31, also its answer when the sampling interval is zero or negative and
// no count can be computed.
constexpr int32_t kAcqReadingMinimumPoints = 500;

// The distance-range codes, automatic first, then shortest to longest.
constexpr uint16_t kAcqReadingRangeCodes[] = {1,   2,   5,   10,   20,   50,   100,  200,
                                              300, 400, 500, 1000, 2000, 3000, 4000, 5120};

// Without a schedule gram the state reads 0, which differs from the ended state 2, so callers
// treat a missing schedule as one that has not ended.
uint16_t AcqReadingScheduleRunState(const CGram& gram)
{
    CScheduleBaseGram* schedule = gram.GetScheduleGram();
    return schedule != nullptr ? schedule->GetScheduleViewMode() : 0;
}

// Takes the getter as a member pointer so that the plain trace readings share one null check. A
// missing trace reads 0, the value HasZeroCondition takes as a condition that is not set.
int32_t AcqReadingValueOf(const IWaveform* trace, int32_t (IWaveform::*get)() const)
{
    return trace != nullptr ? (trace->*get)() : 0;
}

} // namespace

uint16_t CAcquisitionValidGram::TraceRangeCode()
{
    // The integer division drops any remainder: 1000000 gives 20, and so does 1049999. A range
    // value below 50000, or no trace, gives 0.
    return static_cast<uint16_t>(GetAutoDistanceRange() / kAcqReadingRangePerCode);
}

// A stored 1 reads 1 once and is rewritten to 3.
uint16_t CAcquisitionValidGram::GetSetting()
{
    const uint16_t setting = CAcquisitionBaseGram::GetSetting();
    if (setting == 1) {
        // The qualified call goes straight to the base body and so bypasses this class's own
        // SetSetting. The local copy still holds 1, so this caller sees 1 and the next one sees 3.
        CAcquisitionBaseGram::SetSetting(3);
    }
    return setting;
}

uint16_t CAcquisitionValidGram::GetWavelength()
{
    return static_cast<uint16_t>(WavelengthToIndex(GetCurrentTraceWavelength()));
}

int32_t CAcquisitionValidGram::GetCurrentTraceWavelength()
{
    return AcqReadingValueOf(CurrentTrace(), &IWaveform::GetWavelength);
}

int32_t CAcquisitionValidGram::GetAutoDistanceRange()
{
    return AcqReadingValueOf(CurrentTrace(), &IWaveform::GetAcquisitionRange);
}

int32_t CAcquisitionValidGram::GetAutoPulseWidth()
{
    return AcqReadingValueOf(CurrentTrace(), &IWaveform::GetPulseWidth);
}

int32_t CAcquisitionValidGram::GetAutoAttenuation()
{
    // Unlike the range and pulse width, the attenuation is read from the acquisition record, not
    // from the trace.
    return CurrentRecord().GetAttenuation();
}

int32_t CAcquisitionValidGram::GetSamplingIntervalValue()
{
    return AcqReadingValueOf(CurrentTrace(), &IWaveform::GetSamplingInterval);
}

int32_t CAcquisitionValidGram::GetDataEnd()
{
    return AcqReadingValueOf(CurrentTrace(), &IWaveform::GetDataPointCount);
}

int32_t CAcquisitionValidGram::GetOffset()
{
    return AcqReadingValueOf(CurrentTrace(), &IWaveform::GetAcquisitionOffset);
}

uint16_t CAcquisitionValidGram::GetDistanceRange()
{
    if (CurrentTrace() == nullptr) {
        return 0;
    }
    // The record's automatic flag hides the range that the trace really has; code that needs the
    // real one calls TraceRangeCode or GetAutoDistanceRange instead.
    return CurrentRecord().IsAutoRange() ? kAcqReadingAutomatic : TraceRangeCode();
}

uint16_t CAcquisitionValidGram::GetPulseWidth()
{
    if (CurrentTrace() == nullptr) {
        return 0;
    }
    // An automatic range makes the pulse width read automatic whatever its own flag says.
    // GetAttenuation tests this reading in turn, so an automatic range reaches the attenuation as
    // well.
    if (CurrentRecord().IsAutoPulseWidth() || GetDistanceRange() == kAcqReadingAutomatic) {
        return kAcqReadingAutomatic;
    }
    return static_cast<uint16_t>(CheckPulseWidth(GetAutoPulseWidth()));
}

uint16_t CAcquisitionValidGram::GetAttenuation()
{
    const CAcquisitionConditionRecord record = CurrentRecord();
    // Tested before the flags so that a missing record reads 0, not automatic or an encoded step.
    if (!record.IsPresent()) {
        return 0;
    }
    if (record.IsAutoAttenuation() || GetPulseWidth() == kAcqReadingAutomatic) {
        return kAcqReadingAutomatic;
    }
    return static_cast<uint16_t>(EncodeAttenuationStep(record.GetAttenuation()));
}

uint16_t CAcquisitionValidGram::GetAverageMode()
{
    return CurrentTrace() != nullptr ? static_cast<uint16_t>(CurrentRecord().GetAverageMode()) : 0;
}

uint16_t CAcquisitionValidGram::GetAverageType()
{
    if (CurrentTrace() == nullptr) {
        return 0;
    }
    // A step run with an automatic range overrides the record with average type 1. GetAverageIndex
    // makes the same test and returns 9, so the two conditions must stay alike or type and index
    // would no longer match.
    if (GetStepRun() == 1 && GetDistanceRange() == kAcqReadingAutomatic) {
        return 1;
    }
    return static_cast<uint16_t>(CurrentRecord().GetAverageType());
}

uint16_t CAcquisitionValidGram::GetAverageIndex()
{
    if (GetStepRun() == 1 && GetDistanceRange() == kAcqReadingAutomatic) {
        return kAcqReadingStepAverageIndex;
    }
    const CAcquisitionConditionRecord record = CurrentRecord();
    // Fixed averages read 1 here and in GetAverageTime, whatever numbers the record holds, so
    // HasZeroCondition does not count them as missing.
    return record.AreAveragesFixed() ? 1 : static_cast<uint16_t>(record.GetAverageIndex());
}

uint16_t CAcquisitionValidGram::GetAverageTime()
{
    const CAcquisitionConditionRecord record = CurrentRecord();
    return record.AreAveragesFixed() ? 1 : static_cast<uint16_t>(record.GetAverageTime());
}

uint16_t CAcquisitionValidGram::GetSamplingInterval()
{
    // Modes 1 and 2 name the resolution directly. In every other mode the code is derived from the
    // trace's actual sampling interval.
    switch (CurrentRecord().GetSamplingMode()) {
    case 1: return kAcqReadingNormalSampling;
    case 2: return kAcqReadingHighResolution;
    default: return static_cast<uint16_t>(SpacingToResolution(GetSamplingIntervalValue()));
    }
}

// The data-point count of the trace's range at its spacing, or of the next
// shorter range whose count the data-point limit allows; at least 500.
int32_t CAcquisitionValidGram::GetFunction31()
{
    if (CurrentTrace() == nullptr) {
        return 0;
    }
    const int32_t spacing = GetSamplingIntervalValue();
    // Guards the division in the loop below against a zero spacing.
    if (spacing <= 0) {
        return kAcqReadingMinimumPoints;
    }
    const uint16_t code = TraceRangeCode();
    const auto* found = std::find(std::begin(kAcqReadingRangeCodes), std::end(kAcqReadingRangeCodes), code);
    // A code outside the table starts at the longest range; the automatic row
    // is never used.
    const auto last = static_cast<int32_t>(std::size(kAcqReadingRangeCodes)) - 1;
    // Works on the row, not the code, so that stepping to the next shorter range is a simple
    // decrement through the table.
    int32_t row = found != std::end(kAcqReadingRangeCodes)
                      ? static_cast<int32_t>(found - std::begin(kAcqReadingRangeCodes))
                      : last;
    // Row 0 holds the automatic code 1, which is no real length, so a trace with that code starts
    // at row 1, code 2.
    row = std::max(row, 1);
    const int64_t limit = GetTraceSampleCount();
    int64_t count = 0;
    // Walks towards shorter ranges until the count fits. With code 20 and spacing 100 the count is
    // 20 * 50000 / 100 = 10000; a limit of 6000 rejects it, and code 10 gives 5000, which is
    // taken. If no row fits, count keeps the value of the last row tried, code 2.
    for (; row >= 1; --row) {
        count = static_cast<int64_t>(kAcqReadingRangeCodes[row]) * kAcqReadingRangePerCode / spacing;
        if (count <= limit) {
            break;
        }
    }
    // A short range at a wide spacing is raised to the minimum: code 2 at spacing 1000 gives 100
    // points, so 500 is returned.
    return static_cast<int32_t>(std::max<int64_t>(count, kAcqReadingMinimumPoints));
}

uint16_t CAcquisitionValidGram::GetAutoEventSearch()
{
    const CGram* owner = GetOwner();
    // Once the schedule run has ended, the reading is 0 even if the record has the search switched
    // on. The owner is tested first because the run state is read through it.
    if (owner != nullptr && MenuFunction() == kAcqReadingMenuSchedule &&
        AcqReadingScheduleRunState(*owner) == kAcqReadingScheduleEnded) {
        return 0;
    }
    return CurrentRecord().IsAutoEventSearch() ? 1 : 0;
}

uint16_t CAcquisitionValidGram::GetAutoDataSave()
{
    const CGram* owner = GetOwner();
    // A missing owner is mapped to 0, which lands in the default branch; the cases for functions 7
    // and 14 can therefore use owner without testing it again.
    switch (owner != nullptr ? MenuFunction() : 0) {
    case kAcqReadingMenuMultiFiber: {
        const CMulticoreFiberProjectDataBase* project = owner->GetMulticoreProjectDataBase();
        return project != nullptr ? project->GetFlagD() : 0;
    }
    case kAcqReadingMenuSchedule:
        if (owner->GetScheduleGram() == nullptr) {
            return 1;
        }
        // Data is saved in every schedule state but the ended one. The value stored in the base
        // gram plays no part in this menu function.
        return AcqReadingScheduleRunState(*owner) == kAcqReadingScheduleEnded ? 0 : 1;
    default: return CAcquisitionBaseGram::GetAutoDataSave();
    }
}

uint16_t CAcquisitionValidGram::GetPlugCheck()
{
    return CurrentRecord().IsPlugCheck() ? 1 : 0;
}

uint16_t CAcquisitionValidGram::GetFunction47()
{
    const CGram* owner = GetOwner();
    CMenuBaseGram* menu = owner != nullptr ? owner->GetMenuGram() : nullptr;
    // Remote mode 1, or function 75 reading 0, forces the reading to 0. Without a menu gram
    // neither can be asked, and the record alone decides.
    if (menu != nullptr && (menu->GetRemoteMode() == 1 || menu->GetFunction75() == 0)) {
        return 0;
    }
    return CurrentRecord().IsFunction47On() ? 1 : 0;
}

int32_t CAcquisitionValidGram::RunFunction62(void* result)
{
    // The result must point to a COtdrUnitSpec pointer variable, as the untyped argument lets the
    // compiler check nothing. The pointer written can be null, a case MapThroughController tests
    // for. A null result is accepted and ignored, and 0 is returned either way.
    if (result != nullptr) {
        *static_cast<COtdrUnitSpec**>(result) = UnitSpec();
    }
    return 0;
}

uint16_t CAcquisitionValidGram::GetFunction68()
{
    return GetInstrumentStatus().GetDeferredAlert() == 1 ? 1 : 0;
}

uint16_t CAcquisitionValidGram::GetFunction69()
{
    return GetSystemSettingsReader().GetOptPowerAdjust();
}

uint16_t CAcquisitionValidGram::GetPonState()
{
    const CGram* owner = GetOwner();
    if (owner != nullptr && MenuFunction() == kAcqReadingMenuMultiFiber) {
        const CMulticoreFiberProjectDataBase* project = owner->GetMulticoreProjectDataBase();
        // In the multi-fibre function a missing project reads 0; there is no fallback to the trace
        // in use.
        return project != nullptr ? project->GetFlagE() : 0;
    }
    const IWaveform* trace = CurrentTrace();
    return trace != nullptr ? static_cast<uint16_t>(trace->GetExtraShortA()) : 0;
}

uint16_t CAcquisitionValidGram::GetWavelengthListEntry(uint16_t index)
{
    const CGram* owner = GetOwner();
    if (owner == nullptr || MenuFunction() != kAcqReadingMenuMultiFiber) {
        return CAcquisitionBaseGram::GetWavelengthListEntry(index);
    }
    const CMulticoreFiber* entry = FindCurrentProjectEntry(*owner);
    // Both tests must pass before GetTrace is dereferenced below. An index at or past the trace
    // count gives the no-entry code, which the list readings turn into 0.
    if (entry == nullptr || index >= CountProjectTraces(*owner)) {
        return kAcquisitionNoEntry;
    }
    return static_cast<uint16_t>(WavelengthToIndex(entry->GetTrace(index)->GetAcquisitionParameter()->GetWavelength()));
}

uint16_t CAcquisitionValidGram::GetStepRun()
{
    const CGram* owner = GetOwner();
    // The stored step run counts in menu function 13, or when there is no menu to ask. In any
    // other function it reads 0 whatever is stored, which also switches off the step-run overrides
    // of the average type and index.
    if (owner == nullptr || owner->GetMenuGram() == nullptr || MenuFunction() == kAcqReadingMenuStepped) {
        return CAcquisitionBaseGram::GetStepRun();
    }
    return 0;
}

uint16_t CAcquisitionValidGram::GetMaxData()
{
    // Encodes the same sample count that GetFunction31 uses as its limit.
    return static_cast<uint16_t>(EncodeScaleValue(GetTraceSampleCount()));
}

// ---- Fibre constants per wavelength ----

// In menu function 7 the multi-fibre project's trace of the wavelength; while
// the step run (or, for the group index, a view other than 0 and 4) is on the
// trace in use; otherwise the trace slot of the wavelength. 0 without one.
int32_t CAcquisitionValidGram::FiberConstantFor(uint16_t wavelength, bool groupIndex)
{
    const CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    if (MenuFunction() == kAcqReadingMenuMultiFiber) {
        bool found = false;
        const int32_t n = FindTraceByWavelength(wavelength, found);
        const CMulticoreFiber* entry = FindCurrentProjectEntry(*owner);
        // The index n is valid only when found is true, so this test has to come before
        // GetTrace(n).
        if (!found || entry == nullptr) {
            return 0;
        }
        const CMulticoreFiberAnalysisParameter* values = entry->GetTrace(n)->GetAnalysisParameter();
        return groupIndex ? values->GetGroupIndex() : values->GetBackscatterCoefficient();
    }
    // A step run selects the trace in use for both constants. The analysis view is consulted for
    // the group index only, and without an analysis gram it counts as view 0, which leads to the
    // wavelength's slot.
    bool useCurrent = GetStepRun() != 0;
    if (groupIndex && !useCurrent) {
        CAnalysisBaseGram* analysis = AnalysisGram();
        const uint16_t view = analysis != nullptr ? analysis->GetFunction56() : 0;
        useCurrent = view != 0 && view != 4;
    }
    const IWaveform* trace = nullptr;
    if (useCurrent) {
        trace = CurrentTrace();
    } else if (const IWaveformViewer* viewer = FindTraceSlotViewer(*owner, wavelength)) {
        trace = viewer->GetWaveform();
    }
    if (trace == nullptr) {
        return 0;
    }
    return groupIndex ? trace->GetGroupIndex() : trace->GetBackscatterCoefficient();
}

int32_t CAcquisitionValidGram::GetBackscatterCoefficientFor(uint16_t wavelength)
{
    return FiberConstantFor(wavelength, false);
}

int32_t CAcquisitionValidGram::GetIndexOfRefractionFor(uint16_t wavelength)
{
    return FiberConstantFor(wavelength, true);
}

int32_t CAcquisitionValidGram::ListBackscatterCoefficient(uint16_t index)
{
    // Goes from list position to wavelength and then to the constant. The no-entry code is caught
    // here so that it is never looked up as a wavelength.
    const uint16_t wavelength = GetWavelengthListEntry(index);
    return wavelength == kAcquisitionNoEntry ? 0 : GetBackscatterCoefficientFor(wavelength);
}

int32_t CAcquisitionValidGram::ListIndexOfRefraction(uint16_t index)
{
    const uint16_t wavelength = GetWavelengthListEntry(index);
    return wavelength == kAcquisitionNoEntry ? 0 : GetIndexOfRefractionFor(wavelength);
}

int32_t CAcquisitionValidGram::GetListBackscatterCoefficient0() { return ListBackscatterCoefficient(0); }
int32_t CAcquisitionValidGram::GetListBackscatterCoefficient1() { return ListBackscatterCoefficient(1); }
int32_t CAcquisitionValidGram::GetListBackscatterCoefficient2() { return ListBackscatterCoefficient(2); }
int32_t CAcquisitionValidGram::GetListBackscatterCoefficient3() { return ListBackscatterCoefficient(3); }
int32_t CAcquisitionValidGram::GetListIndexOfRefraction0() { return ListIndexOfRefraction(0); }
int32_t CAcquisitionValidGram::GetListIndexOfRefraction1() { return ListIndexOfRefraction(1); }
int32_t CAcquisitionValidGram::GetListIndexOfRefraction2() { return ListIndexOfRefraction(2); }
int32_t CAcquisitionValidGram::GetListIndexOfRefraction3() { return ListIndexOfRefraction(3); }

// ---- Operations offered to the kinds ----

uint16_t CAcquisitionValidGram::HasZeroCondition()
{
    // An automatic condition reads 1 and so counts as set. Without a trace the distance range
    // reads 0, which makes the whole result 1.
    if (GetWavelength() == 0 || GetDistanceRange() == 0 || GetPulseWidth() == 0 || GetAttenuation() == 0 ||
        GetSamplingInterval() == 0) {
        return 1;
    }
    // Only the average that the type selects is checked: with type 2 an index of 0 does not
    // matter. A type above 2 passes without a check.
    switch (GetAverageType()) {
    case 0: return 1;
    case 1: return GetAverageIndex() == 0 ? 1 : 0;
    case 2: return GetAverageTime() == 0 ? 1 : 0;
    default: return 0;
    }
}

uint16_t CAcquisitionValidGram::MapThroughController(uint16_t code)
{
    const COtdrUnitSpec* unit = UnitSpec();
    int32_t group = 0;
    // The group is used only when the unit reports success, so an unknown code and a missing unit
    // both give 0.
    return unit != nullptr && unit->GetWavelengthGroup(code, &group) ? static_cast<uint16_t>(group) : 0;
}

int32_t CAcquisitionValidGram::FindTraceByWavelength(uint16_t code, bool& found)
{
    // Cleared before the owner is tested, so the caller gets a defined false even when no search
    // takes place.
    found = false;
    const CGram* owner = GetOwner();
    return owner != nullptr ? FindProjectTraceByWavelength(*owner, code, found) : -1;
}
