/*
 * Drives an in-memory bitmap through its functions and compares the bytes it ends up holding with
 * values worked out by hand. A test describes source pixels in a BmpImageDesc, gives them to a
 * fresh image, applies one operation and then reads size and pixels straight from the image. Rows
 * are padded to a multiple of four bytes, so offsets are computed from the padded length and not
 * from the pixel count. The calls answer 0 on success and -1 on refusal, and a refused call is
 * expected to leave the image as it was.
 */
#include "support/report/picture/PictureTestSupport.h"
#include "report/picture/BmpTransform.h"

#include <climits>

using namespace picturetest;

namespace {

// Counts the callback traffic of a context.
struct CountingHeap {
    int allocations = 0;
    int releases = 0;
    // Both callbacks are static, so they fit a plain function pointer; the counters are reached
    // through the user pointer, which has to be the CountingHeap given to CreateBmpImage.
    static void* Allocate(void* user, size_t size)
    {
        ++static_cast<CountingHeap*>(user)->allocations;
        return std::malloc(size);
    }
    static void Release(void* user, void* pointer)
    {
        ++static_cast<CountingHeap*>(user)->releases;
        std::free(pointer);
    }
};

// The three allocations are the context and one pixel buffer for each of the two set calls. The
// three releases are the first buffer when it is replaced, then the second buffer and the context
// on destroy.
TEST(BmpImageTest, ContextAndPixelsComeFromItsCallbacks)
{
    CountingHeap heap;
    BmpImage* image = CreateBmpImage(&heap, CountingHeap::Allocate, CountingHeap::Release);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(0, image->width);
    EXPECT_EQ(nullptr, image->pixels);
    const Picture picture = MakeGradient(10, 4, 24);
    ASSERT_EQ(0, SetBmpImagePixels(image, &picture.desc));
    // Setting the pixels a second time shows that the old buffer goes back through the release
    // callback and is not leaked.
    ASSERT_EQ(0, SetBmpImagePixels(image, &picture.desc));
    EXPECT_EQ(0, DestroyBmpImage(image));
    EXPECT_EQ(3, heap.allocations);
    EXPECT_EQ(3, heap.releases);
    EXPECT_EQ(0, DestroyBmpImage(nullptr));
}

// A positive height keeps the row order and a negative one reverses it, while the image stores the
// height as positive in both cases. Source row 0 of the five therefore lands in row 4, and row 4
// in row 0.
TEST(BmpImageTest, SetPixelsKeepsOrReversesRows)
{
    const Picture picture = MakeGradient(6, 5, 24);
    const auto rowBytes = static_cast<size_t>(picture.desc.rowBytes);
    ImagePtr same = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(same.get(), &picture.desc));
    EXPECT_EQ(0, std::memcmp(picture.bytes.data(), same->pixels, picture.bytes.size()));

    BmpImageDesc topDown = picture.desc;
    // Only the sign changes: the same 5 rows are now described as running from the top down.
    topDown.height = -5;
    ImagePtr reversed = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(reversed.get(), &topDown));
    EXPECT_EQ(5, reversed->height);
    EXPECT_EQ(static_cast<int32_t>(picture.bytes.size()), reversed->pixelBytes);
    for (size_t row = 0; row < 5; ++row) {
        EXPECT_EQ(0, std::memcmp(picture.bytes.data() + row * rowBytes, reversed->pixels + (4 - row) * rowBytes, rowBytes));
    }
}

// Every refusal starts again from the valid description, so exactly the fields changed after the
// reset can cause it.
TEST(BmpImageTest, SetPixelsRefusesBadDescriptions)
{
    Picture picture = MakeGradient(4, 4, 24);
    ImagePtr image = NewImage();
    BmpImageDesc bad = picture.desc;
    bad.width = -1;
    EXPECT_EQ(-1, SetBmpImagePixels(image.get(), &bad));
    bad = picture.desc;
    bad.pixels = nullptr;
    EXPECT_EQ(-1, SetBmpImagePixels(image.get(), &bad));
    for (const uint32_t bits : {0u, 3u, 12u, 64u}) {
        bad = picture.desc;
        bad.bitsPerPixel = bits;
        EXPECT_EQ(-1, SetBmpImagePixels(image.get(), &bad)) << bits;
    }
    bad = picture.desc;
    // At 24 bits this width needs far more bytes in a row than 32 bits can count, and INT32_MIN
    // has no positive counterpart in int32_t, so the size must be checked before any
    // multiplication or negation is relied on.
    bad.width = INT32_MAX;
    bad.height = INT32_MIN;
    EXPECT_EQ(-1, SetBmpImagePixels(image.get(), &bad));
    // None of the refused calls may leave a buffer behind: the image is still as empty as when it
    // was created.
    EXPECT_EQ(nullptr, image->pixels);
}

