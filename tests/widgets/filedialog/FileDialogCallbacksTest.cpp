/*
 * Checks the free functions that connect alerts, buttons and shared buffers to the two file
 * dialogs. An action button gives the installed alert a receiver and opens it; the receiver's
 * answer then leaves an operation word in one dialog's accessor. The copy or move choice, the
 * remembered sort, the text buffers and the accessors outlive a single test, so several tests put
 * values back before they end.
 */
#include "widgets/filedialog/FileDialogCallbacks.h"

#include "fileio/accessor/FileAccessor.h"
#include "widgets/dialogs/AlertView.h"
#include "widgets/filedialog/FileDialog.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each call builds the screens again, and the first test keeps using the reference from its first
// call after the second one. The tests therefore rely on a repeated build leaving the accessors in
// place.
TFileAccessor& FileCallbacksAccessor(int32_t screen)
{
    BuildFileScreens();
    return *GetFileScreenDialog(screen)->GetAccessor();
}

TEST(FileDialogCallbacksTest, CancelChangesNoAccessorWordAndOkSetsIt)
{
    TFileAccessor& a = FileCallbacksAccessor(0);
    TFileAccessor& b = FileCallbacksAccessor(1);
    ASSERT_NE(&a, &b);
    // Receiver index -> the accessor (0 = A, 1 = B) and the word OK leaves.
    static const struct {
        int32_t receiver;
        int32_t screen;
        int32_t word;
    } kAnswers[] = {{1, 1, 2}, {2, 1, 3}, {4, 0, 1}, {7, 0, 1}, {8, 1, 2}, {10, 1, 1}, {11, 1, 1}};
    for (const auto& row : kAnswers) {
        // Both words are cleared for each row, since the row before left one set, and a stale word
        // would look like an answer of this row.
        a.SetPendingOperation(0);
        b.SetPendingOperation(0);
        TReceiveAlert* const receiver = GetFileConfirmReceiver(row.receiver);
        ASSERT_NE(receiver, nullptr);
        // Answer 1 is cancel and 0 is OK. Receiver 2, for example, leaves both words at 0 on
        // cancel, then sets 3 in B and leaves A at 0.
        receiver->OnAlertAnswer(1, 0);
        EXPECT_EQ(a.GetPendingOperation(), 0) << row.receiver;
        EXPECT_EQ(b.GetPendingOperation(), 0) << row.receiver;
        receiver->OnAlertAnswer(0, 0);
        TFileAccessor& target = row.screen == 0 ? a : b;
        TFileAccessor& other = row.screen == 0 ? b : a;
        EXPECT_EQ(target.GetPendingOperation(), row.word) << row.receiver;
        EXPECT_EQ(other.GetPendingOperation(), 0) << row.receiver;
    }
    // Index 11 is answered above, and 12 is past the end, which gives null. Receivers 5 and 6
    // carry the same answer number, so that number doesn't identify a receiver.
    EXPECT_EQ(GetFileConfirmReceiver(12), nullptr);
    EXPECT_EQ(GetFileConfirmAnswerNumber(5), 6);
    EXPECT_EQ(GetFileConfirmAnswerNumber(6), 6);
    a.SetPendingOperation(0);
    // Called directly, the answer function follows the same convention: 1 changes nothing, 0 sets
    // word 4 in A.
    AnswerDeleteCurrentDirectory(1);
    EXPECT_EQ(a.GetPendingOperation(), 0);
    AnswerDeleteCurrentDirectory(0);
    EXPECT_EQ(a.GetPendingOperation(), 4);
    a.SetPendingOperation(0);
}

TEST(FileDialogCallbacksTest, SharedBuffersAreBoundedAndTerminated)
{
    // The text must stay longer than the shared buffer can hold, or nothing would be cut. What
    // remains is the buffer size less one for the terminator.
    const std::string longText(1000, 'n');
    SetInputAndNotify(longText.c_str());
    EXPECT_EQ(std::string(GetFileInputBuffer()), std::string(kFileCallbackBufferBytes - 1, 'n'));
    char small[8];
    CopyFileInputBuffer(small, sizeof small);
    EXPECT_EQ(std::string(small), "nnnnnnn");
    ClearFileInputBuffer();
    EXPECT_EQ(GetFileInputBuffer()[0], '\0');
    // The path has 7 characters and so just fits the 8 bytes with its terminator. It also shows
    // that a new text replaces the old one.
    SetInputAndNotifyPath("C:\\DATA");
    CopyFileInputBuffer(small, sizeof small);
    EXPECT_EQ(std::string(small), "C:\\DATA");

    SetFileDialogBSelection("A.SOR");
    char selection[kFileCallbackBufferBytes];
    CopyFileSelectionBuffer(selection, sizeof selection);
    EXPECT_EQ(std::string(selection), "A.SOR");
}

