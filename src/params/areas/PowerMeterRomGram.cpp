#include "params/areas/PowerMeterRomGram.h"

namespace {

constexpr PowerMeterBlock MakeFactoryBlock()
{
    PowerMeterBlock block{};
    block.LoggingIntervalIndex = 1; // 1 s
    block.LoggingCount = 10;
    block.MeterWord58 = 1;
    return block;
}

constexpr PowerMeterBlock kFactoryBlock = MakeFactoryBlock();

} // namespace

CPowerMeterRomGram::CPowerMeterRomGram(CGram* owner) : CPowerMeterBaseGram(owner)
{
    Data() = kFactoryBlock;
}
