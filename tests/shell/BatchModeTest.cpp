// Batch mode: one report job per argument, a line on stderr for each failed
// argument, and a non-zero status when any failed.

#include "support/report/PdfTestSupport.h"
#include "support/report/picture/PictureTestSupport.h"
#include "support/shell/ReportRoadWorld.h"


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using shelltest::ReportRoadWorld;

namespace {

// Runs the test body in another current directory and comes back.
class BatchCurrentDirectory {
public:
    explicit BatchCurrentDirectory(const std::string& folder) : kept_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~BatchCurrentDirectory() { std::filesystem::current_path(kept_); }
    BatchCurrentDirectory(const BatchCurrentDirectory&) = delete;
    BatchCurrentDirectory& operator=(const BatchCurrentDirectory&) = delete;

private:
    std::filesystem::path kept_;
};

// pdffonts' lines as (name, embedded): name, type words, encoding, then
// "emb sub uni" as yes/no and the object numbers.
std::vector<std::pair<std::string, bool>> ListPdfFonts(const std::string& pdf)
{
    std::istringstream lines(lumidoc::report::test::RunTool({"pdffonts", pdf}).out);
    std::vector<std::pair<std::string, bool>> fonts;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
        if (fields.size() >= 6 && (fields[fields.size() - 5] == "yes" || fields[fields.size() - 5] == "no")) {
            fonts.emplace_back(fields[0], fields[fields.size() - 5] == "yes");
        }
    }
    return fonts;
}

// Runs the test body with the application in another display language and
// gives English back.
class BatchLanguage {
public:
    BatchLanguage(CLumidocApp& app, int32_t language) : app_(app)
    {
        app_.languageNumber = language;
        app_.PushLanguage();
    }
    ~BatchLanguage()
    {
        app_.languageNumber = 1;
        app_.PushLanguage();
    }
    BatchLanguage(const BatchLanguage&) = delete;
    BatchLanguage& operator=(const BatchLanguage&) = delete;

private:
    CLumidocApp& app_;
};

} // namespace

TEST_F(ReportRoadWorld, BatchReportsEveryArgumentIntoThePdfFolder)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR") && AddSample("work/dir/b.sor", "trace-b.SOR") &&
                             AddSample("other/c.SOR", "trace-c.SOR"));
    BatchCurrentDirectory here(folder_->Host("work"));
    testing::internal::CaptureStderr();
    const int32_t status = app_->RunBatchMode({"a.SOR", "dir/b.sor", folder_->Host("other/c.SOR")});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(PdfWritten("a.PDF"));
    EXPECT_TRUE(PdfWritten("b.PDF"));
    EXPECT_TRUE(PdfWritten("c.PDF"));
    // Three jobs, each with its own start and end.
    ASSERT_EQ(Function66Requests().size(), 3u);
    for (const shelltest::RoadRequest& request : Function66Requests()) {
        EXPECT_EQ(request.jobStartFlag, 1);
        EXPECT_EQ(request.jobEndFlag, 1);
    }
    EXPECT_EQ(ReportCount.load(), 3u);
}

