/*
 * Exercises a tree of command keywords: how a token matches a node, how a search picks a child and
 * asks its guard, how header paths are built, and how leaves execute. HeaderCursor holds the
 * position in the tree, and FindChild moves it down one level when a child matches and is allowed.
 * Some tests build their own small nodes, others use the tree from GetTestTree. The chosen suffix
 * index is state of the node itself, so tests on the shared tree set it before they rely on it.
 */
#include "RemoteTestTree.h"

#include "remote/core/CommActive.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/HeaderCursor.h"

#include <gtest/gtest.h>

#include <string>

namespace remote_test {
namespace {


struct MatchCase {
    const char* token;
    int match;
    // Suffixes count from 1 in the text and from 0 here, so M3 gives 2.
    int index; // suffix index after a match, -1 when not checked
};

TEST(CmdComponentTest, KeywordMatching)
{
    ParameterRecord parameterRecord;
    cQXCmdLeaf acquire(nullptr, "ACQuire", 0, &parameterRecord, nullptr, nullptr);
    int32_t mIndex = 0;
    // The first word carries the highest suffix above its low byte: 3 << 8 admits M1 to M3. The
    // last field points to the variable that receives the index of a match.
    const SuffixKeywordRecord mRecord{3 << 8, "M", &mIndex};
    cQXCmdLeaf m(nullptr, &mRecord, 0, &parameterRecord, nullptr, nullptr);
    int32_t commentIndex = 0;
    const SuffixKeywordRecord commentRecord{10 << 8, "COMMent", &commentIndex};
    cQXCmdLeaf comment(nullptr, &commentRecord, 0, &parameterRecord, nullptr, nullptr);

    // The capitals form the shortest accepted keyword: ACQ and ACQU match ACQuire, while AC is too
    // short. A colon or question mark ends the token. Before and after give the alphabetical order
    // relative to the keyword, so ABC sorts before and ACQUIREX after. A suffix may not be 0,
    // exceed the limit or start with a zero, and a missing suffix counts as 1.
    const struct {
        cQXCmdComponent* node;
        int32_t* index;
        MatchCase c;
    } cases[] = {
        {&acquire, nullptr, {"ACQ", kKeywordMatches, -1}},
        {&acquire, nullptr, {"ACQU", kKeywordMatches, -1}},
        {&acquire, nullptr, {"ACQUIRE:", kKeywordMatches, -1}},
        {&acquire, nullptr, {"ACQUIRE?", kKeywordMatches, -1}},
        {&acquire, nullptr, {"AC", kKeywordTooShort, -1}},
        {&acquire, nullptr, {"ACQUIREX", kKeywordAfter, -1}},
        {&acquire, nullptr, {"ABC", kKeywordBefore, -1}},
        {&acquire, nullptr, {"?", kKeywordTooShort, -1}},
        {&m, &mIndex, {"M", kKeywordMatches, 0}},
        {&m, &mIndex, {"M3", kKeywordMatches, 2}},
        {&m, &mIndex, {"M4", kKeywordBadSuffix, -1}},
        {&m, &mIndex, {"M0", kKeywordBadSuffix, -1}},
        {&m, &mIndex, {"M03", kKeywordBadSuffix, -1}},
        {&comment, &commentIndex, {"COMM2", kKeywordMatches, 1}},
        {&comment, &commentIndex, {"COMMENT2", kKeywordMatches, 1}},
        {&comment, &commentIndex, {"COMMENT10?", kKeywordMatches, 9}},
        {&comment, &commentIndex, {"COMMENT11", kKeywordBadSuffix, -1}},
        {&comment, &commentIndex, {"COMMENT", kKeywordMatches, 0}},
        {&comment, &commentIndex, {"COM", kKeywordTooShort, -1}},
    };
    for (const auto& [node, index, c] : cases) {
        if (index != nullptr) {
            *index = 7;
        }
        EXPECT_EQ(MatchKeyword(c.token, *node), c.match) << c.token;
        if (c.index >= 0) {
            EXPECT_EQ(*index, c.index) << c.token;
        }
    }
}

class RefusingGuard : public cQXActive {
public:
    // Records what the guard was asked and returns a preset answer, so a test can check both
    // directions of the call.
    int IsActive(int argument) override
    {
        lastArgument = argument;
        return answer;
    }
    int answer = 221;
    // Starts at a value that differs from both arguments used below, 0 for a command and 1 for a
    // query.
    int lastArgument = -1;
};

TEST(CmdComponentTest, ChildSearchTakesTheFirstMatchAndAsksItsGuard)
{
    ParameterRecord parameterRecord;
    RefusingGuard guard;
    cQXCmdLeaf first(&guard, "DATa", 0, &parameterRecord, nullptr, nullptr);
    cQXCmdLeaf second(nullptr, "DATA", 0, &parameterRecord, nullptr, nullptr);
    // The list of children ends with a null pointer.
    cQXCmdComponent* const children[] = {&first, &second, nullptr};
    cQXCmdComposite root(nullptr, nullptr, kNodeRoot, children, nullptr);
    HeaderCursor cursor(&root, &root);

    cursor.ResetToMainRoot();
    // Both children match DATA, and the second has no guard that could refuse. The result is still
    // the first guard's 221: the search stops at the first match, passes the refusal on and leaves
    // the cursor where it was.
    EXPECT_EQ(FindChild("DATA?", cursor, true), 221);
    EXPECT_EQ(guard.lastArgument, 1);
    EXPECT_EQ(cursor.current, &root);

    guard.answer = -2; // allowed while parsing
    EXPECT_EQ(FindChild("DATA", cursor, false), 0);
    EXPECT_EQ(guard.lastArgument, 0);
    EXPECT_EQ(cursor.current, &first);
    EXPECT_EQ(cursor.previous, &root);
    EXPECT_EQ(FindChild("DATA", cursor, false), remote_error::kUndefinedHeader); // a leaf has no children

    cursor.ResetToMainRoot();
    EXPECT_EQ(FindChild("NOPE", cursor, false), remote_error::kUndefinedHeader);
    // Both children were built with flags 0, so neither counts as a default node.
    EXPECT_FALSE(FindDefaultChild(cursor, false));
}

TEST(CmdComponentTest, KeywordTextsAndHeaderPaths)
{
    const TestTree& tree = GetTestTree();
    char text[64];
    uint32_t length = 0;

    // Index 9 stands for suffix 10, which is the number that appears in the keyword text.
    ASSERT_EQ(tree.comment->SetSuffixIndex(9), 1);
    EXPECT_EQ(tree.comment->GetKeywordText(text, sizeof text, &length, false), 1);
    EXPECT_STREQ(text, "COMMent10");
    EXPECT_EQ(length, 9u);
    // Valid indexes run from 0 to 9. A refused value returns 0 and leaves the index at 9.
    EXPECT_EQ(tree.comment->SetSuffixIndex(10), 0);
    EXPECT_EQ(tree.comment->SetSuffixIndex(-1), 0);
    EXPECT_EQ(tree.comment->GetSuffixIndex(), 9);
    EXPECT_EQ(tree.comment->GetSuffixLimit(), 10);

    tree.count->GetHeaderPath(text, sizeof text, &length, false);
    EXPECT_STREQ(text, ":ACQuire:AVERage:COUNt");
    EXPECT_EQ(length, 22u);
    tree.count->GetParentPath(text, sizeof text, &length, false);
    EXPECT_STREQ(text, ":ACQuire:AVERage");
    // A default node is left out unless asked for.
    tree.value->GetHeaderPath(text, sizeof text, &length, false);
    EXPECT_STREQ(text, ":SENSe:VALue");
    tree.value->GetHeaderPath(text, sizeof text, &length, true);
    EXPECT_STREQ(text, ":SENSe:DATA:VALue");
    // The root has no keyword of its own, which is reported by returning 0.
    EXPECT_EQ(tree.mainRoot->GetKeywordText(text, sizeof text, &length, true), 0);
    // Cut to the buffer, still terminated.
    tree.count->GetHeaderPath(text, 6, &length, false);
    EXPECT_STREQ(text, ":ACQu");
}

TEST(CmdComponentTest, NextWalksSuffixesThenSiblings)
{
    const TestTree& tree = GetTestTree();
    // Starting at the last but one suffix makes the first Next stay on the same node and raise its
    // index to 9. The second call finds neither a further suffix nor a sibling.
    ASSERT_EQ(tree.comment->SetSuffixIndex(8), 1);
    EXPECT_EQ(tree.comment->Next(), tree.comment);
    EXPECT_EQ(tree.comment->GetSuffixIndex(), 9);
    EXPECT_EQ(tree.comment->Next(), nullptr); // the last suffix of the last child
    EXPECT_EQ(tree.count->Next(), nullptr);
    EXPECT_EQ(tree.mainRoot->Next(), nullptr);
}

TEST(CmdComponentTest, LeavesExecuteThroughTheirExecutorAndRegisterAsCurrent)
{
    ParameterRecord parameterRecord;
    RefusingGuard guard;
    cQXExecuteSequence baseExecutor;
    // The constructor enters the leaf as currentLeaf in both its guard and its executor, as the
    // next two checks show.
    cQXCmdLeaf leaf(&guard, "LEAF", 0, &parameterRecord, &baseExecutor, nullptr);
    EXPECT_EQ(guard.currentLeaf, &leaf);
    EXPECT_EQ(baseExecutor.currentLeaf, &leaf);
    EXPECT_EQ(leaf.GetParameterRecord(), &parameterRecord);
    EXPECT_TRUE(leaf.IsExecutable());
    auto unit = std::make_unique<ParsedUnit>();
    EXPECT_EQ(leaf.Execute(*unit), remote_error::kUndefinedHeader); // the base executor

    // Without an executor, Execute and Query have nothing to call and report an undefined header.
    // Without a guard, CheckActive returns 0, which means allowed.
    cQXCmdLeaf bare(nullptr, "BARE", 0, &parameterRecord, nullptr, nullptr);
    EXPECT_FALSE(bare.IsExecutable());
    EXPECT_EQ(bare.Query(*unit), remote_error::kUndefinedHeader);
    EXPECT_EQ(bare.CheckActive(0), 0);
    EXPECT_EQ(GetTestTree().mainRoot->Execute(*unit), remote_error::kUndefinedHeader);
    EXPECT_EQ(GetTestTree().mainRoot->GetParameterRecord(), nullptr);
    EXPECT_EQ(GetTestTree().count->Execute(*unit), 0);
}

TEST(CmdComponentTest, CursorMovesDownUpAndAcross)
{
    const TestTree& tree = GetTestTree();
    HeaderCursor cursor(tree.mainRoot, tree.commonRoot);
    cursor.ResetToMainRoot();
    EXPECT_TRUE(cursor.CursorHasChildren());
    // A search looks among the children of the current node, so the calls must follow the order of
    // the header.
    EXPECT_EQ(FindChild("ACQ", cursor, false), 0);
    EXPECT_EQ(FindChild("AVER", cursor, false), 0);
    EXPECT_TRUE(cursor.IsChild(tree.count));
    // Going up must also correct previous, which now names the parent of the node reached.
    cursor.Ascend();
    EXPECT_EQ(cursor.current->GetKeyword(), std::string("ACQuire"));
    EXPECT_EQ(cursor.previous, tree.mainRoot);
    // FirstChild starts the walk over the children and NextChild continues it until it returns
    // null.
    EXPECT_EQ(cursor.FirstChild()->GetKeyword(), std::string("AVERage"));
    EXPECT_EQ(cursor.NextChild(), tree.wavelength);
    EXPECT_EQ(cursor.NextChild(), nullptr);

    HeaderCursor copy;
    cursor.CopyTo(copy);
    EXPECT_EQ(copy.current, cursor.current);
    cursor.ResetToCommonRoot();
    EXPECT_EQ(cursor.FirstChild()->GetKeyword(), std::string("CLS"));
    // Descend enters the child selected by childIndex; index 1 is the second common command, after
    // CLS.
    cursor.childIndex = 1;
    cursor.Descend();
    EXPECT_EQ(cursor.current, tree.idn);
    EXPECT_FALSE(cursor.CursorHasChildren());

    cursor.ResetToMainRoot();
    ASSERT_EQ(FindChild("FILE", cursor, false), 0);
    // Index 4 is set so that the reset to 0 during the descent can be seen. AdvanceToNext then
    // stays on the same node and moves to its next suffix.
    tree.comment->SetSuffixIndex(4);
    cursor.DescendResetSuffix();
    EXPECT_EQ(tree.comment->GetSuffixIndex(), 0);
    cursor.AdvanceToNext();
    EXPECT_EQ(cursor.current, tree.comment);
    EXPECT_EQ(tree.comment->GetSuffixIndex(), 1);
}

} // namespace
} // namespace remote_test
