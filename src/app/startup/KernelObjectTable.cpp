/*
 * Turns an application enum value into an array index, and from it finds a kernel name, a front
 * end and an atomic id word. The create functions hand the name and front end to the registering
 * creators and publish the id that comes back in the word, where the header's id getters and the
 * name search read it. Names are constant data, so looking one up builds nothing, while the first
 * access to a front end or id word builds all the cells. Indexes are not range-checked, so callers
 * must pass real enumerators.
 */
#include "app/startup/KernelObjectTable.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"

#include <array>
#include <iterator>

namespace {

// Entry n is the name of the AppQueue enumerator with value n, so both lists must change together.
// The null at index 28 stands for AppQueue::Unnamed and keeps "IpTestQ" at 29.
constexpr const char* kAppQueueNames[] = {
    "DispQ", "Acq2NotifyQ", "Analysis2NotifyQ", "FiberScope2NotifyQ", "File2NotifyQ",
    "IpTest2NotifyQ", "OpticalPowerMeter2NotifyQ", "PowerMeterManager2NotifyQ",
    "Print2NotifyQ", "Seq2NotifyQ", "SeqQ", "OpticalPowerMeterQ", "PowerMeterManagerQ",
    "MenuQ", "Comm2SyncQ", "FilePrint2SyncQ", "Menu2SyncQ", "Timer2SyncQ", "Notify2SyncQ",
    "PowerManager2SyncQ", "Inbound2SyncQ", "ErrorQ", "MenuSyncWaitQ", "AnalysisQ",
    "AcquisitionQ", "FileQ", "PrintQ", "FilePrintQ", nullptr, "IpTestQ", "FiberScopeQ",
    "UpnpQ", "KeyQ",
};
// Compares lengths only: a missing or extra name stops the build, but two swapped names would
// still compile.
static_assert(std::size(kAppQueueNames) == kAppQueueCount);

// Indexed by AppEvent in the same way; the null at index 35 is UnnamedDone.
constexpr const char* kAppEventNames[] = {
    "DispTaskEv", "Disp2SeqEv", "SeqTaskEvent", "OpticalPowerMeter2SeqEvent",
    "OpticalPowerMeterTaskEvent", "PowerMeterManager2SeqEvent", "NoifyTaskEvent",
    "Sync2MenuEv", "Menu2SyncEv", "SyncTaskEv", "Sync2MacroEvent", "Menu2SeqEvent",
    "Acq2SeqEvent", "Analysis2SeqEvent", "File2SeqEvent", "Print2SeqEvent",
    "FileControlEvent", "DMACFinishGEvent", "AcqTaskEvent", "Display2AcqEvent",
    "Sync2PowerOffEvent", "Sync2PowerManagerEvent", "PowerOnEvent", "PowerOn2TimerEvent",
    "FilePrint2SeqEvent", "MenuTaskEvent", "Sync2UsbEvent", "Sync2InboundRecvEvent",
    "IpTest2SeqEvent", "TimerStopEvent", "FiberScope2SeqEvent", "FiberScopeTaskEvent",
    "GestureTaskEvent", "UpnpTaskEvent", "Upnp2SeqEvent", nullptr, "PowerOffEvent",
    "WindowEvent", "NetworkControlEvent",
};
static_assert(std::size(kAppEventNames) == kAppEventCount);

constexpr const char* kAppSemaphoreNames[] = {
    "AcquisitionSemaphore", "SyncTaskSemaphore", "InstantaneousInterruptionSemaphore",
};
static_assert(std::size(kAppSemaphoreNames) == kAppSemaphoreCount);

// A front end is built with the one factory and the id word's value at that
// time, 0.
struct QueueCell {
    cQueue frontEnd{GetOsFactory(), 0};
    std::atomic<int32_t> id{0};
};
struct EventCell {
    cEvent frontEnd{GetOsFactory(), 0};
    std::atomic<int32_t> id{0};
};
struct SemaphoreCell {
    cSemaphore frontEnd{GetOsFactory(), 0};
    std::atomic<int32_t> id{0};
};

struct KernelObjectCells {
    std::array<QueueCell, kAppQueueCount> queues;
    std::array<EventCell, kAppEventCount> events;
    std::array<SemaphoreCell, kAppSemaphoreCount> semaphores;
    // Tasks have an id word but no front end here. The empty braces zero the words, so a task id
    // reads 0 until one is stored.
    std::array<std::atomic<int32_t>, kAppTaskCount> tasks{};
};

// Built on first use, in enumeration order, and never destroyed: task threads
// may still use the front ends while the process ends.
KernelObjectCells& KernelObjectTableCells()
{
    // Initialisation of a function-local static runs once even when several threads arrive
    // together; the others wait. The front-end constructors must therefore not call back into this
    // function.
    static KernelObjectCells* cells = new KernelObjectCells;
    return *cells;
}

template <typename Enum>
constexpr size_t KernelTableIndex(Enum value)
{
    // AppEvent::None would become 255 here, far past the 39 event entries.
    return static_cast<size_t>(value);
}

// Stores the id only when the kernel made the object; a refusal leaves the
// word as it was.
template <typename Create>
int32_t CreateIntoIdWord(std::atomic<int32_t>& word, Create create)
{
    // Starts at 0 so that a creator that writes no id counts as a refusal.
    int32_t id = 0;
    const int32_t result = create(&id);
    // Tests the id, not the result: an object that was made but came back with a nonzero
    // registration result still gets its id published, and the caller still sees that result.
    if (id >= 1) {
        word.store(id);
    }
    return result;
}

} // namespace

