/*
 * Moves bytes between callers and a file through one buffer that serves either reading or writing.
 * Opening with a 'w' mode sets up a replacement file, any other mode a plain file, and the later
 * calls choose their path by which of the two is present. Written bytes may wait in the buffer
 * until a later write or the close, so only the result of the close tells whether all of them
 * arrived.
 */
#include "platform/util/ZipStream.h"

#include <algorithm>
#include <cstring>

namespace lumidoc::util {

ZipStream::ZipStream(UtilPtr<uint8_t> buffer, size_t bufferSize)
    : buffer_(std::move(buffer)), bufferSize_(bufferSize)
{
}

bool ZipStream::WriteOut(const void* data, size_t n)
{
    return output_ ? output_->Write(data, n) : std::fwrite(data, 1, n, file_.get()) == n;
}

bool ZipStream::FlushPending()
{
    // The count is cleared even when the write fails, so the same bytes are not written a second
    // time.
    const bool written = WriteOut(buffer_.get(), pending_);
    pending_ = 0;
    return written;
}

std::unique_ptr<ZipStream> StreamNew(size_t bufferSize)
{
    UtilPtr<uint8_t> buffer(static_cast<uint8_t*>(UtilAlloc(bufferSize)));
    if (!buffer) {
        return nullptr;
    }
    return std::make_unique<ZipStream>(std::move(buffer), bufferSize);
}

int StreamOpen(ZipStream& stream, const char* path, const char* mode)
{
    // Reopening closes the old file first, which commits a replacement still being written; call
    // StreamAbandon before to discard it.
    if (stream.file_ || stream.output_) {
        StreamClose(stream);
    }
    stream.readPosition_ = 0;
    stream.fill_ = 0;
    stream.pending_ = 0;
    stream.delivered_ = 0;
    if (mode != nullptr && mode[0] == 'w') {
        auto output = std::make_unique<ReplacingFile>();
        if (!output->Open(path)) {
            return -1;
        }
        stream.output_ = std::move(output);
        return 0;
    }
    stream.file_ = OpenFile(path, mode);
    return stream.file_ ? 0 : -1;
}

int64_t StreamRead(ZipStream& stream, size_t n, void* buffer)
{
    if (!stream.file_) {
        return 0;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = std::min(n, stream.fill_ - stream.readPosition_);
    std::memcpy(out, stream.buffer_.get() + stream.readPosition_, done);
    stream.readPosition_ += done;
    const size_t rest = n - done;
    // The buffer is used up at this point, so reading past it keeps the byte order. Otherwise it
    // is refilled: with 100 bytes left and 300 wanted, 100 are copied, the buffer is filled again,
    // and 200 come from its start.
    if (rest > stream.bufferSize_) {
        done += std::fread(out + done, 1, rest, stream.file_.get());
    } else if (rest > 0) {
        stream.fill_ = std::fread(stream.buffer_.get(), 1, stream.bufferSize_, stream.file_.get());
        stream.readPosition_ = std::min(rest, stream.fill_);
        std::memcpy(out + done, stream.buffer_.get(), stream.readPosition_);
        done += stream.readPosition_;
    }
    stream.delivered_ += done;
    return static_cast<int64_t>(done);
}

int64_t StreamWrite(ZipStream& stream, size_t n, const void* data)
{
    if (!stream.output_ && !stream.file_) {
        return -1;
    }
    // Data that would exactly fill the buffer is not collected. The pending bytes then go out
    // first, which keeps the file in the order of the calls.
    if (stream.pending_ + n < stream.bufferSize_) {
        std::memcpy(stream.buffer_.get() + stream.pending_, data, n);
        stream.pending_ += n;
        return static_cast<int64_t>(n);
    }
    if (!stream.FlushPending() || !stream.WriteOut(data, n)) {
        return -1;
    }
    return static_cast<int64_t>(n);
}

int StreamClose(ZipStream& stream)
{
    if (stream.output_) {
        // A write that failed, here or before, makes the commit fail.
        stream.FlushPending();
        const bool committed = stream.output_->Commit();
        stream.output_.reset();
        return committed ? 0 : -1;
    }
    if (!stream.file_) {
        return -1;
    }
    const bool flushed = stream.FlushPending();
    const bool closed = CloseFile(std::move(stream.file_));
    return flushed && closed ? 0 : -1;
}

void StreamAbandon(ZipStream& stream)
{
    // Dropping the output without a commit is what leaves the old file in place. A stream opened
    // for reading stays open.
    stream.pending_ = 0;
    stream.output_.reset();
}

uint64_t StreamTotal(const ZipStream& stream)
{
    return stream.delivered_;
}

} // namespace lumidoc::util
