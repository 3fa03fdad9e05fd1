#pragma once
// Keyword items: a character-data parameter names one entry of an item
// table (short or long form of a mixed-case keyword), the reply shows the
// first entry that carries the value.

#include "remote/core/values/Variable.h"

#include <cstdint>

struct ItemEntry;

// Halving search of a table sorted by keyword; true and the entry's value
// when the upper-case token names an entry.
bool ItemSearch(const ItemEntry* table, const char* token, int32_t& value);
// The first entry whose value equals the request value, as kind 1072 (or the
// given kind); 399 when none does or the value is not a number.
int FormatItemReply(const ItemEntry* table, const GramFunctionRequest& request, ParsedParameter& reply,
                    uint32_t kind);

class cQXCommVarItemSelectType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// Item select with a mode word: 1 makes an item keyword ending in a number
// match only a token with the same number; 2 replies as character data.
class cQXCommVarExtItemSelectType : public cQXVariable {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override;
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

// Item select whose reply is the decimal code when no entry carries the
// value (a state the keywords do not name, MENU:FUNCtion's further
// functions): a query is answered in every state.
class cQXCommVarItemOrCodeType : public cQXCommVarItemSelectType {
public:
    int Format(const void* limit, const GramFunctionRequest& request, ParsedParameter& reply) const override;
};

extern cQXCommVarItemSelectType g_commVarItemSelectType;
extern cQXCommVarItemOrCodeType g_commVarItemOrCodeType;
extern cQXCommVarExtItemSelectType g_commVarExtItemSelectType;