TEST_F(ReportRoadWorld, BatchFailuresGiveOneLineEachAndTheOthersAreMade)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/foreign.SOR", "trace-a.SOR", nullptr) &&
                             AddSample("work/good.SOR", "trace-b.SOR") && AddSample("work/m.FGM"));
    lumidoc::test::WriteShellHostFile(folder_->Host("work/notes.TXT"), "x");
    BatchCurrentDirectory here(folder_->Host("work"));
    testing::internal::CaptureStderr();
    const int32_t status =
        app_->RunBatchMode({"foreign.SOR", "missing.SOR", "notes.TXT", "good.SOR", "m.FGM", "nodir/x.SOR"});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_TRUE(PdfWritten("good.PDF"));
    EXPECT_NE(errors.find("lumidoc: foreign.SOR: error 703: Invalid SOR/FGM File: the trace was written by another "
                          "maker's instrument (supplier \"Hewlett Packard\"); only QUENTARA traces are reported\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("lumidoc: missing.SOR: error 614: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("lumidoc: notes.TXT: error 1: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("lumidoc: m.FGM: error 703: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("lumidoc: nodir/x.SOR: error 1: "), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 5) << errors;
    EXPECT_TRUE(FileOperationEnds());
}

TEST_F(ReportRoadWorld, BatchDoesNotCreateAMissingPdfFolder)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    std::strcpy(app_->PresetInUse().pdfFolder, folder_->Host("gone").c_str());
    testing::internal::CaptureStderr();
    EXPECT_NE(app_->RunBatchMode({folder_->Host("work/a.SOR")}), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(": error -2: The PDF folder " + folder_->Host("gone") + " does not exist.\n"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(std::filesystem::exists(folder_->Host("gone")));
}

// A fresh account has no documents folder until a desktop makes one: the
// default PDF folder is made (open to its owner only), a chosen one is not.
TEST_F(ReportRoadWorld, BatchMakesTheDefaultDocumentsFolder)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    const char* kept = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string keptValue = kept != nullptr ? kept : "";
    const std::string documents = folder_->Host("home/Documents");
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    app_->PresetInUse().SetDefaults();
    ASSERT_EQ(std::string(app_->PresetInUse().pdfFolder), documents);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int32_t status = app_->RunBatchMode({folder_->Host("work/a.SOR")});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(documents + "/a.PDF"));
    EXPECT_NE(printed.find(documents + "/a.PDF"), std::string::npos) << printed;
    for (const std::string& made : {folder_->Host("home"), documents}) {
        struct stat st {};
        ASSERT_EQ(stat(made.c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777u, 0700u) << made;
    }
    if (kept != nullptr) {
        setenv("XDG_DOCUMENTS_DIR", keptValue.c_str(), 1);
    } else {
        unsetenv("XDG_DOCUMENTS_DIR");
    }
}

// A logo file that is there but is no picture: the error names it, and no
// report of the trace is claimed.
TEST_F(ReportRoadWorld, BatchNamesALogoThatCanNotBeUsed)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    const std::string logo = folder_->Host("logo.bmp");
    lumidoc::test::WriteShellHostFile(logo, "this is text");
    app_->PresetInUse().useMakerLogo = 0;
    CSettings::CopyPathText(app_->PresetInUse().logoPath, sizeof app_->PresetInUse().logoPath, logo.c_str());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_NE(app_->RunBatchMode({folder_->Host("work/a.SOR")}), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(": The logo file " + logo + " cannot be used: it is too short for a BMP picture (12 "
                          "bytes). Choose another logo in Setup > Report Settings (Format page).\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(PdfWritten("a.PDF"));
    EXPECT_TRUE(FileOperationEnds());
}

TEST_F(ReportRoadWorld, BatchTwoTraceFormatSingleFileEnds)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    app_->PresetInUse().format = 1;
    EXPECT_EQ(app_->RunBatchReport(folder_->Host("work/a.SOR").c_str(), 1), 0);
    EXPECT_TRUE(PdfWritten("a.PDF"));
    EXPECT_GE(ReportCount.load(), 1u);
}

// A report that could not be written is an error in both formats: in the
// two-trace format the page's first trace is composed (and counted) before
// the call that writes the page fails.
TEST_F(ReportRoadWorld, BatchTellsAReportThatCouldNotBeWrittenInEitherFormat)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    std::filesystem::create_directories(folder_->Host("out/a.PDF")); // a folder where the report would go
    for (const int32_t format : {0, 1}) {
        app_->PresetInUse().format = format;
        testing::internal::CaptureStderr();
        EXPECT_EQ(app_->RunBatchMode({folder_->Host("work/a.SOR")}), 1) << "format " << format;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(": error 704: The report can not be written"), std::string::npos)
            << "format " << format << ": " << errors;
        EXPECT_TRUE(FileOperationEnds());
    }
}

