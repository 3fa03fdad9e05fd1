#include "remote/tree/CommandTreeRoots.h"

#include "remote/core/CmdComponent.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace {

// The routine that declares a top-level branch and returns its top node.
using DeclareTopLevelBranch = cQXCmdComponent* (*)(cQXCmdComponent* mainRoot);

// The main root's children in the parser's order.
constexpr std::array<DeclareTopLevelBranch, 29> kTopLevelBranches{{
    &DeclareCalibrateBranch, // CALibrate
    &DeclareCommunicateBranch, // COMMunicate
    &DeclareDebugBranch, // DEBUG
    &DeclareDumpLeaf, // DUMP
    &DeclareDumpbinLeaf, // DUMPBIN
    &DeclareDumpDisableLeaf, // DUMPDISABLE
    &DeclareDumpEnableLeaf, // DUMPENABLE
    &DeclareFileBranch, // FILE
    &DeclareStatusBranch, // STATus
    &DeclareAcquireBranch, // ACQuire
    &DeclareAnalysisBranch, // ANALysis
    &DeclareDisplayBranch, // DISPlay
    &DeclareKeyCodeBranch, // KEYCode
    &DeclareLabelBranch, // LABel
    &DeclareLightSourceBranch, // LIGHtsource
    &DeclareMenuBranch, // MENU
    &DeclareMiscBranch, // MISC
    &DeclareNetworkBranch, // NETWork
    &DeclarePowerMeterBranch, // PMETer
    &DeclarePowerMonitorBranch, // PMONitor
    &DeclarePonBranch, // PON
    &DeclarePrintBranch, // PRINt
    &DeclareRebootBranch, // REBOOT
    &DeclareRemoteScreenBranch, // REMote
    &DeclareReportBranch, // REPOrt
    &DeclareSetupBranch, // SETup
    &DeclareSystemBranch, // SYSTem
    &DeclareVlsBranch, // VLS
    &DeclareWavedataBranch, // WAVedata
}};
constexpr size_t kCommonCommandCount = 10;
// How long a client's end waits for the instrument to report on its
// requests.
constexpr int32_t kSessionNoticeWaitMs = 2000;

struct RemoteCommandTree {
    std::array<cQXCmdComponent*, kTopLevelBranches.size() + 1> mainChildren{};
    std::array<cQXCmdComponent*, kCommonCommandCount + 1> commonChildren{};
    cQXCmdComposite mainRoot{nullptr, nullptr, kNodeRoot, mainChildren.data(), nullptr};
    cQXCmdComposite commonRoot{nullptr, nullptr, kNodeRoot, commonChildren.data(), nullptr};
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
            tree.mainChildren[i] = kTopLevelBranches[i](&tree.mainRoot);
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

void EndRemoteTreeSession()
{
    // A message the instrument shows for a request of the client that left
    // reaches the queue before the queue is emptied for the next client.
    if (IRemoteInstrumentServices* services = GetRemoteInstrumentServices()) {
        services->AwaitInstrumentNotices(kSessionNoticeWaitMs);
    }
    EndFileSession();
}
