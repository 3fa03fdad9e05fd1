#include "report/picture/BmpFile.h"

#include "fileio/io/ByteCursor.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

constexpr size_t kBmpFileHeaderBytes = 14;
constexpr size_t kBmpInfoHeaderBytes = 40;
constexpr size_t kBmpHeadersBytes = kBmpFileHeaderBytes + kBmpInfoHeaderBytes;
constexpr size_t kBmpLargestHeaderBytes = kBmpHeadersBytes + sizeof(BmpPalette);

// The file and info headers into the context's header fields.
void ParseBmpFileHeaders(CByteReader& reader, BmpImage& h)
{
    h.type = reader.U16();
    h.fileSize = reader.U32();
    h.reserved1 = reader.U16();
    h.reserved2 = reader.U16();
    h.pixelOffset = reader.U32();
    h.headerSize = reader.U32();
    h.width = reader.I32();
    h.height = reader.I32();
    h.planes = reader.U16();
    h.bitsPerPixel = reader.U16();
    h.compression = reader.U32();
    h.imageSize = reader.U32();
    h.xPixelsPerMetre = reader.I32();
    h.yPixelsPerMetre = reader.I32();
    h.coloursUsed = reader.U32();
    h.coloursImportant = reader.U32();
}

// Why the headers describe no picture the reader takes; null when they do.
const char* DescribeBmpFormat(const BmpImage& h)
{
    if (h.type != kBmpFileType) {
        return "it is not a BMP picture";
    }
    if (h.headerSize != kBmpInfoHeaderBytes || h.reserved1 != 0 || h.reserved2 != 0) {
        return "its BMP variant is not supported (only the common 40-byte header)";
    }
    if (h.compression != 0) {
        return "compressed BMP pictures are not supported";
    }
    if (h.planes != 1 || !IsBmpDepth(h.bitsPerPixel)) {
        return "its colour depth is not supported";
    }
    if (h.width <= 0 || h.width > kBmpMaxSide || h.height == 0 || h.height == INT32_MIN ||
        BmpRowCount(h.height) > kBmpMaxSide) {
        return "its size is outside 1 to 16384 pixels";
    }
    return nullptr;
}

} // namespace

int ReadBmpFile(BmpImage* image, const char* path)
{
    if (image == nullptr || image->pixels != nullptr) {
        return -1;
    }
    // Only a regular file: a FIFO named as a picture would block the reader.
    lumidoc::util::FilePtr file = lumidoc::util::OpenRegularFile(path);
    lumidoc::os::FileInfo info;
    uint8_t headerBytes[kBmpHeadersBytes];
    if (!file || lumidoc::os::StatStream(file.get(), info) != 0 ||
        std::fread(headerBytes, 1, sizeof headerBytes, file.get()) != sizeof headerBytes) {
        return -1;
    }
    // The headers land in a copy of the context, which takes them only when
    // the whole file was read.
    BmpImage h = *image;
    CByteReader headerReader(headerBytes);
    ParseBmpFileHeaders(headerReader, h);
    if (DescribeBmpFormat(h) != nullptr) {
        return -1;
    }
    // The palette follows the headers whatever colours-used says, and the
    // rows follow the palette; the file must hold all of them.
    const uint32_t entries = BmpPaletteEntries(h.bitsPerPixel);
    const int64_t rowBytes = BmpRowBytes(h.width, h.bitsPerPixel);
    const int64_t pixelBytes = rowBytes * BmpRowCount(h.height); // at most 2^30
    if (info.size < static_cast<int64_t>(kBmpHeadersBytes + entries * 4) + pixelBytes ||
        std::fread(h.palette, 4, entries, file.get()) != entries) {
        return -1;
    }
    for (uint32_t i = 0; i < entries; ++i) {
        h.palette[i][3] = 0;
    }
    h.pixels = static_cast<uint8_t*>(AllocateBmpImageMemory(image, static_cast<size_t>(pixelBytes)));
    if (h.pixels == nullptr) {
        return -1;
    }
    if (std::fread(h.pixels, 1, static_cast<size_t>(pixelBytes), file.get()) != static_cast<size_t>(pixelBytes)) {
        ReleaseBmpImageMemory(image, h.pixels);
        return -1;
    }
    h.height = static_cast<int32_t>(BmpRowCount(h.height));
    h.pixelBytes = static_cast<int32_t>(pixelBytes);
    *image = h;
    return 0;
}

