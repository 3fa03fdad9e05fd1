#pragma once
// First-in first-out queues of remote error numbers (stored without sign)
// with their texts, 64 entries each. A queue keeps the error-available bit
// of the status byte and the error bits of the standard event register.
// Queues registered in one ErrorQueueList are joined: a post to one is also
// stored in the others.

#include "remote/core/CommSlotList.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

class cQXMutex;
class cQXCommStatusReport;
class cQXCommErrorQueue;

// At most 20 queues.
using ErrorQueueList = CommSlotList<cQXCommErrorQueue, 20>;

class cQXCommErrorQueue {
public:
    static constexpr uint16_t kEntryCount = 64;
    static constexpr size_t kTextBytes = 357;                 // 356 characters and the terminator
    static constexpr uint32_t kTextLimit = kTextBytes - 1;
    static constexpr int32_t kQueueOverflow = 350;

    // lock, status registers and list may be null.
    cQXCommErrorQueue(cQXMutex* lock, cQXCommStatusReport* status, ErrorQueueList* list)
        : lock_(lock), status_(status), list_(list)
    {
    }
    virtual ~cQXCommErrorQueue() = default;
    cQXCommErrorQueue(const cQXCommErrorQueue&) = delete;
    cQXCommErrorQueue& operator=(const cQXCommErrorQueue&) = delete;

    // Stores into this queue and then into every other queue of its list.
    virtual int Post(int32_t number, const char* text) = 0;
    // 0, or 350 when the queue was full (the newest entry then reads 350).
    // With report-events off, numbers 1 to 99 are not stored.
    virtual int Store(int32_t number, const char* text);
    virtual void Clear();
    // Copies the characters from space to tilde (at most 356), terminates;
    // the number copied. out holds kTextBytes.
    static uint32_t CopyPrintable(const char* text, char* out);
    virtual const char* ErrorText(int32_t number) const = 0;
    // Clear under the lock, and the error-available bit cleared.
    virtual void Reset();
    // The oldest entry, or 0 and "No error"; out holds kTextBytes.
    virtual void Pop(int32_t* number, char* out);
    // The printable text between double quotes, embedded quotes doubled,
    // cut to the capacity; its length.
    static uint32_t FormatQuoted(const char* text, char* out, size_t capacity);

    void SetReportEvents(bool on) { reportEvents_ = on; }
    void SetMessageText(bool on) { messageText_ = on; }
    void SetThirdFlag(bool on) { thirdFlag_ = on; }
    bool ReportEvents() const { return reportEvents_; }
    bool MessageText() const { return messageText_; }
    bool ThirdFlag() const { return thirdFlag_; }
    uint16_t Count() const;

protected:
    bool Filtered(int32_t number) const { return !reportEvents_ && number >= 1 && number <= 99; }
    // Stores the number with its entry text under the lock, then the status bits.
    int StoreEntry(int32_t number, const char* entryText);
    // Stores into every other queue of the list.
    void ForwardToOthers(int32_t number, const char* text);

private:
    void UpdateStatus(int32_t number);

    uint16_t count_ = 0;
    uint16_t writeIndex_ = 0;
    uint16_t readIndex_ = 0;
    std::array<int32_t, kEntryCount> numbers_{};
    std::array<std::array<char, kTextBytes>, kEntryCount> texts_{};
    std::atomic<bool> reportEvents_ = true;
    std::atomic<bool> messageText_ = true;
    std::atomic<bool> thirdFlag_ = true;
    cQXMutex* lock_;
    cQXCommStatusReport* status_;
    ErrorQueueList* list_;
};

ErrorQueueList& GetErrorQueueList();
