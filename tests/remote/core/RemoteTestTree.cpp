/*
 * Builds one constant command tree and feeds a parser with messages cut at chosen places, so tests
 * can see how parsing copes with input that arrives in pieces. Script stores the chunks and resets
 * buffer and parser, so it has to run before ParseMessage. While units are parsed, the buffer is
 * filled through WaitAndDispatch, one chunk a call. The tree and its comment index are shared by
 * every ScriptedInput in the process.
 */
#include "RemoteTestTree.h"

#include <cstring>

namespace remote_test {
namespace {

// Both calls return 0 and leave the unit untouched, so the leaves have an executor that adds no
// effects of its own.
class AcceptingExecutor : public cQXExecuteSequence {
public:
    int Execute(const ParameterRecord*, ParsedUnit&) override { return 0; }
    int Query(const ParameterRecord*, ParsedUnit&) override { return 0; }
};

AcceptingExecutor g_testExecutor;
ParameterRecord g_testRecord;
int32_t g_commentIndex = 0;
// The 10 sits above the low byte (10 << 8 = 2560); the index is reachable by tests through
// TestTree::commentIndex.
const SuffixKeywordRecord g_commentRecord{10 << 8, "COMMent", &g_commentIndex};

// Leaves name their parent and parents list their children, so the composites are declared first
// and only their addresses are used until they are defined below.
extern cQXCmdComposite g_mainRoot;
extern cQXCmdComposite g_commonRoot;
extern cQXCmdComposite g_acquire;
extern cQXCmdComposite g_average;
extern cQXCmdComposite g_status;
extern cQXCmdComposite g_file;
extern cQXCmdComposite g_sense;
extern cQXCmdComposite g_data;

cQXCmdLeaf g_count(nullptr, "COUNt", 0x03, &g_testRecord, &g_testExecutor, &g_average);
cQXCmdLeaf g_wavelength(nullptr, "WAVelength", 0x03, &g_testRecord, &g_testExecutor, &g_acquire);
cQXCmdLeaf g_error(nullptr, "ERRor", 0, &g_testRecord, &g_testExecutor, &g_status);
cQXCmdLeaf g_comment(nullptr, &g_commentRecord, 0x03, &g_testRecord, &g_testExecutor, &g_file);
cQXCmdLeaf g_value(nullptr, "VALue", 0, &g_testRecord, &g_testExecutor, &g_data);
cQXCmdLeaf g_cls(nullptr, "CLS", 0, &g_testRecord, &g_testExecutor, &g_commonRoot);
cQXCmdLeaf g_idn(nullptr, "IDN", 0, &g_testRecord, &g_testExecutor, &g_commonRoot);
cQXCmdLeaf g_deferred(nullptr, "DEFer", kNodeTrigger, &g_testRecord, &g_testExecutor, &g_commonRoot);
cQXCmdLeaf g_trigger(nullptr, "TRG", 0, &g_testRecord, &g_testExecutor, &g_commonRoot);

// No length is passed with these lists, so each must keep its closing nullptr.
cQXCmdComponent* const g_averageChildren[] = {&g_count, nullptr};
cQXCmdComponent* const g_acquireChildren[] = {&g_average, &g_wavelength, nullptr};
cQXCmdComponent* const g_statusChildren[] = {&g_error, nullptr};
cQXCmdComponent* const g_fileChildren[] = {&g_comment, nullptr};
cQXCmdComponent* const g_dataChildren[] = {&g_value, nullptr};
cQXCmdComponent* const g_senseChildren[] = {&g_data, nullptr};
cQXCmdComponent* const g_mainChildren[] = {&g_acquire, &g_status, &g_file, &g_sense, nullptr};
cQXCmdComponent* const g_commonChildren[] = {&g_cls, &g_idn, &g_deferred, &g_trigger, nullptr};

cQXCmdComposite g_average(nullptr, "AVERage", 0x03, g_averageChildren, &g_acquire);
cQXCmdComposite g_acquire(nullptr, "ACQuire", 0x03, g_acquireChildren, &g_mainRoot);
cQXCmdComposite g_status(nullptr, "STATus", 0, g_statusChildren, &g_mainRoot);
cQXCmdComposite g_file(nullptr, "FILE", 0, g_fileChildren, &g_mainRoot);
cQXCmdComposite g_data(nullptr, "DATA", kNodeDefault, g_dataChildren, &g_sense);
cQXCmdComposite g_sense(nullptr, "SENSe", 0, g_senseChildren, &g_mainRoot);
cQXCmdComposite g_mainRoot(nullptr, nullptr, kNodeRoot, g_mainChildren, nullptr);
cQXCmdComposite g_commonRoot(nullptr, nullptr, kNodeRoot, g_commonChildren, nullptr);

} // namespace

const TestTree& GetTestTree()
{
    // Aggregate initialisation goes by position: this order must match the members of TestTree.
    static const TestTree tree{&g_mainRoot, &g_commonRoot, &g_count, &g_wavelength, &g_error,
                               &g_comment,  &g_idn,        &g_value, &g_trigger, &g_commentIndex};
    return tree;
}

ScriptedInput::ScriptedInput()
    : buffer_(std::make_unique<cQXCommInputBuffer>()), parser_(GetTestTree().mainRoot, GetTestTree().commonRoot)
{
    buffer_->Init(this);
    parser_.Init(buffer_.get());
}

void ScriptedInput::Script(const std::string& message, const std::vector<size_t>& cuts)
{
    chunks_.clear();
    next_ = 0;
    size_t start = 0;
    // Cuts are ascending offsets from the start of the message, not lengths: "*IDN?" with {2}
    // gives "*I" and "DN?". A cut past the end makes the next substr throw.
    for (const size_t cut : cuts) {
        chunks_.push_back(message.substr(start, cut - start));
        start = cut;
    }
    chunks_.push_back(message.substr(start));
    buffer_->Reset();
    parser_.StartMessage();
}

int ScriptedInput::WaitAndDispatch()
{
    // Counts across scripts, including calls that find the script used up.
    ++refills_;
    if (next_ >= chunks_.size()) {
        return kScriptEnd;
    }
    const std::string& chunk = chunks_[next_++];
    uint8_t* area = nullptr;
    uint32_t room = 0;
    buffer_->WriteArea(&area, &room);
    const size_t n = std::min<size_t>(room, chunk.size());
    std::memcpy(area, chunk.data(), n);
    buffer_->Advance(static_cast<uint32_t>(n));
    // With three chunks the third call sets the end, after its bytes are in; a fourth returns 420.
    if (next_ == chunks_.size()) {
        buffer_->MarkEnd(cQXCommInputBuffer::kEndOfMessage);
    }
    return 0;
}

std::vector<UnitOutcome> ParseMessage(ScriptedInput& input)
{
    std::vector<UnitOutcome> outcomes;
    cQXCommParser& parser = input.Parser();
    auto unit = std::make_unique<ParsedUnit>();
    // The body runs first, so even an empty message yields one outcome.
    do {
        const int result = parser.ParseUnit(*unit);
        // The unit is reused on the next pass, so the outcome keeps a copy.
        outcomes.push_back({result, unit->kind, std::string(unit->header.data(), unit->headerLength),
                            unit->parameterCount, *unit});
        // Results 1 to 99 skip nothing; 113 or -1 would call SkipUnit, and a failure there ends
        // the loop with the outcome already recorded.
        if (result != 0 && (result < 1 || result > 99) && parser.SkipUnit() != 0) {
            break;
        }
    } while (parser.AtUnitEnd() && !parser.AtMessageEnd());
    return outcomes;
}

} // namespace remote_test
