#include "remote/core/values/Variable.h"

#include "remote/core/status/CommErrorNumbers.h"

int cQXVariable::Parse(const void*, ParsedParameter&, GramFunctionRequest&) const
{
    return remote_error::kUndefinedHeader;
}

int cQXVariable::Format(const void*, const GramFunctionRequest&, ParsedParameter&) const
{
    return remote_error::kUndefinedHeader;
}
