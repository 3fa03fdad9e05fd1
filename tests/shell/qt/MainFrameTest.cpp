#include "app/state/SystemManager.h"
#include "shell/qt/MainFrame.h"

#include "app/startup/MenuTaskReady.h"
#include "platform/util/DirectoryTable.h"
#include "shell/LumidocApp.h"
#include "shell/MainFrameProfile.h"
#include "shell/ShellFiles.h"
#include "support/shell/ShellTestSupport.h"
#include "shell/qt/AboutDlg.h"
#include "shell/qt/CatalogueText.h"
#include "shell/qt/FileView.h"
#include "shell/qt/LumidocView.h"
#include "support/shell/qt/QtTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using lumidoc::util::test::TempFolder;

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumidoc::test::EnsureQtApplication();
        home = std::make_unique<TempFolder>();
        lumidoc::util::SetUserFolder(nullptr);
        lumidoc::test::WriteShellHostFile(home->Host("SYSTEM.INI"), "[SPEC]\r\nLANGUAGE=HE\r\n");
        ASSERT_TRUE(GetSystemManager().ReloadSystemInformation());
        lumidoc::test::UseDisplayLanguage(1);
        app = std::make_unique<CLumidocApp>();
        if (const char* locale = std::getenv("LC_ALL")) {
            savedLocale = locale;
        }
    }
    void TearDown() override
    {
        frame.reset();
        app.reset();
        savedLocale.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", savedLocale.c_str(), 1);
        lumidoc::util::SetUserFolder(nullptr);
        home.reset();
    }
    void MakeFrame()
    {
        frame = std::make_unique<CMainFrame>(*app);
        frame->showMessage = [this](QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons) {
            messages.push_back({icon, title.toStdString(), text.toStdString()});
            return answer;
        };
        frame->editPresets = [this] {
            ++settingsRuns;
            return 0;
        };
    }

    struct Shown {
        QMessageBox::Icon icon;
        std::string title;
        std::string text;
    };
    std::unique_ptr<TempFolder> home;
    std::unique_ptr<CLumidocApp> app;
    std::unique_ptr<CMainFrame> frame;
    std::vector<Shown> messages;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    int settingsRuns = 0;
    std::string savedLocale;
};

TEST_F(MainFrameTest, CaptionBarsAndCommands)
{
    MakeFrame();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("OTDR Lumidoc"));
    EXPECT_EQ(frame->ToolBar()->windowTitle(), QStringLiteral("Standard"));
    const QList<QAction*> buttons = frame->ToolBar()->actions();
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_EQ(buttons[0]->data().toInt(), CMainFrame::kMakeReportFile);
    EXPECT_EQ(buttons[1]->data().toInt(), CMainFrame::kPrint);
    EXPECT_EQ(buttons[2]->data().toInt(), CMainFrame::kReportSettings);
    EXPECT_TRUE(buttons[3]->isSeparator());
    EXPECT_EQ(buttons[4]->data().toInt(), CMainFrame::kAbout);
    EXPECT_EQ(frame->FileView()->windowTitle(), QStringLiteral("File View"));
    EXPECT_EQ(frame->dockWidgetArea(frame->FileView()), Qt::LeftDockWidgetArea);
    // Desktop captions with Qt's mnemonics and the standard keys.
    const std::pair<int, const char*> captions[] = {{CMainFrame::kMakeReportFile, "&Make Report File"},
                                                    {CMainFrame::kPrint, "&Print"},
                                                    {CMainFrame::kExit, "&Quit"},
                                                    {CMainFrame::kToolBar, "&Toolbar"},
                                                    {CMainFrame::kFileViewPane, "File &View"},
                                                    {CMainFrame::kReportSettings, "&Report Settings..."},
                                                    {CMainFrame::kAbout, "&About Lumidoc"},
                                                    {216, "Blac&k"}};
    for (const auto& [id, caption] : captions) {
        EXPECT_EQ(frame->Action(id)->text(), QString::fromUtf8(caption)) << id;
    }
    const std::pair<int, const char*> keys[] = {{CMainFrame::kPrint, "Ctrl+P"},   {CMainFrame::kExit, "Ctrl+Q"},
                                                {CMainFrame::kRefresh, "F5"},     {CMainFrame::kHelp, "F1"},
                                                {CMainFrame::kSelectAll, "Ctrl+A"}, {CMainFrame::kMakeReportFile, "Ctrl+R"}};
    for (const auto& [id, key] : keys) {
        EXPECT_EQ(frame->Action(id)->shortcut().toString(), QString::fromUtf8(key)) << id;
    }
    // Nothing listed: Make Report File and Print are greyed.
    EXPECT_FALSE(frame->Action(CMainFrame::kMakeReportFile)->isEnabled());
    EXPECT_FALSE(frame->Action(CMainFrame::kPrint)->isEnabled());
    frame->View()->AddFile("a.SOR", 1, 0, "", "");
    frame->View()->SetRowChecked(0, true);
    EXPECT_TRUE(frame->Action(CMainFrame::kMakeReportFile)->isEnabled());
    EXPECT_TRUE(frame->Action(CMainFrame::kPrint)->isEnabled());
    frame->View()->DeleteAllFiles();
    EXPECT_FALSE(frame->Action(CMainFrame::kPrint)->isEnabled());
}

