#pragma once
// Numbers chosen from a fixed list: the parameter is mapped to the nearest
// list entry and the entry's code goes into the request; the reply shows
// the number of the entry whose code the request carries.

#include "remote/core/values/Variable.h"

#include <cstdint>

// The nearest-entry rule over ascending numbers (scaled as the caller
// compares them): at or below the first → first, above the last → last,
// between two neighbours the midpoint decides, a value exactly at it going
// to the entry farther from zero. Returns the entry index.
template <typename Number, typename NumberAt>
uint32_t NearestEntry(Number value, uint32_t count, NumberAt numberAt)
{
    if (count == 0 || value <= numberAt(0)) {
        return 0;
    }
    if (value > numberAt(count - 1)) {
        return count - 1;
    }
    uint32_t low = 0;
    uint32_t high = count - 1;
    while (high - low > 1) {
        const uint32_t middle = low + (high - low) / 2;
        const Number number = numberAt(middle);
        if (value == number) {
            return middle;
        }
        (value < number ? high : low) = middle;
    }
    if (value == numberAt(high)) {
        return high;
    }
    const Number midpoint = (numberAt(low) + numberAt(high)) / 2;
    if (value < midpoint) {
        return low;
    }
    if (value > midpoint) {
        return high;
    }
    return midpoint >= 0 ? high : low;
}

class cQXCommVarNumberSelectIntType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};
class cQXCommVarNumberSelectLongType : public cQXCommVarNumberSelectIntType {};

class cQXCommVarNumberSelectLintType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

class cQXCommVarNumberSelectDrealType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// The list numbers are texts ("3E-09"); the reply is the entry's text.
class cQXCommVarNumberSelectDrealConstType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

extern cQXCommVarNumberSelectIntType g_commVarNumberSelectIntType;
extern cQXCommVarNumberSelectLongType g_commVarNumberSelectLongType;
extern cQXCommVarNumberSelectLintType g_commVarNumberSelectLintType;
extern cQXCommVarNumberSelectDrealType g_commVarNumberSelectDrealType;
extern cQXCommVarNumberSelectDrealConstType g_commVarNumberSelectDrealConstType;
