#include "remote/core/CommQueryFormat.h"

#include "remote/core/CmdComponent.h"
#include "remote/core/CommCommunicateInformation.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/server/EtherCommandServer.h"
#include "remote/core/CommOutputQue.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/HeaderCursor.h"
#include "remote/core/CommActive.h"
#include "remote/core/ParsedUnit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kQueryHeaderCapacity = ParsedUnit::kHeaderLimit + 1;
constexpr size_t kWalkHeaderCapacity = 1000;
constexpr uint32_t kBranchWalkMask = kNodeInBranchWalk;
constexpr uint32_t kLearnWalkMask = kNodeInLearnWalk;

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

// Appends text to a bounded, terminated buffer.
void AppendBounded(char* buffer, size_t capacity, uint32_t* length, const char* text, size_t count)
{
    if (capacity == 0) {
        return;
    }
    const size_t room = capacity - 1 - std::min<size_t>(*length, capacity - 1);
    const size_t n = std::min(count, room);
    std::memcpy(buffer + *length, text, n);
    *length += static_cast<uint32_t>(n);
    buffer[*length] = '\0';
}

// Character data as a reply shows it: upper-cased in long form; in short
// form cut at the first lower-case letter, a kind-1072 text keeping the
// digits it ends in (TRACe2 -> TRAC2).
uint32_t ShortenCharacterData(const ParsedParameter& unit, bool longForm, char* out)
{
    const uint32_t length = std::min(unit.textLength, ParsedParameter::kTextCapacity - 1);
    const char* text = unit.text.data();
    uint32_t n = 0;
    if (longForm) {
        for (; n < length; ++n) {
            out[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[n])));
        }
    } else {
        while (n < length && !IsLower(text[n])) {
            out[n] = text[n];
            ++n;
        }
        if (unit.kind == kParameterCharacterNumbered && n < length) {
            uint32_t digits = length;
            while (digits > n && std::isdigit(static_cast<unsigned char>(text[digits - 1])) != 0) {
                --digits;
            }
            for (uint32_t i = digits; i < length; ++i) {
                out[n++] = text[i];
            }
        }
    }
    out[n] = '\0';
    return n;
}

} // namespace

struct cQXCommQueryFormat::WalkState {
    uint32_t mask;
    bool learn;
    int lastResult;
    bool written;
};

void cQXCommQueryFormat::Init(cQXCommSyncMsgQueue* context, cQXCommOutputQue* output,
                              const cQXCommCommunicateInformation* info)
{
    context_ = context;
    output_ = output;
    info_ = info;
    firstUnit_ = true;
    unitOpen_ = false;
}

int cQXCommQueryFormat::Submit(GramFunctionRequest& request, int32_t size)
{
    return context_ != nullptr ? context_->Submit(&request, size) : 0;
}

bool cQXCommQueryFormat::LongForm() const
{
    return info_ != nullptr && info_->verbose == 1;
}

bool cQXCommQueryFormat::HeadersOn() const
{
    return info_ == nullptr || info_->header == 1;
}

int cQXCommQueryFormat::WriteText(const char* text, uint32_t length)
{
    if (const int result = OpenUnitOnFirstWrite(); result != 0) {
        return result;
    }
    return output_->AppendText(text, length);
}

int cQXCommQueryFormat::WriteChar(char character)
{
    if (const int result = OpenUnitOnFirstWrite(); result != 0) {
        return result;
    }
    return output_->AppendChar(character);
}

int cQXCommQueryFormat::WriteSeparatorUnlessFirst()
{
    const bool first = firstUnit_;
    firstUnit_ = false;
    unitOpen_ = true;
    return first ? 0 : output_->AppendChar(';');
}

int cQXCommQueryFormat::OpenUnitOnFirstWrite()
{
    return unitOpen_ ? 0 : WriteSeparatorUnlessFirst();
}

int cQXCommQueryFormat::WriteReplyUnits(const ParsedUnit& message)
{
    firstUnit_ = false;
    unitOpen_ = true;
    return WriteUnits(message, false);
}

