/*
 * Checks how the display gram container binds its area grams to the shared display manager, and
 * how results travel from a gram to the screens. The fixture registers the gram kinds and builds a
 * container, but binds nothing: a test that needs a manager calls ResetAllAreas first and then
 * reads it from GetDisplayContext. The manager, instrument status and schedule record are reached
 * through global accessors, so values set in one test could leak into the next unless they are put
 * back.
 */
#include "support/params/FakeGrams.h"
#include "support/platform/util/UtilTestSupport.h"

#include "grams/display/DisplayGrams.h"
#include "grams/display/DisplayKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/DisplayManager.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include <gtest/gtest.h>

#include <memory>

class DisplayKindTest : public ::testing::Test {
protected:
    // Kinds are cleared before registering, so registrations left by an earlier test cannot mix
    // in. The container is built last, once the kinds are in place.
    void SetUp() override
    {
        folder_ = std::make_unique<lumidoc::util::test::TempFolder>();
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterDisplayKindGrams();
        gram_ = std::make_unique<CGramOfDisplay>();
    }
    void TearDown() override
    {
        // The status object outlives the fixture; a flag left on by the schedule test would keep
        // later tests from seeing an idle instrument.
        GetInstrumentStatus().SetScheduleMeasurement(false);
        // Cleared while gram_ still exists, because the manager outlives the container.
        GetDisplayManager().SetSettingsContainer(nullptr);
        gram_.reset();
        SetDisplayKindScreens(nullptr);
        lumidoc::test::ClearGramKinds();
    }

    // Declared before gram_, so the folder is destroyed after the container.
    std::unique_ptr<lumidoc::util::test::TempFolder> folder_;
    std::unique_ptr<CGramOfDisplay> gram_;
};

TEST_F(DisplayKindTest, ResetAllAreasBindsOneManagerEverywhere)
{
    // A fresh user folder: no fonts, no pictures.
    gram_->ResetAllAreas();
    CDisplayManager* manager = gram_->GetDisplayContext();
    ASSERT_EQ(manager, &GetDisplayManager());
    manager->ApplyScreenColourScheme();
    int32_t holders = 0;
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        // Areas that do not implement the holder interface give null here and are skipped.
        if (auto* holder = dynamic_cast<IDisplayContextHolder*>(gram_->GetAreaGram(area))) {
            EXPECT_EQ(holder->GetDisplayContext(), manager) << area;
            ++holders;
        }
    }
    // The exact count keeps the loop from passing when the casts find too few holders.
    EXPECT_EQ(holders, 21);
    EXPECT_NE(dynamic_cast<CReroutingDisplayGram*>(gram_->GetAreaGram(kAreaRerouting)), nullptr);
    EXPECT_EQ(dynamic_cast<IDisplayContextHolder*>(gram_->GetAreaGram(kAreaCalibratePowerMeter)), nullptr);
    for (int32_t slot = 0; slot < kRootCount; ++slot) {
        EXPECT_NE(manager->GetRoot(static_cast<RootSlot>(slot)), nullptr) << slot;
    }
    EXPECT_EQ(manager->GetSchemeRecord(), &GetScreenColourScheme());
    EXPECT_EQ(manager->GetOtdrRoot()->GetFillColour(), GetScreenColourScheme().GetWord(SchemeEntry::RootFill));
    // A second reset binds the same object and keeps the roots.
    CRedrawingContainer* top = manager->GetRoot(RootSlot::Top);
    gram_->ResetAllAreas();
    EXPECT_EQ(gram_->GetDisplayContext(), manager);
    EXPECT_EQ(manager->GetRoot(RootSlot::Top), top);
}

TEST_F(DisplayKindTest, ResetAllAreasKeepsTheBlocks)
{
    // Set before the first reset, so the value must survive the initial binding of the manager.
    gram_->GetMenuGram()->SetMenuFunction(9);
    gram_->ResetAllAreas();
    EXPECT_EQ(gram_->GetMenuGram()->GetMenuFunction(), 9);
}