// A trace with its fibre end-face picture and inspection result beside it:
// with the Fiber Surface Image section on, the page shows the picture with the
// inspection's results (a failed zone marked); in the narrow column of the
// two-trace format only the overall result.
TEST_F(ReportRoadWorld, BatchReportShowsTheFibreSurfacePictureInEitherFormat)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    picturetest::WriteTestBmp(folder_->Host("work/a.BMP"), 640, 480, 24);
    lumidoc::test::WriteShellHostFile(folder_->Host("work/a.CSV"),
                                      "BMP File,a.BMP\nResult,FAIL\nFiber Type,SM\nStandard,IEC 61300-3-35\n"
                                      "Area,Defect,Min,Max,Count,Result\nCore,Scratch,0,3,2,P\nCore,Scratch,0,3,1,F\n"
                                      "Core,Defect,0,3,3,P\nCladding,Defect,2,5,1,P\n");
    app_->PresetInUse().sections[CSettings::kSectionFiberSurfaceImage] = 1;
    const struct {
        int32_t format;
        std::vector<const char*> shown;
    } cases[] = {
        {0, {"Fiber Surface Image", "File Name: a.BMP", "Result: FAIL", "Standard: IEC 61300-3-35",
             "Core: Scratch: *3, Defect: 3", "Cladding: Scratch: 0, Defect: 1"}},
        {1, {"Result: FAIL"}},
    };
    for (const auto& c : cases) {
        app_->PresetInUse().format = c.format;
        std::filesystem::remove(folder_->Host("out/a.PDF"));
        testing::internal::CaptureStderr();
        EXPECT_EQ(app_->RunBatchMode({folder_->Host("work/a.SOR")}), 0) << "format " << c.format;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "format " << c.format;
        ASSERT_TRUE(PdfWritten("a.PDF")) << "format " << c.format;
        // The page's lines as laid out, one blank between their words.
        std::istringstream words(
            lumidoc::report::test::RunTool({"pdftotext", "-layout", folder_->Host("out/a.PDF"), "-"}).out);
        std::string text;
        for (std::string word; words >> word;) {
            text += word + " ";
        }
        for (const char* shown : c.shown) {
            EXPECT_NE(text.find(shown), std::string::npos) << "format " << c.format << ": " << shown << "\n" << text;
        }
    }
}

// Two traces of one name from different folders in one call: each report
// keeps its own file (a number before the extension), each path is printed,
// and each PDF holds its own trace.
TEST_F(ReportRoadWorld, BatchSameNamedTracesKeepTheirOwnReports)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("a/LINK.SOR", "trace-c.SOR") && AddSample("b/LINK.SOR", "trace-b.SOR") &&
                             AddSample("c/LINK.SOR", "trace-e.SOR"));
    if (!lumidoc::report::test::HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    testing::internal::CaptureStdout();
    const int32_t status =
        app_->RunBatchMode({folder_->Host("a/LINK.SOR"), folder_->Host("b/LINK.SOR"), folder_->Host("c/LINK.SOR")});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed, folder_->Host("out/LINK.PDF") + "\n" + folder_->Host("out/LINK_2.PDF") + "\n" +
                           folder_->Host("out/LINK_3.PDF") + "\n");
    // Each report's link distance is its own trace's (trace-c ends at 3.7
    // km, trace-b at 17 km, trace-e at 3.6 km).
    const std::pair<const char*, const char*> reports[] = {
        {"out/LINK.PDF", "3.73"}, {"out/LINK_2.PDF", "17.0"}, {"out/LINK_3.PDF", "3.62"}};
    for (const auto& [pdf, distance] : reports) {
        const std::string text = lumidoc::report::test::RunTool({"pdftotext", folder_->Host(pdf), "-"}).out;
        EXPECT_NE(text.find(std::string("Link Distance")), std::string::npos) << pdf;
        EXPECT_NE(text.find(distance), std::string::npos) << pdf << "\n" << text;
    }
    // A later call starts afresh: the same trace replaces its own report.
    testing::internal::CaptureStdout();
    EXPECT_EQ(app_->RunBatchMode({folder_->Host("b/LINK.SOR")}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), folder_->Host("out/LINK.PDF") + "\n");
}

