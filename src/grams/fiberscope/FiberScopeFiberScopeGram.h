#pragma once
// The FiberScope area's gram in the fibre-scope task's container: the probe
// picture's place on the screen, live and hold, capture and the end-face
// analysis, all carried out by the probe manager.

#include "grams/valid/FiberScopeValidGram.h"

#include <atomic>
#include <cstdint>

class CFiberScopeManager;

// Asks the fibre-scope task for the next live frame; start-up installs it
// (null: no task to ask).
using FiberScopeFrameRequester = void (*)();
void SetFiberScopeFrameRequester(FiberScopeFrameRequester requester);

class CFiberScopeFiberScopeGram : public CFiberScopeValidGram {
public:
    // A capture without a bound manager.
    static constexpr int32_t kCaptureNoProbe = -2;

    struct DisplayRect {
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
    };
    static constexpr DisplayRect kSmallRect{180, 110, 320, 240};     // size 0 in menus 7 and 8
    static constexpr DisplayRect kMediumRect{20, 50, 640, 480};      // size 1
    static constexpr DisplayRect kFullRect{0, 0, 800, 600};          // size 2
    static constexpr DisplayRect kSmallLowRect{64, 280, 320, 240};   // size 0 elsewhere

    using CFiberScopeValidGram::CFiberScopeValidGram;

    // Takes the process's probe manager (UseManager).
    void SetDefaults() override;
    // Binds the manager, initialises it and shows the picture in the small
    // rectangle; the result of SetDisplayRect.
    int32_t UseManager(CFiberScopeManager& manager);

    int32_t SetFunction0(uint16_t size) override;
    int32_t SetFunction1(uint16_t value) override;
    int32_t RunFunction(uint16_t function) override; // 2, 3, 4, 12, 13
    int32_t RunFunction11(uint16_t value) override;
    int32_t RunFunction14() override;

    // 3: shows the manager's picture; 0.
    int32_t RunFunction3();
    // 13: the end-face analysis; 0 or the manager's error code.
    int32_t RunFunction13();
    // One frame from the probe; the manager's result.
    virtual int32_t CaptureImage();
    int32_t ResetDisplay();
    bool IsImageHeld() const;
    bool IsProbeConnected() const;

private:
    CFiberScopeManager* Manager() const { return manager_.load(); }

    // Set by the fibre-scope task's reset, read by the display task.
    std::atomic<CFiberScopeManager*> manager_{nullptr};
};
