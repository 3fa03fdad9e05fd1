/*
 * Checks the JPEG files and Exif segments that the writer produces, by taking them apart byte by
 * byte, decoding them and asking command line tools. A file with Exif is the Exif segment, then a
 * JFXX segment with a small JPEG, then the complete picture stream, and SplitExifJpeg finds these
 * parts for the tests that need them. JPEG is lossy, so colours are compared with a tolerance.
 * Failed saves must return -1, keep the file that was there before and leave nothing else in the
 * folder.
 */
#include "support/report/picture/PictureTestSupport.h"
#include "report/picture/ExifBuilder.h"
#include "report/picture/JpegWriter.h"

#include <cstdlib>
#include <thread>
#include <tuple>

using namespace picturetest;

namespace {

// The two trailing zeros give no picture size, so the 800 and 600 that the exif tool reports later
// must come from the picture being written.
const ExifInfo kCameraInfo = {"QUENTARA", "KM5510", "1.02", "", "2024/05/06 07:08:09.123456", 0, 0};

// The parts of a file written with Exif: where each segment starts and
// what the JFXX segment holds.
struct ExifJpegLayout {
    size_t app0 = 0;
    uint32_t app0Length = 0;
    std::vector<uint8_t> thumbnail;
    // Offset of the picture's own start of image marker, right behind the thumbnail.
    size_t stream = 0;
};

// Works only on a file that starts with the start of image and one Exif segment, since each offset
// is derived from the length before it. Segment lengths are big-endian and count their own two
// bytes, so the segment after Exif starts at 4 plus its length.
ExifJpegLayout SplitExifJpeg(const std::vector<uint8_t>& file)
{
    ExifJpegLayout layout;
    layout.app0 = 4 + BigU16(file, 4);
    layout.app0Length = BigU16(file, layout.app0 + 2);
    // Ten bytes come before the thumbnail: the marker (2), the length (2), JFXX with its zero (5)
    // and the thumbnail kind (1).
    const size_t thumbnailStart = layout.app0 + 10;
    // Of those ten bytes the length counts eight. The other two reach over the start of image of
    // the picture behind the thumbnail. With a thumbnail of 3000 bytes the length is 3010: the
    // picture starts at app0 + 3010, and a reader that skips the segment continues at app0 + 3012.
    const size_t thumbnailLength = layout.app0Length - 10;
    layout.thumbnail.assign(file.begin() + static_cast<std::ptrdiff_t>(thumbnailStart),
                            file.begin() + static_cast<std::ptrdiff_t>(thumbnailStart + thumbnailLength));
    layout.stream = thumbnailStart + thumbnailLength;
    return layout;
}

// Width and height of a JPEG file as djpeg sees them ("P6\n<w> <h>\n...").
std::pair<int, int> DjpegSize(const std::string& hostPath)
{
    // Error text is dropped; if djpeg prints no picture, the scan matches nothing and the size
    // stays 0 x 0, which fails the comparison in the caller.
    const std::string ppm = CommandOutput("djpeg -pnm " + Quoted(hostPath) + " 2>/dev/null");
    int width = 0;
    int height = 0;
    std::sscanf(ppm.c_str(), "P6 %d %d", &width, &height);
    return {width, height};
}

class JpegWriterTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return folder_.Path(name); }
    std::string Host(const char* name) const { return folder_.Host(name); }
    TempFolder folder_;
};

