#pragma once
// The two-trace merge display manager; the application record links the
// normal manager, the primary viewer, its own reverse viewer and the second
// viewer. It owns the merged event table.

#include "trace/managers/ITwoWaveformMergeManager.h"
#include "trace/markers/MergeEventList.h"

#include <cstdint>

class CReverseWaveformViewer;
class CWaveformViewer;
class INormalWaveformManager;

class CTwoWaveformMergeManager : public ITwoWaveformMergeManager {
public:
    CTwoWaveformMergeManager() = default;
    virtual ~CTwoWaveformMergeManager() = default;
    CTwoWaveformMergeManager(const CTwoWaveformMergeManager&) = delete;
    CTwoWaveformMergeManager& operator=(const CTwoWaveformMergeManager&) = delete;

    void Initialise() override;
    void Reset() override { ClearState(); }
    void ClearState() override;
    bool Connect() override;
    void ClearMerge() override;
    void CompletePendingRefresh() override;
    CNormalWaveformViewer* GetViewerForFlag(int32_t flag) const override;
    int32_t GetSwapFlag() const override { return swapFlag_; }
    CNormalWaveformViewer* GetPrimaryViewer() const override { return primaryViewer_; }
    CNormalWaveformViewer* GetShownViewer() const override;
    int32_t GetShownSide() const override { return shownSide_; }
    void SetShownSide(int32_t side) override;
    bool SwapTraces() override;
    bool Merge(int32_t unit, int32_t& result) override;
    bool IsMerged() const override { return merged_ != 0; }
    const CMergeEventList* GetMergedEventList() const override { return merged_ != 0 ? &mergedList_ : nullptr; }

    void SetNormalManager(INormalWaveformManager* manager) { normalManager_ = manager; }
    void SetPrimaryViewer(CNormalWaveformViewer* viewer) { primaryViewer_ = viewer; }
    void SetReverseViewer(CReverseWaveformViewer* viewer) { reverseViewer_ = viewer; }
    // Makes the viewer the mirrored trace's source and connects again. False
    // without a reverse viewer.
    bool SetSecondViewer(CNormalWaveformViewer* viewer);

    // Whether the fibre lengths of the two traces (from the reference event,
    // or position 0, to the last event) are within 3 % of each other.
    bool IsMergeCompatible() const;

private:
    // The source of the mirrored trace, when it and both traces exist.
    CWaveformViewer* SourceViewer() const;
    // Fills the merged event table from both traces and merges it.
    bool BuildMergedEventTable();

    INormalWaveformManager* normalManager_ = nullptr;
    int32_t swapFlag_ = 0;
    CNormalWaveformViewer* primaryViewer_ = nullptr;
    CNormalWaveformViewer* secondViewer_ = nullptr;
    CReverseWaveformViewer* reverseViewer_ = nullptr;
    uint8_t shownSide_ = 1;
    uint8_t merged_ = 0;
    int32_t distanceUnit_ = 0;
    CMergeEventList mergedList_;
    uint8_t refreshPending_ = 0;
};
