/*
 * Creates the queues, events and semaphores that the three order tables name, one kind after the
 * other. Each result passes through a small recorder that keeps the first non-zero one, so a
 * failure is reported at the end without cutting the loops short.
 */
#include "app/startup/ApplicationQueues.h"

#include "app/startup/KernelObjectTable.h"

#include <iterator>

namespace {

using Q = AppQueue;
using E = AppEvent;
using S = AppSemaphore;

constexpr AppQueue kApplicationQueueOrder[] = {
    Q::MenuQ, Q::Comm2SyncQ, Q::FilePrint2SyncQ, Q::Menu2SyncQ, Q::Timer2SyncQ,
    Q::Notify2SyncQ, Q::PowerManager2SyncQ, Q::Inbound2SyncQ, Q::ErrorQ, Q::MenuSyncWaitQ,
    Q::AnalysisQ, Q::AcquisitionQ, Q::FileQ, Q::PrintQ, Q::FilePrintQ, Q::IpTestQ,
    Q::FiberScopeQ, Q::UpnpQ,
};
// Must be changed together with the list, so that an entry is not gained or lost unnoticed.
static_assert(std::size(kApplicationQueueOrder) == 18);

constexpr AppEvent kApplicationEventOrder[] = {
    E::Sync2MenuEv, E::Menu2SyncEv, E::SyncTaskEv, E::Sync2MacroEvent, E::Menu2SeqEvent,
    E::Acq2SeqEvent, E::Analysis2SeqEvent, E::File2SeqEvent, E::Print2SeqEvent,
    E::FileControlEvent, E::DMACFinishGEvent, E::AcqTaskEvent, E::Display2AcqEvent,
    E::Sync2PowerOffEvent, E::Sync2PowerManagerEvent, E::PowerOnEvent, E::PowerOn2TimerEvent,
    E::FilePrint2SeqEvent, E::MenuTaskEvent, E::Sync2UsbEvent, E::Sync2InboundRecvEvent,
    E::IpTest2SeqEvent, E::TimerStopEvent, E::FiberScope2SeqEvent, E::FiberScopeTaskEvent,
    E::GestureTaskEvent, E::UpnpTaskEvent, E::Upnp2SeqEvent,
};
static_assert(std::size(kApplicationEventOrder) == 28);

constexpr AppSemaphore kApplicationSemaphoreOrder[] = {
    S::AcquisitionSemaphore, S::SyncTaskSemaphore, S::InstantaneousInterruptionSemaphore,
};

} // namespace

int32_t CreateApplicationQueues()
{
    int32_t firstFailure = 0;
    // Once a non-zero result is held, later ones are dropped: results 0, 5, 0, 7 return 5. The
    // caller learns the first failing result, but not which object it belongs to or how many
    // failed.
    const auto note = [&firstFailure](int32_t result) {
        if (firstFailure == 0) {
            firstFailure = result;
        }
    };
    for (AppQueue queue : kApplicationQueueOrder) {
        note(CreateNamedQueue(queue));
    }
    for (AppEvent event : kApplicationEventOrder) {
        note(CreateNamedEvent(event));
    }
    for (AppSemaphore semaphore : kApplicationSemaphoreOrder) {
        note(CreateNamedSemaphore(semaphore));
    }
    return firstFailure;
}
