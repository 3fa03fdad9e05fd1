/*
 * Gives the support tasks their settings and then starts them. Settings flow one way: from the
 * factory defaults, when asked for, into the synchronisation task's master container, and from
 * there into the support containers. After that the one power-meter data object is bound to the
 * master and the copies alike. Mailboxes and event groups are created before the tasks, so that a
 * task finds them when it begins to run.
 */
#include "app/startup/SupportTasks.h"

#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfNotify.h"
#include "app/tasks/TaskOfOpticalPowerMeter.h"
#include "app/tasks/TaskOfPowerMeterManager.h"
#include "app/tasks/TaskOfSeq.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/powermeter/CalibrateOpticalPowerMeterAcqGram.h"
#include "measure/PowerMeterData.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/Task.h"

#include <memory>

namespace {

// Listed in creation order: the support tasks' own mailboxes, then those that lead to the notify
// task.
constexpr AppQueue kSupportQueues[] = {
    AppQueue::DispQ, AppQueue::SeqQ, AppQueue::OpticalPowerMeterQ, AppQueue::PowerMeterManagerQ,
    AppQueue::Acq2NotifyQ, AppQueue::Analysis2NotifyQ, AppQueue::FiberScope2NotifyQ, AppQueue::File2NotifyQ,
    AppQueue::IpTest2NotifyQ, AppQueue::OpticalPowerMeter2NotifyQ, AppQueue::PowerMeterManager2NotifyQ,
    AppQueue::Print2NotifyQ, AppQueue::Seq2NotifyQ,
};

constexpr AppEvent kSupportEvents[] = {
    AppEvent::DispTaskEv, AppEvent::Disp2SeqEv, AppEvent::SeqTaskEvent, AppEvent::OpticalPowerMeter2SeqEvent,
    AppEvent::OpticalPowerMeterTaskEvent, AppEvent::PowerMeterManager2SeqEvent, AppEvent::NoifyTaskEvent,
};

int32_t StartSupportTask(cTask& task, AppTask which)
{
    const ApplicationTaskEntry& entry = GetTaskEntry(which);
    int32_t id = 0;
    const int32_t result = CreateRegisteredTask(&id, &task, entry.name, entry.priority, entry.stackBytes, 1);
    // Only a valid id is stored; after a failed creation the task's id word keeps its earlier
    // value.
    if (id >= 1) {
        GetTaskIdWord(which).store(id);
    }
    return result;
}

} // namespace

CPowerMeterData& GetPowerMeterData()
{
    static CPowerMeterData* data = new CPowerMeterData;
    return *data;
}

CGramOfOpticalPowerMeterAcq& GetOpticalPowerMeterContainer()
{
    CTaskOfOpticalPowerMeter& task = GetOpticalPowerMeterTask();
    if (task.GetContainer() == nullptr) {
        task.SetContainer(std::make_unique<CGramOfOpticalPowerMeterAcq>());
    }
    return *task.GetContainer();
}

void PrepareSupportContainers(bool copyFromRom)
{
    CGramOfSync& master = GetSyncTask().EnsureContainer();
    if (copyFromRom) {
        // A temporary container of factory defaults, gone at the end of this block; the announced
        // one from GetApplicationRomContainer is not involved.
        CGramOfRom rom;
        master.CopyAreaDataFrom(&rom);
    }
    CGramOfSeq& seq = GetSeqTask().EnsureContainer();
    cTaskOfDisplay& display = GetDisplayTask();
    if (display.GetContainer() == nullptr) {
        display.SetContainer(std::make_unique<CGramOfDisplay>());
    }
    CGramOfOpticalPowerMeterAcq& opm = GetOpticalPowerMeterContainer();
    CTaskOfPowerMeterManager& manager = GetPowerMeterManagerTask();
    if (manager.GetContainer() == nullptr) {
        manager.SetContainer(std::make_unique<CGramOfPowerMeterManager>());
    }
    // The copies come after the master has taken the defaults; made earlier, they would carry the
    // settings from before.
    seq.CopyAreaDataFrom(&master);
    display.GetContainer()->CopyAreaDataFrom(&master);
    opm.CopyAreaDataFrom(&master);
    manager.GetContainer()->CopyAreaDataFrom(&master);

    CPowerMeterData& data = GetPowerMeterData();
    data.ResetChannelAveraging();
    // The casts give the list one element type, which a braced list in a range loop needs. The
    // manager's container stands both first and last, so it is handed the same pointer twice.
    for (CGram* container : {static_cast<CGram*>(manager.GetContainer()), static_cast<CGram*>(&master),
                             static_cast<CGram*>(&seq), static_cast<CGram*>(display.GetContainer()),
                             static_cast<CGram*>(&opm), static_cast<CGram*>(manager.GetContainer())}) {
        container->SetPowerMeterManager(&data);
    }
    data.SetModulePresent(1);
    // The simulated module carries the visible light source: its driver
    // answers the light's commands.
    data.SetModuleOptionFlag(CCalibrateOpticalPowerMeterAcqGram::kVisibleLightOption);
}

bool CreateSupportTasks(bool copyFromRom)
{
    PrepareSupportContainers(copyFromRom);
    for (AppQueue queue : kSupportQueues) {
        CreateNamedQueue(queue);
    }
    for (AppEvent event : kSupportEvents) {
        CreateNamedEvent(event);
    }
    // The notify task, which the "2NotifyQ" mailboxes lead to, is started ahead of the other four.
    StartSupportTask(GetNotifyTask(), AppTask::NotifyTask);
    StartSupportTask(GetSeqTask(), AppTask::SeqTask);
    StartSupportTask(GetDisplayTask(), AppTask::DisplayTask);
    StartSupportTask(GetOpticalPowerMeterTask(), AppTask::OpticalPowerMeterTask);
    return StartSupportTask(GetPowerMeterManagerTask(), AppTask::PowerMeterManagerTask) == 0;
}
