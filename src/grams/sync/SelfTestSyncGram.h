#pragma once
// The SelfTest area (6) on the master copy: the power source and the battery
// voltage come from the system manager.

#include "params/areas/SelfTestBaseGram.h"

#include <cstddef>
#include <cstdint>

class CSelfTestSyncGram : public CSelfTestBaseGram {
public:
    using CSelfTestBaseGram::CSelfTestBaseGram;

    // Non-zero while the AC adapter is connected.
    uint16_t GetPowerType() override;
    // "%2d.%03d" volts into the caller's buffer.
    int32_t GetBatteryVoltage(char* buffer, size_t size) override;
};