// Two traces whose names differ only in letter case, in one call: the
// later report takes a number (a case-blind file system, a USB stick or a
// network share, would hold both names as one file), both printed paths are
// reports and each holds its own trace.
TEST_F(ReportRoadWorld, BatchCaseDifferentNamesKeepTheirOwnReports)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("c1/LINK.SOR", "trace-c.SOR") && AddSample("c2/link.SOR", "trace-b.SOR"));
    if (!lumidoc::report::test::HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(app_->RunBatchMode({folder_->Host("c1/LINK.SOR"), folder_->Host("c2/link.SOR")}), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, folder_->Host("out/LINK.PDF") + "\n" + folder_->Host("out/link_2.PDF") + "\n");
    const std::pair<const char*, const char*> reports[] = {{"out/LINK.PDF", "3.73"}, {"out/link_2.PDF", "17.0"}};
    for (const auto& [pdf, distance] : reports) {
        const std::string text = lumidoc::report::test::RunTool({"pdftotext", folder_->Host(pdf), "-"}).out;
        EXPECT_NE(text.find(distance), std::string::npos) << pdf << "\n" << text;
    }
}

// Every error line names the file and why it gave no report.
TEST_F(ReportRoadWorld, BatchErrorLinesSayWhy)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/whole.SOR", "trace-c.SOR") &&
                             AddSample("work/foreign.SOR", "trace-e.SOR", nullptr));
    std::ifstream whole(folder_->Host("work/whole.SOR"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    lumidoc::test::WriteShellHostFile(folder_->Host("work/cut.SOR"), bytes.substr(0, 3000));
    lumidoc::test::WriteShellHostFile(folder_->Host("work/notes.SOR"), "Splice at 2 km, see the photo.\n");
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"cut.SOR", "error 721: Cannot load this file: the file is damaged or truncated (3000 bytes of the " +
                        std::to_string(bytes.size()) + " its blocks take)"},
        {"notes.SOR", "error 721: Cannot load this file: the file is not a SOR trace file"},
        {"foreign.SOR", "error 703: Invalid SOR/FGM File: the trace was written by another maker's instrument "
                        "(no supplier name); only QUENTARA traces are reported"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string argument = folder_->Host(std::string("work/") + entry.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(app_->RunBatchMode({argument}), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "lumidoc: " + argument + ": " + entry.line + "\n");
    }
}

// An argument that gives no file to read says which: none there, a folder
// named like a trace, a file that may not be read.
TEST_F(ReportRoadWorld, BatchErrorLinesNameWhatTheArgumentIs)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/locked.SOR", "trace-b.SOR"));
    std::filesystem::create_directories(folder_->Host("work/DIR.SOR"));
    std::filesystem::permissions(folder_->Host("work/locked.SOR"), std::filesystem::perms::none);
    const bool superUser = geteuid() == 0; // reads every file
    const struct {
        const char* name;
        const char* end;
    } cases[] = {
        {"DIR.SOR", ": it is a folder, not a trace file\n"},
        {"missing.SOR", ": there is no such file\n"},
        {"locked.SOR", ": the file can not be read (permission denied)\n"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        if (superUser && std::string(entry.name) == "locked.SOR") {
            continue;
        }
        const std::string argument = folder_->Host(std::string("work/") + entry.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(app_->RunBatchMode({argument}), 1);
        const std::string line = testing::internal::GetCapturedStderr();
        EXPECT_EQ(line.rfind("lumidoc: " + argument + ": error ", 0), 0u) << line;
        EXPECT_TRUE(line.size() > std::strlen(entry.end) &&
                    line.compare(line.size() - std::strlen(entry.end), std::string::npos, entry.end) == 0)
            << line;
    }
    // What the line names, for each state of a file (the super-user's run
    // checks the unreadable file here).
    EXPECT_EQ(CLumidocApp::DescribeArgumentFile(folder_->Host("work/DIR.SOR")), "it is a folder, not a trace file");
    EXPECT_EQ(CLumidocApp::DescribeArgumentFile(folder_->Host("work/none/x.SOR")), "there is no such file");
    EXPECT_EQ(CLumidocApp::DescribeArgumentFile(folder_->Host("work/locked.SOR/x.SOR")),
              "a part of its path is a file, not a folder");
    EXPECT_EQ(CLumidocApp::DescribeBatchFailure(folder_->Host("work/locked.SOR"), 612, 1, ""),
              superUser ? "Invalid path name" : "Invalid path name: the file can not be read (permission denied)");
}

// A backslash in an argument's path would make the instrument's path name
// another file ("a\\b/T.SOR" is "a/b/T.SOR" to it): the argument is refused
// with why, and no report of the other file is made in its place.
TEST_F(ReportRoadWorld, BatchRefusesAPathWithABackslash)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a\\b/T.SOR", "trace-a.SOR"));
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a/b/T.SOR", "trace-b.SOR"));
    const std::string argument = folder_->Host("work/a\\b/T.SOR");
    testing::internal::CaptureStderr();
    EXPECT_EQ(app_->RunBatchMode({argument}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lumidoc: " + argument + ": error " + std::to_string(CInstrumentBridge::kReportJobNotStarted) +
                  ": Not reported: its path holds a backslash (\\), which the instrument's paths read as a "
                  "separator: rename the folder or file\n");
    EXPECT_FALSE(PdfWritten("T.PDF"));
}

// A PDF folder that is missing or can not be made: the line says which
// folder and why.
TEST_F(ReportRoadWorld, BatchPdfFolderFailuresSayWhy)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/a.SOR"));
    lumidoc::test::WriteShellHostFile(folder_->Host("afile"), "x");
    const char* kept = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string keptValue = kept != nullptr ? kept : "";
    const struct {
        std::string folder;
        bool documents; // the default documents folder, which is made
        std::string why;
    } cases[] = {
        {folder_->Host("gone"), false, "does not exist."},
        {folder_->Host("afile"), false, "is not a folder."},
        {folder_->Host("afile/Documents"), true, "cannot be made: a part of its path is a file, not a folder."},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.folder);
        if (entry.documents) {
            setenv("XDG_DOCUMENTS_DIR", entry.folder.c_str(), 1);
        }
        std::strcpy(app_->PresetInUse().pdfFolder, entry.folder.c_str());
        const std::string argument = folder_->Host("work/a.SOR");
        testing::internal::CaptureStderr();
        EXPECT_EQ(app_->RunBatchMode({argument}), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "lumidoc: " + argument + ": error -2: The PDF folder " + entry.folder + " " + entry.why + "\n");
    }
    if (kept != nullptr) {
        setenv("XDG_DOCUMENTS_DIR", keptValue.c_str(), 1);
    } else {
        unsetenv("XDG_DOCUMENTS_DIR");
    }
}

