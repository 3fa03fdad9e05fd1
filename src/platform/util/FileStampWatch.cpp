#include "platform/util/FileStampWatch.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"

#include <atomic>
#include <chrono>

namespace lumidoc::util {
namespace {

constexpr int64_t kSettledSeconds = 2;
// The longest a round lasts: a file changed by hand is seen within it.
constexpr int64_t kRoundMs = 1000;

std::atomic<uint64_t> stampWatchRound{1};

// size -1 when missing or not of the kind asked for.
FileStamp StampOfHostPath(const std::string& hostPath, bool folder)
{
    os::FileInfo info;
    if (hostPath.empty() || os::StatPath(hostPath, info) != 0 || (folder ? !info.isDirectory : !info.isRegular)) {
        return {};
    }
    return {info.size, info.modifiedSeconds, info.modifiedNanoseconds};
}

} // namespace

void FileStampWatch::NextRound()
{
    stampWatchRound.fetch_add(1);
}

FileStamp FileStampWatch::Look(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return {};
    }
    const uint64_t round = stampWatchRound.load();
    const int64_t now = os::MonotonicMs();
    if (looked_ && round == lookedRound_ && now - lookedAtMs_ < kRoundMs && lookedPath_ == path) {
        return lookedStamp_;
    }
    std::string mapped;
    if (!os::ToHostPath(path, mapped)) {
        return {};
    }
    lookedStamp_ = LookNow(mapped);
    lookedPath_ = path;
    lookedRound_ = round;
    lookedAtMs_ = now;
    looked_ = true;
    return lookedStamp_;
}

FileStamp FileStampWatch::LookNow(const std::string& mapped)
{
    // The exact name first, as the case-blind search itself does.
    if (const FileStamp exact = StampOfHostPath(mapped, false); exact.size >= 0) {
        return exact;
    }
    const size_t slash = mapped.rfind('/');
    const FileStamp folder = StampOfHostPath(slash == std::string::npos ? "." : mapped.substr(0, slash + 1), true);
    // A folder missing in the exact case is searched every time.
    if (!settled_ || mapped != mapped_ || folder.size < 0 || folder != folderStamp_) {
        mapped_ = mapped;
        found_ = os::ResolveCaseInsensitive(mapped);
        folderStamp_ = folder;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const int64_t nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
        settled_ = folder.modifiedSeconds + kSettledSeconds <= nowSeconds;
    }
    return found_ == mapped ? FileStamp{} : StampOfHostPath(found_, false);
}

} // namespace lumidoc::util