// A width of 33 at 8 bits takes 33 bytes, padded to 36, so seven rows make 252 bytes. The 256
// palette colours follow from the depth, 2 to the power of 8. The pixel pointer is the image's own
// buffer and not a copy, so it is valid only as long as that buffer is.
TEST(BmpImageTest, InfoDescribesThePicture)
{
    const Picture picture = MakeGradient(33, 7, 8);
    ImagePtr image = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &picture.desc));
    BmpImageDesc info{};
    ASSERT_EQ(0, GetBmpImageInfo(image.get(), &info));
    EXPECT_EQ(image->pixels, info.pixels);
    EXPECT_EQ(33, info.width);
    EXPECT_EQ(36, info.rowBytes);
    EXPECT_EQ(7, info.height);
    EXPECT_EQ(8u, info.bitsPerPixel);
    EXPECT_EQ(256u, info.paletteColours);
    EXPECT_EQ(0, std::memcmp(picture.desc.palette, info.palette, sizeof(BmpPalette)));
    EXPECT_EQ(36 * 7, info.imageBytes);
}

// Unlike SetBmpImagePixels, this call has no rows to reorder, so the negative height is stored as
// given. The caller gets the image's own buffer in desc.pixels to fill in. 800 bytes are already a
// multiple of four, hence 800 x 600 = 480000 without padding.
TEST(BmpImageTest, AllocPixelsHandsOutTheBufferAndKeepsTheSign)
{
    ImagePtr image = NewImage();
    BmpImageDesc desc{};
    desc.width = 800;
    desc.height = -600;
    desc.bitsPerPixel = 8;
    ASSERT_EQ(0, AllocBmpImagePixels(image.get(), &desc));
    EXPECT_EQ(image->pixels, desc.pixels);
    EXPECT_EQ(-600, image->height);
    EXPECT_EQ(480000, image->pixelBytes);
    desc.bitsPerPixel = 5;
    EXPECT_EQ(-1, AllocBmpImagePixels(image.get(), &desc));
}

// Nine pixels at 8 bits take 12 bytes a row, so 3 + 2 rows give 60 bytes, with the new rows placed
// after the old ones in memory.
TEST(BmpImageTest, AppendRowsNeedsTheSameFormat)
{
    const Picture top = MakeGradient(9, 3, 8);
    const Picture bottom = MakeGradient(9, 2, 8);
    ImagePtr image = NewImage();
    EXPECT_EQ(-1, AppendBmpImageRows(image.get(), &bottom.desc)); // no pixels yet
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &top.desc));
    ASSERT_EQ(0, AppendBmpImageRows(image.get(), &bottom.desc));
    EXPECT_EQ(5, image->height);
    EXPECT_EQ(12 * 5, image->pixelBytes);
    EXPECT_EQ(0, std::memcmp(top.bytes.data(), image->pixels, top.bytes.size()));
    EXPECT_EQ(0, std::memcmp(bottom.bytes.data(), image->pixels + top.bytes.size(), bottom.bytes.size()));

    BmpImageDesc other = bottom.desc;
    // One flipped bit in one palette entry is enough to refuse: the appended indices would
    // otherwise stand for other colours than in the source.
    other.palette[200][1] ^= 1;
    EXPECT_EQ(-1, AppendBmpImageRows(image.get(), &other));
    other = bottom.desc;
    other.width = 8;
    EXPECT_EQ(-1, AppendBmpImageRows(image.get(), &other));
    other = bottom.desc;
    other.bitsPerPixel = 24;
    EXPECT_EQ(-1, AppendBmpImageRows(image.get(), &other));
    other = bottom.desc;
    other.rowBytes = 8; // shorter than a row
    EXPECT_EQ(-1, AppendBmpImageRows(image.get(), &other));
    // The four refusals above must not have changed the height reached by the one append that
    // succeeded.
    EXPECT_EQ(5, image->height);
}

