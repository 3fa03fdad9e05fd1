/*
 * Checks how the rerouting base gram routes function numbers: some store a word in the data block,
 * some forward to virtual methods, and some act whatever operation the request carries.
 * ReroutingGram implements those virtual methods, keeps what it is handed in public members and
 * opens the block to direct inspection. Each test builds its own gram, sends requests through
 * Dispatch, then compares the request, the recorded values and the block.
 */
#include "support/params/areas/AreaRequestSupport.h"

#include "params/areas/ReroutingBaseGram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace lumidoc::test {
namespace {

// Keeps the two selections and records the forwarded values, as a kind would.
class ReroutingGram : public CReroutingBaseGram {
public:
    ReroutingGram() : CReroutingBaseGram(nullptr) {}

    // The cast gives the tests named fields. It returns a reference to the live block, so a test
    // that needs a snapshot has to copy it.
    ReroutingBlock& Block() { return *static_cast<ReroutingBlock*>(GetDataBlock()); }

    int32_t SetSelectionA(uint16_t value) override
    {
        selectionA = value;
        return 0;
    }
    uint16_t GetSelectionA() override { return selectionA; }
    int32_t SetSelectionB(uint16_t value) override
    {
        selectionB = value;
        return 0;
    }
    uint16_t GetSelectionB() override { return selectionB; }
    int32_t SetFiberCount(int32_t value) override
    {
        fiberCounts.push_back(value);
        return 0;
    }
    // Returns 11 instead of 0, so a test can see that this result travels back through Dispatch.
    // It shares the runs list with RunSlot7Default, which keeps the order of calls across both.
    int32_t RunFunction2(int32_t value) override
    {
        runs.push_back(value);
        return 11;
    }
    // Takes no value, so it records a fixed 7 as its mark in the list.
    int32_t RunSlot7Default() override
    {
        runs.push_back(7);
        return 0;
    }
    uint16_t GetFunction12() override { return 2; }
    int32_t SetColumnEntry1(uint16_t index, uint16_t value) override
    {
        entries.emplace_back(index, value);
        return 0;
    }
    // The answer carries the index it was given, so index 3 reads as 103 and a lost index would
    // show.
    uint16_t GetColumnEntry1(uint16_t index) override { return static_cast<uint16_t>(index + 100); }

    // Starts at 2, so that setting it to 1 is a visible change.
    uint16_t selectionA = 2;
    uint16_t selectionB = 0;
    std::vector<int32_t> fiberCounts;
    std::vector<int32_t> runs;
    std::vector<std::pair<uint16_t, uint16_t>> entries;
};

// Besides returning the value, expects a dispatch code of 0 and nothing written past the two bytes
// of the answer.
uint16_t GetRerouting16(CReroutingBaseGram& gram, uint32_t function)
{
    GramFunctionRequest request = GetRequest(kAreaRerouting, function);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_TRUE(RestUntouched(request, 2));
    return request.GetValue16();
}

TEST(ReroutingBaseGramTest, FactoryBlockKeepsItsReservedWords)
{
    ReroutingGram gram;
    gram.SetDefaults();
    const ReroutingBlock& b = gram.Block();
    const uint16_t words[] = {b.ReroutingWord0, b.ReroutingWord2, b.ReroutingWord4,
                              b.ReroutingWord6, b.ReroutingWord8, b.ReroutingWord10,
                              b.ReroutingWord12, b.Reserved14};
    const uint16_t expected[] = {10, 10, 10, 10, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(words), std::end(words), std::begin(expected)));
    EXPECT_EQ(b.ReroutingValue16, 10);
    EXPECT_EQ(b.Reserved20, 10);
    EXPECT_EQ(b.ReroutingWord24, 1);
    EXPECT_EQ(b.Reserved26, 0);
    EXPECT_EQ(gram.runs, (std::vector<int32_t>{7})); // SetDefaults runs the slot-7 operation
}

TEST(ReroutingBaseGramTest, StoredWordsReachTheirFields)
{
    ReroutingGram gram;
    struct Case {
        uint32_t function;
        // A member pointer lets one loop check each function against its named field.
        uint16_t ReroutingBlock::*field;
    };
    const Case cases[] = {
        {5, &ReroutingBlock::ReroutingWord0},   {6, &ReroutingBlock::ReroutingWord2},
        {7, &ReroutingBlock::ReroutingWord4},   {8, &ReroutingBlock::ReroutingWord6},
        {23, &ReroutingBlock::ReroutingWord8},  {37, &ReroutingBlock::ReroutingWord10},
        {38, &ReroutingBlock::ReroutingWord12}, {48, &ReroutingBlock::ReroutingWord24},
    };
    for (const Case& c : cases) {
        // Adding the function number gives each field its own value, 0x305 for function 5 and
        // 0x330 for function 48, so two swapped fields cannot pass.
        GramFunctionRequest request = SetRequest16(kAreaRerouting, c.function, 0x300 + c.function);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        EXPECT_EQ(gram.Block().*c.field, 0x300 + c.function) << c.function;
        EXPECT_EQ(GetRerouting16(gram, c.function), 0x300 + c.function);
    }
    // 18 and 19 live outside the block, so copies leave them alone.
    GramFunctionRequest request = SetRequest16(kAreaRerouting, 18, 4);
    gram.Dispatch(&request);
    request = SetRequest16(kAreaRerouting, 19, 5);
    gram.Dispatch(&request);
    ReroutingGram other;
    // The other gram's block is still zero, so the copy takes ReroutingWord0 from 0x305 back to 0,
    // while 18 and 19 keep 4 and 5.
    gram.CopyDataFrom(other.GetDataBlock());
    EXPECT_EQ(GetRerouting16(gram, 18), 4);
    EXPECT_EQ(GetRerouting16(gram, 19), 5);
    EXPECT_EQ(gram.Block().ReroutingWord0, 0);
}