int cQXCommQueryFormat::WriteUnits(const ParsedUnit& message, bool shorten)
{
    const uint32_t count = std::min(message.parameterCount, ParsedUnit::kParameterLimit);
    for (uint32_t i = 0; i < count; ++i) {
        if (i > 0) {
            if (const int result = WriteChar(','); result != 0) {
                return result;
            }
        }
        const ParsedParameter& unit = message.parameters[i];
        int result = 0;
        if (shorten && (unit.kind == kParameterCharacter || unit.kind == kParameterCharacterNumbered)) {
            char shortened[ParsedParameter::kTextCapacity];
            const uint32_t length = ShortenCharacterData(unit, LongForm(), shortened);
            result = WriteText(shortened, length);
        } else {
            result = WriteText(unit.text.data(), std::min(unit.textLength, ParsedParameter::kTextCapacity - 1));
        }
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

int cQXCommQueryFormat::WriteHeaderAndUnits(const ParsedUnit& message, const char* header, uint32_t headerLength)
{
    if (const int result = WriteSeparatorUnlessFirst(); result != 0) {
        return result;
    }
    if (header != nullptr) {
        if (const int result = WriteText(header, headerLength); result != 0) {
            return result;
        }
        if (const int result = WriteChar(' '); result != 0) {
            return result;
        }
    }
    return WriteUnits(message, true);
}

int cQXCommQueryFormat::RunNodeQuery(ParsedUnit& message)
{
    unitOpen_ = false;
    return message.node != nullptr ? message.node->Query(message) : remote_error::kUndefinedHeader;
}

int cQXCommQueryFormat::QueryNoHeader(ParsedUnit& message)
{
    if (const int result = RunNodeQuery(message); result != 0) {
        return result;
    }
    if (message.parameterCount == 0) {
        return 0;
    }
    if (const int result = WriteSeparatorUnlessFirst(); result != 0) {
        return result;
    }
    return WriteReplyUnits(message);
}

int cQXCommQueryFormat::QueryWithHeader(ParsedUnit& message)
{
    if (const int result = RunNodeQuery(message); result != 0) {
        return result;
    }
    if (message.parameterCount == 0) {
        return 0;
    }
    if (!HeadersOn() || message.headerLength == 0) {
        return WriteHeaderAndUnits(message, nullptr, 0);
    }
    char header[kQueryHeaderCapacity];
    uint32_t length = 0;
    HeaderForNode(*message.node, header, sizeof header, &length, LongForm());
    return WriteHeaderAndUnits(message, header, length);
}

int cQXCommQueryFormat::WriteBlockHeader(int64_t length, bool separator)
{
    if (length > kBlockLengthLimit) {
        return remote_error::kTooMuchData;
    }
    if (!unitOpen_ && separator) {
        if (const int result = WriteSeparatorUnlessFirst(); result != 0) {
            return result;
        }
    }
    firstUnit_ = false;
    unitOpen_ = true;
    if (length <= 0) {
        return WriteText("#10", 3);
    }
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(length));
    char header[20];
    const int total = std::snprintf(header, sizeof header, "#%d%s", n, digits);
    return WriteText(header, static_cast<uint32_t>(total));
}

int cQXCommQueryFormat::WriteOperationComplete()
{
    if (const int result = WriteSeparatorUnlessFirst(); result != 0) {
        return result;
    }
    return WriteChar('1');
}

void cQXCommQueryFormat::KeywordForHeader(const cQXCmdComponent& node, char* buffer, size_t capacity,
                                          uint32_t* length, bool longForm)
{
    const char* keyword = node.GetKeyword();
    if (keyword == nullptr || (node.IsDefaultNode() && !longForm)) {
        return;
    }
    AppendBounded(buffer, capacity, length, ":", 1);
    const size_t keywordLength = strnlen(keyword, kWalkHeaderCapacity);
    if (longForm) {
        for (size_t i = 0; i < keywordLength; ++i) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(keyword[i])));
            AppendBounded(buffer, capacity, length, &upper, 1);
        }
    } else {
        size_t shortLength = 0;
        while (shortLength < keywordLength && !IsLower(keyword[shortLength])) {
            ++shortLength;
        }
        AppendBounded(buffer, capacity, length, keyword, shortLength);
    }
    if (node.HasNumericSuffix()) {
        char suffix[16];
        const int n = std::snprintf(suffix, sizeof suffix, "%d", node.GetSuffixIndex() + 1);
        AppendBounded(buffer, capacity, length, suffix, static_cast<size_t>(n));
    }
}

void cQXCommQueryFormat::HeaderForNode(const cQXCmdComponent& node, char* buffer, size_t capacity,
                                       uint32_t* length, bool longForm)
{
    std::array<const cQXCmdComponent*, kWalkLevels> path{};
    int depth = 0;
    for (const cQXCmdComponent* n = &node; n != nullptr && depth < kWalkLevels; n = n->GetParent()) {
        path[depth++] = n;
    }
    *length = 0;
    if (capacity > 0) {
        buffer[0] = '\0';
    }
    while (depth > 0) {
        KeywordForHeader(*path[--depth], buffer, capacity, length, longForm);
    }
}

