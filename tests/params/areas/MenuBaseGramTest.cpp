/*
 * Checks the menu area's 60-byte block and the answer that each tested function id gives. Requests
 * go to a container, which routes them to its menu gram, and the tests then compare the gram's raw
 * block with expected words. The ids fall into groups: stored words, a table with an index,
 * constant answers, refused ids that return 1, and accepted ids that leave a get request
 * untouched. Function 141 stands apart, because its answer also depends on the word of function
 * 21. The menu kind is registered before each test and cleared after it.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "params/GramContainers.h"
#include "params/areas/MenuBaseGram.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumidoc::test {
namespace {

class MenuBaseGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterMenuBaseGram();
    }
    void TearDown() override { ClearGramKinds(); }

    // Sends the request to the container, not to the menu gram, so routing by area is covered too.
    // The index matters for function 47 and defaults to 0 for the rest.
    static int32_t Set(CGram& gram, uint32_t function, uint32_t value, uint32_t index = 0)
    {
        return DispatchSet(gram, kAreaMenu, function, value, index);
    }
    static uint16_t Get(CGram& gram, uint32_t function, uint32_t index = 0)
    {
        return DispatchGet16(gram, kAreaMenu, function, index);
    }
};

// Fills the menu slot alone, since these tests send no request to another area.
constexpr GramSlotFill kMenuOnly[] = {{kAreaMenu, GramKind::Valid}};

TEST_F(MenuBaseGramTest, RomBlockHoldsTheFactoryDefaults)
{
    CGramOfRom rom;
    CMenuBaseGram* menu = rom.GetMenuGram();
    ASSERT_NE(menu, nullptr);
    BlockImage expected(60);
    expected.Word(8, 2).Word(10, 2);                 // OTDR view, list screen
    for (uint16_t i = 0; i < 5; ++i) {
        // Entry i sits at offset 32 + 2 * i, so the five entries take offsets 32 to 40 and entry 4
        // holds 4 at offset 40.
        expected.Word(32 + 2 * i, i);                // table of function 47
    }
    expected.Word(44, 1).Word(46, 1).Word(52, 1).Word(54, 1); // size, date, order, tree
    expected.Word(56, 1).Word(58, 1);                // event-fix mode, touch centring
    EXPECT_EQ(BlockBytes(*menu), expected.Bytes());

    struct Read {
        uint32_t function;
        uint16_t value;
    };
    // Function 141 reads its stored 1 here because function 21 is 0.
    const Read reads[] = {{21, 0}, {1, 0}, {29, 2}, {31, 2}, {48, 0}, {49, 1}, {50, 1},
                          {51, 0}, {52, 0}, {53, 1}, {54, 1}, {121, 0}, {141, 1}};
    for (const Read& read : reads) {
        EXPECT_EQ(Get(rom, read.function), read.value) << "function " << read.function;
    }
    for (uint16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Get(rom, 47, i), i);
    }
    EXPECT_EQ(menu->GetTouchRotaryCentring(), 1);
}

TEST_F(MenuBaseGramTest, StoredValuesSitAtTheirOffsets)
{
    TestContainer gram(kMenuOnly);
    CMenuBaseGram& menu = *gram.GetMenuGram();
    struct Case {
        uint32_t function;
        size_t offset;
    };
    // Offsets 14 and 58 are missing because they are tested through accessors below, and 32 to 40
    // because they belong to the table of function 47. Together these cover all 30 words of the
    // block.
    const Case cases[] = {
        {21, 0}, {25, 2}, {27, 4}, {1, 6}, {29, 8}, {31, 10}, {30, 12}, {32, 16},
        {33, 18}, {41, 20}, {40, 22}, {34, 24}, {26, 26}, {121, 28}, {132, 30}, {48, 42},
        {49, 44}, {50, 46}, {51, 48}, {52, 50}, {53, 52}, {54, 54}, {141, 56},
    };
    uint16_t value = 200;
    for (const Case& c : cases) {
        // Function 21 receives 201 and function 141, the last case, 223. Function 21 must not
        // receive 7 here, or function 141 would read 2 instead of its stored value.
        ++value;
        EXPECT_EQ(Set(gram, c.function, value), 0);
        EXPECT_EQ(BlockWord(menu, c.offset), value) << "function " << c.function;
        // Any operation other than 1 is served as a get.
        GramFunctionRequest get = MakeRequest(kAreaMenu, c.function, 2);
        EXPECT_EQ(gram.Dispatch(&get), 0);
        EXPECT_EQ(get.GetValue16(), value) << "function " << c.function;
    }
    menu.SetMenuValue14(77);
    EXPECT_EQ(BlockWord(menu, 14), 77);
    EXPECT_EQ(menu.GetMenuValue14(), 77);
    menu.SetTouchRotaryCentring(0);
    EXPECT_EQ(BlockWord(menu, 58), 0);
}

TEST_F(MenuBaseGramTest, EventFixModeReadsTwoInMultiFiberWork)
{
    TestContainer gram(kMenuOnly);
    EXPECT_EQ(Set(gram, 141, 1), 0);
    EXPECT_EQ(Set(gram, 21, 7), 0);
    // The 2 is made on reading: function 141 was set to 1, and it answers 1 again once function 21
    // leaves 7, with no new set.
    EXPECT_EQ(Get(gram, 141), 2);
    EXPECT_EQ(Set(gram, 21, 1), 0);
    EXPECT_EQ(Get(gram, 141), 1);
}

TEST_F(MenuBaseGramTest, ValuesOutsideTheBlockAreNotStored)
{
    TestContainer gram(kMenuOnly);
    CMenuBaseGram& menu = *gram.GetMenuGram();
    const std::vector<uint8_t> before = BlockBytes(menu);
    for (uint32_t function : {28u, 45u, 55u}) {
        // The set is accepted with result 0, yet the value 1 is dropped and the next get reads 0.
        EXPECT_EQ(Set(gram, function, 1), 0);
        EXPECT_EQ(Get(gram, function), 0) << function;
    }
    EXPECT_EQ(BlockBytes(menu), before);
    menu.SetDefaults();
    EXPECT_EQ(BlockBytes(menu), before);
    // A null source is accepted and leaves the block as it was.
    menu.CopyDataFrom(nullptr);
    EXPECT_EQ(BlockBytes(menu), before);
}

TEST_F(MenuBaseGramTest, Table47IndexIsRangeTested)
{
    TestContainer gram(kMenuOnly);
    CMenuBaseGram& menu = *gram.GetMenuGram();
    // Index 4 is the last valid entry, at offset 32 + 2 * 4 = 40.
    EXPECT_EQ(Set(gram, 47, 9, 4), 0);
    EXPECT_EQ(BlockWord(menu, 40), 9);
    EXPECT_EQ(Get(gram, 47, 4), 9);
    const std::vector<uint8_t> before = BlockBytes(menu);
    // Index 5 would fall on offset 42, the word of function 48, and index 6 on offset 44, the word
    // of function 49. The range test keeps a table access from reaching these neighbours.
    for (uint32_t index : {5u, 6u, 255u, 0xFFFFu}) {
        EXPECT_EQ(Set(gram, 47, 3, index), 1) << index;
        GramFunctionRequest get = GetRequest(kAreaMenu, 47, index);
        EXPECT_EQ(gram.Dispatch(&get), 1);
        EXPECT_TRUE(RestUntouched(get, 0));
    }
    EXPECT_EQ(BlockBytes(menu), before);
    EXPECT_EQ(menu.SetFunction47(5, 1), 1);
    // A direct get answers 0 for a bad index, which looks the same as a stored 0. The dispatched
    // get above can be told apart by its result of 1.
    EXPECT_EQ(menu.GetFunction47(5), 0);
    EXPECT_EQ(BlockBytes(menu), before);
}

TEST_F(MenuBaseGramTest, PredicatesAnswerTheirConstants)
{
    TestContainer gram(kMenuOnly);
    struct Case {
        uint32_t function;
        uint16_t value;
    };
    const Case cases[] = {
        {60, 0},  {62, 0},  {63, 1},  {90, 1},  {101, 1}, {118, 1}, {123, 1}, {124, 1},
        {126, 0}, {131, 0}, {133, 0}, {135, 0}, {136, 1}, {139, 1}, {140, 1}, {142, 0},
        {147, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(gram, c.function, 3), c.value) << "function " << c.function;
        // A set of a get-only predicate, or an operation other than 0, does nothing.
        for (uint32_t operation : {1u, 2u}) {
            // Operation 2 is served as a get for the stored words, but here it must leave the
            // request untouched.
            GramFunctionRequest request = MakeRequest(kAreaMenu, c.function, operation);
            EXPECT_EQ(gram.Dispatch(&request), 0);
            EXPECT_TRUE(RestUntouched(request, 0));
        }
    }
    // Function 122 hands its value on and writes nothing.
    GramFunctionRequest get122 = GetRequest(kAreaMenu, 122);
    EXPECT_EQ(gram.Dispatch(&get122), 0);
    EXPECT_TRUE(RestUntouched(get122, 0));
}

TEST_F(MenuBaseGramTest, RefusedAndRunFunctions)
{
    TestContainer gram(kMenuOnly);
    for (uint32_t function : {13u, 22u, 43u, 44u, 46u, 58u, 59u, 119u, 137u, 138u, 148u, 500u}) {
        // A refused id returns 1 for both set and get, unlike the ids in the next loop, which
        // return 0 even though their gets deliver no value.
        EXPECT_EQ(Set(gram, function, 1), 1) << function;
        GramFunctionRequest get = GetRequest(kAreaMenu, function);
        EXPECT_EQ(gram.Dispatch(&get), 1) << function;
    }
    for (uint32_t function : {0u, 2u, 3u, 4u, 5u, 12u, 14u, 17u, 18u, 20u, 23u, 24u, 35u, 39u,
                              42u, 56u, 57u, 120u, 125u}) {
        EXPECT_EQ(Set(gram, function, 933), 0) << function;
        GramFunctionRequest get = GetRequest(kAreaMenu, function);
        EXPECT_EQ(gram.Dispatch(&get), 0) << function;
        EXPECT_TRUE(RestUntouched(get, 0)) << function;
    }
}

} // namespace
} // namespace lumidoc::test
