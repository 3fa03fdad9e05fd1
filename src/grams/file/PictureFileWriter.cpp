#include "grams/file/PictureFileWriter.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/sor/SorSupParams.h"
#include "grams/file/FileFileGram.h"
#include "platform/os/Os.h"
#include "report/picture/BmpFile.h"
#include "report/picture/BmpImage.h"
#include "report/picture/BmpTransform.h"
#include "report/picture/ExifBuilder.h"
#include "report/picture/ImagePool.h"
#include "report/picture/JpegWriter.h"
#include "report/picture/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

constexpr int32_t kPictureWriterNoContext = -1;
constexpr int32_t kPictureWriterNotLoaded = 1;
constexpr int32_t kPictureWriterJpegQuality = 30;
constexpr uint32_t kPictureWriterPaletteEntries = 256;

// The write error of a picture writer that failed: a full disk (620) or a
// missing or read-only device (629) as the run-time's last error says, else
// the plain write failure.
int32_t PictureWriterError()
{
    const int32_t code = MapErrnoToFileError(errno, kFileErrorWrite);
    return code == kFileErrorNoSpace || code == kFileErrorWriteProtected ? code : kFileErrorWrite;
}

struct PictureWriterImageDeleter {
    void operator()(BmpImage* image) const { DestroyBmpImage(image); }
};

} // namespace

BmpImageDesc EightBitPicture(uint8_t* pixels, int32_t width, int32_t height)
{
    BmpImageDesc desc{};
    desc.pixels = pixels;
    desc.width = width;
    desc.rowBytes = width;
    desc.height = height;
    desc.bitsPerPixel = 8;
    desc.paletteColours = kPictureWriterPaletteEntries;
    desc.imageBytes = width * height;
    return desc;
}

int32_t WritePictureFile(int32_t kind, const BmpImageDesc& picture, const char* path, const PictureExifTexts& texts)
{
    std::unique_ptr<BmpImage, PictureWriterImageDeleter> image(
        CreateBmpImage(nullptr, ImagePoolAlloc, ImagePoolFree));
    if (image == nullptr) {
        return kPictureWriterNoContext;
    }
    BmpImageDesc desc = picture;
    if (SetBmpImagePixels(image.get(), &desc) != 0 || GetBmpImageInfo(image.get(), &desc) != 0) {
        return kPictureWriterNotLoaded;
    }
    errno = 0;
    switch (kind) {
    case kPictureKindBmp:
        if (FlipBmpImageRows(image.get()) != 0) {
            return kFileErrorWrite;
        }
        return WriteBmpFile(image.get(), path) == 0 ? 0 : PictureWriterError();
    case kPictureKindPng: return WritePngFile(&desc, path, nullptr) == 0 ? 0 : PictureWriterError();
    case kPictureKindJpeg: {
        const auto now = CFileFileGram::LocalTimeNow();
        char dateTime[96];
        std::snprintf(dateTime, sizeof dateTime, "%04d/%02d/%02d %02d:%02d:%02d.123456", now.year, now.month,
                      now.day, now.hour, now.minute, now.second);
        const ExifInfo exif{kSorMakerCompanyName, texts.model, texts.software, texts.description, dateTime,
                            desc.width, desc.height};
        return WriteJpegFileWithExif(&desc, path, kPictureWriterJpegQuality, &exif) == 0 ? 0 : PictureWriterError();
    }
    default: return 0;
    }
}
