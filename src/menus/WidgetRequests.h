#pragma once
// The reads of settings that widgets make through the parameter store: a read
// request for a gram function key, answered at once by the gram handler that
// the menu task installs.
//
// For now the reads of a 16-bit value and of a text only; the sets, the other
// value types and the post and notify hooks come with the menu engine.

#include "params/GramFunctionRequest.h"

#include <cstddef>
#include <cstdint>

// Area (bit 0x8000 marks a relative step), function, first and second index;
// an area or function of -1 means no key.
struct GramFunctionKey {
    int32_t area;
    int32_t function;
    int32_t firstIndex;
    int32_t secondIndex;
};
static_assert(sizeof(GramFunctionKey) == 16);

// Answers a request at once; a result whose low 16 bits are not 0 refuses it.
using GramHandler = int32_t (*)(GramFunctionRequest& request);
void SetGramHandler(GramHandler handler);

// 0 without calling anything for a key of -1 (area or function) or with no
// handler installed; else the handler's result.
int32_t CallGramHandler(GramFunctionRequest& request);

// The 16-bit value of the key; 0 when refused.
uint16_t GetGramShortValue(const GramFunctionKey& key);
// The key's text into the buffer (at most size - 1 bytes, cut between
// characters, terminated); 1 when the handler answered 0, else 0 with the
// empty text.
int32_t GetGramText(const GramFunctionKey& key, char* buffer, size_t size);
