// The CALibrate file of the tree: the group's top node behind the
// administrator right, the branches DIAGnosis, FLAShrom, MDOC, NETWork, OPM,
// PMETer<n>, SMBUs, SUBSys and VLS, and the building of the whole group from
// its row tables (OTDR and SYSTem rows in their own files).

#include "params/GramAreaId.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "params/areas/SelfTestFunction.h"
#include "params/areas/SystemFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarItemNumberTypes.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/tree/CalibrateCommandExecutors.h"
#include "remote/tree/CalibrateTreeRows.h"
#include "remote/tree/CalibrateValueTypes.h"
#include "remote/tree/CommandTreeDeclarations.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// Belongs to the CALibrate node alone, which is built with these flags instead of the walked or
// quiet set. The administrator bit here covers commands and not queries; a row that also restricts
// queries adds kNodeAdminQueries itself, as OTDR:E2Rom:DATA does.
constexpr uint32_t kCalibrateTopFlags = 0x03 | kNodeAdminCommands;


// Passed only to the top node. The composites below it get a null guard, and a leaf gets whatever
// guard its row names.
ActiveCalibrate g_calibrateGuard;
// The executors from here on serve rows with area 0 and function 0, so each has to know by itself
// where its value comes from. The rows hold their addresses for the life of the tree.
cCommCalDiagPowBattQueryOnly g_calDiagPowBatt;
cCommCalDiagTempCpuSequence g_calDiagTempCpu;
cCommCalDiagTempFuncSequence g_calDiagTempFunc;
cCommCalOtdrMdocAnalHoldOneParam g_calMdocHold;
cQXCommMessageCalMdocDllVersQueryOnly g_calMdocDllVersion;

// Item tables, sorted by keyword.
constexpr ItemEntry kCalPowerSourceItems[] = {{0, "BATTery"}, {1, "DC"}, {0, nullptr}};
// Sorting by keyword puts the numbers out of order: MDOC is 1 and OFF is 0. A new mode goes where
// its keyword sorts, with whatever number the parameter uses.
constexpr ItemEntry kCalMdocModeItems[] = {{1, "MDOC"}, {0, "OFF"}, {2, "REF"}, {0, nullptr}};
constexpr ItemEntry kCalMeterAutoItems[] = {{0, "OFF"}, {1, "ON"}, {2, "SHADe"}, {0, nullptr}};
// The order is again that of the keywords, so NONE with number 0 stands second. The null keyword
// ends the list, since the number 0 is already taken by NONE.
constexpr ItemEntry kCalMeterTypeItems[] = {{2, "HPM"}, {0, "NONE"}, {3, "PPM1"}, {4, "PPM2"},
                                            {1, "SPM"}, {0, nullptr}};
constexpr ItemEntry kCalVlsModulationItems[] = {{1, "MOD_2HZ"}, {0, "MOD_CW"}, {0, nullptr}};
// Wavelengths are mostly given as numbers, and this list holds only the one word allowed besides
// them. Its number 0 is left free by the number table below, so a stored value has one spelling.
constexpr ItemEntry kCalWavelengthItems[] = {{0, "UNKNOWN"}, {0, nullptr}};
// Maps a stored selection to the wavelength text in metres: selection 3 is "1310E-09", that is
// 1310 nm. The stored value is the small selection number, never the wavelength itself.
constexpr NumberSelectTextEntry kCalWavelengthNumbers[] = {
    {1, "850E-09"},  {2, "1300E-09"}, {3, "1310E-09"}, {4, "1490E-09"},
    {5, "1550E-09"}, {6, "1625E-09"}, {7, "1650E-09"}, {0, nullptr},
};
constexpr NumberSelectTextRecord kCalWavelengthNumberRecord{0, kCalWavelengthNumbers};
// Joins the word list and the number list for a value that may be written either way.
// OPM:WAVelength passes it as its limit record, so it must stay paired with the item-or-number
// type object named in that row.
constexpr ItemOrNumberRecord kCalWavelengthRecord{kCalWavelengthItems, &kCalWavelengthNumberRecord};

