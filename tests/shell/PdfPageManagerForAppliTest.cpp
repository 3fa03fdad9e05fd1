/*
 * Drives the PDF composer through whole report runs and single report calls, then checks the
 * result codes, the files on disk and, where command-line PDF tools are installed, their contents.
 * The fixture installs the composer through its factory and feeds it a preset that the tests edit
 * between calls. A loaded sample trace is the input; without the sample files a test is skipped.
 * Later calls depend on earlier ones: the file counter runs on, and joined or two-per-page reports
 * stay pending until the call that completes them.
 */
#include "support/grams/file/FileGramWorld.h"
#include "support/report/picture/PictureTestSupport.h"

#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gText.h"
#include "report/layout/PdfDocument.h"
#include "report/picture/JpegWriter.h"
#include "shell/PdfPageManagerForAppli.h"
#include "shell/Settings.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace filegramtest {
namespace {

using picturetest::WriteTestBmp;

// Runs the command through the shell and collects its standard output in 4096-byte pieces. The
// exit status is dropped and a pipe that cannot be opened gives an empty string, so callers judge
// by the text alone. Paths must be quoted by the caller.
std::string RunPdfTool(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk{};
        size_t count = 0;
        while ((count = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
            output.append(chunk.data(), count);
        }
        pclose(pipe);
    }
    return output;
}

bool HavePdfTools()
{
    // The shell returns 0 only when both tools are found. Without them the tests still check codes
    // and files and leave out the contents.
    return std::system("command -v pdfinfo >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0;
}

// Gives each test a composer that reads preset_ and counts files from 0. Setup order matters: the
// base world comes first, then the factory, then the request for the manager, since the cast
// succeeds only if the factory's type was made.
class PdfPageManagerForAppliTest : public FileGramWorld {
protected:
    void SetUp() override
    {
        FileGramWorld::SetUp();
        preset_.SetDefaults();
        preset_.useMakerLogo = 1;
        SetPdfPageManagerFactory(&MakePdfPageManagerForAppli);
        composer_ = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager());
        ASSERT_NE(composer_, nullptr);
        // Hands out the address of the fixture's own preset, so a change to preset_ applies to the
        // next report without another call.
        composer_->SetPresetSource([this]() -> const CSettings* { return &preset_; });
        composer_->SetFileCounter(0);
    }

    // Loads a relabelled sample into the container; false when absent.
    bool LoadSample(const std::string& name = "A1.SOR")
    {
        if (!AddSample(name)) {
            return false;
        }
        // The source folder is listed after the sample is added, so that the listing includes it.
        ListSource();
        const std::string path = folder_->Path("src") + "/" + name;
        return File().LoadTraceFile(path.c_str(), name.c_str(), 1) == 0;
    }
    // Position 0 puts one trace on a page; 1 starts a shared page, and 2 or 3 completes it. In
    // flags, 1 goes with the first report of a run and 2 with the last, so a report standing alone
    // passes 3.
    int32_t Report(const std::string& pdfName, int32_t position, int32_t flags, const std::string& picture = "")
    {
        return composer_->CreateReportFile(gram_.get(), DestinationPath(pdfName).c_str(), picture.c_str(), position,
                                           flags);
    }
    bool Written(const std::string& pdfName) const { return std::filesystem::exists(DestinationHost(pdfName)); }

    CSettings preset_;
    // Obtained from GetPdfPageManager and not deleted here.
    CPdfPageManagerForAppli* composer_ = nullptr;
};

// Has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and let the test go on.
#define SKIP_WITHOUT_SAMPLE(call)                                                                                      \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }

TEST_F(PdfPageManagerForAppliTest, ReportRunWritesOnePdfPerMarkedTrace)
{
    SKIP_WITHOUT_SAMPLE(AddSample("A1.SOR") && AddSample("A2.SOR", "trace-b.SOR"));
    ListSource();
    Mark("A1.SOR");
    Mark("A2.SOR");
    EXPECT_EQ(Run(66), 0);
    EXPECT_EQ(FileAreaResult.load(), 0);
    EXPECT_EQ(composer_->GetFileCounter(), 2U);
    for (const char* name : {"A1.PDF", "A2.PDF"}) {
        ASSERT_TRUE(Written(name)) << name;
        if (HavePdfTools()) {
            EXPECT_NE(RunPdfTool("pdfinfo '" + DestinationHost(name) + "'").find("Pages:"), std::string::npos);
        }
    }
}

TEST_F(PdfPageManagerForAppliTest, AnUnrelabelledSampleGivesNoPdf)
{
    // The null argument leaves the sample without a new label. The run then returns 703 and stores
    // the same code in FileAreaResult.
    SKIP_WITHOUT_SAMPLE(WriteSample("trace-a.SOR", SourceHost("OTHER.SOR"), nullptr));
    ListSource();
    Mark("OTHER.SOR");
    EXPECT_EQ(Run(66), 703);
    EXPECT_EQ(FileAreaResult.load(), 703);
    EXPECT_FALSE(Written("OTHER.PDF"));
}

TEST_F(PdfPageManagerForAppliTest, IntegratedReportsWaitForTheLastFile)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    preset_.integrateReports = 1;
    CSettings::CopyPathText(preset_.integratedFileName, sizeof preset_.integratedFileName, "JOB");
    EXPECT_EQ(Report("A.PDF", 0, 1), 0);
    EXPECT_EQ(Report("B.PDF", 0, 0), 0);
    // The first two calls succeed but put nothing on disk; their pages wait for the call with flag
    // 2.
    EXPECT_TRUE(std::filesystem::is_empty(folder_->Host("dst")));
    EXPECT_EQ(Report("C.PDF", 0, 2), 0);
    ASSERT_TRUE(Written("JOB.PDF"));
    // The joined file takes its name from the preset with ".PDF" added, so the name passed with
    // the last call is not used.
    EXPECT_FALSE(Written("C.PDF"));
    // The counter counts reports, not files: three calls made one PDF.
    EXPECT_EQ(composer_->GetFileCounter(), 3U);
    if (HavePdfTools()) {
        const std::string info = RunPdfTool("pdfinfo '" + DestinationHost("JOB.PDF") + "'");
        EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
        const std::string text = RunPdfTool("pdftotext -layout '" + DestinationHost("JOB.PDF") + "' -");
        // Each footer shows the total, which is known only once the last report has arrived.
        for (const char* footer : {"1/3", "2/3", "3/3"}) {
            EXPECT_NE(text.find(footer), std::string::npos) << footer;
        }
    }
}

