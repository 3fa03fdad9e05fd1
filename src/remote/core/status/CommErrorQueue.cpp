#include "remote/core/status/CommErrorQueue.h"

#include "remote/core/CommMutex.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/values/CommVarTextTypes.h"


int cQXCommErrorQueue::Store(int32_t number, const char* text)
{
    if (Filtered(number)) {
        return 0;
    }
    std::array<char, kTextBytes> entry{};
    if (text != nullptr) {
        CopyPrintable(text, entry.data());
    }
    return StoreEntry(number, entry.data());
}

int cQXCommErrorQueue::StoreEntry(int32_t number, const char* entryText)
{
    CommLock guard(lock_);
    int result = 0;
    if (count_ >= kEntryCount) {
        // The newest entry says the queue overflowed; this error is lost.
        numbers_[writeIndex_] = kQueueOverflow;
        CopyPrintable(ErrorText(kQueueOverflow), texts_[writeIndex_].data());
        result = kQueueOverflow;
    } else {
        ++count_;
        writeIndex_ = (writeIndex_ + 1) & (kEntryCount - 1);
        numbers_[writeIndex_] = number;
        CopyPrintable(entryText, texts_[writeIndex_].data());
    }
    UpdateStatus(number);
    return result;
}

// Error queue lock, then the status registers' lock.
void cQXCommErrorQueue::UpdateStatus(int32_t number)
{
    if (status_ == nullptr) {
        return;
    }
    status_->UpdateStatusByteLocked(status_bits::kErrorAvailable, false);
    if (number < 100 || number == kQueueOverflow) {
        return;
    }
    uint8_t bit = status_bits::kDeviceError;
    if (number <= 199) {
        bit = status_bits::kCommandError;
    } else if (number <= 299) {
        bit = status_bits::kExecutionError;
    } else if (number >= 400 && number <= 440) {
        bit = status_bits::kQueryError;
    }
    status_->SetStandardEventLocked(bit, false);
}

void cQXCommErrorQueue::ForwardToOthers(int32_t number, const char* text)
{
    if (list_ == nullptr) {
        return;
    }
    list_->ForEach([&](cQXCommErrorQueue& queue) {
        if (&queue != this) {
            queue.Store(number, text);
        }
    });
}

uint16_t cQXCommErrorQueue::Count() const
{
    CommLock guard(lock_);
    return count_;
}

void cQXCommErrorQueue::Clear()
{
    numbers_.fill(0);
    for (auto& text : texts_) {
        text[0] = '\0';
    }
    count_ = 0;
    writeIndex_ = 0;
    readIndex_ = 0;
}

void cQXCommErrorQueue::Reset()
{
    CommLock guard(lock_);
    Clear();
    if (status_ != nullptr) {
        status_->UpdateStatusByteLocked(status_bits::kErrorAvailable, true);
    }
}

void cQXCommErrorQueue::Pop(int32_t* number, char* out)
{
    CommLock guard(lock_);
    if (count_ > 0) {
        readIndex_ = (readIndex_ + 1) & (kEntryCount - 1);
        --count_;
        *number = numbers_[readIndex_];
        CopyPrintable(texts_[readIndex_].data(), out);
    } else {
        *number = 0;
        CopyPrintable(ErrorText(0), out);
    }
    if (count_ == 0 && status_ != nullptr) {
        status_->UpdateStatusByteLocked(status_bits::kErrorAvailable, true);
    }
}

uint32_t cQXCommErrorQueue::CopyPrintable(const char* text, char* out)
{
    uint32_t copied = 0;
    for (const char* p = text; *p != '\0' && copied < kTextLimit; ++p) {
        if (*p >= ' ' && *p <= '~') {
            out[copied++] = *p;
        }
    }
    out[copied] = '\0';
    return copied;
}

uint32_t cQXCommErrorQueue::FormatQuoted(const char* text, char* out, size_t capacity)
{
    std::array<char, kTextBytes> printable{};
    CopyPrintable(text, printable.data());
    return WriteQuotedText(printable.data(), out, capacity);
}

ErrorQueueList& GetErrorQueueList()
{
    static ErrorQueueList list;
    return list;
}
