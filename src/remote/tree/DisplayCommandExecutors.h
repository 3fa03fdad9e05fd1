#pragma once
// The guard, executors and scaled real value types of DISPlay: the trace
// screen's settings run in the OTDR function; the dB scale goes to the
// Display area in thousandths of a dB, distances in hundredths.

#include "remote/core/CommMessage.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/LightMenuCommandExecutors.h"

class ActiveDisplay : public ActiveInOtdrFunction {};

// The generic set and get of one value, for the scaled leaves.
class cCommDispBaseSequence : public cQXCommMessageOneParam {};
class cCommDispDistanceSequence : public cQXCommMessageOneParam {};

// DISPlay:DECibel:UPPer: a real in dB limited to the record's maximum above
// and to 8 divisions of the dB division (Display function 19) below, sent
// as thousandths; the reply keeps the digits of the dB digit setting
// (Display function 21).
class cQXCommVarDrealTypeIntTypeDecibelBase : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// A distance sent as hundredths of the number, limited to the 32-bit range.
class cQXCommVarDrealTypeIntTypeDistBase : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};
class cQXCommVarDrealTypeIntTypeDivideDist : public cQXCommVarDrealTypeIntTypeDistBase {};
