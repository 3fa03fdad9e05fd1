#include "report/picture/BmpImage.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Row length and whole size of a picture whose buffer length must fit the
// context's 32-bit field; false for bad values.
bool MeasureBmpImageBuffer(int32_t width, int32_t height, uint32_t bitsPerPixel, int64_t& rowBytes, int32_t& total)
{
    if (width < 0 || !IsBmpDepth(bitsPerPixel)) {
        return false;
    }
    rowBytes = BmpRowBytes(width, bitsPerPixel);
    const int64_t rows = BmpRowCount(height);
    if (rowBytes > 0 && rows > INT32_MAX / rowBytes) {
        return false;
    }
    total = static_cast<int32_t>(rowBytes * rows);
    return true;
}

// The info-header fields of an uncompressed picture of this size and depth.
void SetBmpImageFormat(BmpImage* image, int32_t width, int32_t height, uint32_t bitsPerPixel)
{
    image->headerSize = 40;
    image->width = width;
    image->height = height;
    image->planes = 1;
    image->bitsPerPixel = static_cast<uint16_t>(bitsPerPixel);
    image->compression = 0;
    image->imageSize = static_cast<uint32_t>(image->pixelBytes);
    image->coloursUsed = BmpPaletteEntries(bitsPerPixel);
}

} // namespace

