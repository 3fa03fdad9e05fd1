// The SETup file of the tree: the factory settings (Misc area).

#include "params/GramAreaId.h"
#include "params/areas/MiscFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/ReportSetupVlsGuards.h"

#include <array>

namespace {

ActiveSetup g_activeSetup;

struct SetupNodes {
    explicit SetupNodes(cQXCmdComponent* mainRoot)
        : setup(&g_activeSetup, "SETup", 0, std::data(children), mainRoot),
          initialize(nullptr, "INITialize", 0, &initializeRecord, &g_commMessageExecOnly, &setup),
          allInit(nullptr, "ALLinit", 0, &allInitRecord, &g_commMessageExecOnly, &setup),
          children{&initialize, &allInit, nullptr}
    {
        g_activeSetup.currentLeaf = &setup;
    }

    ParameterRecord initializeRecord =
            TreeRecord(kAreaMisc, MiscFunction::InitializeSetup, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord allInitRecord =
            TreeRecord(kAreaMisc, MiscFunction::InitializeAllSettings, value_code::kNoValue, nullptr, nullptr);
    cQXCmdComposite setup;
    cQXCmdLeaf initialize;
    cQXCmdLeaf allInit;
    std::array<cQXCmdComponent*, 3> children;
};

} // namespace

cQXCmdComponent* DeclareSetupBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new SetupNodes(mainRoot);
    return &nodes->setup;
}
