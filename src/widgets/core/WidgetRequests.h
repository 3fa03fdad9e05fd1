#pragma once
// The requests that widgets, hard keys and menu actions make to the parameter
// store. Reads are answered at once by the gram handler the menu task
// installs; sets leave through the post hook to the synchronisation task and
// count as pending until the menu task has finished the current message.

#include "params/GramFunctionRequest.h"
#include "widgets/core/UiEvent.h"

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

// A preset value for a key: the argument of SetGramShortPreset.
struct ActionRecord {
    int32_t area;
    int32_t function;
    int32_t value; // a 16-bit value in a 32-bit word
    int32_t firstIndex;
    int32_t secondIndex;
};
static_assert(sizeof(ActionRecord) == 20);
static_assert(offsetof(ActionRecord, value) == 8 && offsetof(ActionRecord, secondIndex) == 16);

// Answers a read at once; a result whose low 16 bits are not 0 refuses it.
using GramHandler = int32_t (*)(GramFunctionRequest& request);
// Carries a set to the synchronisation task; its result is that task's answer
// for the request (0 accepted, else its code).
using GramPostHook = int32_t (*)(GramFunctionRequest& request);
// Told after a set was posted (on a copy of the request).
using GramNotifyHook = int32_t (*)(GramFunctionRequest& copy);

void SetRequesterId(uint32_t id);
void SetGramHandler(GramHandler handler);
void SetPostHook(GramPostHook hook);
void SetNotifyHook(GramNotifyHook hook);

// 0 without calling anything for a key of -1 (area or function) or with no
// handler installed; else the handler's result.
int32_t CallGramHandler(GramFunctionRequest& request);
int32_t CallGramHandlerDirect(GramFunctionRequest& request);

// The request of a key, filled as every widget request is: marker, value
// type, set flag, the key's words, the value cleared.
GramFunctionRequest MakeGramRequest(const GramFunctionKey& key, uint32_t valueType, bool isSet);

// Reads: 1 and the value stored when answered; 0 when refused, the output
// left alone. A key of -1 reads 0 successfully.
uint16_t GetGramShortValue(const GramFunctionKey& key);
int32_t GetGramShort(const GramFunctionKey& key, uint16_t* value);
int32_t GetGramInt(const GramFunctionKey& key, int32_t* value);
int32_t GetGramFloat(const GramFunctionKey& key, float* value);
int32_t GetGramDouble(const GramFunctionKey& key, double* value);
int32_t GetGramIntPair(const GramFunctionKey& key, int32_t* first, int32_t* second);
// The key's text into the buffer (at most size - 1 bytes, cut between
// characters, terminated); 1 when the handler answered 0, else 0 with the
// empty text.
int32_t GetGramText(const GramFunctionKey& key, char* buffer, size_t size);

int32_t QueryGramShort(const GramFunctionKey& key, uint16_t* value);
int32_t QueryGramInt(const GramFunctionKey& key, int32_t* value);
int32_t QueryGramFloat(const GramFunctionKey& key, float* value);
int32_t QueryGramDouble(const GramFunctionKey& key, double* value);
int32_t QueryGramIntPair(const GramFunctionKey& key, int32_t* first, int32_t* second);
int32_t QueryGramText(const GramFunctionKey& key, char* buffer, size_t size);

// Sets: the result is the synchronisation task's answer for the posted
// request (0 accepted, else its code); 0 when nothing was posted.
int32_t SetGramShort(const GramFunctionKey& key, uint16_t value);
int32_t SetGramShortValue(const GramFunctionKey& key, uint16_t value);
int32_t SetGramShortPreset(const ActionRecord& action);
int32_t ExecuteGramFunction(const GramFunctionKey& key);
int32_t SetGramInt(const GramFunctionKey& key, int32_t value);
// Posts the current value plus the step as an absolute value.
int32_t StepGramInt(const GramFunctionKey& key, int32_t step);
int32_t SetGramFloat(const GramFunctionKey& key, float value);
int32_t SetGramFloatValue(const GramFunctionKey& key, float value);
int32_t SetGramDouble(const GramFunctionKey& key, double value);
int32_t SetGramDoubleValue(const GramFunctionKey& key, double value);
int32_t SetGramIntPair(const GramFunctionKey& key, int32_t first, int32_t second);
int32_t SetGramIntPairValue(const GramFunctionKey& key, int32_t first, int32_t second);
// The text travels as a pointer; it must live until the set returns.
int32_t SetGramText(const GramFunctionKey& key, const char* text);

// Stamps the requester id; for a key other than -1 resolves a relative step,
// posts the request and marks a set pending. The post hook's result (0
// without a hook or when nothing was posted).
int32_t PostSetRequest(GramFunctionRequest& request);
// 0 for a key of -1, else PostSetRequest.
int32_t SendSetRequest(GramFunctionRequest& request);
// 1 for a key of -1; with no set pending the low 16 bits of the value are
// cleared and 1 returned; else the copy is stamped and handed to the notify
// hook (0 without one).
int32_t NotifyAfterSet(GramFunctionRequest& copy);
uint8_t IsSetPending();
void ClearSetPending();
int32_t SendGramRequestFallback(GramFunctionRequest request);
// A key that no view used; nothing is done with it.
void OnUnhandledKey(UiEvent event);
