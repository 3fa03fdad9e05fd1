/*
 * Holds a movable, zoomable window onto one trace and forwards lifecycle calls to the objects
 * linked to it. The links are plain pointers handed in through setters, so they must be set before
 * Initialise, which reaches only what is linked at that moment. Zoom step, start point and cursor
 * are view state shared by the zooming, scrolling and cursor methods. Refresh sets the recompute
 * flag, while the second update pass invalidates the columns themselves. Subclasses supply the
 * three pure virtual mapping functions and work on the protected arrays directly.
 */
#pragma once
// The visible window onto one trace: the links to the trace and its
// companion objects, the zoom step, the first point shown, the cursor, the
// level-axis values and the trace mapped onto at most 800 screen columns.
// The mapping itself belongs to the subclasses.

#include "trace/view/IWaveformViewer.h"

#include <cstddef>
#include <cstdint>

// A forward declaration is enough because only a pointer to the type appears here; code that reads
// its members needs the full definition.
class CEventItem;

// Abstract until a subclass implements MapColumns, ReduceColumnsToMaximum and
// TakeColumnPointsDirect. The protected fields are shared with these subclasses, so a change to an
// array size or to a -1 convention affects them too.
class CWaveformViewer : public IWaveformViewer {
public:
    static constexpr int32_t kMaxColumns = 800;
    // Size of the whole label buffer in bytes, which SetLabelText passes on as the limit of its
    // copy.
    static constexpr size_t kLabelTextSize = 37;

    // Cursor states.
    static constexpr int32_t kCursorNone = 0;
    static constexpr int32_t kCursorOnColumn = 1;
    static constexpr int32_t kCursorBeforeView = 2;
    static constexpr int32_t kCursorAfterView = 3;
    static constexpr int32_t kCursorUnresolved = 4;

    CWaveformViewer();
    // The linked objects are not deleted here: the members are raw pointers and the destructor is
    // defaulted. Whoever created them must release them, and must keep them alive while the viewer
    // can still use them.
    virtual ~CWaveformViewer() = default;
    // A member-wise copy would leave two viewers pointing at the same waveform, event list and
    // other companions. CopyFrom is the way to transfer state: it copies the contents of the
    // linked objects into those of the target.
    CWaveformViewer(const CWaveformViewer&) = delete;
    CWaveformViewer& operator=(const CWaveformViewer&) = delete;

    void Initialise() override;
    void Reset() override;
    void Clear() override;
    void ResetAnalysisObjects() override;
    void CopyFrom(const IWaveformViewer* viewer, bool withEvents) override;
    void CopyMiscInformationFrom(const IWaveformViewer* viewer) override;

    IWaveform* GetWaveform() const override { return waveform_; }
    IEventList* GetEventList() const override { return eventList_; }
    IMarker* GetMarker() const override { return marker_; }
    CAcquisitionParameter* GetAcquisitionParameter() const override { return acquisitionParameter_; }
    CMiscInformation* GetMiscInformation() const override { return miscInformation_; }
    CSystemInformation* GetSystemInformation() const override { return systemInformation_; }
    IWaveformOverview* GetWaveformOverview() const override { return overview_; }
    CIntervalAnalysisMarker* GetIntervalMarker() const override { return intervalMarker_; }
    IAutoSearchAdapter* GetAutoSearchAdapter() const override { return autoSearchAdapter_; }
    // This setter and the eight after it only replace the pointer. The previous object is neither
    // released nor reset, the new one is not initialised, and the columns are not marked for
    // recomputing. Null is accepted and means that there is no such companion.
    void SetWaveform(IWaveform* p) override { waveform_ = p; }
    void SetEventList(IEventList* p) override { eventList_ = p; }
    void SetMarker(IMarker* p) override { marker_ = p; }
    void SetAcquisitionParameter(CAcquisitionParameter* p) override { acquisitionParameter_ = p; }
    void SetMiscInformation(CMiscInformation* p) override { miscInformation_ = p; }
    void SetSystemInformation(CSystemInformation* p) override { systemInformation_ = p; }
    void SetWaveformOverview(IWaveformOverview* p) override { overview_ = p; }
    void SetIntervalMarker(CIntervalAnalysisMarker* p) override { intervalMarker_ = p; }
    void SetAutoSearchAdapter(IAutoSearchAdapter* p) override { autoSearchAdapter_ = p; }