TEST_F(PdfPageManagerForAppliTest, ARefusedIntegratedNameWritesNothing)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    preset_.integrateReports = 1;
    // Names with a folder part, the parent folder and a reserved Windows device name are refused
    // with 608, though the trace itself is fine.
    for (const char* name : {"../x", "a/b", "..", "CON"}) {
        CSettings::CopyPathText(preset_.integratedFileName, sizeof preset_.integratedFileName, name);
        EXPECT_EQ(Report("A.PDF", 0, 3), 608) << name;
        EXPECT_EQ(FileAreaResult.load(), 608);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_->Host("dst")));
    // "../x" taken literally from "dst" would have landed here, one folder up.
    EXPECT_FALSE(std::filesystem::exists(folder_->Host("x.PDF")));
}

TEST_F(PdfPageManagerForAppliTest, TwoTracesPerPageEndTheFileOnTheSecondCall)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    File().SetFunction78(1);
    EXPECT_EQ(Report("A.PDF", 1, 1), 0);
    EXPECT_FALSE(Written("A.PDF"));
    // Position 2 ends the file even with flags 0: outside joined reports, the filled page decides.
    // The pair below shows the same for position 3.
    EXPECT_EQ(Report("A.PDF", 2, 0), 0);
    EXPECT_TRUE(Written("A.PDF"));
    EXPECT_EQ(Report("C.PDF", 1, 0), 0);
    EXPECT_EQ(Report("C.PDF", 3, 3), 0);
    EXPECT_TRUE(Written("C.PDF"));
    // Four calls for two files, since each trace placed counts.
    EXPECT_EQ(composer_->GetFileCounter(), 4U);
}

// The heap in use, every arena and the mapped blocks.
size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that malloc maps directly are not part of uordblks, so hblkhd is added; otherwise
    // large page buffers could go unnoticed.
    return heap.uordblks + heap.hblkhd;
}

