/*
 * Exercises the display area's base gram, mostly through Dispatch: a request names a function and
 * an operation, and the tests check the result, the value handed back and the bytes of the data
 * block. A subclass keeps functions 4 and 6 in members and logs two of its operations, so toggles
 * and the restore can be observed. The gram of the ROM container supplies the factory block that
 * SetDefaults is compared with. Gram kinds are registered before each test and cleared after it.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaRequestSupport.h"

#include "params/GramContainers.h"
#include "params/areas/DisplayBaseGram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace lumidoc::test {
namespace {

// Keeps functions 4 and 6 in members, as the system settings do for the
// Valid gram, and records the restore operations.
class StoringDisplayGram : public CDisplayBaseGram {
public:
    using CDisplayBaseGram::CDisplayBaseGram;

    uint16_t GetFunction4() override { return function4; }
    int32_t SetFunction4(uint16_t value) override
    {
        function4 = value;
        return setResult;
    }
    uint16_t GetFunction6() override { return function6; }
    int32_t SetFunction6(uint16_t value) override
    {
        function6 = value;
        return setResult;
    }
    int32_t RunFunction0() override
    {
        calls.push_back(0);
        return 0;
    }
    int32_t RestoreFromRomGram() override
    {
        calls.push_back(1);
        return 0;
    }
    int32_t GetFunction36() override { return -2; }
    // The result reaches above 16 bits on purpose: value 5 gives 0x30005, and a caller of function
    // 43 must see just 5.
    int32_t RunFunction43(uint16_t value) override { return 0x30000 + value; }

    uint16_t function4 = 0;
    uint16_t function6 = 0;
    // Both setters return this after storing the value, so a test can tell a toggle that passes
    // the set's result on from one that drops it.
    int32_t setResult = 0;
    // Holds 0 for RunFunction0 and 1 for the restore, in call order.
    std::vector<int> calls;
};

class DisplayBaseGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterDisplayBaseGram();
    }
    void TearDown() override { ClearGramKinds(); }

    // A width of 2 reads the 16-bit answer, any other width the 32-bit one. The same width tells
    // RestUntouched how many bytes the answer may have changed.
    static uint32_t Get(CAbstractFunctionGram& gram, uint32_t function, int width)
    {
        GramFunctionRequest request = GetRequest(kAreaDisplay, function);
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
        EXPECT_TRUE(RestUntouched(request, width)) << function;
        return width == 2 ? request.GetValue16() : request.GetValue32();
    }
    static int32_t Run(CAbstractFunctionGram& gram, uint32_t function, uint32_t value = 0)
    {
        GramFunctionRequest request = SetRequest32(kAreaDisplay, function, value);
        return gram.Dispatch(&request);
    }

    StoringDisplayGram gram_{nullptr};
};

TEST_F(DisplayBaseGramTest, RomBlockHoldsTheFactoryDefaults)
{
    CGramOfRom rom;
    CDisplayBaseGram* romGram = rom.GetDisplayGram();
    ASSERT_NE(romGram, nullptr);
    struct Case {
        uint32_t function;
        int width;
        uint32_t value;
    };
    const Case cases[] = {
        {18, 4, 60000}, {19, 2, 7500}, {20, 2, 4}, {21, 2, 2}, {22, 2, 2},
        {27, 2, 1},     {38, 2, 1},    {8, 2, 0},  {9, 2, 0},  {39, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(*romGram, c.function, c.width), c.value) << c.function;
    }
    // word6 is read straight from the block because none of the functions in the table above
    // returns it.
    EXPECT_EQ(static_cast<const DisplayBlock*>(romGram->GetDataBlock())->word6, 5000);

    // SetDefaults of a live gram loads the same block, then runs function 1.
    gram_.SetDefaults();
    // The block is 36 bytes long: its last word sits at offset 34 and takes two bytes.
    EXPECT_EQ(std::memcmp(gram_.GetDataBlock(), romGram->GetDataBlock(), 36), 0);
    EXPECT_EQ(gram_.calls, (std::vector<int>{1}));
}

TEST_F(DisplayBaseGramTest, BlockFunctionsStoreAtTheirOffsets)
{
    struct Case {
        uint32_t function;
        size_t offset;
        int width;
        uint32_t value;
    };
    // Function 18 is the one 32-bit row. Its value 0xFFFF0001 would come back as 1 if only the low
    // word were stored.
    const Case cases[] = {
        {8, 0, 2, 11},  {9, 2, 2, 1},   {10, 4, 2, 13},       {18, 8, 4, 0xFFFF0001},
        {19, 12, 2, 200}, {20, 14, 2, 3}, {21, 16, 2, 1},     {22, 18, 2, 22},
        {23, 20, 2, 23}, {26, 22, 2, 26}, {27, 24, 2, 0},     {29, 26, 2, 29},
        {31, 28, 2, 31}, {38, 30, 2, 0},  {39, 32, 2, 1},     {40, 34, 2, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(gram_, c.function, c.value), 0) << c.function;
        // Starts at zero because a 2-byte copy fills only the low half on a little-endian machine;
        // leftover upper bytes would spoil the comparison.
        uint32_t stored = 0;
        std::memcpy(&stored, static_cast<uint8_t*>(gram_.GetDataBlock()) + c.offset, c.width);
        EXPECT_EQ(stored, c.value) << c.function;
        EXPECT_EQ(Get(gram_, c.function, c.width), c.value) << c.function;
    }
}

TEST_F(DisplayBaseGramTest, TogglesGoThroughTheOperations)
{
    // The base keeps no function 4: every toggle sets 1.
    CDisplayBaseGram base(nullptr);
    EXPECT_EQ(Run(base, 5), 0);
    EXPECT_EQ(Get(base, 4, 2), 0);

    gram_.function4 = 1;
    EXPECT_EQ(Run(gram_, 5), 0);
    EXPECT_EQ(gram_.function4, 0);
    EXPECT_EQ(Run(gram_, 5), 0);
    EXPECT_EQ(gram_.function4, 1);

    // Function 5 answers with the set's result, function 7 always with 0.
    gram_.setResult = 933;
    EXPECT_EQ(Run(gram_, 5), 933);
    // The value flips from 1 to 0 although the set reported 933: a nonzero result does not undo
    // the store.
    EXPECT_EQ(gram_.function4, 0);
    EXPECT_EQ(Run(gram_, 7), 0);
    EXPECT_EQ(gram_.function6, 1);
    EXPECT_EQ(Run(gram_, 7), 0);
    EXPECT_EQ(gram_.function6, 0);
}

TEST_F(DisplayBaseGramTest, RowsWithTheirOwnFlags)
{
    // Function 36 is a get that acts on flag 1.
    GramFunctionRequest onSet = SetRequest16(kAreaDisplay, 36, 0);
    EXPECT_EQ(gram_.Dispatch(&onSet), 0);
    // The -2 from GetFunction36 fills all 32 bits of the answer, although the request was built
    // with a 16-bit value.
    EXPECT_EQ(onSet.GetValue32(), 0xFFFFFFFEu);
    GramFunctionRequest onGet = GetRequest(kAreaDisplay, 36);
    EXPECT_EQ(gram_.Dispatch(&onGet), 0);
    EXPECT_TRUE(RestUntouched(onGet, 0));

    // Function 43 answers with the low 16 bits of its result.
    EXPECT_EQ(Run(gram_, 43, 5), 5);

    // Function 1 runs the restore, function 0 its own operation.
    Run(gram_, 0);
    Run(gram_, 1);
    EXPECT_EQ(gram_.calls, (std::vector<int>{0, 1}));
}

TEST_F(DisplayBaseGramTest, UnhandledIdsChangeNothing)
{
    gram_.SetDefaults();
    // Copied after SetDefaults, so the block holds nonzero words and a stray clear would show as
    // well as a stray write.
    const DisplayBlock before = *static_cast<DisplayBlock*>(gram_.GetDataBlock());
    for (uint32_t function : {3u, 15u, 30u, 45u, 0xFFFFu}) {
        for (uint32_t operation : {kOperationSet, kOperationGet}) {
            GramFunctionRequest request = MakeRequest(kAreaDisplay, function, operation);
            EXPECT_EQ(gram_.Dispatch(&request), 0) << function;
            EXPECT_TRUE(RestUntouched(request, 0)) << function;
        }
    }
    EXPECT_EQ(std::memcmp(&before, gram_.GetDataBlock(), sizeof before), 0);
}

TEST_F(DisplayBaseGramTest, FactoryWaveExpandDependsOnTheLanguage)
{
    struct Case {
        const char* language;
        uint16_t expand;
    };
    // The match is exact: lower case "he" and the longer "HEB" give 0, and so do an empty and a
    // null language.
    const Case cases[] = {
        {"HE", 1}, {"HC", 1}, {"HM", 1}, {"EN", 0}, {"JA", 0},
        {"he", 0}, {"HEB", 0}, {"", 0}, {nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDisplayBaseGram::GetFactoryWaveExpand(c.language), c.expand)
            << (c.language != nullptr ? c.language : "null");
    }
}

} // namespace
} // namespace lumidoc::test
