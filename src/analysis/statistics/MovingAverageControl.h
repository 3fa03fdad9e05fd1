#pragma once
// A short and a long moving average along a trace, and the runs on which the
// short one stays below (kind 1) or above (kind 2) the long one, written as
// CMaxMinEventMarker records with the largest and smallest point of each
// run. Also a centred moving average of a range. Owns no memory: the owner
// hands in the trace, the outputs and the run list.

#include <cstdint>

class CMaxMinEventMarker;

class CMovingAverageControl {
public:
    virtual ~CMovingAverageControl() = default;

    // Every field back to 0 or null; true.
    virtual bool Reset();
    // The setters store without checks and answer true.
    virtual bool SetData(const uint16_t* data);
    virtual bool SetCount(int32_t count);
    virtual bool SetShortAverageOutput(int32_t* output);
    virtual bool SetLongAverageOutput(int32_t* output);
    virtual bool SetShortWindow(int32_t points);
    virtual bool SetLongWindow(int32_t points);
    // The run list has room for capacity records, the closing empty one
    // included.
    virtual bool SetRunOutput(CMaxMinEventMarker* runs, int32_t capacity);
    // Both averages and the run list. At most capacity - 1 runs are written,
    // followed by one reset record that ends the list. When the long window
    // is wider than the trace no average fits and the list is empty. The two
    // outputs must be distinct arrays. False
    // unless configured, for fewer than 2 points, a negative capacity or a
    // short window wider than the long one.
    virtual bool Run();
    // destination[start .. end - 1] := source averaged over window points
    // centred on each point, the window shrinking symmetrically at both ends
    // of the range; the last point is copied. False unless
    // 0 <= start < end, window >= 1 and source and destination are distinct.
    virtual bool CenteredMovingAverage(int32_t start, int32_t end, int32_t window, const uint16_t* source,
                                       uint16_t* destination);
    // Every field set (non-zero).
    virtual bool IsConfigured() const;

private:
    const uint16_t* data_ = nullptr;
    int32_t* shortAverage_ = nullptr;
    int32_t* longAverage_ = nullptr;
    int32_t shortWindow_ = 0;
    int32_t longWindow_ = 0;
    int32_t count_ = 0;
    CMaxMinEventMarker* runs_ = nullptr;
    int32_t runCapacity_ = 0;
};
