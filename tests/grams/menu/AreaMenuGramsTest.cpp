// The menu reactions of the MultiFiber, Schedule and OpticalPowerMeterNotify
// grams of the menu kind.

#include "MenuKindTestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

using namespace menu_kind_test;
using R = MenuViewRole;

class AreaMenuGramsTest : public MenuKindTest {
protected:
    void SetUp() override
    {
        MenuKindTest::SetUp();
        uncheckAlert = std::make_unique<TAlertView>(&alertDescriptor);
        RegisterMenuView(R::UncheckFiberAlert, uncheckAlert.get());
    }

    // As the menu task runs an echoed request: under the menu lock.
    int32_t Run(int32_t area, uint32_t function, uint16_t value = 1)
    {
        const std::lock_guard menuLock(GetMenuManager().GetLock());
        return WriteMenuKindValue(container.get(), area, function, value);
    }

    int32_t PowerMeterNotify(uint32_t function, int32_t code)
    {
        return NotifyArea(kAreaOpticalPowerMeterNotify, function, code);
    }

    // The stack from the top.
    std::vector<TView*> Stack()
    {
        std::vector<TView*> stacked;
        for (TView* view = GetMenuManager().GetTopView(); view != nullptr; view = view->GetNext()) {
            stacked.push_back(view);
        }
        return stacked;
    }

    void ShowError(uint16_t code) { ASSERT_EQ(MenuMessage(2, nullptr, code), 0); }

    // What the Valid part of MultiFiber 11 and 12 asks before a project
    // measurement starts: a valid calibration and an entry of the current
    // fibre that is neither checked nor stored.
    void MakeCurrentFibreMeasurable()
    {
        record = std::make_unique<COtdrFactory>();
        ConnectTraceModelObjects(*record, "");
        container->BindApplicationObjects(record.get());
        ASSERT_TRUE(record->GetMulticoreTraceSlot()->SetSelectedFiber(1));
        container->GetCalibrateOTDRGram()->SetCalibrationValid(1);
    }

    std::unique_ptr<TAlertView> uncheckAlert;
    std::unique_ptr<COtdrFactory> record; // outlives the container
};

// Records the repeated set of function 0 and can refuse the Valid part.
class RecordingMultiFiberMenuGram : public CMultiFiberMenuGram {
public:
    using CMultiFiberMenuGram::CMultiFiberMenuGram;
    uint32_t GetFunction0() override { return 41; }
    int32_t SetFunction0(uint32_t value) override
    {
        repeated.push_back(value);
        return 0;
    }
    std::vector<uint32_t> repeated;
    int32_t validResult = 0;

protected:
    int32_t RunValidPart(uint16_t function, uint32_t value) override
    {
        return validResult != 0 ? validResult : CMultiFiberMenuGram::RunValidPart(function, value);
    }
};

TEST_F(AreaMenuGramsTest, MultiFiberProjectLoadFailureIsShownAfterItsValidPart)
{
    EXPECT_EQ(Run(kAreaMultiFiber, 49, 0), 0);
    EXPECT_TRUE(errorDialog.shownCodes.empty());
    EXPECT_EQ(Run(kAreaMultiFiber, 49, 1), 0);
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{729});

    RecordingMultiFiberMenuGram refusing(container.get());
    refusing.validResult = 5;
    EXPECT_EQ(refusing.RunFunction49(1), 5);
    EXPECT_EQ(errorDialog.shownCodes.size(), 1u);
}

TEST_F(AreaMenuGramsTest, MultiFiberProjectChangesRepeatFunctionZero)
{
    RecordingMultiFiberMenuGram gram(container.get());
    EXPECT_EQ(gram.SetFunction2(7), 0);
    EXPECT_EQ(gram.SetFunction3(0), 0);
    EXPECT_EQ(gram.repeated, (std::vector<uint32_t>{41, 41}));
    gram.validResult = 5;
    EXPECT_EQ(gram.SetFunction2(7), 5);
    EXPECT_EQ(gram.repeated.size(), 2u);
}

TEST_F(AreaMenuGramsTest, MultiFiberEndPointQuestionAndItsAnswers)
{
    EXPECT_EQ(Run(kAreaMultiFiber, 9, 1), 0);
    EXPECT_EQ(GetMenuManager().GetTopView(), uncheckAlert.get());
    CMultiFiberMenuGram::OnEndPointMismatchAnswer(0);
    CMultiFiberMenuGram::OnEndPointMismatchAnswer(1);
    EXPECT_EQ(SentRequests(), (std::vector<Sent>{{kAreaMultiFiber, 38, 1}, {kAreaMultiFiber, 38, 0}}));
}

