/*
 * Sends get and set requests to the Misc area's base gram through Dispatch, then checks the
 * result, the answer left in the request and the state of the gram. A recording subclass overrides
 * some virtual operations, so a test can tell which one a function number reached and with what
 * argument. The last test goes through the registry and two containers to show what an area copy
 * leaves alone. The number given to RestUntouched is the width in bytes of the expected answer, 0
 * where the request must come back unanswered.
 */
#include "support/params/areas/AreaRequestSupport.h"

#include "params/Gram.h"
#include "params/GramContainers.h"
#include "params/areas/MiscBaseGram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace lumidoc::test {
namespace {

// The cast back to signed lets a stored -4, which travels as 0xFFFFFFFC, compare equal to the
// number that was set.
int32_t GetMisc32(CAbstractFunctionGram& gram, uint32_t function)
{
    GramFunctionRequest request = GetRequest(kAreaMisc, function);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_TRUE(RestUntouched(request, 4));
    return static_cast<int32_t>(request.GetValue32());
}

TEST(MiscBaseGramTest, AFreshGramHoldsTheFirstDayOf2009)
{
    CMiscBaseGram gram(nullptr);
    EXPECT_EQ(GetMisc32(gram, 9), 2009);
    EXPECT_EQ(GetMisc32(gram, 10), 1);
    EXPECT_EQ(GetMisc32(gram, 11), 1);
    EXPECT_EQ(GetMisc32(gram, 12), 0);
    EXPECT_EQ(GetMisc32(gram, 13), 0);
    EXPECT_EQ(GetMisc32(gram, 14), 0);

    // Function 20 answers in 16 bits, so GetMisc32 with its 4-byte check does not fit it.
    GramFunctionRequest request = GetRequest(kAreaMisc, 20);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 0);
    EXPECT_TRUE(RestUntouched(request, 2));

    // The base offers no block, so its date fields lie outside what a block copy can move. The
    // container test at the end depends on this.
    EXPECT_EQ(gram.GetDataBlock(), nullptr);
    EXPECT_EQ(gram.GetDataSize(), 0);
}

TEST(MiscBaseGramTest, TheBaseStoresDateFieldsAsGiven)
{
    CMiscBaseGram gram(nullptr);
    struct Case {
        uint32_t function;
        int32_t value;
    };
    // The base keeps no range: the kinds bring the fields into theirs.
    const Case cases[] = {{9, 1990}, {10, 13}, {11, -4}, {12, 99}, {13, 60}, {14, 61}};
    for (const Case& c : cases) {
        GramFunctionRequest request = SetRequest32(kAreaMisc, c.function, static_cast<uint32_t>(c.value));
        EXPECT_EQ(gram.Dispatch(&request), 0);
    }
    // Reading back starts after the last set, so two functions sharing one field would show up as
    // a wrong earlier value.
    for (const Case& c : cases) {
        EXPECT_EQ(GetMisc32(gram, c.function), c.value) << c.function;
    }
    GramFunctionRequest request = SetRequest16(kAreaMisc, 20, 2);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.GetFunction20(), 2);
}

TEST(MiscBaseGramTest, UnhandledIdsAndMismatchedFlagsDoNothing)
{
    CMiscBaseGram gram(nullptr);
    for (uint32_t function : {22u, 31u, 75u, 0xFFFFu}) {
        for (uint32_t operation : {kOperationGet, kOperationSet}) {
            GramFunctionRequest request = MakeRequest(kAreaMisc, function, operation);
            // An unhandled id answers 0, just as a successful call does. The untouched request is
            // what shows that nothing happened.
            EXPECT_EQ(gram.Dispatch(&request), 0) << function;
            EXPECT_TRUE(RestUntouched(request, 0)) << function;
        }
    }
}

// Records the smart-battery registers and the set-only and text rows.
class RecordingMiscGram : public CMiscBaseGram {
public:
    using CMiscBaseGram::CMiscBaseGram;