// The upper bound comes before the lower one, as {0, 10000, -10000} below shows for a range of
// -10000 to 10000.
constexpr IntLimitRecord kCal0To4095{0, 4095, 0};
constexpr IntLimitRecord kCal0To65535{0, 65535, 0};
constexpr IntLimitRecord kCalPlusMinus10000{0, 10000, -10000};
// The bounds for OPM:RANGe. PMETer<2>:RANGe has a separate record reaching 14, so the two meters'
// ranges can be changed independently.
constexpr IntLimitRecord kCal0To6{0, 6, 0};
constexpr IntLimitRecord kCal0To14{0, 14, 0};
// MDOC:MEASure:TIME: 0.000 to 1.000 in thousandths.
constexpr DrealLimitRecord kCalMeasureTimeLimits{0, kRealFixed, 3, 1.0, 0.0};

constexpr CalibrateValue kCalInt = CalibrateInt();
constexpr CalibrateValue kCalBool = kCalibrateBool;
constexpr CalibrateValue kCalText = kCalibrateText;
constexpr CalibrateValue kCalNone = kCalibrateNoValue;
// Limits are tied to the shared description and not to the command, so this one record bounds the
// converter values of OPM, PMETer<2> and VLS alike.
constexpr CalibrateValue kCal4095 = CalibrateInt(&kCal0To4095);
constexpr CalibrateValue kCal65535 = CalibrateInt(&kCal0To65535);
constexpr CalibrateValue kCal10000 = CalibrateInt(&kCalPlusMinus10000);
// Both temperature rows use this description with a null limit, so no bounds are set on the value
// that the set form reads and then drops.
constexpr CalibrateValue kCalDiagTemperature{value_code::kInt32, nullptr, &g_commVarDrealTypeIntTypeDiagBase};

// The executor decides which forms a row offers: this one for parameters that can be set, the next
// for values that are only read, and the third for actions without a value.
constexpr cQXExecuteSequence* kCalSet = &g_commMessageOneParam;
constexpr cQXExecuteSequence* kCalGet = &g_commMessageQueryOnly;
constexpr cQXExecuteSequence* kCalRun = &g_commMessageExecOnly;
// For parameters that exist once per numbered unit. It goes together with the indexed flag in the
// row. PMETer<2>:INIT, WRITe and WRSTate stand under the same numbered keyword but use the plain
// executors and leave the flag off, so their records carry no suffix.
constexpr cQXExecuteSequence* kCalSuffixSet = &g_commMessageNMSuffixOneParam;

constexpr uint32_t kCalWalk = kCalibrateWalked;
constexpr uint32_t kCalQuiet = kCalibrateQuiet;

