/*
 * Turns the file menu's keys into functions of the gram areas: copying, deleting, formatting,
 * saving, loading, renaming and printing. A key that needs a confirmation stores its function
 * number and opens the alert; AnswerFileConfirmation later runs or drops that number. What has to
 * outlast one key press sits in a single FileActionsState. Paths that open the file screen or save
 * from another screen go through PrepareFileScreen, which adjusts the drive, file type and file
 * operation, so values it would replace are sent after it.
 */
#include "screens/menus/file/FileMenuActions.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewStash.h"
#include "params/GramAreaId.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PrintFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/file/FileMenuMarks.h"
#include "screens/menus/file/FileMenuRules.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/report/ReportScreenActions.h"
#include "screens/menus/report/ReportScreenRefs.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/AlertView.h"
#include "widgets/dialogs/ErrorDialogView.h"
#include "widgets/filedialog/FileDialogTables.h"
#include "widgets/filedialog/FileScreens.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace lumidoc::message_ids;

namespace {

// The copy, delete and format numbers are functions of the File area: AnswerFileConfirmation runs
// the stored number unchanged.
constexpr int32_t kFileActionsCopyFiles = 10;
constexpr int32_t kFileActionsCopyFolder = 12;
constexpr int32_t kFileActionsDeleteFiles = 14;
constexpr int32_t kFileActionsDeleteFolder = 15;
constexpr int32_t kFileActionsFormat = 20;
constexpr int32_t kFileActionsTypePdf = 18;
// The value 14 occurs three times with different meanings: delete function, file type and file
// operation. Compare each constant only with the setting it belongs to.
constexpr int32_t kFileActionsTypeLogging = 14;
constexpr int32_t kFileActionsKindFileReport = 14;
constexpr int32_t kFileActionsFunctionScope = 8;
constexpr uint16_t kFileActionsNoEntry = 0xFFFF;

// A value of -1 means no confirmation is pending, or no display value is remembered. printFolder
// is a plain buffer that the next print overwrites, and GetPrintFolder hands out a pointer into
// it.
struct FileActionsState {
    std::atomic<int32_t> pendingConfirmation{-1};
    std::atomic<uint8_t> copyMode{0};
    std::atomic<int32_t> pendingEntry{kFileActionsNoEntry};
    std::atomic<const OverwriteNameSource*> nameSource{nullptr};
    std::atomic<int16_t> rememberedDisplay{-1};
    std::atomic<uint8_t> listed{0};
    std::atomic<uint8_t> destinationSelected{0};
    std::atomic<uint8_t> pendingFileScreen{0};
    char printFolder[kAccessorPathSize] = {};
};

// The state is constructed on the first call, so it is ready whichever caller comes first.
FileActionsState& FileActions()
{
    static FileActionsState state;
    return state;
}

int32_t FileActionsRead(int32_t area, int32_t function)
{
    return GetGramShortValue({area, function, 0, 0});
}

void FileActionsRun(int32_t area, int32_t function)
{
    ExecuteGramFunction({area, function, 0, 0});
}

void FileActionsSend(int32_t area, int32_t function, int32_t value)
{
    SetGramShortPreset({area, function, value, 0, 0});
}

// SaveCurrentFile and ConfirmOverwrite both ask this, so a save confirmed after the overwrite
// question stashes the menus for the same types as the first attempt.
bool FileActionsStashesType(int32_t type)
{
    return type == 6 || type == 7 || type == 8 || type == 19 || type == 20;
}

// The entry under the first file screen's cursor is a folder.
bool FileActionsCursorOnFolder()
{
    const TFileDialog* const dialog = GetFileScreenDialog(0);
    if (dialog == nullptr) {
        return false;
    }
    TFileEntry entry{};
    // A missing accessor or a failed entry copy counts as not on a folder. The folder keys then
    // refuse, while the file keys go on to their confirmation.
    return dialog->GetAccessor() != nullptr && dialog->GetAccessor()->CopyListEntry(dialog->GetCursor(), entry) &&
           entry.kind == kEntryDirectory;
}

void FileActionsConfirm(int32_t function)
{
    // The number is stored before the alert opens, so it is already there for
    // GetPendingFileConfirmation and for the answer. A later request replaces it.
    FileActions().pendingConfirmation.store(function);
    FileConfirmAlert->SetReceiver(&FileConfirmReceiver);
    FileConfirmAlert->Open(0);
}

// A copy or delete key on the wrong kind of entry: the error dialog with code
// 608 and its catalogue text, in the current language, as the detail line.
void FileActionsRefuse()
{
    // Dropping the pending number keeps a later answer from running an earlier request.
    FileActions().pendingConfirmation.store(-1);
    // The cast gives null both when no view holds the role and when the view is of another type;
    // the refusal then ends without a message.
    auto* const dialog = dynamic_cast<TErrorDialogView*>(GetMenuView(MenuViewRole::ErrorDialog));
    if (dialog == nullptr) {
        return;
    }
    auto detail = std::make_unique<char[]>(lumidoc::messages::kCatalogMessageBufferSize);
    lumidoc::messages::GetCatalogMessage(kMsgInvalidFileName, detail.get(),
                                         static_cast<uint32_t>(FileActionsRead(kAreaMisc, MiscFunction::Language)), 0,
                                         0);
    dialog->SetErrorCode(kMsgInvalidFileName);
    dialog->SetDetailText(detail.get());
    dialog->Open(0);
}

// With a fibre image wanted, the picture selection opens and the report is not run here; otherwise
// the report runs at once.
void FileActionsPdfSave()
{
    if (FileActionsRead(kAreaFile, FileFunction::ReportFiberImage) != 0) {
        OpenReportImageSelection();
    } else {
        FileActionsRun(kAreaFile, FileFunction::ExecuteReport);
    }
}

// The drive root of a drive number, or null.
const char* FileActionsDriveRoot(int32_t drive)
{
    const FileDialogTables& tables = GetFileDialogTables();
    return drive >= 0 && drive < tables.mediaCount ? tables.media[drive].rootPath : nullptr;
}

// The accessor stays on its folder when it lies on the drive's root (it is
// listed again); otherwise the drive is selected again through its function.
void FileActionsFollowDrive(TFileAccessor& accessor, int32_t driveFunction, int32_t drive)
{
    char current[kAccessorPathSize];
    accessor.CopyCurrentPath(current, sizeof current);
    const char* const root = FileActionsDriveRoot(drive);
    size_t length = root != nullptr ? std::strlen(root) + 1 : 0;
    const size_t currentLength = std::strlen(current);
    if (currentLength != 0 && currentLength < length) {
        length = currentLength + 1;
    }
    // The null test comes first because strncmp must not get a null pointer. A drive of -1 has no
    // root, so it lands here and is sent as drive 0.
    if (root == nullptr || std::strncmp(root, current, length) != 0) {
        SetGramShortValue({kAreaFile, driveFunction, 0, 0}, static_cast<uint16_t>(std::max(drive, 0)));
    } else {
        accessor.ListDirectory(current);
    }
}

// The destination accessor follows an existing drive folder (as the
// preparation does for the source); a missing one moves the destination to
// drive 0.
void FileActionsFollowDestination(int32_t drive)
{
    const char* const root = FileActionsDriveRoot(drive);
    if (root != nullptr && GetSecondFileAccessor()->Exists(root)) {
        FileActionsFollowDrive(*GetSecondFileAccessor(), FileFunction::SecondDrive, drive);
    } else {
        SetGramShortValue({kAreaFile, FileFunction::SecondDrive, 0, 0}, 0);
    }
}

void FileActionsPrint(int32_t function)
{
    SetColorScheme(FileActionsRead(kAreaPrint, PrintFunction::PrintColor) == 1 ? 3 : 0);
    // The second accessor's folder is copied before the print function starts, so GetPrintFolder
    // already returns it while the print runs.
    GetSecondFileAccessor()->CopyCurrentPath(FileActions().printFolder, sizeof FileActions().printFolder);
    StashOpenMenuClusters();
    // The pause lets other tasks run between stashing the menus and starting the print.
    OsDelay(100);
    FileActionsRun(kAreaPrint, function);
}

} // namespace

