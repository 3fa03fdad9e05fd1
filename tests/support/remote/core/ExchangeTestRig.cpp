/*
 * Runs single messages through a real message exchange joined to the process-wide reply path.
 * Constructing a rig resets that shared path, so whatever an earlier rig left there is gone.
 */
#include "support/remote/core/ExchangeTestRig.h"

#include "remote/core/CommMutex.h"
#include "remote/core/CommSyncMsgQueue.h"

#include <gtest/gtest.h>

namespace remote_core_test {

ExchangeRig::ExchangeRig(cQXCmdComponent* mainRoot, cQXCmdComponent* commonRoot) : exchange(mainRoot, commonRoot)
{
    status.Bind(&GetReplyPathStatusLock(), path.event);
    exchange.Init(path.event, &GetCommandServerSyncQueue(), 0, &status, &errors, nullptr, &path.interface);
    EXPECT_EQ(exchange.Reset(), 0);
    // The opening a connection reports is the command server's business.
    path.interface.ClearEvents(IoEvent::kOpened);
}

// Old output is dropped first, so the returned text belongs to this message alone. The input must
// be in place before the events announce it, because the step reads it from there.
std::string ExchangeRig::Exchange(const std::string& message)
{
    path.interface.written.clear();
    path.interface.writes.clear();
    path.interface.input = message;
    path.interface.RaiseEvents(IoEvent::kDataWaiting | IoEvent::kEndOfMessage);
    EXPECT_EQ(exchange.Step(), 0);
    return path.interface.written;
}

std::pair<int32_t, std::string> ExchangeRig::PopError()
{
    int32_t number = 0;
    char text[cQXCommErrorQueue::kTextBytes] = {};
    errors.Pop(&number, text);
    return {number, text};
}

} // namespace remote_core_test
