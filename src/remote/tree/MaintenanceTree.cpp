// The maintenance file of the tree: DEBUG, the four DUMP leaves and REBOOT
// below the main root (each its own top-level entry), and the FLASh branch,
// whose top names the main root as parent but is none of its children, so
// that no header reaches it. Everything but FLASh needs the administrator
// right.

#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/MaintenanceCommandExecutors.h"

#include <array>

namespace {

constexpr int32_t kMaintenanceNotAnArea = 999;
constexpr uint32_t kMaintenanceAdminOnly = kNodeAdminCommands | kNodeAdminQueries;
constexpr StringLimitRecord kFlashNameLimits{512};

ActiveDebug g_activeDebug;
cCommDebugLogStateSequence g_debugLogState;
cCommDebugLogSaveExecOnly g_debugLogSave;
DumpSequence g_dump;
DumpbinSequence g_dumpbin;
DumpEnableSequence g_dumpEnable;
DumpDisableSequence g_dumpDisable;

struct MaintenanceNodes {
    explicit MaintenanceNodes(cQXCmdComponent* mainRoot)
        : debug(&g_activeDebug, "DEBUG", 0x03 | kMaintenanceAdminOnly, std::data(debugChildren), mainRoot),
          debugLog(nullptr, "LOG", 0x03, std::data(debugLogChildren), &debug),
          debugLogState(nullptr, "STATe", 0x03, &debugLogStateRecord, &g_debugLogState, &debugLog),
          debugLogSave(nullptr, "SAVE", 0, &debugLogSaveRecord, &g_debugLogSave, &debugLog),
          dump(nullptr, "DUMP", kMaintenanceAdminOnly, &dumpRecord, &g_dump, mainRoot),
          dumpbin(nullptr, "DUMPBIN", kMaintenanceAdminOnly, &dumpRecord, &g_dumpbin, mainRoot),
          dumpDisable(nullptr, "DUMPDISABLE", kMaintenanceAdminOnly, &dumpRecord, &g_dumpDisable, mainRoot),
          dumpEnable(nullptr, "DUMPENABLE", kMaintenanceAdminOnly, &dumpRecord, &g_dumpEnable, mainRoot),
          reboot(nullptr, "REBOOT", kNodeAdminCommands, std::data(rebootChildren), mainRoot),
          rebootReboot(nullptr, "REBOOT", 0, std::data(rebootRebootChildren), &reboot),
          rebootLeaf(nullptr, "REBOOT", 0, &rebootRecord, &g_commMessageExecOnly, &rebootReboot),
          flash(nullptr, "FLASh", 0x03, std::data(flashChildren), mainRoot),
          flashWrite(nullptr, "WRITe", 0x03, std::data(flashWriteChildren), &flash),
          flashName(nullptr, "NAME", 0x03, &flashNameRecord, &g_commMessageOneParam, &flashWrite),
          flashExecute(nullptr, "EXECute", 0, &flashExecuteRecord, &g_commMessageExecOnly, &flashWrite),
          flashOffset(nullptr, "OFFSet", 0x03, &flashOffsetRecord, &g_commMessageOneParam, &flashWrite),
          debugChildren{&debugLog, nullptr}, debugLogChildren{&debugLogState, &debugLogSave, nullptr},
          rebootChildren{&rebootReboot, nullptr}, rebootRebootChildren{&rebootLeaf, nullptr},
          flashChildren{&flashWrite, nullptr}, flashWriteChildren{&flashName, &flashExecute, &flashOffset, nullptr}
    {
    }

    ParameterRecord debugLogStateRecord = TreeRecord(0, 0, value_code::kUint16, nullptr, &g_commVarBooleanType);
    ParameterRecord debugLogSaveRecord = TreeRecord(0, 0, value_code::kText, nullptr, &g_commVarStringType);
    ParameterRecord dumpRecord = TreeRecord(0, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord rebootRecord = TreeRecord(kMaintenanceNotAnArea, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord flashNameRecord =
        TreeRecord(kMaintenanceNotAnArea, 0, value_code::kText, &kFlashNameLimits, &g_commVarStringType);
    ParameterRecord flashExecuteRecord = TreeRecord(kMaintenanceNotAnArea, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord flashOffsetRecord =
        TreeRecord(kMaintenanceNotAnArea, 0, value_code::kInt32, nullptr, &g_commVarIntType);
    cQXCmdComposite debug;
    cQXCmdComposite debugLog;
    cQXCmdLeaf debugLogState;
    cQXCmdLeaf debugLogSave;
    cQXCmdLeaf dump;
    cQXCmdLeaf dumpbin;
    cQXCmdLeaf dumpDisable;
    cQXCmdLeaf dumpEnable;
    cQXCmdComposite reboot;
    cQXCmdComposite rebootReboot;
    cQXCmdLeaf rebootLeaf;
    cQXCmdComposite flash;
    cQXCmdComposite flashWrite;
    cQXCmdLeaf flashName;
    cQXCmdLeaf flashExecute;
    cQXCmdLeaf flashOffset;
    std::array<cQXCmdComponent*, 2> debugChildren;
    std::array<cQXCmdComponent*, 3> debugLogChildren;
    std::array<cQXCmdComponent*, 2> rebootChildren;
    std::array<cQXCmdComponent*, 2> rebootRebootChildren;
    std::array<cQXCmdComponent*, 2> flashChildren;
    std::array<cQXCmdComponent*, 4> flashWriteChildren;
};

MaintenanceNodes& Nodes(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new MaintenanceNodes(mainRoot);
    return *nodes;
}

} // namespace

cQXCmdComponent* DeclareDebugBranch(cQXCmdComponent* mainRoot)
{
    return &Nodes(mainRoot).debug;
}

cQXCmdComponent* DeclareDumpLeaf(cQXCmdComponent* mainRoot)
{
    return &Nodes(mainRoot).dump;
}

cQXCmdComponent* DeclareDumpbinLeaf(cQXCmdComponent* mainRoot)
{
    return &Nodes(mainRoot).dumpbin;
}

cQXCmdComponent* DeclareDumpDisableLeaf(cQXCmdComponent* mainRoot)
{
    return &Nodes(mainRoot).dumpDisable;
}

cQXCmdComponent* DeclareDumpEnableLeaf(cQXCmdComponent* mainRoot)
{
    return &Nodes(mainRoot).dumpEnable;
}

cQXCmdComponent* DeclareRebootBranch(cQXCmdComponent* mainRoot)
{
    return &Nodes(mainRoot).reboot;
}
