#include "trace/markers/StandardFreeMarker.h"

namespace {

constexpr int32_t kTwoPointLine = 0;

} // namespace

bool CStandardFreeMarker::SetPlacementMode(int32_t mode)
{
    StorePlacementMode(mode);
    ResetPoints();
    return true;
}

void CStandardFreeMarker::Initialise()
{
    CStandardMarker::Initialise();
    StoreApproximationMethod(kTwoPointLine);
}

void CStandardFreeMarker::ResetApproximationMethod()
{
    CStandardMarker::ResetApproximationMethod();
    StoreApproximationMethod(kTwoPointLine);
}

bool CStandardFreeMarker::CanSetPoint(int32_t kind, int32_t index)
{
    if (!IsValidPointIndex(index)) {
        return false;
    }
    if (index == -1 || !IsEditChecking() || GetPlacementMode() == 1) {
        return true;
    }
    if (GetPlacementMode() != 0) {
        return false;
    }
    // Mode 0: no set point of a lower kind above the index, none of a higher
    // kind below it.
    for (int32_t other = 0; other < kPointKinds; ++other) {
        if (other == kind || !IsPointSet(other)) {
            continue;
        }
        if ((other < kind && GetPoint(other) > index) || (other > kind && GetPoint(other) < index)) {
            return false;
        }
    }
    return true;
}

bool CStandardFreeMarker::SetPoint(int32_t kind, int32_t index)
{
    if (kind == 1 && GetPlacementMode() == 1) {
        // Mode 1 keeps no separate left-line start.
        StorePoint(1, -1);
        Invalidate();
        return true;
    }
    if (kind == 1 && GetPlacementMode() != 0) {
        return false;
    }
    if (!CanSetPoint(kind, index)) {
        return false;
    }
    StorePoint(kind, index);
    Invalidate();
    return true;
}
