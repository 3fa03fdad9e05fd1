// The ACQuire file of the tree: measurement conditions, averaging and
// real-time runs, the automatic parameters and the unit's selection lists.

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemNumberTypes.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumberSelectTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/AcquireCommandExecutors.h"
#include "remote/tree/CommandTreeDeclarations.h"

#include <array>

namespace {

constexpr uint32_t kAcquireLearn = 0x43;
constexpr uint32_t kAcquireUnitMetres = 0x200;
constexpr uint32_t kAcquireUnitDistances = 0x200 | 0x400 | 0x800; // M, FT, MILE
constexpr uint32_t kAcquireUnitSeconds = 0x40;
constexpr uint32_t kAcquireUnitDecibel = 0x100;

constexpr ItemEntry kAcquireAutoItems[] = {{1, "AUTO"}, {0, "UNKNOWN"}, {0, nullptr}};

// Distance ranges in units of 100 m, numbers in metres.
constexpr NumberSelectIntEntry kAcquireRangeNumbers[] = {
    {2, 200},       {5, 500},       {10, 1000},     {20, 2000},     {50, 5000},
    {100, 10000},   {200, 20000},   {300, 30000},   {400, 40000},   {500, 50000},
    {1000, 100000}, {2000, 200000}, {3000, 300000}, {4000, 400000}, {5120, 512000},
    {0, kNumberSelectIntEnd},
};
constexpr NumberSelectIntRecord kAcquireRangeRecord{kAcquireUnitDistances, kAcquireRangeNumbers};
constexpr ItemOrNumberRecord kAcquireRangeLimits{kAcquireAutoItems, &kAcquireRangeRecord};

// Pulse widths in ns, numbers in seconds.
constexpr NumberSelectTextEntry kAcquirePulseWidthNumbers[] = {
    {3, "3E-09"},     {10, "10E-09"},   {20, "20E-09"},   {30, "30E-09"},   {50, "50E-09"},
    {100, "100E-09"}, {200, "200E-09"}, {300, "300E-09"}, {500, "500E-09"}, {1000, "1E-06"},
    {2000, "2E-06"},  {3000, "3E-06"},  {5000, "5E-06"},  {10000, "10E-06"}, {20000, "20E-06"},
    {0, nullptr},
};
constexpr NumberSelectTextRecord kAcquirePulseWidthRecord{kAcquireUnitSeconds, kAcquirePulseWidthNumbers};
constexpr ItemOrNumberRecord kAcquirePulseWidthLimits{kAcquireAutoItems, &kAcquirePulseWidthRecord};

// Attenuations in thousandths of a dB (0 dB coded 10), numbers in dB.
constexpr NumberSelectRealEntry kAcquireAttenuationNumbers[] = {
    {10, 0, 0.0},      {2500, 0, 2.5},    {5000, 0, 5.0},    {7500, 0, 7.5},    {10000, 0, 10.0},
    {12500, 0, 12.5},  {15000, 0, 15.0},  {17500, 0, 17.5},  {20000, 0, 20.0},  {22500, 0, 22.5},
    {25000, 0, 25.0},  {27500, 0, 27.5},  {30000, 0, 30.0},  {32500, 0, 32.5},  {35000, 0, 35.0},
    {0, 0, kNumberSelectRealEnd},
};
constexpr NumberSelectRealRecord kAcquireAttenuationRecord{kAcquireUnitDecibel, kRealFixed, 2,
                                                           kAcquireAttenuationNumbers};
constexpr ItemOrNumberRecord kAcquireAttenuationLimits{kAcquireAutoItems, &kAcquireAttenuationRecord};

// Averaging time codes, numbers in seconds.
constexpr NumberSelectIntEntry kAcquireTimeNumbers[] = {
    {3, 5},    {4, 10},   {5, 20},   {6, 30},    {7, 60},
    {8, 180},  {9, 300},  {10, 600}, {11, 1200}, {12, 1800},
    {0, kNumberSelectIntEnd},
};
constexpr NumberSelectIntRecord kAcquireTimeRecord{kAcquireUnitSeconds, kAcquireTimeNumbers};
constexpr ItemOrNumberRecord kAcquireTimeLimits{kAcquireAutoItems, &kAcquireTimeRecord};

// Sampling intervals in cm, numbers in metres.
constexpr ItemEntry kAcquireSamplingItems[] = {{32768, "HI"}, {16384, "NORMAL"}, {0, "UNKNOWN"}, {0, nullptr}};
constexpr NumberSelectRealEntry kAcquireSamplingNumbers[] = {
    {2, 0, 0.02},   {5, 0, 0.05},   {10, 0, 0.10},  {20, 0, 0.20},    {50, 0, 0.50},   {100, 0, 1.00},
    {200, 0, 2.00}, {400, 0, 4.00}, {800, 0, 8.00}, {1600, 0, 16.00}, {3200, 0, 32.00}, {0, 0, kNumberSelectRealEnd},
};
constexpr NumberSelectRealRecord kAcquireSamplingRecord{kAcquireUnitMetres, kRealFixed, 2, kAcquireSamplingNumbers};
constexpr ItemOrNumberRecord kAcquireSamplingLimits{kAcquireSamplingItems, &kAcquireSamplingRecord};

// Wavelength codes, numbers in metres (in wavelength order).
constexpr ItemEntry kAcquireUnknownItems[] = {{0, "UNKNOWN"}, {0, nullptr}};
constexpr NumberSelectTextEntry kAcquireWavelengthNumbers[] = {
    {1, "850E-09"},  {9, "1240E-09"}, {2, "1300E-09"}, {3, "1310E-09"}, {8, "1383E-09"},
    {4, "1490E-09"}, {5, "1550E-09"}, {6, "1625E-09"}, {7, "1650E-09"}, {0, nullptr},
};
constexpr NumberSelectTextRecord kAcquireWavelengthRecord{kAcquireUnitMetres, kAcquireWavelengthNumbers};
constexpr ItemOrNumberRecord kAcquireWavelengthLimits{kAcquireUnknownItems, &kAcquireWavelengthRecord};

// Keyword lists, sorted by keyword.
constexpr ItemEntry kAcquireAverageIndexItems[] = {
    {1, "AUTO"},   {6, "E2_10"},  {7, "E2_11"},  {8, "E2_12"},  {9, "E2_13"},     {10, "E2_14"}, {11, "E2_15"},
    {12, "E2_16"}, {13, "E2_17"}, {14, "E2_18"}, {15, "E2_19"}, {16, "E2_20"},    {0, "UNKNOWN"}, {0, nullptr},
};
constexpr ItemEntry kAcquireAverageModeItems[] = {
    {2, "HIREFLECTION"}, {2, "HIRETURN"}, {1, "HISPEED"}, {0, "UNKNOWN"}, {0, nullptr},
};
constexpr ItemEntry kAcquireAverageTypeItems[] = {{2, "DURATION"}, {0, "NONE"}, {1, "TIMES"}, {0, nullptr}};
constexpr ItemEntry kAcquireSettingItems[] = {{1, "DETAIL"}, {3, "MULTI"}, {0, "SIMPLE"}, {0, nullptr}};
constexpr ItemEntry kAcquireMaxDataItems[] = {{0, "DATA256K"}, {1, "DATA50K"}, {2, "DATA5K"}, {0, nullptr}};

constexpr uint32_t kAcquireShort = value_code::kUint16;
constexpr uint32_t kAcquireInt = value_code::kInt32;
constexpr uint32_t kAcquireNoValue = value_code::kNoValue;
constexpr uint32_t kAcquireText = value_code::kText;

ParameterRecord AcquireRecord(uint32_t function, uint32_t mask, const void* limit, cQXVariable* type)
{
    return TreeRecord(kAreaAcquisition, static_cast<int32_t>(function), mask, limit, type);
}

ParameterRecord AcquireBoolean(uint32_t function)
{
    return AcquireRecord(function, kAcquireShort, nullptr, &g_commVarBooleanType);
}

ParameterRecord AcquireKeywords(uint32_t function, const ItemEntry* items)
{
    return AcquireRecord(function, kAcquireShort, items, &g_commVarItemSelectType);
}

// The selection lists address no area.
ParameterRecord AcquireSelection(uint32_t mask, cQXVariable* type)
{
    return TreeRecord(0, 0, mask, nullptr, type);
}

// Records first, then the nodes parents first.
struct AcquireNodes {
    explicit AcquireNodes(cQXCmdComponent* mainRoot)
        : acquire(&g_activeAcquire, "ACQuire", kAcquireLearn, std::data(acquireChildren), mainRoot),
          adSave(nullptr, "ADSave", kAcquireLearn, &adSaveRecord, &g_commMessageOneParam, &acquire),
          aeSearch(nullptr, "AESearch", kAcquireLearn, &aeSearchRecord, &g_commMessageOneParam, &acquire),
          attenuation(nullptr, "ATTenuation", kAcquireLearn, &attenuationRecord, &g_commMessageOneParam, &acquire),
          automatic(nullptr, "AUTO", 0, std::data(autoChildren), &acquire),
          autoAttenuation(nullptr, "ATTenuation", 0, &autoAttenuationRecord, &g_acqAutoParam, &automatic),
          autoRange(nullptr, "DRANge", 0, &autoRangeRecord, &g_acqAutoParam, &automatic),
          autoPulseWidth(nullptr, "PWIDth", 0, &autoPulseWidthRecord, &g_acqAutoParam, &automatic),
          average(nullptr, "AVERage", kAcquireLearn, std::data(averageChildren), &acquire),
          averageCount(nullptr, "COUNt", kAcquireLearn, &averageCountRecord, &g_acqAverageCount, &average),
          averageIndex(nullptr, "INDex", kAcquireLearn, &averageIndexRecord, &g_commMessageOneParam, &average),
          averageMode(nullptr, "MODE", kAcquireLearn, &averageModeRecord, &g_commMessageOneParam, &average),
          averageStart(nullptr, "STARt", 0, &averageStartRecord, &g_acqAverageStart, &average),
          averageStop(nullptr, "STOP", 0, &averageStopRecord, &g_acqAverageStop, &average),
          averageTime(nullptr, "TIME", kAcquireLearn, &averageTimeRecord, &g_commMessageOneParam, &average),
          averageType(nullptr, "TYPE", kAcquireLearn, &averageTypeRecord, &g_commMessageOneParam, &average),
          selection(nullptr, "SELection", 0, std::data(selectionChildren), &acquire),
          selectRanges(nullptr, "DRANge", 0, &selectRangesRecord, &g_acqSelectRanges, &selection),
          selectWavelengths(nullptr, "WAVelength", 0, &selectTextRecord, &g_acqSelectWavelengths, &selection),
          selectPulseWidths(nullptr, "PWIDth", 0, &selectTextRecord, &g_acqSelectPulseWidths, &selection),
          selectAttenuations(nullptr, "ATTenuation", 0, &selectTextRecord, &g_acqSelectAttenuations, &selection),
          selectSampling(nullptr, "SMPinterval", 0, &selectTextRecord, &g_acqSelectSampling, &selection),
          range(nullptr, "DRANge", kAcquireLearn, &rangeRecord, &g_commMessageOneParam, &acquire),
          maxData(nullptr, "MAXdata", 0, &maxDataRecord, &g_commMessageOneParam, &acquire),
          offset(nullptr, "OFFSet", 0, &offsetRecord, &g_commMessageOneParam, &acquire),
          plugCheck(nullptr, "PLUGcheck", kAcquireLearn, &plugCheckRecord, &g_commMessageOneParam, &acquire),
          pon(nullptr, "PON", 0, std::data(ponChildren), &acquire),
          ponState(&g_activeAcquirePonState, "STATe", kAcquireLearn, &ponStateRecord, &g_commMessageOneParam, &pon),
          pulseWidth(nullptr, "PWIDth", kAcquireLearn, &pulseWidthRecord, &g_commMessageOneParam, &acquire),
          realtime(nullptr, "REALtime", kAcquireLearn, std::data(realtimeChildren), &acquire),
          realtimeStart(nullptr, "STARt", 0, &realtimeStartRecord, &g_acqRealtimeStart, &realtime),
          realtimeStop(nullptr, "STOP", 0, &realtimeStopRecord, &g_acqRealtimeStop, &realtime),
          setting(nullptr, "SETTing", kAcquireLearn, &settingRecord, &g_commMessageOneParam, &acquire),
          sampling(nullptr, "SMPinterval", kAcquireLearn, std::data(samplingChildren), &acquire),
          samplingData(nullptr, "DATA", kAcquireLearn, &samplingDataRecord, &g_commMessageOneParam, &sampling),
          samplingValue(nullptr, "VALue", 0, &samplingValueRecord, &g_acqSamplingValue, &sampling),
          wavelength(nullptr, "WAVelength", kAcquireLearn, &wavelengthRecord, &g_commMessageOneParam, &acquire),
          acquireChildren{&adSave, &aeSearch,  &attenuation, &automatic, &average,  &selection,
                          &range,  &maxData,   &offset,      &plugCheck, &pon,      &pulseWidth,
                          &realtime, &setting, &sampling,    &wavelength, nullptr},
          autoChildren{&autoAttenuation, &autoRange, &autoPulseWidth, nullptr},
          averageChildren{&averageCount, &averageIndex, &averageMode, &averageStart,
                          &averageStop,  &averageTime,  &averageType, nullptr},
          selectionChildren{&selectRanges, &selectWavelengths, &selectPulseWidths, &selectAttenuations,
                            &selectSampling, nullptr},
          ponChildren{&ponState, nullptr},
          realtimeChildren{&realtimeStart, &realtimeStop, nullptr},
          samplingChildren{&samplingData, &samplingValue, nullptr}
    {
        // The guard's requests go through the composite (it has no executor).
        g_activeAcquire.currentLeaf = &acquire;
    }

