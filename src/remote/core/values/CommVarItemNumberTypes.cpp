/*
 * Routes a parameter that may be a keyword or a number, using the two halves of an
 * ItemOrNumberRecord. Parse picks the route by the parameter's kind; Format tries the item table
 * and then the numeric type bound in the constructor. The derived types differ only in that
 * numeric type, and one global object of each is defined here.
 */
#include "remote/core/values/CommVarItemNumberTypes.h"

#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumberSelectTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/ParsedUnit.h"

using namespace remote_error;

cQXCommVarItemIntType::cQXCommVarItemIntType() : cQXCommVarItemNumberType(g_commVarIntType) {}
cQXCommVarItemLongType::cQXCommVarItemLongType() : cQXCommVarItemNumberType(g_commVarLongType) {}
cQXCommVarItemLintType::cQXCommVarItemLintType() : cQXCommVarItemNumberType(g_commVarLintType) {}
cQXCommVarItemDrealType::cQXCommVarItemDrealType() : cQXCommVarItemNumberType(g_commVarDrealType) {}
// Only a reference is bound here: g_commVarNumberSelectIntType is defined in another source file
// and may not be constructed yet, so the constructor must not call it.
cQXCommVarItemNumberSelectType::cQXCommVarItemNumberSelectType()
    : cQXCommVarItemNumberType(g_commVarNumberSelectIntType)
{
}
cQXCommVarItemNumberLintType::cQXCommVarItemNumberLintType()
    : cQXCommVarItemNumberType(g_commVarNumberSelectLintType)
{
}
cQXCommVarItemNumberDrealType::cQXCommVarItemNumberDrealType()
    : cQXCommVarItemNumberType(g_commVarNumberSelectDrealType)
{
}
cQXCommVarItemNumberDrealConstType::cQXCommVarItemNumberDrealConstType()
    : cQXCommVarItemNumberType(g_commVarNumberSelectDrealConstType)
{
}

cQXCommVarItemIntType g_commVarItemIntType;
cQXCommVarItemLongType g_commVarItemLongType;
cQXCommVarItemLintType g_commVarItemLintType;
cQXCommVarItemDrealType g_commVarItemDrealType;
cQXCommVarItemNumberSelectType g_commVarItemNumberSelectType;
cQXCommVarItemNumberLintType g_commVarItemNumberLintType;
cQXCommVarItemNumberDrealType g_commVarItemNumberDrealType;
cQXCommVarItemNumberDrealConstType g_commVarItemNumberDrealConstType;

int cQXCommVarItemNumberType::Parse(const void* limit, ParsedParameter& parameter,
                                    GramFunctionRequest& request) const
{
    const auto* record = static_cast<const ItemOrNumberRecord*>(limit);
    if (parameter.kind == kParameterNone) {
        return kMissingParameter;
    }
    if (parameter.kind == kParameterCharacter) {
        if (record == nullptr || record->items == nullptr) {
            return kDataType;
        }
        // A keyword the table does not know fails here and is not tried as a number.
        return g_commVarItemSelectType.Parse(record->items, parameter, request);
    }
    if (record == nullptr || record->numberRecord == nullptr) {
        return kDataType;
    }
    return numeric_.Parse(record->numberRecord, parameter, request);
}

int cQXCommVarItemNumberType::Format(const void* limit, const GramFunctionRequest& request,
                                     ParsedParameter& reply) const
{
    const auto* record = static_cast<const ItemOrNumberRecord*>(limit);
    if (record == nullptr) {
        return kCommunicationFault;
    }
    // An item value hides the same number: with an item of value 100, a request value of 100 is
    // answered with the keyword and not as 100. A missing table or an unlisted value goes on to
    // the numeric type.
    if (record->items != nullptr
        && FormatItemReply(record->items, request, reply, kParameterCharacterNumbered) == 0) {
        return 0;
    }
    return numeric_.Format(record->numberRecord, request, reply);
}
