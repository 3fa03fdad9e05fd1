/*
 * Adds two checks to the multi-fibre project functions, one on the project name and one on the end
 * of a measurement. RunFunction dispatches by number and passes on to the Valid gram what it does
 * not treat itself. Functions 11 and 12 latch groupMarked_, which function 17 reads later through
 * IsTraceEndUnsettled. When 17 answers with the question code, the measurement has not been ended;
 * value function 40 then ends it without asking again.
 */
#include "grams/sync/MultiFiberSyncGram.h"

#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/TextBytes.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"

#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// The characters a project name may not hold, in the order they are tested.
constexpr char kMultiFiberRefusedNameBytes[] = "\"*/:<>?\\| ;+=[],";
constexpr uint16_t kMultiFiberStatePowerMeter = 2;
constexpr uint16_t kMultiFiberStateFiberScope = 3;

} // namespace

// A null name is checked as an empty one. The cut is at the last dot, so "a.b.sor" is tested as
// "a.b" and an earlier dot stays in the tested part.
int32_t CMultiFiberSyncGram::CheckProjectName(const char* name, int32_t codePage)
{
    // One byte longer than the limit and zeroed, so a name of 256 bytes or more still ends in a
    // terminator for strrchr.
    char copy[kProjectNameCheckLimit + 1] = {};
    if (name != nullptr) {
        std::memcpy(copy, name, strnlen(name, kProjectNameCheckLimit));
    }
    if (char* dot = std::strrchr(copy, '.')) {
        *dot = '\0';
    }
    // The rule is needed because the second byte of a two-byte character can equal a refused one:
    // in code page 932 it may be 0x5C, the backslash.
    const auto rule = lumidoc::messages::LeadByteRuleOfCodePage(codePage);
    if (!lumidoc::messages::AreFileNameBytesAcceptable(copy, rule, kMultiFiberRefusedNameBytes)) {
        return kMsgInvalidCharactersNote;
    }
    return 0;
}

// In project state 0 the caller gets the base result, in other states 0 whatever the base answers.
// The data flags are read before the base function runs, so they show the fibre as it stood before
// this call.
int32_t CMultiFiberSyncGram::NoteGroupMarked(uint16_t function)
{
    if (GetProjectState() == 0) {
        return CMultiFiberValidGram::RunFunction(function);
    }
    if (const CMulticoreFiber* entry = CurrentEntry()) {
        for (int32_t i = 0; i < TracesPerFiber(); ++i) {
            const CMulticoreFiberTrace* trace = entry->GetTrace(i);
            if (trace != nullptr && trace->GetDataFlag() != 0) {
                groupMarked_.store(1);
            }
        }
    }
    CMultiFiberValidGram::RunFunction(function);
    return 0;
}

// A slot without waveform data is never unsettled. With data, one reason is enough: the group
// mark, an unset data flag, far-end detection 1 without an analysed event list, or a second flag
// of 1. The owner is used unchecked, so the caller must have tested it.
bool CMultiFiberSyncGram::IsTraceEndUnsettled(int32_t i, uint16_t farEndDetection)
{
    CGram* owner = GetOwner();
    const CMulticoreFiber* entry = CurrentEntry();
    const CMulticoreFiberTrace* item = entry != nullptr ? entry->GetTrace(i) : nullptr;
    const bool marked = item != nullptr && item->GetDataFlag() != 0;
    const IWaveform* trace = owner->GetWaveformAt(i);
    const bool measured = trace != nullptr && trace->HasData();
    IEventList* events = owner->GetCurrentEventList();
    const bool eventsValid = events != nullptr && events->IsAnalysed();
    const bool second = item != nullptr && item->GetSecondFlag() == 1;
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    // A side effect of the question: the kept auto-save setting goes back to the acquisition gram,
    // even when slot i holds no data.
    if (acquisition != nullptr && IsAutoDataSaveKept()) {
        acquisition->SetAutoDataSave(GetKeptAutoDataSave());
    }
    return measured && (groupMarked_.load() != 0 || !marked || (farEndDetection == 1 && !eventsValid) || second);
}