// DIAGnosis, FLAShrom, MDOC, NETWork and OPM: the children before OTDR.
constexpr CalibrateLeafRow kCalibrateFrontRows[] = {
    {"DIAGnosis:POWer:BATT", kCalQuiet, 0, 0, kCalNone, &g_calDiagPowBatt},
    {"DIAGnosis:POWer:TYPE", kCalQuiet, kAreaSelfTest, SelfTestFunction::PowerSourceType, CalibrateItems(kCalPowerSourceItems), kCalGet},
    {"DIAGnosis:TEMPerature:CPU", kCalQuiet, 0, 0, kCalDiagTemperature, &g_calDiagTempCpu},
    {"DIAGnosis:TEMPerature:FUNCtion", kCalQuiet, 0, 0, kCalDiagTemperature, &g_calDiagTempFunc},
    {"FLAShrom:COUNt<3>", kCalQuiet, kAreaSystem, SystemFunction::FlashWriteCount, kCalInt, kCalSuffixSet, true},
    {"MDOC:ANALog:HOLD", kCalWalk, 0, 0, kCalBool, &g_calMdocHold},
    {"MDOC:DLL:VERSion", kCalWalk, 0, 0, kCalText, &g_calMdocDllVersion},
    {"MDOC:MODE", kCalWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::CalibrationAnalysisMode, CalibrateItems(kCalMdocModeItems), kCalSet},
    {"MDOC:MEASure:TIME", kCalWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::CalibrationMeasureTime,
     CalibrateValue{value_code::kInt32, &kCalMeasureTimeLimits, &g_commVarDrealTypeIntTypeMilli}, kCalSet},
    {"NETWork:DHCP", kCalWalk, kAreaNetwork, NetworkFunction::Dhcp, kCalBool, kCalSet},
    {"NETWork:GATeway", kCalWalk, kAreaNetwork, NetworkFunction::Gateway, kCalText, kCalSet},
    {"NETWork:IPADdress", kCalWalk, kAreaNetwork, NetworkFunction::IpAddress, kCalText, kCalSet},
    {"NETWork:NETMask", kCalWalk, kAreaNetwork, NetworkFunction::NetMask, kCalText, kCalSet},
    {"NETWork:STATe", kCalWalk, kAreaNetwork, NetworkFunction::NetworkState, kCalBool, kCalSet},
    {"OPM:STARt", kCalWalk, kAreaPowerMonitor, PowerMonitorFunction::StartMonitor, kCalNone, kCalRun},
    {"OPM:STOP", kCalWalk, kAreaPowerMonitor, PowerMonitorFunction::StopMonitor, kCalNone, kCalRun},
    {"OPM:ZERoset:STARt", kCalWalk, kAreaPowerMonitor, PowerMonitorFunction::ZeroSet, kCalNone, kCalRun},
    {"OPM:ZERoset:AD", kCalWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PowerMeterZeroCoefficient, kCal65535, kCalSet},
    {"OPM:ZERoset:DA", kCalWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PowerMeterZeroDac, kCal4095, kCalSet},
    {"OPM:ABS:VALue", kCalWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PowerMeterAbsoluteValue, kCal10000, kCalSet},
    {"OPM:APD:DA", kCalWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PowerMeterPhotodiodeDac, kCal4095, kCalSet},
    {"OPM:AUTO", kCalWalk, kAreaPowerMonitor, PowerMonitorFunction::CalibrationAutoRange, kCalBool, kCalSet},
    {"OPM:LAMBda", kCalWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PowerMeterWavelengthCorrection, kCal10000, kCalSet},
    {"OPM:LINear", kCalWalk, kAreaPowerMonitor, PowerMonitorFunction::RawReading, kCalInt, kCalGet},
    {"OPM:RANGe", kCalWalk, kAreaPowerMonitor, PowerMonitorFunction::CalibrationRange, CalibrateWord(&kCal0To6), kCalSet},
    {"OPM:STEP", kCalWalk, kAreaCalibrateOTDR, CalibrateOTDRFunction::PowerMeterStep, kCal10000, kCalSet},
    {"OPM:WAVelength", kCalWalk, kAreaPowerMonitor, PowerMonitorFunction::Wavelength,
     CalibrateValue{value_code::kInt16, &kCalWavelengthRecord, &g_commVarItemNumberDrealConstType}, kCalSet},
};

