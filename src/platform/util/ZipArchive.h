#pragma once
// The ZIP packer: local headers with their data, the central directory and the
// end record, members stored or raw-deflated through zlib. Results are the
// codes of ZipRecord.h.

#include <cstdint>
#include <functional>

namespace lumidoc::util {

// Called with the member's full path, the bytes packed so far and the total
// bytes of all listed files, before and after each member is written.
using ZipPackProgress = std::function<void(const char* path, uint64_t done, uint64_t total)>;

// Packs the null-terminated list of names, each relative to the base folder
// (instrument paths with "\"; stored with "/"), with the method 0 (stored) or
// 8 (deflated); empty files are always stored. A missing file is reported (105)
// before the archive is created. The archive replaces a file of its name only
// when written whole: on any error that file stays as it was (or none is left).
int ZipCreateArchive(const char* archivePath, const char* baseFolder, const char* const* names, int method,
                     const ZipPackProgress& progress);

// One raw-deflate job: the source, the destination and its room; the result
// sizes and the CRC-32 of the source. With flag bit 0 the output is encrypted
// with the password behind a 12-byte encryption header that the compressed
// size counts.
struct ZipDeflateJob {
    const uint8_t* source = nullptr;
    uint32_t sourceSize = 0;
    uint8_t* destination = nullptr;
    uint32_t destinationRoom = 0;
    uint32_t compressedSize = 0;
    uint32_t crc32 = 0;
    uint16_t flags = 0;
    const char* password = nullptr;
};
// 0, or -1 when zlib fails or the output does not fit the room.
int ZipDeflateEntry(ZipDeflateJob& job);
// The room a job of this source size needs at most: zlib's bound of the
// deflated data plus the encryption header.
uint32_t ZipDeflateRoom(uint32_t sourceSize);

} // namespace lumidoc::util
