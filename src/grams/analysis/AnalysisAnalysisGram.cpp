#include "grams/analysis/AnalysisAnalysisGram.h"

#include "grams/analysis/AnalysisKindSupport.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/values/FactoryFiber.h"
#include "trace/managers/FixedWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IAutoSearchAdapter.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>
#include <iterator>

namespace {

void SetAnalysisKindFactoryFiber(IWaveform* trace, const lumidoc::values::FactoryFiber* values)
{
    if (trace != nullptr && values != nullptr) {
        trace->SetGroupIndex(values->groupIndex);
        trace->SetBackscatterCoefficient(values->backscatter);
    }
}

// Discards the analysis result of every target table, then runs the Valid
// handler; a missing table stops the walk with 0.
template <typename Valid>
int32_t DiscardAnalysisKindResultsThen(const CGram& gram, AnalysisTargetSteps steps, Valid&& valid)
{
    const auto discard = [&gram](int32_t slot) {
        IEventList* table = gram.GetEventListAt(slot);
        if (table == nullptr) {
            return false;
        }
        table->PrepareReanalysis();
        return true;
    };
    return RunEffectFirst(ChooseAnalysisTargetTraces(gram, steps), discard, valid);
}

// As above with an adapter setting first on every target slot (steps 1-3):
// a missing adapter or table, or a refused setting, stops the walk with 0.
template <typename SetAdapter, typename Valid>
int32_t SetAnalysisKindAdaptersThen(const CGram& gram, SetAdapter&& setAdapter, Valid&& valid)
{
    const auto apply = [&](int32_t slot) {
        IAutoSearchAdapter* adapter = gram.GetAutoSearchAdapterAt(slot);
        IEventList* table = gram.GetEventListAt(slot);
        if (adapter == nullptr || table == nullptr || !setAdapter(*adapter)) {
            return false;
        }
        table->PrepareReanalysis();
        return true;
    };
    return RunEffectFirst(ChooseAnalysisTargetTraces(gram, AnalysisTargetSteps::Steps1To3), apply, valid);
}

// An analysed table without its distance reference measures from its start
// point again.
void DropAnalysisKindReference(IEventList* table, IWaveformViewer* viewer)
{
    if (table != nullptr) {
        table->SetReferenceEventInUse(false);
        if (table->IsAnalysed()) {
            table->SetStartPointInUse(true);
        }
    }
    if (viewer != nullptr) {
        viewer->Refresh();
    }
}

} // namespace

void CAnalysisAnalysisGram::ListOfferedWavelengths(WavelengthCodeList& list) const
{
    list = WavelengthCodeList{};
    if (const COtdrUnitSpec* unitSpec = GetOwner()->GetOtdrUnitSpec()) {
        unitSpec->GetSelectableWavelengths(&list);
    }
}

// ---- Function 0 ----

int32_t CAnalysisAnalysisGram::RestoreFromRomGram()
{
    const CGram& gram = *GetOwner();
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    const bool multiTrace = ::IsMultiTraceView(gram) && second != nullptr;
    const int32_t entries = multiTrace ? CountMultiTraceEntries(gram) : 0;
    for (int32_t entry = 0; entry < entries; ++entry) {
        if (IWaveformViewer* viewer = second->GetViewer(entry)) {
            viewer->Refresh();
        }
    }
    if (IWaveformViewer* inUse = gram.GetCurrentWaveformViewer()) {
        inUse->Refresh();
    }

    WavelengthCodeList offered;
    ListOfferedWavelengths(offered);
    if (offered.count >= 5) {
        return 0;
    }

    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    const int32_t offeredCount = std::clamp(offered.count, 0, static_cast<int32_t>(offered.codes.size()));
    {
        // In the multi-fibre menu the per-wavelength values go through
        // Acquisition entry 0; the project's entries are put back afterwards.
        CProjectEntriesKeeper entries(gram);
        for (int32_t i = 0; i < offeredCount && normal != nullptr; ++i) {
            IWaveformViewer* viewer = normal->GetViewer(i);
            if (viewer == nullptr) {
                break;
            }
            viewer->Refresh();
            const uint16_t code = offered.codes[static_cast<size_t>(i)];
            const lumidoc::values::FactoryFiber* values = lumidoc::values::FindFactoryFiber(code);
            SetAnalysisKindFactoryFiber(viewer->GetWaveform(), values);
            if (entries.IsActive() && values != nullptr) {
                entries.WithEntry0(code, [&] {
                    acquisition->SetIndexOfRefractionFor(code, values->groupIndex);
                    acquisition->SetBackscatterCoefficientFor(code, values->backscatter);
                });
            }
        }
    }
    if (multiTrace && acquisition != nullptr) {
        const lumidoc::values::FactoryFiber* values = lumidoc::values::FindFactoryFiber(acquisition->GetWavelength());
        for (int32_t entry = 0; entry < entries; ++entry) {
            IWaveformViewer* viewer = second->GetViewer(entry);
            SetAnalysisKindFactoryFiber(viewer != nullptr ? viewer->GetWaveform() : nullptr, values);
        }
    }
    return Valid::RestoreFromRomGram();
}

