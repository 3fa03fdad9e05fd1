// The CALibrate:OTDR rows of the tree: the OTDR unit's calibration
// constants, identity texts and parts, the attenuator, the EEPROM, the
// offset calibration, the clocks and the calibration waveform transfer.

#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/SystemFunction.h"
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

// Flags for rows that take the group's walked setting. The flags sit on each row by itself, so a
// kOtdrWalk leaf may hang under a composite that is listed as quiet, as the OTDR:NOIse rows do.
constexpr uint32_t kOtdrWalk = kCalibrateWalked;
// Flags for rows that take the group's quiet setting. The choice follows the single command and
// not its parameter area: OTDR:FILTer rows of kAreaAcquisition and OTDR:INIT of kAreaCalibrateOTDR
// both use it.
constexpr uint32_t kOtdrQuiet = kCalibrateQuiet;
// E2Rom:DATA reads and writes EEPROM words: commands and queries need the
// administrator right.
constexpr uint32_t kOtdrAdminOnly = kCalibrateQuiet | kNodeAdminCommands | kNodeAdminQueries;

// The rows below store the addresses of these executors, so the objects need static storage and
// must be declared before the table. Taking an address is a constant expression even where the
// constructor is not, which is what lets the table stay constexpr.
cCommCalibrateATTSequence g_otdrAttenuator;
// Unlike the attenuator, this executor's row also names a parameter,
// CalibrateOTDRFunction::WriteCalibration, which reaches it through the ParameterRecord built for
// the leaf.
cCommCalE2RomWrite g_otdrE2RomWrite;
CalibrateOtdrE2rDataSequence g_otdrE2RomData;
// The guard that a row of this table names for itself. The builder hands it to the leaf of
// OTDR:E2Rom:DATA as its first argument, in addition to the administrator flags of kOtdrAdminOnly.
ActiveCalibrateOtdrE2promData g_otdrE2RomDataGuard;
cCommOffsetAverageQueryOnly g_otdrOffsetAverage;
cCommOTDRTimeQueryOnly g_otdrNow;
// The five waveform executors have rows with area 0, function 0 and kCalibrateNoValue, so the
// record tells them nothing about which waveform is meant. The choice lies in the executor object,
// and swapping two pointers in the table would swap the answers of two commands.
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
// The numbers are the parameter's values and need not follow the position: R9 is the fifth entry
// but carries 9, and 4 to 8 have no keyword. The closing entry shares the number 0 with R0, so
// only its null keyword marks the end.
constexpr ItemEntry kOtdrLightRangeItems[] = {{0, "R0"}, {1, "R1"}, {2, "R2"}, {3, "R3"}, {9, "R9"}, {0, nullptr}};

// Limit records give the upper bound before the lower one, as the signed ranges show: {0, 30000,
// -30000} runs from -30000 to 30000. Swapping the last two numbers would turn a range inside out
// without any compile error.
constexpr IntLimitRecord kOtdr0To4095{0, 4095, 0};
// The full range of an unsigned 16-bit word, though the rows that use it carry the value through
// CalibrateInt.
constexpr IntLimitRecord kOtdr0To65535{0, 65535, 0};
constexpr IntLimitRecord kOtdrPlusMinus30000{0, 30000, -30000};
// The same magnitude as kOtdr0To4095 but signed; the two laser temperature rows TMPHigh and TMPLow
// need it because their values may be negative.
constexpr IntLimitRecord kOtdrPlusMinus4095Limits{0, 4095, -4095};
// The largest number that fits in 24 bits, 2 to the power of 24 less 1. Both the version numbers
// and the calibration date use this record, so changing it for one changes the other.
constexpr IntLimitRecord kOtdr0To16777215{0, 16777215, 0};
// Used by OTDR:REFerence:DISTance, which wraps it in CalibrateInt inside its own row instead of
// through a named value.
constexpr IntLimitRecord kOtdr0To50000{0, 50000, 0};
// The attenuator codes 0x1000 to 0x17FF.
constexpr UshortLimitRecord kOtdrAttenuatorLimits{0, 6143, 4096};

