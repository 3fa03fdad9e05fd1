/*
 * Checks the setters behind the project condition screens by comparing the exact sequence of posts
 * they send. A setter posts its values first and the changed mark, MultiFiber 25, last; it also
 * raises ProjectSettingsPending, and some conditions release the held traces. Several tests empty
 * the record between steps so that a comparison covers one step only. MultiFiber 56 selects the
 * numbered mode, which decides where the fibre count and the start number are kept.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/ProjectConditionSetters.h"

#include <string>
#include <utility>

namespace {

using namespace callback_test;
using ProjectPosts = std::vector<std::pair<int32_t, int32_t>>;

class ProjectConditionSettersTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        // The pending flag is lowered first, so finding it raised later proves that the test's own
        // change did it.
        GetProjectMenuState().ProjectSettingsPending.store(0);
    }
    // Every change ends with the changed mark and the pending flag.
    void ExpectMarked()
    {
        // back() on an empty vector is undefined, so the ASSERT leaves this helper first; the
        // calling test still carries on.
        ASSERT_FALSE(store.sets.empty());
        EXPECT_EQ(store.sets.back().area, kAreaMultiFiber);
        EXPECT_EQ(store.sets.back().function, 25);
        EXPECT_EQ(GetProjectMenuState().ProjectSettingsPending.load(), 1);
    }
};

TEST_F(ProjectConditionSettersTest, RowsWriteTheirFormAndReleaseTracesForAcquisitionConditions)
{
    struct Case {
        int32_t area, function, value, posted, releases;
    };
    // The posted column differs from the value only for Analysis 42, where 45 goes out as 45000.
    // Releases depend on the row and not on the area: Acquisition 22 and 71 release the traces,
    // Acquisition 83 does not.
    const Case cases[] = {
        {kAreaAnalysis, 129, 1, 1, 0},       {kAreaAnalysis, 128, 150, 150, 0},
        {kAreaAcquisition, 22, 3, 3, 1},     {kAreaAcquisition, 71, 1, 1, 1},
        {kAreaMultiFiber, 32, 2, 2, 1},      {kAreaAnalysis, 42, 45, 45000, 0},
        {kAreaAnalysis, 37, 200, 200, 0},    {kAreaAcquisition, 83, 4, 4, 0},
    };
    for (const Case& item : cases) {
        store.sets.clear();
        host.traceReleases = 0;
        EXPECT_TRUE(SetProjectCondition(item.area, item.function, item.value));
        ASSERT_GE(store.sets.size(), 2u);
        EXPECT_EQ(store.sets[0].area, item.area);
        EXPECT_EQ(store.sets[0].function, item.function);
        EXPECT_EQ(store.sets[0].value, item.posted) << item.function;
        EXPECT_EQ(host.traceReleases, item.releases) << item.function;
        ExpectMarked();
    }
    // A pair without a row is refused with false, and neither a value nor the changed mark is
    // posted.
    store.sets.clear();
    EXPECT_FALSE(SetProjectCondition(kAreaAnalysis, 1, 1));
    EXPECT_TRUE(store.sets.empty());
    // The entry goes in the request's index word, the one the areas read.
    SetProjectCondition(kAreaAcquisition, 85, 7, 2);
    EXPECT_EQ(store.sets[0].second, 2) << "wavelength entry index word";
    EXPECT_EQ(store.sets[0].first, 0);
    // The two entries differ only in the last index, 0 and 1, so reading 3 back would mean that
    // the entry was ignored.
    store.Set(kAreaAcquisition, 85, 3, 0, 0);
    store.Set(kAreaAcquisition, 85, 0xFFFF, 0, 1);
    int32_t entry = 0;
    ASSERT_TRUE(GetProjectCondition(kAreaAcquisition, 85, &entry, 1));
    EXPECT_EQ(entry, 0xFFFF) << "the second entry, not the first";
}

TEST_F(ProjectConditionSettersTest, CountAndStartFollowTheNumberedMode)
{
    // Outside the numbered mode the count is held to 100, so 150 goes to function 31 as 100. With
    // MultiFiber 56 set, the same 150 goes unchanged to 57, and the start goes to 58.
    SetProjectFibreCount(150);
    EXPECT_EQ(store.PostedTo(kAreaMultiFiber), (ProjectPosts{{31, 100}, {25, 0}}));
    store.sets.clear();
    store.Set(kAreaMultiFiber, 56, 1);
    SetProjectFibreCount(150);
    SetProjectStartNumber(201);
    EXPECT_EQ(store.PostedTo(kAreaMultiFiber), (ProjectPosts{{57, 150}, {25, 0}, {58, 201}, {25, 0}}));
    // Each of the three setter calls releases the traces once, the limited one included.
    EXPECT_EQ(host.traceReleases, 3);
}

TEST_F(ProjectConditionSettersTest, NumberingKeepsTheCountAndTakesTheStartInNumberedMode)
{
    store.Set(kAreaMultiFiber, 56, 1);
    store.Set(kAreaMultiFiber, 58, 301);
    SetProjectFibreNumbering(2);
    // The start comes from function 58, where the numbered mode keeps it, and is posted to 30
    // after the numbering and the count.
    EXPECT_EQ(store.PostedTo(kAreaMultiFiber), (ProjectPosts{{48, 2}, {31, 100}, {30, 301}, {25, 0}}));
    EXPECT_EQ(store.Get(kAreaMultiFiber, 31), 100);
}

TEST_F(ProjectConditionSettersTest, ModeSwitchMovesTheStartBetweenTheModes)
{
    store.Set(kAreaMultiFiber, 30, 12);
    SwitchProjectMode(1);
    EXPECT_EQ(store.Get(kAreaMultiFiber, 58), 12);
    EXPECT_EQ(store.Get(kAreaMultiFiber, 30), 12) << "the start is not lost";
    EXPECT_EQ(store.Get(kAreaMultiFiber, 31), 100);
    // A start changed in the numbered mode must survive the way back: 40 replaces the 12 that
    // function 30 still held.
    store.Set(kAreaMultiFiber, 58, 40);
    SwitchProjectMode(0);
    EXPECT_EQ(store.Get(kAreaMultiFiber, 30), 40);
    EXPECT_EQ(GetProjectMenuState().ProjectSettingsPending.load(), 1);
}

// Switching the mode sets MultiFiber 32 from 3 to 0 but keeps 48 at 2, and the traces are released
// once for the whole switch.
TEST_F(ProjectConditionSettersTest, ModeSwitchSetsTheTapeTypeBackAndLeavesTheNumbering)
{
    store.Set(kAreaMultiFiber, 32, 3);
    store.Set(kAreaMultiFiber, 48, 2);
    SwitchProjectMode(1);
    EXPECT_EQ(store.Get(kAreaMultiFiber, 32), 0);
    EXPECT_EQ(store.Get(kAreaMultiFiber, 48), 2);
    EXPECT_EQ(host.traceReleases, 1);
}

TEST_F(ProjectConditionSettersTest, DefaultsKeepTheReturnLossInThousandths)
{
    ResetProjectAnalysisDefaults();
    // Analysis 42 gets 40000, the same thousandfold form that SetProjectCondition gives it when 45
    // becomes 45000.
    EXPECT_EQ(store.PostedTo(kAreaAnalysis),
              (ProjectPosts{{0, 0}, {31, 0}, {32, 1}, {40, 0}, {41, 1000}, {42, 40000}}));
    EXPECT_EQ(store.PostedTo(kAreaDisplay), (ProjectPosts{{39, 0}}));
    ExpectMarked();
}

TEST_F(ProjectConditionSettersTest, AnalysisItemsAndWavelengthThresholds)
{
    SetProjectAnalysisItems(55);
    EXPECT_EQ(store.PostedTo(kAreaAnalysis), (ProjectPosts{{158, 55}, {161, 5}}));
    store.Set(kAreaAcquisition, 107, 1);
    SetProjectWavelengthThreshold(2, -500);
    SetProjectWavelengthSecondThreshold(1, 70);
    // The first threshold, -500, is posted 30000 higher as 29500, while the second threshold, 70,
    // goes out as it is.
    EXPECT_EQ(store.PostedTo(kAreaAcquisition), (ProjectPosts{{38, 29500}, {42, 70}}));
    ExpectMarked();
}

TEST_F(ProjectConditionSettersTest, AdjacentProjectNames)
{
    struct Case {
        const char* name;
        int32_t step;
        const char* expected; // null: no numbered tail
    };
    // The last two numbers move by eight per step: 1_8 becomes 9_16, or -7_0 going back, with no
    // stop at 1. Only the tail is replaced, so the underscore in "A_B" stays, and a name with a
    // single number is refused.
    const Case cases[] = {
        {"ABC_1_8", 1, "ABC_9_16"}, {"ABC_1_8", -1, "ABC_-7_0"}, {"A_B_1_8", 1, "A_B_9_16"}, {"ABC_8", 1, nullptr},
    };
    for (const Case& item : cases) {
        char out[64];
        const bool formatted = FormatAdjacentProjectName(item.name, 1, 8, item.step, out, sizeof out);
        EXPECT_EQ(formatted, item.expected != nullptr) << item.name;
        if (item.expected != nullptr) {
            EXPECT_STREQ(out, item.expected);
        }
    }
    // "ABC_9_16" needs nine bytes with its terminator, so a buffer of six must give false and not
    // a shortened name.
    char small[6];
    EXPECT_FALSE(FormatAdjacentProjectName("ABC_1_8", 1, 8, 1, small, sizeof small));
}

} // namespace
