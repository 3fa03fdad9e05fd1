#pragma once
// The differential display manager; the application record links the normal
// manager, the two side viewers and the difference viewer.

#include "trace/managers/IDifferentialWaveformManager.h"

#include <array>
#include <cstdint>

class INormalWaveformManager;
class IWaveform;

class CDifferentialWaveformManager : public IDifferentialWaveformManager {
public:
    CDifferentialWaveformManager() = default;
    virtual ~CDifferentialWaveformManager() = default;
    CDifferentialWaveformManager(const CDifferentialWaveformManager&) = delete;
    CDifferentialWaveformManager& operator=(const CDifferentialWaveformManager&) = delete;

    void Initialise() override;
    void Reset() override { ClearFlags(); }
    bool ClearFlags() override;
    bool TakeCurrentTrace() override;
    bool RestoreRoles() override;
    void CompletePendingRefresh() override;
    CNormalWaveformViewer* GetViewer(int32_t n) const override;
    int32_t GetCurrentIndex() const override;
    bool SelectViewer(int32_t n) override;
    CNormalWaveformViewer* GetCurrentViewer() const override { return GetViewer(currentSide_); }
    CNormalWaveformViewer* GetDifferenceViewer() const override;
    bool ComputeDifference(int32_t& result) override;

    void SetNormalManager(INormalWaveformManager* manager) { normalManager_ = manager; }
    // Links side viewer n (0 or 1 only); returns n, -1 when refused.
    int32_t SetSideViewer(int32_t n, CNormalWaveformViewer* viewer);
    void SetDifferenceViewer(CNormalWaveformViewer* viewer) { differenceViewer_ = viewer; }

    // The time span a trace covers (10-ps units): from its reference event
    // when it has one, else from its acquisition offset. False when the span
    // is empty.
    static bool GetTraceTimeSpan(const CNormalWaveformViewer& viewer, int64_t& start, int64_t& end);
    // The data point of the viewer's trace at time t on that axis, clamped to
    // the trace.
    static int32_t TimeToPoint(const CNormalWaveformViewer& viewer, int64_t t);
    // 0 when the two traces can be subtracted, else the result code.
    static int32_t CheckTracesCompatible(const IWaveform* current, const IWaveform* other);

private:
    // Side n (or the difference) becomes master, zoomed to its whole trace
    // when asked; the other two viewers follow it.
    void LeadWith(int32_t n, bool zoomWhole);
    bool HasAllLinks() const;
    // The difference trace takes the current side's measurement values.
    void CopyTraceValues(CNormalWaveformViewer& difference, const CNormalWaveformViewer& current);

    INormalWaveformManager* normalManager_ = nullptr;
    std::array<CNormalWaveformViewer*, 2> sideViewers_{};
    CNormalWaveformViewer* differenceViewer_ = nullptr;
    int32_t currentSide_ = 0;
    int32_t savedSide_ = 0;
    uint8_t differenceValid_ = 0;
    uint8_t refreshPending_ = 0;
};
