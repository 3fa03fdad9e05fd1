/*
 * Checks the callbacks behind the file dialogs: answering an alert stores an operation word in the
 * accessor of one of two screens, and typed text, selections and sort choices go through shared
 * buffers and remembered values. This state outlives a single call and even a test, so the tests
 * set the words and buffers they depend on before reading them.
 */
#include "widgets/FileDialogCallbacks.h"

#include "fileio/accessor/FileAccessor.h"
#include "widgets/AlertView.h"
#include "widgets/FileScreens.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TFileAccessor& FileCallbacksAccessor(int32_t screen)
{
    // The screens have to be built before a dialog can be fetched. The reference points into the
    // dialog, so the caller does not own the accessor.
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
        // Both words are cleared for each row, so one left by the previous receiver cannot pass
        // for a new one.
        a.SetPendingOperation(0);
        b.SetPendingOperation(0);
        TReceiveAlert* const receiver = GetFileConfirmReceiver(row.receiver);
        ASSERT_NE(receiver, nullptr);
        // Answer 1 is cancel and must leave both words at 0; answer 0 is OK and sets the word in
        // the target accessor alone.
        receiver->OnAlertAnswer(1, 0);
        EXPECT_EQ(a.GetPendingOperation(), 0) << row.receiver;
        EXPECT_EQ(b.GetPendingOperation(), 0) << row.receiver;
        receiver->OnAlertAnswer(0, 0);
        TFileAccessor& target = row.screen == 0 ? a : b;
        TFileAccessor& other = row.screen == 0 ? b : a;
        EXPECT_EQ(target.GetPendingOperation(), row.word) << row.receiver;
        EXPECT_EQ(other.GetPendingOperation(), 0) << row.receiver;
    }
    EXPECT_EQ(GetFileConfirmReceiver(12), nullptr);
    // Receivers 5 and 6 share answer number 6, so the number cannot be taken as the index plus
    // one.
    EXPECT_EQ(GetFileConfirmAnswerNumber(5), 6);
    EXPECT_EQ(GetFileConfirmAnswerNumber(6), 6);
    a.SetPendingOperation(0);
    AnswerDeleteCurrentDirectory(1);
    EXPECT_EQ(a.GetPendingOperation(), 0);
    AnswerDeleteCurrentDirectory(0);
    EXPECT_EQ(a.GetPendingOperation(), 4);
    a.SetPendingOperation(0);
}

TEST(FileDialogCallbacksTest, SharedBuffersAreBoundedAndTerminated)
{
    const std::string longText(1000, 'n');
    SetInputAndNotify(longText.c_str());
    EXPECT_EQ(std::string(GetFileInputBuffer()), std::string(kFileCallbackBufferBytes - 1, 'n'));
    char small[8];
    CopyFileInputBuffer(small, sizeof small);
    // Eight bytes hold seven characters and the terminator.
    EXPECT_EQ(std::string(small), "nnnnnnn");
    ClearFileInputBuffer();
    EXPECT_EQ(GetFileInputBuffer()[0], '\0');
    SetInputAndNotifyPath("C:\\DATA");
    // The path setter writes to the same buffer as the text setter, and its seven characters just
    // fit.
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
    EXPECT_EQ(FileDialogAHasMarks(), a.GetMarkedCount() > 0 ? 1 : 0);
    // Without an installed alert the action buttons open nothing.
    ConfirmCopyExec();
}

} // namespace
