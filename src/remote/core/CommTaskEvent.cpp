#include "remote/core/CommTaskEvent.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"

int cCommTaskEvent::Clear(uint32_t bits)
{
    // The kernel keeps the bits of its mask.
    return event_->ClearFlags(~bits) == kOsOk ? 1 : 0;
}

int cCommTaskEvent::Set(uint32_t bits)
{
    return event_->SetFlags(bits) == kOsOk ? 1 : 0;
}

int cCommTaskEvent::Wait(uint32_t bits, bool clear, int32_t timeout, uint32_t* flags)
{
    if (timeout == 0) {
        return Poll(bits, clear, flags);
    }
    uint32_t seen = 0;
    const int32_t result = event_->WaitFlags(bits, kOsEventWaitAny, &seen, timeout);
    return Finish(result, bits, clear, seen, flags);
}

int cCommTaskEvent::Poll(uint32_t bits, bool clear, uint32_t* flags)
{
    uint32_t seen = 0;
    const int32_t result = event_->PollFlags(bits, kOsEventWaitAny, &seen);
    return Finish(result, bits, clear, seen, flags);
}

int cCommTaskEvent::Read(uint32_t* flags)
{
    return event_->ReadFlags(flags) == kOsOk ? 1 : 0;
}

int cCommTaskEvent::Finish(int32_t result, uint32_t bits, bool clear, uint32_t seen, uint32_t* flags)
{
    if (flags != nullptr) {
        *flags = result == kOsOk ? seen : 0;
    }
    if (result != kOsOk) {
        return 0;
    }
    if (clear) {
        Clear(seen & bits);
    }
    return 1;
}
