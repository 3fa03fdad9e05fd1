/*
 * Changes or prints the picture of a BmpImage in memory. Flipping swaps rows inside the existing
 * buffer, while depth conversion and scaling fill a new zeroed buffer from the old one pixel by
 * pixel, hand it over through ReplaceBmpImagePixels and only then update the header fields that
 * describe it. A check or allocation that fails in those two therefore returns -1 with the picture
 * unchanged. The helpers share one pixel layout: indices packed from the high bits down, 16-bit
 * words with 5 bits per component, and bytes in the order blue, green, red above that.
 */
#include "report/picture/BmpTransform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Palette index of pixel x in a row of 1, 2, 4 or 8 bits per pixel (the
// leftmost pixel in the high bits).
uint32_t ReadBmpTransformIndex(const uint8_t* row, int64_t x, uint32_t bits)
{
    // Pixel 3 at 4 bits starts at bit 12, so it lies in byte 1 with shift 8 - 4 - 4 = 0, the low
    // half of that byte.
    const int64_t bit = x * bits;
    const uint32_t shift = 8 - bits - static_cast<uint32_t>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// Stores an index by read-modify-write, because up to seven neighbouring pixels share the byte and
// must keep their bits. Pixel 1 at 2 bits has shift 4 and mask 0x30; index bits beyond the depth
// are cut off by the mask.
void WriteBmpTransformIndex(uint8_t* row, int64_t x, uint32_t bits, uint32_t index)
{
    const int64_t bit = x * bits;
    const uint32_t shift = 8 - bits - static_cast<uint32_t>(bit % 8);
    const uint32_t mask = ((1u << bits) - 1) << shift;
    row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((index << shift) & mask));
}

// 8-bit component to 5 bits and back.
uint32_t BmpComponentTo5(uint32_t c)
{
    // Adding 127, half the divisor, rounds to the nearest step: 128 gives 4095 / 255 = 16 and 255
    // gives 31.
    return (c * 31 + 127) / 255;
}

uint8_t BmpComponentFrom5(uint32_t v)
{
    // Rounds as well, so that both ends of the range are met exactly: 0 stays 0, 16 becomes 132
    // and 31 becomes 255.
    return static_cast<uint8_t>((v * 255 + 15) / 31);
}

// Each component must already be in 0 to 3, or it would spill into its neighbour's bits. Red 3,
// green 1, blue 0 gives 48 + 4 + 0 = 52; the largest index is 63.
uint8_t BmpIndexFrom2Bit(uint32_t red, uint32_t green, uint32_t blue)
{
    return static_cast<uint8_t>((red << 4) | (green << 2) | blue);
}

// A colour (8 bits per component) stored at pixel x of a 16, 24 or 32-bit row.
void WriteBmpTransformColour(uint8_t* row, int64_t x, uint32_t bits, uint8_t blue, uint8_t green, uint8_t red)
{
    // The word is stored low byte first with its top bit clear: pure red is 31 << 10 = 0x7C00,
    // written as 00 7C.
    if (bits == 16) {
        const uint32_t word = (BmpComponentTo5(red) << 10) | (BmpComponentTo5(green) << 5) | BmpComponentTo5(blue);
        row[x * 2] = static_cast<uint8_t>(word);
        row[x * 2 + 1] = static_cast<uint8_t>(word >> 8);
        return;
    }
    const int64_t bytes = bits / 8;
    row[x * bytes] = blue;
    row[x * bytes + 1] = green;
    row[x * bytes + 2] = red;
    if (bytes == 4) {
        row[x * bytes + 3] = 0;
    }
}

// Pixel x of a source row re-coded into a target row.
void ConvertBmpPixel(const uint8_t* from, uint32_t fromBits, uint8_t* to, uint32_t toBits, int64_t x,
                     const BmpPalette& palette)
{
    // An index going to 8 bits is only widened, so the palette in the image still applies to it;
    // for deeper targets the palette entry supplies the colour, blue first.
    if (fromBits <= 8) {
        const uint32_t index = ReadBmpTransformIndex(from, x, fromBits);
        if (toBits == 8) {
            to[x] = static_cast<uint8_t>(index);
        } else {
            WriteBmpTransformColour(to, x, toBits, palette[index][0], palette[index][1], palette[index][2]);
        }
    } else if (fromBits == 16) {
        const uint32_t word = from[x * 2] | (uint32_t{from[x * 2 + 1]} << 8);
        const uint32_t red = (word >> 10) & 31;
        const uint32_t green = (word >> 5) & 31;
        const uint32_t blue = word & 31;
        if (toBits == 8) {
            // Scales 0 to 31 down to 0 to 3 with rounding: 5 gives 30 / 31 = 0, 6 gives 33 / 31 =
            // 1 and 31 gives 108 / 31 = 3.
            to[x] = BmpIndexFrom2Bit((red * 3 + 15) / 31, (green * 3 + 15) / 31, (blue * 3 + 15) / 31);
        } else {
            // The writer takes 8-bit components, so the 5-bit ones are expanded first.
            WriteBmpTransformColour(to, x, toBits, BmpComponentFrom5(blue), BmpComponentFrom5(green),
                                    BmpComponentFrom5(red));
        }
    } else {
        const uint8_t* pixel = from + x * (fromBits / 8);
        if (toBits == 8) {
            // The top two bits are taken without rounding: 63 gives 0, 64 gives 1 and 255 gives 3.
            to[x] = BmpIndexFrom2Bit(pixel[2] >> 6, pixel[1] >> 6, pixel[0] >> 6);
        } else {
            // A fourth source byte is not carried over; the writer sets its own to 0 in a 32-bit
            // target.
            WriteBmpTransformColour(to, x, toBits, pixel[0], pixel[1], pixel[2]);
        }
    }
}