TEST_F(MainFrameTest, MenuBarTitlesKeepTheirMnemonics)
{
    MakeFrame();
    app->mainWindowShown.store(1);
    frame->grab();
    QStringList titles;
    for (QAction* menu : frame->menuBar()->actions()) {
        titles << menu->text();
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Setup", "&Help"}));
}

TEST_F(MainFrameTest, LanguageItemsByLocale)
{
    struct Case {
        const char* locale;
        bool chinese, english, japanese, korean;
    };
    const Case cases[] = {{"en_US.UTF-8", false, true, false, false},
                          {"ja_JP.UTF-8", false, true, true, false},
                          {"zh_CN.UTF-8", true, true, false, false},
                          {"zh_TW.UTF-8", false, true, false, false}};
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        MakeFrame();
        frame->UpdateCommands();
        EXPECT_EQ(frame->Action(32775)->isEnabled(), c.chinese) << c.locale;
        EXPECT_EQ(frame->Action(32776)->isEnabled(), c.english) << c.locale;
        EXPECT_EQ(frame->Action(32777)->isEnabled(), c.japanese) << c.locale;
        EXPECT_EQ(frame->Action(32778)->isEnabled(), c.korean) << c.locale;
        EXPECT_TRUE(frame->Action(32776)->isChecked()) << c.locale; // SYSTEM.INI says HE
        EXPECT_FALSE(frame->Action(32777)->isChecked()) << c.locale;
        frame.reset();
    }
}

// The language is asked for before anything is written: Cancel leaves
// SYSTEM.INI as it was, No keeps the change for the next start, Yes keeps it
// and restarts once the window has closed and saved.
TEST_F(MainFrameTest, LanguageChoiceAsksBeforeItWrites)
{
    MakeFrame();
    frame->show();
    const std::string before = lumidoc::test::ReadShellHostFile(home->Host("SYSTEM.INI"));
    const auto stored = [] {
        char code[kShellIniValueSize];
        ReadShellIniValue(kShellSystemIniName, "SPEC", "LANGUAGE", "", code);
        return std::string(code);
    };
    answer = QMessageBox::Cancel;
    frame->ChangeLanguage("HJ");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages[0].title, "Change Language");
    EXPECT_EQ(messages[0].text.rfind("Lumidoc uses Japanese from its next start. Restart Lumidoc now?", 0), 0u)
        << messages[0].text;
    EXPECT_NE(messages[0].text.find("the window's menus and dialogs stay in English"), std::string::npos);
    EXPECT_EQ(lumidoc::test::ReadShellHostFile(home->Host("SYSTEM.INI")), before) << "Cancel writes nothing";
    EXPECT_EQ(stored(), "HE");
    EXPECT_FALSE(frame->RestartRequested());

    answer = QMessageBox::No;
    frame->ChangeLanguage("HK");
    EXPECT_EQ(stored(), "HK");
    EXPECT_FALSE(frame->RestartRequested());
    EXPECT_TRUE(frame->isVisible());

    messages.clear();
    frame->ChangeLanguage("HE");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.find("stay in English"), std::string::npos) << "English has the window's texts";

    answer = QMessageBox::Yes;
    frame->ChangeLanguage("HJ");
    EXPECT_EQ(stored(), "HJ");
    EXPECT_TRUE(frame->RestartRequested());
    EXPECT_FALSE(frame->isVisible());
    frame.reset(); // what the window start does before it starts the program again
    EXPECT_TRUE(std::filesystem::exists(home->Host("setting1.dat")));
    EXPECT_TRUE(std::filesystem::exists(home->Host("filetree.xml")));
}

