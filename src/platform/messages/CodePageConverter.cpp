#include "platform/messages/CodePageConverter.h"

#include "platform/messages/TextBytes.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <span>
#include <vector>

namespace lumidoc::messages {
namespace {

std::atomic<int32_t> codePageLanguage{1};
std::atomic<TextCodeKind> textCodePageKind{kTextCodeCp1252};

// What a local code without a row becomes in UTF-8.
constexpr uint8_t kUnknownCodeCharacter = '?';

// The destination of one conversion: whole characters only, room kept for
// the terminator.
class CodeTextOutput {
public:
    CodeTextOutput(char* destination, size_t size) : out_(destination), room_(size - 1) {}

    // False, writing nothing, when the bytes do not fit.
    bool PutBytes(const uint8_t* bytes, size_t count)
    {
        if (count > room_ - length_) {
            return false;
        }
        std::memcpy(out_ + length_, bytes, count);
        length_ += count;
        return true;
    }
    bool PutByte(uint8_t byte) { return PutBytes(&byte, 1); }
    // One to three UTF-8 bytes packed big-endian.
    bool PutPackedUtf8(uint32_t packed)
    {
        const uint8_t bytes[3] = {static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8),
                                  static_cast<uint8_t>(packed)};
        const size_t count = packed < 0x100 ? 1 : packed < 0x10000 ? 2 : 3;
        return PutBytes(bytes + (3 - count), count);
    }
    // A local code below 0x100 is one byte, any other two, first byte first.
    bool PutLocalCode(uint32_t code)
    {
        if (code < 0x100) {
            return PutByte(static_cast<uint8_t>(code));
        }
        const uint8_t bytes[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
        return PutBytes(bytes, 2);
    }
    int32_t Finish()
    {
        out_[length_] = '\0';
        return static_cast<int32_t>(length_);
    }

private:
    char* out_;
    size_t room_;
    size_t length_ = 0;
};

// -1 for arguments no conversion takes (the destination, when there is one,
// holds the empty text); 0 when the conversion may run.
int32_t CheckCodeTextArguments(const char* source, char* destination, size_t size)
{
    if (destination == nullptr || size == 0) {
        return -1;
    }
    destination[0] = '\0';
    return source == nullptr ? -1 : 0;
}

const uint8_t* CodeTextBytes(const char* text)
{
    return reinterpret_cast<const uint8_t*>(text);
}

bool IsUtf8ThreeByteLead(uint8_t byte)
{
    return Utf8SequenceLength(byte) == 3;
}

// A well-formed three-byte UTF-8 character (no overlong form, no surrogate).
bool IsWellFormedThreeByteUtf8(const uint8_t* text)
{
    if (!IsUtf8ThreeByteLead(text[0]) || !IsUtf8ContinuationByte(text[1]) || !IsUtf8ContinuationByte(text[2])) {
        return false;
    }
    if (text[0] == 0xE0) {
        return text[1] >= 0xA0;
    }
    return text[0] != 0xED || text[1] <= 0x9F;
}

// The `length` bytes at text packed big-endian; false when the text ends
// inside them (the terminator is never passed).
bool ReadPackedUtf8(const uint8_t* text, int32_t length, uint32_t& packed)
{
    packed = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] == 0) {
            return false;
        }
        packed = (packed << 8) | text[i];
    }
    return true;
}

// The code point of a packed two- or three-byte value whose trailing bytes
// are continuation bytes; false for anything else.
bool DecodePackedUtf8(uint32_t packed, uint32_t& codePoint)
{
    const uint8_t last = static_cast<uint8_t>(packed);
    const uint8_t middle = static_cast<uint8_t>(packed >> 8);
    if (packed >= 0x10000) {
        if (!IsUtf8ContinuationByte(middle) || !IsUtf8ContinuationByte(last)) {
            return false;
        }
        codePoint = ((packed >> 16) & 0x0F) << 12 | (middle & 0x3Fu) << 6 | (last & 0x3Fu);
        return true;
    }
    if (packed >= 0x100 && IsUtf8ContinuationByte(last)) {
        codePoint = (middle & 0x1Fu) << 6 | (last & 0x3Fu);
        return true;
    }
    return false;
}

