#pragma once
// The cursor marker of a trace slot: the user places its six points freely.
// Placement mode 0 keeps the set points in kind order; mode 1 takes any valid
// index (and never keeps a kind-1 point); other modes refuse every point.
// With edit checking off any valid index is stored. Its lines are two-point
// lines by default.

#include "trace/markers/StandardMarker.h"

class CStandardFreeMarker : public CStandardMarker {
public:
    // Stores the mode, then ResetPoints.
    bool SetPlacementMode(int32_t mode) override;
    void Initialise() override;
    void ResetApproximationMethod() override;
    bool CanSetPoint(int32_t kind, int32_t index) override;
    bool SetPoint(int32_t kind, int32_t index) override;
};
