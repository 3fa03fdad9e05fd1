#pragma once
// Shared pieces of the acquisition controller's and the engines' tests: a
// controller on the heap bound to unit type 1 and to a calibration block of
// known values, with its sleeps replaced by nothing, and readers of its
// register image and wait log.

#include "engine/acquisition/AcqController.h"
#include "engine/acquisition/AcqRegisters.h"
#include "measure/OtdrUnitCapabilities.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace acqcontrollertest {

// Unit type 1 has these two wavelengths, both on APD index 1.
inline constexpr uint16_t k1310 = 3;
inline constexpr uint16_t k1550 = 5;

inline OtdrCalibrationBlock TestCalibrationBlock()
{
    OtdrCalibrationBlock block{};
    block.moduleType = 1;
    block.offsetData1 = 2100;
    block.offsetData2 = 2200;
    block.offsetData3 = 2300;
    block.referenceDistance[k1310] = 1000;
    block.referenceDistance[k1550] = 1200;
    block.apdTables[6][1] = 2000;  // M7
    block.apdTables[4][1] = 1900;  // M5
    block.apdTables[10][1] = 170;  // APD high
    block.apdTables[12][1] = 140;  // APD low
    block.laserPulse[1][k1310] = 1500;
    block.laserPulse[4][k1550] = 1700;
    block.laserPulse[6][k1310] = 1600;
    block.laserTempHigh[k1310] = 45;
    block.laserTempLow[k1550] = -15;
    block.laserCw[k1310] = 1800;
    block.laserCw[k1550] = 1750;
    block.laserTempCwA[k1310] = 750;
    block.laserTempCwB[k1310] = 850;
    block.olsRange[k1310] = 2;
    block.olsRange[k1550] = 2;
    block.laserBias = 1200;
    block.laserBias2 = 1100;
    block.offsetLimitTop = 3000;
    block.offsetLimitThird = 1000;
    block.gateBias[1][k1310] = 2300;
    block.gateBias[2][k1550] = 2250;
    const int32_t ddf[4] = {5, 24, 24, 23};
    for (uint16_t code : {k1310, k1550}) {
        block.ddf2[code] = ddf[0];
        block.ddf5[code] = ddf[1];
        block.ddf10[code] = ddf[2];
        block.ddf20[code] = ddf[3];
    }
    block.opmAbsValue0 = 200;
    block.opmAbsValue1 = 150;
    const int32_t steps[7] = {-300, 200, 300, -1400, -200, 0, 0};
    for (int32_t range = 0; range < 7; ++range) {
        block.opmZeroDa[range] = 2000 + range;
        block.opmZeroAd[range] = 4096;
        block.opmStep[range] = steps[range];
    }
    block.opmLambda[k1310] = 641;
    block.opmLambda[k1550] = 713;
    block.opmApdDa[1] = 1500;
    return block;
}

inline int32_t NoDelay(int32_t) { return 0; }

// Restores the service range value a test sets.
class ServiceRangeValue {
public:
    ServiceRangeValue() = default;
    ~ServiceRangeValue() { SetAcqServiceRangeValue(0); }
    ServiceRangeValue(const ServiceRangeValue&) = delete;
    ServiceRangeValue& operator=(const ServiceRangeValue&) = delete;
    void Set(int32_t value) { SetAcqServiceRangeValue(value); }
};

class AcqControllerTest : public ::testing::Test {
protected:
    AcqControllerTest()
    {
        unit.SetUnitType(1);
        controller->SetUnitSpec(&unit);
        controller->SetCalibrationBlock(TestCalibrationBlock());
        controller->SetDelayFunction(&NoDelay);
    }

    uint16_t Reg(AcqBank bank, int32_t offset) const { return controller->ReadRegister(bank, offset); }
    uint32_t Reg32(AcqBank bank, int32_t offset) const
    {
        return Reg(bank, offset) | static_cast<uint32_t>(Reg(bank, offset + 2)) << 16;
    }
    std::pair<uint32_t, uint32_t> Window1() const
    {
        return {Reg32(AcqBank::T, acqreg::kT12Window1Start), Reg32(AcqBank::T, acqreg::kT16Window1End)};
    }
    std::pair<uint32_t, uint32_t> Window2() const
    {
        return {Reg32(AcqBank::T, acqreg::kT20Window2Start), Reg32(AcqBank::T, acqreg::kT24Window2End)};
    }

    // The recorded waits of a kind, in milliseconds, oldest first.
    std::vector<int32_t> Waits(AcqWaitKind kind) const
    {
        std::vector<int32_t> waits;
        for (int32_t i = 0; i < controller->GetWaitCount(); ++i) {
            if (controller->GetWait(i).kind == kind) {
                waits.push_back(controller->GetWait(i).milliseconds);
            }
        }
        return waits;
    }
    std::vector<int32_t> Sleeps() const { return Waits(AcqWaitKind::Sleep); }

    // What the acquisition states do before a measurement: power, path and
    // the OTDR set-up of the condition.
    int32_t PrepareOtdrPath(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation, int32_t temperature)
    {
        controller->PowerUp();
        const int32_t path = controller->SelectPathForWavelength(wavelength);
        if (path != CAcqController::kSettingsApplied) {
            return path;
        }
        return controller->SetupOtdrPath(wavelength, pulseWidth, attenuation, 0, 0, temperature);
    }

    void ReplaceCalibration(void (*change)(OtdrCalibrationBlock&))
    {
        OtdrCalibrationBlock block = TestCalibrationBlock();
        change(block);
        controller->SetCalibrationBlock(block);
    }

    COtdrUnitSpec unit;
    std::unique_ptr<CAcqController> controller = std::make_unique<CAcqController>();
};

} // namespace acqcontrollertest
