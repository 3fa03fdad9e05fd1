#pragma once
// The visible window onto one trace as the rest of the application reaches
// it: the objects linked to the trace, the zoom, start point and cursor, the
// level-axis values and the trace mapped onto at most 800 screen columns.
// Every viewer derives from CWaveformViewer; the application record owns
// them all. Points and columns are data-point indexes and screen columns,
// -1 for none.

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
namespace lumidoc::values {
class IAnalysisMarkerSet;
}

class IWaveformViewer {
public:
    // Initialise (resp. reset) every linked object, then an empty view.
    virtual void Initialise() = 0;
    virtual void Reset() = 0;
    // Empties every linked object and the column data; zoom and start stay.
    virtual void Clear() = 0;
    // Threshold defaults of the event table; free marker, interval marker
    // and adapter reset.
    virtual void ResetAnalysisObjects() = 0;
    // The view state of another viewer and the objects linked to both
    // (events only with withEvents). The master role is not copied.
    virtual void CopyFrom(const IWaveformViewer* viewer, bool withEvents) = 0;
    virtual void CopyMiscInformationFrom(const IWaveformViewer* viewer) = 0;

    virtual IWaveform* GetWaveform() const = 0;
    virtual IEventList* GetEventList() const = 0;
    virtual IMarker* GetMarker() const = 0;
    virtual CAcquisitionParameter* GetAcquisitionParameter() const = 0;
    virtual CMiscInformation* GetMiscInformation() const = 0;
    virtual CSystemInformation* GetSystemInformation() const = 0;
    virtual IWaveformOverview* GetWaveformOverview() const = 0;
    virtual CIntervalAnalysisMarker* GetIntervalMarker() const = 0;
    virtual IAutoSearchAdapter* GetAutoSearchAdapter() const = 0;

    // 1 when the trace was measured through the built-in dummy fibre; Clear
    // sets it back to 0.
    virtual uint8_t IsDummyFiberMeasured() const = 0;
    virtual void SetDummyFiberMeasured(uint8_t flag) = 0;

    virtual bool IsMaster() const = 0;
    virtual void SetMaster(uint8_t flag) = 0;
    virtual uint8_t GetShowBeforeReference() const = 0;
    virtual bool SetShowBeforeReference(uint8_t flag) = 0;
    virtual int32_t GetColumnPoint(int32_t column) const = 0;
    // where: 1 on a column, 2 before the view, 3 at or after its end, 0 none.
    virtual int32_t FindColumnOfPoint(int32_t point, int32_t& where) const = 0;

    virtual void ClearCursor() = 0;
    virtual int32_t GetCursorState() = 0;
    virtual bool SetCursorColumn(int32_t column) = 0;
    virtual int32_t GetCursorColumn() = 0;
    // 0 nothing moved, 1 moved within the view, 2 the view scrolled.
    virtual int32_t MoveCursor(int32_t n) = 0;
    virtual bool SetCursorPoint(int32_t point) = 0;
    virtual int32_t GetCursorPoint() const = 0;
    virtual int32_t GetGhostColumn() = 0;

    virtual bool IsZoomStepValid() const = 0;
    virtual bool ZoomWholeTrace() = 0;
    virtual bool ZoomIn() = 0;
    virtual bool ZoomOut() = 0;
    virtual int32_t GetZoomStep() const = 0;
    virtual int32_t GetZoomSpan() const = 0;
    // Span in tenths of a metre; 0 or an unusable span shows no zoom.
    virtual bool SetZoomSpan(int32_t span) = 0;
    virtual bool CentreAndClampStart() = 0;
    virtual bool ClampStartIfMaster() = 0;
    virtual bool ApplyReferenceLimit() = 0;
    virtual bool ZoomToAnalysisRange(const lumidoc::values::IAnalysisMarkerSet* marker) = 0;

    virtual int32_t GetStartPoint() const = 0;
    virtual bool IsBetweenPoints() const = 0;
    virtual int32_t GetFirstUsedColumn() const = 0;
    virtual int32_t GetLastUsedColumn() const = 0;
    virtual int32_t GetLeftNeighbourPoint() const = 0;
    virtual int32_t GetRightNeighbourPoint() const = 0;
    virtual int32_t GetLeftNeighbourColumn(bool& exists) const = 0;
    virtual int32_t GetRightNeighbourColumn(bool& exists) const = 0;
    virtual bool ScrollColumns(int32_t n) = 0;
    virtual bool SetStartPoint(int32_t point) = 0;

    // Level axis in thousandths of a dB, clamped by the setters.
    virtual void SetLevelRange(int32_t value) = 0;
    virtual int32_t GetLevelRange() const = 0;
    virtual void SetLevelScale(int32_t value) = 0;
    virtual int32_t GetLevelScale() const = 0;
    virtual void SetLevelPosition(int32_t value) = 0;
    virtual int32_t GetLevelPosition() const = 0;
    // 1 plain per-column maximum, other values peak and valley segments.
    virtual void SetDrawMode(uint32_t mode) = 0;
    virtual uint32_t GetDrawMode() const = 0;

    virtual void SetRecomputeNeeded(uint8_t flag) = 0;
    virtual bool IsRecomputeNeeded() = 0;
    // Maps the trace onto 1 to 800 columns; extraPoints is a list ended by 0.
    virtual bool ComputeColumns(IMarker* marker, IEventList* eventList, int32_t columns,
                                const int32_t* extraPoints) = 0;
    virtual int32_t GetColumnLevel(int32_t column) const = 0;
    virtual bool CopyColumnLevels(int32_t* dst, int32_t count, int32_t* copied) const = 0;

    // Tenths of a millimetre per data point.
    virtual double GetDistancePerPoint() const = 0;
    virtual double GetColumnDistance(int32_t span, int32_t columns) const = 0;
    virtual int32_t GetStartDistance(bool& valid) const = 0;
    virtual int32_t GetWholeTraceSpan() const = 0;
    virtual int32_t GetMinimumSpan() const = 0;
    virtual bool SetZoomStep(int32_t step) = 0;
    virtual int32_t GetColumnCount() const = 0;

    virtual void SetWaveform(IWaveform* trace) = 0;
    virtual void SetEventList(IEventList* eventList) = 0;
    virtual void SetMarker(IMarker* marker) = 0;
    virtual void SetAcquisitionParameter(CAcquisitionParameter* parameters) = 0;
    virtual void SetMiscInformation(CMiscInformation* information) = 0;
    virtual void SetSystemInformation(CSystemInformation* information) = 0;
    virtual void SetWaveformOverview(IWaveformOverview* overview) = 0;
    virtual void SetIntervalMarker(CIntervalAnalysisMarker* marker) = 0;
    virtual void SetAutoSearchAdapter(IAutoSearchAdapter* adapter) = 0;

    // What the parameter store's refreshers ask of a viewer after a setting
    // or a measurement changed.
    virtual void Refresh() = 0;
    virtual void RunSecondUpdatePass() = 0;
    // The view flag: which of its two display states the viewer shows.
    virtual void SetDisplayFlag(bool on) = 0;
    virtual bool GetDisplayFlag() const = 0;
    // The placement mode of the viewer's free marker.
    virtual void SetMarkerMode(uint16_t mode) = 0;
    // The label shown with the trace on screen; not part of the trace's data.
    virtual void SetLabelText(const char* text) = 0;
    virtual const char* GetLabelText() const = 0;

protected:
    ~IWaveformViewer() = default;
};
