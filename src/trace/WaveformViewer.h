#pragma once
// The visible window onto one trace: the links to the trace and its
// companion objects, the zoom step, the first point shown, the cursor, the
// level-axis values and the trace mapped onto at most 800 screen columns.
// The mapping itself belongs to the subclasses.

#include <cstdint>

class IWaveform;
class IEventList;
class IMarker;
class CAcquisitionParameter;
class CMiscInformation;
class CSystemInformation;
class IWaveformOverview;
class CIntervalAnalysisMarker;
class IAutoSearchAdapter;
class CEventItem;
namespace lumidoc::values {
class IAnalysisMarkerSet;
}

class CWaveformViewer {
public:
    static constexpr int32_t kMaxColumns = 800;

    // Cursor states.
    static constexpr int32_t kCursorNone = 0;
    static constexpr int32_t kCursorOnColumn = 1;
    static constexpr int32_t kCursorBeforeView = 2;
    static constexpr int32_t kCursorAfterView = 3;
    static constexpr int32_t kCursorUnresolved = 4;

    CWaveformViewer();
    virtual ~CWaveformViewer() = default;
    CWaveformViewer(const CWaveformViewer&) = delete;
    CWaveformViewer& operator=(const CWaveformViewer&) = delete;

    virtual void CopyFrom(const CWaveformViewer* viewer);

    IWaveform* GetWaveform() const { return waveform_; }
    IEventList* GetEventList() const { return eventList_; }
    IMarker* GetMarker() const { return marker_; }
    CAcquisitionParameter* GetAcquisitionParameter() const { return acquisitionParameter_; }
    CMiscInformation* GetMiscInformation() const { return miscInformation_; }
    CSystemInformation* GetSystemInformation() const { return systemInformation_; }
    IWaveformOverview* GetWaveformOverview() const { return overview_; }
    CIntervalAnalysisMarker* GetIntervalMarker() const { return intervalMarker_; }
    IAutoSearchAdapter* GetAutoSearchAdapter() const { return autoSearchAdapter_; }
    void SetWaveform(IWaveform* p) { waveform_ = p; }
    void SetEventList(IEventList* p) { eventList_ = p; }
    void SetMarker(IMarker* p) { marker_ = p; }
    void SetAcquisitionParameter(CAcquisitionParameter* p) { acquisitionParameter_ = p; }
    void SetMiscInformation(CMiscInformation* p) { miscInformation_ = p; }
    void SetSystemInformation(CSystemInformation* p) { systemInformation_ = p; }
    void SetWaveformOverview(IWaveformOverview* p) { overview_ = p; }
    void SetIntervalMarker(CIntervalAnalysisMarker* p) { intervalMarker_ = p; }
    void SetAutoSearchAdapter(IAutoSearchAdapter* p) { autoSearchAdapter_ = p; }

    bool IsMaster() const { return master_ != 0; }
    void SetMaster(uint8_t flag) { master_ = flag; }
    uint8_t GetShowBeforeReference() const { return showBeforeReference_; }
    bool SetShowBeforeReference(uint8_t flag);

    int32_t GetColumnPoint(int32_t column) const;
    int32_t GetColumnLevel(int32_t column) const;
    int32_t FindColumnOfPoint(int32_t point, int32_t& where) const;
    int32_t GetColumnCount() const { return columnCount_; }
    bool CopyColumnLevels(int32_t* dst, int32_t count, int32_t* copied) const;

    void ClearCursor();
    int32_t GetCursorState();
    bool SetCursorColumn(int32_t column);
    int32_t GetCursorColumn();
    int32_t MoveCursor(int32_t n);
    bool SetCursorPoint(int32_t point);
    int32_t GetCursorPoint() const { return cursorPoint_; }
    int32_t GetGhostColumn();

    bool IsZoomStepValid() const;
    bool ZoomWholeTrace();
    bool ZoomIn();
    bool ZoomOut();
    int32_t GetZoomStep() const { return zoomStep_; }
    int32_t GetZoomSpan() const;
    bool SetZoomSpan(int32_t span);
    bool SetZoomStep(int32_t step);
    bool CentreAndClampStart();
    bool ClampStartIfMaster();
    bool ApplyReferenceLimit();
    bool IsReferenceLimitActive() const;
    // Zooms onto the analysis range of the event at the cursor (no marker)
    // or of the given marker, with the cursor on the range's centre.
    bool ZoomToAnalysisRange(const lumidoc::values::IAnalysisMarkerSet* marker);
    // Position of the event table's reference event; -1 without one.
    int32_t ReferencePosition() const;

