#pragma once
// The remote error queue of a served instrument read to its end.

#include "remote/RemoteFramedClient.h"

#include <string>

namespace serve_test {

// The errors queued since the last look ("" when none), but the backup
// battery's notice (903), which the instrument posts on its own about a second
// after start-up and so lands among them at a time the test does not choose.
inline std::string QueuedErrors(remote_test::RemoteFramedClient& client)
{
    std::string found;
    for (int i = 0; i < 20; ++i) {
        const std::string reply = client.Query("STAT:ERR?");
        if (reply.rfind("0,", 0) == 0) {
            break;
        }
        if (reply.rfind("903,", 0) != 0) {
            found += reply;
        }
    }
    return found;
}

} // namespace serve_test
