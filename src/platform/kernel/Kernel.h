#pragma once
// The instrument's real-time kernel, emulated over host threads: numbered tasks,
// mailboxes, event-flag groups, semaphores, mutexes, cyclic timers, interrupt
// entries, a registry of device drivers by name, named data areas, system calls
// and trace output. Every call returns 0 (or a non-negative id or count) on
// success and a negative code of its object kind on failure.

#include <cstdint>

// ---- Table sizes (ids run from 1 to size - 1; id 0 is never used) ----------
inline constexpr int32_t kOsTaskTableSize = 61;
inline constexpr int32_t kOsQueueTableSize = 71;
inline constexpr int32_t kOsEventTableSize = 101;
inline constexpr int32_t kOsSemaphoreTableSize = 151;
inline constexpr int32_t kOsMutexTableSize = 501;
inline constexpr int32_t kOsTimerTableSize = 11;
inline constexpr int32_t kOsInterruptTableSize = 356;
inline constexpr int32_t kOsDeviceTableSize = 257;
inline constexpr int32_t kOsDataAreaTableSize = 257;
inline constexpr int32_t kOsSyscallTableSize = 257;

inline constexpr int32_t kOsNameSize = 36;       // 35 characters and the terminator
inline constexpr int32_t kOsQueueSlotBytes = 256; // largest message of a mailbox
inline constexpr int32_t kOsQueueMaxSlots = 256;
inline constexpr int32_t kOsDataAreaHandles = 11;

// ---- Result codes -----------------------------------------------------------
enum OsResult : int32_t {
    kOsOk = 0,
    kOsErrNoFreeTask = -100,
    kOsErrTaskStartNotInUse = -101,
    kOsErrTaskPriorityNotInUse = -102,
    kOsErrTaskSuspendNotInUse = -103,
    kOsErrTaskReserved = -106,
    kOsErrTaskNoEntry = -107,
    kOsErrNoFreeQueue = -200,
    kOsErrQueueSend = -202,
    kOsErrQueueLength = -203,
    kOsErrQueueTimeout = -204,
    kOsErrNoFreeEvent = -300,
    kOsErrEventNone = -305,
    kOsErrEventTimeout = -306,
    kOsErrNoFreeSemaphore = -400,
    kOsErrSemaphoreTimeout = -403,
    kOsErrSemaphoreRelease = -404,
    kOsErrNoFreeMutex = -500,
    kOsErrMutexTimeout = -503,
    kOsErrMutexRelease = -504,
    kOsErrNoFreeTimer = -600,
    kOsErrDeviceRegister = -800,
    kOsErrDeviceUnregister = -801,
    kOsErrDeviceOpen = -802,
    kOsErrDeviceRead = -803,
    kOsErrDeviceWrite = -804,
    kOsErrDeviceControl = -805,
    kOsErrDeviceClose = -806,
    kOsErrDeviceHandle = -807,
    kOsErrDeviceNotFound = -808,
    kOsErrDataAreaCreate = -850,
    kOsErrDataAreaOpen = -852,
    kOsErrDataAreaRead = -853,
    kOsErrDataAreaWrite = -854,
    kOsErrDataAreaClose = -857,
    kOsErrSyscallRegister = -900,
    kOsErrNoFreeId = -1001,
    kOsErrIdRange = -1010,
    kOsErrClockNotSet = -1100,
};

// OsPollTaskWake's answer when the task was not woken (the host's wait time-out).
inline constexpr int32_t kOsWaitTimeout = 258;

// Host thread priorities the task priorities map onto.
enum OsThreadPriority : int32_t {
    kOsThreadIdle = -15,
    kOsThreadLowest = -2,
    kOsThreadBelowNormal = -1,
    kOsThreadNormal = 0,
};

using OsTaskEntry = int32_t (*)(int32_t taskId);
using OsTimerCallback = void (*)(int32_t timerId);
using OsDeviceOpen = int32_t (*)(const char* mode);
using OsDeviceRead = int32_t (*)(int32_t position, void* buffer, int32_t length);
using OsDeviceWrite = int32_t (*)(int32_t position, const void* data, int32_t length);
using OsDeviceControl = int32_t (*)(int32_t command, void* arguments);
using OsDeviceClose = int32_t (*)();
using OsSyscallFunction = int32_t (*)(void* arguments);
using OsTraceOutput = void (*)(const char* text);
using OsInitFunction = int32_t (*)();

struct OsInitEntry {
    const char* name;
    OsInitFunction init; // entries without a function are skipped
};

// ---- Common -------------------------------------------------------------------
int32_t OsCheckId(int32_t id, int32_t tableSize, int32_t lowestId);
int32_t OsInitKernel();
int32_t OsNoOperation();