    int32_t GetStartPoint() const { return startPoint_; }
    bool SetStartPoint(int32_t point);
    bool IsBetweenPoints() const;
    int32_t GetFirstUsedColumn() const;
    int32_t GetLastUsedColumn() const;
    int32_t GetLeftNeighbourPoint() const { return leftPoint_; }
    int32_t GetRightNeighbourPoint() const { return rightPoint_; }
    int32_t GetLeftNeighbourColumn(bool& exists) const;
    int32_t GetRightNeighbourColumn(bool& exists) const;
    bool ScrollColumns(int32_t n);

    void SetLevelRange(int32_t v);
    int32_t GetLevelRange() const { return levelRange_; }
    void SetLevelScale(int32_t v);
    int32_t GetLevelScale() const { return levelScale_; }
    void SetLevelPosition(int32_t v);
    int32_t GetLevelPosition() const { return levelPosition_; }
    void SetDrawMode(uint32_t mode);
    uint32_t GetDrawMode() const { return drawMode_; }

    void SetRecomputeNeeded(uint8_t flag);
    virtual bool IsRecomputeNeeded();
    virtual bool ComputeColumns(IMarker* marker, IEventList* eventList, int32_t columns,
                                const int32_t* extraPoints) = 0;

    double GetDistancePerPoint() const;
    int32_t GetStartDistance(bool& valid) const;
    int32_t GetWholeTraceSpan() const;
    int32_t GetMinimumSpan() const;

    void InvalidateColumns();
    void ResetView();

protected:
    virtual bool MapColumns(int32_t columns) = 0;
    virtual bool ReduceColumnsToMaximum() = 0;
    virtual bool TakeColumnPointsDirect() = 0;

    bool RemapColumns();
    void ResolveCursorColumn();
    void InvalidateCursorColumn();
    int32_t NextColumnWithPoint(int32_t n, int32_t limit) const;
    int32_t PreviousColumnWithPoint(int32_t n, int32_t limit) const;
    int32_t MoveCursorWithinView(int32_t n);
    int32_t ScrollCursorRight(int32_t n);
    int32_t StartPointColumnsBefore(double pointDistance, int32_t span, int32_t point, int32_t columns) const;
    int32_t LastStartPoint() const;
    bool CentreOnCursor();
    bool ClampStart();
    int32_t WholeTraceStep() const;
    int32_t MinimumStep() const;
    int32_t DataPointCount() const;
    void ClearColumnData();
    // Column points, levels, bounds and the five end values to -1.
    void ClearColumnArrays();
    void PlaceCursorOnColumn(int32_t column);
    // Closes a dense mapping: the bound of the given column is the view end,
    // the later bounds -1, no neighbour points.
    void EndDenseBounds(int32_t column, int32_t viewEnd);
    void ClearNeighbours();
    static int32_t EventPointOf(const CEventItem* item);

    IWaveform* waveform_ = nullptr;
    IEventList* eventList_ = nullptr;
    IMarker* marker_ = nullptr;
    CAcquisitionParameter* acquisitionParameter_ = nullptr;
    CMiscInformation* miscInformation_ = nullptr;
    CSystemInformation* systemInformation_ = nullptr;
    IWaveformOverview* overview_ = nullptr;
    CIntervalAnalysisMarker* intervalMarker_ = nullptr;
    IAutoSearchAdapter* autoSearchAdapter_ = nullptr;

    uint8_t master_ = 0;
    uint8_t showBeforeReference_ = 1;
    int32_t cursorState_ = kCursorNone;
    int32_t cursorPoint_ = -1;
    int32_t cursorColumn_ = -1;
    int32_t zoomStep_ = 0;
    int32_t startPoint_ = 0;
    int32_t levelRange_ = 60000;
    int32_t levelScale_ = 7500;
    int32_t levelPosition_ = 60000;
    uint32_t drawMode_ = 0;
    uint8_t recompute_ = 1;
    int32_t columnCount_ = kMaxColumns;
    uint8_t dense_ = 0;
    int32_t maxIndex_[kMaxColumns] = {};
    int32_t maxValue_[kMaxColumns] = {};
    int32_t minIndex_[kMaxColumns] = {};
    int32_t minValue_[kMaxColumns] = {};
    int32_t columnPoints_[kMaxColumns + 1] = {};
    int32_t columnLevels_[kMaxColumns + 1] = {};
    int32_t bounds_[kMaxColumns + 1] = {};
    int32_t viewEnd_ = -1;
    int32_t leftPoint_ = -1;
    int32_t rightPoint_ = -1;
    int32_t leftColumn_ = -1;
    int32_t rightColumn_ = -1;
};
