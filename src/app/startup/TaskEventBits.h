#pragma once
// The request and acknowledge bits of the application's event groups, by
// group. A request bit announces a message in the receiver's mailbox (or a
// job); an acknowledge bit tells the sender that the receiver has taken (or
// finished) its request.

#include <cstdint>

// ---- Common to the worker mailboxes of the sequence task ----
// Set in a worker's wake event when a message waits in its mailbox.
inline constexpr uint32_t kWorkerWakeBit = 0x8;
// Set in a worker's done event once per request: on taking it when origin
// bit 0 is clear, after executing it when bit 0 is set.
inline constexpr uint32_t kWorkerDoneBit = 0x1;

// ---- "SyncTaskEv": request bits of the synchronisation task ----
inline constexpr uint32_t kSyncTaskRemoteFinished = 0x20;
inline constexpr uint32_t kSyncTaskComm = 0x100;      // "Comm2SyncQ"
inline constexpr uint32_t kSyncTaskFilePrint = 0x200; // "FilePrint2SyncQ"
inline constexpr uint32_t kSyncTaskInbound = 0x400;   // "Inbound2SyncQ"
inline constexpr uint32_t kSyncTaskMacro = 0x800;     // no mailbox: never raised
inline constexpr uint32_t kSyncTaskMenu = 0x1000;     // "Menu2SyncQ"
inline constexpr uint32_t kSyncTaskNotify = 0x2000;   // "Notify2SyncQ"
inline constexpr uint32_t kSyncTaskPowerManager = 0x8000; // "PowerManager2SyncQ"
inline constexpr uint32_t kSyncTaskTimer = 0x10000;   // "Timer2SyncQ"

// ---- Acknowledges of the synchronisation task ----
inline constexpr uint32_t kSync2MenuTaken = 0x1;          // "Sync2MenuEv"
inline constexpr uint32_t kSync2MacroTaken = 0x1;         // "Sync2MacroEvent"
inline constexpr uint32_t kSync2PowerManagerTaken = 0x1;  // "Sync2PowerManagerEvent"
inline constexpr uint32_t kSync2InboundTaken = 0x1;       // "Sync2InboundRecvEvent"
inline constexpr uint32_t kCommToSyncRemoteFinished = 0x1; // "CommToSyncEvent"

// ---- "MenuTaskEvent" ----
inline constexpr uint32_t kMenuTaskKey = 0x1;
inline constexpr uint32_t kMenuTaskKeyboard = 0x2;
inline constexpr uint32_t kMenuTaskMouse = 0x4;
inline constexpr uint32_t kMenuTaskSequenceEcho = 0x8; // "MenuSyncWaitQ"
inline constexpr uint32_t kMenuTaskPostedWork = 0x10;  // work another task handed over
inline constexpr uint32_t kMenuTaskTouch = 0x40;
inline constexpr uint32_t kMenuTaskUnused = 0x80;      // in the wait mask, never raised

// ---- "SeqTaskEvent" ----
inline constexpr uint32_t kSeqTaskRequest = 0x8; // "SeqQ"

// ---- "AcqTaskEvent" ----
inline constexpr uint32_t kAcqTaskRequest = 0x8;       // "AcquisitionQ"
inline constexpr uint32_t kAcqTaskTimerTick = 0x10;
inline constexpr uint32_t kAcqTaskTenSecondCheck = 0x40;

// ---- "DispTaskEv" ----
inline constexpr uint32_t kDispTaskRequest = 0x8;      // "DispQ"
inline constexpr uint32_t kDispTaskHalfSecond = 0x40;
inline constexpr uint32_t kDispTaskThirtySecond = 0x1000; // and the schedule refresh
inline constexpr uint32_t kDispTaskFiberScopeFrame = 0x2000;

// ---- "OpticalPowerMeterTaskEvent" ----
inline constexpr uint32_t kOpticalPowerMeterTaskRequest = 0x8; // "OpticalPowerMeterQ"
inline constexpr uint32_t kOpticalPowerMeterTaskInterrupt = 0x10;
inline constexpr uint32_t kOpticalPowerMeterTaskMeasureTick = 0x400;
inline constexpr uint32_t kOpticalPowerMeterTaskTwoSecondTick = 0x800;

// ---- Other wake bits ----
inline constexpr uint32_t kFiberScopeTaskRequest = 0x8; // "FiberScopeTaskEvent"
inline constexpr uint32_t kUpnpTaskRequest = 0x8;       // "UpnpTaskEvent"
inline constexpr uint32_t kGestureTaskWake = 0x1;       // "GestureTaskEvent"

// ---- Start-up hand-over ----
inline constexpr uint32_t kPowerOnDisplayRunning = 0x1; // "PowerOnEvent"
inline constexpr uint32_t kPowerOnMenuReady = 0x1;      // "PowerOn2TimerEvent"
inline constexpr uint32_t kTimerStop = 0x1;             // "TimerStopEvent"

// ---- "NoifyTaskEvent": one bit per mailbox toward the notify task ----
inline constexpr uint32_t kNotifyFromAcq = 0x1;              // "Acq2NotifyQ"
inline constexpr uint32_t kNotifyFromSeq = 0x2;              // "Seq2NotifyQ"
inline constexpr uint32_t kNotifyFromAnalysis = 0x4;         // "Analysis2NotifyQ"
inline constexpr uint32_t kNotifyFromFiberScope = 0x8;       // "FiberScope2NotifyQ"
inline constexpr uint32_t kNotifyFromFile = 0x10;            // "File2NotifyQ"
inline constexpr uint32_t kNotifyFromIpTest = 0x20;          // "IpTest2NotifyQ"
inline constexpr uint32_t kNotifyFromOpticalPowerMeter = 0x40; // "OpticalPowerMeter2NotifyQ"
inline constexpr uint32_t kNotifyFromPowerMeterManager = 0x80; // "PowerMeterManager2NotifyQ"
inline constexpr uint32_t kNotifyFromPrint = 0x100;          // "Print2NotifyQ"