uint32_t PackCodePoint(uint32_t codePoint)
{
    uint32_t packed = 0;
    Ucs2ToUtf8(static_cast<uint16_t>(codePoint), packed);
    return packed;
}

// The walk of every conversion toward a local code. A byte 0xE0 to 0xEF
// starts a three-byte value, 0xC0 to 0xDF a two-byte value; any other byte
// goes to copyBytes (which writes it, or it and more, and returns the bytes
// taken, 0 when they did not fit) and each value to putValue (false when its
// code did not fit). A sequence cut by the end of the text is dropped.
template <typename CopyBytes, typename PutValue>
int32_t ConvertUtf8Values(const char* source, char* destination, size_t size, CopyBytes copyBytes,
                          PutValue putValue)
{
    if (const int32_t refused = CheckCodeTextArguments(source, destination, size)) {
        return refused;
    }
    CodeTextOutput out(destination, size);
    const uint8_t* text = CodeTextBytes(source);
    while (*text != 0) {
        const size_t sequence = Utf8SequenceLength(*text);
        const int32_t length = sequence == 2 || sequence == 3 ? static_cast<int32_t>(sequence) : 1;
        if (length == 1) {
            const size_t taken = copyBytes(text, out);
            if (taken == 0) {
                break;
            }
            text += taken;
            continue;
        }
        uint32_t packed = 0;
        if (!ReadPackedUtf8(text, length, packed)) {
            break;
        }
        text += length;
        if (!putValue(packed, out)) {
            break;
        }
    }
    return out.Finish();
}

// Copies one byte unchanged.
size_t CopyOneUtf8Byte(const uint8_t* text, CodeTextOutput& out)
{
    return out.PutByte(*text) ? 1 : 0;
}

// The row of a local code (binary search over every row), or null.
const CodeTableEntry* FindLocalCodeRow(const CodeTableEntry* table, int32_t rowCount, uint32_t code)
{
    if (table == nullptr || rowCount <= 0) {
        return nullptr;
    }
    const CodeTableEntry* end = table + rowCount;
    const CodeTableEntry* row = std::lower_bound(
        table, end, code, [](const CodeTableEntry& entry, uint32_t value) { return entry.localCode < value; });
    return row != end && row->localCode == code ? row : nullptr;
}

// A table's rows by UTF-8 value, each value with the code of its first row,
// so a lookup answers what a scan from the first row would.
class CodeTableReverseIndex {
public:
    CodeTableReverseIndex(const CodeTableEntry* table, int32_t rowCount) : table_(table), rowCount_(rowCount)
    {
        rows_.reserve(static_cast<size_t>(rowCount));
        for (int32_t i = 0; i < rowCount; ++i) {
            rows_.push_back({table[i].utf8, table[i].localCode});
        }
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const Utf8Row& a, const Utf8Row& b) { return a.utf8 < b.utf8; });
    }

    bool Indexes(const CodeTableEntry* table, int32_t rowCount) const
    {
        return table == table_ && rowCount == rowCount_;
    }

    bool Find(uint32_t utf8, uint32_t& code) const
    {
        const auto row = std::lower_bound(rows_.begin(), rows_.end(), utf8,
                                          [](const Utf8Row& entry, uint32_t value) { return entry.utf8 < value; });
        if (row == rows_.end() || row->utf8 != utf8) {
            return false;
        }
        code = row->localCode;
        return true;
    }

private:
    struct Utf8Row {
        uint32_t utf8;
        uint32_t localCode;
    };

    const CodeTableEntry* table_;
    int32_t rowCount_;
    std::vector<Utf8Row> rows_;
};

