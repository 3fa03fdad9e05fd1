// The SYSTem file of the tree: restart, power-off, the power-off save, the
// module identification texts and the leaves without effect.

#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/SystemCommandExecutors.h"

#include <array>

namespace {

constexpr int32_t kSystemArea = 5;
constexpr uint32_t kSystemOtdrModuleIdentity = 58;
constexpr uint32_t kSystemOptionModuleIdentity = 59;

cCommSystHaltExecOnly g_systemHalt;
cCommSystRebExecOnly g_systemReboot;
cCommSystSaveExecOnly g_systemSave;
cCommSystShutExecOnly g_systemShutdown;
cCommSystVersClosExecOnly g_systemVersionSend;
cCommSystVersUpdExecOnly g_systemVersionUpdate;

struct SystemNodes {
    explicit SystemNodes(cQXCmdComponent* mainRoot)
        : system(nullptr, "SYSTem", 0, std::data(systemChildren), mainRoot),
          halt(nullptr, "HALT", 0, &commandRecord, &g_systemHalt, &system),
          module(nullptr, "MODule", 0, std::data(moduleChildren), &system),
          otdr(nullptr, "OTDR", 0, std::data(otdrChildren), &module),
          otdrIdentity(nullptr, "IDN", 0x03, &otdrIdentityRecord, &g_commMessageOneParam, &otdr),
          option(nullptr, "OPTion", 0, std::data(optionChildren), &module),
          optionIdentity(nullptr, "IDN", 0x03, &optionIdentityRecord, &g_commMessageOneParam, &option),
          reboot(nullptr, "REBoot", kNodeAdminCommands, &commandRecord, &g_systemReboot, &system),
          save(nullptr, "SAVE", 0, &commandRecord, &g_systemSave, &system),
          shutdown(nullptr, "SHUTdown", kNodeAdminCommands, &commandRecord, &g_systemShutdown, &system),
          versionUp(nullptr, "VERSionup", 0, std::data(versionUpChildren), &system),
          versionSend(nullptr, "SEND", 0, &commandRecord, &g_systemVersionSend, &versionUp),
          versionUpdate(nullptr, "UPDate", 0, &commandRecord, &g_systemVersionUpdate, &versionUp),
          systemChildren{&halt, &module, &reboot, &save, &shutdown, &versionUp, nullptr},
          moduleChildren{&otdr, &option, nullptr}, otdrChildren{&otdrIdentity, nullptr},
          optionChildren{&optionIdentity, nullptr}, versionUpChildren{&versionSend, &versionUpdate, nullptr}
    {
    }

    ParameterRecord commandRecord = TreeRecord(0, 0, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord otdrIdentityRecord =
        TreeRecord(kSystemArea, kSystemOtdrModuleIdentity, value_code::kText, nullptr, &g_commVarStringType);
    ParameterRecord optionIdentityRecord =
        TreeRecord(kSystemArea, kSystemOptionModuleIdentity, value_code::kText, nullptr, &g_commVarStringType);
    cQXCmdComposite system;
    cQXCmdLeaf halt;
    cQXCmdComposite module;
    cQXCmdComposite otdr;
    cQXCmdLeaf otdrIdentity;
    cQXCmdComposite option;
    cQXCmdLeaf optionIdentity;
    cQXCmdLeaf reboot;
    cQXCmdLeaf save;
    cQXCmdLeaf shutdown;
    cQXCmdComposite versionUp;
    cQXCmdLeaf versionSend;
    cQXCmdLeaf versionUpdate;
    std::array<cQXCmdComponent*, 7> systemChildren;
    std::array<cQXCmdComponent*, 3> moduleChildren;
    std::array<cQXCmdComponent*, 2> otdrChildren;
    std::array<cQXCmdComponent*, 2> optionChildren;
    std::array<cQXCmdComponent*, 3> versionUpChildren;
};

} // namespace

cQXCmdComponent* DeclareSystemBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new SystemNodes(mainRoot);
    return &nodes->system;
}
