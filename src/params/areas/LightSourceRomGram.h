#pragma once
// The LightSource gram of the factory-defaults container: its block holds
// the factory settings (wavelength code 3, 1310 nm; every other word 0) from
// the moment it is built.

#include "params/areas/LightSourceBaseGram.h"

class CLightSourceRomGram : public CLightSourceBaseGram {
public:
    explicit CLightSourceRomGram(CGram* owner);
};
