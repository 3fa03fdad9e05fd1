#pragma once
// The marker base: the computed values of a marker and the algorithms that
// fill them on demand from the trace's points. Where the marker points are
// and how they may be placed is left to the subclasses.

#include "trace/markers/IMarker.h"
#include "trace/markers/TraceLine.h"

#include <cstdint>

class CMarker : public IMarker {
public:
    CMarker() = default;
    virtual ~CMarker() = default;
    CMarker(const CMarker&) = delete;
    CMarker& operator=(const CMarker&) = delete;

    void Initialise() override;
    void Refresh() override;
    void ResetApproximationMethod() override;
    void CopyFrom(const IMarker* source) override;
    void Invalidate() override;
    void ClearComputedValues() override;
    IWaveform* GetWaveform() const override { return trace_; }
    bool SetEditChecking(bool on) override;
    bool SetApproximationMethod(int32_t method, bool invalidate) override;
    int32_t GetApproximationMethod() const override { return method_; }
    // The event table's reference marker: the reference has a loss only where
    // a fibre line follows it (the trace settles before the next event). Held
    // through Initialise and CopyFrom: it is the marker's place, not a value.
    void SetReferenceRole(bool on) { referenceRole_ = on; }

    int32_t GetPeakIndex() override;
    double GetEventLoss(int32_t method, bool& valid) override;
    bool IsPeakOverLimit() override;
    double GetPeakHeight(bool& valid) override;
    double GetReflectance(bool& valid) override;
    bool GetLeftLineSpan(int32_t method, double& drop, int32_t& points) override;
    bool GetRightLineSpan(int32_t method, double& drop, int32_t& points) override;
    bool GetLeftLine(int32_t method, int32_t& startIndex, double& startLevel, int32_t& endIndex,
                     double& endLevel) override;
    bool GetRightLine(int32_t method, int32_t& startIndex, double& startLevel, int32_t& endIndex,
                      double& endLevel) override;
    int32_t GetLeftRange(bool& valid) override;
    int32_t GetRightRange(bool& valid) override;
    double GetLeftLineDrop(int32_t method, bool& valid) override;
    double GetRightLineDrop(int32_t method, bool& valid) override;
    bool SetEventType(int32_t type) override;
    int32_t ClassifyEvent(int32_t method, int32_t splitterLimit) override;
    bool IsLossOverThreshold(int32_t method, int32_t spliceThreshold, int32_t splitterLimit,
                             int32_t reflectiveThreshold) override;
    bool IsReturnLossAtOrBelow(int32_t method, int32_t threshold) override;
    bool IsSplitterLossOverThreshold(int32_t method, int32_t threshold) override;
    bool AttachWaveform(IWaveform* trace) override;
    double GetBaseLevel(bool& valid) override;

    void Recompute() override;
    void ComputeEventLoss() override;
    int32_t FitLeftLine(int32_t method) override;
    int32_t FitRightLine(int32_t method) override;
    void FindPeak() override;
    void CheckPeakLimit() override;
    void ComputePeakHeight() override;
    void ComputeReflectance() override;

    int32_t GetEventType() const { return eventType_; }

    // What a trace file holds for one value: nothing (computed from the
    // trace), a value (dB), or that the event has none.
    struct StoredValue {
        enum Kind : uint8_t { kComputed, kGiven, kNone };
        Kind kind = kComputed;
        double value = 0;
    };
    // The loss, reflectance and peak saturation (given as 1 or 0) a trace
    // file holds for the event. They answer until the computed values are
    // next cleared (a point moves, the method changes, Refresh); from then on
    // the marker computes again.
    void SetStoredValues(StoredValue loss, StoredValue reflectance, StoredValue overLimit);
    bool HoldsStoredValues() const { return values_.stored; }

protected:
    static constexpr int32_t kLeastSquares = 1;

    // A fitted approximation line and the levels (dB) at the ends of its range.
    struct LineValues {
        bool valid = false;
        TraceLine line;
        int32_t startIndex = -1;
        double startLevel = -1.0;
        int32_t endIndex = -1;
        double endLevel = -1.0;
    };

    // What the marker computes; ClearComputedValues restores these defaults.
    struct ComputedValues {
        bool computed = false;
        bool lossComputed = false;
        bool leftFitted = false;
        bool rightFitted = false;
        int32_t peakIndex = -1;
        int32_t peakLevel = -1;
        bool baseLevelValid = false;
        double baseLevel = 0;
        bool overLimit = false;
        bool peakHeightValid = false;
        double peakHeight = 0;
        bool reflectanceValid = false;
        double reflectance = 0;
        int32_t lastFitMethod = kLeastSquares;
        LineValues left;
        LineValues right;
        bool lossValid = false;
        double loss = 0;
        // Values held as a trace file gave them.
        bool stored = false;
        StoredValue storedLoss;
        StoredValue storedReflectance;
        StoredValue storedOverLimit;
    };

    // The trace's points when index last lies inside them, else null.
    const uint16_t* PointsThrough(int32_t last) const;
    bool IsEditChecking() const { return editChecking_; }
    int32_t GetPlacementMode() const { return placementMode_; }
    void StorePlacementMode(int32_t mode) { placementMode_ = mode; }
    void StoreApproximationMethod(int32_t method) { method_ = method; }
    // Fits the right line when stale; the line's values.
    const LineValues& RightLine(int32_t method);

    ComputedValues values_;

private:
    // Drops the cache when the method differs from the marker's, then makes
    // it the marker's method.
    void UseMethod(int32_t method);
    // Recompute when the peak values are stale.
    void EnsureComputed();
    // Fits whichever lines are stale and computes a stale loss.
    void EnsureLoss(int32_t method);
    bool HasNoOwnPeak() const;
    // Whether the peak stands above the fitted backscatter lines on both
    // sides of the event by more than their noise.
    bool StandsAboveBackscatter();
    int32_t FitLine(int32_t method, int32_t first, int32_t last, int32_t rangeStart, int32_t rangeEnd,
                    LineValues& line, bool& fitted);
    // Fits the line when stale; the line's values.
    const LineValues& LeftLine(int32_t method);
    static bool LineSpan(const LineValues& line, double& drop, int32_t& points);
    static bool LineEnds(const LineValues& line, int32_t& startIndex, double& startLevel, int32_t& endIndex,
                         double& endLevel);
    static double LineDrop(const LineValues& line, bool& valid);
    static int32_t RangeLength(int32_t start, int32_t end, bool& valid);

    int32_t placementMode_ = 0;
    IWaveform* trace_ = nullptr;
    bool editChecking_ = false;
    int32_t method_ = kLeastSquares;
    int32_t eventType_ = 0;
    bool referenceRole_ = false;
};
