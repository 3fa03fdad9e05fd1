/*
 * Checks that the UPnP task sends network function 47 with value 1 again after a quiet period
 * while that function reads 1. One check starts the worker task and waits for repeated
 * announcements; the other calls ServeQuietPeriod directly and needs no waiting. Both count in the
 * list of requests that the script recorded.
 */
#include "support/app/tasks/WorkerTaskTestSupport.h"

#include "app/tasks/TaskOfUpnp.h"
#include "params/areas/NetworkBaseGram.h"


namespace upnp_task_test {

using namespace lumidoc::test;

size_t CountAnnouncementsIn(const std::vector<GramFunctionRequest>& dispatched)
{
    size_t n = 0;
    for (const GramFunctionRequest& r : dispatched) {
        // The conditional covers the whole && chain, so a request adds 1 only when area, function
        // and value all match.
        n += r.area == kAreaNetwork && r.Function16() == 47 && r.GetValue16() == 1 ? 1 : 0;
    }
    return n;
}

size_t CountAnnouncements()
{
    return CountAnnouncementsIn(WorkerGramScript::Get().Dispatched());
}

bool WaitForAnnouncements(size_t count)
{
    return WorkerGramScript::Get().WaitDispatched(
        [count](const std::vector<GramFunctionRequest>& d) { return CountAnnouncementsIn(d) >= count; });
}

void CheckQuietPeriodReannounces()
{
    CreateWorkerTaskObjects();
    RegisterBaseGrams();
    RegisterGramKind(kAreaNetwork, GramKind::Upnp, &MakeGram<ScriptedWorkerGram<CNetworkBaseGram>>);
    // The period and the enabling word are in place before the task starts. Waiting for two
    // announcements shows that it repeats.
    GetUpnpTask().SetAnnouncePeriod(40);
    WorkerGramScript::Get().SetValue(kAreaNetwork, 47, 1);
    ASSERT_EQ(StartWorkerTask(GetUpnpTask(), AppTask::UpnpTask), 0);
    EXPECT_TRUE(WaitForAnnouncements(2));

    // A request is acknowledged and run.
    PostAsSequence(AppQueue::UpnpQ, Request(kAreaNetwork, 48, 0x1));
    EXPECT_TRUE(WaitDone(AppEvent::Upnp2SeqEvent));
}

} // namespace upnp_task_test

TEST(UpnpTaskTest, EnabledAndQuietForThePeriodSetsNetworkFunction47Again)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(upnp_task_test::CheckQuietPeriodReannounces());
}

TEST(UpnpTaskTest, DisabledAnnouncesNothing)
{
    EXPECT_IN_FRESH_PROCESS({
        using namespace lumidoc::test;
        RegisterBaseGrams();
        RegisterGramKind(kAreaNetwork, GramKind::Upnp, &MakeGram<ScriptedWorkerGram<CNetworkBaseGram>>);
        CTaskOfUpnp task;
        task.Init();
        WorkerGramScript::Get().SetValue(kAreaNetwork, 47, 0);
        task.ServeQuietPeriod();
        EXPECT_EQ(upnp_task_test::CountAnnouncements(), 0u);
        WorkerGramScript::Get().SetValue(kAreaNetwork, 47, 1);
        task.ServeQuietPeriod();
        EXPECT_EQ(upnp_task_test::CountAnnouncements(), 1u);
    });
}
