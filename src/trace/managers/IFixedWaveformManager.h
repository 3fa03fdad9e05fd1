#pragma once
// The fixed-trace display manager: four fixed viewers holding frozen copies
// of the normal manager's traces, drawn on the axis of the normal manager's
// master.

#include <cstdint>

class CNormalWaveformViewer;

class IFixedWaveformManager {
public:
    static constexpr int32_t kFixedViewers = 4;

    // Fixed mode off, no followed master, every fixed viewer initialised.
    virtual void Initialise() = 0;
    // Nothing to do.
    virtual void Reset() = 0;
    virtual void Clear() = 0;
    // On: the fixed viewers follow the normal manager's master and take
    // copies of the normal manager's traces. Off: Initialise. False without
    // a normal manager.
    virtual bool SetFixedMode(bool on) = 0;
    virtual bool IsFixedMode() const = 0;
    // Fixed viewer n (0 to 3), following the normal manager's current master;
    // fixed viewer 0 for any other n or when the normal manager has no master.
    virtual CNormalWaveformViewer* GetFixedViewer(int32_t n) = 0;

protected:
    ~IFixedWaveformManager() = default;
};