// Type 18 leaves through the report path and never reaches ExecuteSave. Type 6, for example,
// stashes the open menus and then saves, while type 1 saves with the menus left open.
void SaveCurrentFile()
{
    const int32_t type = FileActionsRead(kAreaFile, FileFunction::FileType);
    if (type == kFileActionsTypePdf) {
        FileActionsPdfSave();
        return;
    }
    if (FileActionsStashesType(type)) {
        StashOpenMenuClusters();
    }
    FileActionsRun(kAreaFile, FileFunction::ExecuteSave);
}

void SaveReportFile()
{
    FileActionsPdfSave();
}

void PutAsideFileOperationForReport()
{
    uint16_t none = kNoPutAsideFileOperation;
    // The exchange succeeds only while nothing is put aside, so a second call keeps the operation
    // stored by the first. On failure it writes the present value into the local variable, which
    // is then discarded.
    PutAsideFileOperation.compare_exchange_strong(
            none, static_cast<uint16_t>(FileActionsRead(kAreaFile, FileFunction::FileOperation)));
}

void LoadSelectedFile()
{
    FileActionsRun(kAreaFile, FileFunction::ExecuteLoad);
}

void DeleteSelectedFiles()
{
    // Marked files take precedence: with at least one mark, a folder under the cursor does not
    // matter. Without marks the entry under the cursor is meant, and that must not be a folder.
    if (AreFilesMarked() == 0 && FileActionsCursorOnFolder()) {
        FileActionsRefuse();
        return;
    }
    FileActionsConfirm(kFileActionsDeleteFiles);
}