// A language the desktop's locale does not offer is greyed with the reason.
TEST_F(MainFrameTest, GreyedLanguagesSayWhy)
{
    setenv("LC_ALL", "en_US.UTF-8", 1);
    MakeFrame();
    frame->UpdateCommands();
    EXPECT_FALSE(frame->Action(kMainFrameJapaneseItem)->isEnabled());
    EXPECT_EQ(frame->Action(kMainFrameJapaneseItem)->toolTip(),
              QStringLiteral("Offered when the desktop runs in Japanese (its LANG or LC_ALL locale)"));
    EXPECT_TRUE(frame->Action(kMainFrameEnglishItem)->statusTip().isEmpty());
}

TEST_F(MainFrameTest, LookOutsideTheRangeGetsNoMarkAndIsKept)
{
    ASSERT_EQ(WriteApplicationLook(300), 1);
    MakeFrame();
    EXPECT_EQ(frame->CurrentLook(), 300);
    for (int id = kFirstApplicationLook; id <= kLastApplicationLook; ++id) {
        EXPECT_FALSE(frame->Action(id)->isChecked()) << id;
    }
    EXPECT_EQ(ReadApplicationLook(), 300);
    frame->Action(216)->trigger();
    EXPECT_TRUE(frame->Action(216)->isChecked());
    EXPECT_EQ(ReadApplicationLook(), 216);
}

TEST_F(MainFrameTest, DefaultLookIsMarked)
{
    MakeFrame();
    EXPECT_EQ(frame->CurrentLook(), kDefaultApplicationLook);
    EXPECT_TRUE(frame->Action(kDefaultApplicationLook)->isChecked());
}

TEST_F(MainFrameTest, AutoDisplayOpensTheSettingsOnceAfterReady)
{
    SetMenuTaskReady();
    MakeFrame();
    ASSERT_EQ(frame->autoDisplay, 1);
    EXPECT_TRUE(frame->StartupTimerActive());
    frame->OnTimer(); // the window is not shown yet
    EXPECT_EQ(settingsRuns, 0);
    EXPECT_FALSE(frame->StartupDone());
    app->mainWindowShown.store(1);
    frame->OnTimer();
    frame->OnTimer();
    EXPECT_EQ(settingsRuns, 1);
    EXPECT_TRUE(frame->StartupDone());
    EXPECT_FALSE(frame->StartupTimerActive());
}

TEST_F(MainFrameTest, AutoDisplayZeroNeverOpensTheSettings)
{
    SetMenuTaskReady();
    ASSERT_EQ(WriteAutoDisplay(0), 1);
    MakeFrame();
    app->mainWindowShown.store(1);
    frame->OnTimer();
    EXPECT_EQ(settingsRuns, 0);
    EXPECT_TRUE(frame->StartupDone());
}

