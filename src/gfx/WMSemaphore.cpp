/*
 * Implements the window locks over a recursive mutex or a kernel semaphore, and the factories that
 * own them. CreateSemaphore only builds the object, so Create must succeed before a kernel lock
 * can be taken; until then its Lock and Unlock return -1.
 */
#include "gfx/WMSemaphore.h"

#include "platform/kernel/Kernel.h"

namespace {
constexpr size_t kWMSemaphoreListPlaces = 63;
}

int32_t cWMSemaphore::Lock()
{
    mutex_.lock();
    return 0;
}

int32_t cWMSemaphore::Unlock()
{
    mutex_.unlock();
    return 0;
}

int32_t COtdrSemaphore::Create()
{
    kernelId_ = OsCreateSemaphore(nullptr);
    return kernelId_ >= 1 ? 0 : -1;
}

int32_t COtdrSemaphore::Lock()
{
    return kernelId_ >= 1 && OsWaitSemaphore(kernelId_, 0) == 0 ? 0 : -1;
}

int32_t COtdrSemaphore::Unlock()
{
    return kernelId_ >= 1 && OsSignalSemaphore(kernelId_) == 0 ? 0 : -1;
}

cWMSemaphore* cWMSemaphoreFactory::CreateSemaphore()
{
    return Keep(std::make_unique<cWMSemaphore>());
}

void cWMSemaphoreFactory::DestroyAll()
{
    std::lock_guard lock(listMutex_);
    semaphores_.clear();
}

cWMSemaphore* cWMSemaphoreFactory::Keep(std::unique_ptr<cWMSemaphore> semaphore)
{
    std::lock_guard lock(listMutex_);
    if (semaphores_.capacity() < kWMSemaphoreListPlaces) {
        semaphores_.reserve(kWMSemaphoreListPlaces);
    }
    semaphores_.push_back(std::move(semaphore));
    // The list may move its pointers when it grows, but the lock itself stays in place, so the
    // returned address holds until DestroyAll or the factory's end.
    return semaphores_.back().get();
}

cWMSemaphore* COtdrSemaphoreFactory::CreateSemaphore()
{
    return Keep(std::make_unique<COtdrSemaphore>());
}
