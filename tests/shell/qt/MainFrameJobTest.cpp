#include "shell/qt/MainFrame.h"

#include "support/shell/ReportRoadWorld.h"
#include "shell/qt/LumidocView.h"
#include "shell/qt/ProgressDialog.h"
#include "support/shell/qt/QtTestSupport.h"

#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "params/ReportJobWords.h"
#include "platform/os/SpawnProgram.h"

#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class MainFrameJobTest : public shelltest::ReportRoadWorld {
protected:
    void SetUp() override
    {
        lumidoc::test::EnsureQtApplication();
        shelltest::ReportRoadWorld::SetUp();
        lumidoc::test::UseDisplayLanguage(1);
        frame = std::make_unique<CMainFrame>(*app_);
        frame->showMessage = [this](QWidget*, QMessageBox::Icon icon, const QString&, const QString& text,
                                    QMessageBox::StandardButtons) {
            shown.push_back(text.toStdString());
            icons.push_back(icon);
            return QMessageBox::Ok;
        };
        frame->runProgress = [this](CProgressDialog* dialog) {
            ++dialogs;
            QTimer::singleShot(60000, dialog, &QDialog::reject);
            return dialog->exec();
        };
    }
    void TearDown() override
    {
        frame.reset();
        shelltest::ReportRoadWorld::TearDown();
    }
    void List(const std::vector<std::string>& names)
    {
        frame->View()->SetFolder(Source() + "\\");
        for (const std::string& name : names) {
            frame->View()->AddFile(name, 1, 0, "", "");
        }
        for (int row = 0; row < static_cast<int>(names.size()); ++row) {
            frame->View()->SetRowChecked(row, true);
        }
    }

    std::unique_ptr<CMainFrame> frame;
    std::vector<std::string> shown;
    std::vector<QMessageBox::Icon> icons;
    int dialogs = 0;
};

TEST_F(MainFrameJobTest, TwoCheckedSamplesStepTheBarToTwoThenComplete)
{
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/a.SOR", "trace-a.SOR"));
    SKIP_WITHOUT_ROAD_SAMPLE(AddSample("src/b.SOR", "trace-b.SOR"));
    List({"a.SOR", "b.SOR"});
    // The worker gets a snapshot taken before it starts.
    const ReportJobFiles files = frame->SnapshotCheckedFiles();
    EXPECT_EQ(files.checkedNames, (std::vector<std::string>{"b.SOR", "a.SOR"}));
    // The folder is open in a file manager already: none is started.
    frame->Jobs().lastOpenedFolder = app_->PresetInUse().pdfFolder;
    frame->Action(CMainFrame::kMakeReportFile)->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(frame->Progress()->ProgressBar()->value(), 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Report Generate Complete\nThe PDF files are in " + folder_->Host("out"));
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
    frame->Jobs().lastOpenedFolder = app_->PresetInUse().pdfFolder;
    frame->OnMakeReportFile();
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "0 of 1 reports made.\nf.SOR: Invalid SOR/FGM File: the trace was written by another "
                        "maker's instrument (supplier \"Somebody Else\"); only " +
                            std::string(kSorMakerName) + " traces are reported");
    EXPECT_EQ(icons[0], QMessageBox::Critical);
}

#ifdef LUMIDOC_SAMPLE_TRACE_TOOL

// The window's jobs over the simulated link written by the sample tool.
class MainFrameLongJobTest : public MainFrameJobTest {
protected:
    void SetUp() override
    {
        MainFrameJobTest::SetUp();
        frame->Jobs().lastOpenedFolder = app_->PresetInUse().pdfFolder;
        const char* path = std::getenv("PATH");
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
        if (lumidoc::os::RunProgram({LUMIDOC_SAMPLE_TRACE_TOOL, path}, std::chrono::seconds(60)) != 0) {
            return false;
        }
        if (supplier == nullptr) {
            return true;
        }
        const std::string text = lumidoc::test::ReadShellHostFile(path);
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        std::vector<uint8_t> out;
        if (!RelabelSorSupplier(bytes, supplier, out)) {
            return false;
        }
        lumidoc::test::WriteShellHostFile(path, std::string(out.begin(), out.end()));
        return true;
    }
    int PdfCount() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_->Host("out"))) {
            count += entry.is_regular_file() && entry.path().extension() == ".PDF" ? 1 : 0;
        }
        return count;
    }
    // Only a stand-in "lp" (or none at all) on PATH.
    void UseSpooler(const char* script)
    {
        const std::string bin = folder_->Host(script != nullptr ? "bin-lp" : "bin-none");
        std::filesystem::create_directories(bin);
        if (script != nullptr) {
            lumidoc::test::WriteShellHostFile(bin + "/lp", script);
            chmod((bin + "/lp").c_str(), 0755);
        }
        setenv("PATH", bin.c_str(), 1);
    }

    // A job over kTraces copies of one trace, cancelled from the dialog once
    // the bar shows three reports: the count the message gives.
    unsigned long CancelAfterThree()
    {
        EXPECT_TRUE(MakeTrace("T000.SOR"));
        std::vector<std::string> names{"T000.SOR"};
        for (int n = 1; n < kTraces; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "T%03d.SOR", n);
            std::filesystem::copy_file(folder_->Host("src/T000.SOR"), folder_->Host(std::string("src/") + name));
            names.emplace_back(name);
        }
        List(names);
        frame->runProgress = [this](CProgressDialog* dialog) {
            ++dialogs;
            const QMetaObject::Connection watch =
                QObject::connect(dialog, &CProgressDialog::progressPosted, dialog, [this, dialog](int code) {
                    if (code == CReportJobs::kProgressStep && dialog->ProgressBar()->value() >= 3 &&
                        valueAtCancel == 0) {
                        valueAtCancel = dialog->ProgressBar()->value();
                        dialog->findChild<QPushButton*>()->click();
                    }
                });
            QTimer::singleShot(120000, dialog, &QDialog::accept);
            const int result = dialog->exec();
            QObject::disconnect(watch);
            return result;
        };
        frame->OnMakeReportFile();
        return shown.empty() ? 0 : std::stoul(shown[0]);
    }

    static constexpr int kTraces = 200;
    std::string keptPath;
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
    EXPECT_GE(made, static_cast<unsigned long>(valueAtCancel));
    EXPECT_LT(made, 20ul) << "the job stops soon after the cancel";
    EXPECT_EQ(PdfCount(), static_cast<int>(made));
    EXPECT_EQ(frame->Progress()->ProgressBar()->value(), static_cast<int>(made)) << "the bar stayed live";
    EXPECT_EQ(icons[0], QMessageBox::Critical);
    EXPECT_FALSE(frame->Jobs().IsRunning());
    EXPECT_EQ(JobCancelFlag.load(), 0);

    // The next job runs whole.
    shown.clear();
    for (int row = 2; row < kTraces; ++row) {
        frame->View()->SetRowChecked(row, false);
    }
    frame->runProgress = [](CProgressDialog* dialog) { return dialog->exec(); };
    frame->OnMakeReportFile();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Report Generate Complete\nThe PDF files are in " + folder_->Host("out"));
}

