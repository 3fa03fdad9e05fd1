/*
 * Sends notifications by number and checks how each one ends its job: which status bits are
 * cleared, which file listings are reread, which dialog opens and which menus close. Most go
 * through Notify; some call the handler on a subclass whose valid part returns a chosen result.
 * The handlers depend on state set beforehand, chiefly the operation in File 23, the status bits
 * and the open menus. Answers to the alerts run the other way, through static functions that turn
 * a button value into a request. The last groups cover the hand-over from another thread, the
 * loss-test switch and the blanked Setup dialog.
 */
#include "MenuKindTestSupport.h"

#include "grams/menu/MenuEchoHandOver.h"
#include "grams/menu/NotifyMenuGram.h"
#include "menus/engine/LossTestMenuSwitch.h"
#include "params/areas/FileBaseGram.h"
#include "platform/status/ReportJobSignal.h"
#include "platform/util/DirectoryTable.h"
#include "support/widgets/DialogTestSupport.h"
#include "widgets/dialogs/TransparentDialogView.h"

#include <chrono>
#include <thread>

namespace {

using namespace menu_kind_test;
using R = MenuViewRole;

// Function number in the File area under which the current operation is kept; its value decides
// which dialog listing a notification rereads.
constexpr uint32_t kFileOperation = 23;

class NotifyMenuGramTest : public MenuKindTest {};

TEST_F(NotifyMenuGramTest, ReportRunEndRereadsOnlyTheSecondFileDialog)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    // Pairs an operation with the listings it must reread: 14 touches only listing 1, while 3
    // touches 0 and then 1.
    for (const auto& [operation, reloads] : {std::pair{uint16_t{14}, std::vector<int32_t>{1}},
                                             std::pair{uint16_t{3}, std::vector<int32_t>{0, 1}}}) {
        listings.reloads.clear();
        Set(kAreaFile, kFileOperation, operation);
        status.SetFileOperationPending(true);
        status.SetBit53(true);
        EXPECT_EQ(Notify(20, 0), 0);
        EXPECT_FALSE(status.IsFileOperationPending());
        EXPECT_FALSE(status.IsBit53Set());
        EXPECT_EQ(listings.reloads, reloads) << "File 23 = " << operation;
        // This counter is not cleared between passes, unlike reloads, so one reset per run adds up
        // to 1 after operation 14 and 2 after operation 3.
        EXPECT_EQ(listings.pendingResets, operation == 14 ? 1 : 2);
    }
}

// The end of a saved file sets the operation put aside back and forgets it,
// so the next caller that changes the operation for a while keeps its own.
TEST_F(NotifyMenuGramTest, FileEndSetsThePutAsideOperationBackAndForgetsIt)
{
    // Operation 2 is put aside while 13 is current, so the end of the file must bring File 23 back
    // from 13 to 2.
    PutAsideFileOperation.store(2);
    Set(kAreaFile, kFileOperation, 13);
    EXPECT_EQ(Notify(20, 0), 0);
    EXPECT_EQ(ReadMenuKindValue(container.get(), kAreaFile, kFileOperation), 2);
    EXPECT_EQ(PutAsideFileOperation.load(), kNoPutAsideFileOperation);
    // Nothing is put aside any more, so the second end has to leave 5 as it is. Had the old entry
    // been kept, File 23 would jump back to 2 here.
    Set(kAreaFile, kFileOperation, 5);
    EXPECT_EQ(Notify(20, 0), 0);
    EXPECT_EQ(ReadMenuKindValue(container.get(), kAreaFile, kFileOperation), 5);
}

// Replaces the valid part with a fixed result, so a test can show what a handler does around it on
// failure or on one particular result. The default of 5 stands for a failure.
class RefusingNotifyMenuGram : public CNotifyMenuGram {
public:
    using CNotifyMenuGram::CNotifyMenuGram;
    int32_t validResult = 5;

protected:
    int32_t RunValidPart(uint16_t, int32_t) override { return validResult; }
};

