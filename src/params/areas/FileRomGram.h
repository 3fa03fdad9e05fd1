#pragma once
// The File gram of the factory-defaults container: its block holds the
// factory File settings from the moment it is built.

#include "params/areas/FileBaseGram.h"

class CFileRomGram : public CFileBaseGram {
public:
    explicit CFileRomGram(CGram* owner);
};