// 600 checked traces of one folder, more than the file task's listing and
// report list hold: the job runs them in runs and makes every report, 600 of
// 600, with the bar at 600.
TEST_F(MainFrameLongJobTest, SixHundredTracesOfOneFolderAllGetTheirReports)
{
    constexpr int kFolderTraces = 600;
    ASSERT_TRUE(MakeTrace("T000.SOR"));
    std::vector<std::string> names{"T000.SOR"};
    for (int n = 1; n < kFolderTraces; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "T%03d.SOR", n);
        std::filesystem::copy_file(folder_->Host("src/T000.SOR"), folder_->Host(std::string("src/") + name));
        names.emplace_back(name);
    }
    List(names);
    frame->runProgress = [this](CProgressDialog* dialog) {
        ++dialogs;
        // Only the way out should the job hang; the job's end closes the dialog.
        QTimer::singleShot(600000, dialog, &QDialog::reject);
        return dialog->exec();
    };
    frame->OnMakeReportFile();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::to_string(frame->Jobs().MadeCount()) + " of " + std::to_string(names.size()), "600 of 600");
    EXPECT_EQ(shown[0], "Report Generate Complete\nThe PDF files are in " + folder_->Host("out"));
    EXPECT_EQ(icons[0], QMessageBox::Information);
    EXPECT_EQ(frame->Progress()->ProgressBar()->value(), kFolderTraces);
    EXPECT_EQ(PdfCount(), kFolderTraces);
    EXPECT_TRUE(frame->Jobs().Failures().empty());
}

// A cancelled integrated job still writes the one PDF of the reports made.
TEST_F(MainFrameLongJobTest, CancelledIntegratedJobWritesTheReportsMade)
{
    app_->PresetInUse().integrateReports = 1;
    std::strcpy(app_->PresetInUse().integratedFileName, "Route 7");
    const unsigned long made = CancelAfterThree();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(std::to_string(made) + " of 200 reports made (cancelled).", 0), 0u) << shown[0];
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
    lumidoc::test::WriteShellHostFile(folder_->Host("src/C.SOR"), std::string(300, 'x'));
    ASSERT_TRUE(MakeTrace("D.SOR"));
    List({"A.SOR", "B.SOR", "C.SOR", "D.SOR", "F.SOR"});
    std::filesystem::remove(folder_->Host("src/D.SOR")); // deleted while listed
    frame->OnMakeReportFile();
    ASSERT_EQ(shown.size(), 1u);
    const std::string& text = shown[0];
    EXPECT_EQ(text.rfind("2 of 5 reports made.\n", 0), 0u) << text;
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
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        if (test.inTheWay != nullptr) {
            std::filesystem::create_directories(out + "/" + test.inTheWay);
        }
        frame->View()->DeleteAllFiles();
        List(test.names);
        frame->OnMakeReportFile();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], test.message);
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
        const char* lp;
        const char* first;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"#!/bin/sh\necho 'lp: Error - No default destination.' >&2\nexit 1\n",
         "Nothing was printed: lp: Error - No default destination.", QMessageBox::Critical},
        {nullptr, "Nothing was printed: the print program lp can not be started (is it installed?)",
         QMessageBox::Critical},
        {"#!/bin/sh\nexit 0\n", "Report Print Out Complete", QMessageBox::Information},
    };
    for (const Case& test : cases) {
        shown.clear();
        icons.clear();
        UseSpooler(test.lp);
        frame->OnPrint();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], std::string(test.first) + "\nThe PDF files are kept in " + GetShellPrintFolder() +
                                ": A.PDF");
        EXPECT_EQ(icons[0], test.icon);
    }
}

#endif

} // namespace