TEST_F(NotifyMenuGramTest, FailedValidPartsStillEndTheFileOperation)
{
    RefusingNotifyMenuGram gram(container.get());
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFileOperationPending(true);
    // The failure is passed on as the result, but the pending flag is cleared all the same; only
    // the rereading is skipped. A flag left set would keep code that waits for the operation
    // waiting.
    EXPECT_EQ(gram.OnNotification20(), 5);
    EXPECT_FALSE(status.IsFileOperationPending());
    EXPECT_TRUE(listings.reloads.empty());

    // The call above cleared the flag, so it is set anew to test notification 27 by itself.
    status.SetFileOperationPending(true);
    EXPECT_EQ(gram.OnNotification27(), 5);
    EXPECT_FALSE(status.IsFileOperationPending());
    EXPECT_TRUE(listings.reloads.empty());

    status.SetBit37(true);
    status.SetBit53(true);
    // Unlike 20 and 27, this handler returns 0 even though its valid part gave 5. Value 7 would
    // normally open the overwrite dialog; here both bits are cleared and no view opens.
    EXPECT_EQ(gram.OnNotification25(7), 0);
    EXPECT_FALSE(status.IsBit37Set());
    EXPECT_FALSE(status.IsBit53Set());
    EXPECT_EQ(Active(), nullptr);
}

// While averaging runs, the end of a file clears only bit 37 and the pending flag. Bit 53, the
// listings and the open menu stay as they were.
TEST_F(NotifyMenuGramTest, FileEndWhileAveragingEndsTheOperationButKeepsTheMenus)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    Open(R::LogResultSaveMenu);
    status.SetAveragingRunning(true);
    status.SetBit37(true);
    status.SetFileOperationPending(true);
    status.SetBit53(true);
    EXPECT_EQ(Notify(20, 0), 0);
    status.SetAveragingRunning(false);
    EXPECT_FALSE(status.IsBit37Set());
    EXPECT_FALSE(status.IsFileOperationPending());
    EXPECT_TRUE(status.IsBit53Set());
    EXPECT_TRUE(listings.reloads.empty());
    EXPECT_EQ(Active(), View(R::LogResultSaveMenu));
}

TEST_F(NotifyMenuGramTest, FileEndWarnsOfACrowdedDataFolder)
{
    listings.firstFolder = lumidoc::util::GetDataFolder();
    // The warning needs two things at once: at least 50 entries, and a first listing that stands
    // in the data folder itself. The three calls try 49 in the folder, 50 in a subfolder and 50 in
    // the folder, and only the last shows code 46.
    listings.entries = 49;
    EXPECT_EQ(Notify(20, 0), 0);
    EXPECT_TRUE(errorDialog.shownCodes.empty());
    listings.entries = 50;
    listings.firstFolder += "\\SUB";
    EXPECT_EQ(Notify(20, 0), 0);
    EXPECT_TRUE(errorDialog.shownCodes.empty());
    listings.firstFolder = lumidoc::util::GetDataFolder();
    EXPECT_EQ(Notify(20, 0), 0);
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{46});
}

TEST_F(NotifyMenuGramTest, FileEndBeepsWithTheAlarmOn)
{
    EXPECT_EQ(Notify(20, 0), 0);
    EXPECT_TRUE(Beeps().empty());
    Set(kAreaMisc, 21, 1);
    EXPECT_EQ(Notify(20, 0), 0);
    EXPECT_EQ(Beeps(), (std::vector<std::pair<int32_t, int32_t>>{{2500, 300}}));
}

// The choice of listing differs from notification 20: operation 14 rereads listing 0 here but 1
// there, and operation 3 rereads 1 alone instead of both.
TEST_F(NotifyMenuGramTest, Notification27RereadsTheDialogOfTheOperation)
{
    for (const auto& [operation, dialog] : {std::pair{uint16_t{3}, 1}, std::pair{uint16_t{9}, 1},
                                            std::pair{uint16_t{14}, 0}}) {
        listings.reloads.clear();
        Set(kAreaFile, kFileOperation, operation);
        GetInstrumentStatus().SetFileOperationPending(true);
        EXPECT_EQ(Notify(27, 0), 0);
        EXPECT_EQ(listings.reloads, std::vector<int32_t>{dialog});
        EXPECT_FALSE(GetInstrumentStatus().IsFileOperationPending());
    }
}

