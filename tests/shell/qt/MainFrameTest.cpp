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
#include "shell/PresetFile.h"
#include "shell/qt/ProgressDialog.h"
#include "shell/qt/ShellMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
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
        frame->askEarlierReports = [](QWidget*, const QString&) { return CMainFrame::EarlierReports::kCancel; };
    }

    // Opens the folder pane's items down to a host folder and chooses it.
    bool ChooseHostFolder(const std::string& host)
    {
        QTreeWidgetItem* item = lumidoc::test::OpenPaneHostFolder(*frame->FileView(), host);
        if (item != nullptr) {
            frame->FileView()->Tree()->setCurrentItem(item);
        }
        return item != nullptr;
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
    // It says what changes, and only that: no text is translated.
    EXPECT_NE(messages[0].text.find("What changes: reports are made for the Japanese region (its code page, and "
                                    "fonts for its characters). No texts are translated: the window, its dialogs "
                                    "and the reports' labels stay in English."),
              std::string::npos)
        << messages[0].text;
    EXPECT_EQ(messages[0].text.find("texts change"), std::string::npos) << messages[0].text;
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
    ASSERT_TRUE(ChooseHostFolder(home->Host("Zürich Süd")));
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

// Settings that can not be written are told at Quit: No keeps the window
// open (to try again), and once the folder takes them the window quits
// without a word and they are on the disk.
TEST_F(MainFrameTest, QuitTellsWhatCouldNotBeSavedAndAsks)
{
    MakeFrame();
    frame->show();
    app->presets[0].format = 1;
    // Folders where the files go: their writes fail.
    std::filesystem::remove(home->Host("LUMIDOC.INI"));
    std::filesystem::create_directory(home->Host("setting1.dat"));
    std::filesystem::create_directory(home->Host("LUMIDOC.INI"));
    answer = QMessageBox::No;
    frame->close();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Quit Lumidoc");
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages[0].text.rfind("Lumidoc could not save its settings in " + home->Host() +
                                         ":\nThe report preset 1 could not be written to setting1.dat.\nThe "
                                         "window's place, look and folder could not be written to LUMIDOC.INI.",
                                     0),
              0u)
        << messages[0].text;
    EXPECT_TRUE(frame->isVisible()) << "No keeps the window";

    std::filesystem::remove(home->Host("setting1.dat"));
    std::filesystem::remove(home->Host("LUMIDOC.INI"));
    messages.clear();
    frame->close();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(frame->isVisible());
    CSettings saved;
    ASSERT_TRUE(ReadPresetHostFile(home->Host("setting1.dat"), saved));
    EXPECT_EQ(saved.format, 1);
}

// Print into a print folder that can not be made says why, before any job.
TEST_F(MainFrameTest, PrintTellsWhyItsFolderCanNotBeMade)
{
    MakeFrame();
    lumidoc::test::WriteShellHostFile(home->Host("pdf"), "in the way");
    frame->View()->AddFile("a.SOR", 1, 0, "", "");
    frame->View()->SetRowChecked(0, true);
    frame->runProgress = [](CProgressDialog*) { return 0; };
    frame->OnPrint();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The print folder " + home->Host("pdf") +
                                    " can not be made (Not a directory): printing needs Lumidoc's user folder " +
                                    home->Host() + " to be writable.");
    EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
}

// A result of hundreds of lines scrolls inside a box that fits the screen,
// its button within reach.
TEST_F(MainFrameTest, ALongResultScrollsInABoxThatFitsTheScreen)
{
    MakeFrame();
    std::string text = "0 of 300 reports made.";
    for (int n = 0; n < 300; ++n) {
        text += "\nTRACE" + std::to_string(n) + " with a long name.SOR: Invalid SOR/FGM File: the file is empty";
    }
    const QRect screen = frame->screen()->availableGeometry();
    QRect shown;
    QRect button;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        shown = box->frameGeometry();
        for (QPushButton* push : box->findChildren<QPushButton*>()) {
            button = QRect(push->mapToGlobal(QPoint(0, 0)), push->size());
            push->click();
        }
    });
    // The frame's own boxes are these.
    const auto* own = CMainFrame(*app).showMessage.target<decltype(&ShowShellMessage)>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(*own, &ShowShellMessage);
    EXPECT_EQ(ShowShellMessage(frame.get(), QMessageBox::Critical, QStringLiteral("OTDR Lumidoc"),
                               QString::fromStdString(text), QMessageBox::Ok),
              QMessageBox::Ok);
    EXPECT_TRUE(screen.contains(shown)) << shown.height() << " of " << screen.height();
    EXPECT_TRUE(screen.contains(button));
}

