/*
 * Implements the nodes of a remote command tree: matching a header token to a keyword, stepping to
 * the next node, writing header paths and handing a message to the executor. A keyword is either
 * plain text or a record with a numeric suffix, and SuffixRecord tells the two apart for the other
 * methods. MatchKeyword stores the suffix it reads through the node, and Next and the path writers
 * later use that stored index, so a match changes what they give. Leaves forward Execute and Query
 * to their executor, while the base class answers both with an undefined header error.
 */
#include "remote/core/CmdComponent.h"

#include "remote/core/CommActive.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/ExecuteSequence.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

bool IsTokenEnd(char c)
{
    return c == '\0' || c == ':' || c == '?';
}

bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// Appends text to a terminated buffer, cut to the capacity.
void AppendCut(char* buffer, size_t capacity, uint32_t& length, const char* text, size_t count)
{
    // Without this check capacity - 1 would wrap. Otherwise length must be at most capacity - 1 on
    // entry, which the cut below maintains.
    if (capacity == 0) {
        return;
    }
    const size_t room = capacity - 1 - length;
    const size_t n = std::min(room, count);
    std::memcpy(buffer + length, text, n);
    length += static_cast<uint32_t>(n);
    buffer[length] = '\0';
}

// The header path of a node: the keyword texts from the topmost ancestor
// down, each preceded by ":"; roots contribute nothing.
void WriteNodePath(const cQXCmdComponent* node, char* buffer, size_t capacity, uint32_t* length,
                   bool withDefault)
{
    constexpr int kDepthLimit = 64;
    const cQXCmdComponent* chain[kDepthLimit];
    int depth = 0;
    // Collects from the node upwards and stops at the first node without a keyword, or after 64
    // nodes, in which case the topmost keywords are missing from the path. The second loop runs
    // backwards to print the ancestors first.
    for (const cQXCmdComponent* n = node; n != nullptr && depth < kDepthLimit; n = n->GetParent()) {
        if (n->GetKeyword() == nullptr) {
            break;
        }
        chain[depth++] = n;
    }
    uint32_t written = 0;
    if (capacity > 0) {
        buffer[0] = '\0';
    }
    char keyword[64];
    for (int i = depth - 1; i >= 0; --i) {
        uint32_t keywordLength = 0;
        chain[i]->GetKeywordText(keyword, sizeof keyword, &keywordLength, withDefault);
        // A default node left out by withDefault has length 0; skipping it here drops its colon as
        // well, so no empty level appears in the path.
        if (keywordLength == 0) {
            continue;
        }
        AppendCut(buffer, capacity, written, ":", 1);
        AppendCut(buffer, capacity, written, keyword, keywordLength);
    }
    if (length != nullptr) {
        *length = written;
    }
}

} // namespace

// A first byte of 0 marks a record and any other byte starts a plain text. A plain keyword must
// therefore not be empty, or its memory would be read as a record.
const SuffixKeywordRecord* cQXCmdComponent::SuffixRecord() const
{
    if (keyword_ == nullptr || *static_cast<const unsigned char*>(keyword_) != 0) {
        return nullptr;
    }
    return static_cast<const SuffixKeywordRecord*>(keyword_);
}

int cQXCmdComponent::Execute(ParsedUnit&)
{
    return remote_error::kUndefinedHeader;
}

int cQXCmdComponent::Query(ParsedUnit&)
{
    return remote_error::kUndefinedHeader;
}

const char* cQXCmdComponent::GetKeyword() const
{
    if (const SuffixKeywordRecord* record = SuffixRecord()) {
        return record->keyword;
    }
    return static_cast<const char*>(keyword_);
}

int cQXCmdComponent::GetSuffixLimit() const
{
    const SuffixKeywordRecord* record = SuffixRecord();
    if (record == nullptr) {
        return -1;
    }
    // The count sits above the low eight bits: 0x400 gives 4, meaning suffixes 1 to 4 and indexes
    // 0 to 3.
    const int32_t largest = record->largestSuffixShifted >> 8;
    return std::clamp(largest, 0, kSuffixLimitCap);
}

int cQXCmdComponent::GetSuffixIndex() const
{
    const SuffixKeywordRecord* record = SuffixRecord();
    if (record == nullptr || record->index == nullptr) {
        return -1;
    }
    return *record->index;
}

// Stores a zero-based index through the pointer in the record, not in the node. Returns 0 and
// changes nothing for a plain keyword, a record without an index or an index out of range.
int cQXCmdComponent::SetSuffixIndex(int index)
{
    const SuffixKeywordRecord* record = SuffixRecord();
    if (record == nullptr || record->index == nullptr || index < 0 || index >= (record->largestSuffixShifted >> 8)) {
        return 0;
    }
    *record->index = index;
    return 1;
}

int cQXCmdComponent::CheckActive(int argument) const
{
    return guard_ == nullptr ? 0 : guard_->IsActive(argument);
}

bool cQXCmdComponent::IsExecutable() const
{
    return children_ == nullptr && HasExecutor();
}

// Steps through the suffixes of this node before moving to its sibling: with a limit of 4 it
// returns itself three times from index 0, then the next entry of the parent's list. Null means
// the end of the list or no parent list.
cQXCmdComponent* cQXCmdComponent::Next()
{
    if (HasNumericSuffix() && GetSuffixIndex() < GetSuffixLimit() - 1) {
        SetSuffixIndex(GetSuffixIndex() + 1);
        return this;
    }
    if (parent_ == nullptr || parent_->children_ == nullptr) {
        return nullptr;
    }
    for (cQXCmdComponent* const* entry = parent_->children_; *entry != nullptr; ++entry) {
        if (*entry == this) {
            cQXCmdComponent* next = entry[1];
            if (next != nullptr) {
                // Starts the sibling at its first suffix, as an earlier walk or match may have
                // left another index; a plain keyword ignores the call.
                next->SetSuffixIndex(0);
            }
            return next;
        }
    }
    return nullptr;
}

