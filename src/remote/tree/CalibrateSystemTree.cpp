// The CALibrate:SYSTem rows of the tree: the identity keys of SYSTEM.INI
// and PRODUCT.INI, the versions of the hardware, the save of the system
// information block and SYSTEM.INI as a whole.

#include "params/GramAreaId.h"
#include "params/areas/SystemFunction.h"
#include "remote/core/CommMessage.h"
#include "remote/tree/CalSystBinSeq.h"
#include "remote/tree/CalibrateTreeRows.h"

namespace {

constexpr IntLimitRecord kSystemIni0To65535{0, 65535, 0};

// SYSTem:BINary is served by this object alone: its row has no parameter area, function or value,
// so the executor gets no parameter from the record.
CCalSystBinSeq g_systemIniBinary;

constexpr cQXExecuteSequence* kSystemIniSet = &g_commMessageOneParam;

// Row order becomes the child order below SYSTem. WRITe only executes and WRSTate only answers, so
// a save and the look at its state are two commands; PMETer<2>:WRSTate reads the same
// SystemFunction::WriteState. BINary is the one quiet row.
constexpr CalibrateLeafRow kCalibrateSystemRows[] = {
    {"SYSTem:FLOWcontrol", kCalibrateWalked, kAreaSystem, SystemFunction::FlowControl, CalibrateInt(&kSystemIni0To65535), kSystemIniSet},
    {"SYSTem:BOARd:VERSion", kCalibrateWalked, kAreaSystem, SystemFunction::BoardVersion, kCalibrateText, kSystemIniSet},
    {"SYSTem:FPGA:VERSion", kCalibrateWalked, kAreaSystem, SystemFunction::FpgaVersion, kCalibrateText, kSystemIniSet},
    {"SYSTem:BINary", kCalibrateQuiet, 0, 0, kCalibrateNoValue, &g_systemIniBinary},
    {"SYSTem:MACaddress", kCalibrateWalked, kAreaSystem, SystemFunction::MacAddress, kCalibrateText, kSystemIniSet},
    {"SYSTem:MODel", kCalibrateWalked, kAreaSystem, SystemFunction::Model, kCalibrateText, kSystemIniSet},
    {"SYSTem:SPECial", kCalibrateWalked, kAreaSystem, SystemFunction::SpecialCode, CalibrateInt(), kSystemIniSet},
    {"SYSTem:SERial", kCalibrateWalked, kAreaSystem, SystemFunction::SerialNumber, kCalibrateText, kSystemIniSet},
    {"SYSTem:LANGuage", kCalibrateWalked, kAreaSystem, SystemFunction::LanguageCode, kCalibrateText, kSystemIniSet},
    {"SYSTem:PCODe", kCalibrateWalked, kAreaSystem, SystemFunction::PowerCode, kCalibrateText, kSystemIniSet},
    {"SYSTem:WRITe", kCalibrateWalked, kAreaSystem, SystemFunction::WriteSystemSettings, kCalibrateNoValue, &g_commMessageExecOnly},
    {"SYSTem:WRSTate", kCalibrateWalked, kAreaSystem, SystemFunction::WriteState, kCalibrateBool, &g_commMessageQueryOnly},
    {"SYSTem:PZRFlag", kCalibrateWalked, kAreaSystem, SystemFunction::ProductionTestFlag, kCalibrateBool, kSystemIniSet},
    {"SYSTem:QWJMode", kCalibrateWalked, kAreaSystem, SystemFunction::ProductModeFlag, kCalibrateBool, kSystemIniSet},
    {"SYSTem:MONitor:STATe", kCalibrateWalked, kAreaSystem, SystemFunction::MonitorState, kCalibrateBool, kSystemIniSet},
};

// These are all the composites below SYSTem; SYSTem itself is left out and so gets the walked
// flags. The leaves below them keep the walked flags of their own rows.
constexpr const char* kCalibrateSystemQuietPaths[] = {"SYSTem:BOARd", "SYSTem:FPGA", "SYSTem:MONitor"};

} // namespace

// The rows are handed out by reference to static storage, because the builder stores their
// addresses while planning and reads them later in Build.
std::span<const CalibrateLeafRow> CalibrateSystemRows()
{
    return kCalibrateSystemRows;
}

// Paths must match the spelling in the rows letter for letter, since the builder compares the
// texts exactly.
std::span<const char* const> CalibrateSystemQuietComposites()
{
    return kCalibrateSystemQuietPaths;
}
