#include "shell/qt/ProgressDialog.h"

#include "shell/ReportJobs.h"

#include "support/shell/qt/QtTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class ProgressDialogTest : public ::testing::Test {
protected:
    void SetUp() override { lumidoc::test::EnsureQtApplication(); }
    // Runs the dialog modally; rejected after a safety time-out.
    int Run(CProgressDialog& dialog)
    {
        QTimer::singleShot(20000, &dialog, &QDialog::reject);
        return dialog.exec();
    }
};

// The bar follows the steps posted from another thread and says where the
// job is; reaching the total does not close the dialog, the job's end does
// (a print job goes on to the printer after its last report).
TEST_F(ProgressDialogTest, StepsFromAnotherThreadAndTheEndClosesIt)
{
    CProgressDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Making Reports"));
    dialog.SetFileTotal(2);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 2);
    EXPECT_EQ(dialog.StateLabel()->text(), QStringLiteral("Making report 1 of 2..."));
    std::vector<QString> states;
    QObject::connect(&dialog, &CProgressDialog::progressPosted, &dialog,
                     [&](int) { states.push_back(dialog.StateLabel()->text()); }, Qt::QueuedConnection);
    std::thread poster([&dialog] {
        emit dialog.progressPosted(CReportJobs::kProgressStep, 1);
        emit dialog.progressPosted(7, 0); // ignored
        emit dialog.progressPosted(CReportJobs::kProgressStep, 2);
        emit dialog.progressPosted(CReportJobs::kProgressEnd, 2);
    });
    EXPECT_EQ(Run(dialog), QDialog::Accepted);
    poster.join();
    EXPECT_EQ(dialog.ProgressBar()->value(), 2);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0], QStringLiteral("Making report 2 of 2..."));
    EXPECT_EQ(states[2], QStringLiteral("Finishing..."));
}

// The line names the trace whose report is being made once it starts; a
// long name is cut in its middle and the window keeps its width.
TEST_F(ProgressDialogTest, NamesTheTraceOfTheReportInHand)
{
    CProgressDialog dialog;
    dialog.SetFileTotal(3);
    dialog.OnProgress(CReportJobs::kProgressStart, 0, QStringLiteral("A001.SOR"));
    EXPECT_EQ(dialog.StateLabel()->text(), QStringLiteral("Making report 1 of 3: A001.SOR"));
    dialog.OnProgress(CReportJobs::kProgressStep, 1);
    EXPECT_EQ(dialog.StateLabel()->text(), QStringLiteral("Making report 2 of 3..."));

    dialog.show();
    const int width = dialog.width();
    const QString longName = QStringLiteral("Site ") + QString(200, QLatin1Char('x')) + QStringLiteral(" end.SOR");
    dialog.OnProgress(CReportJobs::kProgressStart, 0, longName);
    const QString shown = dialog.StateLabel()->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Making report 2 of 3: Site "))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" end.SOR"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << "cut in the middle";
    QApplication::processEvents();
    EXPECT_EQ(dialog.width(), width);

    // A cancel's line stays until the job ends.
    dialog.reject();
    dialog.OnProgress(CReportJobs::kProgressStart, 0, QStringLiteral("A003.SOR"));
    EXPECT_EQ(dialog.StateLabel()->text(), QStringLiteral("Stopping after the report in progress..."));
}

TEST_F(ProgressDialogTest, PrintingShowsWhichReportGoesToThePrinter)
{
    CProgressDialog dialog;
    dialog.SetFileTotal(1);
    dialog.SetJobKind(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Printing Reports"));
    dialog.OnProgress(CReportJobs::kProgressStep, 1);
    EXPECT_TRUE(dialog.result() == 0 && !dialog.isVisible()) << "the last report does not end a print job";
    dialog.OnProgress(CReportJobs::kProgressPrintTotal, 3);
    dialog.OnProgress(CReportJobs::kProgressPrint, 2, QStringLiteral("A002.PDF"));
    EXPECT_EQ(dialog.StateLabel()->text(), QStringLiteral("Sending report 2 of 3 to the printer: A002.PDF"));
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 3);
    EXPECT_EQ(dialog.ProgressBar()->value(), 1);
    dialog.reject();
    EXPECT_EQ(dialog.StateLabel()->text(), QStringLiteral("Stopping after the report being sent to the printer..."));
}

TEST_F(ProgressDialogTest, CloseCodeEndsAtOnce)
{
    CProgressDialog dialog;
    dialog.SetFileTotal(3);
    emit dialog.progressPosted(0, 1);
    emit dialog.progressPosted(2, 0);
    EXPECT_EQ(Run(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.ProgressBar()->value(), 1);
}

TEST_F(ProgressDialogTest, CancelAsksOnceAndKeepsTheBarUntilTheJobEnds)
{
    CProgressDialog dialog;
    dialog.SetFileTotal(5);
    int asked = 0;
    std::thread job;
    QObject::connect(&dialog, &CProgressDialog::cancelRequested, &dialog, [&] {
        ++asked;
        // The job goes on to the end of the report in progress, then ends.
        job = std::thread([&dialog] {
            emit dialog.progressPosted(0, 2);
            emit dialog.progressPosted(1, 2);
        });
    });
    emit dialog.progressPosted(0, 1);
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.reject();
        dialog.reject(); // Escape again: asked once
        EXPECT_TRUE(dialog.isVisible()) << "the dialog waits for the job";
    });
    EXPECT_EQ(Run(dialog), QDialog::Accepted);
    job.join();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dialog.CancelAsked());
    EXPECT_EQ(dialog.ProgressBar()->value(), 2);
    dialog.SetFileTotal(5);
    EXPECT_FALSE(dialog.CancelAsked()) << "the next job starts afresh";
}

} // namespace
