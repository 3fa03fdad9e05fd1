/*
 * Checks block headers when a project file is read and handles the temporary file when one is
 * saved. Readers move from block to block by the stored body size, and a position advances only
 * after its header has passed. A save opens a temporary file, writes it, then commits it with a
 * close and a rename, in that order.
 */
#include "fileio/project/ProjectBlock.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/IFileInterface.h"
#include "platform/util/FileUtil.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Temporary names tried beside the target before a save gives up.
constexpr int32_t kProjectTemporaryAttempts = 64;

// Shared by all saves in the process; the atomic step gives concurrent saves different numbers.
std::atomic<uint32_t> projectTemporaryCounter{0};

} // namespace

bool ReadProjectBlockHeader(std::span<const uint8_t> data, int32_t position, const char* expectedName,
                            bool rootHeader, ProjectBlockHeader& header)
{
    if (data.data() == nullptr || position < 0 || static_cast<size_t>(position) >= data.size()) {
        return false;
    }
    CByteReader in(data, static_cast<size_t>(position));
    const uint8_t* start = data.data() + position;
    // The search stops at the end of the data, so a name without terminator fails here.
    const void* zero = std::memchr(start, 0, in.Remaining());
    if (zero == nullptr) {
        return false;
    }
    const size_t nameLength = static_cast<size_t>(static_cast<const uint8_t*>(zero) - start);
    // Lengths are compared first, which keeps memcmp inside both names.
    if (expectedName != nullptr &&
        (std::strlen(expectedName) != nameLength || std::memcmp(start, expectedName, nameLength) != 0)) {
        return false;
    }
    in.MoveBy(static_cast<int64_t>(nameLength) + 1);
    header.revision = in.U16();
    header.requiredRevision = rootHeader ? in.U16() : 0;
    header.bodySize = in.I32();
    if (in.Failed() || header.bodySize < 0 || static_cast<size_t>(header.bodySize) > in.Remaining()) {
        return false;
    }
    // For "TraceStatus" at position 0, 12 name bytes, 2 of revision and 4 of size put the body at
    // 18; a root header takes 2 more.
    header.bodyStart = static_cast<int32_t>(in.Position());
    return true;
}

bool SkipProjectBlock(std::span<const uint8_t> data, int32_t& position, uint8_t& warning)
{
    ProjectBlockHeader header;
    if (!ReadProjectBlockHeader(data, position, nullptr, false, header)) {
        return false;
    }
    position = header.bodyStart + header.bodySize;
    warning = 1;
    return true;
}

bool HasProjectFileSignature(std::span<const uint8_t> bytes, const char* name)
{
    if (name == nullptr || bytes.data() == nullptr) {
        return false;
    }
    const size_t length = std::strlen(name);
    // Compares a prefix only; no terminator is required after the name.
    return length <= bytes.size() && std::memcmp(bytes.data(), name, length) == 0;
}

bool FailProjectTransfer(IFileInterface*& file, int32_t code, int32_t& lastError, int32_t& result)
{
    lastError = code;
    result = code;
    if (file != nullptr) {
        file->Close();
        file = nullptr;
    }
    return false;
}

int32_t OpenProjectTemporary(IFileInterface& file, const char* path, char (&temporary)[kProjectPathCapacity])
{
    int32_t code = kFileErrorExists;
    // Only a name that already exists leads to another try; success or any other error ends the
    // loop.
    for (int32_t attempt = 0; attempt < kProjectTemporaryAttempts && code == kFileErrorExists; ++attempt) {
        // For the path "a" the first names are "a.~0" and "a.~1".
        const int written = std::snprintf(temporary, sizeof temporary, "%s.~%u", path,
                                          static_cast<unsigned>(projectTemporaryCounter.fetch_add(1)));
        // A cut-off name could denote another file, so it is refused before opening.
        if (written < 0 || static_cast<size_t>(written) >= sizeof temporary) {
            return kFileErrorInvalidPath;
        }
        code = file.Open(temporary, "wb");
    }
    return code;
}

int32_t CommitProjectTemporary(IFileInterface& file, const char* temporary, const char* path)
{
    // Buffered data may fail to reach the disk only at the close, so the target is not replaced
    // before it succeeds.
    if (const int32_t closed = file.Close(); closed != 0) {
        file.Abandon();
        return closed >= kFileErrorExists ? closed : kFileErrorWrite;
    }
    if (lumidoc::util::RenameFile(temporary, path) != 0) {
        lumidoc::util::RemoveFile(temporary);
        return kFileErrorWrite;
    }
    return 0;
}
