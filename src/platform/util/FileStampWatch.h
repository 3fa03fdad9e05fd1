#pragma once
// The stamp of one file that is looked at very often (a key file read again
// whenever it changed), on an instrument path. The exact name is looked at
// first; when it is missing, the name is searched for in its folder without
// regard to case, and what the search found is kept while the folder's own
// stamp (an entry made, removed or renamed) stays the same. So a look costs
// at most two stats and no folder listing. A folder changed in the last two
// seconds is searched again at each look: its stamp, in file-system clock
// steps, may not yet tell a further change. Its owner's lock guards it.
//
// A file read while the screens draw is looked at once a round, not once a
// read: within one round (a report, or at most a second) a look at the same
// path answers with the stamp the round's first look found. NextRound starts
// a round for every watch; LookAgain for one watch (its owner wrote the file).

#include <cstdint>
#include <string>

namespace lumidoc::util {

// What tells one version of a file from the next.
struct FileStamp {
    int64_t size = -1; // -1: missing, or no regular file
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

class FileStampWatch {
public:
    // The file's stamp now; size -1 when the path does not map, is missing or
    // is no regular file.
    FileStamp Look(const char* path);
    // The next look at this watch goes to the file system.
    void LookAgain() { looked_ = false; }
    // The next look at every watch goes to the file system (a report begins).
    static void NextRound();

private:
    FileStamp LookNow(const std::string& mapped);

    std::string lookedPath_;    // the path of the round's look
    FileStamp lookedStamp_;     // what it found
    uint64_t lookedRound_ = 0;
    int64_t lookedAtMs_ = 0;
    bool looked_ = false;
    std::string mapped_;    // the host path in the given case
    std::string found_;     // what the case-blind search found for it
    FileStamp folderStamp_; // the folder's stamp when it searched
    bool settled_ = false;  // the folder had not changed for two seconds then
};

} // namespace lumidoc::util
