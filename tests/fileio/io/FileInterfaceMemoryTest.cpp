/*
 * Checks CFileInterfaceMemory, a sink that adds up the sizes written and remembers the last
 * pointer it was given, with Open starting both afresh. It offers nothing to read, and its error
 * operations give fixed codes. The last test checks the table that turns errno values into file
 * error codes.
 */
#include "fileio/io/FileErrorCode.h"
#include "fileio/io/FileInterfaceMemory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

namespace {

TEST(FileInterfaceMemoryTest, CountsTheBytesAndKeepsTheLastPointer)
{
    CFileInterfaceMemory sink;
    const char image[60] = {};
    EXPECT_EQ(sink.Open("C:\\ANY\\PATH.SOR", "wb"), 0);
    EXPECT_EQ(sink.Write(image, 10), 10);
    EXPECT_EQ(sink.Write(image + 10, 20), 20);
    EXPECT_EQ(sink.Write(image + 30, 30), 30);
    EXPECT_EQ(sink.GetTotalSize(), 60);
    // The caller's own pointer comes back, so it is good only as long as the caller's buffer
    // lives.
    EXPECT_EQ(sink.GetLastData(), image + 30);
    EXPECT_EQ(sink.Close(), 0);

    // A null path and mode are accepted, and reopening clears the total and the pointer.
    EXPECT_EQ(sink.Open(nullptr, nullptr), 0);
    EXPECT_EQ(sink.GetTotalSize(), 0);
    EXPECT_EQ(sink.GetLastData(), nullptr);
}

TEST(FileInterfaceMemoryTest, HoldsNothingToReadAndGivesTheDefaultCodes)
{
    CFileInterfaceMemory sink;
    char byte = 0;
    EXPECT_EQ(sink.Read(&byte, 1), 0);
    EXPECT_EQ(sink.Seek(0, SEEK_SET), 1);
    EXPECT_FALSE(sink.Exists("C:\\"));
    EXPECT_EQ(sink.GetFileSize("C:\\"), 0);
    // ENOSPC would map to 620 if errno were consulted; the defaults below show that this sink
    // ignores it.
    errno = ENOSPC;
    EXPECT_EQ(sink.GetFormatErrorCode(), kFileErrorFormat);
    EXPECT_EQ(sink.GetOpenErrorCode(), kFileErrorOpen);
    EXPECT_EQ(sink.GetWriteErrorCode(), kFileErrorWrite);
    EXPECT_EQ(sink.GetReadErrorCode(), kFileErrorRead);
    EXPECT_EQ(sink.GetUnsupportedErrorCode(), kFileErrorUnsupported);
}

TEST(FileErrorCodeTest, MapsRunTimeErrorNumbers)
{
    struct Case {
        int errorNumber;
        int32_t code;
    };
    // EIO, EEXIST and 0 share 704 because they have no code of their own when kFileErrorWrite is
    // the default passed in.
    const Case cases[] = {
        {ENODEV, 629}, {EROFS, 629}, {ENOSPC, 620}, {ENOENT, 612}, {EBADF, 612},
        {EACCES, 612}, {EBUSY, 612}, {EIO, 704},   {EEXIST, 704}, {0, 704},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorNumber);
        EXPECT_EQ(MapErrnoToFileError(c.errorNumber, kFileErrorWrite), c.code);
    }
}

} // namespace
