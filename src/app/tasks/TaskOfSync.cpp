/*
 * Brings requests from eight sources together on one task: each is taken from its mailbox,
 * dispatched on the container, answered where its source expects it and forwarded to the sequence
 * task. The callbacks for inbound blocks and power output feed two of these mailboxes and wait
 * until ServeSources acknowledges, so they must not be called from this task itself. The
 * temperature checks read the board directly and take their limits from the container. Init builds
 * that container and installs most callbacks; RunLoopSetup adds the rest before serving starts.
 */
#include "app/tasks/TaskOfSync.h"

#include "app/power/PowerManagement.h"
#include "app/sequence/Sequence.h"
#include "app/startup/SyncAnswers.h"
#include "app/startup/TaskEventBits.h"
#include "app/tasks/MailboxSend.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/drivers/DriverAccessInbound.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/drivers/DriverAccessSystem.h"
#include "platform/drivers/InboundFrame.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/status/InstrumentStatus.h"
#include "remote/core/CommToSyncEvent.h"

#include <algorithm>
#include <atomic>
#include <cstring>

// Rows are served from top to bottom, so an earlier row goes first when several bits are set
// together. AppEvent::None marks a source that gets no acknowledge from ServeSources; the other
// three are signalled once their message has been copied out, before it is executed.
const SyncSource kSyncSourceTable[8] = {
    {kSyncTaskNotify, AppQueue::Notify2SyncQ, AppEvent::None, "NotifyRequest"},
    {kSyncTaskFilePrint, AppQueue::FilePrint2SyncQ, AppEvent::None, "FilePrintRequest"},
    {kSyncTaskComm, AppQueue::Comm2SyncQ, AppEvent::None, "CommRequest"},
    {kSyncTaskInbound, AppQueue::Inbound2SyncQ, AppEvent::Sync2InboundRecvEvent, "InboundRequest"},
    {kSyncTaskMacro, AppQueue::Unnamed, AppEvent::Sync2MacroEvent, "MacroRequest"},
    {kSyncTaskMenu, AppQueue::Menu2SyncQ, AppEvent::None, "MenuRequest"},
    {kSyncTaskPowerManager, AppQueue::PowerManager2SyncQ, AppEvent::Sync2PowerManagerEvent, "PowerMgrRequest"},
    {kSyncTaskTimer, AppQueue::Timer2SyncQ, AppEvent::None, "TimerRequest"},
};

