/*
 * These tests drive the flash ROM through its device handle: control codes program and erase it,
 * and seek, read and write reach its bytes relative to a settable base. Program and Erase pack
 * their arguments into a parameter block together with a progress routine, whose calls are
 * collected in a shared list. A failed operation leaves its code in the status until that is
 * reset. ReadImage counts from the current base, so a test that moves the base has to put it back
 * before checking absolute offsets.
 */
#include "support/platform/drivers/DriverTestSupport.h"

#include "platform/drivers/FlashRomDriver.h"

#include <utility>
#include <vector>

namespace {

using lumidoc::drivers::test::Block;
using lumidoc::drivers::test::Control;

// The driver takes a plain function address with no context argument, so the calls are collected
// here. SetUp empties the list, and tests clear it again before a second operation.
std::vector<std::pair<int32_t, int32_t>> progressCalls;

void RecordProgress(int32_t done, int32_t length)
{
    progressCalls.emplace_back(done, length);
}

class FlashRomTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        progressCalls.clear();
        handle_ = OsOpenDevice("FLASHROM", "w");
        ASSERT_GT(handle_, 0);
    }
    void TearDown() override { OsCloseDevice(handle_); }

    int32_t Program(const void* source, int32_t destination, int32_t length)
    {
        // The source address starts at slot 0 and the next value follows at slot 2, so an address
        // occupies two slots. Erase has no source and puts its routine at slot 2.
        Block block;
        block.SetAddress(0, source);
        block.Set(2, destination);
        block.Set(3, length);
        block.SetAddress(4, reinterpret_cast<const void*>(&RecordProgress));
        return OsIoctlDevice(handle_, 21, block.data());
    }
    int32_t Erase(int32_t start, int32_t length)
    {
        Block block{start, length};
        block.SetAddress(2, reinterpret_cast<const void*>(&RecordProgress));
        return OsIoctlDevice(handle_, 19, block.data());
    }
    std::vector<uint8_t> ReadImage(int32_t offset, int32_t length)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(length));
        // Seeking first makes each read independent of where the previous transfer ended.
        EXPECT_EQ(OsSeekDevice(handle_, offset), 0);
        EXPECT_EQ(OsReadDevice(handle_, bytes.data(), length), length);
        return bytes;
    }
    int32_t Status()
    {
        Block block;
        EXPECT_EQ(OsIoctlDevice(handle_, 16, block.data()), 0);
        return block.Get(0);
    }

    int32_t handle_ = 0;
};

TEST_F(FlashRomTest, ProgramRunsInBlocksOf128KiBWithProgress)
{
    std::vector<uint8_t> source(200000);
    for (size_t i = 0; i < source.size(); ++i) {
        // The added i / 256 makes neighbouring stretches of 256 bytes differ: byte 0 is 0 while
        // byte 256 is 1.
        source[i] = static_cast<uint8_t>(i * 7 + i / 256);
    }
    EXPECT_EQ(Program(source.data(), 0, 200000), 0);
    // The routine gets the running total, not the size of the block just done: 131072 first, then
    // 131072 + 68928 = 200000.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{131072, 200000}, {200000, 200000}};
    EXPECT_EQ(progressCalls, expected);
    EXPECT_EQ(ReadImage(0, 200000), source);
    EXPECT_EQ(Status(), 0);
}

