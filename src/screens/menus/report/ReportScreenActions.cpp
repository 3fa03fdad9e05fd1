/*
 * Carries out the actions of the file report, print and report image menus. The functions share
 * their state through the File area's settings and the file dialogs of screens 0 and 1. Those two
 * screens swap roles: image output has its destination on screen 0 and the traces on screen 1,
 * while the report run has them the other way round. The opening functions set the operation or
 * the lists first and open a view last.
 */
#include "screens/menus/report/ReportScreenActions.h"

#include "fileio/accessor/FileAccessor.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/report/ReportScreenRules.h"
#include "screens/menus/report/ReportScreens.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileDialogTables.h"
#include "widgets/filedialog/FileScreens.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr int32_t kReportActionsActionFileReport = 14;
constexpr int32_t kReportActionsActionFilePrint = 10;
constexpr uint16_t kReportActionsSetupTakenCode = 13;

// Does nothing when the screen has no dialog or no accessor. The filter changes before the listing
// is reset, and the cursor goes to entry 0 because its old position belonged to the former
// listing.
void ReportActionsFilter(int32_t screen, const char* name)
{
    TFileDialog* const dialog = GetFileScreenDialog(screen);
    if (dialog == nullptr || dialog->GetAccessor() == nullptr) {
        return;
    }
    ChangeFileDialogFilter(GetFileScreenChoices(screen), *dialog->GetAccessor(), name);
    dialog->ResetListing();
    dialog->MoveCursorTo(0);
}

void OpenReportActionsMenu(int32_t action, TView* ownKeys)
{
    // Stored before the file screen is prepared; HandleReportSetupKey later tests this same
    // setting.
    SetGramShortValue({kAreaFile, FileFunction::FileOperation, 0, 0}, static_cast<uint16_t>(action));
    PrepareFileScreen();
    // A nonzero InstrumentFunction opens the general file keys in place of the caller's own.
    TView* const target = GetGramShortValue({kAreaMenu, MenuFunction::InstrumentFunction, 0, 0}) != 0
                              ? static_cast<TView*>(&FileMenuKeys)
                              : ownKeys;
    if (target != nullptr) {
        target->Open(0);
    }
}

} // namespace

namespace {

// Puts the destination list on the trace list's folder when the destination
// drive (File function 38) exists and holds it; otherwise File function 38
// becomes the trace drive (or 0). Then the filter "NoSelect" and the cursor
// on entry 0.
void PlaceReportDestination(int32_t destinationScreen, int32_t traceScreen)
{
    TFileDialog* const destinationList = GetFileScreenDialog(destinationScreen);
    TFileDialog* const traceList = GetFileScreenDialog(traceScreen);
    if (destinationList == nullptr || traceList == nullptr) {
        return;
    }
    const int32_t traceDrive = GetGramShortValue({kAreaFile, FileFunction::Drive, 0, 0});
    const int32_t destination = GetGramShortValue({kAreaFile, FileFunction::SecondDrive, 0, 0});
    const FileDialogTables& tables = GetFileDialogTables();
    char traceFolder[kAccessorPathSize];
    traceList->GetAccessor()->CopyCurrentPath(traceFolder, sizeof traceFolder);
    bool placed = false;
    if (destination >= 0 && destination < tables.mediaCount) {
        const char* const root = tables.media[destination].rootPath;
        const size_t length = std::strlen(root);
        // An empty root would match any folder, as comparing zero characters succeeds, hence the
        // length test. On a match the list opens the trace folder itself, not the drive's root.
        if (length > 0 && destinationList->GetAccessor()->Exists(root) &&
            std::strncmp(traceFolder, root, length) == 0) {
            destinationList->GetAccessor()->OpenDirectory(traceFolder);
            placed = true;
        }
    }
    if (!placed) {
        // A trace drive of 5 with three media falls back to 0.
        const int32_t drive = traceDrive >= 0 && traceDrive < tables.mediaCount ? traceDrive : 0;
        SetGramShortValue({kAreaFile, FileFunction::SecondDrive, 0, 0}, static_cast<uint16_t>(drive));
    }
    ReportActionsFilter(destinationScreen, "NoSelect");
}

} // namespace

