#pragma once
// The Print gram of the factory-defaults container: its block holds the
// factory settings from the moment it is built.

#include "params/areas/PrintBaseGram.h"

class CPrintRomGram : public CPrintBaseGram {
public:
    explicit CPrintRomGram(CGram* owner);
};
