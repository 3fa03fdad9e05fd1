// The report jobs of the main window's commands: groups and job flags, the
// destination, the folder opened once, printing through the spooler.

#include "support/shell/ReportRoadWorld.h"

#include "platform/os/SpawnProgram.h"
#include "shell/ReportJobs.h"
#include "shell/ShellFiles.h"
#include "fileio/sor/SorSupParams.h"
#include "support/report/PdfTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

using shelltest::ReportRoadWorld;

namespace {

// Stand-ins for "lp" and "xdg-open" first on PATH: each call appends its
// argument vector (one line, fields separated by "|") to <record>/<name>.
class ReportJobsStubPrograms {
public:
    explicit ReportJobsStubPrograms(const std::string& root) : bin_(root + "/bin"), record_(root + "/calls")
    {
        std::filesystem::create_directories(bin_);
        std::filesystem::create_directories(record_);
        for (const char* name : {"lp", "xdg-open"}) {
            const std::string script = bin_ + "/" + name;
            // The script joins its own path and its arguments with bars and appends the line, so
            // several calls to one program stay apart. Called with -- and /x/A.PDF, lp records its
            // path followed by |--|/x/A.PDF.
            lumidoc::test::WriteShellHostFile(script, "#!/bin/sh\nout=\"" + record_ + "/" + name +
                                                          "\"\nline=\"$0\"\nfor a in \"$@\"; do line=\"$line|$a\"; "
                                                          "done\necho \"$line\" >> \"$out\"\n");
            // Without the execute bit the PATH search would pass over the script and could reach a
            // real lp or xdg-open.
            chmod(script.c_str(), 0755);
        }
        const char* path = std::getenv("PATH");
        // The value is copied before setenv runs, because the pointer from getenv may no longer be
        // valid once the variable changes.
        keptPath_ = path != nullptr ? path : "";
        setenv("PATH", (bin_ + ":" + keptPath_).c_str(), 1);
    }
    // PATH belongs to the whole process, so it is put back for the tests that follow.
    ~ReportJobsStubPrograms() { setenv("PATH", keptPath_.c_str(), 1); }
    // A copy would put PATH back when it is destroyed, while the first object still needs its
    // folder in front.
    ReportJobsStubPrograms(const ReportJobsStubPrograms&) = delete;
    ReportJobsStubPrograms& operator=(const ReportJobsStubPrograms&) = delete;

    // The recorded calls of one program, after every started one ended.
    std::vector<std::string> Calls(const std::string& name) const
    {
        // The programs run as processes of their own, so their lines may not be written yet when a
        // job ends. Waiting first keeps a late call from being missed.
        EXPECT_TRUE(lumidoc::os::WaitForSpawnedPrograms(std::chrono::seconds(20)));
        std::vector<std::string> lines;
        std::istringstream in(lumidoc::test::ReadShellHostFile(record_ + "/" + name));
        for (std::string line; std::getline(in, line);) {
            // Cutting at the first bar drops the script's own path, which changes with the
            // temporary folder, and leaves for example |--|/x/A.PDF. Each recorded call therefore
            // needs at least one argument.
            lines.push_back(line.substr(line.find('|')));
        }
        return lines;
    }

private:
    std::string bin_;
    std::string record_;
    std::string keptPath_;
};

class ReportJobsTest : public ReportRoadWorld {
protected:
    void SetUp() override
    {
        ReportRoadWorld::SetUp();
        stubs_ = std::make_unique<ReportJobsStubPrograms>(folder_->Host("stubs"));
        jobs_ = std::make_unique<CReportJobs>(*app_);
    }
    void TearDown() override
    {
        jobs_.reset();
        stubs_.reset();
        ReportRoadWorld::TearDown();
    }
    // The jobs take their source folder as a host path, while the bridge's own tests pass the
    // drive form with backslashes.
    ReportJobFiles Checked(std::vector<std::string> names) const { return {folder_->Host("src"), std::move(names)}; }