// ---- Function 9 ----

int32_t CAnalysisAnalysisGram::DeleteReference(int32_t value)
{
    return RunAfterValid([&] { return Valid::DeleteReference(value); },
                         [&] {
                             const CGram& gram = *GetOwner();
                             if (::IsMultiTraceView(gram)) {
                                 CNormalWaveformManager* second = gram.GetSecondWaveformManager();
                                 const int32_t entries = second != nullptr ? CountMultiTraceEntries(gram) : 0;
                                 for (int32_t entry = 0; entry < entries; ++entry) {
                                     IWaveformViewer* viewer = second->GetViewer(entry);
                                     DropAnalysisKindReference(viewer != nullptr ? viewer->GetEventList() : nullptr,
                                                           viewer);
                                 }
                                 return 0;
                             }
                             DropAnalysisKindReference(gram.GetCurrentEventList(), nullptr);
                             RefreshFixedViewer();
                             if (IWaveformViewer* inUse = gram.GetCurrentWaveformViewer()) {
                                 inUse->Refresh();
                             }
                             return 0;
                         });
}

void CAnalysisAnalysisGram::RefreshFixedViewer()
{
    CFixedWaveformManager* fixed = GetOwner()->GetFixedWaveformManager();
    if (GetFunction65() == 0 || fixed == nullptr) {
        return;
    }
    if (IWaveformViewer* fixedViewer = fixed->GetFixedViewer(GetFunction55())) {
        fixedViewer->Refresh();
    }
}

// ---- Function 18 ----

int32_t CAnalysisAnalysisGram::ExecuteAutoSearch()
{
    return RunAfterValid([&] { return Valid::ExecuteAutoSearch(); },
                         [&] {
                             const CGram& gram = *GetOwner();
                             const uint16_t menu = ReadAnalysisMenuFunction(gram);
                             CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
                             const bool widensEnd =
                                 acquisition != nullptr &&
                                 ((menu == kAnalysisMenuOtdr && acquisition->GetSetting() == 5) ||
                                  (menu == kAnalysisMenuMultiTrace && acquisition->GetSplitterStage() != 0));
                             IAutoSearchAdapter* adapter = gram.GetCurrentAutoSearchAdapter();
                             if (widensEnd && adapter != nullptr && adapter->GetFixedMaximumFlag() == 0) {
                                 SetSplitterState(1);
                             }
                             return kAnalysisReanalysisRequest;
                         });
}

// ---- Function 32 ----

int32_t CAnalysisAnalysisGram::SetEventMarkerTechnique(uint16_t value)
{
    const CGram& gram = *GetOwner();
    const CMultiFiberWrap wrap(gram);
    const auto apply = [&](int32_t slot) {
        IEventList* table = gram.GetEventListAt(slot);
        if (table == nullptr) {
            return false;
        }
        if (table->GetApproximationMethod() != value) {
            table->SetApproximationMethod(value, true);
            table->PrepareReanalysis();
        }
        return true;
    };
    return RunEffectFirst(ChooseAnalysisTargetTraces(gram, AnalysisTargetSteps::Steps1To3), apply,
                          [&] { return Valid::SetEventMarkerTechnique(value); });
}