TEST(FileDialogCallbacksTest, SortIsRememberedAndTheChoiceSetsTheFlag)
{
    TFileAccessor& a = FileCallbacksAccessor(0);
    SelectFileAccessorLocation(2, 1, &a);
    EXPECT_EQ(GetRememberedSortKey(), 2);
    EXPECT_EQ(GetRememberedSortOrder(), 1);
    ChooseFileMove();
    EXPECT_EQ(GetFileCopyMoveFlag(), 1);
    ChooseFileCopy();
    EXPECT_EQ(GetFileCopyMoveFlag(), 0);
    // The expected value is worked out from the accessor itself, so the check holds whatever the
    // listing contains.
    EXPECT_EQ(FileDialogAHasMarks(), a.GetMarkedCount() > 0 ? 1 : 0);
    // Without an installed alert the action buttons open nothing.
    ConfirmCopyExec();
}

// An alert that records how it was opened.
class FileConfirmTestAlert : public TAlertView {
public:
    FileConfirmTestAlert() : TAlertView(&descriptor) {}
    // Records the argument in place of opening, so a test can count the calls without a screen.
    void Open(uint32_t argument) override { opens.push_back(argument); }

    AlertDescriptor descriptor{};
    std::vector<uint32_t> opens;
};

// The receiver index the alert was given, or -1.
int32_t FileConfirmReceiverIndex(const TAlertView& alert)
{
    for (int32_t index = 0; index < kFileConfirmReceiverCount; ++index) {
        if (alert.GetReceiver() == GetFileConfirmReceiver(index)) {
            return index;
        }
    }
    return -1;
}

TEST(FileDialogCallbacksTest, ActionButtonsOpenTheAlertWithTheirOperationsReceiver)
{
    FileConfirmTestAlert alert;
    SetFileConfirmationAlert(&alert);
    // The action and the answer callback its receiver carries.
    const struct {
        void (*action)();
        int32_t answer;
    } kActions[] = {{&ConfirmCopyExec, 2}, {&ConfirmMoveExec, 3}, {&ConfirmDeleteInDialogA, 5},
                    {&ConfirmDeleteInDialogB, 10}};
    for (const auto& row : kActions) {
        // Receiver and record are emptied for each row; otherwise an action that did nothing would
        // pass on what the previous one left.
        alert.SetReceiver(nullptr);
        alert.opens.clear();
        row.action();
        EXPECT_EQ(alert.opens, std::vector<uint32_t>{0}) << row.answer;
        const int32_t receiver = FileConfirmReceiverIndex(alert);
        // Stops the test at -1, before it could be used as a receiver index in the lookup that
        // follows.
        ASSERT_GE(receiver, 0) << row.answer;
        EXPECT_EQ(GetFileConfirmAnswerNumber(receiver), row.answer);
    }
    // The alert is a local object, so it must be uninstalled before the test ends. The same action
    // then opens nothing.
    SetFileConfirmationAlert(nullptr);
    alert.opens.clear();
    ConfirmCopyExec();
    EXPECT_TRUE(alert.opens.empty());
}

TEST(FileDialogCallbacksTest, SharedExecControlAnswersCopyOrMoveByTheChoice)
{
    // Index 2 holds the combined operation, which the choice turns into copy or move. Indexes 0, 1
    // and 3 give their own code whatever the choice is, and index 4, past the row's four entries,
    // gives the code for other.
    const int32_t operations[] = {kFileOperationCopy, kFileOperationMove, kFileOperationCopyOrMove,
                                  kFileOperationDelete};
    const FileDialogRow row{4, nullptr, nullptr, operations};
    const struct {
        void (*choose)();
        int32_t index;
        int32_t code;
    } kCases[] = {
        {&ChooseFileCopy, 2, kFileOperationCopy}, {&ChooseFileMove, 2, kFileOperationMove},
        {&ChooseFileMove, 0, kFileOperationCopy}, {&ChooseFileCopy, 1, kFileOperationMove},
        {&ChooseFileMove, 3, kFileOperationDelete}, {&ChooseFileMove, 4, kFileOperationOther},
    };
    for (const auto& c : kCases) {
        c.choose();
        EXPECT_EQ(FileDialogOperationCode(row, c.index), c.code) << c.index << " flag " << int(GetFileCopyMoveFlag());
    }
    // The choice is shared by the whole program, so it is set back to copy for later tests.
    ChooseFileCopy();
}

TEST(FileDialogCallbacksTest, ViewSwitchTurnsTheDialogsThumbnailsOnAndOff)
{
    BuildFileScreens();
    TFileDialog& a = *GetFileScreenDialog(0);
    TFileDialog& b = *GetFileScreenDialog(1);
    SetFileDialogAViewSwitch(1);
    EXPECT_EQ(a.GetThumbnailMode(), 1);
    EXPECT_EQ(GetFileDialogAViewSwitch(), 1);
    EXPECT_EQ(b.GetThumbnailMode(), 0);
    EXPECT_EQ(GetFileDialogBViewSwitch(), 0);
    // B goes on while A goes off, which shows that neither switch reaches the other dialog. B is
    // still on when it gets the 2, so that value is seen to switch it off.
    SetFileDialogBViewSwitch(1);
    SetFileDialogAViewSwitch(0);
    EXPECT_EQ(a.GetThumbnailMode(), 0);
    EXPECT_EQ(GetFileDialogAViewSwitch(), 0);
    EXPECT_EQ(GetFileDialogBViewSwitch(), 1);
    SetFileDialogBViewSwitch(2); // only 1 switches on
    EXPECT_EQ(b.GetThumbnailMode(), 0);
}

} // namespace
