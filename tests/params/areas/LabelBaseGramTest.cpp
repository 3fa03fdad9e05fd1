/*
 * Dispatches label requests to a CLabelBaseGram and checks both the answers and the data block
 * behind them. The fixture registers the label kind before each test and clears the registrations
 * afterwards, while its Get and Set helpers build a request and pass it to Dispatch.
 * RecordingLabelGram overrides virtual operations, which shows how often the dispatcher and
 * SetDefaults reach them and what buffer size a text get receives.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaRequestSupport.h"

#include "params/GramContainers.h"
#include "params/areas/LabelBaseGram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::test {
namespace {

// Records the buffer size that the dispatcher gives a text get and counts
// the reset steps.
class RecordingLabelGram : public CLabelBaseGram {
public:
    using CLabelBaseGram::CLabelBaseGram;

    void GetOperator(char* buffer, size_t size) override
    {
        // The size must be at least 1, because size - 1 bytes are filled and the last byte takes
        // the terminator.
        givenSize = size;
        std::memset(buffer, 'o', size - 1);
        buffer[size - 1] = '\0';
    }
    int32_t SetFunction15(uint16_t value) override
    {
        ++function15Sets;
        return CLabelBaseGram::SetFunction15(value);
    }
    int32_t RunFunction11() override
    {
        ++function11Runs;
        // The base run does the clearing, while 44 replaces its result to show that the override's
        // answer reaches the caller of Dispatch.
        CLabelBaseGram::RunFunction11();
        return 44;
    }

    size_t givenSize = 0;
    int function15Sets = 0;
    int function11Runs = 0;
};

class LabelBaseGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterLabelBaseGram();
    }
    void TearDown() override { ClearGramKinds(); }

    static uint16_t Get(CAbstractFunctionGram& gram, uint32_t function)
    {
        GramFunctionRequest request = GetRequest(kAreaLabel, function);
        // EXPECT is used here because the ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
        EXPECT_TRUE(RestUntouched(request, 2)) << function;
        return request.GetValue16();
    }
    static int32_t Set(CAbstractFunctionGram& gram, uint32_t function, uint16_t value)
    {
        GramFunctionRequest request = SetRequest16(kAreaLabel, function, value);
        return gram.Dispatch(&request);
    }
};

TEST_F(LabelBaseGramTest, FreshGramHoldsTheFactoryBlock)
{
    CGramOfRom rom;
    CLabelBaseGram* gram = rom.GetLabelGram();
    ASSERT_NE(gram, nullptr);
    EXPECT_EQ(Get(*gram, 15), 0);
    EXPECT_EQ(Get(*gram, 19), 0);
    const auto* bytes = static_cast<const uint8_t*>(gram->GetDataBlock());
    for (int i = 0; i < gram->GetDataSize(); ++i) {
        EXPECT_EQ(bytes[i], 0) << i;
    }
}

TEST_F(LabelBaseGramTest, BlockWordsAndTheirResets)
{
    RecordingLabelGram gram(nullptr);
    EXPECT_EQ(Set(gram, 15, 2), 0);
    EXPECT_EQ(Set(gram, 19, 5), 0);
    const auto* block = static_cast<const LabelBlock*>(gram.GetDataBlock());
    EXPECT_EQ(block->function15, 2);
    EXPECT_EQ(block->function19, 5);

    // Function 11 clears function 19 and answers with its own result.
    EXPECT_EQ(Set(gram, 11, 0), 44);
    EXPECT_EQ(Get(gram, 19), 0);
    EXPECT_EQ(Get(gram, 15), 2);

    // SetDefaults resets both words through the operations.
    Set(gram, 19, 5);
    // Function 15 still holds 2 and function 19 holds 5 again, so both words are non-zero before
    // the reset.
    gram.SetDefaults();
    EXPECT_EQ(Get(gram, 15), 0);
    EXPECT_EQ(Get(gram, 19), 0);
    // One set was dispatched with the value 2 and one came from SetDefaults. Function 11 likewise
    // ran once by request and once through SetDefaults.
    EXPECT_EQ(gram.function15Sets, 2);
    EXPECT_EQ(gram.function11Runs, 2);
}

TEST_F(LabelBaseGramTest, TextGetsOfTheBaseWriteNothing)
{
    CLabelBaseGram gram(nullptr);
    for (uint32_t function : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 9u, 17u, 18u}) {
        char buffer[40];
        std::memset(buffer, '#', sizeof buffer);
        GramFunctionRequest get = TextRequest(kAreaLabel, function, kOperationGet, buffer);
        EXPECT_EQ(gram.Dispatch(&get), 0) << function;
        EXPECT_EQ(buffer[0], '#') << function;
        GramFunctionRequest set = TextRequest(kAreaLabel, function, kOperationSet, "text");
        EXPECT_EQ(gram.Dispatch(&set), 0) << function;
    }

    // A kind's text get is handed the size of a label text.
    RecordingLabelGram recording(nullptr);
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    GramFunctionRequest get = TextRequest(kAreaLabel, 0, kOperationGet, buffer);
    EXPECT_EQ(recording.Dispatch(&get), 0);
    // The 37 bytes take 36 characters and a terminator at index 36, so index 37 must keep its '#'.
    EXPECT_EQ(recording.givenSize, 37u);
    EXPECT_EQ(std::string(buffer), std::string(36, 'o'));
    EXPECT_EQ(buffer[37], '#');
}

TEST_F(LabelBaseGramTest, IdsAbove20ChangeNothing)
{
    CLabelBaseGram gram(nullptr);
    // A non-zero start value exposes a stray clear as well as a stray store of the 9 sent below.
    Set(gram, 19, 3);
    for (uint32_t function : {21u, 100u, 0xFFFFu}) {
        GramFunctionRequest request = SetRequest16(kAreaLabel, function, 9);
        EXPECT_EQ(gram.Dispatch(&request), 0);
    }
    EXPECT_EQ(Get(gram, 19), 3);
    EXPECT_EQ(Get(gram, 15), 0);
}

} // namespace
} // namespace lumidoc::test
