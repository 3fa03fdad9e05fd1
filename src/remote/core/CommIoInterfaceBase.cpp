#include "remote/core/CommIoInterfaceBase.h"

#include "remote/core/CommTaskEvent.h"

#include <array>

namespace {

constexpr int kReadUnterminated = 420;

} // namespace

int cQXCommIoInterfaceBase::Open(cQXCommTaskEvent* event, cQXCommSyncMsgQueue* context)
{
    event_ = event;
    context_ = context;
    return 0;
}

int cQXCommIoInterfaceBase::NotifyOpened()
{
    RaiseEvents(IoEvent::kOpened);
    return 0;
}

int cQXCommIoInterfaceBase::NotifyClosed()
{
    RaiseEvents(IoEvent::kClosed);
    return 0;
}

int cQXCommIoInterfaceBase::Read(uint8_t*, uint32_t, uint32_t* count)
{
    *count = 0;
    return 0;
}

int cQXCommIoInterfaceBase::Write(const uint8_t*, uint32_t, uint32_t* count, bool)
{
    *count = 0;
    return 0;
}

int cQXCommIoInterfaceBase::Control(uint32_t, const void*, uint32_t, void*, uint32_t)
{
    return 0;
}

int cQXCommIoInterfaceBase::NotifyInputReset()
{
    RaiseEvents(IoEvent::kInputReset);
    return 0;
}

int cQXCommIoInterfaceBase::NotifyOutputReset()
{
    RaiseEvents(IoEvent::kOutputReset);
    return 0;
}

int cQXCommIoInterfaceBase::ReadMessage(uint8_t* buffer, uint32_t size, uint32_t* count, int32_t* kind)
{
    if (const int result = Read(buffer, size, count); result != 0) {
        return result;
    }
    std::array<int32_t, 2> status{};
    Control(IoControlCode::kControlInputStatus, nullptr, 0, status.data(), sizeof status);
    switch (status[0]) {
    case IoControlCode::kInputNothingLeft:
        *kind = mReoi ? kReadEndOfMessage : kReadMore;
        mReoi = false;
        return 0;
    case IoControlCode::kInputMoreLeft:
        *kind = kReadMore;
        return 0;
    case IoControlCode::kInputSecondEnd:
        *kind = kReadSecondEnd;
        return 0;
    default:
        return kReadUnterminated;
    }
}

int cQXCommIoInterfaceBase::WriteMessage(const uint8_t* data, uint32_t size, uint32_t* count, bool end)
{
    return Write(data, size, count, end);
}

int cQXCommIoInterfaceBase::Ioctl(uint32_t code, void* argument)
{
    using namespace IoControlCode;
    switch (code) {
    case 0:
        return Control(kControlQuery, nullptr, 0, argument, 4);
    case kControlServiceRequest:
        return Control(kControlServiceRequest, nullptr, 0, argument, 8);
    case kIoctlSendStatus:
        return Control(kControlSendStatus, nullptr, 0, argument, 8);
    case kIoctlEndWithoutReply:
        return Control(kControlEndWithoutReply, nullptr, 0, nullptr, 0);
    case kIoctlRelease:
        return 0;
    default:
        return Control(code, argument, 8, argument, 8);
    }
}

int32_t cQXCommIoInterfaceBase::LineWaitLimit()
{
    return cQXCommTaskEvent::kForever;
}

void cQXCommIoInterfaceBase::LineWaitRanOut() {}

void cQXCommIoInterfaceBase::RaiseEvents(uint32_t bits)
{
    using namespace IoEvent;
    if (event_ == nullptr) {
        return;
    }
    // Each pair: the raised bit and the opposite it drops.
    constexpr std::array<std::array<uint32_t, 2>, 4> kPairs = {
        {{kRemoteOff, kRemoteOn}, {kRemoteOn, kRemoteOff}, {kLockoutOn, kLockoutOff}, {kLockoutOff, kLockoutOn}}};
    for (const auto& [raised, opposite] : kPairs) {
        if ((bits & raised) != 0) {
            event_->Clear(opposite);
            bits &= ~opposite;
        }
    }
    if ((bits & (kInputReset | kInputUnterminated)) != 0) {
        event_->Clear(kDataWaiting | kEndOfMessage);
        bits &= ~(kDataWaiting | kEndOfMessage);
    }
    if (bits != 0) {
        event_->Set(bits);
    }
}

void cQXCommIoInterfaceBase::ClearEvents(uint32_t bits)
{
    if (event_ != nullptr) {
        event_->Clear(bits);
    }
}

int cQXCommIoInterfaceBase::WaitEvents(uint32_t bits, bool clear, int32_t timeout, uint32_t* flags)
{
    uint32_t seen = 0;
    const int succeeded = event_ != nullptr ? event_->Wait(bits, clear, timeout, &seen) : 0;
    NoteEndOfMessage(succeeded, seen, false);
    if (flags != nullptr) {
        *flags = seen;
    }
    return succeeded;
}

int cQXCommIoInterfaceBase::PollEvents(uint32_t bits, bool clear, uint32_t* flags)
{
    uint32_t seen = 0;
    const int succeeded = event_ != nullptr ? event_->Poll(bits, clear, &seen) : 0;
    NoteEndOfMessage(succeeded, seen, true);
    if (flags != nullptr) {
        *flags = seen;
    }
    return succeeded;
}

bool cQXCommIoInterfaceBase::EventsRaised(uint32_t bits) const
{
    uint32_t seen = 0;
    return event_ != nullptr && event_->Read(&seen) != 0 && (seen & bits) != 0;
}

void cQXCommIoInterfaceBase::NoteEndOfMessage(int succeeded, uint32_t flags, bool poll)
{
    if (succeeded != 0 && (flags & IoEvent::kEndOfMessage) != 0) {
        mReoi = true;
    } else if (poll || (succeeded != 0 && (flags & IoEvent::kDataWaiting) != 0)) {
        mReoi = false;
    }
}