// Returns 0 only when the node has no keyword. A default node that is left out still returns 1,
// with an empty text and length 0, so callers must look at the length.
int cQXCmdComponent::GetKeywordText(char* buffer, size_t capacity, uint32_t* length, bool withDefault) const
{
    uint32_t written = 0;
    if (capacity > 0) {
        buffer[0] = '\0';
    }
    int result = 1;
    const char* keyword = GetKeyword();
    if (keyword == nullptr) {
        result = 0;
    } else if (IsDefaultNode() && !withDefault) {
        result = 1;
    } else {
        AppendCut(buffer, capacity, written, keyword, std::strlen(keyword));
        if (HasNumericSuffix()) {
            char digits[12];
            // The index counts from 0 and the printed suffix from 1, so index 0 appears as 1.
            const auto end = std::to_chars(digits, digits + sizeof digits, GetSuffixIndex() + 1).ptr;
            AppendCut(buffer, capacity, written, digits, static_cast<size_t>(end - digits));
        }
    }
    if (length != nullptr) {
        *length = written;
    }
    return result;
}

void cQXCmdComponent::GetHeaderPath(char* buffer, size_t capacity, uint32_t* length, bool withDefault) const
{
    WriteNodePath(this, buffer, capacity, length, withDefault);
}

void cQXCmdComponent::GetParentPath(char* buffer, size_t capacity, uint32_t* length, bool withDefault) const
{
    WriteNodePath(parent_, buffer, capacity, length, withDefault);
}

cQXCmdLeaf::cQXCmdLeaf(cQXActive* guard, const void* keyword, uint32_t flags,
                       const ParameterRecord* parameterRecord, cQXExecuteSequence* executor,
                       cQXCmdComponent* parent)
    : cQXCmdComponent(guard, keyword, flags, nullptr, parent), parameterRecord_(parameterRecord), executor_(executor)
{
    // The guard and the executor each hold a single leaf, so where several leaves share one, each
    // construction replaces the leaf set before.
    if (guard != nullptr) {
        guard->currentLeaf = this;
    }
    if (executor != nullptr) {
        executor->currentLeaf = this;
    }
}

int cQXCmdLeaf::Execute(ParsedUnit& message)
{
    return executor_ == nullptr ? remote_error::kUndefinedHeader : executor_->Execute(parameterRecord_, message);
}

int cQXCmdLeaf::Query(ParsedUnit& message)
{
    return executor_ == nullptr ? remote_error::kUndefinedHeader : executor_->Query(parameterRecord_, message);
}

// Compares a token with a keyword whose lower-case letters are optional. For "FREQuency", "FRE" is
// too short, while "FREQ", "FREQU" and "FREQUENCY" match. The token itself is not converted, so it
// must come in upper case.
int MatchKeyword(const char* token, cQXCmdComponent& node)
{
    const char* keyword = node.GetKeyword();
    if (keyword == nullptr || IsTokenEnd(token[0])) {
        return kKeywordTooShort;
    }
    int d = static_cast<unsigned char>(token[0]) - static_cast<unsigned char>(keyword[0]);
    bool longPart = false;
    size_t i = 1; // token position, also the keyword position
    char keywordChar = keyword[0];
    if (d == 0) {
        // The keyword character is read before the end of the token is tested, so after the loop
        // keywordChar and longPart describe the place where the token stopped. The end of the
        // keyword differs from every character that continues a token, so the loop never reads
        // past it.
        for (;; ++i) {
            keywordChar = keyword[i];
            if (IsLowerLetter(keywordChar)) {
                keywordChar = static_cast<char>(keywordChar - 'a' + 'A');
                longPart = true;
            }
            if (IsTokenEnd(token[i])) {
                break;
            }
            d = static_cast<unsigned char>(token[i]) - static_cast<unsigned char>(keywordChar);
            if (d != 0) {
                break;
            }
        }
    }
    const bool keywordUsedUp = keywordChar == '\0';
    // Comes before d is judged, because the suffix digit itself ends the comparison with a
    // difference: "CHAN2" against "CHANnel" leaves d non-zero, yet it is a match that stores index
    // 1.
    if ((keywordUsedUp || longPart) && node.HasNumericSuffix()) {
        const char* rest = token + i;
        // A leading 0 is not taken as a number and ends as a bad suffix below.
        if (*rest >= '1' && *rest <= '9') {
            const int largest = node.GetSuffixLimit();
            int value = 0;
            for (; *rest >= '0' && *rest <= '9'; ++rest) {
                value = value * 10 + (*rest - '0');
                // Checked after each digit, so a long row of digits is refused before value can
                // overflow.
                if (value > largest) {
                    return kKeywordBadSuffix;
                }
            }
            if (!IsTokenEnd(*rest)) {
                return kKeywordBadSuffix;
            }
            node.SetSuffixIndex(value - 1);
            return kKeywordMatches;
        }
        if (!IsTokenEnd(*rest)) {
            return kKeywordBadSuffix;
        }
        // A token without a number means suffix 1, and this clears the index of an earlier match.
        node.SetSuffixIndex(0);
    }
    if (d > 0) {
        return kKeywordAfter;
    }
    if (d < 0) {
        return kKeywordBefore;
    }
    // Here the token equals the start of the keyword; it matches only if it reached the optional
    // letters or the keyword's end.
    return (longPart || keywordUsedUp) ? kKeywordMatches : kKeywordTooShort;
}
