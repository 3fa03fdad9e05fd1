/*
 * Changes the conditions of a multi-fibre project by posting setting requests and recording that
 * the project has pending changes. Plain conditions go through a table that gives the width and
 * scale of the request and whether measured traces must be released; settings that depend on the
 * numbered mode or need a calculation have setters of their own. Where traces are released, that
 * comes before the new value is posted, and the pending mark follows. The pending flags sit in one
 * shared ProjectMenuState, and no function here clears them.
 */
#include "menus/callbacks/ProjectConditionSetters.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// How a row's value travels: as a 16-bit preset, as a 32-bit value, or as a 32-bit value stored a
// thousand times larger than the caller's unit.
enum class ProjectConditionWrite : uint8_t { Short, Int, IntThousandths };

struct ProjectConditionRow {
    int16_t area;
    int16_t function;
    ProjectConditionWrite write;
    // True where a new value invalidates the measured traces, so that SetProjectCondition drops
    // the trace record before posting.
    bool releasesTraces;
};

// Read by both GetProjectCondition and SetProjectCondition, so one row keeps reading and writing
// in step. A pair of area and function should appear once, since the search stops at the first
// match. A condition without a row is refused by both.
constexpr ProjectConditionRow kProjectConditionRows[] = {
    {kAreaAnalysis, AnalysisFunction::SplitterState, ProjectConditionWrite::Short, false},  // splitter state
    {kAreaAnalysis, AnalysisFunction::SplitterLossThreshold, ProjectConditionWrite::Int, false},    // splice-loss threshold of the splitter
    {kAreaAcquisition, AcquisitionFunction::DistanceRange, ProjectConditionWrite::Short, true}, // acquisition conditions
    {kAreaAcquisition, AcquisitionFunction::PulseWidth, ProjectConditionWrite::Short, true},
    {kAreaAcquisition, AcquisitionFunction::Attenuation, ProjectConditionWrite::Short, true},
    {kAreaAcquisition, AcquisitionFunction::AverageMode, ProjectConditionWrite::Short, true},
    {kAreaAcquisition, AcquisitionFunction::AverageType, ProjectConditionWrite::Short, true},
    {kAreaAcquisition, AcquisitionFunction::AverageIndex, ProjectConditionWrite::Short, true},
    {kAreaAcquisition, AcquisitionFunction::AverageTime, ProjectConditionWrite::Short, true},
    {kAreaAcquisition, AcquisitionFunction::SamplingInterval, ProjectConditionWrite::Short, true},
    {kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, ProjectConditionWrite::Short, true},  // wavelength entries (index word 0-3)
    {kAreaAcquisition, AcquisitionFunction::PonState, ProjectConditionWrite::Short, true},  // PON state
    {kAreaMultiFiber, MultiFiberFunction::TapeType, ProjectConditionWrite::Short, true}, // project items
    {kAreaMultiFiber, MultiFiberFunction::NamingRule, ProjectConditionWrite::Short, true},
    {kAreaAnalysis, AnalysisFunction::LaunchFiberStart, ProjectConditionWrite::Short, false},   // dummy-fibre start and end
    {kAreaAnalysis, AnalysisFunction::LaunchFiberEnd, ProjectConditionWrite::Short, false},
    {kAreaAnalysis, AnalysisFunction::FailSplitterLossThreshold, ProjectConditionWrite::Int, false},     // loss thresholds
    {kAreaAnalysis, AnalysisFunction::FailSpliceLossThreshold, ProjectConditionWrite::Int, false},
    {kAreaAnalysis, AnalysisFunction::FailReturnLossThreshold, ProjectConditionWrite::IntThousandths, false},
    {kAreaAnalysis, AnalysisFunction::FreeMarkerTechnique, ProjectConditionWrite::Short, false},    // techniques, far-end detection
    {kAreaAnalysis, AnalysisFunction::EventMarkerTechnique, ProjectConditionWrite::Short, false},
    {kAreaAnalysis, AnalysisFunction::FailEventDetection, ProjectConditionWrite::Short, false},
    {kAreaAnalysis, AnalysisFunction::EndOfFiberThreshold, ProjectConditionWrite::Int, false},      // end-of-fibre, return and splice loss
    {kAreaAnalysis, AnalysisFunction::ReturnLossThreshold, ProjectConditionWrite::Int, false},
    {kAreaAnalysis, AnalysisFunction::SpliceLossThreshold, ProjectConditionWrite::Int, false},
    {kAreaAcquisition, AcquisitionFunction::FirstSplitRatio, ProjectConditionWrite::Short, false}, // acquisition items of the analysis page
    {kAreaAcquisition, AcquisitionFunction::SecondSplitRatio, ProjectConditionWrite::Short, false},
};

// Serves two purposes: the fixed fibre count of a project in numbered mode, and the upper limit of
// the count outside it.
constexpr int32_t kProjectNumberedSpan = 100;
constexpr int32_t kProjectThresholdBias = 30000;
// The return-loss threshold's default, thousandths of a dB.
constexpr int32_t kProjectReturnLossDefault = 40000;

