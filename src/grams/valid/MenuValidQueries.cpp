// The state queries of the Menu Valid gram (functions 60 to 147): what the
// menus ask before they enable, show or hide an item. 1 means allowed or
// true; an absent gram makes a query read 0 unless its rule says otherwise.

#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/MenuValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "measure/PowerMeterData.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/NetworkBaseGram.h"
#include "params/areas/PrintBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/ResolutionChoice.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

namespace {

// The value -1 as a 16-bit word. List entries are read as uint16_t, so they have to be compared
// with 0xFFFF; a plain -1 would be an int and would match none of them.
constexpr uint16_t kMenuQueryEmptyEntry = 0xFFFF;
// Shared by the distance range and the pulse width. Query 77 replaces a setting of this value with
// the one from the matching GetAuto call before it calculates.
constexpr uint16_t kMenuQueryAutomatic = 1;
constexpr uint16_t kMenuQueryMultiWavelength = 3;
// This sampling value and the next one are answered with 0 in query 77 before the numeric
// comparison, so they are not treated as ordinary intervals there.
constexpr uint16_t kMenuQueryNormalSampling = 0x4000;
constexpr uint16_t kMenuQueryHighResolution = 0x8000;
// Divisor that brings the automatic distance range to the scale of the range setting. The integer
// division drops the remainder: 120000 becomes 2, and anything from 0 to 49999 becomes 0.
constexpr int32_t kMenuQueryRangeUnit = 50000;
// Instrument functions the queries name.
constexpr uint16_t kMenuQueryOtdr = 1;
constexpr uint16_t kMenuQueryLightSource = 3;
constexpr uint16_t kMenuQueryVisibleLight = 6;
constexpr uint16_t kMenuQueryMultiFiber = 7;
constexpr uint16_t kMenuQueryEventMap = 13;

// Yields exactly 1 or 0, which matters because queries built on other queries, such as 115,
// compare the result with 1.
uint16_t MenuQueryFlag(bool condition)
{
    return condition ? 1 : 0;
}

} // namespace

// ---- Helpers ----

bool CMenuValidGram::IsMeasurementIdle()
{
    // Uses the instrument status alone and needs no owner, so query 134 can answer 1 even for a
    // gram that has none.
    const CInstrumentStatus& status = GetInstrumentStatus();
    return !status.IsRealtimeRunning() && !status.IsAveragingRunning();
}

bool CMenuValidGram::IsTraceLoaded() const
{
    // A missing owner, a missing waveform and a waveform without data all count as not loaded.
    const IWaveform* trace = GetOwner() != nullptr ? GetOwner()->GetCurrentWaveform() : nullptr;
    return trace != nullptr && trace->HasData();
}

bool CMenuValidGram::AreEventsValid() const
{
    IEventList* events = GetOwner() != nullptr ? GetOwner()->GetCurrentEventList() : nullptr;
    // The list object may exist before an analysis has filled it, so its presence alone is not
    // enough.
    return events != nullptr && events->IsAnalysed();
}

bool CMenuValidGram::IsEventFixOff() const
{
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    // An absent Analysis gram counts as "off". Queries 89 to 94 can therefore still answer 1
    // without it, and a caller that needs the gram itself has to test for it separately, as query
    // 88 does.
    return analysis == nullptr || analysis->GetEventFixState() != 1;
}

// Checks the zero-based entries from first up to, but not including, first + count, and stops at
// the first one that fails. A count of 2 with the default first looks at entries 0 and 1; a count
// of 1 with first 2 looks at entry 2 alone.
uint16_t CMenuValidGram::TracesListed(uint16_t count, bool notZero, uint16_t first)
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    if (acquisition == nullptr) {
        // The reverse of the usual rule that an absent gram gives 0: without a list to check, the
        // traces count as listed.
        return 1;
    }
    for (uint16_t trace = first; trace < first + count; ++trace) {
        const uint16_t entry = acquisition->GetWavelengthListEntry(trace);
        // Entry 0 fails for queries 63 to 65, which pass notZero, but is accepted by queries 66 to
        // 68.
        if (entry == kMenuQueryEmptyEntry || (notZero && entry == 0)) {
            return 0;
        }
    }
    return 1;
}

// ---- Queries ----

uint16_t CMenuValidGram::GetFunction60()
{
    return GetOwner() != nullptr ? ReadAreaWord(*GetOwner(), kAreaCalibrateOTDR, CalibrateOTDRFunction::OptionSls) : 0;
}

