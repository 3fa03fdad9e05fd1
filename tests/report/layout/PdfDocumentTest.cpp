#include "support/report/layout/LayoutTestSupport.h"
#include "report/layout/Pdf10gEventMapping.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gPageFooter.h"
#include "report/layout/Pdf10gPageHeader.h"
#include "report/layout/Pdf10gQntrLogo.h"
#include "report/layout/Pdf10gText.h"
#include "report/layout/PdfDocument.h"

#include <cstdio>

namespace lumidoc::report::test {
namespace {

class PdfDocumentTest : public LayoutTest {
protected:
    // Places a footer on the page's bottom as the composer does.
    static void AddFooter(CPdf10gPage& page, CPdf10gPageFooter& footer)
    {
        Pdf10gRect cursor;
        page.GetLayoutCursor(cursor, 1);
        footer.SetFrame(cursor.left, cursor.bottom, cursor.right, cursor.top);
        footer.LayoutFooter();
        page.AddChild(&footer);
        page.FitChild(&footer);
    }
};

TEST_F(PdfDocumentTest, ANewDocumentHasOnePdfPageAndNoLayoutPages)
{
    PdfDocument document;
    EXPECT_EQ(document.IsValid(), 0);
    ASSERT_NE(document.GetFile(), nullptr);
    EXPECT_EQ(document.GetFile()->GetPageCount(), 1u);
    EXPECT_EQ(document.GetPageCount(), 0);
    EXPECT_EQ(document.GetPage(0), nullptr);
    EXPECT_EQ(document.SaveToFile(nullptr), -1);

    EXPECT_EQ(document.AddPage(), 0);
    EXPECT_EQ(document.AddPage(), 1);
    EXPECT_EQ(document.GetPage(-1), nullptr);
    EXPECT_EQ(document.GetPage(2), nullptr);
    CPdf10gPage* page = document.GetPage(1);
    ASSERT_NE(page, nullptr);
    const Pdf10gRect frame = FrameOf(*page);
    EXPECT_EQ(frame.left, 15.0F);
    EXPECT_EQ(frame.bottom, 15.0F);
    EXPECT_EQ(frame.right, 580.0F);
    EXPECT_EQ(frame.top, 826.0F);
    Pdf10gRect cursor;
    page->GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.top, 826.0F);
    // Layout pages add no PDF pages.
    EXPECT_EQ(document.GetFile()->GetPageCount(), 1u);
    document.DrawPage(nullptr);
    EXPECT_EQ(document.GetFile()->GetPageCount(), 1u);
}

TEST_F(PdfDocumentTest, ThreePagesDrawnAfterResetMakeAThreePageA4File)
{
    PdfDocument document;
    CPdf10gText texts[3];
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(document.AddPage(), i);
        document.GetPage(i)->AddChild(&texts[i]);
    }
    // A report drawn before, then reset for the next one.
    document.DrawPage(document.GetPage(0));
    document.DrawPage(document.GetPage(1));
    document.Reset();
    EXPECT_EQ(document.GetFile()->GetPageCount(), 1u);
    for (int32_t i = 0; i < 3; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "Page%d", i + 1);
        texts[i].SetFrame(100.0F, 700.0F, 300.0F, 720.0F);
        texts[i].SetText(text, sizeof text);
        document.DrawPage(document.GetPage(i));
    }
    EXPECT_EQ(document.GetFile()->GetPageCount(), 3u);
    const std::string path = folder_.Path("three.pdf");
    ASSERT_EQ(document.SaveToFile(path.c_str()), 0);
    LUMIDOC_SKIP_WITHOUT("pdfinfo");
    const ToolResult info = RunTool({"pdfinfo", path});
    EXPECT_EQ(PdfInfoField(info.out, "Pages"), "3");
    EXPECT_EQ(PdfInfoField(info.out, "Page size"), "595 x 841 pts (A4)");
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    for (int page = 0; page < 3; ++page) {
        const std::string text = "Page" + std::to_string(page + 1);
        EXPECT_NE(FindWord(words, text, page), nullptr) << text;
    }
}