const char* GetQueueName(AppQueue queue) { return kAppQueueNames[KernelTableIndex(queue)]; }
const char* GetEventName(AppEvent event) { return kAppEventNames[KernelTableIndex(event)]; }
const char* GetSemaphoreName(AppSemaphore semaphore) { return kAppSemaphoreNames[KernelTableIndex(semaphore)]; }

// The references stay valid for the life of the process, because the cells are neither moved nor
// freed.
cQueue& GetQueueFrontEnd(AppQueue queue) { return KernelObjectTableCells().queues[KernelTableIndex(queue)].frontEnd; }
cEvent& GetEventFrontEnd(AppEvent event) { return KernelObjectTableCells().events[KernelTableIndex(event)].frontEnd; }
cSemaphore& GetSemaphoreFrontEnd(AppSemaphore semaphore)
{
    return KernelObjectTableCells().semaphores[KernelTableIndex(semaphore)].frontEnd;
}

std::atomic<int32_t>& GetQueueIdWord(AppQueue queue) { return KernelObjectTableCells().queues[KernelTableIndex(queue)].id; }
std::atomic<int32_t>& GetEventIdWord(AppEvent event) { return KernelObjectTableCells().events[KernelTableIndex(event)].id; }
std::atomic<int32_t>& GetSemaphoreIdWord(AppSemaphore semaphore)
{
    return KernelObjectTableCells().semaphores[KernelTableIndex(semaphore)].id;
}
std::atomic<int32_t>& GetTaskIdWord(AppTask task) { return KernelObjectTableCells().tasks[KernelTableIndex(task)]; }

const char* FindQueueNameById(int32_t id)
{
    // Words of objects not yet created hold 0. Without this test, looking up id 0 before any
    // creation would match the first word and return "DispQ".
    if (id < 1) {
        return nullptr;
    }
    // Each word is loaded atomically, but the scan as a whole is no snapshot: a mailbox created
    // meanwhile may be missed.
    for (size_t i = 0; i < kAppQueueCount; ++i) {
        if (KernelObjectTableCells().queues[i].id.load() == id) {
            return kAppQueueNames[i];
        }
    }
    return nullptr;
}

int32_t GetQueueMessageSize(AppQueue queue)
{
    return queue == AppQueue::KeyQ ? kKeyRecordMessageSize : kApplicationMessageSize;
}

int32_t CreateNamedQueue(AppQueue queue)
{
    const char* name = GetQueueName(queue);
    // Refuses before the kernel is called, so the word of the unnamed mailbox stays 0.
    if (name == nullptr) {
        return kOsErrNoFreeQueue;
    }
    QueueCell& cell = KernelObjectTableCells().queues[KernelTableIndex(queue)];
    // The creator writes to the helper's local id, not to the shared word, so other threads see
    // either the old value or the finished id. Capturing by reference is fine because the lambda
    // runs before this function returns.
    return CreateIntoIdWord(cell.id, [&](int32_t* id) {
        return CreateRegisteredQueue(id, &cell.frontEnd, name, GetQueueMessageSize(queue),
                                     kApplicationMessageDepth);
    });
}

int32_t CreateNamedEvent(AppEvent event)
{
    const char* name = GetEventName(event);
    if (name == nullptr) {
        return kOsErrNoFreeEvent;
    }
    EventCell& cell = KernelObjectTableCells().events[KernelTableIndex(event)];
    return CreateIntoIdWord(cell.id, [&](int32_t* id) {
        return CreateRegisteredEvent(id, &cell.frontEnd, name);
    });
}

// Needs no null test, as all three semaphore names are set.
int32_t CreateNamedSemaphore(AppSemaphore semaphore)
{
    SemaphoreCell& cell = KernelObjectTableCells().semaphores[KernelTableIndex(semaphore)];
    return CreateIntoIdWord(cell.id, [&](int32_t* id) {
        return CreateRegisteredSemaphore(id, &cell.frontEnd, GetSemaphoreName(semaphore));
    });
}
