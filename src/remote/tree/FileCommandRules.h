#pragma once
// The rules the FILE executors share: text parameters parsed by the string
// value type, replies of raw text in reply unit 0 (never shortened as
// character data), and replies too long for a reply unit written straight to
// the output queue without header.

#include "remote/core/ExecuteSequence.h"
#include "remote/core/values/RequestValue.h"
#include "remote/core/values/Variable.h"

#include <array>
#include <string>

struct ParsedUnit;

using RemoteText = std::array<char, kRequestTextCapacity>;

// Parameter `index` as a string into the text: 109 when it is missing, 104
// when it is no string.
int ParseRemoteText(ParsedUnit& message, uint32_t index, RemoteText& text);
// True when the path's last name can stand in a comma-separated listing
// (LLISt?, FOLDer:LIST?): no ',', ';', '"' and no control character.
bool IsListableName(const char* path);
// The text (at most 127 characters) as reply unit 0.
void ReplyRawText(ParsedUnit& message, const char* text);
// The text as reply unit 0, or, when it does not fit, written straight to the
// output queue without header (the unit then replies nothing more).
int ReplyLongText(ParsedUnit& message, const std::string& text);
int WriteUnitDirectly(ParsedUnit& message, const std::string& text);
// Reads the rest of a definite-length block into the buffer and drops it, so
// the message stays in step after a refused transfer.
void DrainRemoteBlock(uint8_t* buffer, uint32_t capacity, uint64_t remaining);

// The value, stored with the record's mask, formatted by its value type into
// reply unit 0.
int ReplyFormattedValue(const ParameterRecord* record, ParsedUnit& message, GramFunctionRequest& request);
template <typename T>
int ReplyFileValue(const ParameterRecord* record, ParsedUnit& message, T value)
{
    GramFunctionRequest request{};
    StoreRequestValue(request, value, record->valueTypeMask);
    return ReplyFormattedValue(record, message, request);
}