TEST_F(PdfDocumentTest, LayoutPagesAndResetKeepTheFootersBand)
{
    PdfDocument document;
    document.AddPage();
    CPdf10gPage* page = document.GetPage(0);
    CPdf10gPageFooter footer;
    AddFooter(*page, footer);
    CPdf10gText body;
    body.SetFrame(15.0F, 700.0F, 580.0F, 720.0F);
    page->AddChild(&body);
    page->FitChild(&body);

    document.LayoutPages();
    EXPECT_EQ(FrameOf(*page).bottom, 35.0F);
    EXPECT_EQ(FrameOf(*page).top, 826.0F);
    Pdf10gRect cursor;
    page->GetLayoutCursor(cursor, 0);
    EXPECT_EQ(cursor.top, 826.0F);
    EXPECT_EQ(cursor.bottom, 35.0F);

    body.SetText("Body", 5);
    document.Reset();
    EXPECT_EQ(FrameOf(*page).bottom, 35.0F);
    EXPECT_STREQ(body.GetText(), "");
    EXPECT_EQ(page->GetMargin(CPdf10gComponent::kSideTop), 0.0F);
    EXPECT_EQ(FrameOf(footer).bottom, 15.0F);
}

TEST_F(PdfDocumentTest, ALatchedErrorStopsSavingUntilReset)
{
    PdfDocument document;
    document.GetFile()->RaiseError(HPDF_INVALID_JPEG_DATA, 0);
    const std::string path = folder_.Path("error.pdf");
    EXPECT_EQ(document.SaveToFile(path.c_str()), static_cast<int32_t>(HPDF_INVALID_JPEG_DATA));
    EXPECT_FALSE(FileExists(path));
    document.Reset();
    EXPECT_EQ(document.SaveToFile(path.c_str()), 0);
    EXPECT_TRUE(FileExists(path));
}

TEST_F(PdfDocumentTest, ClearPagesDeletesThePages)
{
    // The pages are owned: the leak checker of the sanitizer build sees any
    // that ClearPages leaves behind.
    PdfDocument document;
    for (int32_t i = 0; i < 4; ++i) {
        document.AddPage();
    }
    document.ClearPages();
    EXPECT_EQ(document.GetPageCount(), 0);
    EXPECT_EQ(document.GetPage(0), nullptr);
    document.ClearPages();
    EXPECT_EQ(document.AddPage(), 0);
    document.SaveAllocationMark();
}