void DeleteSelectedFolder()
{
    // Marks are not consulted here; a folder is chosen by the cursor alone.
    if (!FileActionsCursorOnFolder()) {
        FileActionsRefuse();
        return;
    }
    FileActionsConfirm(kFileActionsDeleteFolder);
}

void CopySelectedFiles()
{
    // The same rule as for deleting files: a folder under the cursor is refused only while nothing
    // is marked.
    if (AreFilesMarked() == 0 && FileActionsCursorOnFolder()) {
        FileActionsRefuse();
        return;
    }
    FileActionsConfirm(kFileActionsCopyFiles);
}

void CopySelectedFolder()
{
    if (!FileActionsCursorOnFolder()) {
        FileActionsRefuse();
        return;
    }
    FileActionsConfirm(kFileActionsCopyFolder);
}

void ConfirmFormatMedia()
{
    FileActionsConfirm(kFileActionsFormat);
}

int32_t GetPendingFileConfirmation()
{
    return FileActions().pendingConfirmation.load();
}

void AnswerFileConfirmation(uint16_t answer)
{
    // Taking the number and clearing it is one step, so a second answer finds -1 and does nothing.
    // With 10 pending, answer 0 runs File function 10 and answer 1 drops it.
    const int32_t function = FileActions().pendingConfirmation.exchange(-1);
    if (answer == 0 && function >= 0) {
        FileActionsRun(kAreaFile, function);
    }
}

void PrintFromFileMenu()
{
    FileActionsPrint(PrintFunction::ExecutePrint);
}

void PrintSelectedFiles()
{
    FileActionsPrint(PrintFunction::PrintFiles);
}

const char* GetPrintFolder()
{
    return FileActions().printFolder;
}

void ConfirmOverwrite()
{
    MenuManager& manager = GetMenuManager();
    // The cluster is fetched before the top view closes, because it is compared with the open
    // views at the end and opened again if it has gone.
    TView* const cluster = manager.GetSoftKeyCluster();
    manager.CloseTop();
    const int32_t function = FileActionsRead(kAreaMenu, MenuFunction::InstrumentFunction);
    if (FileActionsRead(kAreaFile, FileFunction::FileOperation) == kFileActionsKindFileReport) {
        // Three kinds of save can raise the question, and the report is tested first. Function 8,
        // or function 7 with project state 3, replaces the picture; function 7 in another state
        // confirms an ordinary file.
        FileActionsSend(kAreaFile, FileFunction::ConfirmReportOverwrite, 1);
    } else if (function == 8 ||
               (function == 7 && FileActionsRead(kAreaMultiFiber, MultiFiberFunction::ProjectState) == 3)) {
        FileActionsSend(kAreaFiberScope, FiberScopeFunction::ReplacePicture, 0);
    } else {
        if (FileActionsStashesType(FileActionsRead(kAreaFile, FileFunction::FileType))) {
            StashOpenMenuClusters();
        }
        FileActionsSend(kAreaFile, FileFunction::ConfirmOverwrite, 1);
    }
    if (cluster != nullptr && manager.IsViewOpen(cluster) == 0) {
        manager.OpenView(cluster);
    }
}

