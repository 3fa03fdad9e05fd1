#pragma once
// The Display area in the menu task's container: the menus' get requests of
// the display settings, and the one value the Valid gram computes without a
// function number, are answered by the master copy's gram (under the
// synchronisation container's guard). Sets have no menu reaction.

#include "grams/valid/DisplayValidGram.h"

#include <cstdint>

class CDisplayMenuGram : public CDisplayValidGram {
public:
    using CDisplayValidGram::CDisplayValidGram;

    // Gets of functions 4, 6, 8 to 10, 14, 16 to 29, 31 to 34 and 37 to 42 go
    // to the master copy (the master's result unchanged).
    int32_t Dispatch(GramFunctionRequest* request) override;
    int32_t GetValue26() override;
};