// The causes of a failed write as the file road gives them, never a
// screen caption for a number outside the message catalogue.
TEST(BatchFailureText, WriteFailuresNameTheFolder)
{
    const std::string folder = "/srv/reports";
    EXPECT_EQ(CLumidocApp::DescribeBatchFailure("a.SOR", 629, 1, folder),
              "The report can not be written: the folder is not writable (/srv/reports)");
    EXPECT_EQ(CLumidocApp::DescribeBatchFailure("a.SOR", 620, 1, folder),
              "The report can not be written: the disk is full (/srv/reports)");
    EXPECT_EQ(CLumidocApp::DescribeBatchFailure("a.SOR", 704, 1, folder),
              "The report can not be written (/srv/reports)");
    EXPECT_EQ(CLumidocApp::DescribeReportResult(4119, 1), "Report Generate Error");
}

// Options are no trace files: --help and --version stop the run with their
// text, any other option (or no file at all) with the usage on stderr;
// after "--" every argument is a file.
TEST(BatchOptions, OptionsAreNoTraceFiles)
{
    // The arguments and the files, each separated by blanks.
    // The first unknown option is named.
    const struct {
        const char* arguments;
        int32_t option;
        const char* files;
        const char* unknown;
    } cases[] = {
        {"a.SOR b.SOR", CLumidocApp::kBatchRun, "a.SOR b.SOR", ""},
        {"--help", CLumidocApp::kBatchHelp, "", ""},
        {"a.SOR -h", CLumidocApp::kBatchHelp, "a.SOR", ""},
        {"--version", CLumidocApp::kBatchVersion, "", ""},
        {"--version --help", CLumidocApp::kBatchHelp, "", ""},
        {"-x --help", CLumidocApp::kBatchBadOption, "", "-x"},
        {"--frobnicate a.SOR --foo", CLumidocApp::kBatchBadOption, "a.SOR", "--frobnicate"},
        {"--", CLumidocApp::kBatchBadOption, "", ""},
        {"-- --help -", CLumidocApp::kBatchRun, "--help -", ""},
    };
    for (const auto& entry : cases) {
        std::vector<std::string> kept{"lumidoc"};
        std::istringstream words(entry.arguments);
        for (std::string word; words >> word;) {
            kept.push_back(word);
        }
        std::vector<char*> argv;
        for (std::string& argument : kept) {
            argv.push_back(argument.data());
        }
        std::vector<std::string> files;
        std::string unknown;
        EXPECT_EQ(CLumidocApp::ParseBatchOptions(static_cast<int>(argv.size()), argv.data(), files, unknown),
                  entry.option)
            << entry.arguments;
        EXPECT_EQ(unknown, entry.unknown) << entry.arguments;
        std::string joined;
        for (const std::string& file : files) {
            joined += (joined.empty() ? "" : " ") + file;
        }
        EXPECT_EQ(joined, entry.files) << entry.arguments;
    }
}