// PMETer<n>, SMBUs and SUBSys: the children between OTDR and SYSTem.
constexpr CalibrateLeafRow kCalibrateMiddleRows[] = {
    {"PMETer<2>:ABS:VALue", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::AbsoluteValue, kCal10000, kCalSuffixSet, true},
    {"PMETer<2>:AUTO", kCalWalk, kAreaPowerMeter, PowerMeterFunction::CalibrationAutoRange, CalibrateItems(kCalMeterAutoItems), kCalSuffixSet, true},
    {"PMETer<2>:HARD:VERSion", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::HardwareVersion, kCalInt, kCalSuffixSet, true},
    {"PMETer<2>:INIT", kCalQuiet, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::InitializeCalibration, kCalNone, kCalRun},
    {"PMETer<2>:MODulation:ADJust", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ModulationAdjust, kCal10000, kCalSuffixSet, true},
    {"PMETer<2>:LAMBda", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::WavelengthCorrection, kCal10000, kCalSuffixSet, true},
    {"PMETer<2>:LINear", kCalWalk, kAreaPowerMeter, PowerMeterFunction::Linearity, kCalInt, kCalSuffixSet, true},
    {"PMETer<2>:RANGe", kCalWalk, kAreaPowerMeter, PowerMeterFunction::CalibrationRange, CalibrateWord(&kCal0To14), kCalSuffixSet, true},
    {"PMETer<2>:STEP", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::RangeStep, kCal10000, kCalSuffixSet, true},
    {"PMETer<2>:TYPE", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::PowerMeterType, CalibrateItems(kCalMeterTypeItems), kCalSuffixSet, true},
    {"PMETer<2>:WRITe", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::WriteCalibration, kCalNone, kCalRun},
    {"PMETer<2>:WRSTate", kCalWalk, kAreaSystem, SystemFunction::WriteState, kCalBool, kCalGet},
    {"PMETer<2>:ZERoset:AD", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ZeroSetAd, kCal65535, kCalSuffixSet, true},
    {"PMETer<2>:ZERoset:DA", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ZeroSetDa, kCal4095, kCalSuffixSet, true},
    {"PMETer<2>:HIPower:ADJust", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::HighPowerAdjust, CalibrateWord(&kCal0To4095), kCalSuffixSet, true},
    {"SMBUs:ABSOlute", kCalQuiet, kAreaMisc, MiscFunction::BatteryAbsoluteStateOfCharge, kCalInt, kCalGet},
    {"SMBUs:AUTHenticate", kCalQuiet, kAreaMisc, MiscFunction::BatteryAuthentication, kCalText, kCalGet},
    {"SMBUs:AVERage:CURRent", kCalQuiet, kAreaMisc, MiscFunction::BatteryAverageCurrent, kCalInt, kCalGet},
    {"SMBUs:AVERage:TIME:EMPTY", kCalQuiet, kAreaMisc, MiscFunction::BatteryAverageTimeToEmpty, kCalInt, kCalGet},
    {"SMBUs:AVERage:TIME:FULL", kCalQuiet, kAreaMisc, MiscFunction::BatteryAverageTimeToFull, kCalInt, kCalGet},
    {"SMBUs:BATTery:MODE", kCalQuiet, kAreaMisc, MiscFunction::BatteryMode, kCalInt, kCalGet},
    {"SMBUs:BATTery:STATus", kCalQuiet, kAreaMisc, MiscFunction::BatteryStatus, kCalInt, kCalGet},
    {"SMBUs:CELL1", kCalQuiet, kAreaMisc, MiscFunction::BatteryCell1Voltage, kCalInt, kCalGet},
    {"SMBUs:CELL2", kCalQuiet, kAreaMisc, MiscFunction::BatteryCell2Voltage, kCalInt, kCalGet},
    {"SMBUs:CELL3", kCalQuiet, kAreaMisc, MiscFunction::BatteryCell3Voltage, kCalInt, kCalGet},
    {"SMBUs:CELL4", kCalQuiet, kAreaMisc, MiscFunction::BatteryCell4Voltage, kCalInt, kCalGet},
    {"SMBUs:CHARging:CURRent", kCalQuiet, kAreaMisc, MiscFunction::BatteryChargingCurrent, kCalInt, kCalGet},
    {"SMBUs:CHARging:VOLTage", kCalQuiet, kAreaMisc, MiscFunction::BatteryChargingVoltage, kCalInt, kCalGet},
    {"SMBUs:CURRent", kCalQuiet, kAreaMisc, MiscFunction::BatteryCurrent, kCalInt, kCalGet},
    {"SMBUs:CYCLecount", kCalQuiet, kAreaMisc, MiscFunction::BatteryCycleCount, kCalInt, kCalGet},
    {"SMBUs:DESIgn:CAPAcity", kCalQuiet, kAreaMisc, MiscFunction::BatteryDesignCapacity, kCalInt, kCalGet},
    {"SMBUs:DESIgn:VOLTage", kCalQuiet, kAreaMisc, MiscFunction::BatteryDesignVoltage, kCalInt, kCalGet},
    {"SMBUs:DEVIce:NAME", kCalQuiet, kAreaMisc, MiscFunction::BatteryDeviceName, kCalText, kCalGet},
    {"SMBUs:DEVIce:CHEMistry", kCalQuiet, kAreaMisc, MiscFunction::BatteryDeviceChemistry, kCalText, kCalGet},
    {"SMBUs:FULLcharge", kCalQuiet, kAreaMisc, MiscFunction::BatteryFullChargeCapacity, kCalInt, kCalGet},
    {"SMBUs:MANUfacture:ACCESS", kCalQuiet, kAreaMisc, MiscFunction::BatteryManufacturerAccess, kCalInt, kCalGet},
    {"SMBUs:MANUfacture:DATE", kCalQuiet, kAreaMisc, MiscFunction::BatteryManufactureDate, kCalInt, kCalGet},
    {"SMBUs:MANUfacture:DATA", kCalQuiet, kAreaMisc, MiscFunction::BatteryManufacturerData, kCalText, kCalGet},
    {"SMBUs:MANUfacture:NAME", kCalQuiet, kAreaMisc, MiscFunction::BatteryManufacturerName, kCalText, kCalGet},
    {"SMBUs:MAXError", kCalQuiet, kAreaMisc, MiscFunction::BatteryMaxError, kCalInt, kCalGet},
    {"SMBUs:RATE:CURRent", kCalQuiet, kAreaMisc, MiscFunction::BatteryAtRate, kCalInt, kCalGet},
    {"SMBUs:RATE:OK", kCalQuiet, kAreaMisc, MiscFunction::BatteryAtRateOk, kCalInt, kCalGet},
    {"SMBUs:RATE:TIME:EMPTY", kCalQuiet, kAreaMisc, MiscFunction::BatteryAtRateTimeToEmpty, kCalInt, kCalGet},
    {"SMBUs:RATE:TIME:FULL", kCalQuiet, kAreaMisc, MiscFunction::BatteryAtRateTimeToFull, kCalInt, kCalGet},
    {"SMBUs:RELAtive", kCalQuiet, kAreaMisc, MiscFunction::BatteryRelativeStateOfCharge, kCalInt, kCalGet},
    {"SMBUs:REMAining:ALARM:CAPAcity", kCalQuiet, kAreaMisc, MiscFunction::BatteryRemainingCapacityAlarm, kCalInt, kCalGet},
    {"SMBUs:REMAining:ALARM:TIME", kCalQuiet, kAreaMisc, MiscFunction::BatteryRemainingTimeAlarm, kCalInt, kCalGet},
    {"SMBUs:REMAining:CAPAcity", kCalQuiet, kAreaMisc, MiscFunction::BatteryRemainingCapacity, kCalInt, kCalGet},
    {"SMBUs:RUNTime", kCalQuiet, kAreaMisc, MiscFunction::BatteryRunTimeToEmpty, kCalInt, kCalGet},
    {"SMBUs:SERialnumber", kCalQuiet, kAreaMisc, MiscFunction::BatterySerialNumber, kCalInt, kCalGet},
    {"SMBUs:SPECinfo", kCalQuiet, kAreaMisc, MiscFunction::BatteryVersionInfo, kCalInt, kCalGet},
    {"SMBUs:TEMPerature", kCalQuiet, kAreaMisc, MiscFunction::BatteryTemperature, kCalInt, kCalGet},
    {"SMBUs:VOLTage", kCalQuiet, kAreaMisc, MiscFunction::BatteryVoltage, kCalInt, kCalGet},
    {"SUBSys:FIRMware:VERSion", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::FirmwareVersion, kCalText, kCalSet},
    {"SUBSys:MODel", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ModelText, kCalText, kCalSet},
    {"SUBSys:SERial", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::SerialText, kCalText, kCalSet},
    {"SUBSys:CONNector", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ConnectorText, kCalText, kCalSet},
};

