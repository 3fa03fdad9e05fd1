#include "support/report/picture/PictureTestSupport.h"
#include "report/picture/BmpFile.h"

#include <cctype>
#include <climits>
#include <filesystem>
#include <sys/stat.h>

using namespace picturetest;

namespace {

class BmpFileTest : public ::testing::Test {
protected:
    // Writes the picture (rows as given, i.e. bottom-up) and gives the file's bytes.
    std::vector<uint8_t> WritePicture(const Picture& picture, const std::string& name)
    {
        ImagePtr image = NewImage();
        EXPECT_EQ(0, SetBmpImagePixels(image.get(), &picture.desc));
        EXPECT_EQ(0, WriteBmpFile(image.get(), folder_.Path(name).c_str()));
        return FileBytes(folder_.Host(name));
    }

    TempFolder folder_;
};

TEST_F(BmpFileTest, Writes24BitHeaderWithoutPalette)
{
    const std::vector<uint8_t> file = WritePicture(MakeGradient(320, 240, 24), "a.bmp");
    ASSERT_EQ(230454u, file.size());
    EXPECT_EQ('B', file[0]);
    EXPECT_EQ('M', file[1]);
    EXPECT_EQ(230454u, LittleU32(file, 2));
    EXPECT_EQ(0u, LittleU32(file, 6));
    EXPECT_EQ(54u, LittleU32(file, 10));
    EXPECT_EQ(40u, LittleU32(file, 14));
    EXPECT_EQ(320u, LittleU32(file, 18));
    EXPECT_EQ(240u, LittleU32(file, 22));
    EXPECT_EQ(0x00180001u, LittleU32(file, 26)); // planes 1, 24 bits
    EXPECT_EQ(0u, LittleU32(file, 30));
    EXPECT_EQ(230400u, LittleU32(file, 34));
    EXPECT_EQ(3780u, LittleU32(file, 38));
    EXPECT_EQ(3780u, LittleU32(file, 42));
    EXPECT_EQ(0u, LittleU32(file, 46));
    EXPECT_EQ(0u, LittleU32(file, 50));
}

TEST_F(BmpFileTest, Writes8BitWithFullPalette)
{
    const Picture picture = MakeGradient(800, 600, 8);
    const std::vector<uint8_t> file = WritePicture(picture, "b.bmp");
    ASSERT_EQ(1078u + 480000u, file.size());
    EXPECT_EQ(1078u, LittleU32(file, 10));
    EXPECT_EQ(256u, LittleU32(file, 46));
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(0, std::memcmp(&file[54 + i * 4], picture.desc.palette[i], 3)) << i;
        EXPECT_EQ(0, file[54 + i * 4 + 3]);
    }
}

TEST_F(BmpFileTest, PadsRowsToFourBytes)
{
    ImagePtr image = NewImage();
    const Picture picture = MakeGradient(321, 2, 24);
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &picture.desc));
    BmpImageDesc info{};
    ASSERT_EQ(0, GetBmpImageInfo(image.get(), &info));
    EXPECT_EQ(964, info.rowBytes);
    EXPECT_EQ(54 + 964 * 2, GetBmpFileSize(image.get()));
}

TEST_F(BmpFileTest, HeaderSizeFollowsDepth)
{
    ImagePtr image = NewImage();
    const std::pair<uint16_t, uint32_t> cases[] = {{1, 62}, {2, 70}, {4, 118}, {8, 1078}, {16, 54}, {24, 54}, {32, 54}};
    for (const auto& [bits, size] : cases) {
        image->bitsPerPixel = bits;
        EXPECT_EQ(size, GetBmpHeaderSize(image.get())) << bits;
    }
}

