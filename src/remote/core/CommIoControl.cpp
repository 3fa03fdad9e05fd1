#include "remote/core/CommIoControl.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommInputBuffer.h"
#include "remote/core/CommIoInterfaceBase.h"
#include "remote/core/CommLogger.h"
#include "remote/core/CommOutputQue.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/CommTaskEvent.h"
#include "remote/core/values/Variable.h"

#include <array>
#include <atomic>

namespace {

using namespace IoEvent;

constexpr uint32_t kWaitAllButStatus = ~kStatusChanged;
constexpr uint32_t kEventsEndingWait = 0x300271F;

// Instrument notices in the order they are handed on: (bit, function, value).
struct IoNotice {
    uint32_t bit;
    uint32_t function;
    uint16_t value;
};
constexpr std::array<IoNotice, 5> kIoNotices = {{{kRemoteLocal, 2, 1},
                                                  {kRemoteOn, 0, 1},
                                                  {kRemoteOff, 0, 0},
                                                  {kLockoutOn, 1, 1},
                                                  {kLockoutOff, 1, 0}}};

void GoOnAfterWake(cQXCommTaskEvent&, uint32_t) {}

std::atomic<IoWakeHook>& WakeHook()
{
    static std::atomic<IoWakeHook> hook{&GoOnAfterWake};
    return hook;
}

} // namespace

void SetIoWakeHook(IoWakeHook hook)
{
    WakeHook().store(hook != nullptr ? hook : &GoOnAfterWake);
}

void cQXCommIoControl::Init(cQXCommTaskEvent* event, cQXCommSyncMsgQueue* context, cQXCommInputBuffer* input,
                            cQXCommOutputQue* output, cQXCommIoInterfaceBase* interface)
{
    event_ = event;
    context_ = context;
    input_ = input;
    output_ = output;
    interface_ = interface;
    logger_ = &cQXCommLogger::Instance();
    interface_->Open(event, context);
}

int cQXCommIoControl::Start()
{
    interface_->ClearEvents(kAllBelowClose | kConnectionEnded);
    return interface_->NotifyOpened();
}

int cQXCommIoControl::Stop()
{
    const int result = interface_->NotifyClosed();
    interface_->ClearEvents(kAllBelowClose);
    return result;
}

bool cQXCommIoControl::ConnectionEnded()
{
    return interface_->EventsRaised(kConnectionEnded);
}

int cQXCommIoControl::WriteOutput(const uint8_t* data, uint32_t size, uint32_t* sent, bool end)
{
    uint32_t flags = 0;
    if (interface_->PollEvents(kInputEvents, false, &flags) != 0 && (flags & kInputEvents) != 0) {
        return kIoQueryInterrupted;
    }
    logger_->Trace("ioctl write %dbytes", static_cast<int32_t>(size));
    if (const int result = interface_->WriteMessage(data, size, sent, end); result != 0) {
        interface_->ClearEvents(0xE00);
        return result;
    }
    if (*sent >= size) {
        interface_->ClearEvents(kOutputIdle | kSendDone);
    }
    return 0;
}

int cQXCommIoControl::ReadInput()
{
    uint8_t* position = nullptr;
    uint32_t room = 0;
    input_->WriteArea(&position, &room);
    uint32_t count = 0;
    int32_t kind = 0;
    if (const int result = interface_->ReadMessage(position, room, &count, &kind); result != 0) {
        interface_->ClearEvents(kInputReset | kInputUnterminated);
        input_->MarkEnd(cQXCommInputBuffer::kEndOfMessage);
        return result;
    }
    input_->Advance(count);
    if (kind == kReadEndOfMessage) {
        input_->MarkEnd(cQXCommInputBuffer::kEndOfMessage);
    } else if (kind == kReadSecondEnd) {
        input_->MarkEnd(cQXCommInputBuffer::kEndSecondKind);
    }
    logger_->Trace("ioctl read %dbytes", static_cast<int32_t>(count));
    return 0;
}

int cQXCommIoControl::MarkUnterminated()
{
    input_->MarkEnd(cQXCommInputBuffer::kEndOfMessage);
    return kIoQueryUnterminated;
}

int cQXCommIoControl::CheckSendStatus()
{
    std::array<int32_t, 2> status{};
    if (const int result = interface_->Ioctl(IoControlCode::kIoctlSendStatus, status.data()); result != 0) {
        return result;
    }
    if (status[0] != 1) {
        return kIoQueryInterrupted;
    }
    output_->Sent(static_cast<uint32_t>(status[1]));
    return 0;
}

