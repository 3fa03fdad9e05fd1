/*
 * Tests the named byte areas that several handles can share, from creation through reading and
 * writing to closing. A handle holds the area's number in its upper 16 bits and an index within
 * the area in the lower 16; the tests take handles apart to check them and to build bad ones. The
 * tests do not remove their areas, so each creates its own under a new name, and the one that
 * fills the table runs in a separate process.
 */
#include "support/platform/kernel/KernelTestSupport.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

class DataAreaTest : public KernelTest {
protected:
    // Creates an area under a name no other test uses and returns the name.
    static std::string CreateArea(int32_t length)
    {
        // Counts on through all tests of the process; a name used twice would be refused as a
        // duplicate.
        static int counter = 0;
        std::string name = "TEST_AREA" + std::to_string(++counter);
        EXPECT_EQ(OsCreateDataArea(name.c_str(), length), kOsOk);
        return name;
    }

    // For example, handle 0x00020003 is index 3 of area 2.
    static int32_t AreaOf(int32_t handle) { return handle >> 16; }
    static int32_t IndexOf(int32_t handle) { return handle & 0xFFFF; }
};

TEST_F(DataAreaTest, CreationIsRefusedForBadLengthsNamesAndDuplicates)
{
    const std::string name = CreateArea(16);
    EXPECT_EQ(OsCreateDataArea(name.c_str(), 16), kOsErrDataAreaCreate);
    EXPECT_EQ(OsCreateDataArea("TEST_AREA_ZERO", 0), kOsErrDataAreaCreate);
    EXPECT_EQ(OsCreateDataArea("TEST_AREA_NEG", -8), kOsErrDataAreaCreate);
    EXPECT_EQ(OsCreateDataArea("", 8), kOsErrDataAreaCreate);
    EXPECT_EQ(OsCreateDataArea(nullptr, 8), kOsErrDataAreaCreate);
    // A refused creation must leave nothing behind that could be opened.
    EXPECT_EQ(OsOpenDataArea("TEST_AREA_ZERO", "r"), kOsErrDataAreaOpen);
    EXPECT_EQ(OsOpenDataArea("NO_SUCH_DATA", "r"), kOsErrDataAreaOpen);
}

TEST_F(DataAreaTest, ElevenHandlesPerAreaThenRefused)
{
    const std::string name = CreateArea(8);
    std::vector<int32_t> handles;
    for (int32_t index = 0; index < kOsDataAreaHandles; ++index) {
        const int32_t handle = OsOpenDataArea(name.c_str(), "r");
        ASSERT_GT(handle, 0);
        EXPECT_EQ(IndexOf(handle), index);
        handles.push_back(handle);
    }
    const int32_t area = AreaOf(handles[0]);
    // Areas count from 1, so even index 0 gives a positive handle: area 1 with index 0 is 65536.
    EXPECT_GE(area, 1);
    EXPECT_LT(area, kOsDataAreaTableSize);
    for (const int32_t handle : handles) {
        EXPECT_EQ(AreaOf(handle), area);
    }
    EXPECT_EQ(OsOpenDataArea(name.c_str(), "r"), kOsErrDataAreaOpen);

    ASSERT_EQ(OsCloseDataArea(handles[3]), 0);
    // The closed index is the one free place, so the next open gets the same handle value back,
    // whatever its mode.
    EXPECT_EQ(OsOpenDataArea(name.c_str(), "w"), handles[3]);
}

