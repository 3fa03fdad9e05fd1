/*
 * Writes generated pictures through WritePngFile into a temporary folder and checks the files in
 * two ways: by walking the raw chunks and by decoding them back to RGB. The expected colours come
 * straight from the source picture, so a swapped channel or a wrong row stride shows up as a
 * mismatch. The last tests cover the row callback and failing writes, which must return -1 and
 * leave an existing file as it was.
 */
#include "support/report/picture/PictureTestSupport.h"
#include "report/picture/PngWriter.h"

using namespace picturetest;

namespace {

// The chunks of a PNG file: type and data, in order.
std::vector<std::pair<std::string, std::vector<uint8_t>>> PngChunks(const std::vector<uint8_t>& file)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> chunks;
    // The walk starts after the 8-byte PNG signature. A chunk is a 4-byte length, a 4-byte type,
    // the data and a 4-byte CRC, so IHDR with its 13 data bytes puts the next chunk at 8 + 12 + 13
    // = 33.
    size_t at = 8;
    while (at + 12 <= file.size()) {
        const uint32_t length = BigU32(file, at);
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const auto data = file.begin() + static_cast<std::ptrdiff_t>(at + 8);
        chunks.emplace_back(type, std::vector<uint8_t>(data, data + length));
        at += 12 + length;
    }
    return chunks;
}

// The picture's colours as RGB bytes, top row first.
std::vector<uint8_t> ExpectedRgb(const Picture& picture)
{
    std::vector<uint8_t> rgb;
    const BmpImageDesc& d = picture.desc;
    for (int32_t y = 0; y < d.height; ++y) {
        const uint8_t* row = d.pixels + static_cast<size_t>(y) * d.rowBytes;
        for (int32_t x = 0; x < d.width; ++x) {
            // An 8-bit pixel is an index into the palette; otherwise the pixel is three bytes in
            // the row itself. Both are stored blue first, hence the 2, 1, 0 order below.
            const uint8_t* bgr = d.bitsPerPixel == 8 ? d.palette[row[x]] : row + x * 3;
            rgb.insert(rgb.end(), {bgr[2], bgr[1], bgr[0]});
        }
    }
    return rgb;
}

class PngWriterTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return folder_.Path(name); }
    std::string Host(const char* name) const { return folder_.Host(name); }
    TempFolder folder_;
};

struct PngCase {
    uint32_t bits;
    uint8_t colourType;
    size_t paletteBytes;
};

TEST_F(PngWriterTest, WritesPaletteAndRgbPicturesExactly)
{
    // A full palette is 256 entries of 3 bytes, 768 in all; colour type 2 stores RGB directly and
    // has no PLTE chunk.
    for (const PngCase& c : {PngCase{8, 3, 768}, PngCase{24, 2, 0}}) {
        SCOPED_TRACE(c.bits);
        const Picture picture = MakeGradient(203, 77, c.bits);
        ASSERT_EQ(0, WritePngFile(&picture.desc, Path("p.png").c_str(), nullptr));
        const auto chunks = PngChunks(FileBytes(Host("p.png")));
        ASSERT_FALSE(chunks.empty());
        ASSERT_EQ("IHDR", chunks[0].first);
        const std::vector<uint8_t>& ihdr = chunks[0].second;
        EXPECT_EQ(203u, BigU32(ihdr, 0));
        EXPECT_EQ(77u, BigU32(ihdr, 4));
        // The depth is per sample, so the 24-bit picture also has 8 here.
        EXPECT_EQ(8, ihdr[8]);
        EXPECT_EQ(c.colourType, ihdr[9]);
        EXPECT_EQ(0, ihdr[12]); // no interlace
        size_t palette = 0;
        for (const auto& [type, data] : chunks) {
            palette += type == "PLTE" ? data.size() : 0;
        }
        EXPECT_EQ(c.paletteBytes, palette);
        EXPECT_EQ("IEND", chunks.back().first);

        const Decoded decoded = DecodePng(Host("p.png"));
        EXPECT_EQ(203, decoded.width);
        EXPECT_EQ(77, decoded.height);
        EXPECT_EQ(ExpectedRgb(picture), decoded.rgb);
        if (HaveTool("pngcheck")) {
            EXPECT_EQ(0, lumidoc::util::test::RunCommand("pngcheck -q " + Quoted(Host("p.png")) + " >/dev/null"));
        }
    }
}

