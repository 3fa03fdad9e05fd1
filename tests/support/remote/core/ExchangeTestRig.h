#pragma once
// A message exchange over the memory interface of the reply path, with
// status registers and an error queue of its own: one message per Exchange.

#include "support/remote/core/RemoteCoreTestSupport.h"

#include "remote/core/CommMessageExchangeControl.h"
#include "remote/core/status/CommTronErrorQueue.h"

#include <string>
#include <utility>

namespace remote_core_test {

class ExchangeRig {
public:
    ExchangeRig(cQXCmdComponent* mainRoot, cQXCmdComponent* commonRoot);

    // Hands the message over as one read and runs one step; what was written.
    std::string Exchange(const std::string& message);
    std::pair<int32_t, std::string> PopError();

    ReplyPath& path = GetReplyPath();
    cQXCommStatusReport status;
    cQXCommTronErrorQueue errors{nullptr, &status, nullptr};
    cQXCommMessageExchangeControl exchange;
};

} // namespace remote_core_test