uint16_t CMenuValidGram::GetFunction61()
{
    CPowerMeterData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
    if (data == nullptr) {
        return 0;
    }
    // Both are outputs of the call below. The core number is required by its signature but not
    // used in the result.
    int32_t fibre = 0;
    int32_t core = 0;
    data->GetLossTestCurrentFiber(fibre, core);
    // Keeps the low byte only, so fibre 300 would read as 44 and -1 as 255.
    return static_cast<uint16_t>(fibre & 0xFF);
}

uint16_t CMenuValidGram::GetFunction62() { return 0; }
// Queries 63, 64 and 65 test the first one, two and three entries together, so one unusable entry
// also turns off the queries that cover more traces. With entries 5, 0, 4, query 63 gives 1 while
// 64 and 65 give 0.
uint16_t CMenuValidGram::GetFunction63() { return TracesListed(1, true); }
uint16_t CMenuValidGram::GetFunction64() { return TracesListed(2, true); }
uint16_t CMenuValidGram::GetFunction65() { return TracesListed(3, true); }
// Queries 66, 67 and 68 each test a single entry, the second, third and fourth of the list,
// independently of the entries before it.
uint16_t CMenuValidGram::GetFunction66() { return TracesListed(1, false, 1); }
uint16_t CMenuValidGram::GetFunction67() { return TracesListed(1, false, 2); }
uint16_t CMenuValidGram::GetFunction68() { return TracesListed(1, false, 3); }

uint16_t CMenuValidGram::GetFunction69()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    return MenuQueryFlag(acquisition != nullptr && acquisition->GetSetting() != 0);
}

uint16_t CMenuValidGram::GetFunction70()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    return MenuQueryFlag(acquisition != nullptr && acquisition->GetDistanceRange() != kMenuQueryAutomatic);
}

uint16_t CMenuValidGram::GetFunction71()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    // Both conditions must hold: a pulse width that is not automatic, and average mode 1.
    return MenuQueryFlag(acquisition != nullptr && acquisition->GetPulseWidth() != kMenuQueryAutomatic &&
                         acquisition->GetAverageMode() == 1);
}

uint16_t CMenuValidGram::GetFunction72() { return 1; }

uint16_t CMenuValidGram::GetFunction73()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    if (acquisition == nullptr) {
        return 0;
    }
    const uint16_t setting = acquisition->GetSetting();
    // Every condition can veto the query on its own. The range value 1 is the automatic one, so an
    // automatic distance range is enough for 0.
    return MenuQueryFlag(acquisition->GetDistanceRange() != 1 && acquisition->GetPlugCheck() != 1 &&
                         acquisition->GetFunction47() != 1 && setting != 2 && setting != kMenuQueryMultiWavelength);
}

uint16_t CMenuValidGram::GetFunction74()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    return MenuQueryFlag(acquisition != nullptr && acquisition->GetAutoDataSave() == 1);
}

uint16_t CMenuValidGram::GetFunction75()
{
    // The cast gives null both for an absent gram and for an Acquisition gram of another class;
    // either way the query reads 0.
    auto* acquisition = GetOwner() != nullptr ? dynamic_cast<CAcquisitionValidGram*>(GetOwner()->GetAcquisitionGram())
                                              : nullptr;
    if (acquisition == nullptr) {
        return 0;
    }
    // In these two cases the wavelength comes from the first entry of the trace list instead of
    // the single wavelength setting.
    const bool perTrace =
        acquisition->GetSetting() == kMenuQueryMultiWavelength || acquisition->GetAllWavelengthsRequest() == 1;
    const uint16_t wavelength = perTrace ? acquisition->GetWavelengthListEntry(0) : acquisition->GetWavelength();
    // Excludes more values than IsFirstTraceSingleMode, which rejects just 1 and 2: wavelength 6
    // or 7 fails here but passes there.
    const bool singleMode = wavelength != 1 && wavelength != 2 && wavelength != 6 && wavelength != 7;
    // The controller mapping is asked only for a wavelength that passed the test above, and a
    // mapping of 0 still turns the query off.
    return MenuQueryFlag(singleMode && acquisition->MapThroughController(wavelength) != 0);
}

uint16_t CMenuValidGram::GetFunction76() { return GetFunction69(); }

