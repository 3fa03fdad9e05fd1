/*
 * Builds a ZIP archive in one forward pass and offers the raw-deflate step as a function of its
 * own. ZipCreateArchive first sizes the listed files, then opens the stream and writes each
 * member's local header and data, then the central directory and the end record. A ZipEntry
 * carries one member's values through both header forms, and a running byte count supplies the
 * offsets, since nothing is ever patched after it is written. A result other than kZipOk ends the
 * work and reaches the caller unchanged.
 */
#include "platform/util/ZipArchive.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/PathUtil.h"
#include "platform/util/ZipCrypt.h"
#include "platform/util/ZipRecord.h"
#include "platform/util/ZipStream.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace lumidoc::util {
namespace {

constexpr uint16_t kZipVersion = 20;
constexpr uint32_t kAttributeFolder = 16;
constexpr uint32_t kAttributeFile = 32;

// One member as the packer writes it; the data is dropped once written, the
// rest serves the central directory.
struct ZipEntry {
    std::string path;       // the file read (instrument path)
    std::string storedName; // "/" between parts, "/" after a folder
    uint16_t method = kZipMethodStored;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t crc32 = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t externalAttributes = kAttributeFile;
    // Distance from the start of the archive to the member's local header; the central directory
    // hands it to readers.
    uint32_t localHeaderOffset = 0;
    // Stays null for folders and files of size 0, whose sizes and CRC also keep their zero
    // defaults.
    UtilPtr<uint8_t> data;
};

// The file read for a listed name: the base folder, "\" and the name.
bool JoinMemberPath(const char* baseFolder, const char* name, std::string& path)
{
    const char* parts[] = {baseFolder, name, nullptr};
    char joined[kMaxPathSize];
    // The null name is refused first because it would end the parts list early and leave the base
    // folder itself as the path.
    if (name == nullptr || !JoinPathParts(parts, joined, sizeof(joined)) || joined[0] == '\0') {
        return false;
    }
    path = joined;
    return true;
}

// Doubles as the check that each listed name exists, which is why it runs over the whole list
// before the archive is opened. Folders must exist too but add nothing to the total.
int ZipAddToTotalSize(uint64_t& total, const char* baseFolder, const char* name)
{
    std::string path;
    std::string hostPath;
    os::FileInfo info;
    if (!JoinMemberPath(baseFolder, name, path)) {
        return kZipErrArgument;
    }
    if (!HostPathOf(path.c_str(), hostPath) || os::StatPath(hostPath, info) != 0) {
        return kZipErrMissingFile;
    }
    if (!info.isDirectory) {
        total += static_cast<uint64_t>(info.size);
    }
    return kZipOk;
}

void SetDosTimes(int64_t modifiedSeconds, ZipEntry& entry)
{
    os::BrokenDownTime local = os::LocalTime(modifiedSeconds);
    // The year counts from 1900 and the month from 0, so 80, 0, 1 stands for 1 January 1980,
    // midnight. A file dated 1975 is stored with that date.
    if (local.year + 1900 < 1980) { // the earliest time the DOS form holds
        local = os::BrokenDownTime{80, 0, 1, 0, 0, 0, 0, 0};
    }
    entry.date = MakeDosDate(local.year + 1900, local.month + 1, local.day);
    entry.time = MakeDosTime(local.hour, local.minute, local.second);
}

// Fills the entry completely, data included, before a byte of the member is written: the local
// header precedes the data and already needs its CRC and sizes. The whole file is therefore held
// in memory, and while deflating the output buffer as well.
int ZipPrepareEntry(const char* baseFolder, const char* name, uint16_t method, ZipEntry& entry)
{
    std::string hostPath;
    os::FileInfo info;
    if (!JoinMemberPath(baseFolder, name, entry.path)) {
        return kZipErrArgument;
    }
    if (!HostPathOf(entry.path.c_str(), hostPath) || os::StatPath(hostPath, info) != 0) {
        return kZipErrMissingFile;
    }
    SetDosTimes(info.modifiedSeconds, entry);
    // Only the listed name is stored, not the base folder: "docs\a.txt" becomes "docs/a.txt", and
    // a folder "docs" becomes "docs/".
    entry.storedName = name;
    std::replace(entry.storedName.begin(), entry.storedName.end(), '\\', '/');
    if (info.isDirectory) {
        entry.storedName += '/';
        entry.externalAttributes = kAttributeFolder;
        return kZipOk;
    }
    if (info.size == 0) {
        return kZipOk;
    }
    UtilText content;
    size_t length = 0;
    if (!ReadWholeFile(entry.path.c_str(), content, length)) {
        return kZipErrRead;
    }
    entry.uncompressedSize = static_cast<uint32_t>(length);
    // The length read decides here, not the size asked for earlier, so a file emptied in between
    // is still stored instead of deflated.
    entry.method = length == 0 ? kZipMethodStored : method;
    if (entry.method == kZipMethodStored) {
        entry.crc32 = Crc32(length, content.get());
        entry.compressedSize = entry.uncompressedSize;
        // The file's buffer changes owner without a copy; this works because both holders release
        // through UtilFree.
        entry.data.reset(reinterpret_cast<uint8_t*>(content.release()));
        return kZipOk;
    }
    // A file of 100000 bytes gets 100000 + 100 + 12 = 100112 bytes of room. Output that does not
    // fit makes ZipDeflateEntry return -1, and the archive fails with kZipErrFailed.
    const size_t room = length + length / 1000 + 12;
    entry.data.reset(static_cast<uint8_t*>(UtilAlloc(room)));
    if (!entry.data) {
        return kZipErrMemory;
    }
    // The job's flags stay 0, so members packed here are not encrypted, in agreement with the zero
    // flags in both headers.
    ZipDeflateJob job;
    job.source = reinterpret_cast<const uint8_t*>(content.get());
    job.sourceSize = entry.uncompressedSize;
    job.destination = entry.data.get();
    job.destinationRoom = static_cast<uint32_t>(room);
    if (ZipDeflateEntry(job) != 0) {
        return kZipErrFailed;
    }
    entry.crc32 = job.crc32;
    entry.compressedSize = job.compressedSize;
    return kZipOk;
}

bool WriteAll(ZipStream& stream, size_t n, const void* data)
{
    // Zero bytes count as written without touching the stream, so the null data of a folder is
    // never passed on. A short write counts as a failure.
    return n == 0 || StreamWrite(stream, n, data) == static_cast<int64_t>(n);
}

int ZipWriteLocalEntry(ZipStream& stream, const ZipEntry& entry)
{
    const ZipLocalHeader header{kZipLocalSignature,
                                kZipVersion,
                                0,
                                entry.method,
                                entry.time,
                                entry.date,
                                entry.crc32,
                                entry.compressedSize,
                                entry.uncompressedSize,
                                static_cast<uint16_t>(entry.storedName.size()),
                                0};
    const bool written = WriteAll(stream, sizeof(header), &header) &&
                         WriteAll(stream, entry.storedName.size(), entry.storedName.data()) &&
                         WriteAll(stream, entry.compressedSize, entry.data.get());
    return written ? kZipOk : kZipErrWrite;
}

int ZipWriteCentralEntry(ZipStream& stream, const ZipEntry& entry)
{
    // Repeats the values of the local header from the same entry and adds what only the directory
    // holds, such as the attributes and the local header's offset.
    const ZipCentralHeader header{kZipCentralSignature,
                                  kZipVersion,
                                  kZipVersion,
                                  0,
                                  entry.method,
                                  entry.time,
                                  entry.date,
                                  entry.crc32,
                                  entry.compressedSize,
                                  entry.uncompressedSize,
                                  static_cast<uint16_t>(entry.storedName.size()),
                                  0,
                                  0,
                                  0,
                                  1,
                                  entry.externalAttributes,
                                  entry.localHeaderOffset};
    const bool written = WriteAll(stream, sizeof(header), &header) &&
                         WriteAll(stream, entry.storedName.size(), entry.storedName.data());
    return written ? kZipOk : kZipErrWrite;
}

int ZipWriteEndRecord(ZipStream& stream, uint16_t count, uint32_t centralSize, uint32_t centralOffset)
{
    // The count goes in twice, as the entries on this disk and in the whole archive, because the
    // archive is a single part with disk numbers of 0.
    const ZipEndRecord record{kZipEndSignature, 0, 0, count, count, centralSize, centralOffset, 0};
    return WriteAll(stream, sizeof(record), &record) ? kZipOk : kZipErrFailed;
}

// Writes every member's local header and data; keeps the members (without
// their data) for the central directory so that both headers agree.
int ZipWriteLocalPart(ZipStream& stream, const char* baseFolder, const char* const* names, uint16_t method,
                      uint64_t total, const ZipPackProgress& progress, std::vector<ZipEntry>& entries,
                      uint32_t& localLength)
{
    uint64_t packed = 0;
    for (const char* const* name = names; *name != nullptr; ++name) {
        ZipEntry entry;
        int result = ZipPrepareEntry(baseFolder, *name, method, entry);
        if (result != kZipOk) {
            return result;
        }
        if (progress) {
            progress(entry.path.c_str(), packed, total);
        }
        // Must be taken before localLength grows. The first member lies at 0; if it is "a.txt"
        // with 100 stored bytes, the second lies at the local header size + 5 + 100.
        entry.localHeaderOffset = localLength;
        result = ZipWriteLocalEntry(stream, entry);
        if (result != kZipOk) {
            return result;
        }
        localLength += static_cast<uint32_t>(sizeof(ZipLocalHeader) + entry.storedName.size()) + entry.compressedSize;
        // Progress counts uncompressed bytes, the same measure as the total, so both can be
        // compared even when members shrink.
        packed += entry.uncompressedSize;
        if (progress) {
            progress(entry.path.c_str(), packed, total);
        }
        // Frees the member's bytes before the next one is read, so memory use follows the largest
        // member and not the archive.
        entry.data.reset();
        entries.push_back(std::move(entry));
    }
    return kZipOk;
}

int ZipWriteDirectory(ZipStream& stream, const std::vector<ZipEntry>& entries, uint32_t localLength)
{
    uint32_t centralSize = 0;
    for (const ZipEntry& entry : entries) {
        const int result = ZipWriteCentralEntry(stream, entry);
        if (result != kZipOk) {
            return result;
        }
        centralSize += static_cast<uint32_t>(sizeof(ZipCentralHeader) + entry.storedName.size());
    }
    // The directory starts right behind the last member, so the length of the local part is also
    // the directory's offset.
    return ZipWriteEndRecord(stream, static_cast<uint16_t>(entries.size()), centralSize, localLength);
}

} // namespace

