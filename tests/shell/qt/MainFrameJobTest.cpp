#include "shell/qt/MainFrame.h"

#include "shell/ReportRoadWorld.h"
#include "shell/qt/LumidocView.h"
#include "shell/qt/ProgressDialog.h"
#include "shell/qt/QtTestSupport.h"

#include <QAction>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
    EXPECT_EQ(shown[0], "Report Generate Complete");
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
    EXPECT_EQ(shown[0], "Invalid SOR/FGM File");
    EXPECT_EQ(icons[0], QMessageBox::Critical);
}

} // namespace
