/*
 * Compresses pictures with libjpeg into a file, a memory buffer, or a file that carries an Exif
 * block and a thumbnail in front. The public functions share CompressJpegPicture, which works on a
 * 24-bit copy, and RunJpegCompressor, which turns a library error into -1. WriteJpegFileWithExif
 * builds the Exif segment first, makes the thumbnail through a scratch file, then writes segment,
 * thumbnail and picture in that order to one ReplacingFile. The target is replaced at Commit, so a
 * step that fails earlier can simply return.
 */
#include "report/picture/JpegWriter.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"
#include "report/picture/BmpImage.h"
#include "report/picture/BmpTransform.h"
#include "report/picture/ExifBuilder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <jpeglib.h>

namespace {

constexpr int32_t kJpegThumbnailWidth = 160;
constexpr int32_t kJpegThumbnailHeight = 120;

// The manager has to stay the first member: the library hands back a pointer to it, and
// JpegWriterErrorExit casts that pointer to the whole struct to reach the jump buffer.
struct JpegWriterErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
};

// A library error ends the compression here instead of ending the process.
[[noreturn]] void JpegWriterErrorExit(j_common_ptr common)
{
    (*common->err->output_message)(common);
    std::longjmp(reinterpret_cast<JpegWriterErrors*>(common->err)->exit, 1);
}

struct JpegWriterImageDeleter {
    void operator()(BmpImage* image) const noexcept { DestroyBmpImage(image); }
};
using JpegWriterImage = std::unique_ptr<BmpImage, JpegWriterImageDeleter>;

// Hands the rows of a 24-bit picture (blue, green, red; turned to red,
// green, blue in place) to the compressor one scan line at a time.
void WriteJpegScanLines(jpeg_compress_struct& compressor, const BmpImageDesc& picture)
{
    // A library error leaves this loop by longjmp, so no local with a destructor may be added
    // here.
    for (int32_t row = 0; row < picture.height; ++row) {
        // The offset is computed in 64 bits: row 30000 of 90000-byte rows starts at 2700000000,
        // past the range of int32_t.
        uint8_t* line = picture.pixels + static_cast<int64_t>(row) * picture.rowBytes;
        for (int32_t x = 0; x < picture.width; ++x) {
            // For x = 2 this swaps bytes 6 and 8 and leaves green at 7. It changes the copy made
            // by CompressJpegPicture, not the caller's rows.
            std::swap(line[x * 3], line[x * 3 + 2]);
        }
        JSAMPROW lines[1] = {line};
        jpeg_write_scanlines(&compressor, lines, 1);
    }
}

// The compressor's run over a 24-bit picture; the frame that a library error
// jumps back to holds nothing that needs destroying.
int RunJpegCompressor(const BmpImageDesc& picture, std::FILE* out, int quality)
{
    jpeg_compress_struct compressor;
    JpegWriterErrors errors;
    compressor.err = jpeg_std_error(&errors.manager);
    // Must follow jpeg_std_error, which installs the default handler that exits the process.
    errors.manager.error_exit = JpegWriterErrorExit;
    if (setjmp(errors.exit) != 0) {
        jpeg_destroy_compress(&compressor);
        return -1;
    }
    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, out);
    compressor.image_width = static_cast<JDIMENSION>(picture.width);
    compressor.image_height = static_cast<JDIMENSION>(picture.height);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before, and they reset the
    // quantisation tables, so the quality is set after. TRUE there limits table entries to 255, as
    // baseline JPEG requires.
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    WriteJpegScanLines(compressor, picture);
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    return 0;
}

// The picture copied into a context of its own, made 24-bit and compressed.
int CompressJpegPicture(const BmpImageDesc& desc, std::FILE* out, int quality)
{
    JpegWriterImage image(CreateBmpImage(nullptr, nullptr, nullptr));
    BmpImageDesc picture{};
    // The descriptor is fetched last, so that its row length and pixels describe the converted
    // 24-bit rows. A height of zero or less is refused before anything is copied.
    if (!image || desc.height <= 0 || SetBmpImagePixels(image.get(), &desc) != 0 ||
        ConvertBmpImageDepth(image.get(), 24) != 0 || GetBmpImageInfo(image.get(), &picture) != 0) {
        return -1;
    }
    return RunJpegCompressor(picture, out, quality);
}

} // namespace

int WriteJpegFile(const BmpImageDesc* desc, const char* path, int quality)
{
    lumidoc::util::ReplacingFile file;
    if (desc == nullptr || !file.Open(path) || CompressJpegPicture(*desc, file.Stream(), quality) != 0) {
        return -1;
    }
    return file.Commit() ? 0 : -1;
}

