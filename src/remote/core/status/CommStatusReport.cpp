#include "remote/core/status/CommStatusReport.h"

#include "platform/status/InstrumentStatus.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommIoControl.h"
#include "remote/core/CommMutex.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/CommSlotList.h"
#include "remote/core/CommTaskEvent.h"


namespace {

// The status registers that follow the instrument status.
CommSlotList<cQXCommStatusReport, 10> g_statusBlockList;

constexpr std::array<uint8_t, cQXCommStatusReport::kRegisterCount> kSummaryBits = {
    status_bits::kSummary0, status_bits::kSummary1, status_bits::kSummary2, status_bits::kSummary3};

// Service-request notice states.
constexpr int32_t kNoticeRequestSet = 1;
constexpr int32_t kNoticeChanged = 0;
constexpr int32_t kNoticeRequestCleared = -1;

} // namespace

void cQXCommStatusReport::Bind(cQXMutex* lock, cQXCommTaskEvent* statusEvent)
{
    lock_ = lock;
    statusEvent_ = statusEvent;
}

void cQXCommStatusReport::AttachReplyPath(cQXCommQueryFormat* format, cQXCommIoControl* io)
{
    CommLock guard(lock_);
    format_ = format;
    io_ = io;
    Notify(kNoticeRequestCleared);
}

void cQXCommStatusReport::Notify(int32_t state)
{
    if (io_ != nullptr) {
        io_->NotifyServiceRequest(state, statusByte_);
    }
}

void cQXCommStatusReport::UpdateStatusByte(uint8_t bits, bool clear)
{
    using namespace status_bits;
    if (!clear) {
        const uint8_t added = bits & ~statusByte_;
        if (added == 0) {
            return;
        }
        statusByte_ |= added;
        if ((added & serviceRequestEnable_) != 0) {
            statusByte_ |= kRequestService;
            Notify(kNoticeRequestSet);
        } else {
            Notify((added & kRequestService) != 0 ? kNoticeRequestSet : kNoticeChanged);
        }
        return;
    }
    const uint8_t removed = bits & statusByte_;
    if (removed == 0) {
        return;
    }
    statusByte_ &= ~removed;
    if ((statusByte_ & ~kRequestService) == 0) {
        statusByte_ = 0;
        Notify(kNoticeRequestCleared);
    } else {
        Notify((removed & kRequestService) != 0 ? kNoticeRequestCleared : kNoticeChanged);
    }
}

void cQXCommStatusReport::UpdateStatusByteLocked(uint8_t bits, bool clear)
{
    CommLock guard(lock_);
    UpdateStatusByte(bits, clear);
}

uint8_t cQXCommStatusReport::ReadStatusByte()
{
    CommLock guard(lock_);
    const bool request = (statusByte_ & serviceRequestEnable_) != 0;
    return static_cast<uint8_t>((statusByte_ & ~status_bits::kRequestService) |
                                (request ? status_bits::kRequestService : 0));
}

uint8_t cQXCommStatusReport::SerialPoll()
{
    CommLock guard(lock_);
    const uint8_t value = statusByte_;
    if ((value & status_bits::kRequestService) != 0) {
        UpdateStatusByte(status_bits::kRequestService, true);
    }
    return value;
}

uint8_t cQXCommStatusReport::ReadServiceRequestEnable()
{
    CommLock guard(lock_);
    return serviceRequestEnable_;
}

void cQXCommStatusReport::SetServiceRequestEnable(uint8_t value)
{
    CommLock guard(lock_);
    const uint8_t enable = value & static_cast<uint8_t>(~status_bits::kRequestService);
    const uint8_t newlyEnabled = enable & ~serviceRequestEnable_;
    serviceRequestEnable_ = enable;
    if ((newlyEnabled & statusByte_) != 0) {
        UpdateStatusByte(status_bits::kRequestService, false);
    }
}

