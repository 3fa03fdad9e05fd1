/*
 * Translates between keywords and the integer values of an item table. Parse goes through
 * ParseItemParameter, which finds the keyword by halving or, for mode 1, by a scan that splits off
 * trailing digits, and stores the entry's value in the request as kInt32. Format goes the other
 * way through FormatItemReply and scans for the value. Tables end with a null keyword, and
 * ItemSearch also needs them sorted.
 */
#include "remote/core/values/CommVarItemTypes.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"

#include <cstring>
#include <string_view>

using namespace remote_error;

cQXCommVarItemSelectType g_commVarItemSelectType;
cQXCommVarItemOrCodeType g_commVarItemOrCodeType;
cQXCommVarExtItemSelectType g_commVarExtItemSelectType;

namespace {

enum class ItemOrder { kEqual, kTokenBefore, kTokenAfter };

char UpperItemChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Token against keyword: equal when the token ends at the keyword's end or
// after its upper-case part (the short/long rule of header keywords).
ItemOrder CompareItemKeyword(std::string_view token, std::string_view keyword)
{
    for (size_t i = 0;; ++i) {
        // Beyond the keyword's end k is the null character, so VOLTAGEX sorts after VOLTage.
        const char k = i < keyword.size() ? keyword[i] : '\0';
        if (i == token.size()) {
            // For the keyword VOLTage the token VOLT ends at a lower-case letter and is equal,
            // while VOL ends at the T and sorts before.
            return (k == '\0' || (k >= 'a' && k <= 'z')) ? ItemOrder::kEqual : ItemOrder::kTokenBefore;
        }
        const char upper = UpperItemChar(k);
        // Only the keyword is folded; the token must already be upper case.
        if (token[i] != upper) {
            return static_cast<unsigned char>(token[i]) < static_cast<unsigned char>(upper) ? ItemOrder::kTokenBefore
                                                                                             : ItemOrder::kTokenAfter;
        }
    }
}

size_t CountItems(const ItemEntry* table)
{
    size_t count = 0;
    while (table[count].keyword != nullptr) {
        ++count;
    }
    return count;
}

// The trailing decimal digits of a text and the text before them.
std::string_view SplitTrailingNumber(std::string_view text, std::string_view& number)
{
    size_t end = text.size();
    // CHAN12 gives CHAN and 12; a text without digits at its end gives an empty number, and one of
    // digits alone an empty word.
    while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9') {
        --end;
    }
    number = text.substr(end);
    return text.substr(0, end);
}

// Mode 1: the words compare by the item rule and the numbers must be equal.
bool NumberedItemSearch(const ItemEntry* table, std::string_view token, int32_t& value)
{
    std::string_view tokenNumber;
    const std::string_view tokenWord = SplitTrailingNumber(token, tokenNumber);
    for (const ItemEntry* entry = table; entry->keyword != nullptr; ++entry) {
        std::string_view keywordNumber;
        const std::string_view keywordWord = SplitTrailingNumber(entry->keyword, keywordNumber);
        // Numbers compare as text, so 01 does not match 1.
        if (!keywordNumber.empty() && keywordNumber != tokenNumber) {
            continue;
        }
        // Splitting lets CHAN2 match CHANnel2, which a plain comparison refuses at the digit. A
        // keyword without a number is compared with the whole token, so CHAN2 does not match
        // CHANnel.
        const std::string_view word = keywordNumber.empty() ? token : tokenWord;
        if (CompareItemKeyword(word, keywordWord) == ItemOrder::kEqual) {
            value = entry->value;
            return true;
        }
    }
    return false;
}

