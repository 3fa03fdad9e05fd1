/*
 * Drives the main window's report and print jobs with sample and generated traces, then checks the
 * message shown, the PDFs on disk and the state left in the window. The window's message box,
 * progress run and question about earlier PDFs are replaceable callbacks; the fixture swaps them
 * for functions that record the call and answer at once, so a job needs nobody at the screen.
 * Tests that depend on timing, such as cancel, close, SIGTERM or a slow printer, set their own
 * runProgress and act from inside the dialog's event loop. The longer tests are built where a
 * sample trace tool is defined, and they print through shell scripts called lp on a replaced PATH.
 */
#include "shell/qt/MainFrame.h"

#include "support/shell/ReportRoadWorld.h"
#include "shell/qt/LumidocView.h"
#include "shell/qt/LumidocWindow.h"
#include "shell/qt/ProgressDialog.h"
#include "support/shell/qt/QtTestSupport.h"

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "params/ReportJobWords.h"
#include "platform/os/SpawnProgram.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One window per test, with what it would have asked or told the user kept in lists. The lists
// grow through the whole test, so a test that runs several jobs clears the ones it counts before
// each job.
class MainFrameJobTest : public shelltest::ReportRoadWorld {
protected:
    // The Qt application has to exist before the window, since no widget can be built without one,
    // and the base's SetUp runs before app_ is dereferenced. The callbacks go in last, before a
    // test can start a job.
    void SetUp() override
    {
        lumidoc::test::EnsureQtApplication();
        shelltest::ReportRoadWorld::SetUp();
        lumidoc::test::UseDisplayLanguage(1);
        frame = std::make_unique<CMainFrame>(*app_);
        // Returning Ok at once keeps a job's closing message from blocking the test. Text and icon
        // are pushed together, so shown[i] and icons[i] belong to the same message as long as both
        // lists are cleared together.
        frame->showMessage = [this](QWidget*, QMessageBox::Icon icon, const QString&, const QString& text,
                                    QMessageBox::StandardButtons) {
            shown.push_back(text.toStdString());
            icons.push_back(icon);
            return QMessageBox::Ok;
        };
        frame->runProgress = [this](CProgressDialog* dialog) {
            ++dialogs;
            // Bounds the wait: if the job never closed its dialog, exec() would not return. The
            // dialog is also the timer's context, so the call is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(60000, dialog, &QDialog::reject);
            return dialog->exec();
        };
        // The answer is read when the question comes, so a test changes it by setting
        // earlierAnswer between two jobs.
        frame->askEarlierReports = [this](QWidget*, const QString& text) {
            asked.push_back(text.toStdString());
            return earlierAnswer;
        };
    }
    void TearDown() override
    {
        // The window was built over *app_, so it goes before the base takes its world down.
        frame.reset();
        shelltest::ReportRoadWorld::TearDown();
    }
    // Lists the names as files of the source folder and ticks them all. This makes list entries
    // and no files: the traces must be put into src separately, and a name without a file is how a
    // test gets a missing one.
    void List(const std::vector<std::string>& names)
    {
        frame->View()->SetFolder(Source() + "\\");
        for (const std::string& name : names) {
            frame->View()->AddFile(name, 1, 0, "", "");
        }
        // Ticks rows 0 to size - 1, so the list must be empty beforehand; with older rows still in
        // it the ticks could land on those. A test that lists a second time calls DeleteAllFiles
        // first.
        for (int row = 0; row < static_cast<int>(names.size()); ++row) {
            frame->View()->SetRowChecked(row, true);
        }
    }

    // Held by pointer so that a test can destroy the window early, as the SIGTERM test does before
    // it reads the settings file.
    std::unique_ptr<CMainFrame> frame;
    std::vector<std::string> shown;
    std::vector<QMessageBox::Icon> icons;
    // Counts the progress runs of the default callback; a test that replaces runProgress has to
    // count for itself if it wants the number.
    int dialogs = 0;
    // The questions about PDFs already in the folder, and their answer.
    std::vector<std::string> asked;
    // With this default a job that meets PDFs of an earlier one goes on and writes over them.
    // Tests that run the same files twice rely on it: the second job still reports its full count,
    // with no numbered names.
    CMainFrame::EarlierReports earlierAnswer = CMainFrame::EarlierReports::kReplace;
};

// Goes through the window's action instead of calling the handler, so the wiring of the command is
// covered as well.
TEST_F(MainFrameJobTest, TwoCheckedSamplesStepTheBarToTwoThenComplete)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/a.SOR", "trace-a.SOR"));
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/b.SOR", "trace-b.SOR"));
    List({"a.SOR", "b.SOR"});
    // The worker gets a snapshot taken before it starts, in the list's A to Z order.
    const ReportJobFiles files = frame->SnapshotCheckedFiles();
    EXPECT_EQ(files.checkedNames, (std::vector<std::string>{"a.SOR", "b.SOR"}));
    // Returns after the whole job: the handler runs the progress dialog's own event loop, the
    // job's end closes the dialog, and the message follows. The checks below therefore look at a
    // finished job without waiting.
    frame->Action(CMainFrame::kMakeReportFile)->trigger();
    EXPECT_EQ(dialogs, 1);
    // The bar keeps its last value after the dialog has closed: two files, two steps.
    EXPECT_EQ(frame->Progress()->ProgressBar()->value(), 2);
    // An ASSERT, because the next lines index the list and would read past its end if no message
    // had come.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "2 reports made.\nThe PDF files are in " + folder_->Host("out"));
    EXPECT_EQ(icons[0], QMessageBox::Information);
    EXPECT_TRUE(PdfWritten("a.PDF"));
    EXPECT_TRUE(PdfWritten("b.PDF"));
    EXPECT_FALSE(frame->Jobs().IsRunning());
    EXPECT_TRUE(frame->Action(CMainFrame::kMakeReportFile)->isEnabled());
}

