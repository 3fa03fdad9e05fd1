#include "params/areas/LightSourceRomGram.h"

namespace {

constexpr LightSourceBlock MakeFactoryBlock()
{
    LightSourceBlock block{};
    block.wavelength = 3; // 1310 nm
    return block;
}

constexpr LightSourceBlock kFactoryBlock = MakeFactoryBlock();

} // namespace

CLightSourceRomGram::CLightSourceRomGram(CGram* owner) : CLightSourceBaseGram(owner)
{
    Data() = kFactoryBlock;
}
