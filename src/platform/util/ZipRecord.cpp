/*
 * Parses ZIP records from a stream and converts the values they hold. The stream is read strictly
 * forward: a caller reads a record, then must consume or skip the member data behind a local
 * header before the next record can be read. Every read of the parser goes through one helper that
 * treats a short count as failure. The checksum and DOS date helpers keep no state and do not
 * touch the stream.
 */
#include "platform/util/ZipRecord.h"

#include "platform/os/Os.h"
#include "platform/util/ZipStream.h"

#include <algorithm>
#include <bit>
#include <zlib.h>

namespace lumidoc::util {

// The header records are copied to and from the file as they are.
static_assert(std::endian::native == std::endian::little);

namespace {

// An empty field succeeds without touching the stream. After a short read the bytes that did
// arrive are already consumed, so a failed read cannot be repeated.
bool ReadExact(ZipStream& stream, size_t n, void* buffer)
{
    return n == 0 || StreamRead(stream, n, buffer) == static_cast<int64_t>(n);
}

// Reads the rest of a header after its signature.
template <typename Header>
bool ReadHeader(ZipStream& stream, uint32_t signature, Header& header)
{
    // The signature was already consumed to choose the record kind, so it is stored by hand and
    // only the rest is read: 26 of the 30 bytes of a local header.
    header.signature = signature;
    return ReadExact(stream, sizeof(Header) - sizeof(uint32_t),
                     reinterpret_cast<uint8_t*>(&header) + sizeof(uint32_t));
}

bool ZipReadField(ZipStream& stream, uint16_t length, std::string& field)
{
    field.resize(length);
    return ReadExact(stream, length, field.data());
}

} // namespace

int ZipReadRecord(ZipStream& stream, ZipRecord& record)
{
    // Callers reuse one record in a loop; without the reset, a name or comment of the previous
    // record would show through in a kind that has no such field.
    record = ZipRecord{};
    uint32_t signature = 0;
    if (!ReadExact(stream, sizeof(signature), &signature)) {
        return kZipErrRead;
    }
    bool complete = false;
    switch (signature) {
    case kZipLocalSignature:
        // The order matters: the lengths are valid only once the header is read, and the fields
        // follow it in the file in just this order.
        complete = ReadHeader(stream, signature, record.local) &&
                   ZipReadField(stream, record.local.nameLength, record.name) &&
                   ZipReadField(stream, record.local.extraLength, record.extra);
        break;
    case kZipCentralSignature:
        complete = ReadHeader(stream, signature, record.central) &&
                   ZipReadField(stream, record.central.nameLength, record.name) &&
                   ZipReadField(stream, record.central.extraLength, record.extra) &&
                   ZipReadField(stream, record.central.commentLength, record.comment);
        break;
    case kZipEndSignature:
        complete = ReadHeader(stream, signature, record.end) &&
                   ZipReadField(stream, record.end.commentLength, record.comment);
        break;
    default:
        return kZipErrSignature;
    }
    record.signature = signature;
    return complete ? kZipOk : kZipErrRead;
}

int ZipSkipBytes(ZipStream& stream, uint64_t n, uint8_t* scratch, size_t scratchSize)
{
    // The scratch size must be above 0, since a piece of 0 bytes would succeed without lowering n
    // and the loop would not end.
    while (n > 0) {
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(n, scratchSize));
        if (!ReadExact(stream, piece, scratch)) {
            return kZipErrRead;
        }
        n -= piece;
    }
    return kZipOk;
}

bool ZipLocalSizesKnown(const ZipLocalHeader& header)
{
    return (header.flags & kZipFlagDataDescriptor) == 0 || header.compressedSize != 0;
}

int ZipReadDataDescriptor(ZipStream& stream, uint32_t& crc32)
{
    uint32_t first = 0;
    uint32_t sizes[2] = {};
    // The first word is either the optional signature or already the CRC-32, so 16 or 12 bytes are
    // consumed. The sizes are read only to move past them.
    if (!ReadExact(stream, sizeof(first), &first) ||
        (first == kZipDescriptorSignature && !ReadExact(stream, sizeof(first), &first)) ||
        !ReadExact(stream, sizeof(sizes), sizes)) {
        return kZipErrRead;
    }
    crc32 = first;
    return kZipOk;
}

int ZipSkipData(ZipStream& stream, const ZipRecord& record, uint8_t* scratch, size_t scratchSize)
{
    if (record.signature != kZipLocalSignature) {
        return kZipOk;
    }
    if (!ZipLocalSizesKnown(record.local)) {
        return kZipErrDataDescriptor;
    }
    int result = ZipSkipBytes(stream, record.local.compressedSize, scratch, scratchSize);
    if (result == kZipOk && (record.local.flags & kZipFlagDataDescriptor) != 0) {
        uint32_t crc32 = 0;
        result = ZipReadDataDescriptor(stream, crc32);
    }
    return result;
}

int ZipCheckCrc(uint32_t expected, uint32_t computed)
{
    return expected == computed ? kZipOk : kZipErrCrc;
}

uint32_t Crc32(size_t length, const void* data)
{
    // zlib takes at most a uInt at a time.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = static_cast<const Bytef*>(data);
    while (length > 0) {
        const auto piece = static_cast<uInt>(std::min<size_t>(length, 1u << 30));
        crc = crc32(crc, bytes, piece);
        bytes += piece;
        length -= piece;
    }
    return static_cast<uint32_t>(crc);
}

uint16_t MakeDosDate(int year, int month, int day)
{
    // 17 May 2024 gives 44 << 9 | 5 << 5 | 17 = 22705. Seven bits hold the year, so it must lie in
    // 1980 to 2107.
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t MakeDosTime(int hour, int minute, int second)
{
    // Five bits remain for the seconds, so they are halved and an odd second is lost: 13:45:31
    // reads back as 13:45:30.
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

int64_t DosDateTimeToTime(uint16_t date, uint16_t time)
{
    os::BrokenDownTime local{};
    // The year is passed on counted from 1900 and the month from 0: date 22705 gives year 124,
    // month 4, day 17.
    local.year = (date >> 9) + 1980 - 1900;
    local.month = ((date >> 5) & 15) - 1;
    local.day = date & 31;
    local.hour = time >> 11;
    local.minute = (time >> 5) & 63;
    local.second = (time & 31) * 2;
    return os::FromLocalTime(local);
}

} // namespace lumidoc::util

