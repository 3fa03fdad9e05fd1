#pragma once
// What every record of the project files shares: a section name kept in a
// buffer of its own, a revision word, the body size a file gives it, and the
// rules of its typed fields. Texts are cut to their buffer and always
// terminated; a ranged setter refuses a value outside its range and leaves
// the field unchanged.

#include <cstddef>
#include <cstdint>

class CProjectRecord {
public:
    virtual ~CProjectRecord() = default;

    // The record's constant section name.
    virtual const char* GetName() const = 0;
    // The record's copy of the name (what a file read stored, or the section
    // name after Reset).
    virtual const char* GetNameBuffer() const = 0;
    virtual bool SetName(const char* name) = 0;
    virtual uint16_t GetRevision() const { return revision_; }
    virtual bool SetRevision(uint16_t revision)
    {
        revision_ = revision;
        return true;
    }
    virtual int32_t GetBodySize() const { return bodySize_; }
    virtual bool SetBodySize(int32_t size)
    {
        bodySize_ = size;
        return true;
    }

protected:
    uint16_t revision_ = 0;
    int32_t bodySize_ = 0;
};

// A record whose name buffer holds NameSize bytes.
template <size_t NameSize>
class CNamedProjectRecord : public CProjectRecord {
public:
    const char* GetNameBuffer() const override { return nameBuffer_; }
    bool SetName(const char* name) override;

protected:
    // Clears the name buffer, writes the section name into it, sets the
    // revision and a body size of 0.
    void ResetHeader(uint16_t revision);

private:
    char nameBuffer_[NameSize] = {};
};

// A text field: at most size - 1 characters of text (null taken as empty),
// always terminated. Always true.
bool StoreProjectText(char* field, size_t size, const char* text);
template <size_t N>
bool StoreProjectText(char (&field)[N], const char* text)
{
    return StoreProjectText(field, N, text);
}
// A ranged field: false, unchanged, outside low .. high.
bool StoreProjectRanged(int32_t& field, int32_t value, int32_t low, int32_t high);
inline bool StoreProjectValue(int32_t& field, int32_t value)
{
    field = value;
    return true;
}
inline bool StoreProjectFlag(uint8_t& field, int32_t value)
{
    field = value != 0 ? 1 : 0;
    return true;
}

template <size_t NameSize>
bool CNamedProjectRecord<NameSize>::SetName(const char* name)
{
    return StoreProjectText(nameBuffer_, name);
}

template <size_t NameSize>
void CNamedProjectRecord<NameSize>::ResetHeader(uint16_t revision)
{
    for (char& c : nameBuffer_) {
        c = '\0';
    }
    StoreProjectText(nameBuffer_, GetName());
    revision_ = revision;
    bodySize_ = 0;
}

// ---- Text tables of the project records ----

// File-name rules: 0 "No", 1 "Comment", 2 "Comment+No", 3 "No+Comment",
// 4 "Comment+WL+No", 5 "No+Comment+WL", 6 "WL+Comment+No", 7 "WL+No",
// 8 "No+WL"; another index gives "WL+Comment+No".
const char* GetLabelFormatText(int32_t index);
// The inverse, exact and case-sensitive; an unknown text (or null) gives 6.
int32_t GetLabelFormatIndex(const char* text);

// Core ranges 1 "a-b" .. 7 "a-h" of a multicore project; the rerouting
// project extends the table by 8 "a-i" and 9 "a-j".
inline constexpr int32_t kMulticoreLastCoreRange = 7;
inline constexpr int32_t kReroutingLastCoreRange = 9;
// The text of an index 1 .. lastIndex; the empty text otherwise.
const char* GetCoreRangeText(int32_t index, int32_t lastIndex = kMulticoreLastCoreRange);
// 1 .. 9, or 0 for an unknown text.
int32_t GetCoreRangeIndex(const char* text);
