#pragma once
// The link of an object of the rerouting trace record to the record's viewer,
// and the selections through which the object reaches the data manager's
// fibre traces (fibre entry, phase, wavelength). A write goes to every trace
// of its selection, in fibre, core, phase and wavelength order; a read comes
// from the first trace of the viewer's selection (the first fibre's core 0 in
// phase 0 when all fibres are selected, wavelength 0 when all wavelengths
// are).

#include "trace/rerouting/ReroutingWaveformViewer.h"

#include "platform/values/TraceSelection.h"

#include <cstdint>

class CReroutingRecordLink {
public:
    enum class Fibers {
        All,    // every fibre, core and both phases (the setters' form)
        Viewer, // the viewer's fibre, core and phase, or all of them
    };
    enum class MissingPhase { Refuse, Skip };

    // The first trace of the viewer's selection and how far the way to it
    // led: entry, phase and trace are null from the first missing one on.
    struct FirstItem {
        CReroutingFiberParameter* entry = nullptr;
        CReroutingFiberPhaseParameter* phase = nullptr;
        CReroutingFiberTrace* trace = nullptr;
    };

    void SetViewer(CReroutingWaveformViewer* viewer) { viewer_ = viewer; }
    CReroutingWaveformViewer* GetViewer() const { return viewer_; }
    // The viewer's data manager; null without either.
    CReroutingDataManager* GetDataManager() const;

    // Calls visit(trace) on every selected trace. False without a data
    // manager, at the first missing entry or trace, at a missing phase unless
    // it is skipped, and at the first visit that answers false; the traces
    // visited before keep what they got. An empty selection gives true.
    template <typename Visit>
    bool VisitTraces(Fibers fibers, MissingPhase missingPhase, Visit visit) const;
    FirstItem FindFirst() const;

    // One measurement setting (a member function of the fibre trace's
    // CReroutingMeasureParameter) written into every trace of the setters'
    // selection, or read from the first trace with the fallback.
    template <typename Setter>
    bool WriteSetting(Setter set, int32_t value, MissingPhase missingPhase = MissingPhase::Refuse) const
    {
        return VisitTraces(Fibers::All, missingPhase, [&](CReroutingFiberTrace& trace) {
            return (*trace.GetMeasureParameter().*set)(value);
        });
    }
    template <typename Getter>
    int32_t ReadSetting(Getter get, int32_t fallback) const
    {
        const FirstItem first = FindFirst();
        return first.trace != nullptr ? static_cast<int32_t>((*first.trace->GetMeasureParameter().*get)()) : fallback;
    }

private:
    // The selection over the data manager; false without one.
    bool Select(Fibers fibers, lumidoc::values::TraceSelectionEx& selection) const;

    CReroutingWaveformViewer* viewer_ = nullptr;
};

template <typename Visit>
bool CReroutingRecordLink::VisitTraces(Fibers fibers, MissingPhase missingPhase, Visit visit) const
{
    lumidoc::values::TraceSelectionEx s{};
    if (!Select(fibers, s)) {
        return false;
    }
    CReroutingDataManager* manager = GetDataManager();
    for (int32_t fiber = s.firstItem; fiber < s.firstItem + s.itemCount; ++fiber) {
        for (int32_t core = s.firstSub; core < s.firstSub + s.subCount; ++core) {
            CReroutingFiberParameter* entry = manager->GetFiberEntry(fiber, core);
            if (entry == nullptr) {
                return false;
            }
            for (int32_t p = s.firstThird; p < s.firstThird + s.thirdCount; ++p) {
                CReroutingFiberPhaseParameter* phase = entry->GetPhase(p);
                if (phase == nullptr) {
                    if (missingPhase == MissingPhase::Skip) {
                        continue;
                    }
                    return false;
                }
                for (int32_t w = s.firstMode; w < s.firstMode + s.modeCount; ++w) {
                    CReroutingFiberTrace* trace = phase->GetTrace(w);
                    if (trace == nullptr || !visit(*trace)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}