int ZipCreateArchive(const char* archivePath, const char* baseFolder, const char* const* names, int method,
                     const ZipPackProgress& progress)
{
    if (archivePath == nullptr || baseFolder == nullptr || names == nullptr ||
        (method != kZipMethodStored && method != kZipMethodDeflated)) {
        return kZipErrArgument;
    }
    uint64_t total = 0;
    // Nothing has been created yet, so an error in this loop leaves the disk untouched.
    for (const char* const* name = names; *name != nullptr; ++name) {
        const int result = ZipAddToTotalSize(total, baseFolder, *name);
        if (result != kZipOk) {
            return result;
        }
    }
    std::unique_ptr<ZipStream> stream = StreamNew(kZipStreamBufferSize);
    if (!stream) {
        return kZipErrMemory;
    }
    if (StreamOpen(*stream, archivePath, "wb") != 0) {
        return kZipErrOpen;
    }
    std::vector<ZipEntry> entries;
    uint32_t localLength = 0;
    int result = ZipWriteLocalPart(*stream, baseFolder, names, static_cast<uint16_t>(method), total, progress,
                                   entries, localLength);
    if (result == kZipOk) {
        result = ZipWriteDirectory(*stream, entries, localLength);
    }
    // A failed archive never takes the place of one already there.
    if (result != kZipOk) {
        StreamAbandon(*stream);
        return result;
    }
    // Bytes still in the stream's buffer reach the disk only here.
    return StreamClose(*stream) == 0 ? kZipOk : kZipErrWrite;
}