uint16_t CMenuValidGram::GetFunction77()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    if (acquisition == nullptr) {
        return 0;
    }
    const uint16_t sampling = acquisition->GetSamplingInterval();
    if (sampling == kMenuQueryNormalSampling || sampling == kMenuQueryHighResolution) {
        return 0;
    }
    uint16_t range = acquisition->GetDistanceRange();
    if (range == kMenuQueryAutomatic) {
        // The automatic range has to be scaled before the lookup, which takes the setting's unit:
        // 200000 / 50000 gives 4. A quotient of 1 is used as a range and not taken for "automatic"
        // again, because that test is already done.
        range = static_cast<uint16_t>(acquisition->GetAutoDistanceRange() / kMenuQueryRangeUnit);
    }
    int32_t pulseWidth = acquisition->GetPulseWidth();
    if (pulseWidth == kMenuQueryAutomatic) {
        pulseWidth = acquisition->GetAutoPulseWidth();
    }
    // The comparison is strict. If the lookup gives 8, a sampling value of 7 answers 1, while 8
    // answers 0.
    return MenuQueryFlag(sampling < lumidoc::values::SelectPulseWidthResolutionA(pulseWidth, range));
}

uint16_t CMenuValidGram::GetFunction78()
{
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    // Analysis 65 at 1 is sufficient even with no trace loaded. Query 147 is stricter: it needs a
    // nonzero value and a loaded trace together.
    return MenuQueryFlag((analysis != nullptr && analysis->GetFunction65() == 1) || IsTraceLoaded());
}

uint16_t CMenuValidGram::GetFunction79() { return 1; }
uint16_t CMenuValidGram::GetFunction80() { return 1; }
uint16_t CMenuValidGram::GetFunction81() { return 1; }
uint16_t CMenuValidGram::GetFunction82() { return 1; }
uint16_t CMenuValidGram::GetFunction83() { return 1; }
uint16_t CMenuValidGram::GetFunction84() { return 1; }
uint16_t CMenuValidGram::GetFunction85() { return 1; }
uint16_t CMenuValidGram::GetFunction86() { return 1; }
uint16_t CMenuValidGram::GetFunction87() { return MenuQueryFlag(IsMeasurementIdle() && IsTraceLoaded()); }

uint16_t CMenuValidGram::GetFunction88()
{
    CGram* owner = GetOwner();
    CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    // The separate null test is needed because IsEventFixOff also returns true without an Analysis
    // gram, and the gram is dereferenced below.
    if (analysis == nullptr || !IsEventFixOff()) {
        return 0;
    }
    // Without an Acquisition gram the measurement counts as single-trace, so the macrobending
    // display cannot block the query.
    const bool singleTrace = acquisition == nullptr || (acquisition->GetSetting() != kMenuQueryMultiWavelength &&
                                                        acquisition->GetAllWavelengthsRequest() != 1);
    // The macrobending display blocks the query only when several wavelengths are in play: display
    // 1 with setting 3 gives 0, while display 1 with setting 0 and no all-wavelengths request
    // gives 1.
    return MenuQueryFlag(analysis->GetMacrobendingDisplay() != 1 || singleTrace);
}

// Queries 89 and 90 are not opposites. With the event fix off, function 30 at 0 gives 1 and 0, at
// 1 gives 0 and 1, and at 2 gives 1 for both; with the event fix on, both are 0.
uint16_t CMenuValidGram::GetFunction89() { return MenuQueryFlag(IsEventFixOff() && GetFunction30() != 1); }
uint16_t CMenuValidGram::GetFunction90() { return MenuQueryFlag(IsEventFixOff() && GetFunction30() != 0); }
uint16_t CMenuValidGram::GetFunction91() { return GetFunction89(); }
uint16_t CMenuValidGram::GetFunction92() { return GetFunction89(); }
uint16_t CMenuValidGram::GetFunction93() { return GetFunction89(); }
uint16_t CMenuValidGram::GetFunction94() { return GetFunction89(); }

uint16_t CMenuValidGram::GetFunction95()
{
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    return MenuQueryFlag(analysis != nullptr && analysis->GetFailEventDetection() == 1 &&
                         analysis->GetFunction156() == 0);
}

uint16_t CMenuValidGram::GetFunction96() { return 0; }

uint16_t CMenuValidGram::GetFunction97()
{
    CPrintBaseGram* print = GetOwner() != nullptr ? GetOwner()->GetPrintGram() : nullptr;
    // Queries 97, 98 and 100 read the same setting. Maker 1 gives 1, 0, 1; maker 2 gives 0, 1, 1;
    // maker 3 gives 0, 0, 1; maker 4 gives 0 for all three.
    return MenuQueryFlag(print != nullptr && print->GetPrinterMaker() == 1);
}

