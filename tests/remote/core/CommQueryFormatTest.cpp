/*
 * Checks the text of query replies: headers, separators, character data and block headers. A query
 * goes from its tree node to the gate for a value, is formatted into the output queue and is read
 * back from the interface once the reply is sent. The verbose and header settings belong to the
 * shared reply path and shape each unit as it is formatted.
 */
#include "support/remote/core/RemoteCoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace remote_core_test;

class CommQueryFormatTest : public ::testing::Test {
protected:
    CommQueryFormatTest()
    {
        // Function 10 answers the count query and function 11 the time query. The members are
        // built before this body runs, so the gate and the path are ready to use.
        gate.values[{kExecArea, 10, 0}] = 100;
        gate.values[{kExecArea, 11, 0}] = 30;
        path.format.StartResponse();
    }

    std::string Reply()
    {
        // The formatted units stay in the queue until this call, which also adds the closing line
        // feed seen in the expected texts.
        EXPECT_EQ(path.output->SendReply(), 0);
        return path.interface.written;
    }

    ReplyPath& path = GetReplyPath();
    FakeGate gate;
    const ExecTree& tree = GetExecTree();
};

TEST_F(CommQueryFormatTest, TwoQueriesGiveTwoResponseUnitsWithFullHeaders)
{
    ParsedUnit count = MakeUnit(tree.count, "ACQ:AVER:COUN");
    // The unit holds only the short header "TIME", yet the reply gives the whole path, because the
    // header is built from the node.
    ParsedUnit time = MakeUnit(tree.time, "TIME");
    ASSERT_EQ(path.format.QueryWithHeader(count), 0);
    ASSERT_EQ(path.format.QueryWithHeader(time), 0);
    EXPECT_EQ(Reply(), ":ACQ:AVER:COUN 100;:ACQ:AVER:TIME 30\n");
}

TEST_F(CommQueryFormatTest, VerboseHeadersAndHeadersOff)
{
    path.communicate.verbose = 1;
    ParsedUnit count = MakeUnit(tree.count, "ACQ:AVER:COUN");
    ASSERT_EQ(path.format.QueryWithHeader(count), 0);
    // Switched off between two units of one response: the first keeps its long header and the
    // second is a bare value, so the setting is read per unit.
    path.communicate.header = 0;
    ParsedUnit time = MakeUnit(tree.time, "TIME");
    ASSERT_EQ(path.format.QueryWithHeader(time), 0);
    EXPECT_EQ(Reply(), ":ACQUIRE:AVERAGE:COUNT 100;30\n");
}

TEST_F(CommQueryFormatTest, ABranchQueryWritesRelativeHeadersAfterTheFirst)
{
    ParsedUnit branch = MakeUnit(tree.average, "ACQ:AVER");
    ASSERT_EQ(path.format.BranchQuery(branch), 0);
    // Only the first leaf gets the full path; the next one has the same parent and is written with
    // its own keyword alone.
    EXPECT_EQ(Reply(), ":ACQ:AVER:COUN 100;TIME 30\n");
}

TEST_F(CommQueryFormatTest, ABranchQueryWalksEverySuffixOfASuffixLeaf)
{
    for (uint32_t i = 0; i < 10; ++i) {
        // Request indexes start at 0 and suffixes at 1, so index 0 holds 10 for COMM1 and index 9
        // holds 100 for COMM10.
        gate.values[{kExecArea, 14, i}] = 10 * (i + 1);
    }
    ParsedUnit branch = MakeUnit(GetExecTree().comment->GetParent(), "FILE");
    ASSERT_EQ(path.format.BranchQuery(branch), 0);
    EXPECT_EQ(Reply(), ":FILE:COMM1 10;COMM2 20;COMM3 30;COMM4 40;COMM5 50;COMM6 60;COMM7 70;COMM8 80;"
                       "COMM9 90;COMM10 100\n");
}