TEST_F(PngWriterTest, FourBitPalettePicturesKeepTheirDepth)
{
    Picture picture = MakeGradient(5, 2, 8);
    picture.desc.bitsPerPixel = 4;
    // Two rows of five 4-bit pixels, high nibble first, each padded to 4 bytes: 01 23 40 gives 0 1
    // 2 3 4 and F0 0E D0 gives 15 0 0 14 13.
    picture.bytes.assign({0x01, 0x23, 0x40, 0x00, 0xF0, 0x0E, 0xD0, 0x00});
    // The assign may have moved the buffer, so the pointer has to be taken again.
    picture.desc.pixels = picture.bytes.data();
    picture.desc.rowBytes = 4;
    ASSERT_EQ(0, WritePngFile(&picture.desc, Path("four.png").c_str(), nullptr));
    const auto chunks = PngChunks(FileBytes(Host("four.png")));
    EXPECT_EQ(4, chunks[0].second[8]);
    EXPECT_EQ(3, chunks[0].second[9]);
    const Decoded decoded = DecodePng(Host("four.png"));
    ASSERT_EQ(30u, decoded.rgb.size());
    const int indices[] = {0, 1, 2, 3, 4, 15, 0, 0, 14, 13};
    for (int i = 0; i < 10; ++i) {
        const uint8_t* bgr = picture.desc.palette[indices[i]];
        EXPECT_EQ(bgr[2], decoded.rgb[i * 3]) << i;
        EXPECT_EQ(bgr[0], decoded.rgb[i * 3 + 2]) << i;
    }
}

// Lives outside the test because the callback is a plain function pointer and its lambda cannot
// capture.
uint32_t rowsReported = 0;

TEST_F(PngWriterTest, ReportsEveryRowWritten)
{
    rowsReported = 0;
    const Picture picture = MakeGradient(10, 33, 24);
    ASSERT_EQ(0, WritePngFile(&picture.desc, Path("r.png").c_str(), [](png_struct_def*, uint32_t row, int) {
        rowsReported = row;
    }));
    EXPECT_EQ(33u, rowsReported);
}

TEST_F(PngWriterTest, FailuresKeepTheOldFile)
{
    WriteHostFile(Host("old.png"), "old");
    const Picture picture = MakeGradient(800, 600, 24);
    testing::internal::CaptureStderr();
    {
        // Caps the file size at 2000 bytes so that the write fails midway; the block lifts the cap
        // before the later checks.
        lumidoc::util::test::FileSizeLimit limit(2000);
        EXPECT_EQ(-1, WritePngFile(&picture.desc, Path("old.png").c_str(), nullptr));
    }
    testing::internal::GetCapturedStderr();
    Picture deep = MakeGradient(8, 8, 16);
    EXPECT_EQ(-1, WritePngFile(&deep.desc, Path("old.png").c_str(), nullptr));
    deep = MakeGradient(8, 8, 24);
    // Eight 24-bit pixels need 24 bytes, so a 20-byte row is refused.
    deep.desc.rowBytes = 20;
    EXPECT_EQ(-1, WritePngFile(&deep.desc, Path("old.png").c_str(), nullptr));
    EXPECT_EQ("old", ReadHostFile(Host("old.png")));
    // A failed write must leave no partial or temporary file beside the old one.
    EXPECT_EQ(std::vector<std::string>{"old.png"}, FolderNames(folder_.Host()));
    EXPECT_EQ(-1, WritePngFile(&picture.desc, Path("missing\\x.png").c_str(), nullptr));
}

} // namespace