TEST_F(MainFrameJobTest, ForeignTraceClosesTheDialogAndShowsInvalidFile)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/f.SOR", "trace-a.SOR", "Somebody Else"));
    List({"f.SOR"});
    // The refusal comes out of the job and not from a check before it, so the dialog has been run
    // once although no report is made. The count then reads 0 of 1, with the file and its cause on
    // the next line.
    frame->OnMakeReportFile();
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "0 of 1 reports made.\nf.SOR: Invalid SOR/FGM File: the trace was written by another "
                        "maker's instrument (supplier \"Somebody Else\"); only " +
                            std::string(kSorMakerName) + " traces are reported");
    EXPECT_EQ(icons[0], QMessageBox::Critical);
}

// A job never replaces a report an earlier job made without the user's
// word: it asks, naming the PDF; Cancel runs nothing, Keep Both gives the new
// report a number, Replace writes over the old one.
TEST_F(MainFrameJobTest, APdfOfAnEarlierJobIsReplacedOnlyWhenTheUserSaysSo)
{
    // Two different traces share one file name in two folders, so both reports want out/A0001.PDF.
    // The traces must differ, or comparing the PDF's bytes could not tell a replaced report from a
    // kept one.
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("siteX/A0001.SOR", "trace-a.SOR"));
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("siteY/A0001.SOR", "trace-b.SOR"));
    // Runs one job over the A0001.SOR of the given site folder. It can not use List, which sets
    // the source folder, and it clears the recorded texts so that each job is counted from zero.
    const auto reportFrom = [this](const char* site) {
        shown.clear();
        asked.clear();
        frame->View()->DeleteAllFiles();
        frame->View()->SetFolder(folder_->Path(site) + "\\");
        frame->View()->AddFile("A0001.SOR", 1, 0, "", "");
        frame->View()->SetRowChecked(0, true);
        frame->OnMakeReportFile();
    };
    const auto pdf = [this](const char* name) { return lumidoc::test::ReadShellHostFile(folder_->Host(name)); };
    reportFrom("siteX");
    EXPECT_TRUE(asked.empty()) << "nothing in the way";
    // The first report's bytes are the reference for the three answers below: equal after Cancel
    // and Keep Both, different after Replace.
    const std::string first = pdf("out/A0001.PDF");
    ASSERT_FALSE(first.empty());

    earlierAnswer = CMainFrame::EarlierReports::kCancel;
    reportFrom("siteY");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "The report A0001.PDF is already in " + folder_->Host("out") +
                            ".\n\nReplace it, keep both (the new report then gets a number: NAME_2.PDF), or cancel "
                            "the job?");
    EXPECT_TRUE(shown.empty()) << "no job ran";
    EXPECT_EQ(pdf("out/A0001.PDF"), first);

    // The old PDF must stay byte for byte while the new report goes beside it as A0001_2.PDF, and
    // the message has to name that number, since the user would otherwise look for A0001.PDF.
    earlierAnswer = CMainFrame::EarlierReports::kKeepBoth;
    reportFrom("siteY");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(pdf("out/A0001.PDF"), first);
    EXPECT_TRUE(PdfWritten("A0001_2.PDF"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "1 report made.\nNumbered beside a PDF of the same name: A0001_2.PDF\nThe PDF files are in " +
                            folder_->Host("out"));

    // By now A0001.PDF and A0001_2.PDF both exist. Replace writes to the plain name, so no
    // A0001_3.PDF may appear.
    earlierAnswer = CMainFrame::EarlierReports::kReplace;
    reportFrom("siteY");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_NE(pdf("out/A0001.PDF"), first) << "siteY's report replaced it";
    EXPECT_FALSE(PdfWritten("A0001_3.PDF"));
}

#ifdef LUMIDOC_SAMPLE_TRACE_TOOL

