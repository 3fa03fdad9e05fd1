/*
 * Moves text-like parameters into a request and back: strings, file names, IP addresses and MAC
 * addresses. The Parse methods check the parameter kind first and then the content. Text then goes
 * through StoreRequestText, which copies it into the request's buffer, sets the text type code and
 * records the length. A MAC address is instead packed into bytes and stored as a value. The Format
 * methods check what they need of the request, then fill the reply's text, length and kind; string
 * replies are quoted by WriteQuotedText.
 */
#include "remote/core/values/CommVarTextTypes.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/ParsedNumber.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RealFormat.h"
#include "remote/core/values/RequestValue.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace remote_error;

cQXCommVarStringType g_commVarStringType;
cQXCommVarAsciiType g_commVarAsciiType;
cQXCommVarFilenameType g_commVarFilenameType;
cQXCommVarIpaddrType g_commVarIpaddrType;
cQXCommVarMacaddrType g_commVarMacaddrType;

namespace {

constexpr uint32_t kFilenameMnemonicLimit = 12;
constexpr int32_t kFilenameStringDefault = 14;
constexpr int32_t kFilenameStringRecordLimit = 13;
constexpr uint32_t kAddressPartLimit = 255;

bool IsTextRequest(const GramFunctionRequest& request)
{
    return request.valueType == value_code::kText || request.valueType == value_code::kTextOther;
}

// Copies at most limit characters of the text into the request's buffer;
// the value length word gets the uncut length. A text holding a NUL byte is
// refused: every reader of the value would cut it there, so a name would
// silently become another one.
int StoreRequestText(GramFunctionRequest& request, const char* text, uint32_t length, uint32_t limit)
{
    auto* target = static_cast<char*>(request.GetValuePointer());
    if (target == nullptr) {
        return kCommunicationFault;
    }
    // Searches the received text, not just the part to be copied, so a NUL beyond the cut is
    // refused too. The search stays within the parameter's buffer, even if the length word is
    // larger.
    if (std::memchr(text, '\0', std::min(length, ParsedParameter::kTextCapacity - 1)) != nullptr) {
        return kInvalidStringData;
    }
    // The smallest bound wins, with one byte left for the NUL. A 20-character text with limit 12
    // copies 12 characters but records 20, so a reader can tell that it was cut.
    CopyBoundedString(target, text, std::min({length, limit, kRequestTextCapacity - 1}));
    request.valueType = value_code::kText;
    request.reserved1 = length;
    return 0;
}

// A NUL byte is left to StoreRequestText, which refuses it with 151.
bool HoldsControlCharacter(const char* text, uint32_t length)
{
    return std::any_of(text, text + length, [](char c) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // would count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return (byte != 0 && byte < 0x20) || byte == 0x7F;
    });
}

// Value of a hexadecimal digit; letters beyond F count on (G = 16).
int MacDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

// The text must end with a NUL. Quotes inside are doubled: a"b becomes "a""b", length 6. Less than
// 3 bytes cannot hold two quotes and the NUL, so the result is empty.
uint32_t WriteQuotedText(const char* text, char* out, size_t capacity)
{
    if (capacity < 3) {
        if (capacity > 0) {
            out[0] = '\0';
        }
        return 0;
    }
    const size_t last = capacity - 1; // room for the NUL
    size_t n = 0;
    out[n++] = '"';
    for (const char* c = text; *c != '\0'; ++c) {
        const size_t width = *c == '"' ? 2 : 1;
        // The closing quote is counted before a character is written, and a doubled quote goes in
        // whole or not at all. With capacity 5, abc becomes "ab": four characters and the NUL.
        if (n + width + 1 > last) {
            break; // keep room for the closing quote
        }
        out[n++] = *c;
        if (*c == '"') {
            out[n++] = '"';
        }
    }
    out[n++] = '"';
    out[n] = '\0';
    return static_cast<uint32_t>(n);
}

void WriteQuotedReply(const char* text, ParsedParameter& reply)
{
    reply.textLength = WriteQuotedText(text, reply.text.data(), reply.text.size());
    reply.kind = kParameterString;
}

int cQXCommVarStringType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    if (parameter.kind != kParameterString) {
        return kDataType;
    }
    const auto* record = static_cast<const StringLimitRecord*>(limit);
    // Without a record, or with a maximum of 0 or less, only the request buffer limits the text.
    const uint32_t maximum = (record != nullptr && record->maximumLength > 0)
        ? static_cast<uint32_t>(record->maximumLength)
        : kRequestTextCapacity;
    // This bounded length serves the scan only. The store gets the uncut length, which it records
    // in the request.
    const uint32_t length = std::min(parameter.textLength, ParsedParameter::kTextCapacity - 1);
    if (record != nullptr && record->printableOnly && HoldsControlCharacter(parameter.text.data(), length)) {
        return kIllegalParameterValue;
    }
    return StoreRequestText(request, parameter.text.data(), parameter.textLength, maximum);
}

int cQXCommVarStringType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    const auto* text = static_cast<const char*>(request.GetValuePointer());
    // The type code is checked as well as the pointer, so a number in the request is not read as
    // text.
    if (!IsTextRequest(request) || text == nullptr) {
        return kCommunicationFault;
    }
    WriteQuotedReply(text, reply);
    return 0;
}

// Stores nothing: every parameter is refused, and the error only tells a missing one from a
// present one.
int cQXCommVarAsciiType::Parse(const void*, ParsedParameter& parameter, GramFunctionRequest&) const
{
    return parameter.kind == kParameterNone ? kMissingParameter : kCommunicationFault;
}

