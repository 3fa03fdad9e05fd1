// The VLS file of the tree: the visible light source (LightSource area).

#include "params/GramAreaId.h"
#include "params/areas/LightSourceFunction.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/ReportSetupVlsGuards.h"

#include <array>

namespace {

ActiveVls g_activeVls;

struct VlsNodes {
    explicit VlsNodes(cQXCmdComponent* mainRoot)
        : vls(&g_activeVls, "VLS", 0, std::data(children), mainRoot),
          abort(nullptr, "ABORt", 0, &abortRecord, &g_commMessageExecOnly, &vls),
          execute(nullptr, "EXECute", 0, &executeRecord, &g_commMessageExecOnly, &vls),
          state(nullptr, "STATe", 0, &stateRecord, &g_commMessageOneParam, &vls),
          children{&abort, &execute, &state, nullptr}
    {
        g_activeVls.currentLeaf = &vls;
    }

    ParameterRecord abortRecord =
            TreeRecord(kAreaLightSource, LightSourceFunction::StopVisibleLight, value_code::kNoValue, nullptr, nullptr);
    ParameterRecord executeRecord = TreeRecord(kAreaLightSource, LightSourceFunction::StartVisibleLight,
                                               value_code::kNoValue, nullptr, nullptr);
    ParameterRecord stateRecord = TreeRecord(kAreaLightSource, LightSourceFunction::VisibleLightState,
                                             value_code::kUint16, nullptr, &g_commVarBooleanType);
    cQXCmdComposite vls;
    cQXCmdLeaf abort;
    cQXCmdLeaf execute;
    cQXCmdLeaf state;
    std::array<cQXCmdComponent*, 4> children;
};

} // namespace

cQXCmdComponent* DeclareVlsBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new VlsNodes(mainRoot);
    return &nodes->vls;
}
