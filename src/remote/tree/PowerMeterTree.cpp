// The PMETer file of the tree: the optical power meter's settings, its
// max/min hold, link state and measured level (PowerMeter area).

#include "params/GramAreaId.h"
#include "params/areas/PowerMeterFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/LevelValueTypes.h"
#include "remote/tree/PowerMeterCommandExecutors.h"
#include "remote/tree/PowerLeafRecords.h"

#include <array>

namespace {

constexpr uint32_t kPmetDecibel = 0x100;
constexpr uint32_t kPmetMetre = 0x200;
constexpr DrealLimitRecord kPmetLevelLimits{kPmetDecibel, kRealFixed, 2, 200.0, -200.0};
constexpr DrealLimitRecord kPmetOffsetLimits{kPmetDecibel, kRealFixed, 3, 9.9, -9.9};
constexpr DrealLimitRecord kPmetReferenceLimits{kPmetDecibel, kRealFixed, 2, 40.0, -80.0};
constexpr DrealLimitRecord kPmetThresholdLimits{kPmetDecibel, kRealFixed, 2, 40.0, -80.0};
constexpr DrealLimitRecord kPmetWavelengthLimits{kPmetMetre, kRealEngineering, 4, 1.65e-6, 8.5e-7};

// Sorted by keyword.
constexpr ItemEntry kPmetModulationItems[] = {
    {2, "MOD_1KHZ"}, {1, "MOD_270HZ"}, {3, "MOD_2KHZ"}, {0, "MOD_CW"}, {0, nullptr}};

cCommPmetMaxmStatSequence g_pmetMaxmStat;
cCommPmetWaveSequence g_pmetWave;
cCommPmetModSequence g_pmetMod;
ActivePowerMeter g_activePowerMeter;
ActivePowerMeterAverageTimes g_activePowerMeterAverageTimes;
ActivePowerMeterModulation g_activePowerMeterModulation;
ActivePowerMeterMaxminValid g_activePowerMeterMaxminValid;
ActivePowerMeterLink g_activePowerMeterLink;

ParameterRecord PmetRecord(int32_t function, uint32_t mask, const void* limit, cQXVariable* type)
{
    return TreeRecord(kAreaPowerMeter, function, mask, limit, type);
}

ParameterRecord PmetLevelRecord(int32_t function, const DrealLimitRecord& limits)
{
    return LevelRecord(kAreaPowerMeter, function, limits, &g_commVarDecibelPmetType);
}

// Records first, then the nodes parents first.
struct PowerMeterNodes {
    explicit PowerMeterNodes(cQXCmdComponent* mainRoot)
        : pmeter(&g_activePowerMeter, "PMETer", 0x03, std::data(pmeterChildren), mainRoot),
          average(nullptr, "AVERage", 0, std::data(averageChildren), &pmeter),
          averageTimes(&g_activePowerMeterAverageTimes, "TIMes", 0x03, &averageTimesRecord, &g_commMessageOneParam,
                       &average),
          dref(nullptr, "DREF", 0, &drefRecord, &g_commMessageExecOnly, &pmeter),
          maxMin(nullptr, "MAXMin", 0, std::data(maxMinChildren), &pmeter),
          maxMinState(nullptr, "STATe", 0x03, &maxMinStateRecord, &g_pmetMaxmStat, &maxMin),
          maxMinMax(&g_activePowerMeterMaxminValid, "MAX", 0, &maxMinMaxRecord, &g_commMessageQueryOnly, &maxMin),
          maxMinMin(&g_activePowerMeterMaxminValid, "MIN", 0, &maxMinMinRecord, &g_commMessageQueryOnly, &maxMin),
          measurement(nullptr, "MEASurement", 0x03, std::data(measurementChildren), &pmeter),
          measurementData(nullptr, "DATA", 0x03, &measurementDataRecord, &g_commMessageQueryOnly, &measurement),
          modulation(&g_activePowerMeterModulation, "MODulation", 0x03, &modulationRecord, &g_pmetMod, &pmeter),
          link(nullptr, "LINK", 0, std::data(linkChildren), &pmeter),
          linkState(&g_activePowerMeterLink, "STATe", 0x03, &linkStateRecord, &g_commMessageOneParam, &link),
          offset(nullptr, "OFFSet", 0x03, &offsetRecord, &g_commMessageOneParam, &pmeter),
          reference(nullptr, "REFerence", 0x03, &referenceRecord, &g_commMessageOneParam, &pmeter),
          threshold(nullptr, "THReshold", 0x03, std::data(thresholdChildren), &pmeter),
          thresholdLower(nullptr, "LOWer", 0x03, &thresholdLowerRecord, &g_commMessageOneParam, &threshold),
          thresholdUpper(nullptr, "UPPer", 0x03, &thresholdUpperRecord, &g_commMessageOneParam, &threshold),
          unit(nullptr, "UNIT", 0x03, &unitRecord, &g_commMessageOneParam, &pmeter),
          wavelength(nullptr, "WAVelength", 0, std::data(wavelengthChildren), &pmeter),
          wavelengthDetail(nullptr, "DETail", 0x03, &wavelengthDetailRecord, &g_pmetWave, &wavelength),
          zeroSet(nullptr, "ZERoset", 0, &zeroSetRecord, &g_commMessageExecOnly, &pmeter),
          pmeterChildren{&average,   &dref,   &maxMin,    &measurement, &modulation, &link, &offset,
                         &reference, &threshold, &unit, &wavelength,  &zeroSet,    nullptr},
          averageChildren{&averageTimes, nullptr}, maxMinChildren{&maxMinState, &maxMinMax, &maxMinMin, nullptr},
          measurementChildren{&measurementData, nullptr}, linkChildren{&linkState, nullptr},
          thresholdChildren{&thresholdLower, &thresholdUpper, nullptr}, wavelengthChildren{&wavelengthDetail, nullptr}
    {
    }

