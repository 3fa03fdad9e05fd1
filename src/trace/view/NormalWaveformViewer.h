#pragma once
// The viewer of a trace slot: maps its trace onto the columns from its own
// zoom step and start point (master) and computes each column's point and
// level, with the marker, event and cursor points kept on columns of their
// own.

#include "trace/view/WaveformViewer.h"

class CNormalWaveformViewer : public CWaveformViewer {
public:
    static constexpr int32_t kKeyPointCapacity = 109;

    void SetMasterViewer(CWaveformViewer* viewer) { masterViewer_ = viewer; }
    CWaveformViewer* GetMasterViewer() const { return masterViewer_; }

    bool IsRecomputeNeeded() override;
    bool ComputeColumns(IMarker* marker, IEventList* eventList, int32_t columns,
                        const int32_t* extraPoints) override;

    // Position of the event table's reference event, else the point at
    // which the acquisition offset starts.
    static int32_t GetReferencePoint(IEventList* eventList, int32_t offset, int32_t interval);
    bool MapColumnsAsMaster(double pointDistance, int32_t span, int32_t start, int32_t count, uint8_t& dense,
                            int32_t columns);
    bool MapColumnsAsFollower(double pointDistance, int32_t count, uint8_t& dense, int32_t columns);
    bool ComputeColumnLevels(IMarker* marker, IEventList* eventList, int32_t columns, const int32_t* extraPoints);
    bool ComputeColumnSegments(IMarker* marker, IEventList* eventList, int32_t columns,
                               const int32_t* extraPoints);
    bool CollectKeyPoints(IMarker* marker, IEventList* eventList, int32_t* buffer, int32_t capacity,
                          int32_t& count, const int32_t* extraPoints);

protected:
    bool MapColumns(int32_t columns) override;
    bool ReduceColumnsToMaximum() override;
    bool TakeColumnPointsDirect() override;

private:
    bool MapSparseAsMaster(double pointDistance, double columnDistance, int32_t start, int32_t count,
                           int32_t columns);
    bool MapSparseAsFollower(double pointDistance, double columnDistance, int32_t h, int32_t count);
    void GiveKeyPointColumn(int32_t point, int32_t count);

    CWaveformViewer* masterViewer_ = nullptr;
};
