// The file-print kind: each marked file of the listing is chosen once, in
// listing order, and the run ends when none is left.

#include "support/grams/file/FileGramWorld.h"
#include "support/grams/sync/AreaRequestSupport.h"

#include "grams/print/FilePrintGrams.h"
#include "grams/print/PrintPrintGram.h"

namespace {

using lumidoc::test::SetOn;

// The file-print task's container beside the file world's listing of the
// source folder, which holds twelve files.
class FilePrintGramsTest : public filegramtest::FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        RegisterPrintKindGrams();
        for (int i = 0; i < 12; ++i) {
            lumidoc::util::test::WriteHostFile(SourceHost("T" + std::to_string(10 + i) + ".SOR"), "x");
        }
        ListSource();
        filePrint_ = std::make_unique<CGramOfFilePrint>();
    }
    void TearDown() override
    {
        filePrint_.reset();
        FileGramWorld::TearDown();
    }
    static int32_t Cursor() { return GetFileDialogCursor().GetCursor(); }
    static int32_t Marked() { return GetFirstFileAccessor()->GetMarkedCount(); }

    std::unique_ptr<CGramOfFilePrint> filePrint_;
};

TEST_F(FilePrintGramsTest, MarkedFilesAreVisitedOnceInListingOrder)
{
    // The files at positions 2, 5 and 9 of the files listed.
    const int32_t first = EntryOf("T10.SOR");
    ASSERT_GE(first, 0);
    for (const int32_t n : {first + 9, first + 2, first + 5}) {
        ASSERT_EQ(GetFirstFileAccessor()->SetEntryMark(n, 1), 0);
    }
    ASSERT_EQ(Marked(), 3);
    EXPECT_EQ(SetOn(*filePrint_, kAreaPrint, 3, 0), 0);
    EXPECT_EQ(Cursor(), first + 2);
    EXPECT_EQ(Marked(), 2);
    // A failed print does not stop the run.
    EXPECT_EQ(SetOn(*filePrint_, kAreaNotify, 40, 752), 0);
    EXPECT_EQ(Cursor(), first + 5);
    EXPECT_EQ(SetOn(*filePrint_, kAreaNotify, 40, 0), 0);
    EXPECT_EQ(Cursor(), first + 9);
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(SetOn(*filePrint_, kAreaNotify, 40, 0), kFilePrintRunEnded);
    EXPECT_EQ(Cursor(), first + 9);
}

TEST_F(FilePrintGramsTest, WithoutMarksTheFileUnderTheCursorIsPrintedAlone)
{
    GetFileDialogCursor().SetCursor(4);
    EXPECT_EQ(SetOn(*filePrint_, kAreaPrint, 3, 0), 0);
    EXPECT_EQ(Cursor(), 4);
    EXPECT_EQ(SetOn(*filePrint_, kAreaNotify, 40, 0), kFilePrintRunEnded);
}

TEST_F(FilePrintGramsTest, OtherRequestsLeaveTheListingAlone)
{
    ASSERT_EQ(GetFirstFileAccessor()->SetEntryMark(EntryOf("T13.SOR"), 1), 0);
    EXPECT_EQ(SetOn(*filePrint_, kAreaNotify, 22, 0), 0);
    EXPECT_EQ(SetOn(*filePrint_, kAreaNotify, 41, 0), 0);
    EXPECT_EQ(SetOn(*filePrint_, kAreaFile, 4, 0), 0);
    EXPECT_EQ(SetOn(*filePrint_, kAreaPrint, 2, 0), 0);
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Cursor(), 0);
    EXPECT_EQ(filePrint_->GetFileGram(), nullptr);
}

} // namespace
