/*
 * Checks what the print task tells the notify task about a print request. One run uses scripted
 * gram results, another uses the print kind's own grams with a fake lp program, and a plain table
 * covers the mapping from result to message id. In both runs a request enters PrintQ,
 * Print2SeqEvent acknowledges it and the notices are taken from Print2NotifyQ. Each run has a
 * fresh process, so the gram registrations and the shared task object of one do not reach the
 * other.
 */
#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfPrint.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/StartUpScreen.h"
#include "grams/print/PrintPrintGram.h"
#include "support/grams/print/PrintTestSupport.h"
#include "grams/valid/ValidGrams.h"
#include "params/areas/PrintBaseGram.h"
#include "support/platform/util/UtilTestSupport.h"

namespace print_task_test {

using namespace lumidoc::test;

std::optional<GramFunctionRequest> TakePrintNotice()
{
    return TakeMessage(AppQueue::Print2NotifyQ, AppEvent::NoifyTaskEvent, kNotifyFromPrint);
}

void CheckPrintResultsReachTheNotifyTask()
{
    CreateWorkerTaskObjects();
    RegisterBaseGrams();
    RegisterGramKind(kAreaPrint, GramKind::Print, &MakeGram<ScriptedWorkerGram<CPrintBaseGram>>);
    ASSERT_EQ(StartWorkerTask(GetPrintTask(), AppTask::PrintTask), 0);

    struct Case {
        uint16_t function;
        int32_t result;
        Notice notice;
    };
    // The function picks the notice, 40 for functions 2 and 4 and 42 for function 5, and the
    // result picks the message id. Result 0 gives id 0 for 2 and 4, but 758 for 5. An unlisted
    // result such as 999 also ends at 758.
    const Case cases[] = {
        {4, 0, {kAreaNotify, 40, 0}},     {5, 0, {kAreaNotify, 42, 758}},
        {2, 0, {kAreaNotify, 40, 0}},     {2, 101, {kAreaNotify, 40, 760}},
        {4, 102, {kAreaNotify, 40, 752}}, {4, 202, {kAreaNotify, 40, 752}},
        {2, 103, {kAreaNotify, 40, 501}}, {2, 104, {kAreaNotify, 40, 761}},
        {5, 201, {kAreaNotify, 42, 754}}, {5, 205, {kAreaNotify, 42, 757}},
        {2, 999, {kAreaNotify, 40, 758}},
    };
    for (const Case& c : cases) {
        WorkerGramScript::Get().SetResult(kAreaPrint, c.function, c.result);
        // The print task acknowledges at once, whatever origin bit 0 says.
        PostAsSequence(AppQueue::PrintQ, Request(kAreaPrint, c.function, 0x1));
        EXPECT_TRUE(WaitDone(AppEvent::Print2SeqEvent));
        const auto notice = TakePrintNotice();
        ASSERT_TRUE(notice.has_value()) << c.function << " " << c.result;
        EXPECT_EQ(AsNotice(*notice), c.notice) << c.function << " " << c.result;
        // The notice does not inherit the request's origin 0x1, and it names the print task as its
        // sender.
        EXPECT_EQ(notice->origin, 0u);
        EXPECT_EQ(notice->requester, static_cast<uint32_t>(GetTaskId(AppTask::PrintTask)));
        EXPECT_EQ(notice->operation, kOperationSet);
    }

    // Other functions report nothing.
    WorkerGramScript::Get().SetResult(kAreaPrint, 3, 101);
    PostAsSequence(AppQueue::PrintQ, Request(kAreaPrint, 3, 0x1));
    EXPECT_TRUE(WaitDone(AppEvent::Print2SeqEvent));
    // A second request that does report shows the silence of the first without waiting for a
    // time-out: had function 3 reported its 101, that notice would be taken first.
    WorkerGramScript::Get().SetResult(kAreaPrint, 2, 0);
    PostAsSequence(AppQueue::PrintQ, Request(kAreaPrint, 2, 0x1));
    const auto next = TakePrintNotice();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(AsNotice(*next), (Notice{kAreaNotify, 40, 0}));
}

void NoPrintTaskPause(int32_t) {}

void CheckAPrintJobReportsItsPicturesAndItsResult()
{
    lumidoc::util::test::TempFolder folder;
    printtest::UseInternalImageFolder();
    OpenDisplay();
    StartUpScreen();
    printtest::FakeLpOnPath lp(folder.Host("lp"), printtest::FakeLp::Accepts);
    // Set before the task starts, so the job runs through without its pauses.
    CPrintPrintGram::SetPrintDelay(&NoPrintTaskPause);
    CreateWorkerTaskObjects();
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterPrintKindGrams();
    // The container is put in by hand because the print gram must be configured before the task
    // starts and begins to use it.
    GetPrintTask().SetContainer(std::make_unique<CGramOfPrint>());
    CPrintBaseGram& print = *GetPrintTask().GetContainer()->GetPrintGram();
    // The qualified call reaches the base class setter directly and bypasses any override in the
    // registered print kind.
    print.CPrintBaseGram::SetPrintEnable(1);
    print.CPrintBaseGram::SetPrinterMaker(1);
    ASSERT_EQ(StartWorkerTask(GetPrintTask(), AppTask::PrintTask), 0);

    PostAsSequence(AppQueue::PrintQ, Request(kAreaPrint, 2, 0x1));
    EXPECT_TRUE(WaitDone(AppEvent::Print2SeqEvent));
    // One job gives two notices in a fixed order, first Notify 43 for the pictures, then Notify 40
    // for the result.
    const auto pictures = TakePrintNotice();
    ASSERT_TRUE(pictures.has_value());
    EXPECT_EQ(AsNotice(*pictures), (Notice{kAreaNotify, 43, 0}));
    EXPECT_EQ(pictures->origin, 0u);
    EXPECT_EQ(pictures->requester, static_cast<uint32_t>(GetTaskId(AppTask::PrintTask)));
    const auto result = TakePrintNotice();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(AsNotice(*result), (Notice{kAreaNotify, 40, 0}));
    const auto calls = lp.Calls();
    // The sizes are asserted before the indexing below. Only the file name of the last argument is
    // compared, which leaves its folder open.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(std::filesystem::path(calls[0][1]).filename(), "IMAGE000.BMP");
}

} // namespace print_task_test

TEST(PrintTaskTest, ResultMessages)
{
    // Several results share a message, for example 201, 203 and 204 all give 754. Results without
    // an entry of their own, among them 0 and negative ones, fall back to 758.
    const std::pair<int32_t, uint16_t> table[] = {{101, 760}, {102, 752}, {202, 752}, {103, 501},
                                                  {104, 761}, {201, 754}, {203, 754}, {204, 754},
                                                  {205, 757}, {0, 758},   {1, 758},   {-5, 758}};
    for (const auto& [result, message] : table) {
        EXPECT_EQ(CTaskOfPrint::ResultMessage(result), message) << result;
    }
}

TEST(PrintTaskTest, ResultsOfPrintTwoFourAndFiveReachTheNotifyTask)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(print_task_test::CheckPrintResultsReachTheNotifyTask());
}

TEST(PrintTaskTest, APrintJobReportsItsPicturesAndItsResult)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(print_task_test::CheckAPrintJobReportsItsPicturesAndItsResult());
}
