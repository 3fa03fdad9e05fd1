#pragma once
// The objects of the running message exchange, for the request operations
// of the executors and for the executors that write their own replies. The
// exchange registers them when it starts and before each unit it runs; all
// users run on the command task.

class cQXCommExecuteControl;
class cQXCommQueryFormat;
class cQXCommParser;
class cQXCommTronErrorQueue;
class cQXCommStatusReport;
struct cQXCommCommunicateInformation;

struct RemoteCoreObjects {
    cQXCommExecuteControl* executeControl = nullptr;
    cQXCommQueryFormat* queryFormat = nullptr;
    cQXCommParser* parser = nullptr;
    cQXCommTronErrorQueue* errorQueue = nullptr;
    cQXCommStatusReport* statusReport = nullptr;
    cQXCommCommunicateInformation* communicate = nullptr;
};

void RegisterRemoteCoreObjects(cQXCommExecuteControl* executeControl, cQXCommQueryFormat* queryFormat,
                               cQXCommParser* parser, cQXCommTronErrorQueue* errorQueue,
                               cQXCommStatusReport* statusReport, cQXCommCommunicateInformation* communicate);
const RemoteCoreObjects& GetRemoteCoreObjects();
