#pragma once
// Every operating-system service the instrument application uses, in one place.
// Only the files of this folder call POSIX and Linux; everything else calls these.
// Results are integers: 0 (or a count) on success, a negative errno on failure.

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace lumidoc::os {

// ---- Threads -------------------------------------------------------------

// Ends the calling thread at once, like the instrument kernel's task exit.
// Stack objects of the thread are unwound.
[[noreturn]] void ExitCurrentThread();

// Sleeps the calling thread; a negative value sleeps for ever.
void SleepMs(int32_t milliseconds);

// Rings the bell of the terminal the program was started from (its
// controlling terminal); nothing without one, and never a wait.
void RingTerminalBell();

// A manual-reset event: stays signalled until reset; a waiter tests the state
// under the lock before it blocks, so a set is never missed.
class ManualResetEvent {
public:
    void Set();
    void Reset();
    // Waits until signalled; timeoutMs < 0 waits for ever. True when signalled.
    bool Wait(int32_t timeoutMs);
    bool IsSet();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};

// Waits on `cv` until `ready()` holds, measuring on the steady clock.
// timeoutMs < 0 waits for ever. Returns the final value of ready().
template <typename Predicate>
bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
               int64_t timeoutMs, Predicate ready)
{
    if (timeoutMs < 0) {
        cv.wait(lock, ready);
        return true;
    }
    return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
}

// ---- Window-less periodic timers ----------------------------------------
// One service thread runs every periodic callback. After StopPeriodicTimer
// returns, the callback does not run again (a call in progress on another
// thread is waited for).

using TimerCallback = std::function<void()>;
// Returns a timer handle above 0, or 0 when the host refuses the service thread.
int32_t StartPeriodicTimer(int32_t periodMs, TimerCallback callback);
void StopPeriodicTimer(int32_t handle);

// ---- Time ----------------------------------------------------------------

// Milliseconds on the monotonic clock since the first call in this process.
int64_t MonotonicMs();

// Wall-clock seconds since 1970 UTC. Tests may replace the source.
using WallClockSource = int64_t (*)();
int64_t WallClockSeconds();
void SetWallClockSource(WallClockSource source); // nullptr restores the system clock

// Broken-down time as the C library holds it (years since 1900, month 0-11, ...).
struct BrokenDownTime {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t weekday;
    int32_t yearDay;
};
BrokenDownTime UtcTime(int64_t secondsSince1970);
BrokenDownTime LocalTime(int64_t secondsSince1970);
// Seconds since 1970 of a broken-down local time (mktime); -1 when invalid.
int64_t FromLocalTime(const BrokenDownTime& local);
// Sets the time zone (the TZ variable) that local-time conversions use; null
// restores the system's zone. Changes the environment, so it is for start-up
// and tests, before other threads convert times.
void SetTimeZone(const char* zone);

// ---- Files and directories (host paths) ---------------------------------

struct FileInfo {
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0; // within the second
    int64_t accessedSeconds = 0;
    bool isDirectory = false;
    bool isSymlink = false;
    bool isRegular = false;
    uint32_t permissions = 0; // the permission bits (0777 at most)
    uint64_t device = 0;      // with the inode, which file on the host this is
    uint64_t inode = 0;
};

// followLinks false describes a symbolic link itself (lstat).
int StatPath(const std::string& hostPath, FileInfo& info, bool followLinks = true);
// Describes the file an open stream reads or writes (fstat), whatever has
// since happened to its name.
int StatStream(std::FILE* stream, FileInfo& info);
bool PathExists(const std::string& hostPath);
// Opens a regular file for reading ("rb"). The open does not wait (O_NONBLOCK,
// then cleared), so a FIFO or device under the name cannot block the caller;
// anything but a regular file is closed again and answers null.
std::FILE* OpenRegularFileForReading(const std::string& hostPath);
// Why a path gives no regular file to read: 0 when it opens as one for
// reading (without waiting, as above), -EISDIR for a folder, -EINVAL for
// anything else that is no regular file, or the open's negative errno
// (-ENOENT, -EACCES ...).
int ProbeRegularFileForReading(const std::string& hostPath);
int MakeDirectory(const std::string& hostPath);
// Creates the folder and every missing parent with the permission bits
// `mode` (folders that exist keep theirs). 0 when the folder exists
// afterwards, else a negative errno.
int MakeDirectoryPath(const std::string& hostPath, uint32_t mode);
int RemoveDirectory(const std::string& hostPath);
int RemoveFile(const std::string& hostPath); // also removes a symbolic link itself
int RenamePath(const std::string& from, const std::string& to);
// Renames without ever replacing: -EEXIST when `to` exists (as the instrument's
// media refuse a rename onto an existing name).
int RenamePathNoReplace(const std::string& from, const std::string& to);
int SetFileTimes(const std::string& hostPath, int64_t accessedSeconds, int64_t modifiedSeconds);
int DiskFreeBytes(const std::string& hostPath, uint64_t& freeBytes);

struct DirEntry {
    std::string name;
    bool isDirectory = false;
    bool isSymlink = false;
};
// Lists a directory without "." and ".."; symbolic links are reported, not followed.
int ListDirectory(const std::string& hostPath, std::vector<DirEntry>& entries);