// VLS: the last child.
constexpr CalibrateLeafRow kCalibrateBackRows[] = {
    {"VLS:DA", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::VisibleLightDaValue, kCal4095, kCalSet},
    {"VLS:ENABle", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::VisibleLightFitted, kCalBool, kCalSet},
    {"VLS:MODulation", kCalWalk, kAreaCalibratePowerMeter, CalibratePowerMeterFunction::VisibleLightModulation, CalibrateItems(kCalVlsModulationItems), kCalSet},
};

// Quietness is not inherited, so DIAGnosis and both composites below it are listed one by one.
// SMBUs is absent and stays walked although all its rows are quiet, while SUBSys is listed
// although its rows are walked. A numbered keyword must be written with its suffix, as in
// "PMETer<2>:HIPower", because the comparison is on the planned path.
constexpr const char* kCalibrateQuietPaths[] = {
    "DIAGnosis",      "DIAGnosis:POWer",   "DIAGnosis:TEMPerature", "FLAShrom",          "MDOC:ANALog",
    "MDOC:MEASure",   "OPM:ZERoset",       "OPM:ABS",               "OPM:APD",           "PMETer<2>:HIPower",
    "SMBUs:AVERage",  "SMBUs:AVERage:TIME", "SMBUs:BATTery",        "SMBUs:CHARging",    "SMBUs:DESIgn",
    "SMBUs:DEVIce",   "SMBUs:MANUfacture", "SMBUs:RATE",            "SMBUs:RATE:TIME",   "SMBUs:REMAining",
    "SMBUs:REMAining:ALARM", "SUBSys",     "SUBSys:FIRMware",
};

