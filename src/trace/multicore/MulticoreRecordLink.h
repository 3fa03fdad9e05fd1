#pragma once
// The link of an object of the multicore trace record to the record's viewer,
// and the selections through which the object reaches the project's fibre
// traces. A write goes to every fibre trace that its selection covers, in
// fibre, core and wavelength order; a read comes from the first trace of the
// viewer's selection (the first fibre and core 0 when all fibres are
// selected, wavelength 0 when all wavelengths are).

#include "trace/multicore/MulticoreWaveformViewer.h"

#include "platform/values/TraceSelection.h"

#include <cstdint>

class CMulticoreRecordLink {
public:
    enum class Scope {
        Viewer,    // the viewer's fibre and core, or all of them
        Wide,      // as Viewer while the project's settings differ, else all fibres
        AllFibers, // every fibre and core
    };

    void SetViewer(CMulticoreWaveformViewer* viewer) { viewer_ = viewer; }
    CMulticoreWaveformViewer* GetViewer() const { return viewer_; }
    // The viewer's project; null without either.
    CMulticoreFiberProjectDataBase* GetProject() const;

    // Calls write(trace) on every covered trace. False without a project, at
    // the first missing entry or trace and at the first write that answers
    // false; the traces written before keep what they got.
    template <typename Write>
    bool WriteTraces(Scope scope, Write write) const;
    // The first trace of the viewer's selection; null without a project or
    // when the project has no such entry.
    CMulticoreFiberTrace* FirstTrace() const;

    // One acquisition or analysis value (a member function of the fibre
    // trace's settings) written through a selection or read from the first
    // trace, with the fallback when there is none.
    template <typename Setter>
    bool WriteAcquisition(Scope scope, Setter set, int32_t value) const
    {
        return WriteTraces(scope, [&](CMulticoreFiberTrace& trace) {
            return (*trace.GetAcquisitionParameter().*set)(value);
        });
    }
    template <typename Setter>
    bool WriteAnalysis(Scope scope, Setter set, int32_t value) const
    {
        return WriteTraces(scope, [&](CMulticoreFiberTrace& trace) {
            return (*trace.GetAnalysisParameter().*set)(value);
        });
    }
    template <typename Getter>
    int32_t ReadAcquisition(Getter get, int32_t fallback) const
    {
        const CMulticoreFiberTrace* trace = FirstTrace();
        return trace != nullptr ? static_cast<int32_t>((*trace->GetAcquisitionParameter().*get)()) : fallback;
    }
    template <typename Getter>
    int32_t ReadAnalysis(Getter get, int32_t fallback) const
    {
        const CMulticoreFiberTrace* trace = FirstTrace();
        return trace != nullptr ? static_cast<int32_t>((*trace->GetAnalysisParameter().*get)()) : fallback;
    }

private:
    // The selection of the scope over the project; false without a project.
    bool Select(Scope scope, lumidoc::values::TraceSelection& selection) const;

    CMulticoreWaveformViewer* viewer_ = nullptr;
};

template <typename Write>
bool CMulticoreRecordLink::WriteTraces(Scope scope, Write write) const
{
    lumidoc::values::TraceSelection selection{};
    if (!Select(scope, selection)) {
        return false;
    }
    CMulticoreFiberProjectDataBase* project = GetProject();
    for (int32_t fiber = selection.firstItem; fiber < selection.firstItem + selection.itemCount; ++fiber) {
        for (int32_t core = selection.firstSub; core < selection.firstSub + selection.subCount; ++core) {
            CMulticoreFiber* entry = project->GetFiberEntry(fiber, core);
            if (entry == nullptr) {
                return false;
            }
            for (int32_t w = selection.firstMode; w < selection.firstMode + selection.modeCount; ++w) {
                CMulticoreFiberTrace* trace = entry->GetTrace(w);
                if (trace == nullptr || !write(*trace)) {
                    return false;
                }
            }
        }
    }
    return true;
}
