/*
 * Forwards queue, event and semaphore operations to an implementation object made when an
 * operation first needs it. Imp() runs Ensure, which calls the factory at most once per front end,
 * and the call then goes on through imp_. If there is no object, the operation returns a fixed
 * value and the kernel is not reached. CreateWithId or CreateByName has to come before the other
 * operations, because until then the implementation object holds kernel id 0.
 */
#include "platform/kernel/OsFrontEnds.h"

#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsImplementations.h"

namespace {

// Makes the implementation object on first use; null without a factory or
// when memory ran out.
template <typename Imp, typename Make>
Imp* Ensure(LazyKernelImp<Imp>& imp, cOSFactory* factory, Make make)
{
    // A null result also completes the call_once in LazyKernelImp. A front end that got null the
    // first time therefore stays without an object, and its later operations do not try again.
    return imp.Ensure([&]() -> Imp* { return factory != nullptr ? (factory->*make)() : nullptr; });
}

// One body for the three GetKernelId operations.
int32_t KernelIdOf(const cOSCompornent* imp)
{
    // Does not make the object, so a front end not yet used answers 0.
    return imp != nullptr ? imp->GetKernelId() : 0;
}

// 16-bit out-value of a receive; the reserved one is always 0.
void StoreReceived(int32_t received, uint16_t* out, uint16_t* reserved)
{
    // Keeps the low 16 bits of the count: 300 is stored as 300, 65541 as 5. Either pointer may be
    // null when the caller does not want that value.
    if (out != nullptr) {
        *out = static_cast<uint16_t>(received);
    }
    if (reserved != nullptr) {
        *reserved = 0;
    }
}

} // namespace

// ---- cQueue -------------------------------------------------------------------

cQueue::cQueue(cOSFactory* factory, int32_t id) : id_(id), factory_(factory) {}
// Defined here rather than in the header, where cQueueImp is only declared: the unique_ptr inside
// imp_ needs the complete type to delete it. The other two front ends do the same.
cQueue::~cQueue() = default;

cQueueImp* cQueue::Imp()
{
    return Ensure(imp_, factory_, &cOSFactory::NewQueueImp);
}

int32_t cQueue::CreateWithId(int32_t messageSize, int32_t slotCount)
{
    // Imp() must run first, since imp_ holds null until then and the arrow would follow that null.
    // The operations below repeat this pattern.
    return Imp() ? imp_->CreateWithId(id_, messageSize, slotCount) : kOsErrNoFreeQueue;
}

int32_t cQueue::CreateByName(const char* name, int32_t messageSize, int32_t slotCount)
{
    return Imp() ? imp_->CreateByName(name, messageSize, slotCount) : kOsErrNoFreeQueue;
}

int32_t cQueue::Delete()
{
    // Deletes the kernel queue but keeps the implementation object and its kernel id, so
    // GetKernelId still answers the old id and a new create call can follow.
    return Imp() ? imp_->Delete() : kOsErrNoFreeQueue;
}

int32_t cQueue::Send(const void* message, uint16_t length)
{
    return Imp() ? imp_->Send(message, length) : kOsErrQueueSend;
}

int32_t cQueue::Receive(void* buffer, int32_t length, int32_t timeout, uint16_t* received,
                        uint16_t* reserved)
{
    // This early return leaves both out-values untouched; past it they are written even when the
    // receive fails.
    if (!Imp()) {
        return kOsErrQueueTimeout;
    }
    // Starts at 0 so that a receive that sets no count reports a length of 0.
    int32_t count = 0;
    int32_t rc = imp_->Receive(buffer, length, timeout, &count);
    StoreReceived(count, received, reserved);
    return rc;
}

int32_t cQueue::Poll(void* buffer, int32_t length, uint16_t* received, uint16_t* reserved)
{
    if (!Imp()) {
        return kOsErrQueueTimeout;
    }
    int32_t count = 0;
    int32_t rc = imp_->Poll(buffer, length, &count);
    StoreReceived(count, received, reserved);
    return rc;
}

