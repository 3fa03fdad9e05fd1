/*
 * Turns raw setting and measurement values into display text, using the unit, digit counts and
 * trace state found in a parameter container. The Value functions take that container as an
 * argument, while the others use the one registered through SetAnalysisSideGram. Trace details and
 * the end-of-data test come through registered function pointers, and a missing one makes its
 * condition false. Without a container, distances use unit 0, digit counts are 0, losses are still
 * printed and wavelengths give no text. Functions that add a unit or a mark first write the number
 * into the caller's buffer and then edit it there.
 */
#include "params/values/SettingValueTexts.h"

#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/values/RawMessageText.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ValueTextBuilder.h"
#include "platform/values/ValueTexts.h"
#include "trace/markers/EventList.h"
#include "trace/model/IWaveform.h"

#include <atomic>
#include <cstring>
#include <mutex>

using namespace lumidoc::message_ids;

using namespace lumidoc::values;

namespace {

// Not owned here: the container must outlive its registration, since the formatters dereference
// it. The atomic protects only the pointer, not the container's contents.
std::atomic<CGram*> analysisSideGram{nullptr};
std::atomic<LastEventAtDataEndTest> lastEventAtDataEndTest{nullptr};
std::mutex traceReadsMutex;
// Guarded by traceReadsMutex, because the several pointers must be replaced and read as one set.
ValueTextTraceReads traceReads;

ValueTextTraceReads TraceReads()
{
    std::lock_guard lock(traceReadsMutex);
    // Returns a copy, so callers run the function pointers after the lock is released.
    return traceReads;
}

constexpr uint16_t kMenuStepRunFunction = 13;
// Bit 8 of an event number value is a flag, not part of the number.
constexpr int32_t kEventNumberMark = 0x100;
constexpr int32_t kLossHiddenDisplayMode = 1;
constexpr int32_t kLossHiddenViewMode = 2;
constexpr uint16_t kLastSettingUnit = 2; // the setting's units: 0 km, 1 mi, 2 kf

CAnalysisBaseGram* AnalysisOf(const CGram* gram)
{
    return gram != nullptr ? gram->GetAnalysisGram() : nullptr;
}

uint16_t DistanceUnitSetting(const CGram* gram)
{
    CAnalysisBaseGram* analysis = AnalysisOf(gram);
    // The fallback 0 is kilometres, so a missing container still gives a usable unit.
    return analysis != nullptr ? analysis->GetDistanceUnit() : 0;
}

// A Display setting of the analysis side's container; 0 without one.
uint16_t DisplaySetting(uint16_t (CDisplayBaseGram::*get)())
{
    const CGram* gram = GetAnalysisSideGram();
    CDisplayBaseGram* display = gram != nullptr ? gram->GetDisplayGram() : nullptr;
    return display != nullptr ? (display->*get)() : 0;
}

uint16_t DistanceDigits()
{
    return DisplaySetting(&CDisplayBaseGram::GetDigitDistance);
}

uint16_t LevelDigits()
{
    return DisplaySetting(&CDisplayBaseGram::GetDigitDecibel);
}

// Appends a unit text to a text that is not empty.
void AppendUnitIfNotEmpty(const char* unit, char* buffer, size_t size)
{
    // An empty number stays empty instead of becoming a lone unit.
    if (buffer == nullptr || size == 0 || buffer[0] == '\0') {
        return;
    }
    // The size - 1 limit leaves at least one byte for the builder. With size 8 and 7 characters
    // present, length is 7 and the builder gets 1 byte, room for the terminator only.
    const size_t length = strnlen(buffer, size - 1);
    ValueTextBuilder(buffer + length, size - length).Append(unit);
}

bool IsStepRunJudgementFailed(CAnalysisBaseGram& analysis)
{
    // One failed event is enough. The loss comparison is strict, so a total equal to the threshold
    // still passes.
    return analysis.GetFailedEventCount() > 0 || analysis.GetFetLossThreshold() < analysis.GetTotalLoss();
}

bool IsEventJudgementFailed(const CGram& gram, CAnalysisBaseGram* analysis)
{
    IEventList* list = gram.GetCurrentEventList();
    const int32_t event = analysis != nullptr ? analysis->GetFunction93() : 0;
    // Copied once, so the pointer tested for null is the pointer called.
    const auto isEventFailed = TraceReads().isEventFailed;
    return list != nullptr && isEventFailed != nullptr && isEventFailed(list, event);
}

// The loss texts print nothing while the current trace's display-mode word
// is 1 and its view is in mode 2.
bool IsLossHidden(const CGram& gram)
{
    // One snapshot serves both the null checks and the calls, even if the reads are replaced
    // meanwhile. Any missing trace, viewer or read leaves the loss visible.
    const ValueTextTraceReads reads = TraceReads();
    IWaveform* trace = gram.GetCurrentWaveform();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    return trace != nullptr && viewer != nullptr && reads.displayMode != nullptr && reads.viewMode != nullptr &&
           reads.displayMode(trace) == kLossHiddenDisplayMode && reads.viewMode(viewer) == kLossHiddenViewMode;
}

} // namespace

