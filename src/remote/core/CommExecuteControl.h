#pragma once
// Runs a parsed command unit on its tree node, hands the executors' set
// requests to the context, and lets executors read block data that follows
// in the message.

#include <cstdint>

class cQXCommParser;
class cQXCommSyncMsgQueue;
struct GramFunctionRequest;
struct ParsedUnit;

class cQXCommExecuteControl {
public:
    int Init(cQXCommSyncMsgQueue* context, cQXCommParser* parser);
    // The node's Execute (113 for a node without executor or a unit without node).
    int Execute(ParsedUnit& unit);
    // The parser's block read: mode 1 to the end of the message, 0 exactly size bytes.
    int ReadBinaryData(uint8_t* buffer, uint32_t size, uint32_t* count, int mode, bool keep);
    // The context's result; 0 without context.
    int Submit(GramFunctionRequest& request, int32_t size);

private:
    cQXCommSyncMsgQueue* context_ = nullptr;
    cQXCommParser* parser_ = nullptr;
};
