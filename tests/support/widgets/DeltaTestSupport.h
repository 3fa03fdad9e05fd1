#pragma once
// Shared helpers of the delta-button tests: an integer setting behind value
// callbacks, a gram store that answers get-int and query-int and keeps every
// posted set (relative steps arrive resolved), and a screen range record with
// its cursor, prefix byte and step table.

#include "support/widgets/RadioTestSupport.h"
#include "widgets/rotary/DeltaRotaryRB.h"

#include <array>
#include <vector>

namespace lumidoc::widgets::test {

struct DeltaTestSetting {
    int32_t value = 0;
    int32_t initial = 0;
    std::vector<int32_t> sets;
};

inline DeltaTestSetting& DeltaSetting()
{
    static DeltaTestSetting setting;
    return setting;
}

inline void DeltaTestSet(int32_t value)
{
    DeltaSetting().value = value;
    DeltaSetting().sets.push_back(value);
}
inline int32_t DeltaTestGet()
{
    return DeltaSetting().value;
}
inline int32_t DeltaTestInitial()
{
    return DeltaSetting().initial;
}
inline const NumericValueAccess kDeltaTestAccess = {DeltaTestSet, DeltaTestGet, DeltaTestInitial};

// The gram store: `value` answers reads; posts are kept and stored.
struct DeltaTestGrams {
    int32_t value = 0;
    std::vector<int32_t> posted;
};

inline DeltaTestGrams& DeltaGrams()
{
    static DeltaTestGrams grams;
    return grams;
}

inline int32_t DeltaTestGramHandler(GramFunctionRequest& request)
{
    request.SetValue32(static_cast<uint32_t>(DeltaGrams().value));
    return 0;
}

inline int32_t DeltaTestGramPost(GramFunctionRequest& request)
{
    DeltaGrams().value = static_cast<int32_t>(request.GetValue32());
    DeltaGrams().posted.push_back(DeltaGrams().value);
    return 0;
}

// One button's static screen data: by default cursor 0..4, base prefix 4,
// multiplier 1, five integer digits, unsigned, "%5u".
struct DeltaTestRange {
    uint8_t cursor = 0;
    uint8_t prefix = 0;
    std::array<uint32_t, kDeltaStepCount> steps{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                                1000000000};
    DeltaRangeRecord range{};
    std::vector<RadioItem> items;
    RadioButtonDescriptor descriptor{};

    explicit DeltaTestRange(uint32_t type = kTypeOtdrDeltaRotary, uint32_t flags = 0)
    {
        range.cursorStore = &cursor;
        range.minCursor = 0;
        range.maxCursor = 4;
        range.stepLaw = kDeltaStepLinear;
        range.stepTable = steps.data();
        range.basePrefix = 4;
        range.unitMultiplier = 1;
        range.prefixStore = &prefix;
        range.transform = CopyValue;
        range.format = FormatItemValue;
        range.formatText = "%5u";
        range.printWidth = 5;
        range.integerDigits = 5;
        range.displayPrefix = 4;
        range.maxExponent = 9;
        range.minExponent = 0;
        descriptor = MakeRadioDescriptor(type, 0xFFFF, flags, items, {100, 100, 299, 159});
        descriptor.key = {kRadioValueArea, 5, 0, 0};
    }
    DeltaTestRange(const DeltaTestRange&) = delete;
    DeltaTestRange& operator=(const DeltaTestRange&) = delete;
};

class DeltaTest : public RadioTest {
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        DeltaSetting() = {};
        DeltaGrams() = {};
        SetGramHandler(DeltaTestGramHandler);
        SetPostHook(DeltaTestGramPost);
    }
};

} // namespace lumidoc::widgets::test
