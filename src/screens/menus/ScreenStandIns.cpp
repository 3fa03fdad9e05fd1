/*
 * Gives four screens an empty body so that menus can already refer to them by address. The cluster
 * and the three dialogs are built over constant-initialised descriptors, one shared by the
 * dialogs.
 */
#include "screens/menus/ScreenStandIns.h"

#include "screens/menus/ScreenDeclarations.h"

#include <initializer_list>
#include <memory>

namespace {

// Key count 0 goes with the null key array; the list keeps the usual soft-key column as its area.
constinit ClusterControlList standInKeyList{
    0, 0, kClusterFiveKeyMask, kClusterOptions, kSoftKeyColumnTopLeft, kSoftKeyColumnBottomRight, 0, nullptr,
    {0, 0}, 0, 0, &gScreenSharedZeroByte, nullptr, nullptr, nullptr, 0};
constinit ClusterControlList* standInKeyGroups[] = {&standInKeyList};
constinit uint8_t standInListCount = 1;
constinit ClusterDescriptor standInClusterDescriptor{&gScreenSharedZeroByte, &gScreenSharedZeroByte, standInKeyGroups,
                                                     nullptr, 1, &standInListCount};

constinit DialogPage standInDialogPage{0, nullptr, 0, nullptr, nullptr, &gScreenSharedZeroByte,
                                       &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
// Three dialogs are built from this descriptor, so a change to its area or page reaches them
// together.
constinit DialogDescriptor standInDialogDescriptor{
    {kTypeDialog, 0, kDialogEventMask, 0, PackPoint(30, 30), PackPoint(690, 490)},
    0, 0, &standInDialogPage, &gScreenSharedZeroByte, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0,
    nullptr};

} // namespace

constinit ScreenObject<TDialogView> ProjectLabelDialog;
constinit ScreenObject<TCluster2> ProjectFileKeys;
constinit ScreenObject<TDialogView> PonAnalysisSetupDialog;
constinit ScreenObject<TDialogView> PonAnalysisSetupClosedDialog;

void BuildScreenStandIns()
{
    ProjectFileKeys.Build(&standInClusterDescriptor);
    ProjectLabelDialog.Build(&standInDialogDescriptor, GetScreenOwner());
    // std::addressof yields the ScreenObject itself, which the loop needs for Build, even where
    // the type overloads the & operator.
    for (ScreenObject<TDialogView>* dialog :
         {std::addressof(PonAnalysisSetupDialog), std::addressof(PonAnalysisSetupClosedDialog)}) {
        dialog->Build(&standInDialogDescriptor, GetScreenOwner());
    }
}

void OpenMultiFiberProject() {}
