#include "remote/core/CommMutex.h"

#include "platform/kernel/OsFrontEnds.h"

int cCommMutex::Lock()
{
    return semaphore_->Wait(-1);
}

int cCommMutex::Unlock()
{
    return semaphore_->Signal();
}