int ZipDeflateEntry(ZipDeflateJob& job)
{
    // Taken over the plain source, before compression and encryption, since readers check the CRC
    // of the extracted bytes.
    job.crc32 = Crc32(job.sourceSize, job.source);
    job.compressedSize = 0;
    uint32_t headerSize = 0;
    ZipCrypt crypt(job.password);
    const bool encrypt = (job.flags & kZipFlagEncrypted) != 0;
    if (encrypt) {
        if (job.destinationRoom < kZipCryptHeaderSize) {
            return -1;
        }
        std::random_device random;
        // Fills bytes 0 to 10 of the 12; random values make equal contents encrypt differently
        // under the same password.
        for (size_t i = 0; i + 1 < kZipCryptHeaderSize; ++i) {
            job.destination[i] = static_cast<uint8_t>(random());
        }
        // The last header byte lets a reader check the password.
        job.destination[kZipCryptHeaderSize - 1] = static_cast<uint8_t>(job.crc32 >> 24);
        // The header must pass through the cipher before the data: its bytes advance the keys, and
        // the data continues from that state.
        crypt.EncryptBuffer(job.destination, kZipCryptHeaderSize);
        headerSize = kZipCryptHeaderSize;
    }
    z_stream zs{};
    // Negative window bits select raw deflate without zlib's header and trailer, the form ZIP
    // members use.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return -1;
    }
    zs.next_in = const_cast<Bytef*>(job.source);
    zs.avail_in = job.sourceSize;
    zs.next_out = job.destination + headerSize;
    zs.avail_out = job.destinationRoom - headerSize;
    int status = Z_OK;
    // With too little room, deflate returns Z_OK once the output is full and Z_BUF_ERROR on the
    // next call, so the loop ends and the status check below rejects the result.
    while (status == Z_OK) {
        status = deflate(&zs, Z_FINISH);
    }
    const auto produced = static_cast<uint32_t>(zs.total_out);
    deflateEnd(&zs);
    if (status != Z_STREAM_END) {
        return -1;
    }
    // Encryption comes after compression because encrypted bytes hardly compress. With 500
    // deflated bytes the compressed size becomes 12 + 500 = 512.
    if (encrypt) {
        crypt.EncryptBuffer(job.destination + headerSize, produced);
    }
    job.compressedSize = headerSize + produced;
    return 0;
}

uint32_t ZipDeflateRoom(uint32_t sourceSize)
{
    // compressBound assumes zlib's default window and memory level, which ZipDeflateEntry uses;
    // other settings there would need another bound.
    return static_cast<uint32_t>(compressBound(sourceSize)) + kZipCryptHeaderSize;
}

} // namespace lumidoc::util
