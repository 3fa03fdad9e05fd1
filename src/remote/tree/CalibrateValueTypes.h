#pragma once
// The value types of the CALibrate group: reals kept inside as scaled 32-bit
// integers (ten-thousandths for the diagnosis temperatures, thousandths for
// the MDOC measuring time), and the calibration date as a date-and-time text.

#include "remote/core/values/Variable.h"

#include <cstdint>

// A real on the wire, value x scale as a 32-bit integer (value type 16)
// inside; limits and reply form from the real-number limit record.
class cQXCommVarDrealTypeIntTypeScaled : public cQXVariable {
public:
    constexpr cQXCommVarDrealTypeIntTypeScaled(int32_t scale, bool round) : scale_(scale), round_(round) {}

    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;

private:
    int32_t scale_;
    bool round_;
};

// Ten-thousandths, truncated.
class cQXCommVarDrealTypeIntTypeDiagBase : public cQXCommVarDrealTypeIntTypeScaled {
public:
    constexpr cQXCommVarDrealTypeIntTypeDiagBase() : cQXCommVarDrealTypeIntTypeScaled(10000, false) {}
};

// Thousandths, rounded.
class cQXCommVarDrealTypeIntTypeMilli : public cQXCommVarDrealTypeIntTypeScaled {
public:
    constexpr cQXCommVarDrealTypeIntTypeMilli() : cQXCommVarDrealTypeIntTypeScaled(1000, true) {}
};

// Seconds since 1970 replied as the local date and time
// "YYYY/MM/DD HH:MM:SS" without quotes; "0000/00/00 00:00:00" for a value
// local time cannot convert. Parsed as a clamped integer.
class cCommVarStringTypeTime : public cQXVariable {
public:
    constexpr cCommVarStringTypeTime() = default;

    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

extern cQXCommVarDrealTypeIntTypeDiagBase g_commVarDrealTypeIntTypeDiagBase;
extern cQXCommVarDrealTypeIntTypeMilli g_commVarDrealTypeIntTypeMilli;
extern cCommVarStringTypeTime g_commVarStringTypeTime;