void SetAnalysisSideGram(CGram* gram)
{
    analysisSideGram.store(gram);
}

CGram* GetAnalysisSideGram()
{
    return analysisSideGram.load();
}

void SetValueTextTraceReads(const ValueTextTraceReads& reads)
{
    std::lock_guard lock(traceReadsMutex);
    traceReads = reads;
}

void SetLastEventAtDataEndTest(LastEventAtDataEndTest test)
{
    lastEventAtDataEndTest.store(test);
}

bool IsLastEventAtDataEnd(CAnalysisBaseGram* gram)
{
    // Loaded once, so a concurrent SetLastEventAtDataEndTest cannot change the pointer between the
    // null check and the call.
    const LastEventAtDataEndTest test = lastEventAtDataEndTest.load();
    return gram != nullptr && test != nullptr && test(gram);
}

void FormatDistanceValue(CGram* gram, int32_t distance, char* buffer, size_t size)
{
    FormatDistanceInUnit(distance, DistanceUnitSetting(gram), buffer, size);
}

void FormatDistanceText(int32_t distance, char* buffer, size_t size)
{
    // Supplies the registered container for callers that have only a value and a buffer.
    FormatDistanceValue(GetAnalysisSideGram(), distance, buffer, size);
}

void FormatDistanceValueAlt(CGram* gram, int32_t distance, char* buffer, size_t size)
{
    FormatDistanceInUnitAlt(distance, DistanceUnitSetting(gram), buffer, size);
}

void FormatDistanceTextAlt(int32_t distance, char* buffer, size_t size)
{
    FormatDistanceValueAlt(GetAnalysisSideGram(), distance, buffer, size);
}

void FormatLossValue(CGram* gram, int32_t loss, char* buffer, size_t size)
{
    // Hiding needs a container to look at; with a null one the loss is always formatted.
    if (gram != nullptr && IsLossHidden(*gram)) {
        ValueTextBuilder(buffer, size).Append("");
        return;
    }
    FormatLossAmount(loss, buffer, size);
}

void FormatLossText(int32_t loss, char* buffer, size_t size)
{
    FormatLossValue(GetAnalysisSideGram(), loss, buffer, size);
}

void FormatWavelengthValue(CGram* gram, int32_t nanometres, char* buffer, size_t size)
{
    IWaveform* trace = gram != nullptr ? gram->GetCurrentWaveform() : nullptr;
    // The text depends on the fibre type, which only the current trace can give.
    if (trace == nullptr) {
        ValueTextBuilder(buffer, size).Append("");
        return;
    }
    FormatWavelengthForFiber(nanometres, trace->GetFiberType(), buffer, size);
}

void FormatWavelengthText(int32_t nanometres, char* buffer, size_t size)
{
    FormatWavelengthValue(GetAnalysisSideGram(), nanometres, buffer, size);
}

void FormatDistancePerDivision(int32_t value, char* buffer, size_t size)
{
    FormatDistancePerDivisionInUnit(value, DistanceUnitSetting(GetAnalysisSideGram()), buffer, size);
}

void FormatDistanceFixed(int32_t value, char* buffer, size_t size)
{
    // The digit count comes from the Display setting, read again on each call, so a changed
    // setting shows in the next text.
    FormatFixedDistance(value, DistanceDigits(), buffer, size);
}

void FormatDistanceWithUnit(int32_t value, char* buffer, size_t size)
{
    FormatDistanceFixed(value, buffer, size);
    const uint16_t unit = DistanceUnitSetting(GetAnalysisSideGram());
    // The range check comes before the lookup because its result is dereferenced. A setting above
    // 2 leaves the number without a unit.
    AppendUnitIfNotEmpty(unit <= kLastSettingUnit ? FindDistanceUnit(unit)->text : "", buffer, size);
}

