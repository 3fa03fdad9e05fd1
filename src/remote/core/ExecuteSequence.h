#pragma once
// Base of the command executors: runs the command form (Execute) or the query
// form (Query) of a leaf. The concrete executors belong to later layers of
// the remote core and to the command groups.

#include "platform/values/CommandParameterRecord.h"

class cQXCmdComponent;
struct ParsedUnit;

// The seven words a leaf carries: area, function, suffix keyword records,
// value-type mask, limit record and value type.
using ParameterRecord = lumidoc::values::CommandParameterSpec;

class cQXExecuteSequence {
public:
    // Constant-initialised (see cQXActive).
    constexpr cQXExecuteSequence() = default;
    virtual ~cQXExecuteSequence() = default;

    virtual int Execute(const ParameterRecord* parameterRecord, ParsedUnit& message);
    virtual int Query(const ParameterRecord* parameterRecord, ParsedUnit& message);

    // The leaf built last that names this executor (shared object).
    cQXCmdComponent* currentLeaf = nullptr;
};