// The window's jobs over the simulated link written by the sample tool.
class MainFrameLongJobTest : public MainFrameJobTest {
protected:
    void SetUp() override
    {
        MainFrameJobTest::SetUp();
        const char* path = std::getenv("PATH");
        // getenv gives null when PATH is not set, and a std::string can not be built from null, so
        // that case is kept as an empty text.
        keptPath = path != nullptr ? path : "";
    }
    void TearDown() override
    {
        setenv("PATH", keptPath.c_str(), 1);
        MainFrameJobTest::TearDown();
    }
    // The maker's trace at src/<name>, or another maker's.
    bool MakeTrace(const std::string& name, const char* supplier = nullptr)
    {
        const std::string path = folder_->Host("src/" + name);
        // An exit code other than 0 counts as no trace, and the caller's ASSERT then ends the test
        // before a job runs on a missing file.
        if (lumidoc::os::RunProgram({LUMIDOC_SAMPLE_TRACE_TOOL, path}, std::chrono::seconds(60)) != 0) {
            return false;
        }
        if (supplier == nullptr) {
            return true;
        }
        // For another maker the finished file is read back, its supplier is rewritten in memory
        // and the result goes over the same path, so the caller finds one file under the asked
        // name in both cases.
        const std::string text = lumidoc::test::ReadShellHostFile(path);
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        std::vector<uint8_t> out;
        if (!RelabelSorSupplier(bytes, supplier, out)) {
            return false;
        }
        lumidoc::test::WriteShellHostFile(path, std::string(out.begin(), out.end()));
        return true;
    }
    // T000.SOR and count - 1 copies of it (T001.SOR, ...) in src, listed.
    bool ListCopiesOfOneTrace(int count)
    {
        // The tool runs once and the other files are byte copies, so the traces differ in name
        // alone and the test's time goes into the job.
        if (!MakeTrace("T000.SOR")) {
            return false;
        }
        std::vector<std::string> names{"T000.SOR"};
        for (int n = 1; n < count; ++n) {
            char name[16];
            // Three padded digits keep name order and number order the same: T009.SOR comes before
            // T010.SOR. The longest name used, such as T599.SOR, has 8 characters and fits the
            // buffer with its end mark.
            std::snprintf(name, sizeof name, "T%03d.SOR", n);
            std::filesystem::copy_file(folder_->Host("src/T000.SOR"), folder_->Host(std::string("src/") + name));
            names.emplace_back(name);
        }
        List(names);
        return true;
    }
    // Counts the reports in the out folder itself, without subfolders. The extension is compared
    // with its case, so a .pdf would not count.
    int PdfCount() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_->Host("out"))) {
            // The test for a regular file matters where a folder named B.PDF is put in a report's
            // way: it has the extension but is no report.
            count += entry.is_regular_file() && entry.path().extension() == ".PDF" ? 1 : 0;
        }
        return count;
    }
    // Only a stand-in "lp" (or none at all) on PATH.
    void UseSpooler(const char* script)
    {
        // Two separate folders, so that asking for no lp after an earlier script leads to a folder
        // that never held one.
        const std::string bin = folder_->Host(script != nullptr ? "bin-lp" : "bin-none");
        std::filesystem::create_directories(bin);
        if (script != nullptr) {
            lumidoc::test::WriteShellHostFile(bin + "/lp", script);
            // A freshly written file has no execute permission, and without it the script could
            // not be started as lp.
            chmod((bin + "/lp").c_str(), 0755);
        }
        setenv("PATH", bin.c_str(), 1);
    }

    // A job over kTraces copies of one trace, cancelled from the dialog once
    // the bar shows three reports: the count the message gives.
    unsigned long CancelAfterThree()
    {
        // An EXPECT here, since the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(ListCopiesOfOneTrace(kTraces));
        frame->runProgress = [this](CProgressDialog* dialog) {
            ++dialogs;
            const QMetaObject::Connection watch =
                QObject::connect(dialog, &CProgressDialog::progressPosted, dialog, [this, dialog](int code) {
                    // Acts on the first step that finds the bar at 3 or more. The stored value is
                    // then no longer 0, which keeps later steps from clicking again.
                    if (code == CReportJobs::kProgressStep && dialog->ProgressBar()->value() >= 3 &&
                        valueAtCancel == 0) {
                        valueAtCancel = dialog->ProgressBar()->value();
                        // The button is looked up by type, without a name, so this relies on the
                        // first push button found in the dialog being Cancel.
                        dialog->findChild<QPushButton*>()->click();
                    }
                });
            QTimer::singleShot(120000, dialog, &QDialog::accept);
            const int result = dialog->exec();
            // The watcher belongs to this run. Left connected, it would also be called for a later
            // job shown in the same dialog.
            QObject::disconnect(watch);
            return result;
        };
        frame->OnMakeReportFile();
        // stoul reads the digits at the start and stops at the first other character: "4 of 200
        // reports made (cancelled)." gives 4. With no message at all the result is 0, and the
        // caller's check on shown reports the failure.
        return shown.empty() ? 0 : std::stoul(shown[0]);
    }

    // Large against the limit of 20 that the cancel test sets, so a job that ignored the cancel
    // could not pass by simply running out of files.
    static constexpr int kTraces = 200;
    std::string keptPath;
    // 0 means not cancelled yet; afterwards it holds the bar's value at the click. Each test gets
    // a fresh fixture, so it starts at 0 again.
    int valueAtCancel = 0;
};

// Cancel in the dialog stops a 200-trace job after the report in progress;
// the bar follows every report made and the message tells the count.
TEST_F(MainFrameLongJobTest, CancelStopsALongJobEarlyWithTheCount)
{
    const unsigned long made = CancelAfterThree();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::to_string(made) + " of 200 reports made (cancelled).\nThe PDF files are in " +
                            folder_->Host("out"));
    // The report in progress at the click is still finished, so the count may be above the bar's
    // value then, say 4 after a click at 3, but not below it.
    EXPECT_GE(made, static_cast<unsigned long>(valueAtCancel));
    EXPECT_LT(made, 20ul) << "the job stops soon after the cancel";
    EXPECT_EQ(PdfCount(), static_cast<int>(made));
    EXPECT_EQ(frame->Progress()->ProgressBar()->value(), static_cast<int>(made)) << "the bar stayed live";
    EXPECT_EQ(icons[0], QMessageBox::Information) << "the user's own cancel is no error";
    EXPECT_FALSE(frame->Jobs().IsRunning());
    // The flag has to be down again after the job; one left set would reach into the next job,
    // which the second run below shows to be whole.
    EXPECT_EQ(JobCancelFlag.load(), 0);

    // The next job runs whole.
    shown.clear();
    // Unticks rows 2 to 199 and leaves two files ticked. Where the cancelled job already made
    // their PDFs, the default answer replaces them, so the message is the plain one for 2 reports.
    for (int row = 2; row < kTraces; ++row) {
        frame->View()->SetRowChecked(row, false);
    }
    // Replaces the callback that clicks Cancel, so this job is left to end by itself.
    frame->runProgress = [](CProgressDialog* dialog) { return dialog->exec(); };
    frame->OnMakeReportFile();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "2 reports made.\nThe PDF files are in " + folder_->Host("out"));
}