// The entry travels in the request's index word (the key's second index).
void ProjectConditionInt(int32_t area, int32_t function, int32_t value, int32_t index = 0)
{
    SetGramInt({area, function, 0, index}, value);
}

// Read from the settings on each call rather than remembered, so the setters follow the mode in
// force at that moment.
bool ProjectNumberedMode()
{
    return ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::OverHundredFibers) == 1;
}

// Compares area and function together, because function numbers are counted within an area.
// Returns null when nothing matches, which callers must check.
const ProjectConditionRow* FindProjectConditionRow(int32_t area, int32_t function)
{
    const auto* const row = std::find_if(std::begin(kProjectConditionRows), std::end(kProjectConditionRows),
                                         [area, function](const ProjectConditionRow& candidate) {
                                             return candidate.area == area && candidate.function == function;
                                         });
    return row != std::end(kProjectConditionRows) ? row : nullptr;
}

void ProjectReleaseTraces()
{
    GetMenuCallbackHost().ReleaseProjectTraceRecord();
}

} // namespace

ProjectMenuState& GetProjectMenuState()
{
    static ProjectMenuState state;
    return state;
}

// Ends the setters' work. The flag is set again at each change, so several changes in a row still
// leave a single pending mark.
void MarkProjectSettingsChanged()
{
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectSettingsChanged, 0);
    GetProjectMenuState().ProjectSettingsPending.store(1);
}

// Returns false for an unknown condition or a null pointer, and then leaves the output untouched.
bool GetProjectCondition(int32_t area, int32_t function, int32_t* value, int32_t index)
{
    const ProjectConditionRow* const row = FindProjectConditionRow(area, function);
    if (row == nullptr || value == nullptr) {
        return false;
    }
    switch (row->write) {
    case ProjectConditionWrite::Short: *value = ReadSettingShort(area, function, 0, index); break;
    case ProjectConditionWrite::Int: *value = ReadSettingInt(area, function, 0, index); break;
    // Undoes the scaling of the setter: a stored 40000 reads as 40. The division drops the
    // fraction, so 40500 also reads as 40.
    case ProjectConditionWrite::IntThousandths: *value = ReadSettingInt(area, function, 0, index) / 1000; break;
    }
    return true;
}

// An unknown condition is refused before anything happens: no trace is released, no request posted
// and no change marked.
bool SetProjectCondition(int32_t area, int32_t function, int32_t value, int32_t index)
{
    const ProjectConditionRow* const row = FindProjectConditionRow(area, function);
    if (row == nullptr) {
        return false;
    }
    // Has to precede the request, so that the old traces are gone before the condition they were
    // measured under changes.
    if (row->releasesTraces) {
        ProjectReleaseTraces();
    }
    switch (row->write) {
    case ProjectConditionWrite::Short: PresetSetting(area, function, value, 0, index); break;
    case ProjectConditionWrite::Int: ProjectConditionInt(area, function, value, index); break;
    // 40 is posted as 40000. The product must fit 32 bits, so the value has to stay within about
    // 2147483 either way.
    case ProjectConditionWrite::IntThousandths: ProjectConditionInt(area, function, value * 1000, index); break;
    }
    MarkProjectSettingsChanged();
    return true;
}

void SetProjectFibreNumbering(int32_t value)
{
    ProjectReleaseTraces();
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::CoresPerUnit, value);
    // In numbered mode the count and the first fibre are not free: the span goes back to 100 and
    // the first fibre is taken again from the project's start number.
    if (ProjectNumberedMode()) {
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectFiberCount, kProjectNumberedSpan);
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::FirstFiberNumber,
                      ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::ProjectStartNumber));
    }
    MarkProjectSettingsChanged();
}

// In numbered mode the value is the overall count and is stored as given, since the project itself
// stays at 100 fibres. Outside it the value is the project's own count and is capped: 150 becomes
// 100. There is no lower limit here.
void SetProjectFibreCount(int32_t value)
{
    ProjectReleaseTraces();
    if (ProjectNumberedMode()) {
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::OverallFiberCount, value);
    } else {
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectFiberCount, std::min(value, kProjectNumberedSpan));
    }
    MarkProjectSettingsChanged();
}

// The two modes keep their start in different functions, and just the one of the current mode is
// written; SwitchProjectMode carries the number across.
void SetProjectStartNumber(int32_t value)
{
    ProjectReleaseTraces();
    PresetSetting(kAreaMultiFiber,
                  ProjectNumberedMode() ? MultiFiberFunction::ProjectStartNumber : MultiFiberFunction::FirstFiberNumber,
                  value);
    MarkProjectSettingsChanged();
}

void SetProjectAnalysisItems(int32_t value)
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::LaunchFiberByLength, value);
    // Whole-number division: 125 is posted unchanged to the first function and as 12 to this one.
    ProjectConditionInt(kAreaAnalysis, AnalysisFunction::LaunchFiberLength, value / 10);
    MarkProjectSettingsChanged();
}

