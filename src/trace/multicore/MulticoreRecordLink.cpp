/*
 * Turns a scope and the viewer's selection into ranges of fibres, cores and wavelengths of the
 * project. Writes walk such a range, and reads take its first trace. The viewer and the project
 * are asked anew on each call, so a changed selection takes effect at once.
 */
#include "trace/multicore/MulticoreRecordLink.h"

using lumidoc::values::TraceSelection;

CMulticoreFiberProjectDataBase* CMulticoreRecordLink::GetProject() const
{
    return viewer_ != nullptr ? viewer_->GetProjectDataBase() : nullptr;
}

bool CMulticoreRecordLink::Select(Scope scope, TraceSelection& selection) const
{
    const CMulticoreFiberProjectDataBase* project = GetProject();
    if (project == nullptr) {
        return false;
    }
    int32_t fiber = viewer_->GetSelectedFiber();
    // With fibre 3 selected, Wide stays on fibre 3 while the differ flag is 1 and otherwise covers
    // all fibres. Core and wavelength are passed on as selected.
    if (scope == Scope::AllFibers || (scope == Scope::Wide && project->GetSettingsDiffer() != 1)) {
        fiber = CProjectTraceSelection<CMulticoreFiberProjectDataBase>::kAllFibers;
    }
    selection = lumidoc::values::MakeTraceSelection(fiber, viewer_->GetSelectedCore(),
                                                    project->GetFirstFiberNumber(), project->GetFiberCount(),
                                                    project->GetMaxCoreIndex(), viewer_->GetSelectedWavelength(),
                                                    CMulticoreFiber::kTraceCount);
    return true;
}

CMulticoreFiberTrace* CMulticoreRecordLink::FirstTrace() const
{
    TraceSelection selection{};
    if (!Select(Scope::Viewer, selection)) {
        return nullptr;
    }
    CMulticoreFiber* entry = GetProject()->GetFiberEntry(selection.firstItem, selection.firstSub);
    return entry != nullptr ? entry->GetTrace(selection.firstMode) : nullptr;
}
