/*
 * Checks the callbacks behind the end-face setup and result pages. The setup callbacks are
 * templates on a function number of the fibre-scope area and read or send that setting in the gram
 * store. The result rows join two sources: a count from the installed result reader and a limit
 * from the store, which together decide the mark. The tests supply the result as plain words, so
 * an index into ResultWords is a word position inside EndFaceResult. The reader and the thresholds
 * are global, and TearDown resets them.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "engine/fiberscope/EndFaceThresholds.h"
#include "menus/callbacks/EndFaceResultCallbacks.h"
#include "menus/callbacks/EndFaceSetupCallbacks.h"
#include "widgets/rotary/NumericFormatRecord.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using callback_test::CallbackTest;

constexpr const char* kPass = "@@60019@@";
constexpr const char* kFail = "@@60018@@";

// The result record the rows read, word by word.
std::array<int32_t, 20>& ResultWords()
{
    // The reader is a plain function pointer and cannot carry a fixture object, so the words live
    // in a static. They outlast a test, which is why SetUp fills them with 0.
    static std::array<int32_t, 20> words{};
    return words;
}

EndFaceResult ReadTestResult()
{
    EndFaceResult result;
    // Copies as many bytes as the record has, so EndFaceResult must not be larger than the 20
    // words, or 80 bytes, held here.
    std::memcpy(static_cast<void*>(&result), ResultWords().data(), sizeof result);
    return result;
}

class EndFaceCallbacksTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        ResultWords().fill(0);
        SetEndFaceResultReader(&ReadTestResult);
    }
    void TearDown() override
    {
        SetEndFaceResultReader(nullptr);
        // The threshold test changes these global values, and without the reset a later test would
        // start from them.
        SetEndFaceThresholds(kEndFaceDefaultThreshold, kEndFaceDefaultThreshold, kEndFaceDefaultThreshold,
                             kEndFaceDefaultThreshold);
        CallbackTest::TearDown();
    }
    using RowText = int32_t (*)(int32_t, char*);
    static std::string Row(RowText callback, int32_t row)
    {
        // Does the same check as CallbackText for callbacks that also take a row number: the
        // returned length must match the text.
        std::vector<char> buffer(kCallbackTextBytes, 'x');
        const int32_t length = callback(row, buffer.data());
        EXPECT_EQ(length, static_cast<int32_t>(std::string(buffer.data()).size()));
        return buffer.data();
    }
    static std::string Text(int32_t (*callback)(char*)) { return callback_test::CallbackText(callback); }
};

TEST_F(EndFaceCallbacksTest, CriteriaReadAndSendTheirOwnFunctions)
{
    store.Set(kAreaFiberScope, 18, 1);
    store.Set(kAreaFiberScope, 31, 7);
    store.Set(kAreaFiberScope, 17, 5);
    EXPECT_EQ(GetEndFaceSetting<18>(), 1);
    EXPECT_EQ(GetEndFaceCount<31>(), 7);
    // The 7 is still stored, but a refused read gives 0 and not the last known value.
    store.Refuse(kAreaFiberScope, 31);
    EXPECT_EQ(GetEndFaceCount<31>(), 0);

    // Each setter sends exactly one setting, in call order. The -1 passes through unchanged,
    // because a negative count is how "No Limit" is stored.
    SetEndFaceSetting<20>(1);
    SetEndFaceSetting<FiberScopeFunction::FiberType>(2);
    SetEndFaceCount<33>(-1);
    SetDefaultEndFacePolish();
    ASSERT_EQ(store.sets.size(), 4u);
    EXPECT_EQ(store.sets[0].function, 20);
    EXPECT_EQ(store.sets[1].function, 15);
    EXPECT_EQ(store.sets[1].value, 2);
    EXPECT_EQ(store.sets[2].function, 33);
    EXPECT_EQ(store.sets[2].value, -1);
    EXPECT_EQ(store.sets[3].function, 16);
    EXPECT_EQ(store.sets[3].value, 3);
    // "Default" shows as "---".
    EXPECT_EQ(Text(GetConnectorStandardText), "---");
}

TEST_F(EndFaceCallbacksTest, CountControlsFollowTheirSwitch)
{
    EXPECT_EQ(IsControlEnabled(nullptr, &IsEndFaceCountEnabled<30>, 0x300), 0);
    // Function 17 is the switch for count 30 but not for count 42, which stays disabled until
    // function 29 is on.
    store.Set(kAreaFiberScope, 17, 1);
    EXPECT_EQ(IsControlEnabled(nullptr, &IsEndFaceCountEnabled<30>, 0x300), 1);
    EXPECT_EQ(IsEndFaceCountEnabled<42>(), 0);
    store.Set(kAreaFiberScope, 29, 1);
    EXPECT_EQ(IsEndFaceCountEnabled<42>(), 1);
}

TEST_F(EndFaceCallbacksTest, NoLimitCountHasNoDigitCursor)
{
    const ValueFormatRecord record{0, "%4d", 4, 0, 0, 0, nullptr};
    char text[64];
    // The special value is shown as words and reported as not valid, so there is no digit to put a
    // cursor on. Any other count must come out exactly as FormatItemValue writes it, which the
    // second half checks with 3.
    const int32_t none = kEndFaceCountNoLimit;
    FormatEndFaceCount(&none, text, sizeof text, record, 4, 4);
    EXPECT_STREQ(text, "No Limit");
    EXPECT_EQ(IsEndFaceCountValid(&none), 0);
    const int32_t three = 3;
    FormatEndFaceCount(&three, text, sizeof text, record, 4, 4);
    char plain[64];
    FormatItemValue(&three, plain, sizeof plain, record, 4, 4);
    EXPECT_STREQ(text, plain);
    EXPECT_EQ(IsEndFaceCountValid(&three), 1);

    // A step from "No Limit" stays within 0 to 100.
    NumericFormatRecord format{};
    format.maximum = 100;
    format.minimum = 0;
    format.word8[2] = kNumericSigned;
    EXPECT_EQ(StepNumericValue(format, none, 1), 0);
    EXPECT_EQ(StepNumericValue(format, 100, 1), 100);
}

TEST_F(EndFaceCallbacksTest, LabelSwitchersFollowFibreTypeAndAnySwitches)
{
    store.Set(kAreaFiberScope, 15, 1);
    EXPECT_EQ(GetCladdingScratchClass(), 0);
    EXPECT_EQ(GetCoreDefectClass(), 0);
    store.Set(kAreaFiberScope, 15, 2);
    EXPECT_EQ(GetCladdingScratchClass(), 1);
    EXPECT_EQ(GetCoreDefectClass(), 1);
    // The switch outranks the fibre type: the type is still 2, but the class goes from 1 to 2.
    store.Set(kAreaFiberScope, 22, 1);
    EXPECT_EQ(GetCoreDefectClass(), 2);
    // This class ignores the fibre type and follows function 19 alone, so it is still 0 with type
    // 2 stored.
    EXPECT_EQ(GetCoreScratchClass(), 0);
    store.Set(kAreaFiberScope, 19, 1);
    EXPECT_EQ(GetCoreScratchClass(), 1);
    // Only 6 and 7 select the second set; 5 and 8 check the values on either side.
    for (const int32_t type : {5, 6, 7, 8}) {
        store.Set(kAreaAnalysis, 54, type);
        EXPECT_EQ(SelectEventTypeSet(), type == 6 || type == 7 ? 1 : 0) << type;
    }
}

TEST_F(EndFaceCallbacksTest, ConnectorAndFibreTypeTexts)
{
    const char* const polish[] = {"UPC", "SPC", "APC", "---", "User", "User"};
    // Values from 4 upwards show as "User", which 4 and 7 check; 3 is the default and shows as
    // dashes.
    const int32_t values[] = {0, 1, 2, 3, 4, 7};
    for (size_t k = 0; k < 6; ++k) {
        store.Set(kAreaFiberScope, 16, values[k]);
        EXPECT_EQ(Text(GetConnectorStandardText), polish[k]);
    }
    store.Set(kAreaFiberScope, 15, 1);
    EXPECT_EQ(Text(GetEndFaceFiberTypeText), "SM");
    store.Set(kAreaFiberScope, 15, 2);
    EXPECT_EQ(Text(GetEndFaceFiberTypeText), "MM");
}

TEST_F(EndFaceCallbacksTest, MarksCompareTheLimitWithTheCount)
{
    struct Case {
        int32_t limit;
        int32_t count;
        const char* limitText;
        const char* mark;
    };
    // A count equal to the limit passes, so 3 of 3 is good and 4 of 3 fails. A limit of -1 passes
    // whatever the count, while a limit of 0 is a real limit that only a count of 0 meets.
    const Case cases[] = {
        {3, 3, "3", kPass}, {3, 4, "3", kFail}, {-1, 99, "No Limit", kPass}, {0, 0, "0", kPass},
    };
    for (const Case& c : cases) {
        store.Set(kAreaFiberScope, 36, c.limit); // row 5: cladding scratches, word 17
        ResultWords()[17] = c.count;
        EXPECT_EQ(Row(FormatEndFaceRowLimit, 5), c.limitText);
        EXPECT_EQ(Row(FormatEndFaceRowCount, 5), std::to_string(c.count));
        EXPECT_EQ(Row(FormatEndFaceRowMark, 5), c.mark);
    }
    // A refused limit counts as 0.
    store.Set(kAreaFiberScope, 42, -1);
    // The stored -1 would let any count pass. Refusing the read turns the limit into 0, so a count
    // of 1 fails and only 0 passes.
    store.Refuse(kAreaFiberScope, 42);
    ResultWords()[14] = 1;
    EXPECT_EQ(Row(FormatEndFaceRowMark, 11), kFail);
    ResultWords()[14] = 0;
    EXPECT_EQ(Row(FormatEndFaceRowMark, 11), kPass);
}

TEST_F(EndFaceCallbacksTest, AnySwitchesMoveTheLimitAndEmptyTheNextRow)
{
    store.Set(kAreaFiberScope, 30, 1);
    store.Set(kAreaFiberScope, 32, 5);
    store.Set(kAreaFiberScope, 31, 0);
    ResultWords()[15] = 4;
    ResultWords()[16] = 9;
    // The count of 4 is above both limits stored under 30 and 31, so the row fails whichever of
    // them applies.
    EXPECT_EQ(Row(FormatEndFaceRowMark, 1), kFail);
    EXPECT_EQ(Row(FormatEndFaceRowCount, 2), "9");

    // With the switch on, row 1 is measured against the 5 under function 32, and the same count
    // passes as 4 is not above 5. Row 2 goes blank in all three boxes although its word still
    // holds 9.
    store.Set(kAreaFiberScope, 19, 1);
    EXPECT_EQ(Row(FormatEndFaceRowLimit, 1), "5");
    EXPECT_EQ(Row(FormatEndFaceRowMark, 1), kPass);
    for (RowText box : {FormatEndFaceRowLimit, FormatEndFaceRowCount, FormatEndFaceRowMark}) {
        EXPECT_EQ(Row(box, 2), "");
    }

    store.Set(kAreaFiberScope, 33, 2);
    store.Set(kAreaFiberScope, 35, 8);
    ResultWords()[8] = 6;
    ResultWords()[9] = 1;
    EXPECT_EQ(Row(FormatEndFaceRowMark, 3), kFail);
    EXPECT_EQ(Row(FormatEndFaceRowCount, 4), "1");
    // Rows 3 and 4 behave the same way with switch 22: the count of 6 was too high for the limit
    // of 2 but passes against the 8 under function 35.
    store.Set(kAreaFiberScope, 22, 1);
    EXPECT_EQ(Row(FormatEndFaceRowMark, 3), kPass);
    EXPECT_EQ(Row(FormatEndFaceRowCount, 4), "");
}

TEST_F(EndFaceCallbacksTest, ContactScratchesAreTheRestOfAllScratches)
{
    ResultWords()[7] = 10;
    ResultWords()[15] = 1;
    ResultWords()[16] = 2;
    ResultWords()[17] = 3;
    ResultWords()[18] = 4;
    // Row 10 has no word of its own. It is word 7 less words 15 to 18: 10 - (1 + 2 + 3 + 4) = 0.
    EXPECT_EQ(Row(FormatEndFaceRowCount, 10), "0");
    ResultWords()[7] = 8;
    // With a total of 8 the difference is 8 - 10 = -2, and it is shown as it is, not raised to 0.
    EXPECT_EQ(Row(FormatEndFaceRowCount, 10), "-2");
    char buffer[kCallbackTextBytes];
    GetEndFaceRowCount<10>(buffer);
    EXPECT_STREQ(buffer, "-2");
    EXPECT_EQ(Row(FormatEndFaceRowCount, 12), "");
}

TEST_F(EndFaceCallbacksTest, ThresholdsAreEditedInMillionthsTogether)
{
    SetEndFaceThresholds(0.1, 0.2, 0.3, 0.4);
    // The stored fractions are multiplied by 1,000,000 for editing, so 0.1 reads as 100000. Index
    // 0 is the first threshold and index 3 the last.
    EXPECT_EQ(GetEndFaceThreshold<0>(), 100000);
    EXPECT_EQ(GetEndFaceThreshold<3>(), 400000);
    // The thresholds are stored as a set of four, so changing one must write the other three back
    // unchanged; the reads below check all of them.
    SetEndFaceThreshold<2>(250000);
    double t1 = 0;
    double t2 = 0;
    double t3 = 0;
    double t4 = 0;
    GetEndFaceThresholds(t1, t2, t3, t4);
    EXPECT_DOUBLE_EQ(t1, 0.1);
    EXPECT_DOUBLE_EQ(t2, 0.2);
    EXPECT_DOUBLE_EQ(t3, 0.25);
    EXPECT_DOUBLE_EQ(t4, 0.4);
    char name[kCallbackTextBytes];
    GetEndFaceThresholdName<1>(name);
    EXPECT_STREQ(name, "itTam");
    GetEndFaceThresholdName<2>(name);
    EXPECT_STREQ(name, "itTb");
}

} // namespace