int cQXCommQueryFormat::BranchQuery(ParsedUnit& message)
{
    if (message.node == nullptr) {
        return remote_error::kUndefinedHeader;
    }
    return WalkQuery(message, message.node, kBranchWalkMask, false);
}

int cQXCommQueryFormat::LearnQuery(ParsedUnit& message)
{
    if (message.cursor == nullptr || message.cursor->mainRoot == nullptr) {
        return remote_error::kUndefinedHeader;
    }
    return WalkQuery(message, message.cursor->mainRoot, kLearnWalkMask, true);
}

int cQXCommQueryFormat::WalkQuery(ParsedUnit& message, cQXCmdComponent* start, uint32_t mask, bool learn)
{
    if (message.parameterCount > 0) {
        return remote_error::kParameterNotAllowed;
    }
    lastLeaf_ = nullptr;
    WalkState walk{mask, learn, remote_error::kUndefinedHeader, false};
    const int result = WalkNode(message, *start, 0, walk);
    if (result != 0) {
        return result;
    }
    if (walk.lastResult == kGuardPassOver) {
        return walk.written ? 0 : remote_error::kUndefinedHeader;
    }
    return walk.lastResult;
}

int cQXCommQueryFormat::WalkNode(ParsedUnit& message, cQXCmdComponent& node, int level, WalkState& walk)
{
    const uint32_t flags = node.GetFlags();
    const bool taken = (flags & walk.mask) != 0 || (level == 0 && !walk.learn && (flags & kNodeBranchQuery) != 0);
    if (!taken) {
        return 0;
    }
    if (node.NeedsAdminRight(true) && !RemoteConnectionHasAdminRight()) {
        return 0; // passed over for a connection without the right
    }
    levelNodes_[level] = &node;
    walk.lastResult = node.CheckActive(level == 0 ? kGuardWalkStart : kGuardWalkBelow);
    if (walk.lastResult == kGuardPassOver) {
        return 0;
    }
    if (walk.lastResult != 0) {
        return walk.lastResult;
    }
    if (node.HasChildren()) {
        cQXCmdComponent* child = node.GetChildren()[0];
        if (level + 1 >= kWalkLevels || child == nullptr) {
            return 0;
        }
        if (child->HasNumericSuffix()) {
            child->SetSuffixIndex(0);
        }
        for (; child != nullptr; child = child->Next()) {
            if (const int result = WalkNode(message, *child, level + 1, walk); result != 0) {
                return result;
            }
        }
        return 0;
    }
    if (!node.IsExecutable()) {
        return 0;
    }
    unitOpen_ = false;
    walk.lastResult = node.Query(message);
    if (walk.lastResult == kGuardPassOver) {
        message.parameterCount = 0;
        return 0;
    }
    if (walk.lastResult != 0) {
        return walk.lastResult;
    }
    if (message.parameterCount == 0) {
        return 0;
    }
    const int result = WriteWalkedLeaf(message, node, level, walk);
    message.parameterCount = 0;
    return result;
}

int cQXCommQueryFormat::WriteWalkedLeaf(ParsedUnit& message, cQXCmdComponent& leaf, int level, WalkState& walk)
{
    walk.written = true;
    char header[kWalkHeaderCapacity];
    uint32_t length = 0;
    header[0] = '\0';
    const bool headers = walk.learn || HeadersOn();
    if (headers) {
        int relativeTo = -1;
        for (int j = level - 1; j >= 0 && lastLeaf_ != nullptr; --j) {
            if (levelNodes_[j]->GetSuffixIndex() == levelSuffixes_[j] && lastLeaf_->GetParent() == levelNodes_[j]) {
                relativeTo = j;
                break;
            }
        }
        if (relativeTo < 0) {
            HeaderForNode(leaf, header, sizeof header, &length, LongForm());
        } else {
            for (int k = relativeTo + 1; k <= level; ++k) {
                KeywordForHeader(*levelNodes_[k], header, sizeof header, &length, LongForm());
            }
            if (header[0] == ':') {
                std::memmove(header, header + 1, length);
                --length;
            }
        }
    }
    lastLeaf_ = &leaf;
    for (int k = 0; k <= level; ++k) {
        levelSuffixes_[k] = levelNodes_[k]->GetSuffixIndex();
    }
    return WriteHeaderAndUnits(message, headers ? header : nullptr, length);
}
