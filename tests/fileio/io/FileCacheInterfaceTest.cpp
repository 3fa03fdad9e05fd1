/*
 * Checks how CFileCacheInterface moves bytes between its callers, its cache and the stream below.
 * Small writes gather in the cache until it would fill, and reads of any size have to return the
 * file in order. Each test opens a path through the fixture's interface and compares results with
 * the host file or the recorded error code. Because writes are delayed, a device error can show up
 * in a later Write or in Close.
 */
#include "fileio/io/FileCacheInterface.h"
#include "fileio/io/FileErrorCode.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::TempFolder;
using lumidoc::util::test::WriteHostFile;

constexpr uint32_t kCapacity = CFileCacheInterface::kCacheCapacity;

std::string Pattern(size_t length)
{
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        // The pattern repeats every 251 bytes, a prime, so data shifted by any distance that is
        // not a multiple of 251 shows up as a mismatch.
        bytes[i] = static_cast<char>(i % 251);
    }
    return bytes;
}

class FileCacheInterfaceTest : public ::testing::Test {
protected:
    // Asks the host file system, so bytes still waiting in a buffer of the process are not
    // counted.
    uintmax_t HostSize(const char* name) const { return std::filesystem::file_size(folder.Host(name)); }

    TempFolder folder;
    // Declared after folder and so destroyed before it, while the folder that may hold its open
    // file still exists.
    std::unique_ptr<CFileCacheInterface> file = std::make_unique<CFileCacheInterface>();
};

TEST_F(FileCacheInterfaceTest, SmallWritesWaitUntilTheCacheWouldFill)
{
    const std::string bytes = Pattern(kCapacity);
    ASSERT_EQ(file->Open(folder.Path("ROWS.CSV").c_str(), "wb"), 0);
    // Stops one byte short of the capacity, the largest amount that may still wait in the cache.
    for (uint32_t i = 0; i + 1 < kCapacity; ++i) {
        ASSERT_EQ(file->Write(&bytes[i], 1), 1);
    }
    EXPECT_EQ(HostSize("ROWS.CSV"), 0u);
    // The write that would fill the cache exactly sends everything on.
    EXPECT_EQ(file->Write(&bytes[kCapacity - 1], 1), 1);
    EXPECT_GT(HostSize("ROWS.CSV"), 0u);
    EXPECT_EQ(file->Close(), 0);
    EXPECT_EQ(ReadHostFile(folder.Host("ROWS.CSV")), bytes);
}

TEST_F(FileCacheInterfaceTest, ReadsAtTheEndOfAShortFile)
{
    WriteHostFile(folder.Host("FOUR.BIN"), "abcd");
    ASSERT_EQ(file->Open(folder.Path("FOUR.BIN").c_str(), "rb"), 0);
    char bytes[10] = {};
    EXPECT_EQ(file->Read(bytes, 10), 4);
    EXPECT_EQ(std::string(bytes, 4), "abcd");
    EXPECT_EQ(file->Read(bytes, 10), 0);
    EXPECT_EQ(file->Close(), 0);
}

TEST_F(FileCacheInterfaceTest, ReadsOfEverySizeReturnTheFileInOrder)
{
    const std::string content = Pattern(3 * kCapacity + 123);
    WriteHostFile(folder.Host("BIG.BIN"), content);
    ASSERT_EQ(file->Open(folder.Path("BIG.BIN").c_str(), "rb"), 0);

    // Small chunks from the cache, chunks that straddle a refill, and chunks
    // of a cache or more that go straight to the stream.
    const uint32_t chunks[] = {100000, 7, 10, 65000, 1000, kCapacity, 3, 80000};
    // The chunks must add up to at least the content: 246020 + kCapacity against 3 * kCapacity +
    // 123. Reads that reach the end come back short or with 0. The buffer has to hold the largest
    // chunk, so kCapacity may not exceed 100000.
    std::string read;
    std::vector<char> buffer(100000);
    for (uint32_t chunk : chunks) {
        const int32_t got = file->Read(buffer.data(), chunk);
        ASSERT_GE(got, 0);
        read.append(buffer.data(), static_cast<size_t>(got));
    }
    EXPECT_EQ(read, content);
    EXPECT_EQ(file->Read(buffer.data(), 10), 0);
    EXPECT_EQ(file->Close(), 0);
}

TEST_F(FileCacheInterfaceTest, CannotSeek)
{
    WriteHostFile(folder.Host("FOUR.BIN"), "abcd");
    ASSERT_EQ(file->Open(folder.Path("FOUR.BIN").c_str(), "rb"), 0);
    // Even a seek to the start, before anything was read, is refused.
    EXPECT_EQ(file->Seek(0, SEEK_SET), 1);
    EXPECT_EQ(file->GetLastErrorCode(), kFileErrorIrregularFormat);
    EXPECT_EQ(file->Close(), 0);
}

TEST_F(FileCacheInterfaceTest, AWriteThatMeetsAFullDiskFails)
{
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    const std::string bytes = Pattern(kCapacity);
    // Append mode is used because the device already exists and the write modes refuse an existing
    // path.
    ASSERT_EQ(file->Open("/dev/full", "ab"), 0);
    EXPECT_EQ(file->Write(bytes.data(), 10), 10);
    // Ten bytes are waiting, so a further kCapacity cannot fit and the data has to go to the
    // device, which refuses it.
    EXPECT_EQ(file->Write(bytes.data(), kCapacity), -1);
    EXPECT_EQ(file->GetWriteErrorCode(), kFileErrorNoSpace);
    // Close reports the full disk as well, although Write has already done so.
    EXPECT_EQ(file->Close(), kFileErrorNoSpace);
}

} // namespace
