// The free-marker executors over a recording gate: the suffix selects the
// point code of the placement and of the distance query.

#include "support/remote/core/RemoteCoreTestSupport.h"

#include "remote/core/CmdComponent.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/tree/AnalysisValueTypes.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/FreeMarkerSequences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace remote_core_test;

constexpr DrealLimitRecord kMarkerMetres{0, kRealFixed, 2, DBL_MAX, -DBL_MAX};

TEST(FreeMarkerSequencesTest, TheSuffixSelectsThePointCode)
{
    GetReplyPath(); // the request hooks
    FakeGate gate;
    // The suffix record keeps the address of this variable, so assigning to it is all it takes to
    // choose another marker.
    int32_t suffixIndex = 0;
    const SuffixKeywordRecord suffix{3 << 8, "M", &suffixIndex};
    const ParameterRecord record =
        TreeRecord(10, 100, value_code::kInt32, &kMarkerMetres, &g_commVarDistType, &suffix);

    // The codes follow no formula: M uses 0, 3 and 5 and Y uses 1, 4 and 2, so each pair is
    // listed. Together they cover 0 to 5 once.
    const struct {
        cQXCommMessageNMSuffix& executor;
        int32_t index;
        uint16_t code;
    } cases[] = {
        {g_standardFreeMarkerM, 0, 0}, {g_standardFreeMarkerM, 1, 3}, {g_standardFreeMarkerM, 2, 5},
        {g_standardFreeMarkerY, 0, 1}, {g_standardFreeMarkerY, 1, 4}, {g_standardFreeMarkerY, 2, 2},
    };
    for (const auto& c : cases) {
        suffixIndex = c.index;
        gate.requests.clear();
        ParsedUnit unit = MakeUnit(nullptr, "FMAR:SET", {5});
        ASSERT_EQ(c.executor.Execute(&record, unit), 0);
        ASSERT_EQ(gate.requests.size(), 1u);
        const GramFunctionRequest& placed = gate.requests[0].request;
        EXPECT_EQ(placed.operation, kOperationSet);
        EXPECT_EQ(placed.area, 10);
        EXPECT_EQ(placed.function, 12u);
        EXPECT_EQ(placed.valueType, value_code::kInt32);
        EXPECT_EQ(placed.GetValue16(), c.code) << c.index;

        // The raw value counts hundredths: 123457 with two decimals is written as 1234.57. It is
        // stored under this one point code, so a query for another point would not find it.
        gate.values[{10, 100, c.code}] = 123457;
        ParsedUnit query = MakeUnit(nullptr, "FMAR:SET?");
        ASSERT_EQ(c.executor.Query(&record, query), 0);
        // A set carries the point code as its value, a query carries it as the index.
        EXPECT_EQ(gate.requests.back().request.index, c.code);
        EXPECT_EQ(query.parameterCount, 1u);
        EXPECT_EQ(std::string(query.parameters[0].text.data()), "1234.57");
        // The executors may read the shared suffix but must leave it as it was.
        EXPECT_EQ(suffixIndex, c.index);
    }

    // A point that is not set; a refused get is returned and not formatted.
    gate.values[{10, 100, 2}] = 0xFFFFFFFFu;
    // The suffix index is still 2 from the last case, so Y asks for point code 2. All bits set
    // means that there is no value, and the reply is NAN.
    ParsedUnit unset = MakeUnit(nullptr, "FMAR:SET?");
    ASSERT_EQ(g_standardFreeMarkerY.Query(&record, unset), 0);
    EXPECT_EQ(std::string(unset.parameters[0].text.data()), "NAN");
    gate.result = 221;
    ParsedUnit refused = MakeUnit(nullptr, "FMAR:SET?");
    EXPECT_EQ(g_standardFreeMarkerY.Query(&record, refused), 221);
    // No parameter was added, so a refused query cannot pass on an old or half-made number.
    EXPECT_EQ(refused.parameterCount, 0u);
}

} // namespace
