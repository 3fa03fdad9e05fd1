#pragma once
// The rules every executor of the common, STATus and COMMunicate commands
// follows: parameter counts, one value parsed and converted with the leaf's
// value type, and number or text replies in reply unit 0.

#include "remote/core/ExecuteSequence.h"

#include <cstdint>

struct GramFunctionRequest;
struct ParsedParameter;
struct ParsedUnit;

// 108 when the unit has parameters, else 0.
int RefuseParameters(const ParsedUnit& message);
// One parameter: 109 without, 108 with more; parsed with the record's value
// type and limit, converted to its mask; the parse or conversion error
// unchanged.
int ParseOneValue(const ParameterRecord* record, ParsedUnit& message, int32_t& value);
// The parameter parsed into the request with the record's value type and
// limit and converted to its mask; the parse or conversion error unchanged.
int ParseParameterRequest(const ParameterRecord* record, ParsedParameter& parameter, GramFunctionRequest& request);
// The number formatted by the record's value type into reply unit 0
// (parameter count 1); a formatting error leaves the count 0.
int ReplyNumber(const ParameterRecord* record, ParsedUnit& message, int32_t value);
// The text as character data in reply unit 0, cut to 127 characters.
void ReplyCharacterText(ParsedUnit& message, const char* text);
// A query's rules and its number reply; noHeader writes it without header.
int ReplyQueryNumber(const ParameterRecord* record, ParsedUnit& message, int32_t value, bool noHeader);
// The current index of the suffix keyword record named by word 3 (0 without).
int32_t SuffixIndexOf(const ParameterRecord* record);
