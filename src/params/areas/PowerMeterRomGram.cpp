/*
 * Builds the factory block once at compile time and copies it whole over the gram's own block
 * after the base constructor has run.
 */
#include "params/areas/PowerMeterRomGram.h"

namespace {

constexpr PowerMeterBlock MakePowerMeterFactoryBlock()
{
    PowerMeterBlock block{};
    block.LoggingIntervalIndex = 1; // 1 s
    block.LoggingCount = 10;
    block.MeterWord58 = 1;
    return block;
}

constexpr PowerMeterBlock kPowerMeterFactoryBlock = MakePowerMeterFactoryBlock();

} // namespace

CPowerMeterRomGram::CPowerMeterRomGram(CGram* owner) : CPowerMeterBaseGram(owner)
{
    Data() = kPowerMeterFactoryBlock;
}
