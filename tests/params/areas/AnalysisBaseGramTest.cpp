/*
 * Sends hand-built requests to CAnalysisBaseGram through Dispatch and checks both the answer and
 * the bytes left in its data block. A recording subclass replaces the trace-model operations, so a
 * test can see which index reaches them and choose what they return. Many functions answer 0 even
 * when they refuse a request, which is why refusals are proved by comparing the block before and
 * after. The gram kinds live in a shared registry that is cleared and filled before each test and
 * emptied again afterwards.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaRequestSupport.h"

#include "params/GramContainers.h"
#include "params/areas/AnalysisBaseGram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

// Records what the dispatcher hands to the trace-model operations.
class RecordingAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;

    // The answer carries the event number, so a test can tell which event was asked for: 4 gives
    // 1004 and -1 gives 999.
    int32_t GetEventLoss(int32_t event) override
    {
        events.push_back(event);
        return 1000 + event;
    }
    // Marker 0 gives 7 and marker 5 gives 57, so a saved position can be mistaken neither for 0
    // nor for the default -1.
    int32_t GetFreeMarkerPosition(uint16_t marker) override
    {
        markers.push_back(marker);
        return 10 * marker + 7;
    }
    int32_t RunMacrobendingAnalysis() override { return macrobendingResult; }
    int32_t RunFunction83() override { return 77; }
    // The base method still runs, so its effects on the gram are kept; just its result is replaced
    // by 55.
    int32_t SetTraceShift(uint16_t value) override
    {
        CAnalysisBaseGram::SetTraceShift(value);
        return 55;
    }
    // Refers to the live block, so later requests show through it. A before-and-after comparison
    // needs a copy of the AnalysisBlock, not this reference.
    AnalysisBlock& Block() { return *static_cast<AnalysisBlock*>(GetDataBlock()); }

    std::vector<int32_t> events;
    std::vector<uint16_t> markers;
    int32_t macrobendingResult = 0;
};

class AnalysisBaseGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing first keeps kinds registered by another test from mixing with the one
        // registered here.
        ClearGramKinds();
        RegisterAnalysisBaseGram();
    }
    void TearDown() override { ClearGramKinds(); }

    // Checks that the dispatch answers 0 and hands back the 32-bit value the gram put into the
    // request. The function number is printed on failure, as many calls come from loops.
    static uint32_t Get(CAbstractFunctionGram& gram, uint32_t function, uint32_t index = 0)
    {
        GramFunctionRequest request = GetRequest(kAreaAnalysis, function, index);
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
        return request.GetValue32();
    }
    // Besides reading the word, checks through RestUntouched that the answer took no more than 2
    // bytes. A getter that wrote 32 bits would fail here even if its low half were right.
    static uint16_t Get16(CAbstractFunctionGram& gram, uint32_t function)
    {
        GramFunctionRequest request = GetRequest(kAreaAnalysis, function);
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
        EXPECT_TRUE(RestUntouched(request, 2)) << function;
        return request.GetValue16();
    }
    // Returns the dispatch result unchecked, because a set may answer something other than 0:
    // function 137 answers 77 below.
    static int32_t Set(CAbstractFunctionGram& gram, uint32_t function, uint32_t value, uint32_t index = 0)
    {
        GramFunctionRequest request = SetRequest32(kAreaAnalysis, function, value, index);
        return gram.Dispatch(&request);
    }

    // Stands alone without a container. Its defaults are not loaded by the fixture, so tests that
    // depend on them call SetDefaults themselves.
    RecordingAnalysisGram gram_{nullptr};
};

TEST_F(AnalysisBaseGramTest, RomBlockHoldsTheFactoryDefaults)
{
    CGramOfRom rom;
    CAnalysisBaseGram* romGram = rom.GetAnalysisGram();
    ASSERT_NE(romGram, nullptr);
    constexpr GramSlotFill slots[] = {{kAreaAnalysis, GramKind::Sync}};
    TestContainer live(slots);
    // The defaults are read through a live gram filled from the ROM copy, so this checks the copy
    // as well as the factory values.
    live.CopyAreaDataFrom(&rom);
    CAnalysisBaseGram& gram = *live.GetAnalysisGram();

    EXPECT_EQ(Get16(gram, 11), 10);
    EXPECT_EQ(Get16(gram, 22), 10);
    EXPECT_EQ(Get(gram, 97), 100u);
    EXPECT_EQ(Get(gram, 169), 0u); // the base leaves the saved sets to the kinds
    EXPECT_EQ(Get(gram, 170), 0u);
    const auto& block = *static_cast<const AnalysisBlock*>(gram.GetDataBlock());
    // -1 stands for a position that is not saved; function 167 puts the same value back when it
    // clears a set.
    for (const auto& set : block.savedFreeMarkers) {
        for (int32_t position : set) {
            EXPECT_EQ(position, -1);
        }
    }
    EXPECT_EQ(block.value392, 1);
    // Entries 0 to 3 start at zero, while 4 to 6 start at the largest value an int32_t can hold.
    const int32_t table[] = {0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};
    for (uint16_t entry = 0; entry < 7; ++entry) {
        EXPECT_EQ(gram.GetTableValue(entry), table[entry]) << entry;
    }

    // SetDefaults of a live gram loads the same block.
    gram_.SetDefaults();
    // Comparing raw bytes also covers fields that no request above reads.
    EXPECT_EQ(std::memcmp(gram_.GetDataBlock(), romGram->GetDataBlock(), 508), 0);
}

// Each row is checked twice: the set must land at the stated byte offset, and the get must return
// the same value. A set and get that agreed on a wrong offset would pass the second check but not
// the first.
TEST_F(AnalysisBaseGramTest, BlockFunctionsStoreAtTheirOffsets)
{
    struct Case {
        uint32_t function;
        size_t offset;
        int width;
        uint32_t value;
    };
    const Case cases[] = {
        {35, 0, 2, 3},        {36, 2, 2, 1},        {11, 4, 2, 5},
        {43, 6, 2, 1},        {44, 8, 4, 0xFFFFFFFE}, {22, 138, 2, 4},
        {79, 396, 4, 0xFFFFFFFF}, {93, 402, 2, 9}, {96, 404, 2, 1},
        {97, 408, 4, 250},    {142, 440, 2, 0xBEEF}, {143, 442, 2, 2},
        {156, 446, 2, 3},     {158, 450, 2, 1},     {159, 452, 2, 0x1234},
        {160, 454, 2, 0x4321}, {161, 456, 4, 123456},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Set(gram_, c.function, c.value), 0) << c.function;
        // Starts at zero because a 2-byte row fills just the low half on a little-endian machine;
        // 0xBEEF must then compare equal without leftovers above it.
        uint32_t stored = 0;
        std::memcpy(&stored, static_cast<uint8_t*>(gram_.GetDataBlock()) + c.offset, c.width);
        EXPECT_EQ(stored, c.value) << c.function;
        const uint32_t read = c.width == 2 ? Get16(gram_, c.function) : Get(gram_, c.function);
        EXPECT_EQ(read, c.value) << c.function;
    }

    // 54 stores its word, yet the base get reads 0; 157 stores a word that
    // its computed get does not read.
    EXPECT_EQ(Set(gram_, 54, 0x55), 0);
    EXPECT_EQ(gram_.Block().function54, 0x55);
    EXPECT_EQ(Get16(gram_, 54), 0);
    EXPECT_EQ(Set(gram_, 157, 0x77), 0);
    EXPECT_EQ(gram_.Block().function157, 0x77);
}

// The cases fit one rule: in mode 0 the fiber is active when start or end is non-zero, and in
// modes 1 and 2 when the length is above zero. So {0, 0, 0, 50} is inactive despite its length,
// and {1, 4, 4, 0} despite its start and end.
TEST_F(AnalysisBaseGramTest, DummyFiberActiveFollowsTheMode)
{
    struct Case {
        uint16_t mode;  // 158
        uint16_t start; // 159
        uint16_t end;   // 160
        int32_t length; // 161
        uint16_t active;
    };
    const Case cases[] = {
        {0, 0, 5, 0, 1}, {0, 3, 0, 0, 1}, {0, 0, 0, 50, 0},
        {1, 0, 0, 0, 0}, {1, 4, 4, 0, 0}, {1, 0, 0, 1, 1}, {2, 0, 0, -5, 0},
    };
    for (const Case& c : cases) {
        Set(gram_, 158, c.mode);
        Set(gram_, 159, c.start);
        Set(gram_, 160, c.end);
        // The length is signed: -5 travels as 0xFFFFFFFB and must still count as not above zero.
        Set(gram_, 161, static_cast<uint32_t>(c.length));
        Set(gram_, 157, 1 - c.active); // the stored word plays no part
        EXPECT_EQ(Get16(gram_, 157), c.active) << c.mode << " " << c.start << " " << c.end << " " << c.length;
    }
}

// Each field is 62 bytes, which leaves 61 characters and a terminator. The 70-character text must
// therefore be cut, not run into the next field.
TEST_F(AnalysisBaseGramTest, TextsAreCutToTheirFields)
{
    const std::string longText(70, 'x');
    for (uint32_t function = 61; function <= 64; ++function) {
        GramFunctionRequest set = TextRequest(kAreaAnalysis, function, kOperationSet, longText.c_str());
        EXPECT_EQ(gram_.Dispatch(&set), 0);

        char buffer[80];
        // The '#' filling makes a write past the field visible: bytes 0 to 61 may change, byte 62
        // may not.
        std::memset(buffer, '#', sizeof buffer);
        GramFunctionRequest get = TextRequest(kAreaAnalysis, function, kOperationGet, buffer);
        EXPECT_EQ(gram_.Dispatch(&get), 0);
        EXPECT_EQ(std::string(buffer), std::string(61, 'x')) << function;
        EXPECT_EQ(buffer[62], '#') << "nothing beyond the field size";

        const char* field = gram_.Block().texts[function - 61];
        // The four fields follow one another without gaps, at bytes 144, 206, 268 and 330.
        EXPECT_EQ(field - reinterpret_cast<const char*>(&gram_.Block()), 144 + 62 * (function - 61));
    }

    // A shorter text leaves zeros up to the end of its field.
    GramFunctionRequest set = TextRequest(kAreaAnalysis, 62, kOperationSet, "ab");
    gram_.Dispatch(&set);
    const char* field = gram_.Block().texts[1];
    EXPECT_STREQ(field, "ab");
    // The loop above left 61 'x' characters here, so zeros from index 2 on prove that the old text
    // was wiped and not just cut by a terminator.
    for (int i = 2; i < 62; ++i) {
        EXPECT_EQ(field[i], '\0') << i;
    }
    EXPECT_EQ(gram_.Block().texts[2][0], 'x') << "the next text is untouched";

    // A null address is not followed.
    GramFunctionRequest nullSet = TextRequest(kAreaAnalysis, 61, kOperationSet, nullptr);
    EXPECT_EQ(gram_.Dispatch(&nullSet), 0);
    GramFunctionRequest nullGet = TextRequest(kAreaAnalysis, 61, kOperationGet, nullptr);
    EXPECT_EQ(gram_.Dispatch(&nullGet), 0);
}

// The get must end by its own limit, as the field is filled without a terminator. It yields 111
// characters and a zero in byte 111, so byte 112 of the caller's buffer stays '#'.
TEST_F(AnalysisBaseGramTest, Function53CopiesAtMostItsFieldOut)
{
    // A block from a backup need not hold a terminator.
    std::memset(gram_.Block().function53Text, 'k', sizeof gram_.Block().function53Text);
    char buffer[130];
    std::memset(buffer, '#', sizeof buffer);
    GramFunctionRequest get = TextRequest(kAreaAnalysis, 53, kOperationGet, buffer);
    EXPECT_EQ(gram_.Dispatch(&get), 0);
    EXPECT_EQ(std::string(buffer), std::string(111, 'k'));
    EXPECT_EQ(buffer[112], '#');

    // Its set stores nothing.
    GramFunctionRequest set = TextRequest(kAreaAnalysis, 53, kOperationSet, "new");
    EXPECT_EQ(gram_.Dispatch(&set), 0);
    EXPECT_EQ(gram_.Block().function53Text[0], 'k');
}

// Function 166 reads six free markers and saves their positions in the set named by the value; 167
// puts that set back to -1.
TEST_F(AnalysisBaseGramTest, SavedFreeMarkerSets)
{
    gram_.SetDefaults();
    EXPECT_EQ(Set(gram_, 166, 1), 0);
    EXPECT_EQ(gram_.markers, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    for (int32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(gram_.Block().savedFreeMarkers[1][k], 10 * k + 7);
        EXPECT_EQ(gram_.Block().savedFreeMarkers[0][k], -1);
    }
    EXPECT_EQ(Set(gram_, 167, 1), 0);
    for (int32_t position : gram_.Block().savedFreeMarkers[1]) {
        EXPECT_EQ(position, -1);
    }

    // Set numbers beyond the two sets are refused and nothing is stored.
    Set(gram_, 166, 0);
    // Set 0 now holds real positions and set 1 holds -1, so a stray save or a stray clear would
    // each change the block.
    const AnalysisBlock before = gram_.Block();
    gram_.markers.clear();
    for (uint32_t set : {2u, 3u, 255u, 0xFFFFu}) {
        EXPECT_EQ(Set(gram_, 166, set), 0) << set;
        EXPECT_EQ(Set(gram_, 167, set), 0) << set;
    }
    // An empty list shows that a bad set number is refused before a marker is even read.
    EXPECT_TRUE(gram_.markers.empty());
    EXPECT_EQ(std::memcmp(&before, &gram_.Block(), sizeof before), 0);
}

TEST_F(AnalysisBaseGramTest, TableEntriesBeyondSixAreRefused)
{
    // Writing the seven entries before reading them back would reveal two entries that share
    // storage.
    for (uint16_t entry = 0; entry < 7; ++entry) {
        EXPECT_EQ(gram_.SetTableValue(entry, 100 + entry), 0);
    }
    for (uint16_t entry = 0; entry < 7; ++entry) {
        EXPECT_EQ(gram_.GetTableValue(entry), 100 + entry);
        EXPECT_EQ(gram_.Block().table[entry], 100 + entry);
    }
    const AnalysisBlock before = gram_.Block();
    for (uint16_t entry : {7, 8, 255, 0xFFFF}) {
        // A refused set also answers 0, so its result does not tell the caller that nothing was
        // stored.
        EXPECT_EQ(gram_.SetTableValue(entry, -9), 0) << entry;
        EXPECT_EQ(gram_.GetTableValue(entry), 0) << entry;
    }
    EXPECT_EQ(std::memcmp(&before, &gram_.Block(), sizeof before), 0);
}

TEST_F(AnalysisBaseGramTest, EntryIndexTurns255IntoTheCurrentEntry)
{
    // No event has been chosen yet, so 255 reaches GetEventLoss as -1 and the answer is 999.
    EXPECT_EQ(Get(gram_, 103, 255), static_cast<uint32_t>(1000 - 1));
    EXPECT_EQ(Get(gram_, 103, 4), 1004u);
    EXPECT_EQ(Get(gram_, 103, 0x10004), 1004u); // the low 16 bits
    Set(gram_, 44, 6);
    EXPECT_EQ(Get(gram_, 46), 1006u); // the current event's loss
    EXPECT_EQ(gram_.events, (std::vector<int32_t>{-1, 4, 4, 6}));

    // The raw index is passed as it stands.
    EXPECT_EQ(Get(gram_, 100, 255), static_cast<uint32_t>(10 * 255 + 7));
    // Index 255 arrives unchanged as marker 255, unlike in function 103, where it is replaced.
    EXPECT_EQ(gram_.markers, (std::vector<uint16_t>{255}));
}

// Function 98 puts both 35 and 36 to 0. Function 99 brings 36 back to 1, but 35, which held 2,
// stays 0.
TEST_F(AnalysisBaseGramTest, CursorLinkIsSuspendedAndResumed)
{
    Set(gram_, 36, 1);
    Set(gram_, 35, 2);
    EXPECT_EQ(Set(gram_, 98, 0), 0);
    EXPECT_EQ(Get16(gram_, 35), 0);
    EXPECT_EQ(Get16(gram_, 36), 0);
    EXPECT_EQ(Set(gram_, 99, 0), 0);
    EXPECT_EQ(Get16(gram_, 36), 1);
    EXPECT_EQ(Get16(gram_, 35), 0);
}

TEST_F(AnalysisBaseGramTest, ViewModeBelongsToOneGram)
{
    constexpr GramSlotFill slots[] = {{kAreaAnalysis, GramKind::Valid}};
    TestContainer first(slots);
    TestContainer second(slots);
    EXPECT_EQ(Set(*first.GetAnalysisGram(), 56, 3), 0);
    EXPECT_EQ(Get16(*first.GetAnalysisGram(), 56), 3);
    EXPECT_EQ(Get16(*second.GetAnalysisGram(), 56), 0);
    // The copy carries the area data but not function 56's value, so that mode must not be moved
    // into the copied block.
    second.CopyAreaDataFrom(&first);
    EXPECT_EQ(Get16(*second.GetAnalysisGram(), 56), 0);
}

TEST_F(AnalysisBaseGramTest, RowsThatRunMore)
{
    // 95 runs the macrobending analysis and hands back its result; the
    // display setting (96) stays, and a get of 95 runs nothing.
    const uint16_t display = Get16(gram_, 96);
    gram_.macrobendingResult = 563;
    GramFunctionRequest run = SetRequest16(kAreaAnalysis, 95, 0);
    EXPECT_EQ(gram_.Dispatch(&run), 0);
    EXPECT_EQ(run.GetValue32(), 563u);
    EXPECT_EQ(Get16(gram_, 96), display);
    // A get that ran the analysis by mistake would answer 7 instead of the 1 placed in the
    // request.
    gram_.macrobendingResult = 7;
    GramFunctionRequest get = GetRequest(kAreaAnalysis, 95, 0);
    get.SetValue32(1);
    EXPECT_EQ(gram_.Dispatch(&get), 0);
    EXPECT_EQ(get.GetValue32(), 1u);

    // A set of 137 answers with function 83's result.
    EXPECT_EQ(Set(gram_, 137, 1), 77);
    EXPECT_EQ(Get16(gram_, 137), 1);
}

TEST_F(AnalysisBaseGramTest, RequestsThatDoNothing)
{
    gram_.SetDefaults();
    const AnalysisBlock before = gram_.Block();
    struct Case {
        uint32_t function;
        uint32_t operation;
    };
    const Case cases[] = {
        {144, kOperationSet}, {144, kOperationGet}, {171, kOperationSet}, {0xFFFF, kOperationGet},
        {77, 2},            // get only: operation 2 does nothing
        {6, kOperationGet}, // a run on a get does nothing
        {109, 1},           // a query acts on flag 0 only
    };
    for (const Case& c : cases) {
        GramFunctionRequest request = MakeRequest(kAreaAnalysis, c.function, c.operation);
        EXPECT_EQ(gram_.Dispatch(&request), 0) << c.function;
        // Zero bytes may differ here: a request that does nothing must leave its value field as it
        // was sent.
        EXPECT_TRUE(RestUntouched(request, 0)) << c.function;
    }
    EXPECT_EQ(std::memcmp(&before, &gram_.Block(), sizeof before), 0);
}

} // namespace
} // namespace lumidoc::test