// 600 checked traces of one folder, more than the file task's listing and
// report list hold: the job runs them in runs and makes every report, 600 of
// 600, with the bar at 600.
TEST_F(MainFrameLongJobTest, SixHundredTracesOfOneFolderAllGetTheirReports)
{
    constexpr int kFolderTraces = 600;
    ASSERT_TRUE(ListCopiesOfOneTrace(kFolderTraces));
    frame->runProgress = [this](CProgressDialog* dialog) {
        ++dialogs;
        // Only the way out should the job hang; the job's end closes the dialog.
        QTimer::singleShot(600000, dialog, &QDialog::reject);
        return dialog->exec();
    };
    frame->OnMakeReportFile();
    ASSERT_EQ(shown.size(), 1u);
    // Puts the job's own count into the form the user would read, apart from the message below, so
    // that a wrong total shows up in both places.
    EXPECT_EQ(std::to_string(frame->Jobs().MadeCount()) + " of " + std::to_string(kFolderTraces), "600 of 600");
    EXPECT_EQ(shown[0], "600 reports made.\nThe PDF files are in " + folder_->Host("out"));
    EXPECT_EQ(icons[0], QMessageBox::Information);
    EXPECT_EQ(frame->Progress()->ProgressBar()->value(), kFolderTraces);
    EXPECT_EQ(PdfCount(), kFolderTraces);
    EXPECT_TRUE(frame->Jobs().Failures().empty());
}

// A cancelled integrated job still writes the one PDF of the reports made,
// and says that they are in one file.
TEST_F(MainFrameLongJobTest, CancelledIntegratedJobWritesTheReportsMade)
{
    // The preset is changed before the job starts. The name is given without an extension: "Route
    // 7" becomes Route 7.PDF on disk and in the message.
    app_->PresetInUse().integrateReports = 1;
    std::strcpy(app_->PresetInUse().integratedFileName, "Route 7");
    const unsigned long made = CancelAfterThree();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::to_string(made) + " of 200 reports made in one PDF file, Route 7.PDF (cancelled).\n"
                                               "The PDF file is in " + folder_->Host("out"));
    // Cancel is clicked once the bar shows at least 3, so fewer reports than that would mean that
    // finished work was lost.
    EXPECT_GE(made, 3ul);
    EXPECT_EQ(PdfCount(), 1);
    EXPECT_TRUE(PdfWritten("Route 7.PDF"));
}

// The error list names each file that gave no report with its cause.
TEST_F(MainFrameLongJobTest, FailedFilesAreNamedWithTheirCause)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    ASSERT_TRUE(MakeTrace("B.SOR"));
    ASSERT_TRUE(MakeTrace("F.SOR", "Somebody Else"));
    // 300 bytes that are no trace at all. The check below fixes the start of the message for this
    // file and leaves the detailed cause open.
    lumidoc::test::WriteShellHostFile(folder_->Host("src/C.SOR"), std::string(300, 'x'));
    ASSERT_TRUE(MakeTrace("D.SOR"));
    List({"A.SOR", "B.SOR", "C.SOR", "D.SOR", "F.SOR"});
    std::filesystem::remove(folder_->Host("src/D.SOR")); // deleted while listed
    frame->OnMakeReportFile();
    ASSERT_EQ(shown.size(), 1u);
    const std::string& text = shown[0];
    // rfind with position 0 can match at the very start and nowhere else, so this reads as "starts
    // with". A and B are good; C, D and F fail, which gives 2 of 5.
    EXPECT_EQ(text.rfind("2 of 5 reports made.\n", 0), 0u) << text;
    // The line break in front ties the file name to the start of a line. Each line is searched for
    // by itself, so the order of the failed files is not fixed here.
    EXPECT_NE(text.find("\nF.SOR: Invalid SOR/FGM File: the trace was written by another maker's instrument "
                        "(supplier \"Somebody Else\")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nC.SOR: Invalid SOR/FGM File: "), std::string::npos) << text;
    EXPECT_NE(text.find("\nD.SOR: "), std::string::npos) << text;
    EXPECT_NE(text.find("\nThe PDF files are in " + folder_->Host("out")), std::string::npos) << text;
    EXPECT_EQ(icons[0], QMessageBox::Critical);
    EXPECT_EQ(PdfCount(), 2);
}

