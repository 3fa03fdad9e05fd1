// The REMote group: the run-length code and the deflated image of the screen
// surface, the palette of the display driver and pointer events in a test
// mailbox, through the exchange and the real tree.

#include "ServiceCommandsFixture.h"
#include "support/remote/ScreenPicture.h"

#include "gfx/DisplaySurfaces.h"
#include "platform/kernel/Kernel.h"
#include "platform/util/ZipCrypt.h"
#include "platform/util/ZipRecord.h"
#include "remote/tree/RemoteScreenCommandExecutors.h"

#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using remote_test::DecodeRunLength;
using remote_tree_test::ServiceCommandsTest;

// The screen has one byte per pixel, and the expected lengths below rest on 600 rows of 800 bytes.
constexpr size_t kScreenBytes = kRemoteScreenBytes;
constexpr size_t kRowBytes = kRemoteScreenWidth;

// A row in which no two neighbouring bytes are equal.
std::vector<uint8_t> BusyRow()
{
    // The values run from 0 to 250 and start again at 0, so neighbours differ at the wrap too. The
    // last byte, at index 799, is 799 - 3 * 251 = 46.
    std::vector<uint8_t> row(kRowBytes);
    for (size_t i = 0; i < row.size(); ++i) {
        row[i] = static_cast<uint8_t>(i % 251);
    }
    return row;
}

// Codes an image directly, without the exchange, and returns the length including the final pair.
// The width must divide the image size. The buffer allows two bytes for each pixel, the cost of a
// run of one, plus the final pair; it is not cut to the returned length, so callers do that
// themselves.
uint32_t Encode(const std::vector<uint8_t>& image, std::vector<uint8_t>& code, int32_t width)
{
    code.assign(2 * image.size() + 2, 0);
    const auto height = static_cast<int32_t>(image.size() / static_cast<size_t>(width));
    return cCommRemScreenQueryOnly::EncodeRunLength(code.data(), image.data(), width, height);
}

// Tests paint the real screen surface and read it back through the exchange, or pass small images
// straight to the encoder. The code is made of pairs (count, value) for runs and of (0, n)
// followed by n literal bytes; the pair (0, 0) ends it.
class RemoteScreenCommandsTest : public ServiceCommandsTest {
protected:
    RemoteScreenCommandsTest()
    {
        // The display is opened before the pointer to its screen surface is fetched, and Paint
        // writes through that pointer.
        OpenDisplay();
        screen = GetSurfacePixels(kScreenSurfaceId);
    }

    // Copies a whole screen whatever the size of the vector, so the image must hold at least
    // kScreenBytes.
    void Paint(const std::vector<uint8_t>& image) const { std::memcpy(screen, image.data(), kScreenBytes); }
    // The block's data after its "#<n><length>" header, which must be the
    // expected one; the reply ends with a line feed.
    static std::string BlockData(const std::string& reply, const std::string& header)
    {
        // The reply must be at least as long as the header plus the line feed, or the length
        // computed below wraps round. For the palette it is 774 - 5 - 1 = 768.
        EXPECT_EQ(reply.substr(0, header.size()), header);
        EXPECT_EQ(reply.back(), '\n');
        return reply.substr(header.size(), reply.size() - header.size() - 1);
    }

    uint8_t* screen = nullptr;
};

