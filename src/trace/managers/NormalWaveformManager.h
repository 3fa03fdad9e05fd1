#pragma once
// The normal display manager: the viewers of trace slots 0 to 3 and an extra
// viewer, linked by the application record.

#include "trace/managers/INormalWaveformManager.h"

#include <array>
#include <cstdint>

class CNormalWaveformManager : public INormalWaveformManager {
public:
    CNormalWaveformManager() = default;
    virtual ~CNormalWaveformManager() = default;
    CNormalWaveformManager(const CNormalWaveformManager&) = delete;
    CNormalWaveformManager& operator=(const CNormalWaveformManager&) = delete;

    void Initialise() override {}
    void Reset() override {}
    void Clear() override {}
    void SetMasterIndex(int32_t n, bool keepZoom) override;
    int32_t GetMasterIndex() const override;
    CNormalWaveformViewer* GetMasterViewer(int32_t fallback) const override;
    CNormalWaveformViewer* GetViewer(int32_t n) const override;
    CNormalWaveformViewer* ReplaceMasterViewer(CNormalWaveformViewer* viewer) override;

    // Links slot viewer n (0 to 3 only); returns n, -1 when refused.
    int32_t SetViewer(int32_t n, CNormalWaveformViewer* viewer);
    void SetExtraViewer(CNormalWaveformViewer* viewer) { extraViewer_ = viewer; }

private:
    std::array<CNormalWaveformViewer*, kSlotViewers> viewers_{};
    CNormalWaveformViewer* extraViewer_ = nullptr;
};