int cQXCommIoControl::NotifyServiceRequest(int32_t state, uint8_t statusByte)
{
    std::array<int32_t, 2> notice{state, statusByte};
    return interface_->Ioctl(IoControlCode::kControlServiceRequest, notice.data());
}

int cQXCommIoControl::EndWithoutReply()
{
    return interface_->Ioctl(IoControlCode::kIoctlEndWithoutReply, nullptr);
}

int cQXCommIoControl::Release()
{
    return interface_->Ioctl(IoControlCode::kIoctlRelease, nullptr);
}

int cQXCommIoControl::NotifyInstrument(uint32_t function, uint16_t value)
{
    GramFunctionRequest request{};
    request.origin = kOriginRemote;
    request.valueType = value_code::kBoolean;
    request.operation = kOperationSet;
    request.area = kIoNoticeArea;
    request.function = function;
    request.SetValue16(value);
    return context_ != nullptr ? context_->Submit(&request, 0) : 0;
}

int cQXCommIoControl::Dispatch(uint32_t events)
{
    if ((events & kConnectionEvents) != 0) {
        if ((events & kConnectionEnded) != 0) {
            // The end stays raised until the next start, so that every later
            // wait of the ended message ends at once too, whoever took the
            // first one.
            interface_->ClearEvents(kAllBelowClose);
            return kIoInterfaceCleared;
        }
        interface_->ClearEvents((events & kClosed) != 0 ? kAllBelowClose : kOpened);
        return 0;
    }
    if ((events & kInstrumentNotices) != 0) {
        interface_->ClearEvents(events & kInstrumentNotices & ~kDeviceClear);
        for (const IoNotice& notice : kIoNotices) {
            if ((events & notice.bit) != 0) {
                if (const int result = NotifyInstrument(notice.function, notice.value); result != 0) {
                    return result;
                }
            }
        }
    }
    if ((events & kDeviceClear) != 0) {
        interface_->ClearEvents(kDeviceClear | 0xF1F);
        return kIoDeviceClear;
    }
    if ((events & kSendFailed) != 0) {
        interface_->ClearEvents(kOutputEvents);
        return kIoQueryInterrupted;
    }
    if ((events & kOutputReset) != 0) {
        interface_->ClearEvents(kOutputEvents);
    } else if ((events & kSendDone) != 0) {
        interface_->ClearEvents(kSendDone);
        if (const int result = CheckSendStatus(); result != 0) {
            return result;
        }
    }
    if ((events & kInputUnterminated) != 0) {
        interface_->ClearEvents(kInputEvents);
        return MarkUnterminated();
    }
    if ((events & kInputReset) != 0) {
        interface_->ClearEvents(kInputEvents);
        events &= ~kInputEvents;
    }
    if ((events & kTrigger) != 0) {
        interface_->ClearEvents(kTrigger);
        if (const int result = NotifyInstrument(3, 1); result != 0) {
            return result;
        }
    }
    if ((events & (kDataWaiting | kEndOfMessage)) != 0) {
        interface_->ClearEvents(kDataWaiting | kEndOfMessage);
        if (const int result = ReadInput(); result != 0) {
            return result;
        }
    }
    if ((events & kOutputIdle) != 0) {
        interface_->ClearEvents(kOutputIdle);
    }
    return 0;
}

int cQXCommIoControl::WaitLoop(bool endOnIdle)
{
    for (;;) {
        uint32_t events = 0;
        const int32_t limit = interface_->LineWaitLimit();
        if (interface_->WaitEvents(kWaitAllButStatus, false, limit, &events) == 0) {
            if (limit == cQXCommTaskEvent::kForever) {
                return remote_error::kKernelWaitFailed;
            }
            // The client kept the exchange waiting past its time-out: it is
            // let go, and the end of its connection ends the next wait.
            interface_->LineWaitRanOut();
            continue;
        }
        if (event_ != nullptr) {
            WakeHook().load()(*event_, events);
        }
        if (endOnIdle) {
            if ((events & kOutputIdle) != 0 && (events & kInputEvents) == 0) {
                interface_->ClearEvents(kOutputIdle);
                return kIoQueryUnterminated;
            }
            if ((events & kOutputEvents) != 0) {
                interface_->ClearEvents(kOutputEvents);
                return kIoQueryUnterminated;
            }
        }
        if (const int result = Dispatch(events); result != 0) {
            return result;
        }
        if ((events & kEventsEndingWait) != 0) {
            return 0;
        }
    }
}

int cQXCommIoControl::WaitAndDispatch()
{
    return WaitLoop(true);
}

int cQXCommIoControl::WaitAfterWrite()
{
    return WaitLoop(false);
}
