// Stand-ins of the report and print screens until their group lands: an
// empty one-page dialog for each dialog and an empty cluster beside the
// first file dialog for the folder keys.

#include "screens/menus/ReportScreenRefs.h"

#include "screens/menus/ScreenDeclarations.h"
#include "widgets/FileScreens.h"

namespace {

// Both dialog descriptors below point at this one page, so a control added here would appear in
// the report and the print dialog alike.
constinit DialogPage kReportRefsEmptyPage{0, nullptr, 0, nullptr, nullptr, &gScreenSharedZeroByte,
                                          &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
// The dialogs share the page but not this byte: each descriptor takes the address of its own, so a
// page number stored for one leaves the other as it is.
constinit uint8_t reportRefsSetupPage = 0;
constinit uint8_t reportRefsPrintPage = 0;
constinit DialogDescriptor reportRefsSetupDescriptor{
    {kTypeDialog, 0, kDialogEventMask, 0, PackPoint(30, 30), PackPoint(690, 490)},
    0, 0, &kReportRefsEmptyPage, &reportRefsSetupPage, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0,
    nullptr};
constinit DialogDescriptor reportRefsPrintDescriptor{
    {kTypeDialog, 0, kDialogEventMask, 0, PackPoint(180, 100), PackPoint(560, 290)},
    0, 0, &kReportRefsEmptyPage, &reportRefsPrintPage, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0,
    nullptr};

// The fields follow the order used in ScreenKeyPage; the key count is 0 and the key array null, so
// the two have to change together when keys are added.
constinit ClusterControlList reportRefsFolderList{
    0, 0, kClusterFiveKeyMask, kClusterOptions, kSoftKeyColumnTopLeft, kSoftKeyColumnBottomRight, 0, nullptr,
    {0, 0}, 0, 0, &gScreenSharedZeroByte, nullptr, nullptr, nullptr, 0};
constinit ClusterControlList* reportRefsFolderGroup[] = {&reportRefsFolderList};
constinit uint8_t reportRefsFolderListIndex = 0;
constinit uint8_t reportRefsFolderGroupIndex = 0;
constinit uint8_t reportRefsFolderListCount = 1;
constinit ClusterDescriptor reportRefsFolderDescriptor{&reportRefsFolderListIndex, &reportRefsFolderGroupIndex,
                                                       reportRefsFolderGroup, nullptr, 1, &reportRefsFolderListCount};
// The slot starts null because constinit needs a constant initialiser and the dialog pointer comes
// from a run-time call; BuildReportScreens fills it.
constinit TView* reportRefsFolderViews[1] = {};
constinit SubViewSwitch reportRefsFolderSwitch{&gScreenSharedZeroByte, reportRefsFolderViews, nullptr, 1};

} // namespace

constinit ScreenObject<TDialogView> ReportSetupDialog;
constinit ScreenObject<TDialogView> PrintSetupDialog;
constinit ScreenObject<TCluster2> ReportFolderKeys;

// Needs the file screens built first, which BuildScreenDeclarations sees to, and stores the dialog
// pointer before the folder keys are built over the switch that refers to it.
void BuildReportScreens()
{
    reportRefsFolderViews[0] = GetFileScreenDialog(0);
    ReportSetupDialog.Build(&reportRefsSetupDescriptor, GetScreenOwner());
    PrintSetupDialog.Build(&reportRefsPrintDescriptor, GetScreenOwner());
    ReportFolderKeys.Build(&reportRefsFolderDescriptor, &reportRefsFolderSwitch);
}
