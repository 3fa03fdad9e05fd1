#pragma once
// The declaration routines of the tree's branch files, called in order by
// the tree build. Each builds its nodes parents first and returns the top.

#include "remote/core/ExecuteSequence.h"
#include "remote/core/values/LimitRecords.h"

#include <cstdint>

class cQXCmdComponent;
class cQXVariable;

// The 16-bit masks and enables of STATus and COMMunicate: decimal or
// #B/#Q/#H, 0 to 65535.
inline constexpr UshortLimitRecord kRemoteMaskLimits{kLimitNonDecimalToo, 65535, 0};

// A leaf's record; word 2 is empty in every leaf.
inline ParameterRecord TreeRecord(int32_t area, int32_t function, uint32_t mask, const void* limit, cQXVariable* type,
                                  const void* indexSuffix = nullptr)
{
    ParameterRecord record;
    record.Init(area, function, 0, indexSuffix, mask, limit, type);
    return record;
}

// The ten common commands below the common root, written into children
// (ten entries) in the parser's order.
void DeclareCommonCommands(cQXCmdComponent* commonRoot, cQXCmdComponent** children);
// The STATus and COMMunicate branches below the main root; their top node.
cQXCmdComponent* DeclareStatusBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareCommunicateBranch(cQXCmdComponent* mainRoot);
// The WAVedata branch below the main root; its top node.
cQXCmdComponent* DeclareWavedataBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareSystemBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareRemoteScreenBranch(cQXCmdComponent* mainRoot);
// The maintenance entries of the main root (the FLASh branch is built with
// them and reached by no header).
cQXCmdComponent* DeclareDebugBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareDumpLeaf(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareDumpbinLeaf(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareDumpDisableLeaf(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareDumpEnableLeaf(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareRebootBranch(cQXCmdComponent* mainRoot);
// The FILE branch below the main root; its top node.
cQXCmdComponent* DeclareFileBranch(cQXCmdComponent* mainRoot);
// The FILE branch's per-client state back to its start: the FILE:DIRectory
// transfer names, the remote browser's folder and listing, FILE:FILE:NAME.
void EndFileSession();
// The CALibrate group below the main root (commands need the administrator
// right); its top node.
cQXCmdComponent* DeclareCalibrateBranch(cQXCmdComponent* mainRoot);
// The ACQuire branch below the main root; its top node.
cQXCmdComponent* DeclareAcquireBranch(cQXCmdComponent* mainRoot);
// The ANALysis branch below the main root; its top node.
cQXCmdComponent* DeclareAnalysisBranch(cQXCmdComponent* mainRoot);
// The KEYCode leaf and the LABel branch below the main root.
cQXCmdComponent* DeclareKeyCodeBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareLabelBranch(cQXCmdComponent* mainRoot);
// The LIGHtsource and MENU branches below the main root.
cQXCmdComponent* DeclareLightSourceBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareMenuBranch(cQXCmdComponent* mainRoot);
// The MISC and NETWork branches below the main root.
cQXCmdComponent* DeclareMiscBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareNetworkBranch(cQXCmdComponent* mainRoot);
// The DISPlay branch below the main root.
cQXCmdComponent* DeclareDisplayBranch(cQXCmdComponent* mainRoot);
// The power-meter, power-monitor, PON, print, report, setup and visible
// light source branches.
cQXCmdComponent* DeclarePowerMeterBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclarePowerMonitorBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclarePonBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclarePrintBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareReportBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareSetupBranch(cQXCmdComponent* mainRoot);
cQXCmdComponent* DeclareVlsBranch(cQXCmdComponent* mainRoot);
