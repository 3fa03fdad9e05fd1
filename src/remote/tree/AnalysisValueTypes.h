#pragma once
// The scaled value types of the analysis values: distances, dB levels and
// losses, group indices and backscatter coefficients travel as decimal
// numbers in the controller's units and live in the instrument as 32-bit
// integers. Each type reads a DrealLimitRecord (the default one when the leaf
// gives none); the event number reads an IntLimitRecord.

#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/Variable.h"

#include <cstdint>

// The number of a real type's parameter, checked against the record's unit
// flags (109, 131 or 104) and held inside its bounds (upper bound first).
int ParseBoundedReal(const void* limit, ParsedParameter& parameter, long double& value);
// Truncated toward zero, held inside the 32-bit range.
int32_t TruncateToInt32(long double value);

// A THR value of 0xEFFFFFFF: nothing measured.
inline constexpr uint32_t kLevelNotMeasured = 0xEFFFFFFFu;
// Bit of a positive THR value: the level was saturated.
inline constexpr int32_t kLevelSaturatedBit = 0x100000;

// Metres; inside 1 = 1 cm (hundred-thousandths of a kilometre); -1 = not set
// (answered NAN).
class cQXCommVarDrealTypeIntTypeDist : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// dB; inside thousandths of a dB, 0x100000 of a positive value = saturated.
class cQXCommVarDrealTypeIntTypeTHR : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// Group index; inside hundred-thousandths (146000 = 1.46).
class cQXCommVarDrealTypeIntTypeGI : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// A negative dB value (backscatter coefficient); thousandths of a dB, halves
// rounded away from zero.
class cQXCommVarDrealTypeIntTypeDecibel : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// The saturation flag of a THR value: "1", "0" or NAN; no parse.
class cQXCommVarDrealTypeIntTypeSaturated : public cQXVariable {
public:
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// The current event: 1-based on the wire with 0 = the last event and -1 =
// none; 0-based inside. The event count is Analysis function 77 of the
// synchronisation settings (-1 without an event list).
class CurrentEventIndexIntType : public cQXCommVarIntType {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

extern cQXCommVarDrealTypeIntTypeDist g_commVarDistType;
extern cQXCommVarDrealTypeIntTypeTHR g_commVarThrType;
extern cQXCommVarDrealTypeIntTypeGI g_commVarGiType;
extern cQXCommVarDrealTypeIntTypeDecibel g_commVarDecibelType;
extern cQXCommVarDrealTypeIntTypeSaturated g_commVarSaturatedType;
extern CurrentEventIndexIntType g_currentEventIndexType;