// A long run keeps no report behind: each report lays out pages of its own,
// and what they hold goes when the job ends (they stayed with the composer,
// about 0.7 MB a report, until the process ended).
TEST_F(PdfPageManagerForAppliTest, ReportsLeaveNoPagesBehind)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    ASSERT_EQ(Report("A.PDF", 0, 3), 0);
    // Measured after one full report, so that memory set up once and kept is not mistaken for
    // growth.
    const size_t afterOne = HeapInUse();
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Report("A.PDF", 0, 3), 0);
    }
    // Ten reports may add 1,000,000 bytes together, about 100 KB each; at 0.7 MB kept per report
    // the growth would be about 7 MB.
    EXPECT_LT(HeapInUse(), afterOne + 1000000) << "ten more reports";
}

TEST_F(PdfPageManagerForAppliTest, EveryColumnOffDrawsNoEventList)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    File().SetFunction78(1);
    // Switches off the nine columns, 0 to 8. The event table section then counts as placed after
    // the first trace; with column 4 on again it does not after the second.
    for (uint16_t k = 0; k < 9; ++k) {
        File().SetFunction81(k, 0);
    }
    EXPECT_EQ(Report("A.PDF", 1, 1), 0);
    EXPECT_TRUE(composer_->IsSectionPlaced(PdfLayoutKey::kEventTable));
    File().SetFunction81(4, 1);
    EXPECT_EQ(Report("A.PDF", 2, 0), 0);
    EXPECT_FALSE(composer_->IsSectionPlaced(PdfLayoutKey::kEventTable));
}

// The lines of `pdfimages -list` that give an image of the size.
int CountPdfImagesOfSize(const std::string& pdfHost, int32_t width, int32_t height)
{
    const std::string list = RunPdfTool("pdfimages -list '" + pdfHost + "' 2>/dev/null");
    // The spaces around and between the numbers make the match exact: "100 40" is not found inside
    // "1100 40" or "100 400".
    const std::string size = " " + std::to_string(width) + " " + std::to_string(height) + " ";
    int count = 0;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::string squeezed;
        for (const char c : line) {
            // Keeps one space of each run, because the tool pads its columns: "   100    40 "
            // becomes " 100 40 ", which the search text can match.
            if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') {
                squeezed += c;
            }
        }
        count += squeezed.find(size) != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST_F(PdfPageManagerForAppliTest, LogoRules)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    EXPECT_EQ(Report("A.PDF", 0, 3), 0);
    ASSERT_TRUE(Written("A.PDF"));

    // A logo of another depth is turned into 24 bits and drawn.
    preset_.useMakerLogo = 0;
    // An 8-bit picture of 100 by 40, a size the later check can recognise among the images in the
    // PDF.
    WriteTestBmp(folder_->Host("grey.bmp"), 100, 40, 8);
    CSettings::CopyPathText(preset_.logoPath, sizeof preset_.logoPath, folder_->Host("grey.bmp").c_str());
    EXPECT_EQ(Report("B.PDF", 0, 3), 0);
    EXPECT_TRUE(Written("B.PDF"));
    EXPECT_EQ(composer_->DescribeUnusableLogo(), "");
    if (std::system("command -v pdfimages >/dev/null 2>&1") == 0) {
        EXPECT_GE(CountPdfImagesOfSize(DestinationHost("B.PDF"), 100, 40), 1)
            << RunPdfTool("pdfimages -list '" + DestinationHost("B.PDF") + "'");
        // The report with the maker's logo holds no image of this size, so the match in B.PDF
        // comes from the chosen logo.
        EXPECT_EQ(CountPdfImagesOfSize(DestinationHost("A.PDF"), 100, 40), 0);
    }

    // A file there that is no BMP picture fails the report, names the logo
    // and leaves an older report of the name as it was.
    const std::string older = "older report";
    std::ofstream(DestinationHost("C.PDF"), std::ios::binary) << older;
    std::ofstream(folder_->Host("notes.bmp"), std::ios::binary) << "not a picture";
    CSettings::CopyPathText(preset_.logoPath, sizeof preset_.logoPath, folder_->Host("notes.bmp").c_str());
    EXPECT_EQ(Report("C.PDF", 0, 3), -1);
    EXPECT_EQ(FileAreaResult.load(), -1);
    // Still 2, for A and B: a report that fails is not counted.
    EXPECT_EQ(composer_->GetFileCounter(), 2U);
    std::ifstream kept(DestinationHost("C.PDF"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), older);
    EXPECT_EQ(composer_->GetUnusableLogoPath(), folder_->Host("notes.bmp"));
    // The 13 bytes are the length of "not a picture", the whole content of the file.
    EXPECT_EQ(composer_->DescribeUnusableLogo(),
              "The logo file " + folder_->Host("notes.bmp") +
                  " cannot be used: it is too short for a BMP picture (13 bytes). Choose another logo in Setup > "
                  "Report Settings (Format page).");
    composer_->ClearUnusableLogo();
    EXPECT_EQ(composer_->DescribeUnusableLogo(), "");

    // A missing logo, or a name that is no regular file (a FIFO, whose open
    // would wait for a writer), is left out of the report.
    ASSERT_EQ(mkfifo(folder_->Host("pipe.bmp").c_str(), 0600), 0);
    const struct {
        const char* logo;
        const char* pdf;
    } leftOut[] = {{"gone.bmp", "D.PDF"}, {"pipe.bmp", "E.PDF"}};
    for (const auto& c : leftOut) {
        CSettings::CopyPathText(preset_.logoPath, sizeof preset_.logoPath, folder_->Host(c.logo).c_str());
        EXPECT_EQ(Report(c.pdf, 0, 3), 0) << c.logo;
        EXPECT_TRUE(Written(c.pdf)) << c.logo;
        EXPECT_EQ(composer_->DescribeUnusableLogo(), "") << c.logo;
    }

    // A lower-case .bmp logo is loaded, while a companion picture must end
    // in ".BMP" exactly.
    WriteTestBmp(folder_->Host("x.bmp"), 101, 40, 24);
    CSettings::CopyPathText(preset_.logoPath, sizeof preset_.logoPath, folder_->Host("x.bmp").c_str());
    EXPECT_EQ(Report("F.PDF", 0, 3), 0);
    EXPECT_TRUE(Written("F.PDF"));
    preset_.useMakerLogo = 1;
    File().SetFunction23(0);
    File().SetReportFiber(2);
    // The companion's name ends in lower-case ".bmp", so it is passed over. Had it been read, its
    // 100 by 40 pixels would be expected to fail the report, as the odd size does in
    // CompanionPictureSizes.
    EXPECT_EQ(Report("G.PDF", 0, 3, folder_->Host("grey.bmp")), 0);
    EXPECT_TRUE(Written("G.PDF"));
}

