#pragma once
// The analysis adapter of one trace slot: feeds a bound event search with the
// slot's trace, runs one of its passes, keeps the analysis thresholds and
// hands out the found events that pass them. Thresholds are in thousandths
// of a dB; setters clamp and cut them to their step and answer true.
// Declared with the trace model, whose viewers hold an adapter; the analysis
// library implements it.

#include <cstdint>

class IAutoSearch;
class IWaveform;
class CAcquisitionParameter;
class CAutoSearchEventMarker;

class IAutoSearchAdapter {
public:
    static constexpr int32_t kMaxCollectedEvents = 101;
    static constexpr int32_t kEndOfFiberEntries = 5;

    virtual void SetSearchEngine(IAutoSearch* engine) = 0;
    // The default thresholds, then Reset through the table.
    virtual void SetDefaults() = 0;
    virtual void ResetThroughTable() = 0;
    // Forgets the engine and the results; thresholds and bindings of the
    // trace and the acquisition parameter record stay.
    virtual void Reset() = 0;
    virtual void SetDefaultsAndClearFixedMaximum() = 0;
    // Settings and results of the source; not its bindings. A source of
    // another kind is ignored.
    virtual void CopyFrom(const IAutoSearchAdapter* source) = 0;
    virtual bool SetUnitCode(const char* text) = 0;
    // 0 two-point, 1 least squares.
    virtual bool SetApproximationMethod(int32_t method) = 0;
    virtual bool SetSpliceLossThreshold(int32_t milliDb) = 0;
    virtual int32_t GetSpliceLossThreshold() const = 0;
    virtual bool SetReturnLossThreshold(int32_t milliDb) = 0;
    virtual int32_t GetReturnLossThreshold() const = 0;
    // Makes the entry (0 to 4) current and stores the value in it; an entry
    // outside the table is refused.
    virtual bool SetEndOfFiberThreshold(int32_t milliDb, int32_t entry) = 0;
    virtual bool SetFirstEndOfFiberThreshold(int32_t milliDb) = 0;
    virtual bool SelectEndOfFiberThreshold(int32_t entry) = 0;
    // 65000 while the fixed-maximum flag is set, else the current entry.
    virtual int32_t GetEndOfFiberThreshold() const = 0;
    // True when the pass ran and its results were taken.
    virtual bool RunEventSearch() = 0;
    virtual bool RunExtremaSearch() = 0;
    virtual bool RunLargeEventSearch() = 0;
    virtual int32_t GetFiberEndIndex() const = 0;
    virtual int32_t GetSpareIndex() const = 0;
    virtual int32_t GetFiberStartIndex() const = 0;
    // The events that pass the thresholds, in order, into destination (room
    // for kMaxCollectedEvents); count 0 without a destination or results.
    virtual void CollectEvents(CAutoSearchEventMarker* destination, int32_t& count) = 0;
    virtual bool SetSplitterLossThreshold(int32_t milliDb) = 0;
    virtual int32_t GetSplitterLossThreshold() const = 0;
    // A byte; any value other than 0 fixes the end-of-fibre threshold at 65000.
    virtual bool SetFixedMaximumFlag(int32_t flag) = 0;
    virtual int32_t GetFixedMaximumFlag() const = 0;
    virtual void AttachWaveform(IWaveform* trace) = 0;
    virtual void AttachAcquisitionParameter(CAcquisitionParameter* record) = 0;
    // Copies the raw events up to the first fibre end (kind 3 or 4), or all
    // of them followed by the fibre-end marker.
    virtual void TakeSearchResults() = 0;
    // How far (thousandths of a dB) the levels fed to the search lie below
    // the trace's own: a trace of another maker brought onto the
    // instrument's level scale. The trace keeps its levels; 0 after Reset.
    virtual void SetSearchLevelShift(int32_t milliDb) = 0;
    virtual int32_t GetSearchLevelShift() const = 0;
    // The point of the launch reflection the table's distances count from
    // (its reference), handed to the search; -1 (none) after Reset.
    virtual void SetSearchLaunchPoint(int32_t index) = 0;

protected:
    ~IAutoSearchAdapter() = default;
};