// A file that passes the checks before the run but fails inside it stops
// the run there and is named with its cause.
TEST_F(MainFrameLongJobTest, AFileThatFailsInsideTheRunIsNamed)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    ASSERT_TRUE(MakeTrace("B.SOR"));
    // A trace's bytes under an event-map set's name: no set can be read.
    std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host("src/M.FGM"));
    const std::string out = folder_->Host("out");
    const struct {
        std::vector<std::string> names;
        const char* inTheWay; // a folder where the PDF goes
        std::string message;
        // The number of PDFs made, and also the index of the failing file in names, because the
        // run stops at the first failure. In the first case 2 reports are made and names[2] is
        // M.FGM; in the second it is 0 and names[0] is B.SOR.
        int pdfs;
    } cases[] = {
        {{"A.SOR", "B.SOR", "M.FGM"}, nullptr,
         "2 of 3 reports made.\nM.FGM: Invalid SOR/FGM File: the event-map set (its Header.CSV and PW01.SOR "
         "onwards) can not be read\nThe PDF files are in " + out,
         2},
        {{"B.SOR"}, "B.PDF", "0 of 1 reports made.\nB.SOR: The report can not be written (" + out + ")", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        shown.clear();
        // Starts each case with an empty out folder. The first case makes a B.PDF, which would
        // otherwise raise the question about earlier reports in the second and add to its count.
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        if (test.inTheWay != nullptr) {
            // A folder with the PDF's name can not be opened as a file for writing, so the trace
            // itself is good and the job fails when it writes the report.
            std::filesystem::create_directories(out + "/" + test.inTheWay);
        }
        // List ticks from row 0, so the files of the previous case have to go first.
        frame->View()->DeleteAllFiles();
        List(test.names);
        frame->OnMakeReportFile();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], test.message);
        // icons is not cleared between the cases, so the last entry is the one that belongs to
        // this message.
        EXPECT_EQ(icons.back(), QMessageBox::Critical);
        EXPECT_EQ(PdfCount(), test.pdfs);
        ASSERT_FALSE(frame->Jobs().Failures().empty());
        EXPECT_EQ(frame->Jobs().Failures().back().name, test.names[test.pdfs]);
    }
}

// Print never says it printed when lp is missing or refuses.
TEST_F(MainFrameLongJobTest, PrintFailureSaysNothingWasPrinted)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    List({"A.SOR"});
    struct Case {
        // The script to install as lp, or null for a PATH without one.
        const char* lp;
        const char* first;
        QMessageBox::Icon icon;
    };
    // The first script fails with a text on stderr, which the message must quote. The second case
    // has no program to start. The last one succeeds, which also shows that the failures before it
    // leave nothing behind that spoils a later print.
    const Case cases[] = {
        {"#!/bin/sh\necho 'lp: Error - No default destination.' >&2\nexit 1\n",
         "Nothing was printed: lp: Error - No default destination.", QMessageBox::Critical},
        {nullptr, "Nothing was printed: the print program lp can not be started (is it installed?)",
         QMessageBox::Critical},
        {"#!/bin/sh\nexit 0\n", "1 report sent to the printer.", QMessageBox::Information},
    };
    for (const Case& test : cases) {
        shown.clear();
        icons.clear();
        UseSpooler(test.lp);
        frame->OnPrint();
        ASSERT_EQ(shown.size(), 1u);
        // The line about the print folder is expected in the failed cases too: the PDFs are made
        // before lp is called and stay there whatever it answers.
        EXPECT_EQ(shown[0], std::string(test.first) + "\nThe PDF files stay in " + GetShellPrintFolder() +
                                " until the next Print.");
        EXPECT_EQ(icons[0], test.icon);
    }
}

// The session's end (SIGTERM) during a job: the job stops after the report
// in progress and the window closes without a question, so its files are
// written.
TEST_F(MainFrameLongJobTest, SigtermDuringAJobQuitsAtItsEnd)
{
    ASSERT_TRUE(MakeTrace("T000.SOR"));
    std::vector<std::string> names{"T000.SOR"};
    // Names run from T101.SOR to T139.SOR, which with T000.SOR makes 40 traces, enough for the
    // signal to arrive with most of the job still to do.
    for (int n = 1; n < 40; ++n) {
        names.push_back("T" + std::to_string(100 + n) + ".SOR");
        std::filesystem::copy_file(folder_->Host("src/T000.SOR"), folder_->Host("src/" + names.back()));
    }
    List(names);
    frame->show();
    // Has to be in place before the signal is raised: the default action of SIGTERM would end the
    // test program itself. The returned object is kept for the rest of the test.
    const std::unique_ptr<QObject> quitOnSignals = QuitOnSignals(*frame);
    ASSERT_NE(quitOnSignals, nullptr);
    bool raised = false;
    frame->runProgress = [&raised](CProgressDialog* dialog) {
        const QMetaObject::Connection watch =
            QObject::connect(dialog, &CProgressDialog::progressPosted, dialog, [&raised](int code) {
                // The flag is set before the signal is raised, so later steps do not send a second
                // one.
                if (code == CReportJobs::kProgressStep && !raised) {
                    raised = true;
                    std::raise(SIGTERM);
                }
            });
        QTimer::singleShot(120000, dialog, &QDialog::accept);
        const int result = dialog->exec();
        QObject::disconnect(watch);
        return result;
    };
    frame->OnMakeReportFile();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(frame->QuitRequested());
    EXPECT_FALSE(frame->Jobs().IsRunning());
    EXPECT_FALSE(frame->isVisible()) << "the window closed at the job's end";
    EXPECT_TRUE(shown.empty()) << "no message on the way out";
    EXPECT_LT(PdfCount(), 40);
    // The window is destroyed before the settings file is read, so whatever it writes on closing
    // or in its destructor is already on disk.
    frame.reset();
    const std::string ini = lumidoc::test::ReadShellHostFile(folder_->Host("LUMIDOC.INI"));
    EXPECT_NE(ini.find("GEOMETRY="), std::string::npos) << ini;
    EXPECT_NE(ini.find("AUTO_DISPLAY="), std::string::npos) << ini;
}

