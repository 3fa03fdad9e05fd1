/*
 * Declares one variable type that accepts either a keyword or a number, and eight thin variants of
 * it. All parsing and formatting sits in the base class; a variant only hands its constructor the
 * numeric type to use. The objects keep no state between calls, so everything about one parameter
 * comes in through the limit record, the parameter and the request.
 */
#pragma once
// Keywords or a number: character data goes to the item table of the
// record, anything else to the numeric type behind it with the record's
// second limit record; the reply tries the items first.

#include "remote/core/values/Variable.h"

class cQXCommVarItemNumberType : public cQXVariable {
public:
    explicit cQXCommVarItemNumberType(const cQXVariable& numeric) : numeric_(numeric) {}

    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;

private:
    // Held by reference, so the numeric object must outlive this one. The record's numberRecord
    // must have the layout this object expects, since limits travel as void pointers and their
    // type is not checked.
    const cQXVariable& numeric_;
};

class cQXCommVarItemIntType : public cQXCommVarItemNumberType {
public:
    cQXCommVarItemIntType();
};
class cQXCommVarItemLongType : public cQXCommVarItemNumberType {
public:
    cQXCommVarItemLongType();
};
class cQXCommVarItemLintType : public cQXCommVarItemNumberType {
public:
    cQXCommVarItemLintType();
};
class cQXCommVarItemDrealType : public cQXCommVarItemNumberType {
public:
    cQXCommVarItemDrealType();
};
class cQXCommVarItemNumberSelectType : public cQXCommVarItemNumberType {
public:
    cQXCommVarItemNumberSelectType();
};
class cQXCommVarItemNumberLintType : public cQXCommVarItemNumberType {
public:
    cQXCommVarItemNumberLintType();
};
class cQXCommVarItemNumberDrealType : public cQXCommVarItemNumberType {
public:
    cQXCommVarItemNumberDrealType();
};
class cQXCommVarItemNumberDrealConstType : public cQXCommVarItemNumberType {
public:
    cQXCommVarItemNumberDrealConstType();
};

extern cQXCommVarItemIntType g_commVarItemIntType;
extern cQXCommVarItemLongType g_commVarItemLongType;
extern cQXCommVarItemLintType g_commVarItemLintType;
extern cQXCommVarItemDrealType g_commVarItemDrealType;
extern cQXCommVarItemNumberSelectType g_commVarItemNumberSelectType;
extern cQXCommVarItemNumberLintType g_commVarItemNumberLintType;
extern cQXCommVarItemNumberDrealType g_commVarItemNumberDrealType;
extern cQXCommVarItemNumberDrealConstType g_commVarItemNumberDrealConstType;