    std::unique_ptr<ReportJobsStubPrograms> stubs_;
    std::unique_ptr<CReportJobs> jobs_;
};

TEST_F(ReportJobsTest, NothingCheckedStartsNoJob)
{
    // A refusal comes back as the text to show. An empty text means that a job has started, and
    // the other tests then call FinishJob for its outcome.
    EXPECT_EQ(jobs_->OnMakeReportFile(Checked({})), "Select SOR or FGM file.");
    EXPECT_FALSE(jobs_->IsRunning());
    EXPECT_EQ(CountFunction(66), 0);
}

// One PDF folder rule for the window and batch mode: a chosen folder must
// exist and be a folder (named with the cause when not); only the default
// documents folder is made, open to its owner only.
TEST_F(ReportJobsTest, ThePdfFolderRuleStartsNoJobIntoAnUnusableFolder)
{
    // A plain file stands where a folder is wanted. Named itself it is "not a folder", while a
    // path below it "does not exist", so the two causes stay apart.
    lumidoc::test::WriteShellHostFile(folder_->Host("plain"), "x");
    const std::string hint = " Choose another PDF folder in Setup > Report Settings (File page).";
    const struct {
        std::string folder;
        std::string refused;
    } cases[] = {
        {folder_->Host("plain"), "The PDF folder " + folder_->Host("plain") + " is not a folder." + hint},
        {folder_->Host("plain/reports"), "The PDF folder " + folder_->Host("plain/reports") + " does not exist." + hint},
        {folder_->Host("missing"), "The PDF folder " + folder_->Host("missing") + " does not exist." + hint},
        {"", "No PDF folder is set." + hint},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.folder);
        // One job object serves all four cases, so the folder must be read from the preset at each
        // start and not kept from an earlier one.
        std::strcpy(app_->PresetInUse().pdfFolder, test.folder.c_str());
        EXPECT_EQ(jobs_->OnMakeReportFile(Checked({"A.SOR"})), test.refused);
        EXPECT_FALSE(std::filesystem::exists(folder_->Host("missing"))) << "a chosen folder is never made";
    }
    // All refusals come before the report road is used, so no File 66 request was posted.
    EXPECT_EQ(CountFunction(66), 0);

    // The default documents folder is made, mode 0700 as batch mode makes it.
    const std::string documents = folder_->Host("home/Documents");
    const char* kept = std::getenv("XDG_DOCUMENTS_DIR");
    // Copied before the variable is changed, since setenv may make the pointer from getenv
    // invalid.
    const std::string keptValue = kept != nullptr ? kept : "";
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    // The variable now names this very path, which makes it the default documents folder, the one
    // case in which a folder is created.
    EXPECT_EQ(PreparePdfFolder(documents), "");
    // A variable that was not set is removed again and not left empty, because an empty value is
    // not the same as none.
    kept != nullptr ? setenv("XDG_DOCUMENTS_DIR", keptValue.c_str(), 1) : unsetenv("XDG_DOCUMENTS_DIR");
    struct stat made {};
    ASSERT_EQ(stat(documents.c_str(), &made), 0);
    // The mask keeps the permission bits only, as st_mode also holds the file type.
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    // The check gives the bare cause. The hint about the Setup page, seen in the refusals above,
    // is added by the job.
    EXPECT_EQ(CheckPdfFolder(folder_->Host("plain")), "The PDF folder " + folder_->Host("plain") + " is not a folder.");
    EXPECT_EQ(CheckPdfFolder("/proc/version"), "The PDF folder /proc/version is not a folder.");
    EXPECT_EQ(CheckPdfFolder(documents), "");
}

TEST_F(ReportJobsTest, SorRunThenFgmRunContinueOneJob)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A.SOR") && AddSample("src/B.SOR", "trace-b.SOR") &&
                             AddSample("src/M.FGM"));
    std::vector<uint32_t> steps;
    std::vector<std::string> starts;
    int closes = 0;
    int ends = 0;
    // The FGM file stands between the two SOR files on purpose: the job groups by kind, so A and B
    // go into one run and M into a second. The callback writes to locals of this test, so
    // FinishJob has to return before they are read or go out of scope.
    const std::string refused = jobs_->OnMakeReportFile(
        Checked({"A.SOR", "M.FGM", "B.SOR"}), [&](int32_t code, uint32_t counter, const std::string& traceName) {
            if (code == CReportJobs::kProgressStart) {
                starts.push_back(traceName);
            } else if (code == CReportJobs::kProgressStep) {
                steps.push_back(counter);
            } else if (code == CReportJobs::kProgressClose) {
                ++closes;
            } else {
                EXPECT_EQ(code, CReportJobs::kProgressEnd);
                ++ends;
            }
        });
    ASSERT_EQ(refused, "");
    // An .FGM file answers 703 until event-map sets can be read: the run
    // stops at it and names it.
    EXPECT_EQ(jobs_->FinishJob(), "2 of 3 reports made.\nM.FGM: Invalid SOR/FGM File: the event-map set (its "
                                  "Header.CSV and PW01.SOR onwards) can not be read\nThe PDF files are in " +
                                      folder_->Host("out"));
    EXPECT_TRUE(jobs_->LastJobFailed());
    EXPECT_EQ(jobs_->lastJobResult.load(), 703);
    // There is one File 66 request for each run, not for each file: three files make two requests.
    // The start flag belongs to the first run only and the end flag to the last only.
    const auto runs = Function66Requests();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].jobStartFlag, 1);
    EXPECT_EQ(runs[0].jobEndFlag, 0) << "the SOR run does not end the job";
    EXPECT_EQ(runs[1].jobStartFlag, 0) << "the FGM run continues it";
    EXPECT_EQ(runs[1].jobEndFlag, 1);
    EXPECT_TRUE(PdfWritten("A.PDF"));
    EXPECT_TRUE(PdfWritten("B.PDF"));
    // The counter rises with each report made, so the FGM file that failed adds no third step.
    EXPECT_EQ(steps, (std::vector<uint32_t>{1, 2}));
    // Each report names its trace as it starts, in the run's order (the
    // default preset sorts by the traces' dates, B's first).
    EXPECT_EQ(starts, (std::vector<std::string>{"B.SOR", "A.SOR"}));
    // Two runs still make one job for the listener, which is told once to close and once that it
    // ended.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ends, 1) << "the job's end is told once";
}

