/*
 * Turns a display setting into one 32-bit number read from the gram. A table lookup comes first
 * and answers the settings that are a plain area function; the rest go to a switch that asks the
 * area grams, the current waveform or the multicore project. One lock on the gram is held from
 * before the lookup until the value is returned, and the helpers rely on it because they take none
 * themselves. A null gram or an absent part gives a fallback number, not an error.
 */
#include "screens/display/DisplayManager.h"

#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "screens/display/AreaFunctionRead.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/PowerMeterSteps.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <iterator>

namespace {

// A setting that is one get function of an area: read by a get request on
// the container's area gram, as a label item reads its value.
struct AreaFunctionSetting {
    // The key of the lookup. The first entry with a matching setting wins, so a second entry for
    // the same setting would never be reached.
    DisplaySetting setting;
    int32_t area;
    uint16_t function;
    // Tells apart settings that share one function: the four wavelength settings all use
    // WavelengthListEntry, with index 0 for the first and 3 for the fourth.
    uint16_t index;
    // Must match the width of the value the area function delivers, as it is handed on to the read
    // unchanged.
    bool wide; // a 32-bit value, else 16-bit
};

// The order of the entries has no meaning for the search. A setting listed here never gets to the
// switch in ReadDisplaySettingFromGram, so a case added there for the same setting would have no
// effect.
constexpr AreaFunctionSetting kAreaFunctionSettings[] = {
    {DisplaySetting::MenuFunction, kAreaMenu, MenuFunction::InstrumentFunction, 0, false},
    {DisplaySetting::EventMapView, kAreaMenu, MenuFunction::OtdrView, 0, false},
    {DisplaySetting::ColourSchemeIndex, kAreaDisplay, DisplayFunction::ColourScheme, 0, false},
    {DisplaySetting::CursorLevelShown, kAreaDisplay, DisplayFunction::CursorLevelShown, 0, false},
    {DisplaySetting::KnobStep, kAreaDisplay, DisplayFunction::KnobStep, 0, false},
    {DisplaySetting::ScheduleState, kAreaSchedule, ScheduleFunction::ScheduleState, 0, false},
    {DisplaySetting::MultiFiberTool, kAreaMultiFiber, MultiFiberFunction::ProjectState, 0, false},
    {DisplaySetting::TraceCount, kAreaAcquisition, AcquisitionFunction::StepCount, 0, true},
    {DisplaySetting::AcquisitionMode, kAreaAcquisition, AcquisitionFunction::MeasurementSetting, 0, false},
    {DisplaySetting::SecondWavelength, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 1, false},
    {DisplaySetting::AveragingUnit, kAreaAcquisition, AcquisitionFunction::AverageType, 0, false},
    {DisplaySetting::AveragingCountCode, kAreaAcquisition, AcquisitionFunction::AverageIndex, 0, false},
    {DisplaySetting::AveragingTimeCode, kAreaAcquisition, AcquisitionFunction::AverageTime, 0, false},
    {DisplaySetting::MultiTraceView, kAreaAcquisition, AcquisitionFunction::StepRun, 0, false},
    {DisplaySetting::DistanceUnit, kAreaAnalysis, AnalysisFunction::DistanceUnit, 0, false},
    {DisplaySetting::CurrentEventIndex, kAreaAnalysis, AnalysisFunction::CurrentEventIndex, 0, true},
    {DisplaySetting::TraceProcessingMode, kAreaAnalysis, AnalysisFunction::AnalysisMode, 0, false},
    {DisplaySetting::DateFormat, kAreaMisc, MiscFunction::DateMode, 0, false},
    {DisplaySetting::DistanceRangeCode, kAreaAcquisition, AcquisitionFunction::DistanceRange, 0, false},
    {DisplaySetting::PulseWidthCode, kAreaAcquisition, AcquisitionFunction::PulseWidth, 0, false},
    {DisplaySetting::AttenuationCode, kAreaAcquisition, AcquisitionFunction::Attenuation, 0, false},
    {DisplaySetting::AverageMethod, kAreaAcquisition, AcquisitionFunction::AverageMode, 0, false},
    {DisplaySetting::PonState, kAreaAcquisition, AcquisitionFunction::PonState, 0, false},
    {DisplaySetting::PonSelectable, kAreaAcquisition, AcquisitionFunction::PonSelectable, 0, false},
    {DisplaySetting::TraceWavelength, kAreaAcquisition, AcquisitionFunction::CurrentTraceWavelength, 0, true},
    {DisplaySetting::FirstWavelength, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 0, false},
    {DisplaySetting::ThirdWavelength, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 2, false},
    {DisplaySetting::FourthWavelength, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 3, false},
    {DisplaySetting::RangeInUse, kAreaAcquisition, AcquisitionFunction::DistanceRangeInUse, 0, true},
    {DisplaySetting::PulseWidthInUse, kAreaAcquisition, AcquisitionFunction::PulseWidthInUse, 0, true},
    {DisplaySetting::AttenuationInUse, kAreaAcquisition, AcquisitionFunction::AttenuationInUse, 0, true},
    {DisplaySetting::EventFixState, kAreaAnalysis, AnalysisFunction::EventFixState, 0, false},
    {DisplaySetting::FaultEventDetection, kAreaAnalysis, AnalysisFunction::FailEventDetection, 0, false},
    {DisplaySetting::MergedCurrentEvent, kAreaAnalysis, AnalysisFunction::MergedCurrentEvent, 0, true},
    {DisplaySetting::MultiTraceEventList, kAreaMenu, MenuFunction::AnalysedTraceReady, 0, false},
    {DisplaySetting::UserKeyAssignment, kAreaMenu, MenuFunction::UtilityKeyAssignment, 0, false},
    {DisplaySetting::PowerMeterLogView, kAreaPowerMeter, PowerMeterFunction::LoggingView, 0, false},
    {DisplaySetting::PowerMeterMemoryView, kAreaPowerMeter, PowerMeterFunction::MemoryViewOpen, 0, false},
    {DisplaySetting::AutoDataSave, kAreaAcquisition, AcquisitionFunction::AutoDataSave, 0, false},
};

// Smart-battery registers of the status bar's battery readings.
constexpr uint8_t kDisplayRelativeChargeRegister = 0x0D;
// Read as the remaining minutes, while the register above is read as a percentage and also serves
// as the test for a battery.
constexpr uint8_t kDisplayTimeToEmptyRegister = 0x12;

// Searches linearly and returns a pointer into the constant table, which stays valid for the whole
// run. Null is a normal answer and sends the caller on to its switch.
const AreaFunctionSetting* FindAreaFunctionSetting(DisplaySetting setting)
{
    for (const AreaFunctionSetting& entry : kAreaFunctionSettings) {
        if (entry.setting == setting) {
            return &entry;
        }
    }
    return nullptr;
}

int32_t ReadAreaFunction(const CGram& gram, const AreaFunctionSetting& entry)
{
    return ReadGramAreaFunction(gram, entry.area, entry.function, entry.index, entry.wide);
}

// Fibre records of the multicore project: done (every trace in use
// measured), or all of them but those skipped. A record's entry mark
// (`GetMeasured`, set by the Skip key) is its skipped mark.
int32_t CountProjectFibres(const CGram& gram, bool doneOnly)
{
    // Without a project both counts are 0, the same as for a project with no matching records.
    CMulticoreFiberProjectDataBase* const project = gram.GetMulticoreProjectDataBase();
    if (project == nullptr) {
        return 0;
    }
    int32_t count = 0;
    // Both loops include their upper bound: fibres 1 to 12 with a highest core index of 3 give 12
    // * 4 = 48 lookups. A last number below the first gives none.
    for (int32_t number = project->GetFirstFiberNumber(); number <= project->GetLastFiberNumber(); ++number) {
        for (int32_t core = 0; core <= project->GetMaxCoreIndex(); ++core) {
            const CMulticoreFiber* const fiber = project->GetFiberEntry(number, core);
            // Numbers without a record are passed over. The two counts use separate tests: the
            // done count does not look at the skipped mark, and the other count does not look at
            // the measuring state.
            if (fiber != nullptr && (doneOnly ? fiber->IsFullyMeasured() : fiber->GetMeasured() == 0)) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

// The fallback depends on the setting, so a caller cannot take 0 as a general sign of a missing
// part: the log interval falls back to 1 and the schedule's remaining value to -1.
int32_t ReadDisplaySettingFromGram(const CGram* gram, DisplaySetting setting)
{
    if (gram == nullptr) {
        return 0;
    }
    // The container's task dispatches on it meanwhile.
    const auto lock = gram->LockGuard();
    // The guard is a local, so it is released after the return value has been worked out, on this
    // early return as well as in the switch.
    if (const AreaFunctionSetting* entry = FindAreaFunctionSetting(setting)) {
        return ReadAreaFunction(*gram, *entry);
    }
    // Fetched once for the adapter and battery cases below. It may be null, which each of them
    // tests before use.
    CMiscBaseGram* const misc = gram->GetMiscGram();
    switch (setting) {
    // With no power meter gram the interval reads as 1, so this setting does not turn into 0
    // through a missing gram.
    case DisplaySetting::PowerMeterLogInterval:
        return gram->GetPowerMeterGram() != nullptr ? gram->GetPowerMeterGram()->GetLoggingInterval() : 1;
    // The gram keeps the step as a value, while the display wants its position in the step list,
    // hence the mapping.
    case DisplaySetting::PowerMeterStepCodeB:
        return gram->GetPowerMeterGram() != nullptr
                   ? MapStepValueToIndex(gram->GetPowerMeterGram()->GetStepValue())
                   : 0;
    case DisplaySetting::LightSourceState:
        return gram->GetLightSourceGram() != nullptr ? gram->GetLightSourceGram()->GetLightSourceState() : 0;
    case DisplaySetting::AcAdapter:
        return misc != nullptr ? misc->IsAcAdapterConnected() : 0;
    // A negative word counts as no battery, and a charge of 0 still counts as present. The
    // conditional applies to the whole && expression, so a null gram gives 0 without a read.
    case DisplaySetting::BatteryPresent:
        return misc != nullptr && misc->ReadBatteryWord(kDisplayRelativeChargeRegister) >= 0 ? 1 : 0;
    // The word is passed on as it was read, so the negative value that BatteryPresent takes as
    // absence can come out here and from BatteryMinutes too. Check BatteryPresent before showing
    // either.
    case DisplaySetting::BatteryPercent:
        return misc != nullptr ? misc->ReadBatteryWord(kDisplayRelativeChargeRegister) : 0;
    case DisplaySetting::BatteryMinutes:
        return misc != nullptr ? misc->ReadBatteryWord(kDisplayTimeToEmptyRegister) : 0;
    // Taken from the current waveform, not from the acquisition settings, so it describes the
    // trace at hand and is 0 when there is none.
    case DisplaySetting::TraceAverageCount:
        return gram->GetCurrentWaveform() != nullptr ? gram->GetCurrentWaveform()->GetAverageCount() : 0;
    case DisplaySetting::TraceAveragingSeconds:
        return gram->GetCurrentWaveform() != nullptr ? gram->GetCurrentWaveform()->GetAveragingTime() : 0;
    // Each read walks the whole project under the lock, so the cost grows with fibres times cores.
    case DisplaySetting::FibresDone:
        return CountProjectFibres(*gram, true);
    case DisplaySetting::FibresCounted:
        return CountProjectFibres(*gram, false);
    case DisplaySetting::ScheduleView:
        // Kept in the gram itself, outside the area's block.
        return gram->GetScheduleGram() != nullptr ? gram->GetScheduleGram()->GetScheduleViewMode() : 0;
    case DisplaySetting::OverviewShown:
        return gram->GetDisplayGram() != nullptr ? gram->GetDisplayGram()->GetOverviewDisplay() : 0;
    // The fallback of -1 keeps a missing schedule gram apart from a remaining value of 0.
    case DisplaySetting::ScheduleRemaining:
        return gram->GetScheduleGram() != nullptr ? gram->GetScheduleGram()->GetScheduleRemain() : -1;
    case DisplaySetting::DummyFiberTrace:
        return gram->GetCurrentWaveformViewer() != nullptr ? gram->GetCurrentWaveformViewer()->IsDummyFiberMeasured() : 0;
    default:
        // Settings whose area functions the area grams do not keep yet.
        return 0;
    }
}
