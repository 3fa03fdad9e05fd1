#pragma once
// The ZIP format as the packer, the extractor and the archive listing share it:
// result codes, the three header records in their byte layout, the record
// reader, CRC-32 and the DOS date and time.

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumidoc::util {

class ZipStream;

// Results of the ZIP functions.
enum ZipResult : int32_t {
    kZipOk = 0,
    kZipErrArgument = 100,      // a required argument is null
    kZipErrMemory = 101,        // memory for the stream, a record or a buffer
    kZipErrOpen = 102,          // the archive or an output file cannot be opened
    kZipErrRead = 103,          // a read ended short (source file or archive)
    kZipErrWrite = 104,         // a write into the archive ended short
    kZipErrMissingFile = 105,   // a listed file does not exist
    kZipErrInflate = 107,       // inflate failed, or a write into an extracted file ended short
    kZipErrCrc = 108,           // the CRC-32 of an extracted member differs
    kZipErrSignature = 109,     // a record starts with an unknown signature
    kZipErrNoPassword = 110,    // an encrypted member and no password
    // A member name that would be written outside the destination folder: an
    // absolute name, a drive letter, a ".." component, or a path that resolves
    // (through symbolic links already on disk) outside the destination.
    kZipErrUnsafeName = 111,
    // A member whose sizes are given only behind its data (flag bit 3 with
    // sizes of 0 in the local header): the end of its data cannot be found.
    kZipErrDataDescriptor = 112,
    // A member larger than the size limit the caller gave.
    kZipErrTooLarge = 113,
    kZipErrFailed = -1,         // deflate or end record (packing); no archive (extraction)
};

inline constexpr uint32_t kZipLocalSignature = 0x04034b50;
inline constexpr uint32_t kZipCentralSignature = 0x02014b50;
inline constexpr uint32_t kZipEndSignature = 0x06054b50;
inline constexpr uint32_t kZipDescriptorSignature = 0x08074b50;
inline constexpr uint16_t kZipFlagEncrypted = 0x0001;
inline constexpr uint16_t kZipFlagDataDescriptor = 0x0008;
inline constexpr uint16_t kZipMethodStored = 0;
inline constexpr uint16_t kZipMethodDeflated = 8;

// The records as they lie in the file (little-endian, no padding).
#pragma pack(push, 1)
struct ZipLocalHeader {
    uint32_t signature;
    uint16_t versionNeeded;
    uint16_t flags;
    uint16_t method;
    uint16_t time;
    uint16_t date;
    uint32_t crc32;
    uint32_t compressedSize;
    uint32_t uncompressedSize;
    uint16_t nameLength;
    uint16_t extraLength;
};
struct ZipCentralHeader {
    uint32_t signature;
    uint16_t versionMadeBy;
    uint16_t versionNeeded;
    uint16_t flags;
    uint16_t method;
    uint16_t time;
    uint16_t date;
    uint32_t crc32;
    uint32_t compressedSize;
    uint32_t uncompressedSize;
    uint16_t nameLength;
    uint16_t extraLength;
    uint16_t commentLength;
    uint16_t diskNumberStart;
    uint16_t internalAttributes;
    uint32_t externalAttributes;
    uint32_t localHeaderOffset;
};
struct ZipEndRecord {
    uint32_t signature;
    uint16_t diskNumber;
    uint16_t centralDirectoryDisk;
    uint16_t entriesOnDisk;
    uint16_t totalEntries;
    uint32_t centralDirectorySize;
    uint32_t centralDirectoryOffset;
    uint16_t commentLength;
};
#pragma pack(pop)

static_assert(sizeof(ZipLocalHeader) == 30);
static_assert(offsetof(ZipLocalHeader, flags) == 6);
static_assert(offsetof(ZipLocalHeader, method) == 8);
static_assert(offsetof(ZipLocalHeader, time) == 10);
static_assert(offsetof(ZipLocalHeader, crc32) == 14);
static_assert(offsetof(ZipLocalHeader, compressedSize) == 18);
static_assert(offsetof(ZipLocalHeader, uncompressedSize) == 22);
static_assert(offsetof(ZipLocalHeader, nameLength) == 26);
static_assert(offsetof(ZipLocalHeader, extraLength) == 28);
static_assert(sizeof(ZipCentralHeader) == 46);
static_assert(offsetof(ZipCentralHeader, flags) == 8);
static_assert(offsetof(ZipCentralHeader, crc32) == 16);
static_assert(offsetof(ZipCentralHeader, nameLength) == 28);
static_assert(offsetof(ZipCentralHeader, commentLength) == 32);
static_assert(offsetof(ZipCentralHeader, internalAttributes) == 36);
static_assert(offsetof(ZipCentralHeader, externalAttributes) == 38);
static_assert(offsetof(ZipCentralHeader, localHeaderOffset) == 42);
static_assert(sizeof(ZipEndRecord) == 22);
static_assert(offsetof(ZipEndRecord, entriesOnDisk) == 8);
static_assert(offsetof(ZipEndRecord, centralDirectorySize) == 12);
static_assert(offsetof(ZipEndRecord, centralDirectoryOffset) == 16);
static_assert(offsetof(ZipEndRecord, commentLength) == 20);

// One record of any of the three kinds: the header of the kind read (selected
// by signature) and its variable fields.
struct ZipRecord {
    uint32_t signature = 0;
    ZipLocalHeader local{};
    ZipCentralHeader central{};
    ZipEndRecord end{};
    std::string name;
    std::string extra;
    std::string comment;
};

// Reads the next record; 0, 103 on a short read, 109 for an unknown signature.
int ZipReadRecord(ZipStream& stream, ZipRecord& record);
// Reads and discards n bytes in chunks of the scratch size; 0 or 103.
int ZipSkipBytes(ZipStream& stream, uint64_t n, uint8_t* scratch, size_t scratchSize);
// A member with a data descriptor (flag bit 3) can be read only when its local
// header holds the sizes as well, as writers to a seekable file (Info-ZIP's
// encrypting zip among them) do; a streamed member has sizes of 0 there.
bool ZipLocalSizesKnown(const ZipLocalHeader& header);
// Reads the data descriptor behind a member's data (its signature is
// optional) and gives its CRC-32; 0 or 103.
int ZipReadDataDescriptor(ZipStream& stream, uint32_t& crc32);
// Skips the data behind a local header, with its data descriptor (nothing for
// the other kinds); 0, 103, or 112 when the data's end is unknown.
int ZipSkipData(ZipStream& stream, const ZipRecord& record, uint8_t* scratch, size_t scratchSize);
// 0 when equal, else 108.
int ZipCheckCrc(uint32_t expected, uint32_t computed);
// CRC-32 of ZIP (reflected polynomial 0xEDB88320).
uint32_t Crc32(size_t length, const void* data);

// DOS forms: date = (year - 1980) << 9 | month << 5 | day,
// time = hour << 11 | minute << 5 | second / 2.
uint16_t MakeDosDate(int year, int month, int day);
uint16_t MakeDosTime(int hour, int minute, int second);
// Seconds since 1970 of a DOS date and time taken as local time.
int64_t DosDateTimeToTime(uint16_t date, uint16_t time);

} // namespace lumidoc::util
