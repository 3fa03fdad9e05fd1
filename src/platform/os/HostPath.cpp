/*
 * Translates between drive-letter paths and host paths through a table of one host root per
 * letter, where an empty root means the letter is not in use. ToHostPath looks a letter up and
 * joins its root with the rest; ToInstrumentPath searches the table for the root that fits best.
 * The table is shared by all threads, and driveMutex guards every access to it after its
 * initialisation. The remaining functions choose folders from the environment and find files whose
 * names differ only in case.
 */
#include "platform/os/HostPath.h"

#include "platform/os/Os.h"

#include <array>
#include <mutex>
#include <strings.h>
#include <vector>

namespace lumidoc::os {
namespace {

std::mutex driveMutex;
std::array<std::string, kMaxDrives> driveRoots = [] {
    std::array<std::string, kMaxDrives> roots;
    roots['C' - 'A'].assign(1, '/');
    return roots;
}();

int DriveIndex(char letter)
{
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a';
    }
    if (letter >= 'A' && letter <= 'Z') {
        return letter - 'A';
    }
    return -1;
}

bool HasDrive(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' && DriveIndex(path[0]) >= 0;
}

std::string Turn(std::string_view text, char from, char to)
{
    std::string out(text);
    for (char& c : out) {
        if (c == from) {
            c = to;
        }
    }
    return out;
}

std::string JoinHost(const std::string& root, std::string_view rest)
{
    std::string out = root;
    // The slashes in front are dropped and one is added back below only if the root lacks it, so
    // root "/" with "/data" gives "/data", not "//data". A bare drive gives the root itself.
    while (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return out;
    }
    if (out.empty() || out.back() != '/') {
        out += '/';
    }
    out += rest;
    return out;
}

// True when `path` lies in `root` (same folder or below).
bool IsUnder(std::string_view path, std::string_view root)
{
    // The root "/" needs its own test, since the general one would expect a second slash at index
    // 1 and fail for "/data".
    if (root == "/") {
        return !path.empty() && path.front() == '/';
    }
    if (path.substr(0, root.size()) != root) {
        return false;
    }
    // The root must end at a component boundary, or "/media/u/KEY2" would count as part of
    // "/media/u/KEY".
    return path.size() == root.size() || path[root.size()] == '/';
}

} // namespace

bool ToHostPath(std::string_view instrumentPath, std::string& hostPath)
{
    if (!HasDrive(instrumentPath)) {
        hostPath = Turn(instrumentPath, '\\', '/');
        return true;
    }
    std::string root = GetDriveRoot(instrumentPath[0]);
    if (root.empty()) {
        return false;
    }
    // Whatever follows the colon is placed below the drive's root, so "C:DATA" and "C:\DATA" give
    // the same host path. No current folder per drive is kept.
    hostPath = JoinHost(root, Turn(instrumentPath.substr(2), '\\', '/'));
    return true;
}

bool ToInstrumentPath(std::string_view hostPath, std::string& instrumentPath)
{
    if (hostPath.empty() || hostPath.front() != '/') {
        instrumentPath = Turn(hostPath, '/', '\\');
        return true;
    }
    std::lock_guard lock(driveMutex);
    int best = -1;
    for (int i = 0; i < kMaxDrives; ++i) {
        const std::string& root = driveRoots[i];
        // C: with root "/" matches every absolute path, so a mounted medium is found only because
        // its longer root wins. Between equal roots the lower letter stays, as the comparison is
        // strict.
        if (!root.empty() && IsUnder(hostPath, root) &&
            (best < 0 || root.size() > driveRoots[best].size())) {
            best = i;
        }
    }
    if (best < 0) {
        return false;
    }
    // The rest keeps its leading slash, which becomes the backslash after the colon. With D: at
    // "/media/u/KEY", the path "/media/u/KEY/A.SOR" gives "D:\A.SOR", and the root alone gives
    // "D:\".
    std::string_view rest = hostPath.substr(driveRoots[best] == "/" ? 0 : driveRoots[best].size());
    instrumentPath = std::string(1, static_cast<char>('A' + best)) + ":";
    instrumentPath += rest.empty() ? std::string("\\") : Turn(rest, '/', '\\');
    return true;
}