namespace {

constexpr int32_t kSyncSenderRetryMs = 50;
constexpr int32_t kSyncInboundDriverValue = 100000;
constexpr int32_t kSyncBoardReady = 3;
constexpr int32_t kSyncHighTemperature = 800000;
constexpr int32_t kSyncHighTemperatureWide = 1000000;
constexpr int32_t kSyncLowTemperature = -150000;
constexpr int32_t kSyncLowTemperatureWide = -200000;

std::atomic<SyncRemoteSetup> syncRemoteSetup{nullptr};
std::atomic<int32_t> syncAcknowledgeTimeoutMs{kSyncAcknowledgeTimeoutMs};

// The received inbound blocks, copied out of the driver's buffer: the mailbox
// holds one message and one more may be executing, so a third slot is always
// free for the next block.
struct SyncInboundSlots {
    std::atomic<uint32_t> next{0};
    uint8_t blocks[3][kInboundBlockBytes]{};
};
SyncInboundSlots& InboundSlots()
{
    static SyncInboundSlots slots;
    return slots;
}

// The texts of the menu widgets' sets. The menu task goes on (its buffer
// gone) once this task has answered, while the set may run later on another
// task (a folder made or a file renamed by the file task): the text travels
// on in a slot of this task's own. Eight slots outlast the few sets queued
// behind one another; a text box holds at most 768 bytes.
constexpr size_t kSyncTextSlots = 8;
constexpr size_t kSyncTextBytes = 1024;
struct SyncTextSlots {
    size_t next = 0; // the synchronisation task only
    char texts[kSyncTextSlots][kSyncTextBytes]{};
};

void KeepSetText(GramFunctionRequest& request)
{
    const auto* text = static_cast<const char*>(request.GetValuePointer());
    if (request.valueType != kValueTypeText || request.Operation16() != kOperationSet || text == nullptr) {
        return;
    }
    static SyncTextSlots slots;
    // Slots are used in rotation: the first and the ninth set share slot 0, so a text stays intact
    // until the eighth set after it.
    char* slot = slots.texts[slots.next++ % kSyncTextSlots];
    // At most 1023 bytes are counted, so a longer text is cut and the terminator still fits into
    // the slot.
    const size_t length = strnlen(text, kSyncTextBytes - 1);
    std::memcpy(slot, text, length);
    slot[length] = '\0';
    request.SetValuePointer(slot);
}

// Wide temperature limits: System function 34 or 0 of the master copy reads 1.
bool SyncWideTemperatureRange()
{
    const CGramOfSync* container = GetSyncTask().GetContainer();
    if (container == nullptr) {
        return false;
    }
    return ReadAreaWord(*container, kAreaSystem, SystemFunction::ProductionTestFlag) == 1 ||
           ReadAreaWord(*container, kAreaSystem, SystemFunction::ProductModeFlag) == 1;
}

// Fails unless the driver answers and reports state 3. Both temperature checks then return false,
// so a missing reading counts as neither too high nor too low.
bool SyncBoardTemperature(int32_t& temperature)
{
    int32_t state = 0;
    if (FuncDrvReadStateCode(&state) < 0 || state != kSyncBoardReady) {
        return false;
    }
    return FuncDrvReadTemperature(&temperature) >= 0;
}

GramFunctionRequest MakeSyncCallbackRequest(int32_t area, uint32_t function)
{
    GramFunctionRequest request{};
    request.origin = 1;
    request.requester = static_cast<uint32_t>(GetTaskId(AppTask::SyncTask));
    request.operation = kOperationSet;
    request.area = area;
    request.function = function;
    return request;
}

// Posts a callback's request and waits (bounded) for its acknowledge. The
// sender sends with cQueue::Send only: it may run under the power manager's
// lock. While the mailbox is full it waits until the sync task takes the
// message before; a mailbox that can never take one drops the request.
void PostFromSyncCallback(AppQueue mailbox, uint32_t bit, AppEvent acknowledge,
                          const GramFunctionRequest& request, const char* source)
{
    cEvent& ack = GetEventFrontEnd(acknowledge);
    // A late acknowledge of an earlier, timed-out request must not release
    // this one.
    ack.ClearFlags(~kWorkerDoneBit);
    int32_t sent = GetQueueFrontEnd(mailbox).Send(&request, sizeof request);
    // Another sender may take the free place before the retry, hence a loop. Any other send error,
    // or a wait that runs out, ends it with the request unsent.
    while (sent == kOsErrQueueSend && OsWaitQueueRoom(GetQueueId(mailbox), syncAcknowledgeTimeoutMs.load()) == kOsOk) {
        sent = GetQueueFrontEnd(mailbox).Send(&request, sizeof request);
    }
    if (sent != kOsOk) {
        OsTracePrintf("SyncTask: %s request refused by its mailbox\n", source);
        return;
    }
    // Raised only once the message is in the mailbox, because ServeSources polls straight away and
    // ends its pass when it finds none.
    GetEventFrontEnd(AppEvent::SyncTaskEv).SetFlags(bit);
    uint32_t flags = 0;
    // After a timeout the request may still be executed later, so whatever it points to has to
    // outlive this call; the inbound blocks therefore lie in static slots.
    if (ack.WaitFlags(kWorkerDoneBit, kOsEventWaitAny, &flags, syncAcknowledgeTimeoutMs.load()) != kOsOk) {
        OsTracePrintf("SyncTask: %s request not taken in time; it stays queued\n", source);
        return;
    }
    ack.ClearFlags(~kWorkerDoneBit);
}

void SyncUsbMassRoutine(int32_t /*value*/) {}

} // namespace

// RunLoopSetup reads the pointer once as the loop starts, so a routine set after that is not
// called by the running loop.
void SetSyncRemoteSetup(SyncRemoteSetup setup) { syncRemoteSetup.store(setup); }

// The value is loaded anew for each wait, so a change applies from the next wait on.
void SetSyncAcknowledgeTimeout(int32_t milliseconds) { syncAcknowledgeTimeoutMs.store(milliseconds); }

// Codes outside 1 to 12 give 0 and never index the table. Codes may share a message: 6 and 8 both
// give 909, 7 and 9 both give 910.
uint16_t PowerNoticeMessage(int32_t code)
{
    static constexpr uint16_t kMessages[13] = {0, 902, 903, 38, 906, 928, 909, 910, 909, 910, 911, 912, 919};
    return (code >= 1 && code <= 12) ? kMessages[code] : 0;
}

