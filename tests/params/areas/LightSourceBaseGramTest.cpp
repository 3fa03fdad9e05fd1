/*
 * Checks how light source requests either reach a word of the 14-byte data block or start a run.
 * RecordingLightSourceGram replaces the virtual run methods with ones that log a name and return a
 * known result, so the tests see which run Dispatch chose without real hardware work. The fixture
 * registers the kind around each test and owns one recording gram, whose block and call list the
 * tests inspect after dispatching. The factory values are checked separately, through a ROM
 * container and a live container that copies from it.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "params/GramContainers.h"
#include "params/areas/LightSourceBaseGram.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumidoc::test {
namespace {

// Records the runs that the acquisition kind gives their hardware work.
class RecordingLightSourceGram : public CLightSourceBaseGram {
public:
    using CLightSourceBaseGram::CLightSourceBaseGram;
    // These fixed results differ from one another, so the result of Dispatch also tells which
    // override ran.
    int32_t ExecuteLightSource() override { return Record("execute", 21); }
    int32_t AbortLightSource() override { return Record("abort", 22); }
    int32_t RunFunction5() override { return Record("run5", 25); }
    int32_t StartVisibleLight() override { return Record("start visible", 26); }
    int32_t StopVisibleLight() override { return Record("stop visible", 27); }
    // Returning the argument lets the result prove that the request's value was passed on.
    int32_t SetFunction10(uint16_t value) override { return Record("function10", value); }
    // A state read adds no entry to calls, which lets the tests check that gets start no run.
    uint16_t GetLightSourceState() override { return 1; }

    std::vector<std::string> calls;

private:
    int32_t Record(const char* name, int32_t result)
    {
        calls.emplace_back(name);
        return result;
    }
};

class LightSourceBaseGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterLightSourceBaseGram();
    }
    void TearDown() override { ClearGramKinds(); }

    static int32_t Set(CAbstractFunctionGram& gram, uint32_t function, uint16_t value)
    {
        GramFunctionRequest request = SetRequest16(kAreaLightSource, function, value);
        return gram.Dispatch(&request);
    }
    static uint16_t Get(CAbstractFunctionGram& gram, uint32_t function)
    {
        GramFunctionRequest request = GetRequest(kAreaLightSource, function);
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
        EXPECT_TRUE(RestUntouched(request, 2)) << function;
        return request.GetValue16();
    }

    // GoogleTest builds a new fixture object for each test, so no block content or recorded call
    // carries over.
    RecordingLightSourceGram gram_{nullptr};
};

TEST_F(LightSourceBaseGramTest, RomBlockHoldsTheFactoryDefaults)
{
    CGramOfRom rom;
    CLightSourceBaseGram* factory = rom.GetLightSourceGram();
    ASSERT_NE(factory, nullptr);
    // Word 0 holds 3 and the other six words are zero.
    EXPECT_EQ(BlockBytes(*factory), BlockImage(14).Word(0, 3).Bytes());

    // A live gram that takes the factory block reads it back.
    CGramOfSync sync;
    sync.CopyAreaDataFrom(&rom);
    CLightSourceBaseGram* live = sync.GetLightSourceGram();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(Get(*live, 0), 3);
    for (uint32_t function : {1u, 9u, 11u, 12u, 13u, 15u}) {
        EXPECT_EQ(Get(*live, function), 0) << function;
    }
    // A base gram starts zero-filled; SetDefaults changes nothing in the base.
    CLightSourceBaseGram fresh(nullptr);
    // The 3 in word 0 belongs to the ROM block: neither the constructor nor SetDefaults supplies
    // it, so a gram gets it by copying.
    fresh.SetDefaults();
    EXPECT_EQ(BlockBytes(fresh), BlockImage(14).Bytes());
}

TEST_F(LightSourceBaseGramTest, StoredWordsSitAtTheirOffsets)
{
    struct Case {
        uint32_t function;
        size_t offset;
    };
    const Case cases[] = {{0, 0}, {1, 2}, {9, 4}, {11, 6}, {12, 8}, {13, 10}, {15, 12}};
    uint16_t value = 100;
    for (const Case& c : cases) {
        // The value is raised before use, so the seven sets store 101 to 107 and a word left by an
        // earlier case cannot match.
        EXPECT_EQ(Set(gram_, c.function, ++value), 0) << c.function;
        EXPECT_EQ(BlockWord(gram_, c.offset), value) << c.function;
        EXPECT_EQ(Get(gram_, c.function), value) << c.function;
    }
}

TEST_F(LightSourceBaseGramTest, RunsChosenByFlagAndValue)
{
    struct Case {
        uint32_t function;
        uint32_t operation;
        uint16_t value;
        int32_t result;
        const char* call; // null: nothing runs
    };
    // Functions 4 and 8 choose by value: for function 4, 2 executes and 0 aborts; for function 8,
    // 1 starts the visible light while 2 and 0 stop it. Functions 2 and 10 act on a set, whereas
    // function 5 acts on a get.
    const Case cases[] = {
        {4, kOperationSet, 2, 21, "execute"},
        {4, kOperationSet, 0, 22, "abort"},
        {2, kOperationSet, 0, 21, "execute"},
        {2, kOperationGet, 0, 0, nullptr},
        {3, kOperationSet, 0, 22, "abort"},
        {5, kOperationSet, 0, 0, nullptr},
        {5, kOperationGet, 0, 25, "run5"},
        {6, kOperationSet, 0, 26, "start visible"},
        {7, kOperationSet, 0, 27, "stop visible"},
        {8, kOperationSet, 1, 26, "start visible"},
        {8, kOperationSet, 2, 27, "stop visible"},
        {8, kOperationSet, 0, 27, "stop visible"},
        {10, kOperationSet, 9, 9, "function10"},
        {10, kOperationGet, 9, 0, nullptr},
        {14, kOperationSet, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        gram_.calls.clear();
        GramFunctionRequest request = MakeRequest(kAreaLightSource, c.function, c.operation);
        request.SetValue16(c.value);
        EXPECT_EQ(gram_.Dispatch(&request), c.result) << c.function << "/" << c.value;
        // Comparing the whole list also catches a second, unwanted run. A null name stands for an
        // empty list and must not be turned into a string.
        EXPECT_EQ(gram_.calls, c.call != nullptr ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.function << "/" << c.value;
        // Function 5 writes nothing into the value field.
        if (c.function == 5) {
            // The 25 from the run comes back as the result of Dispatch, while the value field
            // keeps its 0.
            EXPECT_EQ(request.GetValue16(), c.value);
        }
    }
    // Gets of functions 4, 8 and 14.
    EXPECT_EQ(Get(gram_, 4), 1);
    EXPECT_EQ(Get(gram_, 8), 0);
    EXPECT_EQ(Get(gram_, 14), 1);
    EXPECT_TRUE(gram_.calls.empty());
}

TEST_F(LightSourceBaseGramTest, OtherIdsDoNothing)
{
    // Storing 5 first makes the snapshot non-zero, so a stray reset of the block would show.
    Set(gram_, 0, 5);
    const std::vector<uint8_t> before = BlockBytes(gram_);
    for (uint32_t function : {16u, 28u, 0xFFFFu}) {
        for (uint32_t operation : {kOperationSet, kOperationGet}) {
            GramFunctionRequest request = MakeRequest(kAreaLightSource, function, operation);
            EXPECT_EQ(gram_.Dispatch(&request), 0) << function;
            EXPECT_TRUE(RestUntouched(request, 0)) << function;
        }
    }
    EXPECT_EQ(BlockBytes(gram_), before);
    EXPECT_TRUE(gram_.calls.empty());
}

} // namespace
} // namespace lumidoc::test
