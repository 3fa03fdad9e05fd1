/*
 * Builds the factory block at compile time; the constructor copies it over the whole block once
 * the base constructor has run.
 */
#include "params/areas/LightSourceRomGram.h"

namespace {

constexpr LightSourceBlock MakeLightSourceFactoryBlock()
{
    LightSourceBlock block{};
    block.wavelength = 3; // 1310 nm
    return block;
}

constexpr LightSourceBlock kLightSourceFactoryBlock = MakeLightSourceFactoryBlock();

} // namespace

CLightSourceRomGram::CLightSourceRomGram(CGram* owner) : CLightSourceBaseGram(owner)
{
    Data() = kLightSourceFactoryBlock;
}