// Every depth: written, read back byte for byte, and pixels taken straight
// from the file's bottom-up rows have the gradient's colours.
TEST_F(BmpFileTest, RoundTripsEveryDepthPixelForPixel)
{
    for (const uint32_t bits : {8u, 16u, 24u, 32u}) {
        SCOPED_TRACE(bits);
        const Picture picture = MakeGradient(37, 23, bits);
        const std::string name = "g" + std::to_string(bits) + ".bmp";
        const std::vector<uint8_t> file = WritePicture(picture, name);

        ImagePtr back = NewImage();
        ASSERT_EQ(0, ReadBmpFile(back.get(), folder_.Path(name).c_str()));
        EXPECT_EQ(37, back->width);
        EXPECT_EQ(23, back->height);
        EXPECT_EQ(bits, back->bitsPerPixel);
        ASSERT_EQ(static_cast<int32_t>(picture.bytes.size()), back->pixelBytes);
        EXPECT_EQ(0, std::memcmp(picture.bytes.data(), back->pixels, picture.bytes.size()));
        if (bits == 8) {
            EXPECT_EQ(0, std::memcmp(picture.desc.palette, back->palette, sizeof(BmpPalette)));
        }

        const uint32_t offset = LittleU32(file, 10);
        const auto rowBytes = static_cast<size_t>(picture.desc.rowBytes);
        for (const auto& [x, y] : {std::pair{0, 0}, {36, 0}, {5, 9}, {36, 22}, {17, 22}}) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const size_t row = offset + static_cast<size_t>(y) * rowBytes;
            if (bits == 8) {
                const uint8_t index = file[row + x];
                EXPECT_EQ(GradientIndex(x, y), index);
                EXPECT_EQ(Colour({index, static_cast<uint8_t>(255 - index), static_cast<uint8_t>(index / 2)}),
                          Colour({file[54 + index * 4], file[55 + index * 4], file[56 + index * 4]}));
            } else if (bits == 16) {
                const uint32_t word = file[row + x * 2] | (uint32_t{file[row + x * 2 + 1]} << 8);
                const Colour c = GradientColour(x, y);
                EXPECT_EQ(c.blue >> 3, word & 31);
                EXPECT_EQ(c.green >> 3, (word >> 5) & 31);
                EXPECT_EQ(c.red >> 3, (word >> 10) & 31);
            } else {
                const size_t at = row + static_cast<size_t>(x) * (bits / 8);
                EXPECT_EQ(GradientColour(x, y), Colour({file[at], file[at + 1], file[at + 2]}));
            }
        }
    }
}

TEST_F(BmpFileTest, FailedWriteKeepsTheOldFile)
{
    WriteHostFile(folder_.Host("keep.bmp"), "old contents");
    ImagePtr image = NewImage();
    const Picture picture = MakeGradient(320, 240, 24);
    ASSERT_EQ(0, SetBmpImagePixels(image.get(), &picture.desc));
    {
        lumidoc::util::test::FileSizeLimit limit(100000);
        EXPECT_EQ(-1, WriteBmpFile(image.get(), folder_.Path("keep.bmp").c_str()));
    }
    EXPECT_EQ("old contents", ReadHostFile(folder_.Host("keep.bmp")));
    EXPECT_EQ(std::vector<std::string>{"keep.bmp"}, FolderNames(folder_.Host()));
    EXPECT_EQ(-1, WriteBmpFile(image.get(), folder_.Path("missing\\x.bmp").c_str()));
}

TEST_F(BmpFileTest, WriteReplacesAnExistingFile)
{
    WriteHostFile(folder_.Host("old.bmp"), "old contents");
    const std::vector<uint8_t> file = WritePicture(MakeGradient(4, 4, 24), "old.bmp");
    EXPECT_EQ(54u + 48u, file.size());
}