// A long name shows whole inside the graph's caption, which is 360 points
// wide: 71 characters in a smaller size on its line, 200 in two lines (two
// directions of one fibre differ only near the end of their names).
TEST_F(ReportRoadWorld, BatchReportShowsALongNameWhole)
{
    std::string longest;
    while (longest.size() < 196) {
        longest += "Northern-Exchange-Building-3_to_Harbour-Road-Cabinet-17_";
    }
    longest = longest.substr(0, 196) + ".SOR";
    const std::string names[] = {"Site-A_to_Site-B_cable-12_fibre-07_1550nm_direction-B-to-A_2024-5-1.SOR", longest};
    for (const std::string& name : names) {
        SKIP_WITHOUT_ROAD_SAMPLE(AddSample("names/" + name, "trace-c.SOR"));
    }
    if (!lumidoc::report::test::HaveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    EXPECT_EQ(names[0].size(), 71u);
    EXPECT_EQ(names[1].size(), 200u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(app_->RunBatchMode({folder_->Host("names/" + name)}), 0);
        const std::vector<lumidoc::report::test::Word> words =
            lumidoc::report::test::Words(folder_->Host("out/" + name.substr(0, name.size() - 3) + "PDF"));
        const lumidoc::report::test::Word* label = lumidoc::report::test::FindWord(words, "File", 0);
        ASSERT_NE(label, nullptr);
        // The caption box: from 5 points left of its label, 360 wide; its
        // lines (a second one 6.5 points under the first) hold the label
        // and the name.
        const double boxLeft = label->left - 5.0;
        const double boxRight = boxLeft + 360.0;
        std::vector<lumidoc::report::test::Word> caption;
        for (const lumidoc::report::test::Word& word : words) {
            if (word.page == 0 && word.left >= boxLeft && word.left < boxRight && word.top <= label->top + 1.0 &&
                word.top > label->top - 10.0) {
                caption.push_back(word);
            }
        }
        std::sort(caption.begin(), caption.end(), [](const auto& a, const auto& b) {
            return std::abs(a.top - b.top) > 1.0 ? a.top > b.top : a.left < b.left;
        });
        std::string shown;
        for (const lumidoc::report::test::Word& word : caption) {
            EXPECT_LE(word.right, boxRight - 4.0) << word.text; // inside the box, clear of its border
            shown += word.text;
        }
        EXPECT_EQ(shown, "FileName:" + name);
    }
}

// A trace's name as the file system holds it (UTF-8) is written on the page
// as it is, in a font the report embeds: Latin and Cyrillic letters in the
// sans-serif font, Chinese characters in the CJK one, Hangul in the Hangul
// one. An ASCII name keeps the language's base font.
TEST_F(ReportRoadWorld, BatchReportShowsTheNameAsWritten)
{
    const struct {
        const char* name;
        std::vector<const char*> embedded;
    } cases[] = {
        {"Göteborg.SOR", {"DejaVuSans"}},
        {"Москва.SOR", {"DejaVuSans"}},
        {"東京_1310.SOR", {"DejaVuSans", "DroidSansFallback"}},
        {"서울.SOR", {"DejaVuSans", "NanumGothic"}},
        {"plain.SOR", {}},
    };
    for (const auto& entry : cases) {
        SKIP_WITHOUT_ROAD_SAMPLE(AddSample(std::string("names/") + entry.name, "trace-c.SOR"));
    }
    if (!lumidoc::report::test::HaveTool("pdftotext") || !lumidoc::report::test::HaveTool("pdffonts")) {
        GTEST_SKIP() << "poppler's tools are not installed";
    }
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string name = entry.name;
        testing::internal::CaptureStdout();
        ASSERT_EQ(app_->RunBatchMode({folder_->Host("names/" + name)}), 0);
        const std::string pdf = folder_->Host("out/" + name.substr(0, name.size() - 3) + "PDF");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), pdf + "\n");
        const std::string text = lumidoc::report::test::RunTool({"pdftotext", pdf, "-"}).out;
        EXPECT_NE(text.find("File Name : " + name + "\n"), std::string::npos) << text;
        const std::string fonts = lumidoc::report::test::RunTool({"pdffonts", pdf}).out;
        std::vector<std::string> embedded;
        for (const auto& [font, isEmbedded] : ListPdfFonts(pdf)) {
            if (isEmbedded) {
                embedded.push_back(font);
            }
        }
        ASSERT_EQ(embedded.size(), entry.embedded.size()) << fonts;
        for (size_t k = 0; k < embedded.size(); ++k) {
            EXPECT_NE(embedded[k].find(entry.embedded[k]), std::string::npos) << fonts;
        }
    }
}