// A node of the group before it is built: its keyword as written in the
// rows ("PMETer<2>"), its full path, its row (null for a composite) and
// children in order.
struct PlannedCalibrateNode {
    std::string keyword;
    // Relative to CALibrate, whose own path is empty, so it has the same form as the row paths and
    // the quiet lists.
    std::string path;
    // An index into the plan and not a pointer, because the vector moves its elements as it grows.
    // A node is added after its parent, so this is smaller than the node's own index; -1 marks the
    // top.
    int parent = -1;
    const CalibrateLeafRow* row = nullptr;
    // Indexes in the order of planning, which becomes the order of the finished child array.
    std::vector<int> children;
};

// Turns row tables into linked tree nodes in two stages. Plan and Quiet only collect a
// description; Build then creates the nodes, because a composite needs its number of children when
// it is constructed. Plan calls set the child order, and all Plan and Quiet calls must come before
// Build. Build is meant to run once: a second run would append new nodes while its linking pass
// starts again at the first child arrays. The builder owns everything the nodes point to except
// the rows, guards and executors, so it must outlive the tree.
class CalibrateTreeBuilder {
public:
    explicit CalibrateTreeBuilder(cQXCmdComponent* mainRoot) : mainRoot_(mainRoot)
    {
        // The top node is entry 0 of the plan. Plan starts every path there and Build returns node
        // 0, so nothing may be planned ahead of it.
        planned_.push_back({"CALibrate", "", -1, nullptr, {}});
    }

    // Adds one leaf for each row and whatever composites on its path do not exist yet. The first
    // row DIAGnosis:POWer:BATT creates nodes 1, 2 and 3; the next, DIAGnosis:POWer:TYPE, finds 1
    // and 2 again and adds only node 4.
    void Plan(std::span<const CalibrateLeafRow> rows)
    {
        // The row is taken by reference because its address is stored in the plan; a copy would
        // leave the leaf pointing at a dead loop variable.
        for (const CalibrateLeafRow& row : rows) {
            int parent = 0;
            const char* segment = row.path;
            // Each colon closes a composite keyword. For "OPM:ABS:VALue" the loop runs twice, for
            // OPM and ABS, and leaves segment at "VALue". A path without a colon skips the loop
            // and becomes a leaf directly under the top.
            for (const char* colon = std::strchr(segment, ':'); colon != nullptr;
                 segment = colon + 1, colon = std::strchr(segment, ':')) {
                parent = CompositeBelow(parent, std::string(segment, colon));
            }
            // What follows the last colon is the leaf. No search for an existing one is made, so
            // duplicate paths are not merged.
            Add(parent, segment, &row);
        }
    }

    void Quiet(std::span<const char* const> paths)
    {
        // Only the pointers are kept, so the texts must live at least until Build. The order
        // relative to Plan does not matter, as the list is first read when composites are built.
        quiet_.insert(quiet_.end(), paths.begin(), paths.end());
    }