void SetDriveRoot(char letter, const std::string& hostRoot)
{
    int index = DriveIndex(letter);
    if (index < 0) {
        return;
    }
    std::string root = hostRoot;
    // IsUnder expects the root to end without a slash, so trailing ones are removed here; the size
    // test keeps "/" itself.
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    std::lock_guard lock(driveMutex);
    driveRoots[index] = root;
}

std::string GetDriveRoot(char letter)
{
    int index = DriveIndex(letter);
    if (index < 0) {
        return {};
    }
    std::lock_guard lock(driveMutex);
    return driveRoots[index];
}

int MapRemovableDrives()
{
    std::string user = GetEnvironment("USER");
    std::vector<std::string> mounts;
    if (!user.empty()) {
        for (const std::string& base : {"/media/" + user, "/run/media/" + user}) {
            std::vector<DirEntry> entries;
            // A base folder that cannot be listed is passed over, so the other one can still
            // supply mounts.
            if (ListDirectory(base, entries) != 0) {
                continue;
            }
            for (const DirEntry& entry : entries) {
                if (entry.isDirectory) {
                    mounts.push_back(base + "/" + entry.name);
                }
            }
        }
    }
    // The folders were listed before the lock is taken, so path conversions in other threads do
    // not wait for the disk.
    std::lock_guard lock(driveMutex);
    // Every letter from D: on is cleared first, including roots set through SetDriveRoot, so
    // removed media lose their letters. A: to C: stay as they are.
    for (int i = 'D' - 'A'; i < kMaxDrives; ++i) {
        driveRoots[i].clear();
    }
    int next = 'D' - 'A';
    for (const std::string& mount : mounts) {
        // D: to Z: give 23 letters; further mounts get none.
        if (next >= kMaxDrives) {
            break;
        }
        driveRoots[next++] = mount;
    }
    int count = 0;
    // The whole table is counted, not just the new mounts: C: and two media give 3.
    for (const std::string& root : driveRoots) {
        count += root.empty() ? 0 : 1;
    }
    return count;
}

std::string UserFolder()
{
    // This folder is used as it stands, with no subfolder added, unlike the data folder below.
    std::string home = GetEnvironment("LUMIDOC_HOME");
    if (!home.empty()) {
        return home;
    }
    std::string data = GetEnvironment("XDG_DATA_HOME");
    if (data.empty()) {
        data = GetEnvironment("HOME") + "/.local/share";
    }
    return data + "/QUENTARA/OTDR Lumidoc";
}

std::string DocumentsFolder()
{
    std::string documents = GetEnvironment("XDG_DOCUMENTS_DIR");
    return documents.empty() ? GetEnvironment("HOME") + "/Documents" : documents;
}

std::string ResolveCaseInsensitive(const std::string& hostPath)
{
    if (hostPath.empty() || PathExists(hostPath)) {
        return hostPath;
    }
    std::string resolved = hostPath.front() == '/' ? "/" : "";
    size_t pos = hostPath.front() == '/' ? 1 : 0;
    // The position may equal the size, as after a trailing slash; substr then yields an empty
    // part, which is skipped. After the last component pos is size + 1, which ends the loop.
    while (pos <= hostPath.size()) {
        size_t end = hostPath.find('/', pos);
        if (end == std::string::npos) {
            end = hostPath.size();
        }
        std::string part = hostPath.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) {
            continue;
        }
        std::string exact = resolved.empty() || resolved.back() == '/' ? resolved + part
                                                                        : resolved + "/" + part;
        // The exact spelling is preferred for each component, and the folder is listed only when
        // that fails.
        if (!PathExists(exact)) {
            std::vector<DirEntry> entries;
            if (ListDirectory(resolved.empty() ? "." : resolved, entries) != 0) {
                return hostPath;
            }
            bool found = false;
            for (const DirEntry& entry : entries) {
                // If several entries differ only in case, the first one listed is taken, and that
                // choice is not revisited when a later component fails.
                if (strcasecmp(entry.name.c_str(), part.c_str()) == 0) {
                    exact = resolved.empty() || resolved.back() == '/' ? resolved + entry.name
                                                                       : resolved + "/" + entry.name;
                    found = true;
                    break;
                }
            }
            if (!found) {
                // Corrections made to earlier components are discarded, so the caller gets back
                // either a full match or its own spelling.
                return hostPath;
            }
        }
        resolved = exact;
    }
    return resolved;
}

} // namespace lumidoc::os
