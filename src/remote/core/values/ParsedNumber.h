#pragma once
// A parsed decimal number (mantissa × 10^exponent, sign) as a C value. The
// integer readers scale by ten to the power (exponent + extra exponent); with
// the round flag a first dropped digit of 5 or more increases the magnitude
// by one (half away from zero). A result out of range saturates: signed
// types to their limit by sign, unsigned ones to all ones (0 for negatives).

#include <cstdint>

struct ParsedParameter;

int32_t ParsedNumberToInt(const ParsedParameter& number, int32_t extraExponent, bool round);
uint32_t ParsedNumberToUint(const ParsedParameter& number, int32_t extraExponent, bool round);
int64_t ParsedNumberToInt64(const ParsedParameter& number, int32_t extraExponent, bool round);
uint64_t ParsedNumberToUint64(const ParsedParameter& number, int32_t extraExponent, bool round);
long double ParsedNumberToReal(const ParsedParameter& number);
float ParsedNumberToFloat(const ParsedParameter& number);
