// The PMONitor file of the tree: the power monitor of the OPC function
// (PowerMonitor area).

#include "params/GramAreaId.h"
#include "params/areas/PowerMonitorFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemNumberTypes.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/LevelValueTypes.h"
#include "remote/tree/MonitorPonPrintGuards.h"
#include "remote/tree/PowerLeafRecords.h"

#include <array>

namespace {

constexpr uint32_t kPmonDecibel = 0x100;
constexpr uint32_t kPmonMetre = 0x200;
constexpr DrealLimitRecord kPmonLevelLimits{kPmonDecibel, kRealFixed, 1, 200.0, -200.0};
constexpr DrealLimitRecord kPmonOffsetLimits{kPmonDecibel, kRealFixed, 1, 50.0, -50.0};
constexpr DrealLimitRecord kPmonReferenceLimits{kPmonDecibel, kRealFixed, 1, -5.0, -50.0};
constexpr DrealLimitRecord kPmonThresholdLimits{kPmonDecibel, kRealFixed, 1, 50.0, -99.9};

// The monitor's wavelengths in metres by code, ascending; UNKNOWN is code 0.
constexpr NumberSelectTextEntry kPmonWavelengths[] = {
    {1, "850E-09"},  {2, "1300E-09"}, {3, "1310E-09"}, {4, "1490E-09"},
    {5, "1550E-09"}, {6, "1625E-09"}, {7, "1650E-09"}, {0, nullptr}};
constexpr NumberSelectTextRecord kPmonWavelengthNumbers{kPmonMetre, kPmonWavelengths};
constexpr ItemEntry kPmonWavelengthItems[] = {{0, "UNKNOWN"}, {0, nullptr}};
constexpr ItemOrNumberRecord kPmonWavelengthRecord{kPmonWavelengthItems, &kPmonWavelengthNumbers};

ActivePowerMonitor g_activePowerMonitor;

ParameterRecord PmonRecord(int32_t function, uint32_t mask, const void* limit, cQXVariable* type)
{
    return TreeRecord(kAreaPowerMonitor, function, mask, limit, type);
}

ParameterRecord PmonLevelRecord(int32_t function, const DrealLimitRecord& limits)
{
    return LevelRecord(kAreaPowerMonitor, function, limits, &g_commVarDecibelPmonType);
}

// Records first, then the nodes parents first.
struct PowerMonitorNodes {
    explicit PowerMonitorNodes(cQXCmdComponent* mainRoot)
        : pmonitor(&g_activePowerMonitor, "PMONitor", 0x03, std::data(pmonitorChildren), mainRoot),
          dref(nullptr, "DREF", 0, &drefRecord, &g_commMessageExecOnly, &pmonitor),
          maximum(nullptr, "MAX", 0x03, &maximumRecord, &g_commMessageQueryOnly, &pmonitor),
          measurement(nullptr, "MEASurement", 0x03, std::data(measurementChildren), &pmonitor),
          measurementData(nullptr, "DATA", 0x03, &measurementDataRecord, &g_commMessageQueryOnly, &measurement),
          minimum(nullptr, "MIN", 0x03, &minimumRecord, &g_commMessageQueryOnly, &pmonitor),
          offset(nullptr, "OFFSet", 0x03, &offsetRecord, &g_commMessageOneParam, &pmonitor),
          reference(nullptr, "REFerence", 0x03, &referenceRecord, &g_commMessageOneParam, &pmonitor),
          threshold(nullptr, "THReshold", 0, std::data(thresholdChildren), &pmonitor),
          thresholdLower(nullptr, "LOWer", 0x03, &thresholdLowerRecord, &g_commMessageOneParam, &threshold),
          thresholdUpper(nullptr, "UPPer", 0x03, &thresholdUpperRecord, &g_commMessageOneParam, &threshold),
          unit(nullptr, "UNIT", 0x03, &unitRecord, &g_commMessageOneParam, &pmonitor),
          wavelength(nullptr, "WAVelength", 0x03, &wavelengthRecord, &g_commMessageOneParam, &pmonitor),
          zeroSet(nullptr, "ZERoset", 0, &zeroSetRecord, &g_commMessageExecOnly, &pmonitor),
          pmonitorChildren{&dref,      &maximum,   &measurement, &minimum,    &offset,
                           &reference, &threshold, &unit,        &wavelength, &zeroSet, nullptr},
          measurementChildren{&measurementData, nullptr}, thresholdChildren{&thresholdLower, &thresholdUpper, nullptr}
    {
    }

    ParameterRecord drefRecord =
            PmonRecord(PowerMonitorFunction::TakeReference, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord maximumRecord = PmonLevelRecord(PowerMonitorFunction::MaxValue, kPmonLevelLimits);
    ParameterRecord measurementDataRecord = PmonLevelRecord(PowerMonitorFunction::MeasurementData, kPmonLevelLimits);
    ParameterRecord minimumRecord = PmonLevelRecord(PowerMonitorFunction::MinValue, kPmonLevelLimits);
    ParameterRecord offsetRecord = PmonLevelRecord(PowerMonitorFunction::Offset, kPmonOffsetLimits);
    ParameterRecord referenceRecord = PmonLevelRecord(PowerMonitorFunction::Reference, kPmonReferenceLimits);
    ParameterRecord thresholdLowerRecord = PmonLevelRecord(PowerMonitorFunction::LowerThreshold, kPmonThresholdLimits);
    ParameterRecord thresholdUpperRecord = PmonLevelRecord(PowerMonitorFunction::UpperThreshold, kPmonThresholdLimits);
    ParameterRecord unitRecord =
            PmonRecord(PowerMonitorFunction::Unit, value_code::kUint16, kPowerUnitItems, &g_commVarItemSelectType);
    ParameterRecord wavelengthRecord = PmonRecord(PowerMonitorFunction::Wavelength, value_code::kUint16,
                                                  &kPmonWavelengthRecord, &g_commVarItemNumberDrealConstType);
    ParameterRecord zeroSetRecord = PmonRecord(PowerMonitorFunction::ZeroSet, value_code::kNoValue, nullptr, nullptr);
    cQXCmdComposite pmonitor;
    cQXCmdLeaf dref;
    cQXCmdLeaf maximum;
    cQXCmdComposite measurement;
    cQXCmdLeaf measurementData;
    cQXCmdLeaf minimum;
    cQXCmdLeaf offset;
    cQXCmdLeaf reference;
    cQXCmdComposite threshold;
    cQXCmdLeaf thresholdLower;
    cQXCmdLeaf thresholdUpper;
    cQXCmdLeaf unit;
    cQXCmdLeaf wavelength;
    cQXCmdLeaf zeroSet;
    std::array<cQXCmdComponent*, 11> pmonitorChildren;
    std::array<cQXCmdComponent*, 2> measurementChildren;
    std::array<cQXCmdComponent*, 3> thresholdChildren;
};

} // namespace

cQXCmdComponent* DeclarePowerMonitorBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new PowerMonitorNodes(mainRoot);
    return &nodes->pmonitor;
}