// The slot is added to the first wavelength's function number, so the four functions must be
// consecutive. The slot is not checked: with the first at 36, slots 0 to 3 reach 36 to 39, while
// slot 5 would land on 41, the first of the second thresholds.
void SetProjectWavelengthThreshold(int32_t slot, int32_t value)
{
    // The bias lifts the value when the level base reads 1: -50 is then posted as 29950, and
    // otherwise as -50.
    const int32_t bias = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::BackscatterLevelBase) == 1
                                 ? kProjectThresholdBias
                                 : 0;
    ProjectConditionInt(kAreaAcquisition, AcquisitionFunction::FirstWavelengthBackscatterCoefficient + slot,
                        value + bias);
    MarkProjectSettingsChanged();
}

void SetProjectWavelengthSecondThreshold(int32_t slot, int32_t value)
{
    ProjectConditionInt(kAreaAcquisition, AcquisitionFunction::FirstWavelengthIndexOfRefraction + slot, value);
    MarkProjectSettingsChanged();
}

void ResetProjectAnalysisDefaults()
{
    // The general restore goes first so that the explicit values posted after it have the last
    // word.
    PresetSetting(kAreaAnalysis, AnalysisFunction::RestoreDefaultConditions, 0);
    PresetSetting(kAreaAnalysis, AnalysisFunction::FreeMarkerTechnique, 0);
    PresetSetting(kAreaAnalysis, AnalysisFunction::EventMarkerTechnique, 1);
    PresetSetting(kAreaAnalysis, AnalysisFunction::FailEventDetection, 0);
    ProjectConditionInt(kAreaAnalysis, AnalysisFunction::FailSpliceLossThreshold, 1000);
    // Posted directly in thousandths, past the table's scaling; GetProjectCondition reports this
    // 40000 as 40. Through SetProjectCondition it would be multiplied once more.
    ProjectConditionInt(kAreaAnalysis, AnalysisFunction::FailReturnLossThreshold, kProjectReturnLossDefault);
    PresetSetting(kAreaDisplay, DisplayFunction::JudgementDisplay, 0);
    MarkProjectSettingsChanged();
}

void ResetProjectAcquisitionDefaults()
{
    // Menus close and traces go before the restore is posted, as the acquisition conditions behind
    // them are about to change.
    CloseAnalysisMenus();
    ProjectReleaseTraces();
    PresetSetting(kAreaAcquisition, AcquisitionFunction::RestoreDefaultConditions, 0);
    MarkProjectSettingsChanged();
}

// Moves the start number between the functions of the two modes. With a first fibre of 5,
// switching on stores 5 as the project's start number and sets the count to 100; switching off
// copies the start number back to the first fibre. Another mode value moves nothing.
void SwitchProjectMode(int32_t mode)
{
    // Either way the tape type goes back to its first entry.
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::OverHundredFibers, mode);
    // Going through the table also releases the traces and marks the change, which is why neither
    // is done separately here.
    SetProjectCondition(kAreaMultiFiber, MultiFiberFunction::TapeType, 0);
    if (mode == 1) {
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectStartNumber,
                      ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::FirstFiberNumber));
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::ProjectFiberCount, kProjectNumberedSpan);
    } else if (mode == 0) {
        PresetSetting(kAreaMultiFiber, MultiFiberFunction::FirstFiberNumber,
                      ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::ProjectStartNumber));
    }
    // Sets the flag alone; the request that goes with it was already posted by the tape-type
    // setter above.
    GetProjectMenuState().ProjectSettingsPending.store(1);
}

// Replaces the last two "_" parts of the name by a new range. With "Cable_101_200", start 101 and
// count 100, step 1 gives "Cable_201_300" and step 0 gives "Cable_1_100". The numbers come from
// the arguments and are not read from the name.
bool FormatAdjacentProjectName(const char* name, int32_t start, int32_t count, int32_t step, char* out, size_t size)
{
    if (name == nullptr || out == nullptr || size == 0) {
        return false;
    }
    const char* const last = std::strrchr(name, '_');
    const char* cut = nullptr;
    // Searches backwards from the last "_" for the one before it. The test precedes the decrement,
    // so the first character is still examined but nothing before it. A name with fewer than two
    // "_" leaves cut null and is refused.
    for (const char* p = last; p != nullptr && p > name;) {
        --p;
        if (*p == '_') {
            cut = p;
            break;
        }
    }
    if (cut == nullptr) {
        return false;
    }
    const int32_t first = step < 1 ? start - count : start + count;
    // The precision prints just the characters before the cut, so the name need not be copied or
    // changed.
    const int written = std::snprintf(out, size, "%.*s_%d_%d", static_cast<int>(cut - name), name, first,
                                      first + count - 1);
    // snprintf returns the full length it needed, so a result equal to size was already cut by the
    // terminator. On false the output may hold such a shortened name and must not be used.
    return written > 0 && static_cast<size_t>(written) < size;
}