// Copies pixel fromX of one row to pixel toX of another row of the same depth.
void CopyBmpPixel(const uint8_t* from, int64_t fromX, uint8_t* to, int64_t toX, uint32_t bits)
{
    // Below 8 bits a pixel has no byte of its own, so it goes through the index helpers instead of
    // a byte copy.
    if (bits < 8) {
        WriteBmpTransformIndex(to, toX, bits, ReadBmpTransformIndex(from, fromX, bits));
    } else {
        const int64_t bytes = bits / 8;
        std::memcpy(to + toX * bytes, from + fromX * bytes, static_cast<size_t>(bytes));
    }
}

// A zeroed buffer from the context's allocator, so row padding is defined.
uint8_t* AllocateZeroedBmpPixels(BmpImage* image, int64_t bytes)
{
    auto* pixels = static_cast<uint8_t*>(AllocateBmpImageMemory(image, static_cast<size_t>(bytes)));
    if (pixels != nullptr) {
        std::memset(pixels, 0, static_cast<size_t>(bytes));
    }
    return pixels;
}

} // namespace

// Swaps the outermost pair of rows and moves inwards until the two meet. With 5 rows it swaps 0
// with 4 and 1 with 3, and row 2 stays; with no rows bottom starts at -1 and nothing is touched.
// The header fields keep their values.
int FlipBmpImageRows(BmpImage* image)
{
    if (image == nullptr || image->pixels == nullptr) {
        return -1;
    }
    const int64_t rowBytes = BmpRowBytes(BmpRowCount(image->width), image->bitsPerPixel);
    const int64_t rows = BmpRowCount(image->height);
    for (int64_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = image->pixels + top * rowBytes;
        std::swap_ranges(upper, upper + rowBytes, image->pixels + bottom * rowBytes);
    }
    return 0;
}

int ConvertBmpImageDepth(BmpImage* image, uint32_t bitsPerPixel)
{
    if (image == nullptr) {
        return -1;
    }
    // Tested before the pixels and the depth are checked, so a request for the present depth
    // succeeds even when the image holds no pixels.
    if (image->bitsPerPixel == bitsPerPixel) {
        return 0;
    }
    const uint32_t fromBits = image->bitsPerPixel;
    // Depths below 8 are accepted as a source but not as a target, since ConvertBmpPixel has no
    // way to write packed indices.
    if (image->pixels == nullptr || !IsBmpDepth(fromBits) || bitsPerPixel < 8 || !IsBmpDepth(bitsPerPixel)) {
        return -1;
    }
    const int64_t width = BmpRowCount(image->width);
    const int64_t rows = BmpRowCount(image->height);
    const int64_t fromRowBytes = BmpRowBytes(width, fromBits);
    const int64_t toRowBytes = BmpRowBytes(width, bitsPerPixel);
    const int64_t total = toRowBytes * rows;
    // The size is computed in 64 bits and limited here because it is later passed on as an
    // int32_t. A picture of 30000 x 20000 at 32 bits would need 2400000000 bytes and is refused.
    if (total > INT32_MAX) {
        return -1;
    }
    uint8_t* pixels = AllocateZeroedBmpPixels(image, total);
    if (pixels == nullptr) {
        return -1;
    }
    for (int64_t row = 0; row < rows; ++row) {
        const uint8_t* from = image->pixels + row * fromRowBytes;
        uint8_t* to = pixels + row * toRowBytes;
        for (int64_t x = 0; x < width; ++x) {
            ConvertBmpPixel(from, fromBits, to, bitsPerPixel, x, image->palette);
        }
    }
    // Only colours that were turned into indices need a new palette; a source of 8 bits or fewer
    // keeps its own.
    if (bitsPerPixel == 8 && fromBits > 8) {
        // The indices are red, green, blue in 2 bits each.
        std::memset(image->palette, 0, sizeof(BmpPalette));
        // Undoes BmpIndexFrom2Bit, with 85 spreading 0 to 3 over 0 to 255. Index 52 becomes blue
        // 0, green 85, red 255. Entries from 64 up stay black, as no pixel uses them.
        for (uint32_t index = 0; index < 64; ++index) {
            image->palette[index][0] = static_cast<uint8_t>((index & 3) * 85);
            image->palette[index][1] = static_cast<uint8_t>(((index >> 2) & 3) * 85);
            image->palette[index][2] = static_cast<uint8_t>(((index >> 4) & 3) * 85);
        }
    }
    // Done after the loop, which still reads the old pixels, and after the last step that can
    // return -1.
    ReplaceBmpImagePixels(image, pixels, static_cast<int32_t>(total));
    image->imageSize = static_cast<uint32_t>(total);
    image->bitsPerPixel = static_cast<uint16_t>(bitsPerPixel);
    return 0;
}

