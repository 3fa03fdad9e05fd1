#pragma once
// An event-flag group as the remote core uses it: any-bit waits that clear
// only the matched bits when asked. Every operation answers 1 on success and
// 0 on failure.

#include <cstdint>

class cEvent;

class cQXCommTaskEvent {
public:
    static constexpr int32_t kForever = -1;

    virtual ~cQXCommTaskEvent() = default;
    virtual int Clear(uint32_t bits) = 0;
    virtual int Set(uint32_t bits) = 0;
    // Waits for any of the bits for at most timeout ms (-1 for ever, 0 only
    // polls); the flags seen go to flags.
    virtual int Wait(uint32_t bits, bool clear, int32_t timeout, uint32_t* flags) = 0;
    virtual int Poll(uint32_t bits, bool clear, uint32_t* flags) = 0;
    // The flags as they stand, without any wait.
    virtual int Read(uint32_t* flags) = 0;
};

class cCommTaskEvent : public cQXCommTaskEvent {
public:
    explicit cCommTaskEvent(cEvent* event) : event_(event) {}
    int Clear(uint32_t bits) override;
    int Set(uint32_t bits) override;
    int Wait(uint32_t bits, bool clear, int32_t timeout, uint32_t* flags) override;
    int Poll(uint32_t bits, bool clear, uint32_t* flags) override;
    int Read(uint32_t* flags) override;

private:
    int Finish(int32_t result, uint32_t bits, bool clear, uint32_t seen, uint32_t* flags);

    cEvent* event_;
};
