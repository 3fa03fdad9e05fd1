#pragma once
// System-file containers: a 52-byte header (kind, version, load and entry
// addresses, body length and the body's CRC-32, words big-endian) followed by
// the body. SYSTEM.INI is read through a container built around it in memory;
// a firmware update's program image arrives as a container file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

inline constexpr uint32_t kContainerHeaderSize = 52;

// Results (0 is success).
inline constexpr int32_t kContainerBadMagic = 10001;        // magic is not "QNTR"
inline constexpr int32_t kContainerOddEntry = 10002;        // entry address odd
inline constexpr int32_t kContainerEntryBelowLoad = 10003;  // entry below the load address
inline constexpr int32_t kContainerEntryBeyondBody = 10004; // entry beyond load + body length
inline constexpr int32_t kContainerOpenFailed = 10005;      // cannot be opened, or missing
inline constexpr int32_t kContainerShortRead = 10006;
inline constexpr int32_t kContainerNoSize = 10007;          // the file's size cannot be read
inline constexpr int32_t kContainerBodyOutside = 10008;     // body beyond the file or image
inline constexpr int32_t kContainerCrcMismatch = 10009;

// A header in host byte order. On the medium it has the same layout with every
// 32-bit word big-endian.
struct ContainerHeader {
    char magic[4];          // "QNTR"
    uint32_t entryAddress;
    uint32_t loadAddress;   // after decoding: the flash image's program area offset
    uint32_t bodyLength;
    uint32_t bodyCrc;       // CRC-32 (IEEE 802.3) of the body
    uint32_t reserved;
    uint32_t bodyOffset;    // the header length, 52 when built here
    char kind[8];           // zero-filled text
    char version[16];       // zero-filled text
};
static_assert(sizeof(ContainerHeader) == kContainerHeaderSize);
static_assert(offsetof(ContainerHeader, entryAddress) == 4);
static_assert(offsetof(ContainerHeader, loadAddress) == 8);
static_assert(offsetof(ContainerHeader, bodyLength) == 12);
static_assert(offsetof(ContainerHeader, bodyCrc) == 16);
static_assert(offsetof(ContainerHeader, reserved) == 20);
static_assert(offsetof(ContainerHeader, bodyOffset) == 24);
static_assert(offsetof(ContainerHeader, kind) == 28);
static_assert(offsetof(ContainerHeader, version) == 36);

// Called with the bytes (or percent) done and the total.
using ContainerProgress = std::function<void(uint32_t done, uint32_t total)>;

// Converts a header read from a medium and checks its magic and entry
// address; on success the load address becomes the flash image's program area
// offset. 0 or 10001-10004.
int32_t DecodeContainerHeader(std::span<const uint8_t, kContainerHeaderSize> raw, ContainerHeader& decoded);
// Reads and decodes the header of a container file: 0, 10005, 10006 or the
// decoder's result.
int32_t ReadContainerHeader(const char* path, ContainerHeader& decoded);
// Reads a whole container file into a new buffer, which the caller owns on
// success. With a progress function the file is read in chunks of 0x60000
// bytes, each reported as (bytes read so far, file size). A body that reaches
// beyond the file gives 10008; with verify set, a body whose CRC differs
// gives 10009.
int32_t ReadContainerFile(const char* path, const ContainerProgress& progress, std::unique_ptr<uint8_t[]>& buffer,
                          uint32_t& size, bool verify);
// Checks the header and the body's CRC of a container held in memory,
// reporting progress (0, 100) and (100, 100): 0, the decoder's result, 10008
// or 10009.
int32_t VerifyContainer(std::span<const uint8_t> image, const ContainerProgress& progress);
// Writes the header of a body: magic "QNTR", addresses 0, the length and CRC,
// body offset 52, kind "SYSTEM", version "0.00". Returns 0.
int32_t BuildContainerHeader(std::span<uint8_t, kContainerHeaderSize> header, const uint8_t* body, uint32_t length);
// Reads a file into the image as the body of a container, after a header built
// for it: the body is the file rounded up to a multiple of 4 with zero bytes.
// 0, 10005 (missing or cannot be opened), 10006, or 10008 when header and body
// do not fit in the image.
int32_t WrapFileAsContainer(const char* path, std::span<uint8_t> image);