void SetOverwriteNameSource(const OverwriteNameSource* source)
{
    // The pointer is kept, not the object, so the source has to live until another one is set.
    // Null is allowed and leaves the name inputs empty.
    FileActions().nameSource.store(source);
}

void GetOverwriteFileName(char* text, size_t size)
{
    const OverwriteNameSource* const source = FileActions().nameSource.load();
    // Zeroed buffers make a missing source or a missing callback yield empty names.
    char fileName[kAccessorPathSize] = {};
    char scopeName[kAccessorPathSize] = {};
    OverwriteNameInputs inputs{};
    inputs.instrumentFunction = FileActionsRead(kAreaMenu, MenuFunction::InstrumentFunction);
    inputs.multiFiberState = FileActionsRead(kAreaMultiFiber, MultiFiberFunction::ProjectState);
    inputs.fileType = FileActionsRead(kAreaFile, FileFunction::FileType);
    if (source != nullptr) {
        inputs.fileState = source->fileState != nullptr ? source->fileState() : 0;
        if (source->fileName != nullptr) {
            source->fileName(fileName, sizeof fileName);
        }
        if (source->fiberScopeName != nullptr) {
            source->fiberScopeName(scopeName, sizeof scopeName);
        }
        inputs.fibreNumber = source->fibreNumber != nullptr ? source->fibreNumber() : 0;
        inputs.tapeLetter = source->tapeLetter != nullptr ? source->tapeLetter() : 0;
    }
    // The last byte is set whatever the callbacks wrote, so the formatter gets terminated strings
    // even from a callback that filled the whole buffer.
    fileName[sizeof fileName - 1] = '\0';
    scopeName[sizeof scopeName - 1] = '\0';
    // The inputs point into this function's own buffers and are valid only during the call below.
    inputs.fileName = fileName;
    inputs.fiberScopeName = scopeName;
    FormatOverwriteFileName(inputs, text, size);
}

int32_t CommitRename(const char* text)
{
    if (ValidateNewFileName(text) != 0) {
        return 0;
    }
    // The text passes through the rename buffer, and the buffer's content is what gets sent, not
    // the argument itself.
    LoadRenameText(text);
    SetGramText({kAreaFile, FileFunction::RenameSelected, 0, 0}, GetRenameText());
    return 1;
}

int32_t CommitFolderName(const char* text)
{
    if (ValidateNamePart(text) != 0) {
        return 0;
    }
    // A null text that passes the validation is sent as an empty name.
    SetGramText({kAreaFile, FileFunction::MakeFolder, 0, 0}, text != nullptr ? text : "");
    return 1;
}

uint8_t GetCopyDestinationMode()
{
    return FileActions().copyMode.load();
}

void PrepareFileCopyDestination()
{
    FileActions().copyMode.store(0);
    FileActions().destinationSelected.store(1);
    const int32_t source = FileActionsRead(kAreaFile, FileFunction::Drive);
    const int32_t destination = FileActionsRead(kAreaFile, FileFunction::SecondDrive);
    // The copy must not start with both sides on one drive. With both on 0 the destination becomes
    // 2; with both on 2, or both on 1, it becomes 0.
    if (source == destination) {
        SetGramShortValue({kAreaFile, FileFunction::SecondDrive, 0, 0}, destination != 0 ? 0 : 2);
    } else {
        FileActionsFollowDestination(destination);
    }
    if (TFileDialog* const dialog = GetFileScreenDialog(1)) {
        dialog->MoveCursorTo(0);
    }
}

void SelectSaveDestination()
{
    // Clears the flag that PrepareFileCopyDestination sets, so IsDestinationSelected tells a save
    // destination from a copy destination. Unlike there, the destination may stay on the source's
    // drive.
    FileActions().destinationSelected.store(0);
    FileActionsFollowDestination(FileActionsRead(kAreaFile, FileFunction::SecondDrive));
    TFileDialog* const dialog = GetFileScreenDialog(1);
    if (dialog == nullptr || dialog->GetAccessor() == nullptr) {
        return;
    }
    ChangeFileDialogFilter(GetFileScreenChoices(1), *dialog->GetAccessor(), "NoSelect");
    // The cursor moves after the filter change, so entry 0 refers to the newly filtered list.
    dialog->MoveCursorTo(0);
}

