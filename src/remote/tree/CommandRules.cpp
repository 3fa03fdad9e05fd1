/*
 * Holds the shared steps by which executors check parameter counts, turn a parameter into a number
 * and write a reply. An incoming parameter goes through the record's variable type into a
 * GramFunctionRequest and is then converted to the record's value mask; a number reply goes from
 * the value through such a request to formatted text. Both directions use parameter slot 0 of the
 * same unit, so ReplyQueryNumber refuses parameters before it writes there.
 */
#include "remote/tree/CommandRules.h"

#include "params/GramFunctionRequest.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/DataConvertDispatcher.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/TypedValue.h"
#include "remote/core/values/Variable.h"

#include <cstring>

int RefuseParameters(const ParsedUnit& message)
{
    return message.parameterCount != 0 ? remote_error::kParameterNotAllowed : 0;
}

int ParseOneValue(const ParameterRecord* record, ParsedUnit& message, int32_t& value)
{
    if (message.parameterCount == 0) {
        return remote_error::kMissingParameter;
    }
    if (message.parameterCount > 1) {
        return remote_error::kParameterNotAllowed;
    }
    GramFunctionRequest request{};
    if (const int result = ParseParameterRequest(record, message.parameters[0], request); result != 0) {
        return result;
    }
    return TypedValueToInt(request, value);
}

int ParseParameterRequest(const ParameterRecord* record, ParsedParameter& parameter, GramFunctionRequest& request)
{
    // The cast is unchecked: a record used here must carry a cQXVariable that fits its table.
    const auto* type = static_cast<const cQXVariable*>(record->variable);
    if (const int result = type->Parse(record->table, parameter, request); result != 0) {
        return result;
    }
    // Conversion works in place on the request Parse has just filled, so it cannot come first.
    return g_dataConvertDispatcher.Convert(record->valueTypeMask, request);
}

int ReplyNumber(const ParameterRecord* record, ParsedUnit& message, int32_t value)
{
    const auto* type = static_cast<const cQXVariable*>(record->variable);
    GramFunctionRequest request{};
    StoreRequestValue(request, value, record->valueTypeMask);
    if (const int result = type->Format(record->table, request, message.parameters[0]); result != 0) {
        return result;
    }
    // Set only after formatting succeeded, so an error leaves the count as the caller had it.
    message.parameterCount = 1;
    return 0;
}

void ReplyCharacterText(ParsedUnit& message, const char* text)
{
    ParsedParameter& reply = message.parameters[0];
    // One byte is kept for the terminator: with a capacity of 128, a 200-character text is cut to
    // 127 and the zero goes to index 127.
    const size_t length = strnlen(text, ParsedParameter::kTextCapacity - 1);
    std::memcpy(reply.text.data(), text, length);
    reply.text[length] = '\0';
    reply.textLength = static_cast<uint32_t>(length);
    reply.kind = kParameterCharacter;
    message.parameterCount = 1;
}

int ReplyQueryNumber(const ParameterRecord* record, ParsedUnit& message, int32_t value, bool noHeader)
{
    if (const int result = RefuseParameters(message); result != 0) {
        return result;
    }
    // The header is dropped only once the parameter check has passed, so a refused query keeps its
    // header length.
    if (noHeader) {
        message.headerLength = 0;
    }
    return ReplyNumber(record, message, value);
}

int32_t SuffixIndexOf(const ParameterRecord* record)
{
    const auto* suffix = static_cast<const SuffixKeywordRecord*>(record->indexSuffix);
    // The index is read through a pointer at each call, so the result follows the current value. A
    // suffix record without an index pointer gives 0, just as a missing record does.
    return suffix != nullptr && suffix->index != nullptr ? *suffix->index : 0;
}
