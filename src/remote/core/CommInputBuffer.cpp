#include "remote/core/CommInputBuffer.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommInputRefill.h"

void cQXCommInputBuffer::Init(cQXCommInputRefill* refill)
{
    refill_ = refill;
    Reset();
}

void cQXCommInputBuffer::Reset()
{
    endFlags_ = 0;
    writePosition_ = 0;
    readPosition_ = 0;
    count_ = 0;
}

int cQXCommInputBuffer::IsEmpty() const
{
    return (endFlags_ != 0 || count_ != 0) ? 0 : 1;
}

void cQXCommInputBuffer::WriteArea(uint8_t** address, uint32_t* room)
{
    // The room is measured from the write position (one byte is kept for the
    // terminating line feed), so a writer never passes the end of the buffer.
    const uint32_t free = kSize - 1 - writePosition_;
    *address = data_.data() + writePosition_;
    *room = free >= kWriteThreshold ? free : 0;
}

void cQXCommInputBuffer::Advance(uint32_t count)
{
    const uint32_t free = kSize - writePosition_;
    const uint32_t n = count < free ? count : free;
    writePosition_ += n;
    count_ += n;
}

void cQXCommInputBuffer::MarkEnd(uint32_t flags)
{
    endFlags_ |= flags;
    // A message that already ends with a line feed keeps it as its
    // terminator; a second one would read as a further, empty message.
    const bool endsWithLineFeed = count_ > 0 && writePosition_ > 0 && data_[writePosition_ - 1] == '\n';
    if ((flags & (kEndOfMessage | kEndSecondKind)) == 0) {
        return;
    }
    if (endsWithLineFeed) {
        endFlags_ |= kEndOwnLineFeed;
    } else if (writePosition_ < kSize) {
        data_[writePosition_++] = '\n';
        ++count_;
    }
}

int cQXCommInputBuffer::Refill()
{
    return refill_ != nullptr ? refill_->WaitAndDispatch() : remote_error::kKernelWaitFailed;
}

int cQXCommInputBuffer::GetChar(uint32_t* word)
{
    while (count_ == 0) {
        Reset();
        if (const int result = Refill(); result != 0) {
            return result;
        }
    }
    *word = data_[readPosition_++];
    --count_;
    if (readPosition_ < writePosition_) {
        return 0;
    }
    writePosition_ = 0;
    readPosition_ = 0;
    if (endFlags_ == 0) {
        return Refill();
    }
    if ((endFlags_ & kEndOfMessage) != 0) {
        *word |= kCharEndOfMessage;
    }
    if ((endFlags_ & kEndSecondKind) != 0) {
        *word |= kCharEndSecondKind;
    }
    if ((endFlags_ & kEndOwnLineFeed) != 0) {
        *word |= kCharOwnLineFeed;
    }
    endFlags_ = 0;
    return 0;
}