    // The result carries the register: 1000 + reg for words and 2000 + reg for blocks. A reg is at
    // most 255, so the two ranges cannot overlap.
    int32_t ReadBatteryWord(uint8_t reg) override { return 1000 + reg; }
    int32_t ReadBatteryBlock(uint8_t reg, char* buffer, size_t size) override
    {
        std::snprintf(buffer, size, "R%02X", reg);
        return 2000 + reg;
    }
    int32_t RunFunction3(uint16_t value) override
    {
        confirmed.push_back(value);
        return 0;
    }
    int32_t GetDateText(char* buffer, size_t size) override
    {
        std::snprintf(buffer, size, "2009/01/01 00:00:00");
        // The text has 19 characters but the result is 16, so a test can see that Dispatch hands
        // on this result and does not measure the text.
        return 16;
    }

    std::vector<uint16_t> confirmed;
};

TEST(MiscBaseGramTest, SmartBatteryFunctionsReadTheirRegisters)
{
    RecordingMiscGram gram(nullptr);
    struct Case {
        uint32_t function;
        int32_t reg;
    };
    // Functions 34 to 62 are tested at register function - 34, for example 48 - 34 = 14 = 0x0E.
    // Functions 68 to 71 are tested at function - 8, so 71 gives 63 = 0x3F.
    const Case values[] = {{34, 0x00}, {35, 0x01}, {48, 0x0E}, {62, 0x1C},
                           {68, 0x3C}, {69, 0x3D}, {71, 0x3F}};
    for (const Case& c : values) {
        EXPECT_EQ(GetMisc32(gram, c.function), 1000 + c.reg) << c.function;
    }
    // The text rows 63 to 66 follow function - 31, but 67 breaks the run and reads 0x2F, so it
    // needs its own entry.
    const Case texts[] = {{63, 0x20}, {64, 0x21}, {65, 0x22}, {66, 0x23}, {67, 0x2F}};
    for (const Case& c : texts) {
        char text[CMiscBaseGram::kTextSize] = {};
        GramFunctionRequest request = TextRequest(kAreaMisc, c.function, kOperationGet, text);
        // A text row answers with the read's own result, while the value rows above answer 0 and
        // put the value in the request.
        EXPECT_EQ(gram.Dispatch(&request), 2000 + c.reg) << c.function;
        char expected[8];
        std::snprintf(expected, sizeof expected, "R%02X", c.reg);
        EXPECT_STREQ(text, expected);
    }
    // 33 and 72 lie just outside the tested functions 34 to 71 and map to no register.
    EXPECT_EQ(CMiscBaseGram::SmartBatteryRegister(33), -1);
    EXPECT_EQ(CMiscBaseGram::SmartBatteryRegister(72), -1);
}

TEST(MiscBaseGramTest, SetOnlyAndGetOnlyRowsActOnTheirFlagOnly)
{
    RecordingMiscGram gram(nullptr);
    GramFunctionRequest request = GetRequest(kAreaMisc, 3);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_TRUE(gram.confirmed.empty());
    request = SetRequest16(kAreaMisc, 3, 1);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.confirmed, (std::vector<uint16_t>{1}));

    char text[CMiscBaseGram::kTextSize] = "unchanged";
    request = TextRequest(kAreaMisc, 16, kOperationSet, text);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_STREQ(text, "unchanged");
    request = TextRequest(kAreaMisc, 16, kOperationGet, text);
    EXPECT_EQ(gram.Dispatch(&request), 16);
    EXPECT_STREQ(text, "2009/01/01 00:00:00");
}

using MiscRegistrationTest = GramRegistryTest;

TEST_F(MiscRegistrationTest, BlockCopiesLeaveEachContainersDateAlone)
{
    RegisterMiscBaseGram();
    CGramOfSync sync;
    CGramOfSeq seq;
    // ASSERT stops the test here, because the lines below dereference both pointers.
    ASSERT_NE(sync.GetMiscGram(), nullptr);
    ASSERT_NE(seq.GetMiscGram(), nullptr);
    GramFunctionRequest request = SetRequest32(kAreaMisc, 9, 2024);
    EXPECT_EQ(sync.Dispatch(&request), 0);

    seq.CopyAreaDataFrom(&sync);
    EXPECT_EQ(seq.GetMiscGram()->GetYear(), 2009);
    EXPECT_EQ(sync.GetMiscGram()->GetYear(), 2024);
}

} // namespace
} // namespace lumidoc::test
