/*
 * Small helpers that take a container gram and look up the menu function, trace viewers or project
 * entries through it. The lookups check for absent grams, managers or projects and answer 0, null
 * or -1. FindProjectTraceByWavelength builds on FindCurrentProjectEntry and CountProjectTraces, so
 * all three follow the same project.
 */
#include "grams/valid/ValidGramSupport.h"

#include "params/Gram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/values/CodeTables.h"
#include "platform/values/DoubleByteText.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <algorithm>
#include <cstring>

uint16_t MenuFunctionOf(const CGram& gram)
{
    CMenuBaseGram* menu = gram.GetMenuGram();
    return menu != nullptr ? menu->GetMenuFunction() : 0;
}

void MarkConditionsChanged(const CGram& gram)
{
    if (CMenuBaseGram* menu = gram.GetMenuGram()) {
        menu->SetFunction121(0);
    }
}

IWaveformViewer* FindTraceSlotViewer(const CGram& gram, uint16_t code)
{
    constexpr int32_t kTraceSlots = 4;
    const int32_t nanometres = lumidoc::values::WavelengthIndexToNm(code);
    const CNormalWaveformManager* manager = gram.GetNormalWaveformManager();
    // A negative wavelength marks a code that cannot be converted; it must stop here, before it is
    // used as a trace id.
    if (nanometres < 0 || manager == nullptr) {
        return nullptr;
    }
    const int32_t slot = gram.FindTraceSlotById(nanometres);
    return slot >= 0 && slot < kTraceSlots ? manager->GetViewer(slot) : nullptr;
}

void ShortenLongText(char* text, size_t limit, size_t kept)
{
    if (std::strlen(text) > limit) {
        // The size passed includes the terminator. With limit 10 and kept 7, a 12-character text
        // becomes 7 characters plus "...", while one of exactly 10 stays whole.
        lumidoc::values::TruncateTextForCodePage(text, kept + 1, GetSystemCodePage());
        std::strcat(text, "...");
    }
}

CMulticoreFiber* FindCurrentProjectEntry(const CGram& gram)
{
    CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase();
    CMultiFiberBaseGram* multiFiber = gram.GetMultiFiberGram();
    if (project == nullptr || multiFiber == nullptr) {
        return nullptr;
    }
    const CMulticoreWaveformViewer* record = gram.GetMulticoreTraceRecord();
    const int32_t core = record != nullptr ? record->GetSelectedCore() : 0;
    return project->GetFiberEntry(static_cast<int32_t>(multiFiber->GetFunction0()), core);
}

int32_t CountProjectTraces(const CGram& gram)
{
    const CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase();
    // The clamp keeps a loop over the result within an entry's trace positions, even for a
    // negative or too large stored count.
    return project != nullptr ? std::clamp(project->GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount) : 0;
}

int32_t FindProjectTraceByWavelength(const CGram& gram, uint16_t code, bool& found)
{
    // Cleared first, so that every early return leaves it false.
    found = false;
    const CMulticoreFiber* entry = FindCurrentProjectEntry(gram);
    const int32_t nanometres = lumidoc::values::WavelengthIndexToNm(code);
    if (entry == nullptr || nanometres < 0) {
        return -1;
    }
    const int32_t count = CountProjectTraces(gram);
    for (int32_t n = 0; n < count; ++n) {
        const CMulticoreFiberTrace* trace = entry->GetTrace(n);
        // Empty positions are skipped; with two traces of the same wavelength the lower index
        // wins.
        if (trace != nullptr && trace->GetAcquisitionParameter()->GetWavelength() == nanometres) {
            found = true;
            return n;
        }
    }
    return -1;
}
