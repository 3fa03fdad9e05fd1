/*
 * Maps a decimal number to the code of the nearest number in a list, and a code back to its list
 * number. Parse checks the record, lets AcceptNumber judge the parameter, counts the entries and
 * stores the code of the chosen one; Format scans for the request's code and replies with the
 * number beside it. The types differ in how the list numbers are held: 32-bit, 64-bit, real or
 * text. A null record, a null or empty table and an unlisted code end in kCommunicationFault.
 */
#include "remote/core/values/CommVarNumberSelectTypes.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/ParsedNumber.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RealFormat.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"

#include <cinttypes>
#include <cstring>

using namespace remote_error;

cQXCommVarNumberSelectIntType g_commVarNumberSelectIntType;
cQXCommVarNumberSelectLongType g_commVarNumberSelectLongType;
cQXCommVarNumberSelectLintType g_commVarNumberSelectLintType;
cQXCommVarNumberSelectDrealType g_commVarNumberSelectDrealType;
cQXCommVarNumberSelectDrealConstType g_commVarNumberSelectDrealConstType;

namespace {

// The end mark sits in the number field, so its value cannot be a list number, and a table without
// it would be read past its end.
template <typename Entry, typename IsEnd>
uint32_t CountSelectEntries(const Entry* table, IsEnd isEnd)
{
    uint32_t count = 0;
    while (!isEnd(table[count])) {
        ++count;
    }
    return count;
}

uint32_t CountIntEntries(const NumberSelectIntEntry* table)
{
    return CountSelectEntries(table, [](const NumberSelectIntEntry& e) { return e.number == kNumberSelectIntEnd; });
}

uint32_t CountInt64Entries(const NumberSelectInt64Entry* table)
{
    return CountSelectEntries(table,
                              [](const NumberSelectInt64Entry& e) { return e.number == kNumberSelectInt64End; });
}

uint32_t CountRealEntries(const NumberSelectRealEntry* table)
{
    // The comparison is exact, so the table must end with kNumberSelectRealEnd itself and not with
    // a value close to it.
    return CountSelectEntries(table, [](const NumberSelectRealEntry& e) { return e.number == kNumberSelectRealEnd; });
}

uint32_t CountTextEntries(const NumberSelectTextEntry* table)
{
    return CountSelectEntries(table, [](const NumberSelectTextEntry& e) { return e.number == nullptr; });
}

// The value limited to [first, last], then the exactly equal or nearest entry.
uint32_t NearestRealEntry(long double value, uint32_t count, const auto& numberAt)
{
    // The count must be at least 1, since count - 1 would wrap at 0; the callers refuse an empty
    // table before. The first and last numbers serve as limits, so the list must be ascending.
    const long double first = numberAt(0);
    const long double last = numberAt(count - 1);
    // With the list 1, 3, 10 the value 50 becomes 10 and is found by the equality loop, while 4
    // lies between two entries and is left to NearestEntry.
    value = value > last ? last : (value < first ? first : value);
    for (uint32_t i = 0; i < count; ++i) {
        if (numberAt(i) == value) {
            return i;
        }
    }
    return NearestEntry(value, count, numberAt);
}

} // namespace

int cQXCommVarNumberSelectIntType::Parse(const void* limit, ParsedParameter& parameter,
                                         GramFunctionRequest& request) const
{
    const auto* record = static_cast<const NumberSelectIntRecord*>(limit);
    if (record == nullptr || record->table == nullptr) {
        return kCommunicationFault;
    }
    if (const int r = AcceptNumber(record->flags, parameter); r != 0) {
        return r;
    }
    const uint32_t count = CountIntEntries(record->table);
    if (count == 0) {
        return kCommunicationFault;
    }
    // Tenths, not rounded; the list numbers are compared ten times larger.
    const int64_t tenths = ParsedNumberToInt(parameter, 1, false);
    // For the list 1, 2, 5 the input 1.7 gives 17 against 10, 20 and 50, so 2 is nearest; without
    // the tenth it would have been cut to 1. The product is taken in 64 bits because ten times a
    // list number above 214748364 no longer fits in 32.
    const uint32_t index = NearestEntry<int64_t>(tenths, count, [&](uint32_t i) {
        return static_cast<int64_t>(record->table[i].number) * 10;
    });
    // The request carries the entry's code and not the number sent, so a later Format can only
    // return the list number, 2 in the example above and not 1.7.
    StoreRequestValue(request, record->table[index].code, value_code::kInt32);
    return 0;
}

