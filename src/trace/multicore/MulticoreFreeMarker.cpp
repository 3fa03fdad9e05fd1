/*
 * Keeps the marker's approximation method in step with the fibre traces that the viewer selects,
 * storing it in the marker first and then in the traces.
 */
#include "trace/multicore/MulticoreFreeMarker.h"

namespace {

constexpr int32_t kMulticoreFreeMarkerTwoPoint = 0;
using MulticoreFreeMarkerAna = CMulticoreFiberAnalysisParameter;

} // namespace

void CMulticoreFreeMarker::Initialise()
{
    CStandardFreeMarker::Initialise();
    SetApproximationMethod(kMulticoreFreeMarkerTwoPoint, true);
}

void CMulticoreFreeMarker::ResetApproximationMethod()
{
    CStandardFreeMarker::ResetApproximationMethod();
    SetApproximationMethod(kMulticoreFreeMarkerTwoPoint, true);
}

bool CMulticoreFreeMarker::SetApproximationMethod(int32_t method, bool invalidate)
{
    // The class name is needed to reach the base, as an unqualified call would recurse. Without a
    // project the answer is false, although the marker itself has accepted the method.
    return CStandardFreeMarker::SetApproximationMethod(method, invalidate) &&
           link_.WriteAnalysis(CMulticoreRecordLink::Scope::Viewer, &MulticoreFreeMarkerAna::SetApproximationMethod,
                               method);
}

int32_t CMulticoreFreeMarker::GetApproximationMethod() const
{
    return link_.ReadAnalysis(&MulticoreFreeMarkerAna::GetApproximationMethod,
                              CStandardFreeMarker::GetApproximationMethod());
}