TEST_F(AreaMenuGramsTest, MultiFiberAverageSoftKeys)
{
    // 11 and 12: down to the project's home, then the "Average" keys.
    MakeCurrentFibreMeasurable();
    for (uint32_t function : {11u, 12u}) {
        GetMenuManager().CloseAll();
        Open(R::TopMenu);
        Open(R::MultiFiberProjectMenu);
        Open(R::SetupDialog);
        Open(R::FileMenu);
        EXPECT_EQ(Run(kAreaMultiFiber, function), 0);
        EXPECT_EQ(Stack(), (std::vector<TView*>{View(R::MultiFiberAverageMenu), View(R::MultiFiberProjectMenu),
                                                View(R::TopMenu)}))
            << function;
    }
    // 17: up to and including the "Average" keys, never past the home.
    Open(R::FileMenu);
    EXPECT_EQ(Run(kAreaMultiFiber, 17), 0);
    EXPECT_EQ(Stack(), (std::vector<TView*>{View(R::MultiFiberProjectMenu), View(R::TopMenu)}));
    Open(R::FileMenu);
    EXPECT_EQ(Run(kAreaMultiFiber, 17), 0);
    EXPECT_EQ(Stack(), (std::vector<TView*>{View(R::MultiFiberProjectMenu), View(R::TopMenu)}));
    // 15 opens them; other runs leave the menus alone.
    EXPECT_EQ(Run(kAreaMultiFiber, 15), 0);
    EXPECT_EQ(Active(), View(R::MultiFiberAverageMenu));
    EXPECT_EQ(Run(kAreaMultiFiber, 14), 0);
    EXPECT_EQ(Active(), View(R::MultiFiberAverageMenu));
}

TEST_F(AreaMenuGramsTest, ScheduleDisplayItemSetupOpensAndClosesWithTheView)
{
    Open(R::ScheduleMenu);
    EXPECT_EQ(Run(kAreaSchedule, 44), 0);
    EXPECT_EQ(Stack(), (std::vector<TView*>{View(R::DisplayItemDialog), View(R::DisplayItemMenu),
                                            View(R::ScheduleMenu)}));
    EXPECT_EQ(Run(kAreaSchedule, 42), 0); // after 44: the top view closes
    EXPECT_EQ(Active(), View(R::DisplayItemMenu));
    EXPECT_EQ(Run(kAreaSchedule, 43), 0);
    EXPECT_EQ(Run(kAreaSchedule, 42), 0); // after 43: nothing closes
    EXPECT_EQ(Active(), View(R::DisplayItemMenu));
    EXPECT_EQ(Run(kAreaSchedule, 42), 0); // after 42 as well
    EXPECT_EQ(Active(), View(R::DisplayItemMenu));
}

TEST_F(AreaMenuGramsTest, LoggingEndClosesToTheBottomAndShowsTheCode)
{
    Open(R::PowerMeterMenu);
    Open(R::SetupDialog);
    Open(R::FileMenu);
    ShowError(510);
    container->SetStartRequestPending(1);
    EXPECT_EQ(PowerMeterNotify(2, 0), 0);
    // The error dialog was cancelled, then shown again with the code (0 too).
    EXPECT_EQ(errorDialog.shownCodes, (std::vector<uint32_t>{510, 0}));
    GetMenuManager().ClearModalView();
    EXPECT_EQ(Stack(), std::vector<TView*>{View(R::PowerMeterMenu)});
    EXPECT_EQ(container->GetStartRequestPending(), 0);

    // A root view (option bit 31) stops the closing.
    views[static_cast<size_t>(R::SetupDialog)]->flags = 0x80000000u;
    Open(R::SetupDialog);
    Open(R::FileMenu);
    EXPECT_EQ(PowerMeterNotify(2, 12), 0);
    GetMenuManager().ClearModalView();
    EXPECT_EQ(Stack(), (std::vector<TView*>{View(R::SetupDialog), View(R::PowerMeterMenu)}));
}

TEST_F(AreaMenuGramsTest, LogSaveOpensItsSoftKeys)
{
    EXPECT_EQ(PowerMeterNotify(3, 1), 0);
    EXPECT_EQ(Active(), View(R::LogResultSaveMenu));
}

TEST_F(AreaMenuGramsTest, ErrorEndClosesOnlyItsOwnCode)
{
    ShowError(510);
    EXPECT_EQ(PowerMeterNotify(4, 511), 0);
    EXPECT_EQ(GetMenuManager().GetModalView(), &errorDialog);
    EXPECT_EQ(PowerMeterNotify(4, 510), 0);
    EXPECT_EQ(GetMenuManager().GetModalView(), nullptr);
}

} // namespace
