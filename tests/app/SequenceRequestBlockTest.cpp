/*
 * Tests the request flags that decide which sequence runs next, and the block that holds them in
 * five tables. Raising or clearing flags by entry and table changes what the selection returns;
 * the selection follows a fixed priority order and leaves the flags as they are, so a flag has to
 * be cleared before a lower one can win. The flag cases use a block without a container. The last
 * two cases go through a container, whose block comes from a process-wide factory that has to be
 * registered before the container is constructed.
 */
#include "app/sequence/CommandSequences.h"
#include "app/sequence/GramSequence.h"
#include "app/sequence/MeasurementSequences.h"
#include "app/sequence/SequenceRequestBlock.h"
#include "params/GramContainers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Entries per table, indexed by the table number. The tables run from 1 to 5, so position 0 is a
// filler whose size of 0 makes Raised(0) come back empty.
constexpr int32_t kTableSizes[] = {0, 50, 24, 24, 21, 20};

class SequenceRequestBlockTest : public ::testing::Test {
protected:
    // Collects the raised entries in ascending order, so a test can compare a whole table at once
    // and also catch flags it did not expect. The read takes the table before the entry, while
    // raising and clearing take the entry first.
    std::vector<int32_t> Raised(int32_t table) const
    {
        std::vector<int32_t> raised;
        for (int32_t i = 0; i < kTableSizes[table]; ++i) {
            if (block.IsSequenceRequestRaised(table, i) != 0) {
                raised.push_back(i);
            }
        }
        return raised;
    }

    SequenceRequestBlock block{nullptr};
};

TEST_F(SequenceRequestBlockTest, NegativeIndexKeepsOneEntry)
{
    // Index 0 stands for the whole table, entry 0 included, so 50 flags go up.
    block.RaiseSequenceRequest(0, 1);
    EXPECT_EQ(Raised(1).size(), 50u);
    // A negative index -n clears the table except for entry n - 1: -3 leaves entry 2.
    block.ClearSequenceRequest(-3, 1);
    EXPECT_EQ(Raised(1), std::vector<int32_t>{2});

    block.RaiseSequenceRequest(0, 1);
    block.ClearSequenceRequest(-60, 1); // keeps entry 59, which table 1 lacks
    EXPECT_TRUE(Raised(1).empty());
    EXPECT_TRUE(Raised(2).empty()); // one table only
}

TEST_F(SequenceRequestBlockTest, TableZeroTakesCommonEntriesOnly)
{
    // Entry 18 lies above the entries the tables have in common, so raising it through table 0
    // reaches no table, although table 1 accepts it directly.
    block.RaiseSequenceRequest(18, 0);
    for (int32_t table = 1; table <= 5; ++table) {
        EXPECT_TRUE(Raised(table).empty()) << table;
    }
    block.RaiseSequenceRequest(18, 1);
    EXPECT_EQ(Raised(1), std::vector<int32_t>{18});

    block.RaiseSequenceRequest(17, 0);
    for (int32_t table = 2; table <= 5; ++table) {
        EXPECT_EQ(Raised(table), std::vector<int32_t>{17}) << table;
    }
    // Clearing index 0 through table 0 empties whole tables: entry 18 of table 1 goes too, though
    // table 0 could not raise it.
    block.ClearSequenceRequest(0, 0);
    EXPECT_TRUE(Raised(1).empty());
}

TEST_F(SequenceRequestBlockTest, IndexBeyondTableChangesNothing)
{
    block.RaiseSequenceRequest(20, 5); // table 5 has entries 0..19
    block.RaiseSequenceRequest(50, 1);
    block.RaiseSequenceRequest(3, 6);  // no such table
    for (int32_t table = 1; table <= 5; ++table) {
        EXPECT_TRUE(Raised(table).empty()) << table;
    }
}

TEST_F(SequenceRequestBlockTest, ReadsTakeTheTableFirst)
{
    block.RaiseSequenceRequest(7, 1);
    EXPECT_EQ(block.IsSequenceRequestRaised(0, 7), 1);
    EXPECT_EQ(block.IsSequenceRequestRaised(9, 7), 1); // any other number reads table 1
    EXPECT_EQ(block.IsSequenceRequestRaised(2, 7), 0);
    block.RaiseSequenceRequest(0, 5);
    EXPECT_EQ(block.IsSequenceRequestRaised(5, 19), 1);
    EXPECT_EQ(block.IsSequenceRequestRaised(5, 20), 0);
    EXPECT_EQ(block.IsSequenceRequestRaised(5, -1), 0);
}

TEST_F(SequenceRequestBlockTest, NoFlagSelectsNothingAndRunsNothing)
{
    EXPECT_EQ(block.SelectNextSequence(), nullptr);
    GramFunctionRequest request{};
    // The result is 0 here and also after a sequence has run, so it does not tell whether there
    // was work.
    EXPECT_EQ(block.RunNextSequence(request), 0);
}

TEST_F(SequenceRequestBlockTest, FlagsWithoutSequenceSelectNothing)
{
    block.RaiseSequenceRequest(1, 0); // "no sequence", in every table
    block.RaiseSequenceRequest(14, 0); // the self-test and file sequences are never selected
    block.RaiseSequenceRequest(15, 0);
    block.RaiseSequenceRequest(6, 1); // entries 6 and 12 count in table 3 only
    block.RaiseSequenceRequest(12, 1);
    EXPECT_EQ(block.SelectNextSequence(), nullptr);
}

