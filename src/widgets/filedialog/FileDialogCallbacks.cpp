#include "widgets/filedialog/FileDialogCallbacks.h"

#include "fileio/accessor/FileAccessor.h"
#include "widgets/core/MenuHost.h"
#include "widgets/dialogs/AlertView.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

struct FileCallbackState {
    std::array<char, kFileCallbackBufferBytes> input{};
    std::array<char, kFileCallbackBufferBytes> selection{};
    uint8_t copyMove = 0;
    int32_t sortKey = 0;
    int32_t sortOrder = 0;
    TAlertView* alert = nullptr;
};
FileCallbackState fileCallbackState;

constexpr int32_t kFileScreenA = 0;
constexpr int32_t kFileScreenB = 1;

TFileDialog* FileCallbackDialog(int32_t screen)
{
    return GetFileScreenDialog(screen);
}

TFileAccessor* FileCallbackAccessor(int32_t screen)
{
    TFileDialog* const dialog = FileCallbackDialog(screen);
    return dialog != nullptr ? dialog->GetAccessor() : nullptr;
}

int32_t FileCallbackMarkedMoreThan(int32_t screen, int32_t count)
{
    TFileAccessor* const accessor = FileCallbackAccessor(screen);
    return accessor != nullptr && accessor->GetMarkedCount() > count ? 1 : 0;
}

// Copies into a shared buffer (767 bytes at most, terminated).
void StoreFileCallbackText(std::array<char, kFileCallbackBufferBytes>& buffer, const char* text)
{
    buffer.fill('\0');
    if (text != nullptr) {
        std::memcpy(buffer.data(), text, strnlen(text, buffer.size() - 1));
    }
}

void CopyFileCallbackText(char* destination, size_t size, const std::array<char, kFileCallbackBufferBytes>& buffer)
{
    if (destination == nullptr || size == 0) {
        return;
    }
    const size_t length = strnlen(buffer.data(), size - 1);
    std::memcpy(destination, buffer.data(), length);
    destination[length] = '\0';
}

void SetFileDialogSelection(int32_t screen, const char* text, void (*hook)(int32_t, const char*))
{
    StoreFileCallbackText(fileCallbackState.selection, text);
    TFileDialog* const dialog = FileCallbackDialog(screen);
    hook(dialog != nullptr ? dialog->GetFirstMarkedIndex() : -1, fileCallbackState.selection.data());
}

void TakeFileDialogSelection(int32_t screen, char* buffer, size_t size)
{
    char name[kFileCallbackBufferBytes] = {};
    if (TFileDialog* dialog = FileCallbackDialog(screen); dialog != nullptr) {
        dialog->GetSelectedEntryName(name, sizeof name);
    }
    StoreFileCallbackText(fileCallbackState.selection, name);
    CopyFileCallbackText(buffer, size, fileCallbackState.selection);
}

void ChooseFileCopyMove(uint8_t flag)
{
    fileCallbackState.copyMove = flag;
    TFileAccessor* const from = FileCallbackAccessor(kFileScreenA);
    TFileAccessor* const to = FileCallbackAccessor(kFileScreenB);
    if (from == nullptr || to == nullptr) {
        return;
    }
    char path[kFileCallbackBufferBytes] = {};
    from->CopyCurrentPath(path, sizeof path);
    to->OpenDirectory(path);
}

void SetFileDialogViewSwitch(int32_t screen, uint16_t value)
{
    if (TFileDialog* dialog = FileCallbackDialog(screen); dialog != nullptr) {
        dialog->SetThumbnailMode(value == 1 ? 1 : 0);
    }
}

uint16_t GetFileDialogViewSwitch(int32_t screen)
{
    const TFileDialog* const dialog = FileCallbackDialog(screen);
    return dialog != nullptr && dialog->GetThumbnailMode() != 0 ? 1 : 0;
}

void CloseActiveFileView()
{
    if (TView* view = GetMenuHost().GetActiveView(); view != nullptr) {
        view->Close();
    }
}

// Sets the accessor's pending word and calls the empty operation hook.
void RecordFileOperation(int32_t screen, int32_t operation)
{
    if (TFileAccessor* accessor = FileCallbackAccessor(screen); accessor != nullptr) {
        accessor->SetPendingOperation(operation);
    }
    FileOperationHook(nullptr);
}

int32_t FileCallbackCursor(int32_t screen)
{
    TFileDialog* const dialog = FileCallbackDialog(screen);
    return dialog != nullptr ? dialog->GetCursor() : -1;
}

