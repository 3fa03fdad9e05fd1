#pragma once
// The nodes of the remote command tree. A node's keyword is either a plain
// mixed-case string (upper-case letters = short form, whole word = long form)
// or a suffix keyword record for a keyword that takes a numeric suffix
// (COMMent<n>). All nodes are static objects built at start-up; nothing owns
// or frees them.

#include "remote/core/ExecuteSequence.h"

#include <bit>
#include <cstddef>
#include <cstdint>

class cQXActive;
class cQXExecuteSequence;
struct ParsedUnit;

// A keyword with a numeric suffix. Word 0's low byte is 0, which tells it
// from a keyword string (a string never starts with NUL). The index variable
// is shared by everything that names the record, so a leaf's parameter record can read
// the suffix the last header selected.
struct SuffixKeywordRecord {
    int32_t largestSuffixShifted; // largest suffix << 8
    const char* keyword;
    int32_t* index;               // current suffix index, 0-based (suffix = index + 1)
};
static_assert(offsetof(SuffixKeywordRecord, largestSuffixShifted) == 0);
static_assert(std::endian::native == std::endian::little, "word 0's low byte comes first");

// Flag bits of a node.
inline constexpr uint32_t kNodeBranchQuery = 0x01;  // a query on this composite answers all below it
inline constexpr uint32_t kNodeInBranchWalk = 0x02;
inline constexpr uint32_t kNodeDefault = 0x20;      // keyword may be left out of a header
inline constexpr uint32_t kNodeInLearnWalk = 0x40;  // part of the *LRN? walk
inline constexpr uint32_t kNodeTrigger = 0x80;      // common command followed by the trigger
// Only a connection with the administrator right passes this node with a
// command (0x100), or with a command or a query (0x200).
inline constexpr uint32_t kNodeAdminCommands = 0x100;
inline constexpr uint32_t kNodeAdminQueries = 0x200;
inline constexpr uint32_t kNodeRoot = 0xFFFFFFFFu;

inline constexpr int kSuffixLimitCap = 10000;

// Keyword match results.
enum KeywordMatch : int {
    kKeywordMatches = 0,
    kKeywordAfter = 1,      // the token sorts after the keyword
    kKeywordBefore = 2,     // the token sorts before the keyword
    kKeywordBadSuffix = 3,
    kKeywordTooShort = 4,   // no keyword, or a token shorter than the short form
};

class cQXCmdComponent {
public:
    virtual ~cQXCmdComponent() = default;
    cQXCmdComponent(const cQXCmdComponent&) = delete;
    cQXCmdComponent& operator=(const cQXCmdComponent&) = delete;

    // 113 on a composite or on a leaf without executor.
    virtual int Execute(ParsedUnit& message);
    virtual int Query(ParsedUnit& message);
    virtual const ParameterRecord* GetParameterRecord() const { return nullptr; }

    const char* GetKeyword() const;               // the string (also of a suffix record); null for a root
    int GetSuffixLimit() const;                   // -1 without suffix record; capped at 10000
    int GetSuffixIndex() const;                   // -1 without suffix record
    uint32_t GetFlags() const { return flags_; }
    bool HasNumericSuffix() const { return SuffixRecord() != nullptr; }
    bool HasChildren() const { return children_ != nullptr; }
    bool IsDefaultNode() const { return (flags_ & kNodeDefault) != 0; }
    // Whether passing this node needs the administrator right (never on a root).
    bool NeedsAdminRight(bool query) const
    {
        return flags_ != kNodeRoot && (flags_ & (query ? kNodeAdminQueries : kNodeAdminCommands | kNodeAdminQueries)) != 0;
    }
    cQXCmdComponent* const* GetChildren() const { return children_; }
    cQXCmdComponent* GetParent() const { return parent_; }
    cQXActive* GetGuard() const { return guard_; }

    // The next node in header order: the next suffix of this node, else the
    // next entry of the parent's children (its suffix index reset); null at
    // the end.
    cQXCmdComponent* Next();

    // The keyword as stored, with the suffix value appended. Result 0 (empty
    // text) for a root, 1 otherwise; a default node without withDefault
    // writes an empty text. The text is cut to the capacity and terminated.
    int GetKeywordText(char* buffer, size_t capacity, uint32_t* length, bool withDefault) const;
    // ":A:B:C" of this node or of its parent; roots contribute nothing.
    void GetHeaderPath(char* buffer, size_t capacity, uint32_t* length, bool withDefault) const;
    void GetParentPath(char* buffer, size_t capacity, uint32_t* length, bool withDefault) const;

    // 1 and the index stored when 0 <= index < largest suffix, else 0.
    int SetSuffixIndex(int index);
    // 0 without guard, else the guard's answer.
    int CheckActive(int argument) const;
    bool IsExecutable() const;

protected:
    cQXCmdComponent(cQXActive* guard, const void* keyword, uint32_t flags, cQXCmdComponent* const* children,
                    cQXCmdComponent* parent)
        : guard_(guard), keyword_(keyword), flags_(flags), parent_(parent), children_(children)
    {
    }

    virtual bool HasExecutor() const { return false; }

private:
    const SuffixKeywordRecord* SuffixRecord() const;

    cQXActive* guard_;
    const void* keyword_;  // string or SuffixKeywordRecord; null for a root
    uint32_t flags_;
    cQXCmdComponent* parent_;
    cQXCmdComponent* const* children_; // null-terminated; null for a leaf
};

class cQXCmdComposite : public cQXCmdComponent {
public:
    cQXCmdComposite(cQXActive* guard, const void* keyword, uint32_t flags, cQXCmdComponent* const* children,
                    cQXCmdComponent* parent)
        : cQXCmdComponent(guard, keyword, flags, children, parent)
    {
    }
};

class cQXCmdLeaf : public cQXCmdComponent {
public:
    // Registers this leaf as the current leaf of its guard and executor.
    cQXCmdLeaf(cQXActive* guard, const void* keyword, uint32_t flags,
               const ParameterRecord* parameterRecord, cQXExecuteSequence* executor,
               cQXCmdComponent* parent);

    int Execute(ParsedUnit& message) override;
    int Query(ParsedUnit& message) override;
    const ParameterRecord* GetParameterRecord() const override { return parameterRecord_; }
    cQXExecuteSequence* GetExecutor() const { return executor_; }

protected:
    bool HasExecutor() const override { return executor_ != nullptr; }

private:
    const ParameterRecord* parameterRecord_;
    cQXExecuteSequence* executor_;
};

// Compares one upper-case header token (ended by NUL, ":" or "?") with the
// node's keyword; a match may set the node's suffix index.
int MatchKeyword(const char* token, cQXCmdComponent& node);