// A single colour is used so that each decoded pixel, in both the thumbnail and the picture, can
// be held against the same value. Eight levels of tolerance cover the loss at quality 30.
TEST_F(JpegWriterTest, WritesExifThenThumbnailThenThePicture)
{
    const Colour colour{0x20, 0x90, 0xD0};
    const Picture screen = MakeSolid(800, 600, 8, colour);
    ASSERT_EQ(0, WriteJpegFileWithExif(&screen.desc, Path("s.jpg").c_str(), 30, &kCameraInfo));
    const std::vector<uint8_t> file = FileBytes(Host("s.jpg"));
    ASSERT_GT(file.size(), 1000u);
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE1}), std::vector<uint8_t>(file.begin(), file.begin() + 4));
    // The name follows the start of image, the segment marker and the length, two bytes each. Two
    // zero bytes then end it, and the TIFF data starts at offset 12 with II for little-endian.
    EXPECT_EQ("Exif", std::string(file.begin() + 6, file.begin() + 10));
    EXPECT_EQ("II", std::string(file.begin() + 12, file.begin() + 14));

    const ExifJpegLayout layout = SplitExifJpeg(file);
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0xE0}), std::vector<uint8_t>(file.begin() + layout.app0, file.begin() + layout.app0 + 2));
    EXPECT_EQ("JFXX", std::string(file.begin() + layout.app0 + 4, file.begin() + layout.app0 + 8));
    EXPECT_EQ(0, file[layout.app0 + 8]);
    // In a JFXX segment, 0x10 says that the thumbnail is itself coded as JPEG.
    EXPECT_EQ(0x10, file[layout.app0 + 9]);
    // The length is the thumbnail's + 10, so that skipping it lands on the
    // picture stream's own APP0 right after its start of image.
    EXPECT_EQ(layout.thumbnail.size() + 10, layout.app0Length);
    EXPECT_EQ(0xFF, layout.thumbnail[0]);
    EXPECT_EQ(0xD8, layout.thumbnail[1]);
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0}),
              std::vector<uint8_t>(file.begin() + layout.stream, file.begin() + layout.stream + 4));
    EXPECT_EQ(layout.app0 + 2 + layout.app0Length, layout.stream + 2);

    const Decoded thumbnail = DecodeJpeg(layout.thumbnail.data(), layout.thumbnail.size());
    EXPECT_EQ(160, thumbnail.width);
    EXPECT_EQ(120, thumbnail.height);
    const Decoded picture = DecodeJpeg(file.data() + layout.stream, file.size() - layout.stream);
    ASSERT_EQ(800, picture.width);
    ASSERT_EQ(600, picture.height);
    for (const Decoded* decoded : {&thumbnail, &picture}) {
        for (size_t i = 0; i < decoded->rgb.size(); i += 3) {
            ASSERT_NEAR(colour.red, decoded->rgb[i], 8) << i;
            ASSERT_NEAR(colour.green, decoded->rgb[i + 1], 8) << i;
            ASSERT_NEAR(colour.blue, decoded->rgb[i + 2], 8) << i;
        }
    }
    // The thumbnail is made by way of a scratch file, which must be gone when the save is done.
    EXPECT_EQ(std::vector<std::string>{"s.jpg"}, FolderNames(folder_.Host()));
}

TEST_F(JpegWriterTest, ToolsReadTheExifFile)
{
    if (!HaveTool("djpeg") || !HaveTool("exif")) {
        GTEST_SKIP() << "djpeg or exif is not installed";
    }
    const Picture screen = MakeGradient(800, 600, 8);
    ASSERT_EQ(0, WriteJpegFileWithExif(&screen.desc, Path("t.jpg").c_str(), 30, &kCameraInfo));
    // This proves that an ordinary decoder passes over both leading segments and finds the large
    // picture and not the thumbnail.
    EXPECT_EQ(std::make_pair(800, 600), DjpegSize(Host("t.jpg")));
    const std::vector<uint8_t> file = FileBytes(Host("t.jpg"));
    const ExifJpegLayout layout = SplitExifJpeg(file);
    // The embedded bytes have to work as a file of their own, so they are saved alone and given to
    // the same tool.
    WriteHostFile(Host("thumb.jpg"), std::string(layout.thumbnail.begin(), layout.thumbnail.end()));
    EXPECT_EQ(std::make_pair(160, 120), DjpegSize(Host("thumb.jpg")));

    const std::string tags = CommandOutput("exif -m " + Quoted(Host("t.jpg")) + " 2>&1");
    for (const char* line : {"Manufacturer\tQUENTARA", "Model\tKM5510", "Software\t1.02", "Image Description\t",
                             "Date and Time (Original)\t2024/05/06 07:08:09.123456", "Pixel X Dimension\t800",
                             "Pixel Y Dimension\t600", "Color Space\tsRGB", "X-Resolution\t96", "Y-Resolution\t96",
                             "Resolution Unit\tInch"}) {
        EXPECT_NE(std::string::npos, tags.find(line)) << line << "\n" << tags;
    }
    // The debug output names the byte order: Intel stands for the II at the start of the TIFF
    // data.
    const std::string order = CommandOutput("exif -d " + Quoted(Host("t.jpg")) + " 2>&1");
    EXPECT_NE(std::string::npos, order.find("Intel")) << order;
}

