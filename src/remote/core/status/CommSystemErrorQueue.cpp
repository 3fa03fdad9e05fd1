#include "remote/core/status/CommSystemErrorQueue.h"

#include "params/GramFunctionRequest.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/status/CommErrorTexts.h"
#include "remote/core/CommMutex.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/status/CommTronErrorQueue.h"

#include <array>
#include <cstring>
#include <mutex>

namespace {

constexpr int32_t kSystemErrorRequestSize = sizeof(MenuMessageRecord);

// The system queue is posted to by the command task and by every task that
// shows an instrument message; its entries get a lock of their own.
class SystemQueueMutex : public cQXMutex {
public:
    int Lock() override
    {
        mutex_.lock();
        return 0;
    }
    int Unlock() override
    {
        mutex_.unlock();
        return 0;
    }

private:
    std::mutex mutex_;
};

SystemQueueMutex g_systemQueueMutex;

} // namespace

cCommSystemErrorQueue::cCommSystemErrorQueue(ErrorQueueList* list, cQXCommSyncMsgQueue* context)
    : cQXCommErrorQueue(&g_systemQueueMutex, nullptr, list), context_(context)
{
}

int cCommSystemErrorQueue::Post(int32_t number, const char* text)
{
    const int result = cQXCommErrorQueue::Store(number, text);
    ForwardToOthers(number, text);
    return result;
}

int cCommSystemErrorQueue::Store(int32_t number, const char* text)
{
    if (Filtered(number)) {
        return 0;
    }
    const int result = cQXCommErrorQueue::Store(number, text);
    const int32_t area = area_.load();
    if (context_ == nullptr || area < 0) {
        return result;
    }
    // The entry's lock is released: the request may wait for the
    // synchronisation task. The record travels on to the menu task after that
    // wait has ended, so it is kept in a slot, never on this stack.
    MenuMessageRecord record{};
    record.messageId = number;
    const char* shown = text != nullptr ? text : ErrorText(number);
    std::array<char, kTextBytes> printable{};
    CopyPrintable(shown, printable.data());
    const size_t length = strnlen(printable.data(), sizeof record.detail - 1);
    std::memcpy(record.detail, printable.data(), length);
    record.detail[length] = '\0';

    GramFunctionRequest request{};
    request.origin = kOriginRemote;
    request.valueType = kValueType16;
    request.operation = kOperationSet;
    request.area = area;
    request.function = function_.load();
    request.SetValuePointer(KeepMenuMessageRecord(record));
    context_->Submit(&request, kSystemErrorRequestSize);
    return result;
}

const char* cCommSystemErrorQueue::ErrorText(int32_t number) const
{
    return CommErrorText(number, ErrorTextSet::System);
}

void cCommSystemErrorQueue::SetTarget(int32_t area, uint32_t function)
{
    function_.store(function);
    area_.store(area);
}

cCommSystemErrorQueue& GetSystemErrorQueue()
{
    static cCommSystemErrorQueue queue(&GetErrorQueueList(), &GetCommandServerSyncQueue());
    return queue;
}

void PostSystemError(int32_t number, const char* text)
{
    GetSystemErrorQueue().Post(number, text);
}

void SetSystemErrorTarget(int32_t area, uint32_t function)
{
    GetSystemErrorQueue().SetTarget(area, function);
    SetRemoteSystemErrorHook(&PostSystemError);
}

void RegisterRemoteErrorQueues()
{
    // The list joins a queue once, however often this runs.
    GetErrorQueueList().Add(&GetRemoteErrorQueue());
    GetErrorQueueList().Add(&GetSystemErrorQueue());
}