// ---- Thresholds of the adapters (37, 38, 39, 128, 129) ----

int32_t CAnalysisAnalysisGram::SetSpliceLossThreshold(int32_t value)
{
    return SetAnalysisKindAdaptersThen(
        *GetOwner(), [value](IAutoSearchAdapter& adapter) { return adapter.SetSpliceLossThreshold(value); },
        [&] { return Valid::SetSpliceLossThreshold(value); });
}

int32_t CAnalysisAnalysisGram::SetReturnLossThreshold(int32_t value)
{
    return SetAnalysisKindAdaptersThen(
        *GetOwner(), [value](IAutoSearchAdapter& adapter) { return adapter.SetReturnLossThreshold(value); },
        [&] { return Valid::SetReturnLossThreshold(value); });
}

int32_t CAnalysisAnalysisGram::SetEndOfFiberThreshold(int32_t value)
{
    const CGram& gram = *GetOwner();
    // In the menu where the PON state raises the pulse width the threshold
    // goes to the entry of Acquisition function 77.
    const int32_t entry = ReadAnalysisMenuFunction(gram) == kAnalysisMenuPonPulse
                              ? ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetFunction77)
                              : 0;
    return SetAnalysisKindAdaptersThen(
        gram, [value, entry](IAutoSearchAdapter& adapter) { return adapter.SetEndOfFiberThreshold(value, entry); },
        [&] { return Valid::SetEndOfFiberThreshold(value); });
}

int32_t CAnalysisAnalysisGram::SetSplitterLossThreshold(int32_t value)
{
    return SetAnalysisKindAdaptersThen(
        *GetOwner(), [value](IAutoSearchAdapter& adapter) { return adapter.SetSplitterLossThreshold(value); },
        [&] { return Valid::SetSplitterLossThreshold(value); });
}

int32_t CAnalysisAnalysisGram::SetSplitterState(uint16_t value)
{
    const int32_t atMaximum = value == 1 ? 1 : 0;
    return SetAnalysisKindAdaptersThen(
        *GetOwner(), [atMaximum](IAutoSearchAdapter& adapter) { return adapter.SetFixedMaximumFlag(atMaximum); },
        [&] { return Valid::SetSplitterState(value); });
}

// ---- Discard only (96, 97, 158 to 161) ----

int32_t CAnalysisAnalysisGram::SetMacrobendingDisplay(uint16_t value)
{
    return DiscardAnalysisKindResultsThen(*GetOwner(), AnalysisTargetSteps::Steps1To2,
                                      [&] { return Valid::SetMacrobendingDisplay(value); });
}

int32_t CAnalysisAnalysisGram::SetMacrobendingThreshold(int32_t value)
{
    return DiscardAnalysisKindResultsThen(*GetOwner(), AnalysisTargetSteps::Steps1To2,
                                      [&] { return Valid::SetMacrobendingThreshold(value); });
}

int32_t CAnalysisAnalysisGram::SetFunction158(uint16_t value)
{
    return DiscardAnalysisKindResultsThen(*GetOwner(), AnalysisTargetSteps::Steps1To3,
                                      [&] { return Valid::SetFunction158(value); });
}

int32_t CAnalysisAnalysisGram::SetDummyFiberStart(uint16_t value)
{
    return DiscardAnalysisKindResultsThen(*GetOwner(), AnalysisTargetSteps::Steps1To3,
                                      [&] { return Valid::SetDummyFiberStart(value); });
}

int32_t CAnalysisAnalysisGram::SetDummyFiberEnd(uint16_t value)
{
    return DiscardAnalysisKindResultsThen(*GetOwner(), AnalysisTargetSteps::Steps1To3,
                                      [&] { return Valid::SetDummyFiberEnd(value); });
}

int32_t CAnalysisAnalysisGram::SetFunction161(int32_t value)
{
    return DiscardAnalysisKindResultsThen(*GetOwner(), AnalysisTargetSteps::Steps1To3,
                                      [&] { return Valid::SetFunction161(value); });
}