int32_t OsFindFreeTaskId();
int32_t OsFindFreeQueueId();
int32_t OsFindFreeEventId();
int32_t OsFindFreeSemaphoreId();
int32_t OsFindFreeMutexId();
int32_t OsFindFreeTimerId();
int32_t OsFindFreeDeviceId();
int32_t OsFindFreeSyscallId();

// ---- Tasks --------------------------------------------------------------------
// Creation answers -100 also when the host refuses the task's thread; the
// record then stays free.
int32_t OsCreateTaskByName(const char* name, OsTaskEntry entry, int32_t argument,
                           int32_t priority, int32_t stackSize, int32_t suspended);
int32_t OsCreateTask(int32_t id, OsTaskEntry entry, int32_t argument, int32_t priority,
                     int32_t stackSize, int32_t suspended);
int32_t OsCreateTaskWithId(int32_t id, OsTaskEntry entry, int32_t argument, int32_t priority,
                           int32_t stackSize, int32_t suspended);
int32_t OsStartTask(int32_t id);
int32_t OsResumeTask(int32_t id);
int32_t OsSuspendTask(int32_t id);
int32_t OsSetTaskPriority(int32_t id, int32_t priority);
int32_t OsMapTaskPriority(int32_t priority);
// The host thread priority recorded for the task (what OsSetTaskPriority applied).
int32_t OsGetTaskThreadPriority(int32_t id);
int32_t OsExitTask(int32_t id);
int32_t OsDeleteTask(int32_t id);
int32_t OsDeleteOtherTasks(int32_t keptId);
int32_t OsTerminateTask(int32_t id);
int32_t OsReservedTaskOperation(int32_t id, int32_t value);
int32_t OsWakeTask(int32_t id);
int32_t OsPollTaskWake(int32_t id);
const char* OsGetTaskName(int32_t id);
// The calling thread's task id; 0 on a thread that is no kernel task.
int32_t OsGetCurrentTaskId();
int32_t OsDelay(int32_t milliseconds);

// ---- Time, code page and language ---------------------------------------------------
int32_t OsClock();
int32_t OsClocksPerSecond();
double OsGetSeconds();
int32_t OsMarkTime();
double OsElapsedSeconds();
int32_t OsGetDateTime(int32_t* year, int32_t* month, int32_t* day, int32_t* hour,
                      int32_t* minute, int32_t* second, int32_t* weekday);
// Sets the clock (year since 1900, month 0-11, the last word 0). The PC's
// clock is the host's, which the program never sets: the PC version changes
// nothing and answers kOsErrClockNotSet, so a date set is told as refused.
int32_t OsSetDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      int32_t second, int32_t reserved);
int32_t SetSystemCodePage(int32_t codePage);
int32_t GetSystemCodePage();
int32_t SetSystemLanguageCode(int32_t code);
// The display-language code last stored (1 until then).
int32_t GetSystemLanguageCode();

// ---- Mailboxes ----------------------------------------------------------------
int32_t OsCreateQueueByName(const char* name, int32_t messageSize, int32_t slotCount);
int32_t OsCreateQueue(int32_t id, int32_t messageSize, int32_t slotCount);
int32_t OsDeleteQueue(int32_t id);
// -202 also for a null message of a length above 0.
int32_t OsSendQueue(int32_t id, const void* message, int32_t length);
int32_t OsReceiveQueue(int32_t id, void* buffer, int32_t length, int32_t timeout,
                       int32_t* receivedLength, int32_t* reserved);
int32_t OsPollQueue(int32_t id, void* buffer, int32_t length, int32_t* receivedLength,
                    int32_t* reserved);
int32_t OsGetQueueLastLength(int32_t id);
int32_t OsIsQueueEmpty(int32_t id);
int32_t OsFindFreeQueueSlot(int32_t id);
// Waits until the mailbox holds no message; timeout < 0 waits for ever.
// 0, -204 on time-out, -1010.
int32_t OsWaitQueueEmpty(int32_t id, int32_t timeout);
// Waits until the mailbox has a free slot; timeout < 0 waits for ever. 0,
// -204 on time-out, -202 at once for a mailbox without storage (it never
// takes a message), -1010.
int32_t OsWaitQueueRoom(int32_t id, int32_t timeout);

// ---- Event-flag groups -------------------------------------------------------------
// Mode bit 0: any bit of the pattern suffices (else all are needed);
// mode bit 1: clear the whole flags word on success.
inline constexpr int32_t kOsEventWaitAll = 0;
inline constexpr int32_t kOsEventWaitAny = 1;
inline constexpr int32_t kOsEventWaitClear = 2;

int32_t OsCreateEventFlags(const char* name);
int32_t OsCreateEventFlagsWithId(int32_t id);
int32_t OsSetEventFlags(int32_t id, uint32_t bits);
int32_t OsClearEventFlags(int32_t id, uint32_t mask);
int32_t OsWaitEventFlags(int32_t id, uint32_t pattern, int32_t mode, uint32_t* flags,
                         int32_t timeout);