void SyncInboundReceive(const void* block, int32_t length, int32_t /*reserved*/)
{
    SyncInboundSlots& slots = InboundSlots();
    uint8_t* slot = slots.blocks[slots.next.fetch_add(1) % 3];
    // A negative length becomes 0 and one above kInboundBlockBytes is cut to it; reserved1 later
    // carries this kept length, not the original one.
    const int32_t kept = std::clamp<int32_t>(length, 0, kInboundBlockBytes);
    // The whole slot is zeroed, so the rest of an earlier, longer block cannot show behind a
    // shorter one.
    std::memset(slot, 0, kInboundBlockBytes);
    if (block != nullptr && kept > 0) {
        std::memcpy(slot, block, static_cast<size_t>(kept));
    }
    GramFunctionRequest request = MakeSyncCallbackRequest(kAreaPowerMeter, PowerMeterFunction::InboundText);
    request.reserved1 = static_cast<uint32_t>(kept);
    request.SetValuePointer(slot);
    PostFromSyncCallback(AppQueue::Inbound2SyncQ, kSyncTaskInbound, AppEvent::Sync2InboundRecvEvent, request,
                         "inbound");
}

// Kind 0 passes the code on unchanged, while kind 1 translates it first: code 4 is shown as
// message 906. Any other kind only raises a display flag and returns without posting or waiting.
void SyncPowerOutput(int32_t kind, int32_t code)
{
    GramFunctionRequest request{};
    if (kind == 0) {
        request = MakeSyncCallbackRequest(kAreaMisc, MiscFunction::PowerStateChanged);
        request.SetValue16(static_cast<uint16_t>(code));
    } else if (kind == 1) {
        request = MakeSyncCallbackRequest(kAreaMenu, MenuFunction::ShowMessage);
        request.SetValue16(PowerNoticeMessage(code));
    } else {
        GetEventFrontEnd(AppEvent::DispTaskEv).SetFlags(kDispTaskThirtySecond);
        return;
    }
    PostFromSyncCallback(AppQueue::PowerManager2SyncQ, kSyncTaskPowerManager, AppEvent::Sync2PowerManagerEvent,
                         request, "power manager");
}

// Either pointer may be null and is then skipped. Pending file work and a running event search
// count as measuring too.
void SyncPowerTaskStatus(bool* measuring, bool* printing)
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (measuring != nullptr) {
        *measuring = status.IsAveragingRunning() || status.IsRealtimeRunning() ||
                     status.IsOpticalPowerMeterRunning() || status.IsFileAccessOrOperationPending() ||
                     status.IsEventSearchRunning();
    }
    if (printing != nullptr) {
        *printing = false;
    }
}

bool SyncOpticalTempHigh()
{
    int32_t temperature = 0;
    if (!SyncBoardTemperature(temperature)) {
        return false;
    }
    // The comparison is strict: with the normal limits a reading of 800000 is not yet high, 800001
    // is.
    return temperature > (SyncWideTemperatureRange() ? kSyncHighTemperatureWide : kSyncHighTemperature);
}

bool SyncOpticalTempLow()
{
    int32_t temperature = 0;
    if (!SyncBoardTemperature(temperature)) {
        return false;
    }
    // Strict here as well, so -150000 itself is not low under the normal limits.
    return temperature < (SyncWideTemperatureRange() ? kSyncLowTemperatureWide : kSyncLowTemperature);
}

CGramOfSync& CTaskOfSync::EnsureContainer()
{
    if (!container_) {
        container_ = std::make_unique<CGramOfSync>();
    }
    return *container_;
}

int32_t CTaskOfSync::Init()
{
    const int32_t result = cTask::Init();
    // Has to precede the range check below, which reads the container's settings and falls back to
    // the normal limits when there is none.
    EnsureContainer();
    SetSleepOnBattery(true);
    SetOpticalTempHighCheck(&SyncOpticalTempHigh);
    SetOpticalTempLowCheck(&SyncOpticalTempLow);
    SetPowerTaskStatusCallback(&SyncPowerTaskStatus);
    // These limits are set once, whereas the two temperature callbacks read the System functions
    // again at each check; a later change of the setting therefore reaches the callbacks but not
    // the values passed here.
    if (SyncWideTemperatureRange()) {
        SetHighTemperatureLimit(100.0);
        SetLowTemperatureLimit(-20.0);
        SetUnspecifiedBatteryCheck(false);
    }
    InboundDrvSetReceiveHandler(&SyncInboundReceive, kSyncInboundDriverValue);
    return result;
}

void CTaskOfSync::RunLoopSetup()
{
    if (const SyncRemoteSetup setup = syncRemoteSetup.load()) {
        setup();
    }
    UsbMassSetHandler33(&SyncUsbMassRoutine);
    UsbMassSetHandler34(&SyncUsbMassRoutine);
    SetPowerOutputCallback(&SyncPowerOutput);
    GetCommToSyncEventId();
    // Requests posted during this pause stay in their mailboxes with their bits set and are served
    // when the loop begins; a callback waiting for its acknowledge is held up for as long.
    Sleep(startupPauseMs_);
}

