#pragma once
// The texts of the remote error numbers. Numbers 1 to 99 are events: the
// remote queue names them "Event occured", the system queue "Execution
// error" (50 has its own text in both). A number of the ranges 100-183,
// 200-294 and 300-440 without a text of its own reads empty; every other
// number reads "Execution error".

#include <cstdint>

enum class ErrorTextSet { Remote, System };

const char* CommErrorText(int32_t number, ErrorTextSet set);
