/*
 * Follows commands from a parsed unit through their tree node to the gate, where each request is
 * recorded and given a result. Sets are checked by the requests they leave there, and queries also
 * by the text they write back into the unit. The free helper functions send single requests
 * through the same executor, without a tree node. The last test runs with no gate in place and
 * pins down what callers then receive.
 */
#include "support/remote/core/RemoteCoreTestSupport.h"

#include "remote/core/CommMessage.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/RemoteRequests.h"
#include "remote/core/values/Variable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace remote_core_test;

class CommMessageTest : public ::testing::Test {
protected:
    ReplyPath& path = GetReplyPath();
    FakeGate gate;
    const ExecTree& tree = GetExecTree();
};

TEST_F(CommMessageTest, ParameterCountsOfSetsAndGets)
{
    struct Case {
        cQXCmdComponent* node;
        bool query;
        std::vector<uint64_t> parameters;
        int expected;
    };
    // 109 means too few parameters and 108 too many: the range command takes exactly two, so one
    // gives 109 and three give 108. The clear command takes none and has no query form, hence 113.
    const std::vector<Case> cases = {
        {tree.count, false, {}, 109},        {tree.count, false, {1, 2}, 108},
        {tree.count, true, {1}, 108},        {tree.range, false, {1}, 109},
        {tree.range, false, {1, 2, 3}, 108}, {tree.clear, false, {1}, 108},
        {tree.clear, true, {}, 113},
    };
    for (const Case& c : cases) {
        ParsedUnit unit = MakeUnit(c.node, "X", c.parameters);
        const int result = c.query ? c.node->Query(unit) : c.node->Execute(unit);
        EXPECT_EQ(result, c.expected) << c.node->GetKeyword() << " " << c.parameters.size();
    }
    // The counts are checked before anything is sent, so a refused unit leaves the instrument
    // untouched.
    EXPECT_TRUE(gate.requests.empty());
}

TEST_F(CommMessageTest, ANoValueCommandSendsOneExecuteRequest)
{
    ParsedUnit unit = MakeUnit(tree.clear, "ACQ:CLE");
    ASSERT_EQ(tree.clear->Execute(unit), 0);
    ASSERT_EQ(gate.requests.size(), 1u);
    const GramFunctionRequest& request = gate.requests[0].request;
    EXPECT_EQ(request.valueType, value_code::kNoValue);
    EXPECT_EQ(request.operation, kOperationSet);
    EXPECT_EQ(request.origin, kOriginRemote);
    EXPECT_EQ(request.area, kExecArea);
    EXPECT_EQ(request.function, 13u);
    // A set without a value passes size 0, while the gets in the tests below pass 128.
    EXPECT_EQ(gate.requests[0].size, 0);
}

TEST_F(CommMessageTest, TwoValuesOfOneTypeAreSentLargestFirst)
{
    // The values are sorted before they are sent, and the index follows the sorted order, not the
    // typed one: 3,70 goes out as 70 with index 0 and 3 with index 1.
    ParsedUnit unit = MakeUnit(tree.range, "ACQ:RANG", {3, 70});
    ASSERT_EQ(tree.range->Execute(unit), 0);
    ASSERT_EQ(gate.requests.size(), 2u);
    EXPECT_EQ(gate.requests[0].request.GetValue32(), 70u);
    EXPECT_EQ(gate.requests[1].request.GetValue32(), 3u);
    EXPECT_EQ(gate.requests[0].request.index, 0u);
    EXPECT_EQ(gate.requests[1].request.index, 1u);
    EXPECT_EQ(gate.requests[0].request.valueType, value_code::kInt32);
}

TEST_F(CommMessageTest, ASuffixLeafSendsTheIndexOfItsKeywordRecord)
{
    // The match also records the suffix in the node, and Execute takes the request index from that
    // record. It must therefore come first; suffix 3 becomes index 2, as indexes count from zero.
    ASSERT_EQ(MatchKeyword("COMMENT3", *tree.comment), kKeywordMatches);
    ParsedUnit unit = MakeUnit(tree.comment, "FILE:COMMENT3", {5});
    ASSERT_EQ(tree.comment->Execute(unit), 0);
    ASSERT_EQ(gate.requests.size(), 1u);
    EXPECT_EQ(gate.requests[0].request.index, 2u);
    EXPECT_EQ(gate.requests[0].request.function, 14u);
    EXPECT_EQ(gate.requests[0].request.GetValue32(), 5u);
}

TEST_F(CommMessageTest, AGetFormatsExactlyOneReplyUnit)
{
    gate.values[{kExecArea, 10, 0}] = 100;
    ParsedUnit unit = MakeUnit(tree.count, "ACQ:AVER:COUN");
    ASSERT_EQ(tree.count->Query(unit), 0);
    // The answer comes back in the unit that was passed in: the value 100 becomes its first
    // parameter, as text.
    EXPECT_EQ(unit.parameterCount, 1u);
    EXPECT_STREQ(unit.parameters[0].text.data(), "100");
    ASSERT_EQ(gate.requests.size(), 1u);
    EXPECT_EQ(gate.requests[0].request.operation, kOperationGet);
    EXPECT_EQ(gate.requests[0].size, 128);
}