TEST(ReroutingBaseGramTest, SelectionFunctionsSetOnlyForAValueOtherThanZero)
{
    ReroutingGram gram;
    // The value sent is only a switch; the function number decides what is selected. Function 31
    // sets selection A to 1, and function 35 sets selection B to 2 although 7 was sent.
    GramFunctionRequest request = SetRequest16(kAreaRerouting, 31, 1);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.selectionA, 1);
    // Had function 30 acted on this zero, selection A would have dropped from 1 to 0.
    request = SetRequest16(kAreaRerouting, 30, 0);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.selectionA, 1);
    request = SetRequest16(kAreaRerouting, 35, 7);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.selectionB, 2);

    // With A at 1 and B at 2, only functions 31 and 35 match the current selections and read 1;
    // the other four read 0.
    const uint16_t expected[] = {0, 1, 0, 0, 0, 1}; // functions 30 to 35
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(GetRerouting16(gram, 30 + i), expected[i]) << 30 + i;
    }
}

TEST(ReroutingBaseGramTest, ForwardingAndStoreOnlyRows)
{
    ReroutingGram gram;
    // 40 stores its value, but the base's get reads 0.
    GramFunctionRequest request = SetRequest32(kAreaRerouting, 40, 25);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.Block().ReroutingValue16, 25);
    request = GetRequest(kAreaRerouting, 40);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue32(), 0u);

    // Both functions end in SetFiberCount, which therefore records 64 + 41 = 105 and then 64 + 47
    // = 111.
    for (uint32_t function : {41u, 47u}) {
        request = SetRequest32(kAreaRerouting, function, 64 + function);
        EXPECT_EQ(gram.Dispatch(&request), 0);
    }
    EXPECT_EQ(gram.fiberCounts, (std::vector<int32_t>{105, 111}));

    // Indexed rows hand the index first.
    request = SetRequest16(kAreaRerouting, 52, 11, 6);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.entries, (std::vector<std::pair<uint16_t, uint16_t>>{{6, 11}}));
    request = GetRequest(kAreaRerouting, 52, 3);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 103);
}

TEST(ReroutingBaseGramTest, AlwaysRowsActWhateverTheFlag)
{
    ReroutingGram gram;
    // A get of function 12 and of function 12 sent as a set both write the judgement.
    for (uint32_t operation : {kOperationGet, kOperationSet, 2u}) {
        GramFunctionRequest request = MakeRequest(kAreaRerouting, 12, operation);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        // 2 is what the GetFunction12 override returns, whichever operation asked for it.
        EXPECT_EQ(request.GetValue16(), 2);
        EXPECT_TRUE(RestUntouched(request, 2));
    }
    // A request meant only to read function 2 runs it.
    GramFunctionRequest request = GetRequest(kAreaRerouting, 2);
    // The get request carries a value because RunFunction2 receives it: 42 lands in runs, and 11
    // comes back as the dispatch code.
    request.SetValue32(42);
    EXPECT_EQ(gram.Dispatch(&request), 11);
    // Function 39 reaches RunSlot7Default, which adds the 7 after the 42.
    request = GetRequest(kAreaRerouting, 39);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.runs, (std::vector<int32_t>{42, 7}));

    request = GetRequest(kAreaRerouting, 26);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue32(), 0u);
    // 49 and 50 are plain runs: a get does nothing.
    request = GetRequest(kAreaRerouting, 49);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_TRUE(RestUntouched(request, 0));
}

TEST(ReroutingBaseGramTest, IdsBeyondFiftyFourAreIgnored)
{
    ReroutingGram gram;
    gram.SetDefaults();
    // This has to be a copy: Block() returns a reference, and binding to it would compare the
    // block with itself. SetDefaults ran first, so there are non-zero values to lose.
    const ReroutingBlock before = gram.Block();
    for (uint32_t function : {55u, 100u, 0xFFFFu}) {
        GramFunctionRequest request = SetRequest32(kAreaRerouting, function, 3);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        request = GetRequest(kAreaRerouting, function);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        EXPECT_TRUE(RestUntouched(request, 0));
    }
    // Comparing raw bytes covers the reserved words as well as the named fields.
    EXPECT_EQ(std::memcmp(&before, gram.GetDataBlock(), sizeof before), 0);
}

} // namespace
} // namespace lumidoc::test