uint8_t cQXCommStatusReport::ReadStandardEventEnable()
{
    CommLock guard(lock_);
    return standardEventEnable_;
}

void cQXCommStatusReport::SetStandardEventEnable(uint8_t value)
{
    CommLock guard(lock_);
    const uint8_t newlyEnabled = value & ~standardEventEnable_;
    standardEventEnable_ = value;
    if ((newlyEnabled & standardEvent_) != 0) {
        UpdateStatusByte(status_bits::kEventSummary, false);
    }
}

uint8_t cQXCommStatusReport::ReadAndClearStandardEvent()
{
    CommLock guard(lock_);
    const uint8_t value = standardEvent_;
    standardEvent_ = 0;
    UpdateStatusByte(status_bits::kEventSummary, true);
    return value;
}

void cQXCommStatusReport::SetStandardEvent(uint8_t bits, bool clear)
{
    if (!clear) {
        const uint8_t added = bits & ~standardEvent_;
        standardEvent_ |= bits;
        if ((added & standardEventEnable_) != 0) {
            UpdateStatusByte(status_bits::kEventSummary, false);
        }
        return;
    }
    standardEvent_ &= ~bits;
    if (standardEvent_ == 0) {
        UpdateStatusByte(status_bits::kEventSummary, true);
    }
}

void cQXCommStatusReport::SetStandardEventLocked(uint8_t bits, bool clear)
{
    CommLock guard(lock_);
    SetStandardEvent(bits, clear);
}

uint16_t cQXCommStatusReport::ReadEventEnable(int index)
{
    CommLock guard(lock_);
    return ValidIndex(index) ? registers_[index].enable : 0;
}

void cQXCommStatusReport::SetEventEnable(int index, uint16_t value)
{
    if (!ValidIndex(index)) {
        return;
    }
    CommLock guard(lock_);
    EventRegister& reg = registers_[index];
    const uint16_t newlyEnabled = value & ~reg.enable;
    reg.enable = value;
    if ((newlyEnabled & reg.event) != 0) {
        UpdateStatusByte(kSummaryBits[index], false);
    }
}

uint16_t cQXCommStatusReport::ReadAndClearEvent(int index)
{
    if (!ValidIndex(index)) {
        return 0;
    }
    CommLock guard(lock_);
    const uint16_t value = registers_[index].event;
    registers_[index].event = 0;
    UpdateStatusByte(kSummaryBits[index], true);
    return value;
}

uint16_t cQXCommStatusReport::ReadCondition(int index)
{
    CommLock guard(lock_);
    return ValidIndex(index) ? registers_[index].condition : 0;
}

void cQXCommStatusReport::SetFilter(int index, int bit, uint16_t value)
{
    if (!ValidIndex(index) || bit < 0 || bit >= 16) {
        return;
    }
    CommLock guard(lock_);
    registers_[index].filters[bit] = value;
}

uint16_t cQXCommStatusReport::ReadFilter(int index, int bit)
{
    if (!ValidIndex(index) || bit < 0 || bit >= 16) {
        return kFilterNever;
    }
    CommLock guard(lock_);
    return registers_[index].filters[bit];
}

void cQXCommStatusReport::SetEventBits(int index, uint16_t bits, bool clear)
{
    if (!ValidIndex(index)) {
        return;
    }
    CommLock guard(lock_);
    SetEventBitsUnlocked(index, bits, clear);
}

void cQXCommStatusReport::SetEventBitsUnlocked(int index, uint16_t bits, bool clear)
{
    EventRegister& reg = registers_[index];
    if (!clear) {
        const uint16_t added = bits & ~reg.event;
        reg.event |= bits;
        if ((added & reg.enable) != 0) {
            UpdateStatusByte(kSummaryBits[index], false);
        }
        return;
    }
    reg.event &= ~bits;
    if (reg.event == 0) {
        UpdateStatusByte(kSummaryBits[index], true);
    }
}

