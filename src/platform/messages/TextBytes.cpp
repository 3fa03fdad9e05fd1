/*
 * Walks texts one character at a time, for the two-byte local codes and for UTF-8. On the local
 * side a code page, language or text kind is first reduced to a LeadByteRule, and
 * LocalCharacterLength then sets the step of each walk. On the UTF-8 side DecodeUtf8Character does
 * that work, and the step, cut and validity functions build on it. Both give a step of at least 1
 * inside the text, even on broken input, so the loops always end. No state is kept between calls.
 */
#include "platform/messages/TextBytes.h"

namespace lumidoc::messages {

LeadByteRule LeadByteRuleOfCodePage(int32_t codePage)
{
    switch (codePage) {
    case 932: return LeadByteRule::kShiftJis;
    case 936:
    case 949: return LeadByteRule::kTopBit;
    default: return LeadByteRule::kNone;
    }
}

LeadByteRule LeadByteRuleOfLanguage(int32_t language)
{
    switch (language) {
    case 0: return LeadByteRule::kShiftJis;
    case 7:
    case 8: return LeadByteRule::kTopBit;
    default: return LeadByteRule::kNone;
    }
}

LeadByteRule LeadByteRuleOfTextKind(TextCodeKind kind)
{
    if (kind == kTextCodeShiftJis) {
        return LeadByteRule::kShiftJis;
    }
    return kind >= kTextCodeHangul && kind <= 8 ? LeadByteRule::kTopBit : LeadByteRule::kNone;
}

bool IsLeadByte(uint8_t byte, LeadByteRule rule)
{
    switch (rule) {
    case LeadByteRule::kShiftJis: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case LeadByteRule::kTopBit: return byte >= 0x80;
    case LeadByteRule::kNone: break;
    }
    return false;
}

size_t LocalCharacterLength(std::string_view text, size_t at, LeadByteRule rule)
{
    if (at >= text.size()) {
        return 0;
    }
    // A lead byte at the very end counts as 1, so adding the length never moves a walk past the
    // end of the text.
    return IsLeadByte(static_cast<uint8_t>(text[at]), rule) && at + 1 < text.size() ? 2 : 1;
}

bool IsSecondByteAt(std::string_view text, size_t position, LeadByteRule rule)
{
    size_t at = 0;
    // The byte's own value cannot settle this, because a second byte may also look like a lead
    // byte or like ASCII. For 83 5C under kShiftJis and position 1, the character at 0 has length
    // 2 and reaches past 1, so 5C is a second byte.
    while (at < position) {
        const size_t length = LocalCharacterLength(text, at, rule);
        if (length == 0) {
            return false;
        }
        if (at + length > position) {
            return true;
        }
        at += length;
    }
    return false;
}

size_t CutLocalText(std::string_view text, size_t limit, LeadByteRule rule)
{
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = LocalCharacterLength(text, at, rule);
        // With two two-byte characters and a limit of 3, the first ends at 2 and the second would
        // end at 4, so the cut is 2.
        if (at + length > limit) {
            break;
        }
        at += length;
    }
    return at;
}

size_t Utf8SequenceLength(uint8_t lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC0 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF7 ? 4 : 0;
}

char32_t DecodeUtf8Character(std::string_view text, size_t at, size_t& length)
{
    length = 1;
    if (at >= text.size()) {
        return kMalformedUtf8;
    }
    const auto lead = static_cast<uint8_t>(text[at]);
    const size_t count = Utf8SequenceLength(lead);
    // Subtracting is sound here because at is already known to be below the size, so the unsigned
    // result cannot wrap.
    if (count == 0 || count > text.size() - at) {
        return kMalformedUtf8;
    }
    // The shift leaves just the payload bits of the lead: 1F for two bytes, 0F for three, 07 for
    // four. A single byte is taken whole, as its mask would drop bit 6. E2 82 AC gives 2, then 82,
    // then 20AC (hexadecimal).
    char32_t code = count == 1 ? lead : lead & (0x7F >> count);
    for (size_t i = 1; i < count; ++i) {
        const auto next = static_cast<uint8_t>(text[at + i]);
        if (!IsUtf8ContinuationByte(next)) {
            // The length is still 1 here, so a walk resumes at the byte after the lead, which may
            // itself start a good character.
            return kMalformedUtf8;
        }
        code = (code << 6) | (next & 0x3F);
    }
    length = count;
    return code;
}

size_t Utf8CharacterStep(std::string_view text, size_t at)
{
    size_t length = 0;
    DecodeUtf8Character(text, at, length);
    return length;
}

size_t CutUtf8Text(std::string_view text, size_t limit)
{
    size_t at = 0;
    while (at < text.size()) {
        const size_t step = Utf8CharacterStep(text, at);
        if (at + step > limit) {
            break;
        }
        at += step;
    }
    return at;
}

size_t LastUtf8CharacterStart(std::string_view text)
{
    size_t at = text.size();
    while (at > 0 && IsUtf8ContinuationByte(static_cast<uint8_t>(text[at - 1]))) {
        --at;
    }
    // The loop stops just after the byte that precedes the trailing continuation bytes, hence the
    // step back by one. For 61 C3 A9 it stops at 2 and the result is 1.
    return at > 0 ? at - 1 : 0;
}

bool IsUtf8Text(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const auto lead = static_cast<uint8_t>(text[at]);
        // The decoder accepts the leads C0 and C1, so they are refused here: C1 81 would decode to
        // 41, which a single byte already expresses.
        if (DecodeUtf8Character(text, at, length) == kMalformedUtf8 || lead == 0xC0 || lead == 0xC1) {
            return false;
        }
        at += length;
    }
    return true;
}

bool AreFileNameBytesAcceptable(std::string_view name, LeadByteRule rule, std::string_view refused)
{
    for (size_t at = 0; at < name.size(); ++at) {
        const auto byte = static_cast<uint8_t>(name[at]);
        if (IsLeadByte(byte, rule)) {
            if (at + 1 >= name.size()) {
                return false; // a lead byte without its second byte
            }
            // The second byte is skipped unchecked, because its value may equal a refused
            // character without being one. Under kShiftJis, 83 5C passes even when the backslash
            // is refused.
            ++at;
            continue;
        }
        if (byte >= 0x80 && rule == LeadByteRule::kNone) {
            continue;
        }
        if (byte < 0x20 || byte > 0x7E || refused.find(static_cast<char>(byte)) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

} // namespace lumidoc::messages