void PrepareReportImageDialog()
{
    PlaceReportDestination(0, 1);
}

// The report run takes the marked traces from the first list and writes into
// the second list's folder: the folder is chosen there, the marks stay.
void PrepareReportFolderSelection()
{
    PlaceReportDestination(1, 0);
    // Must follow the placement, which ends by setting the filter to "NoSelect".
    ReportActionsFilter(1, "PDF");
}

void SaveReportFolder()
{
    // Stores no path here; it only issues the MakeReports preset.
    SetGramShortPreset({kAreaFile, FileFunction::MakeReports, 0, 0, 0});
}

void OpenReportImageSelection()
{
    PrepareReportImageDialog();
    // Type 6 replaces the "NoSelect" filter left by the preparation with "BMP", so the order of
    // these two calls matters.
    ChangeReportImageFileType(6);
    ReportImageFileKeys->Open(0);
}

void OutputReportWithImage()
{
    SendReportImageChosen();
    MenuManager& manager = GetMenuManager();
    if (manager.GetTopView() == &ReportImageFileKeys) {
        manager.CloseTop();
    }
    // Fetched only after the first close, which may have changed the active view. The second close
    // happens only if that view holds the confirm dialog and is on top, so an unrelated menu stays
    // open.
    TView* const active = manager.GetActiveView();
    if (active != nullptr && active->Contains(&ReportImageConfirmDialog) != 0 && manager.GetTopView() == active) {
        manager.CloseTop();
    }
}

void ChangeReportImageFileType(int32_t type)
{
    SetReportImageFileType(type);
    // Every type other than 6 lists JPG files.
    ReportActionsFilter(0, type == 6 ? "BMP" : "JPG");
}

void ConfirmPrintSetup()
{
    // The pointer is kept across the close so that the same view is reopened after the preset.
    // With no active view the preset is still issued.
    TView* const active = GetMenuManager().GetActiveView();
    if (active != nullptr) {
        active->Close();
    }
    SetGramShortPreset({kAreaFile, FileFunction::ContinueReportWithoutPicture, 1, 0, 0});
    if (active != nullptr) {
        active->Open(0);
    }
}

void OpenFileReportMenu()
{
    OpenReportActionsMenu(kReportActionsActionFileReport, &FileReportKeys);
}

void OpenFilePrintMenu()
{
    OpenReportActionsMenu(kReportActionsActionFilePrint, &FilePrintKeys);
}

// Returns 1 and replaces the code with 13 when the key was used to open the setup dialog;
// otherwise returns 0 and leaves the code alone. The key counts only while the first list is open,
// the second is not, and the operation is 14.
int32_t HandleReportSetupKey(uint16_t* code)
{
    if (code == nullptr || *code != kKeyCodeSetup) {
        return 0;
    }
    MenuManager& manager = GetMenuManager();
    TFileDialog* const first = GetFileScreenDialog(0);
    TFileDialog* const second = GetFileScreenDialog(1);
    if (first == nullptr || manager.IsViewOpen(first) == 0 || (second != nullptr && manager.IsViewOpen(second) != 0) ||
        GetGramShortValue({kAreaFile, FileFunction::FileOperation, 0, 0}) != kReportActionsActionFileReport) {
        return 0;
    }
    ReportSetupDialog->Open(0);
    *code = kReportActionsSetupTakenCode;
    return 1;
}

int32_t EnsureFileReportKeysOpen()
{
    MenuManager& manager = GetMenuManager();
    // Held over both the test and the opening, so another holder of this lock cannot change the
    // views in between. An already open menu yields 0.
    const std::lock_guard lock(manager.GetLock());
    if (manager.IsViewOpen(&FileReportKeys) != 0) {
        return 0;
    }
    return manager.CloseToStopMarkAndOpen(&FileReportKeys);
}