// The report road of an instrument of the Japanese region, whose languages
// write in the Japanese, Chinese and Korean code pages.
class CjkReportRoadWorld : public ReportRoadWorld {
protected:
    const char* Region() const override { return "HJ"; }
};

// A report made in Japanese, Chinese or Korean embeds every font it uses and
// shows the job texts as entered: the labels and the texts the language's
// code page holds in the embedded Unicode fonts, not the built-in CID fonts.
TEST_F(CjkReportRoadWorld, ReportEmbedsEveryFontAndShowsTheJobTexts)
{
    const struct {
        int32_t language;
        const char* label;
        const char* origin;
        const char* script; // the embedded font of the language's script
    } cases[] = {
        {0, "測定ルート東", "ｱﾝﾃﾅ局 A", "DroidSansFallback"},
        {8, "测量路线", "北京 1", "DroidSansFallback"},
        {7, "측정 경로", "서울 1", "NanumGothic"},
    };
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("work/cjk.SOR", "trace-c.SOR"));
    if (!lumidoc::report::test::HaveTool("pdftotext") || !lumidoc::report::test::HaveTool("pdffonts")) {
        GTEST_SKIP() << "poppler's tools are not installed";
    }
    CSettings& preset = app_->PresetInUse();
    preset.useFileData = 0;
    preset.sections[CSettings::kSectionJobInformation] = 1;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.language);
        CSettings::CopyJobText(preset.label, sizeof preset.label, entry.label);
        CSettings::CopyJobText(preset.originatingLocation, sizeof preset.originatingLocation, entry.origin);
        BatchLanguage language(*app_, entry.language);
        testing::internal::CaptureStdout();
        ASSERT_EQ(app_->RunBatchMode({folder_->Host("work/cjk.SOR")}), 0);
        const std::string pdf = folder_->Host("out/cjk.PDF");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), pdf + "\n");

        const std::vector<std::pair<std::string, bool>> fonts = ListPdfFonts(pdf);
        const std::string listed = lumidoc::report::test::RunTool({"pdffonts", pdf}).out;
        ASSERT_FALSE(fonts.empty()) << listed;
        bool scriptFont = false;
        for (const auto& [font, embedded] : fonts) {
            EXPECT_TRUE(embedded) << font << " in\n" << listed;
            scriptFont = scriptFont || font.find(entry.script) != std::string::npos;
        }
        EXPECT_TRUE(scriptFont) << listed;

        const std::string text = lumidoc::report::test::RunTool({"pdftotext", pdf, "-"}).out;
        EXPECT_NE(text.find(entry.label), std::string::npos) << text;
        EXPECT_NE(text.find(entry.origin), std::string::npos) << text;
        EXPECT_NE(text.find("Link Summary"), std::string::npos) << text; // an English label, letters whole
    }
}