    // Builds the planned nodes parents first; the group's top node.
    cQXCmdComponent* Build()
    {
        // Both vectors run parallel to planned_ and serve only during building; the nodes and
        // suffix records themselves lie in the deques.
        std::vector<cQXCmdComponent*> nodes(planned_.size(), nullptr);
        std::vector<SuffixKeywordRecord*> suffixes(planned_.size(), nullptr);
        // One forward pass is enough, because every parent has a smaller index and its node
        // pointer is already set when a child needs it.
        for (size_t i = 0; i < planned_.size(); ++i) {
            const PlannedCalibrateNode& plan = planned_[i];
            cQXCmdComponent* parent = plan.parent < 0 ? mainRoot_ : nodes[static_cast<size_t>(plan.parent)];
            // Also fills suffixes[i] when the keyword is numbered and leaves it null otherwise.
            // This has to happen before NearestSuffix is asked for the leaf, which may carry the
            // suffix itself, as COUNt<3> does.
            const void* keyword = Keyword(plan.keyword, suffixes[i]);
            if (plan.row == nullptr) {
                // The children come later in the plan and have no nodes yet, so the array is
                // created at its final size with null entries and filled in the second pass. The
                // extra entry stays null and closes the list. The size must not change afterwards,
                // since the composite has been given the address of the data.
                std::vector<cQXCmdComponent*>& children = children_.emplace_back(plan.children.size() + 1, nullptr);
                const bool top = plan.parent < 0;
                nodes[i] = &composites_.emplace_back(top ? &g_calibrateGuard : nullptr, keyword,
                                                     top ? kCalibrateTopFlags : CompositeFlags(plan.path),
                                                     children.data(), parent);
                continue;
            }
            const CalibrateLeafRow& row = *plan.row;
            // Only rows marked as indexed get the suffix in their record. For PMETer<2>:ABS:VALue
            // it is found two levels up, at PMETer<2>.
            const void* indexSuffix = row.indexed ? NearestSuffix(static_cast<int>(i), suffixes) : nullptr;
            // The leaf receives the record's address, so the record goes into a deque, where later
            // additions do not move it.
            const ParameterRecord& record = records_.emplace_back(TreeRecord(
                row.area, row.function, row.value.mask, row.value.limit, row.value.type, indexSuffix));
            nodes[i] = &leaves_.emplace_back(row.guard, keyword, row.flags, &record, row.executor, parent);
        }
        // Counts composites only. They were given their child arrays in plan order, so skipping
        // the leaves in the same order pairs each composite with its own array.
        size_t composite = 0;
        for (size_t i = 0; i < planned_.size(); ++i) {
            if (planned_[i].row != nullptr) {
                continue;
            }
            std::vector<cQXCmdComponent*>& children = children_[composite++];
            for (size_t c = 0; c < planned_[i].children.size(); ++c) {
                // Writes through the array that the composite already points to, so no call on the
                // composite is needed. Before this pass ends, the nodes have parents but the child
                // arrays hold nulls.
                children[c] = nodes[static_cast<size_t>(planned_[i].children[c])];
            }
        }
        return nodes[0];
    }

private:
    // Appends a node and registers it with its parent, which must already be in the plan. It
    // returns the new index, which stays valid while later nodes are added.
    int Add(int parent, std::string keyword, const CalibrateLeafRow* row)
    {
        const PlannedCalibrateNode& above = planned_[static_cast<size_t>(parent)];
        // The empty path of the top is treated apart so that its children get "OTDR" and not
        // ":OTDR"; one level down this gives "OTDR:APD". A leading colon would keep the quiet
        // lists from matching.
        std::string path = above.path.empty() ? keyword : above.path + ":" + keyword;
        planned_.push_back({std::move(keyword), std::move(path), parent, row, {}});
        const int index = static_cast<int>(planned_.size() - 1);
        // The parent is looked up afresh, because push_back may have moved the elements and left
        // the reference taken above dangling.
        planned_[static_cast<size_t>(parent)].children.push_back(index);
        return index;
    }

    // Finds a composite among the direct children or adds it, so rows with a common start share
    // their nodes even when they come from separate Plan calls. The match is exact and
    // case-sensitive: "PMETer<2>" and "PMETer" would become two nodes.
    int CompositeBelow(int parent, const std::string& keyword)
    {
        for (const int child : planned_[static_cast<size_t>(parent)].children) {
            const PlannedCalibrateNode& node = planned_[static_cast<size_t>(child)];
            // A leaf with the same keyword is passed over, since a row's node cannot take
            // children.
            if (node.row == nullptr && node.keyword == keyword) {
                return child;
            }
        }
        return Add(parent, keyword, nullptr);
    }

    // Decides by the node's own full path alone: a quiet parent does not make its children quiet.
    // The top node never comes here, as it has flags of its own.
    uint32_t CompositeFlags(const std::string& path) const
    {
        for (const char* quiet : quiet_) {
            if (path == quiet) {
                return kCalibrateQuiet;
            }
        }
        // Walked is the default, so a new composite that should be quiet has to be entered in one
        // of the lists.
        return kCalibrateWalked;
    }