TEST_F(SequenceRequestBlockTest, BuildsEverySequenceButTheEmptyPositions)
{
    int present = 0;
    for (int32_t n = 0; n < SequenceRequestBlock::kSequenceCount; ++n) {
        present += block.GetSequence(n) != nullptr ? 1 : 0;
    }
    // Numbers 1 to 58 without 51 make 57 sequences.
    EXPECT_EQ(present, 57);
    EXPECT_EQ(block.GetSequence(0), nullptr);
    EXPECT_EQ(block.GetSequence(51), nullptr);
    EXPECT_EQ(block.GetSequence(59), nullptr);
    EXPECT_NE(dynamic_cast<CGramSequence*>(block.GetSequence(kSeqGram)), nullptr);
    EXPECT_NE(dynamic_cast<CKm5500FunctionSequence*>(block.GetSequence(kSeqKm5500Function)),
              nullptr);
    EXPECT_NE(dynamic_cast<CMultiPulseWidthPreparationEndSequence*>(
                  block.GetSequence(kSeqMultiPulseWidthPreparationEnd)),
              nullptr);
}

// One flag and the sequence it selects: {3, 12, 38} means that entry 12 of table 3 selects
// sequence 38. The table below has 48 rows, so nine of the 57 sequences have no selecting flag.
// The row order is itself checked, so a new row has to go in at its rank.
struct PriorityRow {
    int32_t table;
    int32_t entry;
    int32_t sequence;
};

// The priority order, highest first.
constexpr PriorityRow kPriorityOrder[] = {
    {1, 7, 6},   {1, 8, 8},   {3, 12, 38}, {1, 10, 9},  {1, 2, 1},   {1, 11, 54},
    {1, 5, 4},   {3, 6, 5},   {1, 3, 2},   {1, 4, 3},   {1, 9, 7},   {1, 32, 29},
    {1, 13, 10}, {1, 16, 13}, {1, 17, 14}, {5, 18, 47}, {5, 19, 48}, {1, 34, 32},
    {1, 33, 31}, {1, 40, 49}, {1, 45, 30}, {1, 47, 56}, {1, 22, 19}, {1, 24, 21},
    {1, 26, 23}, {1, 48, 57}, {1, 19, 16}, {1, 20, 17}, {1, 28, 25}, {1, 35, 33},
    {1, 30, 27}, {1, 46, 55}, {1, 21, 18}, {1, 18, 15}, {1, 41, 50}, {1, 43, 52},
    {4, 18, 44}, {4, 19, 45}, {4, 20, 46}, {2, 18, 34}, {2, 19, 35}, {2, 20, 36},
    {2, 21, 37}, {3, 22, 42}, {3, 23, 43}, {3, 18, 39}, {3, 19, 40}, {3, 21, 41},
};

TEST_F(SequenceRequestBlockTest, EachFlagAloneSelectsItsSequence)
{
    for (const PriorityRow& row : kPriorityOrder) {
        block.RaiseSequenceRequest(row.entry, row.table);
        EXPECT_EQ(block.SelectNextSequence(), block.GetSequence(row.sequence))
            << "T" << row.table << "[" << row.entry << "]";
        // Lowered before the next row, since a higher flag left up would still win.
        block.ClearSequenceRequest(row.entry, row.table);
    }
}

TEST_F(SequenceRequestBlockTest, HigherFlagWinsAndSelectionClearsNothing)
{
    // With the 48 flags up, lowering them from the top makes the following row the highest one
    // left, so a single pass checks the whole order.
    for (const PriorityRow& row : kPriorityOrder) {
        block.RaiseSequenceRequest(row.entry, row.table);
    }
    for (const PriorityRow& row : kPriorityOrder) {
        ASSERT_EQ(block.SelectNextSequence(), block.GetSequence(row.sequence))
            << "T" << row.table << "[" << row.entry << "]";
        // A second call gives the same sequence, which shows that selecting leaves the flag up.
        EXPECT_EQ(block.SelectNextSequence(), block.GetSequence(row.sequence));
        block.ClearSequenceRequest(row.entry, row.table);
    }
    EXPECT_EQ(block.SelectNextSequence(), nullptr);
}

TEST(SequenceContainerTest, DispatchRaisesTheGramSequenceFirst)
{
    RegisterSequenceRequestBlock();
    CGramOfSeq container;
    SequenceRequestBlock* block = SequenceRequestBlock::Of(container);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(container.GetKindContext(), container.GetSequenceRequestBlock());
    GramFunctionRequest request{};
    request.area = kAreaNone;
    // A request for no area still raises the gram sequence's entry in the five tables.
    EXPECT_EQ(container.Dispatch(&request), kGramDone);
    for (int32_t table = 1; table <= 5; ++table) {
        EXPECT_EQ(block->IsSequenceRequestRaised(table, kGramSequenceRequest), 1) << table;
    }
    EXPECT_EQ(block->SelectNextSequence(), block->GetSequence(kSeqGram));
    EXPECT_EQ(block->GetContainer(), &container);
}

TEST(SequenceContainerTest, WithoutFactoryHasNoBlock)
{
    SetSequenceRequestBlockFactory(nullptr);
    CGramOfSeq container;
    EXPECT_EQ(container.GetSequenceRequestBlock(), nullptr);
    GramFunctionRequest request{};
    request.area = kAreaNone;
    EXPECT_EQ(container.Dispatch(&request), kGramDone);
    // Puts the factory back, because it is shared with tests that run later in the same process.
    RegisterSequenceRequestBlock();
}

} // namespace
