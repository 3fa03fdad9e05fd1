/*
 * Hands out report paths so that the reports of one call do not overwrite each other. Between
 * Begin and End, Claim reserves a name before the file is written, and Written then records the
 * file's identity on disk, which later claims test too. One mutex guards the state across these
 * calls.
 */
#include "shell/ReportCallNames.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"

namespace {

// The path with its ASCII letters in lower case: names that differ only in
// letter case are one name here.
std::string FoldCase(const std::string& path)
{
    std::string folded = path;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

} // namespace

void CReportCallNames::Begin(bool keepFiles)
{
    std::lock_guard lock(mutex_);
    open_ = true;
    keepFiles_ = keepFiles;
    taken_.clear();
    written_.clear();
    numberedClaims_.clear();
    numbered_.clear();
}

void CReportCallNames::End()
{
    std::lock_guard lock(mutex_);
    open_ = false;
    keepFiles_ = false;
    taken_.clear();
    written_.clear();
    numberedClaims_.clear();
}

std::vector<std::string> CReportCallNames::Numbered() const
{
    std::lock_guard lock(mutex_);
    return numbered_;
}

bool CReportCallNames::IdentityOf(const std::string& path, FileIdentity& identity)
{
    std::string host;
    lumidoc::os::FileInfo info;
    if (!lumidoc::os::ToHostPath(path, host) || lumidoc::os::StatPath(host, info) != 0) {
        return false;
    }
    identity = {info.device, info.inode};
    return true;
}

// The caller must hold mutex_, as this does not lock. The disk test also catches two spellings
// that lead to one file.
bool CReportCallNames::IsTaken(const std::string& path) const
{
    FileIdentity identity;
    return taken_.count(FoldCase(path)) != 0 ||
           (IdentityOf(path, identity) && (keepFiles_ || written_.count(identity) != 0));
}

std::string CReportCallNames::Claim(const std::string& path)
{
    std::lock_guard lock(mutex_);
    if (!open_) {
        return path;
    }
    // A dot starts the extension only after the last separator: for a.b/LINK the number goes at
    // the end, giving a.b/LINK_2.
    const size_t separator = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    const size_t split = dot != std::string::npos && (separator == std::string::npos || dot > separator)
                             ? dot
                             : path.size();
    std::string candidate = path;
    // The number goes into the original path each time, so with LINK.PDF and LINK_2.PDF taken the
    // result is LINK_3.PDF.
    for (int n = 2; IsTaken(candidate); ++n) {
        candidate = path.substr(0, split) + "_" + std::to_string(n) + path.substr(split);
    }
    taken_.insert(FoldCase(candidate));
    if (candidate != path) {
        numberedClaims_.insert(candidate);
    }
    return candidate;
}

void CReportCallNames::Written(const std::string& path)
{
    std::lock_guard lock(mutex_);
    FileIdentity identity;
    if (open_ && IdentityOf(path, identity)) {
        written_.insert(identity);
    }
    // The path must be spelled as Claim returned it; erasing the claim keeps a second call from
    // listing it twice.
    if (open_ && numberedClaims_.erase(path) != 0) {
        numbered_.push_back(path);
    }
}