uint8_t IsDestinationSelected()
{
    return FileActions().destinationSelected.load();
}

void PrepareFolderCopyDestination()
{
    PrepareFileCopyDestination();
    // This has to follow the preparation, which stores mode 0 for a file copy.
    FileActions().copyMode.store(1);
}

int32_t RefreshDestinationFolder()
{
    TFileAccessor& accessor = *GetSecondFileAccessor();
    char current[kAccessorPathSize];
    accessor.CopyCurrentPath(current, sizeof current);
    // With no current folder there is nothing to list; the result is 1 all the same.
    if (current[0] != '\0') {
        accessor.ListDirectory(current);
    }
    return 1;
}

uint16_t GetLoadFileType()
{
    return static_cast<uint16_t>(FileActionsRead(kAreaFile, FileFunction::FileType));
}

void SetLoadFileType(uint16_t type)
{
    SetGramShortValue({kAreaFile, FileFunction::FileType, 0, 0}, type);
    // The type is stored in every case, but the step run follows it only in function 13 with
    // operation 1: type 21 switches it on, type 1 off, and other types leave it as it was.
    if (FileActionsRead(kAreaMenu, MenuFunction::InstrumentFunction) == 13 &&
        FileActionsRead(kAreaFile, FileFunction::FileOperation) == 1) {
        if (type == 21) {
            SetGramShortValue({kAreaAcquisition, AcquisitionFunction::StepRun, 0, 0}, 1);
        } else if (type == 1) {
            SetGramShortValue({kAreaAcquisition, AcquisitionFunction::StepRun, 0, 0}, 0);
        }
    }
}

int32_t IsLoadTypeSelectable()
{
    const int32_t function = FileActionsRead(kAreaMenu, MenuFunction::InstrumentFunction);
    return function == 1 || function == 13 ? 1 : 0;
}

void PrepareFileScreen()
{
    FileActionsState& state = FileActions();
    // Forgets the display value of an earlier save, so a caller that wants one remembered stores
    // it after this function.
    state.rememberedDisplay.store(-1);
    // A logging type left from an earlier log save becomes 4. Callers that need the logging type
    // therefore send it after the preparation.
    if (FileActionsRead(kAreaFile, FileFunction::FileType) == kFileActionsTypeLogging) {
        SetGramShortValue({kAreaFile, FileFunction::FileType, 0, 0}, 4);
    }
    if (FileActionsRead(kAreaMenu, MenuFunction::InstrumentFunction) != 7) {
        const int32_t kind = FileActionsRead(kAreaFile, FileFunction::FileOperation);
        // Outside function 7, operation 11 becomes 0 and 12 becomes 1; other operations stay.
        if (kind == 11 || kind == 12) {
            SetGramShort({kAreaFile, FileFunction::FileOperation, 0, 0}, static_cast<uint16_t>(kind - 11));
        }
    }
    FileActionsFollowDrive(*GetFirstFileAccessor(), FileFunction::Drive,
                           FileActionsRead(kAreaFile, FileFunction::Drive));
    // The exchange returns 0 only the first time, so later visits keep the cursor where it was.
    if (state.listed.exchange(1) == 0) {
        if (TFileDialog* const dialog = GetFileScreenDialog(0)) {
            dialog->MoveCursorTo(0);
        }
    }
}

int16_t GetRememberedDisplayValue()
{
    return FileActions().rememberedDisplay.load();
}

uint8_t IsFileScreenListed()
{
    return FileActions().listed.load();
}

int32_t OpenFileScreen()
{
    ResetPendingEntryIndex();
    PrepareFileScreen();
    if (TFileDialog* const dialog = GetFileScreenDialog(0)) {
        GetMenuManager().OpenView(dialog);
    }
    return 0;
}

void SaveTraceFromScreen(int16_t displayValue)
{
    PrepareFileScreen();
    // Stored after PrepareFileScreen, which resets the value to -1.
    FileActions().rememberedDisplay.store(displayValue);
    FileActionsSend(kAreaFile, FileFunction::FileOperation, 0);
    FileActionsSend(kAreaFile, FileFunction::FileType, 1);
    OsDelay(40);
    FileActionsSend(kAreaFile, FileFunction::ExecuteSave, 0);
}

