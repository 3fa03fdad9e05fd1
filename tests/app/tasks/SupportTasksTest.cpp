// The support tasks' creation: copies of the master settings, the bound
// power-meter data, and the route table's view of the new objects.

#include "support/app/tasks/ControlTaskTestSupport.h"

#include "measure/PowerMeterData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace lumidoc::test {
namespace {

// Takes a snapshot of the menu settings, so later changes to the gram do not reach it. A missing
// gram or block gives an empty vector, which cannot equal the master's block of at least 8 bytes.
std::vector<uint8_t> MenuBlockOf(const CGram& container)
{
    CAbstractFunctionGram* gram = container.GetAreaGram(kAreaMenu);
    if (gram == nullptr || gram->GetDataBlock() == nullptr) {
        return {};
    }
    const auto* bytes = static_cast<const uint8_t*>(gram->GetDataBlock());
    return {bytes, bytes + gram->GetDataSize()};
}

void RunSupportContainersCopyTheMasterSettings()
{
    RegisterRecordingGrams();
    // The master container has to exist and hold its settings before the support containers are
    // prepared from it.
    CGramOfSync& master = GetSyncTask().EnsureContainer();
    CAbstractFunctionGram* menu = master.GetAreaGram(kAreaMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->GetDataSize(), 8);
    // The pattern tells a real copy from a block that was merely constructed. The size was
    // asserted first, so the 8 bytes stay inside the block.
    std::memset(menu->GetDataBlock(), 0x5A, 8);
    const std::vector<uint8_t> before = MenuBlockOf(master);

    PrepareSupportContainers(false);

    // Preparing the copies must only read the master.
    EXPECT_EQ(MenuBlockOf(master), before);
    const CGram* copies[] = {GetSeqTask().GetContainer(), GetDisplayTask().GetContainer(),
                             &GetOpticalPowerMeterContainer(), GetPowerMeterManagerTask().GetContainer()};
    for (const CGram* copy : copies) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(MenuBlockOf(*copy), before);
        // The settings are copied but the power meter data is shared: each container points to the
        // same object, the master included.
        EXPECT_EQ(copy->GetPowerMeterManager(), &GetPowerMeterData());
    }
    EXPECT_EQ(master.GetPowerMeterManager(), &GetPowerMeterData());
    EXPECT_EQ(GetPowerMeterData().IsModulePresent(), 1);
}

TEST(SupportTasksTest, SupportContainersCopyTheMasterSettings)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSupportContainersCopyTheMasterSettings());
}

void RunCreatedObjectsAreFoundByTheRouteTable()
{
    RegisterRecordingGrams();
    CreateControlTaskObjects();
    ASSERT_TRUE(CreateSupportTasks(false));
    struct Route {
        AppQueue mailbox;
        AppEvent done;
        AppEvent wake;
    };
    // The power meter manager has no wake event, so the lookup by its mailbox has to answer -1.
    const Route routes[] = {
        {AppQueue::DispQ, AppEvent::Disp2SeqEv, AppEvent::DispTaskEv},
        {AppQueue::OpticalPowerMeterQ, AppEvent::OpticalPowerMeter2SeqEvent, AppEvent::OpticalPowerMeterTaskEvent},
        {AppQueue::PowerMeterManagerQ, AppEvent::PowerMeterManager2SeqEvent, AppEvent::None},
    };
    for (const Route& route : routes) {
        const int32_t mailbox = GetQueueId(route.mailbox);
        ASSERT_GT(mailbox, 0) << GetQueueName(route.mailbox);
        EXPECT_EQ(TaskRouteTable::FindDoneEvent(mailbox), GetEventId(route.done));
        // Equal ids alone would also match if neither event had been created, so the id itself
        // must be valid too.
        EXPECT_GT(GetEventId(route.done), 0);
        const int32_t wake = route.wake == AppEvent::None ? -1 : GetEventId(route.wake);
        EXPECT_EQ(TaskRouteTable::FindWakeEvent(mailbox), wake);
    }
    EXPECT_GT(GetEventId(AppEvent::NoifyTaskEvent), 0);
    for (AppTask task : {AppTask::NotifyTask, AppTask::SeqTask, AppTask::DisplayTask, AppTask::OpticalPowerMeterTask,
                         AppTask::PowerMeterManagerTask}) {
        EXPECT_GT(GetTaskId(task), 0) << GetTaskEntry(task).name;
    }
    // The display task announces its loop.
    uint32_t flags = 0;
    // The bit is set from the display task's own thread, so the check waits up to 10 seconds for
    // it instead of reading it once.
    EXPECT_EQ(OsWaitEventFlags(GetEventId(AppEvent::PowerOnEvent), kPowerOnDisplayRunning, kOsEventWaitAny, &flags,
                               10000),
              kOsOk);
}

TEST(SupportTasksTest, CreatedObjectsAreFoundByTheRouteTable)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunCreatedObjectsAreFoundByTheRouteTable());
}

} // namespace
} // namespace lumidoc::test