std::string DescribeUnreadableBmpFile(const char* path)
{
    lumidoc::util::FilePtr file = lumidoc::util::OpenRegularFile(path);
    lumidoc::os::FileInfo info;
    if (!file || lumidoc::os::StatStream(file.get(), info) != 0) {
        return "it cannot be opened as a file";
    }
    uint8_t headerBytes[kBmpHeadersBytes];
    if (std::fread(headerBytes, 1, sizeof headerBytes, file.get()) != sizeof headerBytes) {
        return "it is too short for a BMP picture (" + std::to_string(info.size) + " bytes)";
    }
    BmpImage h{};
    CByteReader headerReader(headerBytes);
    ParseBmpFileHeaders(headerReader, h);
    if (const char* why = DescribeBmpFormat(h)) {
        return why;
    }
    const int64_t needed = static_cast<int64_t>(kBmpHeadersBytes + BmpPaletteEntries(h.bitsPerPixel) * 4) +
                           BmpRowBytes(h.width, h.bitsPerPixel) * BmpRowCount(h.height);
    if (info.size < needed) {
        return "it is truncated (" + std::to_string(info.size) + " of the " + std::to_string(needed) +
               " bytes its header gives)";
    }
    return {};
}

int WriteBmpFile(BmpImage* image, const char* path)
{
    if (image == nullptr || image->pixels == nullptr || image->pixelBytes <= 0 || !IsBmpDepth(image->bitsPerPixel)) {
        return -1;
    }
    const uint32_t entries = BmpPaletteEntries(image->bitsPerPixel);
    image->type = kBmpFileType;
    image->fileSize = static_cast<uint32_t>(GetBmpFileSize(image));
    image->reserved1 = 0;
    image->reserved2 = 0;
    image->pixelOffset = GetBmpHeaderSize(image);
    image->headerSize = kBmpInfoHeaderBytes;
    image->width = image->width < 0 ? -image->width : image->width;
    image->height = static_cast<int32_t>(BmpRowCount(image->height));
    image->planes = 1;
    image->compression = 0;
    image->imageSize = static_cast<uint32_t>(image->pixelBytes);
    image->xPixelsPerMetre = kBmpPixelsPerMetre;
    image->yPixelsPerMetre = kBmpPixelsPerMetre;
    image->coloursUsed = entries;
    image->coloursImportant = 0;

    uint8_t header[kBmpLargestHeaderBytes];
    CByteWriter writer(header);
    writer.U16(image->type);
    writer.U32(image->fileSize);
    writer.U16(image->reserved1);
    writer.U16(image->reserved2);
    writer.U32(image->pixelOffset);
    writer.U32(image->headerSize);
    writer.I32(image->width);
    writer.I32(image->height);
    writer.U16(image->planes);
    writer.U16(image->bitsPerPixel);
    writer.U32(image->compression);
    writer.U32(image->imageSize);
    writer.I32(image->xPixelsPerMetre);
    writer.I32(image->yPixelsPerMetre);
    writer.U32(image->coloursUsed);
    writer.U32(image->coloursImportant);
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* entry = image->palette[i];
        writer.U32(entry[0] | (uint32_t{entry[1]} << 8) | (uint32_t{entry[2]} << 16));
    }
    lumidoc::util::ReplacingFile file;
    const bool written = file.Open(path) && file.Write(header, writer.Position()) &&
                         file.Write(image->pixels, static_cast<size_t>(image->pixelBytes)) && file.Commit();
    return written ? 0 : -1;
}

int IsBmpFile(const char* path)
{
    lumidoc::util::FilePtr file = lumidoc::util::OpenRegularFile(path);
    uint8_t header[kBmpFileHeaderBytes];
    if (!file || std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
        return -1;
    }
    return header[0] == 'B' && header[1] == 'M' ? 0 : -1;
}

uint32_t GetBmpHeaderSize(const BmpImage* image)
{
    return static_cast<uint32_t>(kBmpHeadersBytes) + BmpPaletteEntries(image->bitsPerPixel) * 4;
}

int64_t GetBmpFileSize(const BmpImage* image)
{
    return GetBmpHeaderSize(image) + BmpRowBytes(BmpRowCount(image->width), image->bitsPerPixel) *
                                         BmpRowCount(image->height);
}
