#pragma once
// Support of the executor, reply, status, error-queue and I/O tests: a
// recording fake of the execution gate, a memory-backed I/O interface, the
// reply path (exchange event, interface, I/O control, output queue, status
// registers, query format) and a small command tree with real executors.

#include "params/GramFunctionRequest.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommCommunicateInformation.h"
#include "remote/core/CommExecuteControl.h"
#include "remote/core/CommInputBuffer.h"
#include "remote/core/CommIoControl.h"
#include "remote/core/CommIoInterfaceBase.h"
#include "remote/core/CommOutputQue.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/CommTaskEvent.h"
#include "remote/core/ParsedUnit.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class cEvent;

class cCommMutex;

namespace remote_core_test {

struct RecordedRequest {
    GramFunctionRequest request;
    int32_t size;
};

// Registered as the sync hook while it lives. Gets are answered from
// `values` (a 32-bit value) or `texts` (written behind the value pointer) by
// (area, function, index; a text of 128 characters or more fills the buffer
// unterminated); every request answers `result`.
class FakeGate {
public:
    FakeGate();
    ~FakeGate();
    FakeGate(const FakeGate&) = delete;
    FakeGate& operator=(const FakeGate&) = delete;

    using Key = std::tuple<int32_t, uint32_t, uint32_t>;
    std::vector<RecordedRequest> requests;
    std::map<Key, uint32_t> values;
    std::map<Key, std::string> texts;
    int result = 0;
    // Called for every request after it is recorded (null: nothing).
    std::function<void(const GramFunctionRequest&)> onRequest;

private:
    static int Hook(GramFunctionRequest* request, int32_t size);
    int Answer(GramFunctionRequest& request, int32_t size);
};

// An interface over memory: reads take from `input`, writes append to
// `written` (each write's size and end flag in `writes`).
class MemoryIoInterface : public cQXCommIoInterfaceBase {
public:
    std::string input;
    std::string written;
    std::vector<std::pair<uint32_t, bool>> writes;
    std::vector<std::array<int32_t, 2>> notices;
    uint32_t writeLimit = 0xFFFFFFFFu; // bytes one write takes at most
    std::array<int32_t, 2> sendStatus{1, 0}; // answer of the send-status control
    int32_t inputStatus = 0;                 // answer of the input-status control (0: from `input`)
    int32_t lineWaitLimit = -1;              // ms a wait on the line may take (-1: for ever)
    int clientsLetGo = 0;                    // waits that ran out; each ends the connection

    int Read(uint8_t* buffer, uint32_t size, uint32_t* count) override;
    int32_t LineWaitLimit() override { return lineWaitLimit; }
    void LineWaitRanOut() override;
    int Write(const uint8_t* data, uint32_t size, uint32_t* count, bool end) override;
    int Control(uint32_t type, const void* in, uint32_t inSize, void* out, uint32_t outSize) override;
};

// The exchange's reply path over one kernel event group (made once per
// process); Reset empties everything between tests.
struct ReplyPath {
    cCommTaskEvent* event;
    MemoryIoInterface interface;
    std::unique_ptr<cQXCommInputBuffer> input;
    cQXCommIoControl io;
    std::unique_ptr<cQXCommOutputQue> output;
    cQXCommStatusReport status;
    cQXCommCommunicateInformation communicate;
    cQXCommQueryFormat format;
    cQXCommExecuteControl execute;

    int32_t EventId() const;
    void Reset();
};
ReplyPath& GetReplyPath();
// The lock the reply path's status report is bound with: a binary kernel
// semaphore, as the command server binds its report.
cCommMutex& GetReplyPathStatusLock();

// :ACQuire (branch query) with :AVERage:COUNt and :AVERage:TIME (32-bit
// gets and sets of area 5, functions 10 and 11), :ACQuire:RANGe (two
// values, function 12), :ACQuire:CLEar (no value, function 13),
// :ACQuire:MODE (character reply of the text in CharacterReply()),
// :FILE:COMMent<1..10> (suffix index into function 14) and :HIDDen, whose
// leaves' guards leave them out of walks.
struct ExecTree {
    cQXCmdComponent* mainRoot;
    cQXCmdComponent* acquire;
    cQXCmdComponent* average;
    cQXCmdComponent* count;
    cQXCmdComponent* time;
    cQXCmdComponent* range;
    cQXCmdComponent* clear;
    cQXCmdComponent* mode;
    cQXCmdComponent* comment;
    cQXCmdComponent* hidden;
};
const ExecTree& GetExecTree();
inline constexpr int32_t kExecArea = 5;
// The reply the MODE leaf gives: text and kind.
std::pair<std::string, uint32_t>& CharacterReply();

// A decimal number parameter: mantissa × 10^exponent with its sign and
// unit suffix.
ParsedParameter DecimalParameter(uint64_t mantissa, int32_t exponent, bool negative = false, const char* suffix = "");

// A unit on the node, with the header text and decimal parameters.
ParsedUnit MakeUnit(cQXCmdComponent* node, const char* header, const std::vector<uint64_t>& parameters = {});

} // namespace remote_core_test
