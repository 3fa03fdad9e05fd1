/*
 * Takes calibration changes for the optical power meter and stores them where the measurement
 * later reads them. Nearly every setter wraps one CPowerMeterData call in a lambda and passes it
 * to StoreInMeter, which looks up the data through the owner gram. The detector type takes another
 * path, into the detector table shared by the process. These setters only store: nothing here
 * talks to the device, and the result is 0 in each case.
 */
#include "grams/powermeter/CalibrateOpticalPowerMeterManagerGram.h"

#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"
#include "params/Gram.h"

// Needs no gram and no owner, so the type is stored even when there is no power-meter data.
int32_t StorePowerMeterDetectorType(uint16_t detector, uint16_t type)
{
    GetPowerMeterDetectorTable().SetDetectorType(detector, type);
    return 0;
}

template <typename Store>
int32_t CCalibrateOpticalPowerMeterManagerGram::StoreInMeter(Store store)
{
    // The data is looked up on each call, not cached. With no owner or no data the store is
    // dropped, and the caller still gets 0.
    if (CPowerMeterData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr) {
        store(*data);
    }
    return 0;
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetPowerMeterType(uint16_t detector, uint16_t type)
{
    return StorePowerMeterDetectorType(detector, type);
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetPowerMeterWordPair(int32_t low, int32_t high)
{
    return StoreInMeter([&](CPowerMeterData& data) {
        data.SetCalibrationTime(static_cast<uint32_t>(low), static_cast<uint32_t>(high));
    });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::InitializeCalibration()
{
    return StoreInMeter([](CPowerMeterData& data) { data.ResetCalibrationData(); });
}

// The word letters differ between the two sides: the gram's word A lands in the data's word E,
// while the data's word A holds the high power adjust set below.
int32_t CCalibrateOpticalPowerMeterManagerGram::SetCalibrationWordA(uint16_t value)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetCalibrationWordE(value); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetHighPowerAdjust(uint16_t value)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetCalibrationWordA(value); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetVlsDaValue(uint32_t value)
{
    // The data keeps 16 bits, so only the low half of the value survives: 0x12345 would be stored
    // as 0x2345.
    return StoreInMeter([&](CPowerMeterData& data) { data.SetCalibrationWordB(static_cast<uint16_t>(value)); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetVlsModulation(uint16_t value)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetCalibrationWordC(value); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetVlsEnable(uint16_t value)
{
    // Only 1 sets the option flag; 0, 2 or a larger value clears it.
    return StoreInMeter([&](CPowerMeterData& data) { data.SetModuleOptionFlag(value == 1 ? 1 : 0); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetHardwareVersionAt(uint16_t detector, int32_t value)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetDetectorCalibrationWord(detector, value); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetModelAt(uint16_t index, const char* text)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetModuleModel(index, text); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetSerialAt(uint16_t index, const char* text)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetModuleIdText(index, text); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetConnectorAt(uint16_t index, const char* text)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetModuleShortIdText(index, text); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::SetModulationAdjustAt(uint16_t detector, int32_t value, uint16_t range,
                                                                      uint16_t item)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetCalibrationTableD(detector, range, item, value); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::StoreDetectorCalibrationWord2(uint16_t detector, int32_t value)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetDetectorCalibrationWord2(detector, value); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::StoreTableBValue(uint16_t detector, int32_t value, uint16_t range)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetCalibrationTableB(detector, value, range); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::StoreTableAValue(uint16_t detector, int32_t value, uint16_t range)
{
    return StoreInMeter([&](CPowerMeterData& data) { data.SetCalibrationTableA(detector, value, range); });
}

int32_t CCalibrateOpticalPowerMeterManagerGram::StoreTableCValue(uint16_t detector, int32_t value, uint16_t range)
{
    // Tables C and D take the range before the value, tables A and B the value before the range.
    // All are integers, so a swapped pair would still compile.
    return StoreInMeter([&](CPowerMeterData& data) { data.SetCalibrationTableC(detector, range, value); });
}
