/*
 * Checks the functions that decide which analysis setup controls can be edited and which page, row
 * or caption is shown. They take no arguments and read their inputs when called, so each test
 * first puts settings into the store under an area and a function number and then calls them.
 * Editable checks answer 0 or 1, the selectors answer an index. Settings stay in the store within
 * a test, so later expectations build on earlier ones.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/AnalysisSetupSelectors.h"

namespace {

using namespace callback_test;

class AnalysisSetupSelectorsTest : public CallbackTest {};

using Predicate = int32_t (*)();

// One rule is shared by fourteen checks. Their own conditions are made to pass first, so a 0 in
// the loop can come from the shared rule alone.
TEST_F(AnalysisSetupSelectorsTest, NumberedFibreOfAProjectDisablesTheFirstTable)
{
    // Every extra test passes.
    for (int32_t function : {143, 75, 63, 64, 65, 69, 70, 71, 72}) {
        store.Set(kAreaMenu, function, 1);
    }
    store.Set(kAreaMultiFiber, 32, 0);
    store.Set(kAreaMultiFiber, 56, 0);
    store.Set(kAreaAnalysis, 129, 2);
    const Predicate predicates[] = {
        AnalysisSettingsEditable,     IsProjectUnitCountEditable,   IsProjectTapeNoEditable,
        IsEventSearchEditable,        IsFiberInUseAlarmEditable,    IsProjectWavelength2Editable,
        IsProjectWavelength3Editable, IsProjectWavelength4Editable, IsProjectRangeEditable,
        IsProjectPulseWidthEditable,  IsProjectAttenuationEditable, IsProjectPonCheckEditable,
        IsProjectEndPointEditable,    IsProjectSecondEndPointEditable,
    };
    struct Case {
        int32_t function;
        bool suffix;
        int32_t enabled;
    };
    // Value 7 together with a fibre number suffix disables the controls. Either half without the
    // other leaves them enabled.
    const Case cases[] = {{7, true, 0}, {7, false, 1}, {1, true, 1}};
    for (const Case& c : cases) {
        store.Set(kAreaMenu, 21, c.function);
        host.fiberNumberSuffix = c.suffix;
        for (Predicate predicate : predicates) {
            EXPECT_EQ(predicate(), c.enabled) << c.function << " " << c.suffix;
        }
    }
    // Outside the project mode only the extra tests count.
    store.Set(kAreaMenu, 63, 0);
    store.Set(kAreaMultiFiber, 32, 3);
    // Function 21 still holds 1 from the last case, so the shared rule does not apply and these
    // zeros come from the two settings just changed.
    EXPECT_EQ(IsProjectWavelength2Editable(), 0);
    EXPECT_EQ(IsProjectUnitCountEditable(), 0);
}

TEST_F(AnalysisSetupSelectorsTest, PagesFollowModelGroupAndKind)
{
    struct Case {
        int32_t model;
        int32_t kind;
        uint8_t page;
        uint8_t passFail;
    };
    // Models 0 and 14 share both pages. Models 1 and 9 share pass/fail page 0 but differ in the
    // setup page, so the two groupings have to be kept apart.
    const Case cases[] = {
        {6, 1, 3, 1}, {0, 0, 4, 2}, {1, 100, 0, 0}, {9, 1, 1, 0}, {12, 0, 2, 1}, {11, 1, 5, 2}, {14, 0, 4, 2},
    };
    for (const Case& c : cases) {
        store.Set(kAreaCalibrateOTDR, 2, c.model);
        store.Set(kAreaMenu, 25, c.kind);
        // The kind is held in the store and in a separate copy. Both get the same value here, so
        // the detail and the project selector must agree on the page.
        SetAnalysisKindCopy(static_cast<uint16_t>(c.kind));
        EXPECT_EQ(SelectDetailSetupPage(), c.page) << c.model << "/" << c.kind;
        EXPECT_EQ(SelectProjectAnalysisPage(), c.page) << c.model << "/" << c.kind;
        EXPECT_EQ(SelectPassFailPage(), c.passFail) << c.model;
    }
}

TEST_F(AnalysisSetupSelectorsTest, PassFailCaption)
{
    RoleView& dialog = Register(MenuViewRole::PassFailJudgementDialog);
    store.Set(kAreaAnalysis, 40, 0);
    EXPECT_EQ(SelectPassFailTitle(), 0);
    store.Set(kAreaAnalysis, 40, 1);
    EXPECT_EQ(SelectPassFailTitle(), 1);
    GetMenuManager().OpenView(&dialog);
    // The setting is still 1, so the open dialog takes precedence over it.
    EXPECT_EQ(SelectPassFailTitle(), 2);
}

TEST_F(AnalysisSetupSelectorsTest, EndPointAndSplitterRows)
{
    struct Case {
        int32_t endPoint;
        int32_t endOfFiber;
        int32_t splitterLoss;
        uint8_t row;
    };
    // End point 2 makes both fields editable, and row 0 is then chosen as for 1. Row 1 appears
    // when the splitter loss cannot be edited.
    const Case cases[] = {{0, 1, 0, 1}, {1, 0, 1, 0}, {2, 1, 1, 0}};
    for (const Case& c : cases) {
        store.Set(kAreaAnalysis, 129, c.endPoint);
        EXPECT_EQ(IsEndOfFiberEditable(), c.endOfFiber);
        EXPECT_EQ(IsSplitterLossEditable(), c.splitterLoss);
        EXPECT_EQ(SelectSplitterOrEndRow(), c.row);
    }
    store.Set(kAreaAcquisition, 80, 2);
    EXPECT_EQ(SelectTwoStageRatio(), 0);
    EXPECT_EQ(SelectSingleStageRatio(), 1);
    EXPECT_EQ(HasSplitterStage(), 1);
    store.Set(kAreaCalibrateOTDR, 2, 9);
    // Model 9 locks the stage although the stored stage is still 2.
    EXPECT_EQ(IsSplitterStageEditable(), 0);
}

TEST_F(AnalysisSetupSelectorsTest, PonAveragingIsFixedForAnAutomaticRangeWithASet)
{
    store.Set(kAreaAcquisition, 20, 1);
    store.Set(kAreaAcquisition, 96, 1);
    // While function 20 is 1, a nonzero value in 96 or in 80 is enough to lock the averaging. The
    // last step sets 20 to 100 and unlocks it with 80 still at 1.
    EXPECT_EQ(IsPonAveragingEditable(), 0);
    store.Set(kAreaAcquisition, 96, 0);
    EXPECT_EQ(IsPonAveragingEditable(), 1);
    store.Set(kAreaAcquisition, 80, 1);
    EXPECT_EQ(IsPonAveragingEditable(), 0);
    store.Set(kAreaAcquisition, 20, 100);
    EXPECT_EQ(IsPonAveragingEditable(), 1);
}

} // namespace
