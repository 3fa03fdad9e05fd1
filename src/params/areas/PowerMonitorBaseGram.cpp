/*
 * Answers requests for the power monitor area by turning a function number into a call on the
 * gram, and keeps the plain settings in one data block. Dispatch picks the row, a row helper calls
 * the matching setter, getter or command, and the setters write through Store. The row calls are
 * virtual, so a derived gram changes what a number does by overriding the method and leaves
 * Dispatch alone.
 */
#include "params/areas/PowerMonitorBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/PowerMonitorRomGram.h"

namespace {

using PowerMonitorGram = CPowerMonitorBaseGram;
using namespace gram_rows;

// Looked up at compile time, so the answer for unknown numbers comes from the area table rather
// than from a literal in the switch.
constexpr int32_t kPowerMonitorUnknownFunction = GetGramAreaInfo(kAreaPowerMonitor).unknownFunctionResult;

} // namespace

CPowerMonitorBaseGram* CGram::GetPowerMonitorGram() const
{
    // The cast is unchecked, so every gram registered for this area must derive from
    // CPowerMonitorBaseGram; a null pointer stays null.
    return static_cast<CPowerMonitorBaseGram*>(GetAreaGram(kAreaPowerMonitor));
}

void RegisterPowerMonitorBaseGram()
{
    // The Rom kind falls under both calls, so the general one goes first and the specific one
    // follows.
    RegisterGramForEveryKind(kAreaPowerMonitor, &MakeGram<CPowerMonitorBaseGram>);
    RegisterGramKind(kAreaPowerMonitor, GramKind::Rom, &MakeGram<CPowerMonitorRomGram>);
}

// The base ResetToUnitDefaults changes nothing, so on a plain base gram this leaves the block as
// it was. Its result is dropped.
void CPowerMonitorBaseGram::SetDefaults() { ResetToUnitDefaults(); }

uint16_t CPowerMonitorBaseGram::GetWavelength() { return Data().MonitorWavelength; }
// What Store returns is passed on unchanged as the result of the set, here and in the setters
// below.
int32_t CPowerMonitorBaseGram::SetWavelength(uint16_t value) { return Store(Data().MonitorWavelength, value); }
int32_t CPowerMonitorBaseGram::GetReference() { return Data().MonitorReference; }
int32_t CPowerMonitorBaseGram::SetReference(int32_t value) { return Store(Data().MonitorReference, value); }
int32_t CPowerMonitorBaseGram::GetOffset() { return Data().MonitorOffset; }
int32_t CPowerMonitorBaseGram::SetOffset(int32_t value) { return Store(Data().MonitorOffset, value); }
int32_t CPowerMonitorBaseGram::GetLowerThreshold() { return Data().MonitorLowerThreshold; }
int32_t CPowerMonitorBaseGram::SetLowerThreshold(int32_t value) { return Store(Data().MonitorLowerThreshold, value); }
int32_t CPowerMonitorBaseGram::GetUpperThreshold() { return Data().MonitorUpperThreshold; }
int32_t CPowerMonitorBaseGram::SetUpperThreshold(int32_t value) { return Store(Data().MonitorUpperThreshold, value); }
uint16_t CPowerMonitorBaseGram::GetFunction18() { return Data().MonitorValue18; }
int32_t CPowerMonitorBaseGram::SetFunction18(uint16_t value) { return Store(Data().MonitorValue18, value); }
uint16_t CPowerMonitorBaseGram::GetCalibrationRange() { return Data().MonitorCalibrationRange; }
int32_t CPowerMonitorBaseGram::SetCalibrationRange(uint16_t value) { return Store(Data().MonitorCalibrationRange, value); }
uint16_t CPowerMonitorBaseGram::GetCalibrationAutoRange() { return Data().MonitorAutoRange; }
int32_t CPowerMonitorBaseGram::SetCalibrationAutoRange(uint16_t value) { return Store(Data().MonitorAutoRange, value); }
uint16_t CPowerMonitorBaseGram::GetUnit() { return Data().MonitorUnit; }
int32_t CPowerMonitorBaseGram::SetUnit(uint16_t value) { return Store(Data().MonitorUnit, value); }
int32_t CPowerMonitorBaseGram::SetMeasurementData(int32_t value) { return Store(Data().MonitorMeasuredValue, value); }
int32_t CPowerMonitorBaseGram::GetMeasurementData() { return Data().MonitorMeasuredValue; }

int32_t CPowerMonitorBaseGram::Dispatch(GramFunctionRequest* request)
{
    // The request must not be null, as it is dereferenced at once.
    GramFunctionRequest& r = *request;
    PowerMonitorGram& g = *this;
    switch (r.Function16()) {
    // In the base, commands 0 to 3 and 17 and reads 13 to 16 just return 0; they need a derived
    // gram's override to have an effect.
    case 0: return Run(r, g, &PowerMonitorGram::StartOpmCalibration);
    case 1: return Run(r, g, &PowerMonitorGram::StopOpmCalibration);
    case 2: return Run(r, g, &PowerMonitorGram::SetFunction2);
    case 3: return Run(r, g, &PowerMonitorGram::StartZeroSet);
    // The helper's width must match the method pair: 16-bit fields use SetGet16, and the signed
    // 32-bit powers and levels use SetGet32.
    case 4: return SetGet16(r, g, &PowerMonitorGram::SetUnit, &PowerMonitorGram::GetUnit);
    case 5: return SetGet16(r, g, &PowerMonitorGram::SetWavelength, &PowerMonitorGram::GetWavelength);
    case 6: return SetGet32(r, g, &PowerMonitorGram::SetReference, &PowerMonitorGram::GetReference);
    case 7: return SetGet32(r, g, &PowerMonitorGram::SetOffset, &PowerMonitorGram::GetOffset);
    case 8: return SetGet32(r, g, &PowerMonitorGram::SetLowerThreshold, &PowerMonitorGram::GetLowerThreshold);
    case 9: return SetGet32(r, g, &PowerMonitorGram::SetUpperThreshold, &PowerMonitorGram::GetUpperThreshold);
    case 10: return SetGet16(r, g, &PowerMonitorGram::SetCalibrationRange, &PowerMonitorGram::GetCalibrationRange);
    case 11:
        return SetGet16(r, g, &PowerMonitorGram::SetCalibrationAutoRange, &PowerMonitorGram::GetCalibrationAutoRange);
    case 12: return SetGet32(r, g, &PowerMonitorGram::SetMeasurementData, &PowerMonitorGram::GetMeasurementData);
    case 13: return Get32(r, g, &PowerMonitorGram::GetLinearity);
    case 14: return Get32(r, g, &PowerMonitorGram::GetFunction14);
    case 15: return Get32(r, g, &PowerMonitorGram::GetMaxValue);
    case 16: return Get32(r, g, &PowerMonitorGram::GetMinValue);
    case 17: return Run(r, g, &PowerMonitorGram::ExecuteDref);
    case 18: return SetGet16(r, g, &PowerMonitorGram::SetFunction18, &PowerMonitorGram::GetFunction18);
    default: return kPowerMonitorUnknownFunction;
    }
}