int32_t cQueue::GetKernelId() const
{
    return KernelIdOf(imp_.get());
}

int32_t cQueue::GetLastLength()
{
    return Imp() ? imp_->GetLastLength() : 0;
}

int32_t cQueue::IsEmpty()
{
    // Without an implementation object the answer is 0, the same as for a queue that is not empty.
    return Imp() ? imp_->IsEmpty() : 0;
}

// ---- cEvent -------------------------------------------------------------------

cEvent::cEvent() : cEvent(GetOsFactory(), -1) {}
// The default constructor arrives here with the shared factory and id -1. CreateByName does not
// use that id, but CreateWithId would hand -1 to the kernel.
cEvent::cEvent(cOSFactory* factory, int32_t id) : id_(id), factory_(factory) {}
cEvent::~cEvent() = default;

cEventImp* cEvent::Imp()
{
    return Ensure(imp_, factory_, &cOSFactory::NewEventImp);
}

int32_t cEvent::CreateWithId()
{
    return Imp() ? imp_->CreateWithId(id_) : kOsErrNoFreeEvent;
}

int32_t cEvent::CreateByName(const char* name)
{
    return Imp() ? imp_->CreateByName(name) : kOsErrNoFreeEvent;
}

int32_t cEvent::Delete()
{
    return Imp() ? imp_->Delete() : kOsErrNoFreeEvent;
}

int32_t cEvent::SetFlags(uint32_t bits)
{
    return Imp() ? imp_->SetFlags(bits) : kOsErrEventNone;
}

int32_t cEvent::SetFlagsFromInterrupt(uint32_t bits)
{
    return Imp() ? imp_->SetFlagsFromInterrupt(bits) : kOsErrEventNone;
}

int32_t cEvent::ClearFlags(uint32_t mask)
{
    return Imp() ? imp_->ClearFlags(mask) : kOsErrEventNone;
}

int32_t cEvent::WaitFlags(uint32_t pattern, int32_t mode, uint32_t* flags, int32_t timeout)
{
    return Imp() ? imp_->WaitFlags(pattern, mode, flags, timeout) : kOsErrEventNone;
}

int32_t cEvent::PollFlags(uint32_t pattern, int32_t mode, uint32_t* flags)
{
    return Imp() ? imp_->PollFlags(pattern, mode, flags) : kOsErrEventNone;
}

int32_t cEvent::ReadFlags(uint32_t* flags)
{
    return Imp() ? imp_->ReadFlags(flags) : kOsErrEventNone;
}

int32_t cEvent::GetKernelId() const
{
    return KernelIdOf(imp_.get());
}

// ---- cSemaphore -----------------------------------------------------------------

cSemaphore::cSemaphore(cOSFactory* factory, int32_t id) : id_(id), factory_(factory) {}
cSemaphore::~cSemaphore() = default;

cSemaphoreImp* cSemaphore::Imp()
{
    return Ensure(imp_, factory_, &cOSFactory::NewSemaphoreImp);
}

int32_t cSemaphore::CreateWithId()
{
    return Imp() ? imp_->CreateWithId(id_) : kOsErrNoFreeSemaphore;
}

int32_t cSemaphore::CreateByName(const char* name)
{
    return Imp() ? imp_->CreateByName(name) : kOsErrNoFreeSemaphore;
}

int32_t cSemaphore::Delete()
{
    return Imp() ? imp_->Delete() : kOsErrNoFreeSemaphore;
}

int32_t cSemaphore::Wait(int32_t timeout)
{
    // Without an implementation object the timeout code comes back at once, whatever timeout was
    // asked for.
    return Imp() ? imp_->Wait(timeout) : kOsErrSemaphoreTimeout;
}

int32_t cSemaphore::Signal()
{
    return Imp() ? imp_->Signal() : kOsErrSemaphoreRelease;
}

int32_t cSemaphore::GetKernelId() const
{
    return KernelIdOf(imp_.get());
}
