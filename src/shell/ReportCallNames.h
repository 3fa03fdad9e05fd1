#pragma once
// The report files of one call of the shell (a batch run over its arguments,
// one Make Report File or Print command): no report made in a call replaces
// another of the same call. Two traces of one name from different folders
// (A/LINK.SOR and B/LINK.SOR), or of names that differ only in letter case
// (A/LINK.SOR and B/link.SOR, which a case-blind file system such as a USB
// stick or a network share holds as one file), would both be reported under
// one name, so the later one gets a number before its extension (LINK_2.PDF,
// link_2.PDF, LINK_3.PDF ...). A call may also keep the files already on the
// disk: a name that is a file it did not write is passed over the same way.
// Outside a call names are used as they are.

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CReportCallNames {
public:
    // Starts a call with no name taken; keepFiles: files on the disk are
    // taken names too.
    void Begin(bool keepFiles = false);
    // Ends the call: names are used as they are again.
    void End();
    // The paths of the last call's reports that were written under a
    // number, in the order written (kept after its end, for its result).
    std::vector<std::string> Numbered() const;
    // The path the report is written to: the path itself when no report of
    // this call has taken it (letters compared without regard to case) and
    // the file it names is none this call wrote (the file system may map
    // other names onto one file), else the first such "<stem>_<n><extension>"
    // (n from 2); the path returned is taken.
    std::string Claim(const std::string& path);
    // Records the file a report of the call was written to, as the disk
    // knows it.
    void Written(const std::string& path);

private:
    // A file on the disk: device and inode.
    using FileIdentity = std::pair<uint64_t, uint64_t>;
    static bool IdentityOf(const std::string& path, FileIdentity& identity);
    bool IsTaken(const std::string& path) const;

    mutable std::mutex mutex_;
    bool open_ = false;
    bool keepFiles_ = false;
    std::set<std::string> taken_; // folded to lower case
    std::set<FileIdentity> written_;
    std::set<std::string> numberedClaims_; // claimed, not yet written
    std::vector<std::string> numbered_;
};