// Built without a limit record, so this table sets no bounds for the rows that use it, among them
// GATE:BIAS1 to BIAS16, DIVISION and NOIse:SLOPe.
constexpr CalibrateValue kOtdrInt = CalibrateInt();
// One value description serves the APD gains, the laser pulses, currents and delays, and the
// offset data and limits. Changing its limit record moves the accepted range of all these commands
// together; a row that needs another range needs its own record.
constexpr CalibrateValue kOtdr4095 = CalibrateInt(&kOtdr0To4095);
constexpr CalibrateValue kOtdr65535 = CalibrateInt(&kOtdr0To65535);
// Shared by LD:TMPCWA, LD:TMPCWB and REF1 to REF3, so the correction temperatures and the
// references keep the same signed range.
constexpr CalibrateValue kOtdr30000 = CalibrateInt(&kOtdrPlusMinus30000);
constexpr CalibrateValue kOtdrPlusMinus4095 = CalibrateInt(&kOtdrPlusMinus4095Limits);
constexpr CalibrateValue kOtdrVersion = CalibrateInt(&kOtdr0To16777215);
// The three parts are the value code, the limit record and the type object, and they have to
// agree: a 16-bit unsigned code goes with a UshortLimitRecord and the ushort type. The limit
// pointer alone does not tell which kind of record lies behind it once it has passed into the
// ParameterRecord.
constexpr CalibrateValue kOtdrAttenuatorValue{value_code::kUint16, &kOtdrAttenuatorLimits, &g_commVarUshortType};
// No limit record is attached here, so for OTDR:E2Rom:DATA the address and value bounds are the
// executor's business, beginning with its kLastAddress of 255. OTDR:OFFSet:AVERage shares the
// description and only answers queries.
constexpr CalibrateValue kOtdrWordValue{value_code::kUint16, nullptr, &g_commVarUshortType};
// Used by the OTDR:DECibel rows, whose levels belong to kAreaAnalysis. The value is a 32-bit
// integer, while its text form is the work of g_commVarThrType.
constexpr CalibrateValue kOtdrLevelValue{value_code::kInt32, nullptr, &g_commVarThrType};
// The date is an int32 limited to 24 bits, but it is paired with a string type and not with the
// integer one, so the number and what the remote side sees differ in form. Only OTDR:TIME uses it,
// and that row is query only.
constexpr CalibrateValue kOtdrDateValue{value_code::kInt32, &kOtdr0To16777215, &g_commVarStringTypeTime};

// The pointer is constant but the executor behind it is one shared object, used by rows of many
// value types. What differs between those commands comes from the record built for each leaf, not
// from the executor.
constexpr cQXExecuteSequence* kOtdrSet = &g_commMessageOneParam;
// For rows whose path holds a numbered keyword such as PARTs<2>. Such a row must also set the
// indexed flag to true, because only then does the builder put the suffix record into the leaf's
// ParameterRecord.
constexpr cQXExecuteSequence* kOtdrSuffixSet = &g_commMessageNMSuffixOneParam;

