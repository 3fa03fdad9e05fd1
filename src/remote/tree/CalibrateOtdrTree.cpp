// The CALibrate:OTDR rows of the tree: the OTDR unit's calibration
// constants, identity texts and parts, the attenuator, the EEPROM, the
// offset calibration, the clocks and the calibration waveform transfer.

#include "remote/core/CmdComponent.h"
#include "params/GramAreaId.h"
#include "remote/core/CommMessage.h"
#include "remote/tree/AnalysisValueTypes.h"
#include "remote/tree/CalibrateCommandExecutors.h"
#include "remote/tree/CalibrateTreeRows.h"
#include "remote/tree/CalibrateValueTypes.h"
#include "remote/tree/CalibrateWaveformExecutors.h"
#include "remote/tree/FreeMarkerSequences.h"

namespace {

// The level of a free-marker point (the point code as the index); the
// command form places the point.
constexpr int32_t kOtdrFreeMarkerLevel = 127;
constexpr uint32_t kOtdrWalk = kCalibrateWalked;
constexpr uint32_t kOtdrQuiet = kCalibrateQuiet;
// E2Rom:DATA reads and writes EEPROM words: commands and queries need the
// administrator right.
constexpr uint32_t kOtdrAdminOnly = kCalibrateQuiet | kNodeAdminCommands | kNodeAdminQueries;

cCommCalibrateATTSequence g_otdrAttenuator;
cCommCalE2RomWrite g_otdrE2RomWrite;
CalibrateOtdrE2rDataSequence g_otdrE2RomData;
ActiveCalibrateOtdrE2promData g_otdrE2RomDataGuard;
cCommOffsetAverageQueryOnly g_otdrOffsetAverage;
cCommOTDRTimeQueryOnly g_otdrNow;
cQXCommCalOtdrWaveSendQueryOnly g_otdrWaveSend;
cQXCommCalOtdrWaveMeasQueryOnly g_otdrWaveMeasure;
cQXCommCalOtdrWaveRefQueryOnly g_otdrWaveReference;
cQXCommCalOtdrWaveMesrAverQueryOnly g_otdrWaveAverage;
cQXCommCalOtdrWaveMesrRealQueryOnly g_otdrWaveRealtime;

// Sorted by keyword.
constexpr ItemEntry kOtdrUnitTypeItems[] = {
    {1, "TYPE_12A_0"},   {9, "TYPE_12M_0"},   {2, "TYPE_13A_0"},   {7, "TYPE_13F_0"},  {5, "TYPE_13H_0"},
    {8, "TYPE_13K_0"},   {3, "TYPE_14A_0"},   {6, "TYPE_14H_0"},   {4, "TYPE_15A_0"},  {13, "T_13F_0_Bt1"},
    {12, "T_13H_S2_0"},  {10, "T_13K_0_Bt1"}, {11, "T_13K_0_Bt2"}, {0, nullptr},
};
constexpr ItemEntry kOtdrLightRangeItems[] = {{0, "R0"}, {1, "R1"}, {2, "R2"}, {3, "R3"}, {9, "R9"}, {0, nullptr}};

constexpr IntLimitRecord kOtdr0To4095{0, 4095, 0};
constexpr IntLimitRecord kOtdr0To65535{0, 65535, 0};
constexpr IntLimitRecord kOtdrPlusMinus30000{0, 30000, -30000};
constexpr IntLimitRecord kOtdrPlusMinus4095Limits{0, 4095, -4095};
constexpr IntLimitRecord kOtdr0To16777215{0, 16777215, 0};
constexpr IntLimitRecord kOtdr0To50000{0, 50000, 0};
// The attenuator codes 0x1000 to 0x17FF.
constexpr UshortLimitRecord kOtdrAttenuatorLimits{0, 6143, 4096};

constexpr CalibrateValue kOtdrInt = CalibrateInt();
constexpr CalibrateValue kOtdr4095 = CalibrateInt(&kOtdr0To4095);
constexpr CalibrateValue kOtdr65535 = CalibrateInt(&kOtdr0To65535);
constexpr CalibrateValue kOtdr30000 = CalibrateInt(&kOtdrPlusMinus30000);
constexpr CalibrateValue kOtdrPlusMinus4095 = CalibrateInt(&kOtdrPlusMinus4095Limits);
constexpr CalibrateValue kOtdrVersion = CalibrateInt(&kOtdr0To16777215);
constexpr CalibrateValue kOtdrAttenuatorValue{value_code::kUint16, &kOtdrAttenuatorLimits, &g_commVarUshortType};
constexpr CalibrateValue kOtdrWordValue{value_code::kUint16, nullptr, &g_commVarUshortType};
constexpr CalibrateValue kOtdrLevelValue{value_code::kInt32, nullptr, &g_commVarThrType};
constexpr CalibrateValue kOtdrDateValue{value_code::kInt32, &kOtdr0To16777215, &g_commVarStringTypeTime};

constexpr cQXExecuteSequence* kOtdrSet = &g_commMessageOneParam;
constexpr cQXExecuteSequence* kOtdrSuffixSet = &g_commMessageNMSuffixOneParam;

constexpr CalibrateLeafRow kCalibrateOtdrRows[] = {
    {"OTDR:APD:HIGH", kOtdrWalk, kAreaCalibrateOTDR, 142, kOtdr4095, kOtdrSet},
    {"OTDR:APD:LOW", kOtdrWalk, kAreaCalibrateOTDR, 144, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M1", kOtdrWalk, kAreaCalibrateOTDR, 132, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M2", kOtdrWalk, kAreaCalibrateOTDR, 133, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M3", kOtdrWalk, kAreaCalibrateOTDR, 134, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M4", kOtdrWalk, kAreaCalibrateOTDR, 135, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M5", kOtdrWalk, kAreaCalibrateOTDR, 136, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M6", kOtdrWalk, kAreaCalibrateOTDR, 137, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M7", kOtdrWalk, kAreaCalibrateOTDR, 138, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M8", kOtdrWalk, kAreaCalibrateOTDR, 139, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M9", kOtdrWalk, kAreaCalibrateOTDR, 140, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M10", kOtdrWalk, kAreaCalibrateOTDR, 141, kOtdr4095, kOtdrSet},
    {"OTDR:ATTenuation", kOtdrWalk, 0, 0, kOtdrAttenuatorValue, &g_otdrAttenuator},
    {"OTDR:CLOCkout", kOtdrWalk, kAreaCalibrateOTDR, 15, kCalibrateBool, &g_commMessageExecOnly},
    {"OTDR:CONNector", kOtdrWalk, kAreaCalibrateOTDR, 176, kCalibrateText, kOtdrSet},
    {"OTDR:CPLD:VERSion", kOtdrQuiet, kAreaSystem, 54, kCalibrateText, kOtdrSet},
    {"OTDR:DECibel:M<3>", kOtdrQuiet, kAreaAnalysis, kOtdrFreeMarkerLevel, kOtdrLevelValue, &g_standardFreeMarkerM,
     true},
    {"OTDR:DECibel:MARKer:PEAK", kOtdrQuiet, kAreaAnalysis, 134, kOtdrLevelValue, &g_commMessageQueryOnly},
    {"OTDR:DECibel:MARKer:SLOPe", kOtdrQuiet, kAreaAnalysis, 135, kOtdrLevelValue, &g_commMessageQueryOnly},
    {"OTDR:DECibel:MARKer:INTErcept", kOtdrQuiet, kAreaAnalysis, 136, kOtdrLevelValue, &g_commMessageQueryOnly},
    {"OTDR:DIVISION:INDEX", kOtdrQuiet, kAreaCalibrateOTDR, 27, kOtdrInt, kOtdrSet},
    {"OTDR:DIVISION:ATT", kOtdrQuiet, kAreaCalibrateOTDR, 28, kOtdrInt, kOtdrSet},
    {"OTDR:DIVISION:AVERAGE", kOtdrQuiet, kAreaCalibrateOTDR, 29, kOtdrInt, kOtdrSet},
    {"OTDR:DIVISION:BOTTOM", kOtdrQuiet, kAreaCalibrateOTDR, 30, kOtdrInt, kOtdrSet},
    {"OTDR:E2Rom:WRITe", kOtdrQuiet, kAreaCalibrateOTDR, 4, kCalibrateNoValue, &g_otdrE2RomWrite},
    {"OTDR:E2Rom:STATus", kOtdrQuiet, kAreaCalibrateOTDR, 5, kOtdrInt, &g_commMessageQueryOnly},
    {"OTDR:E2Rom:DATA", kOtdrAdminOnly, 0, 0, kOtdrWordValue, &g_otdrE2RomData, false, &g_otdrE2RomDataGuard},
    {"OTDR:GATE:BIAS1", kOtdrWalk, kAreaCalibrateOTDR, 158, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS2", kOtdrWalk, kAreaCalibrateOTDR, 159, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS3", kOtdrWalk, kAreaCalibrateOTDR, 160, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS4", kOtdrWalk, kAreaCalibrateOTDR, 161, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS5", kOtdrWalk, kAreaCalibrateOTDR, 162, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS6", kOtdrWalk, kAreaCalibrateOTDR, 163, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS7", kOtdrWalk, kAreaCalibrateOTDR, 164, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS8", kOtdrWalk, kAreaCalibrateOTDR, 165, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS9", kOtdrWalk, kAreaCalibrateOTDR, 166, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS10", kOtdrWalk, kAreaCalibrateOTDR, 167, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS11", kOtdrWalk, kAreaCalibrateOTDR, 168, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS12", kOtdrWalk, kAreaCalibrateOTDR, 169, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS13", kOtdrWalk, kAreaCalibrateOTDR, 170, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS14", kOtdrWalk, kAreaCalibrateOTDR, 171, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS15", kOtdrWalk, kAreaCalibrateOTDR, 172, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS16", kOtdrWalk, kAreaCalibrateOTDR, 173, kOtdrInt, kOtdrSet},
    {"OTDR:HARD:VERSion", kOtdrWalk, kAreaCalibrateOTDR, 8, kOtdrVersion, kOtdrSet},
    {"OTDR:INIT", kOtdrQuiet, kAreaCalibrateOTDR, 6, kCalibrateNoValue, &g_commMessageExecOnly},
    {"OTDR:LINear", kOtdrWalk, kAreaCalibrateOTDR, 16, kCalibrateBool, kOtdrSet},
    {"OTDR:LD:CHOP", kOtdrWalk, kAreaCalibrateOTDR, 127, kOtdr4095, kOtdrSet},
    {"OTDR:LD:DELAY", kOtdrWalk, kAreaCalibrateOTDR, 128, kOtdr4095, kOtdrSet},
    {"OTDR:LD:CW", kOtdrWalk, kAreaCalibrateOTDR, 119, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE1", kOtdrWalk, kAreaCalibrateOTDR, 104, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE2", kOtdrWalk, kAreaCalibrateOTDR, 105, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE3", kOtdrWalk, kAreaCalibrateOTDR, 106, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE4", kOtdrWalk, kAreaCalibrateOTDR, 107, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE5", kOtdrWalk, kAreaCalibrateOTDR, 108, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE6", kOtdrWalk, kAreaCalibrateOTDR, 109, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE7", kOtdrWalk, kAreaCalibrateOTDR, 110, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE8", kOtdrWalk, kAreaCalibrateOTDR, 111, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE9", kOtdrWalk, kAreaCalibrateOTDR, 112, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE10", kOtdrWalk, kAreaCalibrateOTDR, 113, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE11", kOtdrWalk, kAreaCalibrateOTDR, 114, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE12", kOtdrWalk, kAreaCalibrateOTDR, 115, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE13", kOtdrWalk, kAreaCalibrateOTDR, 116, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE14", kOtdrWalk, kAreaCalibrateOTDR, 117, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE15", kOtdrWalk, kAreaCalibrateOTDR, 118, kOtdr4095, kOtdrSet},
    {"OTDR:LD:TMPCWA", kOtdrWalk, kAreaCalibrateOTDR, 121, kOtdr30000, kOtdrSet},
    {"OTDR:LD:TMPCWB", kOtdrWalk, kAreaCalibrateOTDR, 122, kOtdr30000, kOtdrSet},
    {"OTDR:LD:TMPHigh", kOtdrWalk, kAreaCalibrateOTDR, 130, kOtdrPlusMinus4095, kOtdrSet},
    {"OTDR:LD:TMPLow", kOtdrWalk, kAreaCalibrateOTDR, 131, kOtdrPlusMinus4095, kOtdrSet},
    {"OTDR:LD:BIAS", kOtdrWalk, kAreaCalibrateOTDR, 22, kOtdr4095, kOtdrSet},
    {"OTDR:LD:BIAS2", kOtdrWalk, kAreaCalibrateOTDR, 23, kOtdr4095, kOtdrSet},
    {"OTDR:MODEl", kOtdrWalk, kAreaCalibrateOTDR, 174, kCalibrateText, kOtdrSet},
    {"OTDR:MODule:TYPE", kOtdrWalk, kAreaCalibrateOTDR, 2, CalibrateItems(kOtdrUnitTypeItems), kOtdrSet},
    {"OTDR:NOIse:STATe", kOtdrWalk, kAreaCalibrateOTDR, 181, kCalibrateBool, kOtdrSet},
    {"OTDR:NOIse:SLOPe", kOtdrWalk, kAreaCalibrateOTDR, 182, kOtdrInt, kOtdrSet},
    {"OTDR:NOIse:UPPer", kOtdrWalk, kAreaCalibrateOTDR, 183, kOtdrInt, kOtdrSet},
    {"OTDR:NOIse:MERgin", kOtdrWalk, kAreaCalibrateOTDR, 184, kOtdrInt, kOtdrSet},
    {"OTDR:NOW", kOtdrWalk, 0, 0, kCalibrateText, &g_otdrNow},
    {"OTDR:DDF2", kOtdrWalk, kAreaCalibrateOTDR, 153, kOtdr65535, kOtdrSet},
    {"OTDR:DDF5", kOtdrWalk, kAreaCalibrateOTDR, 154, kOtdr65535, kOtdrSet},
    {"OTDR:DDF10", kOtdrWalk, kAreaCalibrateOTDR, 155, kOtdr65535, kOtdrSet},
    {"OTDR:DDF20", kOtdrWalk, kAreaCalibrateOTDR, 156, kOtdr65535, kOtdrSet},
    {"OTDR:FILTer:STATus", kOtdrQuiet, kAreaAcquisition, 73, kCalibrateBool, kOtdrSet},
    {"OTDR:FILTer:REFindex", kOtdrQuiet, kAreaAcquisition, 74, kOtdrInt, kOtdrSet},
    {"OTDR:FILTer:EPSilon", kOtdrQuiet, kAreaAcquisition, 75, kOtdrInt, kOtdrSet},
    {"OTDR:FILTer:MEDian", kOtdrQuiet, kAreaAcquisition, 76, kOtdrInt, kOtdrSet},
    {"OTDR:OFFSet:DAT1", kOtdrWalk, kAreaCalibrateOTDR, 10, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:DAT2", kOtdrWalk, kAreaCalibrateOTDR, 11, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:DAT3", kOtdrWalk, kAreaCalibrateOTDR, 12, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:AVERage", kOtdrWalk, 0, 0, kOtdrWordValue, &g_otdrOffsetAverage},
    {"OTDR:OFFSet:STARt", kOtdrQuiet, kAreaCalibrateOTDR, 13, kCalibrateNoValue, &g_commMessageExecOnly},
    {"OTDR:OFFSet:AUTO:STARt", kOtdrQuiet, kAreaCalibrateOTDR, 20, kCalibrateNoValue, &g_commMessageExecOnly},
    {"OTDR:OFFSet:SW", kOtdrWalk, kAreaCalibrateOTDR, 9, kCalibrateBool, kOtdrSet},
    {"OTDR:OFFSet:LIMIT:TOP", kOtdrWalk, kAreaCalibrateOTDR, 24, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:LIMIT:SECOND", kOtdrWalk, kAreaCalibrateOTDR, 25, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:LIMIT:THIRD", kOtdrWalk, kAreaCalibrateOTDR, 26, kOtdr4095, kOtdrSet},
    {"OTDR:OLSRANGe", kOtdrWalk, kAreaCalibrateOTDR, 152, CalibrateItems(kOtdrLightRangeItems), kOtdrSet},
    {"OTDR:OPTion:SLS", kOtdrWalk, kAreaCalibrateOTDR, 178, kCalibrateBool, kOtdrSet},
    {"OTDR:OPTion:PC", kOtdrWalk, kAreaCalibrateOTDR, 177, kCalibrateBool, kOtdrSet},
    {"OTDR:PARTs<2>:NAMe", kOtdrWalk, kAreaCalibrateOTDR, 101, kCalibrateText, kOtdrSuffixSet, true},
    {"OTDR:PARTs<2>:SNUMber", kOtdrWalk, kAreaCalibrateOTDR, 102, kCalibrateText, kOtdrSuffixSet, true},
    {"OTDR:PARTs<2>:VERSion", kOtdrWalk, kAreaCalibrateOTDR, 103, kOtdrVersion, kOtdrSuffixSet, true},
    {"OTDR:REFerence:DISTance", kOtdrWalk, kAreaCalibrateOTDR, 100, CalibrateInt(&kOtdr0To50000), kOtdrSet},
    {"OTDR:REF1", kOtdrWalk, kAreaCalibrateOTDR, 124, kOtdr30000, kOtdrSet},
    {"OTDR:REF2", kOtdrWalk, kAreaCalibrateOTDR, 125, kOtdr30000, kOtdrSet},
    {"OTDR:REF3", kOtdrWalk, kAreaCalibrateOTDR, 126, kOtdr30000, kOtdrSet},
    {"OTDR:PLUG", kOtdrWalk, kAreaCalibrateOTDR, 123, kOtdr65535, kOtdrSet},
    {"OTDR:SERial", kOtdrWalk, kAreaCalibrateOTDR, 175, kCalibrateText, kOtdrSet},
    {"OTDR:TIME", kOtdrWalk, kAreaCalibrateOTDR, 1, kOtdrDateValue, &g_commMessageQueryOnly},
    {"OTDR:WAVeform:SEND", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveSend},
    {"OTDR:WAVeform:MEASure", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveMeasure},
    {"OTDR:WAVeform:REFerence", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveReference},
    {"OTDR:WAVeform:MESRef:AVERage", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveAverage},
    {"OTDR:WAVeform:MESRef:REALtime", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveRealtime},
};

constexpr const char* kCalibrateOtdrQuietPaths[] = {
    "OTDR:CPLD",   "OTDR:NOIse",    "OTDR:OFFSet:AUTO",      "OTDR:OFFSet:LIMIT",
    "OTDR:OPTion", "OTDR:WAVeform", "OTDR:WAVeform:MESRef",
};

} // namespace

std::span<const CalibrateLeafRow> CalibrateOtdrRows()
{
    return kCalibrateOtdrRows;
}

std::span<const char* const> CalibrateOtdrQuietComposites()
{
    return kCalibrateOtdrQuietPaths;
}
