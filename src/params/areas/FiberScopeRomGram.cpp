/*
 * Builds the factory FiberScope settings as a compile-time constant and copies them over the whole
 * block in the constructor, after the base part is built, so the gram needs no reset call to hold
 * them.
 */
#include "params/areas/FiberScopeRomGram.h"

namespace {

constexpr FiberScopeBlock MakeFiberScopeFactoryBlock()
{
    FiberScopeBlock block{};
    block.ImageFileType = 6; // "BMP"
    block.FileNamingMode = 2;
    block.FiberScopeValue15 = 1;
    block.CriteriaPreset = 1;
    constexpr uint16_t kEnables[kFiberScopeCriterionCount] = {1, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1};
    constexpr int32_t kLimits[kFiberScopeLimitCount] = {2, 0, 2, 0, -1, 3, -1, 5, 0, -1, 0};
    // A table longer than its count constant fails to compile.
    for (int i = 0; i < kFiberScopeCriterionCount; ++i) {
        block.CriterionEnable[i] = kEnables[i];
    }
    for (int i = 0; i < kFiberScopeLimitCount; ++i) {
        block.CriterionLimit[i] = kLimits[i];
    }
    return block;
}

constexpr FiberScopeBlock kFiberScopeFactoryBlock = MakeFiberScopeFactoryBlock();

} // namespace

CFiberScopeRomGram::CFiberScopeRomGram(CGram* owner) : CFiberScopeBaseGram(owner)
{
    Data() = kFiberScopeFactoryBlock;
}
