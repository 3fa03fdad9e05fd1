#pragma once
// A request value of any value type code read as one C type: reals are
// truncated toward zero (saturated at the target's limits), integers are cut
// to the target's width. 0, or 399 (and 0 in out) for a code that carries no
// number (text, untyped, no value).

#include <cstdint>

struct GramFunctionRequest;

int TypedValueToByte(const GramFunctionRequest& request, uint8_t& out);
int TypedValueToShort(const GramFunctionRequest& request, int16_t& out);
int TypedValueToInt(const GramFunctionRequest& request, int32_t& out);
int TypedValueToUint(const GramFunctionRequest& request, uint32_t& out);
int TypedValueToInt64(const GramFunctionRequest& request, int64_t& out);
int TypedValueToFloat(const GramFunctionRequest& request, float& out);
int TypedValueToDouble(const GramFunctionRequest& request, double& out);
