#include "platform/status/InstrumentStatus.h"

#include "platform/status/ReportJobSignal.h"
#include "platform/status/UserLog.h"

namespace {

constexpr uint32_t kBitCount = 64;
constexpr uint32_t kRemoteBits = 0xFFFFu;

std::atomic<RemoteStatusHook> remoteStatusHook{nullptr};
constinit CInstrumentStatus instrumentStatus;

} // namespace

void SetRemoteStatusHook(RemoteStatusHook hook)
{
    remoteStatusHook.store(hook);
}

CInstrumentStatus& GetInstrumentStatus()
{
    return instrumentStatus;
}

bool CInstrumentStatus::TestBit(uint32_t bit) const
{
    if (bit >= kBitCount) {
        return false;
    }
    return (words_[bit / 32].load() >> (bit % 32)) & 1u;
}

void CInstrumentStatus::SetBit(uint32_t bit)
{
    if (bit >= kBitCount) {
        return;
    }
    const uint32_t mask = 1u << (bit % 32);
    const uint32_t word = words_[bit / 32].fetch_or(mask) | mask;
    MirrorToRemote(bit < 32 ? word : words_[0].load());
}

void CInstrumentStatus::ClearBit(uint32_t bit)
{
    if (bit >= kBitCount) {
        return;
    }
    const uint32_t mask = 1u << (bit % 32);
    const uint32_t word = words_[bit / 32].fetch_and(~mask) & ~mask;
    MirrorToRemote(bit < 32 ? word : words_[0].load());
}

void CInstrumentStatus::WriteBit(uint32_t bit, bool value)
{
    if (value) {
        SetBit(bit);
    } else {
        ClearBit(bit);
    }
}

// Hands the remote registers the word this change produced. When another
// thread changed bits 0 to 15 meanwhile, its own push may have landed before
// this one; pushing again until the word holds still leaves the registers
// with the latest bits whatever order the pushes ran in.
void CInstrumentStatus::MirrorToRemote(uint32_t word0) const
{
    const RemoteStatusHook hook = remoteStatusHook.load();
    if (hook == nullptr) {
        return;
    }
    uint32_t pushed = word0 & kRemoteBits;
    for (;;) {
        hook(pushed);
        const uint32_t now = words_[0].load() & kRemoteBits;
        if (now == pushed) {
            return;
        }
        pushed = now;
    }
}

void CInstrumentStatus::Reset()
{
    words_[0].store(0);
    words_[1].store(0);
    deferredAlert_.store(0);
    fileAccessFlag_.store(0);
    operationEndAlarm_.store(1);
}

void CInstrumentStatus::WriteLogged(uint32_t bit, int32_t category, bool on)
{
    if (CUserLog* log = GetUserLog()) {
        log->TracePoint(category, on ? 1 : 0);
    }
    WriteBit(bit, on);
}

void CInstrumentStatus::WriteExclusive(uint32_t bit, uint32_t partner1, uint32_t partner2,
                                       bool on)
{
    WriteBit(bit, on);
    if (on) {
        ClearBit(partner1);
        ClearBit(partner2);
    }
}

// Bits 39 and 40 are written by different tasks; when one of them changes
// while bit 11 is being written, write bit 11 again so it ends as their OR.
void CInstrumentStatus::UpdateLightSourceOn()
{
    bool on = TestBit(39) || TestBit(40);
    for (;;) {
        WriteBit(11, on);
        const bool now = TestBit(39) || TestBit(40);
        if (now == on) {
            return;
        }
        on = now;
    }
}

void CInstrumentStatus::SetOpticalLightSourceOn(bool on)
{
    WriteBit(39, on);
    UpdateLightSourceOn();
}

void CInstrumentStatus::SetVisibleLightSourceOn(bool on)
{
    WriteBit(40, on);
    UpdateLightSourceOn();
}

const char* CInstrumentStatus::GetVersionText()
{
    return "R0.1.3.0";
}

void CInstrumentStatus::SetFileOperationPending(bool on)
{
    WriteBit(54, on);
    lumidoc::status::SignalReportJobChange();
}
