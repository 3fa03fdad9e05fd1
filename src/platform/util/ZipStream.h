#pragma once
// The buffered file stream under the ZIP packer, extractor and listing: one
// buffer (64 KB in every use) serves reads and collects writes; requests larger
// than the buffer go to the file directly. A stream opened for writing
// replaces its file only at a successful close (ReplacingFile).

#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"
#include "platform/util/UtilAlloc.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lumidoc::util {

inline constexpr size_t kZipStreamBufferSize = 65536;

class ZipStream {
public:
    ZipStream(UtilPtr<uint8_t> buffer, size_t bufferSize);
    ZipStream(const ZipStream&) = delete;
    ZipStream& operator=(const ZipStream&) = delete;

private:
    friend int StreamOpen(ZipStream& stream, const char* path, const char* mode);
    friend int64_t StreamRead(ZipStream& stream, size_t n, void* buffer);
    friend int64_t StreamWrite(ZipStream& stream, size_t n, const void* data);
    friend int StreamClose(ZipStream& stream);
    friend void StreamAbandon(ZipStream& stream);
    friend uint64_t StreamTotal(const ZipStream& stream);

    bool FlushPending();
    bool WriteOut(const void* data, size_t n);

    FilePtr file_; // a stream opened for reading
    std::unique_ptr<ReplacingFile> output_; // a stream opened for writing
    UtilPtr<uint8_t> buffer_;
    size_t bufferSize_;
    size_t readPosition_ = 0; // next unread byte of the buffer
    size_t fill_ = 0;         // bytes read into the buffer
    size_t pending_ = 0;      // bytes waiting to be written
    uint64_t delivered_ = 0;  // bytes handed out by reads since the open
};

// The stream and its buffer; null when memory is short.
std::unique_ptr<ZipStream> StreamNew(size_t bufferSize);
// Resets the counters and opens the file (an instrument path) with fopen's
// mode, closing a file still open; 0 or -1. A mode beginning with 'w' writes
// a replacement that takes the file's place at StreamClose.
int StreamOpen(ZipStream& stream, const char* path, const char* mode);
// The bytes delivered: n, or fewer at the end of the file.
int64_t StreamRead(ZipStream& stream, size_t n, void* buffer);
// n, or -1 when a write to the file ended short.
int64_t StreamWrite(ZipStream& stream, size_t n, const void* data);
// Writes the pending bytes and closes the file; -1 when nothing was open or a
// byte did not reach the file (a file being written is then left as it was).
int StreamClose(ZipStream& stream);
// Drops a stream being written: the file stays as it was before the open.
void StreamAbandon(ZipStream& stream);
// The bytes delivered by reads since the stream was opened.
uint64_t StreamTotal(const ZipStream& stream);

} // namespace lumidoc::util
