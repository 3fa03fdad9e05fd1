#include "support/report/picture/PictureTestSupport.h"
#include "report/picture/ExifBuilder.h"
#include "report/picture/JpegFile.h"
#include "report/picture/JpegWriter.h"

#include <hpdf.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

using namespace picturetest;

namespace {

// Whether the PDF library itself takes the file as a JPEG image with a
// size. (A file that ends before its frame header is taken without one: an
// image no viewer can show.)
bool PdfLibraryPlacesJpeg(const std::string& hostPath)
{
    HPDF_Doc document = HPDF_New(nullptr, nullptr);
    if (document == nullptr) {
        return false;
    }
    HPDF_Image image = HPDF_LoadJpegImageFromFile(document, hostPath.c_str());
    const bool placed = image != nullptr && HPDF_Image_GetWidth(image) > 0 && HPDF_Image_GetHeight(image) > 0;
    HPDF_Free(document);
    return placed;
}

// A start of image, then the segments given as bytes.
std::string JpegBytes(std::string_view segments)
{
    return std::string("\xFF\xD8", 2) + std::string(segments);
}

// A frame header segment: marker, length 8 + 3 per component, 8 bits,
// 1 x 1 pixels, and the components.
std::string JpegFrame(unsigned char marker, unsigned char components)
{
    std::string frame = {'\xFF', static_cast<char>(marker), '\0', static_cast<char>(8 + 3 * components), '\x08',
                         '\0',   '\x01',                    '\0', '\x01', static_cast<char>(components)};
    for (unsigned char n = 1; n <= components; ++n) {
        frame += {static_cast<char>(n), '\x11', '\0'};
    }
    return frame;
}

class JpegFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return folder_.Path(name); }
    std::string Host(const char* name) const { return folder_.Host(name); }
    TempFolder folder_;
};

TEST_F(JpegFileTest, PicturesOfTheWriterArePlaceable)
{
    const Picture picture = MakeGradient(64, 48, 24);
    ASSERT_EQ(0, WriteJpegFile(&picture.desc, Path("plain.jpg").c_str(), 80));
    // Exif and the thumbnail's segment stand before the frame header.
    const ExifInfo info = {"QUENTARA", "KM5510", "1.02", "", "2024/05/06 07:08:09.123456", 0, 0};
    ASSERT_EQ(0, WriteJpegFileWithExif(&picture.desc, Path("exif.jpg").c_str(), 80, &info));
    for (const char* name : {"plain.jpg", "exif.jpg"}) {
        EXPECT_EQ(DescribeUnreadableJpegFile(Path(name).c_str()), "") << name;
        EXPECT_EQ(DescribeUnreadableJpegFile(Host(name).c_str()), "") << name;
        EXPECT_TRUE(PdfLibraryPlacesJpeg(Host(name))) << name;
    }
}

// A refused file is one the library refuses or takes without a size, with
// the reason in words, or one it takes but whose picture can not be decoded
// whole (the page would show it grey): a header without its picture data.
TEST_F(JpegFileTest, RefusesWhatThePdfLibraryRefusesWithWhy)
{
    const std::string comment = std::string("\xFF\xFE\0\x06", 4) + "note";
    // A scan header, coded data and the end of the picture.
    const std::string scan = std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x12\x34\x56\xFF\xD9", 15);
    const struct {
        const char* name;
        std::string bytes;
        const char* told;
    } cases[] = {
        {"grey", JpegBytes(JpegFrame(0xC0, 1)), "it is truncated: its picture data ends early"},
        {"cmyk-progressive", JpegBytes(comment + JpegFrame(0xC2, 4)), "it is truncated: its picture data ends early"},
        {"png", "\x89PNG\r\n\x1A\n", "it is not a JPEG picture"},
        {"empty", "", "it is not a JPEG picture"},
        {"start only", JpegBytes(""), "it is truncated before its picture header"},
        {"segment past the end", JpegBytes(std::string("\xFF\xE0\x40\x00", 4) + "JFIF"),
         "it is truncated before its picture header"},
        {"frame cut", JpegBytes(JpegFrame(0xC0, 3).substr(0, 7)), "it is truncated in its picture header"},
        {"two components", JpegBytes(JpegFrame(0xC0, 2)),
         "its colour format is not supported (only grey, RGB or CMYK)"},
        {"lossless", JpegBytes(JpegFrame(0xC3, 3) + scan),
         "its JPEG kind is not supported (only baseline, extended or progressive JPEG)"},
        {"scan first", JpegBytes(scan), "its JPEG kind is not supported (only baseline, extended or progressive JPEG)"},
        {"lost marker", JpegBytes(std::string("\x12\x34\x00\x04\x00\x00", 6) + JpegFrame(0xC0, 3)),
         "it is damaged before its picture header"},
    };
    for (const auto& c : cases) {
        WriteHostFile(Host(c.name), c.bytes);
        EXPECT_EQ(DescribeUnreadableJpegFile(Path(c.name).c_str()), c.told) << c.name;
        const bool headerOnly = std::string(c.name) == "grey" || std::string(c.name) == "cmyk-progressive";
        EXPECT_EQ(PdfLibraryPlacesJpeg(Host(c.name)), headerOnly) << c.name;
    }
}

// A picture cut off after its header, or whose data is broken, is refused:
// the library would place it and the page show it grey.
TEST_F(JpegFileTest, APictureThatDoesNotDecodeWholeIsRefused)
{
    const Picture picture = MakeGradient(200, 80, 24);
    ASSERT_EQ(0, WriteJpegFile(&picture.desc, Path("whole.jpg").c_str(), 95));
    std::ifstream in(Host("whole.jpg"), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WriteHostFile(Host("cut.jpg"), whole.substr(0, whole.size() / 2));
    EXPECT_EQ(DescribeUnreadableJpegFile(Path("whole.jpg").c_str()), "");
    EXPECT_EQ(DescribeUnreadableJpegFile(Path("cut.jpg").c_str()), "it is truncated: its picture data ends early");
    EXPECT_TRUE(PdfLibraryPlacesJpeg(Host("cut.jpg"))) << "the library alone would place it";
}

TEST_F(JpegFileTest, AnythingButARegularFileCannotBeOpened)
{
    ASSERT_EQ(mkfifo(Host("pipe.jpg").c_str(), 0600), 0); // an open would wait for a writer
    std::filesystem::create_directory(Host("folder.jpg"));
    for (const char* name : {"missing.jpg", "pipe.jpg", "folder.jpg"}) {
        EXPECT_EQ(DescribeUnreadableJpegFile(Path(name).c_str()), "it cannot be opened as a file") << name;
    }
}

} // namespace
