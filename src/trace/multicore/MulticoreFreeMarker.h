#pragma once
// The free marker of the multicore trace record: its approximation method is
// also the free-marker method of the project's fibre traces that the
// multicore viewer selects (written to every covered fibre trace, read from
// the first, the marker's own method when there is none).

#include "trace/markers/StandardFreeMarker.h"
#include "trace/multicore/MulticoreRecordLink.h"

#include <cstdint>

class CMulticoreFreeMarker : public CStandardFreeMarker {
public:
    // Both then set the two-point method.
    void Initialise() override;
    void ResetApproximationMethod() override;
    bool SetApproximationMethod(int32_t method, bool invalidate) override;
    int32_t GetApproximationMethod() const override;

    void SetMulticoreViewer(CMulticoreWaveformViewer* viewer) { link_.SetViewer(viewer); }

private:
    CMulticoreRecordLink link_;
};