const CodeTableReverseIndex* FindCodeTableReverseIndex(const CodeTableEntry* table, int32_t rowCount)
{
    // Built once, on the first conversion toward a local code.
    static const CodeTableReverseIndex indexes[] = {
        {kCodeTableCp1252, kSingleByteCodeTableRows}, {kCodeTableCp1250, kSingleByteCodeTableRows},
        {kCodeTableCp1251, kSingleByteCodeTableRows}, {kCodeTableCp1254, kSingleByteCodeTableRows},
        {kCodeTableShiftJis, kShiftJisCodeTableRows}, {kCodeTableHangul, kHangulCodeTableRows},
        {kCodeTableGb2312, kGb2312CodeTableRows},     {kCodeTableBig5, kBig5CodeTableRows},
    };
    for (const CodeTableReverseIndex& index : indexes) {
        if (index.Indexes(table, rowCount)) {
            return &index;
        }
    }
    return nullptr;
}

// The local code of the first row with the UTF-8 value; false when none has it.
bool FindUtf8Row(const CodeTableEntry* table, int32_t rowCount, uint32_t utf8, uint32_t& code)
{
    if (table == nullptr || rowCount <= 0) {
        return false;
    }
    if (const CodeTableReverseIndex* index = FindCodeTableReverseIndex(table, rowCount)) {
        return index->Find(utf8, code);
    }
    for (int32_t i = 0; i < rowCount; ++i) {
        if (table[i].utf8 == utf8) {
            code = table[i].localCode;
            return true;
        }
    }
    return false;
}

const CodeTableEntry* SingleByteCodeTable(TextCodeKind kind)
{
    switch (kind) {
    case kTextCodeCp1250:
        return kCodeTableCp1250;
    case kTextCodeCp1251:
        return kCodeTableCp1251;
    case kTextCodeCp1254:
        return kCodeTableCp1254;
    default:
        return kCodeTableCp1252;
    }
}

// ---- Shift_JIS ----

// Ranges that run parallel in both codes: local codes first .. last and the
// code points from firstCodePoint on.
struct ShiftJisRange {
    uint32_t first;
    uint32_t last;
    uint32_t firstCodePoint;
};

constexpr ShiftJisRange kShiftJisKanaRanges[] = {
    {0x829F, 0x82DD, 0x3041}, {0x82DE, 0x82F1, 0x3080}, {0x8340, 0x835E, 0x30A1},
    {0x835F, 0x837E, 0x30C0}, {0x8380, 0x8396, 0x30E0},
};

constexpr ShiftJisRange kShiftJisSingleCodes[] = {
    {0x8141, 0x8141, 0x3001}, {0x8142, 0x8142, 0x3002}, {0x814A, 0x814A, 0x309B},
    {0x814B, 0x814B, 0x309C}, {0x815B, 0x815B, 0x30FC}, {0x8160, 0x8160, 0x301C},
};

// Only toward the local code: full-width digits and letters, the half-width
// katakana from U+FF66.
constexpr ShiftJisRange kShiftJisWidthRanges[] = {
    {0x824F, 0x8258, 0xFF10}, {0x8260, 0x8279, 0xFF21}, {0x8281, 0x829A, 0xFF41}, {0xA6, 0xDF, 0xFF66},
};

// The code point of a local code inside one of the ranges.
bool FindShiftJisRangeOfCode(std::span<const ShiftJisRange> ranges, uint32_t code, uint32_t& codePoint)
{
    for (const ShiftJisRange& range : ranges) {
        if (code >= range.first && code <= range.last) {
            codePoint = range.firstCodePoint + (code - range.first);
            return true;
        }
    }
    return false;
}

// The local code of a code point inside one of the ranges.
bool FindShiftJisRangeOfCodePoint(std::span<const ShiftJisRange> ranges, uint32_t codePoint, uint32_t& code)
{
    for (const ShiftJisRange& range : ranges) {
        const uint32_t last = range.firstCodePoint + (range.last - range.first);
        if (codePoint >= range.firstCodePoint && codePoint <= last) {
            code = range.first + (codePoint - range.firstCodePoint);
            return true;
        }
    }
    return false;
}

