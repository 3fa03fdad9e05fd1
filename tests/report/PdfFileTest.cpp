/*
 * Checks the life of a CPdfFile: its first page, adding and selecting pages, saving, error
 * handling and Reset. Text, line and image objects are created on a file and painted into it, and
 * a library error they cause is latched in that file. From then on drawing, adding pages and
 * saving fail with the same code until Reset starts a new document. With a handler supplied by the
 * caller, errors go there and the latch stays at 0.
 */
#include "support/report/PdfTestSupport.h"

#include "report/pdf/PdfFile.h"
#include "report/pdf/PdfFontCode.h"
#include "report/pdf/PdfImage.h"
#include "report/pdf/PdfLine.h"
#include "report/pdf/PdfText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace lumidoc::report::test {
namespace {

class PdfFileTest : public ::testing::Test {
protected:
    void SetUp() override { SetPdfFontCode(0); }

    TempFolder folder_;
};

TEST_F(PdfFileTest, NewFileHoldsOneCurrentA4PageAndSavesIt)
{
    CPdfFile file;
    // The result reads like a status code: a usable new file gives 0.
    EXPECT_EQ(file.IsValid(), 0);
    ASSERT_EQ(file.GetPageCount(), 1u);
    EXPECT_EQ(file.GetCurrentPageIndex(), 0);
    EXPECT_NE(file.GetCurrentPage(), nullptr);
    EXPECT_EQ(file.GetLastError().errorCode, 0u);

    const std::string path = folder_.Path("new.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    LUMIDOC_SKIP_WITHOUT("pdfinfo");
    const ToolResult info = RunTool({"pdfinfo", path});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(PdfInfoField(info.out, "Pages"), "1");
    EXPECT_EQ(PdfInfoField(info.out, "Page size"), "595 x 841 pts (A4)");
    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    const Raster page = Render(path, 0, 72);
    EXPECT_EQ(page.exitCode, 0);
    EXPECT_EQ(page.err, "");
    EXPECT_EQ(page.width, 595);
}

TEST_F(PdfFileTest, AddPageAppendsNamedPagesAndSelectPageMovesWithinThem)
{
    CPdfFile file;
    // AddPage returns the index of the new page; the page made with the file already has index 0.
    EXPECT_EQ(file.AddPage("second"), 1u);
    EXPECT_EQ(file.AddPage(), 2u);
    ASSERT_EQ(file.GetPageCount(), 3u);
    EXPECT_STREQ(file.GetPageEntry(1)->name.Get(), "second");
    EXPECT_EQ(file.GetPageEntry(1)->name.length, 6);
    EXPECT_STREQ(file.GetPageEntry(2)->name.Get(), "");

    struct Step {
        int32_t which;
        uint16_t expected;
    };
    // The steps build on each other, each starting from the page the one before selected. Going on
    // from the last page stays at 2, and 7, beyond the three pages, leaves 2 selected as well.
    const Step steps[] = {{CPdfFile::kFirstPage, 0}, {CPdfFile::kNextPage, 1}, {CPdfFile::kNextPage, 2},
                          {CPdfFile::kNextPage, 2}, {7, 2},                    {CPdfFile::kLastPage, 2}};
    for (const Step& step : steps) {
        file.SelectPage(step.which);
        EXPECT_EQ(file.GetCurrentPageIndex(), step.expected) << "which " << step.which;
        EXPECT_EQ(file.GetCurrentPage(), file.GetPageEntry(step.expected)->page);
    }
}

TEST_F(PdfFileTest, LibraryErrorIsLatchedUntilResetAndNoFileIsWritten)
{
    CPdfFile file;
    const std::string path = folder_.Path("error.pdf");
    {
        CPdfText text(&file);
        // Any library error would do; an oversized font is an easy one to cause, and it is raised
        // only once the text is painted.
        text.SetFontSize(700.0F); // the library takes sizes up to 600
        text.SetText("too big");
        text.Paint();
    }
    EXPECT_EQ(file.GetLastError().errorCode, static_cast<uint32_t>(HPDF_PAGE_INVALID_FONT_SIZE));

    // Later primitives and pages neither draw nor replace the latched error.
    const uint64_t serial = file.GetDocumentSerial();
    CPdfText later(&file);
    later.SetText("later");
    later.Paint();
    CPdfLine line(&file);
    line.Paint();
    EXPECT_EQ(later.MeasureWidth("later"), 0.0F);
    // With an error latched, AddPage returns the error code in place of an index, so callers must
    // not use the result as a page index unchecked. 0x1050 is the code latched above.
    EXPECT_EQ(file.AddPage(), 0x1050u);
    EXPECT_EQ(file.GetPageCount(), 1u);
    EXPECT_EQ(file.GetLastError().errorCode, 0x1050u);

    EXPECT_EQ(file.SaveToFile(path.c_str()), 0x1050u);
    EXPECT_FALSE(FileExists(path));

    EXPECT_EQ(file.Reset(), 0u);
    EXPECT_EQ(file.GetLastError().errorCode, 0u);
    EXPECT_EQ(file.GetPageCount(), 1u);
    // The CPdfFile object is the same, but the serial changes with the document, which lets code
    // that keeps handles tell the two apart.
    EXPECT_NE(file.GetDocumentSerial(), serial);
    CPdfText fresh(&file);
    fresh.SetRect(50.0F, 700.0F, 100.0F, 12.0F);
    fresh.SetText("after reset");
    fresh.Paint();
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    LUMIDOC_SKIP_WITHOUT("pdfinfo");
    EXPECT_EQ(PdfInfoField(RunTool({"pdfinfo", path}).out, "Pages"), "1");
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    // Eleven letters and the line end make 12 characters; the cut drops what pdftotext adds after
    // them, such as the form feed that ends a page.
    EXPECT_EQ(RunTool({"pdftotext", path, "-"}).out.substr(0, 12), "after reset\n");
}

TEST_F(PdfFileTest, ResetKeepsEveryStreamCompressed)
{
    CPdfFile file;
    // Reset replaces the document, so the compression setting must hold for the new one too and
    // not just for the one made by the constructor.
    file.Reset();
    CPdfLine line(&file);
    line.SetEnd(100.0F, 100.0F);
    line.Paint();
    const std::string path = folder_.Path("reset.pdf");
    ASSERT_EQ(file.SaveToFile(path.c_str()), 0u);
    const std::string pdf = ReadFile(path);
    EXPECT_NE(pdf.find("/FlateDecode"), std::string::npos);
    // The line operator is readable only after PageContent has unpacked the stream.
    EXPECT_NE(PageContent(path).find("100 100 l"), std::string::npos);
}

TEST_F(PdfFileTest, MissingJpegLatchesAnErrorAndNothingIsSaved)
{
    CPdfFile file;
    CPdfImage image(&file);
    EXPECT_EQ(image.LoadJpegFile(folder_.Path("missing.jpg").c_str()), nullptr);
    EXPECT_NE(file.GetLastError().errorCode, 0u);
    const std::string path = folder_.Path("image.pdf");
    // Saving reports the code of the earlier load error, not one of its own, and creates no file.
    EXPECT_EQ(file.SaveToFile(path.c_str()), file.GetLastError().errorCode);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(PdfFileTest, SavingReplacesAnExistingFileOnlyWhenTheWholeDocumentIsWritten)
{
    const std::string path = folder_.Path("report.pdf");
    WriteFile(path, "old report");
    CPdfFile failing;
    CPdfText text(&failing);
    text.SetFontSize(0.0F);
    text.Paint();
    // A document with a latched error must leave the old report untouched, so the target may not
    // be opened for writing before the document is known to be good.
    EXPECT_NE(failing.SaveToFile(path.c_str()), 0u);
    EXPECT_EQ(ReadFile(path), "old report");

    CPdfFile good;
    EXPECT_EQ(good.SaveToFile(path.c_str()), 0u);
    EXPECT_EQ(ReadFile(path).substr(0, 5), "%PDF-");
    // Nothing but the report is left in the folder (no temporary file).
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);

    // A missing parent folder and a null path give the same open error; neither is allowed to
    // crash.
    EXPECT_EQ(good.SaveToFile(folder_.Path("no/such/folder.pdf").c_str()), static_cast<uint32_t>(HPDF_FILE_OPEN_ERROR));
    EXPECT_EQ(good.SaveToFile(nullptr), static_cast<uint32_t>(HPDF_FILE_OPEN_ERROR));
}

TEST_F(PdfFileTest, GivenErrorHandlerReceivesTheLibraryErrors)
{
    struct Seen {
        // The handler is a plain function pointer, so the lambda cannot capture anything and
        // reaches this list through the user data pointer. The list is declared before the file
        // and therefore outlives it.
        std::vector<HPDF_STATUS> errors;
    } seen;
    const auto handler = [](HPDF_STATUS error, HPDF_STATUS, void* userData) {
        static_cast<Seen*>(userData)->errors.push_back(error);
    };
    CPdfFile file(handler, &seen);
    CPdfText text(&file);
    text.SetFontSize(-1.0F);
    text.Paint();
    ASSERT_FALSE(seen.errors.empty());
    EXPECT_EQ(seen.errors[0], static_cast<HPDF_STATUS>(HPDF_PAGE_INVALID_FONT_SIZE));
    // The file's own latch is not used with a caller's handler.
    EXPECT_EQ(file.GetLastError().errorCode, 0u);
}

} // namespace
} // namespace lumidoc::report::test
