#pragma once
// A display manager of normal measurement and file display: four trace-slot
// viewers (0 to 3) and an extra viewer (4). One of them is the master, with
// its own zoom and start point; the slot viewers follow it.

#include <cstdint>

class CNormalWaveformViewer;

class INormalWaveformManager {
public:
    static constexpr int32_t kSlotViewers = 4;
    static constexpr int32_t kExtraViewerIndex = 4;

    // Nothing to do: the viewers are linked by the application record.
    virtual void Initialise() = 0;
    virtual void Reset() = 0;
    virtual void Clear() = 0;
    // Makes viewer n (4 and above: the extra viewer) the master and the other
    // slot viewers its followers; without keepZoom the master then shows its
    // whole trace. A negative n or a missing viewer changes nothing.
    virtual void SetMasterIndex(int32_t n, bool keepZoom) = 0;
    // The first slot viewer that is master (0 to 3), else 4 when the extra
    // viewer is, else -1.
    virtual int32_t GetMasterIndex() const = 0;
    // The master viewer; with no master the extra viewer when fallback is 1,
    // else null.
    virtual CNormalWaveformViewer* GetMasterViewer(int32_t fallback) const = 0;
    // Viewer n: viewer 0 for a negative n, the extra viewer above 3.
    virtual CNormalWaveformViewer* GetViewer(int32_t n) const = 0;
    // Puts the viewer into the master's slot (0 to 3 only) and makes it the
    // master without a zoom change; returns the viewer it replaced, now
    // following it, or null when nothing was replaced.
    virtual CNormalWaveformViewer* ReplaceMasterViewer(CNormalWaveformViewer* viewer) = 0;

protected:
    ~INormalWaveformManager() = default;
};
