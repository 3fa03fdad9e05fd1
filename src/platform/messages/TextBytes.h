#pragma once
// The byte rules of texts, stated once: which byte starts a two-byte
// character in each local code, the length of a UTF-8 sequence, cuts that
// keep characters whole, and the byte check of a file name.

#include "platform/messages/CodePageConverter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumidoc::messages {

// How a local code tells the first byte of a two-byte character.
enum class LeadByteRule : uint8_t {
    kNone,     // single-byte codes: every byte is a character
    kShiftJis, // 0x81-0x9F and 0xE0-0xFC (0x80, 0xA0-0xDF and 0xFD-0xFF are single bytes)
    kTopBit,   // EUC-KR, GB2312 and Big5 as the converters read them: every byte of 0x80 or above
};

// Code page 932 -> kShiftJis; 936 and 949 -> kTopBit; any other -> kNone.
LeadByteRule LeadByteRuleOfCodePage(int32_t codePage);
// Language 0 -> kShiftJis; 7 and 8 -> kTopBit; any other -> kNone.
LeadByteRule LeadByteRuleOfLanguage(int32_t language);
// Kind 4 -> kShiftJis; 5 to 8 -> kTopBit; any other -> kNone.
LeadByteRule LeadByteRuleOfTextKind(TextCodeKind kind);

bool IsLeadByte(uint8_t byte, LeadByteRule rule);

// The bytes of the local character at `at`: 2 for a lead byte that a second
// byte follows inside the text, else 1 (0 at or past the end).
size_t LocalCharacterLength(std::string_view text, size_t at, LeadByteRule rule);
// True when the byte at `position` is the second byte of a two-byte
// character, walking from the start of the text.
bool IsSecondByteAt(std::string_view text, size_t position, LeadByteRule rule);
// The longest prefix of whole local characters within `limit` bytes.
size_t CutLocalText(std::string_view text, size_t limit, LeadByteRule rule);

inline bool IsUtf8ContinuationByte(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}
// The bytes of the sequence a lead byte starts: 1 below 0x80, 2 for 0xC0-0xDF,
// 3 for 0xE0-0xEF, 4 for 0xF0-0xF7; 0 for a continuation byte or 0xF8-0xFF.
size_t Utf8SequenceLength(uint8_t lead);

inline constexpr char32_t kMalformedUtf8 = 0xFFFFFFFF;
// The code point of the sequence at `at` and its length; kMalformedUtf8 with
// length 1 when the byte starts no sequence or the text ends or breaks inside it.
char32_t DecodeUtf8Character(std::string_view text, size_t at, size_t& length);
// The step to the next character: a whole sequence, or 1 past a malformed byte.
size_t Utf8CharacterStep(std::string_view text, size_t at);
// The longest prefix of whole UTF-8 characters within `limit` bytes (a
// malformed byte counts as a character of its own).
size_t CutUtf8Text(std::string_view text, size_t limit);
// Where the last character begins: the text's length less the continuation
// bytes at its end and the byte before them (0 for the empty text).
size_t LastUtf8CharacterStart(std::string_view text);
// True when every sequence is complete and no two-byte sequence is overlong
// (lead 0xC0 or 0xC1).
bool IsUtf8Text(std::string_view text);

// The bytes of a file name under the code page's lead-byte rule: two-byte
// characters whole (a lead byte without its second byte is refused), single
// bytes printable ASCII outside `refused`; bytes of 0x80 and above alone are
// accepted only in single-byte code pages.
bool AreFileNameBytesAcceptable(std::string_view name, LeadByteRule rule, std::string_view refused);

} // namespace lumidoc::messages
