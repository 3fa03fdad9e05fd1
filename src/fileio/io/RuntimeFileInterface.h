#pragma once
// What the stdio and the cached file interfaces share: the run-time stream,
// the path queries, the error-code operations and the last error code. Paths
// are instrument paths, mapped to the host (with the case-insensitive
// fallback) by the platform layer.

#include "fileio/io/IFileInterface.h"
#include "platform/util/FileUtil.h"

#include <string>

class CRuntimeFileInterface : public IFileInterface {
public:
    CRuntimeFileInterface();
    virtual ~CRuntimeFileInterface() = default;
    CRuntimeFileInterface(const CRuntimeFileInterface&) = delete;
    CRuntimeFileInterface& operator=(const CRuntimeFileInterface&) = delete;

    bool Exists(const char* path) override;
    // -1, recording 703, when the size cannot be found.
    int64_t GetFileSize(const char* path) override;
    int64_t GetOpenFileSize() override;
    int32_t Abandon() override;
    int32_t GetFormatErrorCode() override;
    int32_t GetOpenErrorCode() override;
    int32_t GetWriteErrorCode() override;
    int32_t GetReadErrorCode() override;
    int32_t GetUnsupportedErrorCode() override;

    // The code of the last failure that has no code in its result (an
    // operation without an open file, the size query) or of a failed close.
    int32_t GetLastErrorCode() const { return lastError_; }

protected:
    // Opens the path with the mode; 0 or a file-error code. A mode beginning
    // with 'w' creates the file exclusively (O_CREAT|O_EXCL through "x"): an
    // existing file or folder, readable or not, gives 605 and stays as it
    // was, and nothing can slip in between a test and the open.
    int32_t OpenStream(const char* path, const char* mode);
    // Writes out the stream's buffer and closes it; 0, or the code of the
    // failed flush or earlier stream error (default 704) or of the failed
    // close (default 701), also recorded. A full disk often shows only here.
    int32_t CloseStream();
    // True with an open stream; otherwise records the code.
    bool HasStream(int32_t codeWithout);

    lumidoc::util::FilePtr stream_;
    int32_t lastError_ = 0;

private:
    std::string createdHostPath_; // the file the last open created, if any
};
