#include "engine/lightsource/AcqNotifyPoster.h"

#include "params/GramFunctionRequest.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"

#include <atomic>

namespace {

constexpr uint32_t kAcqNotifyAnnounceBit = 0x1;

std::atomic<CAcqNotifyPoster*> installedAcqNotifyPoster{nullptr};

} // namespace

bool CKernelAcqNotifyPoster::IsFree()
{
    cQueue* queue = GetOsObjectRegistry()->GetQueue(queueId_());
    if (queue != nullptr && queue->IsEmpty() != 1) {
        return false;
    }
    cEvent* event = GetOsObjectRegistry()->GetEvent(eventId_());
    uint32_t flags = 0;
    return event == nullptr || event->ReadFlags(&flags) != 0 || (flags & kAcqNotifyAnnounceBit) == 0;
}

int32_t CKernelAcqNotifyPoster::Send(const GramFunctionRequest& request)
{
    cQueue* queue = GetOsObjectRegistry()->GetQueue(queueId_());
    return queue != nullptr ? queue->Send(&request, static_cast<uint16_t>(sizeof request)) : -1;
}

void CKernelAcqNotifyPoster::Announce()
{
    if (cEvent* event = GetOsObjectRegistry()->GetEvent(eventId_()); event != nullptr) {
        event->SetFlags(kAcqNotifyAnnounceBit);
    }
}

void SetAcqNotifyPoster(CAcqNotifyPoster* poster) { installedAcqNotifyPoster.store(poster); }

CAcqNotifyPoster* GetAcqNotifyPoster() { return installedAcqNotifyPoster.load(); }