TEST_F(CommQueryFormatTest, ABranchQueryWithParametersOrNothingToWalk)
{
    ParsedUnit withParameter = MakeUnit(tree.average, "ACQ:AVER", {1});
    EXPECT_EQ(path.format.BranchQuery(withParameter), 108);
    ParsedUnit hidden = MakeUnit(tree.hidden, "HIDD");
    EXPECT_EQ(path.format.BranchQuery(hidden), 113);
    // Neither refusal may leave a partial header or separator behind in the queue.
    EXPECT_TRUE(path.output->IsEmpty());
}

TEST_F(CommQueryFormatTest, CharacterRepliesAreShortenedOrWrittenInFull)
{
    struct Case {
        const char* text;
        uint32_t kind;
        int verbose;
        const char* expected;
    };
    // The short form keeps the leading capitals, and the trailing digit survives only with the
    // numbered kind: TRACe2 gives TRAC2 or TRAC. Verbose writes the whole word in capitals, and a
    // string passes unchanged.
    const Case cases[] = {
        {"NORMal", kParameterCharacterNumbered, 0, ":ACQ:MODE NORM\n"},
        {"TRACe2", kParameterCharacterNumbered, 0, ":ACQ:MODE TRAC2\n"},
        {"TRACe2", kParameterCharacter, 0, ":ACQ:MODE TRAC\n"},
        {"INFinite", kParameterCharacter, 0, ":ACQ:MODE INF\n"},
        {"INFinite", kParameterCharacter, 1, ":ACQUIRE:MODE INFINITE\n"},
        {"AUTO", kParameterCharacterNumbered, 0, ":ACQ:MODE AUTO\n"},
        {"Quoted", kParameterString, 0, ":ACQ:MODE Quoted\n"},
    };
    for (const Case& c : cases) {
        GetReplyPath();
        path.communicate.verbose = c.verbose;
        CharacterReply() = {c.text, c.kind};
        ParsedUnit mode = MakeUnit(tree.mode, "ACQ:MODE");
        ASSERT_EQ(path.format.QueryWithHeader(mode), 0);
        EXPECT_EQ(Reply(), c.expected) << c.text;
    }
}

TEST_F(CommQueryFormatTest, BlockHeaders)
{
    struct Case {
        int64_t length;
        int result;
        const char* expected;
    };
    // After the # comes one digit that counts the digits of the length: 1234 gives #4 and then
    // 1234. Nine digits are the most that one digit can announce, so 1000000000 is refused with
    // 223 and only the line feed is sent.
    const Case cases[] = {
        {0, 0, "#10\n"},
        {1234, 0, "#41234\n"},
        {999999999, 0, "#9999999999\n"},
        {1000000000, 223, "\n"},
    };
    for (const Case& c : cases) {
        GetReplyPath();
        path.format.StartResponse();
        EXPECT_EQ(path.format.WriteBlockHeader(c.length, true), c.result) << c.length;
        EXPECT_EQ(Reply(), c.expected) << c.length;
    }
}

TEST_F(CommQueryFormatTest, HeaderTextsOfSuffixAndRootNodes)
{
    char header[64];
    uint32_t length = 0;
    // The match stores suffix 10 in the node, and the header is built from that stored suffix.
    ASSERT_EQ(MatchKeyword("COMM10", *tree.comment), kKeywordMatches);
    cQXCommQueryFormat::HeaderForNode(*tree.comment, header, sizeof header, &length, false);
    EXPECT_STREQ(header, ":FILE:COMM10");
    cQXCommQueryFormat::HeaderForNode(*tree.comment, header, sizeof header, &length, true);
    EXPECT_STREQ(header, ":FILE:COMMENT10");
    cQXCommQueryFormat::HeaderForNode(*tree.mainRoot, header, sizeof header, &length, true);
    // The root adds no keyword, so its header is empty.
    EXPECT_EQ(length, 0u);
    // With room for eight bytes, the header is cut to seven characters and still terminated.
    cQXCommQueryFormat::HeaderForNode(*tree.count, header, 8, &length, true);
    EXPECT_STREQ(header, ":ACQUIR");
}

} // namespace
