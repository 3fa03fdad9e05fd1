// POSIX side of the operating-system services.
#include "platform/os/Os.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

// LeakSanitizer checks at exit, which _exit skips: EndProcess runs the check.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define LUMIDOC_LEAK_CHECK_AT_END 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define LUMIDOC_LEAK_CHECK_AT_END 1
#endif
#ifdef LUMIDOC_LEAK_CHECK_AT_END
#include <sanitizer/lsan_interface.h>
#endif
// The coverage counters are written at exit too, which _exit skips:
// EndProcess writes them first (an exec writes them itself).
#ifdef LUMIDOC_COVERAGE
extern "C" void __gcov_dump();
#endif

namespace lumidoc::os {

// ---- Threads -------------------------------------------------------------

void ExitCurrentThread()
{
    // glibc unwinds the stack (forced unwind), so RAII objects of the thread run.
    pthread_exit(nullptr);
}

void RingTerminalBell()
{
    // O_NOCTTY keeps the terminal from becoming the controlling one, and O_NONBLOCK keeps a
    // stopped terminal from holding up the caller. A process without a terminal fails here and
    // stays silent.
    const int terminal = open("/dev/tty", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (terminal < 0) {
        return;
    }
    [[maybe_unused]] const ssize_t written = write(terminal, "\a", 1);
    close(terminal);
}

void SleepMs(int32_t milliseconds)
{
    // A negative time sleeps for good. pause returns after each handled signal, hence the loop.
    if (milliseconds < 0) {
        for (;;) {
            pause();
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The event stays signalled until Reset, so all waiters are woken and later calls to Wait see it
// too. The flag changes under the mutex, otherwise a waiter could test it, miss the change and
// then sleep through the notification. Notifying after the unlock spares woken threads from
// blocking on the mutex at once.
void ManualResetEvent::Set()
{
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::Reset()
{
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool ManualResetEvent::Wait(int32_t timeoutMs)
{
    std::unique_lock lock(mutex_);
    // The predicate reads the flag under the lock, so a spurious wake-up isn't taken for a signal.
    return WaitUntil(changed_, lock, timeoutMs, [this] { return signalled_; });
}

bool ManualResetEvent::IsSet()
{
    std::lock_guard lock(mutex_);
    return signalled_;
}

// ---- Time ----------------------------------------------------------------

namespace {

int64_t SteadyNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Set during static initialisation, so MonotonicMs counts from about program start and begins
// again after RestartProgram.
const int64_t processStartMs = SteadyNowMs();

int64_t SystemWallClock()
{
    return static_cast<int64_t>(std::time(nullptr));
}

// Atomic, so the source can be swapped while other threads ask for the time.
std::atomic<WallClockSource> wallClock{&SystemWallClock};

// Keeps the std::tm conventions: years from 1900, months, weekdays and days of the year from 0.
// The date 1 March 2024 gives year 124, month 2, day 1 and day of the year 60. The values are
// matched by position, so their order has to follow the members of BrokenDownTime.
BrokenDownTime FromTm(const std::tm& tm)
{
    return BrokenDownTime{tm.tm_year, tm.tm_mon, tm.tm_mday, tm.tm_hour,
                          tm.tm_min,  tm.tm_sec, tm.tm_wday, tm.tm_yday};
}

} // namespace

// Based on the steady clock, so changes to the system time or to the wall-clock source don't
// disturb deadlines built on it.
int64_t MonotonicMs()
{
    return SteadyNowMs() - processStartMs;
}

int64_t WallClockSeconds()
{
    return wallClock.load()();
}

// A null source brings back the system clock, so WallClockSeconds always has something to call.
void SetWallClockSource(WallClockSource source)
{
    wallClock.store(source ? source : &SystemWallClock);
}

BrokenDownTime UtcTime(int64_t secondsSince1970)
{
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm);
}

BrokenDownTime LocalTime(int64_t secondsSince1970)
{
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm);
}

// The weekday and day of the year are ignored, and mktime normalises values out of range: month 12
// becomes January of the next year. A time it can't represent gives -1, which is also the value of
// the second before 1970 began.
int64_t FromLocalTime(const BrokenDownTime& local)
{
    std::tm tm{};
    tm.tm_year = local.year;
    tm.tm_mon = local.month;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // -1 lets the library work out from the zone's rules whether summer time applies.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// Changes the zone for the whole process; null drops TZ and returns to the system's default zone.
void SetTimeZone(const char* zone)
{
    if (zone != nullptr) {
        setenv("TZ", zone, 1);
    } else {
        unsetenv("TZ");
    }
    // localtime_r isn't required to look at TZ again by itself, so LocalTime could otherwise keep
    // using the old zone.
    tzset();
}

// ---- Files and directories -----------------------------------------------

namespace {

void FillFileInfo(const struct stat& st, FileInfo& info)
{
    info.size = static_cast<int64_t>(st.st_size);
    info.modifiedSeconds = static_cast<int64_t>(st.st_mtime);
    info.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    info.accessedSeconds = static_cast<int64_t>(st.st_atime);
    info.isDirectory = S_ISDIR(st.st_mode);
    info.isSymlink = S_ISLNK(st.st_mode);
    info.isRegular = S_ISREG(st.st_mode);
    // Keeps the nine read, write and execute bits; set-user-ID, set-group-ID and sticky are
    // dropped, so 04755 is reported as 0755.
    info.permissions = static_cast<uint32_t>(st.st_mode & 0777);
    info.device = static_cast<uint64_t>(st.st_dev);
    info.inode = static_cast<uint64_t>(st.st_ino);
}

} // namespace

// info.isSymlink can be true only when followLinks is false, because stat describes the link's
// target. On failure info is left untouched.
int StatPath(const std::string& hostPath, FileInfo& info, bool followLinks)
{
    struct stat st {};
    int rc = followLinks ? stat(hostPath.c_str(), &st) : lstat(hostPath.c_str(), &st);
    if (rc != 0) {
        return -errno;
    }
    FillFileInfo(st, info);
    return 0;
}

// The size comes from the descriptor, so bytes still in the stream's buffer aren't counted until
// they are flushed.
int StatStream(std::FILE* stream, FileInfo& info)
{
    struct stat st {};
    if (stream == nullptr) {
        return -EBADF;
    }
    if (fstat(fileno(stream), &st) != 0) {
        return -errno;
    }
    FillFileInfo(st, info);
    return 0;
}

bool PathExists(const std::string& hostPath)
{
    struct stat st {};
    // Links are followed, so a dangling link counts as missing, as does a path that can't be
    // reached for lack of permission.
    return stat(hostPath.c_str(), &st) == 0;
}

std::FILE* OpenRegularFileForReading(const std::string& hostPath)
{
    // O_NONBLOCK keeps open from hanging on a FIFO that has no writer. The type is then tested on
    // the open descriptor, so the file tested is the one that gets read.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    const int flags = fcntl(fd, F_GETFL);
    std::FILE* stream = nullptr;
    // Non-blocking mode has served its purpose and is cleared before the stream is made. From
    // fdopen on, the stream owns the descriptor and fclose closes it.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
        stream = fdopen(fd, "rb");
    }
    if (stream == nullptr) {
        close(fd);
    }
    return stream;
}

// Opens the file as OpenRegularFileForReading does, but only to learn the reason for a refusal:
// -EISDIR for a directory, -EINVAL for another special file, otherwise the errno.
int ProbeRegularFileForReading(const std::string& hostPath)
{
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    struct stat st {};
    int result = fstat(fd, &st) == 0 ? 0 : -errno;
    if (result == 0 && !S_ISREG(st.st_mode)) {
        result = S_ISDIR(st.st_mode) ? -EISDIR : -EINVAL;
    }
    close(fd);
    return result;
}

int MakeDirectory(const std::string& hostPath)
{
    // The process's umask takes bits away from 0777.
    return mkdir(hostPath.c_str(), 0777) == 0 ? 0 : -errno;
}

int MakeDirectoryPath(const std::string& hostPath, uint32_t mode)
{
    if (hostPath.empty()) {
        return -ENOENT;
    }
    // Every prefix ending before a "/", then the whole path.
    for (size_t slash = hostPath.find('/', 1); slash != std::string::npos; slash = hostPath.find('/', slash + 1)) {
        if (mkdir(hostPath.substr(0, slash).c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            return -errno;
        }
    }
    if (mkdir(hostPath.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
        return -errno;
    }
    struct stat st {};
    // mkdir also says EEXIST when a plain file has the name, so the end result is checked to be a
    // directory.
    return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -ENOTDIR;
}

int RemoveDirectory(const std::string& hostPath)
{
    return rmdir(hostPath.c_str()) == 0 ? 0 : -errno;
}

int RemoveFile(const std::string& hostPath)
{
    return unlink(hostPath.c_str()) == 0 ? 0 : -errno;
}

int RenamePath(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
}

int RenamePathNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two codes say that the file system or the kernel lacks the operation. Others, such as
    // EEXIST for a taken name, are final.
    if (errno != EINVAL && errno != ENOSYS) {
        return -errno;
    }
    // A file system without the no-replace rename: test, then rename.
    struct stat st {};
    // lstat also sees a dangling link, so such a name counts as taken.
    if (lstat(to.c_str(), &st) == 0) {
        return -EEXIST;
    }
    return RenamePath(from, to);
}

int SetFileTimes(const std::string& hostPath, int64_t accessedSeconds, int64_t modifiedSeconds)
{
    // Index 0 is the access time and index 1 the modification time. The nanoseconds stay 0, so
    // both land on whole seconds.
    struct timespec times[2]{};
    times[0].tv_sec = static_cast<time_t>(accessedSeconds);
    times[1].tv_sec = static_cast<time_t>(modifiedSeconds);
    return utimensat(AT_FDCWD, hostPath.c_str(), times, 0) == 0 ? 0 : -errno;
}

int DiskFreeBytes(const std::string& hostPath, uint64_t& freeBytes)
{
    struct statvfs vfs {};
    if (statvfs(hostPath.c_str(), &vfs) != 0) {
        return -errno;
    }
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. Widening comes first so that the product is computed in 64 bits.
    freeBytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    return 0;
}

int ListDirectory(const std::string& hostPath, std::vector<DirEntry>& entries)
{
    DIR* dir = opendir(hostPath.c_str());
    if (dir == nullptr) {
        return -errno;
    }
    // Cleared only once the directory is open, so a failed open leaves the caller's list as it
    // was. Entries come in the directory's own order, unsorted.
    entries.clear();
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        DirEntry item{name, false, false};
        unsigned char type = entry->d_type;
        // Some file systems don't fill in d_type and need a stat per entry. Links aren't followed,
        // which matches d_type: a link to a directory is a link, not a directory. An entry whose
        // stat fails is still listed, with both flags false.
        if (type == DT_UNKNOWN) {
            FileInfo info;
            if (StatPath(hostPath + "/" + name, info, false) == 0) {
                item.isDirectory = info.isDirectory;
                item.isSymlink = info.isSymlink;
            }
        } else {
            item.isDirectory = type == DT_DIR;
            item.isSymlink = type == DT_LNK;
        }
        entries.push_back(std::move(item));
    }
    closedir(dir);
    return 0;
}

int SetFileMode(const std::string& hostPath, uint32_t mode)
{
    return chmod(hostPath.c_str(), static_cast<mode_t>(mode)) == 0 ? 0 : -errno;
}

// The template has to end in "XXXXXX", which mkstemp replaces in place. It works on a copy, so
// hostTemplate receives the real name only on success.
std::FILE* CreateUniqueFile(std::string& hostTemplate, uint32_t mode)
{
    std::string name = hostTemplate;
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        return nullptr;
    }
    // mkstemp creates the file with mode 0600, so the wanted mode is set afterwards; fchmod isn't
    // reduced by the umask.
    std::FILE* stream = fchmod(fd, static_cast<mode_t>(mode)) == 0 ? fdopen(fd, "wb") : nullptr;
    if (stream == nullptr) {
        // The caller reads why from errno.
        const int error = errno;
        close(fd);
        unlink(name.c_str());
        errno = error;
        return nullptr;
    }
    hostTemplate = name;
    return stream;
}

int LockFolderForProcess(const std::string& hostPath)
{
    const int folder = open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return -errno;
    }
    // The descriptor stays open: the lock ends with the process.
    if (flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(folder);
        return -error;
    }
    return 0;
}

int MakeUniqueDirectory(std::string& hostTemplate)
{
    std::string name = hostTemplate;
    // mkdtemp fills in the trailing "XXXXXX" and creates the directory with mode 0700.
    if (mkdtemp(name.data()) == nullptr) {
        return -errno;
    }
    hostTemplate = name;
    return 0;
}

int SyncStream(std::FILE* stream)
{
    // The order matters: fflush hands the stream's buffer to the kernel, and only then can fsync
    // bring those bytes to the device.
    if (std::fflush(stream) != 0) {
        return -errno;
    }
    return fsync(fileno(stream)) == 0 ? 0 : -errno;
}

int SyncPath(const std::string& hostPath)
{
    // Read-only access is enough for fsync and also allows directories, whose sync makes created
    // or renamed entries durable.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    const int result = fsync(fd) == 0 ? 0 : -errno;
    close(fd);
    return result;
}

int CanonicalPath(const std::string& hostPath, std::string& resolved)
{
    // realpath needs the path to exist. Given a null buffer it allocates the result, which has to
    // be freed here.
    char* path = realpath(hostPath.c_str(), nullptr);
    if (path == nullptr) {
        return -errno;
    }
    resolved = path;
    free(path);
    return 0;
}

std::string CurrentDirectory()
{
    // With a null buffer and size 0, glibc allocates as much as the path needs.
    char* path = getcwd(nullptr, 0);
    if (path == nullptr) {
        return {};
    }
    std::string result = path;
    free(path);
    return result;
}

// ---- Process ---------------------------------------------------------------

std::string GetEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string ProgramFile()
{
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            return {};
        }
        // readlink cuts off silently and adds no terminator, so a completely filled buffer may
        // hold only part of the path. A path of 255 bytes is accepted in the first round; one of
        // 256 is read again with 512.
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

int RandomBytes(void* buffer, size_t length)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    // getrandom may deliver fewer bytes than asked or be interrupted, so the loop goes on until
    // the buffer is full. On an error the buffer may be partly filled.
    while (length > 0) {
        const ssize_t got = getrandom(bytes, length, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -errno;
        }
        bytes += got;
        length -= static_cast<size_t>(got);
    }
    return 0;
}

void EndProcess(int code)
{
#ifdef LUMIDOC_LEAK_CHECK_AT_END
    // The tasks still run and hold what they use; a leak found ends the
    // process with LeakSanitizer's report and exit code instead.
    __lsan_do_leak_check();
#endif
#ifdef LUMIDOC_COVERAGE
    __gcov_dump();
#endif
    // No exit handlers or static destructors run, so threads still at work don't meet destroyed
    // objects. Buffered stdio output isn't flushed either; a caller that needs it has to flush
    // first.
    _exit(code);
}

// Returns only on failure. The process keeps its ID and environment, including a TZ set by
// SetTimeZone, but the new run gets no arguments beyond its name.
int RestartProgram()
{
    const std::string program = ProgramFile();
    if (program.empty()) {
        return -ENOENT;
    }
    // exec discards the stdio buffers, so pending output is written first. The descriptors from 3
    // up are then only marked close-on-exec rather than closed, so they still work if execv fails.
    std::fflush(nullptr);
    // Sockets, pipes and the display connection stay with this run.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    // "/usr/bin/app" gives "app". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const std::string name = program.substr(program.rfind('/') + 1);
    char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
    execv(program.c_str(), argv);
    return -errno;
}

} // namespace lumidoc::os
