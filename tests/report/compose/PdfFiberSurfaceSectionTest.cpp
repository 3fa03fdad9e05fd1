/*
 * Looks up the inspection file that lies beside a fibre picture and sets its findings next to the
 * picture on the report page. Two paths are exercised: FindInspectionResult, which yields just the
 * verdict and the CSV path, and the section writer, which reads the same file for the panel of
 * seven rows. The file is a CSV of header lines followed by a table of zones, whose counts are
 * summed per zone and flaw type. The last test runs a whole report to see the verdict reach the
 * judgement icon.
 */
#include "support/report/compose/ReportRunSupport.h"

#include "report/layout/Pdf10gGraph.h"

#include <string>
#include <sys/stat.h>

namespace lumidoc::report::test {
namespace {

using namespace PdfLayoutKey;

class FiberSurfaceTest : public ReportRunTest {
protected:
    // Writes the CSV beside the picture A001.BMP; the picture's path.
    std::string WriteInspection(const std::string& csv, const char* picture = "A001.BMP")
    {
        const std::string path = folder_.Path(picture);
        const std::string name(picture);
        // The extension after the last point is replaced, so both A001.BMP and A001.jpg lead to
        // A001.CSV. Just the CSV is created here; the picture is no more than a path.
        WriteFile(folder_.Path(name.substr(0, name.rfind('.')) + ".CSV"), csv);
        return path;
    }
    int32_t Find(const std::string& picture, std::string& result, std::string& csvPath)
    {
        // Both buffers start as "#", so a lookup that leaves one untouched shows up as "#" and
        // cannot pass for an empty result.
        char csv[CPdfPageManager::kPathSize] = "#";
        char value[CPdfPageManager::kCellTextSize] = "#";
        // The lookup returns 0 for a usable file, 1 when there is none and -1 when the file is
        // there but cannot be used for this picture.
        const int32_t found = composer_->FindInspectionResult(picture.c_str(), csv, sizeof csv, value, sizeof value);
        result = value;
        csvPath = csv;
        return found;
    }
    // The section on slot 0's page for the picture and its inspection file.
    void WriteSection(const std::string& picture, float left, float right)
    {
        // Both paths are put into the composer directly, without the lookup, so the section can
        // also be written for a CSV that does not exist.
        lumidoc::values::CopyStringBounded(composer_->picturePath_, picture.c_str(), CPdfPageManager::kPathSize);
        const std::string csv = picture.substr(0, picture.rfind('.')) + ".CSV";
        lumidoc::values::CopyStringBounded(composer_->inspectionCsvPath_, csv.c_str(), CPdfPageManager::kPathSize);
        CPdf10gPage& page = FirstPage();
        const Pdf10gRect c = Cursor(page);
        composer_->WriteFiberSurfaceImageSection(gram_.get(), &page, FirstTable(), left, c.bottom, right, c.top);
    }
    CPdf10gListPanel& Panel() { return *composer_->Component<CPdf10gListPanel>(0, kInspectionResults); }
};

// The two core scratch rows add up to 2 + 1 = 3, and the second of them failed. Core defects total
// 3 and cladding defects 1, both passed.
constexpr const char* kSurfaceCoreCsv =
    "BMP File,A001.BMP\n"
    "Result,FAIL\n"
    "Fiber Type,SM\n"
    "Standard,IEC 61300-3-35\n"
    "Area,Type,Min,Max,Count,Result\n"
    "Core,Scratch,0,3,2,P\n"
    "Core,Scratch,3,5,1,F\n"
    "Core,Defect,0,2,3,P\n"
    "Cladding,Defect,0,2,1,P\n";

TEST_F(FiberSurfaceTest, InspectionResultLookup)
{
    struct Case {
        const char* csv;
        const char* picture;
        int32_t found;
        const char* result;
    };
    // A file naming another picture is refused, while one naming none is accepted. Without a
    // closing line feed the result line yields no text, though the file counts as found. The
    // lookup does not strip a carriage return, so the picture name no longer matches. An unknown
    // verdict is refused, and so is one standing after the Area line, where the header has ended.
    // JPG and jpg are taken as equal, BMP and jpg are not.
    const Case cases[] = {
        {"BMP File,A001.BMP\nResult,PASS\n", "A001.BMP", 0, "PASS"},
        {"BMP File,A002.BMP\nResult,PASS\n", "A001.BMP", -1, ""},
        {"BMP File,A001.BMP\nResult,PASS", "A001.BMP", 0, ""},
        {"BMP File,A001.BMP\r\nResult,PASS\r\n", "A001.BMP", -1, ""},
        {"Result,FAIL\n", "A001.BMP", 0, "FAIL"},
        {"Result,maybe\n", "A001.BMP", -1, ""},
        {"Area,Type\nResult,PASS\n", "A001.BMP", -1, ""},
        {"BMP File,A001.JPG\nResult,FAIL\n", "A001.jpg", 0, "FAIL"},
        {"BMP File,A001.BMP\nResult,FAIL\n", "A001.jpg", -1, ""},
    };
    for (const Case& c : cases) {
        const std::string picture = WriteInspection(c.csv, c.picture);
        std::string result;
        std::string csv;
        EXPECT_EQ(Find(picture, result, csv), c.found) << c.csv;
        EXPECT_EQ(result, c.result) << c.csv;
        // The CSV path is handed back whatever the outcome, for refused files too.
        EXPECT_EQ(csv, folder_.Path("A001.CSV"));
    }
}

TEST_F(FiberSurfaceTest, MissingAndOversizedInspectionFiles)
{
    std::string result;
    std::string csv;
    // No file at all gives 1, which keeps it apart from the -1 of an unusable file.
    EXPECT_EQ(Find(folder_.Path("B001.BMP"), result, csv), 1);
    EXPECT_EQ(csv, folder_.Path("B001.CSV"));
    // Instrument paths take "\" as a separator; no extension gets ".CSV".
    EXPECT_EQ(Find("C:\\NOPE\\A001.BMP", result, csv), 1);
    EXPECT_EQ(csv, "C:\\NOPE\\A001.CSV");
    EXPECT_EQ(Find(folder_.Path("PICTURE"), result, csv), 1);
    EXPECT_EQ(csv, folder_.Path("PICTURE.CSV"));
    // A FIFO beside the picture counts as no file (its open would wait for
    // a writer), and a FIFO is no JPEG picture.
    ASSERT_EQ(mkfifo(folder_.Path("F001.CSV").c_str(), 0600), 0);
    EXPECT_EQ(Find(folder_.Path("F001.BMP"), result, csv), 1);
    ASSERT_EQ(mkfifo(folder_.Path("F002.JPG").c_str(), 0600), 0);
    EXPECT_FALSE(CPdfPageManager::IsJpegPictureFile(folder_.Path("F002.JPG").c_str()));

    // A CSV path that would not fit is not cut short.
    EXPECT_EQ(Find(folder_.Path(std::string(255 - folder_.Path().size(), 'P')), result, csv), -1);

    // The valid header is padded to one byte over the size limit, and the whole file is refused
    // even though the verdict stands in its first lines.
    std::string large = "BMP File,A001.BMP\nResult,PASS\n";
    large.resize(1376256 + 1, 'x');
    const std::string picture = WriteInspection(large);
    EXPECT_EQ(Find(picture, result, csv), -1);
    EXPECT_EQ(result, "");
    // At exactly 1376256 bytes the same content is read, so the limit itself is still allowed.
    large.resize(1376256);
    WriteInspection(large);
    EXPECT_EQ(Find(picture, result, csv), 0);
    EXPECT_EQ(result, "PASS");
}

TEST_F(FiberSurfaceTest, ZoneSummariesAndFailedRowsInRed)
{
    const std::string picture = WriteInspection(kSurfaceCoreCsv);
    WriteSection(picture, 30.0F, 300.0F);
    CPdf10gListPanel& panel = Panel();
    EXPECT_EQ(CellText(panel, 0, 0), "File Name:");
    EXPECT_EQ(CellText(panel, 0, 1), "A001.BMP");
    EXPECT_EQ(CellText(panel, 1, 0), "Result:");
    EXPECT_EQ(CellText(panel, 1, 1), "FAIL");
    EXPECT_EQ(CellText(panel, 2, 1), "SM");
    EXPECT_EQ(CellText(panel, 3, 1), "IEC 61300-3-35");
    EXPECT_EQ(CellText(panel, 4, 0), "Core:");
    // The star marks a total that includes a failed row, so 2 + 1 scratches show as *3 while the
    // passed defects carry none.
    EXPECT_EQ(CellText(panel, 4, 1), "Scratch: *3, Defect: 3");
    // A zone that occurs in the file shows 0 for a flaw type it does not list; a zone that does
    // not occur, as in the next row, stays empty.
    EXPECT_EQ(CellText(panel, 5, 1), "Scratch: 0, Defect: 1");
    EXPECT_EQ(CellText(panel, 6, 1), "");
    for (int32_t row = 0; row < 7; ++row) {
        // Colour 9 marks the failed verdict and the one zone with a failed row, in label and value
        // alike; the other rows keep colour 1.
        const int32_t colour = row == 1 || row == 4 ? 9 : 1;
        EXPECT_EQ(CellColor(panel, row, 0), colour) << row;
        EXPECT_EQ(CellColor(panel, row, 1), colour) << row;
    }
    // A one-trace picture: 120 x 90 points, 14 points in from the left edge.
    Pdf10gRect frame;
    composer_->Component<CPdf10gGraph>(0, kFiberImage)->GetFrame(frame);
    EXPECT_FLOAT_EQ(frame.left, 44.0F);
    EXPECT_FLOAT_EQ(frame.right - frame.left, 120.0F);
    EXPECT_FLOAT_EQ(frame.top - frame.bottom, 90.0F);
    // The section has to mark its four parts as placed, or a later page would set them again.
    for (const int32_t key : {kFiberImage, kFiberImageTitle, kInspectionResults, kFiberImageFrame}) {
        EXPECT_TRUE(composer_->IsSectionPlaced(key)) << key;
    }
    EXPECT_STREQ(composer_->Component<CPdf10gText>(0, kFiberImageTitle)->GetText(), "Fiber Surface Image");
}

TEST_F(FiberSurfaceTest, WindowsLineEndsAndTwoTraceLabels)
{
    std::string csv;
    for (const char* p = kSurfaceCoreCsv; *p != '\0'; ++p) {
        // Each line feed gets a carriage return before it. The section reader copes with such line
        // ends, unlike the lookup above.
        if (*p == '\n') {
            csv += '\r';
        }
        csv += *p;
    }
    const std::string picture = WriteInspection(csv);
    // The pass has to be set before the section is written; it brings the one-letter flaw labels
    // and a different picture width.
    composer_->pass_ = ReportPass::kFirstOfTwo;
    WriteSection(picture, 30.0F, 280.0F);
    EXPECT_EQ(CellText(Panel(), 1, 1), "FAIL");
    EXPECT_EQ(CellText(Panel(), 4, 1), "S: *3, D: 3");
    Pdf10gRect frame;
    composer_->Component<CPdf10gGraph>(0, kFiberImage)->GetFrame(frame);
    // 80 / 0.75 is about 106.67 points, compared with a tolerance because the fraction is not
    // exact.
    EXPECT_NEAR(frame.right - frame.left, 80.0F / 0.75F, 0.01F);
}

TEST_F(FiberSurfaceTest, NarrowAreaShowsTheResultOnly)
{
    const std::string picture = WriteInspection(kSurfaceCoreCsv);
    // The area is 100 points wide, too little for the full list, so the verdict moves to row 3,
    // the middle of the seven, and the title is emptied.
    WriteSection(picture, 30.0F, 130.0F);
    CPdf10gListPanel& panel = Panel();
    for (int32_t row = 0; row < 7; ++row) {
        EXPECT_EQ(CellText(panel, row, 0), row == 3 ? "Result:" : "") << row;
        EXPECT_EQ(CellText(panel, row, 1), row == 3 ? "FAIL" : "") << row;
        EXPECT_EQ(CellColor(panel, row, 1), row == 3 ? 9 : 1) << row;
    }
    EXPECT_STREQ(composer_->Component<CPdf10gText>(0, kFiberImageTitle)->GetText(), "");
}

TEST_F(FiberSurfaceTest, AnUnreadableInspectionFileLeavesTheResultRowsEmpty)
{
    const std::string picture = folder_.Path("A001.BMP");
    // No CSV was written, yet the file name still appears because it comes from the picture path
    // and not from the inspection file.
    WriteSection(picture, 30.0F, 300.0F);
    EXPECT_EQ(CellText(Panel(), 0, 1), "A001.BMP");
    for (int32_t row = 1; row < 7; ++row) {
        EXPECT_EQ(CellText(Panel(), row, 1), "") << row;
    }
}

// Zone counts from a hostile file: a count past the limit (2147483647 plus
// 1 overflowed the 32-bit total, 99999999999 was cut by the conversion) or
// one that is no number makes the whole inspection result unreadable, as a
// missing file does; counts within the limit are summed.
TEST_F(FiberSurfaceTest, ZoneCountsOutOfRangeMakeTheResultUnreadable)
{
    struct Case {
        const char* first;
        const char* second;
        const char* cell; // nullptr: unreadable
    };
    // The largest count accepted is 999999, applied to each row and not to the sum, so 999999 +
    // 999999 = 1999998 still prints. Signs and trailing letters are refused, while blanks around a
    // number are ignored.
    const Case cases[] = {
        {"2147483647", "1", nullptr},
        {"99999999999", "0", nullptr},
        {"1000000", "0", nullptr},
        {"-1", "2", nullptr},
        {"3x", "2", nullptr},
        {"+3", "2", nullptr},
        {"999999", "999999", "Scratch: 1999998, Defect: 0"},
        {" 7 ", "0", "Scratch: 7, Defect: 0"},
    };
    for (const Case& c : cases) {
        std::string csv = "BMP File,A001.BMP\nResult,PASS\nArea,Type,Min,Max,Count,Result\n";
        // Both rows belong to the same zone and flaw type, so the two counts go into one total.
        csv.append("Core,Scratch,0,3,").append(c.first).append(",P\n");
        csv.append("Core,Scratch,3,5,").append(c.second).append(",P\n");
        const std::string picture = WriteInspection(csv);
        std::string result;
        std::string csvPath;
        // The lookup and the section must agree: a bad count turns the lookup to -1 and also
        // empties the verdict, although the Result line itself reads PASS.
        EXPECT_EQ(Find(picture, result, csvPath), c.cell != nullptr ? 0 : -1) << c.first;
        WriteSection(picture, 30.0F, 300.0F);
        EXPECT_EQ(CellText(Panel(), 1, 1), c.cell != nullptr ? "PASS" : "") << c.first;
        EXPECT_EQ(CellText(Panel(), 4, 1), c.cell != nullptr ? c.cell : "") << c.first;
    }
}

// Red pixels of the judgement icon's box at 72 dpi.
int CountSurfaceIconRed(const std::string& path)
{
    // At 72 dpi one pixel is one point, so the box can be given in page coordinates.
    const Raster raster = Render(path, 0, 72);
    int red = 0;
    // Page coordinates count up from the bottom and pixel rows down from the top, so heights 800
    // to 836 become rows 5 to 41.
    for (int y = 841 - 836; y <= 841 - 800; ++y) {
        for (int x = 545; x <= 589; ++x) {
            const uint8_t* px = raster.At(x, y);
            red += px[0] > 200 && px[1] < 80 && px[2] < 80 ? 1 : 0;
        }
    }
    return red;
}

TEST_F(FiberSurfaceTest, AFailedInspectionDrawsTheFailIcon)
{
    Analysis().judgement = 0; // only the inspection judges
    const std::string picture = folder_.Path("A001.BMP");
    // The casts wrap the gradient at 256. Blue stays at 90, above the limit of 80 in the red
    // count, so the picture's own colours do not count as icon red.
    WriteRunBmp(picture, 640, 480, [](int32_t x, int32_t y) {
        return RunRgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90};
    });
    WriteInspection("BMP File,A001.BMP\nResult,FAIL\n");
    const std::string failed = Run(ReportPass::kSingle, "failed.pdf", picture);
    ASSERT_EQ(result_, 0);
    // The same CSV is overwritten between the runs, so the two reports differ in the verdict
    // alone.
    WriteInspection("BMP File,A001.BMP\nResult,PASS\n");
    const std::string passed = Run(ReportPass::kSingle, "passed.pdf", picture);
    ASSERT_EQ(result_, 0);
    EXPECT_EQ(composer_->inspectionPassed_, 1);
    // The path is cleared again by the end of the run. These checks stand before the tool check,
    // so they also run where the PDF tools are missing.
    EXPECT_STREQ(composer_->inspectionCsvPath_, "");
    LUMIDOC_SKIP_WITHOUT("pdftoppm");
    EXPECT_GT(CountSurfaceIconRed(failed), 20);
    EXPECT_EQ(CountSurfaceIconRed(passed), 0);
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    const std::vector<Word> words = Words(failed);
    EXPECT_NE(FindWord(words, "FAIL", 0), nullptr);
    EXPECT_NE(FindWord(words, "Surface", 0), nullptr);
}

} // namespace
} // namespace lumidoc::report::test