// Three pixels at 32 bits fill 12 bytes exactly, so the row length used below has no padding in
// it.
TEST(BmpImageTest, FlipReversesRows)
{
    const Picture picture = MakeGradient(3, 4, 32);
    ImagePtr image = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &picture.desc));
    ASSERT_EQ(0, FlipBmpImageRows(image.get()));
    for (size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(0, std::memcmp(picture.bytes.data() + row * 12, image->pixels + (3 - row) * 12, 12));
    }
}

// One pixel converted between depths.
struct ConversionCase {
    // The bytes are in memory order: blue, green, red for 24 and 32 bits, low byte first for 16
    // bits. A pixel may have at most four bytes, because the test copies it into a row of that
    // size.
    uint32_t from;
    std::vector<uint8_t> pixel;
    uint32_t to;
    std::vector<uint8_t> expected;
};

// Each case runs a picture of a single pixel through SetBmpImagePixels and ConvertBmpImageDepth.
// Narrowing to 16 bits drops the low three bits of a channel: 0x10, 0x20, 0x30 become 2, 4, 6. An
// 8-bit result made from colour packs two bits per channel as red, green, blue, so levels 3, 1, 1
// give 3 x 16 + 1 x 4 + 1 = 0x35.
TEST(BmpImageTest, ConvertsPixelsByTheScalingRules)
{
    const ConversionCase cases[] = {
        {8, {5}, 24, {0x10, 0x20, 0x30}},
        {8, {5}, 32, {0x10, 0x20, 0x30, 0}},
        // (6 << 10) | (4 << 5) | 2
        {8, {5}, 16, {0x82, 0x18}},
        {24, {0x10, 0x20, 0x30}, 16, {0x82, 0x18}},
        {24, {0xFF, 0x80, 0x00}, 16, {0x1F, 0x02}},
        {32, {0x10, 0x20, 0x30, 0x77}, 24, {0x10, 0x20, 0x30}},
        {24, {0x10, 0x20, 0x30}, 32, {0x10, 0x20, 0x30, 0}},
        // 5-bit 31, 16, 1 widened: (v x 255 + 15) / 31
        {16, {0x1F, 0x40}, 24, {0xFF, 0x00, 0x84}},
        {16, {0x1F, 0x40}, 32, {0xFF, 0x00, 0x84, 0}},
        // red 0xC0 -> 3, green 0x7F -> 1, blue 0x40 -> 1
        {24, {0x40, 0x7F, 0xC0}, 8, {0x35}},
        {32, {0x40, 0x7F, 0xC0, 0}, 8, {0x35}},
        // red 16 -> 2, green 5 -> 0, blue 31 -> 3: (v x 3 + 15) / 31
        {16, {0xBF, 0x40}, 8, {0x23}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // A row of one pixel is padded to four bytes at each depth used here, so the source must
        // be that long even when the pixel has a single byte.
        uint8_t row[4] = {};
        std::memcpy(row, c.pixel.data(), c.pixel.size());
        BmpImageDesc desc{};
        desc.pixels = row;
        desc.width = 1;
        desc.height = 1;
        desc.bitsPerPixel = c.from;
        // Palette entries are stored blue, green, red. Entry 5 is the one that the 8-bit cases
        // point to.
        desc.palette[5][0] = 0x10;
        desc.palette[5][1] = 0x20;
        desc.palette[5][2] = 0x30;
        ImagePtr image = NewImage();
        ASSERT_EQ(0, SetBmpImagePixels(image.get(), &desc));
        ASSERT_EQ(0, ConvertBmpImageDepth(image.get(), c.to));
        EXPECT_EQ(c.to, image->bitsPerPixel);
        // One to four bytes of pixel data all pad to a four-byte row, whatever the target depth.
        // Only the leading bytes are compared below, not the padding.
        EXPECT_EQ(4, image->pixelBytes);
        EXPECT_EQ(4u, image->imageSize);
        EXPECT_EQ(c.expected, std::vector<uint8_t>(image->pixels, image->pixels + c.expected.size()));
    }
}

// Asking for the depth the image already has succeeds without a new buffer, so pointers taken
// earlier stay valid. A target of 4 bits is refused, although 4 bits are accepted as a source, and
// the refusal leaves the depth at 16.
TEST(BmpImageTest, ConvertingToTheCurrentDepthChangesNothing)
{
    const Picture picture = MakeGradient(7, 3, 16);
    ImagePtr image = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &picture.desc));
    const uint8_t* before = image->pixels;
    EXPECT_EQ(0, ConvertBmpImageDepth(image.get(), 16));
    EXPECT_EQ(before, image->pixels);
    EXPECT_EQ(0, std::memcmp(picture.bytes.data(), image->pixels, picture.bytes.size()));
    EXPECT_EQ(-1, ConvertBmpImageDepth(image.get(), 4));
    EXPECT_EQ(16, image->bitsPerPixel);
}

