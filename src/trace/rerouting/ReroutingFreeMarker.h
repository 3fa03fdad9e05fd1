#pragma once
// The free marker of the rerouting trace record: its approximation method is
// also that of the data manager's fibre traces. SetApproximationMethodForSelection
// sets the marker's own method and then every fibre trace's; the getter reads
// the trace that the viewer selects, or the marker's own method when that
// trace is missing.

#include "trace/markers/StandardFreeMarker.h"
#include "trace/rerouting/ReroutingRecordLink.h"

#include <cstdint>

class CReroutingFreeMarker : public CStandardFreeMarker {
public:
    // Both then set the two-point method for the selection.
    void Initialise() override;
    void ResetApproximationMethod() override;
    int32_t GetApproximationMethod() const override;

    // The marker's own method (refreshing it), then the method of every fibre
    // trace of every fibre, core and phase at the viewer's wavelengths; a
    // missing phase is passed over. The fibre traces take only 0 (two-point)
    // and 1 (least squares): another method answers false with the marker
    // holding it.
    bool SetApproximationMethodForSelection(int32_t method);
    void SetReroutingViewer(CReroutingWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    CReroutingRecordLink link_;
};