bool LocalCodeToUtf8Type4(uint32_t code, uint32_t& packed)
{
    uint32_t codePoint = 0;
    if (FindShiftJisRangeOfCode(kShiftJisKanaRanges, code, codePoint) ||
        FindShiftJisRangeOfCode(kShiftJisSingleCodes, code, codePoint)) {
        packed = PackCodePoint(codePoint);
        return true;
    }
    const CodeTableEntry* row = FindLocalCodeRow(kCodeTableShiftJis, kShiftJisCodeTableRows, code);
    if (row == nullptr) {
        return false;
    }
    packed = row->utf8;
    return true;
}

bool Utf8ToLocalCodeType4(uint32_t packed, uint32_t& code)
{
    uint32_t codePoint = 0;
    if (DecodePackedUtf8(packed, codePoint)) {
        if (codePoint == 0x301C || codePoint == 0xFF5E) {
            code = 0x8160;
            return true;
        }
        if (FindShiftJisRangeOfCodePoint(kShiftJisKanaRanges, codePoint, code) ||
            FindShiftJisRangeOfCodePoint(kShiftJisWidthRanges, codePoint, code)) {
            return true;
        }
    }
    return FindUtf8Row(kCodeTableShiftJis, kShiftJisCodeTableRows, packed, code);
}

// ---- The double-byte kinds 5 to 8 ----

// A value below 0x100 is returned as itself.
bool LocalCodeToUtf8ByTable(uint32_t code, const CodeTableEntry* table, int32_t rowCount, uint32_t& packed)
{
    if (code < 0x100) {
        packed = code;
        return true;
    }
    const CodeTableEntry* row = FindLocalCodeRow(table, rowCount, code);
    if (row == nullptr) {
        return false;
    }
    packed = row->utf8;
    return true;
}

int32_t ConvertDoubleByteTextToUtf8(const char* source, char* destination, size_t size,
                                    const CodeTableEntry* table, int32_t rowCount)
{
    if (const int32_t refused = CheckCodeTextArguments(source, destination, size)) {
        return refused;
    }
    CodeTextOutput out(destination, size);
    const uint8_t* text = CodeTextBytes(source);
    if (IsUtf8ThreeByteText(source) != 0) {
        while (*text != 0) {
            const size_t length = *text < 0x80 ? 1 : 3;
            if (!out.PutBytes(text, length)) {
                break;
            }
            text += length;
        }
        return out.Finish();
    }
    while (*text != 0) {
        if (*text < 0x80) {
            if (!out.PutByte(*text)) {
                break;
            }
            ++text;
            continue;
        }
        if (text[1] == 0) {
            out.PutByte(kUnknownCodeCharacter); // a code cut by the end of the text
            break;
        }
        const uint32_t code = static_cast<uint32_t>(text[0]) << 8 | text[1];
        text += 2;
        uint32_t packed = 0;
        const bool written = LocalCodeToUtf8ByTable(code, table, rowCount, packed) ? out.PutPackedUtf8(packed)
                                                                                    : out.PutByte(kUnknownCodeCharacter);
        if (!written) {
            break;
        }
    }
    return out.Finish();
}

int32_t ConvertUtf8ToDoubleByteText(const char* source, char* destination, size_t size,
                                    const CodeTableEntry* table, int32_t rowCount)
{
    return ConvertUtf8Values(source, destination, size, CopyOneUtf8Byte, [&](uint32_t packed, CodeTextOutput& out) {
        uint32_t code = 0;
        if (!FindUtf8Row(table, rowCount, packed, code)) {
            return true; // no row: dropped
        }
        const uint8_t bytes[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
        return out.PutBytes(bytes, 2);
    });
}

} // namespace

// ---- Kind and language ----

void SetTextCodePageByLanguage(int32_t language)
{
    TextCodeKind kind = kTextCodeCp1252;
    switch (language) {
    case 0:
        kind = kTextCodeShiftJis;
        break;
    case 7:
        kind = kTextCodeHangul;
        break;
    case 8:
        kind = kTextCodeGb2312;
        break;
    case 9:
        kind = kTextCodeCp1251;
        break;
    case 10:
        kind = kTextCodeBig5;
        break;
    case 14:
    case 15:
    case 20:
        kind = kTextCodeCp1250;
        break;
    case 17:
        kind = kTextCodeCp1254;
        break;
    case 19:
        kind = 8; // converted as GB2312
        break;
    default:
        break;
    }
    codePageLanguage.store(language);
    textCodePageKind.store(kind);
}

