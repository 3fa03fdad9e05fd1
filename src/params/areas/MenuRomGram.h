#pragma once
// The Menu gram of the factory-defaults container: its block holds the
// factory Menu settings from the moment it is built.

#include "params/areas/MenuBaseGram.h"

class CMenuRomGram : public CMenuBaseGram {
public:
    explicit CMenuRomGram(CGram* owner);
};
