#pragma once
// One event found by the event search: its kind and five positions, all
// indexes into the trace's data points. Lists of found events are fixed
// arrays read up to the first entry whose event start is -1.
//
// Kinds: 0 reflective (also the reset value), 1 loss step, 2 gain, 3 fibre
// end at which the analysis adapter ends its list, 4 fibre end placed at the
// last data point, 6 reflective with no fibre section before it.

#include <cstdint>

class CAutoSearchEventMarker {
public:
    static constexpr int32_t kReflective = 0;
    static constexpr int32_t kLossStep = 1;
    static constexpr int32_t kGain = 2;
    static constexpr int32_t kFiberEnd = 3;
    static constexpr int32_t kFiberEndAtLastPoint = 4;
    static constexpr int32_t kReflectiveWithoutSection = 6;

    virtual ~CAutoSearchEventMarker() = default;

    // Kind 0, every position -1.
    virtual bool Reset();
    // The setters store their argument unchecked.
    virtual bool SetKind(int32_t kind);
    virtual int32_t GetKind() const { return kind_; }
    virtual bool SetLeftLineStart(int32_t index);
    virtual int32_t GetLeftLineStart() const { return leftLineStart_; }
    virtual bool SetEventStart(int32_t index);
    virtual int32_t GetEventStart() const { return eventStart_; }
    virtual bool SetPeakIndex(int32_t index);
    virtual int32_t GetPeakIndex() const { return peakIndex_; }
    virtual bool SetEventEnd(int32_t index);
    virtual int32_t GetEventEnd() const { return eventEnd_; }
    virtual bool SetRightLineEnd(int32_t index);
    virtual int32_t GetRightLineEnd() const { return rightLineEnd_; }
    // Kind 0 and every position -1.
    virtual bool IsEmpty() const;

    // Kind and positions of the other record; a grade is neither read nor
    // written.
    void CopyPositionsFrom(const CAutoSearchEventMarker& other);

private:
    int8_t kind_ = 0;
    int32_t leftLineStart_ = -1;
    int32_t eventStart_ = -1;
    int32_t peakIndex_ = -1;
    int32_t eventEnd_ = -1;
    int32_t rightLineEnd_ = -1;
};

// Not empty, and of kind 0 or 6.
bool IsReflectiveFoundEvent(const CAutoSearchEventMarker& marker);
// a's event start <= index <= a's event end.
bool EventContains(const CAutoSearchEventMarker& a, int32_t index);
// b lies inside a: b's start >= a's start and a's end >= b's end.
bool EventEncloses(const CAutoSearchEventMarker& a, const CAutoSearchEventMarker& b);
// centre - tolerance <= value <= centre + tolerance.
bool IsWithinTolerance(int32_t value, int32_t centre, int32_t tolerance);
