/*
 * Keeps the marker's approximation method and that of the fibre traces in step, writing the marker
 * first and the traces second.
 */
#include "trace/rerouting/ReroutingFreeMarker.h"

namespace {

constexpr int32_t kReroutingFreeMarkerTwoPoint = 0;

} // namespace

void CReroutingFreeMarker::Initialise()
{
    // The base goes first, so that the two-point method is the last one set.
    CStandardFreeMarker::Initialise();
    SetApproximationMethodForSelection(kReroutingFreeMarkerTwoPoint);
}

void CReroutingFreeMarker::ResetApproximationMethod()
{
    CStandardFreeMarker::ResetApproximationMethod();
    SetApproximationMethodForSelection(kReroutingFreeMarkerTwoPoint);
}

int32_t CReroutingFreeMarker::GetApproximationMethod() const
{
    // The qualified call reads the marker's own method; an unqualified one would call this
    // override again without end.
    return link_.ReadSetting(&CReroutingMeasureParameter::GetApproximationMethod,
                             CStandardFreeMarker::GetApproximationMethod());
}

bool CReroutingFreeMarker::SetApproximationMethodForSelection(int32_t method)
{
    return SetApproximationMethod(method, true) &&
           link_.WriteSetting(&CReroutingMeasureParameter::SetApproximationMethod, method,
                              CReroutingRecordLink::MissingPhase::Skip);
}