void SetTextCodePageKind(TextCodeKind kind)
{
    textCodePageKind.store(kind);
}

int32_t GetCodePageLanguage()
{
    return codePageLanguage.load();
}

TextCodeKind GetTextCodePageKind()
{
    return textCodePageKind.load();
}

// ---- Dispatch ----

int32_t ConvertLocalTextToUtf8(TextCodeKind kind, const char* source, char* destination, size_t size)
{
    switch (kind) {
    case kTextCodeCp1252:
    case kTextCodeCp1250:
    case kTextCodeCp1251:
    case kTextCodeCp1254:
        return ConvertLocalTextToUtf8ByTable(source, destination, size, kSingleByteCodeTableRows,
                                             SingleByteCodeTable(kind));
    case kTextCodeShiftJis:
        return ConvertLocalTextToUtf8Type4(source, destination, size);
    case kTextCodeHangul:
        return ConvertLocalTextToUtf8Type5(source, destination, size);
    case kTextCodeBig5:
        return ConvertLocalTextToUtf8Type7(source, destination, size);
    default:
        return ConvertLocalTextToUtf8Type6(source, destination, size);
    }
}

int32_t ConvertUtf8ToLocalText(TextCodeKind kind, const char* source, char* destination, size_t size)
{
    switch (kind) {
    case kTextCodeCp1252:
    case kTextCodeCp1250:
    case kTextCodeCp1251:
    case kTextCodeCp1254:
        return ConvertUtf8ToLocalTextByTable(source, destination, size, kSingleByteCodeTableRows,
                                             SingleByteCodeTable(kind));
    case kTextCodeShiftJis:
        return ConvertUtf8ToLocalTextType4(source, destination, size);
    case kTextCodeHangul:
        return ConvertUtf8ToLocalTextType5(source, destination, size);
    case kTextCodeBig5:
        return ConvertUtf8ToLocalTextType7(source, destination, size);
    default:
        return ConvertUtf8ToLocalTextType6(source, destination, size);
    }
}

// ---- Single-byte tables ----

int32_t ConvertLocalTextToUtf8ByTable(const char* source, char* destination, size_t size, int32_t rowCount,
                                      const CodeTableEntry* table)
{
    if (const int32_t refused = CheckCodeTextArguments(source, destination, size)) {
        return refused;
    }
    CodeTextOutput out(destination, size);
    for (const uint8_t* text = CodeTextBytes(source); *text != 0; ++text) {
        const CodeTableEntry* row = FindLocalCodeRow(table, rowCount, *text);
        if (!(row != nullptr ? out.PutPackedUtf8(row->utf8) : out.PutByte(kUnknownCodeCharacter))) {
            break;
        }
    }
    return out.Finish();
}

int32_t ConvertUtf8ToLocalTextByTable(const char* source, char* destination, size_t size, int32_t rowCount,
                                      const CodeTableEntry* table)
{
    return ConvertUtf8Values(source, destination, size, CopyOneUtf8Byte, [&](uint32_t packed, CodeTextOutput& out) {
        uint32_t code = 0;
        return !FindUtf8Row(table, rowCount, packed, code) || out.PutLocalCode(code);
    });
}

// ---- Shift_JIS ----