TEST_F(NotifyMenuGramTest, ReportQuestionsOpenTheirViews)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetBit37(true);
    EXPECT_EQ(Notify(25, 7), 0);
    EXPECT_EQ(Active(), View(R::OverwriteDialog));
    EXPECT_FALSE(status.IsBit37Set());
    // Each question starts from an empty stack, so the active view belongs to the value just sent.
    GetMenuManager().CloseAll();

    EXPECT_EQ(Notify(25, 10), 0);
    EXPECT_EQ(Active(), View(R::MissingImageDialog));
    GetMenuManager().CloseAll();

    EXPECT_EQ(Notify(25, 11), 0);
    EXPECT_EQ(Active(), alerts[2].get());
    // An alert without a receiver could be shown but its answer would go nowhere.
    EXPECT_NE(alerts[2]->GetReceiver(), nullptr);
    GetMenuManager().CloseAll();

    Open(R::FileMenu);
    Open(R::UpgradeDialog);
    status.SetBit53(true);
    EXPECT_EQ(Notify(25, 721), 0);
    // Code 721 takes the upgrade dialog off the stack before its message is left on show, so the
    // user does not return to it.
    EXPECT_FALSE(GetMenuManager().IsViewOpen(View(R::UpgradeDialog)));
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{721});
    EXPECT_FALSE(status.IsBit53Set());
    errorDialog.Close();

    EXPECT_EQ(Notify(25, 705), 0);
    EXPECT_EQ(errorDialog.shownCodes, (std::vector<uint32_t>{721, 705}));
}

TEST_F(NotifyMenuGramTest, MissingImageAlertAnswerComesBackThroughTheReceiver)
{
    EXPECT_EQ(Notify(25, 11), 0);
    // Goes through the receiver the alert was given, not the static function, so this covers the
    // link between the two. Answer 1 gives the same row as OnMissingImageAnswer(1).
    alerts[2]->GetReceiver()->OnAlertAnswer(1, 0);
    EXPECT_EQ(SentRequests(), (std::vector<Sent>{{kAreaNotify, 21, 0}}));
}

TEST_F(NotifyMenuGramTest, PlugCheckResultDependsOnRemoteModeAndSchedule)
{
    container->SetStartRequestPending(1);
    // With Menu 1 at 1, the value 35 is reported as message 510 instead of as a question. With
    // Menu 1 at 0, the same 35 opens alert 1 and adds no message.
    Set(kAreaMenu, 1, 1);
    EXPECT_EQ(Notify(6, 35), 0);
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{510});
    EXPECT_NE(Active(), alerts[1].get());
    // The start request is dropped together with the report, so it does not stay pending after the
    // refused start.
    EXPECT_EQ(container->GetStartRequestPending(), 0);
    errorDialog.Close();

    Set(kAreaMenu, 1, 0);
    EXPECT_EQ(Notify(6, 35), 0);
    EXPECT_EQ(Active(), alerts[1].get());
    EXPECT_EQ(errorDialog.shownCodes.size(), 1u);
}

// The schedule state the menus read and end.
class ScheduleStateMenuGram : public CScheduleMenuGram {
public:
    using CScheduleMenuGram::CScheduleMenuGram;
    // Stores the value in the object, so a 1 written to Schedule 18 can be read back and its
    // change to 0 becomes visible.
    int32_t SetScheduleState(uint16_t value) override
    {
        state_ = value;
        return 0;
    }
    uint16_t GetScheduleState() override { return state_; }

private:
    uint16_t state_ = 0;
};

