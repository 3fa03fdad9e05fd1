#include "remote/tree/CommandTreeRoots.h"

#include "remote/core/CmdComponent.h"
#include "remote/tree/CommandTreeDeclarations.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

namespace {

// A top-level keyword and the flags of its top node, or the routine that
// declares its branch.
struct TopLevelBranch {
    const char* keyword;
    uint32_t flags;
    cQXCmdComponent* (*declare)(cQXCmdComponent* mainRoot) = nullptr;
};

// The main root's children in the parser's order.
constexpr std::array<TopLevelBranch, 29> kTopLevelBranches{{
    {"CALibrate", 0x03},
    {"COMMunicate", 0x03, &DeclareCommunicateBranch},
    {"DEBUG", 0x03},
    {"DUMP", 0},
    {"DUMPBIN", 0},
    {"DUMPDISABLE", 0},
    {"DUMPENABLE", 0},
    {"FILE", 0x03},
    {"STATus", 0x03, &DeclareStatusBranch},
    {"ACQuire", 0x43},
    {"ANALysis", 0x03},
    {"DISPlay", 0x03},
    {"KEYCode", 0},
    {"LABel", 0x03},
    {"LIGHtsource", 0x03},
    {"MENU", 0x03},
    {"MISC", 0x03},
    {"NETWork", 0x03},
    {"PMETer", 0x03, &DeclarePowerMeterBranch},
    {"PMONitor", 0x03, &DeclarePowerMonitorBranch},
    {"PON", 0, &DeclarePonBranch},
    {"PRINt", 0x03, &DeclarePrintBranch},
    {"REBOOT", 0},
    {"REMote", 0},
    {"REPOrt", 0, &DeclareReportBranch},
    {"SETup", 0, &DeclareSetupBranch},
    {"SYSTem", 0},
    {"VLS", 0, &DeclareVlsBranch},
    {"WAVedata", 0x03},
}};
constexpr size_t kCommonCommandCount = 10;

struct RemoteCommandTree {
    std::array<cQXCmdComponent*, kTopLevelBranches.size() + 1> mainChildren{};
    std::array<cQXCmdComponent*, kCommonCommandCount + 1> commonChildren{};
    cQXCmdComposite mainRoot{nullptr, nullptr, kNodeRoot, mainChildren.data(), nullptr};
    cQXCmdComposite commonRoot{nullptr, nullptr, kNodeRoot, commonChildren.data(), nullptr};
    // Branches still to be built: their top node, no children.
    std::array<cQXCmdComponent*, 1> noChildren{};
    std::array<std::optional<cQXCmdComposite>, kTopLevelBranches.size()> pendingTops;
};

RemoteCommandTree& TreeStorage()
{
    static auto* tree = new RemoteCommandTree;
    return *tree;
}

} // namespace

void BuildRemoteCommandTree()
{
    static std::once_flag built;
    std::call_once(built, [] {
        RemoteCommandTree& tree = TreeStorage();
        for (size_t i = 0; i < kTopLevelBranches.size(); ++i) {
            const TopLevelBranch& branch = kTopLevelBranches[i];
            if (branch.declare != nullptr) {
                tree.mainChildren[i] = branch.declare(&tree.mainRoot);
                continue;
            }
            tree.pendingTops[i].emplace(nullptr, branch.keyword, branch.flags, tree.noChildren.data(), &tree.mainRoot);
            tree.mainChildren[i] = &*tree.pendingTops[i];
        }
        DeclareCommonCommands(&tree.commonRoot, tree.commonChildren.data());
    });
}

cQXCmdComponent* GetRemoteMainRoot()
{
    BuildRemoteCommandTree();
    return &TreeStorage().mainRoot;
}

cQXCmdComponent* GetRemoteCommonRoot()
{
    BuildRemoteCommandTree();
    return &TreeStorage().commonRoot;
}
