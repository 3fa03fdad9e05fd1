#pragma once
// The differential display manager: two traces (sides 0 and 1) and the
// difference between them, each in a viewer of its own. The current side (0
// or 1, or 2 while the difference is shown as master) is the reference of
// the difference.
//
// A point of the difference trace is (other side - current side) + 35000 in
// thousandths of a dB, clipped to 0 .. 65534: 35000 stands for 0 dB.

#include <cstdint>

class CNormalWaveformViewer;

class IDifferentialWaveformManager {
public:
    static constexpr int32_t kDifferenceIndex = 2;
    static constexpr int32_t kZeroDifference = 35000;
    static constexpr int32_t kHighestDifference = 65534;

    // Result codes of ComputeDifference.
    static constexpr int32_t kDifferenceDone = 0;
    static constexpr int32_t kDifferenceMissing = 1;     // viewer, side or usable span missing
    static constexpr int32_t kDifferenceNoData = 2;
    static constexpr int32_t kDifferenceInterval = 3;    // sampling intervals differ
    static constexpr int32_t kDifferenceOffset = 5;      // offsets differ or spans apart

    // Side 0 current, the side-0 viewer link cleared, then Reset.
    virtual void Initialise() = 0;
    virtual void Reset() = 0;
    // The difference invalid, no refresh pending; answers false.
    virtual bool ClearFlags() = 0;
    // The current side's viewer copies the normal manager's master (with its
    // events) and becomes the master; the difference is no longer valid.
    virtual bool TakeCurrentTrace() = 0;
    // Asks every viewer for its columns again; a shown difference gives the
    // master role back to the side that was current before it.
    virtual bool RestoreRoles() = 0;
    // RestoreRoles once after a computed difference.
    virtual void CompletePendingRefresh() = 0;
    // 0 and 1 the sides, 2 the difference viewer, any other n side 0.
    virtual CNormalWaveformViewer* GetViewer(int32_t n) const = 0;
    // The current side, -1 when it has no viewer.
    virtual int32_t GetCurrentIndex() const = 0;
    // Makes side n (0 or 1) or the computed difference (2) the master.
    virtual bool SelectViewer(int32_t n) = 0;
    virtual CNormalWaveformViewer* GetCurrentViewer() const = 0;
    // The difference viewer while the difference is valid, else null.
    virtual CNormalWaveformViewer* GetDifferenceViewer() const = 0;
    // Fills the difference viewer's trace; result takes one of the codes
    // above. A failed check leaves the difference viewer initialised.
    virtual bool ComputeDifference(int32_t& result) = 0;

protected:
    ~IDifferentialWaveformManager() = default;
};
