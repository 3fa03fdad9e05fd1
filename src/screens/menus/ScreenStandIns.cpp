#include "screens/menus/ScreenStandIns.h"

#include "screens/menus/ScreenDeclarations.h"

namespace {

constinit ClusterControlList standInKeyList{
    0, 0, kClusterFiveKeyMask, kClusterOptions, kSoftKeyColumnTopLeft, kSoftKeyColumnBottomRight, 0, nullptr,
    {0, 0}, 0, 0, &gScreenSharedZeroByte, nullptr, nullptr, nullptr, 0};
constinit ClusterControlList* standInKeyGroups[] = {&standInKeyList};
constinit uint8_t standInListCount = 1;
constinit ClusterDescriptor standInClusterDescriptor{&gScreenSharedZeroByte, &gScreenSharedZeroByte, standInKeyGroups,
                                                     nullptr, 1, &standInListCount};

constinit DialogPage standInDialogPage{0, nullptr, 0, nullptr, nullptr, &gScreenSharedZeroByte,
                                       &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor standInDialogDescriptor{
    {kTypeDialog, 0, kDialogEventMask, 0, PackPoint(30, 30), PackPoint(690, 490)},
    0, 0, &standInDialogPage, &gScreenSharedZeroByte, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0,
    nullptr};

} // namespace

constinit ScreenObject<TCluster2> FileNameSaveKeys;
constinit ScreenObject<TDialogView> TraceReportSetupDialog;
constinit ScreenObject<TDialogView> ProjectLabelDialog;
constinit ScreenObject<TCluster2> ProjectFileKeys;
constinit ScreenObject<TCluster2> ProbeFileKeys;
constinit ScreenObject<TCluster2> MarkerKeys;
constinit ScreenObject<TDialogView> CommentSetupDialog;
constinit ScreenObject<TDialogView> LabelSetupDialog;
constinit ScreenObject<TCluster2> SystemSetupKeys;
constinit ScreenObject<TDialogView> OtdrAdjustmentDialog;
constinit ScreenObject<TCluster2> TraceSlotKeys;
constinit ScreenObject<TCluster2> EventAnalysisKeys;
constinit ScreenObject<TDialogView> PassFailJudgementDialog;
constinit ScreenObject<TDialogView> MacroBendingDialog;

void BuildScreenStandIns()
{
    FileNameSaveKeys.Build(&standInClusterDescriptor);
    ProjectFileKeys.Build(&standInClusterDescriptor);
    ProbeFileKeys.Build(&standInClusterDescriptor);
    MarkerKeys.Build(&standInClusterDescriptor);
    TraceReportSetupDialog.Build(&standInDialogDescriptor, GetScreenOwner());
    ProjectLabelDialog.Build(&standInDialogDescriptor, GetScreenOwner());
    CommentSetupDialog.Build(&standInDialogDescriptor, GetScreenOwner());
    LabelSetupDialog.Build(&standInDialogDescriptor, GetScreenOwner());
    SystemSetupKeys.Build(&standInClusterDescriptor);
    TraceSlotKeys.Build(&standInClusterDescriptor);
    EventAnalysisKeys.Build(&standInClusterDescriptor);
    OtdrAdjustmentDialog.Build(&standInDialogDescriptor, GetScreenOwner());
    PassFailJudgementDialog.Build(&standInDialogDescriptor, GetScreenOwner());
    MacroBendingDialog.Build(&standInDialogDescriptor, GetScreenOwner());
}

void OpenMultiFiberProject() {}

void OpenFiberProbeFunction() {}