TEST_F(NotifyMenuGramTest, PlugErrorDuringAScheduleEndsTheScheduleFirst)
{
    // The container makes its grams from the registered kinds when it is built, so the replacement
    // has to be in place first. The usual kind is registered again straight after, which leaves
    // the finished container as it is and spares later ones.
    RegisterGramKind(kAreaSchedule, GramKind::Menu, &MakeGram<ScheduleStateMenuGram>);
    container = std::make_unique<CGramOfMenu>();
    // The fixture's former container is gone after the assignment, so readers must be pointed to
    // the new one before anything is sent.
    ReadContainer() = container.get();
    RegisterGramKind(kAreaSchedule, GramKind::Menu, &MakeGram<CScheduleMenuGram>);
    Set(kAreaSchedule, 18, 1);
    // Neither 0 nor 1, so a callback that never ran can be told from a schedule that was ended or
    // still running.
    uint16_t scheduleAtMessage = 99;
    // Reads the state at the moment the dialog opens. Checking after Notify would not show whether
    // the schedule ended before or after the message.
    errorDialog.onOpen = [&] { scheduleAtMessage = ReadMenuKindValue(container.get(), kAreaSchedule, 18); };
    EXPECT_EQ(Notify(6, 510), 0);
    EXPECT_EQ(scheduleAtMessage, 0);
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{510});
}

TEST_F(NotifyMenuGramTest, PrintEndWithoutPaperShowsNothing)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    for (uint32_t bit : {2u, 12u, 35u}) {
        status.SetBit(bit);
    }
    // Result 753 gets no message, yet the cleaning up is complete: the print and file states are
    // cleared and the second listing is reread once.
    EXPECT_EQ(Notify(40, 753), 0);
    EXPECT_FALSE(status.IsBit35Set());
    EXPECT_FALSE(status.IsPrinting());
    EXPECT_FALSE(status.IsFileAccessOrOperationPending());
    EXPECT_TRUE(errorDialog.shownCodes.empty());
    EXPECT_EQ(listings.secondRereads, 1);
}

TEST_F(NotifyMenuGramTest, Notification111ClosesToTheMultiFiberMenusOnlyOnThree)
{
    RefusingNotifyMenuGram gram(container.get());
    // The stack is built from the bottom, so closing to MultiFiberProjectMenu has to remove both
    // FileMenu and SetupDialog. Result 0 leaves all three, result 3 removes the two, and the
    // handler returns the result in both cases.
    Open(R::MultiFiberProjectMenu);
    Open(R::FileMenu);
    Open(R::SetupDialog);
    gram.validResult = 0;
    EXPECT_EQ(gram.OnNotification111(0), 0);
    EXPECT_EQ(Active(), View(R::SetupDialog));
    gram.validResult = 3;
    EXPECT_EQ(gram.OnNotification111(0), 3);
    EXPECT_EQ(Active(), View(R::MultiFiberProjectMenu));
}

TEST_F(NotifyMenuGramTest, MenuReturnRequestSendsTheRowsOfItsCase)
{
    Set(kAreaFile, kFileOperation, 14);
    CNotifyMenuGram::PostMenuReturnRequest(0);
    EXPECT_EQ(SentRequests(), (std::vector<Sent>{{kAreaFile, 67, 1}}));
    // Requests are collected across calls, so the first row is removed before the other case is
    // compared.
    SentRequests().clear();
    CNotifyMenuGram::PostMenuReturnRequest(1);
    EXPECT_EQ(SentRequests(), (std::vector<Sent>{{kAreaNotify, 21, 0}}));
}

TEST_F(NotifyMenuGramTest, AlertAnswersSendTheirRows)
{
    struct Case {
        void (*answer)(uint16_t);
        uint16_t value;
        std::vector<Sent> sent;
    };
    // For the two fiber questions the sent value is the reverse of the answer: 0 sends 1 and 1
    // sends 0. The missing-image question instead changes the target, File 68 for answer 0 and
    // Notify 21 for answer 1.
    const Case cases[] = {
        {&CNotifyMenuGram::OnFiberInUseAnswer, 0, {{kAreaAcquisition, 13, 1}}},
        {&CNotifyMenuGram::OnFiberInUseAnswer, 1, {{kAreaAcquisition, 13, 0}}},
        {&CNotifyMenuGram::OnFiberConnectionAnswer, 0, {{kAreaAcquisition, 10, 1}}},
        {&CNotifyMenuGram::OnFiberConnectionAnswer, 1, {{kAreaAcquisition, 10, 0}}},
        {&CNotifyMenuGram::OnMissingImageAnswer, 0, {{kAreaFile, 68, 1}}},
        {&CNotifyMenuGram::OnMissingImageAnswer, 1, {{kAreaNotify, 21, 0}}},
    };
    for (const Case& c : cases) {
        SentRequests().clear();
        c.answer(c.value);
        EXPECT_EQ(SentRequests(), c.sent);
    }
}

