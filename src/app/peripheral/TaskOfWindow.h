#pragma once
// The window task "WindowTask": whoever has drawn signals it, and it lets the
// window manager copy every changed window onto the display surface.

#include "platform/kernel/Task.h"

#include <cstdint>

// "WindowEvent": composition requested.
inline constexpr uint32_t kWindowComposeRequest = 0x01;

class CTaskOfWindow : public cTask {
public:
    // For ever: waits for the request bit, clears it and composes every plane.
    // Signals raised while it composes are served by the next pass.
    void MainLoop() override;
};

// The application's window task, built on first use and kept for the whole
// process.
CTaskOfWindow& GetWindowTask();

// Makes "WindowEvent", then "WindowTask" (started at once). The first result
// that is not 0, else 0.
int32_t CreateWindowTaskObjects();
// Raises the request bit; callable from any task. The kernel's result.
int32_t SignalWindowTask();
