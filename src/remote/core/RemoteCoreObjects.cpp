#include "remote/core/RemoteCoreObjects.h"

namespace {

RemoteCoreObjects g_remoteCoreObjects;

} // namespace

void RegisterRemoteCoreObjects(cQXCommExecuteControl* executeControl, cQXCommQueryFormat* queryFormat,
                               cQXCommParser* parser, cQXCommTronErrorQueue* errorQueue,
                               cQXCommStatusReport* statusReport, cQXCommCommunicateInformation* communicate)
{
    g_remoteCoreObjects = {executeControl, queryFormat, parser, errorQueue, statusReport, communicate};
}

const RemoteCoreObjects& GetRemoteCoreObjects()
{
    return g_remoteCoreObjects;
}