// Closing the window during a job asks; No lets the job end, Yes cancels it
// and the window closes once it has stopped.
TEST_F(MainFrameLongJobTest, ClosingDuringAJobAsks)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host("src/B.SOR"));
    std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host("src/C.SOR"));
    List({"A.SOR", "B.SOR", "C.SOR"});
    frame->show();
    std::vector<std::string> questions;
    // No has to come first: it leaves the window open for the second round, while Yes closes it.
    for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(reply == QMessageBox::No ? "No" : "Yes");
        shown.clear();
        questions.clear();
        // Sorts the texts by title, so that the question about quitting and the job's closing
        // message can be counted apart. The reply of this round goes to the question alone.
        frame->showMessage = [&](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons) {
            (title == QStringLiteral("Quit Lumidoc") ? questions : shown).push_back(text.toStdString());
            return title == QStringLiteral("Quit Lumidoc") ? reply : QMessageBox::Ok;
        };
        frame->runProgress = [this](CProgressDialog* dialog) {
            // A zero timer fires once the event loop runs, which here is the dialog's, so the
            // close request reaches the window after the dialog has opened. The window is the
            // context, so the call is dropped if it is gone.
            QTimer::singleShot(0, frame.get(), &QWidget::close);
            QTimer::singleShot(120000, dialog, &QDialog::accept);
            return dialog->exec();
        };
        // The second round finds the PDFs of the first one in out; the default answer replaces
        // them without a further text in questions or shown.
        frame->OnMakeReportFile();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].rfind("Reports are being made. Cancel the job and quit?", 0), 0u) << questions[0];
        EXPECT_FALSE(frame->Jobs().IsRunning());
        if (reply == QMessageBox::No) {
            EXPECT_TRUE(frame->isVisible());
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].rfind("3 reports made.", 0), 0u) << shown[0];
        } else {
            EXPECT_FALSE(frame->isVisible());
            EXPECT_TRUE(shown.empty());
        }
    }
}

// Closing the window while a print job runs asks about the printing.
TEST_F(MainFrameLongJobTest, ClosingDuringAPrintAsksAboutThePrinting)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    List({"A.SOR"});
    UseSpooler("#!/bin/sh\nexit 0\n");
    frame->show();
    std::vector<std::string> questions;
    frame->showMessage = [&](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                             QMessageBox::StandardButtons) {
        (title == QStringLiteral("Quit Lumidoc") ? questions : shown).push_back(text.toStdString());
        // Answering No lets the print go on, so the window must still be visible after OnPrint
        // returns.
        return title == QStringLiteral("Quit Lumidoc") ? QMessageBox::No : QMessageBox::Ok;
    };
    frame->runProgress = [this](CProgressDialog* dialog) {
        QTimer::singleShot(0, frame.get(), &QWidget::close);
        QTimer::singleShot(120000, dialog, &QDialog::accept);
        return dialog->exec();
    };
    frame->OnPrint();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].rfind("Reports are being printed. Cancel the job and quit?", 0), 0u) << questions[0];
    EXPECT_TRUE(frame->isVisible());
}

// lp runs off the window's thread: while a slow lp holds the first PDF the
// event loop goes on, and Cancel stops before the next one.
TEST_F(MainFrameLongJobTest, ASlowLpLeavesTheWindowLiveAndCancelStopsTheRest)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host("src/B.SOR"));
    std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host("src/C.SOR"));
    List({"A.SOR", "B.SOR", "C.SOR"});
    const std::string log = folder_->Host("lp.log");
    const std::string release = folder_->Host("lp.release");
    // Each call writes its second argument, the PDF's path, to the log and then stays in its loop
    // until the release file exists. The log thus has one line per lp started, even for one that
    // has not ended.
    UseSpooler(("#!/bin/sh\necho \"$2\" >>'" + log + "'\nwhile [ ! -e '" + release +
                "' ]; do sleep 0.02; done\nexit 0\n")
                   .c_str());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // At 5 ms a free event loop gives about 40 ticks in the 200 ms below. The check asks for more
    // than 5, which leaves room for a slow machine but fails if the window's thread waits for lp.
    ticker.start(5);
    frame->runProgress = [&](CProgressDialog* dialog) {
        QObject::connect(dialog, &CProgressDialog::progressPosted, dialog, [&, dialog](int code) {
            if (code == CReportJobs::kProgressPrint) {
                // lp holds the first PDF: the loop still turns.
                const int before = ticks;
                QTimer::singleShot(200, dialog, [&, before, dialog] {
                    EXPECT_GT(ticks, before + 5) << "the event loop ran while lp was busy";
                    const QString state = dialog->StateLabel()->text();
                    EXPECT_TRUE(state.contains(QStringLiteral(" to the printer: ")) &&
                                state.endsWith(QStringLiteral(".PDF")))
                        << "the PDF lp holds is named: " << state.toStdString();
                    // Cancel is clicked before lp is released. The other way round lp could end
                    // first, and the next PDF might be handed over before the cancel was seen.
                    dialog->findChild<QPushButton*>()->click();
                    lumidoc::test::WriteShellHostFile(release, "go");
                });
            }
        });
        QTimer::singleShot(120000, dialog, &QDialog::accept);
        return dialog->exec();
    };
    frame->OnPrint();
    const std::string printed = lumidoc::test::ReadShellHostFile(log);
    // One line in the log means that lp was started once, so nothing was handed over after the
    // cancel.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    // The message says which was sent and which were not (in the order the
    // reports were made).
    const std::string sent = std::filesystem::path(printed.substr(0, printed.find('\n'))).filename().string();
    ASSERT_EQ(shown.size(), 1u);
    // The fixed start and end of the message are compared exactly; what lies between them is the
    // list of PDFs not sent.
    const std::string head = "1 of 3 reports sent to the printer (cancelled).\nSent: " + sent + "\nNot sent: ";
    const std::string tail = "\nThe PDF files stay in " + GetShellPrintFolder() + " until the next Print.";
    ASSERT_EQ(shown[0].rfind(head, 0), 0u) << shown[0];
    // Makes sure that head and tail do not overlap. The sizes are unsigned, so the subtraction
    // below would wrap to a huge length for a shorter text.
    ASSERT_GE(shown[0].size(), head.size() + tail.size());
    EXPECT_EQ(shown[0].substr(shown[0].size() - tail.size()), tail);
    std::string notSent = shown[0].substr(head.size(), shown[0].size() - head.size() - tail.size());
    std::vector<std::string> others;
    // Splits at ", ". For "B.PDF, C.PDF" the comma is at 5, so B.PDF is taken and the search goes
    // on at 7; no further comma is found, the rest is taken whole and npos ends the loop.
    for (size_t at = 0; at != std::string::npos;) {
        const size_t comma = notSent.find(", ", at);
        others.push_back(notSent.substr(at, comma == std::string::npos ? comma : comma - at));
        at = comma == std::string::npos ? comma : comma + 2;
    }
    std::sort(others.begin(), others.end());
    std::vector<std::string> expected;
    // The expected list is whichever two were not sent, so the test does not depend on which
    // report was made first. The names are already in order and match the sorted list.
    for (const char* name : {"A.PDF", "B.PDF", "C.PDF"}) {
        if (name != sent) {
            expected.emplace_back(name);
        }
    }
    EXPECT_EQ(others, expected);
    EXPECT_EQ(icons[0], QMessageBox::Information);
}