// Sets the permission bits of a file (chmod); follows a symbolic link.
int SetFileMode(const std::string& hostPath, uint32_t mode);
// Creates a new file from a template ending in "XXXXXX" (mkstemp), which is
// replaced by the name made; the file gets the permission bits `mode` and is
// returned open for writing ("wb"). Null with the template unchanged and errno
// telling why on failure.
std::FILE* CreateUniqueFile(std::string& hostTemplate, uint32_t mode);
// Creates a new folder, open to its owner only, from a template ending in
// "XXXXXX" (mkdtemp), which is replaced by the name made. 0, or a negative
// errno with the template unchanged.
int MakeUniqueDirectory(std::string& hostTemplate);
// Holds an exclusive lock on the folder until the process ends, so that a
// second process asking for it learns it is in use. 0, -EWOULDBLOCK while
// another process holds it, another negative errno when the folder cannot
// be opened.
int LockFolderForProcess(const std::string& hostPath);
// Flushes a stream and forces its data to the device (fflush and fsync).
int SyncStream(std::FILE* stream);
// Forces a written file's data to the device by name (for files a library wrote).
int SyncPath(const std::string& hostPath);
// The absolute form of an existing path with every symbolic link, "." and ".."
// resolved (realpath); used to prove that a path stays inside a folder.
int CanonicalPath(const std::string& hostPath, std::string& resolved);
// The working directory of the process; "" when it cannot be read.
std::string CurrentDirectory();

// ---- Sockets (TCP over IPv4) -----------------------------------------------
// Descriptors are 0 or more; failures answer a negative errno. Addresses are
// IPv4 in host byte order. The local links bind to the loopback network only.

inline constexpr uint32_t kLoopbackAddress = 0x7F000001u; // 127.0.0.1
bool IsLoopbackAddress(uint32_t address);                  // 127.0.0.0/8

// The address of a dotted text ("127.0.0.1"); -EINVAL for any other text.
// Host names are not looked up: the local links name their peer by address.
int ParseIpv4Address(const char* text, uint32_t& address);
// A TCP socket bound to the address and port and listening. SO_REUSEADDR is
// set so that a listener re-opened after a connection does not wait out the
// connection's TIME_WAIT.
int OpenListeningSocket(uint32_t address, uint16_t port, int backlog);
// Waits for a connection; gives its descriptor and the peer's address.
int AcceptConnection(int listener, uint32_t& peerAddress);
int ConnectSocket(uint32_t address, uint16_t port);
// One send. A peer that has gone answers -EPIPE: the send never raises SIGPIPE.
int SendSocket(int socket, const void* data, int32_t length);
// One receive: the count, 0 once the peer has closed, -EAGAIN after the
// receive time-out.
int ReceiveSocket(int socket, void* buffer, int32_t size);
// The longest a later receive waits; 0 waits for ever.
int SetSocketReceiveTimeout(int socket, int32_t milliseconds);
// The send time-out in milliseconds (0 or less: none).
int SetSocketSendTimeout(int socket, int32_t milliseconds);
// The kernel's send and receive buffer sizes in bytes.
int SetSocketBufferSizes(int socket, int32_t bytes);
// Ends the sending side (the peer reads the end of the stream).
int ShutdownSocketSend(int socket);
// Ends both sides without closing the descriptor: an accept or receive that
// waits on the socket in another thread returns at once.
int ShutdownSocket(int socket);
int CloseSocket(int socket);
// The address and port the socket is bound to.
int SocketLocalAddress(int socket, uint32_t& address, uint16_t& port);

// ---- ICMP echo (ping) ---------------------------------------------------------
// Pings go through the unprivileged ICMP datagram socket (SOCK_DGRAM,
// IPPROTO_ICMP), never a raw socket: no capability and no privilege change is
// needed, and the host decides who may ping (net.ipv4.ping_group_range). The
// kernel owns the echo identifier (the socket's bound port, SocketLocalAddress),
// writes it into every request and delivers only the replies that carry it,
// without their IP header; the time-to-live of a reply comes with it.

// A bound ICMP datagram socket with IP_RECVTTL on and the time-to-live of its
// requests set; -EACCES (or another errno) when the host refuses it.
int OpenIcmpEchoSocket(int32_t timeToLive);
// Sends one ICMP message (header and data) to the address.
int SendIcmpEcho(int socket, uint32_t address, const void* message, int32_t length);
// Waits at most timeoutMs (at least 1) for one ICMP message. The byte count,
// with the sender's address and the time-to-live of its IP header (-1 when
// the host gave none); -EAGAIN when the time ran out, -EMSGSIZE when the
// message did not fit the buffer.
int ReceiveIcmpEcho(int socket, void* buffer, int32_t size, int32_t timeoutMs,
                    uint32_t& source, int32_t& timeToLive);

// ---- Host names and the host's own IPv4 settings --------------------------------

// A dotted address, else the first IPv4 address of the host name
// (getaddrinfo); -EINVAL for an empty text, -ENOENT when the name does not
// resolve.
int ResolveIpv4Host(const char* text, uint32_t& address);

// The live IPv4 settings of the host's interface that carries the default
// route (else its first running interface other than loopback). Fields the
// host does not have read 0. Read only: nothing here changes the host.
struct HostIpv4Settings {
    uint32_t address = 0;
    uint32_t netMask = 0;
    uint32_t gateway = 0;
};
int ReadHostIpv4Settings(HostIpv4Settings& settings);

// ---- Process ---------------------------------------------------------------

// The value of an environment variable, or "" when unset.
std::string GetEnvironment(const char* name);
// The host path of the running program's file (/proc/self/exe); "" when it
// cannot be read.
std::string ProgramFile();
// Fills the buffer with bytes from the kernel's random source (getrandom),
// fit for secrets; 0, or a negative errno with the buffer's contents undefined.
int RandomBytes(void* buffer, size_t length);
// Ends the process at once with the code (no static destructors run). Every
// mode of the program ends here; a build with LeakSanitizer checks for
// leaks first.
[[noreturn]] void EndProcess(int code);
// Replaces the process with a new run of the program file without
// arguments, in the same environment, after flushing the C streams; every
// descriptor beyond the standard three closes on the way. Returns only when
// that failed: the negative errno.
int RestartProgram();

} // namespace lumidoc::os
