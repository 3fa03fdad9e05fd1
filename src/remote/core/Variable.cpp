#include "remote/core/Variable.h"

#include "remote/core/CommErrorNumbers.h"

int cQXVariable::Parse(const void*, ParsedParameter&, GramFunctionRequest&) const
{
    return remote_error::kUndefinedHeader;
}

int cQXVariable::Format(const void*, const GramFunctionRequest&, ParsedParameter&) const
{
    return remote_error::kUndefinedHeader;
}