TEST_F(DisplayKindTest, RefusalLeavesScreensAndRefreshAlone)
{
    gram_->ResetAllAreas();
    CDisplayManager* manager = gram_->GetDisplayContext();
    manager->SetRefreshRequest(0);
    int32_t told = 0;
    const auto tell = [&told](CDisplayManager&) { ++told; };
    // A nonzero result is passed through and skips both tell and the refresh request. 1 is tried
    // as well as 933, so a small result counts as a refusal too.
    EXPECT_EQ(RunDisplayRefresh(manager, [] { return 933; }, tell), 933);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(manager->GetRefreshRequest(), 0);
    EXPECT_EQ(RunDisplayRefresh(manager, [] { return 1; }, tell), 1);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(RunDisplayRefresh(manager, [] { return 0; }, tell), 0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(manager->GetRefreshRequest(), 1);
    // Without a bound context the change is stored and nothing is drawn.
    EXPECT_EQ(RunDisplayRefresh(nullptr, [] { return 0; }, tell), 0);
    EXPECT_EQ(told, 1);
}

TEST_F(DisplayKindTest, SelfTestRequestReachesNoGram)
{
    GramFunctionRequest request{};
    request.area = kAreaSelfTest;
    request.operation = kOperationSet;
    EXPECT_EQ(gram_->Dispatch(&request), 0);
}

TEST_F(DisplayKindTest, StepBackViewThroughTheContainer)
{
    EXPECT_EQ(gram_->StepBackView(), 0); // nothing bound yet
    gram_->ResetAllAreas();
    CDisplayManager* manager = gram_->GetDisplayContext();
    gram_->GetMenuGram()->SetMenuFunction(1);
    manager->SetOtdrView(0);
    manager->GetOtdrRoot()->SetLayoutMode(0);
    // With view 0 and layout 0 there is no step to take, so the result is 0; from layout 5 the
    // call returns 1 and leaves layout 4.
    EXPECT_EQ(gram_->StepBackView(), 0);
    manager->GetOtdrRoot()->SetLayoutMode(5);
    EXPECT_EQ(gram_->StepBackView(), 1);
    EXPECT_EQ(manager->GetOtdrRoot()->GetLayoutMode(), 4);
}

TEST_F(DisplayKindTest, ScheduleScreenResetOnlyWhenIdleInScheduleFunction)
{
    gram_->ResetAllAreas();
    CDisplayManager& manager = *gram_->GetDisplayContext();
    CScheduleMeasurementRootContainer& root = *manager.GetScheduleMeasurementRoot();
    // 7 is a marker: it survives under menu function 1, and under 14 while a measurement runs,
    // then drops to 0 once the function is 14 and the instrument is idle.
    root.SetPointCount(7);
    // The menu function stored without the display gram's screen switch.
    gram_->GetMenuGram()->CMenuBaseGram::SetMenuFunction(1);
    ResetScheduleScreenIfIdle(manager);
    EXPECT_EQ(root.GetPointCount(), 7);
    gram_->GetMenuGram()->CMenuBaseGram::SetMenuFunction(14);
    GetInstrumentStatus().SetScheduleMeasurement(true);
    ResetScheduleScreenIfIdle(manager);
    EXPECT_EQ(root.GetPointCount(), 7);
    GetInstrumentStatus().SetScheduleMeasurement(false);
    // Both fields start away from their reset values, valid 0 against 1 and counter 7 against 0,
    // so the checks prove that the reset wrote them.
    GetScheduleStateRecord().valid = 0;
    GetScheduleStateRecord().counter = 7;
    ResetScheduleScreenIfIdle(manager);
    EXPECT_EQ(root.GetPointCount(), 0);
    EXPECT_EQ(GetScheduleStateRecord().valid, 1);
    EXPECT_EQ(GetScheduleStateRecord().counter, 0);
}
