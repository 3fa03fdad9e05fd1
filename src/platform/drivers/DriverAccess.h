#pragma once
// What the driver access functions share: one open-call-close session per
// driver operation, and their result patterns.
//
// The device registry refuses a second open of a driver that is open already
// (-807). Tasks on several threads call the access functions at once, so each
// session holds a lock of its driver's name from the open to the close: a
// second caller waits its turn instead of being refused. The wait is bounded:
// a caller that does not get its turn in time is answered as if the registry
// had refused the open of a busy driver (-807), and the driver is not touched.
// The lock is re-entrant, so a driver routine that opens its own driver again
// meets the registry's refusal rather than a deadlock.

#include "platform/drivers/DriverBlock.h"

#include <chrono>
#include <cstdint>
#include <mutex>

namespace lumidoc::drivers {

// Waits for the driver's turn, at most the turn wait; the lock comes back
// without ownership when the turn was not won, and the caller must then leave
// the driver alone.
std::unique_lock<std::recursive_timed_mutex> TakeDriverTurn(const char* name);
// The turn wait: 10 s, longer than any one driver operation takes on the PC.
// Tests shorten it.
void SetDriverTurnWait(std::chrono::milliseconds wait);

class DriverSession {
public:
    // Opens the driver with the mode ("r", "w", "a" or "") once it is the
    // caller's turn; without the turn the open answers -807.
    DriverSession(const char* name, const char* mode);
    // Closes the driver when Close was not called.
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    bool IsOpen() const { return handle_ > 0; }
    // The open's answer: the handle, or the registry's negative code.
    int32_t OpenResult() const { return handle_; }

    // Each passes the open's answer on as the handle, so after a failed open
    // the registry rejects the call without effect (-805, -807, -806).
    int32_t Control(int32_t code, void* block);
    int32_t Read(void* buffer, int32_t length);
    int32_t Write(const void* data, int32_t length);
    int32_t Seek(int32_t position);
    int32_t Close();

private:
    std::unique_lock<std::recursive_timed_mutex> lock_;
    int32_t handle_;
    bool closed_ = false;
};

// Command: open, control (its answer ignored), close; the close's answer
// (-806 when the open failed).
int32_t DriverCommand(const char* name, const char* mode, int32_t code, void* block);
// A command whose block is one word holding the value.
int32_t DriverWordCommand(const char* name, const char* mode, int32_t code, int32_t value);
// A command whose block is the address of a routine (two words).
template <typename Routine>
int32_t DriverRoutineCommand(const char* name, const char* mode, int32_t code, Routine routine)
{
    uint8_t block[8]{};
    SetBlockRoutine(block, 0, routine);
    return DriverCommand(name, mode, code, block);
}
// Guarded: a command that answers the open's negative code when the open fails.
int32_t DriverGuarded(const char* name, const char* mode, int32_t code, void* block);
// Query: open with "r" (-1 when it fails), control with a one-word block,
// close; on a control answer of 0 stores word 0 through value and answers 0,
// else answers -1 and leaves value as it was.
int32_t DriverQuery(const char* name, int32_t code, int32_t* value);
// Checked: -1 when the open fails or the control answers below 0, else 0.
int32_t DriverChecked(const char* name, const char* mode, int32_t code, void* block);
// Open, control, close; the control's answer.
int32_t DriverControlAnswer(const char* name, const char* mode, int32_t code, void* block);

} // namespace lumidoc::drivers
