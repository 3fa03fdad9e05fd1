#pragma once
// The fixed-trace display manager; the application record links the normal
// manager and the four fixed viewers.

#include "trace/managers/IFixedWaveformManager.h"

#include <array>
#include <cstdint>

class INormalWaveformManager;

class CFixedWaveformManager : public IFixedWaveformManager {
public:
    CFixedWaveformManager() = default;
    virtual ~CFixedWaveformManager() = default;
    CFixedWaveformManager(const CFixedWaveformManager&) = delete;
    CFixedWaveformManager& operator=(const CFixedWaveformManager&) = delete;

    void Initialise() override;
    void Reset() override {}
    void Clear() override {}
    bool SetFixedMode(bool on) override;
    bool IsFixedMode() const override { return fixedMode_ != 0; }
    CNormalWaveformViewer* GetFixedViewer(int32_t n) override;

    void SetNormalManager(INormalWaveformManager* manager) { normalManager_ = manager; }
    // Links fixed viewer n (0 to 3 only); returns n, -1 when refused.
    int32_t SetFixedViewer(int32_t n, CNormalWaveformViewer* viewer);
    // Copies the trace of the normal manager's viewer n (its acquisition
    // values and points, when it holds data) into fixed viewer n, which
    // stops being a master, and gives it the followed master's reference
    // point. False for n outside 0 to 3 or a missing link.
    bool LoadFixedTrace(int32_t n);

private:
    INormalWaveformManager* normalManager_ = nullptr;
    CNormalWaveformViewer* followedMaster_ = nullptr;
    std::array<CNormalWaveformViewer*, kFixedViewers> fixedViewers_{};
    uint8_t fixedMode_ = 0;
};
