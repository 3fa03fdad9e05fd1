/*
 * Answers numbered requests about power-meter calibration by reading values held in a power-meter
 * data object. Dispatch picks a row helper and a member pair from the function number. The short
 * forms, such as GetZeroDa, look up the detector's present range and pass it to the matching At
 * form, which does the table access. Data() reaches the data object through the owner on each
 * call, so a container without one gives neutral results instead of a crash. Most setters have
 * empty bodies in the class declaration, but the wavelength correction is written from here.
 */
#include "params/areas/CalibratePowerMeterBaseGram.h"

#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/PowerMeterBaseGram.h"

namespace {

using CalibratePowerMeterGram = CCalibratePowerMeterBaseGram;
using namespace gram_rows;

// Taken from the area table at compile time, so the dispatcher's answer to an unknown number
// follows that table's entry for this area.
constexpr int32_t kCalibratePowerMeterUnknownFunction = GetGramAreaInfo(kAreaCalibratePowerMeter).unknownFunctionResult;
// A text row of an identification index: the get fills at most `size` bytes
// of the caller's buffer, and its result is the dispatch result.
template <typename Set, typename Get>
int32_t IndexedText(GramFunctionRequest& r, CalibratePowerMeterGram& g, Set set, Get get, size_t size)
{
    // Tested before the direction of the request is known, so a request without a text pointer
    // calls neither set nor get and still reports kGramDone.
    char* text = TextPointer(r);
    if (text == nullptr) {
        return kGramDone;
    }
    if (IsSetOrRun(r)) {
        // The set receives no length, only a const pointer, so the text has to carry its own end.
        // The size limit applies to the get below.
        return std::invoke(set, g, r.Index16(), static_cast<const char*>(text));
    }
    return std::invoke(get, g, r.Index16(), text, size);
}

} // namespace

CCalibratePowerMeterBaseGram* CGram::GetCalibratePowerMeterGram() const
{
    // The cast is unchecked. It holds only while whatever is registered for this area is this
    // class or one derived from it.
    return static_cast<CCalibratePowerMeterBaseGram*>(GetAreaGram(kAreaCalibratePowerMeter));
}

void RegisterCalibratePowerMeterBaseGram()
{
    RegisterGramForEveryKind(kAreaCalibratePowerMeter, &MakeGram<CCalibratePowerMeterBaseGram>);
}

// Looked up again at each use and not kept, so a data object exchanged in the owner is seen at the
// next call. The result may be null, and callers here test it before use.
CPowerMeterData* CCalibratePowerMeterBaseGram::Data() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPowerMeterManager() : nullptr;
}

// ZeroDa reads table B and ZeroAd reads table A; the letters do not follow the order of the
// functions. A result of 0 can be a stored zero or a missing data object.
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
        return Data() != nullptr ? Get##Name##At(detector, Data()->GetDetectorRange(detector)) : 0; \
    }                                                                                       \
    int32_t CCalibratePowerMeterBaseGram::Set##Name(uint16_t detector, int32_t value)       \
    {                                                                                       \
        return Data() != nullptr ? Set##Name##At(detector, value, Data()->GetDetectorRange(detector)) : 0; \
    }
// Each use defines a getter and a setter. With detector 1 at range 3, GetZeroDa(1) becomes
// GetZeroDaAt(1, 3), and SetZeroDa(1, 250) becomes SetZeroDaAt(1, 250, 3). The value comes before
// the step in the set form; both are integers, so the compiler would accept them swapped.
CURRENT_STEP(ZeroDa)
CURRENT_STEP(ZeroAd)
CURRENT_STEP(Step)
#undef CURRENT_STEP

int32_t CCalibratePowerMeterBaseGram::GetModulationAdjust(uint16_t detector)
{
    // One pointer serves both lookups, so range and modulation come from the same object. With
    // range 2 and modulation 1, detector 0 reads GetModulationAdjustAt(0, 2, 1).
    CPowerMeterData* data = Data();
    return data != nullptr
               ? GetModulationAdjustAt(detector, data->GetDetectorRange(detector), data->GetModulation())
               : 0;
}

int32_t CCalibratePowerMeterBaseGram::SetModulationAdjust(uint16_t detector, int32_t value)
{
    CPowerMeterData* data = Data();
    return data != nullptr
               ? SetModulationAdjustAt(detector, value, data->GetDetectorRange(detector), data->GetModulation())
               : 0;
}

int32_t CCalibratePowerMeterBaseGram::GetLambdaAt(uint16_t detector, int32_t wavelength)
{
    return Data() != nullptr ? Data()->GetWavelengthCorrection(detector, wavelength) : 0;
}

// Needs two partners: the PowerMeter gram supplies the detector's wavelength, and GetLambdaAt then
// reads the correction from the data object. If either is absent the result is 0.
int32_t CCalibratePowerMeterBaseGram::GetLambda(uint16_t detector)
{
    CPowerMeterBaseGram* powerMeter = GetOwner() != nullptr ? GetOwner()->GetPowerMeterGram() : nullptr;
    return powerMeter != nullptr ? GetLambdaAt(detector, powerMeter->GetWavelengthDetail(detector)) : 0;
}

