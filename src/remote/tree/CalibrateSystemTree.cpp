// The CALibrate:SYSTem rows of the tree: the identity keys of SYSTEM.INI
// and PRODUCT.INI, the versions of the hardware, the save of the system
// information block and SYSTEM.INI as a whole.

#include "remote/core/CommMessage.h"
#include "remote/tree/CalSystBinSeq.h"
#include "remote/tree/CalibrateTreeRows.h"

namespace {

constexpr int32_t kSystemIniArea = 5;
constexpr IntLimitRecord kSystemIni0To65535{0, 65535, 0};

CCalSystBinSeq g_systemIniBinary;

constexpr cQXExecuteSequence* kSystemIniSet = &g_commMessageOneParam;

constexpr CalibrateLeafRow kCalibrateSystemRows[] = {
    {"SYSTem:FLOWcontrol", kCalibrateWalked, kSystemIniArea, 33, CalibrateInt(&kSystemIni0To65535), kSystemIniSet},
    {"SYSTem:BOARd:VERSion", kCalibrateWalked, kSystemIniArea, 56, kCalibrateText, kSystemIniSet},
    {"SYSTem:FPGA:VERSion", kCalibrateWalked, kSystemIniArea, 55, kCalibrateText, kSystemIniSet},
    {"SYSTem:BINary", kCalibrateQuiet, 0, 0, kCalibrateNoValue, &g_systemIniBinary},
    {"SYSTem:MACaddress", kCalibrateWalked, kSystemIniArea, 30, kCalibrateText, kSystemIniSet},
    {"SYSTem:MODel", kCalibrateWalked, kSystemIniArea, 9, kCalibrateText, kSystemIniSet},
    {"SYSTem:SPECial", kCalibrateWalked, kSystemIniArea, 11, CalibrateInt(), kSystemIniSet},
    {"SYSTem:SERial", kCalibrateWalked, kSystemIniArea, 10, kCalibrateText, kSystemIniSet},
    {"SYSTem:LANGuage", kCalibrateWalked, kSystemIniArea, 12, kCalibrateText, kSystemIniSet},
    {"SYSTem:PCODe", kCalibrateWalked, kSystemIniArea, 13, kCalibrateText, kSystemIniSet},
    {"SYSTem:WRITe", kCalibrateWalked, kSystemIniArea, 28, kCalibrateNoValue, &g_commMessageExecOnly},
    {"SYSTem:WRSTate", kCalibrateWalked, kSystemIniArea, 47, kCalibrateBool, &g_commMessageQueryOnly},
    {"SYSTem:PZRFlag", kCalibrateWalked, kSystemIniArea, 34, kCalibrateBool, kSystemIniSet},
    {"SYSTem:QWJMode", kCalibrateWalked, kSystemIniArea, 0, kCalibrateBool, kSystemIniSet},
    {"SYSTem:MONitor:STATe", kCalibrateWalked, kSystemIniArea, 36, kCalibrateBool, kSystemIniSet},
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