TEST_F(ReportJobsTest, OnlyFgmStartsTheJobWithTheFgmRun)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/M.FGM"));
    ASSERT_EQ(jobs_->OnMakeReportFile(Checked({"M.FGM"})), "");
    jobs_->FinishJob();
    const auto runs = Function66Requests();
    ASSERT_EQ(runs.size(), 1u);
    // With no SOR run before it, the FGM run is both first and last and carries both flags.
    EXPECT_EQ(runs[0].jobStartFlag, 1);
    EXPECT_EQ(runs[0].jobEndFlag, 1);
}

// Jobs open no folder by themselves: the window's result box offers it.
TEST_F(ReportJobsTest, TwoJobsIntoOneFolderOpenNoFolderUnasked)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A.SOR"));
    const std::string complete = "1 report made.\nThe PDF files are in " + folder_->Host("out");
    ASSERT_EQ(jobs_->OnMakeReportFile(Checked({"A.SOR"})), "");
    EXPECT_EQ(jobs_->FinishJob(), complete);
    EXPECT_FALSE(jobs_->LastJobFailed());
    // The second job meets the A.PDF of the first and still reports one file made, in the same
    // words.
    ASSERT_EQ(jobs_->OnMakeReportFile(Checked({"A.SOR"})), "");
    EXPECT_EQ(jobs_->FinishJob(), complete);
    EXPECT_TRUE(stubs_->Calls("xdg-open").empty());
    // The count covers both jobs: the second finds the mode already entered and does not ask for
    // it again.
    EXPECT_EQ(CountFunction(23), 1) << "the report file mode is entered once";
}

TEST_F(ReportJobsTest, PrintMakesOnlyThisJobsPdfsAndSpoolsEach)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A.SOR") && AddSample("src/B.SOR", "trace-b.SOR"));
    const std::string printFolder = GetShellPrintFolder();
    EXPECT_EQ(printFolder, folder_->Host("pdf")) << "the user folder + pdf";
    // Leftovers of an earlier print, a folder as well as a file. Both must be gone afterwards,
    // since the listing below would show either of them.
    std::filesystem::create_directories(printFolder + "/old");
    lumidoc::test::WriteShellHostFile(printFolder + "/OLD.PDF", "x");
    ASSERT_EQ(jobs_->OnPrint(Checked({"A.SOR", "B.SOR"})), "");
    const std::string outcome = jobs_->FinishJob();
    // Only the first line is compared whole; the note on where the files stay is searched for on
    // its own.
    EXPECT_EQ(outcome.substr(0, outcome.find('\n')), "2 reports sent to the printer.");
    EXPECT_NE(outcome.find("The PDF files stay in " + printFolder + " until the next Print."), std::string::npos)
        << outcome;
    EXPECT_FALSE(jobs_->LastJobFailed());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(printFolder)) {
        left.push_back(entry.path().filename().string());
    }
    // A directory listing has no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"A.PDF", "B.PDF"}));
    std::vector<std::string> spooled = stubs_->Calls("lp");
    std::sort(spooled.begin(), spooled.end());
    // Each PDF gets an lp call of its own. The -- ends the options, so a path can not be read as
    // one. The lines are sorted, so the order of spooling is not part of this check.
    EXPECT_EQ(spooled, (std::vector<std::string>{"|--|" + printFolder + "/A.PDF", "|--|" + printFolder + "/B.PDF"}));
    EXPECT_TRUE(stubs_->Calls("xdg-open").empty()) << "printing opens no folder";
}