// Each row becomes one leaf: path, flags, parameter area, function, value description and
// executor, then optionally the indexed flag and a guard. The builder splits the path at the
// colons, so "OTDR:APD:HIGH" yields the composites OTDR and APD and the leaf HIGH. Row order
// becomes child order. Composites are matched by exact text, so all PARTs<2> rows must spell that
// keyword alike, and a path entered twice gives two leaves. Rows with area 0 and function 0 name
// no parameter and need an executor of their own. The area is not implied by the path: CPLD,
// DECibel and FILTer rows reach other areas.
constexpr CalibrateLeafRow kCalibrateOtdrRows[] = {
    {"OTDR:APD:HIGH", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainHigh, kOtdr4095, kOtdrSet},
    {"OTDR:APD:LOW", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainLow, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M1", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM1, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M2", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM2, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M3", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM3, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M4", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM4, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M5", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM5, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M6", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM6, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M7", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM7, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M8", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM8, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M9", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM9, kOtdr4095, kOtdrSet},
    {"OTDR:APD:M10", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PhotodiodeGainM10, kOtdr4095, kOtdrSet},
    {"OTDR:ATTenuation", kOtdrWalk, 0, 0, kOtdrAttenuatorValue, &g_otdrAttenuator},
    {"OTDR:CLOCkout", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::ClockOut, kCalibrateBool, &g_commMessageExecOnly},
    {"OTDR:CONNector", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::Connector, kCalibrateText, kOtdrSet},
    {"OTDR:CPLD:VERSion", kOtdrQuiet, kAreaSystem, SystemFunction::CpldVersion, kCalibrateText, kOtdrSet},
    {"OTDR:DECibel:M<3>", kOtdrQuiet, kAreaAnalysis, AnalysisFunction::FreeMarkerLevel, kOtdrLevelValue, &g_standardFreeMarkerM,
     true},
    {"OTDR:DECibel:MARKer:PEAK", kOtdrQuiet, kAreaAnalysis, AnalysisFunction::DecibelMarkerPeak, kOtdrLevelValue, &g_commMessageQueryOnly},
    {"OTDR:DECibel:MARKer:SLOPe", kOtdrQuiet, kAreaAnalysis, AnalysisFunction::DecibelMarkerSlope, kOtdrLevelValue, &g_commMessageQueryOnly},
    {"OTDR:DECibel:MARKer:INTErcept", kOtdrQuiet, kAreaAnalysis, AnalysisFunction::DecibelMarkerIntercept, kOtdrLevelValue, &g_commMessageQueryOnly},
    {"OTDR:DIVISION:INDEX", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::DivisionIndex, kOtdrInt, kOtdrSet},
    {"OTDR:DIVISION:ATT", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::DivisionAttenuation, kOtdrInt, kOtdrSet},
    {"OTDR:DIVISION:AVERAGE", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::DivisionAverage, kOtdrInt, kOtdrSet},
    {"OTDR:DIVISION:BOTTOM", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::DivisionBottom, kOtdrInt, kOtdrSet},
    {"OTDR:E2Rom:WRITe", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::WriteCalibration, kCalibrateNoValue, &g_otdrE2RomWrite},
    {"OTDR:E2Rom:STATus", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::CalibrationWriteStatus, CalibrateWord(), &g_commMessageQueryOnly},
    {"OTDR:E2Rom:DATA", kOtdrAdminOnly, 0, 0, kOtdrWordValue, &g_otdrE2RomData, false, &g_otdrE2RomDataGuard},
    {"OTDR:GATE:BIAS1", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias1, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS2", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias2, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS3", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias3, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS4", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias4, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS5", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias5, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS6", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias6, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS7", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias7, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS8", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias8, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS9", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias9, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS10", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias10, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS11", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias11, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS12", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias12, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS13", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias13, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS14", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias14, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS15", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias15, kOtdrInt, kOtdrSet},
    {"OTDR:GATE:BIAS16", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::GateBias16, kOtdrInt, kOtdrSet},
    {"OTDR:HARD:VERSion", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::HardwareVersion, kOtdrVersion, kOtdrSet},
    {"OTDR:INIT", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::InitializeCalibration, kCalibrateNoValue, &g_commMessageExecOnly},
    {"OTDR:LINear", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LinearFilter, kCalibrateBool, kOtdrSet},
    {"OTDR:LD:CHOP", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserChop, kOtdr4095, kOtdrSet},
    {"OTDR:LD:DELAY", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserDelay, kOtdr4095, kOtdrSet},
    {"OTDR:LD:CW", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserContinuousWave, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE1", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse1, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE2", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse2, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE3", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse3, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE4", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse4, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE5", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse5, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE6", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse6, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE7", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse7, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE8", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse8, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE9", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse9, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE10", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse10, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE11", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse11, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE12", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse12, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE13", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse13, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE14", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse14, kOtdr4095, kOtdrSet},
    {"OTDR:LD:PULSE15", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserPulse15, kOtdr4095, kOtdrSet},
    {"OTDR:LD:TMPCWA", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserContinuousWaveTemperatureA, kOtdr30000, kOtdrSet},
    {"OTDR:LD:TMPCWB", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserContinuousWaveTemperatureB, kOtdr30000, kOtdrSet},
    {"OTDR:LD:TMPHigh", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserTemperatureHigh, kOtdrPlusMinus4095, kOtdrSet},
    {"OTDR:LD:TMPLow", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserTemperatureLow, kOtdrPlusMinus4095, kOtdrSet},
    {"OTDR:LD:BIAS", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LaserBias, kOtdr4095, kOtdrSet},
    {"OTDR:LD:BIAS2", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::SecondLaserBias, kOtdr4095, kOtdrSet},
    {"OTDR:MODEl", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::ModelName, kCalibrateText, kOtdrSet},
    {"OTDR:MODule:TYPE", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType, CalibrateItems(kOtdrUnitTypeItems), kOtdrSet},
    {"OTDR:NOIse:STATe", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::NoiseState, kCalibrateBool, kOtdrSet},
    {"OTDR:NOIse:SLOPe", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::NoiseSlope, kOtdrInt, kOtdrSet},
    {"OTDR:NOIse:UPPer", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::NoiseUpper, kOtdrInt, kOtdrSet},
    {"OTDR:NOIse:MERgin", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::NoiseMargin, kOtdrInt, kOtdrSet},
    {"OTDR:NOW", kOtdrWalk, 0, 0, kCalibrateText, &g_otdrNow},
    {"OTDR:DDF2", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::DdfTiming2, kOtdr65535, kOtdrSet},
    {"OTDR:DDF5", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::DdfTiming5, kOtdr65535, kOtdrSet},
    {"OTDR:DDF10", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::DdfTiming10, kOtdr65535, kOtdrSet},
    {"OTDR:DDF20", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::DdfTiming20, kOtdr65535, kOtdrSet},
    {"OTDR:FILTer:STATus", kOtdrQuiet, kAreaAcquisition, AcquisitionFunction::FilterState, kCalibrateBool, kOtdrSet},
    {"OTDR:FILTer:REFindex", kOtdrQuiet, kAreaAcquisition, AcquisitionFunction::FilterReferenceIndex, kOtdrInt, kOtdrSet},
    {"OTDR:FILTer:EPSilon", kOtdrQuiet, kAreaAcquisition, AcquisitionFunction::FilterEpsilon, kOtdrInt, kOtdrSet},
    {"OTDR:FILTer:MEDian", kOtdrQuiet, kAreaAcquisition, AcquisitionFunction::FilterMedianLength, kOtdrInt, kOtdrSet},
    {"OTDR:OFFSet:DAT1", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::FirstOffsetData, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:DAT2", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::SecondOffsetData, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:DAT3", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::ThirdOffsetData, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:AVERage", kOtdrWalk, 0, 0, kOtdrWordValue, &g_otdrOffsetAverage},
    {"OTDR:OFFSet:STARt", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::StartOffsetCalibration, kCalibrateNoValue, &g_commMessageExecOnly},
    {"OTDR:OFFSet:AUTO:STARt", kOtdrQuiet, kAreaCalibrateOTDR, CalibrateOTDRFunction::StartAutoOffsetCalibration, kCalibrateNoValue, &g_commMessageExecOnly},
    {"OTDR:OFFSet:SW", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::OffsetSwitch, kCalibrateBool, kOtdrSet},
    {"OTDR:OFFSet:LIMIT:TOP", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::OffsetLimitTop, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:LIMIT:SECOND", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::OffsetLimitSecond, kOtdr4095, kOtdrSet},
    {"OTDR:OFFSet:LIMIT:THIRD", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::OffsetLimitThird, kOtdr4095, kOtdrSet},
    {"OTDR:OLSRANGe", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::LightSourceRange, CalibrateItems(kOtdrLightRangeItems), kOtdrSet},
    {"OTDR:OPTion:SLS", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::OptionSls, kCalibrateBool, kOtdrSet},
    {"OTDR:OPTion:PC", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::OptionPc, kCalibrateBool, kOtdrSet},
    {"OTDR:PARTs<2>:NAMe", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PartName, kCalibrateText, kOtdrSuffixSet, true},
    {"OTDR:PARTs<2>:SNUMber", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PartSerialNumber, kCalibrateText, kOtdrSuffixSet, true},
    {"OTDR:PARTs<2>:VERSion", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PartVersion, kOtdrVersion, kOtdrSuffixSet, true},
    {"OTDR:REFerence:DISTance", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::ReferenceDistance, CalibrateInt(&kOtdr0To50000), kOtdrSet},
    {"OTDR:REF1", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::FirstReference, kOtdr30000, kOtdrSet},
    {"OTDR:REF2", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::SecondReference, kOtdr30000, kOtdrSet},
    {"OTDR:REF3", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::ThirdReference, kOtdr30000, kOtdrSet},
    {"OTDR:PLUG", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PlugLevel, kOtdr65535, kOtdrSet},
    {"OTDR:SERial", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::SerialNumber, kCalibrateText, kOtdrSet},
    {"OTDR:TIME", kOtdrWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::CalibrationTime, kOtdrDateValue, &g_commMessageQueryOnly},
    {"OTDR:WAVeform:SEND", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveSend},
    {"OTDR:WAVeform:MEASure", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveMeasure},
    {"OTDR:WAVeform:REFerence", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveReference},
    {"OTDR:WAVeform:MESRef:AVERage", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveAverage},
    {"OTDR:WAVeform:MESRef:REALtime", kOtdrQuiet, 0, 0, kCalibrateNoValue, &g_otdrWaveRealtime},
};

// Composites have no row, so their quiet setting is listed here by full path below CALibrate. It
// cannot be derived from the leaves: OTDR:NOIse is quiet although its rows use kOtdrWalk, while
// OTDR:DIVISION is not listed although its four rows use kOtdrQuiet. Each level needs its own
// entry, which is why both OTDR:WAVeform and OTDR:WAVeform:MESRef appear. A path that matches no
// composite has no effect and raises no error.
constexpr const char* kCalibrateOtdrQuietPaths[] = {
    "OTDR:CPLD",   "OTDR:NOIse",    "OTDR:OFFSet:AUTO",      "OTDR:OFFSet:LIMIT",
    "OTDR:OPTion", "OTDR:WAVeform", "OTDR:WAVeform:MESRef",
};

} // namespace

// Gives the tree builder a view of the table, not a copy. The builder keeps a pointer to every row
// until it builds the leaves, so the rows must stay in static storage and cannot be assembled in a
// local container here.
std::span<const CalibrateLeafRow> CalibrateOtdrRows()
{
    // The span takes its length from the array type, so a new row needs no count or closing entry,
    // unlike the item tables above.
    return kCalibrateOtdrRows;
}

// The paths go to the builder's Quiet and must arrive before Build, since flags are fixed when a
// composite is constructed. The builder copies the pointers only, which holds because they point
// at string literals.
std::span<const char* const> CalibrateOtdrQuietComposites()
{
    // Here too the length comes from the array, so an added path is picked up without further
    // changes.
    return kCalibrateOtdrQuietPaths;
}
