#pragma once
// Writing a file that replaces one the user or the instrument already has.
// The new contents go to a temporary file in the target's folder; only when
// every write, the flush to the device and the close succeeded is it renamed
// over the target. On any failure the old file stays byte for byte and the
// temporary file is removed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace lumidoc::util {

// As a mode: the committed file keeps the permission bits of the file it
// replaces; a new file gets 0644.
inline constexpr uint32_t kReplacedFileMode = 0xFFFFFFFFu;

// What a replacement does with a symbolic link at the target: replace the
// file it points to (the link survives), or replace the link itself, so that
// a link planted under the name never leads the write elsewhere.
enum class ReplacedLink { FollowLink, ReplaceLink };

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile(); // abandons what was not committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts a replacement of the file at an instrument path ("C:\DATA\A.SOR")
    // or a host path; `mode` is the permission set of the file once committed
    // (0600 for files that hold settings or secrets). False when the folder
    // is missing or not writable, or the path names a folder.
    bool Open(const char* instrumentPath, uint32_t mode = kReplacedFileMode,
              ReplacedLink link = ReplacedLink::FollowLink);
    bool OpenHost(const std::string& hostPath, uint32_t mode = kReplacedFileMode,
                  ReplacedLink link = ReplacedLink::FollowLink);

    // The temporary file as a stream, for writers that take a FILE
    // (libjpeg, libpng); null before Open and after CloseStream.
    std::FILE* Stream() const { return stream_; }
    // For libraries that write by file name (libharu): close the stream first,
    // then let the library write TemporaryPath(), then Commit.
    bool CloseStream();
    const std::string& TemporaryPath() const { return temporaryPath_; }
    const std::string& TargetPath() const { return targetPath_; }

    // Appends bytes; false (and every later Commit fails) when a write fails.
    bool Write(const void* data, size_t length);

    // Flushes, closes and renames over the target. False when anything failed:
    // the target is then unchanged and the temporary file gone.
    bool Commit();
    // Drops the temporary file; the target is unchanged.
    void Abandon();
    // The system's error number of the first failure of Open, Write or
    // CloseStream (0: none, or a refusal without one), so that a caller can
    // tell a full medium from a refused folder.
    int Error() const { return error_; }

private:
    void NoteFailure(int error);

    std::FILE* stream_ = nullptr;
    std::string temporaryPath_;
    std::string targetPath_;
    bool failed_ = false;
    int error_ = 0;
};

// Replaces the whole file with the bytes; true when the new file is in place.
bool ReplaceFileContents(const char* instrumentPath, const void* data, size_t length,
                         uint32_t mode = kReplacedFileMode);
bool ReplaceHostFileContents(const std::string& hostPath, const void* data, size_t length,
                             uint32_t mode = kReplacedFileMode);

} // namespace lumidoc::util