TEST_F(NotifyMenuGramTest, FiberInUseCancelStopsTheKeysAndTheRealTimeMenu)
{
    StartBothStartStopKeys();
    Open(R::RealTimeMenu);
    CNotifyMenuGram::OnFiberInUseAnswer(1);
    // The real-time menu was the only one open, so closing it leaves no active view.
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(otdrStartStopKey.GetRunning(), 0);
}

TEST_F(NotifyMenuGramTest, AverageEndResetsTheMenusUnlessAveragingGoesOn)
{
    container->SetStartRequestPending(1);
    Open(R::OtdrMenu);
    Open(R::OtdrAverageMenu);
    GetInstrumentStatus().SetAveragingRunning(true);
    // A result of 1 means the end was not acted on: the menu and the pending start request are
    // both untouched. The same notification after averaging has stopped returns 0, clears the
    // request and goes back to OtdrMenu.
    EXPECT_EQ(Notify(5, 0), 1);
    EXPECT_EQ(Active(), View(R::OtdrAverageMenu));
    EXPECT_EQ(container->GetStartRequestPending(), 1);
    GetInstrumentStatus().SetAveragingRunning(false);
    EXPECT_EQ(Notify(5, 0), 0);
    EXPECT_EQ(container->GetStartRequestPending(), 0);
    EXPECT_EQ(Active(), View(R::OtdrMenu));
}

// Two report runs in a row, each ended by the echo of Notify 20 on the menu
// task's thread while the report job waits for bit 54.
TEST_F(NotifyMenuGramTest, TwoReportRunsInARowBothEnd)
{
    CGramOfMenu master;
    Set(kAreaFile, kFileOperation, 14);
    // The hand-over is given both containers, so operation 14 is written to the master as well as
    // to the local one.
    ASSERT_EQ(WriteMenuKindValue(&master, kAreaFile, kFileOperation, 14), 0);
    CInstrumentStatus& status = GetInstrumentStatus();
    for (int run = 0; run < 2; ++run) {
        // Has to come before the thread starts. Set later, it could undo the clearing done by the
        // thread, and the wait would then run to its limit.
        status.SetFileOperationPending(true);
        std::thread menuTask([&] {
            GramFunctionRequest request{};
            request.origin = kOriginLocal;
            request.operation = kOperationSet;
            request.area = kAreaNotify;
            request.function = 20;
            HandOverMenuEcho(*container, master, request);
        });
        // A non-fatal check on purpose: leaving the test here would destroy a thread not yet
        // joined, which ends the whole program. The ten seconds are only an upper limit.
        EXPECT_TRUE(lumidoc::status::WaitForReportJob([&] { return !status.IsFileOperationPending(); },
                                                      std::chrono::seconds(10)))
            << "run " << run;
        // The thread uses locals by reference, so it must finish before the next run and before
        // those locals go away.
        menuTask.join();
    }
}

// Kept outside the test because the callback is a free function without arguments and has no other
// place to count.
int32_t notifyMenuLossTestSwitches = 0;

void CountNotifyMenuLossTestSwitch()
{
    ++notifyMenuLossTestSwitches;
}

