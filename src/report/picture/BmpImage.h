#pragma once
// The picture codec: one uncompressed raster picture in a BmpImage context,
// read from and written to Windows BMP files, loaded from pixels handed over
// by other code, flipped, shrunk and re-coded between pixel depths. Every
// function returns 0 for success and -1 for failure unless said otherwise.
// A context belongs to one thread at a time; its pixel buffer and the context
// itself come from the allocate and release callbacks given at creation (the
// general heap when they are null).
//
// Pixel formats in the buffer: 8 bits and fewer are palette indices (the
// leftmost pixel in the high bits of a byte); 16 bits are little-endian words
// of 5-bit red (bits 10 to 14), green (5 to 9) and blue (0 to 4); 24 bits are
// blue, green, red; 32 bits are blue, green, red, 0. Each row is padded to a
// multiple of 4 bytes.

#include <cstddef>
#include <cstdint>

using BmpAllocateFn = void* (*)(void* userData, size_t size);
using BmpReleaseFn = void (*)(void* userData, void* pointer);

// Palette entries are blue, green, red, 0.
using BmpPalette = uint8_t[256][4];

struct BmpImage {
    // File header
    uint16_t type;
    uint32_t fileSize;
    uint16_t reserved1;
    uint16_t reserved2;
    uint32_t pixelOffset;
    // Info header
    uint32_t headerSize;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitsPerPixel;
    uint32_t compression;
    uint32_t imageSize;
    int32_t xPixelsPerMetre;
    int32_t yPixelsPerMetre;
    uint32_t coloursUsed;
    uint32_t coloursImportant;
    BmpPalette palette;
    // Pixel buffer, owned by the context
    uint8_t* pixels;
    int32_t pixelBytes;
    // Allocator
    void* userData;
    BmpAllocateFn allocate;
    BmpReleaseFn release;
};

// A caller's description of a picture.
struct BmpImageDesc {
    uint8_t* pixels;
    int32_t width;
    int32_t rowBytes;
    int32_t height;
    uint32_t bitsPerPixel;
    uint32_t paletteColours;
    BmpPalette palette;
    int32_t imageBytes;
};

constexpr uint16_t kBmpFileType = 0x4D42; // "BM"
constexpr int32_t kBmpPixelsPerMetre = 3780;
// The largest width or height a BMP file may give.
constexpr int32_t kBmpMaxSide = 16384;

// True for 1, 2, 4, 8, 16, 24 and 32.
bool IsBmpDepth(uint32_t bitsPerPixel);
// Palette entries of a depth: 2 to the power bits for 8 bits and fewer, else 0.
uint32_t BmpPaletteEntries(uint32_t bitsPerPixel);
// Bytes of one row padded to a multiple of 4 (-1 for a negative width).
int64_t BmpRowBytes(int64_t width, uint32_t bitsPerPixel);
// The number of rows of a signed height, without overflow for INT32_MIN.
constexpr int64_t BmpRowCount(int32_t height)
{
    return height < 0 ? -static_cast<int64_t>(height) : height;
}

// Context life. DestroyBmpImage accepts null and returns 0.
BmpImage* CreateBmpImage(void* userData, BmpAllocateFn allocate, BmpReleaseFn release);
int DestroyBmpImage(BmpImage* image);

// Memory through the context's callbacks; a request of 0 bytes gives null.
void* AllocateBmpImageMemory(BmpImage* image, size_t size);
void ReleaseBmpImageMemory(BmpImage* image, void* pointer);
// Hands a new pixel buffer of the given length to the context, releasing the old one.
void ReplaceBmpImagePixels(BmpImage* image, uint8_t* pixels, int32_t pixelBytes);

// Copies the description's rows into a new buffer (reversed when the height
// is negative, so a top-down picture becomes bottom-up); the context's height
// is then |height|.
int SetBmpImagePixels(BmpImage* image, const BmpImageDesc* desc);
// Describes the context's picture; the pixels stay owned by the context.
int GetBmpImageInfo(const BmpImage* image, BmpImageDesc* desc);
// As SetBmpImagePixels without copying: the new buffer's address goes to
// desc->pixels for the caller to fill; the height keeps its sign.
int AllocBmpImagePixels(BmpImage* image, BmpImageDesc* desc);
// Appends the description's rows (same width, depth and palette) below the
// context's rows.
int AppendBmpImageRows(BmpImage* image, const BmpImageDesc* desc);
