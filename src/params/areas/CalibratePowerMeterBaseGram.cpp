#include "params/areas/CalibratePowerMeterBaseGram.h"

#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/PowerMeterBaseGram.h"

namespace {

using Gram = CCalibratePowerMeterBaseGram;
using namespace gram_rows;

constexpr int32_t kUnknownFunction = GetGramAreaInfo(kAreaCalibratePowerMeter).unknownFunctionResult;
// A text row of an identification index: the get fills at most `size` bytes
// of the caller's buffer, and its result is the dispatch result.
template <typename Set, typename Get>
int32_t IndexedText(GramFunctionRequest& r, Gram& g, Set set, Get get, size_t size)
{
    char* text = TextPointer(r);
    if (text == nullptr) {
        return kGramDone;
    }
    if (IsSetOrRun(r)) {
        return std::invoke(set, g, r.Index16(), static_cast<const char*>(text));
    }
    return std::invoke(get, g, r.Index16(), text, size);
}

} // namespace

CCalibratePowerMeterBaseGram* CGram::GetCalibratePowerMeterGram() const
{
    return static_cast<CCalibratePowerMeterBaseGram*>(GetAreaGram(kAreaCalibratePowerMeter));
}

void RegisterCalibratePowerMeterBaseGram()
{
    RegisterGramForEveryKind(kAreaCalibratePowerMeter, &MakeGram<CCalibratePowerMeterBaseGram>);
}

CPowerMeterData* CCalibratePowerMeterBaseGram::Data() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
}

int32_t CCalibratePowerMeterBaseGram::GetZeroDaAt(uint16_t detector, uint16_t step)
{
    return Data() != nullptr ? Data()->GetCalibrationTableBAt(detector, step) : 0;
}

int32_t CCalibratePowerMeterBaseGram::GetZeroAdAt(uint16_t detector, uint16_t step)
{
    return Data() != nullptr ? Data()->GetCalibrationTableAAt(detector, step) : 0;
}

int32_t CCalibratePowerMeterBaseGram::GetStepAt(uint16_t detector, uint16_t step)
{
    return Data() != nullptr ? Data()->GetCalibrationTableCAt(detector, step) : 0;
}

int32_t CCalibratePowerMeterBaseGram::GetModulationAdjustAt(uint16_t detector, uint16_t step,
                                                            uint16_t modulation)
{
    return Data() != nullptr ? Data()->GetCalibrationTableDAt(detector, step, modulation) : 0;
}

// The current-step forms read the detector's adjustment step (and the
// modulation) and call the raw operation, so a kind's override applies.
#define CURRENT_STEP(Name)                                                                  \
    int32_t CCalibratePowerMeterBaseGram::Get##Name(uint16_t detector)                      \
    {                                                                                       \
        return Data() != nullptr ? Get##Name##At(detector, Data()->GetAdjustValue(detector)) : 0; \
    }                                                                                       \
    int32_t CCalibratePowerMeterBaseGram::Set##Name(uint16_t detector, int32_t value)       \
    {                                                                                       \
        return Data() != nullptr ? Set##Name##At(detector, value, Data()->GetAdjustValue(detector)) : 0; \
    }
CURRENT_STEP(ZeroDa)
CURRENT_STEP(ZeroAd)
CURRENT_STEP(Step)
#undef CURRENT_STEP

int32_t CCalibratePowerMeterBaseGram::GetModulationAdjust(uint16_t detector)
{
    CPowerMeterData* data = Data();
    return data != nullptr
               ? GetModulationAdjustAt(detector, data->GetAdjustValue(detector), data->GetModulation())
               : 0;
}

int32_t CCalibratePowerMeterBaseGram::SetModulationAdjust(uint16_t detector, int32_t value)
{
    CPowerMeterData* data = Data();
    return data != nullptr
               ? SetModulationAdjustAt(detector, value, data->GetAdjustValue(detector), data->GetModulation())
               : 0;
}

int32_t CCalibratePowerMeterBaseGram::GetLambdaAt(uint16_t detector, int32_t wavelength)
{
    return Data() != nullptr ? Data()->GetWavelengthCorrection(detector, wavelength) : 0;
}

int32_t CCalibratePowerMeterBaseGram::GetLambda(uint16_t detector)
{
    CPowerMeterBaseGram* powerMeter = GetOwner() != nullptr ? GetOwner()->GetPowerMeterGram() : nullptr;
    return powerMeter != nullptr ? GetLambdaAt(detector, powerMeter->GetWavelengthDetail(detector)) : 0;
}

