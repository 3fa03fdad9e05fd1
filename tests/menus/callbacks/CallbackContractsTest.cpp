/*
 * Pins down the rules that widgets follow when they use callback records: how a knob step is
 * limited, when an adjusted number is handed to its setter, what is shown after a text is set, and
 * which source decides whether a control is enabled. The records hold plain function pointers, so
 * the settings behind them live in function-local statics. Those statics last across tests, and
 * each test that uses one gives it a start value first.
 */
#include "widgets/core/CallbackRecords.h"
#include "widgets/rotary/NumericFormatRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The setting behind a NumericValueAccess: its value and every value set.
struct CallbackTestNumber {
    int32_t value = 0;
    std::vector<int32_t> sets;
};
CallbackTestNumber& CallbackNumber()
{
    static CallbackTestNumber number;
    return number;
}
void CallbackNumberSet(int32_t value)
{
    CallbackNumber().value = value;
    CallbackNumber().sets.push_back(value);
}
int32_t CallbackNumberGet()
{
    return CallbackNumber().value;
}
const NumericValueAccess kCallbackNumberAccess{CallbackNumberSet, CallbackNumberGet, nullptr};

int32_t CallbackMaximum()
{
    return 50;
}
int32_t CallbackMinimum()
{
    return -50;
}

// The record is zeroed apart from the signed mark, so it starts with no callbacks and both limits
// at 0, which together mean no limit.
NumericFormatRecord MakeSignedFormat()
{
    NumericFormatRecord format{};
    format.word8[2] = kNumericSigned;
    return format;
}

TEST(CallbackContractsTest, KnobStepSaturatesBeforeTheLimits)
{
    struct StepCase {
        bool isSigned;
        int32_t maximum;
        int32_t minimum;
        bool callbacks;
        int32_t current;
        int32_t step;
        int32_t expected;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The sum is held at the end of the 32-bit range before the limits apply. 2147483640 + 10
    // would otherwise wrap to a negative number and end at the minimum 0 instead of the maximum
    // 100. In the unsigned case -10 stands for 0xFFFFFFF6, and adding 20 stops at 0xFFFFFFFF,
    // which reads as -1, instead of wrapping to 10.
    const StepCase cases[] = {
        {true, 0, 0, false, 2147483640, 10, kMax},       // saturated, no limits
        {true, 0, 0, false, kMin + 3, -10, kMin},
        {true, 100, 0, false, 100, 1, 100},               // at its maximum it stays
        {true, 100, 0, false, 2147483640, 10, 100},       // saturated, then limited
        {true, 0, -5, false, 0, -10, -5},                 // either static limit counts
        {true, 100, 0, true, 90, 30, 50},                 // both callbacks replace the static limits
        {false, 0, 0, false, -10, 20, -1},                 // unsigned: stops at 0xFFFFFFFF
        {false, 0, 0, false, 5, -10, 0},                  // unsigned bottom
    };
    for (const StepCase& step : cases) {
        NumericFormatRecord format = step.isSigned ? MakeSignedFormat() : NumericFormatRecord{};
        format.maximum = step.maximum;
        format.minimum = step.minimum;
        if (step.callbacks) {
            format.maximumCallback = CallbackMaximum;
            format.minimumCallback = CallbackMinimum;
        }
        EXPECT_EQ(StepNumericValue(format, step.current, step.step), step.expected)
            << step.current << " + " << step.step;
    }
}

TEST(CallbackContractsTest, MaximumCallbackWithoutMinimumIsIgnored)
{
    NumericFormatRecord format = MakeSignedFormat();
    format.maximumCallback = CallbackMaximum;
    // The lone callback would cap the result at 50, but 60 comes through. Once a static maximum of
    // 45 is set, that one applies.
    EXPECT_EQ(StepNumericValue(format, 40, 20), 60);
    format.maximum = 45;
    EXPECT_EQ(StepNumericValue(format, 40, 20), 45);
}

TEST(CallbackContractsTest, LiveFlagSetsEveryStepElseOnceAtConfirmation)
{
    for (const uint32_t live : {1u, 0u}) {
        // The number is a static, so the sets recorded in the previous pass have to be dropped
        // before the new start value goes in.
        CallbackNumber() = {};
        CallbackNumber().value = 10;
        NumericFormatRecord format = MakeSignedFormat();
        format.live = live;
        NumericAdjustment adjustment(&kCallbackNumberAccess, &format, nullptr);
        adjustment.Start();
        adjustment.Step(1);
        adjustment.Step(1);
        adjustment.Step(5);
        // The shown value follows the knob in both modes: 10 + 1 + 1 + 5 = 17, with 7 pending. The
        // live flag changes only when the setter is called.
        EXPECT_EQ(adjustment.GetValue(), 17);
        EXPECT_EQ(adjustment.GetPendingStep(), 7);
        if (live != 0) {
            EXPECT_EQ(CallbackNumber().sets, (std::vector<int32_t>{11, 12, 17}));
        } else {
            EXPECT_TRUE(CallbackNumber().sets.empty());
        }
        adjustment.Confirm();
        EXPECT_EQ(CallbackNumber().sets.back(), 17);
        // Confirming a live adjustment adds no further set, as the last step already stored 17.
        // Without the flag this is the one call to the setter.
        EXPECT_EQ(CallbackNumber().sets.size(), live != 0 ? 3u : 1u);
        EXPECT_FALSE(adjustment.IsAdjusting());
    }
}

// A text setting whose setter refuses texts that start with "x".
std::string& CallbackStoredText()
{
    static std::string text;
    return text;
}
// A refusal is silent, so the caller can learn of it only by reading the text back. An empty text
// is accepted.
void CallbackTextSet(const char* text)
{
    if (text[0] != 'x') {
        CallbackStoredText() = text;
    }
}
int32_t CallbackTextGet(char* buffer)
{
    // strncpy pads with zeros up to its limit, so the buffer needs room for kCallbackTextBytes
    // even when the text is short.
    std::strncpy(buffer, CallbackStoredText().c_str(), kCallbackTextBytes - 1);
    return static_cast<int32_t>(CallbackStoredText().size());
}

TEST(CallbackContractsTest, RefusedTextShowsTheStoredTextAtOnce)
{
    const TextValueAccess access{CallbackTextSet, CallbackTextGet, 0};
    CallbackStoredText() = "Fibre 1";
    // Eight bytes hold "Fibre 1" and its terminator exactly. "Fibre 22" is one character too long
    // to show, yet it is stored whole.
    char shown[8] = {};
    ApplyTextValue(access, "xyz", shown, sizeof(shown));
    EXPECT_STREQ(shown, "Fibre 1");
    ApplyTextValue(access, "Fibre 22", shown, sizeof(shown));
    EXPECT_STREQ(shown, "Fibre 2"); // cut to the buffer, terminated
    EXPECT_EQ(CallbackStoredText(), "Fibre 22");
}

int32_t CallbackEnabledOn()
{
    return 1;
}

TEST(CallbackContractsTest, EnableRuleOrder)
{
    EXPECT_EQ(IsControlEnabled(nullptr, nullptr, 0), 0);
    EXPECT_EQ(IsControlEnabled(nullptr, nullptr, 0x100), 1);
    EXPECT_EQ(IsControlEnabled(nullptr, CallbackEnabledOn, 0), 1);
    const GramFunctionKey noKey{-1, -1, 0, 0}; // reads 0 without a handler
    // The key is asked first: it reads 0 and disables the control although the callback and the
    // 0x100 bit would each enable it.
    EXPECT_EQ(IsControlEnabled(&noKey, CallbackEnabledOn, 0x100), 0);
}

} // namespace