    uint8_t IsDummyFiberMeasured() const override { return dummyFiber_; }
    // Any non-zero flag is stored as 1, so the getter returns exactly 0 or 1. For example, a flag
    // of 4 reads back as 1.
    void SetDummyFiberMeasured(uint8_t flag) override { dummyFiber_ = flag != 0 ? 1 : 0; }
    bool IsMaster() const override { return master_ != 0; }
    // Stored unchanged, unlike the dummy fiber flag; IsMaster does the comparison with zero when
    // it is asked.
    void SetMaster(uint8_t flag) override { master_ = flag; }
    uint8_t GetShowBeforeReference() const override { return showBeforeReference_; }
    bool SetShowBeforeReference(uint8_t flag) override;

    int32_t GetColumnPoint(int32_t column) const override;
    int32_t GetColumnLevel(int32_t column) const override;
    int32_t FindColumnOfPoint(int32_t point, int32_t& where) const override;
    int32_t GetColumnCount() const override { return columnCount_; }
    bool CopyColumnLevels(int32_t* dst, int32_t count, int32_t* copied) const override;

    void ClearCursor() override;
    int32_t GetCursorState() override;
    bool SetCursorColumn(int32_t column) override;
    // Not const, whereas GetCursorPoint is: code holding a const viewer can read the cursor's
    // point but not its column or state.
    int32_t GetCursorColumn() override;
    int32_t MoveCursor(int32_t n) override;
    bool SetCursorPoint(int32_t point) override;
    int32_t GetCursorPoint() const override { return cursorPoint_; }
    int32_t GetGhostColumn() override;

    bool IsZoomStepValid() const override;
    bool ZoomWholeTrace() override;
    bool ZoomIn() override;
    bool ZoomOut() override;
    int32_t GetZoomStep() const override { return zoomStep_; }
    int32_t GetZoomSpan() const override;
    bool SetZoomSpan(int32_t span) override;
    bool SetZoomStep(int32_t step) override;
    bool CentreAndClampStart() override;
    bool ClampStartIfMaster() override;
    bool ApplyReferenceLimit() override;
    bool IsReferenceLimitActive() const;
    // Zooms onto the analysis range of the event at the cursor (no marker)
    // or of the given marker, with the cursor on the range's centre.
    bool ZoomToAnalysisRange(const lumidoc::values::IAnalysisMarkerSet* marker) override;
    // Position of the event table's reference event; -1 without one.
    int32_t ReferencePosition() const;

    int32_t GetStartPoint() const override { return startPoint_; }
    bool SetStartPoint(int32_t point) override;
    bool IsBetweenPoints() const override;
    int32_t GetFirstUsedColumn() const override;
    int32_t GetLastUsedColumn() const override;
    // Returns the stored point directly, so -1 has to be checked for by the caller. The column
    // variants below report through their exists argument whether there is a neighbour.
    int32_t GetLeftNeighbourPoint() const override { return leftPoint_; }
    int32_t GetRightNeighbourPoint() const override { return rightPoint_; }
    int32_t GetLeftNeighbourColumn(bool& exists) const override;
    int32_t GetRightNeighbourColumn(bool& exists) const override;
    bool ScrollColumns(int32_t n) override;

    void SetLevelRange(int32_t v) override;
    int32_t GetLevelRange() const override { return levelRange_; }
    void SetLevelScale(int32_t v) override;
    int32_t GetLevelScale() const override { return levelScale_; }
    void SetLevelPosition(int32_t v) override;
    int32_t GetLevelPosition() const override { return levelPosition_; }
    void SetDrawMode(uint32_t mode) override;
    uint32_t GetDrawMode() const override { return drawMode_; }

