#include "shell/ReportCallNames.h"

void CReportCallNames::Begin()
{
    std::lock_guard lock(mutex_);
    open_ = true;
    taken_.clear();
}

void CReportCallNames::End()
{
    std::lock_guard lock(mutex_);
    open_ = false;
    taken_.clear();
}

std::string CReportCallNames::Claim(const std::string& path)
{
    std::lock_guard lock(mutex_);
    if (!open_) {
        return path;
    }
    const size_t separator = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    const size_t split = dot != std::string::npos && (separator == std::string::npos || dot > separator)
                             ? dot
                             : path.size();
    std::string candidate = path;
    for (int n = 2; taken_.count(candidate) != 0; ++n) {
        candidate = path.substr(0, split) + "_" + std::to_string(n) + path.substr(split);
    }
    taken_.insert(candidate);
    return candidate;
}