// A spooler that leaves a helper behind holding its stderr (a filter gone
// to the background that never ends by itself) does not hold the print: each
// PDF's hand-over ends with lp, and the message says what was sent.
TEST_F(MainFrameLongJobTest, AHelperThatLpLeavesBehindDoesNotHoldThePrint)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host("src/B.SOR"));
    List({"A.SOR", "B.SOR"});
    const std::string helpers = folder_->Host("helpers");
    UseSpooler(("#!/bin/sh\nsleep 100000 &\necho $! >>'" + helpers + "'\nexit 0\n").c_str());
    // Far beyond lp's own time limit the job counts as held: the helpers are
    // then ended here, each minute, which lets a held job end.
    bool held = false;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&held, &helpers] {
        held = true;
        std::istringstream pids(lumidoc::test::ReadShellHostFile(helpers));
        for (int pid = 0; pids >> pid;) {
            kill(pid, SIGKILL);
        }
    });
    watchdog.start(std::chrono::seconds(60));
    // No timer closes this dialog, so OnPrint returns when the job itself has ended and not
    // because the test gave up on it.
    frame->runProgress = [](CProgressDialog* dialog) { return dialog->exec(); };
    frame->OnPrint();
    EXPECT_FALSE(held) << "the print waited for the helper lp left behind";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "2 reports sent to the printer.\nThe PDF files stay in " + GetShellPrintFolder() +
                            " until the next Print.");
}

// Print hands the PDFs to lp in the order the reports were made (the
// preset's order), not in the order the print folder lists them.
TEST_F(MainFrameLongJobTest, PrintSendsThePdfsInTheOrderTheReportsWereMade)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    std::vector<std::string> names{"A.SOR"};
    for (const char* name : {"B.SOR", "C.SOR", "D.SOR", "E.SOR", "F.SOR"}) {
        std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host(std::string("src/") + name));
        names.emplace_back(name);
    }
    List(names);
    const std::string log = folder_->Host("lp.log");
    UseSpooler(("#!/bin/sh\necho \"$2\" >>'" + log + "'\nexit 0\n").c_str());
    std::vector<std::string> made;
    frame->runProgress = [&made](CProgressDialog* dialog) {
        const QMetaObject::Connection watch = QObject::connect(
            dialog, &CProgressDialog::progressPosted, dialog, [&made](int code, unsigned, const QString& name) {
                // The start message carries the trace's name. Its stem with .PDF, A.PDF for A.SOR,
                // is the name to expect in lp's log, so the two lists can be compared directly.
                if (code == CReportJobs::kProgressStart) {
                    made.push_back(std::filesystem::path(name.toStdString()).stem().string() + ".PDF");
                }
            });
        QTimer::singleShot(120000, dialog, &QDialog::accept);
        const int result = dialog->exec();
        QObject::disconnect(watch);
        return result;
    };
    frame->OnPrint();
    std::vector<std::string> printed;
    std::istringstream lines(lumidoc::test::ReadShellHostFile(log));
    // Each lp call appends one line, so the order of the lines is the order of the calls. The
    // folder is cut off, as the names noted above have none.
    for (std::string line; std::getline(lines, line);) {
        printed.push_back(std::filesystem::path(line).filename().string());
    }
    // Checked first, because two empty lists would also be equal.
    ASSERT_EQ(made.size(), names.size());
    EXPECT_EQ(printed, made);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "6 reports sent to the printer.\nThe PDF files stay in " + GetShellPrintFolder() +
                            " until the next Print.");
}

