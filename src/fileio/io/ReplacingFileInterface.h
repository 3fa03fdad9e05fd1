#pragma once
// File access that may replace an existing file. A write open ("w...")
// starts a replacement of the target: the bytes go to a temporary file in the
// target's folder, which only a successful close puts in the target's place;
// until then, and after a failure or Abandon, a file of the name stays byte
// for byte and no temporary file is left. Other modes read or append through
// the stream as CFileInterface does.

#include "fileio/io/FileInterface.h"
#include "platform/util/ReplacingFile.h"

class CReplacingFileInterface : public CFileInterface {
public:
    CReplacingFileInterface() = default;
    ~CReplacingFileInterface() override = default; // drops an uncommitted replacement

    // A write mode: 605 for a folder (or anything but a regular file) in the
    // target's place, 612 for a file marked read-only, an unmapped path or a
    // missing folder; nothing is touched then.
    int32_t Open(const char* path, const char* mode) override;
    // Commits a replacement: 0, or the code of the failed write, flush or
    // rename (default 704), recorded too; the old file then stays.
    int32_t Close() override;
    int32_t Write(const void* data, uint32_t length) override;
    int32_t Seek(int64_t offset, int32_t origin) override;
    int64_t GetOpenFileSize() override;
    // Drops the replacement: the temporary file goes, the target stays.
    int32_t Abandon() override;

private:
    bool IsReplacing() const { return replacement_.Stream() != nullptr; }

    lumidoc::util::ReplacingFile replacement_;
};