void cQXCommStatusReport::UpdateCondition(int index, uint16_t bits, bool clear)
{
    if (!ValidIndex(index)) {
        return;
    }
    CommLock guard(lock_);
    UpdateConditionUnlocked(index, bits, clear);
}

void cQXCommStatusReport::SetConditionBits(uint16_t bits, bool clear)
{
    UpdateCondition(0, bits, clear);
}

void cQXCommStatusReport::UpdateConditionUnlocked(int index, uint16_t bits, bool clear)
{
    EventRegister& reg = registers_[index];
    const uint16_t before = reg.condition;
    const uint16_t after = clear ? before & ~bits : before | bits;
    if (after == before) {
        return;
    }
    reg.condition = after;
    const uint16_t changed = before ^ after;
    uint16_t events = 0;
    for (int n = 0; n < 16; ++n) {
        const uint16_t mask = static_cast<uint16_t>(1u << n);
        if ((changed & mask) == 0) {
            continue;
        }
        const uint16_t filter = reg.filters[n];
        const bool rising = (after & mask) != 0;
        if ((rising && (filter == kFilterRising || filter == kFilterBoth)) ||
            (!rising && (filter == kFilterFalling || filter == kFilterBoth))) {
            events |= mask;
        }
    }
    if (events != reg.event) {
        SetEventBitsUnlocked(index, events, false);
    }
    if (index == 0) {
        CheckOpc();
        if (statusEvent_ != nullptr) {
            statusEvent_->Set(status_bits::kStatusChanged);
        }
    }
}

bool cQXCommStatusReport::OperationsPending() const
{
    return (registers_[0].condition & pendingMask_) != 0;
}

void cQXCommStatusReport::CheckOpc()
{
    if (opcArmed_ != 0 && !OperationsPending()) {
        opcArmed_ = 0;
        SetStandardEvent(status_bits::kOperationComplete, false);
    }
}

void cQXCommStatusReport::ClearStatus()
{
    using namespace status_bits;
    CommLock guard(lock_);
    standardEvent_ = 0;
    for (EventRegister& reg : registers_) {
        reg.event = 0;
    }
    UpdateStatusByte(kEventSummary | kSummary0 | kSummary1 | kSummary2 | kSummary3, true);
}

void cQXCommStatusReport::EndSession()
{
    using namespace status_bits;
    CommLock guard(lock_);
    serviceRequestEnable_ = 0;
    standardEvent_ = 0;
    standardEventEnable_ = 0;
    for (EventRegister& reg : registers_) {
        const uint16_t condition = reg.condition;
        reg = EventRegister{};
        reg.condition = condition;
    }
    overlapMask_ = 0xFFFF;
    pendingMask_ = 0xFFFF;
    opcArmed_ = 0;
    opcQueryPending_ = 0;
    UpdateStatusByte(kEventSummary | kSummary0 | kSummary1 | kSummary2 | kSummary3 | kRequestService, true);
}

void cQXCommStatusReport::CancelOpc()
{
    CommLock guard(lock_);
    opcArmed_ = 0;
}

void cQXCommStatusReport::CancelOpcQuery()
{
    CommLock guard(lock_);
    opcQueryPending_ = 0;
}

void cQXCommStatusReport::ArmOpc()
{
    CommLock guard(lock_);
    opcArmed_ = 1;
    CheckOpc();
}

int cQXCommStatusReport::QueryOpc()
{
    {
        CommLock guard(lock_);
        opcQueryPending_ = 1;
        if (OperationsPending()) {
            return 0;
        }
        opcQueryPending_ = 0;
    }
    // The reply goes to the output queue, which takes the lock itself.
    return format_ != nullptr ? format_->WriteOperationComplete() : 0;
}