// A JPEG logo goes into the report as the PDF library places it; a file
// that is neither a picture the library places nor a BMP fails the report
// with the logo named and why, as a broken BMP does.
TEST_F(PdfPageManagerForAppliTest, JpegLogoIsPlacedAndOtherFilesAreNamed)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    preset_.useMakerLogo = 0;
    const picturetest::Picture picture = picturetest::MakeGradient(120, 40, 24);
    ASSERT_EQ(WriteJpegFile(&picture.desc, folder_->Path("logo.jpeg").c_str(), 90), 0);
    CSettings::CopyPathText(preset_.logoPath, sizeof preset_.logoPath, folder_->Host("logo.jpeg").c_str());
    // Checks the file by itself, without a report and without the composer's record of an unusable
    // logo.
    EXPECT_EQ(CPdfPageManagerForAppli::DescribeLogoFile(preset_.logoPath), "");
    EXPECT_EQ(Report("J.PDF", 0, 3), 0);
    EXPECT_TRUE(Written("J.PDF"));
    EXPECT_EQ(composer_->DescribeUnusableLogo(), "");
    if (std::system("command -v pdfimages >/dev/null 2>&1") == 0) {
        EXPECT_GE(CountPdfImagesOfSize(DestinationHost("J.PDF"), 120, 40), 1)
            << RunPdfTool("pdfimages -list '" + DestinationHost("J.PDF") + "'");
    }

    // The page would show a cut-off picture grey: the report refuses it.
    std::ifstream whole(folder_->Host("logo.jpeg"), std::ios::binary);
    const std::string jpeg{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    // The three files fail at different depths: the kind of file, the picture header, and the
    // picture data. The last keeps two thirds of a valid JPEG, so its header still reads well.
    const struct {
        const char* logo;
        std::string bytes;
        const char* why;
    } refused[] = {
        {"photo.png", "\x89PNG\r\n\x1A\n", "it is neither a BMP picture (.bmp) nor a JPEG picture"},
        {"cut.jpg", "\xFF\xD8", "it is truncated before its picture header"},
        {"cut off.jpg", jpeg.substr(0, jpeg.size() * 2 / 3), "it is truncated: its picture data ends early"},
    };
    for (const auto& c : refused) {
        std::ofstream(folder_->Host(c.logo), std::ios::binary) << c.bytes;
        CSettings::CopyPathText(preset_.logoPath, sizeof preset_.logoPath, folder_->Host(c.logo).c_str());
        EXPECT_EQ(Report("K.PDF", 0, 3), -1) << c.logo;
        EXPECT_EQ(FileAreaResult.load(), -1) << c.logo;
        EXPECT_FALSE(Written("K.PDF")) << c.logo;
        EXPECT_EQ(composer_->DescribeUnusableLogo(),
                  "The logo file " + folder_->Host(c.logo) + " cannot be used: " + c.why +
                      ". Choose another logo in Setup > Report Settings (Format page).");
        // Clears the record after each case, so the next description cannot be left over from this
        // file.
        composer_->ClearUnusableLogo();
    }
}