    ParameterRecord averageTimesRecord = PmetRecord(PowerMeterFunction::AverageTimes, value_code::kUint16,
                                                    kPowerAverageItems, &g_commVarItemSelectType);
    ParameterRecord drefRecord = PmetRecord(PowerMeterFunction::TakeReference, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord maxMinStateRecord =
            PmetRecord(PowerMeterFunction::MaxMinState, value_code::kUint16, nullptr, &g_commVarBooleanType);
    ParameterRecord maxMinMaxRecord = PmetLevelRecord(PowerMeterFunction::MaxValue, kPmetLevelLimits);
    ParameterRecord maxMinMinRecord = PmetLevelRecord(PowerMeterFunction::MinValue, kPmetLevelLimits);
    ParameterRecord measurementDataRecord = PmetLevelRecord(PowerMeterFunction::MeasurementData, kPmetLevelLimits);
    ParameterRecord modulationRecord = PmetRecord(PowerMeterFunction::Modulation, value_code::kUint16,
                                                  kPmetModulationItems, &g_commVarItemSelectType);
    ParameterRecord linkStateRecord =
            PmetRecord(PowerMeterFunction::LightSourceLink, value_code::kUint16, nullptr, &g_commVarBooleanType);
    ParameterRecord offsetRecord = PmetLevelRecord(PowerMeterFunction::Offset, kPmetOffsetLimits);
    ParameterRecord referenceRecord = PmetLevelRecord(PowerMeterFunction::Reference, kPmetReferenceLimits);
    ParameterRecord thresholdLowerRecord = PmetLevelRecord(PowerMeterFunction::LowerThreshold, kPmetThresholdLimits);
    ParameterRecord thresholdUpperRecord = PmetLevelRecord(PowerMeterFunction::UpperThreshold, kPmetThresholdLimits);
    ParameterRecord unitRecord =
            PmetRecord(PowerMeterFunction::Unit, value_code::kUint16, kPowerUnitItems, &g_commVarItemSelectType);
    ParameterRecord wavelengthDetailRecord = PmetRecord(PowerMeterFunction::WavelengthNanometres, value_code::kInt32,
                                                        &kPmetWavelengthLimits, &g_commVarNanometreType);
    ParameterRecord zeroSetRecord = PmetRecord(PowerMeterFunction::ZeroSet, value_code::kNoValue, nullptr, nullptr);
    cQXCmdComposite pmeter;
    cQXCmdComposite average;
    cQXCmdLeaf averageTimes;
    cQXCmdLeaf dref;
    cQXCmdComposite maxMin;
    cQXCmdLeaf maxMinState;
    cQXCmdLeaf maxMinMax;
    cQXCmdLeaf maxMinMin;
    cQXCmdComposite measurement;
    cQXCmdLeaf measurementData;
    cQXCmdLeaf modulation;
    cQXCmdComposite link;
    cQXCmdLeaf linkState;
    cQXCmdLeaf offset;
    cQXCmdLeaf reference;
    cQXCmdComposite threshold;
    cQXCmdLeaf thresholdLower;
    cQXCmdLeaf thresholdUpper;
    cQXCmdLeaf unit;
    cQXCmdComposite wavelength;
    cQXCmdLeaf wavelengthDetail;
    cQXCmdLeaf zeroSet;
    std::array<cQXCmdComponent*, 13> pmeterChildren;
    std::array<cQXCmdComponent*, 2> averageChildren;
    std::array<cQXCmdComponent*, 4> maxMinChildren;
    std::array<cQXCmdComponent*, 2> measurementChildren;
    std::array<cQXCmdComponent*, 2> linkChildren;
    std::array<cQXCmdComponent*, 3> thresholdChildren;
    std::array<cQXCmdComponent*, 2> wavelengthChildren;
};

} // namespace

cQXCmdComponent* DeclarePowerMeterBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new PowerMeterNodes(mainRoot);
    return &nodes->pmeter;
}