// Answer callbacks 1 to 11; each does nothing on Cancel (non-zero).
void FileConfirmAnswer1(uint16_t answer)
{
    if (answer != 0) {
        return;
    }
    TFileAccessor* const accessor = FileCallbackAccessor(kFileScreenA);
    TFileDialog* const dialog = FileCallbackDialog(kFileScreenA);
    if (accessor == nullptr || dialog == nullptr) {
        return;
    }
    char folder[kFileCallbackBufferBytes] = {};
    char name[kFileCallbackBufferBytes] = {};
    accessor->CopyCurrentPath(folder, sizeof folder);
    dialog->GetCursorEntryName(name, sizeof name);
    char path[kFileCallbackBufferBytes] = {};
    const int written = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
        return; // too long for the path buffer: refused
    }
    accessor->SetPendingOperation(4);
    FileOperationHook(path);
}
void FileConfirmAnswer2(uint16_t answer)
{
    if (answer == 0) {
        RecordFileOperation(kFileScreenB, 2);
    }
}
void FileConfirmAnswer3(uint16_t answer)
{
    if (answer == 0) {
        RecordFileOperation(kFileScreenB, 3);
    }
}
void FileConfirmAnswer4(uint16_t answer)
{
    if (answer == 0) {
        SecondFileDialogSelectHook(FileCallbackCursor(kFileScreenA), fileCallbackState.selection.data());
        CloseActiveFileView();
    }
}
void FileConfirmAnswer5(uint16_t answer)
{
    if (answer == 0) {
        RecordFileOperation(kFileScreenA, 1);
    }
}
void FileConfirmAnswer6(uint16_t answer)
{
    if (answer == 0) {
        FileDialogPathHook(fileCallbackState.input.data());
        CloseActiveFileView();
    }
}
void FileConfirmAnswer7(uint16_t answer)
{
    if (answer == 0) {
        RecordFileOperation(kFileScreenA, 1);
    }
}
void FileConfirmAnswer8(uint16_t answer)
{
    if (answer == 0) {
        RecordFileOperation(kFileScreenB, 2);
    }
}
void FileConfirmAnswer9(uint16_t answer)
{
    if (answer == 0) {
        FileDialogSelectHook(FileCallbackCursor(kFileScreenB), fileCallbackState.selection.data());
        CloseActiveFileView();
    }
}
void FileConfirmAnswer10(uint16_t answer)
{
    if (answer == 0) {
        RecordFileOperation(kFileScreenB, 1);
    }
}
void FileConfirmAnswer11(uint16_t answer)
{
    if (answer == 0) {
        RecordFileOperation(kFileScreenB, 1);
    }
}

using FileConfirmAnswer = void (*)(uint16_t);
constexpr std::array<FileConfirmAnswer, 11> kFileConfirmAnswers = {
    FileConfirmAnswer1, FileConfirmAnswer2, FileConfirmAnswer3, FileConfirmAnswer4,
    FileConfirmAnswer5, FileConfirmAnswer6, FileConfirmAnswer7, FileConfirmAnswer8,
    FileConfirmAnswer9, FileConfirmAnswer10, FileConfirmAnswer11};

// The answer number of each receiver: "Copy Exec" 2, "Move Exec" 3, "Delete"
// of A 5 and of B 10; answer 6 has two receivers.
constexpr std::array<int32_t, kFileConfirmReceiverCount> kFileConfirmReceiverAnswers = {1, 2, 3, 4,  5, 6,
                                                                                        6, 7, 8, 9, 10, 11};
constexpr int32_t kFileReceiverCopyExec = 1;
constexpr int32_t kFileReceiverMoveExec = 2;
constexpr int32_t kFileReceiverDeleteA = 4;
constexpr int32_t kFileReceiverDeleteB = 10;

struct FileConfirmReceivers {
    std::array<AlertReceiverRecord, kFileConfirmReceiverCount> records{};
    std::array<TReceiveAlert*, kFileConfirmReceiverCount> receivers{};
    FileConfirmReceivers()
    {
        for (size_t i = 0; i < records.size(); ++i) {
            records[i].callback = kFileConfirmAnswers[static_cast<size_t>(kFileConfirmReceiverAnswers[i] - 1)];
            // Static screens are never freed while the program runs.
            receivers[i] = new TReceiveAlert(&records[i]);
        }
    }
};

FileConfirmReceivers& GetFileConfirmReceivers()
{
    static FileConfirmReceivers* receivers = new FileConfirmReceivers();
    return *receivers;
}

void OpenFileConfirmation(int32_t receiver)
{
    if (fileCallbackState.alert == nullptr) {
        return;
    }
    fileCallbackState.alert->SetReceiver(GetFileConfirmReceiver(receiver));
    fileCallbackState.alert->Open(0);
}

} // namespace

void SelectFileAccessorLocation(int32_t key, int32_t order, TFileAccessor* accessor)
{
    fileCallbackState.sortKey = key;
    fileCallbackState.sortOrder = order;
    if (accessor != nullptr) {
        accessor->SortEntries(key, order);
    }
}

int32_t GetRememberedSortKey()
{
    return fileCallbackState.sortKey;
}