// A place kept by the last run that lies almost off the screen comes back
// wholly on it.
TEST_F(MainFrameTest, APlaceMostlyOffTheScreenComesBackReachable)
{
    MakeFrame();
    const QRect screen = frame->screen()->availableGeometry();
    frame.reset();
    MainFrameWindowState kept;
    kept.x = screen.right() - 100;
    kept.y = screen.bottom() - 30;
    kept.width = 700;
    kept.height = 500;
    kept.paneWidth = 200;
    ASSERT_EQ(WriteMainFrameWindowState(kept), 1);
    MakeFrame();
    frame->show();
    EXPECT_TRUE(screen.contains(frame->geometry())) << frame->geometry().x() << "," << frame->geometry().y();
    EXPECT_EQ(frame->geometry().size(), QSize(700, 500));
}

// What the window keeps across a restart beside its place: the list's order,
// the ticked files of the chosen folder, a hidden toolbar and status bar and
// a closed folder pane.
TEST_F(MainFrameTest, OrderTicksAndBarsKeptAcrossARestart)
{
    std::filesystem::create_directories(home->Host("site"));
    for (const char* name : {"A.SOR", "B.SOR", "C=1%.SOR"}) {
        lumidoc::test::WriteShellHostFile(home->Host(std::string("site/") + name), "x");
    }
    MakeFrame();
    frame->show();
    CFileView* pane = frame->FileView();
    ASSERT_TRUE(ChooseHostFolder(home->Host("site")));
    frame->View()->OnHeaderClick(CFileListModel::kNameColumn); // Z to A
    frame->View()->SetRowChecked(0, true);                      // C=1%.SOR
    frame->View()->SetRowChecked(2, true);                      // A.SOR
    frame->Action(CMainFrame::kToolBar)->trigger();
    frame->Action(CMainFrame::kStatusBar)->trigger();
    pane->close();
    const std::vector<std::string> ticked = frame->View()->CheckedNames();
    ASSERT_EQ(ticked, (std::vector<std::string>{"C=1%.SOR", "A.SOR"}));
    frame->close();
    frame.reset();

    MakeFrame();
    frame->show();
    QApplication::processEvents();
    EXPECT_EQ(frame->View()->Model().SortColumn(), CFileListModel::kNameColumn);
    EXPECT_EQ(frame->View()->Model().SortAscending(), 0);
    EXPECT_EQ(frame->View()->CheckedNames(), ticked);
    EXPECT_FALSE(frame->ToolBar()->isVisible());
    EXPECT_FALSE(frame->statusBar()->isVisible());
    EXPECT_FALSE(frame->FileView()->isVisible());
    EXPECT_FALSE(frame->Action(CMainFrame::kFileViewPane)->isChecked());
}

// F1's help names every key the window binds, Ctrl+R among them.
TEST_F(MainFrameTest, HelpNamesEveryKeyOfTheWindow)
{
    MakeFrame();
    frame->Action(CMainFrame::kHelp)->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Lumidoc Help");
    for (const int id : {CMainFrame::kMakeReportFile, CMainFrame::kPrint, CMainFrame::kRefresh, CMainFrame::kSelectAll,
                         CMainFrame::kExit, CMainFrame::kHelp}) {
        const std::string key = frame->Action(id)->shortcut().toString().toStdString();
        EXPECT_NE(messages[0].text.find(key), std::string::npos) << key;
    }
}

} // namespace
