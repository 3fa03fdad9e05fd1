// The PON file of the tree: the three-wavelength PON power meter, its
// channels, thresholds and signal direction (PowerMeter area).

#include "params/GramAreaId.h"
#include "params/areas/PowerMeterFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/LevelValueTypes.h"
#include "remote/tree/MonitorPonPrintGuards.h"
#include "remote/tree/PowerLeafRecords.h"

#include <array>

namespace {

constexpr uint32_t kPonDecibel = 0x100;
constexpr DrealLimitRecord kPonLevelLimits{kPonDecibel, kRealFixed, 2, 200.0, -200.0};
constexpr DrealLimitRecord kPonOffsetLimits{kPonDecibel, kRealFixed, 2, 9.99, -9.99};
constexpr DrealLimitRecord kPonThresholdLimits{kPonDecibel, kRealFixed, 2, -5.0, -50.0};

// Sorted by keyword.
constexpr ItemEntry kPonJudgementItems[] = {{0, "FAIL"}, {1, "PASS"}, {0, nullptr}};
constexpr ItemEntry kPonDirectionItems[] = {{1, "OLT2ONU"}, {0, "ONU2OLT"}, {0, nullptr}};

ActivePonM1310 g_activePonM1310;
ActivePonM1490 g_activePonM1490;
ActivePonM1550 g_activePonM1550;

ParameterRecord PonRecord(int32_t function, uint32_t mask, const void* limit, cQXVariable* type)
{
    return TreeRecord(kAreaPowerMeter, function, mask, limit, type);
}

ParameterRecord PonLevelRecord(int32_t function, const DrealLimitRecord& limits)
{
    return LevelRecord(kAreaPowerMeter, function, limits, &g_commVarDecibelPonType);
}

// The PowerMeter functions of one channel's leaves.
struct PonChannelFunctions {
    int32_t measurementData;
    int32_t offset;
    int32_t lower;
    int32_t upper;
    int32_t judgement;
};

// One channel composite with its MEASurement and THReshold composites.
struct PonChannelNodes {
    PonChannelNodes(cQXActive* guard, const char* keyword, const PonChannelFunctions& functions,
                    cQXCmdComponent* pon)
        : measurementDataRecord(PonLevelRecord(functions.measurementData, kPonLevelLimits)),
          offsetRecord(PonLevelRecord(functions.offset, kPonOffsetLimits)),
          lowerRecord(PonLevelRecord(functions.lower, kPonThresholdLimits)),
          upperRecord(PonLevelRecord(functions.upper, kPonThresholdLimits)),
          judgementRecord(PonRecord(functions.judgement, value_code::kUint16, kPonJudgementItems,
                                    &g_commVarItemSelectType)),
          channel(guard, keyword, 0, std::data(channelChildren), pon),
          measurement(nullptr, "MEASurement", 0x03, std::data(measurementChildren), &channel),
          measurementData(nullptr, "DATA", 0x03, &measurementDataRecord, &g_commMessageQueryOnly, &measurement),
          offset(nullptr, "OFFSet", 0x03, &offsetRecord, &g_commMessageOneParam, &channel),
          threshold(nullptr, "THReshold", 0x03, std::data(thresholdChildren), &channel),
          lower(nullptr, "LOWer", 0x03, &lowerRecord, &g_commMessageOneParam, &threshold),
          upper(nullptr, "UPPer", 0x03, &upperRecord, &g_commMessageOneParam, &threshold),
          judgement(nullptr, "JUDGe", 0, &judgementRecord, &g_commMessageQueryOnly, &threshold),
          channelChildren{&measurement, &offset, &threshold, nullptr}, measurementChildren{&measurementData, nullptr},
          thresholdChildren{&lower, &upper, &judgement, nullptr}
    {
    }

