#include "remote/core/ExecuteSequence.h"

#include "remote/core/CommErrorNumbers.h"

int cQXExecuteSequence::Execute(const ParameterRecord*, ParsedUnit&)
{
    return remote_error::kUndefinedHeader;
}

int cQXExecuteSequence::Query(const ParameterRecord*, ParsedUnit&)
{
    return remote_error::kUndefinedHeader;
}
