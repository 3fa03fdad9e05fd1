/*
 * Fills one MultiFiber block with the factory settings at compile time; the constructor lets the
 * base class build first, then copies that block over the gram's own.
 */
#include "params/areas/MultiFiberRomGram.h"

namespace {

constexpr MultiFiberBlock MakeMultiFiberFactoryBlock()
{
    MultiFiberBlock block{};
    for (uint16_t& word : block.GroupWords) {
        word = 10;
    }
    block.MultiFiberValue18 = 4;
    block.FiberCount = 100;
    block.CurrentFiber = 1;
    return block;
}

constexpr MultiFiberBlock kMultiFiberFactoryBlock = MakeMultiFiberFactoryBlock();

} // namespace

CMultiFiberRomGram::CMultiFiberRomGram(CGram* owner) : CMultiFiberBaseGram(owner)
{
    Data() = kMultiFiberFactoryBlock;
}