uint16_t CMenuValidGram::GetFunction98()
{
    CPrintBaseGram* print = GetOwner() != nullptr ? GetOwner()->GetPrintGram() : nullptr;
    return MenuQueryFlag(print != nullptr && print->GetPrinterMaker() == 2);
}

uint16_t CMenuValidGram::GetFunction99() { return 0; }

uint16_t CMenuValidGram::GetFunction100()
{
    CPrintBaseGram* print = GetOwner() != nullptr ? GetOwner()->GetPrintGram() : nullptr;
    return MenuQueryFlag(print != nullptr && print->GetPrinterMaker() != 4);
}

uint16_t CMenuValidGram::GetFunction101()
{
    // An analysed event list is required in every instrument function, so this test comes before
    // the choice by function.
    if (!AreEventsValid()) {
        return 0;
    }
    const uint16_t function = GetMenuFunction();
    if (function == kMenuQueryOtdr) {
        return 1;
    }
    CMultiFiberBaseGram* multiFiber = GetOwner() != nullptr ? GetOwner()->GetMultiFiberGram() : nullptr;
    // The multi-fibre function also needs project state 1; any function other than this one and
    // OTDR gives 0.
    return MenuQueryFlag(function == kMenuQueryMultiFiber && multiFiber != nullptr &&
                         multiFiber->GetProjectState() == 1);
}

uint16_t CMenuValidGram::GetFunction102() { return 1; }

uint16_t CMenuValidGram::GetFunction103()
{
    CNetworkBaseGram* network = GetOwner() != nullptr ? GetOwner()->GetNetworkGram() : nullptr;
    return MenuQueryFlag(network != nullptr && network->GetDhcp() != 1);
}

uint16_t CMenuValidGram::GetFunction104()
{
    CNetworkBaseGram* network = GetOwner() != nullptr ? GetOwner()->GetNetworkGram() : nullptr;
    return MenuQueryFlag(network != nullptr && network->GetFunction3() == 1);
}

uint16_t CMenuValidGram::GetFunction113()
{
    CMiscBaseGram* misc = GetOwner() != nullptr ? GetOwner()->GetMiscGram() : nullptr;
    // Queries 113 and 114 are opposites while a Misc gram exists. Without one both read 0, so
    // neither can be derived by negating the other.
    return MenuQueryFlag(misc != nullptr && misc->GetLanguage() != 0);
}

uint16_t CMenuValidGram::GetFunction114()
{
    CMiscBaseGram* misc = GetOwner() != nullptr ? GetOwner()->GetMiscGram() : nullptr;
    return MenuQueryFlag(misc != nullptr && misc->GetLanguage() == 0);
}

// True with a current event, or without one when the event list as a whole reports its events as
// fixed, since query 118 falls back to the whole list.
uint16_t CMenuValidGram::GetFunction115() { return MenuQueryFlag(GetFunction116() == 1 || GetFunction118() == 1); }

uint16_t CMenuValidGram::GetFunction116()
{
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    // Index -1 means that there is no current event; index 0 is a valid event and gives 1.
    return MenuQueryFlag(analysis != nullptr && analysis->GetCurrentEventIndex() != -1);
}

uint16_t CMenuValidGram::GetFunction117() { return GetFunction116(); }

uint16_t CMenuValidGram::GetFunction118()
{
    CGram* owner = GetOwner();
    CAnalysisBaseGram* analysis = owner != nullptr ? owner->GetAnalysisGram() : nullptr;
    IEventList* events = owner != nullptr ? owner->GetCurrentEventList() : nullptr;
    if (events == nullptr) {
        return 0;
    }
    // A missing Analysis gram is treated like "no current event", which leads to the question
    // about the whole list.
    const int32_t current = analysis != nullptr ? analysis->GetCurrentEventIndex() : -1;
    // With current event 3 only that event is asked; with -1 the list answers for its events
    // together.
    return MenuQueryFlag(current != -1 ? events->IsEventFixed(current) : events->AreEventsFixed());
}

uint16_t CMenuValidGram::GetFunction123()
{
    const CNormalWaveformManager* manager = GetOwner() != nullptr ? GetOwner()->GetNormalWaveformManager() : nullptr;
    if (manager == nullptr) {
        return 0;
    }
    int32_t loaded = 0;
    // Goes through every viewer slot, since loaded traces need not be in neighbouring slots. A
    // slot without a viewer, a waveform or data adds nothing.
    for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
        const CNormalWaveformViewer* viewer = manager->GetViewer(n);
        const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        loaded += trace != nullptr && trace->HasData() ? 1 : 0;
    }
    // At least two loaded traces are needed; a single one gives 0.
    return MenuQueryFlag(loaded > 1);
}