TEST_F(PdfPageManagerForAppliTest, CompanionPictureSizes)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    File().SetFunction23(0);
    File().SetReportFiber(2);
    WriteTestBmp(folder_->Host("GOOD.BMP"), 640, 480, 24);
    WriteTestBmp(folder_->Host("ODD.BMP"), 500, 400, 24);
    EXPECT_EQ(Report("A.PDF", 0, 3, folder_->Host("GOOD.BMP")), 0);
    EXPECT_TRUE(Written("A.PDF"));
    // A picture of 500 by 400 fails the whole report with -1 and no PDF is written, whereas 640 by
    // 480 is accepted.
    EXPECT_EQ(Report("B.PDF", 0, 3, folder_->Host("ODD.BMP")), -1);
    EXPECT_FALSE(Written("B.PDF"));
    // With the switch off no picture is looked at.
    File().SetReportFiber(0);
    EXPECT_EQ(Report("C.PDF", 0, 3, folder_->Host("ODD.BMP")), 0);
}

TEST_F(PdfPageManagerForAppliTest, JobInformationFromThePreset)
{
    SKIP_WITHOUT_SAMPLE(LoadSample());
    // With 0 the job information comes from the preset; the end of the test sets 1 and expects the
    // trace file's values instead.
    preset_.useFileData = 0;
    preset_.sections[CSettings::kSectionJobInformation] = 1;
    preset_.fiberType = 4;
    preset_.currentDataFlag = 2;
    CSettings::CopyJobText(preset_.label, sizeof preset_.label, "LBL");
    CSettings::CopyJobText(preset_.originatingLocation, sizeof preset_.originatingLocation, "East");
    PageComponentIndex table;
    // Builds the page without writing a PDF. The table filled here is what later finds a section
    // on the page by its key.
    const int32_t pageId = composer_->BuildPageLayout(-1, table);
    CPdf10gPage* page = composer_->GetDocument()->GetPage(pageId);
    ASSERT_NE(page, nullptr);
    auto* panel = dynamic_cast<CPdf10gListPanel*>(
        CPdfPageManager::GetComponentByKey(page, table, PdfLayoutKey::kJobInformation));
    ASSERT_NE(panel, nullptr);
    auto cell = [panel](int32_t row, int32_t column) {
        // A missing cell or one without text reads as "", so a wrong layout shows up as a failed
        // comparison and not as a crash.
        auto* text = dynamic_cast<CPdf10gText*>(panel->GetChildByKey(CPdf10gListPanel::BodyKey(row, column)));
        return std::string(text != nullptr && text->GetText() != nullptr ? text->GetText() : "");
    };
    composer_->FillPageHeader(gram_.get(), page, table, 15, 35, 580, 770);
    EXPECT_EQ(cell(0, 1), "LBL");
    // Fibre type 4 and data flag 2 from the preset appear as words, here and as "RC" below, not as
    // their numbers.
    EXPECT_EQ(cell(4, 1), "NZDSF for Wideband Transport");
    EXPECT_EQ(cell(0, 3), "East");
    EXPECT_EQ(cell(2, 3), "RC");

    CSettings::CopyJobText(preset_.label, sizeof preset_.label, "OTHER");
    preset_.useFileData = 1;
    // Fills the same page a second time, so the cells must take new values and not depend on a
    // fresh layout.
    composer_->FillPageHeader(gram_.get(), page, table, 15, 35, 580, 770);
    EXPECT_NE(cell(0, 1), "OTHER");
}

} // namespace
} // namespace filegramtest