void SaveMultiTraceFromScreen(int16_t displayValue)
{
    PrepareFileScreen();
    FileActions().rememberedDisplay.store(displayValue);
    FileActionsSend(kAreaFile, FileFunction::FileOperation, 13);
    OsDelay(40);
    // No file type is sent here, so the save follows the type in force after the preparation,
    // including the report path for type 18.
    SaveCurrentFile();
}

void OpenLogResultSave()
{
    PrepareFileScreen();
    // Sent after the preparation, which would otherwise turn this type into 4.
    FileActionsSend(kAreaFile, FileFunction::FileType, kFileActionsTypeLogging);
    OpenRoleView(MenuViewRole::LogResultSaveMenu);
}

void ReopenLogResultSave()
{
    // The logging run gets 0 before the preparation and the opening of the save menu.
    FileActionsSend(kAreaPowerMeter, PowerMeterFunction::LoggingRun, 0);
    OpenLogResultSave();
}

void StartLogResultSave()
{
    PrepareFileScreen();
    FileActionsSend(kAreaFile, FileFunction::FileType, kFileActionsTypeLogging);
    // The pause lets other tasks run after the type is sent and before the logging run gets 1.
    OsDelay(100);
    FileActionsSend(kAreaPowerMeter, PowerMeterFunction::LoggingRun, 1);
}

void OpenFiberScopeFiles()
{
    // Runs while the previous instrument function is still set, so that function decides whether
    // operations 11 and 12 are converted; function 8 is sent afterwards.
    PrepareFileScreen();
    FileActionsSend(kAreaFiberScope, FiberScopeFunction::ProbeActive, 1);
    FileActionsSend(kAreaMenu, MenuFunction::InstrumentFunction, kFileActionsFunctionScope);
    OpenRoleView(MenuViewRole::FiberInspectionMenu);
}

void SetPendingFileScreen(uint8_t pending)
{
    FileActions().pendingFileScreen.store(pending);
}

void LeaveMarkerScreenForFiles()
{
    FileActionsSend(kAreaMenu, MenuFunction::ShowDialogPicture, 0);
    // Reading the flag also clears it, so one request prepares the file screen once.
    if (FileActions().pendingFileScreen.exchange(0) != 0) {
        FileActionsSend(kAreaFile, FileFunction::FileType, FileActionsRead(kAreaFile, FileFunction::FileType));
        PrepareFileScreen();
    }
}

void ListSaveScreen()
{
    // Marks are cleared before the preparation lists the folder or selects the drive again.
    GetFirstFileAccessor()->MarkAllEntries(0);
    PrepareFileScreen();
    FileActionsSend(kAreaFile, FileFunction::FileType, 16);
}

void ListProjectFiles()
{
    // Operation and type can go before the preparation here, because it leaves operation 1 and
    // type 4 unchanged.
    FileActionsSend(kAreaFile, FileFunction::FileOperation, 1);
    FileActionsSend(kAreaFile, FileFunction::FileType, 4);
    PrepareFileScreen();
}

void SetFileNameItem(uint16_t value)
{
    SetGramInt({kAreaFile, FileFunction::SubNumber, 0, 0}, value);
}

void SaveScreenImage(uint16_t kind)
{
    FileActionsSend(kAreaFile, FileFunction::SaveInformationPicture, kind);
}

void ExecuteSave()
{
    FileActionsSend(kAreaFile, FileFunction::ExecuteSave, 0);
}

int32_t GetPendingEntryIndex()
{
    return FileActions().pendingEntry.load();
}

void ResetPendingEntryIndex()
{
    FileActions().pendingEntry.store(kFileActionsNoEntry);
}

void ReturnToTopMenu(uint16_t)
{
    // In function 1 the step back and the exit from the event analysis run before the return is
    // sent; other functions go straight to it. The argument is not used.
    if (FileActionsRead(kAreaMenu, MenuFunction::InstrumentFunction) == 1) {
        FileActionsRun(kAreaMenu, MenuFunction::StepBack);
        FileActionsRun(kAreaMenu, MenuFunction::ExitEventAnalysis);
    }
    FileActionsSend(kAreaMenu, MenuFunction::ReturnToTop, 1);
}
