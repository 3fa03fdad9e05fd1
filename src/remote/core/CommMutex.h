#pragma once
// The locks of the remote core: plain binary kernel semaphores, taken
// without time-out. CommLock holds one for a scope (no lock when null).

#include <cstdint>

class cSemaphore;

class cQXMutex {
public:
    virtual ~cQXMutex() = default;
    virtual int Lock() = 0;
    virtual int Unlock() = 0;
};

class cCommMutex : public cQXMutex {
public:
    explicit cCommMutex(cSemaphore* semaphore) : semaphore_(semaphore) {}
    int Lock() override;
    int Unlock() override;

private:
    cSemaphore* semaphore_;
};

class CommLock {
public:
    explicit CommLock(cQXMutex* mutex) : mutex_(mutex)
    {
        if (mutex_ != nullptr) {
            mutex_->Lock();
        }
    }
    ~CommLock()
    {
        if (mutex_ != nullptr) {
            mutex_->Unlock();
        }
    }
    CommLock(const CommLock&) = delete;
    CommLock& operator=(const CommLock&) = delete;

private:
    cQXMutex* mutex_;
};
