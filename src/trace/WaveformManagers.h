#pragma once
// The waveform managers as the gram container's selectors reach them: each
// manager holds the viewers of one display mode and names the one in use.
// The application record owns the managers.

#include <cstdint>

class IWaveformViewer;

class IWaveformManager {
public:
    // The viewer of the trace in hand; with no trace in hand, the spare
    // viewer when fallback is 1, else null.
    virtual IWaveformViewer* GetCurrentViewer(int32_t fallback) = 0;
    // Viewer n of the manager.
    virtual IWaveformViewer* GetViewerAt(int32_t n) = 0;

protected:
    ~IWaveformManager() = default;
};

// Normal measurement and file display: viewers 0 to 3 are trace slots 0 to
// 3, viewer 4 the spare viewer (also for any n above 3; viewer 0 for a
// negative n).
class CNormalWaveformManager : public IWaveformManager {
protected:
    ~CNormalWaveformManager() = default;
};

class CTwoWaveformMergeManager : public IWaveformManager {
protected:
    ~CTwoWaveformMergeManager() = default;
};

// Viewers 0 and 1 are the two traces, 2 the difference, others trace 0.
class CDifferentialWaveformManager : public IWaveformManager {
protected:
    ~CDifferentialWaveformManager() = default;
};