TEST_F(ReportJobsTest, CancelStopsTheFollowingRun)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A.SOR") && AddSample("src/M.FGM"));
    // This watcher cancels from inside the first File 66 request, while the SOR run is under way.
    // It also records each request itself, because CountFunction below counts what is in
    // requests_.
    app_->bridge.SetRequestWatcher([this](const GramFunctionRequest& request) {
        requests_.push_back({request.area, request.Function16(), request.GetValue32(), 0, 0});
        if (request.area == kAreaFile && request.Function16() == 66) {
            jobs_->Cancel();
        }
    });
    ASSERT_EQ(jobs_->OnMakeReportFile(Checked({"A.SOR", "M.FGM"})), "");
    // The run already started still finishes its report, and only the FGM run is left out, hence 1
    // of 2. A cancelled job counts as failed even though no file went wrong.
    EXPECT_EQ(jobs_->FinishJob(),
              "1 of 2 reports made (cancelled).\nThe PDF files are in " + folder_->Host("out"));
    EXPECT_TRUE(jobs_->LastJobFailed());
    EXPECT_EQ(CountFunction(66), 1);
    EXPECT_EQ(JobCancelFlag.load(), 0) << "the job's end clears the file task's stop word";
}

// A print job whose spooler is missing or refuses: nothing is told printed,
// lp's own words say why and the PDFs kept are named.
TEST_F(ReportJobsTest, APrintTheSpoolerRefusesSaysNothingWasPrinted)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A.SOR"));
    struct Case {
        const char* lp; // the stand-in's script, or null for no lp on PATH
        const char* why;
    };
    // What lp writes to its error output is passed on as the reason. If it says nothing the exit
    // status is named, and if it can not be started at all the text says so.
    const Case cases[] = {
        {"#!/bin/sh\necho 'lp: Error - No default destination.' >&2\nexit 1\n",
         "Nothing was printed: lp: Error - No default destination."},
        {"#!/bin/sh\nexit 4\n", "Nothing was printed: lp ended with status 4"},
        {nullptr, "Nothing was printed: the print program lp can not be started (is it installed?)"},
    };
    const char* path = std::getenv("PATH");
    // Kept as a copy, because PATH is replaced in each round of the loop.
    const std::string keptPath = path != nullptr ? path : "";
    for (const Case& test : cases) {
        // Both scripts share one folder, the second overwriting the first. The null case gets a
        // folder that stays empty.
        const std::string bin = folder_->Host(test.lp != nullptr ? "failing" : "empty");
        std::filesystem::create_directories(bin);
        if (test.lp != nullptr) {
            lumidoc::test::WriteShellHostFile(bin + "/lp", test.lp);
            chmod((bin + "/lp").c_str(), 0755);
        }
        // Only the stand-in (or nothing) answers to "lp".
        setenv("PATH", bin.c_str(), 1);
        const std::string started = jobs_->OnPrint(Checked({"A.SOR"}));
        // The job has to end before PATH is put back, since lp is looked up while the job runs.
        const std::string outcome = jobs_->FinishJob();
        setenv("PATH", keptPath.c_str(), 1);
        // This check leaves the test when it fails, so it comes only after PATH is restored.
        ASSERT_EQ(started, "");
        EXPECT_EQ(outcome, std::string(test.why) + "\nThe PDF files stay in " + GetShellPrintFolder() +
                               " until the next Print.");
        EXPECT_TRUE(jobs_->LastJobFailed());
        // The PDF is made before lp is called and is kept when printing fails, so the report is
        // not lost.
        EXPECT_TRUE(std::filesystem::exists(GetShellPrintFolder() + "/A.PDF"));
    }
}

