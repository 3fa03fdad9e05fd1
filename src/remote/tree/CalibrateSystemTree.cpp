// The CALibrate:SYSTem rows of the tree: the identity keys of SYSTEM.INI
// and PRODUCT.INI, the versions of the hardware, the save of the system
// information block and SYSTEM.INI as a whole.

#include "params/GramAreaId.h"
#include "remote/core/CommMessage.h"
#include "remote/tree/CalSystBinSeq.h"
#include "remote/tree/CalibrateTreeRows.h"

namespace {

constexpr IntLimitRecord kSystemIni0To65535{0, 65535, 0};

CCalSystBinSeq g_systemIniBinary;

constexpr cQXExecuteSequence* kSystemIniSet = &g_commMessageOneParam;

constexpr CalibrateLeafRow kCalibrateSystemRows[] = {
    {"SYSTem:FLOWcontrol", kCalibrateWalked, kAreaSystem, 33, CalibrateInt(&kSystemIni0To65535), kSystemIniSet},
    {"SYSTem:BOARd:VERSion", kCalibrateWalked, kAreaSystem, 56, kCalibrateText, kSystemIniSet},
    {"SYSTem:FPGA:VERSion", kCalibrateWalked, kAreaSystem, 55, kCalibrateText, kSystemIniSet},
    {"SYSTem:BINary", kCalibrateQuiet, 0, 0, kCalibrateNoValue, &g_systemIniBinary},
    {"SYSTem:MACaddress", kCalibrateWalked, kAreaSystem, 30, kCalibrateText, kSystemIniSet},
    {"SYSTem:MODel", kCalibrateWalked, kAreaSystem, 9, kCalibrateText, kSystemIniSet},
    {"SYSTem:SPECial", kCalibrateWalked, kAreaSystem, 11, CalibrateInt(), kSystemIniSet},
    {"SYSTem:SERial", kCalibrateWalked, kAreaSystem, 10, kCalibrateText, kSystemIniSet},
    {"SYSTem:LANGuage", kCalibrateWalked, kAreaSystem, 12, kCalibrateText, kSystemIniSet},
    {"SYSTem:PCODe", kCalibrateWalked, kAreaSystem, 13, kCalibrateText, kSystemIniSet},
    {"SYSTem:WRITe", kCalibrateWalked, kAreaSystem, 28, kCalibrateNoValue, &g_commMessageExecOnly},
    {"SYSTem:WRSTate", kCalibrateWalked, kAreaSystem, 47, kCalibrateBool, &g_commMessageQueryOnly},
    {"SYSTem:PZRFlag", kCalibrateWalked, kAreaSystem, 34, kCalibrateBool, kSystemIniSet},
    {"SYSTem:QWJMode", kCalibrateWalked, kAreaSystem, 0, kCalibrateBool, kSystemIniSet},
    {"SYSTem:MONitor:STATe", kCalibrateWalked, kAreaSystem, 36, kCalibrateBool, kSystemIniSet},
};

constexpr const char* kCalibrateSystemQuietPaths[] = {"SYSTem:BOARd", "SYSTem:FPGA", "SYSTem:MONitor"};

} // namespace

std::span<const CalibrateLeafRow> CalibrateSystemRows()
{
    return kCalibrateSystemRows;
}

std::span<const char* const> CalibrateSystemQuietComposites()
{
    return kCalibrateSystemQuietPaths;
}