int cQXCommVarNumberSelectIntType::Format(const void* limit, const GramFunctionRequest& request,
                                          ParsedParameter& reply) const
{
    const auto* record = static_cast<const NumberSelectIntRecord*>(limit);
    int32_t code = 0;
    if (record == nullptr || record->table == nullptr || TypedValueToInt(request, code) != 0) {
        return kCommunicationFault;
    }
    // Codes may be in any order; if two entries share one, the first gives the reply.
    for (const NumberSelectIntEntry* e = record->table; e->number != kNumberSelectIntEnd; ++e) {
        if (e->code == code) {
            FormatBounded(reply.text.data(), reply.text.size(), "%" PRId32, e->number);
            reply.textLength = static_cast<uint32_t>(std::strlen(reply.text.data()));
            reply.kind = kParameterDecimal;
            return 0;
        }
    }
    return kCommunicationFault;
}

int cQXCommVarNumberSelectLintType::Parse(const void* limit, ParsedParameter& parameter,
                                          GramFunctionRequest& request) const
{
    const auto* record = static_cast<const NumberSelectInt64Record*>(limit);
    if (record == nullptr || record->table == nullptr) {
        return kCommunicationFault;
    }
    if (const int r = AcceptNumber(record->flags, parameter); r != 0) {
        return r;
    }
    const uint32_t count = CountInt64Entries(record->table);
    if (count == 0) {
        return kCommunicationFault;
    }
    const __int128 tenths = ParsedNumberToInt64(parameter, 1, false);
    // The product needs more than 64 bits: 1000000000000000000 times ten is already beyond the
    // int64_t range.
    const auto numberAt = [&](uint32_t i) { return static_cast<__int128>(record->table[i].number) * 10; };
    const uint32_t index = NearestEntry<__int128>(tenths, count, numberAt);
    const uint32_t type = tenths <= numberAt(0) ? value_code::kInt64Pair : value_code::kInt32;
    StoreRequestValue(request, static_cast<int64_t>(record->table[index].code), type);
    return 0;
}

int cQXCommVarNumberSelectLintType::Format(const void* limit, const GramFunctionRequest& request,
                                           ParsedParameter& reply) const
{
    const auto* record = static_cast<const NumberSelectInt64Record*>(limit);
    int32_t code = 0;
    if (record == nullptr || record->table == nullptr || TypedValueToInt(request, code) != 0) {
        return kCommunicationFault;
    }
    // Only the list number is 64 bits wide; the code is compared as int32_t, as in the 32-bit
    // list, so a request value that TypedValueToInt cannot convert has already ended in
    // kCommunicationFault.
    for (const NumberSelectInt64Entry* e = record->table; e->number != kNumberSelectInt64End; ++e) {
        if (e->code == code) {
            FormatBounded(reply.text.data(), reply.text.size(), "%" PRId64, e->number);
            reply.textLength = static_cast<uint32_t>(std::strlen(reply.text.data()));
            reply.kind = kParameterDecimal;
            return 0;
        }
    }
    return kCommunicationFault;
}

