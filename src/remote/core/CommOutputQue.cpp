#include "remote/core/CommOutputQue.h"

#include "remote/core/CommIoControl.h"
#include "remote/core/status/CommStatusReport.h"

#include <algorithm>
#include <cstring>

void cQXCommOutputQue::Init(cQXCommIoControl* io, cQXCommStatusReport* status)
{
    io_ = io;
    status_ = status;
    Reset();
}

void cQXCommOutputQue::Reset()
{
    writePosition_ = kDataStart;
    sendPosition_ = kDataStart;
    pending_ = 0;
    if (status_ != nullptr) {
        status_->UpdateStatusByteLocked(kMessageAvailable, true);
    }
}

int cQXCommOutputQue::Append(const void* source, uint32_t n, bool reverse, uint32_t unit)
{
    const auto* from = static_cast<const uint8_t*>(source);
    unit = std::max<uint32_t>(unit, 1);
    while (n > 0) {
        // A whole unit must fit before the end of the data area.
        if (kDataEnd - writePosition_ < std::min(n, unit)) {
            if (const int result = Flush(false); result != 0) {
                return result;
            }
            continue;
        }
        uint32_t take = std::min(n, kDataEnd - writePosition_);
        if (take >= unit) {
            take -= take % unit;
        }
        uint8_t* to = buffer_.data() + writePosition_;
        if (reverse && take >= unit) {
            for (uint32_t i = 0; i < take; i += unit) {
                std::reverse_copy(from + i, from + i + unit, to + i);
            }
        } else {
            std::memcpy(to, from, take);
        }
        to[take] = 0;
        const bool wasEmpty = pending_ == 0;
        writePosition_ += take;
        pending_ += take;
        from += take;
        n -= take;
        if (wasEmpty && take != 0 && status_ != nullptr) {
            status_->UpdateStatusByteLocked(kMessageAvailable, false);
        }
    }
    return 0;
}

int cQXCommOutputQue::Flush(bool end)
{
    uint32_t sent = 0;
    const uint32_t count = pending_;
    if (const int result = io_->WriteOutput(buffer_.data() + sendPosition_, count, &sent, end); result != 0) {
        return result;
    }
    if (sent >= count) {
        Sent(count);
        return 0;
    }
    return io_->WaitAfterWrite();
}

int cQXCommOutputQue::SendReply()
{
    if (const int result = AppendChar('\n'); result != 0) {
        return result;
    }
    return Flush(true);
}

void cQXCommOutputQue::Sent(uint32_t n)
{
    n = std::min(n, pending_);
    sendPosition_ += n;
    pending_ -= n;
    if (writePosition_ <= sendPosition_ || pending_ == 0) {
        Reset();
    }
}
