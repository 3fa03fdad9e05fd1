// The KEYCode file of the tree: one leaf under the main root that presses a
// front-panel key.

#include "platform/values/FrontPanelKeys.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/KeyLabelCommandExecutors.h"

namespace {

// Low byte: the menu side's key number; high byte: the rotary step (1 -1,
// 2 +1, 3 -10, 4 +10) of the jog dial, key 2. Sorted by keyword.
constexpr ItemEntry kKeyCodeItems[] = {
    {kKeyCodeAverage, "AVERAGE"}, {6, "DOWN"}, {19, "ENTER"}, {1, "ESC"},
    {10, "F1"}, {11, "F2"}, {12, "F3"}, {13, "F4"},
    {14, "F5"}, {kKeyCodeFile, "FILE"}, {258, "JOG_M1"}, {770, "JOG_M10"},
    {514, "JOG_P1"}, {1026, "JOG_P10"}, {kKeyCodeLeft, "LEFT"}, {20, "MENU"},
    {kKeyCodeRealtime, "REALTIME"}, {kKeyCodeRight, "RIGHT"}, {27, "ROTARY"}, {21, "SCALE"},
    {kKeyCodeSetup, "SETUP"}, {41, "SLS"}, {5, "UP"}, {40, "VLS"},
    {0, nullptr},
};

cCommMessageXkeyExecOnly g_keyCodeExecutor;

struct KeyCodeNodes {
    explicit KeyCodeNodes(cQXCmdComponent* mainRoot)
        : keyCode(nullptr, "KEYCode", 0, &keyCodeRecord, &g_keyCodeExecutor, mainRoot)
    {
    }

    ParameterRecord keyCodeRecord = TreeRecord(0, 0, value_code::kUint16, kKeyCodeItems, &g_commVarItemSelectType);
    cQXCmdLeaf keyCode;
};

} // namespace

cQXCmdComponent* DeclareKeyCodeBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new KeyCodeNodes(mainRoot);
    return &nodes->keyCode;
}