// The byte 0x52 holds index 5 on the left and index 2 on the right. Entry 5 has only red set and
// entry 2 only blue, so a swapped pair of pixels or swapped channels would show in the six bytes
// compared.
TEST(BmpImageTest, ConvertsLowDepthsThroughThePalette)
{
    // 4 bits: the left pixel in the high half of the byte.
    uint8_t row[4] = {0x52};
    BmpImageDesc desc{};
    desc.pixels = row;
    desc.width = 2;
    desc.height = 1;
    desc.bitsPerPixel = 4;
    desc.palette[5][2] = 0xAA;
    desc.palette[2][0] = 0xBB;
    ImagePtr image = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &desc));
    ASSERT_EQ(0, ConvertBmpImageDepth(image.get(), 24));
    const std::vector<uint8_t> expected = {0, 0, 0xAA, 0xBB, 0, 0};
    EXPECT_EQ(expected, std::vector<uint8_t>(image->pixels, image->pixels + 6));
}

// The source pixel becomes index 0x35, whose two-bit levels are blue 1, green 1 and red 3. A level
// is worth 255 / 3 = 85, which makes the palette entry 85, 85, 255. The source has no palette of
// its own, so the conversion must have supplied this one.
TEST(BmpImageTest, ColourToIndexGetsAMatchingPalette)
{
    uint8_t row[4] = {0x40, 0x7F, 0xC0};
    BmpImageDesc desc{};
    desc.pixels = row;
    desc.width = 1;
    desc.height = 1;
    desc.bitsPerPixel = 24;
    ImagePtr image = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &desc));
    ASSERT_EQ(0, ConvertBmpImageDepth(image.get(), 8));
    const uint8_t* entry = image->palette[image->pixels[0]];
    EXPECT_EQ(Colour({85, 85, 255}), Colour({entry[0], entry[1], entry[2]}));
}