// Reports are made in the order the preset's Format page sets (Sort By and
// Sort Order), whatever order the list shows them in.
TEST_F(MainFrameLongJobTest, ReportsAreMadeInTheOrderTheFormatPageSets)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    std::vector<std::string> names{"A.SOR"};
    for (const char* name : {"B.SOR", "C.SOR", "D.SOR"}) {
        std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host(std::string("src/") + name));
        names.emplace_back(name);
    }
    List(names);
    std::vector<std::string> made;
    frame->runProgress = [&made](CProgressDialog* dialog) {
        const QMetaObject::Connection watch = QObject::connect(
            dialog, &CProgressDialog::progressPosted, dialog, [&made](int code, unsigned, const QString& name) {
                if (code == CReportJobs::kProgressStart) {
                    made.push_back(std::filesystem::path(name.toStdString()).filename().string());
                }
            });
        QTimer::singleShot(120000, dialog, &QDialog::accept);
        const int result = dialog->exec();
        // A new watcher is connected for each job. With the old one still on the same dialog,
        // every name would be entered twice in the second case.
        QObject::disconnect(watch);
        return result;
    };
    constexpr int32_t kByFileName = 0;
    // Order 0 with sortOrder 1 must give D to A, and with sortOrder 0 A to D. The descending case
    // can not pass by chance, since the files were listed from A to D.
    const struct {
        int32_t sortOrder;
        std::vector<std::string> made;
    } cases[] = {
        {1, {"D.SOR", "C.SOR", "B.SOR", "A.SOR"}},
        {0, {"A.SOR", "B.SOR", "C.SOR", "D.SOR"}},
    };
    // The second case finds the four PDFs of the first in out. The default answer replaces them,
    // so the message stays the same in both.
    for (const auto& c : cases) {
        made.clear();
        shown.clear();
        app_->PresetInUse().order = kByFileName;
        app_->PresetInUse().sortOrder = c.sortOrder;
        frame->OnMakeReportFile();
        EXPECT_EQ(made, c.made) << c.sortOrder;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], "4 reports made.\nThe PDF files are in " + folder_->Host("out"));
    }
}

// The keys of the desktop reach the window's commands: Ctrl+P prints the
// ticked files, Enter in the list makes the current file's report alone,
// F5 reads the folders again and Ctrl+Q quits.
TEST_F(MainFrameLongJobTest, StandardKeysRunTheCommands)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host("src/B.SOR"));
    List({"A.SOR", "B.SOR"});
    UseSpooler("#!/bin/sh\nexit 0\n");
    frame->show();
    // Window shortcuts are delivered to the active window, so without this the key presses might
    // not reach the commands.
    QApplication::setActiveWindow(frame.get());
    QTest::keyClick(frame.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("2 reports sent to the printer.", 0), 0u) << shown[0];

    shown.clear();
    QTreeWidget* list = frame->View()->List();
    list->setFocus();
    // Row 1 is B.SOR. Both files stay ticked, so a report of B alone shows that Enter goes by the
    // current row and not by the ticks.
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "1 report made.\nThe PDF files are in " + folder_->Host("out"));
    EXPECT_TRUE(PdfWritten("B.PDF"));
    // The print job above made a report of A.SOR as well, but its PDFs go to the print folder, so
    // out must hold none.
    EXPECT_FALSE(PdfWritten("A.PDF")) << "only the current file";

    int refreshed = 0;
    // Counts how often the action fires, which shows that the key reaches the command; what the
    // refresh does to the list is not checked here.
    QObject::connect(frame->Action(CMainFrame::kRefresh), &QAction::triggered, [&refreshed] { ++refreshed; });
    QApplication::setActiveWindow(frame.get()); // the progress window had it
    QTest::keyClick(frame.get(), Qt::Key_F5);
    EXPECT_EQ(refreshed, 1);
    QTest::keyClick(frame.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(frame->isVisible());
}

// The list's context menu opened on a file offers that file's report
// first, whatever file was current before; opened beside the files, the
// commands over the ticked files.
TEST_F(MainFrameLongJobTest, ListMenuMakesTheReportOfTheFileItWasOpenedOn)
{
    ASSERT_TRUE(MakeTrace("A.SOR"));
    std::filesystem::copy_file(folder_->Host("src/A.SOR"), folder_->Host("src/B.SOR"));
    List({"A.SOR", "B.SOR"});
    QTreeWidget* list = frame->View()->List();
    // A.SOR is made current on purpose, so that a menu which went by the current row and not by
    // the item it was opened on would name the wrong file.
    list->setCurrentItem(list->topLevelItem(0));

    QMenu beside;
    // Null stands for a click beside the files. The first entry must then be the window's own
    // action for the ticked files, the same object and not a copy.
    frame->FillListMenu(beside, nullptr);
    ASSERT_FALSE(beside.actions().isEmpty());
    EXPECT_EQ(beside.actions().front(), frame->Action(CMainFrame::kMakeReportFile));

    QMenu onFile;
    frame->FillListMenu(onFile, list->topLevelItem(1));
    ASSERT_FALSE(onFile.actions().isEmpty());
    // On a file the first entry is one that names it; the & marks the keyboard letter and does not
    // show in the menu. Both files are ticked, so a missing A.PDF at the end proves that the ticks
    // were left aside.
    QAction* report = onFile.actions().front();
    EXPECT_EQ(report->text(), QStringLiteral("Make &Report of B.SOR"));
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->isEnabled());
    report->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "1 report made.\nThe PDF files are in " + folder_->Host("out"));
    EXPECT_TRUE(PdfWritten("B.PDF"));
    EXPECT_FALSE(PdfWritten("A.PDF"));
}

#endif

} // namespace