TEST_F(RemoteScreenCommandsTest, PaletteIsTheDriversEntries)
{
    // 256 colours of three bytes each. The pattern takes every byte value, and its second byte is
    // 10, a line feed, so the reply passes only if the block is sent by length and not ended at
    // such a byte.
    std::vector<uint8_t> triplets(768);
    for (size_t i = 0; i < triplets.size(); ++i) {
        triplets[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    LoadPalette(triplets.data());
    const std::string reply = Exchange("REM:PAL?");
    ASSERT_EQ(reply.size(), 774u);
    EXPECT_EQ(BlockData(reply, "#3768"), std::string(triplets.begin(), triplets.end()));
    // The command exists just as a query; the set form gives 113.
    EXPECT_EQ(ErrorOf("REM:PAL"), 113);
}

TEST_F(RemoteScreenCommandsTest, OneColourScreenCodesEachRowAsFourPairs)
{
    Paint(std::vector<uint8_t>(kScreenBytes, 0x21));
    const std::string data = BlockData(Exchange("REM:SCR?"), "#44802");
    ASSERT_EQ(data.size(), 4802u);
    // A run holds at most 255 pixels, so a row of 800 becomes 255 + 255 + 255 + 35 (0x23), which
    // is four pairs or 8 bytes. Runs stop at the row end even though the next row has the same
    // colour, which gives 600 * 8 + 2 = 4802 bytes.
    const std::string row = "\xFF\x21\xFF\x21\xFF\x21\x23\x21";
    for (size_t r = 0; r < 600; ++r) {
        ASSERT_EQ(data.substr(8 * r, 8), row) << r;
    }
    EXPECT_EQ(data.substr(4800), std::string(2, '\0'));
    EXPECT_EQ(ErrorOf("REM:SCR"), 113);
}

TEST_F(RemoteScreenCommandsTest, BusyScreenIsSentWholeBeyondTheScreenSize)
{
    // Three full literal stretches cover 765 pixels in 3 * 257 = 771 bytes. A stretch of 34
    // follows in 36 bytes, and the last pixel of the row is coded as a run of one, (1, 46), at
    // index 807.
    std::vector<uint8_t> code;
    // 809 bytes for the row, then the final pair.
    EXPECT_EQ(Encode(BusyRow(), code, kRemoteScreenWidth), 811u);
    EXPECT_EQ(code[0], 0);
    EXPECT_EQ(code[1], 255);
    EXPECT_EQ(code[3 * 257], 0);
    EXPECT_EQ(code[3 * 257 + 1], 34);
    EXPECT_EQ(code[807], 1);
    EXPECT_EQ(code[808], BusyRow().back());

    std::vector<uint8_t> image;
    for (int r = 0; r < kRemoteScreenHeight; ++r) {
        const std::vector<uint8_t> row = BusyRow();
        image.insert(image.end(), row.begin(), row.end());
    }
    Paint(image);
    // The code is larger than the 480000 bytes of the picture: 600 * 809 + 2 = 485402. A reply
    // buffer sized for the raw screen would not hold it.
    const std::string data = BlockData(Exchange("REM:SCR?"), "#6485402");
    ASSERT_EQ(data.size(), 485402u);
    EXPECT_EQ(DecodeRunLength(reinterpret_cast<const uint8_t*>(data.data()), data.size()), image);
}

TEST_F(RemoteScreenCommandsTest, RowEndsAndLiteralStretchesCodeAsTheRuleSays)
{
    // An empty code means that the row is checked by decoding alone.
    struct Case {
        std::vector<uint8_t> row;
        std::vector<uint8_t> code;
    };
    // 256 bytes that all differ from their neighbours, then one more 255.
    std::vector<uint8_t> stretch255(257);
    for (size_t i = 0; i < 256; ++i) {
        stretch255[i] = static_cast<uint8_t>(i);
    }
    stretch255[256] = 255;
    // A single byte before a run is written as (1, value), not as a literal stretch of one. The
    // last byte of a row is never part of a stretch: {1, 2, 3} gives the literals 1 and 2, then
    // the pair (1, 3).
    const std::vector<Case> cases = {
        {{5, 7, 7}, {1, 5, 2, 7, 0, 0}},
        {{7, 7, 5}, {2, 7, 1, 5, 0, 0}},
        {{1, 2, 3}, {0, 2, 1, 2, 1, 3, 0, 0}},
        {{4}, {1, 4, 0, 0}},
        {{1, 2, 3, 3}, {0, 2, 1, 2, 2, 3, 0, 0}},
        {stretch255, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> code;
        const uint32_t length = Encode(c.row, code, static_cast<int32_t>(c.row.size()));
        code.resize(length);
        if (!c.code.empty()) {
            EXPECT_EQ(code, c.code) << c.row.size();
        }
        EXPECT_EQ(DecodeRunLength(code.data(), code.size()), c.row) << c.row.size();
    }
    // Exactly 255 literal bytes (0, 255 and the bytes), then directly the run
    // (2, 255) of the stretch's last byte and the next.
    std::vector<uint8_t> code;
    // Encode fills the vector first and its returned length then cuts it.
    code.resize(Encode(stretch255, code, 257));
    ASSERT_EQ(code.size(), 2u + 255u + 2u + 2u);
    EXPECT_EQ(code[0], 0);
    EXPECT_EQ(code[1], 255);
    EXPECT_EQ(std::vector<uint8_t>(code.begin() + 257, code.end()), (std::vector<uint8_t>{2, 255, 0, 0}));
}

TEST_F(RemoteScreenCommandsTest, RandomScreensDecodeBack)
{
    // The fixed seed keeps the generator's sequence the same in each run, so a failure can be
    // repeated.
    std::mt19937 random(145);
    for (const uint32_t colours : {2u, 3u, 16u, 256u}) {
        std::vector<uint8_t> image(kScreenBytes);
        std::uniform_int_distribution<uint32_t> colour(0, colours - 1);
        // With 0.02 the runs average 50 pixels and cross row ends, which exercises long runs. With
        // 0.9 and 256 colours most runs are a single pixel, which exercises literal stretches.
        std::geometric_distribution<uint32_t> runLength(colours == 256 ? 0.9 : 0.02);
        for (size_t i = 0; i < image.size();) {
            const uint8_t value = static_cast<uint8_t>(colour(random));
            for (uint32_t n = runLength(random) + 1; n > 0 && i < image.size(); --n) {
                image[i++] = value;
            }
        }
        std::vector<uint8_t> code;
        const uint32_t length = Encode(image, code, kRemoteScreenWidth);
        // The bound is asserted on the encoder's length because the reply to the query has to fit
        // the same limit.
        ASSERT_LE(length, kRemoteScreenReplyBytes);
        EXPECT_EQ(DecodeRunLength(code.data(), length), image) << colours;
    }
}

TEST_F(RemoteScreenCommandsTest, DeflatedScreenDecryptsWithTheConfiguredPassword)
{
    std::mt19937 random(7);
    // Bands of 4000 equal bytes compress well, while the noise below hardly compresses at all, so
    // both a short and a long body are checked.
    std::vector<uint8_t> smooth(kScreenBytes);
    for (size_t i = 0; i < smooth.size(); ++i) {
        smooth[i] = static_cast<uint8_t>((i / 4000) % 5);
    }
    std::vector<uint8_t> noise(kScreenBytes);
    for (uint8_t& byte : noise) {
        byte = static_cast<uint8_t>(random());
    }
    services.screenPassword = "905";
    for (const std::vector<uint8_t>* image : {&smooth, &noise}) {
        Paint(*image);
        const std::string reply = Exchange("REM:ZSCR?");
        ASSERT_GT(reply.size(), 40u);
        // The second character of the block header tells how many length digits follow. The data
        // lies after these 2 + digits characters and before the line feed, hence the 3 + digits
        // taken off the size.
        const size_t digits = static_cast<size_t>(reply[1] - '0');
        const std::string data = reply.substr(2 + digits, reply.size() - 3 - digits);
        ASSERT_EQ(std::stoul(reply.substr(2, digits)), data.size());
        ScreenImageHeader header{};
        std::memcpy(&header, data.data(), sizeof header);
        // The length of 4 is given explicitly because the signature ends in a zero byte, which
        // would otherwise end the string early.
        EXPECT_EQ(std::string(header.signature.data(), 4), std::string("ZIP\0", 4));
        EXPECT_EQ(header.rawSize, kScreenBytes);
        EXPECT_EQ(header.flags, 1);
        ASSERT_EQ(header.bodySize, data.size() - sizeof header);
        // The checksum covers the raw picture, not the deflated or encrypted body.
        EXPECT_EQ(header.crc32, lumidoc::util::Crc32(image->size(), image->data()));

        std::vector<uint8_t> body(data.begin() + sizeof header, data.end());
        // Decryption works in place and must start at the first byte, since the cipher's state
        // depends on all bytes before. The first 12 are the encryption header of the ZIP format,
        // whose last byte repeats the top byte of the checksum and so shows that the password
        // fits.
        lumidoc::util::ZipCrypt("905").DecryptBuffer(body.data(), body.size());
        EXPECT_EQ(body[11], static_cast<uint8_t>(header.crc32 >> 24));
        // The spare byte leaves room for a picture that inflates too long to show up in total_out;
        // it is cut off again before the comparison.
        std::vector<uint8_t> inflated(kScreenBytes + 1);
        z_stream zs{};
        // Negative window bits select a raw deflate stream without the zlib header and trailer.
        ASSERT_EQ(inflateInit2(&zs, -15), Z_OK);
        zs.next_in = body.data() + 12;
        zs.avail_in = static_cast<uInt>(body.size() - 12);
        zs.next_out = inflated.data();
        zs.avail_out = static_cast<uInt>(inflated.size());
        EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
        EXPECT_EQ(zs.total_out, kScreenBytes);
        inflateEnd(&zs);
        inflated.resize(kScreenBytes);
        EXPECT_EQ(inflated, *image);
    }
    EXPECT_EQ(ErrorOf("REM:ZSCR"), 113);
}

// Adds a menu mailbox that holds one message and an event flag, and plays the menu task by polling
// them after each command.
class RemoteMouseTest : public RemoteScreenCommandsTest {
protected:
    RemoteMouseTest()
    {
        // The kernel objects are static, so they are made once and shared by all tests of this
        // fixture. That is why messages and flags are drained both before and after each test.
        static const int32_t queue = OsCreateQueueByName("MouseTestMenuQ", sizeof(RemotePointerMessage), 1);
        static const int32_t event = OsCreateEventFlags("MouseTestMenuEv");
        services.menuQueue = queue;
        services.menuTaskEvent = event;
        Drain();
    }
    ~RemoteMouseTest() override { Drain(); }

    void Drain() const
    {
        RemotePointerMessage message{};
        int32_t length = 0;
        while (OsPollQueue(services.menuQueue, &message, sizeof message, &length, nullptr) == kOsOk) {
        }
        // The argument is the mask of the bits to keep, so 0 clears them all.
        OsClearEventFlags(services.menuTaskEvent, 0);
    }
    // The next message, or none.
    bool Take(RemotePointerMessage& message) const
    {
        int32_t length = 0;
        return OsPollQueue(services.menuQueue, &message, sizeof message, &length, nullptr) == kOsOk &&
               length == static_cast<int32_t>(sizeof message);
    }
    uint32_t EventBits() const
    {
        uint32_t bits = 0;
        OsReadEventFlags(services.menuTaskEvent, &bits);
        return bits;
    }
};

TEST_F(RemoteMouseTest, PressPostsThePointerEventAndWakesTheMenuTask)
{
    EXPECT_EQ(ErrorOf("REM:MOUS LEFT,DOWN,100,200"), 0);
    EXPECT_EQ(EventBits(), kMenuTaskPointerBit);
    RemotePointerMessage message{};
    ASSERT_TRUE(Take(message));
    // The message is compared byte by byte to fix its layout for the receiver. x is at byte 20 and
    // y at byte 24, low byte first; both values are below 256 and fill one byte.
    std::array<uint8_t, 32> bytes{};
    std::memcpy(bytes.data(), &message, sizeof message);
    std::array<uint8_t, 32> expected{};
    expected[3] = 0x20;
    expected[4] = 4;
    expected[16] = 1;
    expected[20] = 100;
    expected[24] = 200;
    expected[29] = 1;
    EXPECT_EQ(bytes, expected);

    // The first message has been taken, so the mailbox has room again. The coordinates are passed
    // on without clamping to the screen, and 70000 shows that they are wider than 16 bits.
    EXPECT_EQ(ErrorOf("REM:MOUSE RIGH,UP,-5,70000"), 0);
    ASSERT_TRUE(Take(message));
    EXPECT_EQ(message.button, 2u);
    EXPECT_EQ(message.action, 2);
    EXPECT_EQ(message.x, -5);
    EXPECT_EQ(message.y, 70000);
}

TEST_F(RemoteMouseTest, RefusedParametersPostNothing)
{
    // In order: one parameter too few, one too many, an unknown button, a number where a keyword
    // belongs, and a query of a command that can just be set.
    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"REM:MOUS LEFT,DOWN,100", 109}, {"REM:MOUS LEFT,DOWN,1,2,3", 108}, {"REM:MOUS MIDDLE,DOWN,1,2", 141},
        {"REM:MOUS LEFT,1,1,2", 104},    {"REM:MOUS?", 113},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(ErrorOf(message), error) << message;
    }
    RemotePointerMessage message{};
    EXPECT_FALSE(Take(message));
    EXPECT_EQ(EventBits(), 0u);
}

TEST_F(RemoteMouseTest, FullMailboxDropsTheEventWithoutAnError)
{
    EXPECT_EQ(ErrorOf("REM:MOUS OTH,DOWN,1,2"), 0);
    // The flag is cleared while the first message stays in the mailbox, so a bit seen later could
    // come just from the second event.
    OsClearEventFlags(services.menuTaskEvent, 0);
    EXPECT_EQ(ErrorOf("REM:MOUS OTH,UP,3,4"), 0);
    EXPECT_EQ(EventBits(), 0u);
    RemotePointerMessage message{};
    ASSERT_TRUE(Take(message));
    // The older event is kept and the newer one is lost.
    EXPECT_EQ(message.x, 1);
    EXPECT_FALSE(Take(message));
}

} // namespace