int32_t OsPollEventFlags(int32_t id, uint32_t pattern, int32_t mode, uint32_t* flags);
int32_t OsReadEventFlags(int32_t id, uint32_t* flags);
// Waits until none of `bits` is set; timeout < 0 waits for ever. 0, -306, -305, -1010.
int32_t OsWaitEventFlagsClear(int32_t id, uint32_t bits, int32_t timeout);

// ---- Semaphores and mutexes (binary, owned by the acquiring thread) ---------------------
int32_t OsCreateSemaphore(const char* name);
int32_t OsCreateSemaphoreWithId(int32_t id);
int32_t OsWaitSemaphore(int32_t id, int32_t timeout);
int32_t OsSignalSemaphore(int32_t id);
int32_t OsDeleteSemaphore(int32_t id);

int32_t OsCreateMutexByName(const char* name);
int32_t OsCreateMutex(int32_t id);
int32_t OsLockMutex(int32_t id, int32_t timeout);
int32_t OsUnlockMutex(int32_t id);
int32_t OsDeleteMutex(int32_t id);

// ---- Cyclic timers ---------------------------------------------------------------
// A start answers -600 when the host refuses the timers' thread; the timer then
// does not run, and a creation that starts it fails with that code (the
// automatic creation frees its id again).
int32_t OsCreateTimerAuto(int32_t reserved, OsTimerCallback callback, int32_t period,
                          int32_t start);
int32_t OsCreateTimer(int32_t id, OsTimerCallback callback, int32_t period, int32_t start);
int32_t OsStartTimer(int32_t id);
int32_t OsStopTimer(int32_t id);
int32_t OsDeleteTimer(int32_t id);
int32_t OsIsTimerRunning(int32_t id);

// ---- Interrupt entries --------------------------------------------------------------
int32_t OsAttachInterrupt(int32_t entry, int32_t level, void* data);
int32_t OsDetachInterrupt(int32_t entry);
void* OsGetInterruptData(int32_t entry);

// ---- Devices --------------------------------------------------------------------
int32_t OsRegisterDevice(const char* name, OsDeviceOpen open, OsDeviceRead read,
                         OsDeviceWrite write, OsDeviceControl control, OsDeviceClose close);
int32_t OsRegisterDeviceAt(int32_t slot, OsDeviceOpen open, OsDeviceRead read,
                           OsDeviceWrite write, OsDeviceControl control, OsDeviceClose close);
int32_t OsUnregisterDevice(int32_t slot);
int32_t OsFindDevice(const char* name);
int32_t OsOpenDevice(const char* name, const char* mode);
int32_t OsOpenDeviceAt(int32_t slot, const char* mode);
int32_t OsReadDevice(int32_t handle, void* buffer, int32_t length);
int32_t OsWriteDevice(int32_t handle, const void* data, int32_t length);
int32_t OsIoctlDevice(int32_t handle, int32_t command, void* arguments);
int32_t OsSeekDevice(int32_t handle, int32_t position);
int32_t OsCloseDevice(int32_t handle);

// ---- Data areas --------------------------------------------------------------------
int32_t OsCreateDataArea(const char* name, int32_t length);
int32_t OsOpenDataArea(const char* name, const char* mode);
int32_t OsReadDataArea(int32_t handle, void* buffer, int32_t length);
int32_t OsWriteDataArea(int32_t handle, const void* data, int32_t length);
void* OsGetDataAreaPointer(int32_t handle);
int32_t OsCloseDataArea(int32_t handle);

// ---- System calls ----------------------------------------------------------------
int32_t OsRegisterSyscall(const char* name, OsSyscallFunction function);
int32_t OsRegisterSyscallAt(int32_t slot, const char* name, OsSyscallFunction function);

// ---- Trace output -------------------------------------------------------------------
int32_t OsTracePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int32_t OsSetTraceOutput(OsTraceOutput output);
int32_t OsEnableTrace(int32_t enable);
int32_t OsGetTraceEnable(int32_t* enable);
int32_t OsSetTraceOption(int32_t option);

// ---- Driver start-up -----------------------------------------------------------------
int32_t OsRunDriverStartup();
int32_t OsRunInitTable(const OsInitEntry* table, int32_t count);

// ---- Byte order of control argument blocks (most significant byte first) ---------------
uint16_t OsReadBE16(const uint8_t* bytes, uint16_t* value);
int32_t OsWriteBE16(uint16_t value, uint8_t* bytes);
uint32_t OsReadBE32(const uint8_t* bytes, uint32_t* value);
int32_t OsWriteBE32(int32_t value, uint8_t* bytes);
int32_t OsWriteBEU32(uint32_t value, uint8_t* bytes);
int32_t OsReadByte(const uint8_t* source, uint8_t* destination);
int32_t OsWriteByte(uint8_t value, uint8_t* destination);
int32_t OsIsWireOrderNative();
