#pragma once
// A marker: one event position on a trace and what is computed from it. The
// marker holds up to six marker points (kinds 0 to 5) that bound two straight
// approximation lines, one before the event (left) and one after it (right);
// from them and the trace's points it computes the peak near the event, the
// base level before it, the peak height, the reflectance and the event loss
// (the step between the two lines at the event point), and it classifies and
// judges the event. Levels are in dB; thresholds in thousandths of a dB.
//
// Computed values are cached until a point, the trace or the approximation
// method changes. An operation that takes an approximation method first drops
// the cache (and the event type) when the method differs from the marker's.
// Approximation methods: 0 line through the two end points, 1 least squares.
// Event types: 0 not classified, 1 reflective, 2 loss, 3 gain, 4 and 5 (5 is
// judged against the splitter threshold), 6 and 7 (no loss of their own).

#include <cstdint>

class IWaveform;

class IMarker {
public:
    static constexpr int32_t kPointKinds = 6;
    // The marker point kind of the event itself.
    static constexpr int32_t kEventPointKind = 3;
    static constexpr int32_t kTypeReflective = 1;
    static constexpr int32_t kTypeLoss = 2;
    static constexpr int32_t kTypeGain = 3;
    static constexpr int32_t kTypeSplitter = 5;
    static constexpr int32_t kTypeContinuation = 7;
    static constexpr int32_t kHighestEventType = 7;
    // Types 6 and 7 have no loss of their own.
    static constexpr bool CarriesNoLoss(int32_t type) { return type == 6 || type == 7; }
    // A line after an event that starts only at the point before the next
    // event: the trace settles there, so no fibre lies between the two, and a
    // line through those two points of the dead zone would make up a loss.
    static constexpr bool SettlesOnlyAtNext(int32_t settled, int32_t next) { return settled == next - 1; }

    // Which placement rules the marker points obey (0 or 1; other modes
    // refuse every point).
    virtual bool SetPlacementMode(int32_t mode) = 0;
    // Method 1, then ResetPoints.
    virtual void Initialise() = 0;
    // All marker points unset, then Refresh.
    virtual void ResetPoints() = 0;
    // Edit checking on, then Invalidate.
    virtual void Refresh() = 0;
    // Method back to the marker's default, then Refresh.
    virtual void ResetApproximationMethod() = 0;
    // Placement mode, edit checking, method, event type and points of the
    // source; the computed values are cleared and the trace stays.
    virtual void CopyFrom(const IMarker* source) = 0;
    // Event type 0, then ClearComputedValues.
    virtual void Invalidate() = 0;
    virtual void ClearComputedValues() = 0;
    virtual IWaveform* GetWaveform() const = 0;
    // On: point changes obey the placement rules and reset the event type.
    // Off: any valid index is stored and only the computed values are cleared.
    virtual bool SetEditChecking(bool on) = 0;
    // Stores the method; Invalidate when asked.
    virtual bool SetApproximationMethod(int32_t method, bool invalidate) = 0;
    virtual int32_t GetApproximationMethod() const = 0;

    virtual bool IsMarkerPointSet(int32_t kind) const = 0;
    virtual bool CanSetMarkerPoint(int32_t kind, int32_t index) = 0;
    // Index -1 unsets the point. Refused for a bad kind or by the placement
    // rules.
    virtual bool SetMarkerPoint(int32_t kind, int32_t index) = 0;
    // -1 when unset or for a bad kind.
    virtual int32_t GetMarkerPoint(int32_t kind) const = 0;

    virtual int32_t GetPeakIndex() = 0;
    // Types 6 and 7 give 0, valid.
    virtual double GetEventLoss(int32_t method, bool& valid) = 0;
    virtual bool IsPeakOverLimit() = 0;
    // Valid only with a valid reflectance too; types 2, 3, 6, 7: 0, invalid.
    virtual double GetPeakHeight(bool& valid) = 0;
    virtual double GetReflectance(bool& valid) = 0;
    // Level drop (start - end, dB) and length (points) of a fitted line;
    // false with 0, 0 without a valid line.
    virtual bool GetLeftLineSpan(int32_t method, double& drop, int32_t& points) = 0;
    virtual bool GetRightLineSpan(int32_t method, double& drop, int32_t& points) = 0;
    // The ends of a fitted line (indexes and levels in dB); all -1 and false
    // without a valid line.
    virtual bool GetLeftLine(int32_t method, int32_t& startIndex, double& startLevel, int32_t& endIndex,
                             double& endLevel) = 0;
    virtual bool GetRightLine(int32_t method, int32_t& startIndex, double& startLevel, int32_t& endIndex,
                              double& endLevel) = 0;
    // Range end - start in points; invalid (0) when either is unset or
    // start >= end.
    virtual int32_t GetLeftRange(bool& valid) = 0;
    virtual int32_t GetRightRange(bool& valid) = 0;
    virtual double GetLeftLineDrop(int32_t method, bool& valid) = 0;
    virtual double GetRightLineDrop(int32_t method, bool& valid) = 0;
    // Refused above 7; Invalidate, then stores the type.
    virtual bool SetEventType(int32_t type) = 0;
    // Classifies a type-0 event and returns the (stored) type; the splitter
    // limit is in thousandths of a dB.
    virtual int32_t ClassifyEvent(int32_t method, int32_t splitterLimit) = 0;
    virtual bool IsLossOverThreshold(int32_t method, int32_t spliceThreshold, int32_t splitterLimit,
                                     int32_t reflectiveThreshold) = 0;
    // The method is not used.
    virtual bool IsReturnLossAtOrBelow(int32_t method, int32_t threshold) = 0;
    virtual bool IsSplitterLossOverThreshold(int32_t method, int32_t threshold) = 0;
    // Fills the buffer with -1, then writes the set points in the kind order
    // 2, 1, 4, 5, 0, 3 while there is room; count = points written.
    virtual void ListMarkerPoints(int32_t* buffer, int32_t length, int32_t& count) const = 0;
    virtual bool AttachWaveform(IWaveform* trace) = 0;
    virtual double GetBaseLevel(bool& valid) = 0;

    // The computing steps behind the getters.
    virtual void Recompute() = 0;
    virtual void ComputeEventLoss() = 0;
    // 1 when a valid line was fitted, else -1.
    virtual int32_t FitLeftLine(int32_t method) = 0;
    virtual int32_t FitRightLine(int32_t method) = 0;
    virtual void FindPeak() = 0;
    virtual void CheckPeakLimit() = 0;
    virtual void ComputePeakHeight() = 0;
    virtual void ComputeReflectance() = 0;
    virtual void ComputeBaseLevel() = 0;

    // Positions derived from the marker points; -1 when not set.
    virtual int32_t GetPeakSearchStart() const = 0;
    virtual int32_t GetPeakSearchEnd() const = 0;
    virtual int32_t GetEventPoint() const = 0;
    virtual int32_t GetLeftLineStart() const = 0;
    virtual int32_t GetLeftLineEnd() const = 0;
    virtual int32_t GetRightLineStart() const = 0;
    virtual int32_t GetRightLineEnd() const = 0;
    virtual int32_t GetLeftRangeStart() const = 0;
    virtual int32_t GetLeftRangeEnd() const = 0;
    virtual int32_t GetRightRangeStart() const = 0;
    virtual int32_t GetRightRangeEnd() const = 0;

protected:
    ~IMarker() = default;
};