// Each axis has its own step, the size divided by 160 or 120 and rounded down, but at least 1. For
// 1000 x 500 the steps are 6 and 4, which gives 166 x 125, so the proportions may shift a little
// and the result may exceed 160 x 120. A picture of 161 x 121 has steps of 1 and keeps its size.
TEST_F(JpegWriterTest, ThumbnailStepsAreWholeDivisions)
{
    const std::tuple<int, int, int, int> cases[] = {
        {800, 600, 160, 120}, {640, 480, 160, 120}, {1000, 500, 166, 125}, {100, 50, 100, 50}, {161, 121, 161, 121}};
    for (const auto& [width, height, thumbWidth, thumbHeight] : cases) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const Picture picture = MakeGradient(width, height, 24);
        uint8_t* bytes = nullptr;
        size_t size = 0;
        ASSERT_EQ(0, MakeJpegThumbnail(&bytes, &size, &picture.desc, Path("scratch.jpg").c_str()));
        const Decoded thumbnail = DecodeJpeg(bytes, size);
        // The caller owns the buffer and has to release it with free, after the last use of its
        // bytes.
        std::free(bytes);
        EXPECT_EQ(thumbWidth, thumbnail.width);
        EXPECT_EQ(thumbHeight, thumbnail.height);
        // The scratch path is only a working place: nothing may remain there once the bytes are in
        // memory.
        EXPECT_TRUE(FolderNames(folder_.Host()).empty());
    }
}

TEST_F(JpegWriterTest, PlainJpegDecodesToThePicture)
{
    const Colour colour{0x20, 0x90, 0xD0};
    const Picture picture = MakeSolid(64, 48, 24, colour);
    const std::vector<uint8_t> before = picture.bytes;
    ASSERT_EQ(0, WriteJpegFile(&picture.desc, Path("p.jpg").c_str(), 95));
    const std::vector<uint8_t> file = FileBytes(Host("p.jpg"));
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0}), std::vector<uint8_t>(file.begin(), file.begin() + 4));
    const Decoded decoded = DecodeJpeg(file.data(), file.size());
    ASSERT_EQ(64, decoded.width);
    ASSERT_EQ(48, decoded.height);
    // Red and blue in place (the writer turns the codec's blue, green, red round).
    const uint8_t* pixel = &decoded.rgb[(24 * 64 + 32) * 3];
    EXPECT_NEAR(colour.red, pixel[0], 8);
    EXPECT_NEAR(colour.green, pixel[1], 8);
    EXPECT_NEAR(colour.blue, pixel[2], 8);
    // The caller's pixels are left as they were.
    EXPECT_EQ(before, picture.bytes);
}

// The JPEG library's own handler for fatal errors ends the process, so merely reaching the checks
// after these two calls shows that the writer turns such an error into a -1.
TEST_F(JpegWriterTest, ALibraryErrorFailsTheSaveAndKeepsTheOldFile)
{
    WriteHostFile(Host("big.jpg"), "old");
    // 70,000 rows are more than a JPEG stream can hold.
    const Picture tall = MakeGradient(1, 70000, 8);
    // The library reports its message on stderr, which has to be captured before the first call
    // that fails.
    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, WriteJpegFile(&tall.desc, Path("big.jpg").c_str(), 30));
    EXPECT_EQ(-1, WriteJpegFileWithExif(&tall.desc, Path("big.jpg").c_str(), 30, &kCameraInfo));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, messages.find("Maximum supported image dimension")) << messages;
    EXPECT_EQ("old", ReadHostFile(Host("big.jpg")));
    EXPECT_EQ(std::vector<std::string>{"big.jpg"}, FolderNames(folder_.Host()));
    // The process goes on writing.
    const Picture picture = MakeGradient(16, 16, 24);
    // The same path is used again, so a leftover of the failed saves would get in the way here.
    EXPECT_EQ(0, WriteJpegFile(&picture.desc, Path("big.jpg").c_str(), 30));
}

