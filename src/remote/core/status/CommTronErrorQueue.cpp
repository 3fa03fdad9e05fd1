/*
 * Turns an error number and an optional detail text into one queue entry. Post runs Store first
 * and then hands the same number and raw text to the other queues; Store drops filtered numbers,
 * joins the two texts and gives the entry to StoreEntry.
 */
#include "remote/core/status/CommTronErrorQueue.h"

#include "remote/core/status/CommErrorTexts.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/CommMutex.h"

#include <algorithm>
#include <cstring>

int cQXCommTronErrorQueue::Post(int32_t number, const char* text)
{
    // A filtered number gives 0 here and is still forwarded.
    const int result = Store(number, text);
    ForwardToOthers(number, text);
    return result;
}

int cQXCommTronErrorQueue::Store(int32_t number, const char* text)
{
    if (Filtered(number)) {
        return 0;
    }
    std::array<char, kTextBytes> entry{};
    uint32_t length = CopyPrintable(ErrorText(number), entry.data());
    if (text != nullptr && text[0] != '\0' && length < kTextLimit) {
        entry[length++] = ';';
        std::array<char, kTextBytes> printable{};
        // The separator is already counted in length, so both texts together stay within
        // kTextLimit and a longer detail is cut.
        const uint32_t added = std::min(CopyPrintable(text, printable.data()), kTextLimit - length);
        std::memcpy(entry.data() + length, printable.data(), added);
        entry[length + added] = '\0';
    }
    return StoreEntry(number, entry.data());
}

const char* cQXCommTronErrorQueue::ErrorText(int32_t number) const
{
    return CommErrorText(number, ErrorTextSet::Remote);
}

cQXCommTronErrorQueue& GetRemoteErrorQueue()
{
    static cQXCommTronErrorQueue queue(&GetErrorQueueLock(), &GetCommStatusReport(), &GetErrorQueueList());
    return queue;
}
