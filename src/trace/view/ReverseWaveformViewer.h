#pragma once
// Draws the trace of a source viewer mirrored (far end on the left) against
// the axis of a master viewer: the source's reference point lands on the
// column of the master's far end.

#include "trace/view/NormalWaveformViewer.h"

class CReverseWaveformViewer : public CNormalWaveformViewer {
public:
    CWaveformViewer* GetSourceViewer() const { return sourceViewer_; }
    bool SetSourceViewer(CWaveformViewer* viewer);

    // The mirrored view is rebuilt from its source, never copied.
    void CopyFrom(const IWaveformViewer*, bool) override {}
    bool ComputeColumns(IMarker* marker, IEventList* eventList, int32_t columns,
                        const int32_t* extraPoints) override;

private:
    // Fills mirrored_ (mirrored column order) and the viewer's end values.
    bool MapMirrored(int32_t columns);
    void MapMirroredDense(double c, double farDistance, double scale, int32_t r, int32_t n, int32_t columns);
    void MapMirroredSparse(double c, double farDistance, double x, int32_t r, int32_t n, int32_t columns);
    void CutBeforeReference(int32_t columns);

    CWaveformViewer* sourceViewer_ = nullptr;
    int32_t savedPoints_[kMaxColumns] = {};
    int32_t savedLevels_[kMaxColumns] = {};
    int32_t mirrored_[kMaxColumns + 1] = {};
    int32_t farEndColumn_ = 0;
};
