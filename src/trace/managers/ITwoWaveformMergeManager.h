#pragma once
// The two-trace merge display manager: a fibre measured from both ends. The
// primary trace is the master; the second trace is shown either as it is or
// mirrored onto the primary's axis by the reverse viewer. Merge checks that
// the two traces belong to the same fibre and merges their event tables
// into one merged event table.

#include <cstdint>

class CMergeEventList;
class CNormalWaveformViewer;

class ITwoWaveformMergeManager {
public:
    // Result codes of Merge.
    static constexpr int32_t kMergeDone = 0;
    static constexpr int32_t kMergeNoEvents = 1;
    static constexpr int32_t kMergeOffset = 2;       // an acquisition offset is not 0
    static constexpr int32_t kMergeIncompatible = 3; // fibre lengths differ by more than 3 %
    static constexpr int32_t kMergeTableFailed = 4;
    static constexpr int32_t kMergeWavelength = 5;
    static constexpr int32_t kMergeColumns = 800;

    // Swap flag 0, then Reset.
    virtual void Initialise() = 0;
    virtual void Reset() = 0;
    // Second viewer shown, nothing merged, unit 0, no refresh pending.
    virtual void ClearState() = 0;
    // The reverse viewer takes over the second viewer's links; the primary
    // becomes the master, the reverse and the second viewer follow it. False
    // without a reverse viewer.
    virtual bool Connect() = 0;
    // Nothing merged, no refresh pending, second viewer shown.
    virtual void ClearMerge() = 0;
    // ClearMerge once after a merge.
    virtual void CompletePendingRefresh() = 0;
    // The primary viewer when flag equals the swap flag, else the shown one.
    virtual CNormalWaveformViewer* GetViewerForFlag(int32_t flag) const = 0;
    virtual int32_t GetSwapFlag() const = 0;
    virtual CNormalWaveformViewer* GetPrimaryViewer() const = 0;
    // The second viewer while the shown side is 1, else the reverse viewer.
    virtual CNormalWaveformViewer* GetShownViewer() const = 0;
    virtual int32_t GetShownSide() const = 0;
    virtual void SetShownSide(int32_t side) = 0;
    // The second trace becomes the primary and the primary the second; the
    // swap flag toggles.
    virtual bool SwapTraces() = 0;
    // Merges the two event tables with attenuations in the distance unit (3
    // thousands of feet, 4 miles, else km); result takes one of the codes
    // above. False, result untouched, without a primary or second trace.
    virtual bool Merge(int32_t unit, int32_t& result) = 0;
    virtual bool IsMerged() const = 0;
    // The merged event table while merged, else null.
    virtual const CMergeEventList* GetMergedEventList() const = 0;

protected:
    ~ITwoWaveformMergeManager() = default;
};
