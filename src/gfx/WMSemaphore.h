#pragma once
// Window locks and the factories that make them. Every lock is re-entered by
// the thread that holds it. The built-in lock is a recursive mutex; the
// instrument's (COtdrSemaphore) is an unnamed kernel semaphore.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class cWMSemaphore {
public:
    virtual ~cWMSemaphore() = default;
    // 0, or -1 when the lock could not be made.
    virtual int32_t Create() { return 0; }
    virtual int32_t Lock();
    virtual int32_t Unlock();

private:
    std::recursive_mutex mutex_;
};

class COtdrSemaphore : public cWMSemaphore {
public:
    int32_t Create() override;
    int32_t Lock() override;
    int32_t Unlock() override;

private:
    int32_t kernelId_ = -1;
};

// Keeps every lock it made (63 places are reserved; more are still made).
class cWMSemaphoreFactory {
public:
    virtual ~cWMSemaphoreFactory() = default;
    // A new lock owned by the factory (not yet created), or null.
    virtual cWMSemaphore* CreateSemaphore();
    // Deletes every lock the factory made.
    virtual void DestroyAll();

protected:
    cWMSemaphore* Keep(std::unique_ptr<cWMSemaphore> semaphore);

private:
    std::mutex listMutex_;
    std::vector<std::unique_ptr<cWMSemaphore>> semaphores_;
};

class COtdrSemaphoreFactory : public cWMSemaphoreFactory {
public:
    cWMSemaphore* CreateSemaphore() override;
};
