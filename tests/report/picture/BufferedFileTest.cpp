/*
 * Checks a writer that gathers small writes in a 64 KiB buffer and replaces the target file only
 * when it is closed successfully. Bytes count as buffered until a write reaches the capacity or a
 * flush is asked for, then as written; total counts both. After a failure or a discard, the tests
 * look at the folder itself: the old content must still be there and no working file may be left
 * next to it.
 */
#include "support/report/picture/PictureTestSupport.h"
#include "report/picture/BufferedFile.h"

using namespace picturetest;

namespace {

class BufferedFileTest : public ::testing::Test {
protected:
    // This form of the path goes to the code under test, while folder_.Host gives the one the test
    // uses to look at the same file directly.
    std::string Path(const char* name) const { return folder_.Path(name); }
    TempFolder folder_;
};

// A block as large as the buffer leaves nothing waiting: all 65536 bytes count as written before
// any flush or close.
TEST_F(BufferedFileTest, AFullBufferOfBytesGoesStraightToTheFile)
{
    BufferedFile* file = BufferedFileOpen(Path("a.bin").c_str(), "wb");
    ASSERT_NE(nullptr, file);
    EXPECT_STREQ("wb", file->mode);
    const std::vector<uint8_t> block(65536, 0x5A);
    EXPECT_EQ(65536, BufferedFileWrite(block.data(), 1, block.size(), file));
    EXPECT_EQ(0u, file->buffered);
    EXPECT_EQ(65536, file->written);
    EXPECT_EQ(65536, file->total);
    EXPECT_EQ(0, BufferedFileClose(file));
    EXPECT_EQ(std::string(65536, 'Z'), ReadHostFile(folder_.Host("a.bin")));
}

TEST_F(BufferedFileTest, SmallWritesWaitInTheBuffer)
{
    BufferedFile* file = BufferedFileOpen(Path("b.bin").c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::string triples;
    for (int i = 0; i < 100; ++i) {
        triples += "abc";
    }
    // The result counts bytes and not items as fwrite does: 100 items of 3 bytes return 300.
    EXPECT_EQ(300, BufferedFileWrite(triples.data(), 3, 100, file));
    EXPECT_EQ(300u, file->buffered);
    EXPECT_EQ(0, file->written);
    // 300 + 65236 reaches the capacity: both go to the file.
    const std::vector<uint8_t> block(65236, 'x');
    // Only this call's own bytes are returned, although the 300 waiting ones go out with them.
    EXPECT_EQ(65236, BufferedFileWrite(block.data(), 1, block.size(), file));
    EXPECT_EQ(0u, file->buffered);
    EXPECT_EQ(65536, file->written);
    EXPECT_EQ(2, BufferedFileWrite("yz", 1, 2, file));
    EXPECT_EQ(0, BufferedFileFlush(file));
    EXPECT_EQ(65538, file->written);
    EXPECT_EQ(65538, file->total);
    EXPECT_EQ(0, BufferedFileClose(file));
    const std::string text = ReadHostFile(folder_.Host("b.bin"));
    ASSERT_EQ(65538u, text.size());
    EXPECT_EQ("abcabc", text.substr(0, 6));
    // Offset 65535 is the last x of the block, so this also proves that the two late bytes follow
    // it directly.
    EXPECT_EQ("xyz", text.substr(65535));
}

// Even flushed bytes must not show under the target name, since only a successful close may
// replace the old file. Discard then drops the new content and leaves a single name in the folder.
TEST_F(BufferedFileTest, NothingReplacesTheFileBeforeClose)
{
    WriteHostFile(folder_.Host("c.bin"), "old");
    BufferedFile* file = BufferedFileOpen(Path("c.bin").c_str(), "wb");
    ASSERT_NE(nullptr, file);
    BufferedFileWrite("new", 1, 3, file);
    EXPECT_EQ(0, BufferedFileFlush(file));
    EXPECT_EQ("old", ReadHostFile(folder_.Host("c.bin")));
    BufferedFileDiscard(file);
    EXPECT_EQ("old", ReadHostFile(folder_.Host("c.bin")));
    EXPECT_EQ(std::vector<std::string>{"c.bin"}, FolderNames(folder_.Host()));
}

TEST_F(BufferedFileTest, AShortWriteAtCloseFailsAndKeepsTheOldFile)
{
    WriteHostFile(folder_.Host("d.bin"), "old");
    BufferedFile* file = BufferedFileOpen(Path("d.bin").c_str(), "wb");
    ASSERT_NE(nullptr, file);
    const std::vector<uint8_t> block(30000, 1);
    // 30000 bytes fit in the buffer, so the write itself succeeds and the size limit is first met
    // when the close empties the buffer.
    EXPECT_EQ(30000, BufferedFileWrite(block.data(), 1, block.size(), file));
    {
        lumidoc::util::test::FileSizeLimit limit(10000);
        EXPECT_EQ(-1, BufferedFileClose(file));
    }
    EXPECT_EQ("old", ReadHostFile(folder_.Host("d.bin")));
    EXPECT_EQ(std::vector<std::string>{"d.bin"}, FolderNames(folder_.Host()));
}

// 200000 bytes exceed the buffer and go to the file at once, so the write call itself reports the
// failure.
TEST_F(BufferedFileTest, AShortDirectWriteFails)
{
    BufferedFile* file = BufferedFileOpen(Path("e.bin").c_str(), "wb");
    ASSERT_NE(nullptr, file);
    const std::vector<uint8_t> block(200000, 1);
    {
        lumidoc::util::test::FileSizeLimit limit(10000);
        EXPECT_EQ(-1, BufferedFileWrite(block.data(), 1, block.size(), file));
    }
    // The limit is lifted by now, yet the close still fails: an earlier write error sticks to the
    // file and keeps it from being put in place.
    EXPECT_EQ(-1, BufferedFileClose(file));
    EXPECT_TRUE(FolderNames(folder_.Host()).empty());
}

TEST_F(BufferedFileTest, OpensOnlyForWritingWhereAFileCanBeMade)
{
    EXPECT_EQ(nullptr, BufferedFileOpen(Path("f.bin").c_str(), "rb"));
    EXPECT_EQ(nullptr, BufferedFileOpen(Path("missing\\f.bin").c_str(), "wb"));
    EXPECT_EQ(-1, BufferedFileClose(nullptr));
    EXPECT_EQ(-1, BufferedFileWrite("x", 1, 1, nullptr));
}

} // namespace