// States 2 and 3 stop their instrument and then end the project without a question. State 0 or a
// missing owner goes straight to the end call.
int32_t CMultiFiberSyncGram::CheckMeasurementEnd()
{
    CGram* owner = GetOwner();
    const uint16_t state = GetProjectState();
    CInstrumentStatus& status = GetInstrumentStatus();
    if (owner != nullptr && state == kMultiFiberStatePowerMeter) {
        status.SetOpticalPowerMeterRunning(false);
        if (CPowerMeterBaseGram* powerMeter = owner->GetPowerMeterGram()) {
            powerMeter->RunFunction1();
        }
    } else if (owner != nullptr && state == kMultiFiberStateFiberScope) {
        status.SetFiberScopeActive(false);
        if (CFiberScopeBaseGram* fiberScope = owner->GetFiberScopeGram()) {
            fiberScope->SetFunction1(0);
            fiberScope->EndCapture();
        }
    } else if (owner != nullptr && state != 0) {
        CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
        const uint16_t farEndDetection = analysis != nullptr ? analysis->GetFailEventDetection() : 0;
        for (int32_t i = 0; i < TracesPerFiber(); ++i) {
            // The first unsettled trace decides; returning here skips the end function below.
            if (IsTraceEndUnsettled(i, farEndDetection)) {
                return kMeasurementEndQuestion;
            }
        }
    }
    return CMultiFiberValidGram::RunFunction(MultiFiberFunction::EndProjectMeasurement);
}

int32_t CMultiFiberSyncGram::RunFunction(uint16_t function)
{
    switch (function) {
    case 11:
    case 12: return NoteGroupMarked(function);
    case 15: {
        const int32_t result = CMultiFiberValidGram::RunFunction(MultiFiberFunction::LoadFiberTraces);
        // Cleared after the load and whatever its result, so a value set while loading does not
        // survive.
        SetUpdateFlag(0);
        return result;
    }
    case 17: return CheckMeasurementEnd();
    case 20: {
        // Calls the base class directly, past the Valid gram; its refusal comes before the byte
        // check here.
        const int32_t result = CMultiFiberBaseGram::RunFunction(MultiFiberFunction::CheckProjectName);
        if (result != 0) {
            return result;
        }
        char name[kProjectNameCheckLimit] = {};
        GetFunction28(name, sizeof name);
        return CheckProjectName(name, GetSystemCodePage());
    }
    default: return CMultiFiberValidGram::RunFunction(function);
    }
}

int32_t CMultiFiberSyncGram::RunFunctionWithValue(uint16_t function, uint16_t value)
{
    if (function == 40) {
        CMultiFiberValidGram::RunFunction(MultiFiberFunction::EndProjectMeasurement);
        return 0;
    }
    return CMultiFiberValidGram::RunFunctionWithValue(function, value);
}

int32_t CMultiFiberSyncGram::SetFunction28(const char* text)
{
    const int32_t result = CMultiFiberValidGram::SetFunction28(text);
    return result != 0 ? result : CheckProjectName(text, GetSystemCodePage());
}

int32_t CMultiFiberSyncGram::GetBufferFunction(uint16_t function, char* buffer, size_t size)
{
    if (function != MultiFiberFunction::UncheckQuestion) {
        return CMultiFiberValidGram::GetBufferFunction(function, buffer, size);
    }
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    char text[lumidoc::messages::kMessageTextSize] = {};
    // A failed lookup leaves the text empty, so the buffer gets just the newline. A text too long
    // for the buffer is cut by snprintf, newline first.
    if (lumidoc::messages::GetMessageText(kMsgUncheckFiberQuestion, text, 0) < 0) {
        text[0] = '\0';
    }
    std::snprintf(buffer, size, "%s\n", text);
    return 0;
}
