#pragma once
// Stand-in of the fibre-scope manager until the probe's engine lands: it has
// no probe, shows nothing and reports display state 0 (reset).

#include <cstdint>

class CFiberScopeManager {
public:
    static constexpr int32_t kDisplayReset = 0;
    static constexpr int32_t kDisplayLive = 1;
    static constexpr int32_t kDisplayCaptured = 2;
    static constexpr int32_t kDisplayHeld = 5;

    virtual ~CFiberScopeManager() = default;
    // 0 after a reset, 1 live, 2 after a capture, 4 or 5 after a hold.
    virtual int32_t GetDisplayState() const { return kDisplayReset; }
};

// The instrument's one fibre-scope manager, kept for the whole process.
CFiberScopeManager& GetFiberScopeManager();