TEST_F(MainFrameTest, FirstStartAndCloseLeaveTheShellFiles)
{
    MakeFrame();
    frame->show();
    frame->close();
    frame.reset();
    app.reset();
    for (const char* name : {"setting1.dat", "setting2.dat"}) {
        ASSERT_TRUE(std::filesystem::exists(home->Host(name))) << name;
        EXPECT_EQ(std::filesystem::file_size(home->Host(name)), 1131u) << name;
    }
    const std::string ini = lumidoc::test::ReadShellHostFile(home->Host("LUMIDOC.INI"));
    EXPECT_NE(ini.find("PRESET=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("AUTO_DISPLAY=1"), std::string::npos) << ini;
    EXPECT_TRUE(std::filesystem::exists(home->Host("filetree.xml")));
}

TEST_F(MainFrameTest, FirstWindowOpensAtAUsableSizeInTheMiddle)
{
    MakeFrame();
    frame->show();
    const QRect screen = frame->screen()->availableGeometry();
    EXPECT_EQ(frame->width(), std::min(CMainFrame::kFirstWidth, screen.width() * 9 / 10));
    EXPECT_EQ(frame->height(), std::min(CMainFrame::kFirstHeight, screen.height() * 9 / 10));
    EXPECT_LE(std::abs(frame->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame->geometry().center().y() - screen.center().y()), 1);
}

TEST_F(MainFrameTest, PlacePaneAndFolderKeptAcrossARestart)
{
    std::filesystem::create_directories(home->Host("Zürich Süd"));
    lumidoc::test::WriteShellHostFile(home->Host("Zürich Süd/測定01.SOR"), "x");
    MakeFrame();
    frame->show();
    frame->setGeometry(30, 40, 700, 500);
    frame->resizeDocks({frame->FileView()}, {260}, Qt::Horizontal);
    QApplication::processEvents();
    CFileView* pane = frame->FileView();
    QTreeWidgetItem* item = CFileView::FindChildItem(pane->RootItem(), QStringLiteral("C"));
    for (const auto& part : std::filesystem::path(home->Host("Zürich Süd")).relative_path()) {
        ASSERT_NE(item, nullptr);
        item->setExpanded(true);
        item = CFileView::FindChildItem(item, QString::fromStdString(part.string()));
    }
    ASSERT_NE(item, nullptr);
    pane->Tree()->setCurrentItem(item);
    const std::string folder = frame->View()->GetFolder();
    ASSERT_EQ(frame->View()->List()->topLevelItemCount(), 1);
    const int paneWidth = pane->width();
    frame->close();
    frame.reset();

    MakeFrame(); // the next run over the same user folder
    frame->show();
    QApplication::processEvents();
    EXPECT_EQ(frame->geometry(), QRect(30, 40, 700, 500));
    EXPECT_LE(std::abs(frame->FileView()->width() - paneWidth), 2);
    EXPECT_EQ(frame->View()->GetFolder(), folder);
    ASSERT_EQ(frame->View()->List()->topLevelItemCount(), 1);
    EXPECT_EQ(frame->View()->List()->topLevelItem(0)->text(1), QStringLiteral("測定01.SOR"));
    EXPECT_EQ(frame->FileView()->Tree()->currentItem()->text(0), QStringLiteral("Zürich Süd"));
    const std::string ini = lumidoc::test::ReadShellHostFile(home->Host("LUMIDOC.INI"));
    EXPECT_NE(ini.find("GEOMETRY=30,40,700,500,0,"), std::string::npos) << ini;
}

TEST_F(MainFrameTest, NothingCheckedIsRefusedWithoutAJob)
{
    MakeFrame();
    frame->runProgress = [](CProgressDialog*) { return 0; };
    frame->OnMakeReportFile();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Select SOR or FGM file.");
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
}

TEST_F(MainFrameTest, ReportSettingsPointsTheBridgeAndThePictureColumns)
{
    MakeFrame();
    app->presets[1].SetDefaults();
    app->presets[1].sections[2] = 1;
    frame->editPresets = [this] {
        app->currentPreset = 1;
        return 0;
    };
    frame->Action(CMainFrame::kReportSettings)->trigger();
    EXPECT_EQ(app->bridge.presetInUse, &app->presets[1]);
    EXPECT_EQ(frame->View()->List()->columnWidth(4), 120);
}

TEST_F(MainFrameTest, AboutShowsTheVersion)
{
    MakeFrame();
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Lumidoc"));
    EXPECT_EQ(about.VersionLabel()->text(), QStringLiteral("2.0.1.0"));
    bool licence = false;
    bool reported = false;
    const QLabel* word = nullptr;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        licence = licence || label->text().contains(QStringLiteral("GNU LGPL"));
        reported = reported || label->text().contains(QStringLiteral("(SOR files and FGM measurement sets)"));
        EXPECT_FALSE(label->text().contains(QStringLiteral("TRD")) || label->text().contains(QStringLiteral("TRB")))
            << "only SOR and FGM files are reported";
        word = label->text() == QStringLiteral("Version") ? label : word;
    }
    EXPECT_TRUE(licence) << "the About box names the licences";
    EXPECT_TRUE(reported) << "the About box names the files it reports";
    // "Version" and the number stand a word space apart, not run together.
    ASSERT_NE(word, nullptr);
    about.show();
    QApplication::processEvents();
    const int wordEnd = word->x() + word->fontMetrics().horizontalAdvance(word->text());
    EXPECT_GE(about.VersionLabel()->x() - wordEnd, word->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    about.hide();
}

// The File View pane closed with its X comes back through the View menu.
TEST_F(MainFrameTest, FileViewComesBackThroughTheViewMenu)
{
    MakeFrame();
    frame->show();
    QApplication::processEvents();
    frame->FileView()->close();
    EXPECT_FALSE(frame->FileView()->isVisible());
    QAction* item = frame->Action(CMainFrame::kFileViewPane);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    const QList<QAction*> viewMenu = frame->menuBar()->actions().at(1)->menu()->actions();
    EXPECT_TRUE(viewMenu.contains(item));
    item->trigger();
    EXPECT_TRUE(frame->FileView()->isVisible());
}

} // namespace
