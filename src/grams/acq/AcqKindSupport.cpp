/*
 * Helper functions through which the acquisition grams reach what their container holds: the
 * CAcqContext, the CalibrateOTDR gram and the Misc gram. Each helper that takes a container
 * accepts null and falls back to null, false, 0 or no action. For a light-source run,
 * AddLightSourceItem is called once per item and SendLightSourceSequence then adds the temperature
 * and starts the run.
 */
#include "grams/acq/AcqKindSupport.h"

#include "grams/acq/LossTestWord.h"

#include "engine/acquisition/AcqContext.h"
#include "engine/lightsource/LightSourceSequenceBlock.h"
#include "params/Gram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/drivers/DriverAccessInstrument.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t kAcqTemperatureDivisor = 1000;
} // namespace

CAcqContext* AcqContextOf(const CGram* container)
{
    // The static_cast checks nothing at run time, so the kind-context slot of the container must
    // hold a CAcqContext or null.
    return container != nullptr ? static_cast<CAcqContext*>(container->GetKindContext()) : nullptr;
}

int32_t ReadAcqTemperature()
{
    int32_t value = 0;
    FuncDrvReadTemperature(&value);
    // Integer division drops the remainder: a reading of 253900 gives 253.
    return value / kAcqTemperatureDivisor;
}

bool ReadAcqCalibrationBlock(const CGram* container, OtdrCalibrationBlock& block)
{
    CCalibrateOTDRBaseGram* calibration = container != nullptr ? container->GetCalibrateOTDRGram() : nullptr;
    if (calibration == nullptr) {
        return false;
    }
    calibration->CopyCalibrationImage(&block);
    return true;
}

void HandOverAcqCalibrationBlock(const CGram* container)
{
    CAcqContext* context = AcqContextOf(container);
    OtdrCalibrationBlock block{};
    if (context != nullptr && ReadAcqCalibrationBlock(container, block)) {
        context->SetCalibrationBlock(block);
    }
}

int32_t StopAcqMeasurement(const CGram* container)
{
    CAcqContext* context = AcqContextOf(container);
    return context != nullptr ? context->StopMeasurement(false) : 0;
}

void AddLightSourceItem(LightSourceSequenceBlock& block, uint16_t code, const LossTestWord& word)
{
    const int32_t n = block.itemCount;
    if (n < 0 || n >= LightSourceSequenceBlock::kMaxItems) {
        return;
    }
    const auto item = static_cast<size_t>(n);
    // A negative length must become 0 before the cast to size_t below, where it would turn into a
    // huge copy size.
    const int32_t length = std::clamp(word.length, 0, LightSourceSequenceBlock::kItemBytes);
    block.wavelengths[item] = code;
    std::memset(block.items[item], 0, sizeof block.items[item]);
    std::memcpy(block.items[item], word.bytes, static_cast<size_t>(length));
    block.lengths[item] = length;
    block.itemCount = n + 1;
}

int32_t SendLightSourceSequence(const CGram* container, LightSourceSequenceBlock& block)
{
    CAcqContext* context = AcqContextOf(container);
    if (context == nullptr) {
        return 0;
    }
    // Overwrites any temperature the caller put in the block.
    block.temperature = ReadAcqTemperature();
    return context->StartLightSourceRun(block);
}

int32_t CheckAcqBattery(const CGram* container)
{
    CMiscBaseGram* misc = container != nullptr ? container->GetMiscGram() : nullptr;
    if (misc == nullptr) {
        return 0;
    }
    const uint16_t code = misc->GetPowerState();
    return code == 0 || code == 1 ? kAcqBatteryLow : 0;
}