TEST_F(CommMessageTest, TheGateRefusalStopsTheCommand)
{
    gate.result = 221;
    ParsedUnit unit = MakeUnit(tree.range, "ACQ:RANG", {1, 2});
    EXPECT_EQ(tree.range->Execute(unit), 221);
    // The first of the two values is refused, so the second is never sent and the refusal becomes
    // the command's result.
    EXPECT_EQ(gate.requests.size(), 1u);
    ParsedUnit query = MakeUnit(tree.count, "ACQ:AVER:COUN");
    EXPECT_EQ(tree.count->Query(query), 221);
    // A refused query adds no parameter, so there is nothing to format as a reply.
    EXPECT_EQ(query.parameterCount, 0u);
}

TEST_F(CommMessageTest, OneValueRequestsCarryTheirValueAndResult)
{
    const cQXExecuteSequence& executor = g_commMessage;
    // Both numeric gets read this value. The 16-bit one keeps the low half, 0x5678, and the 32-bit
    // one keeps it whole.
    gate.values[{17, 21, 0}] = 0x12345678;
    gate.texts[{17, 22, 0}] = "OTDR-7";
    uint16_t shortValue = 0;
    uint32_t intValue = 0;
    char text[kRequestTextCapacity] = "old";
    EXPECT_EQ(RemoteGetGramShort(executor, 17, 21, &shortValue), 0);
    EXPECT_EQ(RemoteGetGramInt(executor, 17, 21, &intValue), 0);
    EXPECT_EQ(RemoteGetGramText(executor, 17, 22, text, sizeof text), 0);
    EXPECT_EQ(shortValue, 0x5678);
    EXPECT_EQ(intValue, 0x12345678u);
    EXPECT_STREQ(text, "OTDR-7");
    EXPECT_EQ(RemoteSetGramShort(executor, 17, 23, 9), 0);
    EXPECT_EQ(RemoteExecuteGramFunction(executor, 17, 24), 0);
    // Five calls have run by now, and the checks that follow pick them by call order: 2 is the
    // text get, 3 the set and 4 the execute.
    ASSERT_EQ(gate.requests.size(), 5u);
    EXPECT_EQ(gate.requests[2].size, 128);
    EXPECT_EQ(gate.requests[3].request.valueType, value_code::kUint16);
    EXPECT_EQ(gate.requests[3].request.GetValue16(), 9);
    EXPECT_EQ(gate.requests[3].request.operation, kOperationSet);
    EXPECT_EQ(gate.requests[4].request.valueType, value_code::kNoValue);
    // A number from the gate is handed to the caller unchanged.
    gate.result = 923;
    EXPECT_EQ(RemoteSetGramShort(executor, 17, 23, 9), 923);
}

TEST_F(CommMessageTest, TheTextGetIsBoundedByTheCallersBuffer)
{
    // The text is longer than either limit. The small buffer takes seven characters and the
    // terminator; the large one is cut at the request's own capacity, since the smaller limit
    // decides.
    gate.texts[{17, 22, 0}] = std::string(200, 'x');
    char text[8];
    EXPECT_EQ(RemoteGetGramText(g_commMessage, 17, 22, text, sizeof text), 0);
    EXPECT_STREQ(text, "xxxxxxx");
    char large[256];
    EXPECT_EQ(RemoteGetGramText(g_commMessage, 17, 22, large, sizeof large), 0);
    EXPECT_EQ(std::strlen(large), kRequestTextCapacity - 1);
}

TEST(CommMessageNoHookTest, WithoutAGateEveryRequestAnswersZeroAndChangesNothing)
{
    GetReplyPath();
    // The starting values are not zero or empty, so the checks show that the gets overwrite them.
    // With result 0 as well, a caller cannot tell this from a real answer of zero.
    uint16_t shortValue = 7;
    uint32_t intValue = 7;
    char text[16] = "kept";
    EXPECT_EQ(RemoteGetGramShort(g_commMessage, 17, 21, &shortValue), 0);
    EXPECT_EQ(RemoteGetGramInt(g_commMessage, 17, 21, &intValue), 0);
    EXPECT_EQ(RemoteGetGramText(g_commMessage, 17, 22, text, sizeof text), 0);
    EXPECT_EQ(shortValue, 0);
    EXPECT_EQ(intValue, 0u);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(RemoteSetGramShort(g_commMessage, 17, 23, 9), 0);
    ParsedUnit unit = MakeUnit(GetExecTree().range, "ACQ:RANG", {1, 2});
    EXPECT_EQ(GetExecTree().range->Execute(unit), 0);
}

} // namespace
