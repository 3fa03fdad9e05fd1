#pragma once
// Unit suffixes of decimal numbers (10KM, 1.5DB, 100NS): checks the suffix
// against the units a limit record allows and folds its multiplier prefix
// into the number's decimal exponent, so that the value types see the
// number in the base unit. M is milli except in MHZ and MOHM.

#include <cstdint>

struct ParsedParameter;

class cQXCommUnitOperator {
public:
    struct Prefix {
        const char* text;
        int32_t power;
    };

    cQXCommUnitOperator();
    virtual ~cQXCommUnitOperator() = default;

    // 0 when the unit of a set bit accepts the suffix (no unit bit: 0, the
    // suffix untouched), else 131.
    int MatchUnitSuffix(uint32_t flags, ParsedParameter& parameter) const;
    // The test for one unit: the suffix ends in the unit, after at most two
    // prefix characters.
    int MatchUnit(ParsedParameter& parameter, const char* unit, int32_t extraPower) const;

private:
    const Prefix* prefixes_;
};

extern const cQXCommUnitOperator g_commUnitOperator;
