/*
 * Checks that saving the report folder sends one setting write, function 66 of the file area with
 * value 0, by comparing the whole recorded log.
 */
#include "screens/menus/report/ReportScreenActions.h"

#include "params/GramAreaId.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;
using ReportActionSet = std::tuple<int32_t, int32_t, int32_t>;

TEST(ReportScreenActionsTest, FolderSaveRunsFunction66WithZero)
{
    const ScreenGramScope grams;
    SaveReportFolder();
    EXPECT_EQ(ScreenGrams().sets, (std::vector<ReportActionSet>{{kAreaFile, 66, 0}}));
}

} // namespace