    ParameterRecord measurementDataRecord;
    ParameterRecord offsetRecord;
    ParameterRecord lowerRecord;
    ParameterRecord upperRecord;
    ParameterRecord judgementRecord;
    cQXCmdComposite channel;
    cQXCmdComposite measurement;
    cQXCmdLeaf measurementData;
    cQXCmdLeaf offset;
    cQXCmdComposite threshold;
    cQXCmdLeaf lower;
    cQXCmdLeaf upper;
    cQXCmdLeaf judgement;
    std::array<cQXCmdComponent*, 4> channelChildren;
    std::array<cQXCmdComponent*, 2> measurementChildren;
    std::array<cQXCmdComponent*, 4> thresholdChildren;
};

// Records first, then the nodes parents first.
struct PonNodes {
    explicit PonNodes(cQXCmdComponent* mainRoot)
        : pon(nullptr, "PON", 0, std::data(ponChildren), mainRoot),
          average(nullptr, "AVERage", 0, std::data(averageChildren), &pon),
          averageTimes(nullptr, "TIMes", 0x03, &averageTimesRecord, &g_commMessageOneParam, &average),
          m1310(&g_activePonM1310, "M1310",
                {PowerMeterFunction::PonMeasurementData1310, PowerMeterFunction::PonOffset1310,
                 PowerMeterFunction::PonLowerThreshold1310, PowerMeterFunction::PonUpperThreshold1310,
                 PowerMeterFunction::PonJudgement1310},
                &pon),
          m1490(&g_activePonM1490, "M1490",
                {PowerMeterFunction::PonMeasurementData1490, PowerMeterFunction::PonOffset1490,
                 PowerMeterFunction::PonLowerThreshold1490, PowerMeterFunction::PonUpperThreshold1490,
                 PowerMeterFunction::PonJudgement1490},
                &pon),
          m1550(&g_activePonM1550, "M1550",
                {PowerMeterFunction::PonMeasurementData1550, PowerMeterFunction::PonOffset1550,
                 PowerMeterFunction::PonLowerThreshold1550, PowerMeterFunction::PonUpperThreshold1550,
                 PowerMeterFunction::PonJudgement1550},
                &pon),
          unit(nullptr, "UNIT", 0x03, &unitRecord, &g_commMessageOneParam, &pon),
          direction(nullptr, "DIRection", 0x03, &directionRecord, &g_commMessageOneParam, &pon),
          zeroSet(nullptr, "ZERoset", 0, &zeroSetRecord, &g_commMessageExecOnly, &pon),
          ponChildren{&average, &m1310.channel, &m1490.channel, &m1550.channel, &unit, &direction, &zeroSet, nullptr},
          averageChildren{&averageTimes, nullptr}
    {
    }

    ParameterRecord averageTimesRecord =
        PonRecord(PowerMeterFunction::AverageTimes, value_code::kUint16, kPowerAverageItems, &g_commVarItemSelectType);
    ParameterRecord unitRecord =
            PonRecord(PowerMeterFunction::Unit, value_code::kUint16, kPowerUnitItems, &g_commVarItemSelectType);
    ParameterRecord directionRecord =
        PonRecord(PowerMeterFunction::PonDirection, value_code::kUint16, kPonDirectionItems, &g_commVarItemSelectType);
    ParameterRecord zeroSetRecord = PonRecord(PowerMeterFunction::ZeroSet, value_code::kNoValue, nullptr, nullptr);
    cQXCmdComposite pon;
    cQXCmdComposite average;
    cQXCmdLeaf averageTimes;
    PonChannelNodes m1310;
    PonChannelNodes m1490;
    PonChannelNodes m1550;
    cQXCmdLeaf unit;
    cQXCmdLeaf direction;
    cQXCmdLeaf zeroSet;
    std::array<cQXCmdComponent*, 8> ponChildren;
    std::array<cQXCmdComponent*, 2> averageChildren;
};

} // namespace

cQXCmdComponent* DeclarePonBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new PonNodes(mainRoot);
    return &nodes->pon;
}
