/*
 * Checks how the map at the start of a SOR file is recognised, read, limited and written. The
 * tests build byte images with MakeMap or by hand and pass them to ReadSorMap through MapReader,
 * which keeps the header and entry slots that the assertions inspect. An issue 2 image opens with
 * the text "Map" and a zero byte, an issue 1 image directly with its revision, and the caller has
 * to say which layout to read.
 */
#include "fileio/sor/SorMap.h"

#include "support/fileio/SorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sortest::Bytes;

// A map with the given entry names, each revision 200 and size 100.
Bytes MakeMap(bool issue2, int entryCount, int32_t sizeAdjust = 0, uint16_t blockCount = 0)
{
    Bytes entries;
    for (int i = 0; i < entryCount; ++i) {
        entries.Text("Block" + std::to_string(i)).U16(200).I32(100);
    }
    // Issue 2 takes 4 bytes for "Map" and its zero, 2 for the revision, 4 for the size and 2 for
    // the block count; issue 1 lacks the name, which leaves 8.
    const int32_t headerSize = issue2 ? 12 : 8;
    Bytes map;
    if (issue2) {
        map.Text("Map");
    }
    // The adjustment falsifies only the stated size, never the bytes. Two 13-byte entries give 12
    // + 26 = 38, so -3 states 35 and ends inside the second entry.
    map.U16(issue2 ? 200 : 100).I32(headerSize + entries.Size() + sizeAdjust);
    // The count includes the map itself, hence one more than the entries. Zero asks for this
    // matching count, so a stated count of zero can't be requested.
    map.U16(blockCount != 0 ? blockCount : static_cast<uint16_t>(entryCount + 1));
    return map.Append(entries.Get());
}

struct MapReader {
    CSorMapBlockHeader header;
    CSorMapBlock entries[30];

    MapReader()
    {
        header.Initialize();
        for (CSorMapBlock& entry : entries) {
            entry.Initialize();
        }
    }
    bool Read(const Bytes& bytes, bool issue2, size_t* end = nullptr)
    {
        CByteReader in(bytes.Get());
        const bool ok = ReadSorMap(in, issue2, header, entries);
        // The position is reported for a failed read too.
        if (end != nullptr) {
            *end = in.Position();
        }
        return ok;
    }
};

TEST(SorMapTest, TellsTheIssueByTheFirstFourBytes)
{
    struct Case {
        std::vector<uint8_t> bytes;
        bool issue2;
    };
    const Case cases[] = {
        {{'M', 'a', 'p', 0, 200, 0}, true},
        {{'M', 'a', 'p', 0}, true},
        {{'M', 'a', 'p', ' '}, false},
        {{'m', 'a', 'p', 0}, false},
        {{'M', 'a', 'p'}, false},
        {{100, 0, 148, 0}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSorIssue2(c.bytes), c.issue2);
    }
}

TEST(SorMapTest, ReadsTheEntriesOfBothIssues)
{
    for (bool issue2 : {true, false}) {
        SCOPED_TRACE(issue2);
        const Bytes bytes = MakeMap(issue2, 3, 0, 9); // the file's block count is not trusted
        MapReader map;
        size_t end = 0;
        ASSERT_TRUE(map.Read(bytes, issue2, &end));
        EXPECT_EQ(end, bytes.Get().size());
        EXPECT_STREQ(map.header.GetName(), "Map");
        EXPECT_EQ(map.header.GetRevision(), issue2 ? 200 : 100);
        EXPECT_EQ(map.header.GetSize(), bytes.Size());
        // Three entries plus the map give 4, although the image states 9.
        EXPECT_EQ(map.header.GetBlockCount(), 4);
        EXPECT_STREQ(map.entries[2].GetName(), "Block2");
        EXPECT_EQ(map.entries[2].GetRevision(), 200);
        EXPECT_EQ(map.entries[2].GetSize(), 100);
        // The slot after the last entry read still holds what Initialize gave it.
        EXPECT_STREQ(map.entries[3].GetName(), "");
    }
}

TEST(SorMapTest, RefusesMapsThatDoNotAddUp)
{
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
    };
    // The limits are 30 entries and a stated count of 31. A count of 32 is refused even with two
    // entries present, while 0xFFFF, negative as a signed number, is accepted.
    const Case cases[] = {
        {"no entries", MakeMap(true, 0), true},
        {"30 entries", MakeMap(true, 30), true},
        {"31 entries", MakeMap(true, 31), false},
        {"block count 32", MakeMap(true, 2, 0, 32), false},
        {"block count 31", MakeMap(true, 2, 0, 31), true},
        {"block count negative", MakeMap(true, 2, 0, 0xFFFF), true},
        {"size ends inside an entry", MakeMap(true, 2, -3), false},
        {"size beyond the entries", MakeMap(true, 2, 5), false},
        {"size below the header", MakeMap(true, 0, -20), false},
        {"truncated", Bytes().Text("Map").U16(200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapReader map;
        EXPECT_EQ(map.Read(c.bytes, true), c.ok);
    }
}

TEST(SorMapTest, KeepsEntryNamesTo15Characters)
{
    // The reader must consume all 20 letters and the zero although it keeps 15; otherwise the
    // revision and the size of 8 would be read from the wrong bytes.
    const Bytes entries = Bytes().Text("ABCDEFGHIJKLMNOPQRST").U16(200).I32(8);
    const Bytes bytes = Bytes().Text("Map").U16(200).I32(12 + entries.Size()).U16(2).Append(entries.Get());
    MapReader map;
    ASSERT_TRUE(map.Read(bytes, true));
    EXPECT_STREQ(map.entries[0].GetName(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(map.entries[0].GetSize(), 8);
}

TEST(SorMapTest, WritesWhatItReads)
{
    CSorMapBlockHeader header;
    header.Initialize();
    // Write puts out the size as set: 40 is expected although header and entry take only 12 + 16 =
    // 28 bytes.
    header.SetSize(40);
    header.SetBlockCount(2);
    CSorMapBlock entry;
    entry.Initialize();
    entry.SetName("GenParams");
    entry.SetSize(77);
    EXPECT_EQ(entry.GetWrittenSize(), 16);
    const std::vector<uint8_t> image = sortest::Serialise([&](CByteWriter& out) {
        header.Write(out);
        entry.Write(out);
    });
    const std::vector<uint8_t> expected =
        Bytes().Text("Map").U16(200).I32(40).U16(2).Text("GenParams").U16(200).I32(77).Get();
    EXPECT_EQ(image, expected);
}

TEST(SorMapTest, InitializeRestoresTheDefaults)
{
    CSorMapBlockHeader header;
    header.SetName("X");
    header.SetRevision(1);
    header.SetSize(5);
    header.SetBlockCount(1);
    header.Initialize();
    EXPECT_STREQ(header.GetName(), "Map");
    EXPECT_EQ(header.GetRevision(), 200);
    EXPECT_EQ(header.GetSize(), 0);
    EXPECT_EQ(header.GetBlockCount(), 7);

    CSorMapBlock entry;
    entry.SetName("X");
    entry.SetRevision(1);
    entry.SetSize(5);
    entry.Initialize();
    EXPECT_STREQ(entry.GetName(), "");
    EXPECT_EQ(entry.GetRevision(), 200);
    EXPECT_EQ(entry.GetSize(), 0);
}

} // namespace