TEST_F(FlashRomTest, AddressesOutsideTheImageAreRefusedWithoutWriting)
{
    std::vector<uint8_t> source(200000, 0x11);
    // Erasing the last block first gives it known contents, so a refused Program that still wrote
    // something would show in the comparison below.
    ASSERT_EQ(Erase(kFlashImageBytes - kFlashBlockBytes, kFlashBlockBytes), 0);
    const std::vector<uint8_t> before = ReadImage(kFlashImageBytes - kFlashBlockBytes, kFlashBlockBytes);

    struct Case {
        const void* source;
        int32_t destination;
        int32_t length;
        int32_t result;
    };
    // The first row starts inside the image but would end 100000 bytes past it, and it has to be
    // refused as a whole. The last row has a valid range and a null source, which gives the other
    // error code.
    const Case cases[] = {
        {source.data(), kFlashImageBytes - 100000, 200000, kFlashEraseFailed},
        {source.data(), -2, 100, kFlashEraseFailed},
        {source.data(), 0, -1, kFlashEraseFailed},
        {nullptr, kFlashImageBytes - 1000, 1000, kFlashCopyFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        progressCalls.clear();
        EXPECT_EQ(Program(c.source, c.destination, c.length), c.result);
        EXPECT_EQ(Status(), c.result);
        EXPECT_TRUE(progressCalls.empty());
    }
    EXPECT_EQ(ReadImage(kFlashImageBytes - kFlashBlockBytes, kFlashBlockBytes), before);

    // Only 10 of the 20 bytes lie inside the image. An empty range is refused as well.
    EXPECT_EQ(Erase(kFlashImageBytes - 10, 20), kFlashEraseFailed);
    EXPECT_EQ(Erase(0, 0), kFlashEraseFailed);
    EXPECT_EQ(Status(), kFlashEraseFailed);
    // The status keeps the last failure until code 18 is called with 0.
    Block reset{0};
    EXPECT_EQ(OsIoctlDevice(handle_, 18, reset.data()), 0);
    EXPECT_EQ(Status(), 0);

    // Reads and writes stay inside the image too, relative to the base.
    uint8_t bytes[4] = {};
    // Seeking to 2 bytes before the end is allowed, but a transfer of 4 would cross the end. It
    // answers -1 instead of moving the 2 bytes that fit.
    EXPECT_EQ(OsSeekDevice(handle_, kFlashImageBytes - 2), 0);
    EXPECT_EQ(OsReadDevice(handle_, bytes, 4), -1);
    EXPECT_EQ(OsSeekDevice(handle_, kFlashImageBytes - 2), 0);
    EXPECT_EQ(OsWriteDevice(handle_, bytes, 4), -1);
    EXPECT_EQ(OsIoctlDevice(handle_, 17, reinterpret_cast<void*>(uintptr_t{kFlashImageBytes} + 1)), -1);
}

TEST_F(FlashRomTest, EraseFillsBlocksAndWritesGoRelativeToTheBase)
{
    const uint8_t words[4] = {1, 2, 3, 4};
    // Code 17 takes the base as the pointer value itself, not as the address of a block. With base
    // 0x40000 the seek to 8 means image offset 0x40008.
    ASSERT_EQ(OsIoctlDevice(handle_, 17, reinterpret_cast<void*>(uintptr_t{0x40000})), 0);
    ASSERT_EQ(OsSeekDevice(handle_, 8), 0);
    EXPECT_EQ(OsWriteDevice(handle_, words, 3), 3); // whole 16-bit words only
    // Back to base 0, so that the offset 0x40008 below counts from the start of the image.
    ASSERT_EQ(OsIoctlDevice(handle_, 17, nullptr), 0);
    std::vector<uint8_t> written = ReadImage(0x40008, 4);
    EXPECT_EQ(written[0], 1);
    EXPECT_EQ(written[1], 2);
    // The write answered 3, the length asked for, but only one 16-bit word was stored; the third
    // byte is still blank.
    EXPECT_EQ(written[2], 0xFF);

    progressCalls.clear();
    EXPECT_EQ(Erase(0x40000, 2 * kFlashBlockBytes), 0);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {kFlashBlockBytes, 2 * kFlashBlockBytes}, {2 * kFlashBlockBytes, 2 * kFlashBlockBytes}};
    EXPECT_EQ(progressCalls, expected);
    EXPECT_EQ(ReadImage(0x40008, 4), std::vector<uint8_t>(4, 0xFF));
    Block unknown;
    // An unknown control code is answered with 0, so success does not show that a code exists.
    EXPECT_EQ(OsIoctlDevice(handle_, 99, unknown.data()), 0);
}

} // namespace
