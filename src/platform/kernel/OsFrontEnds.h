#pragma once
// Front ends of kernel mailboxes, event-flag groups and semaphores. Each makes
// its implementation object through the factory on first use, once, whichever
// task comes first. The id given at
// construction serves CreateWithId only; after a by-name creation the kernel id
// is read with GetKernelId.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class cOSFactory;
class cQueueImp;
class cEventImp;
class cSemaphoreImp;

// The implementation object of a front end: made once, then read by any task.
template <typename Imp>
class LazyKernelImp {
public:
    template <typename Make>
    Imp* Ensure(Make make)
    {
        std::call_once(once_, [&] {
            owned_.reset(make());
            ready_.store(owned_.get(), std::memory_order_release);
        });
        return get();
    }
    // Null before the first Ensure.
    Imp* get() const { return ready_.load(std::memory_order_acquire); }
    Imp* operator->() const { return get(); }

private:
    std::once_flag once_;
    std::unique_ptr<Imp> owned_;
    std::atomic<Imp*> ready_{nullptr};
};

class cQueue {
public:
    cQueue(cOSFactory* factory, int32_t id);
    virtual ~cQueue();
    cQueue(const cQueue&) = delete;
    cQueue& operator=(const cQueue&) = delete;

    virtual int32_t CreateWithId(int32_t messageSize, int32_t slotCount);
    virtual int32_t CreateByName(const char* name, int32_t messageSize, int32_t slotCount);
    virtual int32_t Delete();
    virtual int32_t Send(const void* message, uint16_t length);
    virtual int32_t Receive(void* buffer, int32_t length, int32_t timeout, uint16_t* received,
                            uint16_t* reserved);
    virtual int32_t Poll(void* buffer, int32_t length, uint16_t* received, uint16_t* reserved);
    virtual int32_t GetKernelId() const;
    virtual int32_t GetLastLength();
    virtual int32_t IsEmpty();

private:
    cQueueImp* Imp();

    int32_t id_;
    LazyKernelImp<cQueueImp> imp_;
    cOSFactory* factory_;
};

class cEvent {
public:
    cEvent();
    cEvent(cOSFactory* factory, int32_t id);
    virtual ~cEvent();
    cEvent(const cEvent&) = delete;
    cEvent& operator=(const cEvent&) = delete;

    virtual int32_t CreateWithId();
    virtual int32_t CreateByName(const char* name);
    virtual int32_t Delete();
    virtual int32_t SetFlags(uint32_t bits);
    virtual int32_t SetFlagsFromInterrupt(uint32_t bits);
    virtual int32_t ClearFlags(uint32_t mask);
    virtual int32_t WaitFlags(uint32_t pattern, int32_t mode, uint32_t* flags, int32_t timeout);
    virtual int32_t PollFlags(uint32_t pattern, int32_t mode, uint32_t* flags);
    virtual int32_t ReadFlags(uint32_t* flags);
    virtual int32_t GetKernelId() const;

private:
    cEventImp* Imp();

    int32_t id_;
    LazyKernelImp<cEventImp> imp_;
    cOSFactory* factory_;
};

class cSemaphore {
public:
    cSemaphore(cOSFactory* factory, int32_t id);
    virtual ~cSemaphore();
    cSemaphore(const cSemaphore&) = delete;
    cSemaphore& operator=(const cSemaphore&) = delete;

    virtual int32_t CreateWithId();
    virtual int32_t CreateByName(const char* name);
    virtual int32_t Delete();
    virtual int32_t Wait(int32_t timeout);
    virtual int32_t Signal();
    virtual int32_t GetKernelId() const;

private:
    cSemaphoreImp* Imp();

    int32_t id_;
    LazyKernelImp<cSemaphoreImp> imp_;
    cOSFactory* factory_;
};
