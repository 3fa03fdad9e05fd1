#pragma once
// Converts a request's value to the value type a settings function expects,
// and sorts the values of a run of requests.

#include <cstdint>

struct GramFunctionRequest;

class cQXDataConvertDispatcher {
public:
    static constexpr uint32_t kTargetMask = 0xF87FFF; // bits 0x8000 to 0x40000 of a target are ignored

    // One converter per target code; 399 for any other target. An untyped
    // (0x40000) request or one already of the target's type is left alone.
    // The value and type are stored even when the value could not be read
    // (399, value 0).
    int Convert(uint32_t target, GramFunctionRequest& request) const;
};

// Sorts the values of count consecutive requests (at most 10) in descending
// order when the second request's type is 16-bit, 32-bit, double or 64-bit.
void SortRequestValues(GramFunctionRequest* requests, uint32_t count);

extern const cQXDataConvertDispatcher g_dataConvertDispatcher;