// A page as the composer builds it once and fills it for a report: header
// with logo, footer, a titled 7 x 2 panel and an event map.
TEST_F(PdfDocumentTest, AComposedPageSavesReadsAndRendersWithTheFooterRule)
{
    PdfDocument document;
    ASSERT_EQ(document.AddPage(), 0);
    CPdf10gPage* page = document.GetPage(0);
    CPdf10gPageHeader header;
    CPdf10gQntrLogo logo;
    header.AddChild(&logo);
    page->AddChild(&header);
    CPdf10gPageFooter footer;
    AddFooter(*page, footer);
    CPdf10gText title;
    page->AddChild(&title);
    CPdf10gListPanel panel;
    panel.SetRowCount(7);
    panel.SetColumnCount(2, -1);
    panel.BuildCells();
    page->AddChild(&panel);
    CPdf10gEventMapping map;
    map.BuildCells();
    page->AddChild(&map);
    document.SaveAllocationMark();
    document.Reset();

    // One report.
    document.LayoutPages();
    header.SetBorder(CPdf10gComponent::kSideBottom, true);
    Pdf10gRect cursor;
    page->GetLayoutCursor(cursor, 1);
    header.SetFrame(cursor.left, cursor.bottom, cursor.right, cursor.top);
    Pdf10gRect headerCursor;
    header.GetLayoutCursor(headerCursor, 1);
    logo.SetFrame(headerCursor.left, headerCursor.bottom, headerCursor.right, headerCursor.top);
    page->FitChild(&header);

    title.SetFontSizeCode(2);
    title.SetBackColor(3);
    title.SetBorder(CPdf10gComponent::kSideAll, true);
    title.SetAlign(1, 0);
    title.SetText("Measure Conditions", 128);
    page->GetLayoutCursor(cursor, 1);
    title.SetFrame(cursor.left + 10.0F, cursor.top - title.GetPreferredHeight(), cursor.right - 10.0F, cursor.top);
    page->FitChild(&title);

    page->GetLayoutCursor(cursor, 1);
    panel.SetFrame(cursor.left, cursor.top - 200.0F, cursor.right, cursor.top);
    panel.SetBorder(CPdf10gComponent::kSideAll, true);
    panel.SetBodyAlign(1, 0);
    panel.LayoutCells();
    const char* const labels[7] = {"Wavelength:", "Pulse:", "Range:", "Averaging:", "Resolution:", "IOR:", "Loss:"};
    const char* const values[7] = {"1310nm", "1us", "10km", "30s", "1m", "1.4675", "0.2dB/km"};
    for (int32_t row = 0; row < 7; ++row) {
        ASSERT_EQ(panel.SetCellText(row, 0, labels[row], 128), 0);
        ASSERT_EQ(panel.SetCellText(row, 1, values[row], 128), 0);
    }
    page->FitChild(&panel);

    auto data = std::make_unique<PdfEventMapData>();
    data->count = 4;
    for (int32_t i = 0; i < 4; ++i) {
        data->distances[i] = i * 250000;
        data->iconKinds[i] = i;
        data->judgements[i] = 0;
        std::snprintf(data->distanceTexts[i], sizeof data->distanceTexts[i], "%d.500km", i);
    }
    data->fibreLength = 750000;
    data->drawCount = 3;
    map.SetEventMapData(*data);
    page->GetLayoutCursor(cursor, 1);
    map.SetFrame(cursor.left, cursor.bottom, cursor.right, cursor.top);
    page->FitChild(&map);
    EXPECT_TRUE(page->GetFitFlag());
    EXPECT_GT(FrameOf(map).bottom, 100.0F);
    footer.SetPageNumber(1, 1);

    document.DrawPage(page);
    const std::string path = folder_.Path("composed.pdf");
    ASSERT_EQ(document.SaveToFile(path.c_str()), 0);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(path);
    for (const char* text : {"Measure", "Conditions", "Wavelength:", "1310nm", "IOR:", "0.2dB/km", "1/1"}) {
        EXPECT_NE(FindWord(words, text), nullptr) << text;
    }
    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    const Raster raster = Render(path, 0, 72);
    EXPECT_EQ(raster.exitCode, 0);
    EXPECT_EQ(raster.err, "");
    ASSERT_EQ(raster.width, 595);
    ASSERT_EQ(raster.height, static_cast<int>(kPageHeight));
    const auto grey = [&raster](int x, int y) {
        const uint8_t* pixel = raster.At(x, y);
        return (pixel[0] + pixel[1] + pixel[2]) / 3;
    };
    // The footer's rule at y = 35: the darkest row within a pixel of row 841 - 35.
    int rule = raster.height - 35;
    for (const int row : {rule - 1, rule + 1}) {
        if (grey(300, row) < grey(300, rule)) {
            rule = row;
        }
    }
    for (int x = 16; x <= 579; ++x) {
        EXPECT_LT(grey(x, rule), 64) << x;
        EXPECT_EQ(grey(x, rule - 3), 255) << x;
        EXPECT_EQ(grey(x, rule + 3), 255) << x;
    }
    EXPECT_GT(grey(13, rule), 200);
    EXPECT_GT(grey(582, rule), 200);
}

} // namespace
} // namespace lumidoc::report::test
