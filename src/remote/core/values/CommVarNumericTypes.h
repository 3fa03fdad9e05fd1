#pragma once
// The numeric value types: integers of four widths, reals and the boolean.
// Numbers out of range are never refused: they are limited to the record's
// range.

#include "remote/core/values/Variable.h"

#include <cstdint>

// The acceptance rule of every numeric type for the flags word of its limit
// record: 109 without parameter, unit suffixes through cQXCommUnitOperator,
// #B/#Q/#H only with flags 1 or 0x10000, other kinds 104.
int AcceptNumber(uint32_t flags, ParsedParameter& parameter);

// The reply text of a real: "NAN" when not finite; mode 1 fixed with the
// digits as decimals (399 when it cannot be written), mode 0 engineering
// form with the digits as significant digits; kind 1026.
int WriteRealReply(double value, int16_t mode, int16_t digits, ParsedParameter& reply);
int WriteRealReply(float value, int16_t mode, int16_t digits, ParsedParameter& reply);

// Writes a reply unit's text (cut to its buffer) and kind.
void SetReplyText(ParsedParameter& reply, const char* text, uint32_t length, uint32_t kind);

class cQXCommVarIntType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};
class cQXCommVarLongType : public cQXCommVarIntType {};

class cQXCommVarUintType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};
class cQXCommVarUlongType : public cQXCommVarUintType {};

class cQXCommVarByteType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

class cQXCommVarShortType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

class cQXCommVarUshortType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

class cQXCommVarLintType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

class cQXCommVarUlintType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

class cQXCommVarDrealType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

class cQXCommVarSrealType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// ON/OFF or a number (non-zero = 1); ignores the limit record.
class cQXCommVarBooleanType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

extern cQXCommVarIntType g_commVarIntType;
extern cQXCommVarLongType g_commVarLongType;
extern cQXCommVarUintType g_commVarUintType;
extern cQXCommVarUlongType g_commVarUlongType;
extern cQXCommVarByteType g_commVarByteType;
extern cQXCommVarShortType g_commVarShortType;
extern cQXCommVarUshortType g_commVarUshortType;
extern cQXCommVarLintType g_commVarLintType;
extern cQXCommVarUlintType g_commVarUlintType;
extern cQXCommVarDrealType g_commVarDrealType;
extern cQXCommVarSrealType g_commVarSrealType;
extern cQXCommVarBooleanType g_commVarBooleanType;