int ParseItemParameter(const ItemEntry* table, bool numbered, ParsedParameter& parameter,
                       GramFunctionRequest& request)
{
    if (parameter.kind == kParameterNone) {
        return kMissingParameter;
    }
    if (parameter.kind != kParameterCharacter) {
        return kDataType;
    }
    int32_t value = 0;
    const std::string_view token(parameter.text.data(), parameter.textLength);
    // The numbered search takes the token with its length, while ItemSearch reads the text up to
    // its null character. A missing table counts as a keyword not found; the request is written
    // only after a hit.
    const bool found = table != nullptr
        && (numbered ? NumberedItemSearch(table, token, value) : ItemSearch(table, parameter.text.data(), value));
    if (!found) {
        return kInvalidCharacterData;
    }
    StoreRequestValue(request, value, value_code::kInt32);
    return 0;
}

} // namespace

bool ItemSearch(const ItemEntry* table, const char* token, int32_t& value)
{
    if (table == nullptr || token == nullptr) {
        return false;
    }
    const std::string_view text(token);
    size_t low = 0;
    size_t high = CountItems(table);
    // The order must be that of the upper-cased keywords, because CompareItemKeyword folds them;
    // in an unsorted table the halving can pass over an entry. The entries still possible run from
    // low up to but not including high: with 5 entries middle is 2 first, then 1 or 4.
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        switch (CompareItemKeyword(text, table[middle].keyword)) {
        case ItemOrder::kEqual:
            value = table[middle].value;
            return true;
        case ItemOrder::kTokenBefore:
            high = middle;
            break;
        case ItemOrder::kTokenAfter:
            low = middle + 1;
            break;
        }
    }
    return false;
}

int FormatItemReply(const ItemEntry* table, const GramFunctionRequest& request, ParsedParameter& reply,
                    uint32_t kind)
{
    int32_t value = 0;
    if (table == nullptr || TypedValueToInt(request, value) != 0) {
        return kCommunicationFault;
    }
    // Values need not be in order, hence the plain scan; of several keywords with one value the
    // first is the reply.
    for (const ItemEntry* entry = table; entry->keyword != nullptr; ++entry) {
        if (entry->value == value) {
            SetReplyText(reply, entry->keyword, static_cast<uint32_t>(std::strlen(entry->keyword)), kind);
            return 0;
        }
    }
    return kCommunicationFault;
}

int cQXCommVarItemSelectType::Parse(const void* limit, ParsedParameter& parameter,
                                    GramFunctionRequest& request) const
{
    return ParseItemParameter(static_cast<const ItemEntry*>(limit), false, parameter, request);
}

int cQXCommVarItemSelectType::Format(const void* limit, const GramFunctionRequest& request,
                                     ParsedParameter& reply) const
{
    return FormatItemReply(static_cast<const ItemEntry*>(limit), request, reply, kParameterCharacterNumbered);
}

int cQXCommVarItemOrCodeType::Format(const void* limit, const GramFunctionRequest& request,
                                     ParsedParameter& reply) const
{
    if (cQXCommVarItemSelectType::Format(limit, request, reply) == 0) {
        return 0;
    }
    // Only the reply is extended: Parse is inherited, so a numeric parameter is still refused with
    // kDataType.
    return g_commVarIntType.Format(nullptr, request, reply);
}

int cQXCommVarExtItemSelectType::Parse(const void* limit, ParsedParameter& parameter,
                                       GramFunctionRequest& request) const
{
    const auto* record = static_cast<const ExtItemSelectRecord*>(limit);
    // A null record becomes a null table, so a keyword is answered with kInvalidCharacterData,
    // whereas Format reports kCommunicationFault for it.
    return ParseItemParameter(record != nullptr ? record->items : nullptr, record != nullptr && record->mode == 1,
                              parameter, request);
}

int cQXCommVarExtItemSelectType::Format(const void* limit, const GramFunctionRequest& request,
                                        ParsedParameter& reply) const
{
    const auto* record = static_cast<const ExtItemSelectRecord*>(limit);
    if (record == nullptr) {
        return kCommunicationFault;
    }
    return FormatItemReply(record->items, request, reply,
                           record->mode == 2 ? kParameterCharacter : kParameterCharacterNumbered);
}