    // The keyword string, or for "KEYword<n>" a suffix keyword record.
    const void* Keyword(const std::string& written, SuffixKeywordRecord*& suffix)
    {
        const size_t open = written.find('<');
        if (open == std::string::npos) {
            // The text is stored in a deque so that its address holds. In a vector, growth would
            // move short strings, whose characters may lie inside the string object, and break the
            // pointers already given out.
            return keywords_.emplace_back(written).c_str();
        }
        const char* name = keywords_.emplace_back(written.substr(0, open)).c_str();
        // atoi starts after the '<' and stops at the '>', so "PMETer<2>" gives 2 and the name
        // "PMETer".
        const int largest = std::atoi(written.c_str() + open + 1);
        // Each numbered keyword gets its own index cell, starting at 0. The keyword and the
        // indexed leaves below it reach the same cell through the one suffix record.
        int32_t* index = &suffixIndexes_.emplace_back(0);
        // The largest number is placed above the low eight bits, which stay 0: 2 becomes 512 and 3
        // becomes 768.
        suffix = &suffixRecords_.emplace_back(SuffixKeywordRecord{largest << 8, name, index});
        return suffix;
    }

    // The suffix record of the node or of its nearest ancestor with one.
    const void* NearestSuffix(int node, const std::vector<SuffixKeywordRecord*>& suffixes) const
    {
        // Starts at the node itself and climbs by parent index. The top's parent of -1 ends the
        // loop, and the nearest numbered keyword wins if a path has more than one.
        for (int at = node; at >= 0; at = planned_[static_cast<size_t>(at)].parent) {
            if (suffixes[static_cast<size_t>(at)] != nullptr) {
                return suffixes[static_cast<size_t>(at)];
            }
        }
        return nullptr;
    }

    // Used as the parent of the top node only; it belongs to the caller.
    cQXCmdComponent* mainRoot_;
    // A vector is enough here because the plan is addressed by index, and it no longer changes
    // once Build runs.
    std::vector<PlannedCalibrateNode> planned_;
    std::vector<const char*> quiet_;
    // This and the containers below are deques because finished nodes hold addresses of their
    // elements, and adding at the end of a deque leaves existing elements in place. Replacing one
    // with a vector would leave dangling pointers after its first growth.
    std::deque<std::string> keywords_;
    std::deque<int32_t> suffixIndexes_;
    std::deque<SuffixKeywordRecord> suffixRecords_;
    std::deque<ParameterRecord> records_;
    // One array for each composite, in the same order as composites_.
    std::deque<std::vector<cQXCmdComponent*>> children_;
    std::deque<cQXCmdComposite> composites_;
    std::deque<cQXCmdLeaf> leaves_;
};

} // namespace

// Builds the group at the first call and returns the same top node afterwards, so a different
// mainRoot in a later call has no effect.
cQXCmdComponent* DeclareCalibrateBranch(cQXCmdComponent* mainRoot)
{
    // The builder is created once and never deleted, since the returned tree points into its
    // containers. This also keeps the tree usable while other static objects are being destroyed
    // at exit.
    static auto* builder = [mainRoot] {
        auto* made = new CalibrateTreeBuilder(mainRoot);
        // The order of these five calls is the order of the children of CALibrate: DIAGnosis to
        // OPM, then OTDR, then PMETer<2>, SMBUs and SUBSys, then SYSTem and last VLS.
        made->Plan(kCalibrateFrontRows);
        made->Plan(CalibrateOtdrRows());
        made->Plan(kCalibrateMiddleRows);
        made->Plan(CalibrateSystemRows());
        made->Plan(kCalibrateBackRows);
        // All three lists go into one pool, so a path could stand in any of them; what matters is
        // that they are in place before Build below.
        made->Quiet(kCalibrateQuietPaths);
        made->Quiet(CalibrateOtdrQuietComposites());
        made->Quiet(CalibrateSystemQuietComposites());
        return made;
    }();
    // A second static, initialised after the builder, makes sure that Build runs a single time
    // however often the function is called.
    static cQXCmdComponent* const top = builder->Build();
    return top;
}