// Going from 8 x 6 to 4 x 3 gives a step of 2 both ways, so new pixel (x, y) must equal old pixel
// (2x, 2y). New (3, 2) comes from old (6, 4), for example, and holds 4 x 8 + 6 = 38.
TEST(BmpImageTest, ScaleTakesEveryStepthPixelOfEveryStepthRow)
{
    for (const uint32_t bits : {4u, 8u, 16u, 24u, 32u}) {
        SCOPED_TRACE(bits);
        // A picture whose pixel (x, y) holds y x 8 + x in its first byte (or nibble).
        BmpImageDesc desc{};
        desc.width = 8;
        desc.height = 6;
        desc.bitsPerPixel = bits;
        ImagePtr image = NewImage();
        ASSERT_EQ(0, AllocBmpImagePixels(image.get(), &desc));
        const auto rowBytes = BmpRowBytes(8, bits);
        // The 4-bit branch below ORs each nibble into its byte, which gives the right value only
        // if the buffer starts out as zeros.
        std::memset(desc.pixels, 0, static_cast<size_t>(rowBytes * 6));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint8_t* row = desc.pixels + y * rowBytes;
                if (bits == 4) {
                    // Even x goes into the high nibble. The value is cut to four bits because y x
                    // 2 + x reaches 17.
                    row[x / 2] |= static_cast<uint8_t>(((y * 2 + x) & 15) << (x % 2 == 0 ? 4 : 0));
                } else {
                    row[x * (bits / 8)] = static_cast<uint8_t>(y * 8 + x);
                }
            }
        }
        ASSERT_EQ(0, ScaleBmpImage(image.get(), 4, 3));
        EXPECT_EQ(4, image->width);
        EXPECT_EQ(3, image->height);
        const auto newRowBytes = BmpRowBytes(4, bits);
        EXPECT_EQ(newRowBytes * 3, image->pixelBytes);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const uint8_t* row = image->pixels + y * newRowBytes;
                if (bits == 4) {
                    EXPECT_EQ((y * 4 + x * 2) & 15, (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15);
                } else {
                    EXPECT_EQ(y * 2 * 8 + x * 2, row[x * (bits / 8)]);
                }
            }
        }
    }
}

// The step is the old size divided by the new one, rounded down. For 3 columns out of 10 it is 3,
// so columns 0, 3 and 6 are taken and the last one is left out.
TEST(BmpImageTest, ScaleRefusesToGrowOrEmpty)
{
    const Picture picture = MakeGradient(10, 10, 24);
    ImagePtr image = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &picture.desc));
    EXPECT_EQ(-1, ScaleBmpImage(image.get(), 11, 10));
    EXPECT_EQ(-1, ScaleBmpImage(image.get(), 10, 11));
    EXPECT_EQ(-1, ScaleBmpImage(image.get(), 0, 5));
    EXPECT_EQ(0, ScaleBmpImage(image.get(), 3, 10)); // steps 3 and 1
    // This is the last pixel of the last row: three 24-bit pixels take 9 bytes, padded to 12, and
    // pixel 2 starts at byte 6. It came from column 2 x 3 = 6 of row 9.
    EXPECT_EQ(GradientColour(6, 9), Colour({image->pixels[9 * 12 + 6], image->pixels[9 * 12 + 7], image->pixels[9 * 12 + 8]}));
}

// The image was never in a file, so the file sizes and offsets print as 0. Two pixels of 2 bits
// fit in one byte, padded to an image size of 4, and 2 bits give 4 palette colours.
TEST(BmpImageTest, DumpPrintsHeadersAndPalette)
{
    Picture picture = MakeGradient(2, 1, 2);
    // These are stored blue, green, red but printed red, green, blue, so the entry must come out
    // as 0C,0B,0A.
    picture.desc.palette[1][0] = 0x0A;
    picture.desc.palette[1][1] = 0x0B;
    picture.desc.palette[1][2] = 0x0C;
    ImagePtr image = NewImage();
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &picture.desc));
    image->type = kBmpFileType;
    // A negative value shows that the resolution is printed as a signed number.
    image->xPixelsPerMetre = -5;
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, DumpBmpImage(image.get()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("BMP_FILE_HEADER\n"
              "bfType        = 0x4D42\n"
              "bfSize        = 0\n"
              "bfReserved1   = 0\n"
              "bfReserved2   = 0\n"
              "bfOffBits     = 0\n"
              "BMP_INFO_HEADER\n"
              "biSize        = 40\n"
              "biWidth       = 2\n"
              "biHeight      = 1\n"
              "biPlanes      = 1d\n"
              "biBitCount    = 2d\n"
              "biCompression = 0\n"
              "biSizeImage   = 4\n"
              "biXPixPerMeter= -5\n"
              "biYPixPerMeter= 0\n"
              "biClrUsed     = 4\n"
              "biClrImporant = 0\n"
              "BMP_PALETTES (R,G,B)\n"
              "[000]: (00,FF,00) (0C,0B,0A) (01,FD,02) (01,FC,03)\n",
              out);
    EXPECT_EQ(-1, DumpBmpImage(nullptr));
}

} // namespace
