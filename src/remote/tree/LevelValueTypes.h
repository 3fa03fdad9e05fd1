#pragma once
// The level value types of the power-meter, power-monitor and PON commands.
// A level travels as a decimal number in dB or dBm (suffix DB allowed),
// clamped into the leaf's double-real limit record, and is kept inside as
// integer thousandths. The meter and monitor members answer their
// measurement function from the live reading, in the unit in use, watts
// included (without instrument services: no reading, in dBm).
// cQXCommVarDrealTypeIntType keeps a real as an integer of a
// fixed scale (nanometres of a wavelength in metres).

#include "remote/core/values/Variable.h"

#include <cstdint>

// Where a level type's live reading comes from: the area, its measurement
// function, and the functions of the unit in use and of the reference.
struct LevelLiveSource {
    int32_t area;
    uint32_t levelFunction;
    uint32_t unitFunction;
    uint32_t referenceFunction;
    bool referenceByIndex; // level and reference of the request's channel, else index 0
};

// The base of the level types: the common parse, the reply of a returned
// value and, for the measurement function, of the live reading.
class cQXCommVarDrealTypeIntTypeLevel : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;

protected:
    constexpr explicit cQXCommVarDrealTypeIntTypeLevel(const LevelLiveSource* live) : live_(live) {}

private:
    const LevelLiveSource* live_; // null: no live reading
};

class cQXCommVarDrealTypeIntTypeDecibelPmet : public cQXCommVarDrealTypeIntTypeLevel {
public:
    cQXCommVarDrealTypeIntTypeDecibelPmet();
};
class cQXCommVarDrealTypeIntTypeDecibelPmon : public cQXCommVarDrealTypeIntTypeLevel {
public:
    cQXCommVarDrealTypeIntTypeDecibelPmon();
};
class cQXCommVarDrealTypeIntTypeDecibelPon : public cQXCommVarDrealTypeIntTypeLevel {
public:
    cQXCommVarDrealTypeIntTypeDecibelPon() : cQXCommVarDrealTypeIntTypeLevel(nullptr) {}
};

class cQXCommVarDrealTypeIntType : public cQXVariable {
public:
    constexpr explicit cQXCommVarDrealTypeIntType(double scale) : scale_(scale) {}
    // The clamped real divided by the scale, rounded half up.
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    // The integer times the scale in the record's output form.
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;

private:
    double scale_;
};

// A power in watts as "%.1f", scaled by 1000 up to three times until it
// reaches 1, with "E-3", "E-6" or "E-9" for one, two or three scalings.
void WriteWattReply(double watts, ParsedParameter& reply);

extern cQXCommVarDrealTypeIntTypeDecibelPmet g_commVarDecibelPmetType;
extern cQXCommVarDrealTypeIntTypeDecibelPmon g_commVarDecibelPmonType;
extern cQXCommVarDrealTypeIntTypeDecibelPon g_commVarDecibelPonType;
// Scale 1e-9: metres as nanometres.
extern cQXCommVarDrealTypeIntType g_commVarNanometreType;