int32_t ConvertLocalTextToUtf8Type4(const char* source, char* destination, size_t size)
{
    if (const int32_t refused = CheckCodeTextArguments(source, destination, size)) {
        return refused;
    }
    CodeTextOutput out(destination, size);
    const uint8_t* text = CodeTextBytes(source);
    while (*text != 0) {
        // Lead bytes 0xE0 to 0xEA are also level-2 kanji of Shift_JIS: only a
        // well-formed UTF-8 character passes unchanged.
        if (IsWellFormedThreeByteUtf8(text)) {
            if (!out.PutBytes(text, 3)) {
                break;
            }
            text += 3;
            continue;
        }
        if (*text < 0x80) {
            if (!out.PutByte(*text)) {
                break;
            }
            ++text;
            continue;
        }
        uint32_t code = *text;
        if (*text >= 0xA0 && *text <= 0xDF) {
            ++text;
        } else if (text[1] == 0) {
            out.PutByte(kUnknownCodeCharacter);
            break;
        } else {
            code = code << 8 | text[1];
            text += 2;
        }
        uint32_t packed = 0;
        const bool written = LocalCodeToUtf8Type4(code, packed) ? out.PutPackedUtf8(packed)
                                                                 : out.PutByte(kUnknownCodeCharacter);
        if (!written) {
            break;
        }
    }
    return out.Finish();
}

int32_t ConvertUtf8ToLocalTextType4(const char* source, char* destination, size_t size)
{
    // A byte 0x80 or above that starts no UTF-8 sequence begins a local
    // double-byte code already in the text: it and the next byte are copied.
    const auto copyLocalCode = [](const uint8_t* text, CodeTextOutput& out) -> size_t {
        const size_t count = *text >= 0x80 && text[1] != 0 ? 2 : 1;
        return out.PutBytes(text, count) ? count : 0;
    };
    return ConvertUtf8Values(source, destination, size, copyLocalCode, [](uint32_t packed, CodeTextOutput& out) {
        uint32_t code = 0;
        return !Utf8ToLocalCodeType4(packed, code) || out.PutLocalCode(code);
    });
}

// ---- Hangul, GB2312, Big5 ----

int32_t ConvertLocalTextToUtf8Type5(const char* source, char* destination, size_t size)
{
    return ConvertDoubleByteTextToUtf8(source, destination, size, kCodeTableHangul, kHangulCodeTableRows);
}

int32_t ConvertUtf8ToLocalTextType5(const char* source, char* destination, size_t size)
{
    return ConvertUtf8ToDoubleByteText(source, destination, size, kCodeTableHangul, kHangulCodeTableRows);
}

int32_t ConvertLocalTextToUtf8Type6(const char* source, char* destination, size_t size)
{
    return ConvertDoubleByteTextToUtf8(source, destination, size, kCodeTableGb2312, kGb2312CodeTableRows);
}

int32_t ConvertUtf8ToLocalTextType6(const char* source, char* destination, size_t size)
{
    return ConvertUtf8ToDoubleByteText(source, destination, size, kCodeTableGb2312, kGb2312CodeTableRows);
}

int32_t ConvertLocalTextToUtf8Type7(const char* source, char* destination, size_t size)
{
    return ConvertDoubleByteTextToUtf8(source, destination, size, kCodeTableBig5, kBig5CodeTableRows);
}

int32_t ConvertUtf8ToLocalTextType7(const char* source, char* destination, size_t size)
{
    return ConvertUtf8ToDoubleByteText(source, destination, size, kCodeTableBig5, kBig5CodeTableRows);
}

// ---- Single characters and texts ----

int32_t Ucs2ToUtf8(uint16_t unit, uint32_t& packed)
{
    if (unit < 0x80) {
        packed = unit;
        return 1;
    }
    if (unit < 0x800) {
        packed = (0xC0u | (unit >> 6)) << 8 | (0x80u | (unit & 0x3Fu));
        return 2;
    }
    packed = (0xE0u | (unit >> 12)) << 16 | (0x80u | ((unit >> 6) & 0x3Fu)) << 8 | (0x80u | (unit & 0x3Fu));
    return 3;
}

int32_t IsUtf8ThreeByteText(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    const uint8_t* bytes = CodeTextBytes(text);
    while (*bytes != 0) {
        if (*bytes < 0x80) {
            ++bytes;
        } else if (IsUtf8ThreeByteLead(bytes[0]) && IsUtf8ContinuationByte(bytes[1]) &&
                   IsUtf8ContinuationByte(bytes[2])) {
            bytes += 3;
        } else {
            return 0;
        }
    }
    return 1;
}

} // namespace lumidoc::messages