int32_t GetRememberedSortOrder()
{
    return fileCallbackState.sortOrder;
}

int32_t FileDialogAHasMarks()
{
    return FileCallbackMarkedMoreThan(kFileScreenA, 0);
}

int32_t FileDialogAHasSeveralMarks()
{
    return FileCallbackMarkedMoreThan(kFileScreenA, 1);
}

int32_t FileDialogBHasMarks()
{
    return FileCallbackMarkedMoreThan(kFileScreenB, 0);
}

int32_t FileDialogBHasSeveralMarks()
{
    return FileCallbackMarkedMoreThan(kFileScreenB, 1);
}

void CopyFileInputBuffer(char* buffer, size_t size)
{
    CopyFileCallbackText(buffer, size, fileCallbackState.input);
}

void CopyFileSelectionBuffer(char* buffer, size_t size)
{
    CopyFileCallbackText(buffer, size, fileCallbackState.selection);
}

void ClearFileInputBuffer()
{
    fileCallbackState.input.fill('\0');
}

void SetInputAndNotify(const char* text)
{
    StoreFileCallbackText(fileCallbackState.input, text);
    FileOperationHook(fileCallbackState.input.data());
}

void SetInputAndNotifyPath(const char* text)
{
    StoreFileCallbackText(fileCallbackState.input, text);
    FileDialogPathHook(fileCallbackState.input.data());
}

void SetFileDialogASelection(const char* text)
{
    SetFileDialogSelection(kFileScreenA, text, SecondFileDialogSelectHook);
}

void SetFileDialogBSelection(const char* text)
{
    SetFileDialogSelection(kFileScreenB, text, FileDialogSelectHook);
}

void TakeFileDialogASelection(char* buffer, size_t size)
{
    TakeFileDialogSelection(kFileScreenA, buffer, size);
}

void TakeFileDialogBSelection(char* buffer, size_t size)
{
    TakeFileDialogSelection(kFileScreenB, buffer, size);
}

void ChooseFileCopy()
{
    ChooseFileCopyMove(0);
}

void ChooseFileMove()
{
    ChooseFileCopyMove(1);
}

uint8_t GetFileCopyMoveFlag()
{
    return fileCallbackState.copyMove;
}

void SetFileDialogAViewSwitch(uint16_t value)
{
    SetFileDialogViewSwitch(kFileScreenA, value);
}

uint16_t GetFileDialogAViewSwitch()
{
    return GetFileDialogViewSwitch(kFileScreenA);
}

void SetFileDialogBViewSwitch(uint16_t value)
{
    SetFileDialogViewSwitch(kFileScreenB, value);
}

uint16_t GetFileDialogBViewSwitch()
{
    return GetFileDialogViewSwitch(kFileScreenB);
}

void SetFileConfirmationAlert(TAlertView* alert)
{
    fileCallbackState.alert = alert;
}

void ConfirmDeleteInDialogA()
{
    OpenFileConfirmation(kFileReceiverDeleteA);
}

void ConfirmDeleteInDialogB()
{
    OpenFileConfirmation(kFileReceiverDeleteB);
}

void ConfirmCopyExec()
{
    OpenFileConfirmation(kFileReceiverCopyExec);
}

void ConfirmMoveExec()
{
    OpenFileConfirmation(kFileReceiverMoveExec);
}

TReceiveAlert* GetFileConfirmReceiver(int32_t index)
{
    if (index < 0 || index >= kFileConfirmReceiverCount) {
        return nullptr;
    }
    return GetFileConfirmReceivers().receivers[static_cast<size_t>(index)];
}

int32_t GetFileConfirmAnswerNumber(int32_t receiver)
{
    if (receiver < 0 || receiver >= kFileConfirmReceiverCount) {
        return 0;
    }
    return kFileConfirmReceiverAnswers[static_cast<size_t>(receiver)];
}

void AnswerDeleteCurrentDirectory(uint16_t answer)
{
    if (answer != 0) {
        return;
    }
    TFileAccessor* const accessor = FileCallbackAccessor(kFileScreenA);
    if (accessor == nullptr) {
        return;
    }
    char folder[kFileCallbackBufferBytes] = {};
    accessor->CopyCurrentPath(folder, sizeof folder);
    accessor->SetPendingOperation(4);
    FileOperationHook(folder);
}

const char* GetFileInputBuffer()
{
    return fileCallbackState.input.data();
}

const char* GetFileSelectionBuffer()
{
    return fileCallbackState.selection.data();
}

void FileDialogSelectHook(int32_t /*index*/, const char* /*name*/) {}

void SecondFileDialogSelectHook(int32_t /*index*/, const char* /*name*/) {}

void FileDialogPathHook(const char* /*path*/) {}

void FileOperationHook(const char* /*path*/) {}
