/*
 * Takes string parameters out of a parsed unit and puts results back into it or straight onto the
 * output queue. A short reply travels in reply unit 0; a long one goes to the queue at once, and
 * the unit is emptied so that it adds nothing. The last helper eats the rest of a binary block,
 * which keeps the input aligned with the next command.
 */
#include "remote/tree/FileCommandRules.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CommExecuteControl.h"
#include "remote/core/CommQueryFormat.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/RemoteCoreObjects.h"
#include "remote/tree/CommandRules.h"

#include <algorithm>

int ParseRemoteText(ParsedUnit& message, uint32_t index, RemoteText& text)
{
    text[0] = '\0';
    if (index >= message.parameterCount) {
        return remote_error::kMissingParameter;
    }
    GramFunctionRequest request{};
    cQXExecuteSequence::InitExecuteRequest(request, text.data());
    return g_commVarStringType.Parse(nullptr, message.parameters[index], request);
}

bool IsListableName(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c) {
        if (*c == '/' || *c == '\\') {
            name = c + 1;
        }
    }
    // Only the part after the last separator is tested: "/USB/a,b/c.sor" passes, because "c.sor"
    // holds no refused character.
    for (const char* c = name; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F || byte == ',' || byte == ';' || byte == '"') {
            return false;
        }
    }
    return true;
}

void ReplyRawText(ParsedUnit& message, const char* text)
{
    ReplyCharacterText(message, text);
    message.parameters[0].kind = kParameterString;
}

int ReplyLongText(ParsedUnit& message, const std::string& text)
{
    // Strictly less, because the terminating NUL needs a byte of the capacity too.
    if (text.size() < ParsedParameter::kTextCapacity) {
        ReplyRawText(message, text.c_str());
        return 0;
    }
    return WriteUnitDirectly(message, text);
}

int WriteUnitDirectly(ParsedUnit& message, const std::string& text)
{
    message.parameterCount = 0;
    message.headerLength = 0;
    return GetRemoteCoreObjects().queryFormat->WriteText(text.data(), static_cast<uint32_t>(text.size()));
}

int ReplyFormattedValue(const ParameterRecord* record, ParsedUnit& message, GramFunctionRequest& request)
{
    const auto* type = static_cast<const cQXVariable*>(record->variable);
    if (const int result = type->Format(record->table, request, message.parameters[0]); result != 0) {
        return result;
    }
    // Set only after Format succeeded, so a failure leaves the unit's count as it was.
    message.parameterCount = 1;
    return 0;
}

void DrainRemoteBlock(uint8_t* buffer, uint32_t capacity, uint64_t remaining)
{
    cQXCommExecuteControl& control = *GetRemoteCoreObjects().executeControl;
    while (remaining > 0) {
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(remaining, capacity));
        uint32_t received = 0;
        // With 10000 bytes left and a capacity of 4096 the requests are 4096, 4096 and 1808, the
        // last flagged 1. A read that delivers nothing must end the loop, or it would spin
        // forever.
        if (control.ReadBinaryData(buffer, n, &received, n == remaining ? 1 : 0, false) != 0 || received == 0) {
            return;
        }
        remaining -= received;
    }
}
