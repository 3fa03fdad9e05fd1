#pragma once
// One-value requests for executors and guards: a run of an area function,
// a 16-bit set, and gets of a 16-bit, 32-bit or text value. Each returns the
// gate's result (0 while no gate is registered; the out value is then 0 or
// an empty text).

#include <cstddef>
#include <cstdint>

class cQXExecuteSequence;

int RemoteExecuteGramFunction(const cQXExecuteSequence& executor, int32_t area, uint32_t function);
int RemoteSetGramShort(const cQXExecuteSequence& executor, int32_t area, uint32_t function, uint16_t value);
int RemoteGetGramShort(const cQXExecuteSequence& executor, int32_t area, uint32_t function, uint16_t* value);
int RemoteGetGramInt(const cQXExecuteSequence& executor, int32_t area, uint32_t function, uint32_t* value);
// The text the gate wrote behind the value, cut to capacity and terminated.
int RemoteGetGramText(const cQXExecuteSequence& executor, int32_t area, uint32_t function, char* text,
                      size_t capacity);
