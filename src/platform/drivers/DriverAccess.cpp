/*
 * Serialises driver calls by name and wraps them in sessions on which the one-shot command
 * functions are built. A command fills or receives a parameter block, constructs a session, which
 * takes the name's lock and then opens the driver, sends the control code and closes. The lock
 * outlasts the close, since it goes only when the session object is destroyed. The command
 * functions differ in which answer, that of the open, the control or the close, reaches the
 * caller.
 */
#include "platform/drivers/DriverAccess.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace lumidoc::drivers {
namespace {

std::atomic<std::chrono::milliseconds::rep> driverTurnWaitMs{10000};

// One lock per driver name, made on first use and kept for the process.
std::recursive_timed_mutex& DriverLock(const char* name)
{
    static std::mutex tableMutex;
    // The table is never deleted, so a session still running during static destruction finds its
    // lock intact. Map nodes do not move on insertion, so the returned reference stays valid after
    // tableMutex is released.
    static auto* const locks = new std::map<std::string, std::recursive_timed_mutex, std::less<>>;
    std::lock_guard lock(tableMutex);
    return (*locks)[name != nullptr ? name : ""];
}

} // namespace

std::unique_lock<std::recursive_timed_mutex> TakeDriverTurn(const char* name)
{
    std::unique_lock turn(DriverLock(name), std::defer_lock);
    // The result is dropped because the returned lock carries it: callers ask owns_lock().
    static_cast<void>(turn.try_lock_for(std::chrono::milliseconds(driverTurnWaitMs.load())));
    return turn;
}

void SetDriverTurnWait(std::chrono::milliseconds wait)
{
    driverTurnWaitMs.store(wait.count());
}

// lock_ is declared before handle_, so the turn is taken before the open is tried; swapping the
// members would test a lock not yet constructed.
DriverSession::DriverSession(const char* name, const char* mode)
    : lock_(TakeDriverTurn(name)),
      handle_(lock_.owns_lock() ? OsOpenDevice(name, mode) : kOsErrDeviceHandle)
{
}

DriverSession::~DriverSession()
{
    if (!closed_ && IsOpen()) {
        OsCloseDevice(handle_);
    }
}

int32_t DriverSession::Control(int32_t code, void* block)
{
    return OsIoctlDevice(handle_, code, block);
}

int32_t DriverSession::Read(void* buffer, int32_t length)
{
    return OsReadDevice(handle_, buffer, length);
}

int32_t DriverSession::Write(const void* data, int32_t length)
{
    return OsWriteDevice(handle_, data, length);
}

int32_t DriverSession::Seek(int32_t position)
{
    return OsSeekDevice(handle_, position);
}

int32_t DriverSession::Close()
{
    // Set whatever the close answers, so the destructor does not close the handle a second time.
    closed_ = true;
    return OsCloseDevice(handle_);
}

int32_t DriverCommand(const char* name, const char* mode, int32_t code, void* block)
{
    DriverSession session(name, mode);
    session.Control(code, block);
    return session.Close();
}

int32_t DriverWordCommand(const char* name, const char* mode, int32_t code, int32_t value)
{
    uint8_t block[4]{};
    SetBlockWord(block, 0, value);
    return DriverCommand(name, mode, code, block);
}

int32_t DriverGuarded(const char* name, const char* mode, int32_t code, void* block)
{
    DriverSession session(name, mode);
    if (!session.IsOpen()) {
        return session.OpenResult();
    }
    session.Control(code, block);
    return session.Close();
}

int32_t DriverQuery(const char* name, int32_t code, int32_t* value)
{
    DriverSession session(name, "r");
    if (!session.IsOpen()) {
        return -1;
    }
    uint8_t block[4]{};
    const int32_t answer = session.Control(code, block);
    session.Close();
    if (answer != 0) {
        return -1;
    }
    *value = BlockWord(block, 0);
    return 0;
}

int32_t DriverChecked(const char* name, const char* mode, int32_t code, void* block)
{
    DriverSession session(name, mode);
    if (!session.IsOpen()) {
        return -1;
    }
    const int32_t answer = session.Control(code, block);
    session.Close();
    // An answer of 5 becomes 0 and -3 becomes -1; DriverControlAnswer keeps the number.
    return answer < 0 ? -1 : 0;
}

int32_t DriverControlAnswer(const char* name, const char* mode, int32_t code, void* block)
{
    DriverSession session(name, mode);
    const int32_t answer = session.Control(code, block);
    session.Close();
    return answer;
}

} // namespace lumidoc::drivers
