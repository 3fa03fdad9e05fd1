/*
 * Sends requests to a power monitor gram through Dispatch and checks the returned code, the value
 * left in the request and the bytes of the 32-byte data block. The fixture registers the gram kind
 * before each test, ahead of any use of the ROM container, and clears it afterwards. kFields ties
 * function numbers to places in the block, and the tests walk that table with Get and Set. The run
 * and read operations are overridden with distinct results, so a wrong route shows up as a wrong
 * number.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "params/GramContainers.h"
#include "params/areas/PowerMonitorBaseGram.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumidoc::test {
namespace {

// The results tell which override Dispatch reached: 30 to 33 answer functions 0 to 3, 47 answers
// function 17, and functions 13 to 16 answer their own number negated.
class RunningPowerMonitorGram : public CPowerMonitorBaseGram {
public:
    using CPowerMonitorBaseGram::CPowerMonitorBaseGram;
    int32_t StartOpmCalibration() override { return 30; }
    int32_t StopOpmCalibration() override { return 31; }
    int32_t SetFunction2() override { return 32; }
    int32_t StartZeroSet() override { return 33; }
    int32_t ExecuteDref() override { return 47; }
    int32_t GetLinearity() override { return -13; }
    int32_t GetFunction14() override { return -14; }
    int32_t GetMaxValue() override { return -15; }
    int32_t GetMinValue() override { return -16; }
};

class PowerMonitorBaseGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterPowerMonitorBaseGram();
    }
    void TearDown() override { ClearGramKinds(); }

    // Width is in bytes: 2 takes the 16-bit value, anything else the 32-bit one. The result is
    // unsigned, so callers cast it back to int32_t for negative readings.
    static uint32_t Get(CAbstractFunctionGram& gram, uint32_t function, int width)
    {
        GramFunctionRequest request = GetRequest(kAreaPowerMonitor, function);
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
        EXPECT_TRUE(RestUntouched(request, static_cast<size_t>(width))) << function;
        return width == 2 ? request.GetValue16() : request.GetValue32();
    }
    // Sends a 32-bit value even for the 2-byte fields, and returns the dispatch code unchecked
    // because run functions answer with their own result instead of 0.
    static int32_t Set(CAbstractFunctionGram& gram, uint32_t function, uint32_t value)
    {
        GramFunctionRequest request = SetRequest32(kAreaPowerMonitor, function, value);
        return gram.Dispatch(&request);
    }

    RunningPowerMonitorGram gram_{nullptr};
};

// Offset and width are in bytes. The ten entries below cover the whole block except bytes 6 and 7,
// the reserved word.
struct Field {
    uint32_t function;
    size_t offset;
    int width;
};
// Field by field in block order.
constexpr Field kFields[] = {{12, 0, 4}, {5, 4, 2},  {6, 8, 4},   {7, 12, 4},  {8, 16, 4},
                             {9, 20, 4}, {4, 24, 2}, {10, 26, 2}, {11, 28, 2}, {18, 30, 2}};

TEST_F(PowerMonitorBaseGramTest, RomBlockHoldsTheFactoryDefaults)
{
    CGramOfRom rom;
    CPowerMonitorBaseGram* factory = rom.GetPowerMonitorGram();
    ASSERT_NE(factory, nullptr);
    // -99990, 3, (reserved) 0, -30000, 0, -10000, -28000, 1, 0, 1, 0.
    BlockImage expected(32);
    // Only non-zero fields are written, because the image starts out zeroed; offsets 6, 12, 26 and
    // 30 stay 0.
    expected.Dword(0, static_cast<uint32_t>(-99990)).Word(4, 3).Dword(8, static_cast<uint32_t>(-30000));
    expected.Dword(16, static_cast<uint32_t>(-10000)).Dword(20, static_cast<uint32_t>(-28000));
    expected.Word(24, 1).Word(28, 1);
    EXPECT_EQ(BlockBytes(*factory), expected.Bytes());
    // Same order as kFields, which has no entry for the reserved word, hence ten values here.
    const int32_t reads[] = {-99990, 3, -30000, 0, -10000, -28000, 1, 0, 1, 0};
    for (size_t i = 0; i < std::size(kFields); ++i) {
        EXPECT_EQ(static_cast<int32_t>(Get(*factory, kFields[i].function, kFields[i].width)), reads[i])
            << kFields[i].function;
    }
    // The base's own SetDefaults leaves a zero block, so the values above come from the gram that
    // the ROM container supplies.
    CPowerMonitorBaseGram fresh(nullptr);
    fresh.SetDefaults();
    EXPECT_EQ(BlockBytes(fresh), BlockImage(32).Bytes());
}

TEST_F(PowerMonitorBaseGramTest, FieldsStoreWithoutChecks)
{
    for (const Field& field : kFields) {
        // Both patterns have their top bit set, so a range check, a clamp or a narrowing store
        // would change them.
        const uint32_t value = field.width == 2 ? 0xBEEF : 0x80000001u;
        EXPECT_EQ(Set(gram_, field.function, value), 0) << field.function;
        EXPECT_EQ(field.width == 2 ? BlockWord(gram_, field.offset) : BlockDword(gram_, field.offset), value)
            << field.function;
        EXPECT_EQ(Get(gram_, field.function, field.width), value) << field.function;
    }
    // The lower threshold may lie below the upper one in the base.
    Set(gram_, 9, static_cast<uint32_t>(-28000));
    // Function 9 already holds -28000 here, so an ordering check would refuse or clamp this lower
    // value.
    Set(gram_, 8, static_cast<uint32_t>(-30000));
    EXPECT_EQ(static_cast<int32_t>(Get(gram_, 8, 4)), -30000);
    EXPECT_EQ(BlockWord(gram_, 6), 0); // the reserved word
}

TEST_F(PowerMonitorBaseGramTest, RunsAndGetsActOnTheirFlagOnly)
{
    struct Case {
        uint32_t function;
        int32_t runResult;
    };
    // A set hands back the override's result, such as 47 for function 17; a get of the same number
    // answers 0 and must not run it.
    for (const Case& c : {Case{0, 30}, Case{1, 31}, Case{2, 32}, Case{3, 33}, Case{17, 47}}) {
        EXPECT_EQ(Set(gram_, c.function, 0), c.runResult) << c.function;
        GramFunctionRequest get = GetRequest(kAreaPowerMonitor, c.function);
        EXPECT_EQ(gram_.Dispatch(&get), 0) << c.function;
        EXPECT_TRUE(RestUntouched(get, 0)) << c.function;
    }
    struct Read {
        uint32_t function;
        int32_t value;
    };
    // The mirror case: a get writes the override's value into the request, while a set answers 0
    // and writes nothing.
    for (const Read& r : {Read{13, -13}, Read{14, -14}, Read{15, -15}, Read{16, -16}}) {
        EXPECT_EQ(static_cast<int32_t>(Get(gram_, r.function, 4)), r.value) << r.function;
        GramFunctionRequest set = MakeRequest(kAreaPowerMonitor, r.function, kOperationSet);
        EXPECT_EQ(gram_.Dispatch(&set), 0) << r.function;
        EXPECT_TRUE(RestUntouched(set, 0)) << r.function;
    }
    // Taken after the runs above, so the comparison at the end covers only the unknown function
    // numbers.
    const std::vector<uint8_t> before = BlockBytes(gram_);
    for (uint32_t function : {19u, 100u, 0xFFFFu}) {
        GramFunctionRequest request = MakeRequest(kAreaPowerMonitor, function, kOperationSet);
        EXPECT_EQ(gram_.Dispatch(&request), 0) << function;
        EXPECT_TRUE(RestUntouched(request, 0)) << function;
    }
    EXPECT_EQ(BlockBytes(gram_), before);
}

} // namespace
} // namespace lumidoc::test