TEST_F(BmpFileTest, IsBmpFileNeedsBmAndFourteenBytes)
{
    WriteHostFile(folder_.Host("ok.bmp"), std::string("BM") + std::string(12, '\0'));
    WriteHostFile(folder_.Host("short.bmp"), std::string("BM") + std::string(11, '\0'));
    WriteHostFile(folder_.Host("other.bmp"), std::string("MB") + std::string(12, '\0'));
    EXPECT_EQ(0, IsBmpFile(folder_.Path("ok.bmp").c_str()));
    EXPECT_EQ(-1, IsBmpFile(folder_.Path("short.bmp").c_str()));
    EXPECT_EQ(-1, IsBmpFile(folder_.Path("other.bmp").c_str()));
    EXPECT_EQ(-1, IsBmpFile(folder_.Path("none.bmp").c_str()));
}

TEST_F(BmpFileTest, ReadsATopDownFileWithPositiveHeightAndRowsAsStored)
{
    const Picture picture = MakeGradient(5, 3, 24);
    std::vector<uint8_t> file = WritePicture(picture, "td.bmp");
    const int32_t negative = -3;
    std::memcpy(&file[22], &negative, 4);
    WriteHostFile(folder_.Host("td.bmp"), std::string(file.begin(), file.end()));

    ImagePtr image = NewImage();
    ASSERT_EQ(0, ReadBmpFile(image.get(), folder_.Path("td.bmp").c_str()));
    EXPECT_EQ(3, image->height);
    EXPECT_EQ(0, std::memcmp(picture.bytes.data(), image->pixels, picture.bytes.size()));
}

// A logo path in a preset may name a FIFO: the reader refuses it at once
// instead of waiting for ever for a writer.
TEST_F(BmpFileTest, ReadAndTestRefuseAnythingButARegularFile)
{
    ASSERT_EQ(mkfifo(folder_.Host("pipe.bmp").c_str(), 0600), 0);
    std::filesystem::create_directory(folder_.Host("dir.bmp"));
    for (const char* name : {"pipe.bmp", "dir.bmp"}) {
        ImagePtr image = NewImage();
        EXPECT_EQ(-1, ReadBmpFile(image.get(), folder_.Path(name).c_str())) << name;
        EXPECT_EQ(image->pixels, nullptr);
        EXPECT_EQ(-1, IsBmpFile(folder_.Path(name).c_str())) << name;
    }
}

TEST_F(BmpFileTest, ReadRefusesAContextThatHoldsPixels)
{
    WritePicture(MakeGradient(5, 3, 24), "p.bmp");
    ImagePtr image = NewImage();
    ASSERT_EQ(0, ReadBmpFile(image.get(), folder_.Path("p.bmp").c_str()));
    EXPECT_EQ(-1, ReadBmpFile(image.get(), folder_.Path("p.bmp").c_str()));
}

// Headers the reader must refuse, each a change to a valid 8 x 4 24-bit file.
struct BadBmpCase {
    const char* what;
    size_t offset;
    int32_t value;
    int width; // bytes written at offset: 2 or 4
    size_t cut; // bytes removed from the end
    const char* cause; // how the refusal is told to the user
};

class BmpFileRefusalTest : public BmpFileTest, public ::testing::WithParamInterface<BadBmpCase> {};

