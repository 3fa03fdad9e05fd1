/*
 * Builds the factory Menu block as a compile-time constant and copies it whole into each gram
 * constructed; fields not assigned here stay zero.
 */
#include "params/areas/MenuRomGram.h"

namespace {

constexpr MenuBlock MakeMenuFactoryBlock()
{
    MenuBlock block{};
    block.OtdrView = 2;    // "Trace+List"
    block.ListScreen = 2;  // "Trace+List"
    for (uint16_t i = 0; i < kMenuTable47Count; ++i) {
        // Identity order: entry 3 holds 3.
        block.MenuTable47[i] = i;
    }
    block.FileSizeVisible = 1;
    block.FileDateVisible = 1;
    block.FileSortDirection = 1; // "Z -> A"
    block.FileTreeView = 1;
    block.EventFixMode = 1;      // "MODE1"
    block.TouchRotaryCentring = 1;
    return block;
}

constexpr MenuBlock kMenuFactoryBlock = MakeMenuFactoryBlock();

} // namespace

CMenuRomGram::CMenuRomGram(CGram* owner) : CMenuBaseGram(owner)
{
    Data() = kMenuFactoryBlock;
}