// A file load that cancels the file menus back to the first multi-core
// loss-test cluster runs the loss-test switch once; any other stop does not.
TEST_F(NotifyMenuGramTest, FileLoadEndingOnTheLossTestClusterRunsItsSwitch)
{
    // Each stack is listed from the bottom, so its last role is the active one. Cancelling stops
    // at the first home menu below: with loss test, OtdrMenu and FileMenu it ends on OtdrMenu, and
    // the switch stays unused. OtdrAverageMenu is no such stop and is closed on the way.
    const struct {
        const char* name;
        std::vector<R> stack;
        int32_t switches;
        R active;
    } kCases[] = {
        {"loss test below the file menu", {R::MultiCoreLossTestMenu, R::FileMenu}, 1, R::MultiCoreLossTestMenu},
        {"below the second file menu", {R::MultiCoreLossTestMenu, R::OtdrAverageMenu, R::SecondFileMenu}, 1,
         R::MultiCoreLossTestMenu},
        {"second loss-test cluster", {R::SecondMultiCoreLossTestMenu, R::FileMenu}, 0,
         R::SecondMultiCoreLossTestMenu},
        {"another home first", {R::MultiCoreLossTestMenu, R::OtdrMenu, R::FileMenu}, 0, R::OtdrMenu},
        {"no file menu active", {R::FileMenu, R::MultiCoreLossTestMenu}, 0, R::MultiCoreLossTestMenu},
    };
    SetLossTestMenuSwitch(&CountNotifyMenuLossTestSwitch);
    for (const auto& c : kCases) {
        GetMenuManager().CloseAll();
        for (const R role : c.stack) {
            Open(role);
        }
        // Reset only after the menus are open, so the count covers notification 22 alone.
        notifyMenuLossTestSwitches = 0;
        EXPECT_EQ(Notify(22, 0), 0) << c.name;
        EXPECT_EQ(notifyMenuLossTestSwitches, c.switches) << c.name;
        EXPECT_EQ(Active(), View(c.active)) << c.name;
    }
    // Without a callback the menus must still be cancelled back to the cluster, and no later test
    // inherits the counter.
    SetLossTestMenuSwitch(nullptr);
    GetMenuManager().CloseAll();
    Open(R::MultiCoreLossTestMenu);
    Open(R::FileMenu);
    notifyMenuLossTestSwitches = 0;
    EXPECT_EQ(Notify(22, 0), 0) << "no switch installed";
    EXPECT_EQ(notifyMenuLossTestSwitches, 0);
    EXPECT_EQ(Active(), View(R::MultiCoreLossTestMenu));
}

// The light-source adjustment end blanks the see-through Setup dialog: its
// next selected drawing only erases it, the next normal drawing brings it back.
TEST_F(NotifyMenuGramTest, LightSourceAdjustedBlanksTheSetupDialog)
{
    using namespace lumidoc::widgets::test;
    DialogFixture fixture(1);
    CTransparentDialogView setup(&fixture.descriptor);
    // The registry is given the address of a local dialog, so the role has to be registered anew
    // before this test returns.
    RegisterMenuView(R::SetupDialog, &setup);
    Open(R::OtdrMenu);
    Open(R::LightSourceMenu);
    EXPECT_EQ(Notify(120, 0), 0);
    EXPECT_FALSE(IsMenuViewOnStack(R::LightSourceMenu)) << "close top";
    EXPECT_TRUE(IsMenuViewOnStack(R::OtdrMenu));
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{63});
    EXPECT_EQ(setup.GetContentsShown(), 0);
    // With the contents marked as not shown, this drawing must leave the control's log empty. Draw
    // then sets the mark to 1, and the next DrawSelected reaches the control again.
    setup.DrawSelected();
    EXPECT_EQ(fixture.controls[0].log, "");
    setup.Draw();
    EXPECT_EQ(setup.GetContentsShown(), 1);
    setup.DrawSelected();
    EXPECT_EQ(fixture.controls[0].log, "FS");

    // A Setup dialog that is no see-through dialog is left alone.
    RegisterMenuView(R::SetupDialog, View(R::YesNoDialog));
    // The 63 from the first half is removed, so the next check shows that the message still
    // appears when there is nothing to blank.
    errorDialog.shownCodes.clear();
    EXPECT_EQ(Notify(120, 0), 0);
    EXPECT_EQ(errorDialog.shownCodes, std::vector<uint32_t>{63});
    RegisterMenuView(R::SetupDialog, nullptr);
}

} // namespace