TEST_P(BmpFileRefusalTest, RefusesWithoutReadingPastTheFile)
{
    const BadBmpCase& bad = GetParam();
    std::vector<uint8_t> file = WritePicture(MakeGradient(8, 4, 24), "bad.bmp");
    std::memcpy(&file[bad.offset], &bad.value, static_cast<size_t>(bad.width));
    file.resize(file.size() - bad.cut);
    WriteHostFile(folder_.Host("bad.bmp"), std::string(file.begin(), file.end()));

    ImagePtr image = NewImage();
    EXPECT_EQ(-1, ReadBmpFile(image.get(), folder_.Path("bad.bmp").c_str()));
    EXPECT_EQ(nullptr, image->pixels);
    const std::string told = DescribeUnreadableBmpFile(folder_.Path("bad.bmp").c_str());
    EXPECT_EQ(told.rfind(bad.cause, 0), 0u) << told;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BmpFileRefusalTest,
    ::testing::Values(
        BadBmpCase{"type", 0, 0x4D4D, 2, 0, "it is not a BMP picture"},
        BadBmpCase{"reserved", 6, 1, 2, 0, "its BMP variant is not supported"},
        BadBmpCase{"core header", 14, 12, 4, 0, "its BMP variant is not supported"},
        BadBmpCase{"planes", 26, 2, 2, 0, "its colour depth is not supported"},
        BadBmpCase{"depth 3", 28, 3, 2, 0, "its colour depth is not supported"},
        BadBmpCase{"rle", 30, 1, 4, 0, "compressed BMP pictures are not supported"},
        BadBmpCase{"width 0", 18, 0, 4, 0, "its size is outside 1 to 16384 pixels"},
        BadBmpCase{"width negative", 18, -8, 4, 0, "its size is outside"},
        BadBmpCase{"height 0", 22, 0, 4, 0, "its size is outside"},
        BadBmpCase{"height min", 22, INT_MIN, 4, 0, "its size is outside"},
        BadBmpCase{"width over limit", 18, 16385, 4, 0, "its size is outside"},
        BadBmpCase{"height over limit", 22, 16385, 4, 0, "its size is outside"},
        BadBmpCase{"top-down over limit", 22, -16385, 4, 0, "its size is outside"},
        BadBmpCase{"largest picture, tiny file", 18, 16384, 4, 0, "it is truncated (150 of the "},
        BadBmpCase{"short pixel data", 0, 0x4D42, 2, 1, "it is truncated (149 of the 150 bytes its header gives)"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(BmpFileTest, RefusesCoreHeaderFileAndHeadersCutShort)
{
    // A 12-byte core header file: 14 + 12 bytes of headers, then pixels.
    std::string core = std::string("BM") + std::string(8, '\0') + std::string("\x1a\0\0\0", 4);
    core += std::string("\x0c\0\0\0\x02\0\x02\0\x01\0\x18\0", 12) + std::string(16, '\x7f');
    WriteHostFile(folder_.Host("core.bmp"), core);
    WriteHostFile(folder_.Host("cut.bmp"), std::string("BM") + std::string(40, '\0'));
    ImagePtr image = NewImage();
    EXPECT_EQ(-1, ReadBmpFile(image.get(), folder_.Path("core.bmp").c_str()));
    EXPECT_EQ(-1, ReadBmpFile(image.get(), folder_.Path("cut.bmp").c_str()));
    EXPECT_EQ(-1, ReadBmpFile(image.get(), folder_.Path("absent.bmp").c_str()));
    EXPECT_EQ(-1, ReadBmpFile(image.get(), folder_.Path().c_str()));
    EXPECT_EQ(DescribeUnreadableBmpFile(folder_.Path("cut.bmp").c_str()),
              "it is too short for a BMP picture (42 bytes)");
    EXPECT_EQ(DescribeUnreadableBmpFile(folder_.Path().c_str()), "it cannot be opened as a file");
    WritePicture(MakeGradient(8, 4, 24), "good.bmp");
    EXPECT_EQ(DescribeUnreadableBmpFile(folder_.Path("good.bmp").c_str()), "");
}

TEST_F(BmpFileTest, ReadsPaletteWithFourthByteCleared)
{
    const Picture picture = MakeGradient(6, 2, 8);
    std::vector<uint8_t> file = WritePicture(picture, "pal.bmp");
    file[54 + 3] = 0x99;
    WriteHostFile(folder_.Host("pal.bmp"), std::string(file.begin(), file.end()));
    ImagePtr image = NewImage();
    ASSERT_EQ(0, ReadBmpFile(image.get(), folder_.Path("pal.bmp").c_str()));
    EXPECT_EQ(0, image->palette[0][3]);
    EXPECT_EQ(picture.desc.palette[255][2], image->palette[255][2]);
}

} // namespace