// Unlike SetZeroDaAt and the other table setters, this one writes to the data object in the base
// class too. The result is kGramDone with or without a data object, so it does not tell the caller
// that a point was stored.
int32_t CCalibratePowerMeterBaseGram::SetLambdaAt(uint16_t detector, int32_t wavelength, int32_t value)
{
    if (Data() != nullptr) {
        Data()->SetCorrectionPoint(detector, wavelength, value);
    }
    return kGramDone;
}

int32_t CCalibratePowerMeterBaseGram::SetLambda(uint16_t detector, int32_t value)
{
    CPowerMeterBaseGram* powerMeter = GetOwner() != nullptr ? GetOwner()->GetPowerMeterGram() : nullptr;
    // Goes through SetLambdaAt, so an override of that function also covers the form without a
    // wavelength.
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

// Without a data object the buffer is left untouched while the result is kGramDone, so a caller
// that prints the text should initialise the buffer first. GetFirmwareVersion behaves the same
// way.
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
    // The request is dereferenced at once and must not be null.
    GramFunctionRequest& r = *request;
    CalibratePowerMeterGram& g = *this;
    // The rows take pointers to virtual members, which resolve on the object's real type. A
    // derived kind therefore changes what a number does by overriding the member, without a switch
    // of its own.
    switch (r.Function16()) {
    case 0:
        return SetGetIndexed16(r, g, &CalibratePowerMeterGram::SetPowerMeterType,
                               &CalibratePowerMeterGram::GetPowerMeterType);
    case 1: return Get32(r, g, &CalibratePowerMeterGram::GetFunction1);
    case 2: return Run(r, g, &CalibratePowerMeterGram::WriteCalibration);
    case 3: return Run(r, g, &CalibratePowerMeterGram::RunFunction3);
    case 4: return Run(r, g, &CalibratePowerMeterGram::InitializeCalibration);
    case 5:
        // The getter reads the data object, but the base setter returns 0 and stores nothing, so a
        // set followed by a get shows the old word unless a kind overrides the setter. Numbers 8
        // and 9 work alike.
        return SetGet16(r, g, &CalibratePowerMeterGram::SetCalibrationWordA,
                        &CalibratePowerMeterGram::GetCalibrationWordA);
    case 7:
        return SetGet16(r, g, &CalibratePowerMeterGram::SetHighPowerAdjust,
                        &CalibratePowerMeterGram::GetHighPowerAdjust);
    case 8: return SetGet32(r, g, &CalibratePowerMeterGram::SetVlsDaValue, &CalibratePowerMeterGram::GetVlsDaValue);
    case 9:
        return SetGet16(r, g, &CalibratePowerMeterGram::SetVlsModulation, &CalibratePowerMeterGram::GetVlsModulation);
    case 10: return SetGet16(r, g, &CalibratePowerMeterGram::SetVlsEnable, &CalibratePowerMeterGram::GetVlsEnable);
    case 11: return GetText(r, g, &CalibratePowerMeterGram::GetFirmwareVersion, kPowerMeterModuleTextSize, true);
    case 12: return Get16(r, g, &CalibratePowerMeterGram::GetFunction12);
    case 100:
        return SetGetIndexed32(r, g, &CalibratePowerMeterGram::SetAbsValueAt, &CalibratePowerMeterGram::GetAbsValueAt);
    case 101:
        return SetGetIndexed32(r, g, &CalibratePowerMeterGram::SetHardwareVersionAt,
                               &CalibratePowerMeterGram::GetHardwareVersionAt);
    case 102:
        // The size bounds only the get and differs between the three text rows, so each constant
        // has to stay with its own getter.
        return IndexedText(r, g, &CalibratePowerMeterGram::SetModelAt, &CalibratePowerMeterGram::GetModelAt,
                           kPowerMeterModelSize);
    case 103:
        return IndexedText(r, g, &CalibratePowerMeterGram::SetSerialAt, &CalibratePowerMeterGram::GetSerialAt,
                           kPowerMeterIdSize);
    // Numbers 104 to 108 use the short forms, so the entry touched depends on the detector's
    // range, or for 107 its wavelength, at the moment of the call. Select that first, then read or
    // write.
    case 104: return SetGetIndexed32(r, g, &CalibratePowerMeterGram::SetZeroDa, &CalibratePowerMeterGram::GetZeroDa);
    case 105: return SetGetIndexed32(r, g, &CalibratePowerMeterGram::SetZeroAd, &CalibratePowerMeterGram::GetZeroAd);
    case 106: return SetGetIndexed32(r, g, &CalibratePowerMeterGram::SetStep, &CalibratePowerMeterGram::GetStep);
    case 107: return SetGetIndexed32(r, g, &CalibratePowerMeterGram::SetLambda, &CalibratePowerMeterGram::GetLambda);
    case 108:
        return SetGetIndexed32(r, g, &CalibratePowerMeterGram::SetModulationAdjust,
                               &CalibratePowerMeterGram::GetModulationAdjust);
    case 111:
        return IndexedText(r, g, &CalibratePowerMeterGram::SetConnectorAt, &CalibratePowerMeterGram::GetConnectorAt,
                           kPowerMeterShortIdSize);
    // Numbers 6, 109 and 110 lie inside the used span but have no row, so they end here as well.
    default: return kCalibratePowerMeterUnknownFunction;
    }
}
