#pragma once
// Stand-in of the fibre-scope container's FiberScope gram, with the picture
// operations the fibre-scope and display tasks call, until the probe's gram
// lands: binding does nothing, no picture is held or shown, and a capture
// fails (there is no probe).

#include "params/areas/FiberScopeBaseGram.h"

#include <cstdint>

class CFiberScopeFiberScopeGram : public CFiberScopeBaseGram {
public:
    static constexpr int32_t kCaptureNoProbe = -2;

    using CFiberScopeBaseGram::CFiberScopeBaseGram;

    // Binds and initialises the fibre-scope manager.
    virtual int32_t BindManager() { return 0; }
    // 1 when the manager holds a picture.
    virtual bool IsPictureHeld() { return false; }
    // Shows the manager's picture on the fibre-scope plane (FiberScope function 3).
    virtual int32_t ShowPicture() { return 0; }
    // Captures one frame; non-zero on failure.
    virtual int32_t CaptureFrame() { return kCaptureNoProbe; }
};