TEST_F(DataAreaTest, HandlesShareTheAreaBytesWithTheirOwnCursors)
{
    const std::string name = CreateArea(16);
    const int32_t writer = OsOpenDataArea(name.c_str(), "w");
    const int32_t reader = OsOpenDataArea(name.c_str(), "r");
    ASSERT_GT(writer, 0);
    ASSERT_GT(reader, 0);

    uint8_t zeros[16];
    // Filled with 0xAA first, so the zeros compared below must have come from the new area.
    std::memset(zeros, 0xAA, sizeof zeros);
    ASSERT_EQ(OsReadDataArea(reader, zeros, 16), 0);
    EXPECT_EQ(std::vector<uint8_t>(zeros, zeros + 16), std::vector<uint8_t>(16, 0));

    uint8_t data[16];
    for (int i = 0; i < 16; ++i) {
        // Gives 1, 8, 15 and so on up to 106, all different, so bytes read from the wrong place
        // show.
        data[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    ASSERT_EQ(OsWriteDataArea(writer, data, 16), 0);
    // This handle's cursor stands at the end after reading 16 bytes; a newly opened one starts at
    // 0 again.
    ASSERT_EQ(OsCloseDataArea(reader), 0);
    const int32_t second = OsOpenDataArea(name.c_str(), "r");
    uint8_t read[16] = {};
    ASSERT_EQ(OsReadDataArea(second, read, 8), 0);
    ASSERT_EQ(OsReadDataArea(second, read + 8, 8), 0);
    EXPECT_EQ(std::memcmp(read, data, 16), 0);
    EXPECT_EQ(std::memcmp(OsGetDataAreaPointer(second), data, 16), 0);
    EXPECT_EQ(OsGetDataAreaPointer(second), OsGetDataAreaPointer(writer));
}

TEST_F(DataAreaTest, TransfersStayInsideTheArea)
{
    const std::string name = CreateArea(16);
    const int32_t handle = OsOpenDataArea(name.c_str(), "w");
    uint8_t bytes[32] = {};

    // A refused transfer does not move the cursor: after these two, 10 bytes still fit, and after
    // the refused second 10 the last 6 do, as 10 + 6 = 16. At the end only a length of 0 passes.
    EXPECT_EQ(OsWriteDataArea(handle, bytes, 17), kOsErrDataAreaWrite);
    EXPECT_EQ(OsWriteDataArea(handle, bytes, -1), kOsErrDataAreaWrite);
    EXPECT_EQ(OsWriteDataArea(handle, bytes, 10), 0);
    EXPECT_EQ(OsWriteDataArea(handle, bytes, 10), kOsErrDataAreaWrite); // 20 > 16
    EXPECT_EQ(OsWriteDataArea(handle, bytes, 6), 0);
    EXPECT_EQ(OsWriteDataArea(handle, bytes, 1), kOsErrDataAreaWrite);
    EXPECT_EQ(OsWriteDataArea(handle, bytes, 0), 0);

    // The writer's cursor is at the end, but the new handle still reads all 16 bytes from the
    // start.
    const int32_t reader = OsOpenDataArea(name.c_str(), "r");
    EXPECT_EQ(OsReadDataArea(reader, bytes, 17), kOsErrDataAreaRead);
    EXPECT_EQ(OsReadDataArea(reader, bytes, -1), kOsErrDataAreaRead);
    EXPECT_EQ(OsReadDataArea(reader, bytes, 16), 0);
    EXPECT_EQ(OsReadDataArea(reader, bytes, 1), kOsErrDataAreaRead);
}

TEST_F(DataAreaTest, BadHandlesAreRefused)
{
    const std::string name = CreateArea(4);
    const int32_t handle = OsOpenDataArea(name.c_str(), "r");
    ASSERT_GT(handle, 0);
    // Keeps the valid area number, so that the cases below can be wrong in their index alone.
    const int32_t areaBits = handle & ~0xFFFF;
    const int32_t closed = OsOpenDataArea(name.c_str(), "r");
    ASSERT_EQ(OsCloseDataArea(closed), 0);

    const int32_t badHandles[] = {
        -1,                         // negative area number
        INT32_MIN,
        IndexOf(handle),            // area 0
        kOsDataAreaTableSize << 16, // area beyond the table
        0x7FFF0000,
        areaBits | kOsDataAreaHandles, // handle index beyond the eleven
        areaBits | 0xFFFF,
        areaBits | 5, // a handle never given
        closed,
    };
    uint8_t bytes[4] = {};
    // The same bad handle gives a different error code from each call, and null where a pointer is
    // asked for.
    for (const int32_t bad : badHandles) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(OsReadDataArea(bad, bytes, 1), kOsErrDataAreaRead);
        EXPECT_EQ(OsWriteDataArea(bad, bytes, 1), kOsErrDataAreaWrite);
        EXPECT_EQ(OsGetDataAreaPointer(bad), nullptr);
        EXPECT_EQ(OsCloseDataArea(bad), kOsErrDataAreaClose);
    }
    EXPECT_EQ(OsReadDataArea(handle, bytes, 4), 0); // the good handle is untouched
}

TEST_F(DataAreaTest, FirstAreaIsLowestAndFullTableRefuses)
{
    // Runs in a process of its own because the full table would leave no room for the areas of
    // other tests.
    EXPECT_IN_FRESH_PROCESS({
        ASSERT_EQ(OsCreateDataArea("FIRST_DATA", 4), 0);
        const int32_t first = OsOpenDataArea("FIRST_DATA", "r");
        const int32_t firstArea = first >> 16;
        ASSERT_GE(firstArea, 1);
        int32_t created = 1;
        while (OsCreateDataArea(("DATA" + std::to_string(created)).c_str(), 1) == 0) {
            // The count includes FIRST_DATA, so the last area made is named DATA followed by
            // created - 1.
            ++created;
        }
        EXPECT_EQ(created, kOsDataAreaTableSize - firstArea);
        const int32_t last = OsOpenDataArea(("DATA" + std::to_string(created - 1)).c_str(), "r");
        EXPECT_EQ(last >> 16, kOsDataAreaTableSize - 1);
    });
}

} // namespace
