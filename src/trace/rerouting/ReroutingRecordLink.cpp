/*
 * Turns the viewer's current choice into a selection over the data manager and finds its first
 * trace. Nothing is cached: each call asks the viewer again, so a changed choice takes effect at
 * once.
 */
#include "trace/rerouting/ReroutingRecordLink.h"

using lumidoc::values::TraceSelectionEx;

CReroutingDataManager* CReroutingRecordLink::GetDataManager() const
{
    return viewer_ != nullptr ? viewer_->GetDataManager() : nullptr;
}

bool CReroutingRecordLink::Select(Fibers fibers, TraceSelectionEx& selection) const
{
    const CReroutingDataManager* manager = GetDataManager();
    if (manager == nullptr) {
        return false;
    }
    // Only the fibre argument differs between the two forms; core, phase and wavelength come from
    // the viewer in both.
    const int32_t fiber = fibers == Fibers::All ? CProjectTraceSelection<CReroutingDataManager>::kAllFibers
                                                : viewer_->GetSelectedFiber();
    selection = lumidoc::values::MakeTraceSelectionEx(
        fiber, viewer_->GetSelectedCore(), manager->GetFirstFiberNumber(), manager->GetFiberCount(),
        manager->GetMaxCoreIndex(), viewer_->GetSelectedPhase(), viewer_->GetSelectedWavelength(),
        manager->GetWavelengthCount());
    return true;
}

CReroutingRecordLink::FirstItem CReroutingRecordLink::FindFirst() const
{
    FirstItem first;
    TraceSelectionEx s{};
    if (!Select(Fibers::Viewer, s)) {
        return first;
    }
    // Select has succeeded, so the manager is not null. A missing entry leaves phase and trace
    // null too, which shows callers where the way ended.
    first.entry = GetDataManager()->GetFiberEntry(s.firstItem, s.firstSub);
    first.phase = first.entry != nullptr ? first.entry->GetPhase(s.firstThird) : nullptr;
    first.trace = first.phase != nullptr ? first.phase->GetTrace(s.firstMode) : nullptr;
    return first;
}
