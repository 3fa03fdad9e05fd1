#include "support/remote/core/RemoteCoreTestSupport.h"

#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "remote/core/CommActive.h"
#include "remote/core/CommMessage.h"
#include "remote/core/CommMutex.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/core/values/Variable.h"

#include <algorithm>
#include <cstring>

namespace remote_core_test {

// The hook is a plain function without an object, so it finds the living gate here. There is one
// slot: a second gate takes it over, and destroying either gate empties it for both.
FakeGate* g_fakeGate = nullptr;

FakeGate::FakeGate()
{
    g_fakeGate = this;
    RegisterRemoteHook(&FakeGate::Hook);
}

FakeGate::~FakeGate()
{
    RegisterRemoteHook(nullptr);
    g_fakeGate = nullptr;
}

int FakeGate::Hook(GramFunctionRequest* request, int32_t size)
{
    return g_fakeGate != nullptr ? g_fakeGate->Answer(*request, size) : 0;
}

// The request is recorded before an answer is filled in, so the record keeps it as it was asked. A
// text wins over a value under the same key; a get with neither leaves the request unchanged and
// still returns the result.
int FakeGate::Answer(GramFunctionRequest& request, int32_t size)
{
    requests.push_back({request, size});
    if (request.operation == kOperationGet) {
        const Key key{request.area, request.function, request.index};
        if (const auto text = texts.find(key); text != texts.end()) {
            // A text that fills the buffer is left unterminated.
            auto* buffer = static_cast<char*>(request.GetValuePointer());
            // A text of 3 characters is copied whole and ended at buffer[3]; one of the full
            // capacity or longer is cut there and gets no terminator, since that would land past
            // the end.
            const size_t n = std::min(text->second.size(), size_t{kRequestTextCapacity});
            std::memcpy(buffer, text->second.data(), n);
            if (n < kRequestTextCapacity) {
                buffer[n] = '\0';
            }
        } else if (const auto value = values.find(key); value != values.end()) {
            request.SetValue32(value->second);
        }
    }
    // Runs after the answer is filled in, so the callback sees the value that the caller is about
    // to get.
    if (onRequest) {
        onRequest(request);
    }
    return result;
}

// Takes from the front and keeps the rest: with "ABCDE" waiting and a size of 2 it gives "AB" and
// leaves "CDE". Empty input is a success with a count of 0, not an error.
int MemoryIoInterface::Read(uint8_t* buffer, uint32_t size, uint32_t* count)
{
    const size_t n = std::min<size_t>(size, input.size());
    std::memcpy(buffer, input.data(), n);
    input.erase(0, n);
    *count = static_cast<uint32_t>(n);
    return 0;
}

void MemoryIoInterface::LineWaitRanOut()
{
    ++clientsLetGo;
    RaiseEvents(IoEvent::kInterfaceCleared);
}

// A small limit lets a test force partial writes: with a limit of 4, a write of 10 bytes stores 4
// and reports 4, leaving the other 6 to the caller. The end flag is recorded as passed, even when
// the write was cut short.
int MemoryIoInterface::Write(const uint8_t* data, uint32_t size, uint32_t* count, bool end)
{
    const uint32_t n = std::min(size, writeLimit);
    written.append(reinterpret_cast<const char*>(data), n);
    writes.emplace_back(n, end);
    *count = n;
    return 0;
}

// The send-status and service-request controls use two words of the out buffer, the input status
// one, so callers must give that much room. A service request is read from the out buffer rather
// than answered in it. Other codes succeed and change nothing.
int MemoryIoInterface::Control(uint32_t type, const void*, uint32_t, void* out, uint32_t)
{
    auto* words = static_cast<int32_t*>(out);
    if (type == IoControlCode::kControlInputStatus) {
        words[0] = input.empty() ? IoControlCode::kInputNothingLeft : IoControlCode::kInputMoreLeft;
        // A nonzero setting overrides what the input itself would report, so a test can pose a
        // status that does not match the waiting bytes.
        if (inputStatus != 0) {
            words[0] = inputStatus;
        }
    } else if (type == IoControlCode::kControlSendStatus) {
        words[0] = sendStatus[0];
        words[1] = sendStatus[1];
    } else if (type == IoControlCode::kControlServiceRequest) {
        notices.push_back({words[0], words[1]});
    }
    return 0;
}

namespace {

cEvent& ReplyPathEventGroup()
{
    static cEvent group;
    // The initializer of a local static runs once, which keeps the kernel object from being
    // created again on later calls.
    static const bool created = [] {
        int32_t id = 0;
        return CreateRegisteredEvent(&id, &group, "RemoteCoreTestEv") == 0;
    }();
    static_cast<void>(created);
    return group;
}

} // namespace

// The status report's lock, a binary kernel semaphore as the command
// server binds (GetStatusLock), made once for the process.
cCommMutex& GetReplyPathStatusLock()
{
    static cSemaphore semaphore(GetOsFactory(), -1);
    // The lock keeps a pointer to the semaphore, so the semaphore is declared first: it is built
    // earlier and destroyed later.
    static cCommMutex lock(&semaphore);
    static const bool created = [] {
        int32_t id = 0;
        return CreateRegisteredSemaphore(&id, &semaphore, "RemoteCoreTestStatus") == 0;
    }();
    static_cast<void>(created);
    return lock;
}

int32_t ReplyPath::EventId() const
{
    return ReplyPathEventGroup().GetKernelId();
}

// Needs the event and both buffers in place, as GetReplyPath sets them. Settings return to the
// defaults declared in the header, then the parts are wired together again.
void ReplyPath::Reset()
{
    event->Clear(0xFFFFFFFFu);
    interface.input.clear();
    interface.written.clear();
    interface.writes.clear();
    interface.notices.clear();
    interface.writeLimit = 0xFFFFFFFFu;
    interface.sendStatus = {1, 0};
    interface.inputStatus = 0;
    interface.lineWaitLimit = -1;
    interface.clientsLetGo = 0;
    interface.mReoi = false;
    input->Reset();
    // The report is replaced by a fresh one, so it is bound again here and has its format and I/O
    // control attached again below.
    status = cQXCommStatusReport{};
    status.Bind(&GetReplyPathStatusLock(), event);
    communicate = cQXCommCommunicateInformation{};
    io.Init(event, &GetCommandServerSyncQueue(), input.get(), output.get(), &interface);
    output->Init(&io, &status);
    format.Init(&GetCommandServerSyncQueue(), output.get(), &communicate);
    execute.Init(&GetCommandServerSyncQueue(), nullptr);
    status.AttachReplyPath(&format, &io);
    // Cleared a second time so that a notice recorded during the wiring above cannot show up in a
    // test.
    interface.notices.clear();
    RegisterRemoteCoreObjects(&execute, &format, nullptr, nullptr, &status, &communicate);
}

// Builds the path on the first call and never frees it, so references stay good until the process
// ends. Each call resets it: calling again in the middle of a test wipes the path that is in use.
ReplyPath& GetReplyPath()
{
    static ReplyPath* path = [] {
        static cCommTaskEvent event(&ReplyPathEventGroup());
        auto* p = new ReplyPath{};
        p->event = &event;
        p->input = std::make_unique<cQXCommInputBuffer>();
        p->input->Init(&p->io);
        p->output = std::make_unique<cQXCommOutputQue>();
        return p;
    }();
    path->Reset();
    return *path;
}

// Returned by reference for tests to change. A change lasts for later tests too, until someone
// sets it back.
std::pair<std::string, uint32_t>& CharacterReply()
{
    static std::pair<std::string, uint32_t> reply{"NORMal", kParameterCharacterNumbered};
    return reply;
}

namespace {

class CharacterReplyExecutor : public cQXExecuteSequence {
public:
    // Makes the reply from CharacterReply() at the time of the call and ignores the parameter
    // record, so no request reaches the gate from here. A longer text is cut to leave room for the
    // terminator.
    int Query(const ParameterRecord*, ParsedUnit& message) override
    {
        ParsedParameter& unit = message.parameters[0];
        const std::string& text = CharacterReply().first;
        const size_t n = std::min(text.size(), size_t{ParsedParameter::kTextCapacity - 1});
        std::memcpy(unit.text.data(), text.data(), n);
        unit.text[n] = '\0';
        unit.textLength = static_cast<uint32_t>(n);
        unit.kind = CharacterReply().second;
        message.parameterCount = 1;
        return 0;
    }
};

class PassOverGuard : public cQXActive {
public:
    int IsActive(int) override { return -2; }
};

CharacterReplyExecutor g_execCharacterReply;
PassOverGuard g_execPassOverGuard;
int32_t g_execCommentIndex = 0;
// The leaf and its parameter record both point at this record, so the header's suffix and the
// request's index meet in the one variable g_execCommentIndex.
const SuffixKeywordRecord g_execCommentRecord{10 << 8, "COMMent", &g_execCommentIndex};

// The area and function numbers here are what a test uses in a FakeGate key: COUNt is area 5,
// function 10. Keep the numbers distinct, or two commands would share one answer.
ParameterRecord g_execCountRecord{kExecArea, 10, 0, nullptr, value_code::kInt32, nullptr, &g_commVarIntType};
ParameterRecord g_execTimeRecord{kExecArea, 11, 0, nullptr, value_code::kInt32, nullptr, &g_commVarIntType};
ParameterRecord g_execRangeRecord{kExecArea, 12, 0, nullptr, value_code::kInt32, nullptr, &g_commVarIntType};
ParameterRecord g_execClearRecord{kExecArea, 13, 0, nullptr, value_code::kNoValue, nullptr, nullptr};
ParameterRecord g_execModeRecord{kExecArea, 15, 0, nullptr, value_code::kInt32, nullptr, nullptr};
ParameterRecord g_execCommentParameters{kExecArea,          14, 0, &g_execCommentRecord, value_code::kInt32,
                                        nullptr,            &g_commVarIntType};

// Leaves name their parents and parents list their children, so the composites are declared before
// they are defined to close that circle.
extern cQXCmdComposite g_execRoot;
extern cQXCmdComposite g_execAcquire;
extern cQXCmdComposite g_execAverage;
extern cQXCmdComposite g_execFile;
extern cQXCmdComposite g_execHidden;

cQXCmdLeaf g_execCount(nullptr, "COUNt", 0x03, &g_execCountRecord, &g_commMessageOneParam, &g_execAverage);
cQXCmdLeaf g_execTime(nullptr, "TIME", 0x03, &g_execTimeRecord, &g_commMessageOneParam, &g_execAverage);
cQXCmdLeaf g_execRange(nullptr, "RANGe", 0x03, &g_execRangeRecord, &g_commMessageTwoParams, &g_execAcquire);
cQXCmdLeaf g_execClear(nullptr, "CLEar", 0x00, &g_execClearRecord, &g_commMessageExecOnly, &g_execAcquire);
cQXCmdLeaf g_execMode(nullptr, "MODE", 0x03, &g_execModeRecord, &g_execCharacterReply, &g_execAcquire);
cQXCmdLeaf g_execComment(nullptr, &g_execCommentRecord, 0x03, &g_execCommentParameters,
                         &g_commMessageNMSuffixOneParam, &g_execFile);
// The hidden leaves borrow the COUNt and TIME records, so a request from one of them would look
// the same as one from the visible leaf.
cQXCmdLeaf g_execHiddenA(&g_execPassOverGuard, "ALPHa", 0x03, &g_execCountRecord, &g_commMessageOneParam,
                         &g_execHidden);
cQXCmdLeaf g_execHiddenB(&g_execPassOverGuard, "BETA", 0x03, &g_execTimeRecord, &g_commMessageOneParam,
                         &g_execHidden);

// Each child list ends with a null, since the composite is given no count; a new child goes before
// it.
cQXCmdComponent* const g_execAverageChildren[] = {&g_execCount, &g_execTime, nullptr};
cQXCmdComponent* const g_execAcquireChildren[] = {&g_execAverage, &g_execRange, &g_execClear, &g_execMode,
                                                  nullptr};
cQXCmdComponent* const g_execFileChildren[] = {&g_execComment, nullptr};
cQXCmdComponent* const g_execHiddenChildren[] = {&g_execHiddenA, &g_execHiddenB, nullptr};
cQXCmdComponent* const g_execRootChildren[] = {&g_execAcquire, &g_execFile, &g_execHidden, nullptr};

cQXCmdComposite g_execAverage(nullptr, "AVERage", 0x03, g_execAverageChildren, &g_execAcquire);
cQXCmdComposite g_execAcquire(nullptr, "ACQuire", 0x03, g_execAcquireChildren, &g_execRoot);
cQXCmdComposite g_execFile(nullptr, "FILE", 0x03, g_execFileChildren, &g_execRoot);
cQXCmdComposite g_execHidden(nullptr, "HIDDen", 0x03, g_execHiddenChildren, &g_execRoot);
cQXCmdComposite g_execRoot(nullptr, nullptr, kNodeRoot, g_execRootChildren, nullptr);

} // namespace

const ExecTree& GetExecTree()
{
    // Filled by position with pointers of one type, so a swapped pair would still compile: keep
    // the order of the ExecTree members.
    static const ExecTree tree{&g_execRoot,  &g_execAcquire, &g_execAverage, &g_execCount, &g_execTime,
                               &g_execRange, &g_execClear,   &g_execMode,    &g_execComment, &g_execHidden};
    return tree;
}

// For example, -2.5 with the suffix "MS" is mantissa 25, exponent -1, negative true, which gives
// sign 1 and a text length of 2. The suffix may be empty but not null.
ParsedParameter DecimalParameter(uint64_t mantissa, int32_t exponent, bool negative, const char* suffix)
{
    ParsedParameter p;
    p.kind = kParameterDecimal;
    p.mantissa = mantissa;
    p.exponent = exponent;
    p.sign = negative ? 1 : 0;
    p.textLength = static_cast<uint32_t>(std::min<size_t>(std::strlen(suffix), ParsedParameter::kTextCapacity - 1));
    std::memcpy(p.text.data(), suffix, p.textLength);
    p.text[p.textLength] = '\0';
    return p;
}

// The unit is a query; a test that needs another kind changes it afterwards. Header text and
// parameters beyond the unit's limits are dropped without a word. Given {3, 20}, the count is 2
// and the mantissas are 3 and 20, with exponent and sign left at their defaults.
ParsedUnit MakeUnit(cQXCmdComponent* node, const char* header, const std::vector<uint64_t>& parameters)
{
    ParsedUnit unit;
    unit.kind = kUnitQuery;
    unit.node = node;
    const size_t length = std::min<size_t>(std::strlen(header), ParsedUnit::kHeaderLimit);
    std::memcpy(unit.header.data(), header, length);
    unit.header[length] = '\0';
    unit.headerLength = static_cast<uint32_t>(length);
    unit.parameterCount = static_cast<uint32_t>(std::min<size_t>(parameters.size(), ParsedUnit::kParameterLimit));
    for (uint32_t i = 0; i < unit.parameterCount; ++i) {
        unit.parameters[i].kind = kParameterDecimal;
        unit.parameters[i].mantissa = parameters[i];
    }
    return unit;
}

} // namespace remote_core_test