int MakeJpegThumbnail(uint8_t** buffer, size_t* size, const BmpImageDesc* desc, const char* temporaryPath)
{
    if (buffer == nullptr || size == nullptr || desc == nullptr) {
        return -1;
    }
    *buffer = nullptr;
    *size = 0;
    JpegWriterImage image(CreateBmpImage(nullptr, nullptr, nullptr));
    if (!image || SetBmpImagePixels(image.get(), desc) != 0) {
        return -1;
    }
    const int32_t width = image->width;
    const int32_t height = image->height;
    const int32_t xStep = width <= kJpegThumbnailWidth ? 1 : width / kJpegThumbnailWidth;
    const int32_t yStep = height <= kJpegThumbnailHeight ? 1 : height / kJpegThumbnailHeight;
    BmpImageDesc thumbnail{};
    if (ScaleBmpImage(image.get(), width / xStep, height / yStep) != 0 || ConvertBmpImageDepth(image.get(), 24) != 0 ||
        GetBmpImageInfo(image.get(), &thumbnail) != 0) {
        return -1;
    }
    lumidoc::util::FilePtr scratch = lumidoc::util::OpenFile(temporaryPath, "wb");
    if (!scratch) {
        return -1;
    }
    const bool compressed = CompressJpegPicture(thumbnail, scratch.get(), 100) == 0;
    // Closed before the read so that buffered bytes have reached the file. Closing and removing
    // also happen when the compression failed.
    const bool closed = lumidoc::util::CloseFile(std::move(scratch));
    lumidoc::util::UtilText bytes;
    size_t length = 0;
    const bool read = compressed && closed && lumidoc::util::ReadWholeFile(temporaryPath, bytes, length) == 1;
    lumidoc::util::RemoveFile(temporaryPath);
    if (!read) {
        return -1;
    }
    *buffer = reinterpret_cast<uint8_t*>(bytes.release());
    *size = length;
    return 0;
}

int WriteJpegFileWithExif(const BmpImageDesc* desc, const char* path, int quality, const ExifInfo* info)
{
    if (desc == nullptr || info == nullptr) {
        return -1;
    }
    // The size is filled into a copy, so the caller's info stays as it was and its own width and
    // height are ignored.
    ExifInfo exif = *info;
    exif.width = desc->width;
    exif.height = desc->height < 0 ? -desc->height : desc->height;
    uint8_t segment[kExifSegmentCapacity];
    uint32_t segmentLength = 0;
    lumidoc::util::ReplacingFile file;
    if (BuildExifSegment(&exif, segment, &segmentLength) != 0 || !file.Open(path)) {
        return -1;
    }
    // The thumbnail goes through a scratch file of its own beside the target.
    const std::string& target = file.TargetPath();
    // For "/a/b.jpg" this is 3 and the scratch name starts "/a/.b.jpg.thumbnail."; for "b.jpg"
    // rfind returns npos, which wraps to 0 when 1 is added.
    const size_t nameStart = target.rfind('/') + 1; // 0 without a folder
    std::string scratchPath = target.substr(0, nameStart) + "." + target.substr(nameStart) + ".thumbnail.XXXXXX";
    std::FILE* scratch = lumidoc::os::CreateUniqueFile(scratchPath, 0600);
    if (scratch == nullptr) {
        return -1;
    }
    // The unique file just reserves the name: MakeJpegThumbnail opens the path itself and removes
    // it when done.
    std::fclose(scratch);
    uint8_t* thumbnailBytes = nullptr;
    size_t thumbnailLength = 0;
    // The call can fail before it reaches its own removal, so the reserved file is removed here as
    // well.
    if (MakeJpegThumbnail(&thumbnailBytes, &thumbnailLength, desc, scratchPath.c_str()) != 0) {
        lumidoc::os::RemoveFile(scratchPath);
        return -1;
    }
    std::unique_ptr<uint8_t, decltype(&std::free)> thumbnail(thumbnailBytes, &std::free);
    // The APP0 length counts the segment's content and the two bytes of the
    // start of image with which the picture's stream begins, so a reader
    // skipping the segment lands on that stream's own APP0.
    const size_t app0Length = thumbnailLength + 10;
    // A 5000-byte thumbnail gives 5010, stored as 0x13 0x92. The 16-bit field limits the thumbnail
    // to 65525 bytes, and the lower bound keeps the subtraction of its first two bytes below from
    // wrapping.
    if (thumbnailLength < 2 || app0Length > UINT16_MAX) {
        return -1;
    }
    const uint8_t jfxx[12] = {0xFF, 0xE0, static_cast<uint8_t>(app0Length >> 8), static_cast<uint8_t>(app0Length),
                              'J', 'F', 'X', 'X', 0x00, 0x10, 0xFF, 0xD8};
    // The thumbnail's own start-of-image bytes are the last two of jfxx, so its stream is written
    // from the third byte on.
    const bool written = file.Write(segment, segmentLength) && file.Write(jfxx, sizeof jfxx) &&
                         file.Write(thumbnail.get() + 2, thumbnailLength - 2) &&
                         CompressJpegPicture(*desc, file.Stream(), quality) == 0;
    return written && file.Commit() ? 0 : -1;
}