bool IsBmpDepth(uint32_t bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

uint32_t BmpPaletteEntries(uint32_t bitsPerPixel)
{
    return IsBmpDepth(bitsPerPixel) && bitsPerPixel <= 8 ? 1u << bitsPerPixel : 0;
}

int64_t BmpRowBytes(int64_t width, uint32_t bitsPerPixel)
{
    return width < 0 ? -1 : (width * bitsPerPixel + 31) / 32 * 4;
}

BmpImage* CreateBmpImage(void* userData, BmpAllocateFn allocate, BmpReleaseFn release)
{
    void* memory = allocate != nullptr ? allocate(userData, sizeof(BmpImage)) : std::malloc(sizeof(BmpImage));
    if (memory == nullptr) {
        return nullptr;
    }
    std::memset(memory, 0, sizeof(BmpImage));
    auto* image = static_cast<BmpImage*>(memory);
    image->userData = userData;
    image->allocate = allocate;
    image->release = release;
    return image;
}

int DestroyBmpImage(BmpImage* image)
{
    if (image != nullptr) {
        ReleaseBmpImageMemory(image, image->pixels);
        image->pixels = nullptr;
        const BmpReleaseFn release = image->release;
        if (release != nullptr) {
            release(image->userData, image);
        } else {
            std::free(image);
        }
    }
    return 0;
}

void* AllocateBmpImageMemory(BmpImage* image, size_t size)
{
    if (size == 0) {
        return nullptr;
    }
    return image->allocate != nullptr ? image->allocate(image->userData, size) : std::malloc(size);
}

void ReleaseBmpImageMemory(BmpImage* image, void* pointer)
{
    if (pointer == nullptr) {
        return;
    }
    if (image->release != nullptr) {
        image->release(image->userData, pointer);
    } else {
        std::free(pointer);
    }
}

void ReplaceBmpImagePixels(BmpImage* image, uint8_t* pixels, int32_t pixelBytes)
{
    ReleaseBmpImageMemory(image, image->pixels);
    image->pixels = pixels;
    image->pixelBytes = pixelBytes;
}

int SetBmpImagePixels(BmpImage* image, const BmpImageDesc* desc)
{
    int64_t rowBytes = 0;
    int32_t total = 0;
    if (image == nullptr || desc == nullptr || desc->pixels == nullptr ||
        !MeasureBmpImageBuffer(desc->width, desc->height, desc->bitsPerPixel, rowBytes, total)) {
        return -1;
    }
    auto* pixels = static_cast<uint8_t*>(AllocateBmpImageMemory(image, static_cast<size_t>(total)));
    if (pixels == nullptr) {
        return -1;
    }
    const int64_t rows = BmpRowCount(desc->height);
    if (desc->height >= 0) {
        std::memcpy(pixels, desc->pixels, static_cast<size_t>(total));
    } else {
        for (int64_t row = 0; row < rows; ++row) {
            std::memcpy(pixels + row * rowBytes, desc->pixels + (rows - 1 - row) * rowBytes, static_cast<size_t>(rowBytes));
        }
    }
    ReplaceBmpImagePixels(image, pixels, total);
    if (desc->bitsPerPixel <= 8) {
        std::memcpy(image->palette, desc->palette, sizeof(BmpPalette));
    }
    SetBmpImageFormat(image, desc->width, static_cast<int32_t>(rows), desc->bitsPerPixel);
    return 0;
}

int GetBmpImageInfo(const BmpImage* image, BmpImageDesc* desc)
{
    if (image == nullptr || desc == nullptr) {
        return -1;
    }
    const int32_t width = image->width < 0 ? -image->width : image->width;
    const int64_t rowBytes = BmpRowBytes(width, image->bitsPerPixel);
    const int64_t height = BmpRowCount(image->height);
    desc->pixels = image->pixels;
    desc->width = width;
    desc->rowBytes = static_cast<int32_t>(rowBytes);
    desc->height = static_cast<int32_t>(height);
    desc->bitsPerPixel = image->bitsPerPixel;
    desc->paletteColours = BmpPaletteEntries(image->bitsPerPixel);
    std::memcpy(desc->palette, image->palette, sizeof(BmpPalette));
    desc->imageBytes = static_cast<int32_t>(rowBytes * height);
    return 0;
}

int AllocBmpImagePixels(BmpImage* image, BmpImageDesc* desc)
{
    int64_t rowBytes = 0;
    int32_t total = 0;
    if (image == nullptr || desc == nullptr ||
        !MeasureBmpImageBuffer(desc->width, desc->height, desc->bitsPerPixel, rowBytes, total)) {
        return -1;
    }
    auto* pixels = static_cast<uint8_t*>(AllocateBmpImageMemory(image, static_cast<size_t>(total)));
    if (pixels == nullptr) {
        return -1;
    }
    ReplaceBmpImagePixels(image, pixels, total);
    if (desc->bitsPerPixel <= 8) {
        std::memcpy(image->palette, desc->palette, sizeof(BmpPalette));
    }
    SetBmpImageFormat(image, desc->width, desc->height, desc->bitsPerPixel);
    desc->pixels = pixels;
    return 0;
}

int AppendBmpImageRows(BmpImage* image, const BmpImageDesc* desc)
{
    if (image == nullptr || desc == nullptr || image->pixels == nullptr || desc->pixels == nullptr ||
        desc->width != image->width || desc->bitsPerPixel != image->bitsPerPixel ||
        std::memcmp(desc->palette, image->palette, sizeof(BmpPalette)) != 0) {
        return -1;
    }
    const int64_t rowBytes = BmpRowBytes(image->width, image->bitsPerPixel);
    const int64_t oldRows = BmpRowCount(image->height);
    const int64_t addedRows = BmpRowCount(desc->height);
    const int64_t total = rowBytes * (oldRows + addedRows);
    // The given rows are taken at their own stride, each rowBytes long.
    if (rowBytes < 0 || desc->rowBytes < rowBytes || oldRows + addedRows > INT32_MAX || total > INT32_MAX) {
        return -1;
    }
    auto* pixels = static_cast<uint8_t*>(AllocateBmpImageMemory(image, static_cast<size_t>(total)));
    if (pixels == nullptr) {
        return -1;
    }
    std::memcpy(pixels, image->pixels, static_cast<size_t>(rowBytes * oldRows));
    for (int64_t row = 0; row < addedRows; ++row) {
        std::memcpy(pixels + (oldRows + row) * rowBytes, desc->pixels + row * desc->rowBytes, static_cast<size_t>(rowBytes));
    }
    ReplaceBmpImagePixels(image, pixels, static_cast<int32_t>(total));
    image->height = static_cast<int32_t>(oldRows + addedRows);
    image->imageSize = static_cast<uint32_t>(total);
    return 0;
}
