#include "app/state/SystemFileContainer.h"

#include "platform/drivers/FlashRomDriver.h"
#include "platform/kernel/Kernel.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ZipRecord.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

namespace util = lumidoc::util;

constexpr char kContainerMagic[4] = {'Q', 'N', 'T', 'R'};
constexpr char kContainerKind[] = "SYSTEM";
constexpr char kContainerVersion[] = "0.00";
constexpr uint32_t kContainerChunkBytes = 0x60000;

bool ContainerBodyInside(const ContainerHeader& header, uint64_t size)
{
    return uint64_t{header.bodyOffset} + header.bodyLength <= size;
}

uint32_t ContainerBodyCrc(const uint8_t* image, const ContainerHeader& header)
{
    return util::Crc32(header.bodyLength, image + header.bodyOffset);
}

uint32_t ReadContainerWord(const uint8_t* bytes)
{
    uint32_t value = 0;
    return OsReadBE32(bytes, &value);
}

// Reads the file in chunks, reporting each; false on a short read.
bool ReadContainerChunks(std::FILE* file, uint8_t* data, uint32_t size, const ContainerProgress& progress)
{
    uint32_t done = 0;
    while (done < size) {
        const uint32_t chunk = std::min(kContainerChunkBytes, size - done);
        if (std::fread(data + done, 1, chunk, file) != chunk) {
            return false;
        }
        done += chunk;
        progress(done, size);
    }
    return true;
}

} // namespace

int32_t DecodeContainerHeader(std::span<const uint8_t, kContainerHeaderSize> raw, ContainerHeader& decoded)
{
    const uint8_t* bytes = raw.data();
    std::memcpy(decoded.magic, bytes, sizeof decoded.magic);
    decoded.entryAddress = ReadContainerWord(bytes + offsetof(ContainerHeader, entryAddress));
    decoded.loadAddress = ReadContainerWord(bytes + offsetof(ContainerHeader, loadAddress));
    decoded.bodyLength = ReadContainerWord(bytes + offsetof(ContainerHeader, bodyLength));
    decoded.bodyCrc = ReadContainerWord(bytes + offsetof(ContainerHeader, bodyCrc));
    decoded.reserved = ReadContainerWord(bytes + offsetof(ContainerHeader, reserved));
    decoded.bodyOffset = ReadContainerWord(bytes + offsetof(ContainerHeader, bodyOffset));
    std::memcpy(decoded.kind, bytes + offsetof(ContainerHeader, kind), sizeof decoded.kind);
    std::memcpy(decoded.version, bytes + offsetof(ContainerHeader, version), sizeof decoded.version);

    if (std::memcmp(decoded.magic, kContainerMagic, sizeof kContainerMagic) != 0) {
        return kContainerBadMagic;
    }
    if ((decoded.entryAddress & 1u) != 0) {
        return kContainerOddEntry;
    }
    if (decoded.entryAddress < decoded.loadAddress) {
        return kContainerEntryBelowLoad;
    }
    if (uint64_t{decoded.entryAddress} > uint64_t{decoded.loadAddress} + decoded.bodyLength) {
        return kContainerEntryBeyondBody;
    }
    decoded.loadAddress = static_cast<uint32_t>(kFlashProgramImageOffset);
    return 0;
}

int32_t ReadContainerHeader(const char* path, ContainerHeader& decoded)
{
    util::FilePtr file = util::OpenFile(path, "rb");
    if (!file) {
        return kContainerOpenFailed;
    }
    uint8_t raw[kContainerHeaderSize];
    const bool complete = std::fread(raw, 1, sizeof raw, file.get()) == sizeof raw;
    file.reset();
    if (!complete) {
        return kContainerShortRead;
    }
    return DecodeContainerHeader(raw, decoded);
}

int32_t ReadContainerFile(const char* path, const ContainerProgress& progress, std::unique_ptr<uint8_t[]>& buffer,
                          uint32_t& size, bool verify)
{
    ContainerHeader header{};
    if (const int32_t result = ReadContainerHeader(path, header); result != 0) {
        return result;
    }
    uint64_t fileSize = 0;
    if (!util::GetRegularFileSize(path, fileSize) || fileSize > std::numeric_limits<uint32_t>::max()) {
        return kContainerNoSize;
    }
    if (!ContainerBodyInside(header, fileSize)) {
        return kContainerBodyOutside;
    }
    const auto length = static_cast<uint32_t>(fileSize);
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[length]);
    if (!data) {
        return kContainerShortRead;
    }
    util::FilePtr file = util::OpenFile(path, "rb");
    if (!file) {
        return kContainerOpenFailed;
    }
    const bool complete = progress ? ReadContainerChunks(file.get(), data.get(), length, progress)
                                   : std::fread(data.get(), 1, length, file.get()) == length;
    file.reset();
    if (!complete) {
        return kContainerShortRead;
    }
    if (verify && ContainerBodyCrc(data.get(), header) != header.bodyCrc) {
        return kContainerCrcMismatch;
    }
    buffer = std::move(data);
    size = length;
    return 0;
}

int32_t VerifyContainer(std::span<const uint8_t> image, const ContainerProgress& progress)
{
    if (progress) {
        progress(0, 100);
    }
    if (image.size() < kContainerHeaderSize) {
        return kContainerBodyOutside;
    }
    ContainerHeader header{};
    if (const int32_t result = DecodeContainerHeader(image.first<kContainerHeaderSize>(), header); result != 0) {
        return result;
    }
    if (!ContainerBodyInside(header, image.size())) {
        return kContainerBodyOutside;
    }
    const uint32_t crc = ContainerBodyCrc(image.data(), header);
    if (progress) {
        progress(100, 100);
    }
    return crc == header.bodyCrc ? 0 : kContainerCrcMismatch;
}

int32_t BuildContainerHeader(std::span<uint8_t, kContainerHeaderSize> header, const uint8_t* body, uint32_t length)
{
    uint8_t* bytes = header.data();
    std::memset(bytes, 0, header.size());
    std::memcpy(bytes, kContainerMagic, sizeof kContainerMagic);
    OsWriteBEU32(length, bytes + offsetof(ContainerHeader, bodyLength));
    OsWriteBEU32(util::Crc32(length, body), bytes + offsetof(ContainerHeader, bodyCrc));
    OsWriteBEU32(kContainerHeaderSize, bytes + offsetof(ContainerHeader, bodyOffset));
    std::memcpy(bytes + offsetof(ContainerHeader, kind), kContainerKind, sizeof kContainerKind);
    std::memcpy(bytes + offsetof(ContainerHeader, version), kContainerVersion, sizeof kContainerVersion);
    return 0;
}

int32_t WrapFileAsContainer(const char* path, std::span<uint8_t> image)
{
    uint64_t fileSize = 0;
    if (!util::GetRegularFileSize(path, fileSize)) {
        return kContainerOpenFailed;
    }
    const uint64_t bodyLength = (fileSize + 3) & ~uint64_t{3};
    if (image.size() < kContainerHeaderSize || bodyLength > image.size() - kContainerHeaderSize) {
        return kContainerBodyOutside;
    }
    std::memset(image.data(), 0, kContainerHeaderSize + bodyLength);
    util::FilePtr file = util::OpenFile(path, "rb");
    if (!file) {
        return kContainerOpenFailed;
    }
    uint8_t* body = image.data() + kContainerHeaderSize;
    const bool complete = std::fread(body, 1, fileSize, file.get()) == fileSize;
    file.reset();
    if (!complete) {
        return kContainerShortRead;
    }
    return BuildContainerHeader(image.first<kContainerHeaderSize>(), body, static_cast<uint32_t>(bodyLength));
}
