#pragma once
// The temporary file of the upload under way (FILE:DIRectory:WRITe:EXECute),
// held in memory and in a note in the user folder's BACKUP while the upload
// runs, so that one that never ended leaves nothing behind: the power-off
// removes the file of an upload under way, and the next start the file that
// a stopped process left (and that no listing shows).

#include <mutex>
#include <string>

class PartialUpload {
public:
    // The upload writes the temporary file at this host path.
    void Begin(const std::string& temporaryPath);
    // The upload ended: its file was committed or removed.
    void End();
    // Removes the temporary file of an upload under way or, at a start, of
    // the one the last process left, and the note. Only a hidden regular
    // file is removed, never a folder or a link's target.
    void RemoveLeftover();

private:
    std::mutex lock_;
    std::string temporaryPath_;
};

PartialUpload& GetPartialUpload();

// Marks an upload for its scope.
class PartialUploadScope {
public:
    explicit PartialUploadScope(const std::string& temporaryPath) { GetPartialUpload().Begin(temporaryPath); }
    ~PartialUploadScope() { GetPartialUpload().End(); }
    PartialUploadScope(const PartialUploadScope&) = delete;
    PartialUploadScope& operator=(const PartialUploadScope&) = delete;
};