void FormatDistanceWithUnitMarked(int32_t value, char* buffer, size_t size)
{
    FormatDistanceWithUnit(value, buffer, size);
    const CGram* gram = GetAnalysisSideGram();
    CAnalysisBaseGram* analysis = AnalysisOf(gram);
    IEventList* list = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    if (analysis == nullptr || list == nullptr || buffer == nullptr || size == 0) {
        return;
    }
    const int32_t count = list->GetEventCount();
    // Only the last event's position can be marked, and count must be positive before count - 1 is
    // used as an index. The registered test runs last, once the value has matched.
    if (count <= 0 || value != analysis->GetEventMarkerM2(count - 1) || !IsLastEventAtDataEnd(analysis)) {
        return;
    }
    const size_t length = strnlen(buffer, size);
    size_t first = 0;
    while (first < length && buffer[first] == ' ') {
        ++first;
    }
    // The mark replaces the last leading space, so the text keeps its length and alignment: two
    // spaces followed by 12.345 become one space, '>' and 12.345. Text without a leading space, or
    // made only of spaces, is left unmarked.
    if (first > 0 && first < length) {
        buffer[first - 1] = '>';
    }
}

void FormatLimitFixed(int32_t value, char* buffer, size_t size)
{
    FormatFixedLimit(value, LevelDigits(), buffer, size);
}

void FormatLimitFixedDb(int32_t value, char* buffer, size_t size)
{
    FormatLimitFixed(value, buffer, size);
    // Must follow the number, since the unit is appended to what the buffer already holds.
    AppendUnitIfNotEmpty("dB", buffer, size);
}

void FormatSignedFixed(int32_t value, char* buffer, size_t size)
{
    FormatFixedLevel(value, LevelDigits(), buffer, size);
}

void FormatDbFixed(int32_t value, char* buffer, size_t size)
{
    FormatSignedFixed(value, buffer, size);
    AppendUnitIfNotEmpty("dB", buffer, size);
}

void FormatSignedFixedPerUnit(int32_t value, char* buffer, size_t size)
{
    FormatSignedFixed(value, buffer, size);
    // The unit follows the distance unit setting, but the number itself is not converted here.
    AppendUnitIfNotEmpty(GetLossPerDistanceUnitText(DistanceUnitSetting(GetAnalysisSideGram())), buffer, size);
}

void FormatModeDependentValue(int32_t value, char* buffer, size_t size)
{
    const CGram* gram = GetAnalysisSideGram();
    CAnalysisBaseGram* analysis = AnalysisOf(gram);
    CMenuBaseGram* menu = gram != nullptr ? gram->GetMenuGram() : nullptr;
    CAcquisitionBaseGram* acquisition = gram != nullptr ? gram->GetAcquisitionGram() : nullptr;
    bool failed = false;
    // In a step run the verdict comes from the analysis totals and value is ignored. If the menu
    // or acquisition part is missing, the choice falls through to the value test.
    if (menu != nullptr && acquisition != nullptr && menu->GetMenuFunction() == kMenuStepRunFunction &&
        acquisition->GetStepRun() == 1) {
        // Without an analysis part the step run counts as passed.
        failed = analysis != nullptr && IsStepRunJudgementFailed(*analysis);
    } else if (value > 0) {
        failed = true;
    } else {
        // Reached for zero or negative values only; the event's own judgement can still make the
        // result a fail.
        failed = gram != nullptr && IsEventJudgementFailed(*gram, analysis);
    }
    CopyRawMessageText(failed ? kMsgFail : kMsgPass, buffer, size);
}

void FormatEventNumberMarked(int32_t value, char* buffer, size_t size)
{
    ValueTextBuilder text(buffer, size);
    // For example, 0x105 gives '*' followed by the text of event 5.
    if ((value & kEventNumberMark) != 0) {
        text.Append('*');
    }
    // Clears only the flag bit, so the zero test and the formatter see the plain number.
    const int32_t number = value & ~kEventNumberMark;
    if (number == 0 && IsLastEventAtDataEnd(AnalysisOf(GetAnalysisSideGram()))) {
        text.Append('*');
    }
    // FormatEventNumber gets its own scratch buffer, so its output can be appended after a mark
    // already in the caller's buffer.
    char numberText[16];
    FormatEventNumber(number, numberText, sizeof numberText);
    text.Append(numberText);
}
