#pragma once
// Turns the reply units a query leaves in its unit into the response
// message in the output queue: ";" between response units, "," between
// reply units, optional headers in short or long form, shortened character
// data, definite-length block headers, and the tree walks of branch
// queries and *LRN?. Runs on the command task only.

#include <array>
#include <cstddef>
#include <cstdint>

class cQXCmdComponent;
class cQXCommOutputQue;
class cQXCommSyncMsgQueue;
struct cQXCommCommunicateInformation;
struct GramFunctionRequest;
struct ParsedUnit;

class cQXCommQueryFormat {
public:
    static constexpr int kWalkLevels = 11;
    static constexpr int64_t kBlockLengthLimit = 999999999;

    void Init(cQXCommSyncMsgQueue* context, cQXCommOutputQue* output, const cQXCommCommunicateInformation* info);
    // The query hook: the context's result, 0 without context.
    int Submit(GramFunctionRequest& request, int32_t size);

    void StartResponse()
    {
        firstUnit_ = true;
        unitOpen_ = false;
    }
    bool AtResponseStart() const { return firstUnit_; }
    // Bytes of the current response unit; the unit's first bytes are
    // preceded by ";" unless it is the response's first unit, so a query
    // that writes its reply itself is separated like any other.
    int WriteText(const char* text, uint32_t length);
    int WriteChar(char character);
    // The units as they are, "," between them.
    int WriteReplyUnits(const ParsedUnit& message);
    int QueryNoHeader(ParsedUnit& message);
    int QueryWithHeader(ParsedUnit& message);
    // "#", the digit count and the length ("#10" for 0); 223 above 999999999.
    int WriteBlockHeader(int64_t length, bool separator);
    int WriteOperationComplete();
    int BranchQuery(ParsedUnit& message);
    int LearnQuery(ParsedUnit& message);
    int WalkQuery(ParsedUnit& message, cQXCmdComponent* start, uint32_t mask, bool learn);

    // ":" and the keyword (short form up to its first lower-case letter, or
    // the whole word upper-cased), its suffix appended; nothing for a root,
    // nor for a default node in short form. Cut to the capacity.
    static void KeywordForHeader(const cQXCmdComponent& node, char* buffer, size_t capacity, uint32_t* length,
                                 bool longForm);
    // The keywords of the node and its ancestors from the top down.
    static void HeaderForNode(const cQXCmdComponent& node, char* buffer, size_t capacity, uint32_t* length,
                              bool longForm);

private:
    struct WalkState;

    bool LongForm() const;
    bool HeadersOn() const;
    // The node's Query, which starts a response unit of its own; 113
    // without node.
    int RunNodeQuery(ParsedUnit& message);
    // Starts a new response unit: ";" unless it is the response's first.
    int WriteSeparatorUnlessFirst();
    // Starts the response unit when nothing of it is written yet.
    int OpenUnitOnFirstWrite();
    // The reply units, "," between them; shorten applies the character-data rules.
    int WriteUnits(const ParsedUnit& message, bool shorten);
    int WriteHeaderAndUnits(const ParsedUnit& message, const char* header, uint32_t headerLength);
    int WalkNode(ParsedUnit& message, cQXCmdComponent& node, int level, WalkState& walk);
    int WriteWalkedLeaf(ParsedUnit& message, cQXCmdComponent& leaf, int level, WalkState& walk);

    cQXCommSyncMsgQueue* context_ = nullptr;
    cQXCommOutputQue* output_ = nullptr;
    const cQXCommCommunicateInformation* info_ = nullptr;
    bool firstUnit_ = true;
    // Whether the query under way has started its response unit.
    bool unitOpen_ = false;
    const cQXCmdComponent* lastLeaf_ = nullptr;
    std::array<cQXCmdComponent*, kWalkLevels> levelNodes_{};
    std::array<int, kWalkLevels> levelSuffixes_{};
};
