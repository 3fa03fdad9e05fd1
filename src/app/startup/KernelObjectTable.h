#pragma once
// The application's named mailboxes, event groups and semaphores: one front
// end and one id word each, built together on first use. Creating an object
// by name stores the kernel's id in its word; senders, the task route table
// and the sequences read the words when they need an id. Task id words are
// here too; the task front ends belong to the task classes.

#include "app/startup/TaskTable.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class cQueue;
class cEvent;
class cSemaphore;

// Every mailbox holds one 48-byte message, except "KeyQ" (one 16-byte key
// record).
inline constexpr int32_t kApplicationMessageSize = 48;
inline constexpr int32_t kKeyRecordMessageSize = 16;
inline constexpr int32_t kApplicationMessageDepth = 1;

// In construction order: the support-task mailboxes, then those of
// CreateApplicationQueues with the unnamed one between "FilePrintQ" and
// "IpTestQ" (never created; its id stays 0), then the keypad's "KeyQ".
enum class AppQueue : uint8_t {
    DispQ,
    Acq2NotifyQ,
    Analysis2NotifyQ,
    FiberScope2NotifyQ,
    File2NotifyQ,
    IpTest2NotifyQ,
    OpticalPowerMeter2NotifyQ,
    PowerMeterManager2NotifyQ,
    Print2NotifyQ,
    Seq2NotifyQ,
    SeqQ,
    OpticalPowerMeterQ,
    PowerMeterManagerQ,
    MenuQ,
    Comm2SyncQ,
    FilePrint2SyncQ,
    Menu2SyncQ,
    Timer2SyncQ,
    Notify2SyncQ,
    PowerManager2SyncQ,
    Inbound2SyncQ,
    ErrorQ,
    MenuSyncWaitQ,
    AnalysisQ,
    AcquisitionQ,
    FileQ,
    PrintQ,
    FilePrintQ,
    Unnamed,
    IpTestQ,
    FiberScopeQ,
    UpnpQ,
    KeyQ,
    Count,
};

// In construction order: the support-task groups, then the twenty-eight of
// CreateApplicationQueues, then the done event of the unnamed mailbox (never
// created; its id stays 0), then the power-off task's group (created with the
// power-management objects), the window task's group and the network control
// task's group (made when the network is first switched). None marks an
// absent event in tables.
enum class AppEvent : uint8_t {
    DispTaskEv,
    Disp2SeqEv,
    SeqTaskEvent,
    OpticalPowerMeter2SeqEvent,
    OpticalPowerMeterTaskEvent,
    PowerMeterManager2SeqEvent,
    NoifyTaskEvent,
    Sync2MenuEv,
    Menu2SyncEv,
    SyncTaskEv,
    Sync2MacroEvent,
    Menu2SeqEvent,
    Acq2SeqEvent,
    Analysis2SeqEvent,
    File2SeqEvent,
    Print2SeqEvent,
    FileControlEvent,
    DMACFinishGEvent,
    AcqTaskEvent,
    Display2AcqEvent,
    Sync2PowerOffEvent,
    Sync2PowerManagerEvent,
    PowerOnEvent,
    PowerOn2TimerEvent,
    FilePrint2SeqEvent,
    MenuTaskEvent,
    Sync2UsbEvent,
    Sync2InboundRecvEvent,
    IpTest2SeqEvent,
    TimerStopEvent,
    FiberScope2SeqEvent,
    FiberScopeTaskEvent,
    GestureTaskEvent,
    UpnpTaskEvent,
    Upnp2SeqEvent,
    UnnamedDone,
    PowerOffEvent,
    WindowEvent,
    NetworkControlEvent,
    Count,
    None = 0xFF,
};

enum class AppSemaphore : uint8_t {
    AcquisitionSemaphore,
    SyncTaskSemaphore,
    InstantaneousInterruptionSemaphore,
    Count,
};

inline constexpr size_t kAppQueueCount = static_cast<size_t>(AppQueue::Count);
inline constexpr size_t kAppEventCount = static_cast<size_t>(AppEvent::Count);
inline constexpr size_t kAppSemaphoreCount = static_cast<size_t>(AppSemaphore::Count);

// AppEvent::None names no object and is never an argument below.

// The kernel name, or null for the unnamed objects.
const char* GetQueueName(AppQueue queue);
const char* GetEventName(AppEvent event);
const char* GetSemaphoreName(AppSemaphore semaphore);

cQueue& GetQueueFrontEnd(AppQueue queue);
cEvent& GetEventFrontEnd(AppEvent event);
cSemaphore& GetSemaphoreFrontEnd(AppSemaphore semaphore);

std::atomic<int32_t>& GetQueueIdWord(AppQueue queue);
std::atomic<int32_t>& GetEventIdWord(AppEvent event);
std::atomic<int32_t>& GetSemaphoreIdWord(AppSemaphore semaphore);
std::atomic<int32_t>& GetTaskIdWord(AppTask task);
inline int32_t GetQueueId(AppQueue queue) { return GetQueueIdWord(queue).load(); }
inline int32_t GetEventId(AppEvent event) { return GetEventIdWord(event).load(); }
inline int32_t GetSemaphoreId(AppSemaphore semaphore) { return GetSemaphoreIdWord(semaphore).load(); }
inline int32_t GetTaskId(AppTask task) { return GetTaskIdWord(task).load(); }

// The name of the created mailbox whose id word holds the id, or null.
const char* FindQueueNameById(int32_t id);

// The message size of the mailbox: 16 for "KeyQ", else 48.
int32_t GetQueueMessageSize(AppQueue queue);

// Create one object by its name through the registering creators (messages
// of GetQueueMessageSize, depth 1 for a mailbox). The id word changes only when the kernel
// has made the object; the result is the creator's (0, a negative kernel code
// or a registration result). The unnamed objects are refused with the
// creator's missing-front-end code.
int32_t CreateNamedQueue(AppQueue queue);
int32_t CreateNamedEvent(AppEvent event);
int32_t CreateNamedSemaphore(AppSemaphore semaphore);