int ScaleBmpImage(BmpImage* image, int32_t newWidth, int32_t newHeight)
{
    if (image == nullptr || image->pixels == nullptr || !IsBmpDepth(image->bitsPerPixel) || newWidth <= 0 ||
        newHeight <= 0) {
        return -1;
    }
    const uint32_t bits = image->bitsPerPixel;
    const int64_t width = BmpRowCount(image->width);
    const int64_t rows = BmpRowCount(image->height);
    // Steps of at least 1 would read past the picture when it grew.
    if (newWidth > width || newHeight > rows) {
        return -1;
    }
    // Whole steps keep the last sample inside the picture, since (newWidth - 1) * columnStep is
    // below width. From 100 columns to 30 the step is 3 and columns 0, 3 up to 87 are taken; from
    // 100 to 60 it is 1, so columns 0 to 59 are taken.
    const int64_t columnStep = std::max<int64_t>(1, width / newWidth);
    const int64_t rowStep = std::max<int64_t>(1, rows / newHeight);
    const int64_t rowBytes = BmpRowBytes(width, bits);
    const int64_t newRowBytes = BmpRowBytes(newWidth, bits);
    const int64_t total = newRowBytes * newHeight;
    uint8_t* pixels = AllocateZeroedBmpPixels(image, total);
    if (pixels == nullptr) {
        return -1;
    }
    for (int64_t row = 0; row < newHeight; ++row) {
        // Source offsets use the old row size and target offsets the new one; mixing them would
        // shear the picture.
        const uint8_t* from = image->pixels + row * rowStep * rowBytes;
        uint8_t* to = pixels + row * newRowBytes;
        for (int64_t x = 0; x < newWidth; ++x) {
            CopyBmpPixel(from, x * columnStep, to, x, bits);
        }
    }
    ReplaceBmpImagePixels(image, pixels, static_cast<int32_t>(total));
    image->width = newWidth;
    image->height = newHeight;
    image->imageSize = static_cast<uint32_t>(total);
    return 0;
}

int DumpBmpImage(const BmpImage* image)
{
    if (image == nullptr) {
        return -1;
    }
    std::printf("BMP_FILE_HEADER\n");
    std::printf("bfType        = 0x%04X\n", unsigned{image->type});
    std::printf("bfSize        = %lu\n", static_cast<unsigned long>(image->fileSize));
    std::printf("bfReserved1   = %u\n", unsigned{image->reserved1});
    std::printf("bfReserved2   = %u\n", unsigned{image->reserved2});
    std::printf("bfOffBits     = %lu\n", static_cast<unsigned long>(image->pixelOffset));
    std::printf("BMP_INFO_HEADER\n");
    std::printf("biSize        = %lu\n", static_cast<unsigned long>(image->headerSize));
    std::printf("biWidth       = %ld\n", static_cast<long>(image->width));
    std::printf("biHeight      = %ld\n", static_cast<long>(image->height));
    std::printf("biPlanes      = %ud\n", unsigned{image->planes});
    std::printf("biBitCount    = %ud\n", unsigned{image->bitsPerPixel});
    std::printf("biCompression = %lu\n", static_cast<unsigned long>(image->compression));
    std::printf("biSizeImage   = %lu\n", static_cast<unsigned long>(image->imageSize));
    std::printf("biXPixPerMeter= %ld\n", static_cast<long>(image->xPixelsPerMetre));
    std::printf("biYPixPerMeter= %ld\n", static_cast<long>(image->yPixelsPerMetre));
    std::printf("biClrUsed     = %lu\n", static_cast<unsigned long>(image->coloursUsed));
    std::printf("biClrImporant = %lu\n", static_cast<unsigned long>(image->coloursImportant));
    // The count depends on the depth alone, not on the coloursUsed field printed above.
    if (const uint32_t entries = BmpPaletteEntries(image->bitsPerPixel); entries > 0) {
        std::printf("BMP_PALETTES (R,G,B)\n");
        for (uint32_t first = 0; first < entries; first += 4) {
            std::printf("[%03u]:", first);
            // The second bound ends the line early when the palette has fewer than four entries
            // left.
            for (uint32_t i = first; i < first + 4 && i < entries; ++i) {
                // Entries are stored blue, green, red, so the subscripts run backwards to print
                // red first.
                std::printf(" (%02X,%02X,%02X)", unsigned{image->palette[i][2]}, unsigned{image->palette[i][1]},
                            unsigned{image->palette[i][0]});
            }
            std::printf("\n");
        }
    }
    std::fflush(stdout);
    return 0;
}
