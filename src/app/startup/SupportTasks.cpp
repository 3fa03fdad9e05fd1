#include "app/startup/SupportTasks.h"

#include "app/startup/KernelObjectTable.h"
#include "app/startup/TaskEventBits.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfNotify.h"
#include "app/tasks/TaskOfPowerMeterManager.h"
#include "app/tasks/TaskOfSeq.h"
#include "app/tasks/TaskOfSync.h"
#include "app/tasks/WorkerProtocol.h"
#include "measure/PowerMeterData.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/Task.h"

#include <memory>

namespace {

// Takes each request of "OpticalPowerMeterQ" and acknowledges it, so that the
// sequences posting to it go on while no optical-power-meter task exists.
class COpticalPowerMeterStandInTask : public cTask {
public:
    void MainLoop() override
    {
        cEvent& wake = GetEventFrontEnd(AppEvent::OpticalPowerMeterTaskEvent);
        for (;;) {
            uint32_t flags = 0;
            if (wake.WaitFlags(kOpticalPowerMeterTaskRequest, kOsEventWaitAny, &flags, -1) != kOsOk) {
                Sleep(kWorkerReceiveRetryMs);
                continue;
            }
            wake.ClearFlags(~kOpticalPowerMeterTaskRequest);
            GramFunctionRequest request{};
            uint16_t received = 0;
            uint16_t reserved = 0;
            if (GetQueueFrontEnd(AppQueue::OpticalPowerMeterQ).Poll(&request, sizeof request, &received, &reserved) ==
                kOsOk) {
                AcknowledgeWorkerRequest(AppEvent::OpticalPowerMeter2SeqEvent);
            }
        }
    }
};

struct SupportOpticalPowerMeter {
    cTask* task = nullptr;
    CGramOfOpticalPowerMeterAcq* container = nullptr;
    std::unique_ptr<CGramOfOpticalPowerMeterAcq> ownContainer;
    std::unique_ptr<cTask> standIn;
};

SupportOpticalPowerMeter& SupportOpm()
{
    static SupportOpticalPowerMeter* opm = new SupportOpticalPowerMeter;
    return *opm;
}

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
    const ApplicationTaskSpec& spec = GetTaskSpec(which);
    int32_t id = 0;
    const int32_t result = CreateRegisteredTask(&id, &task, spec.name, spec.priority, spec.stackBytes, 1);
    if (id >= 1) {
        GetTaskIdWord(which).store(id);
    }
    return result;
}

cTask& SupportOpticalPowerMeterTask()
{
    SupportOpticalPowerMeter& opm = SupportOpm();
    if (opm.task != nullptr) {
        return *opm.task;
    }
    if (!opm.standIn) {
        opm.standIn = std::make_unique<COpticalPowerMeterStandInTask>();
    }
    return *opm.standIn;
}

} // namespace

CPowerMeterData& GetPowerMeterData()
{
    static CPowerMeterData* data = new CPowerMeterData;
    return *data;
}

void SetOpticalPowerMeterTask(cTask* task, CGramOfOpticalPowerMeterAcq* container)
{
    SupportOpm().task = task;
    SupportOpm().container = container;
}

CGramOfOpticalPowerMeterAcq& GetOpticalPowerMeterContainer()
{
    SupportOpticalPowerMeter& opm = SupportOpm();
    if (opm.container != nullptr) {
        return *opm.container;
    }
    if (!opm.ownContainer) {
        opm.ownContainer = std::make_unique<CGramOfOpticalPowerMeterAcq>();
    }
    return *opm.ownContainer;
}

void PrepareSupportContainers(bool copyFromRom)
{
    CGramOfSync& master = GetSyncTask().EnsureContainer();
    if (copyFromRom) {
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
    seq.CopyAreaDataFrom(&master);
    display.GetContainer()->CopyAreaDataFrom(&master);
    opm.CopyAreaDataFrom(&master);
    manager.GetContainer()->CopyAreaDataFrom(&master);

    CPowerMeterData& data = GetPowerMeterData();
    data.ResetChannelAveraging();
    for (CGram* container : {static_cast<CGram*>(manager.GetContainer()), static_cast<CGram*>(&master),
                             static_cast<CGram*>(&seq), static_cast<CGram*>(display.GetContainer()),
                             static_cast<CGram*>(&opm), static_cast<CGram*>(manager.GetContainer())}) {
        container->SetPowerMeterManager(&data);
    }
    data.SetModulePresent(1);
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
    StartSupportTask(GetNotifyTask(), AppTask::NotifyTask);
    StartSupportTask(GetSeqTask(), AppTask::SeqTask);
    StartSupportTask(GetDisplayTask(), AppTask::DisplayTask);
    StartSupportTask(SupportOpticalPowerMeterTask(), AppTask::OpticalPowerMeterTask);
    return StartSupportTask(GetPowerMeterManagerTask(), AppTask::PowerMeterManagerTask) == 0;
}
