#pragma once
// The trace of the I/O control. It stays silent and takes no message text:
// a message can carry a password, so no trace line may ever hold one.

#include <cstdint>

class cQXCommLogger {
public:
    static cQXCommLogger& Instance();
    // format names the event; count is the only value it may carry.
    void Trace(const char* format, int32_t count) const;

private:
    cQXCommLogger() = default;
};