    ParameterRecord adSaveRecord = AcquireBoolean(34);
    ParameterRecord aeSearchRecord = AcquireBoolean(33);
    ParameterRecord attenuationRecord = AcquireRecord(AcquisitionFunction::Attenuation, kAcquireShort,
                                                      &kAcquireAttenuationLimits, &g_commVarItemNumberDrealType);
    ParameterRecord autoAttenuationRecord = AcquireRecord(AcquisitionFunction::AttenuationInUse, kAcquireShort,
                                                          &kAcquireAttenuationLimits, &g_commVarItemNumberDrealType);
    ParameterRecord autoRangeRecord = AcquireRecord(AcquisitionFunction::DistanceRangeInUse, kAcquireShort,
                                                    &kAcquireRangeLimits, &g_commVarItemNumberSelectType);
    ParameterRecord autoPulseWidthRecord = AcquireRecord(AcquisitionFunction::PulseWidthInUse, kAcquireShort,
                                                         &kAcquirePulseWidthLimits, &g_commVarItemNumberDrealConstType);
    ParameterRecord averageCountRecord =
            AcquireRecord(AcquisitionFunction::AverageCount, kAcquireInt, nullptr, &g_commVarIntType);
    ParameterRecord averageIndexRecord = AcquireKeywords(26, kAcquireAverageIndexItems);
    ParameterRecord averageModeRecord = AcquireKeywords(24, kAcquireAverageModeItems);
    ParameterRecord averageStartRecord =
            AcquireRecord(AcquisitionFunction::StartAveraging, kAcquireNoValue, nullptr, nullptr);
    ParameterRecord averageStopRecord =
            AcquireRecord(AcquisitionFunction::StopAveraging, kAcquireNoValue, nullptr, nullptr);
    ParameterRecord averageTimeRecord = AcquireRecord(AcquisitionFunction::AverageTime, kAcquireShort,
                                                      &kAcquireTimeLimits, &g_commVarItemNumberSelectType);
    ParameterRecord averageTypeRecord = AcquireKeywords(25, kAcquireAverageTypeItems);
    ParameterRecord selectRangesRecord = AcquireSelection(kAcquireNoValue, nullptr);
    ParameterRecord selectTextRecord = AcquireSelection(kAcquireText, &g_commVarStringType);
    ParameterRecord rangeRecord = AcquireRecord(AcquisitionFunction::DistanceRange, kAcquireShort, &kAcquireRangeLimits,
                                                &g_commVarItemNumberSelectType);
    ParameterRecord maxDataRecord = AcquireKeywords(108, kAcquireMaxDataItems);
    ParameterRecord offsetRecord = AcquireRecord(AcquisitionFunction::Offset, kAcquireInt, nullptr, &g_acqOffsetType);
    ParameterRecord plugCheckRecord = AcquireBoolean(46);
    ParameterRecord ponStateRecord = AcquireBoolean(71);
    ParameterRecord pulseWidthRecord = AcquireRecord(AcquisitionFunction::PulseWidth, kAcquireShort,
                                                     &kAcquirePulseWidthLimits, &g_commVarItemNumberDrealConstType);
    ParameterRecord realtimeStartRecord =
            AcquireRecord(AcquisitionFunction::StartRealtime, kAcquireNoValue, nullptr, nullptr);
    ParameterRecord realtimeStopRecord =
            AcquireRecord(AcquisitionFunction::StopRealtime, kAcquireNoValue, nullptr, nullptr);
    ParameterRecord settingRecord = AcquireKeywords(15, kAcquireSettingItems);
    ParameterRecord samplingDataRecord = AcquireRecord(AcquisitionFunction::SamplingInterval, kAcquireShort,
                                                       &kAcquireSamplingLimits, &g_commVarItemNumberDrealType);
    ParameterRecord samplingValueRecord = AcquireRecord(AcquisitionFunction::SamplingIntervalInUse, kAcquireShort,
                                                        &kAcquireSamplingRecord, &g_commVarNumberSelectDrealType);
    ParameterRecord wavelengthRecord = AcquireRecord(AcquisitionFunction::Wavelength, kAcquireShort,
                                                     &kAcquireWavelengthLimits, &g_commVarItemNumberDrealConstType);
    cQXCmdComposite acquire;
    cQXCmdLeaf adSave;
    cQXCmdLeaf aeSearch;
    cQXCmdLeaf attenuation;
    cQXCmdComposite automatic;
    cQXCmdLeaf autoAttenuation;
    cQXCmdLeaf autoRange;
    cQXCmdLeaf autoPulseWidth;
    cQXCmdComposite average;
    cQXCmdLeaf averageCount;
    cQXCmdLeaf averageIndex;
    cQXCmdLeaf averageMode;
    cQXCmdLeaf averageStart;
    cQXCmdLeaf averageStop;
    cQXCmdLeaf averageTime;
    cQXCmdLeaf averageType;
    cQXCmdComposite selection;
    cQXCmdLeaf selectRanges;
    cQXCmdLeaf selectWavelengths;
    cQXCmdLeaf selectPulseWidths;
    cQXCmdLeaf selectAttenuations;
    cQXCmdLeaf selectSampling;
    cQXCmdLeaf range;
    cQXCmdLeaf maxData;
    cQXCmdLeaf offset;
    cQXCmdLeaf plugCheck;
    cQXCmdComposite pon;
    cQXCmdLeaf ponState;
    cQXCmdLeaf pulseWidth;
    cQXCmdComposite realtime;
    cQXCmdLeaf realtimeStart;
    cQXCmdLeaf realtimeStop;
    cQXCmdLeaf setting;
    cQXCmdComposite sampling;
    cQXCmdLeaf samplingData;
    cQXCmdLeaf samplingValue;
    cQXCmdLeaf wavelength;
    std::array<cQXCmdComponent*, 17> acquireChildren;
    std::array<cQXCmdComponent*, 4> autoChildren;
    std::array<cQXCmdComponent*, 8> averageChildren;
    std::array<cQXCmdComponent*, 6> selectionChildren;
    std::array<cQXCmdComponent*, 2> ponChildren;
    std::array<cQXCmdComponent*, 3> realtimeChildren;
    std::array<cQXCmdComponent*, 3> samplingChildren;
};

} // namespace

cQXCmdComponent* DeclareAcquireBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new AcquireNodes(mainRoot);
    return &nodes->acquire;
}