int32_t CCalibratePowerMeterBaseGram::SetLambdaAt(uint16_t detector, int32_t wavelength, int32_t value)
{
    if (Data() != nullptr) {
        Data()->SetWavelengthCorrection(detector, wavelength, value);
    }
    return kGramDone;
}

int32_t CCalibratePowerMeterBaseGram::SetLambda(uint16_t detector, int32_t value)
{
    CPowerMeterBaseGram* powerMeter = GetOwner() != nullptr ? GetOwner()->GetPowerMeterGram() : nullptr;
    return powerMeter != nullptr ? SetLambdaAt(detector, powerMeter->GetWavelengthDetail(detector), value)
                                 : kGramDone;
}

uint16_t CCalibratePowerMeterBaseGram::GetCalibrationWordA()
{
    return Data() != nullptr ? Data()->GetCalibrationWordA() : 0;
}

uint32_t CCalibratePowerMeterBaseGram::GetVlsDaValue()
{
    return Data() != nullptr ? Data()->GetCalibrationWordB() : 0;
}

uint16_t CCalibratePowerMeterBaseGram::GetVlsModulation()
{
    return Data() != nullptr ? Data()->GetCalibrationWordC() : 0;
}

int32_t CCalibratePowerMeterBaseGram::GetConnectorAt(uint16_t index, char* buffer, size_t size)
{
    return Data() != nullptr ? Data()->GetModuleShortIdText(index, buffer, size) : kGramDone;
}

int32_t CCalibratePowerMeterBaseGram::GetFirmwareVersion(char* buffer, size_t size)
{
    return Data() != nullptr ? Data()->GetModuleText(buffer, size) : kGramDone;
}

int32_t CCalibratePowerMeterBaseGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    Gram& g = *this;
    switch (r.Function16()) {
    case 0: return SetGetIndexed16(r, g, &Gram::SetPowerMeterType, &Gram::GetPowerMeterType);
    case 1: return Get32(r, g, &Gram::GetFunction1);
    case 2: return Run(r, g, &Gram::WriteCalibration);
    case 3: return Run(r, g, &Gram::RunFunction3);
    case 4: return Run(r, g, &Gram::InitializeCalibration);
    case 5: return SetGet16(r, g, &Gram::SetCalibrationWordA, &Gram::GetCalibrationWordA);
    case 7: return SetGet16(r, g, &Gram::SetHighPowerAdjust, &Gram::GetHighPowerAdjust);
    case 8: return SetGet32(r, g, &Gram::SetVlsDaValue, &Gram::GetVlsDaValue);
    case 9: return SetGet16(r, g, &Gram::SetVlsModulation, &Gram::GetVlsModulation);
    case 10: return SetGet16(r, g, &Gram::SetVlsEnable, &Gram::GetVlsEnable);
    case 11: return GetText(r, g, &Gram::GetFirmwareVersion, kPowerMeterModuleTextSize, true);
    case 12: return Get16(r, g, &Gram::GetFunction12);
    case 100: return SetGetIndexed32(r, g, &Gram::SetAbsValueAt, &Gram::GetAbsValueAt);
    case 101: return SetGetIndexed32(r, g, &Gram::SetHardwareVersionAt, &Gram::GetHardwareVersionAt);
    case 102: return IndexedText(r, g, &Gram::SetModelAt, &Gram::GetModelAt, kPowerMeterShortIdSize);
    case 103: return IndexedText(r, g, &Gram::SetSerialAt, &Gram::GetSerialAt, kPowerMeterShortIdSize);
    case 104: return SetGetIndexed32(r, g, &Gram::SetZeroDa, &Gram::GetZeroDa);
    case 105: return SetGetIndexed32(r, g, &Gram::SetZeroAd, &Gram::GetZeroAd);
    case 106: return SetGetIndexed32(r, g, &Gram::SetStep, &Gram::GetStep);
    case 107: return SetGetIndexed32(r, g, &Gram::SetLambda, &Gram::GetLambda);
    case 108: return SetGetIndexed32(r, g, &Gram::SetModulationAdjust, &Gram::GetModulationAdjust);
    case 111: return IndexedText(r, g, &Gram::SetConnectorAt, &Gram::GetConnectorAt, kPowerMeterShortIdSize);
    default: return kUnknownFunction;
    }
}