int cQXCommStatusReport::WaitForChange(std::chrono::steady_clock::time_point deadline, bool limited)
{
    if (statusEvent_ == nullptr) {
        return remote_error::kKernelWaitFailed;
    }
    int32_t timeout = cQXCommTaskEvent::kForever;
    if (limited) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return kStatusWaitRanOut;
        }
        timeout = int32_t(std::min<int64_t>(left.count(), INT32_MAX));
    }
    statusEvent_->Clear(status_bits::kStatusChanged);
    if (lock_ != nullptr) {
        lock_->Unlock();
    }
    uint32_t flags = 0;
    const int woken = statusEvent_->Wait(status_bits::kStatusWaitEvents, false, timeout, &flags);
    if (lock_ != nullptr) {
        lock_->Lock();
    }
    if (woken == 0) {
        return limited && std::chrono::steady_clock::now() >= deadline ? kStatusWaitRanOut
                                                                        : remote_error::kKernelWaitFailed;
    }
    return (flags & status_bits::kInterfaceWakeEvents) != 0 ? kStatusWaitInterrupted : 0;
}

template <typename Done>
int cQXCommStatusReport::WaitUntil(Done done, int32_t limitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(limitMs, 0));
    CommLock guard(lock_);
    while (!done()) {
        if (const int result = WaitForChange(deadline, limitMs >= 0); result != 0) {
            return result;
        }
    }
    return 0;
}

int cQXCommStatusReport::WaitAll()
{
    return WaitUntil([this] { return !OperationsPending(); });
}

int cQXCommStatusReport::WaitOverlap()
{
    return WaitUntil([this] { return (registers_[0].condition & ~overlapMask_) == 0; });
}

int cQXCommStatusReport::WaitEvent(uint16_t mask, int32_t limitMs)
{
    return WaitUntil([this, mask] { return (registers_[0].event & mask) != 0; }, limitMs);
}

int cQXCommStatusReport::WaitOperations(int32_t kind)
{
    bool reply = false;
    const int result = WaitUntil([&] {
        if (opcQueryPending_ == 0) {
            return true;
        }
        if (!OperationsPending()) {
            opcQueryPending_ = 0;
            reply = true;
            return true;
        }
        return (kind & 0x100) == 0;
    });
    if (result != 0 || !reply) {
        return result;
    }
    return format_ != nullptr ? format_->WriteOperationComplete() : 0;
}

uint16_t cQXCommStatusReport::ReadOverlapMask()
{
    CommLock guard(lock_);
    return overlapMask_;
}

void cQXCommStatusReport::SetOverlapMask(uint16_t value)
{
    CommLock guard(lock_);
    overlapMask_ = value;
}

uint16_t cQXCommStatusReport::ReadPendingMask()
{
    CommLock guard(lock_);
    return pendingMask_;
}

void cQXCommStatusReport::SetPendingMask(uint16_t value)
{
    CommLock guard(lock_);
    pendingMask_ = value;
}

uint16_t cQXCommStatusReport::ReadPendingStatus()
{
    return ReadCondition(0);
}

bool cQXCommStatusReport::AddToStatusBlockList(cQXCommStatusReport* block)
{
    if (!g_statusBlockList.Add(block)) {
        return false;
    }
    SetRemoteStatusHook(&cQXCommStatusReport::PushInstrumentStatus);
    return true;
}

void cQXCommStatusReport::RemoveFromStatusBlockList(cQXCommStatusReport* block)
{
    g_statusBlockList.Remove(block);
}

int32_t cQXCommStatusReport::PushInstrumentStatus(uint32_t word)
{
    const auto bits = static_cast<uint16_t>(word & 0xFFFFu);
    g_statusBlockList.ForEach([bits](cQXCommStatusReport& block) {
        const uint16_t differing = bits ^ block.ReadCondition(0);
        for (int n = 0; n < 16; ++n) {
            const auto mask = static_cast<uint16_t>(1u << n);
            if ((differing & mask) != 0) {
                block.SetConditionBits(mask, (bits & mask) == 0);
            }
        }
    });
    return 0;
}

cQXCommStatusReport& GetCommStatusReport()
{
    static cQXCommStatusReport report;
    return report;
}
