#pragma once
// The query step the branches' own executors share: one get through the leaf's
// executor, its value formatted by the leaf's value type into the first
// reply unit.

#include "params/GramFunctionRequest.h"
#include "remote/core/ExecuteSequence.h"
#include "remote/core/values/Variable.h"

#include <array>
#include <cstdint>

struct ParsedUnit;

// A get request with its text buffer, addressed to area/function/index with
// value type 16 (32-bit int). Not copied: the request points at the buffer.
struct SingleQueryRequest {
    SingleQueryRequest(int32_t area, uint32_t function, uint32_t index);
    SingleQueryRequest(const SingleQueryRequest&) = delete;
    SingleQueryRequest& operator=(const SingleQueryRequest&) = delete;

    // Submits the get through the executor; its result.
    int Submit(const cQXExecuteSequence& executor);

    std::array<char, kRequestTextCapacity> text{};
    GramFunctionRequest request{};
};

// Formats the request's value (value type = the leaf's mask) with the leaf's
// value type into the first reply unit; one reply unit when that succeeds.
// 113 without a value type.
int FormatSingleReply(const ParameterRecord* record, GramFunctionRequest& request, ParsedUnit& message);
// Submits the get through the executor; its error, or FormatSingleReply.
int QuerySingleValue(const cQXExecuteSequence& executor, const ParameterRecord* record, SingleQueryRequest& request,
                     ParsedUnit& message);
// A set of a 16-bit value (value type 8 or 16 as given) to area/function/
// index, submitted through the executor; its result.
int ExecuteSingleValue(const cQXExecuteSequence& executor, uint32_t valueType, int32_t area, uint32_t function,
                       uint32_t index, uint16_t value);
