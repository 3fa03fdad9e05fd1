/*
 * Fixes the monitor's factory settings in a compile-time constant, which the constructor assigns
 * over the whole block.
 */
#include "params/areas/PowerMonitorRomGram.h"

namespace {

constexpr PowerMonitorBlock MakePowerMonitorFactoryBlock()
{
    // The braces zero every field, so the offset, the calibration range and word 18 stay 0.
    PowerMonitorBlock block{};
    block.MonitorMeasuredValue = -99990; // no value
    block.MonitorWavelength = 3;         // 1310 nm
    block.MonitorReference = -30000;
    block.MonitorLowerThreshold = -10000;
    block.MonitorUpperThreshold = -28000;
    block.MonitorUnit = 1; // "DBM"
    block.MonitorAutoRange = 1;
    return block;
}

constexpr PowerMonitorBlock kPowerMonitorFactoryBlock = MakePowerMonitorFactoryBlock();

} // namespace

CPowerMonitorRomGram::CPowerMonitorRomGram(CGram* owner) : CPowerMonitorBaseGram(owner)
{
    Data() = kPowerMonitorFactoryBlock;
}