// Files that can give no report are named with the batch line's causes; the
// others are made and counted.
TEST_F(ReportJobsTest, FilesThatGiveNoReportAreNamedWithTheirCause)
{
    // F.SOR is the same sample as a good trace but with another supplier name, so the name alone
    // causes the refusal.
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A.SOR") && AddSample("src/F.SOR", "trace-a.SOR", "Somebody Else"));
    // Ten bytes of plain text: the file exists and has the right extension, but its content is no
    // trace.
    lumidoc::test::WriteShellHostFile(folder_->Host("src/C.SOR"), "0123456789");
    // A file that fails comes first and others follow the good one, so the job has to go on after
    // each failure to reach the end of the list.
    ASSERT_EQ(jobs_->OnMakeReportFile(Checked({"F.SOR", "A.SOR", "C.SOR", "GONE.SOR"})), "");
    const std::string outcome = jobs_->FinishJob();
    const std::string src = folder_->Host("src") + "/";
    const std::string pdf = app_->PresetInUse().pdfFolder;
    const int32_t language = app_->GetLanguageNumber();
    // The failures appear in the order checked, and the report that was made gets no line. F.SOR
    // and C.SOR share the code 703, so the description needs the file's path as well as the code
    // to tell their causes apart.
    EXPECT_EQ(outcome, "1 of 4 reports made.\nF.SOR: " +
                           CLumidocApp::DescribeBatchFailure(src + "F.SOR", 703, language, pdf) + "\nC.SOR: " +
                           CLumidocApp::DescribeBatchFailure(src + "C.SOR", 703, language, pdf) + "\nGONE.SOR: " +
                           CLumidocApp::DescribeBatchFailure(src + "GONE.SOR", 614, language, pdf) +
                           "\nThe PDF files are in " + folder_->Host("out"));
    // The expected text above is built with the same function the job's wording is held against,
    // so the two causes are also checked here as fixed words.
    EXPECT_NE(outcome.find("F.SOR: Invalid SOR/FGM File: the trace was written by another maker's instrument"),
              std::string::npos)
        << outcome;
    EXPECT_NE(outcome.find("C.SOR: Invalid SOR/FGM File: the file is not a SOR trace file"), std::string::npos)
        << outcome;
    EXPECT_EQ(jobs_->MadeCount(), 1u);
    EXPECT_TRUE(jobs_->LastJobFailed());
    EXPECT_TRUE(PdfWritten("A.PDF"));
    EXPECT_FALSE(PdfWritten("F.PDF"));
}

// Job texts as long as the preset holds them, in every field: each shows
// whole on the page (in a smaller size where its cell is narrower), and so
// does the file's supplier name beside them.
TEST_F(ReportJobsTest, LongJobTextsShowWholeOnThePage)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/A.SOR"));
    LUMIDOC_SKIP_WITHOUT("pdftotext");
    CSettings& preset = app_->PresetInUse();
    preset.useFileData = 0;
    preset.sections[CSettings::kSectionJobInformation] = 1;
    const std::string texts[] = {"QUENTARA Photonic Services GmbH & C", "Northern Backbone Fibre Team Kiel-3",
                                 "Dr. Annegret Mustermann-Oberhofer-K", "FIBRE-0001-NORTH-RING-SEGMENT-00421",
                                 "CABLE-0815-NORTH-RING-SEGMENT-0042A", "Code 24x SMF G.652.D loose tube NNN",
                                 "Central Office Kiel Holtenauer Str.", "Street Cabinet 4711 Eckernfoerde Su"};
    // Texts and fields are paired by position, so both lists must keep the same order and length:
    // the third text goes into name, the fourth into fiberId.
    char* fields[] = {preset.label,    preset.companyName, preset.name,                preset.fiberId,
                      preset.cableId, preset.cableCode,   preset.originatingLocation, preset.terminatingLocation};
    for (size_t n = 0; n < std::size(fields); ++n) {
        ASSERT_EQ(texts[n].size(), 35u) << texts[n];
        CSettings::CopyJobText(fields[n], CSettings::kJobTextSize, texts[n].c_str());
        // Reading the field back shows that the copy cut nothing, so a text missing from the page
        // later was lost in the report and not here.
        ASSERT_EQ(std::string(fields[n]), texts[n]);
    }
    ASSERT_EQ(jobs_->OnMakeReportFile(Checked({"A.SOR"})), "");
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the outcome begins with these words.
    ASSERT_EQ(jobs_->FinishJob().rfind("1 report made.", 0), 0u);
    const std::string text =
        lumidoc::report::test::RunTool({"pdftotext", "-raw", folder_->Host("out/A.PDF"), "-"}).out;
    for (const std::string& job : texts) {
        // The text must be found in one piece: one that was cut short or wrapped onto a second
        // line would not match.
        EXPECT_NE(text.find(job), std::string::npos) << job << "\n" << text.substr(0, 2000);
    }
    // This name is in none of the preset fields filled above. It has to come from the trace file,
    // even with useFileData at 0.
    EXPECT_NE(text.find(kSorMakerCompanyName), std::string::npos) << text.substr(0, 2000);
}

} // namespace
