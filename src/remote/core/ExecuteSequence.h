#pragma once
// Base of the command executors: runs the command form (Execute) or the query
// form (Query) of a leaf. The concrete executors belong to later layers of
// the remote core and to the command groups.

#include "platform/values/CommandParameterRecord.h"

#include <cstdint>

class cQXCmdComponent;
struct GramFunctionRequest;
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

    // Remote origin, value type 0x20000, value length, key word and index 0;
    // the value points at text (a zeroed buffer of kRequestTextCapacity
    // bytes) when one is given. The set/get word is kept.
    static void InitRequest(GramFunctionRequest& request, char* text);
    static void InitExecuteRequest(GramFunctionRequest& request, char* text);
    static void InitQueryRequest(GramFunctionRequest& request, char* text);
    // Set (1) or get (0), then the hook of the registered execute control or
    // query format; its result, 0 while none is registered. A get's value
    // comes back in the request.
    int SubmitExecuteRequest(GramFunctionRequest& request, int32_t size) const;
    int SubmitQueryRequest(GramFunctionRequest& request, int32_t size) const;

    // The leaf built last that names this executor (shared object).
    cQXCmdComponent* currentLeaf = nullptr;
};