int cQXCommVarNumberSelectDrealType::Parse(const void* limit, ParsedParameter& parameter,
                                           GramFunctionRequest& request) const
{
    const auto* record = static_cast<const NumberSelectRealRecord*>(limit);
    if (record == nullptr || record->table == nullptr) {
        return kCommunicationFault;
    }
    if (const int r = AcceptNumber(record->flags, parameter); r != 0) {
        return r;
    }
    const uint32_t count = CountRealEntries(record->table);
    if (count == 0) {
        return kCommunicationFault;
    }
    const auto numberAt = [&](uint32_t i) { return static_cast<long double>(record->table[i].number); };
    // Real lists are not scaled to tenths: the value is compared as long double, and one outside
    // the list ends at its first or last entry rather than in an error.
    const uint32_t index = NearestRealEntry(ParsedNumberToReal(parameter), count, numberAt);
    StoreRequestValue(request, record->table[index].code, value_code::kInt32);
    return 0;
}

int cQXCommVarNumberSelectDrealType::Format(const void* limit, const GramFunctionRequest& request,
                                            ParsedParameter& reply) const
{
    const auto* record = static_cast<const NumberSelectRealRecord*>(limit);
    int32_t code = 0;
    if (record == nullptr || record->table == nullptr || TypedValueToInt(request, code) != 0) {
        return kCommunicationFault;
    }
    for (const NumberSelectRealEntry* e = record->table; e->number != kNumberSelectRealEnd; ++e) {
        if (e->code == code) {
            // The record's mode and digits shape the reply, and the result of WriteRealReply is
            // passed on; no later entry is tried if it fails.
            return WriteRealReply(e->number, record->mode, record->digits, reply);
        }
    }
    return kCommunicationFault;
}

int cQXCommVarNumberSelectDrealConstType::Parse(const void* limit, ParsedParameter& parameter,
                                                GramFunctionRequest& request) const
{
    const auto* record = static_cast<const NumberSelectTextRecord*>(limit);
    if (record == nullptr || record->table == nullptr) {
        return kCommunicationFault;
    }
    if (const int r = AcceptNumber(record->flags, parameter); r != 0) {
        return r;
    }
    const uint32_t count = CountTextEntries(record->table);
    if (count == 0) {
        return kCommunicationFault;
    }
    double number = 0.0;
    // Each text is read once beforehand because numberAt ignores the result of ParseRealText, and
    // an unreadable text would otherwise enter the search as a number it does not hold. One such
    // entry refuses the whole table; the value left in number is not used.
    for (uint32_t i = 0; i < count; ++i) {
        if (!ParseRealText(record->table[i].number, number)) {
            return kCommunicationFault;
        }
    }
    // Reads the text anew at each call, so no array of converted numbers is needed, whatever the
    // table's length.
    const auto numberAt = [&](uint32_t i) {
        double read = 0.0;
        ParseRealText(record->table[i].number, read);
        return static_cast<long double>(read);
    };
    const uint32_t index = NearestRealEntry(ParsedNumberToReal(parameter), count, numberAt);
    StoreRequestValue(request, record->table[index].code, value_code::kInt32);
    return 0;
}

int cQXCommVarNumberSelectDrealConstType::Format(const void* limit, const GramFunctionRequest& request,
                                                 ParsedParameter& reply) const
{
    const auto* record = static_cast<const NumberSelectTextRecord*>(limit);
    int32_t code = 0;
    if (record == nullptr || record->table == nullptr || TypedValueToInt(request, code) != 0) {
        return kCommunicationFault;
    }
    for (const NumberSelectTextEntry* e = record->table; e->number != nullptr; ++e) {
        if (e->code == code) {
            // The list text itself is the reply, so its digits are kept: 1.50e3 goes out as 1.50E3
            // and is not reformatted. The strnlen call keeps the length within kTextCapacity.
            SetReplyText(reply, e->number, static_cast<uint32_t>(strnlen(e->number, ParsedParameter::kTextCapacity)),
                         kParameterDecimal);
            for (uint32_t i = 0; i < reply.textLength; ++i) {
                if (reply.text[i] >= 'a' && reply.text[i] <= 'z') {
                    reply.text[i] = static_cast<char>(reply.text[i] - 'a' + 'A');
                }
            }
            return 0;
        }
    }
    return kCommunicationFault;
}