// At quality 100 a picture of 800 x 600 needs more than the 20000 bytes allowed, so the failure
// comes in the middle of the output and not when the file is opened.
TEST_F(JpegWriterTest, AShortWriteFailsTheSaveAndKeepsTheOldFile)
{
    WriteHostFile(Host("full.jpg"), "old");
    const Picture picture = MakeGradient(800, 600, 24);
    testing::internal::CaptureStderr();
    {
        lumidoc::util::test::FileSizeLimit limit(20000);
        EXPECT_EQ(-1, WriteJpegFile(&picture.desc, Path("full.jpg").c_str(), 100));
        EXPECT_EQ(-1, WriteJpegFileWithExif(&picture.desc, Path("full.jpg").c_str(), 100, &kCameraInfo));
    }
    // Ends the capture; the text itself is of no interest in this test.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ("old", ReadHostFile(Host("full.jpg")));
    EXPECT_EQ(std::vector<std::string>{"full.jpg"}, FolderNames(folder_.Host()));
    // The limit is no longer in force here: this save fails because the folder does not exist.
    EXPECT_EQ(-1, WriteJpegFile(&picture.desc, Path("missing\\x.jpg").c_str(), 30));
}

// BuildExifData gives the payload from the Exif name onwards. BuildExifSegment puts six bytes
// before it: start of image, segment marker and length. The length field counts itself but not the
// marker, hence the payload plus 2.
TEST(ExifBuilderTest, SegmentWrapsTheData)
{
    uint8_t* data = nullptr;
    uint32_t dataLength = 0;
    ASSERT_EQ(0, BuildExifData(&kCameraInfo, &data, &dataLength));
    const std::vector<uint8_t> expected(data, data + dataLength);
    EXPECT_EQ("Exif", std::string(expected.begin(), expected.begin() + 4));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 'I', 'I', 42, 0}), std::vector<uint8_t>(expected.begin() + 4, expected.begin() + 10));

    uint8_t segment[kExifSegmentCapacity];
    uint32_t length = 0;
    ASSERT_EQ(0, BuildExifSegment(&kCameraInfo, segment, &length));
    EXPECT_EQ(6 + dataLength, length);
    const std::vector<uint8_t> bytes(segment, segment + length);
    EXPECT_EQ((std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE1}), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4));
    EXPECT_EQ(dataLength + 2, BigU16(bytes, 4));
    EXPECT_EQ(expected.size(), bytes.size() - 6);
}

// Only the segment has a fixed capacity. The same 600 characters are accepted by BuildExifData,
// which allocates as much as it needs, so the refusal comes from the copy into the segment.
TEST(ExifBuilderTest, TextsTooLongForTheSegmentFail)
{
    const std::string longText(600, 'x');
    ExifInfo info = kCameraInfo;
    info.description = longText.c_str();
    uint8_t segment[kExifSegmentCapacity];
    uint32_t length = 0;
    EXPECT_EQ(-1, BuildExifSegment(&info, segment, &length));
    uint8_t* data = nullptr;
    uint32_t dataLength = 0;
    EXPECT_EQ(0, BuildExifData(&info, &data, &dataLength));
    EXPECT_GT(dataLength, 600u);
}

// Segments built on several threads at once are whole and alike.
TEST(ExifBuilderTest, BuildsOnSeveralThreads)
{
    // Built before the threads start and only read by them, so it can be shared without a lock.
    uint8_t reference[kExifSegmentCapacity];
    uint32_t referenceLength = 0;
    ASSERT_EQ(0, BuildExifSegment(&kCameraInfo, reference, &referenceLength));
    bool alike[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (bool& same : alike) {
        // The pointer is captured by value, which gives each thread its own element of the array
        // to write to.
        threads.emplace_back([&, flag = &same] {
            // A round compares the total length and the first ten bytes, which are the two
            // markers, the segment length and the letters Exif.
            for (int i = 0; i < 200; ++i) {
                uint8_t segment[kExifSegmentCapacity];
                uint32_t length = 0;
                *flag = *flag && BuildExifSegment(&kCameraInfo, segment, &length) == 0 && length == referenceLength &&
                        std::memcmp(segment, reference, 10) == 0;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (bool same : alike) {
        EXPECT_TRUE(same);
    }
}

} // namespace