int32_t CTaskOfSync::SendToSequenceTask(const GramFunctionRequest& request)
{
    // Bounded by the longest wait of the sequence task for a worker: the
    // receiver takes its next message within it unless it is stuck.
    return SendWhileMailboxFull(*this, AppQueue::SeqQ, request, CSequence::GetTaskDoneTimeout());
}

bool CTaskOfSync::Execute(GramFunctionRequest& request, uint32_t answer)
{
    // The flag is removed first, so that the dispatch, the comparison with kAreaNotify and the
    // sequence task all work with the plain area.
    request.area &= ~kAreaRelativeFlag;
    const int32_t result = container_ ? container_->Dispatch(&request) : 0;
    // Ends the request here: the menu task gets no answer bit and the sequence task never sees it.
    if (result == kGramNoAnswer) {
        return false;
    }
    // The menu task is released before the forwarding below, which may have to wait for room in
    // the mailbox.
    if (answer != 0) {
        GetEventFrontEnd(AppEvent::Sync2MenuEv).SetFlags(answer);
    }
    // Such a result is itself the number of a message, so the request is turned into ShowMessage
    // and the sequence task receives that in place of the original. Notify requests keep their
    // form, as do those with kNoUserFunction unless they are sets.
    if (request.area != kAreaNotify && result >= kGramFirstMessageId &&
        (request.Function16() != kNoUserFunction || request.Operation16() == kOperationSet)) {
        request.area = kAreaMenu;
        request.function = MenuFunction::ShowMessage;
        request.SetValue16(static_cast<uint16_t>(result));
    }
    // The sequence task still gets its turn, but with no area and a function of all one bits.
    if (result == kGramForwardAsNoOp) {
        request.area = kAreaNone;
        request.function = static_cast<uint32_t>(-1);
    }
    // The message goes in before the flag is raised, because the sequence task polls its mailbox
    // as soon as it wakes.
    SendToSequenceTask(request);
    GetEventFrontEnd(AppEvent::SeqTaskEvent).SetFlags(kSeqTaskRequest);
    return true;
}

void CTaskOfSync::ServeSources(uint32_t flags)
{
    cEvent& group = GetEventFrontEnd(AppEvent::SyncTaskEv);
    // Handled ahead of the sources, so the remote side need not wait for the requests served
    // below.
    if ((flags & kSyncTaskRemoteFinished) != 0) {
        group.ClearFlags(~kSyncTaskRemoteFinished);
        OsSetEventFlags(GetCommToSyncEventId(), kCommToSyncRemoteFinished);
    }
    for (const SyncSource& source : kSyncSourceTable) {
        if ((flags & source.bit) == 0) {
            continue;
        }
        flags &= ~source.bit;
        // Cleared before the poll, so a message that arrives afterwards raises the bit again.
        group.ClearFlags(~source.bit);
        uint16_t received = 0;
        uint16_t reserved = 0;
        // An empty mailbox ends the whole pass. Bits of the rows not yet reached are still set in
        // the event group, so the next wait returns at once and serves them.
        if (GetQueueFrontEnd(source.mailbox).Poll(&buffer_, sizeof buffer_, &received, &reserved) != kOsOk) {
            OsTracePrintf("No Message Queue in TaskOfSync.\n");
            return;
        }
        KeepSetText(buffer_);
        // The message is already in buffer_, so the sender may go on and refill the mailbox while
        // this request is executed.
        if (source.acknowledge != AppEvent::None) {
            GetEventFrontEnd(source.acknowledge).SetFlags(kWorkerDoneBit);
        }
        // A set of "Menu2SyncQ" is answered on its requester's own bit.
        Execute(buffer_, source.mailbox == AppQueue::Menu2SyncQ ? SyncAnswerBit(buffer_.requester) : 0);
    }
}

void CTaskOfSync::MainLoop()
{
    RunLoopSetup();
    cEvent& group = GetEventFrontEnd(AppEvent::SyncTaskEv);
    for (;;) {
        uint32_t flags = 0;
        // An error pauses the loop for 50 ms before it waits again, which keeps a lasting failure
        // from using up the processor.
        if (group.WaitFlags(kSyncTaskWaitMask, kOsEventWaitAny, &flags, -1) != kOsOk) {
            Sleep(kSyncSenderRetryMs);
            continue;
        }
        ServeSources(flags);
    }
}

// The temperature callbacks reach the container through this one instance, which is built on first
// use and never deleted.
CTaskOfSync& GetSyncTask()
{
    static CTaskOfSync* task = new CTaskOfSync;
    return *task;
}