    void SetRecomputeNeeded(uint8_t flag) override;
    // Not const, so callers should not assume that asking leaves the viewer unchanged.
    bool IsRecomputeNeeded() override;

    double GetDistancePerPoint() const override;
    double GetColumnDistance(int32_t span, int32_t columns) const override;
    int32_t GetStartDistance(bool& valid) const override;
    int32_t GetWholeTraceSpan() const override;
    int32_t GetMinimumSpan() const override;

    // A refresh asks for the columns again; the second update pass after a
    // measurement also drops the old columns.
    void Refresh() override { SetRecomputeNeeded(1); }
    void RunSecondUpdatePass() override { InvalidateColumns(); }
    void SetDisplayFlag(bool on) override { displayFlag_ = on ? 1 : 0; }
    bool GetDisplayFlag() const override { return displayFlag_ != 0; }
    void SetMarkerMode(uint16_t mode) override;
    void SetLabelText(const char* text) override;
    // The pointer leads into the viewer itself. It must not outlive the viewer, and the text
    // behind it changes with the next SetLabelText.
    const char* GetLabelText() const override { return labelText_; }

    // Used by Clear and by the second update pass, which need the old columns gone without going
    // through ResetView.
    void InvalidateColumns();
    // Initialise and Reset call this last, after the linked objects have been set back.
    void ResetView();

protected:
    virtual bool MapColumns(int32_t columns) = 0;
    virtual bool ReduceColumnsToMaximum() = 0;
    virtual bool TakeColumnPointsDirect() = 0;

    // Every view field of another viewer; the column count becomes 800.
    void CopyViewFrom(const CWaveformViewer& viewer);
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

    // Null stands for an absent companion in all nine links, so code must test a link before using
    // it, as the lifecycle and copy functions do.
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
    uint8_t dummyFiber_ = 0;
    uint8_t showBeforeReference_ = 1;
    uint8_t displayFlag_ = 0;
    // Zero-filled, so the label reads as an empty string before the first SetLabelText.
    char labelText_[kLabelTextSize] = {};
    // Takes one of the kCursor values. The starting state is consistent across the three cursor
    // fields: no cursor, with point and column both -1.
    int32_t cursorState_ = kCursorNone;
    int32_t cursorPoint_ = -1;
    int32_t cursorColumn_ = -1;
    int32_t zoomStep_ = 0;
    int32_t startPoint_ = 0;
    // The starting values fit together: a range of 60000 is eight times the scale of 7500, and the
    // position equals the range.
    int32_t levelRange_ = 60000;
    int32_t levelScale_ = 7500;
    int32_t levelPosition_ = 60000;
    uint32_t drawMode_ = 0;
    // Starts set, because a new viewer has no mapped columns yet.
    uint8_t recompute_ = 1;
    int32_t columnCount_ = kMaxColumns;
    uint8_t dense_ = 0;
    // The four extreme arrays have exactly 800 entries, so 799 is their last index. The three
    // arrays after them have 801, and a loop that runs up to and including kMaxColumns is valid
    // only for those.
    int32_t maxIndex_[kMaxColumns] = {};
    int32_t maxValue_[kMaxColumns] = {};
    int32_t minIndex_[kMaxColumns] = {};
    int32_t minValue_[kMaxColumns] = {};
    int32_t columnPoints_[kMaxColumns + 1] = {};
    int32_t columnLevels_[kMaxColumns + 1] = {};
    // The extra entry leaves room for a bound after the last column: with 800 columns in use,
    // index 800 still exists. Unused bounds at the end are -1.
    int32_t bounds_[kMaxColumns + 1] = {};
    // This and the four fields below are the end values that go back to -1 when the column arrays
    // are cleared; -1 cannot be confused with point or column 0.
    int32_t viewEnd_ = -1;
    int32_t leftPoint_ = -1;
    int32_t rightPoint_ = -1;
    int32_t leftColumn_ = -1;
    int32_t rightColumn_ = -1;
};