int cQXCommVarAsciiType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    const auto* text = static_cast<const char*>(request.GetValuePointer());
    if (text == nullptr) {
        return kCommunicationFault;
    }
    // The scan stops at the reply's capacity even without a NUL, and SetReplyText then cuts to one
    // byte less. The text goes out without quotes.
    SetReplyText(reply, text, static_cast<uint32_t>(strnlen(text, ParsedParameter::kTextCapacity)),
                 kParameterCharacterNumbered);
    return 0;
}

// Three ways to give a name: a number, a bare word cut to 12 characters, or a string cut to the
// record's limit.
int cQXCommVarFilenameType::Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    switch (parameter.kind) {
    case kParameterDecimal: {
        constexpr int32_t kLargestNumber = 99999999;
        const int32_t number = ParsedNumberToInt(parameter, 0, true);
        if (number > kLargestNumber) {
            return kDataOutOfRange;
        }
        char digits[16];
        // Short numbers are padded with zeros: 42 becomes the name 00000042. The largest number
        // allowed fills the eight digits exactly.
        FormatBounded(digits, sizeof digits, "%08d", number);
        return StoreRequestText(request, digits, static_cast<uint32_t>(std::strlen(digits)), kRequestTextCapacity);
    }
    case kParameterCharacter:
        return StoreRequestText(request, parameter.text.data(), parameter.textLength, kFilenameMnemonicLimit);
    case kParameterString: {
        const auto* record = static_cast<const StringLimitRecord*>(limit);
        // A record maximum up to 13 is taken as it is, and a negative one counts as 0. No record,
        // or a larger maximum, gives 14: so 8 stays 8 and 20 becomes 14.
        const int32_t maximum = (record == nullptr || record->maximumLength > kFilenameStringRecordLimit)
            ? kFilenameStringDefault
            : std::max(record->maximumLength, 0);
        return StoreRequestText(request, parameter.text.data(), parameter.textLength, static_cast<uint32_t>(maximum));
    }
    default:
        return kDataType;
    }
}

int cQXCommVarIpaddrType::Parse(const void*, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    if (parameter.kind != kParameterString) {
        return kDataType;
    }
    uint32_t dots = 0;
    uint32_t part = 0;
    uint32_t partDigits = 0;
    for (uint32_t i = 0; i <= parameter.textLength; ++i) {
        const char c = i < parameter.textLength ? parameter.text[i] : '.';
        if (c == '.') {
            if (partDigits == 0) {
                return kInvalidStringData;
            }
            if (i < parameter.textLength) {
                ++dots;
            }
            part = 0;
            partDigits = 0;
        } else if (c >= '0' && c <= '9') {
            part = part * 10 + static_cast<uint32_t>(c - '0');
            ++partDigits;
            // Checked after each digit, so a long run of digits is refused before the sum can
            // overflow. Leading zeros pass.
            if (part > kAddressPartLimit) {
                return kInvalidStringData;
            }
        } else {
            return kInvalidStringData;
        }
    }
    if (dots != 3) {
        return kInvalidStringData;
    }
    return StoreRequestText(request, parameter.text.data(), parameter.textLength, kRequestTextCapacity);
}

int cQXCommVarMacaddrType::Parse(const void*, ParsedParameter& parameter, GramFunctionRequest& request) const
{
    if (parameter.kind != kParameterString) {
        return kDataType;
    }
    // Six bytes are filled; the last two stay 0 and pad the value to eight.
    std::array<uint8_t, 8> bytes{};
    uint32_t group = 0;
    uint32_t value = 0;
    uint32_t groupDigits = 0;
    for (uint32_t i = 0; i <= parameter.textLength; ++i) {
        const bool end = i == parameter.textLength;
        const char c = end ? ':' : parameter.text[i];
        if (c == ':') {
            // The group count is tested before the write, which keeps a long input inside the
            // array and refuses a seventh group. The step past the end acts as a colon and closes
            // the last group.
            if (groupDigits == 0 || group >= 6) {
                return kInvalidStringData;
            }
            bytes[group++] = static_cast<uint8_t>(value);
            value = 0;
            groupDigits = 0;
            continue;
        }
        const int digit = MacDigitValue(c);
        if (digit < 0) {
            return kInvalidStringData;
        }
        value = value * 16 + static_cast<uint32_t>(digit);
        ++groupDigits;
        // The value is limited, not the number of digits: A and 00A both give 10, while 100 is 256
        // and refused.
        if (value > kAddressPartLimit) {
            return kInvalidStringData;
        }
    }
    if (group != 6) {
        return kInvalidStringData;
    }
    StoreRequestValue(request, bytes, value_code::kDouble);
    // The recorded length covers the padding too, not just the six address bytes.
    request.reserved1 = 8;
    return 0;
}

int cQXCommVarMacaddrType::Format(const void*, const GramFunctionRequest& request, ParsedParameter& reply) const
{
    // Addresses share this type code with reals, so the check cannot tell them apart; the request
    // must come from this type.
    if (request.valueType != value_code::kDouble) {
        return kCommunicationFault;
    }
    const auto bytes = LoadRequestValue<std::array<uint8_t, 8>>(request);
    // Two upper-case digits per byte, whatever form was sent: 1:2:3:4:5:a comes back as
    // "01:02:03:04:05:0A".
    FormatBounded(reply.text.data(), reply.text.size(), "\"%02X:%02X:%02X:%02X:%02X:%02X\"", bytes[0], bytes[1],
                  bytes[2], bytes[3], bytes[4], bytes[5]);
    reply.textLength = static_cast<uint32_t>(std::strlen(reply.text.data()));
    reply.kind = kParameterString;
    return 0;
}