uint16_t CMenuValidGram::GetFunction124() { return 0; }

uint16_t CMenuValidGram::GetFunction126()
{
    const IWaveformViewer* viewer = GetOwner() != nullptr ? GetOwner()->GetCurrentWaveformViewer() : nullptr;
    return MenuQueryFlag(viewer != nullptr && viewer->GetDisplayFlag());
}

uint16_t CMenuValidGram::GetFunction127()
{
    CLabelBaseGram* label = GetOwner() != nullptr ? GetOwner()->GetLabelGram() : nullptr;
    return MenuQueryFlag(label != nullptr && label->GetFunction10() == 1);
}

uint16_t CMenuValidGram::GetFunction128()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    const uint16_t function = GetMenuFunction();
    // Each function looks at its own source only: in function 3 a visible light source that is on
    // does not matter. The answer is 1 while the source is off, and 0 in all other functions.
    return MenuQueryFlag((function == kMenuQueryLightSource && !status.IsOpticalLightSourceOn()) ||
                         (function == kMenuQueryVisibleLight && !status.IsVisibleLightSourceOn()));
}

uint16_t CMenuValidGram::GetFunction129() { return MenuQueryFlag(GetMenuFunction() != kMenuQueryMultiFiber); }
uint16_t CMenuValidGram::GetFunction130() { return 1; }

uint16_t CMenuValidGram::GetFunction131()
{
    const CMulticoreFiber* entry = GetOwner() != nullptr ? FindCurrentProjectEntry(*GetOwner()) : nullptr;
    if (entry == nullptr) {
        return 0;
    }
    // The owner can be dereferenced here because an entry is found only when there is one.
    const int32_t count = CountProjectTraces(*GetOwner());
    for (int32_t n = 0; n < count; ++n) {
        const CMulticoreFiberTrace* trace = entry->GetTrace(n);
        // Missing traces are skipped, and the first trace with a nonzero data flag settles the
        // answer.
        if (trace != nullptr && trace->GetDataFlag() != 0) {
            return 1;
        }
    }
    return 0;
}

uint16_t CMenuValidGram::GetFunction133() { return GetFunction87(); }
uint16_t CMenuValidGram::GetFunction134() { return MenuQueryFlag(IsMeasurementIdle()); }

uint16_t CMenuValidGram::GetFunction135()
{
    CMultiFiberBaseGram* multiFiber = GetOwner() != nullptr ? GetOwner()->GetMultiFiberGram() : nullptr;
    // Without a Multi Fiber gram this reads 0, so 0 does not prove that the project state is 1.
    return MenuQueryFlag(multiFiber != nullptr && multiFiber->GetProjectState() != 1);
}

uint16_t CMenuValidGram::GetFunction140()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    return MenuQueryFlag(acquisition != nullptr && acquisition->GetNotification() != 0);
}

uint16_t CMenuValidGram::GetFunction142() { return 1; }
uint16_t CMenuValidGram::GetFunction143() { return MenuQueryFlag(GetMenuFunction() != kMenuQueryEventMap); }

uint16_t CMenuValidGram::GetFunction144()
{
    // Adds the analysed event list to the conditions of query 87, so it can be 0 while query 87 is
    // 1 for a trace that has not been analysed.
    return MenuQueryFlag(IsMeasurementIdle() && IsTraceLoaded() && AreEventsValid());
}

uint16_t CMenuValidGram::GetFunction145() { return GetFunction134(); }
uint16_t CMenuValidGram::GetFunction146() { return GetFunction143(); }

uint16_t CMenuValidGram::GetFunction147()
{
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    return MenuQueryFlag(analysis != nullptr && analysis->GetFunction65() != 0 && IsTraceLoaded());
}

uint16_t CMenuValidGram::IsFirstTraceSingleMode()
{
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    if (acquisition == nullptr) {
        // Another exception to the rule for absent grams: without an Acquisition gram the first
        // trace counts as single mode.
        return 1;
    }
    const uint16_t first = acquisition->GetWavelengthListEntry(0);
    // Only 1 and 2 are rejected; an empty entry, 0xFFFF, therefore also gives 1.
    return MenuQueryFlag(first != 1 && first != 2);
}
