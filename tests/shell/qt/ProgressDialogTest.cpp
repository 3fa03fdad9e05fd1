#include "shell/qt/ProgressDialog.h"

#include "support/shell/qt/QtTestSupport.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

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

TEST_F(ProgressDialogTest, StepsFromAnotherThreadCloseAtTheTotal)
{
    CProgressDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Progress"));
    dialog.SetFileTotal(2);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 2);
    std::thread poster([&dialog] {
        emit dialog.progressPosted(0, 1);
        emit dialog.progressPosted(7, 0); // ignored
        emit dialog.progressPosted(0, 2);
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Run(dialog), QDialog::Accepted);
    poster.join();
    EXPECT_GE(clock.elapsed(), CProgressDialog::kCloseAtTotalMs - 50);
    EXPECT_EQ(dialog.ProgressBar()->value(), 2);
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
